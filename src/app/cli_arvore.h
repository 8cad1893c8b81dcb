#pragma once

#include "movement/arvore.h"

#include <QStringList>

namespace tolv::cli {

// The participation tree built and the node the arguments name: nothing (the
// root: everyone), INSCRICAO (an employer) or INSCRICAO PIS CATEGORIA ADMISSAO (a
// link). CliError with the usage of `comando` or what was not found.
IdEntrada LerNoArvore(TArvore &arvore, const QStringList &args, const char *comando);

} // namespace tolv::cli
