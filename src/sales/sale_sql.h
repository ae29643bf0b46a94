#pragma once
// Statements of the counter sale. Codes and typed texts are always bound.

#include <QString>

namespace sales::sql {

// The product row of the lookup, by :CODIGO (COD_PROD) or by :CODBARRA.
QString productByCode();
QString productByBarcode();
// The items of one sale (:COD_VD), with the product's name, grade, unit and commissions.
QString saleItems();
// The operator's price and discount rights (:COD_OPERADOR).
QString operatorRights();
// Components of a kit (:CODIGOPRODUTO) and one component's stock (:COD_PROD).
QString kitComponents();
QString componentStock();
// A new sale key (output ID).
QString newSaleNumber();
// Grade rows of a product (:CODPROD).
QString gradeRows();

} // namespace sales::sql
