/*
 * Reads settings of the communication module from the Windows registry or from an INI file, and
 * chooses the source again on every read. abrir takes the path set by DefinirArquivo, then
 * TOLV_REGISTRY, then VESK/KTZ.ini under the program directory when that is a file. With none of
 * these it opens the native registry key on Windows, or the system-scope INI elsewhere.
 * LerRegistro maps a backslash subkey onto a QSettings group and reads the requested names from
 * it.
 */
#include "registro.h"

#include "program_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <memory>

namespace tolv::Registro {

namespace {
QMutex mutex;
QString arquivo;

std::unique_ptr<QSettings> abrir()
{
    QString path;
    {
        QMutexLocker lock(&mutex);
        path = arquivo;
    }
    if (path.isEmpty())
        path = qEnvironmentVariable("TOLV_REGISTRY");
    if (path.isEmpty() && QFileInfo(ProgramDirectory::path(QStringLiteral("VESK/KTZ.ini"))).isFile())
        path = ProgramDirectory::path(QStringLiteral("VESK/KTZ.ini"));
#ifdef Q_OS_WIN
    if (path.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ORBEL\\KTZ"),
                                           QSettings::NativeFormat);
#endif
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                           QStringLiteral("ORBEL"), QStringLiteral("KTZ"));
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
} // namespace

void DefinirArquivo(const QString &caminho)
{
    QMutexLocker lock(&mutex);
    arquivo = caminho;
}

QStringList LerRegistro(const QString &subchave, const QStringList &nomes)
{
    auto settings = abrir();
    QString group = subchave;
    // Trailing separators are dropped and backslashes become slashes, so "Ambiente\" becomes the
    // group Ambiente and "A\B" becomes the nested group A/B.
    while (group.endsWith(QLatin1Char('\\')) || group.endsWith(QLatin1Char('/')))
        group.chop(1);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    settings->beginGroup(group);
    QStringList out;
    for (const QString &n : nomes)
        out << settings->value(n).toString();
    settings->endGroup();
    return out;
}

QString DiretorioTemporarioModulo()
{
    const QString caminho = LerRegistro(QStringLiteral("Ambiente\\"), {QStringLiteral("Caminho")}).value(0);
    if (caminho.trimmed().isEmpty())
        return {};
    const QString dir = QDir(QDir(caminho).filePath(QStringLiteral("VESK"))).filePath(QStringLiteral("TEMP"));
    // Returns the folder when it already exists or mkpath creates it; otherwise returns an empty
    // text.
    return QDir(dir).exists() || QDir().mkpath(dir) ? dir : QString();
}

} // namespace tolv::Registro
