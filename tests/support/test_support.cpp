/*
 * Provides shared test helpers. TempProgramDir creates a VESK tree in a temporary folder and
 * registers it as the program root while it lives. OpenEmptyDatabase and OpenFullDatabase create
 * database files and connect to them. RecordingPresenter captures messages and answers them from a
 * queue, and PresenterScope swaps it in as the global presenter. A full database is a file copy of
 * one template, built once per process under a mutex.
 */
#include "test_support.h"

#include "core/aplicacao.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "registration/banco_novo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <stdexcept>

namespace tolv::test {

TempProgramDir::TempProgramDir()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    // Both subfolders exist before the root is registered.
    QDir().mkpath(path(QStringLiteral("VESK/BD")));
    QDir().mkpath(path(QStringLiteral("VESK/TEMP")));
    ProgramDirectory::setRoot(m_dir.path());
}

// The root is cleared when the folder goes away.
TempProgramDir::~TempProgramDir() { ProgramDirectory::setRoot(QString()); }

QString TempProgramDir::path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

void TempProgramDir::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString p = path(relative);
    // Missing parent folders of the target are created first.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write test file");
    f.write(content);
}

std::unique_ptr<TIbxUtils> OpenDatabase(const QString &path)
{
    auto db = std::make_unique<TIbxUtils>();
    db->CaminhoBanco = path;
    db->Usuario = kUsuarioBanco;
    db->Senha = kSenhaBanco;
    db->Conectar();
    return db;
}

namespace {

// The template is built on the first call only, and the mutex serialises that first build. The
// QTemporaryDir is never deleted, so the file stays available for every later copy.
QString templatePath()
{
    static QMutex mutex;
    static QTemporaryDir *dir = nullptr;
    QMutexLocker lock(&mutex);
    if (!dir) {
        dir = new QTemporaryDir;  // lives until the process ends
        CriarBancoDados(QDir(dir->path()).filePath(QStringLiteral("template.fdb")));
    }
    return QDir(dir->path()).filePath(QStringLiteral("template.fdb"));
}

} // namespace

std::unique_ptr<TIbxUtils> OpenEmptyDatabase(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TIbxUtils::CriarBanco(path, kUsuarioBanco, kSenhaBanco);
    return OpenDatabase(path);
}

std::unique_ptr<TIbxUtils> OpenFullDatabase(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(templatePath(), path))
        throw std::runtime_error("cannot copy the template database");
    // The copy is given owner read and write permission before the connection opens it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return OpenDatabase(path);
}

// Answers are used in queue order from the front. When the queue is empty, the result is the
// default button's.
int RecordingPresenter::mostrar(const MensagemComposta &m, Botoes botoes, Botao padrao)
{
    shown.push_back({m.texto, m.tipo, botoes.emOrdem(), padrao});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    return ResultadoBotao(padrao);
}

void RecordingPresenter::mostrarErroSistema(const QString &texto, const QString &titulo)
{
    systemErrors.emplace_back(texto, titulo);
}

// The previous presenter is saved before the new one is installed. The destructor restores it, so
// scopes can nest.
PresenterScope::PresenterScope(MessagePresenter *p) : m_previous(TUtilitarios::Instancia().Apresentador())
{
    TUtilitarios::Instancia().DefinirApresentador(p);
}

PresenterScope::~PresenterScope() { TUtilitarios::Instancia().DefinirApresentador(m_previous); }

} // namespace tolv::test
