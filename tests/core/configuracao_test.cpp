/*
 * Tests settings parsing, program startup and shutdown, and lookups in the registry-style settings
 * file. Settings text goes through DividirLinhas into lines, which AplicarLinhasConfiguracao
 * applies to a Configuracao and CaminhoBancoConfigurado scans for a database path.
 * IniciarAplicacao and EncerrarAplicacao work on process-wide state: the global configuration, the
 * TDBUtils instance and the scratch directory. Errors reach a RecordingPresenter installed by
 * PresenterScope. Registro and TUtilitarios also keep global state (the settings file, the bank),
 * so each test that sets them puts them back before it ends.
 */
#include "core/aplicacao.h"
#include "core/configuracao.h"
#include "core/program_directory.h"
#include "core/registro.h"
#include "core/utilitarios.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

TEST(ConfiguracaoLinhas, Cases)
{
    struct Case {
        const char *conteudo;
        bool seleciona, grava, log;
    };
    // Taken together, the cases show these rules. A key is a case-sensitive substring of the line.
    // The value is the text after the first "=", compared without trimming but in either case ("s"
    // counts). GRAVA_ARQUIVO is set by its key alone. The defaults are seleciona on, the other two
    // off.
    const Case cases[] = {
        {"", true, false, false},
        {"LOGSQL=S", true, false, true},
        {"#LOGSQL=S", true, false, true},                 // key found anywhere in the line
        {"LOGSQL = S", true, false, false},               // value " S" is not "S"
        {"LOGSQL=S \r\n", true, false, false},            // value "S " is not "S" either
        {"logsql=S", true, false, false},                 // the key itself is case sensitive
        {"SELECIONA_ARQUIVO_VELNORA=n", false, false, false},
        {"SELECIONA_ARQUIVO_VELNORA=S", true, false, false},
        {"GRAVA_ARQUIVO=s\rLOGSQL=s", true, true, true},  // CR alone ends a line
        {"LOGSQL=S\nLOGSQL=N", true, false, true},        // never reset by a later line
        {"GRAVA_ARQUIVO LOGSQL=S", true, true, true},     // one line, two keys
        {"LOGSQL=S=S", true, false, false},               // value after the first "="
    };
    for (const Case &c : cases) {
        Configuracao cfg;
        // The content goes through DividirLinhas first, so the way CR, LF and CRLF split lines is
        // part of what each case checks.
        AplicarLinhasConfiguracao(DividirLinhas(QString::fromUtf8(c.conteudo)), cfg);
        // Streaming the content names the failing case in the gtest message.
        EXPECT_EQ(cfg.SelecionaArquivoVelnora, c.seleciona) << c.conteudo;
        EXPECT_EQ(cfg.GravaArquivo, c.grava) << c.conteudo;
        EXPECT_EQ(cfg.LogSql, c.log) << c.conteudo;
    }
}

TEST(ConfiguracaoLinhas, DefaultFileKeepsTheDefaults)
{
    Configuracao cfg;
    // ConteudoPadraoIni must leave every default as it was, whatever lines or comments it holds.
    AplicarLinhasConfiguracao(DividirLinhas(ConteudoPadraoIni()), cfg);
    EXPECT_TRUE(cfg.SelecionaArquivoVelnora);
    EXPECT_FALSE(cfg.GravaArquivo);
    EXPECT_FALSE(cfg.LogSql);
}

TEST(ConfiguracaoLinhas, ServerPathOnlyFromAnActiveLine)
{
    const QString padrao = QStringLiteral("/x/TOLV.FDB");
    EXPECT_EQ(CaminhoBancoConfigurado({}, padrao), padrao);
    // The default file has no active CAMINHO_BANCO line, so the fallback path is returned.
    EXPECT_EQ(CaminhoBancoConfigurado(DividirLinhas(ConteudoPadraoIni()), padrao), padrao);
    // The value is kept as written, including the "srv:" part before the path.
    EXPECT_EQ(CaminhoBancoConfigurado({QStringLiteral("CAMINHO_BANCO=srv:/d/TOLV.FDB")}, padrao),
              QStringLiteral("srv:/d/TOLV.FDB"));
}

TEST(ConfiguracaoLinhas, CommunicationModuleKeys)
{
    struct Case {
        const char *conteudo;
        const char *modulo, *pasta;
        bool seleciona;
    };
    // Unlike LOGSQL, these keys are inactive behind ";" and the first active line wins.
    // MODULO_COMUNICACAO is trimmed and upper-cased ("nativo " becomes "NATIVO").
    // PASTA_BANCO_SIMULADO is trimmed but keeps its case.
    const Case cases[] = {
        {"", "", "", true},
        {"MODULO_COMUNICACAO=nativo \r\n", "NATIVO", "", true},
        {";MODULO_COMUNICACAO=NATIVO", "", "", true},  // a commented example stays inactive
        {"MODULO_COMUNICACAO=NATIVO\nMODULO_COMUNICACAO=SIMULADO", "NATIVO", "", true},  // the first line wins
        {"PASTA_BANCO_SIMULADO= /srv/banco \nPASTA_BANCO_SIMULADO=outra", "", "/srv/banco", true},
        {"MODULO_COMUNICACAO=SIMULADO\nSELECIONA_ARQUIVO_VELNORA=N", "SIMULADO", "", false},
    };
    for (const Case &c : cases) {
        Configuracao cfg;
        AplicarLinhasConfiguracao(DividirLinhas(QString::fromUtf8(c.conteudo)), cfg);
        EXPECT_EQ(cfg.ModuloComunicacao, QLatin1String(c.modulo)) << c.conteudo;
        EXPECT_EQ(cfg.PastaBancoSimulado, QLatin1String(c.pasta)) << c.conteudo;
        EXPECT_EQ(cfg.SelecionaArquivoVelnora, c.seleciona) << c.conteudo;
    }
    Configuracao padrao;
    AplicarLinhasConfiguracao(DividirLinhas(ConteudoPadraoIni()), padrao);
    // With the default file, SIMULADO is chosen and no folder is set.
    EXPECT_EQ(padrao.ModuloComunicacao, QStringLiteral("SIMULADO"));
    EXPECT_EQ(padrao.PastaBancoSimulado, QString());
}

TEST(ConfiguracaoLinhas, LinesLoseOnlyTheirBreak)
{
    // Only the break is removed: spaces on either side stay, and an empty line stays as an empty
    // entry.
    EXPECT_EQ(DividirLinhas(QStringLiteral("a \r\n b\rc\n\nd")),
              (QStringList{QStringLiteral("a "), QStringLiteral(" b"), QStringLiteral("c"), QString(), QStringLiteral("d")}));
}

// The fixed first line, then where the file was looked for and how to create
// the program directory.
TEST(Aplicacao, MissingIniStopsWithTheFixedMessage)
{
    // A fresh program directory with no VESK.ini, so startup must stop before opening anything.
    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    EXPECT_FALSE(IniciarAplicacao());
    ASSERT_EQ(presenter.systemErrors.size(), 1u);
    const QStringList linhas = presenter.systemErrors[0].first.split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.value(0), QStringLiteral("Arquivo VESK.ini não existente."));
    EXPECT_EQ(linhas.value(2), QStringLiteral("Procurado em: ") + QDir::toNativeSeparators(home.path(QStringLiteral("VESK/VESK.ini"))));
    EXPECT_EQ(linhas.value(4), QStringLiteral("tolv-cli --home \"%1\" init").arg(QDir::toNativeSeparators(home.root())));
    EXPECT_EQ(presenter.systemErrors[0].second, QStringLiteral("TOLV Eletrônica - Arquivo não encontrado"));
    // Shutdown runs even after a failed start, so the global state is reset for the next test.
    EncerrarAplicacao();
}

TEST(Aplicacao, StartsReadsSettingsAndShutsDownCleanly)
{
    TempProgramDir home;
    {
        // The block closes the connection before IniciarAplicacao opens the same file.
        auto db = OpenEmptyDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
    }
    home.writeFile(QStringLiteral("VESK/VESK.ini"), "LOGSQL=S\r\nSELECIONA_ARQUIVO_VELNORA=N\r\n");
    // A leftover file that a clean shutdown must remove.
    home.writeFile(QStringLiteral("VESK/TEMP/sobra.txt"), "x");
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);

    bool datasCarregadas = false;
    // The callback gets the global configuration, so its DataPagamento is what ConfiguracaoGlobal
    // reports afterwards.
    ASSERT_TRUE(IniciarAplicacao([&](TDBUtils &, Configuracao &cfg) {
        datasCarregadas = true;
        cfg.DataPagamento = Date::fromYmd(2020, 1, 10);
    }));
    EXPECT_TRUE(datasCarregadas);
    EXPECT_TRUE(ConfiguracaoGlobal().LogSql);
    EXPECT_FALSE(ConfiguracaoGlobal().SelecionaArquivoVelnora);
    EXPECT_EQ(ConfiguracaoGlobal().DataPagamento, Date::fromYmd(2020, 1, 10));
    ASSERT_NE(TDBUtils::Instancia(), nullptr);
    // LOGSQL=S from the file reaches the TDBUtils instance.
    EXPECT_TRUE(TDBUtils::Instancia()->LogSql);
    // A transaction is left open to show that shutdown copes with it.
    TDBUtils::Instancia()->IniciarTransacao();

    EncerrarAplicacao();
    EXPECT_EQ(TDBUtils::Instancia(), nullptr);
    // Shutdown empties TEMP but keeps the directory itself.
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("VESK/TEMP/sobra.txt"))));
    EXPECT_TRUE(QDir(home.path(QStringLiteral("VESK/TEMP"))).exists());
    EXPECT_TRUE(presenter.systemErrors.empty());
}

// A program that did not start leaves the scratch directory alone on its way
// out: the database may be held by a running program whose files those are.
TEST(Aplicacao, UnopenableDatabaseIsLoggedAndStops)
{
    TempProgramDir home;
    home.writeFile(QStringLiteral("VESK/VESK.ini"), "");
    home.writeFile(QStringLiteral("VESK/TEMP/de_outro.txt"), "x");
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    FalhaInicio falha = FalhaInicio::Nenhuma;
    // An empty VESK.ini and no database file make startup fail with FalhaInicio::Erro, after
    // writing LogErro.log in the home directory.
    EXPECT_FALSE(IniciarAplicacao({}, &falha));
    EXPECT_EQ(falha, FalhaInicio::Erro);
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("LogErro.log"))));
    ASSERT_EQ(presenter.systemErrors.size(), 1u);
    EncerrarAplicacao();
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("VESK/TEMP/de_outro.txt"))));
}

TEST(Registro, ValuesComeFromTheSettingsFileAndMissingOnesAreEmpty)
{
    TempProgramDir home;
    home.writeFile(QStringLiteral("reg.ini"), "[Ambiente]\nCaminho=/opt/ktz\n");
    Registro::DefinirArquivo(home.path(QStringLiteral("reg.ini")));
    // The group is named with a trailing backslash. One value comes back per name, in order, and a
    // missing name gives an empty string.
    EXPECT_EQ(Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho"), QStringLiteral("Outro")}),
              (QStringList{QStringLiteral("/opt/ktz"), QString()}));
    EXPECT_EQ(Registro::LerRegistro(QStringLiteral("NaoExiste\\"), {QStringLiteral("Caminho")}), QStringList{QString()});
    // Clearing the file makes later tests fall back to the default lookup.
    Registro::DefinirArquivo(QString());
}

TEST(Registro, AFileUnderTheProgramDirectoryServesWhenNoneIsNamed)
{
    TempProgramDir home;
    // The variable is saved and removed so that the file under VESK is the only source; it is
    // restored at the end.
    const QByteArray antes = qgetenv("TOLV_REGISTRY");
    qunsetenv("TOLV_REGISTRY");
    home.writeFile(QStringLiteral("VESK/KTZ.ini"), "[Ambiente]\nCaminho=/srv/modulo\n");
    EXPECT_EQ(Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}),
              QStringList{QStringLiteral("/srv/modulo")});
    home.writeFile(QStringLiteral("outro.ini"), "[Ambiente]\nCaminho=/opt/outro\n");
    qputenv("TOLV_REGISTRY", home.path(QStringLiteral("outro.ini")).toUtf8());  // the variable comes first
    EXPECT_EQ(Registro::LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}),
              QStringList{QStringLiteral("/opt/outro")});
    if (antes.isNull())
        qunsetenv("TOLV_REGISTRY");
    else
        qputenv("TOLV_REGISTRY", antes);
}

TEST(Registro, ScratchDirectoryOfTheModule)
{
    TempProgramDir home;
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    auto db = OpenEmptyDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")));
    // An empty message table gives the message lookup somewhere to read from.
    db->Executar(QStringLiteral("CREATE TABLE SFGTBT13_MENSAGEM_SISTEMA (NU_MENSAGEM INTEGER, DE_MENSAGEM VARCHAR(9))"));
    TUtilitarios::Instancia().DefinirBanco(db.get());

    home.writeFile(QStringLiteral("reg.ini"), "[Ambiente]\nCaminho=\n");
    Registro::DefinirArquivo(home.path(QStringLiteral("reg.ini")));
    // An empty Caminho gives no directory and shows one message carrying the "RA" prefix that was
    // passed in.
    EXPECT_EQ(TUtilitarios::Instancia().DiretorioTemporarioVelnora(QStringLiteral("RA")), QString());
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].texto.contains(QStringLiteral("RA0227")));

    home.writeFile(QStringLiteral("reg.ini"), QStringLiteral("[Ambiente]\nCaminho=%1\n").arg(home.path(QStringLiteral("ktz"))).toUtf8());
    const QString dir = TUtilitarios::Instancia().DiretorioTemporarioVelnora(QStringLiteral("RA"));
    // With Caminho set, the scratch directory is Caminho/VESK/TEMP, and it is created.
    EXPECT_EQ(dir, home.path(QStringLiteral("ktz/VESK/TEMP")));
    EXPECT_TRUE(QDir(dir).exists());
    Registro::DefinirArquivo(QString());
    // Both globals are reset so that later tests do not read this directory or this bank.
    TUtilitarios::Instancia().DefinirBanco(nullptr);
}

} // namespace
