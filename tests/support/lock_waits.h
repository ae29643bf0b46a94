#pragma once
// Two terminals on the private server: a test holds rows in one attachment
// and waits, through a third (the monitor), until another attachment's
// statement is waiting for them.

#include <QString>

namespace db {
class Connection;
}

namespace qn::test {

// True once a running statement of another attachment than the monitor's
// has the text in its SQL (a fresh monitoring snapshot each call).
bool someoneRuns(db::Connection& monitor, const QString& containing);
// Waits (up to 30 s) until someoneRuns; false when it never happened.
bool waitUntilSomeoneRuns(db::Connection& monitor, const QString& containing);

} // namespace qn::test
