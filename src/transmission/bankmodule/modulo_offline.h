#pragma once

#include "certificado.h"
#include "modulo_comunicacao.h"

#include <QDateTime>

namespace tolv::banco {

// Offline mode: nothing leaves the machine. A send succeeds at once with the
// current time and the protocol "123456" + time stamp; listings show the one
// fixed test entry per kind whose content the readers take from their local
// test files; the certificate is the responsible party's, so an offline closing
// passes the certificate check.
class ModuloOffline : public ModuloComunicacao {
public:
    // `relogio` gives "now" (tests fix it); empty: the system clock.
    explicit ModuloOffline(FonteResponsavel responsavel = [] { return ResponsavelCadastrado(); },
                           std::function<QDateTime()> relogio = {});

    RespostaEnvio EnviarVESK(const QString &caminho, const QString &tipo, const QString &sistema) override;
    int ReceberVESK(const QString &sistema) override;
    int ConsultarVESK(QStringList &lista, const QString &tipo, int numero, const QString &caixa) override;
    int ObterArqMsgVESK(int idMensagem, QByteArray &conteudo, const QString &caixa) override;
    int ExcluirVESK(int idMensagem, const QString &caixa) override;
    int ObterInfoCertVESK(QString &texto) override;
    bool Offline() const override { return true; }

private:
    FonteResponsavel m_responsavel;
    std::function<QDateTime()> m_relogio;
};

// The fixed test entry of a listing kind in offline mode (message id, file
// name, generation date), empty for an unknown kind.
QStringList EntradaTesteOffline(const QString &tipo);

} // namespace tolv::banco
