// tolv-cli: every capability of TOLV without a window.

#include "cli_commands.h"
#include "cli_presenter.h"
#include "sinais_terminacao.h"

#include "core/aplicacao.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

using namespace tolv;

namespace {

// Writes the global options, then each registered command's name, usage and summary.
void usage(QTextStream &out)
{
    out << "uso: tolv-cli [--home DIR] [--yes|--no] COMANDO [ARGUMENTOS...]\n\n"
        << "  --home DIR   diretório do programa (padrão: $TOLV_HOME, senão o do executável)\n"
        << "  --yes/--no   resposta às perguntas de confirmação (padrão: o botão padrão)\n\n"
        << "comandos:\n";
    for (const auto &c : cli::Commands())
        out << QStringLiteral("  %1 %2\n      %3\n").arg(QLatin1String(c.name), QLatin1String(c.usage),
                                                       QString::fromUtf8(c.summary));
}

} // namespace

// Exit codes are 0 for --help, 2 for a bad option, a missing command or an unknown command, 1 when
// the command throws CliError or std::exception, and otherwise the command's own code.
int main(int argc, char **argv)
{
    // Before any thread exists, so that every thread inherits the blocked signals.
    SinaisTerminacao::Instalar();
    // Reports lay text out with fonts, which need a GUI application; without a
    // display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    auto resposta = CliPresenter::Resposta::Padrao;
    // Global options are read only before the command name, and parsing stops at the first
    // argument not starting with "--". A "--home" with nothing after it is reported as unknown.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--home") && !args.isEmpty()) {
            ProgramDirectory::setRoot(args.takeFirst());
        } else if (opt == QLatin1String("--yes")) {
            resposta = CliPresenter::Resposta::Sim;
        } else if (opt == QLatin1String("--no")) {
            resposta = CliPresenter::Resposta::Nao;
        } else if (opt == QLatin1String("--help")) {
            usage(out);
            return 0;
        } else {
            err << "tolv-cli: opção desconhecida " << opt << "\n";
            usage(err);
            return 2;
        }
    }
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    // Runs after --home has been applied.
    PrepararMotorBanco();

    CliPresenter presenter(resposta);
    // The presenter is a local in main, so it stays installed until main returns.
    TUtilitarios::Instancia().DefinirApresentador(&presenter);

    const QString name = args.takeFirst();
    // The first command whose name matches exactly runs. Its arguments are what is left after the
    // name.
    for (const auto &c : cli::Commands()) {
        if (name != QLatin1String(c.name))
            continue;
        cli::Context ctx{args, out, err};
        try {
            const int rc = c.run(ctx);
            out.flush();
            return rc;
        } catch (const cli::CliError &e) {
            // stdout is flushed before the error is written, so the command's output comes first.
            out.flush();
            err << "tolv-cli: " << e.message << "\n";
            return 1;
        } catch (const std::exception &e) {
            out.flush();
            // Goes through the program's exception handling first, then prints the exception text.
            // Exceptions not derived from std::exception are not caught here.
            TUtilitarios::Instancia().TratarExcecao(e);
            err << "tolv-cli: " << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
    }
    err << "tolv-cli: comando desconhecido '" << name << "'\n";
    usage(err);
    return 2;
}
