/*
 * Turns the raw answers of the bank communication module into the values and message codes the
 * screens use. The certificate text is split into inscription type and number, then compared
 * against the expected employer. Send statuses become prefixed message codes. The temporary folder
 * lookup is reported as a code. A control value is computed from the digits of a date and time.
 * The functions are stateless and depend on each other only through TRetInfoCert.
 */
#include "regras_modulo.h"

#include "core/mensagem.h"
#include "core/registro.h"

namespace tolv::banco {

namespace {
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

// "01" takes 14 digits from offset 2 (Tipo 1), "02" takes 12 digits from offset 4 (Tipo 2). Any
// other two-character prefix leaves Tipo and Inscricao at their defaults and keeps the text only
// when that prefix is all digits. A number that is too short or holds non-digits returns just
// Resultado.
TRetInfoCert DecodificarCertificado(int resultado, const QString &texto)
{
    TRetInfoCert info;
    info.Resultado = resultado;
    const QString tipo = texto.left(2);
    const int largura = tipo == QLatin1String("01") ? 14 : tipo == QLatin1String("02") ? 12 : 0;
    if (largura == 0) {
        info.Texto = SoDigitos(tipo) ? texto : QString();
        return info;
    }
    const QString numero = texto.mid(largura == 14 ? 2 : 4, largura);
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
    // The module's status is checked first, so a failed read gives "0261" even when the stored
    // numbers would also mismatch.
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

PastaModulo DiretorioTemporarioVelnora(const QString &prefixo)
{
    PastaModulo pasta;
    pasta.Caminho = Registro::DiretorioTemporarioModulo();
    if (pasta.Caminho.isEmpty())
        pasta.Codigo = CodigoComPrefixo(prefixo, QStringLiteral("0227"));
    return pasta;
}

ErroEnvio ErroDoEnvio(const QString &prefixo, int status)
{
    ErroEnvio erro;
    // Statuses 1 to 17 map to codes 0157 to 0173, for example 5 becomes "0161". Only status 10
    // also ends the operation. Status 18 gives "0250" without the prefix, and every other status
    // leaves the code empty.
    if (status >= 1 && status <= 17) {
        erro.Codigo = CodigoComPrefixo(prefixo, QStringLiteral("%1").arg(status + 156, 4, 10, QLatin1Char('0')));
        erro.EncerraOperacao = status == 10;
    } else if (status == 18) {
        erro.Codigo = QStringLiteral("0250");
    }
    return erro;
}

QString ValorControle(const QDateTime &momento)
{
    // Digits of "dd/mm/yy" and "hh:nn"; the first hour digit takes no part.
    const QString data = momento.toString(QStringLiteral("ddMMyy"));
    const QString hora = momento.toString(QStringLiteral("HHmm"));
    const auto d = [](const QString &s, int i) -> qint64 { return s.at(i).digitValue(); };
    const auto pot = [](qint64 base, int expoente) {
        qint64 r = 1;
        for (int i = 0; i < expoente; ++i)
            r *= base;
        return r;
    };
    const qint64 d1 = d(data, 0), d2 = d(data, 1), m1 = d(data, 2), m2 = d(data, 3), y1 = d(data, 4), y2 = d(data, 5);
    const qint64 h2 = d(hora, 1), t1 = d(hora, 2), t2 = d(hora, 3);
    // For 05/03/24 14:27: a = 0·0·3 + 5²·2³·4⁵ = 204800 and b = 7 + 2²·4³·2⁵ = 8199, so the result
    // is "0000212999".
    const qint64 a = d1 * m1 * m2 + pot(d2, 2) * pot(y1, 3) * pot(y2, 5);
    const qint64 b = t2 + pot(t1, 2) * pot(h2, 3) * pot(t1, 5);
    return QStringLiteral("%1").arg(a + b, 10, 10, QLatin1Char('0'));
}

} // namespace tolv::banco
