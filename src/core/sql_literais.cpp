/*
 * Converts application values into SQL literal text or into bound parameter values, with a shared
 * rule that a blank text, a zero number, a zero amount or a null date becomes SQL null. The Sql
 * builders return text ready to paste into a statement: apostrophes are escaped, and numbers and
 * dates are written without depending on the machine's locale. The Param builders return the
 * matching ValorParametro variant and use std::monostate for null. The date and numeric-text
 * builders throw ENegocio instead of producing something a column cannot hold. OrdemSegura checks
 * an ORDER BY text before it is concatenated into a statement.
 */
#include "sql_literais.h"

#include <QRegularExpression>

#include "errors.h"
#include "formatos.h"

#include <cmath>

namespace tolv {

namespace {
const QString kNull = QStringLiteral("Null");
} // namespace

QString SqlTexto(const QString &texto)
{
    if (EstaVazio(texto))
        return kNull;
    // Example: D'ÁVILA becomes 'D''ÁVILA'. The text is copied first because replace works in place
    // and texto is const.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString SqlSimNao(bool valor) { return valor ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

QString SqlInteiro(int n) { return n == 0 ? kNull : QString::number(n); }

QString SqlInteiro64(qint64 n) { return n == 0 ? kNull : QString::number(n); }

QString SqlValor(double valor)
{
    // Checked before the zero test: NaN compares unequal to 0.0 and would otherwise reach
    // QString::number.
    if (!std::isfinite(valor))
        throw ENegocio(QStringLiteral("Valor numérico inválido para gravação: %1").arg(valor));
    if (valor == 0.0)
        return kNull;
    // QString::number always writes "." and never depends on the machine's locale
    return QString::number(valor, 'g', 15);
}

QString SqlValor(Money valor) { return valor.isZero() ? kNull : valor.toSqlText(); }

QString SqlNumeroTexto(const QString &texto)
{
    const std::optional<qint64> n = ConverterInteiro64(texto);
    if (!n)
        throw ENegocio(QStringLiteral("Texto não numérico em comando SQL: '%1'").arg(texto));
    return QString::number(*n);
}

QString SqlData(Date data, bool somenteData, bool comMilissegundos)
{
    if (data <= DataNula)
        return QStringLiteral("NULL");
    // A bare date is widened to midnight of that day, so the DateTime overload does all the
    // validation and formatting.
    return SqlData(DateTime::fromParts(data, 0), somenteData, comMilissegundos);
}

QString SqlData(DateTime dataHora, bool somenteData, bool comMilissegundos)
{
    const Date dia = dataHora.date();
    if (dia <= DataNula)
        return QStringLiteral("NULL");
    if (ClassificarData(dia) == DataNaoReconhecida)
        throw ENegocio(QStringLiteral("Data inválida para gravação (valor %1)").arg(dia.serial()));
    const QString formato = somenteData        ? QStringLiteral("yyyy-mm-dd")
                            : comMilissegundos ? QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz")
                                               : QStringLiteral("yyyy-mm-dd hh:nn:ss");
    return QLatin1Char('\'') + FormatarDataHora(formato, dataHora) + QLatin1Char('\'');
}

QString SqlDataColuna(Date data)
{
    // Day 0 is caught here because SqlData would write it as a real date. A null Date is also
    // mapped to NULL at this point.
    if (data.isNull() || data.serial() == 0)
        return QStringLiteral("NULL");
    return SqlData(data);
}

ValorParametro ParamTexto(const QString &texto)
{
    if (EstaVazio(texto))
        return std::monostate{};
    return texto;
}

// Unlike ParamTexto, an empty text is bound as an empty string, not as NULL.
ValorParametro ParamTextoSempre(const QString &texto) { return texto; }

ValorParametro ParamInteiro(qint64 n)
{
    if (n == 0)
        return std::monostate{};
    return n;
}

ValorParametro ParamValor(Money valor)
{
    if (valor.isZero())
        return std::monostate{};
    return valor;
}

ValorParametro ParamNumeroTexto(const QString &texto)
{
    const std::optional<qint64> n = ConverterInteiro64(texto);
    if (!n)
        throw ENegocio(QStringLiteral("Texto não numérico em comando SQL: '%1'").arg(texto));
    return *n;
}

ValorParametro ParamNumeroOuNulo(const QString &texto)
{
    // A blank text binds NULL before any conversion is tried. Any other text goes through
    // ParamNumeroTexto and throws when it is not an integer.
    if (EstaVazio(texto))
        return std::monostate{};
    return ParamNumeroTexto(texto);
}

ValorParametro ParamData(Date data)
{
    if (data <= DataNula)
        return std::monostate{};
    if (ClassificarData(data) == DataNaoReconhecida)
        throw ENegocio(QStringLiteral("Data inválida para gravação (valor %1)").arg(data.serial()));
    return data;
}

ValorParametro ParamDataColuna(Date data)
{
    if (data.isNull() || data.serial() == 0)
        return std::monostate{};
    return ParamData(data);
}

bool OrdemSegura(const QString &ordem)
{
    // column [ASC|DESC], column [ASC|DESC], ... and nothing else
    static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*( +(ASC|DESC))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An empty or all-blank order is accepted as it is.
    if (ordem.trimmed().isEmpty())
        return true;
    // Each comma-separated part must match on its own. Example: "NOME, DATA DESC" passes; "NOME;
    // DROP" fails at the semicolon; "NOME," leaves an empty part, and that part fails.
    for (const QString &parte : ordem.split(QLatin1Char(',')))
        if (!coluna.match(parte.trimmed()).hasMatch())
            return false;
    return true;
}

} // namespace tolv
