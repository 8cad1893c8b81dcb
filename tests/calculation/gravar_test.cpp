// What storing a computed link writes into its termination row, read back from
// the database: the inputs come from the tables (including the bank balance's
// interest credit date), the amounts are the hand-computed ones of calculo_test.

#include "calculation/carga_calculo.h"
#include "support/indices_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }

// kCnpj and kPis also appear as literals in the SQL below (company and link inserts, bank lines,
// the UPDATE in the second test), so a change here must be made there too.
constexpr qint64 kCnpj = 11222333000181;
constexpr qint64 kPis = 12034567899;
// A second link with the same termination data, so a test can show that writing one link leaves
// the other's row alone.
constexpr qint64 kPisOutro = 17012345673;

class GravarCalculoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        t.Calendario().DefinirDias(DiasUteis(d(2017, 1, 1), d(2019, 12, 31)));
        LinhaSimplificado nov2017;
        // Every JAM rate of the November 2017 row is 0.0125; applied to the 10000.00 balance this
        // gives the 125.00 balance JAM that the first test expects.
        nov2017.jam.fill(0.0125);
        t.IncluirSimplificado(d(2018, 2, 1), d(2017, 11, 1), nov2017);
        exec("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_SIMPLES, NU_INSS, NO_RAZAO_SOCIAL) "
             "VALUES (1, 11222333000181, 1, 515, 'EMPRESA MODELO LTDA')");
        // Both links get identical rows; only kPis gets bank lines, through linhasBanco.
        for (qint64 pis : {kPis, kPisOutro})
            vinculo(pis);
    }

    void exec(const char *sql) { db->Executar(QLatin1String(sql)); }

    // Dismissed without cause on 05/03/2018 with indemnified notice, balance 10000.00
    // from the bank's lines plus a 50.00 complement deposit.
    void vinculo(qint64 pis)
    {
        // The key values written here (type 1, the company inscription, category 1, admission
        // 2010-01-04) are the ones carregar filters on, so the two must change together.
        const QString p = QString::number(pis);
        db->Executar(QStringLiteral("INSERT INTO SFGTBG04_VINCULO_EMPREGATICIO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, CO_MOVIMENTACAO, DT_OPCAO, IC_AVISO_PREVIO, "
                                    "IC_ESTADO_MOVIMENTO, DT_MOVIMENTACAO_VINCULO) VALUES (1, 11222333000181, ")
                     + p + QStringLiteral(", 1, '2010-01-04', 'I1', '2010-01-04', 2, 1, '2018-03-05')"));
        // Only inputs are written: remunerations of 3000.00 and 500.00, 3000.00 of notice, origin
        // 'C', the balance and the complement. Every computed column starts NULL, matching
        // nulos().
        db->Executar(QStringLiteral("INSERT INTO SFGTBG06_INFORMACAO_RESCISAO (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, "
                                    "NU_CATEGORIA, DT_ADMISSAO_VINCULO, VR_REMUNERACAO_ANTERIOR_RSCSO, "
                                    "VR_REMUNERACAO_RESCISAO, VR_AVISO_PREVIO, IC_ORIGEM_SALDO_RESCISORIO, "
                                    "VR_SALDO_RESCISORIO, VR_DEPOSITO_CMPLO_SALDO) VALUES (1, 11222333000181, ")
                     + p + QStringLiteral(", 1, '2010-01-04', 3000.00, 500.00, 3000.00, 'C', 10000.00, 50.00)"));
    }

    // Lines of the bank: one without an account (situation 3, left out), then the
    // account whose interest credit date counts.
    void linhasBanco()
    {
        // If this line were the one loaded, the first test's interest credit date check would see
        // 2016-01-10 and fail.
        exec("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
             "DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, "
             "VR_SALDO_RESCISORIO, DT_CREDITO_JUROS) VALUES (1, 11222333000181, 12034567899, 1, '2010-01-04', "
             "0, 3, 0, 0, '2016-01-10')");
        exec("INSERT INTO SFGTBG10_CONTA_EMPREGADO_FGTS (NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, "
             "DT_ADMISSAO_VINCULO, NU_EMPREGADO_ORBEL, NU_SITUACAO_CONTA_EMPREGADO, NU_SITUACAO_PIS, "
             "VR_SALDO_RESCISORIO, DT_CREDITO_JUROS) VALUES (1, 11222333000181, 12034567899, 1, '2010-01-04', "
             "55, 0, 1, 10000.00, '2017-12-15')");
    }

    // Every key part of one link is set. EXPECT is used because gtest's ASSERT macros need a void
    // function, and an empty result returns a default VinculoCalculo so the test fails on its own
    // checks.
    VinculoCalculo carregar(qint64 pis)
    {
        FiltroCalculo f;
        f.TipoInscricao = 1;
        f.Inscricao = kCnpj;
        f.UmVinculo = true;
        f.Pis = pis;
        f.Categoria = 1;
        f.Admissao = d(2010, 1, 4);
        const auto vs = CarregarVinculosCalculo(*db, f);
        EXPECT_EQ(vs.size(), 1u);
        return vs.empty() ? VinculoCalculo() : vs.front();
    }

    // The computed columns of a link's termination row, as text ("-" for NULL).
    QStringList calculados(qint64 pis)
    {
        // The order fixes the indexes the tests use. Index 0 is the balance JAM, then come four
        // groups of six (due date, deposit, JAM, MULTA, CNTRO, MULTA on CNTRO) for ANTERIOR,
        // RESCISAO, AVISO_PREVIO and MULTA_RESCISORIA. Index 20 is therefore the MULTA_RESCISORIA
        // deposit.
        static const char *const colunas[] = {
            "VR_JAM_SALDO_RESCISORIO",
            "DT_DEVIDA_ANTERIOR_RESCISAO", "VR_DEPOSITO_ANTERIOR_RESCISAO", "VR_JAM_ANTERIOR_RESCISAO",
            "VR_MULTA_ANTERIOR_RESCISAO", "VR_CNTRO_ANTERIOR_RESCISAO", "VR_MULTA_CNTRO_ANTERIOR_RSCSO",
            "DT_DEVIDA_RESCISAO", "VR_DEPOSITO_RESCISAO", "VR_JAM_RESCISAO", "VR_MULTA_RESCISAO", "VR_CNTRO_RESCISAO",
            "VR_MULTA_CNTRO_RESCISAO",
            "DT_DEVIDA_AVISO_PREVIO", "VR_DEPOSITO_AVISO_PREVIO", "VR_JAM_AVISO_PREVIO", "VR_MULTA_AVISO_PREVIO",
            "VR_CNTRO_AVISO_PREVIO", "VR_MULTA_CNTRO_AVISO_PREVIO",
            "DT_DEVIDA_MULTA_RESCISORIA", "VR_DEPOSITO_MULTA_RESCISORIA", "VR_JAM_MULTA_RESCISORIA",
            "VR_MULTA_MULTA_RESCISORIA", "VR_CNTRO_MULTA_RESCISORIA", "VR_MULTA_CNTRO_MULTA_RESCISORIA",
        };
        QStringList lista;
        // The cast lets the database format each value, so amounts read back as "240.00" and dates
        // as "2018-03-07". The driver's own text would put a comma in amounts, as database_test
        // shows.
        for (const char *c : colunas)
            lista << QStringLiteral("CAST(") + QLatin1String(c) + QStringLiteral(" AS VARCHAR(20))");
        // Each PIS has exactly one termination row, so the current row of this result is that
        // link's.
        const auto rs = db->Abrir(QStringLiteral("SELECT ") + lista.join(QStringLiteral(", "))
                                  + QStringLiteral(" FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = ")
                                  + QString::number(pis));
        QStringList out;
        // 25 is the length of colunas; it must change with the list, and so must nulos(). A NULL
        // shows as "-" so it cannot be taken for 0.00.
        for (int i = 0; i < 25; ++i)
            out << (rs->field(i).isNull() ? QStringLiteral("-") : rs->field(i).toString());
        return out;
    }

    // The row as it stands when Gravar has written nothing to it.
    static QStringList nulos() { return QStringList(25, QStringLiteral("-")); }

    TempProgramDir home;
    std::unique_ptr<TIbxUtils> db;
    TabelasIndices t;
};

TEST_F(GravarCalculoTest, WritesTheBalanceJamAndTheFourParcelsOfThatLinkOnly)
{
    linhasBanco();
    const VinculoCalculo v = carregar(kPis);
    EXPECT_EQ(v.Dados.DataCreditoJuros, d(2017, 12, 15));  // the account line, not the situation-3 one

    TCalculo c(t, d(2018, 3, 6));
    const auto total = Gravar(*db, c, v);
    // Gravar returns the written total, or no value when the link cannot be computed.
    ASSERT_TRUE(total.has_value());
    // 240.00 + 40.00 + 240.00 + 4278.00 + 1069.50 (JamOnTheBankBalance)
    EXPECT_EQ(*total, Money::fromCentavos(586750));
    // The deposits 240.00, 40.00 and 240.00 are 8% of the 3000.00, 500.00 and 3000.00 entered in
    // vinculo. 4278.00 and 1069.50 are 40% and 10% of 10695.00, which is 10000.00 + 125.00 JAM +
    // 50.00 complement + those three deposits. All five sum to 5867.50.
    const QStringList esperado = {
        QStringLiteral("125.00"),
        QStringLiteral("2018-03-07"), QStringLiteral("240.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("2018-03-15"), QStringLiteral("40.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("2018-03-15"), QStringLiteral("240.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("2018-03-15"), QStringLiteral("4278.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
        QStringLiteral("1069.50"), QStringLiteral("0.00"),
    };
    EXPECT_EQ(calculados(kPis), esperado);
    // Only the link given to Gravar is written.
    EXPECT_EQ(calculados(kPisOutro), nulos());
}

TEST_F(GravarCalculoTest, AgreementValueStoresNoBalanceJam)
{
    linhasBanco();
    // an agreement value without its date: the balance (with its JAM) is still the
    // base, but the stored balance JAM is 0
    exec("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET VR_DISSIDIO = 100.00 WHERE NU_PIS = 12034567899");
    TCalculo c(t, d(2018, 3, 6));
    ASSERT_TRUE(Gravar(*db, c, carregar(kPis)).has_value());
    // The calculation still carries the 125.00 balance JAM even though the stored column below is
    // 0.00.
    EXPECT_EQ(c.JamSaldo(), Money::fromCentavos(12500));
    EXPECT_EQ(calculados(kPis).at(0), QStringLiteral("0.00"));
    // The MULTA_RESCISORIA deposit is unchanged, so its base still includes that 125.00.
    EXPECT_EQ(calculados(kPis).at(20), QStringLiteral("4278.00"));
}

TEST_F(GravarCalculoTest, ALinkThatCannotBeComputedWritesNothing)
{
    // paid late with no index rows: the first parcel fails
    TCalculo c(t, d(2018, 6, 20));
    EXPECT_FALSE(Gravar(*db, c, carregar(kPis)).has_value());
    // A failed calculation leaves every computed column NULL, with no partly written row.
    EXPECT_EQ(calculados(kPis), nulos());
}

} // namespace
