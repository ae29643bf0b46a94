/*
 * Stores three purchases through the direct conclusion path and checks how the summary window
 * filters, totals and details them. The window starts with an empty grid; a query by month fills
 * the purchase grid and the total, and selecting a row there fills the second grid with that
 * purchase's lines. The later query narrows the same month by condition and supplier.
 */
#include "purchase_fixture.h"

#include "data/unt_mod.h"
#include "purchasing/unt_resumocompras.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace purchasing;

TEST_F(PurchaseTest, SummaryOpensEmptyAndListsByMonthConditionAndSupplier)
{
    auto store = [&](const QDate& date, const QString& condition, double qt) {
        PurchaseHeader h;
        h.key = drawPurchaseKey(dm->CONEX);
        h.arrival = date;
        h.condition = condition;
        h.means = QStringLiteral("Dinheiro");
        h.supplier = kSupplier;
        h.supplierName = QStringLiteral("DISTRIBUIDORA-NORTE");
        PurchaseLine l;
        l.product = kPlain;
        l.name = QStringLiteral("PARAFUSO");
        l.qt = qt;
        l.cost = l.finalCost = 2;
        // ASSERT_TRUE leaves only this lambda on failure, not the test. Quantities 1, 2 and 4 at
        // cost 2 give purchases worth 2, 4 and 8.
        ASSERT_TRUE(concludeDirect(dm->CONEX, h, {l}, false, [](const QString&) {}));
    };
    store(QDate(2024, 2, 1), QStringLiteral("A VISTA"), 1);
    store(QDate(2024, 2, 29), QStringLiteral("A PRAZO"), 2);
    store(QDate(2024, 3, 1), QStringLiteral("A PRAZO"), 4);

    auto form = openWindow<TFORM_RESCOMPRA>();
    EXPECT_EQ(form->DBGrid1->rowCount(), 0);
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(form->CMB_FORNEC->count(), 2);

    // Index 2 is February, so index 0 is not January.
    form->CMB_MES->setCurrentIndex(2);
    form->SpinAno->setValue(2024);
    EXPECT_EQ(form->MesPequisa(), QDate(2024, 2, 1));
    form->BTN_CONSULTARClick();
    EXPECT_EQ(form->DBGrid1->rowCount(), 2); // the leap day is inside February
    // 2 + 4 from February; the 8 of March 1 stays out.
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 6,00"));
    // ordered by the total, descending rows stay tied to their purchase
    form->DBGrid1->sortItems(9, Qt::DescendingOrder);
    form->DBGrid1->setCurrentCell(0, 1);
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);
    // The purchase worth 4 sorts first, and its single line has quantity 2. A detail looked up by
    // the row's old position would show quantity 1 instead.
    EXPECT_EQ(form->DBGrid2->item(0, 2)->text(), QStringLiteral("2"));
    form->CMB_CONDICAO->setCurrentIndex(1);
    form->CMB_FORNEC->setCurrentIndex(1);
    form->BTN_CONSULTARClick();
    // February holds one purchase of each condition, so filtering by a condition leaves one row.
    ASSERT_EQ(form->DBGrid1->rowCount(), 1);
    form->DBGrid1->setCurrentCell(0, 1);
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);
    EXPECT_EQ(form->DBGrid2->item(0, 0)->text(), QStringLiteral("000101"));
}
