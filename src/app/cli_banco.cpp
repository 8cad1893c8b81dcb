// sql: runs a script of statements against the program's database.

#include "cli_commands.h"

#include "core/aplicacao.h"
#include "core/sql_script.h"
#include "core/transaction_guard.h"


namespace tolv::cli {

namespace {

// A script larger than this is not a fixture or a repair.
constexpr qint64 kLimiteScript = 64 * 1024 * 1024;

int cmdSql(Context &c)
{
    if (c.args.size() != 1)
        throw CliError{QStringLiteral("uso: tolv-cli sql ARQUIVO.sql")};
    const QStringList comandos = DividirScriptSql(QString::fromUtf8(LerArquivoDeEntrada(c.args.first(), kLimiteScript)));
    // The file runs in one transaction of this command's own; statements that
    // would end or replace it are refused before anything runs.
    const QString proibido = ComandoProibidoEmScript(comandos);
    if (!proibido.isEmpty())
        throw CliError{QStringLiteral("nada foi executado: o arquivo contém \"%1\"; ele roda numa só transação, "
                                      "aberta e encerrada por este comando (sem COMMIT, ROLLBACK, SET TRANSACTION "
                                      "nem SET TERM; cada comando termina em \";\")")
                           .arg(proibido.simplified().left(80))};
    Sessao sessao;
    TransactionGuard transacao(*TDBUtils::Instancia());
    try {
        for (const QString &comando : comandos)
            TDBUtils::Instancia()->Executar(comando);
        transacao.Commit();
    } catch (const std::exception &e) {
        throw CliError{QStringLiteral("nada foi gravado: %1").arg(QString::fromUtf8(e.what()))};
    }
    c.out << comandos.size() << " comando(s) executado(s)\n";
    return 0;
}

} // namespace

std::vector<Command> ComandosBanco()
{
    return {
        {"sql", "ARQUIVO.sql", "executa os comandos SQL de um arquivo numa só transação (tudo ou nada)", cmdSql},
    };
}

} // namespace tolv::cli
