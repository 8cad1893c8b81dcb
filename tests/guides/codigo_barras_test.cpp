#include "guides/codigo_barras.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tolv;

namespace {

class RelogioFixo : public RelogioGuia {
public:
    explicit RelogioFixo(DateTime t) : agora(t) {}
    DateTime Agora() const override { return agora; }
    void EsperarUmSegundo() const override { ++esperas; }
    DateTime agora;
    mutable int esperas = 0;
};

DateTime momento(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return DateTime::fromParts(Date::fromYmd(y, mo, d), ((h * 60 + mi) * 60 + s) * 1000 + ms);
}

TEST(CodigoBarras, Modulo11)
{
    struct Case { const char *digitos; const char *dv; };
    const Case cases[] = {
        {"99999999999", "7"},
        {"0", "0"},            // sum 0: remainder 0
        {"5", "1"},            // 5 x 2 = 10: remainder 10 -> 11 - 10
        {"1", "9"},            // 1 x 2 = 2 -> 11 - 2
        {"00000000006", "0"},  // 6 x 2 = 12: remainder 1 -> 0, never "10"
        {"123456789012", "3"},  // sum 272, remainder 8
    };
    for (const Case &c : cases)
        EXPECT_EQ(DigitoModulo11(QString::fromLatin1(c.digitos)), QLatin1String(c.dv)) << c.digitos;
    EXPECT_EQ(LinhaDigitavel(QString(44, QLatin1Char('9'))), kCodigoProvisorio);
}

TEST(CodigoBarras, IdentifierAndBarcodeWithAFixedClock)
{
    RelogioFixo relogio(momento(2025, 1, 1, 0, 0, 5));
    const QString id = NovoIdentificadorGuia(12345678000195LL, relogio);
    EXPECT_EQ(id, QStringLiteral("001500005") + QStringLiteral("2345678") + QStringLiteral("1"));
    EXPECT_EQ(relogio.esperas, 0);

    // a 12-digit CEI is padded to 14: characters 2-8 are "0" and its first six digits
    relogio.agora = momento(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(NovoIdentificadorGuia(123456789012LL, relogio), QStringLiteral("366486399") + QStringLiteral("0123456") + QStringLiteral("1"));

    relogio.agora = momento(2025, 1, 1, 0, 0, 5);
    const QString cb = MontarCodigoBarras(12345678000195LL, Date::fromYmd(2025, 1, 15), Money::fromCentavos(123456), relogio);
    // the same identifier again: the clock is asked to move on (it is fixed here, so the id repeats)
    EXPECT_EQ(relogio.esperas, 1);
    // 858 | general digit | 00000123456 | 0239 | 20250115 | 00150000523456781. The general
    // digit, by hand over the other 43 digits, weights 2..9 from the right: sum 562,
    // 562 mod 11 = 1, so 0 (a remainder of 1 gives 0, not 10).
    EXPECT_EQ(cb, QStringLiteral("8580" "00000123456" "0239" "20250115" "00150000523456781"));
    // the blocks 85800000012 34560239202 50115001500 00523456781: sums 70, 177, 96, 194
    EXPECT_EQ(LinhaDigitavel(cb), QStringLiteral("858000000127" "345602392020" "501150015003" "005234567814"));
}

// One wait per repeated identifier, none for the others: many employers in one
// second cost no time, two guides of one inscription in one second cost one second.
TEST(CodigoBarras, IdentifierWaitsOnlyWhenItWouldRepeat)
{
    RelogioFixo relogio(momento(2026, 2, 3, 4, 5, 6));
    QSet<QString> ids;
    for (qint64 i = 0; i < 100; ++i)
        ids.insert(NovoIdentificadorGuia(11000000000000LL + i * 1000000, relogio));
    EXPECT_EQ(ids.size(), 100);
    EXPECT_EQ(relogio.esperas, 0);

    struct Andando : RelogioFixo {
        using RelogioFixo::RelogioFixo;
        void EsperarUmSegundo() const override { ++esperas; const_cast<Andando *>(this)->agora = DateTime::fromMsecs(agora.msecs() + 1000); }
    } andando(momento(2026, 2, 3, 4, 5, 7));
    const QString a = NovoIdentificadorGuia(22333444000155LL, andando);
    const QString b = NovoIdentificadorGuia(22333444000155LL, andando);
    EXPECT_NE(a, b);
    EXPECT_EQ(andando.esperas, 1);
}

TEST(CodigoBarras, DigitableLineRoundTripsAndValidates)
{
    RelogioFixo relogio(momento(2023, 6, 30, 14, 3, 7));
    const QString cb = MontarCodigoBarras(11222333000181LL, Date::fromYmd(2023, 7, 10), Money::fromCentavos(98765), relogio);
    const QString linha = LinhaDigitavel(cb);
    ASSERT_EQ(linha.size(), 48);
    EXPECT_EQ(CodigoBarrasDaLinha(linha), cb);
    EXPECT_EQ(DigitosLinhaDigitavel(cb), QString(linha.at(11)) + linha.at(23) + linha.at(35) + linha.at(47));
    EXPECT_TRUE(ValidarLinhaDigitavel(linha));

    QString typed = linha;
    typed.insert(12, QStringLiteral(". ")).insert(5, QLatin1Char('.'));
    EXPECT_TRUE(ValidarLinhaDigitavel(typed));

    QString altered = linha;
    altered[2] = altered[2] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    EXPECT_FALSE(ValidarLinhaDigitavel(altered));
    EXPECT_FALSE(ValidarLinhaDigitavel(linha.left(47)));
    EXPECT_FALSE(ValidarLinhaDigitavel(linha + QLatin1Char('0')));
    EXPECT_EQ(LinhaDigitavel(cb.left(43) + QLatin1Char('X')), QString());
}

TEST(CodigoBarras, RenewalKeepsValueAndDate)
{
    RelogioFixo relogio(momento(2023, 6, 30, 14, 3, 7));
    const QString cb = MontarCodigoBarras(11222333000181LL, Date::fromYmd(2023, 7, 10), Money::fromCentavos(98765), relogio);
    relogio.agora = momento(2023, 7, 2, 9, 0, 0);
    const QString novo = RenovarCodigoBarras(cb, 11222333000181LL, relogio);
    // value and date kept; identifier of 02/07/2023 09:00:00 (day 183, 32400 s) and the
    // general digit over the new digits, by hand: sum 633, 633 mod 11 = 6, 11 - 6 = 5
    EXPECT_EQ(novo, QStringLiteral("858" "5" "00000098765" "0239" "20230710" "18333240012223331"));
    EXPECT_EQ(cb.mid(4, 23), novo.mid(4, 23));
}

TEST(CodigoBarras, FileIdentifier)
{
    const DateTime t = momento(2020, 2, 3, 4, 5, 6, 78);
    EXPECT_EQ(IdentificadorArquivo(QString(), t), QStringLiteral("20200203040506078") + QString(13, QLatin1Char('0')));
    EXPECT_EQ(IdentificadorArquivo(QStringLiteral("AB"), t), QStringLiteral("20200203040506078") + QStringLiteral("0000000000131"));
    const QString longo(2000, QLatin1Char('z'));  // 2000 x 122 = 244000, kept to 16 bits
    EXPECT_EQ(IdentificadorArquivo(longo, t).right(13), QStringLiteral("%1").arg(244000 % 65536, 13, 10, QLatin1Char('0')));
}

} // namespace
