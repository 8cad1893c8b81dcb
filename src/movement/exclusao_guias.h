#pragma once

// Deleting guides from the guide consultation. The links whose processed guide
// goes with them are no longer "processed": they return to closed (state 2) in
// the same transaction, and their tree entries follow.

#include "resultado_operacao.h"

#include <QString>
#include <vector>

namespace tolv {

class TArvore;

struct GuiaParaExcluir {
    QString CodigoBarras;
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
};

struct ResultadoExclusaoGuias {
    bool Ok = false;
    QString Codigo;                        // "0144": a statement failed and nothing was deleted
    int Excluidas = 0;
    std::vector<MudancaVinculo> Mudancas;  // links moved from state 3 back to 2, in tree order
};

// Deletes the guides (lines first) and moves back to state 2 every link of their
// employers that was in state 3 and has no paid and processed guide line left.
// All or nothing: on any failure the transaction is rolled back, the tree rebuilt
// from the database and the result says so.
ResultadoExclusaoGuias ExcluirGuias(TArvore &arvore, const std::vector<GuiaParaExcluir> &guias);

} // namespace tolv
