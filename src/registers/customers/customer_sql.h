#pragma once
// What the customer windows ask of the database, as statements with bound
// parameters. Typed text, amounts, dates and codes never enter the text of a
// statement; column names and operators come from the fixed tables here.

#include "platform/db/bound_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {
class Connection;
class ClientDataSet;
} // namespace db

namespace customers {

using Statement = db::BoundStatement;
using db::openWith;

// --- the register -------------------------------------------------------------

// Instalments of the customer with nothing received yet.
int unpaidInstalments(db::Connection& connection, int code);
// The refusal of a delete while instalments are unpaid.
QString unpaidRefusal(int count);
// The refusal of operators of level 3 and 4.
QString levelRefusal();
// A customer of the register (code above 0) with that code exists.
bool customerExists(db::Connection& connection, int code);
// MAX(COD_CLI); 0 for an empty table.
int maxCustomerCode(db::Connection& connection);
// "SET GENERATOR GEN_CLIENTES_ID TO <code>" (the code is a number, never text).
void setCustomerGenerator(db::Connection& connection, int code);
// The next code of SP_GEN_CLIENTES_ID.
int nextCustomerCode(db::Connection& connection);
// The shop's default district, city, state and postal code.
struct Defaults {
    QString bairro, cidade, uf, cep;
};
Defaults companyDefaults(db::Connection& connection);
// "CIDADE-UF" texts of CIDADES except those kept for the other register
// (excludedUse "FORNECEDORES" for customers, "CLIENTES" for suppliers).
QStringList cityTexts(db::Connection& connection, const QString& excludedUse);
// City and state of a "CIDADE-UF" text split at its first '-'; false when
// the text holds none.
bool splitCity(const QString& text, QString& city, QString& state);

// --- panels of the register ------------------------------------------------------

// Profit of the sold items between two dates.
Statement profitInPeriod(const QDate& from, const QDate& to);
// Customers not active.
Statement inactiveCustomers();

// --- the customer list ------------------------------------------------------------

enum class ListField { None = -1, Cidade, Bairro, UF, Endereco, EstadoCivil, LimiteCredito, TipoComercial, Todos };
enum class ListMatch { Equal, Contains, StartsWith };
// The entries of "PESQUISAR POR", in ListField order.
QStringList listFieldCaptions();
// The column compared for an entry (empty for None and Todos).
QString listFieldColumn(ListField field);
// The limit operators, in list order.
QStringList limitOperators();

struct ListFilter {
    ListField field = ListField::None;
    ListMatch match = ListMatch::Equal;
    QString text;
    QString limitOperator = QStringLiteral("=");
    double amount = 0;
};
// The customer-list statement; throws std::invalid_argument for no field.
Statement customerList(const ListFilter& filter);

// --- the history ------------------------------------------------------------------

// Paid instalments with their days late (ATRASO); hoje fills that column's
// parameter.
Statement paidInstalments(const QString& code, const QDate& hoje);
Statement openInstalments(const QString& code);
Statement purchases(const QString& code);
// The items of one purchase (:AUTOCOD_VEN).
QString purchaseItemsSql();

// The days an instalment is late, as the column ATRASO of a select over
// RECEBER: from VENC_REC to DATAPAG_REC, or to :HOJE while open; null when
// not late. Computed by the engine, so a list needs no field of ours.
QString daysLateColumn();
// The average of the values (0 for none), rounded to whole days.
int averageDays(const std::vector<int>& days);

} // namespace customers
