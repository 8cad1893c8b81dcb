// tolv-cli indices and tolv-cli demo, run as the user runs them.

#include "cli_processo.h"
#include "support/test_support.h"

#include "maintenance/gerador_pacote_indices.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Each test gets a program directory with the full schema, and index packages are built on demand
// by pacote.
class CliIndicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")))->Fechar();
        home.writeFile(QStringLiteral("VESK/VESK.ini"), "SELECIONA_ARQUIVO_VELNORA=N\r\n");
    }
    // Writes a package named `nome` in the program directory, from synthetic tables for 2018 with
    // edital 01/03/2018, generated at 02/03/2018 10:00. `defeito` chooses a fault to put in the
    // package. EXPECT_TRUE keeps the test going, so a package that failed to build shows up as a
    // failed import.
    QString pacote(const QString &nome, DefeitoPacote defeito = DefeitoPacote::Nenhum)
    {
        const QString caminho = home.path(nome);
        const Date edital = Date::fromYmd(2018, 3, 1);
        EXPECT_TRUE(GerarPacoteIndices(caminho, TabelasSinteticas(2018, 2018, edital, 1),
                                       QDateTime(QDate(2018, 3, 2), QTime(10, 0)), defeito));
        return caminho;
    }

    TempProgramDir home;
};

// The name is checked before the content. indices.zip is refused, and the error names
// IndicesTOLV.zip. IND_TOLV.zip passes the name check but fails on a wrong control number in
// PRORATA.001. ind_tolv.ZIP is imported, so the name rule ignores letter case.
TEST_F(CliIndicesTest, IndicesWithTheNameRuleProgressAndExitStatus)
{
    // the chooser's name rule holds here too
    const SaidaFilho nome = RodarCliFilho(home.root(), {QStringLiteral("indices"), pacote(QStringLiteral("indices.zip"))});
    EXPECT_EQ(nome.rc, 1);
    EXPECT_TRUE(nome.err.contains(QStringLiteral("IndicesTOLV.zip"))) << nome.err.toStdString();

    const SaidaFilho ruim = RodarCliFilho(
        home.root(), {QStringLiteral("indices"), pacote(QStringLiteral("IND_TOLV.zip"), DefeitoPacote::NumeroControleErrado)});
    EXPECT_EQ(ruim.rc, 1);
    EXPECT_TRUE(ruim.err.contains(QStringLiteral("TI0192 - Arquivo de índices inválido"))) << ruim.err.toStdString();
    EXPECT_TRUE(ruim.err.contains(QStringLiteral("PRORATA.001"))) << ruim.err.toStdString();

    const SaidaFilho bom = RodarCliFilho(home.root(), {QStringLiteral("indices"), pacote(QStringLiteral("ind_tolv.ZIP"))});
    EXPECT_EQ(bom.rc, 0) << bom.err.toStdString();
    EXPECT_TRUE(bom.out.contains(QStringLiteral("Importação realizada com sucesso."))) << bom.out.toStdString();
    EXPECT_TRUE(bom.out.contains(QStringLiteral("SFGTBT18_INDICE_PRORATA: 31 linha(s)"))) << bom.out.toStdString();
    EXPECT_TRUE(bom.out.contains(QStringLiteral("edital pro-rata: 01/03/2018"))) << bom.out.toStdString();
    // the steps were shown on the way
    EXPECT_TRUE(bom.err.contains(QStringLiteral("Carregando as tabelas de índices"))) << bom.err.toStdString();
}

// demo fills an empty folder with a program directory and prints its TOLV_HOME and the
// synthetic-index warning. simulate run there must report a total other than 0,00. A second demo
// into the folder, which is no longer empty, is refused.
TEST(CliDemo, DemoDirectoryThenSimulateThere)
{
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("demo"));
    // 300000 ms gives the demo build five minutes, instead of the 60-second default of
    // RodarCliFilho.
    const SaidaFilho demo = RodarCliFilho(tmp.path(), {QStringLiteral("demo"), pasta}, 300000);
    ASSERT_EQ(demo.rc, 0) << demo.out.toStdString() << demo.err.toStdString();
    EXPECT_TRUE(demo.out.contains(QStringLiteral("TOLV_HOME=") + pasta)) << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains(kAvisoIndicesSinteticos));

    const SaidaFilho sim = RodarCliFilho(pasta, {QStringLiteral("simulate")}, 120000);
    // Captures an amount in Brazilian format, such as 5.780,00. Only its inequality to 0,00 is
    // checked, not its value.
    const QRegularExpression total(QStringLiteral("total ([0-9.]+,[0-9]{2})"));
    const auto m = total.match(sim.out);
    ASSERT_TRUE(m.hasMatch()) << sim.out.toStdString() << sim.err.toStdString();
    EXPECT_NE(m.captured(1), QStringLiteral("0,00")) << sim.out.toStdString();

    // a folder that is not empty is never used
    const SaidaFilho outra = RodarCliFilho(tmp.path(), {QStringLiteral("demo"), pasta});
    EXPECT_EQ(outra.rc, 1);
    EXPECT_TRUE(outra.err.contains(QStringLiteral("não é uma pasta vazia"))) << outra.err.toStdString();
}

} // namespace
