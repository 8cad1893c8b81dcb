/*
 * Formats values through edit-style masks. Each position character of the mask takes the next
 * character of the value, and every other mask character is copied as a literal. The number
 * formatters keep only the digits, pass them through CompletarZeros with a fixed width and then
 * apply the mask. They return an empty string when there are no digits or the number is negative.
 */
#include "report/mascaras.h"

#include "core/formatos.h"

namespace tolv {

namespace {

bool EhPosicao(QChar c)
{
    static const QString kPosicoes = QStringLiteral("09#AaLlCc");
    return kPosicoes.contains(c);
}

QString SemSufixo(const QString &mascara)
{
    // "00.000-000;0; ": the part after the first ';' only tells an edit control
    // whether literals are stored and what the blank character is.
    const int p = mascara.indexOf(QLatin1Char(';'));
    // A mask without ';' is used whole.
    return p < 0 ? mascara : mascara.left(p);
}

} // namespace

QString AplicarMascaraTexto(const QString &valor, const QString &mascara)
{
    const QString m = SemSufixo(mascara);
    QString r;
    r.reserve(m.size());
    int i = 0;
    for (const QChar c : m) {
        if (EhPosicao(c))
            r += i < valor.size() ? valor.at(i++) : QLatin1Char(' ');
        else
            r += c;
    }
    return r;
}

QString MascararNumero(const QString &numero, int largura, const QString &mascara)
{
    const QString digitos = ExtrairDigitos(numero);
    if (digitos.isEmpty())
        return QString();
    return AplicarMascaraTexto(CompletarZeros(digitos, largura), mascara);
}

QString MascararNumero(qint64 numero, int largura, const QString &mascara)
{
    if (numero < 0)
        return QString();
    return MascararNumero(QString::number(numero), largura, mascara);
}

QString FormatarCep(qint64 cep)
{
    return MascararNumero(cep, kLarguraCep, QStringLiteral("00.000-000"));
}

QString FormatarCep(const QString &cep)
{
    return MascararNumero(cep, kLarguraCep, QStringLiteral("00.000-000"));
}

QString FormatarDdd(qint64 ddd)
{
    return MascararNumero(ddd, kLarguraDdd, QStringLiteral("(0000)"));
}

QString FormatarPisRelatorio(qint64 pis)
{
    return MascararNumero(pis, kLarguraPis, QStringLiteral("000.00000.00-0"));
}

QString FormatarInscricao(int tipo, const QString &inscricao)
{
    switch (tipo) {
    case 1: return MascararNumero(inscricao, kLarguraCnpj, QStringLiteral("00.000.000/0000-00"));
    case 2: return MascararNumero(inscricao, kLarguraCei, QStringLiteral("000000000000"));
    // Any other type gets only the digits, with no mask and no width.
    default: return ExtrairDigitos(inscricao);
    }
}

QString FormatarInscricao(int tipo, qint64 inscricao)
{
    return FormatarInscricao(tipo, QString::number(inscricao));
}

QString FormatarLinhaDigitavel(const QString &linha)
{
    // The mask has 48 positions in four groups, each of 11 digits followed by a space-separated
    // single digit.
    return AplicarMascaraTexto(ExtrairDigitos(linha),
                               QStringLiteral("00000000000 0 00000000000 0 00000000000 0 00000000000 0"));
}

} // namespace tolv
