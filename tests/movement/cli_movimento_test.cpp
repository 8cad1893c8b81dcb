// tolv-cli tree / mark / unmark on a database filled by an SQL fixture.

#include "arvore_fixture.h"
#include "support/cli_runner.h"

#include "core/configuracao.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Each test runs the command-line tool against a new program directory. It is initialised and
// filled from arvore_exemplo.sql, and the presenter answers the tool's questions.
class CliMovimentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory is wiped first so no database from an earlier test is reused. init and the
        // example SQL must both succeed, or the test stops.
        QDir(home.root()).removeRecursively();
        ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
        const SaidaCli sql = RodarCli(QStringLiteral("sql"), {QStringLiteral(TOLV_SOURCE_DIR "/tests/movement/arvore_exemplo.sql")});
        ASSERT_EQ(sql.rc, 0) << sql.err.toStdString();
    }
    // The global pay date is cleared after each test, so the next test starts with none set.
    void TearDown() override { ConfiguracaoGlobal().DataPagamento = DataNula; }

    // Empty parts are dropped, so the output's trailing newline adds no element.
    QStringList linhas(const SaidaCli &s) { return s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // The extra SQL is written to a file in the home and run with the tool's sql command. The
    // ASSERT inside this void helper only leaves the helper, so the calling test goes on.
    void sql(const QByteArray &comandos)
    {
        home.writeFile(QStringLiteral("extra.sql"), comandos);
        ASSERT_EQ(RodarCli(QStringLiteral("sql"), {home.path(QStringLiteral("extra.sql"))}).rc, 0);
    }

    // Members are built in this order. home exists before any run, and scope takes presenter's
    // address after presenter is built. On destruction the order reverses, so scope ends before
    // presenter is destroyed.
    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope{&presenter};
};

TEST_F(CliMovimentoTest, TreeShowsEveryNodeWithItsState)
{
    const SaidaCli t = RodarCli(QStringLiteral("tree"));
    ASSERT_EQ(t.rc, 0) << t.err.toStdString();
    // Each tree level is indented two more spaces. The last line adds up the links shown: 3 + 1 +
    // 1 + 1 = 6, with only PEDRO's closed, giving 5 available and 1 closed.
    EXPECT_EQ(linhas(t), QStringList({
        "[responsável e empregador] CONTABIL EXEMPLO LTDA - CNPJ 33.444.555/0001-81",
        "  [disponível] ACME COMERCIO LTDA - CNPJ 11.222.333/0001-81; 3 vínculo(s): 2 disponível, 0 participando, "
        "1 fechado, 0 guia processada",
        "    [disponível] JOAO DA SILVA - PIS 120.34567.89-9, categoria 1, admissão 04/01/2010",
        "    [disponível] MARIA SOUZA - PIS 170.12345.67-3, categoria 1, admissão 03/08/2015",
        "    [fechado] PEDRO ALVES - PIS 100.00000.01-9, categoria 1, admissão 01/06/2011",
        "  [disponível] CONTABIL EXEMPLO LTDA - CNPJ 33.444.555/0001-81 (responsável), conta situação 0; 1 vínculo(s): "
        "1 disponível, 0 participando, 0 fechado, 0 guia processada",
        "    [disponível] ANA LIMA - PIS 200.12345.67-3, categoria 1, admissão 01/02/2012, conta situação 0",
        "      [alteração cadastral pendente] ANA LIMA DE SOUZA (nome na ORBEL)",
        "  [disponível] IRMAOS SOUZA - CNPJ 00.112.223/3300-08, conta situação 0; 1 vínculo(s): 1 disponível, "
        "0 participando, 0 fechado, 0 guia processada",
        "    [disponível] CARLOS LIMA - PIS 100.00000.02-7, categoria 1, admissão 01/09/2014, conta situação 3",
        "  [disponível] IRMAOS SOUZA - CEI 112223330008; 1 vínculo(s): 1 disponível, 0 participando, 0 fechado, "
        "0 guia processada",
        "    [disponível] JOAO DA SILVA - PIS 120.34567.89-9, categoria 6, admissão 01/04/2016",
        "movimento aberto: 06/03/2018 | 6 vínculo(s): 5 disponível, 0 participando, 1 fechado, 0 guia processada | "
        "1 alteração(ões) pendente(s) | 0 inconsistente(s)",
    }));
}

TEST_F(CliMovimentoTest, MarkingEveryoneReportsTheRefusals)
{
    // The single answer is used by the one question shown, FE0416.
    presenter.answers = {ResultadoNao};  // leave out workers without an account
    const SaidaCli m = RodarCli(QStringLiteral("mark"));
    // Exit code 1 marks a run with refusals, even though two links were marked.
    EXPECT_EQ(m.rc, 1) << m.err.toStdString();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].texto.startsWith(QStringLiteral("FE0416 - "))) << presenter.shown[0].texto.toStdString();
    const QStringList l = linhas(m);
    // Five lines come out: two marks, two refusals and the total. The closed link and the links
    // the No answer left out are not listed.
    ASSERT_EQ(l.size(), 5) << m.out.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("disponível -> participando: PIS 120.34567.89-9 JOAO DA SILVA (ACME COMERCIO LTDA)"));
    EXPECT_EQ(l[1], QStringLiteral("disponível -> participando: PIS 120.34567.89-9 JOAO DA SILVA (IRMAOS SOUZA)"));
    // A refused link is listed by its catalog code and ends with the worker's name.
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("recusado 0223 - ")) && l[2].endsWith(QStringLiteral("MARIA SOUZA")))
        << l[2].toStdString();
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("recusado 0139 - ")) && l[3].endsWith(QStringLiteral("ANA LIMA")))
        << l[3].toStdString();
    EXPECT_EQ(l[4], QStringLiteral("2 vínculo(s) marcado(s), 2 recusado(s)"));

    // the marks were committed; unmarking everyone takes them back
    const SaidaCli u = RodarCli(QStringLiteral("unmark"));
    // The unmark runs as a separate invocation and still finds the two marks, so mark had stored
    // them. Unmarking refuses nothing and exits with 0.
    EXPECT_EQ(u.rc, 0);
    EXPECT_TRUE(u.out.endsWith(QStringLiteral("2 vínculo(s) desmarcado(s)\n"))) << u.out.toStdString();
}

// CARLOS was marked and the full validation now finds him inconsistent: marking
// everyone takes him out of the movement, which is a change but not a mark.
TEST_F(CliMovimentoTest, MarkCountsOnlyTheLinksItMarked)
{
    // CARLOS is stored as already validated and participating, with zero weekly hours. This is the
    // state the full validation is expected to find inconsistent.
    sql("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_VALIDACAO_VINCULO = 'S', IC_ESTADO_MOVIMENTO = 1, "
        "QT_HORAS_TRBS_SMNA = 0 WHERE NU_PIS = 10000000027;\n");
    presenter.answers = {ResultadoSim};
    const SaidaCli m = RodarCli(QStringLiteral("mark"));
    EXPECT_EQ(m.rc, 1) << m.err.toStdString();
    EXPECT_TRUE(m.out.contains(QStringLiteral("participando -> disponível: PIS 100.00000.02-7 CARLOS LIMA (IRMAOS SOUZA)\n")))
        << m.out.toStdString();
    // CARLOS shows only in the unmarked count. The marked count stays at the two links this run
    // actually marked.
    EXPECT_TRUE(m.out.endsWith(QStringLiteral("2 vínculo(s) marcado(s), 3 recusado(s), 1 desmarcado(s)\n")))
        << m.out.toStdString();
}

TEST_F(CliMovimentoTest, MarkingOneEmployerOrOneLink)
{
    // the CNPJ that shares its number with a CEI: its worker has no account, Yes includes him
    presenter.answers = {ResultadoSim};
    // Selecting by a punctuated CNPJ marks only that employer's links. Yes to FE0417 takes in its
    // worker without an account.
    SaidaCli m = RodarCli(QStringLiteral("mark"), {QStringLiteral("00.112.223/3300-08")});
    EXPECT_EQ(m.rc, 0) << m.out.toStdString();
    EXPECT_TRUE(presenter.shown.at(0).texto.startsWith(QStringLiteral("FE0417 - ")));
    EXPECT_TRUE(m.out.contains(QStringLiteral("CARLOS LIMA (IRMAOS SOUZA)")));
    EXPECT_TRUE(m.out.endsWith(QStringLiteral("1 vínculo(s) marcado(s), 0 recusado(s)\n"))) << m.out.toStdString();

    // one link refused: the catalog text with the screen's prefix
    m = RodarCli(QStringLiteral("mark"), {QStringLiteral("11222333000181"), QStringLiteral("17012345673"),
                                          QStringLiteral("1"), QStringLiteral("03/08/2015")});
    EXPECT_EQ(m.rc, 1);
    // A refusal of a single link is printed as "recusado: " followed by the catalog code and text.
    EXPECT_TRUE(m.out.startsWith(QStringLiteral("recusado: FE0223 - "))) << m.out.toStdString();

    // a closed link cannot be modified
    m = RodarCli(QStringLiteral("mark"), {QStringLiteral("11222333000181"), QStringLiteral("10000000019"),
                                          QStringLiteral("1"), QStringLiteral("01/06/2011")});
    EXPECT_EQ(m.rc, 1);
    // A closed link gives this exact line, with no catalog code.
    EXPECT_EQ(m.out, QStringLiteral("O item selecionado não pode ser modificado.\n"));

    // the CEI one by its twelve digits
    m = RodarCli(QStringLiteral("mark"), {QStringLiteral("112223330008"), QStringLiteral("120.34567.89-9"),
                                          QStringLiteral("6"), QStringLiteral("01/04/2016")});
    EXPECT_EQ(m.rc, 0) << m.out.toStdString();
    const SaidaCli t = RodarCli(QStringLiteral("tree"));
    // Marking the link also shows its employer as participating. JOAO's category 1 link under ACME
    // stays available, so only the link matching all four keys was marked.
    EXPECT_TRUE(t.out.contains(QStringLiteral("  [participando] IRMAOS SOUZA - CEI 112223330008")));
    EXPECT_TRUE(t.out.contains(QStringLiteral("    [participando] JOAO DA SILVA - PIS 120.34567.89-9, categoria 6")));
    EXPECT_TRUE(t.out.contains(QStringLiteral("    [disponível] JOAO DA SILVA - PIS 120.34567.89-9, categoria 1")));

    // unmarking that one link
    const SaidaCli u = RodarCli(QStringLiteral("unmark"), {QStringLiteral("112223330008"), QStringLiteral("12034567899"),
                                                           QStringLiteral("6"), QStringLiteral("01/04/2016")});
    EXPECT_EQ(u.rc, 0);
    EXPECT_TRUE(u.out.startsWith(QStringLiteral("participando -> disponível: PIS 120.34567.89-9 JOAO DA SILVA")));
}

TEST_F(CliMovimentoTest, AnsweringNoAndNoMovementOpen)
{
    presenter.answers = {ResultadoNao};
    // Fourteen digits with leading zeros select the CNPJ, not the CEI.
    SaidaCli m = RodarCli(QStringLiteral("mark"), {QStringLiteral("00112223330008"), QStringLiteral("10000000027"),
                                                   QStringLiteral("1"), QStringLiteral("01/09/2014")});
    EXPECT_EQ(m.rc, 1);
    EXPECT_TRUE(presenter.shown.at(0).texto.startsWith(QStringLiteral("FE0418 - ")));
    // Answering No to FE0418 leaves that link out, so the run ends with nothing marked and exit
    // code 1.
    EXPECT_TRUE(m.out.startsWith(QStringLiteral("nada foi marcado"))) << m.out.toStdString();

    // Without an opening row the tool refuses to mark and answers with FE0062.
    sql("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO;\n");
    m = RodarCli(QStringLiteral("mark"), {QStringLiteral("11222333000181")});
    EXPECT_EQ(m.rc, 1);
    EXPECT_TRUE(m.out.startsWith(QStringLiteral("FE0062 - "))) << m.out.toStdString();

    // An unknown employer fails, and so does a call with only two arguments, which names neither a
    // whole employer nor a single link.
    EXPECT_EQ(RodarCli(QStringLiteral("mark"), {QStringLiteral("99.999.999/0001-91")}).rc, 1);
    EXPECT_EQ(RodarCli(QStringLiteral("mark"), {QStringLiteral("11222333000181"), QStringLiteral("1")}).rc, 1);
}

} // namespace

namespace {

// open shows the open movement or opens one; a refused date leaves it alone.
TEST_F(CliMovimentoTest, OpeningAMovement)
{
    // open without a date only shows the movement that is already open.
    SaidaCli o = RodarCli(QStringLiteral("open"));
    EXPECT_EQ(o.rc, 0);
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("movimento aberto: 06/03/2018"))) << o.out.toStdString();

    // Only one pro-rata row is left, 12/03/2018, so that date is the one that can open.
    sql("DELETE FROM SFGTBT18_INDICE_PRORATA;\n"
        "INSERT INTO SFGTBT18_INDICE_PRORATA (DT_EDITAL_PRORATA, DT_RECOLHIMENTO_PRORATA, IN_ATRASO_2_MESES, "
        "IN_ATRASO_1_MES, IN_ATRASO_MES) VALUES ('2018-03-01', '2018-03-12', 1, 1, 1);\n");
    o = RodarCli(QStringLiteral("open"), {QStringLiteral("10/04/2018")});
    EXPECT_EQ(o.rc, 1);
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("FE0201 - "))) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("10/03/2018 à 09/04/2018"))) << o.out.toStdString();
    // After the refused date, the stored movement still shows the date it had before.
    EXPECT_TRUE(RodarCli(QStringLiteral("open")).out.startsWith(QStringLiteral("movimento aberto: 06/03/2018")));

    o = RodarCli(QStringLiteral("open"), {QStringLiteral("12/03/2018")});
    EXPECT_EQ(o.rc, 0) << o.out.toStdString() << o.err.toStdString();
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("movimento aberto: 12/03/2018"))) << o.out.toStdString();
    // A successful open also names the first worker still open.
    EXPECT_TRUE(o.out.contains(QStringLiteral("primeiro trabalhador em aberto: "))) << o.out.toStdString();

    // With the opening row deleted, open without a date has nothing to show and exits with 1.
    sql("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO;\n");
    o = RodarCli(QStringLiteral("open"));
    EXPECT_EQ(o.rc, 1);
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("nenhum movimento aberto")));
}

} // namespace

namespace {

// simulate runs the movement view's simulation: nothing marked is a message.
TEST_F(CliMovimentoTest, SimulatingWithNothingMarked)
{
    // The example fixture has no marked link, so the simulation reports FE0108 and exits with 1.
    const SaidaCli s = RodarCli(QStringLiteral("simulate"));
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.out.contains(QStringLiteral("FE0108 - "))) << s.out.toStdString();
    // An unknown employer also ends the simulation with 1.
    EXPECT_EQ(RodarCli(QStringLiteral("simulate"), {QStringLiteral("99.999.999/0001-91")}).rc, 1);
}

} // namespace
