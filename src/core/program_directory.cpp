/*
 * Resolves the program directory and the fixed paths under it, and empties directories without
 * following symbolic links. root() checks an override set by setRoot under a mutex, then the
 * TOLV_HOME variable, then the executable's directory, then the working directory. Every path
 * helper joins a fixed relative path onto root() at each call, so a later setRoot changes what
 * they return. EsvaziarDiretorioTemporario resolves the temp directory through the same root and
 * passes it to EsvaziarDiretorio only after checking that it canonically lies at VESK/TEMP under
 * the canonical root.
 */
#include "program_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolv {

namespace {
QMutex mutex;
QString overrideRoot;
}

namespace ProgramDirectory {

void setRoot(const QString &p)
{
    QMutexLocker lock(&mutex);
    // Stored as an absolute path so a relative override keeps naming the same directory if the
    // working directory changes later; an empty path clears the override.
    overrideRoot = p.isEmpty() ? QString() : QDir(p).absolutePath();
}

QString root()
{
    {
        QMutexLocker lock(&mutex);
        if (!overrideRoot.isEmpty())
            return overrideRoot;
    }
    const QString env = qEnvironmentVariable("TOLV_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // Without a QCoreApplication instance the executable's directory cannot be asked for, so the
    // working directory is the last fallback.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString path(const QString &relative) { return QDir(root()).filePath(relative); }

QString configFile() { return path(QStringLiteral("VESK/VESK.ini")); }
QString databaseFile() { return path(QStringLiteral("VESK/BD/TOLV.FDB")); }
QString tempDir() { return path(QStringLiteral("VESK/TEMP")); }
QString engineLockDir() { return path(QStringLiteral("VESK/LOCK")); }
QString errorLog() { return path(QStringLiteral("LogErro.log")); }
QString sqlLog() { return path(QStringLiteral("VESKBD.log")); }

} // namespace ProgramDirectory

void EsvaziarDiretorio(const QString &dir)
{
    const QByteArray caminho = QFile::encodeName(dir);
    struct stat st {};
    // lstat examines a link at dir itself, so a link to a directory fails the S_ISDIR test below
    // and nothing is deleted. Only a missing path is created; any other lstat error returns
    // without touching anything.
    if (lstat(caminho.constData(), &st) != 0) {
        if (errno == ENOENT)
            QDir().mkpath(dir);
        return;
    }
    if (!S_ISDIR(st.st_mode))
        return;
    // Opened without following a link, then every entry removed relative to that
    // descriptor: nothing swapped in meanwhile can redirect the deletion.
    const int fd = open(caminho.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *d = fdopendir(fd);
    if (!d) {
        close(fd);
        return;
    }
    while (const dirent *e = readdir(d)) {
        const char *nome = e->d_name;
        if (nome[0] == '.' && (nome[1] == 0 || (nome[1] == '.' && nome[2] == 0)))
            continue;
        struct stat entrada {};
        // Entries that cannot be examined are skipped, and so are sub-directories. A link reports
        // its own type here, so unlinkat removes the link rather than its target.
        if (fstatat(fd, nome, &entrada, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(entrada.st_mode))
            continue;
        unlinkat(fd, nome, 0);
    }
    closedir(d);
}

void EsvaziarDiretorioTemporario()
{
    const QString temp = ProgramDirectory::tempDir();
    const QFileInfo info(temp);
    if (!info.exists() && !info.isSymLink()) {
        QDir().mkpath(temp);
        return;
    }
    const QString raiz = QFileInfo(ProgramDirectory::root()).canonicalFilePath();
    // Example: with root /opt/tolv and VESK a link to /tmp/x, the canonical temp path is
    // /tmp/x/TEMP, which differs from /opt/tolv/VESK/TEMP, so nothing is emptied.
    if (info.isSymLink() || raiz.isEmpty()
        || info.canonicalFilePath() != QDir(raiz).filePath(QStringLiteral("VESK/TEMP")))
        return;
    EsvaziarDiretorio(temp);
}

} // namespace tolv
