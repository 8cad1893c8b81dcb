// Guide objects filled from the records of the guide files: which fields are
// kept, trimmed or dropped, and how the alimony follows its indicator.

#include "guides/preenchimento_guia.h"

#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tolv;

namespace {

TEST(PreenchimentoGuia, EmployerGuideFromRecord10)
{
    // A default record is written and read back, so every field starts from its written default
    // form. The test then sets only the fields it checks.
    Registro10 r = LerRegistro<Campo10>(*EscreverRegistro(Registro10()));
    r[Campo10::TipoInscricao] = QStringLiteral("1");
    r[Campo10::Inscricao] = QStringLiteral("01222333000181");
    r[Campo10::RazaoSocial] = QStringLiteral("EMPRESA MODELO LTDA").leftJustified(40);
    r[Campo10::Uf] = QStringLiteral("DF");
    // The guide stores the digitable line computed from this 44-digit barcode, not the barcode
    // itself.
    r[Campo10::CodigoBarras] = QStringLiteral("85840000005780002392018030606583600012223331");
    r[Campo10::Banco] = QStringLiteral("000");     // not positive: no bank
    r[Campo10::Agencia] = QStringLiteral("01234");
    r[Campo10::DataArrecadacao] = QStringLiteral("20180307");
    // An all-zeros processing date becomes DataNula. DataArrecadacao becomes the payment date.
    r[Campo10::DataProcessamento] = QStringLiteral("00000000");
    TGuiaEmpresa guia(nullptr);
    // The date passed in becomes DataRecolhimento, whatever the record holds.
    PreencherGuiaEmpresa(r, guia, Date::fromYmd(2018, 3, 6));
    EXPECT_EQ(guia.CodigoBarras, LinhaDigitavel(r[Campo10::CodigoBarras]));
    EXPECT_EQ(guia.Empresa().Inscricao, QStringLiteral("01222333000181"));
    // Trailing blanks of the name are trimmed, while the inscription keeps its leading zero.
    EXPECT_EQ(guia.Empresa().RazaoSocial, QStringLiteral("EMPRESA MODELO LTDA"));
    EXPECT_EQ(guia.Empresa().Endereco().Uf, QStringLiteral("DF"));
    EXPECT_EQ(guia.NumeroBanco, QString());
    EXPECT_EQ(guia.NumeroAgencia, QStringLiteral("01234"));
    EXPECT_EQ(guia.DataRecolhimento, Date::fromYmd(2018, 3, 6));
    EXPECT_EQ(guia.DataQuitacao, Date::fromYmd(2018, 3, 7));
    EXPECT_EQ(guia.DataProcessamento, DataNula);
}

// The alimony amount is the value for "V", the percentage for "P", nothing else
// otherwise; numbers that are zero or not numbers leave their fields empty.
TEST(PreenchimentoGuia, WorkerGuideFromRecords40And42)
{
    const struct {
        const char *tipo;
        qint64 centavos;
    } casos[] = {{"V", 123456}, {"P", 1250}, {"N", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        Registro40 r = LerRegistro<Campo40>(*EscreverRegistro(Registro40()));
        r[Campo40::Pis] = QStringLiteral("01234567890");
        r[Campo40::Nome] = QStringLiteral("JOAO DA SILVA").leftJustified(70);
        r[Campo40::Cpf] = QStringLiteral("00000000000");
        r[Campo40::Ctps] = QStringLiteral("12A4567");
        r[Campo40::Cbo] = QStringLiteral("4110  ");
        r[Campo40::Admissao] = QStringLiteral("04012010");
        r[Campo40::TipoPensao] = QLatin1String(c.tipo);
        r[Campo40::PensaoPercentual] = QStringLiteral("01250");
        r[Campo40::PensaoValor] = QStringLiteral("000000000123456");
        r[Campo40::SaldoMulta] = QStringLiteral("000000001052000");
        TGuiaTrabalhador guia(nullptr);
        PreencherGuiaTrabalhador(r, guia);
        EXPECT_EQ(guia.Trabalhador().NU_PIS, QStringLiteral("01234567890"));
        // The worker keeps the PIS as text with its leading zero, while the link stores it as a
        // number.
        EXPECT_EQ(guia.Vinculo().NU_PIS, 1234567890);
        EXPECT_EQ(guia.Trabalhador().NO_EMPREGADO, QStringLiteral("JOAO DA SILVA"));
        EXPECT_EQ(guia.Trabalhador().NU_INSCRICAO_CPF, QString());
        // "12A4567" is not a number, so the CTPS is left empty.
        EXPECT_EQ(guia.Trabalhador().NU_CTPS, QString());
        // The trailing blanks of the CBO field are trimmed.
        EXPECT_EQ(guia.Vinculo().CO_CBO, QStringLiteral("4110"));
        // The admission date is read in DDMMYYYY order: "04012010" is 4 January 2010.
        EXPECT_EQ(guia.Vinculo().DT_ADMISSAO_VINCULO, Date::fromYmd(2010, 1, 4));
        EXPECT_EQ(guia.Rescisao().DT_DISSIDIO, Date(0));  // no agreement date
        EXPECT_EQ(guia.Rescisao().VR_SALDO_RESCISORIO, Money::fromCentavos(1052000));
        EXPECT_EQ(guia.Rescisao().VR_PENSAO_ALMNA, Money::fromCentavos(c.centavos));
    }

    Registro42 v = LerRegistro<Campo42>(*EscreverRegistro(Registro42()));
    v[Campo42::TipoTomador] = QStringLiteral("2");
    // ValorRegistro42(n) selects the n-th amount field of record 42. Amounts are in centavos:
    // "0000000024000" is 240.00.
    v[ValorRegistro42(0)] = QStringLiteral("0000000024000");
    v[ValorRegistro42(19)] = QStringLiteral("0000000000105");
    v[ValorRegistro42(5)] = QStringLiteral("00000000000X1");  // not a number: zero
    TGuiaTrabalhador guia(nullptr);
    // The returned total is 24000 + 105 + 0, because the unreadable amount counts as zero.
    EXPECT_EQ(PreencherValoresGuia(v, guia), Money::fromCentavos(24105));
    EXPECT_EQ(guia.Rescisao().VR_DEPOSITO_ANTERIOR_RESCISAO, Money::fromCentavos(24000));
    EXPECT_EQ(guia.Rescisao().VR_MULTA_CNTRO_MULTA_RESCISORIA, Money::fromCentavos(105));
    EXPECT_EQ(guia.Rescisao().VR_DEPOSITO_RESCISAO, Money());
    // TipoTomador is copied into the link as a number.
    EXPECT_EQ(guia.Vinculo().NU_TIPO_INSO_TMDR, 2);
}

} // namespace
