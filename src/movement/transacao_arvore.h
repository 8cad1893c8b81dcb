#pragma once

#include "arvore.h"

#include "core/configuracao.h"
#include "core/transaction_guard.h"

namespace tolv {

// Runs `passos` in one transaction over the tree's connection. On an error the
// transaction goes back; when it was this call's own, the tree and the open
// movement's pay date go back to what they were before (the entries may have
// followed statements just undone; no query is needed, so nothing can fail
// here) and the error is raised again. A caller that holds the transaction puts
// its own state back after its own rollback.
template <class F>
void ExecutarNaArvore(TArvore &arvore, F &&passos)
{
    TransactionGuard transacao(*arvore.Banco());
    if (!transacao.Own()) {
        passos();
        return;
    }
    TArvore::Instantaneo antes = arvore.Guardar();
    const Date pagamento = ConfiguracaoGlobal().DataPagamento;
    try {
        passos();
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        arvore.Restaurar(std::move(antes));
        ConfiguracaoGlobal().DataPagamento = pagamento;
        throw;
    }
}

} // namespace tolv
