// tolv-cli as a separate process: Ctrl+C and SIGTERM during an import, a database
// held by another program, the engine's lock folder, files that are not regular.

#include "cli_processo.h"
#include "support/cli_runner.h"
#include "support/folha_exemplo.h"
#include "support/indices_fixture.h"
#include "support/test_support.h"

#include "calculation/datas_indices.h"
#include "core/aplicacao.h"
#include "fixedwidth/linha_fixa.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// A program directory with the full schema (copied from the test template) and
// the reference rows the example payroll file needs.
class CliProcessoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = OpenFullDatabase(banco());
        GravarIndicesSinteticos(*db, Date::fromYmd(2018, 3, 1), 1);
        GravarCalendario(*db, 2018, 2018);
        db->Fechar();
        home.writeFile(QStringLiteral("VESK/VESK.ini"), "SELECIONA_ARQUIVO_VELNORA=N\r\n");
    }
    QString banco() const { return home.path(QStringLiteral("VESK/BD/TOLV.FDB")); }
    qint64 empregadores() const
    {
        return OpenDatabase(banco())->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG02_EMPRESA"))->field(0).toInt64();
    }

    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope{&presenter};
};

// A complement competence stored without interest because its index row is
// missing: the import succeeds and prints which one.
TEST_F(CliProcessoTest, ImportWarnsOfCompetencesStoredWithoutTheirIndex)
{
    OpenDatabase(banco())->Executar(
        QStringLiteral("DELETE FROM SFGTBT17_INDICE_SIMPLIFICADO WHERE DT_COMPETENCIA_SIMPLIFICADO = '2017-11-01'"));
    const QString arquivo = home.path(QStringLiteral("TOLV.RE"));
    ASSERT_TRUE(GravarLinhas(arquivo, folha::Linhas()));
    const SaidaFilho s = RodarCliFilho(home.root(), {QStringLiteral("import"), arquivo});
    ASSERT_TRUE(s.terminou);
    ASSERT_EQ(s.rc, 0) << s.err.toStdString() << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("linhas de complemento: 2")));
    EXPECT_EQ(s.out.count(QStringLiteral("aviso: ")), 1) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("aviso: Linha 4, trabalhador JOAO DA SILVA (PIS 12034567899), registro 43: "
                                              "competência 11/2017 gravada sem juros e atualização monetária, pois "
                                              "falta o índice simplificado do edital 03/2018.")))
        << s.out.toStdString();
}

// A termination request while the rows are being written rolls everything back and
// the process ends by itself. The signal used to reach the engine's threads, which
// then hung the process in its detach (most runs with a file this size).
TEST_F(CliProcessoTest, TerminationDuringTheLoadRollsBackAndExits)
{
    const QString arquivo = home.path(QStringLiteral("TOLV.RE"));
    ASSERT_TRUE(GravarLinhas(arquivo, folha::Linhas(20000)));
    struct Caso {
        const char *nome;
        std::vector<int> sinais;
    };
    const Caso casos[] = {
        {"Ctrl+C, run 1", {SIGINT}}, {"Ctrl+C, run 2", {SIGINT}}, {"Ctrl+C, run 3", {SIGINT}},
        {"SIGTERM", {SIGTERM}},
        {"Ctrl+C then SIGTERM", {SIGINT, SIGTERM}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ProcessoCli p(home.root(), {QStringLiteral("import"), arquivo});
        ASSERT_TRUE(p.AguardarErro(QStringLiteral("[3/"), 120000)) << p.Erro().toStdString();
        QThread::msleep(100);
        for (int s : c.sinais) {
            p.Sinal(s);
            QThread::msleep(20);
        }
        ASSERT_TRUE(p.AguardarFim(20000)) << "still running 20 s after the signal\n" << p.Erro().toStdString();
        ASSERT_FALSE(p.Erro().contains(QStringLiteral(": concluído")))
            << "the import ended before the signal; the file is too small for this machine";
        if (c.sinais.size() == 1) {
            EXPECT_TRUE(p.Encerrado());
            EXPECT_EQ(p.Codigo(), 1);
            EXPECT_TRUE(p.Erro().contains(QStringLiteral("importação cancelada: nada foi gravado")))
                << p.Erro().toStdString();
        }
        // A second request ends the process at once; either way nothing was stored.
        EXPECT_EQ(empregadores(), 0);
    }
}

// A first import into a database whose index tables are empty says that and how
// to load them: no report of lines failing against "()", nothing stored.
TEST_F(CliProcessoTest, ImportWithoutIndexTablesSaysHowToLoadThem)
{
    OpenDatabase(banco())->Executar(QStringLiteral("DELETE FROM SFGTBT18_INDICE_PRORATA"));
    const QString arquivo = home.path(QStringLiteral("TOLV.RE"));
    ASSERT_TRUE(GravarLinhas(arquivo, folha::Linhas()));
    const SaidaFilho s = RodarCliFilho(home.root(), {QStringLiteral("import"), arquivo});
    ASSERT_TRUE(s.terminou);
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(TextoIndicesNaoCarregados())) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("tolv-cli indices ARQUIVO")));
    EXPECT_FALSE(s.err.contains(QStringLiteral("()"))) << s.err.toStdString();
    EXPECT_EQ(empregadores(), 0);
}

TEST_F(CliProcessoTest, ASecondProgramIsToldTheDatabaseIsInUse)
{
    auto primeiro = OpenDatabase(banco());
    home.writeFile(QStringLiteral("VESK/TEMP/do_primeiro.txt"), "x");
    const SaidaFilho s = RodarCliFilho(home.root(), {QStringLiteral("employers")});
    ASSERT_TRUE(s.terminou);
    EXPECT_EQ(s.rc, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("está em uso por outro programa"))) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("VESK/TEMP/do_primeiro.txt"))))
        << "the program that did not start emptied the scratch files of the one running";
    primeiro->Fechar();
    EXPECT_EQ(RodarCliFilho(home.root(), {QStringLiteral("employers")}).rc, 0);
}

// The embedded engine's lock files live under each program directory, so a
// process stuck in one cannot stall the programs of another.
TEST_F(CliProcessoTest, EachProgramDirectoryHasItsOwnEngineLockFolder)
{
    QTemporaryDir outro;
    QDir().mkpath(outro.filePath(QStringLiteral("VESK/BD")));
    OpenFullDatabase(outro.filePath(QStringLiteral("VESK/BD/TOLV.FDB")))->Fechar();
    QFile ini(outro.filePath(QStringLiteral("VESK/VESK.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();

    for (const QString &raiz : {home.root(), outro.path()}) {
        SCOPED_TRACE(raiz.toStdString());
        const SaidaFilho s = RodarCliFilho(raiz, {QStringLiteral("config")});
        ASSERT_EQ(s.rc, 0) << s.err.toStdString();
        const QString pasta = QDir(raiz).filePath(QStringLiteral("VESK/LOCK"));
        EXPECT_TRUE(s.out.contains(pasta)) << s.out.toStdString();
        EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/fb_init"))) << "the engine did not use " << pasta.toStdString();
    }
}

// A FIFO would block the open, a device would be read without end: only regular
// files are read, by every command that takes one.
TEST_F(CliProcessoTest, FilesThatAreNotRegularAreRefused)
{
    const QString fifo = home.path(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString pasta = home.path(QStringLiteral("pasta"));
    QDir().mkpath(pasta);
    for (const char *comando : {"sql", "import"}) {
        for (const QString &arquivo : {fifo, QStringLiteral("/dev/zero"), pasta}) {
            SCOPED_TRACE(std::string(comando) + " " + arquivo.toStdString());
            const SaidaFilho s = RodarCliFilho(home.root(), {QString::fromLatin1(comando), arquivo}, 20000);
            ASSERT_TRUE(s.terminou) << "blocked on the file";
            EXPECT_EQ(s.rc, 1);
            EXPECT_TRUE(s.err.contains(QStringLiteral("não é um arquivo comum"))) << s.err.toStdString();
        }
    }
}

} // namespace
