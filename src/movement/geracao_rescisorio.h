#pragma once

// The rescission file of a closing: every link in movement state 1 computed,
// its parcels stored, its records written and its guides and protocol rows
// registered under the provisional protocol, all inside the caller's
// transaction on the shared connection. Inconsistencies (kind 3) go through a
// connection of the generation's own, so they survive the rollback of a failed
// closing.

#include "core/jobs/tarefa.h"
#include "formats/rescisao/escritor_rescisorio.h"
#include "transmission/envio_arquivo.h"

#include <QString>
#include <memory>

namespace tolv {

class TDBUtils;

class GeracaoRescisorio {
public:
    // `certificado`: the module's certificate text (header positions 469-494).
    GeracaoRescisorio(TDBUtils &banco, const QString &certificado);
    ~GeracaoRescisorio();

    // Builds the file and writes it with its control file. False when an
    // inconsistency was logged (CodigoMensagem) or the run was cancelled.
    // Database errors raise; the caller rolls back.
    bool Gerar(ContextoTarefa *contexto = nullptr);
    // The written file as a send of kind "GER" (the run window's step 2 ends with it).
    PedidoEnvio Pedido() const;
    // Records the module's answer: the real protocol replaces the provisional one.
    // False: the send failed (ResultadoEnvio; status 18 logs 0250) or its answer
    // cannot be recorded (CodigoMensagem 0352, 0353 or 0250).
    bool Registrar(const RespostaEnvioArquivo &resposta);
    // The files on disk: the .TL1 always goes, the .TLV unless `manterTlv`.
    void RemoverArquivos(bool manterTlv);

    QString CaminhoTlv() const { return m_nomeArquivo + QStringLiteral(".TLV"); }
    QString CaminhoTl1() const { return m_nomeArquivo + QStringLiteral(".TL1"); }

    QString CodigoMensagem;   // the last inconsistency logged, or a run-level code
    int ResultadoEnvio = -1;
    QString ProtocoloTexto;   // as answered
    QString DataEnvioTexto;   // as answered
    QString Identificador;    // file identifier of the header
    TotaisRescisorio Totais;  // of the file
    int Empregadores = 0;
    bool Cancelado = false;

    // Logs in the header context (responsible party only).
    void RegistrarCabecalho(int codigo);

private:
    struct Dados;
    struct Vinculo;
    void registrar(int codigo, const QString &tipoRegistro, const Vinculo *v);
    bool escrever(bool escrito);
    void fecharBloco();
    bool escreverVinculo(const Vinculo &v);

    std::unique_ptr<Dados> d;
    QString m_nomeArquivo;
};

} // namespace tolv
