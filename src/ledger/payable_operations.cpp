/*
 * Writes the instalments of PAGAR, with one transaction for each operation that touches the
 * database. New rows go from payableInstalments to a PayableWriter. Operations on an existing row
 * call lockPayable first and leave without writing when it finds nothing. The locked copy also
 * decides what follows: settlePayable refuses a row that has a payment date and takes the
 * supplier, category and document of a remainder from it. The commit comes after the last
 * statement, so a statement that throws leaves nothing committed.
 */
#include "ledger/payable_operations.h"

#include "ledger/instalment_plan.h"
#include "ledger/row_lock.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

namespace ledger {

namespace {

// The instalment as it stands once this transaction holds its row.
struct LockedPayable {
    qint64 supplier = 0;
    QDate paid;
    QString category;
    QString document;
};

// Call this inside the transaction that will write, as the lock taken by WITH LOCK lasts until
// that transaction ends. An empty result means that no row has this key.
std::optional<LockedPayable> lockPayable(db::Connection& c, qint64 lanc)
{
    db::SqlQuery q(c,
                   QStringLiteral("SELECT COD_FOR_PAG, DATAPAG_PAG, CATEGORIA_PAG, N_DOC_PAG FROM PAGAR"
                                  " WHERE LANC_PAG = :LANC WITH LOCK"));
    q.setInt(QStringLiteral("LANC"), lanc);
    return readLocked([&q]() -> std::optional<LockedPayable> {
        q.open();
        if (q.eof())
            return std::nullopt;
        LockedPayable row;
        row.supplier = q.field(0).isNull() ? 0 : q.field(0).asInt64();
        // A null payment date becomes an invalid QDate, which settlePayable reads as still open.
        row.paid = q.field(1).isNull() ? QDate() : q.field(1).asDate();
        row.category = q.field(2).asString();
        row.document = q.field(3).asString();
        q.close();
        return row;
    });
}

void run(db::Connection& c, const QString& sql, qint64 lanc)
{
    db::SqlQuery q(c, sql);
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

} // namespace

std::vector<Payable> payableInstalments(const PayableEntry& entry, const QDate& today)
{
    std::vector<Payable> rows;
    // With otherAmount 50 and count 3, a firstAmount of 0 gives 50, 50, 50 and one of 80 gives 80,
    // 50, 50.
    const double first = entry.firstAmount > 0 ? entry.firstAmount : entry.otherAmount;
    for (const PlannedInstalment& planned :
         plan(first, entry.otherAmount, entry.count, entry.firstDue, entry.interval)) {
        // purchase, order and paidTotal stay empty: the entry panel gives no purchase or order,
        // and nothing is paid yet.
        Payable row;
        row.entered = today;
        row.supplier = entry.supplier;
        row.description = entry.description;
        row.condition = entry.condition;
        row.number = planned.number;
        row.value = planned.amount;
        row.due = planned.due;
        row.means = entry.means;
        row.document = entry.document;
        row.category = entry.category;
        row.bank = entry.bank;
        row.protest = entry.protest;
        rows.push_back(row);
    }
    return rows;
}

void enterPayables(db::Connection& c, const PayableEntry& entry, const QDate& today)
{
    db::Transaction tx(c);
    PayableWriter writer(c);
    for (const Payable& row : payableInstalments(entry, today))
        writer.insert(row);
    tx.commit();
}

bool changePayable(db::Connection& c, const PayableChange& change, const QDate& today)
{
    db::Transaction tx(c);
    if (!lockPayable(c, change.lanc))
        return false;
    // The settlement columns are not in this list, so a paid instalment keeps its discount,
    // interest, total and dates.
    db::SqlQuery q(c,
                   QStringLiteral("UPDATE PAGAR SET DATA_LANC_PAG = :HOJE, COD_FOR_PAG = :FORNECEDOR,"
                                  " DESCR_PAG = :DESCR, FORM_PAG = :FORMA, N_PARC_PAG = :PARC, VLR_PAG = :VALOR,"
                                  " VENC_PAG = :VENC, ESPECIE_PAG = :MEIO, CATEGORIA_PAG = :CATEGORIA,"
                                  " N_DOC_PAG = :DOC, BANCO = :BANCO, PROTESTA = :PROTESTA WHERE LANC_PAG = :LANC"));
    q.setDate(QStringLiteral("HOJE"), today);
    q.setInt(QStringLiteral("FORNECEDOR"), change.supplier);
    q.setString(QStringLiteral("DESCR"), change.description);
    q.setString(QStringLiteral("FORMA"), change.condition);
    q.setString(QStringLiteral("PARC"), change.number);
    q.setDouble(QStringLiteral("VALOR"), change.value);
    q.setDate(QStringLiteral("VENC"), change.due);
    q.setString(QStringLiteral("MEIO"), change.means);
    q.setString(QStringLiteral("CATEGORIA"), change.category);
    q.setString(QStringLiteral("DOC"), change.document);
    q.setString(QStringLiteral("BANCO"), change.bank);
    q.setString(QStringLiteral("PROTESTA"), change.protest);
    q.setInt(QStringLiteral("LANC"), change.lanc);
    q.execute();
    tx.commit();
    return true;
}

bool deletePayable(db::Connection& c, qint64 lanc)
{
    db::Transaction tx(c);
    if (!lockPayable(c, lanc))
        return false;
    run(c, QStringLiteral("DELETE FROM PAGAR WHERE LANC_PAG = :LANC"), lanc);
    tx.commit();
    return true;
}

bool removePayableSettlement(db::Connection& c, qint64 lanc)
{
    db::Transaction tx(c);
    if (!lockPayable(c, lanc))
        return false;
    // The payment date must go to NULL and not to some default day, because settlePayable takes
    // any valid date for a settled row. With NULL the instalment can be settled again.
    run(c,
        QStringLiteral("UPDATE PAGAR SET DESC_PAG = 0, JUROS_PAG = 0, TOTAL_PAG = 0, DATAPAG_PAG = NULL,"
                       " DATA_BAIXA_PAG = NULL WHERE LANC_PAG = :LANC"),
        lanc);
    tx.commit();
    return true;
}

PayableSettleOutcome settlePayable(db::Connection& c, const PayableSettlement& s)
{
    db::Transaction tx(c);
    const std::optional<LockedPayable> row = lockPayable(c, s.lanc);
    if (!row)
        return PayableSettleOutcome::Missing;
    // Must come before the remainder is inserted, or settling the same row twice would create the
    // remainder twice.
    if (row->paid.isValid())
        return PayableSettleOutcome::AlreadySettled;

    if (s.remainder)
        PayableWriter(c).insert(payableRemainder(row->supplier, row->category, row->document, *s.remainder, s.today));

    // VLR_PAG is left alone. When 60 of 100 is paid with a remainder of 40, this row keeps the
    // value 100 with a total of 60, and the new row has the value 40.
    db::SqlQuery q(c,
                   QStringLiteral("UPDATE PAGAR SET DESC_PAG = :DESCONTO, JUROS_PAG = :JUROS, TOTAL_PAG = :PAGO,"
                                  " DATAPAG_PAG = :PAGAMENTO, DATA_BAIXA_PAG = :HOJE WHERE LANC_PAG = :LANC"));
    q.setDouble(QStringLiteral("DESCONTO"), s.discount);
    q.setDouble(QStringLiteral("JUROS"), s.interest);
    q.setDouble(QStringLiteral("PAGO"), s.paid);
    q.setDate(QStringLiteral("PAGAMENTO"), s.paidOn);
    q.setDate(QStringLiteral("HOJE"), s.today);
    q.setInt(QStringLiteral("LANC"), s.lanc);
    q.execute();
    tx.commit();
    return PayableSettleOutcome::Settled;
}

} // namespace ledger
