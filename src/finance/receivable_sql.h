#pragma once
// What the receivables windows read. Codes, dates and texts are bound
// parameters; the conditions come from the fixed filters here.

#include "finance/receivable_rules.h"
#include "registers/customers/customer_sql.h"

#include <QDate>

#include <optional>

namespace db {
class Connection;
class SqlQuery;
} // namespace db

namespace finance {

using customers::Statement;

// --- the register's first tab ------------------------------------------------

// One customer's instalments by the filter, ordered by due date.
Statement customerInstalments(int cliente, Filtro filtro, const QDate& hoje);

// The two totals of the register for the filter (LBL_TOTALREC1, LBL_TOTALREC2).
struct RegisterTotals {
    double primeiro = 0;
    double segundo = 0;
};
// One aggregate over the same rows as the list: nothing is fetched row by row.
Statement customerTotals(int cliente, Filtro filtro, const QDate& hoje);
// Runs customerTotals on the caller's query, which keeps its statement
// prepared from one customer to the next.
RegisterTotals registerTotals(db::SqlQuery& q, int cliente, Filtro filtro, const QDate& hoje);

// --- lookups -----------------------------------------------------------------

struct CustomerLookup {
    int codigo = 0;
    QString nome;
    QString email;
    double limite = 0; // LIMITECRED_CLI above 0, else 0
};
bool findCustomer(db::Connection& c, int codigo, CustomerLookup& found);
// NOME_VDD of the employee; false when there is none.
bool findSeller(db::Connection& c, int codigo, QString& nome);

// --- the settlement window ---------------------------------------------------

// The customer's open instalments and those settled today, optionally of one
// order; ordered by due date, then number.
Statement settlementList(int cliente, std::optional<int> pedido, const QDate& hoje);

// --- the settlement review ---------------------------------------------------

// Settlements typed from..to (both inclusive), by the day they were typed.
Statement reviewReceivables(const QDate& de, const QDate& ate);
Statement reviewPayables(const QDate& de, const QDate& ate);

// --- details -----------------------------------------------------------------

// The items of one sale of the customer.
Statement saleProducts(int venda, int cliente);
// The items of the supplier's purchases with that invoice number (a
// payable's goods).
Statement purchaseProducts(qint64 fornecedor, qint64 notaFiscal);
// How one sale was paid.
Statement saleInstalments(int venda);
Statement saleCards(int pedido, const QDate& dataVenda);
Statement saleCheques(int pedido, const QDate& dataVenda);

} // namespace finance
