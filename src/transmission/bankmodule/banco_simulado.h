#pragma once

// The simulated bank: a folder that behaves like the bank's mailbox, so the
// whole cycle (close, send, receive, load) can be tried on a desk without a
// bank connection, and tests can script the module's failures.
//
//   <pasta>/enviados/          copies of every file sent (".TLV" and ".TL1")
//   <pasta>/diario.txt         one line per send: date-time;kind;protocol;copy;system
//   <pasta>/caixa/GRS|GRR|GRP/ the mailbox; a file name starts with its numeric
//                              message id ("000007_GUIAS_PROCESSADAS.TXT")
//   <pasta>/caixa/excluidos/   messages removed from the mailbox
//   <pasta>/certificado.txt    the certificate text (else the responsible party's)
//   <pasta>/TEMP/              the module folder when the registry names none
//   <pasta>/controle/<call>.status
//                              one-shot: the next call of that name (send,
//                              receive, list, fetch, remove, certificate)
//                              answers the status written there, and the file
//                              is removed
//
// Send statuses of its own: 1 the ".TLV" or its ".TL1" is missing, 8 unknown
// kind or a control value that matches neither the ".TLV"'s time nor the
// ".TL1"'s, 9 empty file,
// 17 the copy could not be kept. Listing, fetch and remove answer 999 for an
// empty kind, an unknown message or a mailbox other than "INBOX", 1 when the
// folder cannot be read or changed. The certificate answers 1 when there is
// neither a certificate file nor a responsible party.

#include "certificado.h"
#include "modulo_comunicacao.h"

#include <QDateTime>

namespace tolv::banco {

class BancoSimulado : public ModuloComunicacao {
public:
    explicit BancoSimulado(QString pasta, FonteResponsavel responsavel = [] { return ResponsavelCadastrado(); },
                           std::function<QDateTime()> relogio = {});

    // VESK/BANCO under the program directory.
    static QString PastaPadrao();
    // The call names of the control files, in interface order.
    static QStringList Chamadas();
    // The mailbox kinds.
    static QStringList TiposCaixa();

    QString Pasta() const { return m_pasta; }
    // <pasta>/TEMP.
    QString PastaPropria() const override;

    RespostaEnvio EnviarVESK(const QString &caminho, const QString &tipo, const QString &sistema) override;
    int ReceberVESK(const QString &sistema) override;
    int ConsultarVESK(QStringList &lista, const QString &tipo, int numero, const QString &caixa) override;
    int ObterArqMsgVESK(int idMensagem, QByteArray &conteudo, const QString &caixa) override;
    int ExcluirVESK(int idMensagem, const QString &caixa) override;
    int ObterInfoCertVESK(QString &texto) override;

    // Puts a file into the mailbox of `tipo` ("GRS", "GRR", "GRP") under a new
    // message id, never one used before in this folder. The id, or -1 when the
    // kind is unknown or the file cannot be written.
    int Depositar(const QString &tipo, const QString &nome, const QByteArray &conteudo);

    // Makes the next call `chamada` (one of Chamadas()) answer `status`.
    bool DefinirStatus(const QString &chamada, int status);

    // The copy of the latest file of `tipo` ("GER" rescission file, "GES"
    // balance request, "GEP" re-send request) sent that is still in enviados/,
    // or empty.
    QString UltimoEnviado(const QString &tipo = QStringLiteral("GER")) const;

    // One mailbox message as the listing shows it.
    struct Mensagem {
        int Id = 0;
        QString Tipo;
        QString Nome;      // without the id prefix
        QString Caminho;
        QDateTime Gerado;
    };
    QList<Mensagem> Mensagens(const QString &tipo) const;

private:
    QString caminho(const QString &relativo) const;
    // The scripted status of `chamada`, consumed; nothing when none is scripted.
    std::optional<int> StatusRoteirizado(const QString &chamada);
    std::optional<Mensagem> Localizar(int idMensagem) const;

    QString m_pasta;
    FonteResponsavel m_responsavel;
    std::function<QDateTime()> m_relogio;
};

} // namespace tolv::banco
