// The full-screen point of sale on real widgets: sales driven by keys, the
// kilo mode, fetched pre-sales, the cash drawer's logins, and every way a
// sale ends leaving the next one with its own items only.

#include "data/unt_mod.h"
#include "platform/base/user_settings.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/test_responder.h"
#include "product_row.h"
#include "sales/closing_openers.h"
#include "sales/item_inclusion.h"
#include "sales/pdv_rules.h"
#include "sales/presale_fetch.h"
#include "sales/sale_items.h"
#include "sales/sale_sql.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_pdv.h"
#include "shell/authorization_door.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/cells_as_qt.h"
#include "support/event_counter.h"
#include "support/on_screen.h"
#include "support/window/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace pdv = sales::pdv;

// Gives each test two operators with different price rights, five products chosen for their units,
// prices and stock, and a stored pre-sale. The helpers drive the window by keys and answer its
// dialogs through the responder, so the tests read much like a cashier's work.
class PointOfSale : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Cleared before registering: the other way round, the closing's own openers would be
        // lost.
        shell::clearOpeners();
        sales::registerClosingOpeners();
        ana = addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 2, 5);
        bia = addOperator(QStringLiteral("BIA"), QStringLiteral("y"), 3, 5);
        // PERM_ALT_VEND decides whether the price field can be edited; the two operators differ in
        // it so that a change of login shows on the screen.
        exec(QStringLiteral("UPDATE OPERADOR SET PERM_ALT_VEND = 1 WHERE CODIGO = %1").arg(ana));
        exec(QStringLiteral("UPDATE OPERADOR SET PERM_ALT_VEND = 0 WHERE CODIGO = %1").arg(bia));
        workAs(ana, QStringLiteral("ANA"), 2);
        // Below the 10 % of the pre-sale, which therefore cannot be concluded without an
        // authorization.
        shell::session().limite_desc = 5;
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        shell::settings().est_zero = 0;
        product(1, QStringLiteral("CADERNO"), 100, 10, QStringLiteral("UN"), QStringLiteral("7891234567895"));
        product(2, QStringLiteral("LAPIS"), 100, 2, QStringLiteral("UN"));
        // The unit KG makes the screen wait for a weight or a price instead of including the item
        // at once.
        product(3, QStringLiteral("QUEIJO MINAS"), 50, 10, QStringLiteral("KG"));
        // Sold by the kilo at price 0: there is no kilo price to divide by.
        product(4, QStringLiteral("FEIJAO A GRANEL"), 50, 0, QStringLiteral("KG"));
        product(5, QStringLiteral("BRINDE"), 10, 0, QStringLiteral("UN"));
        // A pre-sale of two pencils at 10 % off.
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, CODVENDOR_VEN, TIPO_VEN,"
                            " FORM_PG_VEN, MEIO_PAGTO_VEN, VLR_ENT_VEN, IND_DESC_VEN, VLR_DES_VEN, VLR_TOTAL_VEN,"
                            " ID_CAIXA_VEN, MODO_VEN, STATUS_VEN) VALUES (400, 400, CURRENT_DATE, 0, 0, 'Produtos',"
                            " 'A VISTA', 'Dinheiro', 0, 10, 0.4, 3.6, 0, 'VAR', 'PRE-VENDA')"));
        // The row belongs to the pre-sale through COD_VD = 400: 2 x 2,00 = 4,00, which the 10 %
        // above brings to 3,60. Being inserted directly, it leaves the stock of product 2 at 100.
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ)"
                            " VALUES (400, 400, 2, 2, 2, 4, 'S')"));
    }
    void TearDown() override
    {
        // These hooks are static and outlive the test; one left set would run a lambda of a
        // finished test in the next one.
        TForm_fechaVenda::concluirVenda() = nullptr;
        shell::loginOpener() = nullptr;
        shell::authorizationOpener() = nullptr;
        shell::clearOpeners();
        WindowTest::TearDown();
    }
    void product(int cod, const QString& nome, double estoque, double preco, const QString& und,
                 const QString& barra = {})
    {
        // The last two prices are 80 % of the first two, so a product at 10,00 costs 8,00 in
        // wholesale.
        salestest::addProduct(dm->CONEX, {cod, nome, estoque, preco, preco, preco * 0.8, preco * 0.8, barra, und});
    }
    std::unique_ptr<TForm_PDV> open()
    {
        auto form = openWindow<TForm_PDV>();
        form->activateWindow();
        // The tests send keys to the focused widget and check where the focus went, which is
        // reliable just in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    static void key(TForm_PDV& form, QKeyCombination k)
    {
        // Sent to the field with the focus, as a real key would be, so the field's own handling
        // comes first; the form gets it when nothing has the focus.
        QWidget* to = form.focusWidget() ? form.focusWidget() : &form;
        QTest::keyClick(to, k.key(), k.keyboardModifiers());
    }
    // Typed or scanned into the code field, then Enter.
    static void scan(TForm_PDV& form, const QString& code)
    {
        // An ASSERT in a helper leaves the helper and not the test: with the focus elsewhere
        // nothing is typed and the test goes on to its own checks.
        ASSERT_EQ(form.focusWidget(), form.C_CODIGO);
        // Keys are added to what the field already holds, which is why tests clear it before some
        // scans.
        QTest::keyClicks(form.C_CODIGO, code);
        QTest::keyClick(form.C_CODIGO, Qt::Key_Return);
    }
    static void type(QLineEdit* field, const QString& text)
    {
        // Emptied and filled by keys, not by setText, so the field sees an edit by the user, as
        // the price and quantity fields need to recalculate each other.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // F8, and the real closing concludes in cash.
    void concludeInCash(TForm_PDV& form)
    {
        // Set before F8 is sent: the closing is modal, so the key call returns after the dialog
        // has ended, and this handler is what ends it.
        responder->onModal([](QDialog* d) {
            auto* closing = qobject_cast<TForm_fechaVenda*>(d);
            ASSERT_NE(closing, nullptr);
            closing->Btn_concluirClick();
        });
        key(form, Qt::Key_F8);
        // A failure here leaves just this helper, so callers that go on to use the sale check
        // HasFatalFailure() first.
        ASSERT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    }
    // The login of the cash drawer: `codigo` logs in, 0 fails.
    void loginAs(int codigo, const QString& nome)
    {
        // With code 0 the session is left as it was, which is how the window recognises a failed
        // login.
        shell::loginOpener() = [codigo, nome] {
            // The window must say what the login is for before asking for it.
            EXPECT_EQ(DM->acao, QStringLiteral("Abrir_Fechar_pdv"));
            if (codigo != 0) {
                shell::session().cod_oper = codigo;
                shell::session().nome_oper = nome;
            }
        };
    }
    double stock(int cod)
    {
        return scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = %1").arg(cod));
    }
    // The items live in the data module and not in the window, so what one sale leaves there would
    // reach the next sale or the next window.
    db::ClientDataSet& itens() { return *dm->CDS_VENDASR; }
    // Reads the current row, which after an inclusion is the item just added.
    double item(const char* name) { return itens().fieldByName(QString::fromLatin1(name))->asFloat(); }
    int ana = 0, bia = 0;
};

} // namespace

// Goes through a whole sale with the keyboard, checks what was stored, then makes a second one on
// the same window to show that nothing of the first is left.
TEST_F(PointOfSale, ASaleByKeysAloneFromScanToCommitThenTheNextOneApart)
{
    auto form = open();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaLivre);
    // Light yellow on the dark panel from the start, as every later "CAIXA LIVRE".
    EXPECT_EQ(form->LBL_CAIXALIVRE->palette().color(QPalette::WindowText), QColor(255, 255, 128));
    EXPECT_FALSE(form->Btn_confirmar->isEnabled());
    EXPECT_FALSE(form->ComboBox1->isEnabled());
    // The payment is already set to cash before there is a sale.
    EXPECT_EQ(form->handOver().pagamento, QStringLiteral("0-Dinheiro"));

    // A scanned bar code with a price goes in at once.
    scan(*form, QStringLiteral("7891234567895"));
    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(form->LBL_NOMEPROD->text(), QStringLiteral("CADERNO"));
    EXPECT_EQ(form->LBL_NOMEPROD->font().pointSize(), 50);
    EXPECT_EQ(form->LBL_TOTALPROD->text(), QStringLiteral("R$ 10,00"));
    EXPECT_TRUE(form->C_CODIGO->text().isEmpty());
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kProximoProduto);

    // Letters never reach the code; F3 takes a quantity first and returns to the code.
    QTest::keyClicks(form->C_CODIGO, QStringLiteral("a"));
    EXPECT_TRUE(form->C_CODIGO->text().isEmpty());
    key(*form, Qt::Key_F3);
    // The first F3 moves to the quantity, the second takes it and goes back to the code, where the
    // next scan uses it.
    ASSERT_EQ(form->focusWidget(), form->C_QUANT);
    QTest::keyClicks(form->C_QUANT, QStringLiteral("3"));
    key(*form, Qt::Key_F3);
    scan(*form, QStringLiteral("2"));
    ASSERT_EQ(itens().recordCount(), 2);
    EXPECT_EQ(item("QT_VD"), 3);
    // 1 x 10,00 + 3 x 2,00 = 16,00.
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("16,00"));
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 16,00"));
    // Kept now, because the field will show another number once the next sale starts.
    const QString numero = form->E_COD_VENDA->text();
    EXPECT_EQ(dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("MODO_VEN"))->asString(), QStringLiteral("VAR"));

    // Esc goes to the discount; F8 confirms and the closing starts at once.
    key(*form, Qt::Key_Escape);
    EXPECT_EQ(form->focusWidget(), form->ED_DESC);
    concludeInCash(*form);
    // The helper's ASSERT does not stop this test; without the check the queries below would run
    // on a sale that was not concluded.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS WHERE AUTOCOD_VEN = %1").arg(numero)), 16);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD = %1").arg(numero)), 2);
    EXPECT_EQ(stock(1), 99);
    // 100 - 3 = 97, so the quantity taken with F3 reached the stock too.
    EXPECT_EQ(stock(2), 97);
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaLivre);
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));
    EXPECT_TRUE(form->LBL_NOMEPROD->text().isEmpty());
    EXPECT_FALSE(form->Btn_confirmar->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->C_CODIGO);
    // The mark of a sale in progress at the point of sale must be gone from the session once the
    // sale ends.
    EXPECT_TRUE(shell::session().venda_pdv.isEmpty());

    // The next sale on the same screen holds only its own item.
    scan(*form, QStringLiteral("2"));
    ASSERT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 2,00"));
    const QString segunda = form->E_COD_VENDA->text();
    EXPECT_NE(segunda, numero);
    concludeInCash(*form);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD = %1").arg(segunda)), 1);
    // 97 - 1 = 96: the first sale's three pencils are not taken again.
    EXPECT_EQ(stock(2), 96);
}

// Covers codes that are refused, and the timer that wipes the last product off the display while
// its item stays in the sale.
TEST_F(PointOfSale, LookupRefusalsAndTheDisplayCountdown)
{
    auto form = open();
    scan(*form, QStringLiteral("999"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe produto com esse código"));
    EXPECT_TRUE(form->C_CODIGO->text().isEmpty());
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("0,00"));

    // Changed with the window already open, so the lookup has to read the stock at the time of the
    // scan.
    exec(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = 0 WHERE COD_PROD = 2"));
    form->C_CODIGO->clear();
    scan(*form, QStringLiteral("2"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("AVISO:")));
    // A dataset never opened and one open without rows both count as no item.
    EXPECT_FALSE(itens().isActive() && !itens().isEmpty());

    form->C_CODIGO->clear();
    scan(*form, QStringLiteral("1"));
    ASSERT_EQ(itens().recordCount(), 1);
    // The timer's handler is called directly instead of waiting. Eight ticks leave the name on
    // screen and the ninth clears it.
    for (int tick = 0; tick < 8; ++tick)
        form->Timer1Timer();
    EXPECT_EQ(form->LBL_NOMEPROD->text(), QStringLiteral("CADERNO"));
    form->Timer1Timer();
    EXPECT_TRUE(form->LBL_NOMEPROD->text().isEmpty());
    EXPECT_EQ(form->LBL_TOTALPROD->text(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(form->C_QUANT->text(), QStringLiteral("0"));

    // A refused code takes the product on screen off; a found one replaces it at quantity 1.
    for (const QString& refused : {QStringLiteral("999"), QStringLiteral("2")}) {
        // The two refusals differ: 999 does not exist, and 2 exists but its stock was set to 0
        // above.
        SCOPED_TRACE(refused.toStdString());
        form->C_CODIGO->clear();
        scan(*form, QStringLiteral("1"));
        ASSERT_EQ(form->LBL_NOMEPROD->text(), QStringLiteral("CADERNO"));
        EXPECT_EQ(form->C_QUANT->text(), QStringLiteral("1"));
        form->C_CODIGO->clear();
        scan(*form, refused);
        EXPECT_TRUE(form->LBL_NOMEPROD->text().isEmpty());
        EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("0,00"));
        EXPECT_EQ(form->C_QUANT->text(), QStringLiteral("0"));
        EXPECT_EQ(form->LBL_TOTALPROD->text(), QStringLiteral("R$ 0,00"));
    }
    // Product 1 went in three times, once before the loop and once in each of its two rounds: 3 x
    // 10,00. The refused codes added nothing.
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("30,00"));
}

// For products sold by the kilo, price and quantity are two views of one weighing, and the item
// goes in after both fields are confirmed.
TEST_F(PointOfSale, KiloItemsAndAPriceTypedForAZeroPrice)
{
    auto form = open();
    // 10,00 the kilo: the quantity gives the price, the price gives the quantity.
    scan(*form, QStringLiteral("3"));
    EXPECT_EQ(form->focusWidget(), form->C_PRECO);
    EXPECT_TRUE(form->entrada_preco);
    EXPECT_FALSE(itens().isActive() && !itens().isEmpty()) << "waits for the weight";
    key(*form, Qt::Key_Return);
    ASSERT_EQ(form->focusWidget(), form->C_QUANT);
    type(form->C_QUANT, QStringLiteral("1,5"));
    // 1,5 kg x 10,00 = 15,00, recalculated while the quantity is typed.
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("15,00"));
    key(*form, Qt::Key_Return);
    ASSERT_EQ(itens().recordCount(), 1);
    // The row keeps the price of the kilo, 10, as its unit price; the 15 shown in the price field
    // goes to the total.
    EXPECT_EQ(item("VLR_VD"), 10);
    EXPECT_EQ(item("TOTAL_VD"), 15);
    EXPECT_EQ(item("QT_VD"), 1.5);

    form->C_QUANT->setText(QStringLiteral("0"));
    scan(*form, QStringLiteral("3"));
    type(form->C_PRECO, QStringLiteral("7,50"));
    // 7,50 / 10,00 = 0,75 kg.
    EXPECT_EQ(form->C_QUANT->text(), QStringLiteral("0,75"));
    // The first Enter confirms the price and moves to the quantity, the second includes the item.
    key(*form, Qt::Key_Return);
    key(*form, Qt::Key_Return);
    ASSERT_EQ(itens().recordCount(), 2);
    EXPECT_EQ(item("QT_VD"), 0.75);
    EXPECT_EQ(item("TOTAL_VD"), 7.5);

    // A kilo product priced 0: a plain price entry, no division by zero.
    scan(*form, QStringLiteral("4"));
    ASSERT_EQ(form->focusWidget(), form->C_PRECO);
    // With no kilo price the typed amount is the price itself and the quantity becomes 1, so 4,00
    // is both unit price and total.
    EXPECT_FALSE(form->preco_kg > base::Currency());
    type(form->C_PRECO, QStringLiteral("4,00"));
    EXPECT_EQ(form->C_QUANT->text(), QStringLiteral("1"));
    key(*form, Qt::Key_Return);
    key(*form, Qt::Key_Return);
    ASSERT_EQ(itens().recordCount(), 3);
    EXPECT_EQ(item("VLR_VD"), 4);
    EXPECT_EQ(item("TOTAL_VD"), 4);
    // 15,00 + 7,50 + 4,00 = 26,50.
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 26,50"));

    // While the price waits, F3 ("F3-Quantidade") takes the weight instead.
    scan(*form, QStringLiteral("3"));
    ASSERT_EQ(form->focusWidget(), form->C_PRECO);
    key(*form, Qt::Key_F3);
    ASSERT_EQ(form->focusWidget(), form->C_QUANT);
    QTest::keyClicks(form->C_QUANT, QStringLiteral("0,5"));
    EXPECT_EQ(form->C_PRECO->text(), QStringLiteral("5,00"));
    // Here F3 finishes the weighing: it includes the item, 0,5 x 10,00 = 5,00, and returns to the
    // code without an Enter.
    key(*form, Qt::Key_F3);
    ASSERT_EQ(itens().recordCount(), 4);
    EXPECT_EQ(item("QT_VD"), 0.5);
    EXPECT_EQ(item("TOTAL_VD"), 5);
    EXPECT_EQ(form->focusWidget(), form->C_CODIGO);
}

// Fetches a pre-sale through the list, is refused for its discount, and concludes it after an
// authorization.
TEST_F(PointOfSale, AFetchedPresaleOverTheLimitNeedsAnAuthorization)
{
    int listas = 0;
    // Plays the part of the list window: it counts its openings and delivers the chosen row at
    // once.
    auto lista = shell::provideOpener(QStringLiteral("Form_prevenda"), [&listas] {
        ++listas;
        // The session has to be marked before the list opens, since the list can read it from then
        // on.
        EXPECT_EQ(shell::session().venda_pdv, QStringLiteral("SIM"));
        // Just the sale's key is delivered; the items, the discount and the total come from the
        // database.
        shell::pick::deliver(sales::presale::fetchTag(true),
                             shell::pick::PickedRow({{QStringLiteral("AUTOCOD_VEN"), QStringLiteral("400")}}));
    });
    auto form = open();
    key(*form, Qt::Key_F10);
    EXPECT_EQ(listas, 1);
    ASSERT_EQ(itens().recordCount(), 1);
    // 4,00 less 10 % is 3,60.
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 3,60"));
    EXPECT_EQ(form->ED_DESC->text(), QStringLiteral("10"));
    EXPECT_EQ(form->E_COD_VENDA->text(), QStringLiteral("400"));
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kProximoProduto);
    EXPECT_TRUE(form->Btn_confirmar->isEnabled());

    // 10 % is above the operator's 5 %.
    key(*form, Qt::Key_F8);
    EXPECT_EQ(responder->lastMessage().text, sales::discountRefusal(QStringLiteral("10")));
    // The authorization leaves its limit in the session: 10 is exactly the discount asked for, and
    // that is enough.
    shell::authorizationOpener() = [] { shell::session().aut_limite_desc = 10; };
    key(*form, Qt::CTRL | Qt::Key_F5);
    concludeInCash(*form);
    if (HasFatalFailure())
        return;
    // The pre-sale itself becomes the sale under the same number, so its status has to change or
    // it could be fetched again.
    EXPECT_NE(text(QStringLiteral("SELECT STATUS_VEN FROM VENDAS WHERE AUTOCOD_VEN = 400")),
              QStringLiteral("PRE-VENDA"));
    // The two pencils leave the stock now, 100 - 2, and not when the pre-sale was stored.
    EXPECT_EQ(stock(2), 98);
    EXPECT_FALSE(itens().isActive() && !itens().isEmpty());
}

// F5 both closes and opens the cash. Closing logs the operator off; opening asks for a login and
// reads that operator's rights.
TEST_F(PointOfSale, TheCashClosesLoggingOffAndAnotherOperatorOpensItWithHisOwnRights)
{
    auto form = open();
    EXPECT_FALSE(form->C_PRECO->isReadOnly()) << "ANA may change prices";

    // Not with a sale on the screen.
    scan(*form, QStringLiteral("2"));
    key(*form, Qt::Key_F5);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Existe dados de compras na Tela. Não será possível Fechar"));
    // F4 asks before it cancels the sale, so the answer is queued before the key.
    responder->answers({ui::Answer::Yes});
    key(*form, Qt::Key_F4);
    ASSERT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaLivre);

    key(*form, Qt::Key_F5);
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaFechado);
    // Code 0 means that nobody is logged in.
    EXPECT_EQ(shell::session().cod_oper, 0);
    EXPECT_TRUE(form->LBL_OPERADOR->text().isEmpty());
    EXPECT_FALSE(form->C_CODIGO->isVisibleTo(form.get()));
    EXPECT_TRUE(form->IMG_FUNDO_FECHADO->isVisibleTo(form.get()));

    // Leaving a closed cash needs a login; a failed one keeps the window open.
    loginAs(0, {});
    key(*form, Qt::Key_F2);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("O PDV ENCONTRA-SE COM STATUS DE")));
    EXPECT_TRUE(form->isVisible());
    // The failing login set above is still in place, so this F5 tries to open the cash and cannot.
    key(*form, Qt::Key_F5);
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaFechado) << "a failed login leaves it closed";

    loginAs(bia, QStringLiteral("BIA"));
    key(*form, Qt::Key_F5);
    EXPECT_EQ(form->LBL_CAIXALIVRE->text(), pdv::kCaixaLivre);
    EXPECT_EQ(form->LBL_OPERADOR->text(), QStringLiteral("BIA"));
    EXPECT_TRUE(form->C_CODIGO->isVisibleTo(form.get()));
    EXPECT_EQ(form->focusWidget(), form->C_CODIGO);
    // The rights are read at each login: BIA has PERM_ALT_VEND = 0, so the field that ANA could
    // edit is now locked.
    EXPECT_TRUE(form->C_PRECO->isReadOnly()) << "BIA's rights, not ANA's";

    // And back: ANA gets her right again.
    key(*form, Qt::Key_F5);
    loginAs(ana, QStringLiteral("ANA"));
    key(*form, Qt::Key_F5);
    EXPECT_FALSE(form->C_PRECO->isReadOnly());
    scan(*form, QStringLiteral("1"));
    concludeInCash(*form);
    // The cash entry must carry the operator logged in at the time of the sale, ANA, after two
    // changes of login.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(COD_OPER) FROM CAIXA")), ana);
}

// Closes the closing dialog without concluding and goes on with the same sale, to show that the
// stock limit still applies to items added afterwards.
TEST_F(PointOfSale, AClosingLeftWithoutASaleKeepsTheStockChecks)
{
    auto form = open();
    scan(*form, QStringLiteral("1"));
    ASSERT_EQ(itens().recordCount(), 1);
    // Closing the dialog instead of pressing its button is how the cashier returns to the sale.
    responder->onModal([](QDialog* d) {
        ASSERT_NE(qobject_cast<TForm_fechaVenda*>(d), nullptr);
        d->close();
    });
    key(*form, Qt::Key_F8);
    ASSERT_TRUE(form->Btn_confirmar->isEnabled());

    // One more item, beyond its stock.
    form->activateWindow();
    // The closing had taken the activation, and the keys below need the window to have it back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->C_CODIGO->setFocus();
    key(*form, Qt::Key_F3);
    ASSERT_EQ(form->focusWidget(), form->C_QUANT);
    // One more than the 100 in stock of product 2.
    QTest::keyClicks(form->C_QUANT, QStringLiteral("101"));
    key(*form, Qt::Key_F3);
    scan(*form, QStringLiteral("2"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Só existe [ 100 ] no estoque")));
    EXPECT_EQ(itens().recordCount(), 1);
}

// Runs one round for each way a sale can end, then starts another sale in the same window; an item
// left over would show in its count and subtotal.
TEST_F(PointOfSale, EveryWayASaleEndsLeavesTheItemsEmpty)
{
    // A round begins with a fetched pre-sale or with a scan, depending on fetched, and end carries
    // it to its finish.
    struct Way {
        const char* name;
        bool fetched;
        std::function<void(TForm_PDV&)> end;
    };
    const auto f4 = [this](TForm_PDV& f) {
        responder->answers({ui::Answer::Yes});
        key(f, Qt::Key_F4);
    };
    const Way ways[] = {
        {"committed", false, [this](TForm_PDV& f) { concludeInCash(f); }},
        {"cancelled with F4", false, f4},
        {"last item removed", false,
         [this](TForm_PDV& f) {
             responder->answers({ui::Answer::Yes});
             f.ExcluirProduto1Click();
             EXPECT_EQ(f.LBL_CAIXALIVRE->text(), pdv::kCaixaLivre);
             EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
             EXPECT_FALSE(f.Btn_confirmar->isEnabled());
         }},
        {"closing left, then F4", false,
         [this, f4](TForm_PDV& f) {
             // Runs while the F8 below is still waiting for the dialog, so the sale is tried with
             // its closing open.
             responder->onModal([&f, this](QDialog* d) {
                 // While the closing is open no item can be added.
                 f.C_CODIGO->setText(QStringLiteral("2"));
                 f.IncluirProduto();
                 EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Você está tentando incluir")));
                 d->close();
             });
             key(f, Qt::Key_F8);
             EXPECT_TRUE(f.Btn_confirmar->isEnabled()) << "F8 may open the closing again";
             // Takes out the 2 that the handler wrote into the field; the refused inclusion is not
             // to mix with the next scan.
             f.C_CODIGO->clear();
             f4(f);
         }},
        {"fetched pre-sale cancelled", true, f4},
        {"fetched pre-sale committed", true,
         [this](TForm_PDV& f) {
             // Set directly, without the authorization window, which has a test of its own.
             shell::session().aut_limite_desc = 10; // its 10 % off
             concludeInCash(f);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The round that commits the pre-sale changes its status, so it is put back before each
        // round.
        exec(QStringLiteral("UPDATE VENDAS SET STATUS_VEN = 'PRE-VENDA' WHERE AUTOCOD_VEN = 400"));
        // A new window each round, over the same data module, so leftovers from the round before
        // would show as well.
        auto form = open();
        if (way.fetched)
            form->carregarPrevenda(400);
        else
            scan(*form, QStringLiteral("1"));
        ASSERT_EQ(itens().recordCount(), 1);
        way.end(*form);
        // Conclusion failures inside end() return to this point, and the checks below would then
        // say nothing useful.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 0,00"));
        form->C_CODIGO->clear();
        form->C_CODIGO->setFocus();
        scan(*form, QStringLiteral("2"));
        ASSERT_EQ(itens().recordCount(), 1);
        EXPECT_EQ(itens().fieldByName(QStringLiteral("CODPROD_VD"))->asInteger(), 2);
        // 1 x 2,00. The 10,00 of the scanned product or the pencils of the pre-sale would raise
        // it.
        EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("2,00"));
        // This sale is still open, so leaving the window asks for confirmation.
        responder->answers({ui::Answer::Yes});
        form->close();
        // Leaving closes the shared items dataset, so the next window does not find it open.
        EXPECT_FALSE(itens().isActive());
    }
}

// Counts layout requests to show that a scan changes texts without moving anything, and that
// closing and reopening the cash brings the layout back as it was.
TEST_F(PointOfSale, AScanRepaintsItsLabelsWithoutLayingTheScreenOutAgain)
{
    qn::test::EventCounter passes(QEvent::LayoutRequest);
    const auto layOut = [&passes] {
        passes.count = 0;
        // Delivers the requests waiting in the queue at this moment, so the count tells how many
        // the last action had posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return passes.count;
    };
    // A layout pass may ask for another until the screen is settled.
    const auto settle = [&layOut] {
        // The condition does the work and the body stays empty: it stops at the first pass with no
        // request, or after five, so a layout that never settles cannot hang the test.
        for (int i = 0; i < 5 && layOut() > 0; ++i) {
        }
    };
    // Installed on the application, the counter sees the requests of all its widgets, whichever
    // window they belong to.
    qApp->installEventFilter(&passes);
    auto form = open();
    scan(*form, QStringLiteral("7891234567895"));
    settle();
    const QRect total = form->LBL_TOTAL->geometry();

    // A new name, item total, subtotal and total.
    scan(*form, QStringLiteral("2"));
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("R$ 12,00"));
    // Four labels changed, yet no request was posted. The total's geometry is compared as well, in
    // case it was moved without one.
    EXPECT_EQ(layOut(), 0);
    EXPECT_EQ(form->LBL_TOTAL->geometry(), total);

    // With the cash closed the totals are laid out without the hidden fields;
    // opened again, the screen is as it was.
    responder->answers({ui::Answer::Yes});
    // The sale is cancelled first, because F5 refuses to close the cash with items on screen.
    key(*form, Qt::Key_F4);
    key(*form, Qt::Key_F5);
    settle();
    // Shows that closing really changed the layout; otherwise the equality after reopening would
    // prove nothing.
    EXPECT_NE(form->LBL_TOTAL->width(), total.width());
    loginAs(ana, QStringLiteral("ANA"));
    key(*form, Qt::Key_F5);
    settle();
    EXPECT_EQ(form->LBL_TOTAL->geometry(), total);
    qApp->removeEventFilter(&passes);
}

// Compares what partial repaints left on the screen with a picture painted afresh, after each
// change of state in both the sale and its closing.
TEST_F(PointOfSale, BothScreensShowAfterEachPaintWhatAWholePaintShows)
{
    // Puts the cursor's blink time back even if an assertion leaves the test early, since the
    // setting belongs to the whole application.
    const auto blinking =
        qScopeGuard([flash = QApplication::cursorFlashTime()] { QApplication::setCursorFlashTime(flash); });
    // With 0 the text cursor does not blink, which could otherwise make two pictures of the same
    // screen differ.
    QApplication::setCursorFlashTime(0);
    // A long name followed by a short one would leave its tail behind if the label repainted too
    // small an area.
    product(6, QStringLiteral("CANETA ESFEROGRAFICA AZUL DE PONTA MEDIA CAIXA COM CINQUENTA UNIDADES"), 10, 1,
            QStringLiteral("UN"));
    auto form = open();
    // The clock would tick between the two pictures.
    const auto same = [&form](QWidget& window) {
        // Stopped before each comparison and not once for the test, so the clock is still even if
        // something started it in between.
        form->Timer1->stop();
        return qn::test::screenAgainstFresh(window).differingPixels;
    };
    EXPECT_EQ(same(*form), 0);
    // Names long and short, totals growing, the state changing colour.
    for (const char* code : {"7891234567895", "6", "2"}) {
        scan(*form, QString::fromLatin1(code));
        EXPECT_EQ(same(*form), 0) << code;
    }
    // Stays -1 if the closing never opens, so the check for 0 below fails then too.
    int closingDiffers = -1;
    responder->onModal([&](QDialog* d) {
        // Compared inside the handler, the one moment at which the closing is on screen, and
        // before concluding it.
        closingDiffers = same(*d);
        qobject_cast<TForm_fechaVenda*>(d)->Btn_concluirClick();
    });
    key(*form, Qt::Key_F8);
    EXPECT_EQ(closingDiffers, 0);
    EXPECT_EQ(same(*form), 0);
    scan(*form, QStringLiteral("2"));
    EXPECT_EQ(same(*form), 0);
    // The cash closed shows its notice over the entry; opened again, the screen as it was.
    responder->answers({ui::Answer::Yes});
    key(*form, Qt::Key_F4);
    key(*form, Qt::Key_F5);
    EXPECT_TRUE(form->caixaFechado());
    EXPECT_EQ(same(*form), 0);
    loginAs(ana, QStringLiteral("ANA"));
    key(*form, Qt::Key_F5);
    EXPECT_FALSE(form->caixaFechado());
    EXPECT_EQ(same(*form), 0);
}

// Compares the grid's own way of painting cells with Qt's, using a short and a very long product
// name.
TEST_F(PointOfSale, TheItemsGridPaintsItsCellsAsQtDoes)
{
    product(6, QStringLiteral("CANETA ESFEROGRAFICA AZUL DE PONTA MEDIA CAIXA COM CINQUENTA UNIDADES"), 10, 1,
            QStringLiteral("UN"));
    auto form = open();
    for (const char* code : {"7891234567895", "2", "6"})
        scan(*form, QString::fromLatin1(code));
    // Updates still waiting from the scans are delivered first, so the grid is compared in its
    // final state.
    QCoreApplication::sendPostedEvents();
    const auto painted = qn::test::paintCellsAgainstQt(*form->DBGrid1);
    EXPECT_EQ(painted.differingPixels, 0);
    // Without it the test would also pass if no cell had been painted the plain way.
    EXPECT_GT(painted.plainCells, 0);
}

// Each scan repaints only what it changed, over panels that paint
// themselves whole: the screen must still show what a full paint shows.
TEST_F(PointOfSale, TheScreenAfterEachScanIsWhatAFullPaintShows)
{
    const auto blinking =
        qScopeGuard([flash = QApplication::cursorFlashTime()] { QApplication::setCursorFlashTime(flash); });
    QApplication::setCursorFlashTime(0);
    auto form = open();
    form->showNormal();
    // A fixed size in a normal window, so the picture compared does not depend on the screen of
    // the machine.
    form->setGeometry(0, 0, 1366, 768);
    form->Timer1->stop(); // the clock would tick between the two pictures
    for (int i = 0; i < 24; ++i) {
        // One notebook, then two pencils, and so on: 8 and 16 in all, well within the stock of
        // 100, with names and totals changing between scans.
        scan(*form, i % 3 == 0 ? QStringLiteral("7891234567895") : QStringLiteral("2"));
        const auto shown = qn::test::screenAgainstFresh(*form);
        // Stops at the first scan that differs, since the leftovers would spoil the comparisons
        // after it.
        ASSERT_EQ(shown.differingPixels, 0) << "after scan " << i;
    }
}

// KeptItemFields saves looking the fields up for each item, but the fields belong to one opening
// of the dataset; it has to notice a new opening and look again.
TEST_F(PointOfSale, ItemFieldsAreFoundAgainForEachOpeningOfTheItems)
{
    sales::KeptItemFields kept(itens());
    sales::resetSaleItems(itens());
    itens().open();
    // Compares pointers: it must be the field of the current opening and not merely one with the
    // same name.
    EXPECT_EQ(kept.get().codBarra, itens().fieldByName(QStringLiteral("CODBARRA_VD")));
    // A statement without the bar code: no item can be written through the field left over.
    itens().close();
    QString semBarra = sales::sql::saleItems();
    // Depends on the column standing in the statement exactly like this; after a change there the
    // replace would find nothing and the expected exception would not come.
    semBarra.replace(QStringLiteral(", VD.CODBARRA_VD"), QString());
    itens().setCommandText(semBarra);
    itens().open();
    // A column that is gone has to raise an error. Returning the field of the opening before would
    // let an item be written through an object the dataset no longer uses.
    EXPECT_THROW(kept.get(), db::DataSetError);
    sales::resetSaleItems(itens());
    itens().open();
    // After the failure the same object works again, so the error leaves nothing behind.
    EXPECT_EQ(kept.get().codBarra, itens().fieldByName(QStringLiteral("CODBARRA_VD")));
}

// F12 switches to wholesale while the sale has no item; after the first one the mode is fixed,
// because prices already taken would not match it.
TEST_F(PointOfSale, WholesaleIsChosenBeforeTheFirstItem)
{
    auto form = open();
    key(*form, Qt::Key_F12);
    EXPECT_TRUE(form->atacado());
    scan(*form, QStringLiteral("1"));
    ASSERT_EQ(itens().recordCount(), 1);
    // 80 % of the retail price of 10,00.
    EXPECT_EQ(item("VLR_VD"), 8);
    // The mode is stored with the sale: ATA here, VAR in a retail sale.
    EXPECT_EQ(dm->CDS_VENDASMESTRE->fieldByName(QStringLiteral("MODO_VEN"))->asString(), QStringLiteral("ATA"));
    key(*form, Qt::Key_F12);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não é Permitido mudar de VAREJO")));
    EXPECT_TRUE(form->atacado());
    // Leaving with the sale open asks first; No keeps it.
    responder->answers({ui::Answer::No});
    // The No is queued before close(), which asks because an item is still in the sale, and the
    // window has to stay.
    form->close();
    EXPECT_TRUE(form->isVisible());
}

// The size chosen on one window is read again by the next, through the stored setting.
TEST_F(PointOfSale, TheCompanyNameSizeIsKeptForTheNextOpening)
{
    {
        // The inner block destroys this window before the second opens, so the 34 found there
        // cannot come from an object still alive.
        auto form = open();
        form->LBL_NOME_EMPRESADblClick();
        ASSERT_TRUE(form->Panel_Fonte->isVisible());
        // Text that is not a number is refused with a message, and the box goes back to 26 instead
        // of keeping it.
        form->CMB_FONTE_EMP->setCurrentText(QStringLiteral("grande"));
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Falha no tamanho informado!"));
        EXPECT_EQ(form->CMB_FONTE_EMP->currentText(), QStringLiteral("26"));
        form->CMB_FONTE_EMP->setCurrentText(QStringLiteral("34"));
        // A valid size shows on the label at once, before it is confirmed.
        EXPECT_EQ(form->LBL_NOME_EMPRESA->font().pointSize(), 34);
        form->Btn_fonte_confirmar->click();
        EXPECT_FALSE(form->Panel_Fonte->isVisible());
    }
    auto again = open();
    EXPECT_EQ(again->LBL_NOME_EMPRESA->font().pointSize(), 34);
}
