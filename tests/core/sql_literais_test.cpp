/*
 * Tests the builders that turn values into SQL literals or bound parameters. Blank text, zero
 * numbers and null dates become Null, quotes are doubled, and doubles keep 15 significant digits
 * while money keeps two decimals. Malformed numeric text, NaN, infinity and invalid dates throw
 * ENegocio. The parameter builders must bind NULL exactly where the literal builders write Null,
 * and otherwise the same value. Sort orders are accepted only as plain column lists.
 */
#include "core/errors.h"
#include "core/sql_literais.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tolv;

namespace {

// Decodes UTF-8 so accented letters in the cases match what the builders return.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(SqlLiterais, TextoENumeros)
{
    struct Caso { QString obtido; const char *esperado; };
    const Caso casos[] = {
        {SqlTexto(S("ABC")), "'ABC'"},
        {SqlTexto(S("D'ÁVILA")), "'D''ÁVILA'"},
        {SqlTexto(S("''")), "''''''"},
        {SqlTexto(S(" A ")), "' A '"},  // kept untrimmed
        {SqlTexto(S("   ")), "Null"},
        {SqlTexto(S("")), "Null"},
        {SqlSimNao(true), "'S'"},
        {SqlSimNao(false), "'N'"},
        {SqlInteiro(0), "Null"},
        {SqlInteiro(-3), "-3"},
        {SqlInteiro64(0), "Null"},
        {SqlInteiro64(12345678901234), "12345678901234"},
        {SqlValor(0.0), "Null"},
        {SqlValor(-0.0), "Null"},
        {SqlValor(1234.56), "1234.56"},
        {SqlValor(-0.5), "-0.5"},
        {SqlValor(0.1 + 0.2), "0.3"},  // 15 significant digits
        {SqlValor(1.0 / 3.0), "0.333333333333333"},
        {SqlValor(1e20), "1e+20"},
        {SqlValor(Money::fromCentavos(0)), "Null"},
        {SqlValor(Money::fromCentavos(123456)), "1234.56"},
        {SqlValor(Money::fromCentavos(-5)), "-0.05"},
        {SqlValor(Money::fromCentavos(100)), "1.00"},
        {SqlNumeroTexto(S("00012345678901")), "12345678901"},
        {SqlNumeroTexto(S(" 42 ")), "42"},
        {SqlNumeroTexto(S("0")), "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, S(c.esperado));

    EXPECT_THROW(SqlValor(std::numeric_limits<double>::quiet_NaN()), ENegocio);
    EXPECT_THROW(SqlValor(std::numeric_limits<double>::infinity()), ENegocio);
    // Refuses blank text, any non-digit, decimals, a 20-digit value beyond the qint64 range, and
    // text carrying a second statement.
    for (const char *t : {"", "  ", "12a", "1 2", "1.5", "99999999999999999999", "1;DROP TABLE X"})
        EXPECT_THROW(SqlNumeroTexto(S(t)), ENegocio) << t;
}

TEST(SqlLiterais, Datas)
{
    const Date dia = Date::fromYmd(2007, 8, 13);
    // ((14*60+5)*60+9)*1000+45 = 50709045 ms, which is 14:05:09.045.
    const DateTime momento = DateTime::fromParts(dia, ((14 * 60 + 5) * 60 + 9) * 1000 + 45);
    struct Caso { QString obtido; const char *esperado; };
    const Caso casos[] = {
        {SqlData(DataNula), "NULL"},
        {SqlData(DataNula, false, true), "NULL"},
        {SqlData(Date(-800000)), "NULL"},
        {SqlData(Date(0)), "'1899-12-30'"},  // day 0 is a date, not NULL
        {SqlData(dia), "'2007-08-13'"},
        {SqlData(dia, false, false), "'2007-08-13 00:00:00'"},
        {SqlData(Date::fromYmd(1, 1, 1)), "'0001-01-01'"},
        {SqlData(momento, true, false), "'2007-08-13'"},
        {SqlData(momento, false, false), "'2007-08-13 14:05:09'"},  // minutes, not the month
        {SqlData(momento, false, true), "'2007-08-13 14:05:09.045'"},
        {SqlData(DateTime::fromParts(DataNula, 0)), "NULL"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, S(c.esperado));

    EXPECT_THROW(SqlData(DataInvalida), ENegocio);
    EXPECT_THROW(SqlData(DataInvalida, false, true), ENegocio);
    EXPECT_THROW(SqlData(Date(-695000)), ENegocio);
    EXPECT_THROW(SqlData(DateTime::fromParts(DataInvalida, 1000)), ENegocio);
}

} // namespace

// Each parameter builder binds NULL exactly where its literal builder writes Null,
// and otherwise the value the literal spells.
TEST(SqlLiterais, ParametrosValemOQueOsLiteraisEscrevem)
{
    // Each row holds the literal, the parameter built from the same input, and the value the
    // parameter must hold.
    struct Caso { QString literal; ValorParametro parametro; ValorParametro esperado; };
    const Date dia = Date::fromYmd(2007, 8, 13);
    const Caso casos[] = {
        {SqlTexto(S(" A ")), ParamTexto(S(" A ")), S(" A ")},
        {SqlTexto(S("   ")), ParamTexto(S("   ")), std::monostate{}},
        {SqlInteiro64(0), ParamInteiro(0), std::monostate{}},
        {SqlInteiro64(-3), ParamInteiro(-3), qint64(-3)},
        {SqlValor(Money()), ParamValor(Money()), std::monostate{}},
        {SqlValor(Money::fromCentavos(-5)), ParamValor(Money::fromCentavos(-5)), Money::fromCentavos(-5)},
        {SqlNumeroTexto(S("000123")), ParamNumeroTexto(S("000123")), qint64(123)},
        {SqlData(DataNula), ParamData(DataNula), std::monostate{}},
        {SqlData(dia), ParamData(dia), dia},
        {SqlData(Date(0)), ParamData(Date(0)), Date(0)},
        {SqlDataColuna(Date(0)), ParamDataColuna(Date(0)), std::monostate{}},
        {SqlDataColuna(dia), ParamDataColuna(dia), dia},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(c.parametro, c.esperado) << c.literal.toStdString();
        // Compared without case, because the date builders write NULL while the rest write Null.
        EXPECT_EQ(std::holds_alternative<std::monostate>(c.parametro), c.literal.compare(S("Null"), Qt::CaseInsensitive) == 0)
            << c.literal.toStdString();
    }
    // ParamTextoSempre binds the text even when it is empty, where ParamTexto would bind NULL for
    // blank text.
    EXPECT_EQ(ParamTextoSempre(QString()), ValorParametro(QString()));
    EXPECT_THROW(ParamNumeroTexto(S("12a")), ENegocio);
    EXPECT_THROW(ParamData(DataInvalida), ENegocio);
}

TEST(OrdemSegura, OnlyColumnLists)
{
    struct Caso { const char *ordem; bool segura; };
    // Empty text and comma-separated, optionally qualified column names with DESC pass; a
    // semicolon, a bare number, UNION and a subquery are refused.
    const Caso casos[] = {
        {"", true}, {"NO_EMPREGADO", true}, {"GUIATRA.NU_PIS_GUIA DESC, NO_EMPREGADO", true},
        {"NU_PIS; DELETE FROM X", false}, {"1", false}, {"X UNION SELECT Y", false}, {"A, (SELECT 1)", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tolv::OrdemSegura(QString::fromLatin1(c.ordem)), c.segura) << c.ordem;
}
