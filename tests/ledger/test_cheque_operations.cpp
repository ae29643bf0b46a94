// Received cheques followed through their statuses, changed, deleted one by
// one and by order; card slips deleted by key.

#include "ledger/card_slips.h"
#include "ledger/cheques.h"
#include "platform/db/sql_query.h"
#include "support/project_database.h"

#include <gtest/gtest.h>

namespace {

// SetUp asks for a database before each test. addCheque writes through the ledger and hands back
// the key that the moves, changes and deletions work on, while statusOf and count read CHEQUES_PRE
// with their own SQL, so what they report does not depend on the ledger's reading functions.
class ChequeOperations : public ::testing::Test {
protected:
    void SetUp() override { database_ = qn::test::projectDatabase(); }
    db::Connection& connection() { return database_->connection(); }

    qint64 addCheque(qint64 order, const QString& bank, const QString& owner, const QDate& issued,
                     const QString& number = QStringLiteral("000100"))
    {
        ledger::ChequeRow c;
        c.order = order;
        c.bank = bank;
        c.owner = owner;
        c.issued = issued;
        c.goodFor = issued.addMonths(1);
        c.value = 150;
        c.number = number;
        ledger::writeCheques(connection(), {c});
        // The key is taken as the highest one in the table. This holds as long as keys grow and no
        // other insert comes between the write and this query.
        db::SqlQuery q(connection(), QStringLiteral("SELECT MAX(AUTCOD_CHQ) FROM CHEQUES_PRE"));
        q.open();
        return q.field(0).asInt64();
    }
    // STATUS|DATA_POSTADO|DATA_COMPEN|VEZ of one cheque, nulls as "null".
    QString statusOf(qint64 id)
    {
        // VEZ is trimmed so that padding in the column does not reach the comparison; a null stays
        // null through TRIM and comes out as "null".
        db::SqlQuery q(connection(),
                       QStringLiteral("SELECT STATUS_CHQ, DATA_POSTADO, DATA_COMPEN, TRIM(VEZ)"
                                      " FROM CHEQUES_PRE WHERE AUTCOD_CHQ = :ID"));
        q.setInt(QStringLiteral("ID"), id);
        q.open();
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << (q.field(i).isNull() ? QStringLiteral("null") : q.field(i).asString());
        return out.join(u'|');
    }
    int count(const QString& where)
    {
        db::SqlQuery q(connection(), QStringLiteral("SELECT COUNT(*) FROM CHEQUES_PRE WHERE ") + where);
        q.open();
        return q.field(0).asInt();
    }

private:
    std::unique_ptr<qn::test::TempDatabase> database_;
};

} // namespace

TEST(ChequeStatus, DepositCountsOn)
{
    // An empty count starts at 1ª, and so does text without a number, such as "x". The space after
    // "2ª " is ignored, and 9ª to 10ª to 11ª shows that the whole number is counted on, not its
    // last digit. The texts go through fromUtf8 because ª is not an ASCII character.
    const std::pair<const char*, const char*> cases[] = {
        {"", "1ª"}, {"1ª", "2ª"}, {"2ª ", "3ª"}, {"9ª", "10ª"}, {"10ª", "11ª"}, {"x", "1ª"},
    };
    for (const auto& [vez, next] : cases)
        EXPECT_EQ(ledger::nextDepositCount(QString::fromUtf8(vez)), QString::fromUtf8(next)) << vez;
}

TEST(ChequeStatus, SeriesGoOnInNumberAndMonth)
{
    // The number grows inside its width, 000998 to 001000, keeping the leading zeros. The months
    // are counted from the first date and not from the previous cheque: 31 January gives 28
    // February and then 31 March, where counting on from February would give 28 March.
    ledger::ChequeRow first;
    first.number = QStringLiteral("000998");
    first.goodFor = QDate(2025, 1, 31);
    first.value = 80;
    const auto series = ledger::chequeSeries(first, 3);
    // An assertion that ends the test here keeps the indexes below inside the vector.
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].number, QStringLiteral("000998"));
    EXPECT_EQ(series[2].number, QStringLiteral("001000"));
    EXPECT_EQ(series[0].goodFor, QDate(2025, 1, 31));
    EXPECT_EQ(series[1].goodFor, QDate(2025, 2, 28));
    EXPECT_EQ(series[2].goodFor, QDate(2025, 3, 31));
    EXPECT_EQ(series[2].value, 80);
    // A number with other characters is not counted on.
    first.number = QStringLiteral("12A");
    EXPECT_EQ(ledger::chequeSeries(first, 2)[1].number, QStringLiteral("12A"));
}

TEST_F(ChequeOperations, StatusMovesWriteTheirColumns)
{
    const QDate day(2025, 5, 20);
    struct Case {
        ledger::ChequeMove move;
        const char* vezBefore;
        const char* expected; // STATUS|DATA_POSTADO|DATA_COMPEN|VEZ
    };
    // Depositing is the one move here that raises VEZ, and compensating the one that leaves a
    // DATA_COMPEN. The other moves must empty the date the row is given beforehand, and
    // DATA_POSTADO takes the day of the move in each case.
    const Case cases[] = {
        {ledger::ChequeMove::Deposit, "", "Depositado|20/05/2025|null|1ª"},
        {ledger::ChequeMove::Deposit, "1ª", "Depositado|20/05/2025|null|2ª"},
        {ledger::ChequeMove::Deposit, "10ª", "Depositado|20/05/2025|null|11ª"},
        {ledger::ChequeMove::Compensate, "2ª", "Compensado|20/05/2025|20/05/2025|2ª"},
        {ledger::ChequeMove::Return, "1ª", "Devolvido|20/05/2025|null|1ª"},
        {ledger::ChequeMove::NotCompensated, "3ª", "Não Compensou|20/05/2025|null|3ª"},
    };
    for (const Case& c : cases) {
        // A new cheque per case keeps the outcome of one move out of the next.
        const qint64 id = addCheque(1, QStringLiteral("BANCO A"), QStringLiteral("ANA"), QDate(2025, 4, 1));
        const QString vez = QString::fromUtf8(c.vezBefore);
        // The cheque as the list showed it: compensated once, so its dates get emptied.
        db::SqlQuery set(connection(),
                         QStringLiteral("UPDATE CHEQUES_PRE SET VEZ = :VEZ, DATA_COMPEN = '2025-01-01',"
                                        " STATUS_CHQ = :STATUS WHERE AUTCOD_CHQ = :ID"));
        set.setString(QStringLiteral("VEZ"), vez);
        // Status and count go together: without a count the cheque has no status yet, with one it
        // is Devolvido.
        set.setString(QStringLiteral("STATUS"), vez.isEmpty() ? QString() : QStringLiteral("Devolvido"));
        set.setInt(QStringLiteral("ID"), id);
        set.execute();
        // This has to match what the UPDATE has just stored, because moveCheque refuses a cheque
        // whose row differs from the state it was seen in.
        const ledger::ChequeState seen{id, vez.isEmpty() ? QString() : QStringLiteral("Devolvido"), vez};
        EXPECT_TRUE(ledger::moveCheque(connection(), seen, c.move, day)) << c.expected;
        EXPECT_EQ(statusOf(id), QString::fromUtf8(c.expected));
    }
}

// moveCheque gets the state the caller last saw and writes when the row still has it. Its result
// tells the caller whether the move took place, so a list that has gone out of date cannot move a
// cheque twice.
TEST_F(ChequeOperations, AMoveOfAChequeNoLongerAsSeenWritesNothing)
{
    const qint64 id = addCheque(1, QStringLiteral("BANCO A"), QStringLiteral("ANA"), QDate(2025, 4, 1));
    // Empty status and empty count describe a cheque that has just been written and not yet moved.
    const ledger::ChequeState waiting{id, {}, {}};
    ASSERT_TRUE(ledger::moveCheque(connection(), waiting, ledger::ChequeMove::Deposit, QDate(2025, 5, 2)));
    // The same move from the same view: already deposited once, not twice.
    EXPECT_FALSE(ledger::moveCheque(connection(), waiting, ledger::ChequeMove::Deposit, QDate(2025, 5, 3)));
    // Another kind of move is refused just the same: what counts is the outdated view, not the
    // move asked for.
    EXPECT_FALSE(ledger::moveCheque(connection(), waiting, ledger::ChequeMove::Compensate, QDate(2025, 5, 3)));
    // Day and count are still those of the first move, 2 May and 1ª, so neither refused call wrote
    // part of its columns.
    EXPECT_EQ(statusOf(id), QStringLiteral("Depositado|02/05/2025|null|1ª"));
    // A deleted cheque moves no more.
    ASSERT_TRUE(ledger::deleteCheque(connection(), id));
    // The state passed is the one the row had last, so the refusal can come only from the row
    // being gone.
    EXPECT_FALSE(ledger::moveCheque(connection(), {id, QStringLiteral("Depositado"), QStringLiteral("1ª")},
                                    ledger::ChequeMove::Compensate, QDate(2025, 5, 3)));
    EXPECT_FALSE(ledger::deleteCheque(connection(), id));
}

// A change is checked against the whole reading it started from. updateCheque takes that reading
// and the new row separately: the first serves to detect a change made in between, the second
// holds what to write.
TEST_F(ChequeOperations, AChangeKeepsTheStatusAndIsRefusedAfterAnotherChange)
{
    const qint64 id = addCheque(7, QStringLiteral("BANCO A"), QStringLiteral("ANA"), QDate(2025, 4, 1));
    // The deposit gives the cheque a status and a count, so that the update has something it could
    // wrongly overwrite.
    ASSERT_TRUE(ledger::moveCheque(connection(), {id, {}, {}}, ledger::ChequeMove::Deposit, QDate(2025, 5, 2)));
    const auto read = ledger::readCheque(connection(), id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->row.owner, QStringLiteral("ANA"));
    EXPECT_EQ(read->row.order, 7);
    EXPECT_EQ(read->status, QStringLiteral("Depositado"));
    EXPECT_EQ(read->vez, QStringLiteral("1ª"));

    // Starting from a copy sends the untouched fields back as they were read; status and count sit
    // beside the row in the reading.
    ledger::ChequeRow changed = read->row;
    changed.owner = QStringLiteral("ANA MARIA");
    changed.phone = QStringLiteral("(11) 5555-0101");
    changed.value = 175.5;
    ASSERT_TRUE(ledger::updateCheque(connection(), *read, changed));
    const auto after = ledger::readCheque(connection(), id);
    EXPECT_EQ(after->row.owner, QStringLiteral("ANA MARIA"));
    EXPECT_EQ(after->row.phone, QStringLiteral("(11) 5555-0101"));
    EXPECT_EQ(after->row.value, 175.5);
    EXPECT_EQ(after->status, QStringLiteral("Depositado"));
    EXPECT_EQ(after->vez, QStringLiteral("1ª"));
    // What was read before that change is stale now.
    changed.owner = QStringLiteral("OUTRO");
    // The reading still says ANA and 150 while the table has ANA MARIA and 175.5, so the second
    // update is refused although nobody moved the cheque.
    EXPECT_FALSE(ledger::updateCheque(connection(), *read, changed));
    EXPECT_EQ(ledger::readCheque(connection(), id)->row.owner, QStringLiteral("ANA MARIA"));
}

// A group is the cheques that share order, bank, owner and day of issue. The first two match in
// all four; the next three each differ from them in one, so they show that order, bank and day are
// really compared.
TEST_F(ChequeOperations, AnOrdersChequesGoTogether)
{
    const QDate issued(2025, 4, 1);
    addCheque(30, QStringLiteral("BANCO A"), QStringLiteral("ANA"), issued, QStringLiteral("1"));
    addCheque(30, QStringLiteral("BANCO A"), QStringLiteral("ANA"), issued, QStringLiteral("2"));
    addCheque(30, QStringLiteral("BANCO B"), QStringLiteral("ANA"), issued); // another bank
    addCheque(31, QStringLiteral("BANCO A"), QStringLiteral("ANA"), issued); // another order
    addCheque(30, QStringLiteral("BANCO A"), QStringLiteral("ANA"), issued.addDays(1)); // another day
    // Cheques typed by hand: no order, no bank.
    addCheque(0, QString(), QStringLiteral("BIA"), issued);
    addCheque(0, QString(), QStringLiteral("BIA"), issued);

    EXPECT_EQ(ledger::deleteChequeGroup(connection(), {30, QStringLiteral("BANCO A"), QStringLiteral("ANA"), issued}),
              2);
    // Left of order 30 are the cheque of BANCO B and the one issued a day later.
    EXPECT_EQ(count(QStringLiteral("PED_VEND_CHQ = 30")), 2);
    EXPECT_EQ(count(QStringLiteral("PED_VEND_CHQ = 31")), 1);
    // A group without order and bank must be found too. Where such values are stored as null, a
    // plain SQL "=" would match no row.
    EXPECT_EQ(ledger::deleteChequeGroup(connection(), {0, QString(), QStringLiteral("BIA"), issued}), 2);
    // Seven cheques were written and two groups of two deleted, which leaves three; the condition
    // holds for each row, so the whole table is counted.
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 3);
}

TEST_F(ChequeOperations, CardSlipsAreDeletedByKeyWithTheirHolder)
{
    ledger::CardSlip slip;
    slip.order = 5;
    slip.issued = QDate(2025, 4, 1);
    slip.card = QStringLiteral("VISA");
    slip.value = 90;
    slip.holder = QStringLiteral("ANA");
    // The three slips are equal in content, so their keys alone tell them apart.
    ledger::writeCardSlips(connection(), {slip, slip, slip});
    db::SqlQuery keys(connection(),
                      QStringLiteral("SELECT AUTCOD_CCART, PROPRI_CCART FROM CTL_CARTAO"
                                     " ORDER BY AUTCOD_CCART"));
    std::vector<qint64> all;
    // The query orders by key, so all[0], all[1] and all[2] are in ascending order and the middle
    // one is the slip that must survive.
    for (keys.open(); !keys.eof(); keys.next()) {
        all.push_back(keys.field(0).asInt64());
        EXPECT_EQ(keys.field(1).asString(), QStringLiteral("ANA"));
    }
    ASSERT_EQ(all.size(), 3u);
    // No slip has the key 999999. It is passed over without an error, and the result counts the
    // rows deleted, 2, not the keys given.
    EXPECT_EQ(ledger::deleteCardSlips(connection(), {all[0], all[2], 999999}), 2);
    db::SqlQuery left(connection(), QStringLiteral("SELECT AUTCOD_CCART FROM CTL_CARTAO"));
    left.open();
    EXPECT_EQ(left.field(0).asInt64(), all[1]);
    // No further row follows, so the slip just read is the one left.
    EXPECT_FALSE(left.next());
}
