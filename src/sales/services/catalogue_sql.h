#pragma once
// Statements of the services catalogue (CAD_SERVICO) and of the order
// locator. Every typed value is a bound parameter.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sales::services::catalogue_sql {

QString catalogue(); // every service, in code order
QString search(); // :TEXTO -> AUTOCOD, DESC_SERV, VALOR whose description starts with it
QString byCode(); // :AUTOCOD -> AUTOCOD, DESC_SERV, VALOR
QString usedInOrders(); // :AUTOCOD -> a row when an order names the service

// The locator's search kinds, in list order.
enum class Locate { Numero, NomeCliente, CodigoCliente, Id, DataAbertura, NomeAvulso, EmAberto };
QStringList locateCaptions();
// The kinds that refuse an empty text.
bool needsText(Locate kind);

struct Statement {
    QString sql; // :VALOR
    QVariant value;
};
// Number, customer code, opening date and state of the orders of the kind;
// the text is trimmed (and upper-cased for the name kinds).
Statement locate(Locate kind, const QString& text, const QDate& date);

} // namespace sales::services::catalogue_sql
