/*
 * Builds the receivables list and its sums as statements that carry their own parameters, then
 * reads the sums and turns them into bars. conditions() writes the WHERE and binds its values in
 * one step, so a placeholder and its parameter appear together; the public functions put their
 * SELECT in front of it. Using the same conditions for list and sums makes the totals match the
 * rows shown. The amounts received in the period come from a second query with conditions of its
 * own.
 */
#include "finance/receivable_general.h"

#include "finance/payable_sql.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"

namespace finance {

namespace {

const QString kGeneralColumns = QStringLiteral(
    "R.LANC_REC, R.CODCLI_REC, R.CODVENDA_REC, R.CODPED_REC, R.DESCR_REC, R.N_PARC, R.VLR_REC, R.VENC_REC,"
    " R.JUROS_REC, R.DESC_REC, R.DATAPAG_REC, R.TOTAL_REC, R.CM, R.ID_CAIXA_REC, R.STATUS_ROT, R.BOLETO_REC,"
    " R.NS_NUM_REC, C.NOME_CLI, C.E_MAIL_CLI");

// RECEBER R with its customer C; an instalment whose customer is gone still
// shows (without a name).
const QString kFrom = QStringLiteral(" FROM RECEBER R LEFT JOIN CLIENTES C ON C.COD_CLI = R.CODCLI_REC");

// The conditions of a filter; the period falls on the payment date for the
// received ones and on the due date for the others.
db::BoundStatement conditions(const ConsultaGeral& c, FiltroRecGeral filtro)
{
    db::BoundStatement s;
    QStringList where;
    // Column names cannot be bound, so the date column is chosen from two fixed texts.
    const QString date =
        filtro == FiltroRecGeral::Recebidas ? QStringLiteral("R.DATAPAG_REC") : QStringLiteral("R.VENC_REC");
    if (c.de) {
        where << date + QStringLiteral(" >= :DATA1");
        s.params.emplace_back(QStringLiteral("DATA1"), *c.de);
    }
    if (c.ate) {
        where << date + QStringLiteral(" <= :DATA2");
        s.params.emplace_back(QStringLiteral("DATA2"), *c.ate);
    }
    switch (filtro) {
    case FiltroRecGeral::TodaMovimentacao:
        break;
    case FiltroRecGeral::Recebidas:
        where << QStringLiteral("R.DATAPAG_REC IS NOT NULL");
        break;
    case FiltroRecGeral::AReceber:
        where << QStringLiteral("R.DATAPAG_REC IS NULL");
        break;
    case FiltroRecGeral::EmAtraso:
        where << QStringLiteral("R.DATAPAG_REC IS NULL") << QStringLiteral("R.VENC_REC <= :LIMITE");
        // Late by at least n days means due on or before hoje - n: with hoje 31/03 and diasAtraso
        // 5 the limit is 26/03. The minimum of 1 keeps instalments due today out when diasAtraso
        // is 0 or negative.
        s.params.emplace_back(QStringLiteral("LIMITE"), c.hoje.addDays(-std::max(1, c.diasAtraso)));
        break;
    }
    // The null test keeps customers without a flag and, because of the LEFT JOIN, instalments
    // whose customer is gone; NULL <> 'N' alone is not true in SQL and would drop both.
    if (c.semInativos)
        where << QStringLiteral("(C.ATIVO_CLI IS NULL OR C.ATIVO_CLI <> 'N')");
    // With no period, no status and inactive customers included there is no condition, and sql
    // stays empty rather than ending in a bare WHERE.
    if (!where.isEmpty())
        s.sql = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return s;
}

} // namespace

db::BoundStatement generalReceivables(const ConsultaGeral& c)
{
    db::BoundStatement s = conditions(c, c.filtro);
    const QString order = c.filtro == FiltroRecGeral::Recebidas ? QStringLiteral(" ORDER BY R.DATAPAG_REC, R.LANC_REC")
                                                                : QStringLiteral(" ORDER BY R.VENC_REC, R.LANC_REC");
    // s.sql holds only the WHERE until here; the right side reads it before the assignment
    // replaces it, and the parameters stay as bound.
    s.sql = QStringLiteral("SELECT ") + kGeneralColumns + kFrom + s.sql + order;
    return s;
}

void addAtraso(db::ClientDataSet& list, std::function<QDate()> hoje)
{
    list.addCalculatedField(QStringLiteral("Atraso"), db::FieldType::Integer);
    // The handler keeps its own copy of hoje and calls it at each calculation, so the day is not
    // frozen at the time of this call. Due 01/03 and today 13/03 gives 12.
    list.on(db::DataSetEvent::CalcFields, [hoje = std::move(hoje)](db::ClientDataSet& cds) {
        const db::Field* due = cds.fieldByName(QStringLiteral("VENC_REC"));
        db::Field* late = cds.fieldByName(QStringLiteral("Atraso"));
        const QDate today = hoje();
        if (!due->isNull() && due->asDate() < today)
            late->setAsInteger(int(due->asDate().daysTo(today)));
        else
            late->clear();
    });
}

db::BoundStatement generalSums(const ConsultaGeral& c)
{
    db::BoundStatement s = conditions(c, c.filtro);
    // Rows without a due date count in NO_PRAZO, so ATRASADO and NO_PRAZO together make up
    // A_RECEBER. They can occur when the query has no period, since a period on VENC_REC excludes
    // them.
    s.sql = QStringLiteral(
                "SELECT"
                " SUM(CASE WHEN R.DATAPAG_REC IS NULL THEN R.VLR_REC ELSE 0 END) AS A_RECEBER,"
                " SUM(CASE WHEN R.DATAPAG_REC IS NULL THEN 0 ELSE R.TOTAL_REC END) AS RECEBIDO,"
                " SUM(CASE WHEN R.DATAPAG_REC IS NULL AND R.VENC_REC < :HOJE THEN R.VLR_REC ELSE 0 END) AS ATRASADO,"
                " SUM(CASE WHEN R.DATAPAG_REC IS NULL AND (R.VENC_REC >= :HOJE OR R.VENC_REC IS NULL)"
                " THEN R.VLR_REC ELSE 0 END) AS NO_PRAZO")
        + kFrom + s.sql;
    // Added after the parameters of conditions(), which has no :HOJE of its own.
    s.params.emplace_back(QStringLiteral("HOJE"), c.hoje);
    return s;
}

db::BoundStatement receivedInPeriod(const ConsultaGeral& c)
{
    // Passes Recebidas in place of c.filtro; the period and semInativos still apply, diasAtraso
    // does not.
    db::BoundStatement s = conditions(c, FiltroRecGeral::Recebidas);
    s.sql = QStringLiteral("SELECT SUM(R.TOTAL_REC) AS RECEBIDOS") + kFrom + s.sql;
    return s;
}

ReceivableSums readReceivableSums(const db::SqlQuery& sums, const db::SqlQuery& received)
{
    ReceivableSums s;
    // The two queries are tested separately, so an empty one leaves only its own sums at zero.
    if (!sums.eof()) {
        s.aReceber = sum(sums, "A_RECEBER");
        s.recebidoGeral = sum(sums, "RECEBIDO");
        s.atrasado = sum(sums, "ATRASADO");
        s.noPrazo = sum(sums, "NO_PRAZO");
    }
    if (!received.eof())
        s.recebidosPeriodo = sum(received, "RECEBIDOS");
    return s;
}

Bars receivableBars(const ReceivableSums& s, int maxWidth)
{
    // Received takes the place of paid and to receive that of to pay, so RC comes back in pg and
    // AR in ap. recebidosPeriodo has no bar.
    GeneralSums shares;
    shares.pagoGeral = s.recebidoGeral;
    shares.aPagar = s.aReceber;
    shares.atrasado = s.atrasado;
    shares.noPrazo = s.noPrazo;
    return generalBars(shares, maxWidth);
}

QStringList diasDeAtraso()
{
    return {QStringLiteral("01"),  QStringLiteral("05"),  QStringLiteral("10"),  QStringLiteral("15"),
            QStringLiteral("30"),  QStringLiteral("45"),  QStringLiteral("60"),  QStringLiteral("90"),
            QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("180"), QStringLiteral("210"),
            QStringLiteral("365")};
}

} // namespace finance
