#pragma once

#include "db_utils.h"

namespace tolv {

// One group of statements, all or nothing. Begins a transaction unless the caller
// already holds one (then the caller's commit or rollback decides); rolls back in
// its destructor unless Commit was called, so an early return or an exception
// never leaves half the rows behind.
class TransactionGuard {
public:
    explicit TransactionGuard(TDBUtils &banco);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void Commit();
    // Undoes the group now (a refused rule found mid-way); no-op when joined.
    void Rollback();
    // Whether this guard began the transaction (false when it joined the caller's).
    bool Own() const { return m_own; }

private:
    TDBUtils &m_banco;
    bool m_own = false;
};

} // namespace tolv
