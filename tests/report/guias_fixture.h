/*
 * Builds a database holding two stored guides, which the printing tests then read back. Guide A
 * has a type 1 (CNPJ) employer and a seven-digit CEP that must print with a leading zero. It is
 * saved as validated with two worker lines. Guide B has a type 2 (CEI) employer with an
 * eleven-digit inscription. It is saved as processed, with bank, agency and payment dates, and has
 * one line. Each guide's stored code is the digitable line made from its 44-digit bars, and its
 * lines are tied to it through that same code.
 */
#pragma once

// Two stored guides for the printing tests: a CNPJ employer whose postal code
// starts with 0 (sent, not paid, two lines) and a CEI employer whose inscription
// starts with 0 (paid and processed, one line).

#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "registration/endereco.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tolv::test {

// A clock that always returns the instant it was built with; its one-second wait returns at once,
// so code that waits between codes never slows the tests.
class RelogioFixo : public RelogioGuia {
public:
    explicit RelogioFixo(DateTime t) : agora(t) {}
    DateTime Agora() const override { return agora; }
    void EsperarUmSegundo() const override {}
    DateTime agora;
};

class GuiasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database file lives inside the temporary program directory, so each test starts from
        // a fresh file.
        db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        const RelogioFixo relogio(DateTime::fromParts(Date::fromYmd(2025, 1, 2), 5 * 1000));
        // Both codes come from the same fixed clock; the tests only compare printed text with
        // these values, so they don't depend on the real time.
        barrasA = MontarCodigoBarras(11222333000181LL, Date::fromYmd(2025, 1, 15), Money::fromCentavos(123456), relogio);
        codigoA = LinhaDigitavel(barrasA);
        barrasB = MontarCodigoBarras(12345678901LL, Date::fromYmd(2025, 1, 20), Money::fromCentavos(50000), relogio);
        codigoB = LinhaDigitavel(barrasB);

        TGuiaEmpresa a(db.get());
        // Type 1 is used with a 14-digit CNPJ; CEP 1310100 has seven digits and the tests expect
        // it printed as 01.310-100.
        preencher(a, codigoA, 1, QStringLiteral("11222333000181"), QStringLiteral("1310100"));
        a.DataRecolhimento = Date::fromYmd(2025, 1, 15);
        // A fatal assertion here ends SetUp, and gtest then skips the test body, so no test runs
        // on half-built data.
        ASSERT_TRUE(a.GravarValidada());
        TGuiaTrabalhador l1(db.get());
        linha(l1, codigoA, 12056789013LL, QStringLiteral("ANA PEREIRA"), QStringLiteral("1234567"));
        // 1000.00 + 234.56 = 1234.56, equal to guide A's value; the statement prints this sum as
        // Valor Trabalhador.
        l1.Rescisao().VR_DEPOSITO_RESCISAO = Money::fromCentavos(100000);
        l1.Rescisao().VR_JAM_RESCISAO = Money::fromCentavos(23456);
        ASSERT_TRUE(l1.Gravar());
        TGuiaTrabalhador l2(db.get());
        // CTPS "0" is the case the statement must print as an empty CTPS field.
        linha(l2, codigoA, 10987654321LL, QStringLiteral("BRUNO COSTA"), QStringLiteral("0"));
        ASSERT_TRUE(l2.Gravar());

        TGuiaEmpresa b(db.get());
        // Type 2 with an 11-digit CEI, which the reports print as twelve digits, 012345678901.
        preencher(b, codigoB, 2, QStringLiteral("12345678901"), QStringLiteral("70040010"));
        b.DataRecolhimento = Date::fromYmd(2025, 1, 20);
        // Bank "1" and agency "12345" print as 001 and 01234-5; the quitação date is what makes
        // guide B count as paid.
        b.NumeroBanco = QStringLiteral("1");
        b.NumeroAgencia = QStringLiteral("12345");
        b.DataQuitacao = Date::fromYmd(2025, 1, 18);
        b.DataProcessamento = Date::fromYmd(2025, 1, 21);
        ASSERT_TRUE(b.GravarProcessada());
        TGuiaTrabalhador l3(db.get());
        linha(l3, codigoB, 12056789013LL, QStringLiteral("ANA PEREIRA"), QStringLiteral("0"));
        TRescisao &r = l3.Rescisao();
        // 400 + 50 = 450 for the worker; the fines 10 + 5 = 15 and the contribution 35 bring the
        // employer's total to 500, which equals guide B's value.
        r.VR_DEPOSITO_MULTA_RESCISORIA = Money::fromCentavos(40000);
        r.VR_JAM_MULTA_RESCISORIA = Money::fromCentavos(5000);
        r.VR_MULTA_MULTA_RESCISORIA = Money::fromCentavos(1000);
        r.VR_MULTA_CNTRO_MULTA_RESCISORIA = Money::fromCentavos(500);
        r.VR_CNTRO_MULTA_RESCISORIA = Money::fromCentavos(3500);
        r.VR_SALDO_RESCISORIO = Money::fromCentavos(1000000);
        ASSERT_TRUE(l3.Gravar());
    }

    // Fills one employer; only the code, inscription type, inscription and CEP vary, and the type
    // also picks the company name.
    static void preencher(TGuiaEmpresa &g, const QString &codigo, int tipo, const QString &inscricao, const QString &cep)
    {
        g.CodigoBarras = codigo;
        TEmpresa &e = g.Empresa();
        e.TipoInscricao = tipo;
        e.Inscricao = inscricao;
        e.RazaoSocial = tipo == 1 ? QStringLiteral("PADARIA SAO JOAO LTDA") : QStringLiteral("OBRA RESIDENCIAL AURORA");
        e.Endereco().Logradouro = QStringLiteral("RUA DA CONSOLACAO 100");
        e.Endereco().Bairro = QStringLiteral("BELA VISTA");
        e.Endereco().Localidade = QStringLiteral("SAO PAULO");
        e.Endereco().Cep = cep;
        e.Endereco().Uf = QStringLiteral("SP");
        e.Ddd = QStringLiteral("11");
        e.Telefone = QStringLiteral("32145678");
        e.Fpas = QStringLiteral("515");
        e.Simples = 1;
        e.Cnae = QStringLiteral("1091102");
    }

    // The PIS goes into both the worker (as text) and the bond (as a number) so the two records
    // match; admission date and category 1 also make up the key one test builds by hand.
    static void linha(TGuiaTrabalhador &l, const QString &codigo, qint64 pis, const QString &nome, const QString &ctps)
    {
        l.CodigoBarras = codigo;
        l.Trabalhador().NU_PIS = QString::number(pis);
        l.Trabalhador().NO_EMPREGADO = nome;
        l.Trabalhador().NU_CTPS = ctps;
        l.Trabalhador().NU_SERIE_CTPS = QStringLiteral("12");
        l.Trabalhador().DT_NASCIMENTO = Date::fromYmd(1990, 5, 17);
        l.Vinculo().NU_PIS = pis;
        l.Vinculo().NU_CATEGORIA = 1;
        l.Vinculo().DT_ADMISSAO_VINCULO = Date::fromYmd(2015, 3, 2);
        l.Vinculo().DT_OPCAO = Date::fromYmd(2015, 3, 2);
        l.Vinculo().DT_MOVIMENTACAO_VINCULO = Date::fromYmd(2024, 12, 20);
        l.Vinculo().CO_MOVIMENTACAO = QStringLiteral("I1");
        l.Vinculo().IC_AVISO_PREVIO = 2;
    }

    // Declared before db, so it is destroyed after it: the database closes before its directory
    // goes away.
    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
    QString barrasA, codigoA, barrasB, codigoB;
};

} // namespace tolv::test
