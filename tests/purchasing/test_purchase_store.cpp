/*
 * Tests storing, loading, analysing, searching and deleting purchase orders and purchases directly
 * against the database, without a window. A purchase is concluded either directly or together with
 * its payables, and both ways raise stock, which deletion takes back. The tests therefore compare
 * stock, grade quantities and row counts before and after each step. Failures are provoked with
 * triggers, with rows deleted in between and with stale copies of a purchase, to show that a
 * failed or repeated operation leaves no partial change.
 */
#include "purchase_fixture.h"

#include "data/unt_mod.h"
#include "purchasing/purchase_store.h"

#include <gtest/gtest.h>

using namespace purchasing;

namespace {

// Builds a purchase line with only the fields most tests need. Freight percentage, expiry and item
// key keep their defaults, and a grade of 0 means the product has none.
PurchaseLine line(int product, const QString& name, double qt, double cost, double finalCost, int grade = 0)
{
    PurchaseLine l;
    l.product = product;
    l.name = name;
    l.qt = qt;
    l.cost = cost;
    l.finalCost = finalCost;
    l.grade = grade;
    return l;
}

// The fixed values are relied on further down: order number 12 reaches the payables, the arrival
// date drives the date searches, and the typed freight of 7.5 shows whether a conclusion keeps or
// recalculates it.
PurchaseHeader header(int key, const QString& supplierName = QStringLiteral("DISTRIBUIDORA-NORTE"))
{
    PurchaseHeader h;
    h.key = key;
    h.arrival = QDate(2026, 3, 2);
    h.orderNo = 12;
    h.docNo = 4711;
    h.condition = QStringLiteral("A PRAZO");
    h.means = QStringLiteral("Duplicata");
    h.supplier = 5;
    h.supplierName = supplierName;
    h.freightType = QStringLiteral("CIF");
    h.freightValue = 7.5;
    return h;
}

} // namespace

// Takes an order through its whole life: settled, saved twice, loaded, analysed before and after
// its arrival, and deleted.
TEST_F(PurchaseTest, OrderIsSavedReloadedAnalysedAndDeletedWhole)
{
    OrderHeader h;
    h.key = drawOrderKey(dm->CONEX);
    h.number = QStringLiteral("12");
    h.date = QDate(2026, 3, 1);
    h.supplier = kSupplier;
    h.supplierName = QStringLiteral("DISTRIBUIDORA-NORTE");
    h.freightPct = 10;
    h.instalments = 3;
    std::vector<OrderLine> lines = {{0, kPlain, QStringLiteral("PARAFUSO"), 10, 10, 11, 1.0, 0},
                                    {0, 0, QStringLiteral("PORCA AVULSA"), 20, 9.5, 9.5, 0, 0}};
    // Settling changes the header in place and must come before saving. The total is 10 x 11 + 20
    // x 9.5 = 300, the freight 10 x 1.0 = 10, and having freight makes the order FOB.
    settleOrder(h, lines);
    EXPECT_EQ(h.number, QStringLiteral("0012"));
    EXPECT_EQ(h.freightType, QStringLiteral("FOB"));
    EXPECT_DOUBLE_EQ(h.freightValue, 10.0);
    EXPECT_DOUBLE_EQ(h.total, 300.0);
    saveOrder(dm->CONEX, h, lines);
    saveOrder(dm->CONEX, h, lines); // saved again: the items are replaced, not doubled

    std::vector<OrderLine> back;
    // The header is returned, or nothing if the key is not found, while the items are handed back
    // through the last argument.
    const auto loaded = loadOrder(dm->CONEX, h.key, back);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->number, QStringLiteral("0012"));
    EXPECT_DOUBLE_EQ(loaded->freightPct, 10.0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].product, 0); // typed without the search: no code

    AnalysisTotals totals;
    auto open = analyseOrders(dm->CONEX, QDate(2026, 3, 1), QDate(2026, 3, 31), Arrival::Open, kSupplier, &totals);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_DOUBLE_EQ(open[0].parcels.withFreight, 100.0);
    // Freight is taken off first, so (300 - 10) / 3. The result is not rounded, which is why the
    // expectation is written as a division.
    EXPECT_DOUBLE_EQ(open[0].parcels.withoutFreight, 290.0 / 3);
    EXPECT_DOUBLE_EQ(totals.total, 300.0);
    // The order has no arrival date yet, so the arrived filter finds nothing. An empty supplier
    // means all suppliers, while an unknown code such as 999 finds none even with every arrival
    // state allowed.
    EXPECT_TRUE(analyseOrders(dm->CONEX, QDate(2026, 3, 1), QDate(2026, 3, 31), Arrival::Arrived, {}).empty());
    EXPECT_TRUE(analyseOrders(dm->CONEX, QDate(2026, 3, 1), QDate(2026, 3, 31), Arrival::All, 999).empty());

    h.arrived = QDate(2026, 3, 20);
    // Saving with an arrival date moves the order from the open to the arrived side of the
    // analysis.
    saveOrder(dm->CONEX, h, lines);
    EXPECT_EQ(analyseOrders(dm->CONEX, QDate(2026, 3, 1), QDate(2026, 3, 31), Arrival::Arrived, {}).size(), 1u);

    deleteOrder(dm->CONEX, h.key);
    EXPECT_EQ(rowCount("PEDIDOS"), 0);
    EXPECT_EQ(rowCount("PEDIDO_M"), 0);
}

// A conclusion that fails must leave nothing behind, so that the same key and lines can be used
// again and the stock rises once in total.
TEST_F(PurchaseTest, DirectConclusionRaisesStockOnceEvenAfterAFailedAttempt)
{
    // a purchase whose supplier name the database refuses fails at the store
    exec(QStringLiteral("CREATE TRIGGER T_REFUSE FOR COMPRAS BEFORE INSERT AS BEGIN"
                        " IF (NEW.NOMFOR_COM = 'RECUSADO') THEN NEW.N_PARC_COM = 1 / 0; END"));
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4.5, 4.95),
                                       line(kGraded, QStringLiteral("CAMISA P"), 2, 21, 21, 1)};
    lines[0].freightPct = 10;
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX), QStringLiteral("RECUSADO"));
    QStringList reports;
    // The failure comes back as false plus one report, not as an exception. Stock must still be 10
    // and no purchase row may remain.
    EXPECT_FALSE(concludeDirect(dm->CONEX, h, lines, false, [&](const QString& m) { reports << m; }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Falha na gravação de dados final dessa compra")));
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);
    EXPECT_EQ(rowCount("COMPRAS"), 0);

    h.supplierName = QStringLiteral("DISTRIBUIDORA-NORTE");
    EXPECT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [&](const QString& m) { reports << m; }));
    // One rise of 5 on the initial 10. Had the failed attempt left its own rise behind, this would
    // be 20.
    EXPECT_DOUBLE_EQ(stock(kPlain), 15.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 1")), 2.0);
    // Concluding also updates the product register: the final cost and the freight percentage of
    // the line become those of the product.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CUSTF_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {kPlain}), 4.95);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT FRETE_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {kPlain}), 10.0);
    EXPECT_TRUE(
        number(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD = ? AND DATA_VENC_PROD IS NULL"), {kPlain})
        == 1);
    // With expiry not in use no date is written, neither to the product nor to the expiry table.
    EXPECT_EQ(rowCount("CTRL_VENCPROD"), 0);

    std::vector<PurchaseLine> stored;
    const auto loaded = loadPurchase(dm->CONEX, h.key, stored);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->instalments, 1);
    // 5 x 4.95 + 2 x 21 = 66.75, the total at final cost.
    EXPECT_DOUBLE_EQ(loaded->total, 5 * 4.95 + 2 * 21);
    EXPECT_DOUBLE_EQ(loaded->freightPct, 10.0);
    // freight value = final total - other costs - note total
    EXPECT_NEAR(loaded->freightValue, (5 * 4.95 + 42) - 0 - (5 * 4.5 + 42), 1e-9);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].grade, 1);
}

// A missing register row does not stop the purchase: the conclusion still returns true, and each
// row that could not be updated gives a report of its own.
TEST_F(PurchaseTest, AProductOrGradeRowDeletedMeanwhileIsReportedNotPassedOverSilently)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4),
                                       line(kGraded, QStringLiteral("CAMISA P"), 2, 20, 20, 1)};
    // Both rows vanish after the lines were built, as when another terminal deletes them during
    // entry.
    exec(QStringLiteral("DELETE FROM PRODUTOS WHERE COD_PROD = ?"), {kPlain});
    exec(QStringLiteral("DELETE FROM GRADE WHERE AUTOCOD_GD = 1"));
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    QStringList reports;
    EXPECT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [&](const QString& m) { reports << m; }));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Não foi possível atualizar os dados do cadastro de produtos")));
    EXPECT_TRUE(reports[0].endsWith(QStringLiteral("Produto 101 não encontrado."))) << reports[0].toStdString();
    EXPECT_TRUE(reports[1].startsWith(QStringLiteral("Houve falha na atualização da Grade para o produto:CAMISA P")));
    // Only the grade row was missing, so the stock of the graded product itself must still take
    // the 2 units.
    EXPECT_DOUBLE_EQ(stock(kGraded), 2.0);
}

// With expiry in use an item without a date is still recorded, under 1899-12-30, the day zero of
// Delphi dates. Loading must turn that back into an invalid date so that it does not look like a
// real one.
TEST_F(PurchaseTest, ExpiryInUseStoresTheZeroDateForAnItemWithoutOne)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    ASSERT_TRUE(concludeDirect(dm->CONEX, h, lines, true, [](const QString&) {}));
    EXPECT_EQ(rowCount("CTRL_VENCPROD"), 1);
    std::vector<PurchaseLine> stored;
    loadPurchase(dm->CONEX, h.key, stored);
    EXPECT_FALSE(stored[0].expiry.isValid()); // read back as none
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD = ? AND DATA_VENC_PROD = '1899-12-30'"),
               {kPlain}),
        1);
}

// Deleting one item returns its quantity and lowers the purchase total. Deleting the last item
// removes the header too, because a purchase without items must not remain.
TEST_F(PurchaseTest, DeletingStoredItemsTakesStockBackAndTheLastOneTheWholePurchase)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4),
                                       line(kGraded, QStringLiteral("CAMISA M"), 3, 20, 20, 2)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    ASSERT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [](const QString&) {}));
    std::vector<PurchaseLine> stored;
    // The list is read back first because deletion works on stored items; the number passed is a
    // position in this list.
    h = *loadPurchase(dm->CONEX, h.key, stored);

    // Starts as true so that the check after the first deletion proves the function writes false
    // itself.
    bool gone = true;
    deleteStoredItem(dm->CONEX, h, stored, 1, gone);
    EXPECT_FALSE(gone);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 2")), 0.0);
    // The purchase was worth 5 x 4 + 3 x 20 = 80, and 20 is left once the graded item has gone.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOTAL_COM FROM COMPRAS")), 20.0);
    deleteStoredItem(dm->CONEX, h, stored, 0, gone);
    EXPECT_TRUE(gone);
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);
    EXPECT_EQ(rowCount("COMPRAS"), 0);
    EXPECT_EQ(rowCount("COMPRAS_DET"), 0);
}

// Deleting a purchase takes back its stock and its rows but leaves the debt: the instalment
// created with it stays in the payables.
TEST_F(PurchaseTest, WholeDeletionLeavesPayables)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    PayablesInput in{ledger::plan(20, 0, 1, QDate(2026, 4, 1), {}), QStringLiteral("BANCO"), QStringLiteral("D"), 20};
    ASSERT_TRUE(concludeWithPayables(dm->CONEX, h, lines, in, false, [](const QString&) {}));
    EXPECT_TRUE(deletePurchase(dm->CONEX, h, [](const QString&) {}));
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);
    EXPECT_EQ(rowCount("COMPRAS"), 0);
    EXPECT_EQ(rowCount("PAGAR"), 1);
}

// Stock may be taken back only for rows that were really there to delete. A second terminal
// working from a stale list must get an error and change nothing.
TEST_F(PurchaseTest, ASecondTerminalDeletingTheSamePurchaseTakesNoStockBackAgain)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4),
                                       line(kGraded, QStringLiteral("CAMISA M"), 3, 20, 20, 2)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    ASSERT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [](const QString&) {}));
    std::vector<PurchaseLine> first, second; // the same purchase shown on two terminals
    PurchaseHeader h1 = *loadPurchase(dm->CONEX, h.key, first);
    PurchaseHeader h2 = *loadPurchase(dm->CONEX, h.key, second);

    // one item deleted on the first terminal, then again from the second's stale list
    bool gone = false;
    deleteStoredItem(dm->CONEX, h1, first, 0, gone);
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);
    // The item is already gone, so the call throws. Going ahead would take another 5 from the
    // stock and leave 5 instead of 10.
    EXPECT_THROW(deleteStoredItem(dm->CONEX, h2, second, 0, gone), std::exception);
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);

    // the whole purchase deleted on the first, then on the second
    QStringList reports;
    // PARAFUSO was already returned on its own, so only the 3 units of the graded item are left to
    // take back.
    EXPECT_TRUE(deletePurchase(dm->CONEX, h1, [&](const QString& m) { reports << m; }));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 2")), 0.0);
    // Deleting the whole purchase signals the stale case with false and one report, where deleting
    // a single item throws. Taking the 3 units again would bring the grade to -3.
    EXPECT_FALSE(deletePurchase(dm->CONEX, h2, [&](const QString& m) { reports << m; }));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_DOUBLE_EQ(stock(kPlain), 10.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 2")), 0.0);

    // an item deleted from a purchase another terminal already deleted does not bring it back
    second.erase(second.begin());
    second.push_back(line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4));
    // The added line carries a key that was not read from the store. The call below must throw,
    // without writing the purchase again and without moving the grade quantity.
    second.back().itemKey = 999999;
    EXPECT_THROW(deleteStoredItem(dm->CONEX, h2, second, 0, gone), std::exception);
    EXPECT_EQ(rowCount("COMPRAS"), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 2")), 0.0);
}

// Here the header's own freight is stored as it was typed, unlike in the direct conclusion, where
// the percentage and value follow from the lines.
TEST_F(PurchaseTest, CompletionIntoPayablesKeepsTheFreightTypedOnTheReceipt)
{
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 5, 4, 4.2)};
    lines[0].freightPct = 5; // the item's own freight % does not replace the typed one
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX)); // freight value 7,50 typed
    h.freightPct = 3;
    PayablesInput in{ledger::plan(21, 0, 1, QDate(2026, 4, 1), {}), QStringLiteral("BANCO"), QStringLiteral("D"), 21};
    // The line carries 5 % and the header 3 % with a value of 7.5, so the columns read below show
    // which of the two was stored.
    ASSERT_TRUE(concludeWithPayables(dm->CONEX, h, lines, in, false, [](const QString&) {}));
    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT FRETE_IND, FRETE_VLR, TOTAL_COM, N_PARC_COM FROM COMPRAS"));
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asDouble(), 3);
    EXPECT_DOUBLE_EQ(q.field(1).asDouble(), 7.5);
    EXPECT_DOUBLE_EQ(q.field(2).asDouble(), 21);
    EXPECT_EQ(q.field(3).asInt(), 1);
}

// First checks due dates and amounts of long plans, then that a failure halfway through the
// instalments undoes everything written before it.
TEST_F(PurchaseTest, PayablesPlansAndARollbackThatLeavesThePurchaseStorable)
{
    struct Case {
        QString interval;
        QDate last;
    };
    // 24 instalments from 28/02/2026: the same day in each month, or every 15 days.
    const Case cases[] = {{QStringLiteral("01 MÊS"), QDate(2028, 1, 28)},
                          {QStringLiteral("15 DIAS"), QDate(2027, 2, 8)}};
    for (const Case& k : cases) {
        // Both cases share one database, so rows and stock are reset to make the same counts, sums
        // and stock of 34 valid for each.
        exec(QStringLiteral("DELETE FROM PAGAR"));
        exec(QStringLiteral("DELETE FROM COMPRAS_DET"));
        exec(QStringLiteral("DELETE FROM COMPRAS"));
        exec(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = 10 WHERE COD_PROD = ?"), {kPlain});
        std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 24, 10, 10)};
        PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
        // 240 over 24 gives exactly 10 for the first and for the others, so the stored instalments
        // must add up to 240 with no rounding difference.
        const PlanAmounts a = planAmounts(240, 24);
        PayablesInput in{ledger::plan(a.first, a.others, 24, QDate(2026, 2, 28), k.interval),
                         QStringLiteral("BANCO COOPERATIVO DE CREDITO DOS PEQUENOS COMERCIANTES"), QStringLiteral("5D"),
                         240};
        ASSERT_TRUE(concludeWithPayables(dm->CONEX, h, lines, in, false, [](const QString&) {}));
        EXPECT_EQ(rowCount("PAGAR"), 24);
        EXPECT_DOUBLE_EQ(stock(kPlain), 34.0);
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("SELECT MAX(VENC_PAG), MAX(BANCO), SUM(VLR_PAG), MAX(COD_PED_PAG) FROM PAGAR"));
        q.open();
        // The bank name given above is longer than its column, so it must be cut to the allowed
        // length instead of making the insert fail.
        EXPECT_EQ(q.field(1).asString().size(), kBankLength);
        EXPECT_DOUBLE_EQ(q.field(2).asDouble(), 240.0);
        // The order number from the header helper, which ties each payable to its order.
        EXPECT_EQ(q.field(3).asInt(), 12);
        EXPECT_EQ(number(QStringLiteral("SELECT N_PARC_COM FROM COMPRAS")), 24);
        EXPECT_EQ(q.field(0).asDate().toString(Qt::ISODate), k.last.toString(Qt::ISODate)) << k.interval.toStdString();
    }

    // a refused instalment rolls back the stock, the purchase and every instalment
    exec(QStringLiteral("DELETE FROM PAGAR"));
    // The trigger refuses the third of four instalments, so two have already been written when the
    // failure comes and have to be undone along with the stock and the purchase.
    exec(QStringLiteral("CREATE TRIGGER T_REFUSE_PAY FOR PAGAR BEFORE INSERT AS BEGIN"
                        " IF (NEW.N_PARC_PAG = '3') THEN NEW.VLR_PAG = 1 / 0; END"));
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 1, 10, 10)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
    PayablesInput in{ledger::plan(1, 1, 4, QDate(2026, 4, 1), QStringLiteral("07 DIAS")), {}, QStringLiteral("D"), 4};
    // The stock is read here and not assumed, because the cases above have already changed it.
    const double before = stock(kPlain);
    QStringList reports;
    EXPECT_FALSE(concludeWithPayables(dm->CONEX, h, lines, in, false, [&](const QString& m) { reports << m; }));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(rowCount("PAGAR"), 0);
    EXPECT_DOUBLE_EQ(stock(kPlain), before);
    // Counted by key, since the purchase from the last case above is still in the table.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE AUTOCOD_COM = ?"), {h.key}), 0);
    exec(QStringLiteral("DROP TRIGGER T_REFUSE_PAY"));
    // The same header, lines and plan go through once the trigger is gone, so the rollback left
    // nothing that blocks a second attempt.
    EXPECT_TRUE(concludeWithPayables(dm->CONEX, h, lines, in, false, [](const QString&) {}));
    EXPECT_EQ(rowCount("PAGAR"), 4);
    EXPECT_DOUBLE_EQ(stock(kPlain), before + 1);
}

// Three purchases that differ only in their invoice number, to tell a prefix match from a match on
// the whole value.
TEST_F(PurchaseTest, SearchByPrefixOnNameAndInvoiceAndByDate)
{
    for (int nf : {4711, 4720, 58}) {
        std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 1, 4, 4)};
        PurchaseHeader h = header(drawPurchaseKey(dm->CONEX));
        h.docNo = nf;
        ASSERT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [](const QString&) {}));
    }
    // The number is matched as text from its start: 47 finds 4711 and 4720 but not 58.
    EXPECT_EQ(searchPurchases(dm->CONEX, SearchField::Invoice, QStringLiteral("47")).size(), 2u);
    // The leading space and the lower case must not matter, and an empty text, searched next,
    // matches every purchase.
    EXPECT_EQ(searchPurchases(dm->CONEX, SearchField::SupplierName, QStringLiteral(" distribuidora-n")).size(), 3u);
    EXPECT_EQ(searchPurchases(dm->CONEX, SearchField::SupplierName, QString()).size(), 3u);
    // The quote belongs to the text being searched for and must not end the SQL string. No
    // supplier name starts with it, so nothing is found.
    EXPECT_TRUE(searchPurchases(dm->CONEX, SearchField::SupplierName, QStringLiteral("' OR 1=1 --")).empty());
    EXPECT_EQ(purchasesOn(dm->CONEX, QDate(2026, 3, 2)).size(), 3u);
    // Three purchases of one unit at 4.
    EXPECT_DOUBLE_EQ(sumOf(allPurchases(dm->CONEX)), 12.0);
}

// Only the start of the name, "DISTRIBUIDORA DE MATERIAIS DE CONSTRUCAO", is stored with the
// purchase. A comparison with the full name must allow for that, or long names would never be
// found.
TEST_F(PurchaseTest, SummaryFindsASupplierWhoseNameIsLongerThanThePurchaseKeeps)
{
    // the register holds names up to 80 characters; a purchase keeps the first 40
    const QString name = QStringLiteral("DISTRIBUIDORA DE MATERIAIS DE CONSTRUCAO NORTE LTDA");
    std::vector<PurchaseLine> lines = {line(kPlain, QStringLiteral("PARAFUSO"), 1, 4, 4)};
    PurchaseHeader h = header(drawPurchaseKey(dm->CONEX), name);
    ASSERT_TRUE(concludeDirect(dm->CONEX, h, lines, false, [](const QString&) {}));
    SummaryFilter f;
    // Both ends of the period are the arrival day itself, so the range has to include its limits.
    f.from = f.to = h.arrival;
    f.supplier = name;
    EXPECT_EQ(purchaseSummary(dm->CONEX, f).size(), 1u);
    f.supplier = QStringLiteral("OUTRO FORNECEDOR");
    EXPECT_TRUE(purchaseSummary(dm->CONEX, f).empty());
    // the purchase search typed with the whole name
    EXPECT_EQ(searchPurchases(dm->CONEX, SearchField::SupplierName, name.toLower()).size(), 1u);
}
