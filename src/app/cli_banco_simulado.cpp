// bank: the simulated bank seen from the command line: its mailbox, what it
// answers to a sent rescission file, and the failures a test wants scripted.

#include "cli_commands.h"

#include "core/configuracao.h"
#include "core/program_directory.h"
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/gerador_retorno.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace tolv::cli {

namespace {

// The largest file accepted as the sent rescission file (512 MiB). A path to a larger regular file
// is refused before the bank functions read it.
constexpr qint64 kLimiteEnviado = 512LL * 1024 * 1024;

// Thrown alone when a subcommand gets the wrong number of arguments. It is added after the message
// for an unknown option or an option with no value.
const QString kUso = QStringLiteral(
    "uso: tolv-cli bank process [ARQUIVO] [--banco NNN] [--agencia NNNNN] [--arrecadacao DD/MM/AAAA] "
    "[--processamento DD/MM/AAAA]\n"
    "     tolv-cli bank keys [ARQUIVO]\n"
    "     tolv-cli bank balances [ARQUIVO] [--saldo VALOR] [--gravacao DD/MM/AAAA]\n"
    "     tolv-cli bank reject [ARQUIVO] [--motivo NN]\n"
    "     tolv-cli bank status CHAMADA CODIGO   (CHAMADA: send, receive, list, fetch, remove, certificate)\n"
    "     tolv-cli bank list");

// The simulated bank of this program directory, as VESK.ini places it.
banco::BancoSimulado Banco()
{
    // The configuration starts default-constructed, and the ini is applied only when it opens. A
    // missing or unreadable VESK.ini therefore still yields a folder, derived from those values
    // and the program root, with no error.
    Configuracao cfg;
    QFile ini(ProgramDirectory::configFile());
    if (ini.open(QIODevice::ReadOnly))
        AplicarLinhasConfiguracao(DividirLinhas(QString::fromUtf8(ini.readAll())), cfg);
    return banco::BancoSimulado(banco::PastaBancoSimulado(cfg, ProgramDirectory::root()));
}

// Parses the text strictly as dd/MM/yyyy. Any text that is not a real date is refused with the
// option name and the text it was given.
QDate Data(const QString &texto, const QString &opcao)
{
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw CliError{QStringLiteral("%1 %2: data inválida (DD/MM/AAAA)").arg(opcao, texto)};
    return d;
}

// The optional sent file, checked as every input file; empty: the latest sent.
QString Enviado(const QStringList &posicionais)
{
    // The callers that parse options pass only the positional arguments, so what remains here is
    // at most one file name. `keys` passes its arguments unfiltered, so an option given to it
    // counts as a file name.
    if (posicionais.size() > 1)
        throw CliError{kUso};
    // A given path goes through ArquivoDeEntrada, so it is returned absolute and must be a regular
    // file within kLimiteEnviado.
    return posicionais.isEmpty() ? QString() : ArquivoDeEntrada(posicionais.first(), kLimiteEnviado);
}

void Relatar(Context &c, const banco::ResultadoDeposito &r, const QString &tipo, const banco::BancoSimulado &b)
{
    // A deposit that reports an error becomes a CliError carrying that text, and nothing is
    // printed. On success it prints the sent file, the message and the mailbox folder caixa/<tipo>
    // under the bank folder.
    if (!r.Erro.isEmpty())
        throw CliError{r.Erro};
    c.out << "enviado:   " << r.ArquivoEnviado << "\n"
          << "mensagem " << r.IdMensagem << " na caixa " << tipo << ": " << r.Nome << " (" << r.Empregadores
          << " empregador(es), " << r.Trabalhadores << " trabalhador(es))\n"
          << "pasta:     " << QDir(b.Pasta()).filePath(QStringLiteral("caixa/") + tipo) << "\n";
}

// Any argument starting with "--" takes the next argument as its value, and everything else is
// positional. Options that are not given leave the DadosProcessamento fields as they were
// constructed.
int Processar(Context &c, const QStringList &args)
{
    banco::DadosProcessamento dados;
    QStringList posicionais;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            posicionais << a;
            continue;
        }
        // An option with nothing after it is refused rather than read past the end of the list.
        if (i + 1 >= args.size())
            throw CliError{QStringLiteral("%1 sem valor\n%2").arg(a, kUso)};
        // The pre-increment uses up the value, so it is not also taken as a positional argument. A
        // value that itself starts with "--" is still taken as the value.
        const QString valor = args.at(++i);
        if (a == QLatin1String("--banco"))
            dados.Banco = valor;
        else if (a == QLatin1String("--agencia"))
            dados.Agencia = valor;
        else if (a == QLatin1String("--arrecadacao"))
            dados.DataArrecadacao = Data(valor, a);
        else if (a == QLatin1String("--processamento"))
            dados.DataProcessamento = Data(valor, a);
        else
            throw CliError{QStringLiteral("opção desconhecida %1\n%2").arg(a, kUso)};
    }
    // The bank folder is resolved only after every option has parsed, so a bad option fails
    // without reading the ini.
    banco::BancoSimulado b = Banco();
    Relatar(c, banco::DepositarRetornoProcessado(b, Enviado(posicionais), dados), QStringLiteral("GRP"), b);
    return 0;
}

int Chaves(Context &c, const QStringList &args)
{
    banco::BancoSimulado b = Banco();
    Relatar(c, banco::DepositarChavesIdentificacao(b, Enviado(args)), QStringLiteral("GRR"), b);
    return 0;
}

qint64 Centavos(const QString &texto)
{
    // Example: "1.234,56" gives 123456 cents. Text in any other form becomes a usage error that
    // names --saldo.
    const auto lido = LerValorDigitado(texto);
    if (!lido)
        throw CliError{QStringLiteral("--saldo %1: valor inválido (ex.: 1.234,56)").arg(texto)};
    return lido->centavos();
}

int Saldos(Context &c, const QStringList &args)
{
    banco::DadosSaldo dados;
    QStringList posicionais;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            posicionais << a;
            continue;
        }
        if (i + 1 >= args.size())
            throw CliError{QStringLiteral("%1 sem valor\n%2").arg(a, kUso)};
        const QString valor = args.at(++i);
        if (a == QLatin1String("--saldo"))
            dados.SaldoCentavos = Centavos(valor);
        else if (a == QLatin1String("--gravacao"))
            dados.Gravacao = Data(valor, a);
        else
            throw CliError{QStringLiteral("opção desconhecida %1\n%2").arg(a, kUso)};
    }
    // The sent file is checked before the database is opened, so a bad path fails without starting
    // the application.
    const QString pedido = Enviado(posicionais);
    // The registered names make the bank's lines acceptable; without the
    // database the names stay blank, and the user is told.
    std::optional<Sessao> sessao;
    // The session is optional: if starting fails with a CliError, the deposit still runs with
    // blank names and a warning. If it starts, it stays open until the function returns, which
    // covers the deposit below. Only CliError is caught, so other exceptions pass through.
    try {
        sessao.emplace();
        dados.NomeTrabalhador = banco::NomeTrabalhadorCadastrado();
    } catch (const CliError &e) {
        c.err << "aviso: " << e.message << "; os nomes dos trabalhadores ficam em branco\n";
    }
    banco::BancoSimulado b = Banco();
    Relatar(c, banco::DepositarSaldos(b, pedido, dados), QStringLiteral("GRS"), b);
    return 0;
}

// The reason defaults to "01" and is passed on as typed, without checks here. The option name is
// checked before its value, so an unknown option is reported even when it is last. The report is
// printed here because it counts guides and names the reason.
int Rejeitar(Context &c, const QStringList &args)
{
    QString motivo = QStringLiteral("01");
    QStringList posicionais;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            posicionais << a;
            continue;
        }
        if (a != QLatin1String("--motivo"))
            throw CliError{QStringLiteral("opção desconhecida %1\n%2").arg(a, kUso)};
        if (i + 1 >= args.size())
            throw CliError{QStringLiteral("%1 sem valor\n%2").arg(a, kUso)};
        motivo = args.at(++i);
    }
    banco::BancoSimulado b = Banco();
    const banco::ResultadoDeposito r = banco::DepositarReenvioRejeitado(b, Enviado(posicionais), motivo);
    if (!r.Erro.isEmpty())
        throw CliError{r.Erro};
    c.out << "enviado:   " << r.ArquivoEnviado << "\n"
          << "mensagem " << r.IdMensagem << " na caixa GRP: " << r.Nome << " (" << r.Empregadores
          << " guia(s), motivo " << motivo << ")\n";
    return 0;
}

int Status(Context &c, const QStringList &args)
{
    if (args.size() != 2)
        throw CliError{kUso};
    bool ok = false;
    // The code must parse as an integer, and a negative number is accepted. Example: "send 500"
    // makes the next send call of the simulated bank answer 500.
    const int codigo = args.at(1).toInt(&ok);
    if (!ok)
        throw CliError{QStringLiteral("código \"%1\" não é um número").arg(args.at(1))};
    // The call name must be one of the bank's own list, and the error message lists the valid
    // names.
    if (!banco::BancoSimulado::Chamadas().contains(args.first()))
        throw CliError{QStringLiteral("chamada \"%1\" desconhecida: use %2")
                           .arg(args.first(), banco::BancoSimulado::Chamadas().join(QStringLiteral(", ")))};
    banco::BancoSimulado b = Banco();
    // A false result means the control file could not be written, and the message names the
    // controle folder under the bank folder.
    if (!b.DefinirStatus(args.first(), codigo))
        throw CliError{QStringLiteral("não foi possível gravar em %1").arg(QDir(b.Pasta()).filePath(QStringLiteral("controle")))};
    c.out << "a próxima chamada " << args.first() << " do banco simulado responde " << codigo << "\n";
    return 0;
}

// Lists without changing anything. It prints each mailbox with its messages and their count, then
// the last sent file. Last come the call statuses waiting in controle/<call>.status.
int Listar(Context &c, const QStringList &args)
{
    if (!args.isEmpty())
        throw CliError{kUso};
    const banco::BancoSimulado b = Banco();
    c.out << "banco simulado: " << b.Pasta() << "\n";
    int total = 0;
    for (const QString &tipo : banco::BancoSimulado::TiposCaixa()) {
        const auto mensagens = b.Mensagens(tipo);
        c.out << tipo << ": " << mensagens.size() << " mensagem(ns)\n";
        for (const auto &m : mensagens)
            c.out << "  " << m.Id << "  " << m.Gerado.toString(QStringLiteral("dd/MM/yyyy")) << "  " << m.Nome << "\n";
        total += int(mensagens.size());
    }
    const QString ultimo = b.UltimoEnviado();
    c.out << "último arquivo rescisório enviado: " << (ultimo.isEmpty() ? QStringLiteral("(nenhum)") : ultimo) << "\n";
    for (const QString &chamada : banco::BancoSimulado::Chamadas()) {
        QFile f(QDir(b.Pasta()).filePath(QStringLiteral("controle/%1.status").arg(chamada)));
        // A call with no status file, or one that cannot be opened, is left out. Only the first 32
        // bytes are shown, with spaces trimmed.
        if (f.open(QIODevice::ReadOnly))
            c.out << "próxima chamada " << chamada << " responde " << QString::fromUtf8(f.read(32).trimmed()) << "\n";
    }
    return 0;
}

int cmdBank(Context &c)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the usage
    // error.
    const QString sub = c.args.value(0);
    const QStringList resto = c.args.mid(1);
    if (sub == QLatin1String("process"))
        return Processar(c, resto);
    if (sub == QLatin1String("keys"))
        return Chaves(c, resto);
    if (sub == QLatin1String("balances"))
        return Saldos(c, resto);
    if (sub == QLatin1String("reject"))
        return Rejeitar(c, resto);
    if (sub == QLatin1String("status"))
        return Status(c, resto);
    if (sub == QLatin1String("list"))
        return Listar(c, resto);
    throw CliError{kUso};
}

} // namespace

// A single `bank` entry; Commands() appends this group to the table.
std::vector<Command> ComandosBancoSimulado()
{
    return {
        {"bank", "process|keys|balances|reject|status|list ...",
         "banco simulado: gera retornos de um arquivo enviado, programa falhas, lista a caixa postal", cmdBank},
    };
}

} // namespace tolv::cli
