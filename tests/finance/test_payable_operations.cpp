// Payables in the ledger: a new payable's instalments for every interval,
// change and deletion, settlement full and partial with its remainder, the
// removal of a settlement, and nothing written when a step fails.

#include "books_fixture.h"

#include "ledger/instalment_plan.h"
#include "ledger/payable_operations.h"
#include "platform/db/error.h"

namespace {

using qn::test::BooksTest;

// Builds the entry that the instalment tests vary by count, amounts, first due date and interval;
// the other fields are fixed, and the write test compares them with the stored row. The first
// tests check the plan of instalments without a database, and the fixture further down runs the
// operations on the real table and reads the rows back, also after a forced failure. Supplier 5 is
// the one the fixture adds.
ledger::PayableEntry entry(int count, double first, double others, const QDate& due, const QString& interval)
{
    ledger::PayableEntry e;
    e.supplier = 5;
    e.description = QStringLiteral("ALUGUEL");
    e.condition = QStringLiteral("A Prazo");
    e.means = QStringLiteral("Duplicata/Boleto");
    e.category = QStringLiteral("DESPESAS GERAIS");
    e.document = QStringLiteral("123");
    e.bank = QStringLiteral("BANCO X");
    e.protest = QStringLiteral("5D");
    e.count = count;
    e.firstAmount = first;
    e.otherAmount = others;
    e.firstDue = due;
    e.interval = interval;
    return e;
}

// Turns the due dates into text, so that a whole plan is compared in one line and a failure shows
// every date.
QStringList dues(const std::vector<ledger::Payable>& rows)
{
    QStringList list;
    for (const ledger::Payable& p : rows)
        list << p.due.toString(QStringLiteral("dd/MM/yyyy"));
    return list;
}

TEST(PayableInstalments, DueDatesForEveryInterval)
{
    struct Case {
        int count;
        QDate first;
        const char* interval;
        const char* dues;
    };
    // Months are counted from the first date, not from the previous one: 31/01 gives 28/02 and
    // then 31/03 again, where a chain would stay on the 28th. Intervals in days are exact, so 30
    // days after 31/01/2025 is 02/03. Without an interval all the instalments fall on the first
    // date.
    const Case cases[] = {
        {12, QDate(2025, 1, 31), "01 MÊS",
         "31/01/2025,28/02/2025,31/03/2025,30/04/2025,31/05/2025,30/06/2025,31/07/2025,31/08/2025,30/09/2025,"
         "31/10/2025,30/11/2025,31/12/2025"},
        {3, QDate(2024, 1, 30), "01 MÊS", "30/01/2024,29/02/2024,30/03/2024"},
        {2, QDate(2025, 12, 15), "01 MÊS", "15/12/2025,15/01/2026"},
        {3, QDate(2025, 3, 10), "15 DIAS", "10/03/2025,25/03/2025,09/04/2025"},
        {3, QDate(2025, 3, 10), "07 DIAS", "10/03/2025,17/03/2025,24/03/2025"},
        {2, QDate(2025, 3, 10), "14 DIAS", "10/03/2025,24/03/2025"},
        {2, QDate(2025, 2, 1), "28 DIAS", "01/02/2025,01/03/2025"},
        {2, QDate(2025, 1, 31), "30 DIAS", "31/01/2025,02/03/2025"},
        {3, QDate(2025, 3, 10), "", "10/03/2025,10/03/2025,10/03/2025"},
    };
    for (const Case& c : cases) {
        const auto rows = ledger::payableInstalments(entry(c.count, 0, 50, c.first, QString::fromUtf8(c.interval)),
                                                     QDate(2025, 1, 2));
        EXPECT_EQ(dues(rows).join(u','), QString::fromLatin1(c.dues)) << c.interval;
        // Numbers are text and start at 1, while the vector starts at 0.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].number, QString::number(i + 1));
    }
}

TEST(PayableInstalments, TheFirstValueWhenGivenTheOthersElse)
{
    // A first amount of zero means none was given, so all three instalments take 40. With 100
    // given, only the first one differs: 100, 40, 40.
    auto rows = ledger::payableInstalments(entry(3, 0, 40, QDate(2025, 3, 1), ledger::kMonthly), QDate(2025, 1, 2));
    for (const ledger::Payable& p : rows)
        EXPECT_DOUBLE_EQ(p.value, 40);
    rows = ledger::payableInstalments(entry(3, 100, 40, QDate(2025, 3, 1), ledger::kMonthly), QDate(2025, 1, 2));
    EXPECT_DOUBLE_EQ(rows[0].value, 100);
    EXPECT_DOUBLE_EQ(rows[2].value, 40);
    rows = ledger::payableInstalments(entry(1, 75, 0, QDate(2025, 3, 1), QString()), QDate(2025, 1, 2));
    // The size is asserted before the row is read, as indexing an empty vector is undefined.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].value, 75);
    EXPECT_EQ(rows[0].entered, QDate(2025, 1, 2));
}

// Starts with a supplier and no payables, so the row counts below are exactly what each test
// wrote. The settled columns are read as one text in the order discount, interest, paid, payment
// date, settlement date. COALESCE is needed there because a single NULL would turn the whole
// concatenation into NULL.
class PayableOperations : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addSupplier(5, QStringLiteral("DISTRIBUIDORA"));
    }
    // Reads one SQL expression of a row as text. The expression is put in before the number, so it
    // must not contain a marker such as %2 itself, or the second `arg` would replace that too.
    QString row(qint64 lanc, const QString& columns)
    {
        return text(QStringLiteral("SELECT %1 FROM PAGAR WHERE LANC_PAG = %2").arg(columns).arg(lanc));
    }
    // Amounts as NUMERIC(15,2) text ("90.00"), dates ISO, "aberta" for none.
    const QString settledColumns = QStringLiteral(
        "CAST(COALESCE(DESC_PAG, 0) AS NUMERIC(15,2)) || '|' || CAST(COALESCE(JUROS_PAG, 0) AS NUMERIC(15,2)) || '|'"
        " || CAST(COALESCE(TOTAL_PAG, 0) AS NUMERIC(15,2)) || '|' || COALESCE(DATAPAG_PAG, 'aberta') || '|' ||"
        " COALESCE(DATA_BAIXA_PAG, 'aberta')");
    // The payment date is yesterday and the settlement date today, so that a mix-up of the two
    // columns would show. The interest is a fixed 2 in every settlement.
    ledger::PayableSettlement settlement(qint64 lanc, double discount, double paid) const
    {
        ledger::PayableSettlement s;
        s.lanc = lanc;
        s.discount = discount;
        s.interest = 2;
        s.paid = paid;
        s.paidOn = hoje.addDays(-1);
        s.today = hoje;
        return s;
    }
};

TEST_F(PayableOperations, ANewPayableWritesItsInstalmentsOrNothing)
{
    const ledger::PayableEntry e = entry(4, 0, 25, hoje.addDays(10), QStringLiteral("07 DIAS"));
    // The insert fails at the third instalment, when the first two may already be in the table.
    // The count of zero below proves that they were taken back as well.
    failOn(QStringLiteral("PAGAR"), QStringLiteral("BEFORE INSERT"), QStringLiteral("NEW.N_PARC_PAG = '3'"));
    EXPECT_THROW(ledger::enterPayables(dm->CONEX, e, hoje), db::Error);
    // The forced failure has to go before the same entry is tried again, or the second attempt
    // would throw too.
    stopFailing();
    EXPECT_EQ(rowCount("PAGAR"), 0);

    ledger::enterPayables(dm->CONEX, e, hoje);
    EXPECT_EQ(rowCount("PAGAR"), 4);
    // The last instalment is read to show that the common fields reach the later rows and not just
    // the first.
    EXPECT_EQ(text(QStringLiteral("SELECT DESCR_PAG || '|' || FORM_PAG || '|' || ESPECIE_PAG || '|' || CATEGORIA_PAG"
                                  " || '|' || N_DOC_PAG || '|' || BANCO || '|' || PROTESTA || '|' || COD_FOR_PAG FROM"
                                  " PAGAR WHERE N_PARC_PAG = '4'")),
              QStringLiteral("ALUGUEL|A Prazo|Duplicata/Boleto|DESPESAS GERAIS|123|BANCO X|5D|5"));
    // Four instalments of 25, as no first amount was given.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VLR_PAG) FROM PAGAR")), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE DATAPAG_PAG IS NULL")), 4);
}

TEST_F(PayableOperations, ChangeAndDeleteTellAGoneRow)
{
    const qint64 lanc = addPayable(5, QStringLiteral("1"), 100, hoje);
    ledger::PayableChange c;
    c.lanc = lanc;
    c.supplier = 5;
    c.description = QStringLiteral("NOVA");
    c.condition = QStringLiteral("A Vista");
    c.number = QStringLiteral("1");
    c.value = 80;
    c.due = hoje.addDays(3);
    c.means = QStringLiteral("Cheque");
    c.category = QStringLiteral("DESPESAS GERAIS");
    c.document = QStringLiteral("9");
    c.protest = QStringLiteral("3D");
    ASSERT_TRUE(ledger::changePayable(dm->CONEX, c, hoje.addDays(1)));
    EXPECT_EQ(row(lanc,
                  QStringLiteral("DESCR_PAG || '|' || CAST(VLR_PAG AS NUMERIC(15,2)) || '|' || ESPECIE_PAG || '|' ||"
                                 " PROTESTA")),
              QStringLiteral("NOVA|80.00|Cheque|3D"));
    // The change sets the due date to `hoje` + 3, so VENC_PAG - 3 is `hoje`. The row counts only
    // if its entry date is later than that, which holds when the change stored the `hoje` + 1 it
    // was given.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE DATA_LANC_PAG > VENC_PAG - 3")), 1);

    ASSERT_TRUE(ledger::deletePayable(dm->CONEX, lanc));
    // Once the row is gone, each operation reports it through its result instead of throwing, and
    // the final count shows that none of them writes it again.
    EXPECT_FALSE(ledger::deletePayable(dm->CONEX, lanc));
    EXPECT_FALSE(ledger::changePayable(dm->CONEX, c, hoje));
    EXPECT_FALSE(ledger::removePayableSettlement(dm->CONEX, lanc));
    EXPECT_EQ(ledger::settlePayable(dm->CONEX, settlement(lanc, 0, 100)), ledger::PayableSettleOutcome::Missing);
    EXPECT_EQ(rowCount("PAGAR"), 0);
}

TEST_F(PayableOperations, AFullSettlementAndAnOverpaymentCloseTheInstalment)
{
    const qint64 lanc = addPayable(5, QStringLiteral("1"), 100, hoje.addDays(-5));
    // A payment of 90 with 10 of discount covers the 100, so the instalment closes with no
    // remainder.
    ASSERT_EQ(ledger::settlePayable(dm->CONEX, settlement(lanc, 10, 90)), ledger::PayableSettleOutcome::Settled);
    EXPECT_EQ(row(lanc, settledColumns),
              QStringLiteral("10.00|2.00|90.00|%1|%2")
                  .arg(hoje.addDays(-1).toString(Qt::ISODate), hoje.toString(Qt::ISODate)));
    // A second settlement is refused, and the 90 of the first must stay rather than be replaced by
    // 100.
    EXPECT_EQ(ledger::settlePayable(dm->CONEX, settlement(lanc, 0, 100)), ledger::PayableSettleOutcome::AlreadySettled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(lanc)), 90);

    const qint64 mais = addPayable(5, QStringLiteral("2"), 100, hoje);
    // Paying 120 on 100 is accepted and stored as paid; the excess creates no further row.
    ASSERT_EQ(ledger::settlePayable(dm->CONEX, settlement(mais, 0, 120)), ledger::PayableSettleOutcome::Settled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(mais)), 120);
    EXPECT_EQ(rowCount("PAGAR"), 2);
    EXPECT_EQ(rowCount("CAIXA"), 0) << "paying a supplier writes no cash entry";
}

TEST_F(PayableOperations, APartialSettlementLeavesItsRemainderAndBothAreUndoneOnFailure)
{
    const qint64 lanc = addPayable(5, QStringLiteral("3"), 100, hoje.addDays(-5), QStringLiteral("NF77"));
    ledger::PayableSettlement s = settlement(lanc, 0, 60);
    // 60 of the 100 are paid, and the 40 left become a new instalment, 3A, due in thirty days. The
    // last text goes into its description as it stands, so it need not match this row's real due
    // date.
    s.remainder = ledger::Remainder{40, hoje.addDays(30), QStringLiteral("3A"), QStringLiteral("12/12/2026")};

    // A partial settlement inserts the remainder and updates the paid instalment. Failing each of
    // the two in turn shows that neither survives alone, whichever is done first.
    for (const char* timing : {"BEFORE INSERT", "BEFORE UPDATE"}) {
        failOn(QStringLiteral("PAGAR"), QString::fromLatin1(timing));
        EXPECT_THROW(ledger::settlePayable(dm->CONEX, s), db::Error) << timing;
        stopFailing();
        EXPECT_EQ(rowCount("PAGAR"), 1) << timing;
        EXPECT_EQ(row(lanc, settledColumns), QStringLiteral("0.00|0.00|0.00|aberta|aberta")) << timing;
    }

    ASSERT_EQ(ledger::settlePayable(dm->CONEX, s), ledger::PayableSettleOutcome::Settled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(lanc)), 60);
    // The only other row is the remainder. It keeps the document NF77 and supplier 5 of the
    // instalment it came from, takes its number and amount from the request, and is itself open.
    EXPECT_EQ(
        text(QStringLiteral("SELECT N_PARC_PAG || '|' || CAST(VLR_PAG AS NUMERIC(15,2)) || '|' || DESCR_PAG || '|' || "
                            "FORM_PAG || '|'"
                            " || ESPECIE_PAG || '|' || CATEGORIA_PAG || '|' || N_DOC_PAG || '|' || COD_FOR_PAG"
                            " || '|' || COALESCE(DATAPAG_PAG, 'aberta') FROM PAGAR WHERE LANC_PAG <> %1")
                 .arg(lanc)),
        QStringLiteral("3A|40.00|Resto da parcela que venceu dia: 12/12/2026|A PRAZO|Duplicatas|FORNECEDORES|NF77|5|"
                       "aberta"));

    // Removing the settlement opens the instalment again; its remainder stays.
    ASSERT_TRUE(ledger::removePayableSettlement(dm->CONEX, lanc));
    EXPECT_EQ(row(lanc, settledColumns), QStringLiteral("0.00|0.00|0.00|aberta|aberta"));
    // The remainder of 40 is still there beside the reopened 100, so the removal does not merge
    // the two rows back into one.
    EXPECT_EQ(rowCount("PAGAR"), 2);
}

} // namespace
