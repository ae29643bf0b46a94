#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// What a client dataset needs to know of the table it writes to.
struct TableInfo {
    QString name; // as stored in the catalogue (upper case unless quoted)
    QStringList keyColumns; // primary key, in index order; empty when none
    QSet<QString> columns; // stored (not computed) columns
    QSet<QString> blobColumns;
    bool exists() const { return !columns.isEmpty(); }
};

TableInfo readTableInfo(Connection& connection, const QString& table);

// The first table after the statement's top-level FROM ("" for a derived
// table); unquoted names come back upper-cased. alias receives the table's
// alias, or the name when it has none.
QString tableOfSelect(const QString& sql, QString* alias = nullptr);

// The statement with "<qualifier>.RDB$DB_KEY AS <column>" added to its select
// list; unchanged when it cannot be done safely (DISTINCT, UNION, GROUP BY).
QString withDbKeyColumn(const QString& sql, const QString& qualifier, const QString& column);

// "NAME" quoted for SQL text.
QString quotedIdentifier(const QString& name);

} // namespace db
