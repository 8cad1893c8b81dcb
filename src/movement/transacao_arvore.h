#pragma once

#include "arvore.h"

#include "core/transaction_guard.h"

namespace tolv {

// Runs `passos` in one transaction over the tree's connection. On an error the
// transaction goes back; when it was this call's own, the tree is rebuilt from the
// database (its entries may have followed statements just undone; the caller that
// holds the transaction rebuilds after its own rollback) and the error is raised
// again.
template <class F>
void ExecutarNaArvore(TArvore &arvore, F &&passos)
{
    TransactionGuard transacao(*arvore.Banco());
    try {
        passos();
        transacao.Commit();
    } catch (...) {
        const bool propria = transacao.Own();
        transacao.Rollback();
        if (propria) {
            try {
                arvore.Recarregar();
            } catch (...) {
                // the first error is the one to report
            }
        }
        throw;
    }
}

} // namespace tolv
