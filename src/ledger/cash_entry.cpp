/*
 * Maps CashEntry to and from a row of CAIXA. A new entry takes two calls in order: newCashKey for
 * its key, then writeCashEntry, which writes through a stored procedure; readCashEntry rebuilds
 * the value from the row. Nothing here commits, so several calls can share one transaction of the
 * caller.
 */
#include "ledger/cash_entry.h"

#include "ledger/bind.h"
#include "platform/db/kept_query.h"
#include "platform/db/sql_query.h"

namespace ledger {

QString directionCode(Direction direction)
{
    return direction == Direction::Credit ? QStringLiteral("C") : QStringLiteral("D");
}

Direction directionOf(const QString& code)
{
    return code.trimmed() == QLatin1String("C") ? Direction::Credit : Direction::Debit;
}

qint64 newCashKey(db::Connection& connection)
{
    db::KeptQuery key(connection, QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID"));
    key->execute();
    return key->field(QStringLiteral("ID")).asInt64();
}

void writeCashEntry(db::Connection& connection, const CashEntry& e)
{
    db::KeptQuery kept(connection,
                       QStringLiteral("EXECUTE PROCEDURE CAIXA_INS(:SEQ, :DT_CAIXA, :COD_CLI, :DT_MOV,"
                                      " :DESCRICAO, :DOC_ORIG, :VALOR, :TOTAL_PG, :ESPECIE, :CATEGORIA,"
                                      " :TIPO, :COD_OPER)"));
    // All twelve parameters are bound on each call, so no value of an earlier entry can linger in
    // the statement. A field added to CashEntry needs its place in the procedure call, in these
    // bindings and in readCashEntry.
    db::SqlQuery& q = *kept;
    q.setInt(QStringLiteral("SEQ"), e.seq);
    q.setDate(QStringLiteral("DT_CAIXA"), e.day);
    // What counts is whether a value is present, not what it is: customer 0 is written as 0, and
    // only an empty optional becomes null.
    detail::bindOptional(q, QStringLiteral("COD_CLI"), e.customer);
    q.setDate(QStringLiteral("DT_MOV"), e.movement);
    q.setString(QStringLiteral("DESCRICAO"), e.description);
    q.setString(QStringLiteral("DOC_ORIG"), e.origin);
    q.setDouble(QStringLiteral("VALOR"), e.value);
    q.setDouble(QStringLiteral("TOTAL_PG"), e.total);
    q.setString(QStringLiteral("ESPECIE"), e.kind);
    detail::bindOptional(q, QStringLiteral("CATEGORIA"), e.category);
    q.setString(QStringLiteral("TIPO"), directionCode(e.direction));
    q.setInt(QStringLiteral("COD_OPER"), e.operatorCode);
    q.execute();
}

std::optional<CashEntry> readCashEntry(db::Connection& connection, qint64 seq)
{
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT SEQ, DT_CAIXA, COD_CLI, DT_MOV, DESCRICAO, DOC_ORIG, VALOR,"
                                  " TOTAL_PG, ESPECIE, CATEGORIA, TIPO, COD_OPER FROM CAIXA"
                                  " WHERE SEQ = :SEQ"));
    q.setInt(QStringLiteral("SEQ"), seq);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Amounts that are null in the row read as 0.
    auto number = [&q](const char* name) {
        const auto& f = q.field(QString::fromLatin1(name));
        return f.isNull() ? 0.0 : f.asDouble();
    };
    CashEntry e;
    e.seq = q.field(QStringLiteral("SEQ")).asInt64();
    e.day = q.field(QStringLiteral("DT_CAIXA")).asDate();
    // Null leaves the optional empty, so an entry read and written back keeps its null customer.
    // CATEGORIA is handled the same way below.
    if (!q.field(QStringLiteral("COD_CLI")).isNull())
        e.customer = q.field(QStringLiteral("COD_CLI")).asInt64();
    e.movement = q.field(QStringLiteral("DT_MOV")).asDate();
    e.description = q.field(QStringLiteral("DESCRICAO")).asString();
    e.origin = q.field(QStringLiteral("DOC_ORIG")).asString();
    e.value = number("VALOR");
    e.total = number("TOTAL_PG");
    e.kind = q.field(QStringLiteral("ESPECIE")).asString();
    if (!q.field(QStringLiteral("CATEGORIA")).isNull())
        e.category = static_cast<int>(q.field(QStringLiteral("CATEGORIA")).asInt64());
    e.direction = directionOf(q.field(QStringLiteral("TIPO")).asString());
    // Unlike the customer, a null operator turns into 0, and writing the entry back stores that 0.
    e.operatorCode = q.field(QStringLiteral("COD_OPER")).isNull() ? 0 : q.field(QStringLiteral("COD_OPER")).asInt64();
    return e;
}

void deleteCashEntry(db::Connection& connection, qint64 seq)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CAIXA WHERE SEQ = :SEQ"));
    q.setInt(QStringLiteral("SEQ"), seq);
    // Deleting a key that is already gone is not an error, and the caller is not told.
    q.execute();
}

void deleteCashEntryMadeOn(db::Connection& connection, qint64 seq, const QDate& movement)
{
    // The date is tested inside the DELETE, so no separate read is needed. An entry with another
    // DT_MOV, or with none, stays, and the caller gets no sign of it.
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CAIXA WHERE SEQ = :SEQ AND DT_MOV = :DT_MOV"));
    q.setInt(QStringLiteral("SEQ"), seq);
    q.setDate(QStringLiteral("DT_MOV"), movement);
    q.execute();
}

} // namespace ledger
