/*
 * Stands in for the bank when nothing may leave the machine: a send succeeds at once with a date
 * and protocol taken from the clock, receiving and deleting always succeed, listings answer one
 * fixed entry per kind, and message content is never available. The certificate text comes from
 * the responsible party the supplied callback returns. The clock is injectable, so tests can fix
 * the time the protocol is built from.
 */
#include "modulo_offline.h"

namespace tolv::banco {

ModuloOffline::ModuloOffline(FonteResponsavel responsavel, std::function<QDateTime()> relogio)
    : m_responsavel(std::move(responsavel)), m_relogio(std::move(relogio))
{
    // A null clock falls back to the system time, so m_relogio can be called without a check.
    if (!m_relogio)
        m_relogio = [] { return QDateTime::currentDateTime(); };
}

RespostaEnvio ModuloOffline::EnviarVESK(const QString &, const QString &, const QString &)
{
    const QDateTime agora = m_relogio();
    RespostaEnvio r;
    r.Status = kStatusOk;
    r.DataHora = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // "123456" plus the 17 timestamp digits down to milliseconds gives 23 characters, with no
    // dots.
    r.Protocolo = QStringLiteral("123456") + agora.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    return r;
}

int ModuloOffline::ReceberVESK(const QString &) { return kStatusOk; }

// One triple per known kind; its first field is text where a message id would go.
QStringList EntradaTesteOffline(const QString &tipo)
{
    const QString data = QStringLiteral("02/02/2004");
    if (tipo == QLatin1String("GRS"))
        return {QStringLiteral("não"), QStringLiteral("Teste_Saldo.txt"), data};
    if (tipo == QLatin1String("GRR"))
        return {QStringLiteral("nao"), QStringLiteral("OCORRENCIA_CHAVE_IDENTIFICACAO.txt"), data};
    if (tipo == QLatin1String("GRP"))
        return {QStringLiteral("nao"), QStringLiteral("VESK20040604100403.tlv"), data};
    return {};
}

int ModuloOffline::ConsultarVESK(QStringList &lista, const QString &tipo, int, const QString &)
{
    lista = EntradaTesteOffline(tipo);
    // An unknown kind gets an empty list and 999, nothing available.
    return lista.isEmpty() ? kStatusNadaDisponivel : kStatusOk;
}

// The readers take the local test files themselves; there is no message to fetch.
int ModuloOffline::ObterArqMsgVESK(int, QByteArray &conteudo, const QString &)
{
    conteudo.clear();
    return kStatusNadaDisponivel;
}

int ModuloOffline::ExcluirVESK(int, const QString &) { return kStatusOk; }

int ModuloOffline::ObterInfoCertVESK(QString &texto)
{
    // No callback, no responsible party, or an empty text from TextoCertificado all end as status
    // 1.
    const auto responsavel = m_responsavel ? m_responsavel() : std::nullopt;
    texto = responsavel ? TextoCertificado(*responsavel) : QString();
    return texto.isEmpty() ? kStatusErroCertificado : kStatusOk;
}

} // namespace tolv::banco
