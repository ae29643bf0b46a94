/*
 * Drives the purchase window by calling its handlers directly, then checks the messages caught by
 * the responder, the item list and the stored tables. In the longer tests startPurchase fills the
 * header, addLine enters products and BTN_CONCLUIRClick stores the purchase, either directly or
 * through the modal payment plan. Handlers for dialogs and answers to questions are set before the
 * click that needs them, since that click runs the dialog to its end. Grade shares come from a
 * replaceable function instead of the picker dialog.
 */
#include "purchase_fixture.h"

#include "purchasing/grade_spread.h"
#include "purchasing/unt_compras.h"
#include "purchasing/unt_concluirc.h"
#include "purchasing/unt_consultacompra.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"

#include "platform/sheet/workbook.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComprasWindowTest : public PurchaseTest {
protected:
    // The spreader is set through a free function and not held by the fixture, so it is emptied
    // here; otherwise one test's shares could answer in the next.
    void TearDown() override
    {
        purchasing::setGradeSpreader({});
        PurchaseTest::TearDown();
    }
    // The order matters: the payment condition and the freight type each set the payables choice,
    // so ComboBox_pagar is filled after both or the wanted choice would be overwritten. Leaving
    // the supplier field looks up the code and fills in the name; without a supplier the window
    // refuses products.
    void startPurchase(TForm_compras& form, const QString& pagar)
    {
        form.BTN_NOVOClick();
        form.DBEdit_data->setText(QStringLiteral("02/03/2026"));
        form.DBEdit_pedido->setText(QStringLiteral("12"));
        form.DBEdit_nf->setText(QStringLiteral("4711"));
        form.DBCombo_cond->setCurrentText(QStringLiteral("A PRAZO"));
        form.DBCombo_frete->setCurrentText(QStringLiteral("CIF"));
        form.DBCombo_meio->setCurrentText(QStringLiteral("Duplicata"));
        form.ComboBox_pagar->setCurrentText(pagar);
        form.DBEdit6->setText(QString::number(kSupplier));
        form.DBEdit6Exit();
    }
    // Leaving Edit1 loads the product and proposes its final cost, so quantity and cost are typed
    // after that. Calcula_custofinal then works out the final cost from what was typed, and only
    // then is the line added. No IPI is typed here; a test that used one sets it back to 0 first.
    void addLine(TForm_compras& form, int product, const QString& qt, const QString& cost)
    {
        form.Edit1->setText(QString::number(product));
        form.Edit1Exit();
        form.Edit_qt->setText(qt);
        form.Edit_custo->setText(cost);
        form.Calcula_custofinal();
        form.BTN_INCLUIRClick();
    }
};

} // namespace

TEST_F(ComprasWindowTest, TheProductRegisterLinkNeedsTheRightToTheProducts)
{
    TForm1 mainWindow;
    int opened = 0;
    auto register_ = shell::provideOpener(QStringLiteral("PRODUTO1Click"), [&opened] { ++opened; });
    auto form = openWindow<TForm_compras>();
    QLabel* link = nullptr;
    // The label is found by the words it shows; if several matched, the last would be kept.
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("CLICK AQUI")))
            link = label;
    ASSERT_NE(link, nullptr);

    shell::session().ac_cadprod = 0;
    // Emitting the signal stands for the operator's click. A count still at 0 shows that the
    // missing right stopped the opener itself, beyond merely giving a message.
    emit link->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
    shell::session().ac_cadprod = 1;
    emit link->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(opened, 1);
}

TEST_F(ComprasWindowTest, EntryRefusalsAndAGradeProductAlteredInPlace)
{
    auto form = openWindow<TForm_compras>();
    // A new purchase is begun without startPurchase, so that no supplier is entered yet and the
    // product code is refused.
    form->BTN_NOVOClick();
    form->Edit1->setText(QString::number(kPlain));
    form->Edit1Exit();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor informe um Fornecedor ao qual pertecence esse produto!"));
    startPurchase(*form, QStringLiteral("3-Não Incluir no Contas a Pagar"));
    EXPECT_EQ(form->DBEdit_nome->text(), QStringLiteral("DISTRIBUIDORA-NORTE"));
    form->Edit1->setText(QStringLiteral("999"));
    form->Edit1Exit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe produto com esse código"));

    form->Edit1->setText(QString::number(kPlain));
    form->Edit1Exit();
    EXPECT_EQ(form->Edit_custof->text(), QStringLiteral("4,00")); // the product's final cost is proposed, as money
    form->Edit_qt->setText(QStringLiteral("5"));
    form->Edit_custo->setText(QStringLiteral("0"));
    form->Edit_custof->setText(QStringLiteral("0"));
    form->Calcula_custofinal(); // a cost of 0 leaves the final cost as typed
    form->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Você não informou o custo final desse produto!"));
    // The refused entry is still in the fields, so correcting the cost is enough to add it: 5
    // pieces at 4,50.
    form->Edit_custo->setText(QStringLiteral("4,50"));
    form->Calcula_custofinal();
    form->BTN_INCLUIRClick();
    addLine(*form, kPlain, QStringLiteral("1"), QStringLiteral("4"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse produto já está na lista de compras"));
    form->Limpar_campos();

    // The map goes from grade row to quantity: 2 for row 1 and 1 for row 2. Each becomes a line of
    // its own, which with the plain product makes three items.
    purchasing::setGradeSpreader([](const purchasing::GradeAsk&) { return std::map<int, double>{{1, 2}, {2, 1}}; });
    addLine(*form, kGraded, QStringLiteral("3"), QStringLiteral("20"));
    ASSERT_EQ(form->items().size(), 3u);
    EXPECT_EQ(form->items()[1].name, QStringLiteral("CAMISA P"));
    EXPECT_EQ(form->items()[2].grade, 2);

    // altering a grade item replaces the product's rows
    purchasing::setGradeSpreader([](const purchasing::GradeAsk&) { return std::map<int, double>{{2, 4}}; });
    form->DBGrid1->setCurrentCell(1, 0);
    form->AlterarProduto();
    EXPECT_EQ(form->BTN_INCLUIR->text(), QStringLiteral("ALTERAR"));
    // A line taken up for altering has to be finished first; concluding now is refused and the
    // entry stays open for the next click.
    form->BTN_CONCLUIRClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Tem um produto que iniciou uma alteração")));
    form->BTN_INCLUIRClick();
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_EQ(form->items()[1].name, QStringLiteral("CAMISA M"));
    EXPECT_DOUBLE_EQ(form->items()[1].qt, 4);
    // 5 x 4,50 = 22,50 for the plain product and 4 x 20,00 = 80,00 for the grade row give 102,50.
    EXPECT_EQ(form->LBL_TOTCUSTOF->text(), QStringLiteral("102,50"));

    EXPECT_FALSE(form->close()); // refused while entering
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você está com uma Compra em Edição. Salve ou Cancele antes de Sair!"));

    form->BTN_CONCLUIRClick();
    // With payables choice 3 no payment plan is asked for, and this path says "Compras concluída",
    // where the path through the plan says "Compra concluída".
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Compras concluída com sucesso!"));
    // 10 at the start plus 5 received. The grade rows below follow the altered spread only: 4 for
    // row 2, and nothing for row 1, whose line was replaced before storing.
    EXPECT_DOUBLE_EQ(stock(kPlain), 15);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 2")), 4);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 1")), 0);
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());
    EXPECT_FALSE(form->BTN_CONCLUIR->isEnabled());
}

TEST_F(ComprasWindowTest, PayablesChoiceFinalCostEscAndAlteringIntoAListedProduct)
{
    exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, CUST_PROD, CUSTF_PROD, USA_GRADE)"
                        " VALUES (103, 'PORCA', 0, 1, 1, 'N')"));
    auto form = openWindow<TForm_compras>();
    form->activateWindow();
    // Focus moves and the handlers tied to them need an active window, so the focus checks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    startPurchase(*form, QStringLiteral("3-Não Incluir no Contas a Pagar"));

    // The payment condition sets the payables choice from the freight type, as the freight type does.
    form->DBCombo_cond->setCurrentText(QStringLiteral("A VISTA"));
    // The freight type is still CIF from startPurchase, so changing the condition replaces choice
    // 3 with choice 1.
    EXPECT_EQ(form->ComboBox_pagar->currentText(), QStringLiteral("1-Incluir no Contas a Pagar"));
    form->DBCombo_frete->setCurrentText(QStringLiteral("FOB"));
    // The choice is moved off the one FOB has just set, so the text checked next can only come
    // from the change of condition.
    form->ComboBox_pagar->setCurrentIndex(2);
    form->DBCombo_cond->setCurrentText(QStringLiteral("A PRAZO"));
    EXPECT_EQ(form->ComboBox_pagar->currentText(), QStringLiteral("2-Incluir no Contas a Pagar S/Frete"));

    // Esc in the product code goes to the payment means.
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->DBCombo_meio->hasFocus());

    // The final cost follows the costs when its own field is entered and left.
    form->Edit1->setText(QString::number(kPlain));
    form->Edit1Exit();
    form->Edit_custo->setText(QStringLiteral("10,00"));
    form->Edit_ipi->setText(QStringLiteral("10"));
    form->Edit_custof->setFocus();
    QApplication::processEvents();
    // 10,00 plus 10% IPI gives 11,00, worked out as the field is entered.
    EXPECT_EQ(form->Edit_custof->text(), QStringLiteral("11,00"));
    form->Edit_custof->setText(QStringLiteral("99,00"));
    form->Edit_qt->setFocus();
    QApplication::processEvents();
    // Leaving the field works it out again, so a final cost typed by hand does not survive while
    // there is a cost to derive it from.
    EXPECT_EQ(form->Edit_custof->text(), QStringLiteral("11,00"));

    // Altering a line into a product already listed is refused like a new duplicate.
    form->Edit_ipi->setText(QStringLiteral("0"));
    addLine(*form, kPlain, QStringLiteral("2"), QStringLiteral("4"));
    addLine(*form, 103, QStringLiteral("3"), QStringLiteral("1"));
    ASSERT_EQ(form->items().size(), 2u);
    // Row 1 holds product 103; the code of the product in row 0 is then typed over it.
    form->DBGrid1->setCurrentCell(1, 0);
    form->AlterarProduto();
    form->Edit1->setText(QString::number(kPlain));
    form->Edit1Exit();
    form->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse produto já está na lista de compras"));
    ASSERT_EQ(form->items().size(), 2u);
    // The refusal leaves both stored lines as they were, although the entry fields already hold
    // the other product.
    EXPECT_EQ(form->items()[0].product, kPlain);
    EXPECT_EQ(form->items()[1].product, 103);
    // Altering a line and keeping its product is no duplicate.
    form->Edit1->setText(QStringLiteral("103"));
    // The refused alteration is still open, so going back to 103 completes it on the same row: its
    // quantity turns from 3 to 7 and no third item appears.
    form->Edit1Exit();
    form->Edit_qt->setText(QStringLiteral("7"));
    form->Calcula_custofinal();
    form->BTN_INCLUIRClick();
    ASSERT_EQ(form->items().size(), 2u);
    EXPECT_DOUBLE_EQ(form->items()[1].qt, 7);
    // An entry in progress refuses to close, so the purchase is cancelled before the test ends.
    form->BTN_CANCELARClick();
}

TEST_F(ComprasWindowTest, ConclusionIntoPayablesThenSearchAndItemDeletion)
{
    exec(QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (1, 'BANCO DA PRAÇA')"));
    auto form = openWindow<TForm_compras>();
    startPurchase(*form, QStringLiteral("1-Incluir no Contas a Pagar"));
    addLine(*form, kPlain, QStringLiteral("10"), QStringLiteral("12"));
    purchasing::setGradeSpreader([](const purchasing::GradeAsk&) { return std::map<int, double>{}; });
    addLine(*form, kGraded, QStringLiteral("2"), QStringLiteral("30")); // nothing spread: no line
    purchasing::setGradeSpreader([](const purchasing::GradeAsk&) { return std::map<int, double>{{1, 2}}; });
    addLine(*form, kGraded, QStringLiteral("2"), QStringLiteral("30"));
    // The empty spread added nothing, so these are the plain product, 10 x 12 = 120, and CAMISA P,
    // 2 x 30 = 60: the 180,00 the payment plan shows.
    ASSERT_EQ(form->items().size(), 2u);

    QStringList modalTexts;
    // The handler runs inside BTN_CONCLUIRClick further down, while the payment plan is open; the
    // locals it captures by reference are still alive then.
    responder->onModal([&](QDialog* d) {
        auto* c = qobject_cast<TForm_concluirC*>(d);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Edit_total->text(), QStringLiteral("180,00"));
        EXPECT_EQ(c->CMB_BANCOS->count(), 1);
        c->ComboBox1->setCurrentText(QStringLiteral("24"));
        c->ComboBox1Exit();
        // Leaving the instalment count divides the total: 180,00 / 24 = 7,50.
        EXPECT_EQ(c->Edit_vlrparc->text(), QStringLiteral("7,50"));
        c->ComboBox2->setCurrentText(QStringLiteral("01 MÊS"));
        c->DateEdit1->setText(QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
        c->CMB_BANCOS->setCurrentIndex(0);
        c->ComboBox3->setCurrentText(QStringLiteral("5"));
        c->Button2Click();
        // Button2Click only builds the plan in the dialog; Button1Click accepts it and marks the
        // purchase as concluded.
        EXPECT_EQ(c->plan().size(), 24u);
        c->Button1Click();
        EXPECT_TRUE(c->concluded());
    });
    form->BTN_CONCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Compra concluída com sucesso!"));
    EXPECT_EQ(rowCount("PAGAR"), 24);
    // The query counts only rows that meet every condition, so 24 means that each instalment
    // carries them all. The 5 chosen in the dialog is stored as 5D, and an empty payment date
    // marks the instalment as unpaid.
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE PROTESTA = '5D' AND BANCO = 'BANCO DA PRAÇA'"
                              " AND CATEGORIA_PAG = 'FORNECEDORES' AND DATAPAG_PAG IS NULL AND COD_PED_PAG = 12")),
        24);
    EXPECT_DOUBLE_EQ(stock(kPlain), 20);
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());

    // LOCALIZAR: pick by invoice prefix
    responder->onModal([](QDialog* d) {
        auto* s = qobject_cast<TForm_consultacompras*>(d);
        ASSERT_TRUE(s);
        s->ComboBox1->setCurrentIndex(1);
        s->Edit1->setText(QStringLiteral("47"));
        ASSERT_EQ(s->DBGrid1->rowCount(), 1);
        EXPECT_EQ(s->LBL_TOTAL->text(), QStringLiteral("R$ 180,00"));
        // No invoice begins with 9, so the list empties and the total falls to zero with it.
        s->Edit1->setText(QStringLiteral("9"));
        EXPECT_EQ(s->DBGrid1->rowCount(), 0);
        EXPECT_EQ(s->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));
        // Clearing the search brings the purchase back, which is needed for a row 0 to
        // double-click.
        s->Edit1->clear();
        s->DBGrid1->setCurrentCell(0, 0);
        s->DBGrid1DblClick();
    });
    form->BTN_LOCALIZARClick();
    ASSERT_EQ(form->items().size(), 2u);
    // A concluded purchase is loaded for reading: adding is disabled and altering refused, though
    // deleting an item is still possible, as shown below.
    EXPECT_FALSE(form->BTN_INCLUIR->isEnabled());
    form->AlterarProduto();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse pedido já foi concluído")));

    // the item grid as a spreadsheet: visible columns, numbers as numbers, codes as shown
    const QString sheetPath = form->ExportarExcel();
    ASSERT_FALSE(sheetPath.isEmpty());
    EXPECT_TRUE(QFileInfo(sheetPath).fileName().startsWith(QStringLiteral("Compras")));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Planilha gravada em:\n") + sheetPath))
        << "the operator is told where the file went";
    const sheet::Workbook book = sheet::Workbook::open(sheetPath);
    EXPECT_EQ(book.text(1, 2), QStringLiteral("DESCRIÇÃO DO PRODUTO"));
    // Row 1 holds the titles, so row 2 is the first item. Its code 101 is kept as the text shown,
    // with leading zeros, while column 9 holds the line's total, 10 x 12 = 120, as a number.
    EXPECT_EQ(book.text(2, 1), QStringLiteral("00101"));
    EXPECT_DOUBLE_EQ(book.number(2, 9), 120.0);
    EXPECT_EQ(book.lastColumn(), 9);

    // Deleting asks first, so the Yes is set before the call; each deletion needs its own answer.
    responder->answers({ui::Answer::Yes});
    form->DBGrid1->setCurrentCell(0, 0);
    form->ExcluirProduto();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Produto excluso com sucesso!")));
    // Deleting the item takes its 10 pieces back out of stock, 20 to 10, and the stored total
    // drops from 180 to 60.
    EXPECT_DOUBLE_EQ(stock(kPlain), 10);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOTAL_COM FROM COMPRAS")), 60);
    responder->answers({ui::Answer::Yes});
    form->DBGrid1->setCurrentCell(0, 0);
    form->ExcluirProduto();
    // With its last item gone the purchase itself is deleted, and the message says so.
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("TODA NOTA TAMBÉM FOI EXCLUSA")));
    EXPECT_EQ(rowCount("COMPRAS"), 0);
    EXPECT_EQ(rowCount("PAGAR"), 24); // payables stay
}

TEST_F(ComprasWindowTest, AnItemDeletedOnAnotherTerminalIsNotTakenBackAgain)
{
    std::vector<purchasing::PurchaseLine> lines(2);
    lines[0].product = kPlain;
    lines[0].name = QStringLiteral("PARAFUSO");
    lines[1].product = kGraded;
    lines[1].name = QStringLiteral("CAMISA P");
    lines[1].grade = 1;
    for (auto& l : lines) {
        l.qt = 2;
        l.cost = l.finalCost = 5;
    }
    purchasing::PurchaseHeader h;
    h.key = purchasing::drawPurchaseKey(dm->CONEX);
    h.arrival = QDate(2026, 3, 2);
    // Stored without any window: the plain product goes from 10 to 12 in stock. The deletion on
    // the other terminal brings it back to 10, and taking it back twice would give 8.
    ASSERT_TRUE(purchasing::concludeDirect(dm->CONEX, h, lines, false, [](const QString&) {}));
    auto form = openWindow<TForm_compras>();
    form->showPurchase(h.key);
    ASSERT_EQ(form->items().size(), 2u);

    std::vector<purchasing::PurchaseLine> other; // the other terminal
    // A second load with its own header and lines plays the other terminal, so the open window
    // still lists both items when it tries to delete the first.
    purchasing::PurchaseHeader oh = *purchasing::loadPurchase(dm->CONEX, h.key, other);
    bool gone = false;
    purchasing::deleteStoredItem(dm->CONEX, oh, other, 0, gone);
    ASSERT_DOUBLE_EQ(stock(kPlain), 10);

    responder->answers({ui::Answer::Yes});
    form->DBGrid1->setCurrentCell(0, 0);
    form->ExcluirProduto();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse produto já foi excluído dessa compra."));
    EXPECT_DOUBLE_EQ(stock(kPlain), 10);
    ASSERT_EQ(form->items().size(), 1u); // the window shows what is stored now
    EXPECT_EQ(form->items()[0].product, kGraded);
}

TEST_F(ComprasWindowTest, PaymentPlanRefusals)
{
    purchasing::PurchaseHeader h;
    h.condition = QStringLiteral("A VISTA");
    std::vector<purchasing::PurchaseLine> lines;
    // The dialog is built on its own, with no lines and no purchase window behind it, so the total
    // is typed in by hand.
    TForm_concluirC c(h, lines, false);
    c.Edit_total->setText(QStringLiteral("100,00"));
    c.ComboBox1->setCurrentText(QStringLiteral("3"));
    c.ComboBox1Exit();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("SÓ PODERÁ SER 1")));
    // Payment on the spot allows a single instalment, so the refused 3 is put back to 1.
    EXPECT_EQ(c.ComboBox1->currentText(), QStringLiteral("1"));
    c.Button1Click();
    // Accepting before a plan was generated is refused.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há parcelas geradas..."));
    c.DateEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    responder->answers({ui::Answer::No});
    c.Button2Click();
    // Generating asks a question here; after a No the plan stays empty, the accept button is
    // disabled and nothing reaches PAGAR.
    EXPECT_TRUE(c.plan().empty());
    EXPECT_FALSE(c.Button1->isEnabled());
    EXPECT_EQ(rowCount("PAGAR"), 0);
}
