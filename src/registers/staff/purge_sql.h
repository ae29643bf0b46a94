#pragma once
// The purge of old movements: one kind of movement deleted over a closed
// period of dates. The statements are built from the fixed table below; the
// dates travel as bound parameters (:DE and :ATE). Item rows go with their
// master rows, in the same transaction, so no orphan items stay behind.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace purge {

// Items that belong to a master row: ITEMS.column = MASTER.masterKey.
struct Items {
    const char* table;
    const char* column;
    const char* masterKey;
};

struct Kind {
    const char* entry; // the text of the "Eliminar:" list
    const char* table;
    const char* dateColumn;
    const char* condition; // appended after the period, "" for none
    std::vector<Items> items;
};

// The eleven kinds, in list order.
const std::vector<Kind>& kinds();
QStringList entries();

// "... WHERE <date> >= :DE AND <date> <= :ATE<condition>" of the kind.
QString whereClause(int kind);
QString countStatement(int kind);
QString deleteStatement(int kind);
// One delete per item table, ahead of the master delete.
QStringList itemStatements(int kind);

// Why a period is refused before anything is asked; empty when it is fine.
QString periodRefusal(const QDate& from, const QDate& to);

// Counts and deletes the kind's rows of the period (items first) in one
// transaction on the connection; returns the count of master rows found
// before the deletion. Throws (and leaves everything) on any failure.
int run(db::Connection& connection, int kind, const QDate& from, const QDate& to);

} // namespace purge
