/*
 * Reads and writes a cash day in CAIXA. Two functions return SQL text, one of which CashDayReader
 * keeps as its own statement to sum a day. The three writing functions each open a transaction,
 * settle the key and the fields of a CashEntry, pass it to writeCashEntry and commit last. Their
 * early returns come before the write, so a transaction left without commit has changed no entry.
 */
#include "ledger/cash_book.h"

#include "ledger/row_lock.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"

namespace ledger {

namespace {

// SUM over no rows gives null in SQL, so a day without entries comes out as zero here.
base::Currency sumOf(const db::SqlQuery& q, const char* name)
{
    const db::Value& v = q.field(QString::fromLatin1(name));
    return v.isNull() ? base::Currency() : base::Currency::fromDouble(v.asDouble());
}

// Carries take turns on the row of their category, which every database has
// and nothing else writes.
void lockCarries(db::Connection& c)
{
    db::SqlQuery q(c, QStringLiteral("SELECT AUTOCOD FROM CATEGORIA_DESP WHERE AUTOCOD = :CAT WITH LOCK"));
    q.setInt(QStringLiteral("CAT"), category::SaldoAnterior);
    // The row's content is not used; fetching it takes the lock, which lasts until the transaction
    // ends and not merely until close(). The caller must therefore have its transaction open
    // already.
    readLocked([&q] {
        q.open();
        q.close();
        return true;
    });
}

std::optional<QDate> lastDayBefore(db::Connection& c, const QDate& day)
{
    db::SqlQuery q(c, QStringLiteral("SELECT MAX(DT_CAIXA) AS DIA FROM CAIXA WHERE DT_CAIXA < :DIA"));
    q.setDate(QStringLiteral("DIA"), day);
    q.open();
    // MAX without GROUP BY returns one row even when nothing matches, so it is the null test that
    // detects a day with no history before it.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asDate();
}

base::Currency dayBalance(db::Connection& c, const QDate& day)
{
    db::SqlQuery q(c,
                   QStringLiteral("SELECT SUM(CASE WHEN TIPO = 'C' THEN TOTAL_PG ELSE 0 END) AS C,"
                                  " SUM(CASE WHEN TIPO = 'D' THEN TOTAL_PG ELSE 0 END) AS D"
                                  " FROM CAIXA WHERE DT_CAIXA = :DIA"));
    q.setDate(QStringLiteral("DIA"), day);
    q.open();
    return sumOf(q, "C") - sumOf(q, "D");
}

struct CarriedEntry {
    qint64 seq = 0;
    qint64 operatorCode = 0;
};

// Should a day hold several entries with the carried origin, the one with the lowest SEQ is taken.
// A null operator is reported as 0.
std::optional<CarriedEntry> carriedEntryOf(db::Connection& c, const QDate& day)
{
    db::SqlQuery q(c,
                   QStringLiteral("SELECT FIRST 1 SEQ, COD_OPER FROM CAIXA WHERE DT_CAIXA = :DIA"
                                  " AND DOC_ORIG = :ORIGEM ORDER BY SEQ"));
    q.setDate(QStringLiteral("DIA"), day);
    q.setString(QStringLiteral("ORIGEM"), kCarriedBalanceOrigin);
    q.open();
    if (q.eof())
        return std::nullopt;
    return CarriedEntry{q.field(0).asInt64(), q.field(1).isNull() ? 0 : q.field(1).asInt64()};
}

} // namespace

QString cashDayListStatement(bool allOperators)
{
    QString sql = QStringLiteral("SELECT C.SEQ, C.DT_CAIXA, C.COD_CLI, C.DT_MOV, C.DESCRICAO, C.DOC_ORIG, C.VALOR,"
                                 " C.ESPECIE, C.TIPO, C.COD_OPER, C.TOTAL_PG, C.CATEGORIA, CT.NOME_CAT FROM CAIXA C"
                                 " LEFT JOIN CATEGORIA_DESP CT ON C.CATEGORIA = CT.AUTOCOD"
                                 " WHERE C.DT_CAIXA = :DIA AND C.TOTAL_PG > 0");
    // The :OPER parameter exists in the text only in this case, so the caller must bind it just
    // when allOperators is false.
    if (!allOperators)
        sql += QStringLiteral(" AND C.COD_OPER = :OPER");
    return sql + QStringLiteral(" ORDER BY C.SEQ");
}

QString cashDayTotalsStatement()
{
    // The COALESCE calls matter because a comparison with null is never true: without them an
    // entry with no operator would fall out of both the = and the <> sums, and one with no ESPECIE
    // would be dropped along with the barter entries. A null operator counts as operator 0.
    return QStringLiteral("SELECT"
                          " SUM(CASE WHEN COALESCE(COD_OPER, 0) = :OPER AND TIPO = 'C' THEN TOTAL_PG ELSE 0 END) AS C1,"
                          " SUM(CASE WHEN COALESCE(COD_OPER, 0) = :OPER AND TIPO = 'D' THEN TOTAL_PG ELSE 0 END) AS D1,"
                          " SUM(CASE WHEN COALESCE(COD_OPER, 0) <> :OPER AND TIPO = 'C' THEN TOTAL_PG ELSE 0 END)"
                          " AS C2,"
                          " SUM(CASE WHEN COALESCE(COD_OPER, 0) <> :OPER AND TIPO = 'D' THEN TOTAL_PG ELSE 0 END)"
                          " AS D2"
                          " FROM CAIXA WHERE DT_CAIXA = :DIA AND COALESCE(ESPECIE, '') <> :PERMUTA");
}

CashDayReader::CashDayReader(db::Connection& connection) : totals_(connection, cashDayTotalsStatement()) {}

CashDayTotals CashDayReader::totals(const QDate& day, qint64 operatorCode)
{
    totals_.setDate(QStringLiteral("DIA"), day);
    totals_.setInt(QStringLiteral("OPER"), operatorCode);
    totals_.setString(QStringLiteral("PERMUTA"), kBarterKind);
    totals_.open();
    CashDayTotals t;
    if (!totals_.eof()) {
        t.credit = sumOf(totals_, "C1");
        t.debit = sumOf(totals_, "D1");
        t.otherCredit = sumOf(totals_, "C2");
        t.otherDebit = sumOf(totals_, "D2");
    }
    // Closes the cursor but keeps the statement, ready to be bound to another day.
    totals_.close();
    return t;
}

qint64 addCashEntry(db::Connection& connection, CashEntry entry)
{
    db::Transaction tx(connection);
    // The entry is a copy, so the caller's own is untouched, and any seq it came with is replaced
    // by the new key.
    entry.seq = newCashKey(connection);
    writeCashEntry(connection, entry);
    tx.commit();
    return entry.seq;
}

bool rewriteCashEntry(db::Connection& connection, const CashRewrite& rewrite)
{
    db::Transaction tx(connection);
    db::SqlQuery lock(connection, QStringLiteral("SELECT CATEGORIA FROM CAIXA WHERE SEQ = :SEQ WITH LOCK"));
    lock.setInt(QStringLiteral("SEQ"), rewrite.seq);
    // The two optionals answer different questions: the outer one is empty when the entry is gone,
    // the inner one when the entry exists but its CATEGORIA is null.
    const std::optional<std::optional<int>> own = readLocked([&lock]() -> std::optional<std::optional<int>> {
        lock.open();
        if (lock.eof())
            return std::nullopt;
        const db::Value& v = lock.field(0);
        return v.isNull() ? std::optional<int>() : std::optional<int>(int(v.asInt64()));
    });
    if (!own)
        return false;
    CashEntry e;
    e.seq = rewrite.seq;
    e.day = rewrite.day;
    e.movement = rewrite.day;
    e.customer = 0;
    e.description = rewrite.description;
    e.origin = rewrite.origin;
    e.value = rewrite.amount;
    e.total = rewrite.amount;
    e.kind = rewrite.kind;
    // The write replaces the whole row, so the old category must be carried over by hand. With
    // none asked for, a stored 17 is written as 17 and a stored null stays null; this function
    // cannot clear a category.
    e.category = rewrite.category ? rewrite.category : *own;
    e.direction = rewrite.direction;
    e.operatorCode = rewrite.operatorCode;
    writeCashEntry(connection, e);
    tx.commit();
    return true;
}

CarryResult carryPreviousBalance(db::Connection& connection, const QDate& day, qint64 operatorCode)
{
    db::Transaction tx(connection);
    // Must come before the reads below: finding the existing entry and writing it have to happen
    // as one step as far as other terminals are concerned, or two of them could both find none and
    // both insert.
    lockCarries(connection);
    CarryResult result;
    const std::optional<QDate> from = lastDayBefore(connection, day);
    if (!from)
        return result;
    result.from = *from;
    result.balance = dayBalance(connection, *from);
    if (result.balance.isZero()) {
        result.outcome = CarryOutcome::Zero;
        return result;
    }
    const std::optional<CarriedEntry> existing = carriedEntryOf(connection, day);
    result.outcome = existing ? CarryOutcome::Replaced : CarryOutcome::Inserted;
    result.replacedOperator = existing ? existing->operatorCode : 0;
    // Reusing the key found makes writeCashEntry replace that entry; a fresh key makes it insert
    // one.
    result.seq = existing ? existing->seq : newCashKey(connection);

    const double balance = result.balance.toDouble();
    CashEntry e;
    e.seq = result.seq;
    e.day = day;
    e.movement = day;
    e.customer = 0;
    e.description = carriedBalanceText(*from);
    e.origin = kCarriedBalanceOrigin;
    // A negative balance stays a credit and keeps its sign in TOTAL_PG while VALOR is held at 0. A
    // balance of -50 gives VALOR 0 and TOTAL_PG -50, which lowers the day's credits by 50; a
    // balance of 380 gives 380 in both.
    e.value = balance >= 0 ? balance : 0;
    e.total = balance;
    e.kind = QStringLiteral("Dinheiro");
    e.category = category::SaldoAnterior;
    e.direction = Direction::Credit;
    e.operatorCode = operatorCode;
    writeCashEntry(connection, e);
    tx.commit();
    return result;
}

QString carriedBalanceText(const QDate& from)
{
    // The date shown is the day the balance comes from, not the day it is carried into: a balance
    // of 28 February 2025 reads 28/02/25 even when it lands on 3 March.
    return QStringLiteral("****** SALDO ANTERIOR ( DIA: ") + base::formatDateTime(QStringLiteral("dd/mm/yy"), from)
        + QStringLiteral(" ) ******");
}

} // namespace ledger
