// Simulation and calculation as one operation each, on the example movement
// (one marked link paid on 06/03/2018, total 5.780,00).

#include "registration/cadastro_fixture.h"

#include "core/configuracao.h"
#include "core/sql_script.h"
#include "core/transaction_guard.h"
#include "movement/arvore.h"
#include "movement/operacao_calculo.h"

#include <QFile>

using namespace tolv;
using namespace tolv::test;

namespace {

// PIS of the example's one marked link, the worker listed as JOAO DA SILVA further down; it is
// compared with result keys and put straight into SQL filters.
constexpr qint64 kPisExemplo = 12056789010;

// Each test starts from the example movement: the database is emptied, then the fixture script is
// run inside one transaction that is committed only after the whole script has run.
class OperacaoCalculoTest : public CadastroTest {
protected:
    void SetUp() override
    {
        // Emptying first makes the script's rows the only ones, so counts such as calculados()
        // start from the example alone.
        apagarTudo();
        QFile f(QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql"));
        // An ASSERT here stops the test when the fixture file cannot be opened, instead of running
        // it against an empty database.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TransactionGuard transacao(*db);
        ExecutarScriptSql(*db, QString::fromUtf8(f.readAll()));
        transacao.Commit();
    }

    // Filter on state 1 only, the marked links; every other field keeps its default, so no
    // employer or link narrows the selection.
    static FiltroCalculo marcados()
    {
        FiltroCalculo f;
        f.Estados = {1};
        return f;
    }

    // Counts the rescission rows whose fine deposit is filled in, which the tests read as the
    // number of stored computations; 0 means nothing was written.
    int calculados() { return contar(QStringLiteral("SFGTBG06_INFORMACAO_RESCISAO WHERE VR_DEPOSITO_MULTA_RESCISORIA IS NOT NULL")); }
};

// A simulation computes the marked link, 578000 centavos (5.780,00), and reports the payment and
// edital dates, yet Gravado stays false, no row gets a value and no transaction is left open.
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
    // Two log rows with the same message but different NU_ARQUIVO: only kind 3, the closing log,
    // is emptied by the simulation.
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
    // Employer key without Estados, so both of its links are selected whatever their state.
    f.TipoInscricao = 1;
    f.Inscricao = 11222333000181;
    const ResultadoCalculoMovimento r = CalcularMovimento(*db, f);
    EXPECT_EQ(r.Vinculos.size(), 2u);
    EXPECT_EQ(r.NaoCalculados, 0);
    EXPECT_TRUE(r.Gravado);
    EXPECT_EQ(calculados(), 2);
    const auto rs = db->Abrir(QStringLiteral("SELECT VR_DEPOSITO_MULTA_RESCISORIA FROM SFGTBG06_INFORMACAO_RESCISAO "
                                             "WHERE NU_PIS = %1").arg(kPisExemplo));
    // JOAO's stored fine deposit is 420800 centavos, a different figure from the 578000 total the
    // simulation reports for the same link.
    EXPECT_EQ(rs->field(0).toMoney(), Money::fromCentavos(420800));
    EXPECT_FALSE(db->EmTransacao());
}

// Paid after the due date without index tables: the link is not computed and
// message 0372 gets the competence of the parcel and the edital.
TEST_F(OperacaoCalculoTest, AMissingIndexNamesItsCompetenceAndEdital)
{
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-03-12'"));
    // The late payment stops the computation, and a link that was not computed gives no total and
    // no stored row.
    const ResultadoCalculoMovimento r = CalcularMovimento(*db, marcados());
    ASSERT_EQ(r.Vinculos.size(), 1u);
    const CalculoVinculo &v = r.Vinculos[0];
    EXPECT_FALSE(v.Calculado);
    EXPECT_EQ(v.CodigoErro, 372);
    // Message values in order: the parcel's competence as month/year, then the edital as a full
    // date.
    EXPECT_EQ(v.ValoresMensagem, (QStringList{QStringLiteral("02/2018"), QStringLiteral("01/03/2018")}));
    EXPECT_EQ(r.NaoCalculados, 1);
    EXPECT_TRUE(r.Total.isZero());
    EXPECT_EQ(calculados(), 0) << "a link not computed is not stored";
}

TEST_F(OperacaoCalculoTest, NothingToComputeAndNoMovement)
{
    FiltroCalculo outra;
    // A key no employer in the example has, so no link is selected at all.
    outra.Inscricao = 99999999000191;
    EXPECT_EQ(SimularMovimento(*db, outra).Situacao, SituacaoOperacao::SemVinculos);

    // Without the opening row there is no movement: the result carries code 0062 and an empty link
    // list, and no transaction stays open.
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
    // The simulation first fixes the order the calculation will follow: the other link first, JOAO
    // second, and the first one computes.
    const ResultadoCalculoMovimento simulado = SimularMovimento(*db, f);
    ASSERT_EQ(simulado.Vinculos.size(), 2u);
    ASSERT_TRUE(simulado.Vinculos[0].Calculado);
    ASSERT_EQ(simulado.Vinculos[1].Vinculo.Chave.Pis, kPisExemplo);
    // The constraint rejects only a non-null fine value on JOAO's row, so the first link's store
    // succeeds and the second one throws; calculados() being 0 afterwards shows the first store
    // was rolled back with it.
    exec(QStringLiteral("ALTER TABLE SFGTBG06_INFORMACAO_RESCISAO ADD CONSTRAINT CK_TESTE_FALHA "
                        "CHECK (NU_PIS <> %1 OR VR_DEPOSITO_MULTA_RESCISORIA IS NULL)").arg(kPisExemplo));
    EXPECT_ANY_THROW(CalcularMovimento(*db, f));
    EXPECT_EQ(calculados(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

TEST_F(OperacaoCalculoTest, TheFilterOfATreeNode)
{
    TRecArvore raiz;
    // The root node gives the marked-links filter with no employer key.
    EXPECT_EQ(FiltroDoNo(raiz).Estados, QList<int>{1});
    EXPECT_EQ(FiltroDoNo(raiz).Inscricao, 0);

    TRecArvore vinculo;
    // A link node carries the employer key, PIS, category and admission date; its filter selects
    // that one link (UmVinculo) with no state restriction.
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

// ---------------------------------------------------------------------------
// The simulation of the marked links, as the movement view runs it


namespace {

// PIS of the employer's second link, the one that is not marked in the example.
constexpr qint64 kPisAna = 17033259504;
constexpr qint64 kCnpjExemplo = 11222333000181;

// Adds a movement tree over the example data. The global payment date is cleared before and after
// each test, so a value left in the shared configuration does not carry over to the next test.
class SimulacaoTest : public OperacaoCalculoTest {
protected:
    void SetUp() override
    {
        OperacaoCalculoTest::SetUp();
        ConfiguracaoGlobal().DataPagamento = DataNula;
    }
    void TearDown() override { ConfiguracaoGlobal().DataPagamento = DataNula; }

    // Builds a fresh tree each time it is called, replacing any earlier one; tests call it after
    // their preparation SQL so that the tree shows those changes.
    TArvore &montar()
    {
        arvore = std::make_unique<TArvore>(db.get());
        arvore->DataPagamentoMovimento();
        EXPECT_TRUE(arvore->Carregar());
        return *arvore;
    }

    // With pis 0 it returns the employer entry that LocalizarEmpresa made current. Otherwise it
    // scans the entries for a link with that PIS under that inscription, leaving the current entry
    // unchanged, and returns SemEntrada when none matches.
    IdEntrada no(qint64 pis = 0, int tipo = 1, qint64 inscricao = kCnpjExemplo)
    {
        if (pis == 0) {
            EXPECT_TRUE(arvore->LocalizarEmpresa(tipo, inscricao));
            return arvore->Atual();
        }
        for (const TRecArvore &e : arvore->Entradas())
            if (e.EhVinculo() && e.Pis == pis && e.Inscricao == inscricao)
                return e.Id;
        return SemEntrada;
    }
    // Entry 0 is taken as the tree's root.
    IdEntrada raiz() { return arvore->Entrada(0).Id; }

    // Reads the state stored in the table, not the tree's copy, so tests can check both agree.
    int estado(qint64 pis)
    {
        return valor(QStringLiteral("SELECT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO WHERE NU_PIS = %1")
                         .arg(pis))
            .toInt();
    }
    // Message codes of the closing log in insertion order, joined by commas: "" when empty, "420"
    // for a single refusal.
    QString codigosLog()
    {
        QStringList l;
        const auto rs = db->Abrir(QStringLiteral("SELECT NU_MENSAGEM FROM SFGTBG18_INCONSISTENCIA_ARQUIVO WHERE "
                                                 "NU_ARQUIVO = 3 ORDER BY NU_INCONSISTENCIA"));
        for (rs->first(); !rs->eof(); rs->next())
            l << rs->field(0).toString();
        return l.join(QLatin1Char(','));
    }

    std::unique_ptr<TArvore> arvore;
};

// Every scope of a node holding the one marked link gives the same window.
TEST_F(SimulacaoTest, EachScopeListsTheMarkedLinkWithItsEmployer)
{
    montar();
    // The list is built before the loop, so no() has already located the employer before `antes`
    // is read; the check then shows the simulation itself does not move the current entry.
    for (const IdEntrada n : {raiz(), no(), no(kPisExemplo)}) {
        SCOPED_TRACE(n);
        const IdEntrada antes = arvore->Atual();
        const ResultadoSimulacao r = SimularParticipacao(*arvore, n);
        EXPECT_TRUE(r.MostrarJanela()) << r.Codigo.toStdString();
        ASSERT_EQ(r.Empresas.size(), 1u);
        EXPECT_EQ(r.Empresas[0].Inscricao, kCnpjExemplo);
        EXPECT_EQ(r.Empresas[0].RazaoSocial, QStringLiteral("ESCRITORIO D'AVILA LTDA"));
        EXPECT_EQ(r.Empresas[0].DataPrevista, Date::fromYmd(2018, 3, 6));
        EXPECT_EQ(r.Empresas[0].Valor, Money::fromCentavos(578000));
        ASSERT_EQ(r.Trabalhadores.size(), 1u);
        const TrabalhadorSimulado &t = r.Trabalhadores[0];
        EXPECT_EQ(t.Chave.Pis, kPisExemplo);
        EXPECT_EQ(t.NomeTrabalhador, QStringLiteral("JOAO DA SILVA"));
        EXPECT_EQ(t.DataMovimentacao, Date::fromYmd(2018, 3, 5));
        EXPECT_EQ(t.Remu406, Money::fromCentavos(300000));
        EXPECT_EQ(t.Remu407, Money::fromCentavos(50000));
        EXPECT_EQ(t.Remu408, Money::fromCentavos(300000));
        EXPECT_EQ(t.Remu400, Money::fromCentavos(1000000));
        EXPECT_EQ(t.ValTotRec, Money::fromCentavos(578000));
        EXPECT_EQ(estado(kPisExemplo), 1);
        EXPECT_EQ(calculados(), 0) << "nothing stored";
        EXPECT_EQ(arvore->Atual(), antes) << "the current entry stays";
        EXPECT_FALSE(db->EmTransacao());
    }
}

// What ends the simulation with a message instead of the window, and which links
// leave the movement on the way.
struct CasoSemJanela {
    // Case name; the suite name generator turns it into the test's name.
    const char *nome;
    const char *preparo;    // SQL before the tree is built ("" none)
    int escopo;             // 0 root, 1 the employer, 2 JOAO, 3 ANA
    // Expected message code and its kind.
    const char *codigo;
    TipoMensagem tipo;
    int estadoJoao;         // afterwards
    // Closing log codes, in the form codigosLog() returns them.
    const char *log;
    size_t listados;        // worker rows
};

// Rule refusals leave JOAO unmarked and logged, while a link outside the marking or a failed
// computation leaves his state 1 and the log empty.
const CasoSemJanela kCasosSemJanela[] = {
    {"nothing marked", "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0", 0, "0108",
     TipoMensagem::Informacao, 0, "", 0},
    {"employer with nothing marked", "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 0", 1, "0108",
     TipoMensagem::Informacao, 0, "", 0},
    {"a link not marked", "", 3, "0108", TipoMensagem::Informacao, 1, "", 0},
    // the agreement date after the pay date breaks a participation rule
    {"refused by the rules", "UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-02'", 0, "0368",
     TipoMensagem::Erro, 0, "420", 0},
    // a fine base below the category's minimum: logged, unmarked, still listed
    {"below the minimum balance",
     "UPDATE SFGTBT14_ALIQUOTA_CALCULO_DPSTO SET VR_SALDO_RESCISORIO_MINIMO = 1000000 WHERE NU_CATEGORIA = 1", 2,
     "0368", TipoMensagem::Erro, 0, "449", 1},
    // paid late without index tables: the computation fails (a guide factor
    // missing, which the log does not hold)
    {"not computed", "UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-03-12'", 0, "0372",
     TipoMensagem::Informacao, 1, "", 0},
};

// Parameterised form of SimulacaoTest: each row of kCasosSemJanela runs EndsWithItsMessage once.
class SimulacaoSemJanelaTest : public SimulacaoTest, public ::testing::WithParamInterface<CasoSemJanela> {};

TEST_P(SimulacaoSemJanelaTest, EndsWithItsMessage)
{
    const CasoSemJanela &c = GetParam();
    // An empty preparo string means no SQL to run.
    if (*c.preparo)
        exec(QLatin1String(c.preparo));
    montar();
    // Maps escopo 0 to 3 onto root, employer, JOAO's link and ANA's link.
    const IdEntrada alvo = c.escopo == 0 ? raiz() : c.escopo == 1 ? no() : no(c.escopo == 2 ? kPisExemplo : kPisAna);
    const ResultadoSimulacao r = SimularParticipacao(*arvore, alvo);
    EXPECT_EQ(r.Codigo, QLatin1String(c.codigo));
    EXPECT_EQ(r.Tipo, c.tipo);
    EXPECT_EQ(estado(kPisExemplo), c.estadoJoao);
    // The tree entry must show the same state that was stored, so any unmarking on the way is
    // reflected in the tree.
    EXPECT_EQ(arvore->Buscar(no(kPisExemplo))->Estado, c.estadoJoao) << "the entry follows";
    EXPECT_EQ(codigosLog(), QLatin1String(c.log));
    EXPECT_EQ(r.Trabalhadores.size(), c.listados);
    EXPECT_EQ(calculados(), 0);
    EXPECT_FALSE(db->EmTransacao());
}

// gtest accepts only letters, digits and underscores in test names, so each other character
// becomes '_': "nothing marked" gives "nothing_marked". The unsigned char cast keeps isalnum
// defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Casos, SimulacaoSemJanelaTest, ::testing::ValuesIn(kCasosSemJanela),
                         [](const ::testing::TestParamInfo<CasoSemJanela> &i) {
                             std::string n = i.param.nome;
                             for (char &ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The "0372" message names the competence and the edital, as the calculation does.
TEST_F(SimulacaoTest, AFailedComputationCarriesItsValues)
{
    // Same late payment as the calculation test: the simulation returns the same message values
    // and lists no employer.
    exec(QStringLiteral("UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-03-12'"));
    montar();
    const ResultadoSimulacao r = SimularParticipacao(*arvore, raiz());
    EXPECT_EQ(r.Valores, (QStringList{QStringLiteral("02/2018"), QStringLiteral("01/03/2018")}));
    ASSERT_EQ(r.Vinculos.size(), 1u);
    EXPECT_FALSE(r.Vinculos[0].Calculado);
    EXPECT_TRUE(r.Empresas.empty());
}

// Links of two employers: one row per employer in key order (CNPJ before CEI),
// each with its own total; a link refused on the way is not listed.
TEST_F(SimulacaoTest, EmployerRowsFollowTheKeyOrder)
{
    // A second employer keyed by CEI (kind 2) with one marked link; its name is given in lower
    // case and comes back upper-cased in the result.
    empregador(2, kCei, QStringLiteral("E"), 515, QStringLiteral("irmaos souza"));
    trabalhador(kPis);
    vinculo(2, kCei, kPis, 1, QStringLiteral("2010-01-04"), 1);
    // ANA is marked so that the refusal below has a link to take out of the movement.
    exec(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1 WHERE NU_PIS = %1").arg(kPisAna));
    // ANA's agreement date is after the pay date: refused
    exec(QStringLiteral("UPDATE SFGTBG06_INFORMACAO_RESCISAO SET DT_DISSIDIO = '2018-04-02' WHERE NU_PIS = %1").arg(kPisAna));
    montar();
    const ResultadoSimulacao r = SimularParticipacao(*arvore, raiz());
    EXPECT_EQ(r.Codigo, QStringLiteral("0368"));
    ASSERT_EQ(r.Empresas.size(), 2u);
    EXPECT_EQ(r.Empresas[0].TipoInscricao, 1);
    EXPECT_EQ(r.Empresas[0].Valor, Money::fromCentavos(578000));
    EXPECT_EQ(r.Empresas[1].TipoInscricao, 2);
    EXPECT_EQ(r.Empresas[1].RazaoSocial, QStringLiteral("IRMAOS SOUZA"));
    EXPECT_EQ(r.Empresas[1].Valor, r.Trabalhadores.back().ValTotRec);
    ASSERT_EQ(r.Trabalhadores.size(), 2u);
    EXPECT_EQ(r.Trabalhadores[0].Chave.Pis, kPisExemplo);
    EXPECT_EQ(r.Trabalhadores[1].Chave.Inscricao, kCei);
    EXPECT_EQ(estado(kPisAna), 0);
    // The refused link is counted as unmarked and its stored state goes back to 0.
    EXPECT_EQ(r.Desmarcados, 1);
}

} // namespace
