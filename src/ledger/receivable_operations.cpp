/*
 * Enters, changes, deletes, settles and reverses the instalments of RECEBER, keeping the
 * customer's available credit and the cash book in step with them. Operations on an existing
 * instalment, except setComment, read it through lockInstalment first and decide from that copy,
 * since their own update then overwrites the old values. A settlement at the counter stores the
 * key of its cash entry in the row; deletion and reversal use that key to tell what was given
 * back. Row, credit and cash entry change in one transaction, committed at the end.
 */
#include "ledger/receivable_operations.h"

#include "ledger/bind.h"
#include "ledger/cash_entry.h"
#include "ledger/instalment_plan.h"
#include "ledger/receivables.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

namespace ledger {

namespace {

constexpr long kUpdateConflict = 335544451L; // isc_update_conflict

// The instalment as it stands once this transaction holds its row.
struct LockedInstalment {
    qint64 customer = 0;
    double value = 0;
    double received = 0;
    QDate due;
    QDate paid;
    QString rotating;
    QString means;
    // 0 stands for a null column, as writeSettled leaves it for a settlement without a cash entry.
    qint64 cashKey = 0;
    QString order;
    QString number;
};

std::optional<LockedInstalment> readLocked(db::Connection& c, qint64 lanc)
{
    db::SqlQuery q(
        c,
        QStringLiteral("SELECT CODCLI_REC, VLR_REC, TOTAL_REC, VENC_REC, DATAPAG_REC, STATUS_ROT,"
                       " MEIO_PAGTO_REC, ID_CAIXA_REC, CODPED_REC, N_PARC FROM RECEBER WHERE LANC_REC = :LANC"
                       " WITH LOCK"));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Null amounts count as 0, so the credit arithmetic of the callers needs no null check.
    auto number = [&q](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
    LockedInstalment row;
    row.customer = q.field(0).isNull() ? 0 : q.field(0).asInt64();
    row.value = number(1);
    row.received = number(2);
    row.due = q.field(3).asDate();
    row.paid = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    // Trimmed because the callers compare this and the means for equality with the rotating
    // constants, where padding would make them differ.
    row.rotating = q.field(5).asString().trimmed();
    row.means = q.field(6).asString().trimmed();
    row.cashKey = q.field(7).isNull() ? 0 : q.field(7).asInt64();
    // Kept as text for reversalCashText, and empty when null. settleReceivable turns it back into
    // a number only when it is not empty, so a missing order does not become order 0.
    row.order = q.field(8).isNull() ? QString() : QString::number(q.field(8).asInt64());
    row.number = q.field(9).asString().trimmed();
    return row;
}

// Another terminal that changed the row and committed while this one waited
// for it makes the lock fail once; the committed row is then read as it is now.
std::optional<LockedInstalment> lockInstalment(db::Connection& c, qint64 lanc)
{
    // Only an update conflict is tried again. Any other error goes on to the caller, and so does a
    // second conflict, since the second read stands outside the try.
    try {
        return readLocked(c, lanc);
    } catch (const db::Error& e) {
        if (!e.hasCode(kUpdateConflict) && e.gdscode() != kUpdateConflict)
            throw;
    }
    return readLocked(c, lanc);
}

// The settlement columns of a held instalment; no cash entry writes null.
void writeSettled(db::Connection& c, qint64 lanc, double discount, double interest, double paid, const QDate& paidOn,
                  const QDate& today, qint64 cashKey)
{
    db::SqlQuery q(c,
                   QStringLiteral("UPDATE RECEBER SET DESC_REC = :DESCONTO, JUROS_REC = :JUROS,"
                                  " TOTAL_REC = :PAGO, DATAPAG_REC = :PAGAMENTO, DATA_BAIXA_REC = :HOJE,"
                                  " STATUS_ROT = :FECHADO, ID_CAIXA_REC = :CAIXA WHERE LANC_REC = :LANC"));
    q.setDouble(QStringLiteral("DESCONTO"), discount);
    q.setDouble(QStringLiteral("JUROS"), interest);
    q.setDouble(QStringLiteral("PAGO"), paid);
    detail::bindDate(q, QStringLiteral("PAGAMENTO"), paidOn);
    q.setDate(QStringLiteral("HOJE"), today);
    q.setString(QStringLiteral("FECHADO"), kRotatingClosed);
    // The column is written either way, so a key left in the row by a settlement reversed earlier
    // does not survive a new one.
    if (cashKey)
        q.setInt(QStringLiteral("CAIXA"), cashKey);
    else
        q.setNull(QStringLiteral("CAIXA"));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

QString failure(const QString& step, const std::exception& e)
{
    return step + QLatin1Char(' ') + db::describeError(e);
}

} // namespace

// Each instalment carries the whole entry.value, not a share of it: a count of 3 with a value of
// 100 writes three rows of 100 and lowers the credit by 300 in all. An error on a later row leaves
// the earlier ones uncommitted.
void enterReceivables(db::Connection& c, const DirectEntry& entry, const QDate& today)
{
    db::Transaction tx(c);
    ReceivableWriter writer(c);
    for (int k = 1; k <= entry.count; ++k) {
        Receivable row;
        row.entered = today;
        row.order = entry.order;
        row.customer = entry.customer;
        row.description = entry.description;
        row.condition = entry.condition;
        row.means = entry.means;
        row.number = QString::number(k);
        row.value = entry.value;
        row.due = dueDate(entry.firstDue, k, kMonthly);
        if (k == 1)
            row.seller = entry.seller;
        writer.insert(row);
        lowerAvailableCredit(c, entry.customer, entry.value);
    }
    tx.commit();
}

bool changeReceivable(db::Connection& c, const InstalmentChange& change, const QDate& today)
{
    db::Transaction tx(c);
    // The old customer and value have to be taken now; after the update the row no longer holds
    // them, and the credit correction below needs both.
    const std::optional<LockedInstalment> before = lockInstalment(c, change.lanc);
    if (!before)
        return false;
    db::SqlQuery q(c,
                   QStringLiteral("UPDATE RECEBER SET DATA_LANC_REC = :HOJE, CODCLI_REC = :CLIENTE,"
                                  " DESCR_REC = :DESCR, VLR_REC = :VALOR, FORM_PAG = :FORMA, N_PARC = :PARC,"
                                  " VENC_REC = :VENC, MEIO_PAGTO_REC = :MEIO, VENDEDOR_REC = :VENDEDOR,"
                                  " CODPED_REC = :PEDIDO WHERE LANC_REC = :LANC"));
    q.setDate(QStringLiteral("HOJE"), today);
    q.setInt(QStringLiteral("CLIENTE"), change.customer);
    q.setString(QStringLiteral("DESCR"), change.description);
    q.setDouble(QStringLiteral("VALOR"), change.value);
    q.setString(QStringLiteral("FORMA"), change.condition);
    q.setString(QStringLiteral("PARC"), change.number);
    q.setDate(QStringLiteral("VENC"), change.due);
    q.setString(QStringLiteral("MEIO"), change.means);
    detail::bindOptional(q, QStringLiteral("VENDEDOR"), change.seller);
    detail::bindOptional(q, QStringLiteral("PEDIDO"), change.order);
    q.setInt(QStringLiteral("LANC"), change.lanc);
    q.execute();
    // Only the difference moves the credit: from 100 to 130 lowers it by 30, from 130 to 100
    // lowers it by -30, which raises it.
    if (before->customer == change.customer || before->paid.isValid()) {
        lowerAvailableCredit(c, change.customer, change.value - before->value);
    } else {
        // An open one moved to another customer: the first owes it no more.
        lowerAvailableCredit(c, before->customer, -before->value);
        // For an instalment of 100 moved and changed to 120, the first customer gets 100 back and
        // the new one is charged the full 120.
        lowerAvailableCredit(c, change.customer, change.value);
    }
    tx.commit();
    return true;
}

bool deleteReceivable(db::Connection& c, qint64 lanc)
{
    db::Transaction tx(c);
    const std::optional<LockedInstalment> row = lockInstalment(c, lanc);
    if (!row)
        return false;
    // A settlement with its cash entry gave the credit back already.
    const bool settledHere = row->paid.isValid() && row->cashKey != 0;
    // The cash key alone would not tell, as reverseSettlement leaves it in the row; that is why
    // settledHere asks for the payment date too. Deleting an open instalment of 100 raises the
    // credit by 100.
    if (!settledHere && hasCreditLimit(c, row->customer))
        lowerAvailableCredit(c, row->customer, -row->value);
    db::SqlQuery q(c, QStringLiteral("DELETE FROM RECEBER WHERE LANC_REC = :LANC"));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
    tx.commit();
    return true;
}

// Opens no transaction and takes no lock, unlike the other writers here, and does not report
// whether a row matched. Text beyond 255 characters is cut.
void setComment(db::Connection& c, qint64 lanc, const QString& comment)
{
    db::SqlQuery q(c, QStringLiteral("UPDATE RECEBER SET CM = :CM WHERE LANC_REC = :LANC"));
    q.setString(QStringLiteral("CM"), comment.left(255));
    q.setInt(QStringLiteral("LANC"), lanc);
    q.execute();
}

// The 0 before the number is fixed text: instalment 2 reads 02 and instalment 12 reads 012. The
// name is cut to 25 characters first, then the whole to 75.
QString settlementCashText(const QString& number, qint64 customer, const QString& customerName)
{
    return (QStringLiteral("Recebi Parc. Nº 0") + number + QStringLiteral("  Cód.: ")
            + base::formatFloat(QStringLiteral("#000"), double(customer)) + QStringLiteral(" - ")
            + customerName.left(25))
        .left(75);
}

// The fixed words take 44 characters and the name up to 20, so order and number have 11 between
// them before the cut at 75 reaches the name.
QString reversalCashText(const QString& order, const QString& number, const QString& customerName)
{
    return (QStringLiteral("Exclusão de Baixa. Ped.: ") + order + QStringLiteral(" Parc.:") + number
            + QStringLiteral(" - Cliente: ") + customerName.left(20))
        .left(75);
}

// Only builds the row; settlePayable inserts it in the transaction that settles the original.
// Purchase, order, bank and protest stay empty, so the remainder is linked to the settled
// instalment by its description and document alone.
Payable payableRemainder(qint64 supplier, const QString& category, const QString& document, const Remainder& remainder,
                         const QDate& today)
{
    Payable rest;
    rest.entered = today;
    rest.supplier = supplier;
    rest.description = QStringLiteral("Resto da parcela que venceu dia: ") + remainder.dueText;
    rest.condition = QStringLiteral("A PRAZO");
    rest.number = remainder.number;
    rest.value = remainder.value;
    rest.due = remainder.due;
    rest.means = QStringLiteral("Duplicatas");
    rest.category = category;
    rest.document = document;
    return rest;
}

// Standard exceptions do not leave this method: they come back as the outcome Failed with a text
// for the operator. The other refusals return before anything is written.
SettleResult settleReceivable(db::Connection& c, const Settlement& s)
{
    SettleResult result;
    // Holds the sentence for the stage about to run, so it must be set before each stage. It lives
    // outside the try because the catch reads it.
    QString step;
    try {
        db::Transaction tx(c);
        const std::optional<LockedInstalment> row = lockInstalment(c, s.lanc);
        if (!row) {
            result.outcome = SettleOutcome::Missing;
            return result;
        }
        if (row->paid.isValid()) {
            result.outcome = SettleOutcome::AlreadySettled;
            return result;
        }
        // A sale added to it, or its amount was changed, at another terminal.
        if (s.value && base::arredondaPorDecimal(*s.value, 2) != base::arredondaPorDecimal(row->value, 2)) {
            // Both amounts are rounded to two decimals first, so a tiny difference between doubles
            // does not count as a change. A caller that gives no value skips the check.
            result.outcome = SettleOutcome::Changed;
            return result;
        }

        if (s.remainder) {
            step.clear(); // the database's own sentence says it all
            const bool rotating = row->rotating == kRotatingOpen;
            Receivable rest;
            rest.entered = s.today;
            if (!row->order.isEmpty())
                rest.order = row->order.toLongLong();
            rest.customer = row->customer;
            rest.description = (rotating ? QStringLiteral("Resto-COMPRA ROTATIVO Vencimento: ")
                                         : QStringLiteral("Resto da parcela que venceu dia: "))
                + s.remainder->dueText;
            rest.condition = QStringLiteral("A PRAZO");
            rest.means = rotating ? kRotatingMeans : QStringLiteral("Crediário");
            rest.number = s.remainder->number;
            rest.value = s.remainder->value;
            // A rotating remainder keeps the due date of the settled row, whatever date the caller
            // gave, and is marked open. It carries the rotating account on while writeSettled
            // closes the old row.
            rest.due = rotating ? row->due : s.remainder->due;
            if (rotating)
                rest.rotating = kRotatingOpen;
            ReceivableWriter(c).insert(rest);
        }

        step = QStringLiteral("Falha, no momento de gravar a baixa, DETALHE:");
        // Drawn before either write because the instalment and the cash entry both carry it;
        // reverseSettlement later finds the entry through this key.
        result.cashKey = newCashKey(c);
        writeSettled(c, s.lanc, s.discount, s.interest, s.paid, s.paidOn, s.today, result.cashKey);

        step = QStringLiteral("Falha no momento de Inserir no caixa, DETALHE:");
        CashEntry entry;
        entry.seq = result.cashKey;
        // The day is that of the payment, not today. reverseSettlement relies on this when it
        // compares the row's payment date with its own day to choose between deleting and
        // offsetting the entry.
        entry.day = s.paidOn;
        entry.movement = s.paidOn;
        entry.customer = row->customer;
        entry.description = settlementCashText(s.number, row->customer, s.customerName);
        entry.origin = s.order.left(12);
        entry.value = s.paid;
        entry.total = s.paid;
        entry.kind = QStringLiteral("Dinheiro");
        entry.category = category::VendasERecebimentos;
        entry.direction = Direction::Credit;
        entry.operatorCode = s.operatorCode;
        writeCashEntry(c, entry);

        step = QStringLiteral("Falha, no momento de atualizar o Saldo de Crédito disponível do cliente, DETALHE:");
        // The credit rises by what was paid, not by the instalment's value. When 60 of 100 is paid
        // it rises by 60; the remainder of 40 was inserted without lowering it, so that part
        // simply stays taken.
        if (hasCreditLimit(c, row->customer))
            lowerAvailableCredit(c, row->customer, -s.paid);

        // Set back from the credit sentence, so a failing commit is reported as a failure of the
        // settlement.
        step = QStringLiteral("Falha, no momento de gravar a baixa, DETALHE:");
        tx.commit();
        result.outcome = SettleOutcome::Settled;
    } catch (const std::exception& e) {
        result.outcome = SettleOutcome::Failed;
        // The key belongs to an entry that was not committed, so the caller must not receive it.
        result.cashKey = 0;
        result.failure = step.isEmpty() ? db::describeError(e) : failure(step, e);
    }
    return result;
}

// Returns one outcome per payment, in the order of the payments. All of them share one
// transaction, so a database error at any payment leaves the whole batch uncommitted.
std::vector<SlipSettlement> settleSlipPayments(db::Connection& c, int account, const std::vector<SlipPayment>& payments,
                                               const QDate& today)
{
    db::Transaction tx(c);
    db::SqlQuery find(c,
                      QStringLiteral("SELECT LANC_REC FROM RECEBER WHERE NS_NUM_REC = :NOSSO_NUMERO"
                                     " AND NUM_CONTABOLETO_REC = :CONTA"));
    std::vector<SlipSettlement> outcomes;
    for (const SlipPayment& p : payments) {
        find.close();
        find.setString(QStringLiteral("NOSSO_NUMERO"), p.ourNumber);
        find.setInt(QStringLiteral("CONTA"), account);
        // The keys are collected before any row is locked or updated, so the search is read to its
        // end before the rows it found change.
        std::vector<qint64> lancs;
        for (find.open(); !find.eof(); find.next())
            lancs.push_back(find.field(0).asInt64());
        SlipSettlement outcome = SlipSettlement::NotFound;
        for (const qint64 lanc : lancs) {
            const std::optional<LockedInstalment> row = lockInstalment(c, lanc);
            // A row deleted between the search and the lock counts as not found.
            if (!row)
                continue;
            if (row->paid.isValid()) {
                // Settled outranks AlreadySettled: if one matching row is paid and another open,
                // the outcome is Settled whichever comes first.
                if (outcome == SlipSettlement::NotFound)
                    outcome = SlipSettlement::AlreadySettled;
                continue;
            }
            // Cash key 0 records that no cash entry was made and no credit given back, so a later
            // reversal touches neither.
            writeSettled(c, lanc, p.discount, p.interest, p.received, p.paidOn, today, 0);
            outcome = SlipSettlement::Settled;
        }
        outcomes.push_back(outcome);
    }
    tx.commit();
    return outcomes;
}

ReverseResult reverseSettlement(db::Connection& c, const Reversal& r)
{
    ReverseResult result;
    db::Transaction tx(c);
    const std::optional<LockedInstalment> row = lockInstalment(c, r.lanc);
    if (!row)
        return result;
    if (!row->paid.isValid()) {
        result.outcome = ReverseOutcome::NotSettled;
        return result;
    }
    // Every settlement marks the row closed ("N"); only the rotating account
    // is open again afterwards.
    db::SqlQuery clear(c,
                       QStringLiteral("UPDATE RECEBER SET DESC_REC = 0, JUROS_REC = 0, TOTAL_REC = 0,"
                                      " DATAPAG_REC = NULL, DATA_BAIXA_REC = NULL, STATUS_ROT = :STATUS"
                                      " WHERE LANC_REC = :LANC"));
    // The means tell a rotating instalment here, because writeSettled has overwritten STATUS_ROT
    // with the closed mark on every settled row.
    detail::bindText(clear, QStringLiteral("STATUS"), row->means == kRotatingMeans ? kRotatingOpen : QString());
    clear.setInt(QStringLiteral("LANC"), r.lanc);
    clear.execute();

    // Open again: the credit its settlement gave back is taken again. Only
    // a settlement with a cash entry gave any (not the bank's, not a sale's).
    if (row->cashKey && hasCreditLimit(c, row->customer))
        lowerAvailableCredit(c, row->customer, row->received);

    // Without a key, or when the entry no longer exists, the cash book is left as it is and
    // result.cash keeps its initial value.
    const std::optional<CashEntry> entry = row->cashKey ? readCashEntry(c, row->cashKey) : std::nullopt;
    // Paid on the 10th and reversed on the 10th, the entry is deleted. Reversed on the 11th, it
    // stays and a debit of the same amount is written for the 11th.
    if (entry && row->paid == r.today) {
        deleteCashEntry(c, row->cashKey);
        result.cash = CashUndo::Removed;
    } else if (entry) {
        // Another day's cash is closed: the money goes out today instead.
        CashEntry offset;
        offset.seq = newCashKey(c);
        offset.day = r.today;
        offset.movement = r.today;
        offset.customer = row->customer;
        offset.description = reversalCashText(row->order, row->number, r.customerName);
        // Comes from the copy read under the lock; TOTAL_REC itself was already set to 0 by the
        // update above.
        offset.value = row->received;
        offset.total = row->received;
        offset.direction = Direction::Debit;
        offset.operatorCode = r.operatorCode;
        writeCashEntry(c, offset);
        result.cash = CashUndo::Offset;
    }
    tx.commit();
    result.outcome = ReverseOutcome::Reversed;
    return result;
}

} // namespace ledger
