#pragma once
// The statements of the payables windows, every value a parameter.

#include "finance/payable_rules.h"

#include <QString>

namespace db {
class SqlQuery;
}

namespace finance {

// A supplier's list (:FORNECEDOR) by filter, ordered by due date.
QString supplierListStatement(FiltroPagar filtro);
// A supplier's sums (:FORNECEDOR, :HOJE) for every filter at once.
QString supplierSumsStatement();
// The sums of an open query of supplierSumsStatement.
PayableSums readPayableSums(const db::SqlQuery& q);

// The general list (:DATA1, :DATA2, and :CATEGORIA when one category is
// chosen): every supplier's instalments with the supplier's name, due in the
// period ("Toda Movimentação", open ones for "Todas a Pagar") or paid in it
// ("Todas Já Pagas").
QString generalListStatement(FiltroGeral filtro, bool umaCategoria);
// Its sums (the same parameters and :HOJE): A_PAGAR, PAGO_GERAL, ATRASADO, NO_PRAZO.
QString generalSumsStatement(FiltroGeral filtro, bool umaCategoria);
// What was paid in the period (:DATA1, :DATA2 [, :CATEGORIA]), whatever the due date: PAGOS.
QString paidInPeriodStatement(bool umaCategoria);
// A money column of an open query's row by name; 0 when null.
base::Currency sum(const db::SqlQuery& q, const char* name);
// The general sums of an open query of both statements.
GeneralSums readGeneralSums(const db::SqlQuery& list, const db::SqlQuery& paid);

// The summaries by means of payment (:DATA1, :DATA2): ESPECIE_PAG and TOTAL.
QString paidByMeansStatement();
QString openByMeansStatement();

// The settlement window's list (:FORNECEDOR, :HOJE, and :DOCUMENTO when one
// document is asked for): the supplier's open instalments and those settled
// today, with the supplier's name, ordered by due date.
QString settlementListStatement(bool umDocumento);

} // namespace finance
