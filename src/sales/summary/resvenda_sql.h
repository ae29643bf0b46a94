#pragma once
// Statements of the sales summary. Every chosen value is a bound parameter;
// the order comes from a fixed list of the list's own field names.

#include <QString>
#include <QStringList>

namespace sales::summary::resvenda_sql {

enum class Condicao { Todas, APrazo, AVista };

struct Filtro {
    Condicao condicao = Condicao::Todas;
    bool porMeio = false; // MEIO_PAGTO_VEN = :MEIO
    QString ordem; // a field of sortableFields(); anything else: date and order number
};

// The sales of :INICIO to :FIN (dates), pre-sales left out.
QString sales(const Filtro& filtro);
// The fields the list can be ordered by (its columns).
const QStringList& sortableFields();
// :CODVENDA_RES -> the sale's items.
QString items();
// :VENDA -> AUTOCOD of the service order the sale came from.
QString serviceOrder();

} // namespace sales::summary::resvenda_sql
