#pragma once

#include "core/jobs/tarefa.h"
#include "fixedwidth/arquivo.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tolv {

class TIbxUtils;

// What the communication module answered for a sent file.
struct RespostaEnvioArquivo {
    int Status = -1;    // -1: nothing was sent
    QString DataHora;   // "dd/mm/yyyy HH:NN:SS"
    QString Protocolo;  // as answered, with or without dots
};

// Counts and sums (whole centavos) of an employer block or of the whole file,
// taken from the fields as written.
struct TotaisRescisorio {
    qint64 Remuneracao = 0, Deposito = 0, Jam = 0, Multa = 0, Contribuicao = 0, MultaContribuicao = 0,
           BaseMulta = 0;
    int Registros40 = 0, Registros42 = 0, Registros44 = 0, Registros45 = 0, Registros46 = 0;

    qint64 TotalGuia() const { return Deposito + Jam + Multa + Contribuicao + MultaContribuicao; }
    TotaisRescisorio &operator+=(const TotaisRescisorio &o);
};

// The rescission file of a closing: every link in movement state 1 computed,
// stored, written (500 characters a line) and registered under the provisional
// protocol with its guides, all inside the caller's transaction on Banco().
// Inconsistencies (kind 3) go through a connection of the generator's own, so
// they survive the rollback of a failed closing.
class TArqRescisorio : public TArquivo {
public:
    // `certificado`: the module's certificate text (header positions 469-494).
    TArqRescisorio(TDBUtils *banco, const QString &certificado);
    ~TArqRescisorio() override;

    // Builds the file and writes it with its control file. False when an
    // inconsistency was logged (CodigoMensagem) or the run was cancelled.
    // Database errors raise; the caller rolls back.
    bool Gerar(ContextoTarefa *contexto = nullptr);
    // Records the module's answer: the real protocol replaces the provisional one.
    // False: the send failed (ResultadoEnvio) or its answer cannot be recorded
    // (CodigoMensagem 0352, 0353 or 0250).
    bool Registrar(const RespostaEnvioArquivo &resposta);
    // The files on disk: the .TL1 always goes, the .TLV unless `manterTlv`.
    void RemoverArquivos(bool manterTlv);

    QString CaminhoTlv() const { return NomeArquivo + QStringLiteral(".TLV"); }
    QString CaminhoTl1() const { return NomeArquivo + QStringLiteral(".TL1"); }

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
    bool escreverLinha(const QString &linha);
    void fecharBloco();
    bool escreverVinculo(const Vinculo &v);
    bool escreverComplementos(const Vinculo &v);
    void registrarTrabalhador(int codigo, const Vinculo &v);

    std::unique_ptr<Dados> d;
    std::unique_ptr<TIbxUtils> m_conexaoLog;
};

} // namespace tolv
