#pragma once
// Label sheets: the rows written into the work table TEMP (one per label, in
// print order, numbered in CV3), the selections they come from, and the label
// layouts shaped to a sheet model. TEMP is a connection-private table, so two
// stations preparing labels at once never mix their rows.

#include "platform/report/report.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace labels {

// A sheet model (a row of ETIQUETAS).
struct Model {
    int columns = 2;
    double gap = 2;
    double height = 30;
    double width = 65;
    double right = 5;
    double left = 5;
    double top = 10;
    double bottom = 10;
    int font = 8;
};
Model modelFrom(const db::ClientDataSet& etiquetas); // the current row

// Venda: a sheet of blank labels (an empty band per row).
enum class Layout { Produto1, Produto2, Fornecedor, Cliente, Venda };

// The layout over the rows of TEMP, shaped to the model: band height x width,
// page margins, page columns and their gap, every text in the model's font
// size (the price two points larger).
std::unique_ptr<report::Report> buildLayout(Layout layout, const Model& model, db::ClientDataSet& temp);

// --- selections --------------------------------------------------------------
enum class Kind { Produtos, Fornecedores };
enum class Search { None, Codigo, DataCadastro, MostrarTodos };
// Parameters: :DE and :ATE (codes or dates) for Codigo and DataCadastro.
QString selectionStatement(Kind kind, Search search);

// --- preparation -------------------------------------------------------------
struct Customer {
    QString nome, endereco, bairro, cep, cidade, uf;
    int codigo = 0; // 0: not known (a letter then lists no instalments)
    QString complemento;
};

struct Options {
    int startPosition = 0; // labels already used on the sheet + 1; 0 or 1: none
    bool onePerStockUnit = false;
    bool includePrice = false;
    std::function<void(int done, int total)> progress;
};

// "DELETE FROM TEMP", the blank labels of the start position, then the rows of
// the source, all in one transaction. Returns the number of label rows written
// (blank ones included).
int prepareProducts(db::Connection& connection, db::ClientDataSet& products, const Options& options);
int prepareSuppliers(db::Connection& connection, db::ClientDataSet& suppliers, const Options& options);
int prepareCustomers(db::Connection& connection, const std::vector<Customer>& customers, const Options& options);

// Labels a product gets with one label per stock unit: its stock rounded to a
// whole number, none for a stock below 1.
int labelsForStock(double stock);

// Customers with unpaid instalments due between the two dates and at least
// `days` days late, each once.
std::vector<Customer> overdueCustomers(db::Connection& connection, const QDate& from, const QDate& to, int days,
                                       const QDate& today);

// "select * from TEMP" in print order.
QString tempStatement();

} // namespace labels
