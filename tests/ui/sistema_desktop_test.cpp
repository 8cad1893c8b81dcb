// The desktop start-up: the first-run decision, the windows it opens, what it
// says when this build has no window, and the shutdown on every way out.

#include "app/sistema_desktop.h"
#include "ui_support.h"

#include "core/aplicacao.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "support/test_support.h"
#include "ui/janelas_principais.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// One employer row; the start-up tests rely on its presence to skip the first-run window.
void InserirEmpresa(TDBUtils &db)
{
    db.Executar(QStringLiteral("INSERT INTO SFGTBG02_EMPRESA (NU_TIPO_INSO_EMPRA, NU_INSCRICAO) VALUES (1, 12345678000190)"));
}

// Each test runs the real start-up against a temporary program directory. The recording presenter
// in scope is the one the shutdown must give back, which the tests check through Apresentador().
class SistemaDesktopTest : public ::testing::Test {
protected:
    // A program directory with an empty VESK.ini, a file left in the scratch
    // directory and a new database, with or without an employer.
    void Preparar(bool comEmpresa)
    {
        // Empty factories, so a case sees only the windows it registers; a case that registers
        // none exercises the build with no window.
        RegistrarJanelaEntrada({});
        RegistrarJanelaPrincipal({});
        home.writeFile(QStringLiteral("VESK/VESK.ini"), QByteArray());
        home.writeFile(QStringLiteral("VESK/TEMP/restos.tmp"), QByteArray("x"));
        // Deleting the file first makes every call, including the repeats inside a loop, start
        // from a new database.
        QFile::remove(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        auto db = OpenFullDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
        if (comEmpresa)
            InserirEmpresa(*db);
    }
    // Clears the factories so that no lambda capturing a finished test's locals can be called
    // later.
    void TearDown() override
    {
        RegistrarJanelaEntrada({});
        RegistrarJanelaPrincipal({});
    }

    TempProgramDir home;
    RecordingPresenter anterior;
    PresenterScope scope{&anterior};
};

// What the windows saw of the start-up when they were opened.
struct Abertura {
    // Only Registrar sets this to 1, so 0 means that window was never opened.
    int vezes = 0;
    bool conectado = false;
    bool temporarioVazio = false;
    QString localidade;
};

Abertura Registrar(const TempProgramDir &home)
{
    Abertura a;
    a.vezes = 1;
    // Checks the instance for null before reading Conectado.
    a.conectado = TDBUtils::Instancia() && TDBUtils::Instancia()->Conectado;
    a.temporarioVazio = !QFile::exists(home.path(QStringLiteral("VESK/TEMP/restos.tmp")));
    a.localidade = QLocale().name();
    return a;
}

} // namespace

TEST_F(SistemaDesktopTest, FirstRunWindowThenMainWindowOnlyOnceAnEmployerExists)
{
    struct Caso {
        const char *nome;
        bool entradaCadastra;
        int principalEsperada;
    };
    for (const Caso &c : {Caso{"first run left without registering", false, 0},
                          Caso{"first run registers an employer", true, 1}}) {
        SCOPED_TRACE(c.nome);
        Preparar(false);
        Abertura entrada, principal;
        const bool cadastra = c.entradaCadastra;
        // When `cadastra` is set, the first-run window inserts an employer through the live
        // connection before returning; that row decides whether the main window follows.
        RegistrarJanelaEntrada([&, cadastra] {
            entrada = Registrar(home);
            if (cadastra)
                InserirEmpresa(*TDBUtils::Instancia());
            return 0;
        });
        RegistrarJanelaPrincipal([&] {
            principal = Registrar(home);
            return 0;
        });
        ColetorCaixas caixas;
        // Runs the whole start-up; both factories are called from inside this call.
        ExecutarSistemaDesktop();

        EXPECT_EQ(entrada.vezes, 1);
        EXPECT_TRUE(entrada.conectado);
        EXPECT_TRUE(entrada.temporarioVazio) << "the scratch directory is emptied before any window";
        EXPECT_EQ(entrada.localidade, QStringLiteral("pt_BR"));
        EXPECT_EQ(principal.vezes, c.principalEsperada);
        EXPECT_TRUE(caixas.vistas.isEmpty());
        // A null instance afterwards means the shutdown ran and dropped the connection.
        EXPECT_EQ(TDBUtils::Instancia(), nullptr) << "the shutdown did not run";
        EXPECT_EQ(TUtilitarios::Instancia().Apresentador(), &anterior);
    }
}

TEST_F(SistemaDesktopTest, WithAnEmployerTheMainWindowOpensDirectly)
{
    Preparar(true);
    int entradas = 0;
    Abertura principal;
    // Any call of the first-run factory would make the count non-zero.
    RegistrarJanelaEntrada([&] { return ++entradas; });
    RegistrarJanelaPrincipal([&] {
        principal = Registrar(home);
        return 0;
    });
    ExecutarSistemaDesktop();
    EXPECT_EQ(entradas, 0);
    EXPECT_EQ(principal.vezes, 1);
    EXPECT_TRUE(principal.conectado);
    EXPECT_EQ(TDBUtils::Instancia(), nullptr);
}

// Every way out runs the shutdown and says what happened: no window in this
// build, a window that fails, no configuration file.
TEST_F(SistemaDesktopTest, EveryWayOutShutsDownAndSaysWhy)
{
    // `semIni` removes the configuration file, `principalLanca` makes the main window throw, and
    // `registrarJanelas` false leaves both factories empty.
    struct Caso {
        const char *nome;
        bool semIni;
        bool principalLanca;
        bool registrarJanelas;
        const char *titulo;
        QString texto;
        const char *noLog;
    };
    const Caso casos[] = {
        {"no window in this build", false, false, false, "Informação", kTextoJanelasIndisponiveis, nullptr},
        {"the main window fails", false, true, true, "TOLV Eletrônica", kTextoErroGlobal,
         "Erro Técnico: falha ao montar a árvore"},
        {"no configuration file", true, false, true, "TOLV Eletrônica - Arquivo não encontrado",
         TextoConfiguracaoAusente(), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Preparar(true);
        if (c.semIni)
            QFile::remove(home.path(QStringLiteral("VESK/VESK.ini")));
        // Removes the old log, so the text looked for can only come from this case.
        QFile::remove(ProgramDirectory::errorLog());
        int abertas = 0;
        if (c.registrarJanelas) {
            RegistrarJanelaEntrada([&] { return ++abertas; });
            const bool lanca = c.principalLanca;
            RegistrarJanelaPrincipal([&, lanca]() -> int {
                ++abertas;
                if (lanca)
                    throw DatabaseError(QStringLiteral("falha ao montar a árvore"));
                return 0;
            });
        }
        ColetorCaixas caixas;
        ExecutarSistemaDesktop();

        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_EQ(caixas.vistas[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(caixas.vistas[0].texto, c.texto);
        EXPECT_EQ(caixas.vistas[0].botoes, QStringList{QStringLiteral("OK")}) << "one button, and it closes the box";
        // Only the throwing case reaches a window. Without a configuration file no window opens,
        // and without factories there is none to count.
        EXPECT_EQ(abertas, c.principalLanca ? 1 : 0);
        if (c.noLog) {
            QFile log(ProgramDirectory::errorLog());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString::fromUtf8(c.noLog)));
        }
        EXPECT_EQ(TDBUtils::Instancia(), nullptr);
        EXPECT_EQ(TUtilitarios::Instancia().Apresentador(), &anterior);
    }
}

// Started where there is no program directory: the message names the file looked
// for and the command that creates the directory, and the folder stays empty.
TEST_F(SistemaDesktopTest, WithoutAProgramDirectoryItSaysWhereAndCreatesNothing)
{
    QTemporaryDir vazio;
    // The root is restored right after the run and before any ASSERT, because a failing ASSERT
    // returns early and would leave the root pointing at a directory about to be deleted.
    ProgramDirectory::setRoot(vazio.path());
    int abertas = 0;
    RegistrarJanelaEntrada([&] { return ++abertas; });
    RegistrarJanelaPrincipal([&] { return ++abertas; });
    ColetorCaixas caixas;
    ExecutarSistemaDesktop();
    ProgramDirectory::setRoot(home.root());

    ASSERT_EQ(caixas.vistas.size(), 1);
    const QString texto = caixas.vistas[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Arquivo VESK.ini não existente.\n"))) << texto.toStdString();
    // The path is compared in native separators, the form the message uses.
    EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(QDir(vazio.path()).filePath(QStringLiteral("VESK/VESK.ini")))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("tolv-cli --home")) && texto.contains(QStringLiteral(" init")))
        << texto.toStdString();
    EXPECT_EQ(abertas, 0);
    // Hidden entries are listed too, so a hidden lock folder would also fail the test.
    EXPECT_EQ(QDir(vazio.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << "no VESK, TEMP, lock folder or log";
}
