/*
 * Copies the current row of a receivables list into a plain InstalmentRow, so that row actions no
 * longer depend on the list's cursor. Columns are looked up by name and may be absent, which lets
 * lists with different queries share it.
 */
#include "finance/instalment_row.h"

#include "platform/db/client_dataset.h"

namespace finance {

namespace {

// A missing column gives an invalid QVariant, which later converts to 0, an empty string or an
// invalid date.
QVariant valueOf(const db::ClientDataSet& list, const char* name)
{
    const db::Field* field = list.findField(QString::fromLatin1(name));
    return field ? field->value() : QVariant();
}

} // namespace

InstalmentRow currentInstalment(const db::ClientDataSet& list)
{
    InstalmentRow row;
    // Leaves lanc at 0, which callers test with isEmpty().
    if (!list.isActive() || list.isEmpty() || list.recNo() < 1)
        return row;
    row.lanc = valueOf(list, "LANC_REC").toInt();
    row.cliente = valueOf(list, "CODCLI_REC").toInt();
    row.nomeCliente = valueOf(list, "NOME_CLI").toString();
    row.venda = valueOf(list, "CODVENDA_REC").toInt();
    const QVariant pedido = valueOf(list, "CODPED_REC");
    // Without the validity test a list lacking CODPED_REC would show order "0" and not an empty
    // one.
    row.pedido = pedido.isValid() ? QString::number(pedido.toLongLong()) : QString();
    row.parcela = valueOf(list, "N_PARC").toString().trimmed();
    row.descricao = valueOf(list, "DESCR_REC").toString();
    row.valor = valueOf(list, "VLR_REC").toDouble();
    row.desconto = valueOf(list, "DESC_REC").toDouble();
    row.juros = valueOf(list, "JUROS_REC").toDouble();
    row.recebido = valueOf(list, "TOTAL_REC").toDouble();
    row.vencimento = valueOf(list, "VENC_REC").toDate();
    row.pagamento = valueOf(list, "DATAPAG_REC").toDate();
    row.comentario = valueOf(list, "CM").toString();
    row.statusRot = valueOf(list, "STATUS_ROT").toString().trimmed();
    return row;
}

} // namespace finance
