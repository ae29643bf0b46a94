#pragma once
// What the general search asks of the database: the columns offered per
// kind, the statements of the incremental search and of "Mostrar Todos", and
// the stock-position listing. Typed text and codes picked from lists always
// travel as bound parameters; column names come from the fixed tables here.

#include "platform/ui/dataset_model.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
class SqlQuery;
class ValueDoesNotFit;
} // namespace db

namespace shell::search {

enum class Subject { Customers, Suppliers };
enum class Match { Beginning, Anywhere };

// The entries of "Pesquisar Por:", in list order.
QStringList entryCaptions();
// The column of an entry for the subject; empty when the entry is refused
// ("Tipo" and "Est. Civil" for suppliers).
QString columnFor(Subject subject, int entry);
// The message refusing an entry for suppliers.
QString refusalForSuppliers(int entry);

struct Statement {
    QString select; // the rows, with :PESQUISA when a pattern is bound
    QString count; // the number of rows, same parameter
    QString pattern; // the value of :PESQUISA (null for "Mostrar Todos")
    QString refusal; // when set, the text cannot be searched: show this, run nothing
};
// The size of the :PESQUISA parameter, wildcards and escapes included.
inline constexpr int kMaxPatternLength = 250;
// The search for text typed into the field. "%" and "_" typed are searched
// as themselves; a text too long for the parameter or holding characters the
// database's code page cannot store is refused.
Statement incrementalSearch(Subject subject, const QString& column, Match match, const QString& text);
// The sentence refusing a search text the database cannot hold: "A pesquisa
// não aceita os caracteres ..." or "O texto da pesquisa é longo demais.".
QString refusalText(const db::ValueDoesNotFit& refusal);
// Every row of the subject ("Mostrar Todos").
Statement showAll(Subject subject);
// Result columns with their titles, by position.
std::vector<ui::GridColumn> resultColumns(Subject subject);

// --- stock position ---------------------------------------------------------

struct StockComparison {
    QString caption;
    QString op;
};
const std::vector<StockComparison>& stockComparisons();

struct StockListing {
    bool filtered = false; // a second list is needed
    QString prompt; // LBL_ETIQPESQ
};
// "LISTAR POR:" entry: 0 all, 1 supplier, 2 class, 3 subclass.
StockListing stockListing(int listing);

struct ListItem {
    QString text;
    QVariant code;
};
// The items of the second list: supplier "name-code", class and subclass
// "code-name"; the code travels apart.
std::vector<ListItem> loadListing(db::SqlQuery& query, int listing);

struct StockFilter {
    int comparison = 0; // index into stockComparisons()
    double value = 1;
    int listing = 0;
    QString code; // of the chosen supplier, class or subclass
    bool excludeZero = false;
};
// CDS_POSI: COD_PROD "#00000", NOME_PROD, NOME_FOR, ESTOQ_PROD,
// DATA_ULT_COMPRA_PROD, CUSTF_PROD (money) and the aggregate TotalEstoq.
std::unique_ptr<db::ClientDataSet> makeStockPositionDataSet(db::Connection& connection);
std::vector<ui::GridColumn> stockPositionColumns();
void openStockPosition(db::ClientDataSet& rows, const StockFilter& filter);
// TotalEstoq as text; "0" for an empty or closed list.
QString stockTotalText(const db::ClientDataSet& rows);

} // namespace shell::search
