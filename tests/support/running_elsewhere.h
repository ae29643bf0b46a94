#pragma once
// For tests of two terminals: whether the other one has reached the database.

#include <QString>

namespace db {
class Connection;
}

namespace qn::test {

// True once another attachment is running a statement whose text holds
// fragment (waiting on a lock counts as running). Read through c, in a
// transaction of its own: the monitoring tables are read once per transaction.
bool runningElsewhere(db::Connection& c, const QString& fragment);

} // namespace qn::test
