// What the receivables windows write, without a window: direct entries,
// changes, deletions, settlements whole and in part, reversals, each all or
// nothing with a failure forced at each of its steps.

#include "receivable_fixture.h"

#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/sql_query.h"

namespace {

using qn::test::ReceivableTest;

// The two customers differ in one way that decides most expected balances: customer 1 gets credit
// back when a debt ends, customer 2 does not. The tests count from an available credit of 500 for
// each.
class ReceivableOperations : public ReceivableTest {
protected:
    // Instalment 10 of customer 1 (with limit) and 20 of customer 2, 100,00
    // each, due ten days ago, order 55, number "3".
    void SetUp() override
    {
        ReceivableTest::SetUp();
        // The rows go straight into the table, past the ledger, so they lower no credit: both
        // balances are still 500 although 100,00 is owed on each.
        for (const auto& [lanc, cliente] : {std::pair{10, 1}, std::pair{20, 2}})
            insertRow("RECEBER",
                      {{"LANC_REC", lanc},
                       {"CODCLI_REC", cliente},
                       {"CODPED_REC", 55},
                       {"N_PARC", QStringLiteral("3")},
                       {"DESCR_REC", QStringLiteral("PARCELA")},
                       {"VLR_REC", 100.0},
                       {"VENC_REC", hoje.addDays(-10)},
                       {"FORM_PAG", QStringLiteral("A PRAZO")},
                       {"MEIO_PAGTO_REC", QStringLiteral("Crediário")}});
    }

    // Builds a settlement of the whole instalment. Discount, interest, remainder and the amount
    // shown to the user keep their defaults, and a test sets the ones it is about before passing
    // it on.
    ledger::Settlement settlement(int lanc, double paid) const
    {
        ledger::Settlement s;
        s.lanc = lanc;
        s.customerName = QStringLiteral("ANA");
        s.number = QStringLiteral("3");
        s.order = QStringLiteral("55");
        s.paid = paid;
        s.paidOn = hoje;
        s.today = hoje;
        s.operatorCode = operador;
        return s;
    }

    // Reads one column of one instalment as text, so numbers compare as "80" and dates in the
    // short form; the tests take an empty string for a null. The name is placed in the SQL because
    // a column name cannot be a bound parameter.
    QString column(const char* name, int lanc)
    {
        return text(
            QStringLiteral("SELECT %1 FROM RECEBER WHERE LANC_REC = %2").arg(QString::fromLatin1(name)).arg(lanc));
    }
};

// The value is the amount of each instalment, not a total to divide: three of 100 take 300 from
// the credit, 500 to 200.
TEST_F(ReceivableOperations, ADirectEntryWritesMonthlyRowsAndLowersTheCreditByEach)
{
    ledger::DirectEntry entry;
    entry.customer = 1;
    entry.description = QStringLiteral("CONSERTO");
    entry.value = 100;
    entry.condition = QStringLiteral("A PRAZO");
    entry.means = QStringLiteral("Duplicata");
    entry.count = 3;
    // A month's last day shows how the dates are counted. February 2024 shortens it to the 29th,
    // yet March is back on the 31st, so each date counts from the first one and not from the one
    // before.
    entry.firstDue = QDate(2024, 1, 31);
    // Customer 1 already has an instalment under order 55; a different order lets the query below
    // pick out just the new rows.
    entry.order = 77;
    entry.seller = 4;
    ledger::enterReceivables(connection(), entry, hoje);

    EXPECT_DOUBLE_EQ(saldo(1), 200);
    db::SqlQuery rows(connection(),
                      QStringLiteral("SELECT N_PARC, VENC_REC, VLR_REC, DESCR_REC, VENDEDOR_REC, CODPED_REC,"
                                     " MEIO_PAGTO_REC, DATA_LANC_REC, DATAPAG_REC FROM RECEBER"
                                     " WHERE CODCLI_REC = 1 AND CODPED_REC = 77 ORDER BY VENC_REC"));
    const QDate dues[] = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)};
    int k = 0;
    for (rows.open(); !rows.eof(); rows.next(), ++k) {
        // Stops before a surplus row could read past the end of dues.
        ASSERT_LT(k, 3);
        EXPECT_EQ(rows.field(0).asString(), QString::number(k + 1));
        EXPECT_EQ(rows.field(1).asDate(), dues[k]);
        EXPECT_DOUBLE_EQ(rows.field(2).asDouble(), 100);
        EXPECT_EQ(rows.field(3).asString(), QStringLiteral("CONSERTO"));
        EXPECT_EQ(rows.field(4).isNull(), k > 0) << "the seller goes on the first instalment only";
        EXPECT_EQ(rows.field(6).asString(), QStringLiteral("Duplicata"));
        EXPECT_EQ(rows.field(7).asDate(), hoje);
        EXPECT_TRUE(rows.field(8).isNull());
    }
    // The loop checks only the rows it finds, so this count is what catches a missing one.
    EXPECT_EQ(k, 3);
}

TEST_F(ReceivableOperations, ADirectEntryThatFailsWritesNothing)
{
    // An entry writes both tables. Each turn makes one of them refuse, and both must then be as
    // they were.
    for (const char* table : {"RECEBER", "CLIENTES"}) {
        // The comparison goes through std::string because two char pointers would compare by
        // address and not by text.
        failOn(QString::fromLatin1(table),
               table == std::string("RECEBER") ? QStringLiteral("BEFORE INSERT") : QStringLiteral("BEFORE UPDATE"));
        ledger::DirectEntry entry;
        entry.customer = 1;
        entry.value = 50;
        entry.count = 2;
        entry.firstDue = hoje.addDays(30);
        EXPECT_THROW(ledger::enterReceivables(connection(), entry, hoje), std::exception) << table;
        // Lifted before the next turn, so that the second failure comes from CLIENTES alone.
        stopFailing();
        // The two rows are those of SetUp; neither of the two requested instalments may remain.
        EXPECT_EQ(rowCount("RECEBER"), 2) << table;
        EXPECT_DOUBLE_EQ(saldo(1), 500) << table;
    }
}

// Instalment 10 (number 3, on credit) as the register's change writes it.
ledger::InstalmentChange changeOfTen(qint64 customer, double value, const QDate& today)
{
    // Customer and value are the caller's. Description, condition, number and means repeat what
    // SetUp stored, so a balance that moves does so because of those two. The due date moves as
    // well, from ten days ago to five days ahead.
    ledger::InstalmentChange change;
    change.lanc = 10;
    change.customer = customer;
    change.description = QStringLiteral("PARCELA");
    change.value = value;
    change.condition = QStringLiteral("A PRAZO");
    change.number = QStringLiteral("3");
    change.due = today.addDays(5);
    change.means = QStringLiteral("Crediário");
    return change;
}

// Going from 100 to 80 frees 20, so customer 1 rises from 500 to 520 while customer 2 keeps 500.
TEST_F(ReceivableOperations, AChangeMovesThatCustomersCreditByTheDifference)
{
    ledger::InstalmentChange change = changeOfTen(1, 80, hoje);
    ASSERT_TRUE(ledger::changeReceivable(connection(), change, hoje));
    EXPECT_DOUBLE_EQ(saldo(1), 520);
    EXPECT_DOUBLE_EQ(saldo(2), 500);
    EXPECT_EQ(column("VLR_REC", 10), QStringLiteral("80"));
    // SetUp leaves this date out, so the value found here was written by the change.
    EXPECT_EQ(column("DATA_LANC_REC", 10), base::shortDate(hoje));

    // An unknown instalment is reported by the return value, not by an exception.
    change.lanc = 999;
    EXPECT_FALSE(ledger::changeReceivable(connection(), change, hoje));
}

TEST_F(ReceivableOperations, AChangeToAnotherCustomerMovesTheWholeAmountBetweenThem)
{
    // Entered for the wrong customer: 1 gets its 100,00 back, 2 owes the 90,00.
    ledger::InstalmentChange change = changeOfTen(2, 90, hoje);
    ASSERT_TRUE(ledger::changeReceivable(connection(), change, hoje));
    // Customer 1 gets back the old 100, 500 to 600, and customer 2 is charged the new 90, 500 to
    // 410. The charge applies although customer 2 has no limit; the limit matters for giving back.
    EXPECT_DOUBLE_EQ(saldo(1), 600);
    EXPECT_DOUBLE_EQ(saldo(2), 410);
    EXPECT_EQ(column("CODCLI_REC", 10), QStringLiteral("2"));

    // A settled one is owed by nobody: moving it moves no credit.
    ASSERT_EQ(ledger::settleReceivable(connection(), settlement(20, 100)).outcome, ledger::SettleOutcome::Settled);
    // The change still carries the first half's fields, so key, customer and value are set anew.
    // The value equals the stored 100, and both balances must stay at 600 and 410.
    change.lanc = 20;
    change.customer = 1;
    change.value = 100;
    ASSERT_TRUE(ledger::changeReceivable(connection(), change, hoje));
    EXPECT_DOUBLE_EQ(saldo(1), 600);
    EXPECT_DOUBLE_EQ(saldo(2), 410);
}

// Both instalments are deleted while still open. Customer 1 rises by 100 to 600, and customer 2,
// without a limit, stays at 500.
TEST_F(ReceivableOperations, ADeletionGivesTheAmountBackOnlyWithACreditLimit)
{
    ASSERT_TRUE(ledger::deleteReceivable(connection(), 10));
    ASSERT_TRUE(ledger::deleteReceivable(connection(), 20));
    EXPECT_DOUBLE_EQ(saldo(1), 600);
    EXPECT_DOUBLE_EQ(saldo(2), 500);
    EXPECT_EQ(rowCount("RECEBER"), 0);
    // The row is gone by now, so a repeated deletion answers false and gives no credit a second
    // time.
    EXPECT_FALSE(ledger::deleteReceivable(connection(), 10));
}

TEST_F(ReceivableOperations, DeletingASettledInstalmentGivesNoCreditBackASecondTime)
{
    // Its settlement gave the amount back already; its remainder is still owed.
    ledger::Settlement s = settlement(10, 60);
    s.remainder = ledger::Remainder{40, hoje.addDays(30), QStringLiteral("3A"), QString()};
    ASSERT_EQ(ledger::settleReceivable(connection(), s).outcome, ledger::SettleOutcome::Settled);
    // Of the 100 owed, 60 is paid and 40 is owed again by the remainder, so the credit gains 60
    // net.
    ASSERT_DOUBLE_EQ(saldo(1), 560);
    ASSERT_TRUE(ledger::deleteReceivable(connection(), 10));
    EXPECT_DOUBLE_EQ(saldo(1), 560);
    // The remainder gets its key while the settlement is written, and the test finds it by its
    // number instead.
    const qint64 rest = qint64(number(QStringLiteral("SELECT LANC_REC FROM RECEBER WHERE N_PARC = '3A'")));
    ASSERT_TRUE(ledger::deleteReceivable(connection(), rest));
    // Deleting the open remainder frees its 40, and 600 is what a full payment would have left.
    // Had deleting the settled row given credit too, the total would be higher.
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

TEST_F(ReceivableOperations, AFullSettlementWritesTheRowTheCashEntryAndTheCredit)
{
    // The credit rises by what was paid, not by the instalment's value: 500 + 98 = 598 for
    // customer 1. Customer 2 stays at 500.
    for (const auto& [lanc, cliente, credit] : {std::tuple{10, 1, 598.0}, std::tuple{20, 2, 500.0}}) {
        // The amount fits the two fields below: 100 less a discount of 5 plus interest of 3 is 98.
        ledger::Settlement s = settlement(lanc, 98);
        s.discount = 5;
        s.interest = 3;
        // A payment day other than today tells the dates apart: DATAPAG_REC and the cash entry's
        // DT_CAIXA take the day paid, DATA_BAIXA_REC takes today.
        s.paidOn = hoje.addDays(-2);
        const ledger::SettleResult r = ledger::settleReceivable(connection(), s);
        ASSERT_EQ(r.outcome, ledger::SettleOutcome::Settled) << r.failure.toStdString();
        EXPECT_DOUBLE_EQ(saldo(cliente), credit) << "credit comes back only with a limit";
        EXPECT_EQ(column("DESC_REC", lanc), QStringLiteral("5"));
        EXPECT_EQ(column("JUROS_REC", lanc), QStringLiteral("3"));
        EXPECT_EQ(column("TOTAL_REC", lanc), QStringLiteral("98"));
        EXPECT_EQ(column("DATAPAG_REC", lanc), base::shortDate(hoje.addDays(-2)));
        EXPECT_EQ(column("DATA_BAIXA_REC", lanc), base::shortDate(hoje));
        EXPECT_EQ(column("STATUS_ROT", lanc), QStringLiteral("N"));
        // The row keeps the key of its cash entry, the same one the result returns and the queries
        // below look up in SEQ.
        EXPECT_EQ(column("ID_CAIXA_REC", lanc), QString::number(r.cashKey));
        const QString caixa = QStringLiteral(" FROM CAIXA WHERE SEQ = ") + QString::number(r.cashKey);
        EXPECT_EQ(number(QStringLiteral("SELECT CATEGORIA") + caixa), 17);
        EXPECT_EQ(text(QStringLiteral("SELECT TIPO") + caixa), QStringLiteral("C"));
        EXPECT_EQ(text(QStringLiteral("SELECT ESPECIE") + caixa), QStringLiteral("Dinheiro"));
        EXPECT_EQ(number(QStringLiteral("SELECT VALOR") + caixa), 98);
        EXPECT_EQ(number(QStringLiteral("SELECT COD_CLI") + caixa), cliente);
        EXPECT_EQ(text(QStringLiteral("SELECT DT_CAIXA") + caixa), base::shortDate(hoje.addDays(-2)));
        EXPECT_EQ(text(QStringLiteral("SELECT DOC_ORIG") + caixa), QStringLiteral("55"));
        // The text pads the number to two digits, "3" to "03", although the row stores it
        // unpadded. What follows the number is left unchecked.
        EXPECT_TRUE(text(QStringLiteral("SELECT DESCRICAO") + caixa).startsWith(QStringLiteral("Recebi Parc. Nº 03")));
    }
    // One cash entry for each settlement, and no new instalment, since neither settlement has a
    // remainder.
    EXPECT_EQ(rowCount("CAIXA"), 2);
    EXPECT_EQ(rowCount("RECEBER"), 2);
}

TEST_F(ReceivableOperations, APartialSettlementWritesTheRemainderWithIt)
{
    ledger::Settlement s = settlement(10, 60);
    // The last field is the settled instalment's due date as text; it ends up in the remainder's
    // description.
    s.remainder = ledger::Remainder{40, hoje.addDays(30), QStringLiteral("3A"), base::shortDate(hoje.addDays(-10))};
    const ledger::SettleResult r = ledger::settleReceivable(connection(), s);
    ASSERT_EQ(r.outcome, ledger::SettleOutcome::Settled) << r.failure.toStdString();
    EXPECT_EQ(column("TOTAL_REC", 10), QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(saldo(1), 560);
    // The remainder's key is not known here, so it is found as customer 1's one row other than 10.
    db::SqlQuery rest(connection(),
                      QStringLiteral("SELECT N_PARC, VLR_REC, VENC_REC, DESCR_REC, MEIO_PAGTO_REC, FORM_PAG,"
                                     " CODPED_REC, STATUS_ROT, DATAPAG_REC FROM RECEBER WHERE LANC_REC <> 10"
                                     " AND CODCLI_REC = 1"));
    rest.open();
    ASSERT_FALSE(rest.eof());
    EXPECT_EQ(rest.field(0).asString(), QStringLiteral("3A"));
    EXPECT_DOUBLE_EQ(rest.field(1).asDouble(), 40);
    EXPECT_EQ(rest.field(2).asDate(), hoje.addDays(30));
    EXPECT_EQ(rest.field(3).asString(),
              QStringLiteral("Resto da parcela que venceu dia: ") + base::shortDate(hoje.addDays(-10)));
    // The settlement built above names no means of payment; the remainder has that of the stored
    // row.
    EXPECT_EQ(rest.field(4).asString(), QStringLiteral("Crediário"));
    EXPECT_EQ(rest.field(5).asString(), QStringLiteral("A PRAZO"));
    EXPECT_EQ(rest.field(6).asInt(), 55);
    // Null in both columns marks an ordinary open instalment. A settled one has STATUS_ROT 'N' and
    // a payment date, and an open rotating one has 'S'.
    EXPECT_TRUE(rest.field(7).isNull());
    EXPECT_TRUE(rest.field(8).isNull());
}

TEST_F(ReceivableOperations, ARotatingRemainderKeepsItsDueDateAndStaysOpen)
{
    // Turns instalment 10 into an open rotating one before it is settled.
    exec(QStringLiteral("UPDATE RECEBER SET STATUS_ROT = 'S', MEIO_PAGTO_REC = 'Cred-Rotativo' WHERE LANC_REC = 10"));
    ledger::Settlement s = settlement(10, 70);
    // The 99 days are a date the remainder must not take: a rotating one keeps the due date of the
    // row it comes from, ten days ago.
    s.remainder = ledger::Remainder{30, hoje.addDays(99), QStringLiteral("3A"), base::shortDate(hoje.addDays(-10))};
    ASSERT_EQ(ledger::settleReceivable(connection(), s).outcome, ledger::SettleOutcome::Settled);
    const QString rest = QStringLiteral(" FROM RECEBER WHERE N_PARC = '3A'");
    EXPECT_EQ(text(QStringLiteral("SELECT STATUS_ROT") + rest), QStringLiteral("S"));
    EXPECT_EQ(text(QStringLiteral("SELECT MEIO_PAGTO_REC") + rest), QStringLiteral("Cred-Rotativo"));
    EXPECT_EQ(text(QStringLiteral("SELECT VENC_REC") + rest), base::shortDate(hoje.addDays(-10)));
    EXPECT_TRUE(text(QStringLiteral("SELECT DESCR_REC") + rest).startsWith(QStringLiteral("Resto-COMPRA ROTATIVO")));
}

TEST_F(ReceivableOperations, APayablesRemainderKeepsTheSettledOnesCategoryAndDocument)
{
    // This call gets no connection and just builds the payable; the writer below stores it.
    // Category and document are passed in from the settled one, while "Duplicatas" and "A PRAZO",
    // expected below, are not among the arguments.
    const ledger::Payable rest = ledger::payableRemainder(
        7, QStringLiteral("ALUGUEL"), QStringLiteral("NF 123"),
        ledger::Remainder{40, QDate(2026, 7, 1), QStringLiteral("2A"), QStringLiteral("01/06/2026")}, hoje);
    ledger::PayableWriter(connection()).insert(rest);
    const auto pagar = [this](const char* column) {
        return text(QStringLiteral("SELECT %1 FROM PAGAR WHERE COD_FOR_PAG = 7").arg(QString::fromLatin1(column)));
    };
    EXPECT_EQ(pagar("N_PARC_PAG"), QStringLiteral("2A"));
    // No condition is needed, as the remainder is the one row expected in PAGAR.
    EXPECT_EQ(number(QStringLiteral("SELECT VLR_PAG FROM PAGAR")), 40);
    EXPECT_EQ(pagar("VENC_PAG"), QStringLiteral("01/07/2026"));
    EXPECT_EQ(pagar("ESPECIE_PAG"), QStringLiteral("Duplicatas"));
    EXPECT_EQ(pagar("CATEGORIA_PAG"), QStringLiteral("ALUGUEL"));
    EXPECT_EQ(pagar("N_DOC_PAG"), QStringLiteral("NF 123"));
    EXPECT_EQ(pagar("FORM_PAG"), QStringLiteral("A PRAZO"));
    EXPECT_EQ(pagar("DESCR_PAG"), QStringLiteral("Resto da parcela que venceu dia: 01/06/2026"));
}

// A settlement reports a failing step through its result, with outcome Failed and a text, where
// entries and reversals throw. Whichever step fails, the rows, the cash and the credit must be as
// before.
TEST_F(ReceivableOperations, AFailureAtEachStepOfTheSettlementRollsEverythingBack)
{
    // RECEBER stands here twice because a partial settlement writes it twice: an insert for the
    // remainder and an update for the settled row.
    const struct {
        const char* table;
        const char* timing;
        const char* message; // how the failure begins; "" for the database's own sentence
    } steps[] = {
        {"RECEBER", "BEFORE INSERT", ""}, // the remainder
        {"RECEBER", "BEFORE UPDATE", "Falha, no momento de gravar a baixa, DETALHE:"},
        {"CAIXA", "BEFORE INSERT", "Falha no momento de Inserir no caixa, DETALHE:"},
        {"CLIENTES", "BEFORE UPDATE", "Falha, no momento de atualizar o Saldo de Crédito disponível do cliente"},
    };
    for (const auto& step : steps) {
        failOn(QString::fromLatin1(step.table), QString::fromLatin1(step.timing));
        ledger::Settlement s = settlement(10, 60);
        // Without a remainder nothing would be inserted into RECEBER, and the first step could not
        // fail.
        s.remainder = ledger::Remainder{40, hoje.addDays(30), QStringLiteral("3A"), QString()};
        const ledger::SettleResult r = ledger::settleReceivable(connection(), s);
        // Lifted right after the call, so that the next turn meets just its own failure.
        stopFailing();
        EXPECT_EQ(r.outcome, ledger::SettleOutcome::Failed) << step.table << " " << step.timing;
        // An empty message matches any text, so for the remainder the check on the next line is
        // the one that counts: the database's own words must be in the failure, with or without an
        // introduction.
        EXPECT_TRUE(r.failure.startsWith(QString::fromUtf8(step.message))) << r.failure.toStdString();
        EXPECT_TRUE(r.failure.contains(QStringLiteral("recusado"))) << r.failure.toStdString();
        EXPECT_EQ(rowCount("RECEBER"), 2) << step.table;
        EXPECT_EQ(rowCount("CAIXA"), 0) << step.table;
        // The update of the row may have run before a later step failed; an empty payment date
        // shows it was undone.
        EXPECT_TRUE(column("DATAPAG_REC", 10).isEmpty()) << step.table;
        EXPECT_DOUBLE_EQ(saldo(1), 500) << step.table;
    }
    // Nothing stuck: the same settlement goes through afterwards.
    EXPECT_EQ(ledger::settleReceivable(connection(), settlement(10, 100)).outcome, ledger::SettleOutcome::Settled);
}

// The second attempt must leave no trace: one cash entry, and the credit raised once, 500 to 600.
TEST_F(ReceivableOperations, ASettledInstalmentIsNotSettledAgain)
{
    ASSERT_EQ(ledger::settleReceivable(connection(), settlement(10, 100)).outcome, ledger::SettleOutcome::Settled);
    EXPECT_EQ(ledger::settleReceivable(connection(), settlement(10, 100)).outcome,
              ledger::SettleOutcome::AlreadySettled);
    // A key that does not exist has its own outcome, distinct from an instalment already settled.
    EXPECT_EQ(ledger::settleReceivable(connection(), settlement(999, 100)).outcome, ledger::SettleOutcome::Missing);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

TEST_F(ReceivableOperations, AnAmountChangedSinceItWasShownIsNotSettled)
{
    // As stored, as the window showed it (to the cent), and the outcome.
    const struct {
        double stored;
        double shown;
        ledger::SettleOutcome outcome;
    } cases[] = {
        {150, 100, ledger::SettleOutcome::Changed},
        {33.335, 33.34, ledger::SettleOutcome::Settled},
    };
    for (const auto& c : cases) {
        // Stands for someone altering the instalment after the window had read it.
        exec(QStringLiteral("UPDATE RECEBER SET VLR_REC = %1 WHERE LANC_REC = 10").arg(c.stored));
        ledger::Settlement s = settlement(10, 60);
        s.value = c.shown;
        s.remainder = ledger::Remainder{40, hoje.addDays(30), QStringLiteral("3A"), QString()};
        EXPECT_EQ(ledger::settleReceivable(connection(), s).outcome, c.outcome) << c.stored;
    }
    // The two rows of SetUp and one remainder make three; the refused settlement must have added
    // neither a row nor a cash entry.
    EXPECT_EQ(rowCount("RECEBER"), 3) << "one remainder, of the settlement that went through";
    EXPECT_EQ(rowCount("CAIXA"), 1);
}

TEST_F(ReceivableOperations, AReversalUndoesTheCashEntryByTheDayItWasPaid)
{
    // Paid today: its entry goes. Paid another day: a debit today offsets it.
    ledger::Settlement today = settlement(10, 100);
    ASSERT_EQ(ledger::settleReceivable(connection(), today).outcome, ledger::SettleOutcome::Settled);
    // Paid for 90 and not 100, so that the offsetting debit can be seen to take the amount
    // received.
    ledger::Settlement before = settlement(20, 90);
    before.paidOn = hoje.addDays(-3);
    ASSERT_EQ(ledger::settleReceivable(connection(), before).outcome, ledger::SettleOutcome::Settled);
    ASSERT_EQ(rowCount("CAIXA"), 2);

    ledger::ReverseResult r = ledger::reverseSettlement(connection(), {10, QStringLiteral("ANA"), hoje, operador});
    EXPECT_EQ(r.outcome, ledger::ReverseOutcome::Reversed);
    EXPECT_EQ(r.cash, ledger::CashUndo::Removed);
    // Of the two entries the one paid today is deleted, which leaves one.
    EXPECT_EQ(rowCount("CAIXA"), 1);
    r = ledger::reverseSettlement(connection(), {20, QStringLiteral("BETO"), hoje, operador});
    EXPECT_EQ(r.cash, ledger::CashUndo::Offset);
    // The older entry stays and a debit joins it, so the count goes from one to two. The debit is
    // dated today and not the day of the payment, which leaves that day's cash as it was.
    EXPECT_EQ(rowCount("CAIXA"), 2);
    const QString offset = QStringLiteral(" FROM CAIXA WHERE TIPO = 'D'");
    EXPECT_EQ(number(QStringLiteral("SELECT VALOR") + offset), 90);
    EXPECT_EQ(text(QStringLiteral("SELECT DT_CAIXA") + offset), base::shortDate(hoje));
    EXPECT_EQ(number(QStringLiteral("SELECT CATEGORIA") + offset), -1);
    // The request carries just the key, the customer's name, today and the operator; order 55 and
    // number 3 are those of the instalment's row.
    EXPECT_EQ(text(QStringLiteral("SELECT DESCRICAO") + offset),
              QStringLiteral("Exclusão de Baixa. Ped.: 55 Parc.:3 - Cliente: BETO"));

    for (int lanc : {10, 20}) {
        for (const char* name : {"DATAPAG_REC", "DATA_BAIXA_REC", "STATUS_ROT"})
            EXPECT_TRUE(column(name, lanc).isEmpty()) << name;
        // The total goes back to zero, while the dates and the status go back to empty.
        EXPECT_EQ(column("TOTAL_REC", lanc), QStringLiteral("0"));
    }
    // Open again: the credit its settlement gave back is taken again.
    EXPECT_DOUBLE_EQ(saldo(1), 500);
    // Customer 2 got no credit from the settlement, so the reversal must take none: 500
    // throughout.
    EXPECT_DOUBLE_EQ(saldo(2), 500);
    EXPECT_EQ(ledger::reverseSettlement(connection(), {10, QString(), hoje, operador}).outcome,
              ledger::ReverseOutcome::NotSettled);
}

TEST_F(ReceivableOperations, AReversalReopensARotatingInstalmentAndSkipsACashEntryThatIsGone)
{
    // Only the means is changed, not STATUS_ROT. The settlement overwrites the status anyway, so
    // the reversal has to tell a rotating instalment by its means.
    exec(QStringLiteral("UPDATE RECEBER SET MEIO_PAGTO_REC = 'Cred-Rotativo' WHERE LANC_REC = 10"));
    const ledger::SettleResult settled = ledger::settleReceivable(connection(), settlement(10, 100));
    ASSERT_EQ(settled.outcome, ledger::SettleOutcome::Settled);
    // Leaves the instalment with the key of a cash entry that no longer exists.
    exec(QStringLiteral("DELETE FROM CAIXA"));
    const ledger::ReverseResult r = ledger::reverseSettlement(connection(), {10, QString(), hoje, operador});
    EXPECT_EQ(r.outcome, ledger::ReverseOutcome::Reversed);
    // With no entry to undo, the reversal still succeeds and writes no offsetting debit.
    EXPECT_EQ(r.cash, ledger::CashUndo::None);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_EQ(column("STATUS_ROT", 10), QStringLiteral("S"));
}

TEST_F(ReceivableOperations, AReversalThatFailsLeavesTheSettlementAsItWas)
{
    ledger::Settlement before = settlement(10, 100);
    // Paid yesterday, so the reversal has to insert an offsetting debit, which is the step the
    // CAIXA failure below needs.
    before.paidOn = hoje.addDays(-1);
    ASSERT_EQ(ledger::settleReceivable(connection(), before).outcome, ledger::SettleOutcome::Settled);
    // One settled instalment serves all three turns, because each failed reversal must leave it
    // settled for the next: total 100, one cash entry, credit 600.
    for (const auto& [table, timing] : {std::pair{"RECEBER", "BEFORE UPDATE"}, std::pair{"CAIXA", "BEFORE INSERT"},
                                        std::pair{"CLIENTES", "BEFORE UPDATE"}}) {
        failOn(QString::fromLatin1(table), QString::fromLatin1(timing));
        EXPECT_THROW(ledger::reverseSettlement(connection(), {10, QString(), hoje, operador}), std::exception);
        stopFailing();
        EXPECT_EQ(column("TOTAL_REC", 10), QStringLiteral("100")) << table;
        EXPECT_EQ(rowCount("CAIXA"), 1) << table;
        EXPECT_DOUBLE_EQ(saldo(1), 600) << table;
    }
    // The same day: the delete of its entry fails and the row stays settled.
    ledger::Settlement sameDay = settlement(20, 100);
    ASSERT_EQ(ledger::settleReceivable(connection(), sameDay).outcome, ledger::SettleOutcome::Settled);
    // A payment of today is undone by deleting its entry, a step the loop above cannot reach;
    // hence a second instalment and a failure on delete.
    failOn(QStringLiteral("CAIXA"), QStringLiteral("BEFORE DELETE"));
    EXPECT_THROW(ledger::reverseSettlement(connection(), {20, QString(), hoje, operador}), std::exception);
    stopFailing();
    EXPECT_EQ(column("TOTAL_REC", 20), QStringLiteral("100"));
    // The entries of both settlements are still there.
    EXPECT_EQ(rowCount("CAIXA"), 2);
}

} // namespace
