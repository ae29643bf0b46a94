/*
 * Copies the current row of a payables list into plain values, looking each column up by name so
 * that lists with different columns can share the one reader.
 */
#include "finance/payable_row.h"

#include "platform/db/client_dataset.h"

namespace finance {

namespace {

// A column the list lacks gives an invalid QVariant, which converts to 0, an empty text or an
// invalid date instead of failing.
QVariant columnOf(const db::ClientDataSet& list, const char* name)
{
    const db::Field* field = list.findField(QString::fromLatin1(name));
    return field ? field->value() : QVariant();
}

} // namespace

PayableRow currentPayable(const db::ClientDataSet& list)
{
    PayableRow row;
    // Without a current row lanc stays 0, and that is what isEmpty() tests.
    if (!list.isActive() || list.isEmpty() || list.recNo() < 1)
        return row;
    row.lanc = columnOf(list, "LANC_PAG").toLongLong();
    row.fornecedor = columnOf(list, "COD_FOR_PAG").toLongLong();
    row.nomeFornecedor = columnOf(list, "NOME_FOR").toString();
    row.descricao = columnOf(list, "DESCR_PAG").toString();
    row.parcela = columnOf(list, "N_PARC_PAG").toString().trimmed();
    row.documento = columnOf(list, "N_DOC_PAG").toString().trimmed();
    row.categoria = columnOf(list, "CATEGORIA_PAG").toString();
    row.valor = columnOf(list, "VLR_PAG").toDouble();
    row.desconto = columnOf(list, "DESC_PAG").toDouble();
    row.juros = columnOf(list, "JUROS_PAG").toDouble();
    row.pago = columnOf(list, "TOTAL_PAG").toDouble();
    row.vencimento = columnOf(list, "VENC_PAG").toDate();
    row.pagamento = columnOf(list, "DATAPAG_PAG").toDate();
    return row;
}

} // namespace finance
