#pragma once
// The five sheet layouts the import accepts: which table, which columns in
// which order, how each cell is converted, and the texts of each target.

#include <QString>
#include <QStringList>
#include <vector>

namespace tools {

enum class ImportTarget { Fornecedores, Produtos, Clientes, Receber, Pagar };

enum class Conversion {
    Integer, // empty gives 0
    Number, // floating point; empty gives 0
    Money, // fixed point (four decimals); empty gives 0
    Text, // the cell's text form
    DateOrNone, // blank gives no date
    ZeroInteger, // integer, blank gives 0 (the product class)
    ZeroText, // text, blank gives "0" (the product subclass)
    ActiveFlag, // "S" for "1", "S" or blank; otherwise "N"
    FixedS, // not read from the sheet: always "S"
    FixedNada, // read from no cell: always "NADA"
};

struct ImportColumn {
    QString column; // table column
    Conversion conversion;
    int sheetColumn; // 1-based; 0 when the value does not come from the sheet
};

struct ImportLayout {
    ImportTarget target;
    QString table;
    QString keyColumn;
    QString generator;
    int sheetColumns; // the last used cell must lie in this column
    std::vector<ImportColumn> columns;
    QString notEmptyText; // shown when the table already holds rows
    QString deleteStatement; // "Excluir Dados Importados"
};

const ImportLayout& importLayout(ImportTarget target);
// The entries of the window's list, in its order.
const std::vector<ImportTarget>& importTargetsInListOrder();
QString importTargetName(ImportTarget target);

// The parameterised insert of a layout: every value bound, none in the text.
QString insertStatement(const ImportLayout& layout);
// One row of the table is enough to refuse the import.
QString anyRowStatement(const ImportLayout& layout);

} // namespace tools
