/*
 * Formats single fields for listing rows; each gives an empty text for a zero or missing value, so
 * blank cells stay blank.
 */
#include "conteudo_relatorio.h"

#include "formatos.h"

namespace tolv {

QString TextoDigitosRel(qint64 n, int largura)
{
    // Example: n = 42 with largura 5 gives "00042"; a number wider than largura is written whole.
    return n == 0 ? QString() : QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

QString TextoInscricaoRel(int tipo, qint64 inscricao)
{
    if (inscricao == 0)
        return {};
    if (tipo == 1)
        return MascararCnpj(QString::number(inscricao));
    if (tipo == 2)
        return TextoDigitosRel(inscricao, 12);
    return QString::number(inscricao);
}

QString TextoPisRel(qint64 pis) { return pis == 0 ? QString() : MascararPis(QString::number(pis)); }

QString TextoDataRel(Date data)
{
    if (!data.isRealDate() || data.serial() <= 0)
        return {};
    return data.toQDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TextoCepRel(qint64 cep)
{
    if (cep == 0)
        return {};
    const QString d = TextoDigitosRel(cep, 8);
    // Eight digits split 2-3-3: a CEP of 1234567 is filled to "01234567" and prints "01.234-567".
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('-') + d.mid(5);
}

QString TextoMoedaRel(Money valor) { return FormatarMoeda(valor); }

} // namespace tolv
