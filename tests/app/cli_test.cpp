// The headless front end runs the same business code as the desktop program.

#include "support/cli_runner.h"
#include "support/test_support.h"

#include "app/cli_commands.h"
#include "core/aplicacao.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {


// Fixture for every CLI test in this file: each test gets its own temporary program directory and
// a recording presenter. The scope is handed the presenter's address, which is valid because
// members are built in declaration order and destroyed in reverse, so the scope goes before the
// presenter it points to.
class CliTest : public ::testing::Test {
protected:
    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope{&presenter};
};

TEST_F(CliTest, InitCreatesTheProgramDirectoryOnce)
{
    // Deleting the root first means init must create everything on its own: the INI file, the
    // database under BD and the TEMP folder.
    QDir(home.root()).removeRecursively();
    const SaidaCli a = RodarCli(QStringLiteral("init"));
    ASSERT_EQ(a.rc, 0) << a.err.toStdString();
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("VESK/VESK.ini"))));
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("VESK/BD/TOLV.FDB"))));
    EXPECT_TRUE(QDir(home.path(QStringLiteral("VESK/TEMP"))).exists());
    // A second init on a directory that already exists still ends with status 0, and reports the
    // existing setup as kept ("mantido") rather than failing.
    const SaidaCli b = RodarCli(QStringLiteral("init"));
    EXPECT_EQ(b.rc, 0);
    EXPECT_TRUE(b.out.contains(QStringLiteral("mantido")));

    // A freshly created INI is expected to carry LOGSQL set to N; the padding in the expected text
    // must match the config listing exactly.
    const SaidaCli cfg = RodarCli(QStringLiteral("config"));
    EXPECT_EQ(cfg.rc, 0) << cfg.err.toStdString();
    EXPECT_TRUE(cfg.out.contains(QStringLiteral("LOGSQL:                    N")));

    // A known code prints as "CODE - text" with status 0, while an unknown code such as 9999 ends
    // with status 1.
    const SaidaCli msg = RodarCli(QStringLiteral("message"), {QStringLiteral("FE0144")});
    EXPECT_EQ(msg.rc, 0);
    EXPECT_TRUE(msg.out.startsWith(QStringLiteral("FE0144 - ")));
    const SaidaCli nf = RodarCli(QStringLiteral("message"), {QStringLiteral("9999")});
    EXPECT_EQ(nf.rc, 1) << nf.out.toStdString();
}

TEST_F(CliTest, CommandsNeedAProgramDirectory)
{
    // No init has run here, so config fails with status 1, and the error points the user to the
    // init command.
    const SaidaCli s = RodarCli(QStringLiteral("config"));
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("tolv-cli init")));
}

// Outside a program directory a command names the missing file and how to create
// the directory, and leaves the folder as it found it.
TEST_F(CliTest, OutsideAProgramDirectoryACommandSaysWhereAndCreatesNothing)
{
    // Only VESK is removed. The check near the end of the loop then expects the root to list no
    // entries at all, hidden ones included, which shows that none of the three failing commands
    // wrote a file or a folder.
    QDir(home.path(QStringLiteral("VESK"))).removeRecursively();
    for (const char *comando : {"config", "employers", "tree"}) {
        SCOPED_TRACE(comando);
        const SaidaCli s = RodarCli(QLatin1String(comando));
        EXPECT_EQ(s.rc, 1);
        EXPECT_TRUE(s.err.startsWith(QStringLiteral("Arquivo VESK.ini não existente."))) << s.err.toStdString();
        // Paths in the message are compared in native separator form, so on Windows the expected
        // text contains backslashes.
        EXPECT_TRUE(s.err.contains(QDir::toNativeSeparators(home.path(QStringLiteral("VESK/VESK.ini")))))
            << s.err.toStdString();
        // The suggested command quotes the root path, so a path containing spaces can be pasted
        // back as it is.
        EXPECT_TRUE(s.err.contains(QStringLiteral("tolv-cli --home \"%1\" init").arg(QDir::toNativeSeparators(home.root()))))
            << s.err.toStdString();
        EXPECT_EQ(QDir(home.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

TEST_F(CliTest, SimulateAndCalculateTheExampleMovement)
{
    QDir(home.root()).removeRecursively();
    ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    // TOLV_SOURCE_DIR is a string literal that the preprocessor joins with the fixture path.
    const SaidaCli sql = RodarCli(QStringLiteral("sql"), {QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql")});
    ASSERT_EQ(sql.rc, 0) << sql.err.toStdString();

    const SaidaCli sim = RodarCli(QStringLiteral("simulate"));
    ASSERT_EQ(sim.rc, 0) << sim.err.toStdString() << sim.out.toStdString();
    // The "(nada gravado)" suffix marks a simulation. The same figures are only stored by
    // calculate below.
    EXPECT_TRUE(sim.out.contains(QStringLiteral("1 vínculo(s), 0 não calculado(s), total 5.780,00 (nada gravado)")))
        << sim.out.toStdString();

    // The four arguments identify one link: employer registration, PIS, category and admission
    // date. The PIS typed with punctuation as 120.56789.01-0 is stored as the plain number
    // 12056789010, which the query below uses.
    const SaidaCli calc = RodarCli(QStringLiteral("calculate"), {QStringLiteral("11.222.333/0001-81"), QStringLiteral("120.56789.01-0"),
                                                         QStringLiteral("1"), QStringLiteral("04/01/2010")});
    ASSERT_EQ(calc.rc, 0) << calc.err.toStdString();
    // The database is opened directly to read back what calculate stored.
    auto db = OpenDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
    const auto rs = db->Abrir(QStringLiteral(
        "SELECT VR_DEPOSITO_MULTA_RESCISORIA, VR_CNTRO_MULTA_RESCISORIA, DT_DEVIDA_ANTERIOR_RESCISAO, "
        "VR_JAM_SALDO_RESCISORIO FROM SFGTBG06_INFORMACAO_RESCISAO WHERE NU_PIS = 12056789010"));
    ASSERT_EQ(rs->rowCount(), 1);
    // 420800 centavos is 4.208,00 and 105200 is 1.052,00.
    EXPECT_EQ(rs->field(0).toMoney(), Money::fromCentavos(420800));
    EXPECT_EQ(rs->field(1).toMoney(), Money::fromCentavos(105200));
    EXPECT_EQ(rs->field(2).toDate(), Date::fromYmd(2018, 3, 7));
    EXPECT_FALSE(rs->field(3).isNull());

    // a script that fails half-way writes nothing
    home.writeFile(QStringLiteral("ruim.sql"), "DELETE FROM SFGTBG06_INFORMACAO_RESCISAO;\nINSERT INTO NAO_EXISTE VALUES (1);\n");
    // The test's own connection is released before the CLI uses the database again.
    db.reset();
    // The DELETE runs before the INSERT into a table that does not exist, so the script fails
    // after one statement has already run.
    EXPECT_EQ(RodarCli(QStringLiteral("sql"), {home.path(QStringLiteral("ruim.sql"))}).rc, 1);
    const SaidaCli depois = RodarCli(QStringLiteral("simulate"));
    // The simulation still shows the same total, so the DELETE that came before the failing
    // statement was not kept.
    EXPECT_TRUE(depois.out.contains(QStringLiteral("total 5.780,00")));
}

// Paid after the due date with no index tables: the message of the link not
// computed names the competence whose index is missing and the edital.
TEST_F(CliTest, SimulateAndCalculateFillTheMissingIndexMessage)
{
    QDir(home.root()).removeRecursively();
    ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    ASSERT_EQ(RodarCli(QStringLiteral("sql"), {QStringLiteral(TOLV_SOURCE_DIR "/tests/fixtures/movimento_exemplo.sql")}).rc, 0);
    // The UPDATE has no WHERE clause, so every collection row gets the later payment date.
    home.writeFile(QStringLiteral("atraso.sql"), "UPDATE SFGTBG01_ABERTURA_RECOLHIMENTO SET DT_PAGAMENTO = '2018-03-12';\n");
    ASSERT_EQ(RodarCli(QStringLiteral("sql"), {home.path(QStringLiteral("atraso.sql"))}).rc, 0);
    // simulate and calculate must report the missing index in the same way.
    for (const char *comando : {"simulate", "calculate"}) {
        SCOPED_TRACE(comando);
        const SaidaCli s = RodarCli(QLatin1String(comando));
        // Status 1 here comes from a link that could not be calculated, not from a command error;
        // the detail is on standard output.
        EXPECT_EQ(s.rc, 1) << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("  não calculado: FE0372 - ")));
        EXPECT_TRUE(s.out.contains(QStringLiteral("para a competência 02/2018 (edital 01/03/2018).")))
            << s.out.toStdString();
        // The only link failed, so nothing adds to the total.
        EXPECT_TRUE(s.out.contains(QStringLiteral("1 vínculo(s), 1 não calculado(s), total 0,00")));
    }
}

TEST_F(CliTest, SimulateWithoutAnOpenMovementFailsClearly)
{
    QDir(home.root()).removeRecursively();
    // init creates a database with no open movement, which simulate must reject with an error
    // instead of reporting an empty result.
    ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    const SaidaCli s = RodarCli(QStringLiteral("simulate"));
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("nenhum movimento aberto")));
}

// init keeps an existing database only when it is one; anything else named
// TOLV.FDB is an error, never "kept".
TEST_F(CliTest, InitRefusesADatabaseFileThatIsNotOne)
{
    // Each case has a name for the trace and a function that puts something other than a database
    // at the given path.
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> preparar;
    };
    const Caso casos[] = {
        {"zero bytes", [](const QString &db) { QFile f(db); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"a directory", [](const QString &db) { ASSERT_TRUE(QDir().mkpath(db)); }},
        {"not a database", [](const QString &db) {
             QFile f(db);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'x'));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both removals are needed because the previous case may have left either a file or a
        // directory at this path.
        const QString db = home.path(QStringLiteral("VESK/BD/TOLV.FDB"));
        QFile::remove(db);
        QDir(db).removeRecursively();
        c.preparar(db);
        const SaidaCli s = RodarCli(QStringLiteral("init"));
        EXPECT_EQ(s.rc, 1);
        // The two spaces after "mantido:" are part of init's output format; the database path must
        // not follow them.
        EXPECT_FALSE(s.out.contains(QStringLiteral("mantido:  ") + db)) << s.out.toStdString();
        // The error must name the offending path.
        EXPECT_TRUE(s.err.contains(db)) << s.err.toStdString();
    }
}

// A lookup that fails, because the code is not in the catalog or because the
// catalog cannot be read, ends with a non-zero status.
TEST_F(CliTest, MessageWithAFailedLookupFails)
{
    QDir(home.root()).removeRecursively();
    ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    EXPECT_EQ(RodarCli(QStringLiteral("message"), {QStringLiteral("FE0144")}).rc, 0);
    EXPECT_EQ(RodarCli(QStringLiteral("message"), {QStringLiteral("9999")}).rc, 1);

    // Dropping the message table leaves the catalog unreadable, which is the second kind of failed
    // lookup.
    home.writeFile(QStringLiteral("sem_catalogo.sql"), "DROP TABLE SFGTBT13_MENSAGEM_SISTEMA;\n");
    const SaidaCli drop = RodarCli(QStringLiteral("sql"), {home.path(QStringLiteral("sem_catalogo.sql"))});
    ASSERT_EQ(drop.rc, 0) << drop.err.toStdString();
    const SaidaCli s = RodarCli(QStringLiteral("message"), {QStringLiteral("FE0144")});
    // This failure is reported on standard output, and it ends with the same status 1 as an
    // unknown code.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Não foi possível acessar a base de dados"))) << s.out.toStdString();
    EXPECT_EQ(s.rc, 1);
}

// The file runs in one transaction of the command's own: statements that would
// end or replace it, or change the terminator, are refused before anything runs
// (a COMMIT between statements used to crash the program).
TEST_F(CliTest, SqlRefusesTransactionControlAndTerminatorStatements)
{
    QDir(home.root()).removeRecursively();
    ASSERT_EQ(RodarCli(QStringLiteral("init")).rc, 0);
    // Every script starts with the same valid insert. A refused script must leave no row dated in
    // 2030, which proves that nothing ran, not even the statements that came before the refused
    // one.
    const char *const insercao = "INSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2030-01-02');\n";
    struct Caso {
        const char *nome;
        const char *depois;
        int rc;
    };
    // Lower-case "commit work" must be caught as well. In the savepoint case, ROLLBACK TO undoes
    // the DELETE but not the first insert, so exactly one row from 2030 remains.
    const Caso casos[] = {
        {"COMMIT", "COMMIT;\nINSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2030-01-03');\n", 1},
        {"commit work", "commit work;\n", 1},
        {"ROLLBACK", "ROLLBACK;\n", 1},
        {"SET TRANSACTION", "SET TRANSACTION READ COMMITTED;\n", 1},
        {"SET TERM", "SET TERM ^ ;\nINSERT INTO SFGTBT15_DIA_UTIL (DT_UTIL) VALUES ('2030-01-03')^\nSET TERM ; ^\n", 1},
        {"a savepoint is fine", "SAVEPOINT s1;\nDELETE FROM SFGTBT15_DIA_UTIL;\nROLLBACK TO SAVEPOINT s1;\n", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        home.writeFile(QStringLiteral("script.sql"), QByteArray(insercao) + c.depois);
        const SaidaCli s = RodarCli(QStringLiteral("sql"), {home.path(QStringLiteral("script.sql"))});
        EXPECT_EQ(s.rc, c.rc) << s.err.toStdString();
        auto db = OpenDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        const qint64 linhas = db->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBT15_DIA_UTIL WHERE DT_UTIL >= '2030-01-01'"))
                                  ->field(0).toInt64();
        // The accepted case deletes its row, so the next case starts again from zero rows.
        if (c.rc == 0) {
            EXPECT_EQ(linhas, 1);
            db->Executar(QStringLiteral("DELETE FROM SFGTBT15_DIA_UTIL WHERE DT_UTIL >= '2030-01-01'"));
        } else {
            EXPECT_EQ(linhas, 0) << "a refused script wrote something";
            EXPECT_TRUE(s.err.contains(QStringLiteral("nada foi executado"))) << s.err.toStdString();
        }
    }
}

} // namespace

// Amounts typed on the command line, shared by every option that takes one.
TEST(LerValorDigitado, BrazilianAndPlainFormsInWholeCentavos)
{
    // A centavos value of -1 means the text must be refused. "1,234" is refused because it has
    // three decimals, "1.2.3" because it has more than one separator, and "-5" because it is
    // negative.
    const struct {
        const char *texto;
        qint64 centavos;  // -1: refused
    } casos[] = {
        {"1.234,56", 123456}, {"1234,5", 123450}, {"1234.56", 123456}, {"0,01", 1}, {"15", 1500},
        {"1,234", -1},        {"-5", -1},         {"", -1},             {"1.2.3", -1}, {"12a", -1},
    };
    for (const auto &c : casos) {
        const auto lido = cli::LerValorDigitado(QString::fromLatin1(c.texto));
        if (c.centavos < 0)
            EXPECT_FALSE(lido.has_value()) << c.texto;
        else
            EXPECT_EQ(lido ? lido->centavos() : -1, c.centavos) << c.texto;
    }
}
