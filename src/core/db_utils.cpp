/*
 * Holds the process-wide connection pointer and the parts of TDBUtils shared by every connection
 * type: the default refusal to prepare statements, disconnection and the SQL trace. GravarLog
 * builds each entry with MontarEntradaLogSql and appends it to the log file.
 */
#include "db_utils.h"

#include "active_window.h"
#include "errors.h"

#include <QFile>
#include <atomic>

namespace tolv {

namespace {
std::atomic<TDBUtils *> g_instancia{nullptr};
}

TDBUtils *TDBUtils::Instancia() { return g_instancia.load(); }
void TDBUtils::DefinirInstancia(TDBUtils *db) { g_instancia.store(db); }

// Default for connections without prepared statements: it always raises, so callers of Preparar
// must be ready for DatabaseError.
std::unique_ptr<ComandoPreparado> TDBUtils::Preparar(const QString &)
{
    throw DatabaseError(QStringLiteral("Esta conexão não prepara comandos"));
}

void TDBUtils::Desconectar()
{
    // Rolling back first means disconnecting never commits pending work.
    if (EmTransacao())
        Rollback();
    Conectado = false;
}

QString MontarEntradaLogSql(const QString &tituloJanela, const QString &dataHora,
                            const QString &texto, const QString *mensagemErro)
{
    QString e;
    e += QStringLiteral("\r\n");
    e += tituloJanela + QStringLiteral("\r\n");
    e += dataHora + QStringLiteral(" ----------------------\r\n");
    e += texto + QStringLiteral("\r\n");
    if (mensagemErro) {
        e += QStringLiteral("ERRO              ----------------------\r\n");
        e += *mensagemErro + QStringLiteral("\r\n");
    } else {
        e += QStringLiteral("SUCESSO             ----------------------\r\n");
    }
    e += QStringLiteral("\r\n");
    return e;
}

void TDBUtils::GravarLog(const QString &texto, const std::exception *erro)
{
    // A null erro marks the entry as SUCESSO; otherwise the exception text goes under ERRO.
    const QString msg = erro ? QString::fromUtf8(erro->what()) : QString();
    const QString entry = MontarEntradaLogSql(
        ActiveWindow::get().caption,
        FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DateTime::currentDateTime()),
        texto, erro ? &msg : nullptr);
    // An empty CaminhoLogSql falls back to a relative name, resolved against the working
    // directory.
    QFile f(CaminhoLogSql.isEmpty() ? QStringLiteral("VESKBD.log") : CaminhoLogSql);
    // A log that cannot be opened raises Error, interrupting the statement's caller.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Não foi possível gravar o log de SQL em %1: %2")
                        .arg(f.fileName(), f.errorString()));
    f.write(entry.toUtf8());
}

} // namespace tolv
