/*
 * Checks what the ledger's writing functions leave in the tables for cash entries, receivables,
 * payables, cheques and card slips. The tests fill a struct, write it, and compare the stored
 * columns as text through rows(), so that a null can be told from a zero or an empty value. They
 * then go on to change or delete rows and look at what is left, which makes the order of the calls
 * within a test part of what it checks.
 */
#include "ledger/card_slips.h"
#include "ledger/cash_entry.h"
#include "ledger/cheques.h"
#include "ledger/payables.h"
#include "ledger/receivables.h"
#include "platform/db/sql_query.h"
#include "support/project_database.h"

#include <gtest/gtest.h>

namespace {

// SetUp asks for a database before each test, so the row lists compared below hold just what the
// test itself wrote. Queries that return more than one row need an ORDER BY, since the comparison
// depends on the order.
class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override { database_ = qn::test::projectDatabase(); }
    db::Connection& connection() { return database_->connection(); }

    void exec(const QString& sql)
    {
        db::SqlQuery q(connection(), sql);
        q.execute();
    }
    // The columns asked of every row, each row "v1|v2|...", nulls as "null".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        db::SqlQuery q(connection(), sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList row;
            // Going by fieldCount lets a test ask for as many columns as it needs; the expected
            // text follows the order of the SELECT.
            for (int i = 0; i < q.fieldCount(); ++i)
                row << (q.field(i).isNull() ? QStringLiteral("null") : q.field(i).asString());
            out << row.join(u'|');
        }
        return out;
    }

private:
    std::unique_ptr<qn::test::TempDatabase> database_;
};

} // namespace

// Follows one cash entry through its life under a single key: written, replaced, read back, kept
// by a deletion for another day, then deleted.
TEST_F(LedgerTest, CashEntriesAreWrittenReplacedReadAndDeleted)
{
    ledger::CashEntry e;
    e.seq = ledger::newCashKey(connection());
    e.day = QDate(2025, 3, 10);
    // The movement is a day earlier than the cash day on purpose: the deletion further down has to
    // tell the two apart.
    e.movement = QDate(2025, 3, 9);
    e.customer = 7;
    e.description = QStringLiteral("Venda à vista em dinheiro, Ped.: 12");
    e.origin = QStringLiteral("12");
    e.value = 10.5;
    e.total = 10.5;
    e.kind = QStringLiteral("Dinheiro");
    e.category = ledger::category::VendasERecebimentos;
    e.direction = ledger::Direction::Credit;
    e.operatorCode = 3;
    ledger::writeCashEntry(connection(), e);
    // asString gives dates as dd/mm/yyyy and decimals with a comma, hence 10,5. The category is
    // stored as its number, 17, and the direction as its letter, C.
    EXPECT_EQ(rows(QStringLiteral("SELECT DT_CAIXA, DT_MOV, COD_CLI, DOC_ORIG, VALOR, TOTAL_PG, ESPECIE, CATEGORIA,"
                                  " TIPO, COD_OPER FROM CAIXA")),
              QStringList{QStringLiteral("10/03/2025|09/03/2025|7|12|10,5|10,5|Dinheiro|17|C|3")});

    // The same key replaces the row; no customer and no category write nulls.
    e.customer.reset();
    e.category.reset();
    e.direction = ledger::Direction::Debit;
    // The sign is stored as given; a debit does not turn it round.
    e.total = -4;
    ledger::writeCashEntry(connection(), e);
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CLI, CATEGORIA, TIPO, TOTAL_PG FROM CAIXA")),
              QStringList{QStringLiteral("null|null|D|-4")});

    const auto read = ledger::readCashEntry(connection(), e.seq);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->description, e.description);
    EXPECT_EQ(read->day, e.day);
    EXPECT_EQ(read->movement, e.movement);
    EXPECT_FALSE(read->customer);
    EXPECT_FALSE(read->category);
    EXPECT_EQ(read->direction, ledger::Direction::Debit);
    EXPECT_EQ(read->value, 10.5);
    EXPECT_EQ(read->total, -4);
    EXPECT_EQ(read->operatorCode, 3);

    // Made on another day: left alone; then deleted.
    ledger::deleteCashEntryMadeOn(connection(), e.seq, QDate(2025, 3, 10));
    EXPECT_TRUE(ledger::readCashEntry(connection(), e.seq));
    ledger::deleteCashEntryMadeOn(connection(), e.seq, e.movement);
    EXPECT_FALSE(ledger::readCashEntry(connection(), e.seq));
    // A key is not handed out again after its entry was deleted, so a new one is still higher than
    // the old.
    EXPECT_GT(ledger::newCashKey(connection()), e.seq);
}

TEST(CashEntry, DirectionCodes)
{
    EXPECT_EQ(ledger::directionCode(ledger::Direction::Credit), QStringLiteral("C"));
    EXPECT_EQ(ledger::directionCode(ledger::Direction::Debit), QStringLiteral("D"));
    // Padding after the letter is ignored, and an empty code reads as Debit.
    EXPECT_EQ(ledger::directionOf(QStringLiteral("C ")), ledger::Direction::Credit);
    EXPECT_EQ(ledger::directionOf(QStringLiteral("D")), ledger::Direction::Debit);
    EXPECT_EQ(ledger::directionOf(QString()), ledger::Direction::Debit);
}

// The first receivable belongs to no sale and leaves the optional fields unset, which must reach
// the table as nulls. The second is a copy with those fields filled, so both sides of each
// optional column are checked with the same writer.
TEST_F(LedgerTest, ReceivablesKeepTheirEmptyColumnsNull)
{
    ledger::ReceivableWriter writer(connection());
    ledger::Receivable direct;
    direct.entered = QDate(2025, 1, 2);
    direct.customer = 5;
    direct.description = QStringLiteral("DUPLICATA");
    direct.condition = QStringLiteral("A PRAZO");
    direct.means = QStringLiteral("Duplicata");
    direct.number = QStringLiteral("1");
    direct.value = 100;
    direct.due = QDate(2025, 2, 2);
    writer.insert(direct);
    ledger::Receivable sale = direct;
    sale.sale = 40;
    sale.order = 41;
    sale.number = QStringLiteral("ENT");
    sale.received = 100;
    sale.paid = QDate(2025, 1, 2);
    sale.seller = 2;
    sale.rotating = ledger::kRotatingOpen;
    writer.insert(sale);
    // Ordering by LANC_REC expects the rows in the order they were inserted. An amount not yet
    // received is null here and not 0, and the due date is shared because the copy did not change
    // it.
    EXPECT_EQ(rows(QStringLiteral("SELECT CODVENDA_REC, CODPED_REC, N_PARC, TOTAL_REC, DATAPAG_REC, VENDEDOR_REC,"
                                  " STATUS_ROT, VENC_REC FROM RECEBER ORDER BY LANC_REC")),
              (QStringList{QStringLiteral("null|null|1|null|null|null|null|02/02/2025"),
                           QStringLiteral("40|41|ENT|100|02/01/2025|2|S|02/02/2025")}));
}

// The rotating account and the sale's instalments both carry sale 10 in RECEBER, and the functions
// must keep them apart by their means and status. The steps build on each other: the amounts and
// the status set in the first half are what the deletion must leave behind.
TEST_F(LedgerTest, RotatingAccountAndSaleInstalments)
{
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, ATIVO_CLI, LIMITECRED_CLI, SALDO_CRED)"
                        " VALUES (1, 'A', 'S', 1000, 500)"));
    // This customer gets no limit column at all. Neither that nor a customer who does not exist,
    // 99, counts as having a limit.
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, ATIVO_CLI, SALDO_CRED) VALUES (2, 'B', 'S', 0)"));
    EXPECT_TRUE(ledger::hasCreditLimit(connection(), 1));
    EXPECT_FALSE(ledger::hasCreditLimit(connection(), 2));
    EXPECT_FALSE(ledger::hasCreditLimit(connection(), 99));

    // With nothing open yet the result is empty, so a caller has to test it before use.
    EXPECT_FALSE(ledger::latestOpenRotating(connection(), 1));
    ledger::ReceivableWriter writer(connection());
    ledger::Receivable r;
    r.customer = 1;
    r.sale = 10;
    r.means = ledger::kRotatingMeans;
    r.rotating = ledger::kRotatingOpen;
    // The later due date goes in first, so finding 10 April shows that the latest is chosen by due
    // date and not by order of insertion.
    for (const QDate& due : {QDate(2025, 4, 10), QDate(2025, 3, 10)}) {
        r.due = due;
        r.value = 30;
        writer.insert(r);
    }
    const auto open = ledger::latestOpenRotating(connection(), 1);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->due, QDate(2025, 4, 10));
    // The amounts are added to the value already stored, and a negative one lowers it: 30 + 20 - 5
    // = 45.
    ledger::addToReceivable(connection(), open->lanc, 20);
    ledger::addToReceivable(connection(), open->lanc, -5);
    ledger::setRotatingStatus(connection(), open->lanc, ledger::kRotatingClosed);
    // Once April is closed it no longer takes part, and the search falls back to the open one of
    // March.
    EXPECT_EQ(ledger::latestOpenRotating(connection(), 1)->due, QDate(2025, 3, 10));

    // The sale's crediário: the entry, a settled one and the rotating account do not count.
    r = {};
    r.customer = 1;
    r.sale = 10;
    r.means = QStringLiteral("Crediário");
    for (const char* number : {"ENT", "1", "2", "3"}) {
        r.number = QString::fromLatin1(number);
        r.value = 25;
        // Number 3 alone gets a payment date; a null QDate leaves the others open.
        r.paid = r.number == QLatin1String("3") ? QDate(2025, 5, 1) : QDate();
        writer.insert(r);
    }
    // Numbers 1 and 2 remain, 25 + 25 = 50. The rotating rows of the same sale, 30 and 45, would
    // make it 125.
    EXPECT_EQ(ledger::openSaleInstalments(connection(), 10), 50);
    EXPECT_EQ(ledger::openSaleInstalments(connection(), 11), 0);
    ledger::deleteSaleReceivables(connection(), 10);
    // The four crediário rows are gone, paid or not, while both rotating rows stay even though
    // they name sale 10. By due date March comes first with 30, then the closed April with 45.
    EXPECT_EQ(rows(QStringLiteral("SELECT VLR_REC, STATUS_ROT FROM RECEBER ORDER BY VENC_REC")),
              (QStringList{QStringLiteral("30|S"), QStringLiteral("45|N")}));

    // A negative amount gives credit back: 500 - 80 + 30 = 450.
    ledger::lowerAvailableCredit(connection(), 1, 80);
    ledger::lowerAvailableCredit(connection(), 1, -30);
    EXPECT_EQ(rows(QStringLiteral("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 1")), QStringList{"450"});
}

// Payables show the difference between unset and zero; cheques and card slips of two orders show
// that deleting by order leaves the other order alone.
TEST_F(LedgerTest, PayablesChequesAndCardSlips)
{
    ledger::PayableWriter payables(connection());
    ledger::Payable p;
    p.entered = QDate(2025, 1, 2);
    p.supplier = 3;
    p.description = QStringLiteral("ALUGUEL");
    p.condition = QStringLiteral("A Prazo");
    p.number = QStringLiteral("1");
    p.value = 800;
    p.due = QDate(2025, 2, 5);
    p.means = QStringLiteral("Duplicata/Boleto");
    p.protest = QStringLiteral("5D");
    payables.insert(p);
    // The same struct is reused, so supplier, dates and protest carry over, and the columns set
    // here are the ones that differ.
    p.purchase = 9;
    p.order = 8;
    // An explicit zero is stored as 0, whereas the first payable, which left the field unset, has
    // null.
    p.paidTotal = 0.0;
    p.number = QStringLiteral("2");
    payables.insert(p);
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_COMPRA_PAG, COD_PED_PAG, N_PARC_PAG, TOTAL_PAG, PROTESTA FROM PAGAR"
                                  " ORDER BY LANC_PAG")),
              (QStringList{QStringLiteral("null|null|1|null|5D"), QStringLiteral("9|8|2|0|5D")}));

    // The braces fill the fields by position, so a change in the order of the struct's members
    // would shift these values.
    ledger::writeCheques(connection(),
                         {{20, QDate(2025, 1, 2), QStringLiteral("ANA"), QDate(2025, 2, 2), 50, QStringLiteral("BANCO"),
                           QStringLiteral("000123"), 4, QStringLiteral("555")},
                          {21, QDate(2025, 1, 2), QStringLiteral("RUI"), QDate(2025, 2, 2), 60, QStringLiteral("BANCO"),
                           QStringLiteral("7"), 0, QString()}});
    ledger::writeCardSlips(connection(),
                           {{20, QDate(2025, 1, 2), QStringLiteral("VISA"), 90, 3, 2, ledger::CardKind::Credit},
                            {20, QDate(2025, 1, 2), QStringLiteral("ELO"), 10, 1, 0, ledger::CardKind::Debit}});
    // The cheque number is kept as text with its leading zeros, and a newly written cheque has a
    // null status.
    EXPECT_EQ(rows(QStringLiteral("SELECT N_CHQ, STATUS_CHQ FROM CHEQUES_PRE ORDER BY PED_VEND_CHQ")),
              (QStringList{QStringLiteral("000123|null"), QStringLiteral("7|null")}));
    // Ordered by value, the ELO slip of 10 comes before the VISA slip of 90. Its code 0 is stored
    // as 0, not as null.
    EXPECT_EQ(rows(QStringLiteral("SELECT NOMECAR_CCART, N_PARC_CCART, COD_CART, TIPO_CCART FROM CTL_CARTAO"
                                  " ORDER BY VALOR_CCART")),
              (QStringList{QStringLiteral("ELO|1|0|D"), QStringLiteral("VISA|3|2|C")}));

    // Both slips belong to order 20 and go; of the cheques, the one of order 21 stays.
    ledger::deleteOrderCheques(connection(), 20);
    ledger::deleteOrderCardSlips(connection(), 20);
    EXPECT_EQ(rows(QStringLiteral("SELECT PED_VEND_CHQ FROM CHEQUES_PRE")), QStringList{"21"});
    EXPECT_TRUE(rows(QStringLiteral("SELECT PED_VEND_CCART FROM CTL_CARTAO")).isEmpty());
}
