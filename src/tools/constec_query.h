#pragma once
// The engine of "Consultas Técnicas": what a typed statement may do, running
// it, the field list of a table and the statement built by double-clicks.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace tools {

// The tables of "Escolha a tabela Principal", in the list's order.
const QStringList& tabelasPrincipais();

// The type name shown beside a field ("String", "Inteiro", ...).
QString obterTipo(db::FieldType type);

// "NAME TYPE" items of the field list of a table of the list above.
QStringList camposDaTabela(db::Connection& connection, const QString& tabela);

// The statement after a double-click on a field-list item: the item's text
// up to and including its first blank is added (after a comma unless the
// statement has a WHERE), or starts a new SELECT.
QString adicionarCampo(const QString& sql, const QString& item);

struct ConsultaResult {
    bool isSelect = false;
    int rowsAffected = 0;
    QString refusal; // not empty: the statement did not run
};

// A select runs read-only and its rows land in `into` (an in-memory copy);
// unless `liberado` it may not move a generator (GEN_ID with a step,
// NEXT VALUE FOR, or a procedure, view or function that reaches one).
// INSERT, UPDATE, DELETE, MERGE and UPDATE OR INSERT run only when
// `liberado`, in their own transaction; anything else is refused. Database
// errors are thrown.
ConsultaResult executarConsulta(db::Connection& connection, const QString& sql, bool liberado, db::ClientDataSet& into);

// The sum of a numeric field over every row of the dataset ("0.00" style).
QString totalDoCampo(db::ClientDataSet& rows, const QString& field);

} // namespace tools
