// The scratch directory is emptied at every start and exit: only its own files,
// never through a link and never outside the program directory.

#include "support/test_support.h"

#include "core/aplicacao.h"
#include "core/program_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

// Writes one byte. An ASSERT here returns only from this helper if the file cannot be opened.
void Escrever(const QString &caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Every case ends with the outside folder's files in place.
TEST(DiretorioTemporario, EmptiedWithoutFollowingLinks)
{
    // Path of the scratch directory inside a given program directory.
    const auto temp = [](const TempProgramDir &h) { return h.path(QStringLiteral("VESK/TEMP")); };
    struct Caso {
        const char *nome;
        std::function<void(const TempProgramDir &home, const QString &fora)> preparar;
    };
    // The first two cases replace TEMP, or VESK above it, with a link. Through the VESK link,
    // VESK/TEMP resolves to the outside folder's own TEMP, which must keep its file. The third
    // case puts a file link and a folder link inside a real TEMP.
    const Caso casos[] = {
        {"TEMP is a link to a folder outside",
         [&](const TempProgramDir &h, const QString &fora) {
             QDir(temp(h)).removeRecursively();
             ASSERT_TRUE(QFile::link(fora, temp(h)));
         }},
        {"VESK is a link to a folder outside",
         [&](const TempProgramDir &h, const QString &fora) {
             QDir(h.path(QStringLiteral("VESK"))).removeRecursively();
             ASSERT_TRUE(QFile::link(fora, h.path(QStringLiteral("VESK"))));
         }},
        {"links inside TEMP go, their targets stay",
         [&](const TempProgramDir &h, const QString &fora) {
             Escrever(temp(h) + QStringLiteral("/proprio.txt"));
             ASSERT_TRUE(QFile::link(fora + QStringLiteral("/dados.txt"), temp(h) + QStringLiteral("/atalho.txt")));
             ASSERT_TRUE(QFile::link(fora, temp(h) + QStringLiteral("/pasta")));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The outside folder has a file at its top and one under TEMP, so that the link at either
        // level leads to a file that has to survive.
        QTemporaryDir fora;
        Escrever(fora.filePath(QStringLiteral("dados.txt")));
        ASSERT_TRUE(QDir().mkpath(fora.filePath(QStringLiteral("TEMP"))));
        Escrever(fora.filePath(QStringLiteral("TEMP/dados.txt")));
        TempProgramDir home;
        c.preparar(home, fora.path());
        EsvaziarDiretorioTemporario();
        EXPECT_TRUE(QFile::exists(fora.filePath(QStringLiteral("dados.txt"))));
        EXPECT_TRUE(QFile::exists(fora.filePath(QStringLiteral("TEMP/dados.txt"))));
        // proprio.txt exists only in the third case; the other two cases meet this check
        // trivially.
        EXPECT_FALSE(QFile::exists(temp(home) + QStringLiteral("/proprio.txt")));
        EXPECT_FALSE(QFileInfo(temp(home) + QStringLiteral("/atalho.txt")).isSymLink());
    }
}

// Files are removed even when their names start with a dot, subdirectories keep their contents,
// and a missing TEMP is created again.
TEST(DiretorioTemporario, OwnFilesGoSubdirectoriesStayMissingOneIsCreated)
{
    TempProgramDir home;
    const QString temp = home.path(QStringLiteral("VESK/TEMP"));
    Escrever(temp + QStringLiteral("/a.txt"));
    Escrever(temp + QStringLiteral("/.oculto"));
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("/sub")));
    Escrever(temp + QStringLiteral("/sub/b.txt"));
    EsvaziarDiretorioTemporario();
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("/a.txt")));
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("/.oculto")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/sub/b.txt")));

    QDir(temp).removeRecursively();
    EsvaziarDiretorioTemporario();
    EXPECT_TRUE(QDir(temp).exists());
}

// The shutdown every command runs at exit leaves a linked folder alone.
TEST(DiretorioTemporario, ShutdownLeavesALinkedFolderAlone)
{
    QTemporaryDir fora;
    Escrever(fora.filePath(QStringLiteral("dados.txt")));
    TempProgramDir home;
    // An empty database and an empty ini give IniciarAplicacao enough to start, so that the exit
    // path runs.
    OpenEmptyDatabase(home.path(QStringLiteral("VESK/BD/TOLV.FDB")))->Fechar();
    home.writeFile(QStringLiteral("VESK/VESK.ini"), "");
    QDir(home.path(QStringLiteral("VESK/TEMP"))).removeRecursively();
    ASSERT_TRUE(QFile::link(fora.path(), home.path(QStringLiteral("VESK/TEMP"))));
    RecordingPresenter presenter;
    PresenterScope scope(&presenter);
    ASSERT_TRUE(IniciarAplicacao());
    EncerrarAplicacao();
    EXPECT_TRUE(QFile::exists(fora.filePath(QStringLiteral("dados.txt"))));
}

} // namespace
