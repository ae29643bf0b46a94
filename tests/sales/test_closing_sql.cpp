/*
 * Checks the SQL writers of a sale's closing against a real test database: each test adds a
 * customer, calls the writers with a small sale reference, then reads the tables back. The credit
 * balance in CLIENTES is the state shared between calls, so a test's later figures depend on its
 * earlier writes. A writer reports trouble through a failure text, and an empty one means success.
 * Money is compared after conversion to Currency wherever a double could carry rounding noise.
 */
#include "data/unt_mod.h"
#include "ledger/instalment_plan.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "sales/closing_math.h"
#include "sales/closing_sql.h"
#include "support/window/window_fixture.h"

using namespace closing::sql;

namespace {

class ClosingSqlTest : public qn::test::WindowTest {
protected:
    void exec(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    void addCustomer(int code, double saldo)
    {
        exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, ATIVO_CLI, LIMITECRED_CLI, SALDO_CRED)"
                            " VALUES (%1, 'C', 'S', 1000, %2)")
                 .arg(code)
                 .arg(saldo));
    }
    // Reads the credit left straight from the table, so it shows what the writers stored and not
    // what they returned.
    double saldo(int code)
    {
        db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = %1").arg(code));
        q.open();
        return q.field(0).asDouble();
    }
    struct Row {
        qint64 key;
        double value;
        QDate due;
        QString status;
    };
    // Returns the customer's receivables by ascending key. The first test relies on this order:
    // the account closed earlier is row 0 and its successor row 1.
    std::vector<Row> rotating(int code)
    {
        std::vector<Row> rows;
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("SELECT LANC_REC, VLR_REC, VENC_REC, STATUS_ROT FROM RECEBER"
                                      " WHERE CODCLI_REC = %1 ORDER BY LANC_REC")
                           .arg(code));
        q.open();
        while (!q.eof()) {
            rows.push_back({q.field(0).asInt(), q.field(1).asDouble(), q.field(2).asDate(), q.field(3).asString()});
            q.next();
        }
        return rows;
    }
    // Every sale made here carries the same two leading numbers, 100, so rows are told apart by
    // customer and date.
    SaleRef sale(int cliente, const QDate& date) { return {100, 100, cliente, 0, date}; }
};

} // namespace

// One account collects purchases until its due day passes. With due day 10, the sales of 5 and 8
// March share the row due 10 March, 80 + 20 = 100, while the sale of 12 March closes that row and
// opens one due 10 April. Credit falls with each sale: 500 - 80 - 20 - 30 = 370.
TEST_F(ClosingSqlTest, RotatingAccountNewExtendedAndClosed)
{
    addCustomer(1, 500);
    auto r =
        updateRotatingAccount(dm->CONEX, sale(1, QDate(2025, 3, 5)), 80, 10, QStringLiteral("Cred-Rotativo"), false);
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    EXPECT_TRUE(r.opened);
    r = updateRotatingAccount(dm->CONEX, sale(1, QDate(2025, 3, 8)), 20, 10, QStringLiteral("Cred-Rotativo"), false);
    EXPECT_FALSE(r.opened);
    auto rows = rotating(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(base::Currency::fromDouble(rows[0].value).raw(), base::Currency::fromDouble(100).raw());
    EXPECT_EQ(rows[0].due, QDate(2025, 3, 10));
    r = updateRotatingAccount(dm->CONEX, sale(1, QDate(2025, 3, 12)), 30, 10, QStringLiteral("Cred-Rotativo"), false);
    // The key is compared with the row read before this third call, proving that the account
    // closed is the one that held the 100.
    EXPECT_EQ(r.closedKey, rows[0].key);
    rows = rotating(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].status, QStringLiteral("N"));
    EXPECT_EQ(rows[1].status, QStringLiteral("S"));
    EXPECT_EQ(rows[1].due, QDate(2025, 4, 10));
    EXPECT_EQ(base::Currency::fromDouble(saldo(1)).raw(), base::Currency::fromDouble(370).raw());
}

// Due day 31 does not exist in April, so the date falls back to the 30th. The last argument is
// true here, and the sale of 80 passes although the credit is only 50.
TEST_F(ClosingSqlTest, RotatingDueDay31InAShortMonthAndNoLimit)
{
    addCustomer(2, 50);
    const auto r =
        updateRotatingAccount(dm->CONEX, sale(2, QDate(2025, 4, 2)), 80, 31, QStringLiteral("Cred-Rotativo"), true);
    EXPECT_TRUE(r.failure.isEmpty());
    EXPECT_EQ(rotating(2).at(0).due, QDate(2025, 4, 30));
    EXPECT_EQ(saldo(2), 50); // no limit: the credit is left alone
}

TEST_F(ClosingSqlTest, InstalmentsChequesAndCardParts)
{
    addCustomer(3, 500);
    std::vector<sales::ClosedInstalment> plan;
    closing::PlanInput in{QDate(2025, 5, 2), 10, 30, 30, 3, QDate(2025, 6, 2), ledger::kMonthly, {}};
    // Turns the planned rows into the writer's input. A valid payment date becomes a paid amount
    // equal to the row's value; a row without one stays unpaid, which an empty optional expresses.
    for (const auto& row : closing::instalmentPlan(in))
        plan.push_back(
            {row.number, row.value, row.due, row.paid.isValid() ? std::optional<double>(row.value) : std::nullopt});
    {
        // The writers share one transaction, and the queries come after its block, so they read
        // what was committed.
        db::Transaction t(dm->CONEX);
        EXPECT_TRUE(writeInstalments(dm->CONEX, sale(3, QDate(2025, 5, 2)), plan).isEmpty());
        EXPECT_TRUE(lowerCredit(dm->CONEX, 3, 90).isEmpty());
        EXPECT_TRUE(
            writeCheques(
                dm->CONEX, sale(3, QDate(2025, 5, 2)),
                {{QStringLiteral("C"), QDate(2025, 6, 1), 100.0 / 3, QStringLiteral("B"), QStringLiteral("501")},
                 {QStringLiteral("C"), QDate(2025, 7, 1), 100.0 / 3, QStringLiteral("B"), QStringLiteral("502")}},
                QStringLiteral("5555"))
                .isEmpty());
        std::array<CartaoEntry, 25> cards{};
        cards[0] = {QStringLiteral("4"), QStringLiteral("VISA")};
        // A card name is looked up in the table of 25 entries, of which only the first is filled.
        // A name not found gives "0", which is then stored as the card's code.
        EXPECT_EQ(cardCode(cards, QStringLiteral("VISA")), QStringLiteral("4"));
        EXPECT_EQ(cardCode(cards, QStringLiteral("ANTIGO")), QStringLiteral("0"));
        // Three parts go in and two rows come out, because the part of value 0 is skipped. Part
        // "-1" is stored as type D with one instalment, part "3" as type C with three.
        EXPECT_TRUE(writeCardParts(dm->CONEX, sale(3, QDate(2025, 5, 2)),
                                   {{QStringLiteral("VISA"), QStringLiteral("-1"), 20,
                                     cardCode(cards, QStringLiteral("VISA")).toLongLong()},
                                    {QStringLiteral("ANTIGO"), QStringLiteral("3"), 30,
                                     cardCode(cards, QStringLiteral("ANTIGO")).toLongLong()},
                                    {QStringLiteral("VISA"), QStringLiteral("2"), 0, 4}})
                        .isEmpty());
        t.commit();
    }
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("SELECT N_PARC, VLR_REC, TOTAL_REC, DATAPAG_REC, FORM_PAG, MEIO_PAGTO_REC"
                                  " FROM RECEBER WHERE CODCLI_REC = 3 ORDER BY VENC_REC, N_PARC"));
    q.open();
    ASSERT_FALSE(q.eof());
    // Sorting by due date puts the row marked ENT first; it is already paid, on the day of the
    // sale.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("ENT"));
    EXPECT_EQ(q.field(3).asDate(), QDate(2025, 5, 2));
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("Crediário"));
    EXPECT_EQ(rowCount("RECEBER"), 4);
    EXPECT_EQ(base::Currency::fromDouble(saldo(3)).raw(), base::Currency::fromDouble(410).raw());
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 2);
    db::SqlQuery cards(dm->CONEX,
                       QStringLiteral("SELECT N_PARC_CCART, TIPO_CCART, COD_CART FROM CTL_CARTAO"
                                      " ORDER BY VALOR_CCART"));
    cards.open();
    // Sorted by value, the part of 20 comes before the part of 30.
    EXPECT_EQ(cards.field(0).asInt(), 1);
    EXPECT_EQ(cards.field(1).asString(), QStringLiteral("D"));
    EXPECT_EQ(cards.field(2).asInt(), 4);
    cards.next();
    EXPECT_EQ(cards.field(0).asInt(), 3);
    EXPECT_EQ(cards.field(1).asString(), QStringLiteral("C"));
    EXPECT_EQ(cards.field(2).asInt(), 0);
    EXPECT_EQ(rowCount("CTL_CARTAO"), 2);
}
