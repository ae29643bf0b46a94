// Grade products in orders and goods receipts go through the product
// module's grade picker: no stock limit, shares become one line per row.

#include "purchase_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "purchasing/unt_compras.h"
#include "purchasing/unt_pedidos.h"
#include "registers/products/unt_mostrar_grade.h"
#include "shell/pick_protocol.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Adds grade products in the goods receipt and order windows and answers the picker they open.
// answerPicker has to be called before BTN_INCLUIRClick, which opens the dialog; its handler
// copies what the picker shows into seen, types the shares and closes it. The tests then compare
// seen and the resulting lines with the shares given.
class GradePickerUse : public PurchaseTest {
protected:
    // Types the shares into the picker shown and closes it; remembers what it saw.
    void answerPicker(std::vector<double> shares)
    {
        // The shares are captured by value, because the handler runs after this function has
        // returned.
        responder->onModal([this, shares](QDialog* d) {
            auto* picker = qobject_cast<TForm_grade*>(d);
            ASSERT_TRUE(picker);
            seen.kind = picker->tipo_origem;
            seen.quantity = picker->LBL_QUANTIDADE->text();
            seen.stockColumn = picker->DBGrid1->columns()[1].visible;
            seen.checksStock = picker->checaEstoque();
            db::ClientDataSet& rows = *picker->CDS_MOSTRAR_GD;
            for (size_t i = 0; i < shares.size(); ++i) {
                // Record numbers start at 1 while the vector starts at 0, so shares {4, 3} go to
                // records 1 and 2. Each row is posted before the next is taken.
                rows.setRecNo(int(i) + 1);
                rows.edit();
                rows.fieldByName(QStringLiteral("QUANT_INFO"))->setAsFloat(shares[i]);
                rows.post();
            }
            d->close();
        });
    }
    // Both flags start as true, the opposite of what the tests expect, so a picker that never
    // opened cannot pass for one without limits.
    struct Seen {
        QString kind, quantity;
        bool stockColumn = true, checksStock = true;
    } seen;
};

} // namespace

TEST_F(GradePickerUse, GoodsReceiptSpreadsBeyondStockWithoutTheStockColumn)
{
    auto form = openWindow<TForm_compras>();
    form->BTN_NOVOClick();
    form->DBEdit6->setText(QString::number(kSupplier));
    form->DBEdit6Exit();
    answerPicker({4, 3}); // both rows hold 0 in stock
    form->Edit1->setText(QString::number(kGraded));
    form->Edit1Exit();
    // The quantity equals the shares, 4 + 3 = 7, and is what the picker shows as the amount to
    // spread.
    form->Edit_qt->setText(QStringLiteral("7"));
    form->Edit_custo->setText(QStringLiteral("20"));
    form->Calcula_custofinal();
    form->BTN_INCLUIRClick();
    EXPECT_EQ(seen.quantity, QStringLiteral("7"));
    EXPECT_FALSE(seen.stockColumn);
    EXPECT_FALSE(seen.checksStock);
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_EQ(form->items()[0].name, QStringLiteral("CAMISA P"));
    EXPECT_DOUBLE_EQ(form->items()[0].qt, 4);
    EXPECT_EQ(form->items()[1].grade, 2);
    EXPECT_DOUBLE_EQ(form->items()[1].qt, 3);
}

TEST_F(GradePickerUse, OrderLinesTakeTheRowsAsOrderShares)
{
    auto form = openWindow<TForm_pedidos>();
    form->BTN_NOVOClick();
    // The product arrives as a picked row under the order window's own tag, as from the product
    // search; USA_GRADE with S marks it as a grade product.
    shell::pick::deliver(shell::pick::Tag{QStringLiteral("PRODUTOS_PEDIDOS"), {}},
                         shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QString::number(kGraded)},
                                                 {QStringLiteral("NOME_PROD"), QStringLiteral("CAMISA")},
                                                 {QStringLiteral("CUST_PROD"), QStringLiteral("20")},
                                                 {QStringLiteral("USA_GRADE"), QStringLiteral("S")}}));
    answerPicker({0, 5});
    form->Edit_qt->setText(QStringLiteral("5"));
    form->BTN_INCLUIRClick();
    EXPECT_EQ(seen.kind, TForm_grade::kPedido);
    EXPECT_FALSE(seen.checksStock);
    EXPECT_EQ(seen.quantity, QStringLiteral("5"));
    // The share of 0 for row 1 makes no line, so only row 2 with its 5 pieces is left.
    ASSERT_EQ(form->items().size(), 1u);
    // An order line joins the name and the grade without a space, unlike the goods receipt's
    // CAMISA P.
    EXPECT_EQ(form->items()[0].description, QStringLiteral("CAMISAM"));
    EXPECT_EQ(form->items()[0].grade, 2);
    EXPECT_DOUBLE_EQ(form->items()[0].qt, 5);
    form->BTN_CANCELARClick();
}
