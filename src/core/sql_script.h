#pragma once

#include "db_utils.h"

#include <QString>
#include <QStringList>

namespace tolv {

// Splits an SQL script into statements at each ";" that is outside a string
// literal, a quoted identifier and a comment. Comments are dropped, blank
// statements skipped.
QStringList DividirScriptSql(const QString &script);

// The first statement a script may not hold, or an empty text: whoever runs the
// script owns its transaction, so COMMIT, ROLLBACK (but ROLLBACK TO a savepoint)
// and SET TRANSACTION are refused, and so is SET TERM: statements end at ";".
QString ComandoProibidoEmScript(const QStringList &comandos);

// Runs every statement of the script in order through Executar (so each runs in
// the caller's transaction when one is open, else on its own). A script holding a
// refused statement (ComandoProibidoEmScript) throws Error before anything runs.
void ExecutarScriptSql(TDBUtils &banco, const QString &script);

} // namespace tolv
