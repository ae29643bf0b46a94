#pragma once

#include <QString>

#include <vector>

namespace data {

// A parameter or result column of a generated procedure.
struct ProcedureColumn {
    QString name;
    QString type; // SQL type, usually "TYPE OF COLUMN <table>.<column>"
};

// A column typed after a table's column of the same name.
ProcedureColumn typeOfColumn(const QString& table, const QString& column);

// "(\n  NAME  TYPE,\n  ...)" for a procedure's parameters or RETURNS.
QString declarationList(const std::vector<ProcedureColumn>& columns);

// "A, B, ..." (or ":A, :B, ..." with prefix ":").
QString nameList(const std::vector<ProcedureColumn>& columns, const QString& prefix = {});

} // namespace data
