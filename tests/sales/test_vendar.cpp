/*
 * Drives the counter sale window TForm_vendaR by filling its fields and calling its handlers, then
 * checks what it shows, what its datasets hold and what reached the tables. A lookup comes first,
 * then a quantity, then the inclusion; items gather in CDS_VENDASR and the sale's header in
 * CDS_VENDASMESTRE, and no row is written before the closing. Rights, limits and options come from
 * the global session and settings, so a test changes them there. Other windows are reached through
 * openers registered by name, which the tests replace with callbacks that record the call.
 * Messages are answered through the responder, whose replies must be set before the action that
 * asks.
 */
#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_grid.h"
#include "product_row.h"
#include "registers/products/unt_produtos.h"
#include "sales/closing_caller.h"
#include "sales/grade_request.h"
#include "sales/presale_fetch.h"
#include "sales/sales_openers.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_vendar.h"
#include "shell/authorization_door.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"
#include "support/cells_as_qt.h"
#include "support/on_screen.h"
#include "support/window/window_fixture.h"
#include <QSpinBox>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The operator starts with no right to change prices and with a discount limit of 5, so a test
// that needs more raises the session's rights itself. The datasets belong to dm and outlive a
// window, which matters where one test opens several.
class CounterSale : public qn::test::WindowTest {
protected:
    // The base set-up goes first because the later steps use what it provides, such as dm and the
    // database where the operator is added.
    void SetUp() override
    {
        WindowTest::SetUp();
        // Openers live in a global registry. A closing left there by an earlier test would enable
        // Btn_confirmar, which some tests expect to be disabled until provideClosing is called.
        shell::clearOpeners();
        oper = addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 2, 5);
        workAs(oper, QStringLiteral("ANA"), 2);
        // The limit is a percentage and is inclusive: the discount test passes 5 % and is refused
        // at 12,5 %.
        shell::session().limite_desc = 5;
        // Under this setting the tests expect the lookup to offer the cash price and the label "à
        // vista".
        shell::settings().vd_pesqavap = QStringLiteral("AV");
    }
    // The closing's callback captures this fixture, so its subscription is dropped first, before
    // the registry is cleared and the base is torn down.
    void TearDown() override
    {
        closing.reset();
        shell::clearOpeners();
        WindowTest::TearDown();
    }
    void product(int cod, const QString& nome, double estoque, double vista, const QString& barra = {},
                 const QString& und = QStringLiteral("UN"), const QString& extra = {})
    {
        // The other three prices follow from the cash price: 10 gives 11, 8 and 9. The wholesale
        // test depends on this, as it expects 8,00 for a product of 10.
        salestest::addProduct(dm->CONEX,
                              {cod, nome, estoque, vista, vista * 1.1, vista * 0.8, vista * 0.9, barra, und});
        // The text goes unchanged into the SET list, so it must be one or more column assignments,
        // such as "PROMOCAO = 7, PROMOCAOAT = 0". An empty one is skipped because the statement
        // would not parse.
        if (!extra.isEmpty())
            execute(QStringLiteral("UPDATE PRODUTOS SET ") + extra + QStringLiteral(" WHERE COD_PROD = ")
                    + QString::number(cod));
    }
    // Runs on the same connection as the window, so the window's next query sees the change.
    void execute(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    std::unique_ptr<TForm_vendaR> open()
    {
        auto form = openWindow<TForm_vendaR>();
        return form;
    }
    // Types a code, leaves the field, gives a quantity and includes.
    void sell(TForm_vendaR& form, const QString& code, const QString& quant)
    {
        // Setting the text does not move the focus, so the exit handler is called by hand; without
        // it no lookup would run. This is meant for typed product codes, since a scanned bar code
        // is already included by E_CODPRODExit. The result is not checked here, because several
        // tests use this helper for an item that must be refused.
        form.E_CODPROD->setText(code);
        form.E_CODPRODExit();
        form.E_QUANT->setText(quant);
        form.BitBtn2Click();
    }
    db::ClientDataSet& itens() { return *dm->CDS_VENDASR; }
    // Reads the current record, so a test with several items moves with first() or last()
    // beforehand.
    double field(const char* name) { return itens().fieldByName(QString::fromLatin1(name))->asFloat(); }
    QString text(const char* name) { return itens().fieldByName(QString::fromLatin1(name))->asString(); }
    // A stand-in closing that records that it was reached.
    void provideClosing()
    {
        // The opener stays registered as long as the subscription is held. The hand-over and the
        // kind of sale are copied inside the callback, so tests see them as they were at the
        // moment of the closing, whatever the window does to the session afterwards.
        closing = std::make_unique<base::Subscription>(shell::provideOpener(TForm_vendaR::kClosingOpener, [this] {
            ++closings;
            handedOver = sales::currentHandOver();
            kindInClosing = shell::session().tipo_venda;
        }));
    }
    // Holds the values of the latest closing; a further one overwrites them.
    sales::ClosingHandOver handedOver;
    QString kindInClosing;
    int oper = 0;
    // Starts at 0 for each test. An unchanged count after Btn_confirmarClick shows that the
    // confirmation was refused.
    int closings = 0;
    std::unique_ptr<base::Subscription> closing;
};

// Follows one item from the typed code to the sale: 3 units at 2,50 give 7,50 in the item, the
// subtotal and the total. The sale number exists as soon as the first item is in, while both
// tables are still empty.
TEST_F(CounterSale, InternalCodeBuildsTheSaleAndDrawsItsNumberAtTheFirstItem)
{
    product(2, QStringLiteral("CANETA AZUL"), 10, 2.5);
    auto form = open();
    EXPECT_LE(form->width(), 1366);
    EXPECT_LE(form->height(), 768);
    // The width and height alone are not enough: a layout whose minimum is taller than the screen
    // would push the window beyond it.
    EXPECT_LE(form->minimumSizeHint().height(), 768);
    // isVisibleTo asks about the panel relative to the form, so the answer does not depend on
    // whether the form itself is on the screen.
    EXPECT_TRUE(form->Panel_caixalivre->isVisibleTo(form.get()));
    form->E_CODPROD->setText(QStringLiteral("2"));
    form->E_CODPRODExit();
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(form->LBL_PCVENDA_PESQ->text(), QStringLiteral("à vista"));
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(form->C_PRECO->isReadOnly()); // no right to change the price
    EXPECT_FALSE(form->Panel_caixalivre->isVisibleTo(form.get()));
    form->E_QUANT->setText(QStringLiteral("3"));
    form->BitBtn2Click();

    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(field("TOTAL_VD"), 7.5);
    EXPECT_EQ(field("VLR_VD"), 2.5);
    EXPECT_FALSE(form->E_COD_VENDA->text().isEmpty());
    // The number on the screen, in the header record and in the window title must be the same one.
    EXPECT_EQ(dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asString(), form->E_COD_VENDA->text());
    EXPECT_EQ(dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("MODO_VEN"))->asString(), QStringLiteral("VAR"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("  [ Pedido de Venda Nº ") + form->E_COD_VENDA->text()
                                             + QStringLiteral(" ]")));
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("7,50"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("7,50"));
    EXPECT_TRUE(form->E_CODPROD->text().isEmpty());
    EXPECT_EQ(form->LBL_UNIDADE->text(), QStringLiteral("..."));
    EXPECT_EQ(rowCount("VENDAS"), 0); // nothing is written before the closing
    EXPECT_EQ(rowCount("VENDAS_DET"), 0);
}

// Covers the three ways a code can be taken: a bar code sold by unit goes in at once, one sold by
// weight waits for the quantity, and a code that matches nothing gives a message.
TEST_F(CounterSale, ScannedBarCodeAddsOneUnitAtOnceAndIsNeverReadAsAProductCode)
{
    product(1, QStringLiteral("CODIGO UM"), 10, 1);
    product(2, QStringLiteral("ARROZ 5KG"), 10, 20, QStringLiteral("0000000000001"));
    product(3, QStringLiteral("QUEIJO"), 10, 40, QStringLiteral("7891234567895"), QStringLiteral("KG"));
    auto form = open();
    // Read as a number this bar code is 1, which is the code of another product. The item must
    // therefore be ARROZ 5KG, product 2, and not CODIGO UM.
    form->E_CODPROD->setText(QStringLiteral("0000000000001"));
    form->E_CODPRODExit();
    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(text("NOMEPROD_VD"), QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(field("CODPROD_VD"), 2);
    EXPECT_EQ(field("QT_VD"), 1);
    EXPECT_EQ(text("CODBARRA_VD"), QStringLiteral("0000000000001"));

    // A weighed product only gets the quantity "1".
    form->E_CODPROD->setText(QStringLiteral("7891234567895"));
    // The unit is KG, so the scan fills the quantity with 1 but adds no item; the count stays at 1
    // until the weight is confirmed.
    form->E_CODPRODExit();
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(form->E_QUANT->text(), QStringLiteral("1"));
    // The price locked by the first item stays locked while the screen is open:
    // the weight is typed and gives the amount at the price per kilogram.
    EXPECT_TRUE(form->C_PRECO->isReadOnly());
    form->E_QUANT->setText(QStringLiteral("0,25"));
    // With the price locked, C_PRECO shows the amount for the weight: 0,25 x 40 = 10,00. The item
    // still stores 40 as its unit price and 10 as its total.
    form->E_QUANTChange();
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("10,00"));
    form->BitBtn2Click();
    ASSERT_EQ(itens().recordCount(), 2);
    itens().last();
    EXPECT_EQ(field("VLR_VD"), 40);
    EXPECT_EQ(field("TOTAL_VD"), 10);
    EXPECT_EQ(field("CODPROD_VD"), 3); // the bar code typed gave way to the product code

    // An authorization that grants price changes lifts the lock: the weight comes from the amount typed.
    shell::session().aut_alt_vend = 1;
    // The lock is decided again at a lookup, so the code has to be entered anew for the changed
    // right to take effect here.
    form->E_CODPROD->setText(QStringLiteral("3"));
    form->E_CODPRODExit();
    EXPECT_FALSE(form->C_PRECO->isReadOnly());
    form->C_PRECO->setText(QStringLiteral("10,00"));
    // The same sum backwards: with the price open, 10,00 / 40 gives a quantity of 0,25.
    form->C_PRECOChange();
    EXPECT_EQ(form->E_QUANT->text(), QStringLiteral("0,25"));
    shell::session().aut_alt_vend = 0;

    // Twenty-three digits do not fit in a 64-bit integer, so this code must end in the ordinary
    // "not found" message and not in a conversion failure.
    form->E_CODPROD->setText(QStringLiteral("99999999999999999999999"));
    form->E_CODPRODExit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe produto com esse código"));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("CONTROLE DE VENDAS"));

    // The first column shows the bar code or the product code, and the choice is kept.
    form->UpDown1->setValue(1);
    // Position 1 shows the bar code and position 2 the product code. The choice is written to the
    // session, which is what keeps it beyond this window.
    EXPECT_EQ(form->DBGrid1->columns().at(0).field, QStringLiteral("CODBARRA_VD"));
    EXPECT_EQ(shell::session().modo_codigo, 1);
    form->UpDown1->setValue(2);
    EXPECT_EQ(form->DBGrid1->columns().at(0).title, QStringLiteral("CÓDIGO"));
    EXPECT_EQ(shell::session().modo_codigo, 2);
}

// A scan that includes at once writes its entry line only when the inclusion
// stops: each message must still find the line filled, as the operator reads it.
TEST_F(CounterSale, TheItemsGridPaintsItsCellsAsQtDoes)
{
    product(2, QStringLiteral("ARROZ 5KG"), 10, 20, QStringLiteral("0000000000001"));
    product(3, QStringLiteral("QUEIJO MINAS FRESCAL PECA INTEIRA DE APROXIMADAMENTE UM QUILO"), 10, 40);
    auto form = open();
    form->E_CODPROD->setText(QStringLiteral("0000000000001")); // a scan goes in at once
    form->E_CODPRODExit();
    form->E_CODPROD->setText(QStringLiteral("3"));
    form->E_CODPRODExit();
    form->E_QUANT->setText(QStringLiteral("2"));
    form->BitBtn2Click();
    ASSERT_EQ(itens().recordCount(), 2);
    // Delivers the events still queued by the inclusions, so the grid is compared in its settled
    // state.
    QCoreApplication::sendPostedEvents();
    for (int codeColumn : {1, 2}) { // the bar code, then the product code in its own font
        form->UpDown1->setValue(codeColumn);
        const auto painted = qn::test::paintCellsAgainstQt(*form->DBGrid1);
        EXPECT_EQ(painted.differingPixels, 0) << codeColumn;
        // Zero differing pixels would also be the result if no cell had been compared, so the
        // number of compared cells is checked too.
        EXPECT_GT(painted.plainCells, 5) << codeColumn;
    }
}

// After each change the counter shows, painted bit by bit by the event loop,
// what it shows painted whole: scans until the grid scrolls, a promotion's red
// price and back, a typed code, a discount, a removal, the sale dropped and the
// next one begun.
TEST_F(CounterSale, EachChangeLeavesTheScreenAsAWholePaintShowsIt)
{
    // The code is one digit, so the bar code keeps its 13 characters and ends in the product's own
    // number. A stock of 500 keeps the stock messages out of the way of the many scans below.
    for (int cod = 1; cod <= 6; ++cod)
        product(cod, QStringLiteral("PRODUTO %1").arg(cod), 500, 1.25 * cod, QStringLiteral("000000000000%1").arg(cod));
    product(7, QStringLiteral("CAFE"), 500, 10, QStringLiteral("0000000000007"), QStringLiteral("UN"),
            QStringLiteral("PROMOCAO = 7, PROMOCAOAT = 0"));
    // The cursor flash time belongs to the whole application. The guard puts it back even when an
    // ASSERT leaves the test early.
    const auto blinking =
        qScopeGuard([flash = QApplication::cursorFlashTime()] { QApplication::setCursorFlashTime(flash); });
    // A blinking cursor could be visible in one of the two pictures and hidden in the other; 0
    // stops the blinking.
    QApplication::setCursorFlashTime(0);
    auto form = open();
    form->resize(1366, 768);
    form->activateWindow();
    // Keyboard focus takes effect only in the active window, and the key presses below depend on
    // the code field having it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->E_CODPROD->setFocus();
    const QScrollBar* bar = form->DBGrid1->verticalScrollBar();
    // Compares the window as it stands with a fresh paint of the whole form. A differing pixel
    // means that a change did not repaint all it touched; the step name tells which change.
    const auto stale = [&](const QString& step) {
        EXPECT_EQ(qn::test::screenAgainstFresh(*form).differingPixels, 0) << qPrintable(step);
    };
    stale(QStringLiteral("opened"));
    for (int n = 0; n < 34; ++n) {
        // Goes through the products in turn: n = 0 gives 1, n = 6 gives 7, the promotion, and n =
        // 7 gives 1 again. Over 34 scans products 1 to 6 come five times and product 7 four times.
        form->E_CODPROD->setText(QStringLiteral("000000000000%1").arg(n % 7 + 1));
        // Looks at the screen with the code in the field but before Enter, when n is a multiple of
        // 7 or is 6.
        if (n % 7 == 0 || n == 6) // the first and a promotion's
            stale(QStringLiteral("code read %1").arg(n));
        QTest::keyClick(form->E_CODPROD, Qt::Key_Return);
        stale(QStringLiteral("scan %1").arg(n));
    }
    ASSERT_EQ(itens().recordCount(), 34);
    // Proves that the items no longer fit in the grid, so that the comparisons above did cover
    // scrolling.
    EXPECT_GT(bar->maximum(), 0);
    sell(*form, QStringLiteral("3"), QStringLiteral("2"));
    stale(QStringLiteral("typed code"));
    form->ED_DESC->setText(QStringLiteral("10"));
    form->ED_DESCChange();
    stale(QStringLiteral("discount"));
    itens().first();
    // The handler asks its question before it returns, so the answer has to be queued first.
    responder->answers({ui::Answer::Yes});
    form->ExcluirProduto1Click();
    stale(QStringLiteral("removal"));
    responder->answers({ui::Answer::Yes});
    form->ExcluirtodaaVenda1Click();
    stale(QStringLiteral("sale dropped"));
    form->E_CODPROD->setText(QStringLiteral("0000000000001"));
    QTest::keyClick(form->E_CODPROD, Qt::Key_Return);
    stale(QStringLiteral("next sale"));
    // One item, not 35: the dropped sale left nothing behind for the next one.
    EXPECT_EQ(itens().recordCount(), 1);
}

// Scans a product until a message interrupts the inclusion, and records the entry line from inside
// the message. The line must be filled at that moment, even where the item then goes in and the
// line is cleared.
TEST_F(CounterSale, ScannedItemStoppedByAMessageShowsItsEntryLine)
{
    struct Case {
        const char* what;
        double estoque;
        const char* extra;
        int scans;
        const char* message; // its start
        const char* codeShown; // the code field under the message
        int items; // in the sale at the end
        bool lineKept; // the entry line still filled at the end
    };
    // In the first case a quantity of 1 exceeds the stock of 0,5 and nothing goes in. In the
    // second the first scan uses up the stock of 1, and the second scan is refused because 2
    // exceeds it; by then the code field shows the product code. In the third 3 - 1 reaches the
    // minimum of 2, which is only a notice: the item goes in and the line is cleared.
    const Case cases[] = {
        {"less than one unit in stock", 0.5, "", 1, "Só existe [ 0,5 ] no estoque", "0000000000007", 0, true},
        {"the same product again beyond the stock", 1, "", 2, "A inclusão da quantidade", "7", 1, true},
        {"stock at its minimum", 3, "ESTOQ_MIN_PROD = 2", 1, "Este produto já atingiu o Nível Mínimo", "0000000000007",
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case inserts product 7 again with another stock, so the row of the previous case
        // has to go first.
        execute(QStringLiteral("DELETE FROM PRODUTOS"));
        product(7, QStringLiteral("FEIJAO 1KG"), c.estoque, 8.5, QStringLiteral("0000000000007"), QStringLiteral("UN"),
                QString::fromLatin1(c.extra));
        auto form = open();
        struct Line {
            QString code, description, quantity, price, stock, unit;
        };
        // An empty optional means that the expected message did not come, which is different from
        // a message shown over an empty line.
        std::optional<Line> underMessage;
        // The fields are read inside the callback because the inclusion goes on once the message
        // is answered, and may clear them.
        responder->onMessage([&](const ui::test::Message& m) {
            if (m.text.startsWith(QString::fromUtf8(c.message)))
                underMessage = Line{form->E_CODPROD->text(), form->Edit2->text(),     form->E_QUANT->text(),
                                    form->C_PRECO->text(),   form->LBL_SALDO->text(), form->LBL_UNIDADE->text()};
            return ui::Answer::Ok;
        });
        for (int i = 0; i < c.scans; ++i) {
            form->E_CODPROD->setText(QStringLiteral("0000000000007"));
            form->E_CODPRODExit();
        }
        ASSERT_TRUE(underMessage);
        EXPECT_EQ(underMessage->code, QString::fromLatin1(c.codeShown));
        EXPECT_EQ(underMessage->description, QStringLiteral("FEIJAO 1KG"));
        EXPECT_EQ(underMessage->quantity, QStringLiteral("1"));
        EXPECT_EQ(underMessage->price, QStringLiteral("8,50"));
        EXPECT_EQ(underMessage->stock, base::floatToStr(c.estoque));
        EXPECT_EQ(underMessage->unit, QStringLiteral("UN"));
        // When the first item is refused the dataset may not have been opened at all, which counts
        // as no items.
        EXPECT_EQ(itens().isActive() ? itens().recordCount() : 0, c.items);
        EXPECT_EQ(form->Edit2->text().isEmpty(), !c.lineKept);
        EXPECT_EQ(form->E_QUANT->text(), c.lineKept ? QStringLiteral("1") : QString());
        EXPECT_EQ(form->LBL_UNIDADE->text(), c.lineKept ? QStringLiteral("UN") : QStringLiteral("..."));
        // Ends the sale before the window goes. The item dataset belongs to dm, so an item left in
        // it would be counted in the next case.
        form->limparVenda();
        form.reset();
        responder->clearMessages();
    }
}

// Enter does two things in this field: after a bar code the item goes in and the focus stays for
// the next scan; after a product code it only fills the line and moves on to the quantity.
TEST_F(CounterSale, EnterInTheCodeFieldIncludesAScannedCodeAndMovesOnFromATypedOne)
{
    product(5, QStringLiteral("LAPIS"), 5, 1, QStringLiteral("0000000000005"));
    auto form = open();
    // QApplication::focusWidget() reports a widget only while one of the application's windows has
    // the focus, so the checks below need this one to be active.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->E_CODPROD->setFocus();
    form->E_CODPROD->setText(QStringLiteral("0000000000005"));
    // Qt gives the keypad's Enter a key of its own, distinct from Return, so both are tried: this
    // one here and Return further down.
    QTest::keyClick(form->E_CODPROD, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->E_CODPROD);
    EXPECT_TRUE(form->E_CODPROD->text().isEmpty());
    EXPECT_TRUE(form->Edit2->text().isEmpty());

    form->E_CODPROD->setText(QStringLiteral("5"));
    QTest::keyClick(form->E_CODPROD, Qt::Key_Return);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("LAPIS"));
    EXPECT_EQ(QApplication::focusWidget(), form->E_QUANT);
    EXPECT_EQ(itens().recordCount(), 1);
}

TEST_F(CounterSale, QuantityAboveTheShownStockAsksFirst)
{
    product(5, QStringLiteral("LAPIS"), 5, 1);
    auto form = open();
    form->E_CODPROD->setText(QStringLiteral("5"));
    form->E_CODPRODExit();
    form->E_QUANT->setText(QStringLiteral("5"));
    // The result tells whether the field may be left. A quantity equal to the stock, 5 of 5,
    // passes without a question; 6 of 5 depends on the answer, No giving false and Yes giving
    // true.
    EXPECT_TRUE(form->E_QUANTExit());
    EXPECT_TRUE(responder->messages().empty());
    form->E_QUANT->setText(QStringLiteral("6"));
    responder->answers({ui::Answer::No});
    EXPECT_FALSE(form->E_QUANTExit());
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("AVISO DE ESTOQUE!"));
    responder->answers({ui::Answer::Yes});
    EXPECT_TRUE(form->E_QUANTExit());
}

// The product has a retail promotion of 7 and none for wholesale, so the wholesale price is the
// plain 10 x 0,8 = 8,00. The switch is refused for two separate reasons, each with its own
// message.
TEST_F(CounterSale, PromotionAndWholesaleSwitch)
{
    product(4, QStringLiteral("CAFE"), 10, 10, {}, QStringLiteral("UN"),
            QStringLiteral("PROMOCAO = 7, PROMOCAOAT = 0"));
    auto form = open();
    form->alternarAtacado();
    EXPECT_TRUE(form->atacado());
    form->E_CODPROD->setText(QStringLiteral("4"));
    form->E_CODPRODExit();
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("8,00")); // wholesale cash price, no retail promotion
    // Refused because a code is in the field. The mode stays wholesale, as the "ATA" stored in the
    // header below shows.
    form->alternarAtacado();
    EXPECT_TRUE(responder->shown(QStringLiteral("Para mudar entre Varejo/Atacado é preciso não ter CÓDIGO DE PRODUTO "
                                                "DIGITADO, o campo de Código, precisa estar Vazio")));
    form->E_QUANT->setText(QStringLiteral("1"));
    form->BitBtn2Click();
    EXPECT_EQ(dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("MODO_VEN"))->asString(), QStringLiteral("ATA"));
    // The inclusion emptied the code field, so this refusal comes from the item already in the
    // sale.
    form->alternarAtacado();
    EXPECT_TRUE(form->atacado());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral(
                  "Não é Permitido mudar de VAREJO para ATACADO ou vice-versa após iniciado a inclusão de produtos!"));
}

// The check counts what the sale already holds. With 5 in stock, 6 is refused, 3 goes in, another
// 3 is refused because 3 + 3 = 6, and 2 goes in because 3 + 2 = 5.
TEST_F(CounterSale, StockRefusalSellBeyondStockAndTheSameProductTwice)
{
    product(5, QStringLiteral("LAPIS"), 5, 1);
    product(6, QStringLiteral("SEM ESTOQUE"), 0, 1);
    auto form = open();
    sell(*form, QStringLiteral("5"), QStringLiteral("6"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Só existe [ 5 ] no estoque")));
    // After a refused first item the dataset may be closed or open and empty; both mean that there
    // is no sale.
    EXPECT_FALSE(itens().isActive() && !itens().isEmpty());
    sell(*form, QStringLiteral("5"), QStringLiteral("3"));
    EXPECT_EQ(itens().recordCount(), 1);
    sell(*form, QStringLiteral("5"), QStringLiteral("3"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A inclusão da quantidade desse produto ultrapassa o Saldo Disponível, pois neste mesmo "
                             "pedido já foram inclusos[ 3 ] desse mesmo produto!"));
    EXPECT_EQ(itens().recordCount(), 1);
    sell(*form, QStringLiteral("5"), QStringLiteral("2"));
    // The same product a second time makes a second item; the quantities are not merged into the
    // first.
    EXPECT_EQ(itens().recordCount(), 2);

    // With no stock the warning comes already at the lookup, before a quantity is given, and the
    // inclusion then adds nothing.
    form->E_CODPROD->setText(QStringLiteral("6"));
    form->E_CODPRODExit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("AVISO:\n\nEsse produto NÃO TEM DISPONÍVEL NO ESTOQUE.."));
    form->BitBtn2Click();
    EXPECT_EQ(itens().recordCount(), 2);

    // With this setting the lookup still warns, in a longer text that allows the operator to go
    // on, and the 4 units are accepted against a stock of 0.
    shell::settings().est_zero = 1;
    sell(*form, QStringLiteral("6"), QStringLiteral("4"));
    EXPECT_TRUE(responder->shown(QStringLiteral(
        "AVISO:\n\nEsse produto NÃO TEM DISPONÍVEL NO ESTOQUE..\n\nMas como seu Quiranova foi Configurado para "
        "Aceitar Vendas sem Estoque,portanto, pode continuar!")));
    EXPECT_EQ(itens().recordCount(), 3);
}

// A kit is checked by its components and not only by its own stock: one kit needs 2 CADERNO and
// there is 1, although 10 kits are registered.
TEST_F(CounterSale, KitWithMissingComponentStock)
{
    product(10, QStringLiteral("KIT ESCOLAR"), 10, 30, {}, QStringLiteral("UN"),
            QStringLiteral("USA_COMPOSI_PROD = 'S'"));
    product(11, QStringLiteral("CADERNO"), 1, 10);
    execute(
        QStringLiteral("INSERT INTO COMPOSI (AUTCOD_COMP, CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (1, 10, 11, 2)"));
    auto form = open();
    // Answering Yes is not enough while negative stock is forbidden: the question is followed by a
    // refusal, which is why the question is the last message but one.
    responder->answers({ui::Answer::Yes});
    sell(*form, QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não será possível continuar com a Venda desse Produto. Pois o QUIRANOVA foi configurado "
                             "para Não Permitir que o Estoque torne-se NEGATIVO!"));
    const auto question = responder->messages().at(responder->messages().size() - 2);
    EXPECT_EQ(question.title, QStringLiteral("QUIRANOVA-POSIÇÃO DO ESTOQUE"));
    EXPECT_TRUE(question.text.contains(
        QStringLiteral("PRODUTO:00011 CADERNO\nDisponível para compor==> 1  Exigido na composição==> 2")));
    EXPECT_FALSE(itens().isActive() && !itens().isEmpty());

    shell::settings().est_zero = 1;
    // Once negative stock is allowed the answer decides: No leaves the sale empty and Yes includes
    // the kit.
    responder->answers({ui::Answer::No});
    sell(*form, QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_TRUE(itens().isEmpty());
    responder->answers({ui::Answer::Yes});
    sell(*form, QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(text("USA_COMPOS"), QStringLiteral("S"));
}

// One inclusion becomes several items, one for each size with a quantity. The window calls the
// picker during BitBtn2Click, and the picker delivers its rows before it returns.
TEST_F(CounterSale, GradeProductThroughThePicker)
{
    product(20, QStringLiteral("CAMISA"), 10, 50, {}, QStringLiteral("UN"), QStringLiteral("USA_GRADE = 'S'"));
    execute(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (1, 20, 'P', 5)"));
    execute(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (2, 20, 'M', 5)"));
    execute(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (3, 20, 'G', 5)"));
    sales::GradeRequest asked;
    // The subscription has to live until the sale is made; letting it go would remove the picker.
    auto picker = shell::provideOpener(sales::kGradeOpener, [&asked] {
        asked = sales::gradeRequest();
        // The shares add up to the 3 units asked for: 1, 0 and 2. The row with 0 must not become
        // an item, so two items are expected, of 1 x 50 = 50 and 2 x 50 = 100.
        const std::pair<const char*, const char*> shares[] = {{"1", "1"}, {"2", "0"}, {"3", "2"}};
        // The tag from the request goes back with each row; it ties the rows to the request they
        // answer.
        for (const auto& [id, q] : shares)
            shell::pick::deliver(shell::pick::Tag{asked.tag, {}},
                                 shell::pick::PickedRow({{QStringLiteral("AUTOCOD_GD"), QString::fromLatin1(id)},
                                                         {QStringLiteral("DESCRICAO_GD"),
                                                          id[0] == '1' ? QStringLiteral("P") : QStringLiteral("G")},
                                                         {QStringLiteral("QUANT_INFO"), QString::fromLatin1(q)}}));
    });
    auto form = open();
    sell(*form, QStringLiteral("20"), QStringLiteral("3"));
    EXPECT_EQ(asked.codProd, 20);
    EXPECT_EQ(asked.quantidade, QStringLiteral("3"));
    ASSERT_EQ(itens().recordCount(), 2);
    itens().first();
    EXPECT_EQ(text("NOMEPROD_VD"), QStringLiteral("CAMISA P"));
    EXPECT_EQ(field("GRADE_VD"), 1);
    EXPECT_EQ(field("TOTAL_VD"), 50);
    itens().last();
    EXPECT_EQ(text("NOMEPROD_VD"), QStringLiteral("CAMISA G"));
    EXPECT_EQ(text("DESCR_GRADE"), QStringLiteral("G"));
    EXPECT_EQ(field("TOTAL_VD"), 100);
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("150,00"));
}

TEST_F(CounterSale, ProductSearchPickRunsTheLookup)
{
    product(7, QStringLiteral("BORRACHA"), 10, 1.25);
    QString tabela;
    // The window names its search in the session before it opens it, and that same name is the tag
    // of the delivery. It is recorded here, inside the opener, because closing the window empties
    // it again.
    auto search = shell::provideOpener(TForm_vendaR::kSearchOpener, [&tabela] {
        tabela = shell::session().pesq_tabela;
        shell::pick::deliver(shell::pick::Tag{tabela, {}},
                             shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QStringLiteral("7")}}));
    });
    auto form = open();
    form->pesquisarProduto();
    EXPECT_EQ(tabela, QStringLiteral("VENDARAPIDA"));
    // The test does not call the exit handler: the delivered code alone must run the lookup.
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("BORRACHA"));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(shell::session().pesq_tabela.isEmpty());
}

// The closing used here only records the call and completes no sale. Back at the counter, the sale
// must go on under the same rules as before: 6 of a product with 5 in stock is refused and the
// first item stays.
TEST_F(CounterSale, AClosingLeftWithoutASaleKeepsTheStockChecks)
{
    product(2, QStringLiteral("CANETA"), 10, 100);
    product(5, QStringLiteral("LAPIS"), 5, 1);
    auto form = open();
    provideClosing();
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    form->Btn_confirmarClick();
    ASSERT_EQ(closings, 1);
    EXPECT_EQ(kindInClosing, QStringLiteral("Produtos"));

    // The customer remembers one more item.
    sell(*form, QStringLiteral("5"), QStringLiteral("6"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Só existe [ 5 ] no estoque")));
    EXPECT_EQ(itens().recordCount(), 1);
}

// Takes one sale of 100 through the conditions for confirming, in the order the window applies
// them: the closing must exist, then come the discount limit, the right for the payment kind and a
// total above zero.
TEST_F(CounterSale, ConfirmWaitsForTheClosingAndChecksTheDiscountLimit)
{
    product(2, QStringLiteral("CANETA"), 10, 100);
    auto form = open();
    // A discount amount typed before any item counts as 0 %.
    form->C_DESCONTO->setText(QStringLiteral("5"));
    // The percentage is the amount divided by the subtotal, which is still 0 here, so the result
    // is set to 0 and no division by zero takes place.
    form->C_DESCONTOChange();
    EXPECT_EQ(form->ED_DESC->text(), QStringLiteral("0"));

    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_FALSE(form->Btn_confirmar->isEnabled());
    provideClosing();
    // Registering the closing must enable the button of a window that is already open.
    EXPECT_TRUE(form->Btn_confirmar->isEnabled());

    form->ED_DESC->setText(QStringLiteral("5"));
    // The percentage drives the amount: 5 % of 100 is 5,00 and leaves 95,00. C_DESCONTOChange does
    // the reverse further down, where 12,50 of 100 gives 12,5 %.
    form->ED_DESCChange();
    EXPECT_EQ(form->C_DESCONTO->text(), QStringLiteral("5,00"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("95,00"));
    form->Btn_confirmarClick(); // equal to the limit
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(kindInClosing, QStringLiteral("Produtos"));
    // The closing reads the counter's totals.
    EXPECT_DOUBLE_EQ(handedOver.sub_total, 100);
    EXPECT_DOUBLE_EQ(handedOver.vlr_desconto, 5);
    EXPECT_DOUBLE_EQ(handedOver.total, 95);
    EXPECT_EQ(handedOver.ind_desconto, QStringLiteral("5"));
    EXPECT_EQ(handedOver.cod_venda, form->E_COD_VENDA->text());
    EXPECT_FALSE(handedOver.cod_venda.isEmpty());

    form->C_DESCONTO->setText(QStringLiteral("12,50"));
    form->C_DESCONTOChange();
    EXPECT_EQ(form->ED_DESC->text(), QStringLiteral("12,5"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("87,50"));
    form->Btn_confirmarClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Usuário Operador do Sistema não tem permissão para fornecer essse desconto:12,5% Contate "
                             "o Administrador do Programa Realizar a Venda"));
    EXPECT_EQ(closings, 1);
    // A temporary limit counts as well as the operator's own 5, and is inclusive too: 12,5 passes
    // at 12.5.
    shell::session().aut_limite_desc = 12.5;
    form->Btn_confirmarClick();
    EXPECT_EQ(closings, 2);

    // A voucher needs the right; a cash sale of 0 is refused.
    form->ComboBox1->setCurrentIndex(6);
    form->Btn_confirmarClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
    form->ComboBox1->setCurrentIndex(0);
    form->C_DESCONTO->setText(QStringLiteral("100"));
    form->C_DESCONTOChange();
    // A discount of 100 breaks two rules at once, and the limit is reported first. Only after the
    // temporary limit is raised to 100 does the zero total come to light.
    form->Btn_confirmarClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Usuário Operador do Sistema não tem permissão para fornecer essse desconto:100% Contate "
                             "o Administrador do Programa Realizar a Venda"));
    shell::session().aut_limite_desc = 100;
    form->Btn_confirmarClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há valor definido da venda!"));
    EXPECT_EQ(closings, 2);
}

// Keys and the wheel on the closed payment list only choose: the operator
// walks the list and Enter, Enter confirms; a choice in the open list confirms.
TEST_F(CounterSale, ThePaymentListConfirmsOnlyWhenChosenNotWhileWalkedByKeys)
{
    product(2, QStringLiteral("CANETA AZUL"), 10, 2.5);
    auto form = open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    // Registered before the keys are pressed, so that a confirmation by mistake would be counted.
    // It also enables Btn_confirmar, and a disabled button could not take the focus below.
    provideClosing();
    form->ComboBox1->setFocus();
    QTest::keyClick(form->ComboBox1, Qt::Key_Down);
    QTest::keyClick(form->ComboBox1, Qt::Key_Down);
    QTest::keyClicks(form->ComboBox1, QStringLiteral("3"));
    // An angle of -120 is one notch of the wheel towards the user, which moves the choice one
    // entry down.
    QWheelEvent wheel(QPointF(5, 5), form->ComboBox1->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ComboBox1, &wheel);
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("4-Cred-Rotativo"));
    EXPECT_EQ(closings, 0);
    // The first Enter only moves to the button; confirming takes a second one.
    QTest::keyClick(form->ComboBox1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Btn_confirmar);
    EXPECT_EQ(closings, 0);

    emit form->ComboBox1->activated(2); // chosen in the open list
    EXPECT_EQ(closings, 1);
}

// Amounts stored with more than cents (old rows): the closing gets what the totals show.
TEST_F(CounterSale, TheClosingGetsTheTotalsAsShownForAmountsStoredBeyondCents)
{
    auto form = open();
    execute(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, DATA_VEN, TIPO_VEN, VLR_TOTAL_VEN, IND_DESC_VEN,"
                           " VLR_DES_VEN, MEIO_PAGTO_VEN, STATUS_VEN, MODO_VEN) VALUES (7, CURRENT_DATE, 'Produtos',"
                           " 19.9961, 0, 0, 'PRE-VENDA', 'PRE-VENDA', 'VAR')"));
    execute(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD)"
                           " VALUES (70, 7, 1, 3, 6.6679, 20.0037)"));
    sales::presale::carregarNoBalcao(*form, 7);
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("20,00"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("20,00"));
    // The stored figures disagree: the header holds 19.9961 and the item 3 x 6.6679 = 20.0037. The
    // window shows 20,00 for both totals, and the hand-over must carry exactly 20, or the closing
    // would work with fractions of a cent that the operator cannot see.
    const sales::ClosingHandOver h = form->handOver();
    EXPECT_DOUBLE_EQ(h.sub_total, 20);
    EXPECT_DOUBLE_EQ(h.total, 20);
}

// Tells the removal of one item from the removal of the last. The first only recalculates the
// sale; the second ends it, and with it the discount and the temporary rights.
TEST_F(CounterSale, RemovingTheLastItemAbandonsTheSaleAndEndsTheAuthorization)
{
    setActivityLog(true);
    product(2, QStringLiteral("CANETA"), 10, 3);
    product(3, QStringLiteral("LAPIS"), 10, 1);
    auto form = open();
    shell::session().aut_limite_desc = 30;
    shell::session().aut_alt_vend = 1;
    sell(*form, QStringLiteral("2"), QStringLiteral("2"));
    sell(*form, QStringLiteral("3"), QStringLiteral("1"));
    // The change handler is not called, so the amounts checked below come from the recalculation
    // done by the removal: 10 % of the remaining 1,00 is 0,10, which leaves 0,90.
    form->ED_DESC->setText(QStringLiteral("10"));
    itens().first();
    responder->answers({ui::Answer::Yes});
    form->ExcluirProduto1Click();
    EXPECT_EQ(responder->messages().back().text, QStringLiteral("Deseja excluir esse Produto?"));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("1,00"));
    EXPECT_EQ(form->C_DESCONTO->text(), QStringLiteral("0,10"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("0,90"));
    EXPECT_TRUE(activityLog(oper).contains(QStringLiteral("Excluiram o Produto: 2  CANETA")));
    // The temporary limit lasts as long as the sale has items.
    EXPECT_EQ(shell::session().aut_limite_desc, 30);

    responder->answers({ui::Answer::No});
    form->ExcluirProduto1Click();
    EXPECT_EQ(itens().recordCount(), 1);
    responder->answers({ui::Answer::Yes});
    form->ExcluirProduto1Click();
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->ED_DESC->text(), QStringLiteral("0"));
    // A header in Insert state is a sale being built. Leaving that state is what lets the next
    // item begin a new sale.
    EXPECT_NE(dm->CDS_VENDASMESTRE->state(), db::DataSetState::Insert);
    EXPECT_EQ(shell::session().aut_limite_desc, 0);
    EXPECT_EQ(shell::session().aut_alt_vend, 0);

    // A new sale draws a new number.
    sell(*form, QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(dm->CDS_VENDASMESTRE->state(), db::DataSetState::Insert);
    responder->answers({ui::Answer::Yes});
    // Dropping the whole sale also closes the item dataset.
    form->ExcluirtodaaVenda1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Todo o pedido foi cancelado!"));
    EXPECT_FALSE(itens().isActive());
}

TEST_F(CounterSale, ClosingWithASaleBeingBuiltAsksFirst)
{
    product(2, QStringLiteral("CANETA"), 10, 3);
    auto form = open();
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    responder->answers({ui::Answer::No});
    // close() returns false when the operator answers No, and the window and its sale remain.
    // After Yes the dataset is closed, and VENDAS is still empty because the sale existed only in
    // memory.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("ATENÇÃO...\n\nEste Pedido de Venda encontra-se em Edição.")));
    responder->answers({ui::Answer::Yes});
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(dm->CDS_VENDASR->isActive());
    EXPECT_EQ(rowCount("VENDAS"), 0);
}

} // namespace

namespace {

TEST_F(CounterSale, MenuOpenerShowsTheCounterWithTheIdlePicture)
{
    sales::registerSalesOpeners();
    ASSERT_TRUE(shell::hasOpener(QStringLiteral("VENDARPIDA1Click")));
    bool idle = false;
    // The checks run while the window is open, because openWindow returns only after it has
    // closed. The ASSERT leaves just the callback, so idle stays false in that case and the check
    // at the end fails.
    responder->onModal([&idle](QDialog* d) {
        auto* form = qobject_cast<TForm_vendaR*>(d);
        ASSERT_NE(form, nullptr);
        idle = form->Panel_caixalivre->isVisibleTo(form);
        EXPECT_FALSE(form->Btn_confirmar->isEnabled());
    });
    EXPECT_TRUE(shell::openWindow(QStringLiteral("VENDARPIDA1Click")));
    EXPECT_TRUE(idle);
}

} // namespace

namespace {
// Gives the key straight to the form's key table and returns whether it was used. This needs
// neither focus nor an active window; false means that the key passes on.
bool press(ui::Form& f, QKeyCombination key)
{
    QKeyEvent ev(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    return f.keys().handleKey(&ev);
}
} // namespace

TEST_F(CounterSale, KeysThatReachOtherWindows)
{
    int searches = 0;
    auto search = shell::provideOpener(TForm_vendaR::kSearchOpener, [&searches] { ++searches; });
    auto form = open();
    // Typed as real key presses, because the field has to receive the "1" while the "v" is caught
    // on its way and opens the search.
    QTest::keyClicks(form->E_CODPROD, QStringLiteral("1v"));
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(form->E_CODPROD->text(), QStringLiteral("1")); // the "v" itself is not typed

    // F10 passes on until the pre-sale list exists; then it opens it for the counter.
    EXPECT_FALSE(press(*form, QKeyCombination(Qt::Key_F10)));
    int lists = 0;
    auto prevenda = shell::provideOpener(TForm_vendaR::kPrevendaOpener, [&lists] {
        ++lists;
        EXPECT_TRUE(shell::session().venda_pdv.isEmpty());
    });
    // Filled beforehand so that the check inside the opener means something: the window must have
    // emptied it by the time the list opens.
    shell::session().venda_pdv = QStringLiteral("SIM");
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F10)));
    EXPECT_EQ(lists, 1);

    int authorizations = 0;
    // The opener is a global slot and the callback refers to a local counter, so the slot is
    // emptied again before the test ends.
    shell::authorizationOpener() = [&authorizations] { ++authorizations; };
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::CTRL, Qt::Key_F5)));
    shell::authorizationOpener() = nullptr;
    EXPECT_EQ(authorizations, 1);
}

TEST_F(CounterSale, ProductRegisterOfTheCurrentItemAndCodeColumnFont)
{
    product(2, QStringLiteral("CANETA AZUL"), 10, 2.5);
    product(3, QStringLiteral("LAPIS"), 10, 1, QStringLiteral("789000000003"));
    auto form = open();
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    sell(*form, QStringLiteral("3"), QStringLiteral("1"));
    ASSERT_EQ(itens().recordCount(), 2);
    itens().first();
    // Taken from the current record, since that is the product the register must open on.
    const qint64 current = itens().fieldByName(QStringLiteral("CODPROD_VD"))->asInt64();

    shell::session().ac_cadprod = 0;
    shell::session().aut_acesso = 0;
    form->VerCadastroProduto1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));

    // The operator's own right is still 0 here, so it is the temporary one that lets the register
    // open.
    shell::session().aut_acesso = 1; // a temporary authorization is enough
    bool shown = false;
    // The register opens holding only this product and with its search disabled, so the operator
    // cannot move from there to other products. Closing it inside the callback lets the handler
    // below return.
    responder->onModal([&](QDialog* d) {
        auto* cadastro = qobject_cast<TForm_produtos*>(d);
        ASSERT_NE(cadastro, nullptr);
        shown = true;
        EXPECT_FALSE(cadastro->BTN_LOCALIZAR->isEnabled());
        EXPECT_EQ(dm->CDS_PRODUTOS->recordCount(), 1);
        EXPECT_EQ(dm->CDS_PRODUTOS->fieldByName(QStringLiteral("COD_PROD"))->asInt64(), current);
        d->close();
    });
    form->VerCadastroProduto1Click();
    EXPECT_TRUE(shown);
    shell::session().aut_acesso = 0;

    // Asks the grid's model for the font of the first cell, so nothing has to be painted. The
    // product code column is larger and bold, 13 against 11 points, and its title follows with 12
    // against 10.
    auto font = [&form] {
        auto* model = form->DBGrid1->dataModel();
        return model->data(model->index(0, 0), Qt::FontRole).value<QFont>();
    };
    auto title = [&form] {
        return form->DBGrid1->dataModel()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>();
    };
    form->UpDown1->setValue(1);
    EXPECT_EQ(font().pointSize(), 11);
    EXPECT_FALSE(font().bold());
    EXPECT_EQ(title().pointSize(), 10);
    EXPECT_FALSE(title().bold());
    form->UpDown1->setValue(2);
    EXPECT_EQ(font().pointSize(), 13);
    EXPECT_TRUE(font().bold());
    EXPECT_EQ(title().pointSize(), 12);
    EXPECT_TRUE(title().bold());
    // An empty variant means that the column sets no font of its own: the change applies to the
    // first title only.
    EXPECT_EQ(form->DBGrid1->dataModel()->headerData(1, Qt::Horizontal, Qt::FontRole), QVariant());
}

TEST_F(CounterSale, TheWholeProductRegisterFromTheGridNeedsTheRightToTheProducts)
{
    // Declared before the counter window, so it is destroyed after it.
    TForm1 mainWindow;
    int opened = 0;
    auto register_ = shell::provideOpener(QStringLiteral("PRODUTO1Click"), [&opened] { ++opened; });
    auto form = open();
    QAction* geral = nullptr;
    for (QAction* action : form->PopupMenu1->actions())
        if (action->text() == QStringLiteral("Ver Cadastro Geral de Produtos"))
            geral = action;
    // Without this check a changed menu text would lead to a call through a null pointer and not
    // to a failed test.
    ASSERT_NE(geral, nullptr);

    shell::session().ac_cadprod = 0;
    geral->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
    shell::session().ac_cadprod = 1;
    geral->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(CounterSale, ReprintOnlyOfALoadedConcludedSale)
{
    int prints = 0;
    // The hook is static and outlives the window. The callback refers to a local counter, so the
    // hook is emptied further down.
    TForm_vendaR::reimpressao() = [&prints](TForm_vendaR&) { ++prints; };
    auto form = open();
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F11)));
    EXPECT_TRUE(form->panel_reimprimir->isVisibleTo(form.get()));
    EXPECT_EQ(form->panel_reimprimir->pos(), QPoint(240, 208));

    // The button looks at the session's mark for a concluded sale: 0 gives a message and 1 prints.
    // The count shows that the refused attempts printed nothing.
    shell::session().venda_concluida = 0;
    form->Button11Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem nenhuma consulta de vendas na tela no momento "
                             "para solicitar Reimpressão!"));
    shell::session().venda_concluida = 1;
    form->Button11Click();
    EXPECT_EQ(prints, 1);
    // A visible service panel marks the sale as one from a service order, and this refuses the
    // print even with the mark at 1.
    form->Panel_ProdServ->show();
    form->Button11Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse pedido veio de um ORDEM DE SERVIÇO.")));
    EXPECT_EQ(prints, 1);
    form->Image3->click();
    EXPECT_FALSE(form->panel_reimprimir->isVisibleTo(form.get()));
    shell::session().venda_concluida = 0;
    TForm_vendaR::reimpressao() = nullptr;
    form->Panel_ProdServ->hide();

    // The panel goes with its sale: when another begins, and when the sale leaves the screen.
    product(2, QStringLiteral("CANETA"), 10, 3);
    // The panel is opened again before each of the two ways it must disappear, the first item of a
    // new sale and limparVenda; otherwise the second check would pass on a panel that was already
    // hidden.
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F11)));
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_FALSE(form->panel_reimprimir->isVisibleTo(form.get())) << "a new sale began";
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F11)));
    form->limparVenda();
    EXPECT_FALSE(form->panel_reimprimir->isVisibleTo(form.get())) << "the sale left the screen";
}

TEST_F(CounterSale, ATemporaryPriceRightUnlocksThePriceAtOnce)
{
    product(2, QStringLiteral("CANETA"), 10, 3);
    auto form = open();
    form->E_CODPROD->setText(QStringLiteral("2"));
    form->E_CODPRODExit();
    ASSERT_TRUE(form->C_PRECO->isReadOnly()) << "the operator has no price-change right";
    // A supervisor with the right authorizes (Ctrl+F5).
    shell::authorizationOpener() = [] { shell::session().aut_alt_vend = 1; };
    // The field was locked by the lookup above. It must open as soon as the authorization returns,
    // without the code being entered again.
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::CTRL, Qt::Key_F5)));
    shell::authorizationOpener() = nullptr;
    EXPECT_FALSE(form->C_PRECO->isReadOnly());
    form->C_PRECO->setText(QStringLiteral("2,50"));
    form->E_QUANT->setText(QStringLiteral("1"));
    form->BitBtn2Click();
    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(field("VLR_VD"), 2.5);
    // The right was lent to that sale only.
    form->limparVenda();
    // Clearing the sale takes the right away, and the next lookup locks the price again.
    EXPECT_EQ(shell::session().aut_alt_vend, 0);
    form->E_CODPROD->setText(QStringLiteral("2"));
    form->E_CODPRODExit();
    EXPECT_TRUE(form->C_PRECO->isReadOnly());
}

// F9 writes to two places: for a sale being built the address goes into the header record, and for
// a stored sale it goes into the table as well.
TEST_F(CounterSale, DeliveryAddressOfTheSaleBeingBuiltAndOfAStoredSale)
{
    product(2, QStringLiteral("CANETA AZUL"), 10, 2.5);
    auto form = open();
    // With the header dataset closed there is no sale to hold an address, so F9 only gives the
    // message.
    dm->CDS_VENDASMESTRE->close();
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F9)));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há pedido de venda Ativo!"));

    // Prepares the answer for the next F9, so it is called before the key. The address is captured
    // by value because the callback runs after this call has returned.
    auto type = [this](const QString& address, bool confirm) {
        responder->onModal([address, confirm](QDialog* d) {
            auto* troca = qobject_cast<TForm_troca*>(d);
            ASSERT_NE(troca, nullptr);
            EXPECT_EQ(troca->windowTitle(),
                      QStringLiteral("QUIRANOVA - ENDEREÇO PARA ENTREGA DIFERENTE DO CADASTRADO"));
            EXPECT_TRUE(troca->Panel_end_entrega->isVisibleTo(troca));
            troca->Memo1->setPlainText(address);
            (confirm ? troca->btn_confirma : troca->btn_cancelar)->click();
        });
    };
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    type(QStringLiteral("RUA DAS FLORES, 10\nFONE 5555"), true);
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F9)));
    auto endereco = [this] { return dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("END_ENTREGA_VEN"))->asString(); };
    EXPECT_EQ(endereco(), QStringLiteral("RUA DAS FLORES, 10\nFONE 5555"));
    type(QStringLiteral("OUTRA"), false); // Cancelar keeps the address
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F9)));
    EXPECT_EQ(endereco(), QStringLiteral("RUA DAS FLORES, 10\nFONE 5555"));
    form->ExcluirtodaaVenda1Click();

    // A stored sale gets the address in the table.
    execute(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, TIPO_VEN, STATUS_VEN, DATA_VEN, VLR_TOTAL_VEN)"
                           " VALUES (500, 'Produtos', 'CONCLUIDA', CURRENT_DATE, 10)"));
    // Brings the stored sale into the header dataset, which F9 needs to be active.
    form->carregarVenda(500);
    ASSERT_TRUE(dm->CDS_VENDASMESTRE->isActive());
    type(QStringLiteral("AV. CENTRAL, 5"), true);
    EXPECT_TRUE(press(*form, QKeyCombination(Qt::Key_F9)));
    // Reads the table with a query of its own, because the dataset alone could show the new
    // address without the row having changed.
    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT END_ENTREGA_VEN FROM VENDAS WHERE AUTOCOD_VEN = 500"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("AV. CENTRAL, 5"));
    EXPECT_EQ(endereco(), QStringLiteral("AV. CENTRAL, 5"));
}
