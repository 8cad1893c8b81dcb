// Simulation and calculation as one operation each, on the example movement
// (one marked link paid on 06/03/2018, total 5.780,00).

#include "registration/cadastro_fixture.h"

#include "core/sql_script.h"
#include "core/transaction_guard.h"
#include "movement/operacao_calculo.h"

#include <QFile>

using namespace tolv;
using namespace tolv::test;

namespace {

constexpr qint64 kPisExemplo = 12056789010;

class OperacaoCalculoTest : public CadastroTest {
protected:
    void SetUp() override
    {
        apagarTudo();
        QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TransactionGuard transacao(*db);
        ExecutarScriptSql(*db, QString::fromUtf8(f.readAll()));
        transacao.Commit();
    }

    static FiltroCalculo marcados()
    {
        FiltroCalculo f;
        f.Estados = {1};
        return f;
    }

    int calculados() { return contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_MULTA_RESCISORIA IS NOT NULL")); }
};

TEST_F(OperacaoCalculoTest, SimulatingTheMarkedLinksStoresNothing)
{
    const ResultadoCalculoMovimento r = SimularMovimento(*db, marcados());
    EXPECT_EQ(r.Situacao, SituacaoOperacao::Concluida);
    ASSERT_EQ(r.Vinculos.size(), 1u);
    EXPECT_EQ(r.Vinculos[0].Vinculo.Chave.Pis, kPisExemplo);
    EXPECT_TRUE(r.Vinculos[0].Calculado);
    EXPECT_EQ(r.Vinculos[0].Total, Money::fromCentavos(578000));
    EXPECT_EQ(r.Total, Money::fromCentavos(578000));
    EXPECT_EQ(r.NaoCalculados, 0);
    EXPECT_EQ(r.DataPagamento, Date::fromYmd(2018, 3, 6));
    EXPECT_EQ(r.Edital, Date::fromYmd(2018, 2, 1));
    EXPECT_FALSE(r.Gravado);
    EXPECT_EQ(calculados(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

// The closing log describes the last run only: rows of an earlier one are gone,
// for good, once the simulation ends.
TEST_F(OperacaoCalculoTest, SimulatingEmptiesTheClosingLog)
{
    exec(QStringLiteral("INSERT INTO SFGTBG18_INCONSISTENCIA_ARQUIVO (NU_INCONSISTENCIA, NU_ARQUIVO, NU_MENSAGEM) "
                        "VALUES (999, 3, 141)"));
    exec(QStringLiteral("INSERT INTO SFGTBG18_INCONSISTENCIA_ARQUIVO (NU_INCONSISTENCIA, NU_ARQUIVO, NU_MENSAGEM) "
                        "VALUES (998, 1, 141)"));
    SimularMovimento(*db, marcados());
    EXPECT_EQ(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 3")), 0);
    EXPECT_EQ(contar(QStringLiteral("SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE NU_ARQUIVO = 1")), 1) << "another kind's rows stay";
    EXPECT_FALSE(db->EmTransacao());
}

TEST_F(OperacaoCalculoTest, CalculatingStoresEachComputedLink)
{
    // the employer's two links: the unmarked one is computed too
    FiltroCalculo f;
    f.TipoInscricao = 1;
    f.Inscricao = 11222333000181;
    const ResultadoCalculoMovimento r = CalcularMovimento(*db, f);
    EXPECT_EQ(r.Vinculos.size(), 2u);
    EXPECT_EQ(r.NaoCalculados, 0);
    EXPECT_TRUE(r.Gravado);
    EXPECT_EQ(calculados(), 2);
    const auto rs = db->Abrir(QStringLiteral("SELECT VR_DEPOSITO_MULTA_RESCISORIA FROM SFGTBG06_INFORMACAO_RESCISAO "
                                             "WHERE NU_PIS = %1").arg(kPisExemplo));
    EXPECT_EQ(rs->field(0).toMoney(), Money::fromCentavos(420800));
    EXPECT_FALSE(db->EmTransacao());
}

// Paid after the due date without index tables: the link is not computed and
// message 0372 gets the competence of the parcel and the edital.
TEST_F(OperacaoCalculoTest, AMissingIndexNamesItsCompetenceAndEdital)
{
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-03-12'"));
    const ResultadoCalculoMovimento r = CalcularMovimento(*db, marcados());
    ASSERT_EQ(r.Vinculos.size(), 1u);
    const CalculoVinculo &v = r.Vinculos[0];
    EXPECT_FALSE(v.Calculado);
    EXPECT_EQ(v.CodigoErro, 372);
    EXPECT_EQ(v.ValoresMensagem, (QStringList{QStringLiteral("02/2018"), QStringLiteral("01/03/2018")}));
    EXPECT_EQ(r.NaoCalculados, 1);
    EXPECT_TRUE(r.Total.isZero());
    EXPECT_EQ(calculados(), 0) << "a link not computed is not stored";
}

TEST_F(OperacaoCalculoTest, NothingToComputeAndNoMovement)
{
    FiltroCalculo outra;
    outra.Inscricao = 99999999000191;
    EXPECT_EQ(SimularMovimento(*db, outra).Situacao, SituacaoOperacao::SemVinculos);

    exec(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
    const ResultadoCalculoMovimento r = CalcularMovimento(*db, marcados());
    EXPECT_EQ(r.Situacao, SituacaoOperacao::SemMovimento);
    EXPECT_EQ(r.Codigo, QStringLiteral("0062"));
    EXPECT_TRUE(r.Vinculos.empty());
    EXPECT_FALSE(db->EmTransacao());
}

// The second link's store fails (ANA PAULA comes before JOAO): the first one's
// stored values go back too.
TEST_F(OperacaoCalculoTest, AFailingStoreLeavesNothingStored)
{
    FiltroCalculo f;
    f.Inscricao = 11222333000181;
    const ResultadoCalculoMovimento simulado = SimularMovimento(*db, f);
    ASSERT_EQ(simulado.Vinculos.size(), 2u);
    ASSERT_TRUE(simulado.Vinculos[0].Calculado);
    ASSERT_EQ(simulado.Vinculos[1].Vinculo.Chave.Pis, kPisExemplo);
    exec(QStringLiteral("ALTER TABLE SFGTBG06_INFORMACAO_RESCISAO ADD CONSTRAINT CK_TESTE_FALHA "
                        "CHECK (NU_PIS <> %1 OR VR_DEPOSITO_MULTA_RESCISORIA IS NULL)").arg(kPisExemplo));
    EXPECT_ANY_THROW(CalcularMovimento(*db, f));
    EXPECT_EQ(calculados(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

TEST_F(OperacaoCalculoTest, TheFilterOfATreeNode)
{
    TRecArvore raiz;
    EXPECT_EQ(FiltroDoNo(raiz).Estados, QList<int>{1});
    EXPECT_EQ(FiltroDoNo(raiz).Inscricao, 0);

    TRecArvore vinculo;
    vinculo.Pai = 2;
    vinculo.Tipo = 'F';
    vinculo.TipoInscricao = 1;
    vinculo.Inscricao = 11222333000181;
    vinculo.Pis = kPisExemplo;
    vinculo.Categoria = 1;
    vinculo.Admissao = Date::fromYmd(2010, 1, 4);
    const FiltroCalculo f = FiltroDoNo(vinculo);
    EXPECT_TRUE(f.UmVinculo);
    EXPECT_TRUE(f.Estados.isEmpty());
    const ResultadoCalculoMovimento r = SimularMovimento(*db, f);
    ASSERT_EQ(r.Vinculos.size(), 1u);
    EXPECT_EQ(r.Total, Money::fromCentavos(578000));
}

} // namespace
