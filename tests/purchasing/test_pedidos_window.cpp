/*
 * Drives the purchase order window end to end against a database: the tests fill its fields, call
 * its click and exit handlers directly, and compare the result on the form, in the tables and in
 * the printed pages. Questions the window asks are answered by replies queued on the responder
 * beforehand, and the last message it showed is read back from there. Printing is caught by
 * putting a lambda in the shell's print door. Within a test the steps build on each other, since
 * later totals and row counts depend on what was saved or deleted earlier.
 */
#include "purchase_fixture.h"

#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "purchasing/unt_pedidos.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <variant>

namespace {

class PedidosWindowTest : public PurchaseTest {
protected:
    // Enters one order line the way a user would. It sets only description, quantity and cost, so
    // the detail check box and the IPI, freight and other-cost fields keep whatever the test last
    // put in them.
    void line(TForm_pedidos& form, const QString& desc, const QString& qt, const QString& cost)
    {
        form.Edit_desc->setText(desc);
        form.Edit_qt->setText(qt);
        form.Edit_custo->setText(cost);
        form.BTN_INCLUIRClick();
    }
};

} // namespace

// Follows one order through refused entries, saving, analysis, printing, item deletion and whole
// deletion, with a second order beside it to show that filters and deletions touch only the right
// one.
TEST_F(PedidosWindowTest, OrderSavedReloadedAndAnalysedByArrival)
{
    // The name ends in "-5", which is also how the analysis combo appends the code of supplier 5.
    // Code that found the supplier by the wrong "-" or by the ending of the text would mix up the
    // two.
    exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (6, 'OUTRO-5')"));
    auto form = openWindow<TForm_pedidos>();
    form->BTN_NOVOClick();
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    EXPECT_FALSE(form->BTN_NOVO->isEnabled());
    form->DB_NPED->setText(QStringLiteral("12"));
    form->DB_CODFOR->setText(QString::number(kSupplier));
    // Setting the text does not move the focus, so the exit handler that looks up the supplier
    // name has to be called by hand.
    form->DB_CODFORExit();
    EXPECT_EQ(form->Edit_nomefor->text(), QStringLiteral("DISTRIBUIDORA-NORTE"));
    form->DB_ANOT->setPlainText(QStringLiteral("typed before the first item"));

    // Three entries, each with a single thing wrong: quantity 0, no description, cost 0. Each must
    // give its own message and add nothing, which the item count of 1 after the first good line
    // confirms.
    line(*form, QStringLiteral("PARAFUSO"), QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe a quantidade de produtos!"));
    line(*form, QString(), QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe a Descrição do Produto!"));
    line(*form, QStringLiteral("PARAFUSO"), QStringLiteral("2"), QStringLiteral("0"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe um valor de custo!"));

    form->CheckBox1->setChecked(true);
    form->Edit_ipi->setText(QStringLiteral("10"));
    form->Edit_frete->setText(QStringLiteral("5"));
    form->Edit_outros->setText(QStringLiteral("2"));
    // Each percentage is taken on the plain cost of 10,00: IPI 1,00, freight 0,50 and other costs
    // 0,20 give 11,70 a unit, so 117,00 for the ten.
    line(*form, QStringLiteral("PARAFUSO"), QStringLiteral("10"), QStringLiteral("10,00"));
    ASSERT_EQ(form->items().size(), 1u);
    EXPECT_DOUBLE_EQ(form->items()[0].finalCost, 11.70);
    EXPECT_DOUBLE_EQ(form->items()[0].freightValue, 0.5);
    // The heading must come first even though a note was typed before any item was added.
    EXPECT_TRUE(form->DB_ANOT->toPlainText().startsWith(
        QStringLiteral("----------------------------------\nPRODUTOS INCLUSO:")));
    form->CheckBox1->setChecked(false);
    form->Edit_frete->clear();
    // With the detail off the final cost is the typed 2,00, so five units add 10,00 to the 117,00
    // already there.
    line(*form, QStringLiteral("ARRUELA"), QStringLiteral("5"), QStringLiteral("2,00"));
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("127,00"));

    // No instalment count has been chosen yet, so the first save must stop with a message; the
    // same order is then saved once the count is set.
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Informe em quantas parcelas será pago as compras deste pedido!"));
    form->DB_NPARC->setCurrentText(QStringLiteral("2"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Pedido de compra concluído com sucesso!"));
    // The number is stored padded to four digits. Freight is 10 units at 0,50, which makes 5, and
    // an order with freight is stored as FOB.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_M WHERE N_PEDM = '0012' AND TIPOFRETE_PEDM = 'FOB'"
                                    " AND VLRFRETE_PEDM = 5 AND PORCFRETE_PEDM = 5 AND TOTAL_PEDM = 127")),
              1);
    EXPECT_EQ(rowCount("PEDIDOS"), 2);
    // Both items were typed without picking a product, and such a line stores NULL as its product
    // code.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM PEDIDOS WHERE CODPROD_PED IS NULL")), 2);

    // a second order for a supplier whose name has a "-" of its own, without freight
    form->BTN_NOVOClick();
    form->DB_CODFOR->setText(QStringLiteral("6"));
    form->DB_CODFORExit();
    line(*form, QStringLiteral("PREGO"), QStringLiteral("3"), QStringLiteral("1,00"));
    form->DB_NPARC->setCurrentText(QStringLiteral("1"));
    // Only this order gets an arrival date, which is what separates the two in the analysis below.
    // Its number is left blank and must be stored as 0000, and having no freight it becomes CIF.
    form->DB_CHEGOU->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    form->BTN_SALVARClick();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_M WHERE CODFOR_PEDM = 6 AND TIPOFRETE_PEDM = 'CIF'"
                                    " AND PORCFRETE_PEDM = 0 AND N_PEDM = '0000'")),
              1);

    form->btn_listaClick();
    form->BTN_CONSULTARClick();
    EXPECT_EQ(form->DBGrid_analise->rowCount(), 2);
    EXPECT_EQ(form->LBL_TOT->text(), QStringLiteral("130,00"));
    EXPECT_EQ(form->LBL_TOTCOMFRETE->text(), QStringLiteral("66,50")); // 127/2 + 3/1
    // Index 1 keeps the arrived orders only, so just the second order stays. Index 0, set again
    // below, lets the first one back in although it has no arrival date.
    form->CMB_RELACIONAR->setCurrentIndex(1);
    form->BTN_CONSULTARClick();
    ASSERT_EQ(form->DBGrid_analise->rowCount(), 1);
    EXPECT_EQ(form->DBGrid_analise->item(0, 2)->text(), QStringLiteral("OUTRO-5"));
    form->CMB_RELACIONAR->setCurrentIndex(0);
    // Combo entries read as name, "-", code. Both the name and the other supplier's name contain a
    // "-", so getting order 0012 alone proves the code was taken from the right place.
    form->CMB_FORNEC->setCurrentIndex(form->CMB_FORNEC->findText(QStringLiteral("DISTRIBUIDORA-NORTE-5")));
    form->BTN_CONSULTARClick();
    ASSERT_EQ(form->DBGrid_analise->rowCount(), 1);
    EXPECT_EQ(form->DBGrid_analise->item(0, 1)->text(), QStringLiteral("0012"));
    EXPECT_EQ(form->DBGrid_det->rowCount(), 2);
    {
        QString subtitle;
        QStringList texts;
        // The lambda stands in for the print dialog and holds references to the two locals above,
        // so it must be taken out again before this block ends.
        shell::printDialog() = [&](std::unique_ptr<report::Report> rel, const QString& sub) {
            subtitle = sub;
            auto pages = rel->prepare();
            // Pages are counted from 1, and an empty report has no page to read.
            if (pages->pageCount() > 0)
                texts = pages->page(1).texts();
        };
        form->BTN_IMPRIMIRANALISEClick();
        shell::printDialog() = {};
        EXPECT_EQ(subtitle, QStringLiteral("Relatório de Análise de Pedidos"));
        EXPECT_TRUE(texts.contains(QStringLiteral("DISTRIBUIDORA-NORTE")));
        EXPECT_TRUE(texts.contains(QStringLiteral("0012")));
        EXPECT_TRUE(texts.contains(QStringLiteral("RELATÓRIO DE ANÁLISE DE PEDIDOS")));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The test types no period, so the report must show today at both ends.
        EXPECT_TRUE(texts.contains(QStringLiteral("PERÍODO: ") + today + QStringLiteral(" a ") + today));
        EXPECT_TRUE(texts.contains(QStringLiteral("CURSTO FINAL")));
        EXPECT_EQ(texts.count(QStringLiteral("127,00")), 2) << "the line and its total";
        EXPECT_EQ(texts.count(QStringLiteral("63,50")), 2) << "127 over 2 instalments, line and total";
    }

    // reloaded from the analysis; an item deleted in browse mode changes the stored total at once
    emit form->DBGrid_analise->cellDoubleClicked(0, 0);
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_DOUBLE_EQ(form->order().freightPct, 5);
    // the order sheet goes to the print path with its items
    QString subtitle;
    QStringList texts;
    bool logoPrinted = false;
    shell::printDialog() = [&](std::unique_ptr<report::Report> rel, const QString& sub) {
        subtitle = sub;
        auto pages = rel->prepare();
        if (pages->pageCount() == 0)
            return;
        texts = pages->page(1).texts();
        // The flag is only ever raised, never lowered, so the print without a logo has to be
        // checked before the one with it.
        for (const auto& item : pages->page(1).items)
            logoPrinted = logoPrinted || std::holds_alternative<report::ImageRun>(item);
    };
    form->BTN_IMPRIMIRClick();
    EXPECT_FALSE(logoPrinted) << "no logo file yet";
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The image is written while the window stays open, so the second print shows that the file is
    // looked for at each printing and not once at start.
    QDir().mkpath(programFile(QStringLiteral("DADOS")));
    ASSERT_TRUE(logo.save(programFile(QStringLiteral("DADOS/LOGO_EMPRESA.BMP")), "BMP"));
    form->BTN_IMPRIMIRClick();
    EXPECT_TRUE(logoPrinted);
    shell::printDialog() = {};
    EXPECT_EQ(subtitle, QStringLiteral("Relatório de Pedidos"));
    EXPECT_TRUE(texts.contains(QStringLiteral("PEDIDO Nº......: 0012")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ARRUELA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TOTAL...: R$ 127,00")));

    // The deletion asks for confirmation, so the answer must be queued before the call. Row 1 is
    // ARRUELA, worth 10,00, and the stored total drops from 127 to 117 without a save.
    responder->answers({ui::Answer::Yes});
    form->DBGrid1->setCurrentCell(1, 0);
    form->ExcluirProduto();
    EXPECT_EQ(number(QStringLiteral("SELECT TOTAL_PEDM FROM PEDIDO_M WHERE N_PEDM = '0012'")), 117);
    EXPECT_EQ(rowCount("PEDIDOS"), 2);

    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    // What remains is the PREGO order with its single item; deleting 0012 took its last item along
    // with the header.
    EXPECT_EQ(rowCount("PEDIDO_M"), 1);
    EXPECT_EQ(rowCount("PEDIDOS"), 1);
}

// The check box, not the content of the freight field, decides whether a line carries freight. A
// percentage left behind by a detailed line must not leak into plain lines or into the order
// total.
TEST_F(PedidosWindowTest, WithoutCostDetailALineStoresNoFreight)
{
    auto form = openWindow<TForm_pedidos>();
    form->BTN_NOVOClick();
    form->CheckBox1->setChecked(true);
    form->Edit_frete->setText(QStringLiteral("5"));
    line(*form, QStringLiteral("PARAFUSO"), QStringLiteral("10"), QStringLiteral("10,00"));
    // Unticked, the 5 % stays in its hidden field for the next detailed line.
    form->CheckBox1->setChecked(false);
    line(*form, QStringLiteral("ARRUELA"), QStringLiteral("4"), QStringLiteral("2,00"));
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_DOUBLE_EQ(form->items()[0].freightValue, 0.5);
    EXPECT_DOUBLE_EQ(form->items()[1].freightValue, 0);
    EXPECT_DOUBLE_EQ(form->items()[1].finalCost, 2);
    form->DB_NPARC->setCurrentText(QStringLiteral("1"));
    form->BTN_SALVARClick();
    // Only the first line counts towards freight: 10 times 0,50 plus 4 times 0 is 5, and that
    // alone is enough to make the order FOB.
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_M WHERE VLRFRETE_PEDM = 5 AND TIPOFRETE_PEDM = 'FOB'")), 1);

    // An order never detailed stores no freight at all.
    form->BTN_NOVOClick();
    line(*form, QStringLiteral("PREGO"), QStringLiteral("3"), QStringLiteral("1,00"));
    ASSERT_EQ(form->items().size(), 1u);
    EXPECT_DOUBLE_EQ(form->items()[0].freightValue, 0);
}

// Covers an order that is never saved: the window refuses to close during editing, takes a picked
// product and a duplicated line, and closes after cancelling without leaving a row behind.
TEST_F(PedidosWindowTest, ClosingRefusedWhileEditingAndProductPickFillsTheLine)
{
    auto form = openWindow<TForm_pedidos>();
    form->BTN_NOVOClick();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Seu pedido está em edição, escolha entre Salvar o pedido atual ou cancelar antes de Sair!"));
    // Delivers a row as the product search would, with the tag naming the receiver. The cost
    // arrives with a decimal point and must appear in the field as 4,50.
    shell::pick::deliver(shell::pick::Tag{QStringLiteral("PRODUTOS_PEDIDOS"), {}},
                         shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QString::number(kPlain)},
                                                 {QStringLiteral("NOME_PROD"), QStringLiteral("PARAFUSO")},
                                                 {QStringLiteral("CUST_PROD"), QStringLiteral("4.5")},
                                                 {QStringLiteral("USA_GRADE"), QStringLiteral("N")}}));
    EXPECT_EQ(form->Edit_cod->text(), QString::number(kPlain));
    EXPECT_EQ(form->Edit_custo->text(), QStringLiteral("4,50"));
    form->Edit_qt->setText(QStringLiteral("2"));
    form->BTN_INCLUIRClick();
    ASSERT_EQ(form->items().size(), 1u);
    // The line keeps the picked code, unlike the typed lines of the first test.
    EXPECT_EQ(form->items()[0].product, kPlain);

    // a duplicate takes the new name and quantity, the costs, and no code
    form->DBGrid1->setCurrentCell(0, 0);
    form->DuplicarProduto();
    EXPECT_EQ(form->Edit_novonome->text(), QStringLiteral("PARAFUSO"));
    // The name is already filled in from the copied line but the quantity is not, so confirming
    // straight away must be refused.
    form->BTN_CONFIRMARDUPClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe a quantidade!"));
    form->Edit_novonome->setText(QStringLiteral("PARAFUSO INOX"));
    form->Edit_dupqt->setText(QStringLiteral("7"));
    form->BTN_CONFIRMARDUPClick();
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_EQ(form->items()[1].description, QStringLiteral("PARAFUSO INOX"));
    EXPECT_DOUBLE_EQ(form->items()[1].qt, 7);
    EXPECT_DOUBLE_EQ(form->items()[1].cost, 4.5);
    // The renamed copy is no longer the registered product, so its code goes back to 0 while the
    // cost of 4,50 stays.
    EXPECT_EQ(form->items()[1].product, 0);
    EXPECT_FALSE(form->Panel_dup->isVisible());

    form->BTN_CANCELARClick();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(rowCount("PEDIDO_M"), 0);
}

// Two windows on the same order stand for two terminals. Each holds its own list, which goes stale
// when the other one changes the order, so deletions and saves must go by what is stored.
TEST_F(PedidosWindowTest, TwoTerminalsDeletingItemsOfTheSameOrderKeepBothDeletions)
{
    purchasing::OrderHeader h;
    h.key = purchasing::drawOrderKey(dm->CONEX);
    h.number = QStringLiteral("0007");
    h.date = QDate(2026, 3, 1);
    h.supplier = kSupplier;
    h.instalments = 1;
    std::vector<purchasing::OrderLine> lines = {{0, 0, QStringLiteral("PREGO"), 1, 1, 1, 0, 0},
                                                {0, 0, QStringLiteral("ARRUELA"), 1, 2, 2, 0, 0},
                                                {0, 0, QStringLiteral("PORCA"), 1, 4, 4, 0, 0}};
    // Settling works out the header total from the lines, here 1 + 2 + 4 = 7, and has to run
    // before the order is saved.
    purchasing::settleOrder(h, lines);
    purchasing::saveOrder(dm->CONEX, h, lines);

    auto first = openWindow<TForm_pedidos>();
    auto second = openWindow<TForm_pedidos>();
    first->abrirPedido(h.key);
    second->abrirPedido(h.key);
    responder->answers({ui::Answer::Yes});
    first->DBGrid1->setCurrentCell(0, 0);
    first->ExcluirProduto();
    responder->answers({ui::Answer::Yes});
    second->DBGrid1->setCurrentCell(2, 0); // its list still shows PREGO
    second->ExcluirProduto();
    EXPECT_EQ(rowCount("PEDIDOS"), 1);
    // Only ARRUELA is left, worth 2. A total taken from the second window's stale list would still
    // include PREGO and give 3.
    EXPECT_EQ(number(QStringLiteral("SELECT TOTAL_PEDM FROM PEDIDO_M")), 2);

    // the order deleted on one terminal is not brought back by an item deletion on the other
    responder->answers({ui::Answer::Yes});
    first->BTN_EXCLUIRClick();
    ASSERT_EQ(rowCount("PEDIDO_M"), 0);
    responder->answers({ui::Answer::Yes});
    second->DBGrid1->setCurrentCell(0, 0);
    second->ExcluirProduto();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse produto já foi excluído do pedido."));
    EXPECT_EQ(rowCount("PEDIDO_M"), 0);
    EXPECT_EQ(rowCount("PEDIDOS"), 0);
    // nor by saving it
    second->ativa_btn(true, false);
    // The deleted order is still loaded here. Saving must notice that its row is gone and refuse,
    // instead of inserting it again.
    second->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse pedido já foi excluído."));
    EXPECT_EQ(rowCount("PEDIDO_M"), 0);
    EXPECT_EQ(rowCount("PEDIDOS"), 0);

    // a search typed longer than the stored values fails nothing
    second->BTN_CANCELARClick();
    // Earlier messages are cleared so that the check below sees only what the search produces.
    responder->clearMessages();
    second->BTN_LOCALIZARClick();
    second->Edit_pesq->setText(QStringLiteral("DISTRIBUIDORA-NORTE DISTRIBUIDORA-NORTE DISTRIBUIDORA"));
    second->CMB_CAMPO->setCurrentIndex(1);
    // No button is pressed after the text is set, so a search can only come from the change of
    // text or of field. The value is far longer than an order number.
    second->Edit_pesq->setText(QStringLiteral("0007000000000000"));
    EXPECT_TRUE(responder->messages().empty()) << responder->messageTexts().join(QLatin1Char('|')).toStdString();

    // a new order is saved, then saved again as a stored one
    second->BTN_CANCELARClick();
    second->BTN_NOVOClick();
    line(*second, QStringLiteral("PREGO"), QStringLiteral("3"), QStringLiteral("1,00"));
    second->DB_NPARC->setCurrentText(QStringLiteral("1"));
    second->BTN_SALVARClick();
    second->ativa_btn(true, false);
    // The second save must recognise the order as stored and replace it: still one header and one
    // item, and no message about a deleted order.
    second->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Pedido de compra concluído com sucesso!"));
    EXPECT_EQ(rowCount("PEDIDO_M"), 1);
    EXPECT_EQ(rowCount("PEDIDOS"), 1);
}
