/*
 * Creates a new database file and fills it from SQL scripts bundled as Qt resources. Scripts are
 * taken from the schema and data resource folders in file-name order. Schema scripts run one by
 * one, each outside any transaction. All data scripts then run in a single transaction that is
 * committed at the end. Creation refuses a path that already exists, and it deletes the new file
 * if connecting or installing throws.
 */
#include "banco_novo.h"

#include "core/aplicacao.h"
#include "core/errors.h"
#include "core/ibx_utils.h"
#include "core/sql_script.h"
#include "core/transaction_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolv {

namespace {

QStringList scriptsIn(const QString &dir)
{
    QStringList out;
    // Only files matching *.sql are listed, sorted by name, so run order follows file names. A
    // missing folder gives an empty list and runs nothing.
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &n : names)
        out << dir + QLatin1Char('/') + n;
    return out;
}

QString readScript(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Script %1 não encontrado").arg(path));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList ScriptsEstrutura() { return scriptsIn(QStringLiteral(":/sql/schema")); }
QStringList ScriptsDados() { return scriptsIn(QStringLiteral(":/sql/data")); }

void InstalarEstrutura(TDBUtils &banco)
{
    // DDL commits statement by statement: a table must exist before data goes in.
    for (const QString &s : ScriptsEstrutura())
        ExecutarScriptSql(banco, readScript(s));
    // Commit is reached only when every data script ran without throwing.
    TransactionGuard transacao(banco);
    for (const QString &s : ScriptsDados())
        ExecutarScriptSql(banco, readScript(s));
    transacao.Commit();
}

void CriarBancoDados(const QString &caminho)
{
    if (QFile::exists(caminho))
        throw Error(QStringLiteral("O banco de dados %1 já existe").arg(caminho));
    // Creates any missing parent folders, because the database engine only creates the file
    // itself.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    TIbxUtils::CriarBanco(caminho, kUsuarioBanco, kSenhaBanco);
    try {
        TIbxUtils banco;
        banco.CaminhoBanco = caminho;
        banco.Usuario = kUsuarioBanco;
        banco.Senha = kSenhaBanco;
        banco.Conectar();
        InstalarEstrutura(banco);
        banco.Fechar();
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
}

} // namespace tolv
