// A purchase from its order to stock and payables through the windows.

#include "purchase_fixture.h"

#include "purchasing/unt_compras.h"
#include "purchasing/unt_concluirc.h"
#include "purchasing/unt_pedidos.h"
#include "shell/pick_protocol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

// Takes 50 pieces from an order through the goods receipt and its payment plan, then returns to
// the order to mark it as arrived. Both windows stay open on the same database, and order number
// 31, typed into the receipt, is carried into the payables. The figures bring out tax and
// rounding: 4,00 plus 10% is 4,40, 50 pieces make 220,00, and three instalments come to 73,34,
// 73,33 and 73,33.
TEST_F(PurchaseTest, OrderThenGoodsReceiptIntoStockAndPayables)
{
    auto pedidos = openWindow<TForm_pedidos>();
    pedidos->BTN_NOVOClick();
    pedidos->DB_NPED->setText(QStringLiteral("31"));
    pedidos->DB_CODFOR->setText(QString::number(kSupplier));
    pedidos->DB_CODFORExit();
    // The row handed to the order carries name, cost and grade flag with the code. The receipt
    // further down is given the code alone and still shows the product's name.
    shell::pick::deliver(shell::pick::Tag{QStringLiteral("PRODUTOS_PEDIDOS"), {}},
                         shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QString::number(kPlain)},
                                                 {QStringLiteral("NOME_PROD"), QStringLiteral("PARAFUSO")},
                                                 {QStringLiteral("CUST_PROD"), QStringLiteral("4")},
                                                 {QStringLiteral("USA_GRADE"), QStringLiteral("N")}}));
    pedidos->Edit_qt->setText(QStringLiteral("50"));
    pedidos->BTN_INCLUIRClick();
    pedidos->DB_NPARC->setCurrentText(QStringLiteral("2"));
    pedidos->BTN_SALVARClick();
    // The rest of the test builds on the stored order, so it stops here if saving failed.
    ASSERT_EQ(responder->lastMessage().text, QStringLiteral("Pedido de compra concluído com sucesso!"));

    // the goods arrive: the receipt names the order, the product comes from the search
    auto compras = openWindow<TForm_compras>();
    compras->BTN_NOVOClick();
    compras->DBEdit_data->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    compras->DBEdit_pedido->setText(QStringLiteral("31"));
    compras->DBEdit_nf->setText(QStringLiteral("900"));
    compras->DBCombo_cond->setCurrentText(QStringLiteral("A PRAZO"));
    compras->DBCombo_meio->setCurrentText(QStringLiteral("Duplicata"));
    compras->DBCombo_frete->setCurrentText(QStringLiteral("CIF"));
    EXPECT_EQ(compras->ComboBox_pagar->currentIndex(), 0); // CIF: into payables with the freight
    compras->DBEdit6->setText(QString::number(kSupplier));
    compras->DBEdit6Exit();
    shell::pick::deliver(shell::pick::Tag{QStringLiteral("PRODUTOS_COMPRAS"), {}},
                         shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QString::number(kPlain)}}));
    EXPECT_EQ(compras->Edit_desc->text(), QStringLiteral("PARAFUSO"));
    compras->Edit_qt->setText(QStringLiteral("50"));
    compras->Edit_custo->setText(QStringLiteral("4,00"));
    compras->Edit_ipi->setText(QStringLiteral("10"));
    // The final cost has to be worked out before the line is added: 4,00 x 1,10 = 4,40, the value
    // the item then keeps.
    compras->Calcula_custofinal();
    compras->BTN_INCLUIRClick();
    ASSERT_EQ(compras->items().size(), 1u);
    EXPECT_DOUBLE_EQ(compras->items()[0].finalCost, 4.40);

    // Set before BTN_CONCLUIRClick, which opens the payment plan and returns only after this
    // handler has accepted it.
    responder->onModal([](QDialog* d) {
        auto* c = qobject_cast<TForm_concluirC*>(d);
        ASSERT_TRUE(c);
        c->ComboBox1->setCurrentText(QStringLiteral("3"));
        c->ComboBox1Exit();
        // 220,00 does not divide evenly by 3, so the first instalment is typed as 73,34. Leaving
        // its field shares the remaining 146,66 over the other two, 73,33 each.
        c->Edit_vlrparc1->setText(QStringLiteral("73,34"));
        c->Edit_vlrparc1Exit();
        c->ComboBox2->setCurrentText(QStringLiteral("30 DIAS"));
        c->DateEdit1->setText(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        // The plan is generated only after count, amounts, interval and first date are in place,
        // and is then accepted.
        c->Button2Click();
        c->Button1Click();
    });
    compras->BTN_CONCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Compra concluída com sucesso!"));
    // 10 at the start plus the 50 received; the order by itself moved no stock.
    EXPECT_DOUBLE_EQ(stock(kPlain), 60);
    // The receipt also writes its final cost to the product, which started at 4.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CUSTF_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {kPlain}), 4.40);
    // The payables carry the order number and, as their document number, the invoice number typed
    // into the receipt.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE COD_PED_PAG = 31 AND N_DOC_PAG = '900'")), 3);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(VLR_PAG) FROM PAGAR")), 220.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT VLR_PAG FROM PAGAR WHERE N_PARC_PAG = '2'")), 73.33);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOTAL_COM FROM COMPRAS")), 220.0);

    // the order is marked as arrived and the analysis shows it so
    pedidos->btn_listaClick();
    pedidos->BTN_CONSULTARClick();
    ASSERT_EQ(pedidos->DBGrid_analise->rowCount(), 1);
    // The signal stands for a double click on the listed order, which opens it so that its arrival
    // date can be filled in.
    emit pedidos->DBGrid_analise->cellDoubleClicked(0, 0);
    pedidos->DB_CHEGOU->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand, as if the
    // operator had typed the date; the order then counts as being edited and can be saved.
    emit pedidos->DB_CHEGOU->textEdited(pedidos->DB_CHEGOU->text());
    EXPECT_TRUE(pedidos->editing());
    pedidos->BTN_SALVARClick();
    pedidos->btn_listaClick();
    // The second choice in the list is applied by BTN_CONSULTARClick, and the order just saved
    // with its arrival date has to appear under it.
    pedidos->CMB_RELACIONAR->setCurrentIndex(1);
    pedidos->BTN_CONSULTARClick();
    EXPECT_EQ(pedidos->DBGrid_analise->rowCount(), 1);
}
