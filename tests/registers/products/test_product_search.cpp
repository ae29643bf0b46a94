// The product search through its window: every search mode over names with
// accents and apostrophes and a long supplier name, the pick into asking
// windows and into the register, prices, and the special stock adjustment.

#include "product_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "registers/products/product_search_openers.h"
#include "registers/products/unt_consprod.h"
#include "registers/products/unt_produtos.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/cells_as_qt.h"
#include "support/report_ink.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using product_search::Mode;
using qn::test::RegisterFixture;

// The apostrophe and the 73 characters are both on purpose: one tests how a search text reaches
// the database, the other whether a name is cut on its way to the grid.
const QString kLongSupplier =
    QStringLiteral("DISTRIBUIDORA D'OESTE DE ALIMENTOS, BEBIDAS E PRODUTOS DE LIMPEZA LTDA ME");

// Gives each test four products and an open search window over them. A test sets a mode and text
// or calls a handler, then reads the result from the window's dataset CDS_PESQPROD, its labels, or
// the database. Two products belong to the long supplier and class 3, one to the short supplier
// and class 4, and one has neither supplier nor class. Tests also set fields of the shared
// session, which decide where a pick goes and what the operator may do.
class ProductSearch : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below run on its connection.
        RegisterFixture::SetUp();
        longSupplier = addSupplier(kLongSupplier);
        shortSupplier = addSupplier(QStringLiteral("ÁGUAS SERRANAS"));
        addClass(3, QStringLiteral("MERCEARIA"));
        addClass(4, QStringLiteral("BEBIDAS"));
        addSubclass(3, QStringLiteral("3A"), QStringLiteral("Grãos"));
        addSubclass(4, QStringLiteral("4B"), QStringLiteral("Sucos"));
        acucar = addProduct(QStringLiteral("AÇÚCAR CRISTAL 1KG"), longSupplier, QStringLiteral("AÇ-01"),
                            QStringLiteral("7891000100103"), 3, QStringLiteral("3A"), 10);
        agua = addProduct(QStringLiteral("D'ÁGUA DE COCO 1L"), shortSupplier, QStringLiteral("D'A-2"),
                          QStringLiteral("7894900011517"), 4, QStringLiteral("4B"), 5);
        arroz = addProduct(QStringLiteral("ARROZ TIPO 1"), longSupplier, QStringLiteral("AR-1"),
                           QStringLiteral("7896006711117"), 3, QStringLiteral("3A"), 0);
        // The zeros and empty texts become NULL in the row, so this product turns up by name but
        // not by reference, nor in the lists that need a registered supplier.
        avulso = addProduct(QStringLiteral("AVULSO SEM FORNECEDOR"), 0, {}, {}, 0, {}, 1);
        form = openWindow<TForm_consprod>();
    }
    void TearDown() override
    {
        // The window is destroyed while everything the base class set up still exists.
        form.reset();
        RegisterFixture::TearDown();
    }

    // Inserts one product and returns the code the database gave it. A code of 0 or an empty text
    // is stored as NULL. Prices and costs are the same for every product, and the cost of 7 comes
    // back in the pick test.
    int addProduct(const QString& name, int supplierCode, const QString& ref, const QString& barcode, int classCode,
                   const QString& subclass, double stock)
    {
        db::SqlQuery q(
            dm->CONEX,
            QStringLiteral(
                "INSERT INTO PRODUTOS (NOME_PROD, CODFOR_PROD, REF_PROD, CODBARRA_PROD, CODCLASSE_PROD, CODSUBCLA_PROD,"
                " ESTOQ_PROD, PV_PRAZO_PROD, PV_VISTA_PROD, PV_PRAZOAT_PROD, PV_VISTAAT_PROD, CUST_PROD, CUSTF_PROD)"
                " VALUES (:N, :F, :R, :B, :C, :S, :E, 12.5, 11, 10, 9.5, 7, 7) RETURNING COD_PROD"));
        q.setString(QStringLiteral("N"), name);
        if (supplierCode > 0)
            q.setInt(QStringLiteral("F"), supplierCode);
        else
            q.setNull(QStringLiteral("F"));
        ref.isEmpty() ? q.setNull(QStringLiteral("R")) : q.setString(QStringLiteral("R"), ref);
        barcode.isEmpty() ? q.setNull(QStringLiteral("B")) : q.setString(QStringLiteral("B"), barcode);
        classCode > 0 ? q.setInt(QStringLiteral("C"), classCode) : q.setNull(QStringLiteral("C"));
        subclass.isEmpty() ? q.setNull(QStringLiteral("S")) : q.setString(QStringLiteral("S"), subclass);
        q.setDouble(QStringLiteral("E"), stock);
        q.execute();
        // The RETURNING clause hands the new code back as a field of the executed insert, so no
        // second query is needed.
        return q.field(QStringLiteral("COD_PROD")).asInt();
    }

    // The listed names, sorted, as one text.
    std::string listed()
    {
        QStringList names;
        db::ClientDataSet& rows = *form->CDS_PESQPROD;
        // A closed list and an open one without rows both give an empty text. Tests that care
        // about the difference ask isActive themselves.
        if (!rows.isActive())
            return {};
        // The dataset may hold only the first rows at this point, so the rest is read before
        // counting.
        rows.fetchAll();
        const int column = rows.fieldByName(QStringLiteral("NOME_PROD"))->index();
        for (int row = 0; row < rows.rowCount(); ++row)
            names << rows.valueAt(row, column).toString();
        // Sorting makes the result independent of the window's own order. It compares character
        // codes, so Ç comes after every plain letter: ARROZ, AVULSO, AÇÚCAR. Expected texts must
        // be written in that order.
        names.sort();
        return names.join(u'|').toStdString();
    }

    // Sends a Return press straight to the widget. sendEvent returns after the event is handled,
    // so the outcome can be checked on the next line.
    void enter(QWidget* widget)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // Hands the key to the form's own key handler, so it does not matter which widget has the
    // focus.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        form->keys().handleKey(&press);
    }
    // Chooses the first item that begins with the given text, as a user would. The test fails if
    // there is none.
    void chooseItem(QComboBox* box, const QString& startsWith)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(startsWith)) {
                box->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
                // user, so it is emitted by hand.
                emit box->activated(i);
                return;
            }
        FAIL() << "no item " << startsWith.toStdString();
    }
    void pickRow(const QString& name)
    {
        // A failed assertion here leaves only this helper, and the calling test carries on without
        // the double click.
        ASSERT_TRUE(form->CDS_PESQPROD->locate(QStringLiteral("NOME_PROD"), name));
        form->DBGrid1DblClick();
    }

    // The database hands out these codes during SetUp, so tests compare against the variables and
    // not against fixed numbers.
    int longSupplier = 0, shortSupplier = 0, acucar = 0, agua = 0, arroz = 0, avulso = 0;
    std::unique_ptr<TForm_consprod> form;
};

// Setting the text is enough to run the search in these modes; no Enter or button follows.
TEST_F(ProductSearch, TypedModesListWhatBeginsWithTheText)
{
    struct Case {
        Mode mode;
        QString text;
        std::string expected; // sorted, '|' between names
    };
    // Lower case "aç" must find AÇÚCAR, while "A" must not find D'ÁGUA, where the letter is not at
    // the start. Quotes, brackets and dashes count as plain text and match nothing here. AVULSO is
    // listed for "A" by name but not by reference, since its reference is NULL.
    const std::vector<Case> cases = {
        {Mode::Name, QStringLiteral("aç"), "AÇÚCAR CRISTAL 1KG"},
        {Mode::Name, QStringLiteral("d'á"), "D'ÁGUA DE COCO 1L"},
        {Mode::Name, QStringLiteral("AR"), "ARROZ TIPO 1"},
        {Mode::Name, QStringLiteral("A"), "ARROZ TIPO 1|AVULSO SEM FORNECEDOR|AÇÚCAR CRISTAL 1KG"},
        {Mode::Name, QStringLiteral("X' OR 1=1 --"), ""},
        {Mode::Reference, QStringLiteral("d'a"), "D'ÁGUA DE COCO 1L"},
        {Mode::Reference, QStringLiteral("A"), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG"},
        {Mode::Supplier, QStringLiteral("distribuidora d'oeste"), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG"},
        {Mode::Supplier, QStringLiteral("ág));"), ""},
        {Mode::Supplier, QStringLiteral("ÁGUAS"), "D'ÁGUA DE COCO 1L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form->selectMode(c.mode);
        form->Edit1->setText(c.text);
        EXPECT_EQ(listed(), c.expected);
        // The label must agree with the rows. One bar between two names means 1 + 1 = 2; the empty
        // text is handled apart, because 0 + 1 would give 1.
        EXPECT_EQ(form->LBL_TOTAL->text(),
                  QString::number(c.expected.empty() ? 0 : QString::fromStdString(c.expected).count(u'|') + 1));
        form->Edit1->clear();
        EXPECT_FALSE(form->CDS_PESQPROD->isActive()) << "erasing the text closes the list";
    }
    // The long supplier name reaches the grid whole.
    form->selectMode(Mode::Supplier);
    form->Edit1->setText(QStringLiteral("DIS"));
    // Both products found belong to this supplier, so the check holds whichever row is current.
    EXPECT_EQ(form->CDS_PESQPROD->fieldByName(QStringLiteral("NOME_FOR"))->asString(), kLongSupplier);
}

// Both modes wait for a finished entry: the code for Enter, the bar code for leaving the field.
TEST_F(ProductSearch, CodeSearchesOnlyOnEnterAndBarCodeOnLeaving)
{
    form->selectMode(Mode::Code);
    form->Edit1->setText(QString::number(agua));
    EXPECT_FALSE(form->CDS_PESQPROD->isActive()) << "typing a code runs no search";
    enter(form->Edit1);
    EXPECT_EQ(listed(), "D'ÁGUA DE COCO 1L");

    // A well-formed code without a product empties the list and tells the operator, unlike the
    // malformed one further down.
    form->Edit1->setText(QStringLiteral("99999"));
    enter(form->Edit1);
    EXPECT_EQ(listed(), "");
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Produto não encontrado com esse código"));
    // Without this the message of the search before would still be there and spoil the check for
    // silence.
    responder->clearMessages();
    form->Edit1->setText(QStringLiteral("12'3"));
    enter(form->Edit1);
    EXPECT_EQ(listed(), "");
    EXPECT_TRUE(responder->messages().empty()) << "a code that is no number finds nothing quietly";

    form->selectMode(Mode::Barcode);
    // The spaces around the bar code must not keep it from being found.
    form->Edit1->setText(QStringLiteral(" 7896006711117 "));
    // The handler is called directly in place of moving the focus away.
    form->Edit1Exit();
    EXPECT_EQ(listed(), "ARROZ TIPO 1");
    form->Edit1->setText(QStringLiteral("0000"));
    form->Edit1Exit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("NÃO existe Produto cadastrado com esse Código de Barras"));
}

TEST_F(ProductSearch, ClassAndSubclassListsAndShowAll)
{
    form->selectMode(Mode::ClassSub);
    // Entry 0 searches by class and entry 1 by subclass. Changing the index alone is not relied on
    // to refill the second box, so the handler is called after it.
    form->cmb_clas->setCurrentIndex(0);
    form->cmb_clasSelect();
    EXPECT_EQ(form->LBL_TITCOD->text(), QStringLiteral("ESCOLHA A CLASSE:"));
    // The dash belongs to the prefix: "3" alone would also fit an item such as "3A-".
    chooseItem(form->CMB_CLASS_PESQ, QStringLiteral("3-"));
    EXPECT_EQ(listed(), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG");

    form->cmb_clas->setCurrentIndex(1);
    form->cmb_clasSelect();
    chooseItem(form->CMB_CLASS_PESQ, QStringLiteral("4B-"));
    EXPECT_EQ(listed(), "D'ÁGUA DE COCO 1L");

    // Products without a registered supplier are not listed; the supplier mode stays chosen.
    form->selectMode(Mode::Supplier);
    // Shows everything without a search text: three of the four products, because AVULSO has no
    // supplier.
    form->PesquisarClick();
    EXPECT_EQ(listed(), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG|D'ÁGUA DE COCO 1L");
    EXPECT_TRUE(form->RD_PESQFORNEC->isChecked());
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("3"));
}

// A list longer than a screen: a screen read, the count the database's, Page
// Down and Ctrl+End reach the rows read later, for typed text and F10 alike.
TEST_F(ProductSearch, ListLongerThanAScreenCountsEveryRowAndReachesTheLast)
{
    constexpr int kItems = 80;
    // One statement inserts all the rows. The numbers are padded to three digits, ITEM 001 to ITEM
    // 080, so that text order is also number order and ITEM 080 comes last.
    db::SqlQuery fill(dm->CONEX,
                      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                     "INSERT INTO PRODUTOS (NOME_PROD, CODFOR_PROD) VALUES ('ITEM ' || LPAD(:I, 3, "
                                     "'0'), %2); I = I + 1; END END")
                          .arg(kItems)
                          .arg(shortSupplier));
    fill.execute();
    db::ClientDataSet& rows = *form->CDS_PESQPROD;
    // Reads the name from the dataset's current row, which has to follow the grid's selection as
    // keys are pressed.
    const auto name = [&] { return rows.fieldByName(QStringLiteral("NOME_PROD"))->asString(); };
    struct Case {
        std::function<void()> search;
        const char* total;
    };
    // The typed search finds the 80 items alone. Showing all adds the three fixture products with
    // a supplier, 80 + 3 = 83.
    const Case cases[] = {
        {[&] { form->Edit1->setText(QStringLiteral("item")); }, "80"},
        {[&] { form->PesquisarClick(); }, "83"}, // with the fixture's products of a registered supplier
    };
    for (const Case& c : cases) {
        // Closes the list of the previous round, so each search starts from an unread one.
        form->Edit1->clear();
        c.search();
        EXPECT_EQ(form->LBL_TOTAL->text(), QString::fromLatin1(c.total));
        // rowCount is what has been read so far. The label already shows the full total, so it
        // cannot come from counting these rows.
        EXPECT_LT(rows.rowCount(), kItems);
        form->DBGrid1->setFocus();
        form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(0, 1));
        // Each press may bring in more rows. The limit of 80 presses ends the loop if the last
        // item is never reached, and the check after it then fails.
        for (int press = 0; press < kItems && name() != QStringLiteral("ITEM 080"); ++press)
            QTest::keyClick(form->DBGrid1, Qt::Key_PageDown);
        EXPECT_EQ(name(), QStringLiteral("ITEM 080"));
    }
    // A different text from the first round gives a fresh list, so Ctrl+End has to read the
    // remaining rows itself.
    form->Edit1->setText(QStringLiteral("ite"));
    QTest::keyClick(form->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(name(), QStringLiteral("ITEM 080"));
    // Rows count from 0, so the last of 80 is row 79, which also shows that every row is now in
    // the grid.
    EXPECT_EQ(form->DBGrid1->currentIndex().row(), kItems - 1);
}

TEST_F(ProductSearch, PickGoesToTheAskingWindowOfTheTag)
{
    // Declared before the handlers, which write to them by reference.
    QString sale, order;
    auto saleHandler = shell::pick::subscribe(
        shell::pick::Tag{QStringLiteral("VENDARAPIDA"), {}},
        [&](const shell::pick::PickedRow& row) { sale = row.value(QStringLiteral("COD_PROD")); });
    auto orderHandler = shell::pick::subscribe(
        shell::pick::Tag{QStringLiteral("PRODUTOS_PEDIDOS"), {}}, [&](const shell::pick::PickedRow& row) {
            // USA_GRADE is not set by the insert and comes out empty, hence the bar at the end of
            // the expected text.
            order = row.value(QStringLiteral("NOME_PROD")) + u'|' + row.value(QStringLiteral("CUST_PROD")) + u'|'
                + row.value(QStringLiteral("USA_GRADE"));
        });
    form->Edit1->setText(QStringLiteral("A"));

    // The session names the window that asked, and the double click delivers the row to the
    // handler with that tag.
    shell::session().pesq_tabela = QStringLiteral("VENDARAPIDA");
    pickRow(QStringLiteral("ARROZ TIPO 1"));
    EXPECT_EQ(sale, QString::number(arroz));
    EXPECT_TRUE(order.isEmpty());

    shell::session().pesq_tabela = QStringLiteral("PRODUTOS_PEDIDOS");
    pickRow(QStringLiteral("AVULSO SEM FORNECEDOR"));
    EXPECT_EQ(order, QStringLiteral("AVULSO SEM FORNECEDOR|7|"));
    // The sale still holds the first pick, so the second one reached only the order.
    EXPECT_EQ(sale, QString::number(arroz));
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(ProductSearch, PickForTheRegisterNeedsTheRightAndReopensOnAHundredCodes)
{
    shell::session().pesq_tabela = QStringLiteral("PRODUTOS");
    form->Edit1->setText(QStringLiteral("D'"));
    // With this right at 0 the pick is refused with a message, and the register's dataset stays
    // closed.
    shell::session().ac_cadprod = 0;
    pickRow(QStringLiteral("D'ÁGUA DE COCO 1L"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
    EXPECT_FALSE(dm->CDS_PRODUTOS->isActive());

    // This flag lets the pick through although ac_cadprod is still 0.
    shell::session().aut_acesso = 1;
    pickRow(QStringLiteral("D'ÁGUA DE COCO 1L"));
    ASSERT_TRUE(dm->CDS_PRODUTOS->isActive());
    EXPECT_EQ(dm->CDS_PRODUTOS->fieldByName(QStringLiteral("COD_PROD"))->asInteger(), agua);
    dm->CDS_PRODUTOS->fetchAll();
    // The register must hold only codes from the picked one up to 100 above it, both ends
    // included: a pick of 2 allows 2 to 102.
    for (int row = 0; row < dm->CDS_PRODUTOS->rowCount(); ++row) {
        const int code = dm->CDS_PRODUTOS->valueAt(row, 0).toInt();
        EXPECT_GE(code, agua);
        EXPECT_LE(code, agua + 100);
    }

    // Without a caller the register opens on the product, without its Locate button.
    shell::session().pesq_tabela.clear();
    bool registerShown = false;
    // Set before the pick, since the register opens as a modal dialog during it. A failed
    // assertion inside leaves only the lambda, and registerShown then stays false for the check at
    // the end.
    responder->onModal([&](QDialog* dialog) {
        auto* window = qobject_cast<TForm_produtos*>(dialog);
        ASSERT_NE(window, nullptr);
        registerShown = true;
        EXPECT_FALSE(window->BTN_LOCALIZAR->isEnabled());
        EXPECT_EQ(window->DB_NOME->text(), QStringLiteral("D'ÁGUA DE COCO 1L"));
    });
    pickRow(QStringLiteral("D'ÁGUA DE COCO 1L"));
    EXPECT_TRUE(registerShown);
}

// F11 swaps the price field in column 4 in place and changes the label; a second press has to
// restore both, including the label's plain style.
TEST_F(ProductSearch, F11SwitchesPricesAndCtrlF9AdjustsTheStockAlone)
{
    form->Edit1->setText(QStringLiteral("ARROZ"));
    key(Qt::Key_F11);
    EXPECT_EQ(form->LBL_MODOVENDA->text(), QStringLiteral("PREÇO ATACADO"));
    EXPECT_EQ(form->DBGrid1->columns().at(4).field, QStringLiteral("PV_PRAZOAT_PROD"));
    key(Qt::Key_F11);
    EXPECT_EQ(form->LBL_MODOVENDA->text(), QStringLiteral("PREÇO VAREJO"));
    EXPECT_EQ(form->DBGrid1->columns().at(4).field, QStringLiteral("PV_PRAZO_PROD"));
    EXPECT_TRUE(form->LBL_MODOVENDA->styleSheet().isEmpty());

    // Ctrl+F11 switches columns only.
    key(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(form->atacado());
    // Exactly one of columns 3 and 5 is visible; both or neither would fail.
    EXPECT_TRUE(form->DBGrid1->columns().at(3).visible ^ form->DBGrid1->columns().at(5).visible);

    // Without the right the panel still opens. The refusal comes only when the new balance is
    // entered.
    shell::session().alt_sld_estoq = 0;
    key(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_FALSE(form->Panel_ajuste_inv->isHidden());
    // The code is padded with zeros to five digits, so code 3 would read 00003-ARROZ TIPO 1.
    EXPECT_EQ(form->LBL_PROD->text(), QStringLiteral("%1-ARROZ TIPO 1").arg(arroz, 5, 10, QChar(u'0')));
    // The decimal comma must be understood: "12,5" is stored as 12.5.
    form->ed_novosaldo->setText(QStringLiteral("12,5"));
    enter(form->ed_novosaldo);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a esta Função não está sendo permitido em seu Cadastro de operador!"));
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD=%1").arg(arroz)), 0.0);

    shell::session().alt_sld_estoq = 1;
    // The refused entry left the panel and its text in place, so Enter alone repeats it, now with
    // the right.
    enter(form->ed_novosaldo);
    EXPECT_TRUE(form->Panel_ajuste_inv->isHidden());
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD=%1").arg(arroz)), 12.5);
    EXPECT_EQ(form->CDS_PESQPROD->fieldByName(QStringLiteral("ESTOQ_PROD"))->asFloat(), 12.5) << "list refreshed";

    // An empty balance only closes the panel.
    key(Qt::Key_F9, Qt::ControlModifier);
    form->ed_novosaldo->clear();
    enter(form->ed_novosaldo);
    EXPECT_TRUE(form->Panel_ajuste_inv->isHidden());
}

// The balance goes to the product the panel names, even when the list moved
// while the panel was open.
TEST_F(ProductSearch, StockAdjustmentGoesToTheProductThePanelNames)
{
    shell::session().alt_sld_estoq = 1;
    form->selectMode(Mode::Supplier);
    form->PesquisarClick();
    ASSERT_EQ(listed(), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG|D'ÁGUA DE COCO 1L");
    // Puts the list on ARROZ, which the panel's label confirms below, before the panel opens.
    form->CDS_PESQPROD->first();
    key(Qt::Key_F9, Qt::ControlModifier);
    ASSERT_FALSE(form->Panel_ajuste_inv->isHidden());
    EXPECT_EQ(form->LBL_PROD->text(), QStringLiteral("%1-ARROZ TIPO 1").arg(arroz, 5, 10, QChar(u'0')));
    const QString acucarStock = QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD=%1").arg(acucar);
    const double before = number(acucarStock);
    // The list's current row and the panel's product now differ, so saving by the current row
    // would change the wrong stock.
    form->CDS_PESQPROD->next(); // a click on another row of the list
    form->ed_novosaldo->setText(QStringLiteral("7"));
    enter(form->ed_novosaldo);
    EXPECT_EQ(number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD=%1").arg(arroz)), 7.0);
    // AÇÚCAR must keep the stock it had before the list moved.
    EXPECT_EQ(number(acucarStock), before);
}

TEST_F(ProductSearch, TheListPaintsItsCellsAsQtDoesInEitherPriceColour)
{
    form->selectMode(Mode::Supplier);
    form->PesquisarClick();
    ASSERT_EQ(listed(), "ARROZ TIPO 1|AÇÚCAR CRISTAL 1KG|D'ÁGUA DE COCO 1L");
    form->CDS_PESQPROD->first();
    // The order matters: the window opens with retail prices, and a single F11 leads to wholesale.
    for (bool wholesale : {false, true}) {
        if (wholesale)
            key(Qt::Key_F11); // the prices in red
        ASSERT_EQ(form->atacado(), wholesale);
        const auto painted = qn::test::paintCellsAgainstQt(*form->DBGrid1);
        EXPECT_EQ(painted.differingPixels, 0) << wholesale;
        // Zero differing pixels would also result from comparing no cells, so more than ten must
        // have been compared.
        EXPECT_GT(painted.plainCells, 10) << wholesale;
    }
}

TEST_F(ProductSearch, PrintedListGoesToTheReportPrinterWithTheGridRows)
{
    shell::settings().impr_relatorio = QStringLiteral("2");
    form->selectMode(Mode::Supplier);
    form->Edit1->setText(QStringLiteral("DIS"));
    form->UpDown2Click();
    // The click puts a different supplier name field into column 3, and the report is printed with
    // the grid in that state.
    EXPECT_EQ(form->DBGrid1->columns().at(3).field, QStringLiteral("NOME_FAN"));
    QString subtitle;
    // Starting values that differ from the expected 2, so the checks fail if the print dialog is
    // never reached.
    int printer = -5;
    int rows = -1;
    report::PreparedReportPtr pages;
    // Replaces the print dialog with one that records what it is given and prepares the pages at
    // once, while the list is still open.
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& sub) {
        subtitle = sub;
        printer = report->printSettings().printerIndex;
        rows = form->CDS_PESQPROD->recordCount();
        pages = report->prepare();
    };
    key(Qt::Key_F9);
    // The subtitle is set aside and emptied so that a second print, by Ctrl+F9, would show up as a
    // new text.
    const QString printed = subtitle;
    subtitle.clear();
    key(Qt::Key_F9, Qt::ControlModifier);
    // The replacement refers to variables of this test and must not stay behind in the shared
    // hook.
    shell::printDialog() = nullptr;
    EXPECT_TRUE(subtitle.isEmpty()) << "Ctrl+F9 does not print";
    EXPECT_FALSE(form->Panel_ajuste_inv->isHidden());
    subtitle = printed;
    EXPECT_EQ(subtitle, QStringLiteral("Relatório de Pesquisa de Produtos"));
    EXPECT_EQ(printer, 2);
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(pages);
    const QStringList texts = pages->page(1).texts();
    const int title = texts.indexOf(QStringLiteral("RELATÓRIO DE PESQUISA DE PRODUTOS"));
    ASSERT_GE(title, 0);
    // The seven texts after the title are the column headings, in printing order.
    EXPECT_EQ(texts.mid(title + 1, 7),
              (QStringList{"CÓDIGO", "NOME DO PRODUTO", "FORNECEDOR", "ESTQ", "PC. PRAZO", "PC. VISTA", "PROMOÇÃO"}));
    // The total is the text right after its label, and matches the two products of the long
    // supplier.
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("Total de Itens:")) + 1), QStringLiteral("2"));
    EXPECT_EQ(qn::test::overlappingTexts(pages->page(1)), QStringList());
}

// Runs the pick in the other direction: the register opens the search, which hands the chosen
// product back to it.
TEST_F(ProductSearch, RegisterLocateOpensTheSearchForItself)
{
    registers::registerProductSearchOpeners();
    EXPECT_TRUE(shell::hasOpener(QStringLiteral("Disponibilidadepreos1Click")));
    shell::session().ac_cadprod = 1;
    TForm_produtos::abrirProdutos();
    auto window = openWindow<TForm_produtos>();
    ASSERT_TRUE(window->BTN_LOCALIZAR->isEnabled());
    responder->onModal([&](QDialog* dialog) {
        auto* search = qobject_cast<TForm_consprod*>(dialog);
        ASSERT_NE(search, nullptr);
        // The register must have set the tag by the time the search is open, since the double
        // click goes by it.
        EXPECT_EQ(shell::session().pesq_tabela, QStringLiteral("PRODUTOS"));
        // Only ARROZ begins with ARR, so the current row is the right one and needs no locating.
        search->Edit1->setText(QStringLiteral("ARR"));
        search->DBGrid1DblClick();
    });
    window->BTN_LOCALIZARClick();
    // The openers are shared by the whole program, so they are removed before later tests run.
    shell::clearOpeners();
    EXPECT_EQ(dm->CDS_PRODUTOS->fieldByName(QStringLiteral("COD_PROD"))->asInteger(), arroz);
    EXPECT_EQ(window->DB_NOME->text(), QStringLiteral("ARROZ TIPO 1"));
}

} // namespace
