/*
 * Splits an SQL script into statements and runs them through a TDBUtils connection.
 * DividirScriptSql scans one character at a time. It copies quoted text whole, so a ";" or a
 * comment marker inside quotes is not treated as syntax, and it replaces each comment with
 * whitespace. ExecutarScriptSql checks the whole list with ComandoProibidoEmScript before running
 * the first statement, so a refused statement means nothing is executed at all.
 */
#include "sql_script.h"

#include "errors.h"

#include <QRegularExpression>

namespace tolv {

QStringList DividirScriptSql(const QString &script)
{
    QStringList out;
    QString cur;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a literal or quoted name runs to its closing quote; a doubled quote stays inside
            cur += c;
            for (++i; i < n; ++i) {
                cur += script.at(i);
                if (script.at(i) == c) {
                    // A doubled quote ('' inside a literal) is copied and the scan stays inside
                    // the quotes. A quote that is never closed runs to the end of the script.
                    if (i + 1 < n && script.at(i + 1) == c) {
                        cur += script.at(++i);
                        continue;
                    }
                    break;
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            // The scan stops on the newline, and the outer loop's ++i skips it; the newline
            // appended below stands in for the whole comment, so the next line does not join the
            // text before the comment.
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            cur += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QString ComandoProibidoEmScript(const QStringList &comandos)
{
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    for (const QString &c : comandos) {
        const QStringList p = c.toUpper().split(espacos, Qt::SkipEmptyParts);
        const QString a = p.value(0), b = p.value(1);
        // ROLLBACK TO and ROLLBACK WORK TO only undo work back to a savepoint inside the caller's
        // transaction, so they are allowed. A plain ROLLBACK or ROLLBACK WORK is refused.
        const bool rollbackParaSavepoint = b == QLatin1String("TO") || (b == QLatin1String("WORK") && p.value(2) == QLatin1String("TO"));
        if (a == QLatin1String("COMMIT") || (a == QLatin1String("ROLLBACK") && !rollbackParaSavepoint)
            || (a == QLatin1String("SET") && (b == QLatin1String("TRANSACTION") || b == QLatin1String("TERM"))))
            return c;
    }
    return {};
}

void ExecutarScriptSql(TDBUtils &banco, const QString &script)
{
    const QStringList comandos = DividirScriptSql(script);
    const QString proibido = ComandoProibidoEmScript(comandos);
    if (!proibido.isEmpty())
        throw Error(QStringLiteral("comando não permitido num script: \"%1\" (o script roda numa só transação, "
                                   "aberta e encerrada pelo programa; os comandos terminam em \";\")")
                        .arg(proibido.simplified().left(80)));
    for (const QString &stmt : comandos)
        banco.Executar(stmt);
}

} // namespace tolv
