/*
 * Inserts rows into PAGAR through one statement that the writer keeps for its lifetime; insert
 * binds every parameter again before it executes, so a single writer can serve all the instalments
 * of a plan.
 */
#include "ledger/payables.h"

#include "ledger/bind.h"

namespace ledger {

// The parameters are named after their columns. A new column has to be added to the column list,
// to VALUES and to the bindings in insert together.
PayableWriter::PayableWriter(db::Connection& connection)
    : m_insert(connection,
               QStringLiteral("INSERT INTO PAGAR (DATA_LANC_PAG, COD_COMPRA_PAG, COD_PED_PAG, COD_FOR_PAG, DESCR_PAG,"
                              " FORM_PAG, N_PARC_PAG, VLR_PAG, VENC_PAG, ESPECIE_PAG, TOTAL_PAG, N_DOC_PAG,"
                              " CATEGORIA_PAG, BANCO, PROTESTA) VALUES (:DATA_LANC_PAG, :COD_COMPRA_PAG, :COD_PED_PAG,"
                              " :COD_FOR_PAG, :DESCR_PAG, :FORM_PAG, :N_PARC_PAG, :VLR_PAG, :VENC_PAG, :ESPECIE_PAG,"
                              " :TOTAL_PAG, :N_DOC_PAG, :CATEGORIA_PAG, :BANCO, :PROTESTA)"))
{}

void PayableWriter::insert(const Payable& p)
{
    db::SqlQuery& q = m_insert;
    q.setDate(QStringLiteral("DATA_LANC_PAG"), p.entered);
    // Bound on each call even when empty, so that the parameter follows this row. The supplier is
    // no optional and goes in as a plain number, even when 0.
    detail::bindOptional(q, QStringLiteral("COD_COMPRA_PAG"), p.purchase);
    detail::bindOptional(q, QStringLiteral("COD_PED_PAG"), p.order);
    q.setInt(QStringLiteral("COD_FOR_PAG"), p.supplier);
    q.setString(QStringLiteral("DESCR_PAG"), p.description);
    q.setString(QStringLiteral("FORM_PAG"), p.condition);
    q.setString(QStringLiteral("N_PARC_PAG"), p.number);
    q.setDouble(QStringLiteral("VLR_PAG"), p.value);
    q.setDate(QStringLiteral("VENC_PAG"), p.due);
    q.setString(QStringLiteral("ESPECIE_PAG"), p.means);
    detail::bindOptional(q, QStringLiteral("TOTAL_PAG"), p.paidTotal);
    q.setString(QStringLiteral("N_DOC_PAG"), p.document);
    q.setString(QStringLiteral("CATEGORIA_PAG"), p.category);
    q.setString(QStringLiteral("BANCO"), p.bank);
    q.setString(QStringLiteral("PROTESTA"), p.protest);
    q.execute();
}

} // namespace ledger
