/*
 * Stores post-dated cheques in CHEQUES_PRE and follows them through their moves. chequeSeries
 * builds rows in memory for writeCheques to insert. Later changes guard against other terminals in
 * two ways: moveCheque compares the status and deposit count the caller saw, while updateCheque
 * compares the record version that readCheque fetched. Both answer false when the row no longer
 * matches, and the caller should then read it again.
 */
#include "ledger/cheques.h"

#include "ledger/bind.h"
#include "ledger/instalment_plan.h"
#include "platform/db/sql_query.h"

#include <QRegularExpression>

namespace ledger {

namespace {

// Shared by the insert and the update, so both statements must name these nine parameters. The
// status columns are left out on purpose of this list: they belong to moveCheque.
void bindRow(db::SqlQuery& q, const ChequeRow& cheque)
{
    q.setInt(QStringLiteral("PEDIDO"), cheque.order);
    q.setDate(QStringLiteral("EMISSAO"), cheque.issued);
    q.setString(QStringLiteral("PROPRI"), cheque.owner);
    q.setDate(QStringLiteral("BOMPARA"), cheque.goodFor);
    q.setDouble(QStringLiteral("VALOR"), cheque.value);
    q.setString(QStringLiteral("BANCO"), cheque.bank);
    q.setString(QStringLiteral("NUMERO"), cheque.number);
    q.setInt(QStringLiteral("CLIENTE"), cheque.customer);
    q.setString(QStringLiteral("FONE"), cheque.phone);
}

// The k-th number from the first (k = 0 is the first itself).
QString numberAfter(const QString& first, int k)
{
    // At most 18 digits are accepted, so the conversion to a 64-bit integer and the addition of k
    // cannot overflow. Any other text, such as an empty one or one with letters, is repeated
    // unchanged on the whole series.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString trimmed = first.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return first;
    // Leading zeros survive because the result is padded to the old length: 000123 with k = 2
    // gives 000125. A number that outgrows its length is not cut: 99 with k = 1 gives 100.
    return QString::number(trimmed.toLongLong() + k).rightJustified(trimmed.size(), QLatin1Char('0'));
}

} // namespace

void writeCheques(db::Connection& connection, const std::vector<ChequeRow>& cheques)
{
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ,"
                                       " VALOR_CHQ, BANCO, N_CHQ, CODCLI_CHQ, FONE_CHQ) VALUES (:PEDIDO, :EMISSAO,"
                                       " :PROPRI, :BOMPARA, :VALOR, :BANCO, :NUMERO, :CLIENTE, :FONE)"));
    for (const ChequeRow& cheque : cheques) {
        bindRow(insert, cheque);
        insert.execute();
    }
}

void deleteOrderCheques(db::Connection& connection, qint64 order)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CHEQUES_PRE WHERE PED_VEND_CHQ = :PEDIDO"));
    q.setInt(QStringLiteral("PEDIDO"), order);
    q.execute();
}

// A count of 0 or less gives an empty series.
std::vector<ChequeRow> chequeSeries(const ChequeRow& first, int count)
{
    std::vector<ChequeRow> series;
    for (int k = 0; k < count; ++k) {
        ChequeRow cheque = first;
        cheque.number = numberAfter(first.number, k);
        // The date is worked out from the first cheque and the position in the series, not from
        // the cheque before it. Positions here start at 1, whereas the number's offset starts at
        // 0.
        cheque.goodFor = dueDate(first.goodFor, k + 1, kMonthly);
        series.push_back(cheque);
    }
    return series;
}

ChequeMoveEffect effectOf(ChequeMove move)
{
    switch (move) {
    case ChequeMove::Deposit:
        return {kChequeDeposited, false, true};
    case ChequeMove::Compensate:
        return {kChequeCompensated, true, false};
    case ChequeMove::Return:
        return {kChequeReturned, false, false};
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    // With no default label, compilers can warn when a new move is not handled.
    case ChequeMove::NotCompensated:
        break;
    }
    return {kChequeNotCompensated, false, false};
}

QString nextDepositCount(const QString& vez)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([0-9]+)"));
    const QRegularExpressionMatch m = leadingNumber.match(vez);
    // Reads the number at the start and ignores what follows it: 1ª becomes 2ª, while an empty
    // text or one without a leading number counts as no deposit yet and gives 1ª.
    const int done = m.hasMatch() ? m.captured(1).toInt() : 0;
    return QString::number(done + 1) + QStringLiteral("ª");
}

bool moveCheque(db::Connection& connection, const ChequeState& seen, ChequeMove move, const QDate& day)
{
    const ChequeMoveEffect effect = effectOf(move);
    // The row as seen, or nothing: a terminal that waited for another's move
    // finds the cheque changed and leaves it.
    db::SqlQuery q(connection,
                   QStringLiteral("UPDATE CHEQUES_PRE SET STATUS_CHQ = :STATUS, DATA_POSTADO = :DIA,"
                                  " DATA_COMPEN = :COMPEN, VEZ = :VEZ WHERE AUTCOD_CHQ = :ID"
                                  " AND COALESCE(TRIM(STATUS_CHQ), '') = :STATUS_VISTO"
                                  " AND COALESCE(TRIM(VEZ), '') = :VEZ_VISTA"));
    q.setString(QStringLiteral("STATUS"), effect.status);
    q.setDate(QStringLiteral("DIA"), day);
    // A move other than compensation passes an invalid date, which is written as null, so a
    // compensated cheque that is later returned loses its DATA_COMPEN.
    detail::bindDate(q, QStringLiteral("COMPEN"), effect.compensatedToday ? day : QDate());
    detail::bindText(q, QStringLiteral("VEZ"), effect.countsDeposit ? nextDepositCount(seen.vez) : seen.vez.trimmed());
    q.setInt(QStringLiteral("ID"), seen.id);
    // Trimmed here just as the column is trimmed in the WHERE clause, so null, empty and blank all
    // compare as equal. These two values do not go through bindText, because a null parameter
    // would match no row.
    q.setString(QStringLiteral("STATUS_VISTO"), seen.status.trimmed());
    q.setString(QStringLiteral("VEZ_VISTA"), seen.vez.trimmed());
    // No row updated means that the cheque was deleted or that its status or count has changed
    // since it was seen.
    return q.execute() > 0;
}

std::optional<StoredCheque> readCheque(db::Connection& connection, qint64 id)
{
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ, VALOR_CHQ, BANCO, N_CHQ,"
                                  " CODCLI_CHQ, FONE_CHQ, STATUS_CHQ, DATA_POSTADO, DATA_COMPEN, VEZ,"
                                  " RDB$RECORD_VERSION FROM CHEQUES_PRE WHERE AUTCOD_CHQ = :ID"));
    q.setInt(QStringLiteral("ID"), id);
    q.open();
    if (q.eof())
        return std::nullopt;
    StoredCheque c;
    c.id = id;
    // Fields are read by position, so the SELECT list and these indexes must change together.
    c.row.order = q.field(0).isNull() ? 0 : q.field(0).asInt64();
    c.row.issued = q.field(1).asDate();
    c.row.owner = q.field(2).asString();
    c.row.goodFor = q.field(3).asDate();
    c.row.value = q.field(4).isNull() ? 0 : q.field(4).asDouble();
    c.row.bank = q.field(5).asString();
    c.row.number = q.field(6).asString();
    c.row.customer = q.field(7).isNull() ? 0 : q.field(7).asInt64();
    c.row.phone = q.field(8).asString();
    c.status = q.field(9).asString().trimmed();
    c.statusDate = q.field(10).asDate();
    c.compensated = q.field(11).asDate();
    c.vez = q.field(12).asString().trimmed();
    // Firebird's record version identifies the transaction that last wrote the row. updateCheque
    // needs it as read here.
    c.version = q.field(13).asInt64();
    return c;
}

bool updateCheque(db::Connection& connection, const StoredCheque& read, const ChequeRow& changed)
{
    db::SqlQuery q(connection,
                   QStringLiteral("UPDATE CHEQUES_PRE SET PED_VEND_CHQ = :PEDIDO, EMISSAO_CHQ = :EMISSAO,"
                                  " PROPRI_CHQ = :PROPRI, BOMPARA_CHQ = :BOMPARA, VALOR_CHQ = :VALOR, BANCO = :BANCO,"
                                  " N_CHQ = :NUMERO, CODCLI_CHQ = :CLIENTE, FONE_CHQ = :FONE"
                                  " WHERE AUTCOD_CHQ = :ID AND RDB$RECORD_VERSION = :VERSAO"));
    // Writes the nine row fields and leaves the status, its dates and VEZ alone. The version test
    // still covers the whole row, so a move committed by another terminal since the read also
    // makes this update fail.
    bindRow(q, changed);
    q.setInt(QStringLiteral("ID"), read.id);
    q.setInt(QStringLiteral("VERSAO"), read.version);
    return q.execute() > 0;
}

bool deleteCheque(db::Connection& connection, qint64 id)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM CHEQUES_PRE WHERE AUTCOD_CHQ = :ID"));
    q.setInt(QStringLiteral("ID"), id);
    // Neither version nor status is compared: the cheque is deleted whatever has happened to it,
    // and false means it was already gone.
    return q.execute() > 0;
}

int deleteChequeGroup(db::Connection& connection, const ChequeGroup& group)
{
    // Null and 0 are the same order, and null and empty the same bank or owner. The issue date
    // uses IS NOT DISTINCT FROM because = never matches two nulls: a group with an invalid date
    // binds null and finds the cheques without an issue date.
    db::SqlQuery q(connection,
                   QStringLiteral("DELETE FROM CHEQUES_PRE WHERE COALESCE(PED_VEND_CHQ, 0) = :PEDIDO"
                                  " AND COALESCE(BANCO, '') = :BANCO AND COALESCE(PROPRI_CHQ, '') = :PROPRI"
                                  " AND EMISSAO_CHQ IS NOT DISTINCT FROM :EMISSAO"));
    q.setInt(QStringLiteral("PEDIDO"), group.order);
    q.setString(QStringLiteral("BANCO"), group.bank);
    q.setString(QStringLiteral("PROPRI"), group.owner);
    detail::bindDate(q, QStringLiteral("EMISSAO"), group.issued);
    return q.execute();
}

} // namespace ledger
