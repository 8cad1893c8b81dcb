#pragma once

// The bank's communication module as the system sees it: six calls with raw
// status codes. Which message a status becomes is the caller's business (each
// caller has its own prefix and table), so nothing here maps codes to messages.
//
// Implementations: offline (nothing leaves the machine), the simulated bank
// (a folder that behaves like the mailbox) and a native module loaded from a
// shared library. VESK.ini chooses one; CriarModuloComunicacao builds it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace tolv {

struct Configuracao;

namespace banco {

// Statuses the callers name; every other value is passed through as it came.
inline constexpr int kStatusOk = 0;
inline constexpr int kStatusNadaDisponivel = 999;
// Certificate unreadable (no responsible party, no certificate file...).
inline constexpr int kStatusErroCertificado = 1;
// What a module that cannot work at all answers (library or function missing,
// unknown setting), chosen so that every caller shows an error: a send 12
// ("module not installed"), a reception 4, every other call 1.
inline constexpr int kStatusEnvioSemModulo = 12;
inline constexpr int kStatusRecepcaoSemModulo = 4;
inline constexpr int kStatusSemModulo = 1;

// "GER" rescission file, "GES" balance request, "GEP" re-send request.
struct RespostaEnvio {
    int Status = -1;
    QString DataHora;  // "dd/mm/yyyy HH:NN:SS" when Status is 0
    QString Protocolo; // as the module answers it (with dots)
};

class ModuloComunicacao {
public:
    virtual ~ModuloComunicacao() = default;

    // Sends the file at `caminho` (its ".TL1" beside it); `tipo` "GER", "GES" or "GEP".
    virtual RespostaEnvio EnviarVESK(const QString &caminho, const QString &tipo,
                                     const QString &sistema = QStringLiteral("VESK")) = 0;
    // Fetches the mailbox from the bank into the module's folder.
    virtual int ReceberVESK(const QString &sistema = QStringLiteral("VESK")) = 0;
    // Lists the files of one kind ("GRS", "GRR", "GRP"): `lista` receives triples
    // (message id, file name, generation date), flat.
    virtual int ConsultarVESK(QStringList &lista, const QString &tipo, int numero = 2,
                              const QString &caixa = QStringLiteral("INBOX")) = 0;
    // The raw bytes of one message.
    virtual int ObterArqMsgVESK(int idMensagem, QByteArray &conteudo,
                                const QString &caixa = QStringLiteral("INBOX")) = 0;
    virtual int ExcluirVESK(int idMensagem, const QString &caixa = QStringLiteral("INBOX")) = 0;
    // The installed certificate as text ("01" + CNPJ..., "02" + "00" + CEI...).
    virtual int ObterInfoCertVESK(QString &texto) = 0;

    // True for the offline mode: callers skip the listing and build the
    // protocol themselves where their rules say so.
    virtual bool Offline() const { return false; }

    // A scratch folder of the module's own, used when the registry names no
    // module folder (the simulated bank on a desk without the bank's module);
    // empty when it has none.
    virtual QString PastaPropria() const { return {}; }

    // Why this module cannot work (missing library or function, unknown
    // setting), for the error log and the command line; empty when it can.
    virtual QString Diagnostico() const { return {}; }
};

// A module that cannot work: every call answers the statuses above.
class ModuloIndisponivel : public ModuloComunicacao {
public:
    explicit ModuloIndisponivel(QString diagnostico) : m_diagnostico(std::move(diagnostico)) {}

    RespostaEnvio EnviarVESK(const QString &, const QString &, const QString &) override;
    int ReceberVESK(const QString &) override { return kStatusRecepcaoSemModulo; }
    int ConsultarVESK(QStringList &lista, const QString &, int, const QString &) override;
    int ObterArqMsgVESK(int, QByteArray &conteudo, const QString &) override;
    int ExcluirVESK(int, const QString &) override { return kStatusSemModulo; }
    int ObterInfoCertVESK(QString &texto) override;
    QString Diagnostico() const override { return m_diagnostico; }

private:
    QString m_diagnostico;
};

// The module VESK.ini selects, for the program directory `diretorioPrograma`:
// offline when SELECIONA_ARQUIVO_VELNORA=N (whatever else is set), else by
// MODULO_COMUNICACAO: SIMULADO (also when absent) the simulated bank, NATIVO the
// bank's shared library; any other value a module that refuses every call and
// says why.
std::unique_ptr<ModuloComunicacao> CriarModuloComunicacao(const Configuracao &cfg,
                                                          const QString &diretorioPrograma);

// The simulated bank's folder: PASTA_BANCO_SIMULADO (relative to the program
// directory unless absolute), else VESK/BANCO under the program directory.
QString PastaBancoSimulado(const Configuracao &cfg, const QString &diretorioPrograma);

} // namespace banco
} // namespace tolv
