/*
 * Keeps the one shared callback that shows a settlement window, and reads an instalment into the
 * structure that callback receives.
 */
#include "finance/slip_settlement_door.h"

#include "platform/db/sql_query.h"

namespace finance::slips {

SettlementWindow& settlementWindow()
{
    // Built on the first call, so it can be set at start-up whatever the order of initialisation.
    // Returning a reference lets an assignment by one caller be seen by all.
    static SettlementWindow window;
    return window;
}

std::optional<SlipHandOver> handOverOf(db::Connection& connection, int lanc, const QString& nomeCliente)
{
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT CODCLI_REC, CODPED_REC, N_PARC, DESCR_REC, VLR_REC, DESC_REC,"
                                  " TOTAL_REC, VENC_REC, DATAPAG_REC FROM RECEBER WHERE LANC_REC = :LANC"));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Fields are read by position and must follow the order of the SELECT.
    SlipHandOver h;
    h.lanc = lanc;
    h.cliente = q.field(0).asInt();
    h.nomeCliente = nomeCliente;
    // A missing order becomes empty text, not "0".
    h.pedido = q.field(1).isNull() ? QString() : QString::number(q.field(1).asInt64());
    h.parcela = q.field(2).asString().trimmed();
    h.descricao = q.field(3).asString().trimmed();
    h.valor = q.field(4).asDouble();
    h.desconto = q.field(5).asDouble();
    h.recebido = q.field(6).asDouble();
    h.vencimento = q.field(7).asDate();
    h.pagamento = q.field(8).isNull() ? QDate() : q.field(8).asDate();
    return h;
}

} // namespace finance::slips
