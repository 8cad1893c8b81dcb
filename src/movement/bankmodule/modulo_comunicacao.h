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
};

// The module VESK.ini selects, for the program directory `diretorioPrograma`.
std::unique_ptr<ModuloComunicacao> CriarModuloComunicacao(const Configuracao &cfg,
                                                          const QString &diretorioPrograma);

} // namespace banco
} // namespace tolv
