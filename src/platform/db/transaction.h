#pragma once

#include <QtGlobal>

namespace db {

class Connection;

// RAII write transaction: read committed, record version, wait on locks.
// Rolls back in the destructor unless commit() was called. While it is active
// every statement on its connection joins it, including statements prepared
// before it began. A failed statement leaves it usable.
//
// Nesting: a guard made while another is active on the same connection is a
// savepoint inside the outer transaction. Its commit() releases the savepoint
// (nothing reaches the database until the outermost guard commits); its
// rollback() undoes only the work done since it began.
//
// A cursor opened inside a transaction is closed when that transaction ends.
class Transaction {
public:
    explicit Transaction(Connection& connection); // throws db::Error
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws db::Error; the guard is finished either way
    void rollback();
    bool isActive() const { return active_; }
    bool isOutermost() const { return level_ == 1; }

private:
    Connection& connection_;
    quint64 id_ = 0;
    int level_ = 0;
    bool active_ = false;
};

} // namespace db
