#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tolv::cli {

// What every command gets: its own arguments and the two output streams.
struct Context {
    QStringList args;
    QTextStream &out;
    QTextStream &err;
};

// Failure of a command: printed as "tolv-cli: <message>", exit status 1.
struct CliError {
    QString message;
};

// Opens the program directory's database and settings (the same start-up the
// desktop program runs); throws CliError when it cannot, saying so when another
// program holds the database. Commands use Sessao, which also shuts down.
void IniciarOuFalhar();

// A file a command reads must be a regular file (a FIFO or a device would block
// or never end) of at most `limite` bytes: its absolute path, else CliError.
QString ArquivoDeEntrada(const QString &caminho, qint64 limite);
// Its content, with the same checks, never reading more than `limite` bytes.
QByteArray LerArquivoDeEntrada(const QString &caminho, qint64 limite);

// One per command that uses the database: starts the program as IniciarOuFalhar
// does and shuts it down (scratch emptied, rollback, disconnect) however the
// command ends, by return or by exception.
class Sessao {
public:
    Sessao();
    ~Sessao();
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;
};

} // namespace tolv::cli
