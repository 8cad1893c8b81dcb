#pragma once

#include "cli_context.h"

#include "core/money.h"

#include <functional>
#include <optional>
#include <vector>

namespace tolv::cli {

struct Command {
    const char *name;
    const char *usage;    // arguments, for --help
    const char *summary;  // one line, for --help
    std::function<int(Context &)> run;
};

// An amount typed on the command line: "1234,56", "1.234,56" or "1234.56", whole
// centavos only; none when it is not one (the caller names the option in its error).
std::optional<Money> LerValorDigitado(const QString &texto);

// Every command of tolv-cli, in the order --help lists them.
const std::vector<Command> &Commands();

// Command groups, one file each.
std::vector<Command> ComandosBanco();    // sql
std::vector<Command> ComandosCalculo();  // simulate, calculate
std::vector<Command> ComandosImportacao();  // import
std::vector<Command> ComandosMovimento();   // tree, mark, unmark
std::vector<Command> ComandosIndices();     // indices, demo
std::vector<Command> ComandosBancoSimulado();  // bank
std::vector<Command> ComandosFechamento();  // close, protocols
std::vector<Command> ComandosGuias();       // guides
std::vector<Command> ComandosRelatorios();  // report, guide-delete
std::vector<Command> ComandosTrabalhador(); // worker

} // namespace tolv::cli
