/*
 * Reads the certificate the module reports and decodes its kind and inscription, compares them
 * with an employer key, picks the module's scratch folder and turns send statuses into message
 * codes. VerificarCertificado with a module goes through ObterInfoCertificado, which asks the
 * module once and passes the text to DecodificarCertificado; the folder and status functions stand
 * alone.
 */
#include "regras_modulo.h"

#include "core/mensagem.h"
#include "core/registro.h"

#include <QDir>

namespace tolv::banco {

namespace {
// True only for a non-empty text made entirely of the characters '0' to '9', so an empty kind
// taken from an empty certificate text fails.
bool SoDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

TRetInfoCert DecodificarCertificado(int resultado, const QString &texto)
{
    TRetInfoCert info;
    info.Resultado = resultado;
    const QString tipo = texto.left(2);
    // Worked: "0112345678000199" has kind "01", width 14, and the number is read from index 2,
    // giving "12345678000199"; kind "02" reads 12 characters from index 4.
    const int largura = tipo == QLatin1String("01") ? 14 : tipo == QLatin1String("02") ? 12 : 0;
    if (largura == 0) {
        // A kind other than 01 or 02 keeps the text only when its two leading characters are
        // digits: "03..." keeps it, while "AB..." or an empty text gives an empty text.
        info.Texto = SoDigitos(tipo) ? texto : QString();
        return info;
    }
    const QString numero = texto.mid(largura == 14 ? 2 : 4, largura);
    // A text shorter than the kind needs makes mid() return fewer characters than the width, so it
    // fails here and keeps kind 0, inscription 0 and an empty text.
    if (numero.size() != largura || !SoDigitos(numero))
        return info;
    info.Tipo = largura == 14 ? 1 : 2;
    info.Inscricao = numero.toLongLong();
    info.Texto = texto;
    return info;
}

TRetInfoCert ObterInfoCertificado(ModuloComunicacao &modulo)
{
    QString texto;
    const int resultado = modulo.ObterInfoCertVESK(texto);
    return DecodificarCertificado(resultado, texto);
}

QString VerificarCertificado(const TRetInfoCert &info, const QString &prefixo, int tipoInscricao, qint64 inscricao)
{
    // The module's status is checked first, so a failed module gives 0261 even when the decoded
    // key would match.
    if (info.Resultado != kStatusOk)
        return CodigoComPrefixo(prefixo, QStringLiteral("0261"));
    if (info.Tipo != tipoInscricao || info.Inscricao != inscricao)
        return CodigoComPrefixo(prefixo, QStringLiteral("0380"));
    return {};
}

QString VerificarCertificado(ModuloComunicacao &modulo, const QString &prefixo, int tipoInscricao, qint64 inscricao)
{
    return VerificarCertificado(ObterInfoCertificado(modulo), prefixo, tipoInscricao, inscricao);
}

PastaModulo DiretorioTemporarioVelnora(const QString &prefixo, const ModuloComunicacao *modulo)
{
    PastaModulo pasta;
    // Only a blank registry value lets the module's own folder be used, and only if it can be
    // created; otherwise the registry's folder is taken.
    const bool semRegistro =
        Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}).value(0).trimmed().isEmpty();
    const QString propria = modulo ? modulo->PastaPropria() : QString();
    if (semRegistro && !propria.isEmpty())
        pasta.Caminho = QDir().mkpath(propria) ? propria : QString();
    else
        pasta.Caminho = Registro::DiretorioTemporarioModulo();
    if (pasta.Caminho.isEmpty())
        pasta.Codigo = CodigoComPrefixo(prefixo, QStringLiteral("0227"));
    return pasta;
}

ErroEnvio ErroDoEnvio(const QString &prefixo, int status)
{
    ErroEnvio erro;
    if (status >= 1 && status <= 17) {
        // Worked: status 3 gives 159, zero-padded to "0159"; status 17 gives "0173".
        erro.Codigo = CodigoComPrefixo(prefixo, QStringLiteral("%1").arg(status + 156, 4, 10, QLatin1Char('0')));
        erro.EncerraOperacao = status == 10;
    } else if (status == 18) {
        erro.Codigo = QStringLiteral("0250");
    }
    return erro;
}

} // namespace tolv::banco
