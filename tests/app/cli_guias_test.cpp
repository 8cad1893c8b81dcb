// tolv-cli guides, run as the user runs it.

#include "cli_processo.h"
#include "report/guias_fixture.h"
#include "report/pdf_texto.h"

#include <QFile>

namespace tolv::test {
namespace {

// Reuses GuiasFixture's database, whose two guides are identified by codigoA and codigoB, and runs
// the guides subcommand as a child process on the same program directory.
class CliGuiasTest : public GuiasFixture {
protected:
    void SetUp() override
    {
        GuiasFixture::SetUp();
        db->Fechar();   // the command opens the database itself
        home.writeFile(QStringLiteral("VESK/VESK.ini"), "SELECIONA_ARQUIVO_VELNORA=N\r\n");
    }
    // Prepends the subcommand, so each case lists only the options that follow guides.
    SaidaFilho rodar(const QStringList &args) { return RodarCliFilho(home.root(), QStringList{QStringLiteral("guides")} + args); }
};

TEST_F(CliGuiasTest, ListsGuidesBySituation)
{
    struct Caso {
        QStringList args;
        QStringList presentes, ausentes;
    };
    // Each case lists texts that must appear and texts that must not. No filter shows both guides,
    // --processed shows only codigoB, and --to-pay shows only codigoA with its employer, amount
    // and worker count.
    const Caso casos[] = {
        {{}, {codigoA, codigoB, QStringLiteral("2 guia(s)")}, {}},
        {{QStringLiteral("--processed")}, {codigoB, QStringLiteral("012345678901"), QStringLiteral("processada")}, {codigoA}},
        {{QStringLiteral("--to-pay")}, {codigoA, QStringLiteral("11.222.333/0001-81"), QStringLiteral("1.234,56"), QStringLiteral("2 trabalhador(es)")}, {codigoB}},
    };
    for (const Caso &c : casos) {
        const SaidaFilho s = rodar(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ASSERT_EQ(s.rc, 0) << s.err.toStdString();
        for (const QString &t : c.presentes)
            EXPECT_TRUE(s.out.contains(t)) << t.toStdString() << "\n" << s.out.toStdString();
        for (const QString &t : c.ausentes)
            EXPECT_FALSE(s.out.contains(t)) << t.toStdString();
    }
}

TEST_F(CliGuiasTest, PrintsTheTotallingGuidesToPdf)
{
    const QString pdf = home.path(QStringLiteral("guias.pdf"));
    const SaidaFilho s = rodar({QStringLiteral("--to-pay"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("1 guia(s) gravada(s)")));
    const QStringList paginas = PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Via Banco")));
    // The page must carry the 12 characters of codigoA that start at index 36.
    EXPECT_TRUE(paginas[0].contains(codigoA.mid(36, 12)));
}

TEST_F(CliGuiasTest, BadArgumentsAndNothingToPrintFail)
{
    // Both filters at once, --pdf without a path, a stray word, and a folder given as the PDF path
    // must each exit 1 with something on standard error.
    for (const QStringList &ruins : {QStringList{QStringLiteral("--processed"), QStringLiteral("--to-pay")},
                                     QStringList{QStringLiteral("--pdf")}, QStringList{QStringLiteral("x")},
                                     QStringList{QStringLiteral("--pdf"), home.root()}}) {
        const SaidaFilho s = rodar(ruins);
        EXPECT_EQ(s.rc, 1) << ruins.join(' ').toStdString();
        EXPECT_FALSE(s.err.isEmpty());
    }
    // every guide deleted: the filter's "no guide" message, and no file
    {
        // Opened directly while no child runs, and closed again, so the database is not held when
        // the command runs.
        auto banco = OpenDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        // Both guide tables are emptied, so the command has no guide to print.
        banco->Executar(QStringLiteral("DELETE FROM SFGTBG09_GUIA_INDIVIDUAL"));
        banco->Executar(QStringLiteral("DELETE FROM SFGTBG08_GUIA_TOTALIZADORA"));
        banco->Fechar();
    }
    const QString pdf = home.path(QStringLiteral("nada.pdf"));
    const SaidaFilho s = rodar({QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("GR0087"))) << s.err.toStdString();
    // The failure must come before the PDF is created, so no empty file is left behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace tolv::test
