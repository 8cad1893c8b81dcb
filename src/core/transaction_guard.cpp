#include "transaction_guard.h"

namespace tolv {

TransactionGuard::TransactionGuard(TDBUtils &banco) : m_banco(banco)
{
    if (!m_banco.EmTransacao()) {
        m_banco.IniciarTransacao();
        m_own = true;
    }
}

TransactionGuard::~TransactionGuard()
{
    try {
        Rollback();
    } catch (...) {
        // a destructor must not throw; the connection reports its own failure
    }
}

void TransactionGuard::Commit()
{
    if (m_own) {
        m_own = false;
        m_banco.Commit();
    }
}

void TransactionGuard::Rollback()
{
    if (m_own) {
        m_own = false;
        if (m_banco.EmTransacao())
            m_banco.Rollback();
    }
}

} // namespace tolv
