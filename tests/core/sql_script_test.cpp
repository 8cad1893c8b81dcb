// Scripts of statements: whoever runs one owns its transaction.

#include "support/test_support.h"

#include "core/errors.h"
#include "core/sql_script.h"
#include "core/transaction_guard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolv;
using namespace tolv::test;

namespace {

TEST(ScriptSql, TransactionControlAndTerminatorStatementsAreRefused)
{
    struct Caso {
        const char *script;
        const char *proibido;  // empty: the script may run
    };
    const Caso casos[] = {
        {"INSERT INTO T VALUES (1); COMMIT; INSERT INTO T VALUES (2)", "COMMIT"},
        {"commit work", "commit work"},
        {"COMMIT RETAIN", "COMMIT RETAIN"},
        {"  rollback ;", "rollback"},
        {"ROLLBACK WORK", "ROLLBACK WORK"},
        {"set\ntransaction read committed", "set\ntransaction read committed"},
        {"SET TERM ^ ;", "SET TERM ^"},
        {"SAVEPOINT a; ROLLBACK TO SAVEPOINT a; ROLLBACK WORK TO a; RELEASE SAVEPOINT a", ""},
        {"INSERT INTO T (COMMITTED) VALUES ('COMMIT'); UPDATE T SET ROLLBACK_X = 1", ""},
        {"-- COMMIT\nINSERT INTO T VALUES (1) /* ROLLBACK; */", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(ComandoProibidoEmScript(DividirScriptSql(QString::fromUtf8(c.script))), QString::fromUtf8(c.proibido));
    }
}

// A COMMIT inside the caller's transaction used to end it under the caller, whose
// next statement then ran on a transaction that no longer existed (a crash).
TEST(ScriptSql, ARefusedScriptRunsNothing)
{
    QTemporaryDir dir;
    auto db = OpenEmptyDatabase(dir.filePath(QStringLiteral("s.fdb")));
    db->Executar(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    {
        TransactionGuard transacao(*db);
        EXPECT_THROW(ExecutarScriptSql(*db, QStringLiteral("INSERT INTO T VALUES (1); COMMIT; INSERT INTO T VALUES (2);")),
                     Error);
        EXPECT_TRUE(db->EmTransacao());
        ExecutarScriptSql(*db, QStringLiteral("INSERT INTO T VALUES (3);"));
        transacao.Commit();
    }
    EXPECT_EQ(db->Abrir(QStringLiteral("SELECT COUNT(*), MIN(A) FROM T"))->field(0).toInt64(), 1);
    EXPECT_EQ(db->Abrir(QStringLiteral("SELECT MIN(A) FROM T"))->field(0).toInt64(), 3);
}

} // namespace
