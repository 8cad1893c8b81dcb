#pragma once

#include "core/date.h"
#include "core/db_utils.h"
#include "core/money.h"
#include "core/negocio.h"
#include "transmission/bankmodule/formato_protocolo.h"

#include <QList>
#include <QString>
#include <memory>

namespace tolv {

// Kinds of file a protocol may record (SFGTBT12_TIPO_ARQUIVO).
inline constexpr int kArquivoRescisorio = 3;
inline constexpr int kArquivoRescisorioReenviado = 9;

// The key a closing writes everything under until the bank answers.
inline const QString kProtocoloProvisorio = QStringLiteral("XX");
inline constexpr int kSerialEnvioProvisorio = 37987;  // 01/01/2004

// The registry of files sent to the bank (SFGTBG13_PROTOCOLO) with their lines
// and per-employer and per-worker rows. Row operations return false on a database
// failure (CodigoMensagem "0144"); Excluir and RecalcularTotaisEmpresas raise.
class TProtocolo : public TNegocio {
public:
    explicit TProtocolo(TDBUtils *banco = nullptr);
    ~TProtocolo() override;

    QString Protocolo;             // without dots
    DateTime DataEnvio;            // sent date-time
    QString DescricaoArquivo;
    int NumeroArquivo = 0;
    QString IdentificadorArquivo;
    QString Certificado;
    DateTime DataRetorno;          // msecs 0 with DataRetornoNula
    bool DataRetornoNula = true;
    QString Valido;                // "S" / "N" / ""

    void Inicializar() override;
    void CarregarCampos() override;

    bool Incluir();
    bool Alterar();
    void Excluir();
    void IncluirProvisorio();  // raises when the row cannot be written
    // The provisional row becomes this object's protocol, identifier and sent
    // date-time; true when no provisional row remains.
    bool SubstituirProvisorio();

    bool IncluirLinha(int numero, const QString &linha);
    bool IncluirEmpresa(int tipoInscricao, qint64 inscricao, const QString &razaoSocial = {}, Money total = {},
                        const QString &codigoBarras = {}, Date recolhimento = DataNula);
    bool AlterarEmpresa(int tipoInscricao, qint64 inscricao, const QString &razaoSocial = {}, Money total = {},
                        const QString &codigoBarras = {}, Date recolhimento = DataNula);
    bool IncluirEmpregado(int tipoInscricao, qint64 inscricao, qint64 pis, int categoria, Date admissao,
                          const QString &nome = {}, Money total = {}, const QString &codigoMovimentacao = {},
                          Date dataMovimentacao = DataNula);
    // Each employer row's total := the sum of its worker rows; true when some row changed.
    bool RecalcularTotaisEmpresas();

    // Protocols of the given kinds with their descriptions; loads the first.
    bool Listar(const QList<int> &tipos);
    std::unique_ptr<ResultSet> EmpresasDoProtocolo();
    std::unique_ptr<ResultSet> EmpregadosDaEmpresa(int tipoInscricao, qint64 inscricao);

    // Marks the protocol of that file identifier answered; 0 when there is none.
    int ResponderPorIdentificador(const QString &identificador, bool valido, Date data = DataNula);
    bool ResponderPorCodigoBarras(const QString &codigoBarras);
    bool DataProcessamentoPorCodigoBarras(const QString &codigoBarras, Date processamento);

private:
    QString chave() const;             // "CO_PROTOCOLO = ... AND DT_ENVIO_PROTOCOLO = ..."
    QString valoresChave() const;      // "'p', 'yyyy-mm-dd hh:mm:ss'"
    bool resolverTipo();

    QString m_chaveLinhas;
    std::unique_ptr<ComandoPreparado> m_insercaoLinha;
    QString m_chaveEmpregados;
    std::unique_ptr<ComandoPreparado> m_insercaoEmpregado;
};

} // namespace tolv
