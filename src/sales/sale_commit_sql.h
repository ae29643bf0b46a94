#pragma once
// Statements of the sale commit. Every value is a bound parameter.

#include <QString>

namespace sales::commit_sql {

QString newItemKey(); // output ID
QString lockSale(); // :VENDA; STATUS_VEN, VLR_TOTAL_VEN, MEIO_PAGTO_VEN of a stored sale, under its lock
QString lowerStock(); // :QT, :COD
QString lowerGrade(); // :QT, :GRADE
QString components(); // :CODIGOPRODUTO
QString insertMaster(); // VENDA_INS
QString insertItem(); // VENDA_DET_INS
QString updateOrderMaster(); // service order: the master it wrote, by :AUTOCOD_VEN
QString completeOrderItem(); // service order: one product row, by :AUTOCOD_VD
QString dropItemsNotKept(const QString& keptKeys); // :VENDA; keptKeys: a list of bound names

} // namespace sales::commit_sql
