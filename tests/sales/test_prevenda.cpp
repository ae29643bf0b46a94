/*
 * Drives the counter window, the pre-sale list and the closing window against a test database, and
 * compares what the screen shows with what the tables hold. A sale is typed, saved as a pre-sale,
 * fetched back through F10, changed, and then saved again or concluded, with row keys compared
 * along the way to prove that kept items are not stored twice. Modal dialogs are answered by
 * callbacks given to the responder, which must be set before the click or key that opens the
 * dialog. Failing saves are provoked with database triggers, and work done by another terminal is
 * imitated with direct SQL.
 */
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/test_responder.h"
#include "sales/closing_openers.h"
#include "sales/presale_openers.h"
#include "sales/presale_save.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_prevenda.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/window/window_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// Hands a key press straight to the form's key handler, without focus or the event loop. The
// result tells whether the form took the key, which lets a test also prove that a key is ignored
// in a given state.
bool presaleKey(ui::Form& form, QKeyCombination key)
{
    QKeyEvent ev(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    return form.keys().handleKey(&ev);
}

// Fixture with one operator, four products and the openers the counter needs to reach the pre-sale
// list and the closing window. Its helpers call the forms' handlers as a user's clicks would. A
// failed ASSERT inside a helper leaves just that helper, so the test itself goes on to its next
// line.
class PreSale : public qn::test::WindowTest {
protected:
    // The base set-up comes first because the operator and the products are written to its
    // database. Openers are cleared before registering, so none left by an earlier test take part.
    // Prices and stocks chosen here are the base of the totals expected below.
    void SetUp() override
    {
        WindowTest::SetUp();
        shell::clearOpeners();
        oper = addOperator(QStringLiteral("BIA"), QStringLiteral("x"), 2, 5);
        workAs(oper, QStringLiteral("BIA"), 2);
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        sales::registerClosingOpeners();
        sales::registerPresaleOpeners();
        product(1, QStringLiteral("CADERNO"), 10, 10);
        product(2, QStringLiteral("LAPIS"), 50, 1.5);
        product(3, QStringLiteral("BORRACHA"), 20, 2);
        product(4, QStringLiteral("CANETA"), 30, 3);
    }
    void TearDown() override
    {
        // This hook is static and outlives the fixture, so it is reset here to keep it from
        // reaching the next test.
        TForm_fechaVenda::concluirVenda() = nullptr;
        shell::clearOpeners();
        WindowTest::TearDown();
    }
    // Cash and term price get the same value, so the expected totals do not depend on which one
    // the counter picks. Promotion, grid and composition are switched off for the same reason: an
    // item is worth quantity times price.
    void product(int cod, const QString& nome, double estoque, double vista)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, PV_VISTA_PROD, "
                                      "PV_PRAZO_PROD, PROMOCAO, PROMOCAOAT,"
                                      " UND_PROD, USAR_PROD, USA_GRADE, USA_COMPOSI_PROD) VALUES (:C, :N, :E, :V, :V, "
                                      "0, 0, 'UN', 'S', 'N', 'N')"));
        q.setInt(QStringLiteral("C"), cod);
        q.setString(QStringLiteral("N"), nome);
        q.setDouble(QStringLiteral("E"), estoque);
        q.setDouble(QStringLiteral("V"), vista);
        q.execute();
    }
    // Stored items of a sale as "product:key", in product order.
    QStringList stored(int venda)
    {
        // The second sort key keeps the order fixed if a product occurs twice. Comparing these
        // strings between two saves shows whether a row was kept, since a row deleted and inserted
        // again under a new key would differ after the colon.
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("SELECT CODPROD_VD, AUTOCOD_VD FROM VENDAS_DET WHERE COD_VD = :V"
                                      " ORDER BY CODPROD_VD, AUTOCOD_VD"));
        q.setInt(QStringLiteral("V"), venda);
        QStringList all;
        for (q.open(); !q.eof(); q.next())
            all << q.field(0).asString() + QLatin1Char(':') + q.field(1).asString();
        return all;
    }
    // Types one item as the cashier would. Setting the text moves no focus, so the exit handler of
    // the code field is called by hand, before the quantity is entered and the item is added.
    void sell(TForm_vendaR& form, const QString& code, const QString& quant)
    {
        form.E_CODPROD->setText(code);
        form.E_CODPRODExit();
        form.E_QUANT->setText(quant);
        form.BitBtn2Click();
    }
    void removeProduct(TForm_vendaR& form, int produto)
    {
        // The delete handler works on the current row, so the product is located first. The Yes
        // has to be queued before the click, because the confirmation is asked while the handler
        // runs.
        ASSERT_TRUE(dm->CDS_VENDASR->locate(QStringLiteral("CODPROD_VD"), produto));
        responder->answers({ui::Answer::Yes});
        form.ExcluirProduto1Click();
    }
    // "7-Pre-Venda" and Confirmar; the announcement is closed with its OK.
    void saveAsPreSale(TForm_vendaR& form)
    {
        form.ComboBox1->setCurrentIndex(7);
        // The callback runs while the confirm click is still waiting on the dialog, so texts and
        // visibility are copied to members there and checked by the test afterwards. F8 must close
        // the announcement, or the click would not return.
        responder->onModal([this](QDialog* d) {
            auto* lista = qobject_cast<TForm_prevenda*>(d);
            ASSERT_NE(lista, nullptr);
            announced = lista->LBL_PREVENDA->text() + QLatin1Char('|') + lista->LBL_VALORTOTAL->text();
            announcedPanel = lista->Panel_PREVENDA->isVisible();
            EXPECT_TRUE(presaleKey(*lista, QKeyCombination(Qt::Key_F8)));
            EXPECT_FALSE(lista->isVisible());
        });
        form.Btn_confirmarClick();
    }
    // F10 on the counter and a pick of the pre-sale in the list.
    void fetch(TForm_vendaR& form, int venda)
    {
        responder->onModal([venda](QDialog* d) {
            auto* lista = qobject_cast<TForm_prevenda*>(d);
            ASSERT_NE(lista, nullptr);
            // The row is found by sale number rather than by position, so the pick does not depend
            // on the list's order. The double click both chooses the row and closes the list.
            ASSERT_TRUE(lista->CDS_PREVENDAS->locate(QStringLiteral("AUTOCOD_VEN"), venda));
            lista->DBGrid1DblClick();
            EXPECT_FALSE(lista->isVisible());
        });
        ASSERT_TRUE(presaleKey(form, QKeyCombination(Qt::Key_F10)));
    }
    int oper = 0;
    // Number and total from the last announcement, joined as "0042|R$ 23,85". If no announcement
    // opens, the old text stays, so a second save is best checked with a total that differs from
    // the first.
    QString announced;
    bool announcedPanel = false;
};

} // namespace

// Follows one pre-sale through its whole life: stored, fetched, changed, stored again, fetched
// again and concluded. The sale number and the keys of kept items must survive each step, and
// stock must move just at the end.
TEST_F(PreSale, SavedFetchedChangedSavedAgainAndConcludedWithoutDuplicates)
{
    // Pins the number: with the sequence restarted at 41, the first sale typed is expected to draw
    // 42, which the later queries use as a literal.
    exec(QStringLiteral("ALTER SEQUENCE GEN_VENDAS_ID RESTART WITH 41"));
    auto form = openWindow<TForm_vendaR>();
    sell(*form, QStringLiteral("1"), QStringLiteral("2"));
    sell(*form, QStringLiteral("2"), QStringLiteral("3"));
    sell(*form, QStringLiteral("3"), QStringLiteral("1"));
    ASSERT_EQ(form->E_COD_VENDA->text(), QStringLiteral("42"));
    shell::session().aut_limite_desc = 10; // a discount lent by a manager
    // The items add up to 2 x 10 + 3 x 1,50 + 1 x 2 = 26,50. Ten percent of that is 2,65, which
    // leaves the 23,85 expected in the announcement and in the stored master.
    form->ED_DESC->setText(QStringLiteral("10"));
    form->ED_DESCChange();
    saveAsPreSale(*form);

    EXPECT_EQ(announced, QStringLiteral("0042|R$ 23,85"));
    EXPECT_TRUE(announcedPanel);
    EXPECT_EQ(rowCount("VENDAS"), 1);
    // The fields are joined into one string so that a single comparison covers them. COALESCE is
    // needed for FORM_PG_VEN because in SQL one null would turn the whole joined text into null.
    EXPECT_EQ(text("SELECT STATUS_VEN || '|' || MEIO_PAGTO_VEN || '|' || CLIENTE_AVULSO_VEN || '|' || END_ENTREGA_VEN"
                   " || '|' || TIPO_VEN || '|' || COALESCE(FORM_PG_VEN, '') || '|' || ID_CAIXA_VEN || '|' || MODO_VEN"
                   " || '|' || COD_OPER_VEN FROM VENDAS WHERE AUTOCOD_VEN = 42 AND DATA_VEN = CURRENT_DATE"),
              QStringLiteral("PRE-VENDA|PRE-VENDA|PRE-VENDA|CLIENTE PRE-VENDA|Produtos||0|VAR|%1").arg(oper));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IND_DESC_VEN FROM VENDAS")), 10);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_DES_VEN FROM VENDAS")), 2.65);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 23.85);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_DET WHERE COD_VD = 42 AND AT_ESTOQ = 'S'"
                                    " AND DATA_VD = CURRENT_DATE AND DESC_VD = 0 AND CODVENDEDOR_VD = 0")),
              3);
    // 10 + 50 + 20 + 30 = 110 is the stock from the set-up, unchanged although six units are in
    // the pre-sale.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(ESTOQ_PROD) FROM PRODUTOS")), 110); // stock waits for the sale
    // The counter is ready for the next customer and remembers the number.
    EXPECT_FALSE(dm->CDS_VENDASR->isActive());
    EXPECT_FALSE(dm->CDS_VENDASMESTRE->isActive());
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(form->E_COD_VENDA->text().isEmpty());
    EXPECT_EQ(shell::session().aut_limite_desc, 0); // the lent discount ends with the save
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("QUIRANOVA - VENDA BALCÃO ( RÁPIDA / COMPLETA )"
                             "                                 Último Nº Pré-Venda: 0042"));
    const QStringList first = stored(42);

    // The cashier fetches it, drops the pencils and adds two pens, and saves again.
    fetch(*form, 42);
    EXPECT_EQ(form->E_COD_VENDA->text(), QStringLiteral("42"));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("7-Pre-Venda"));
    EXPECT_TRUE(form->Btn_confirmar->isEnabled());
    // 0 marks the fetched sale as still open, so it can be changed and confirmed. A concluded one
    // loads with 1, as a later test shows.
    EXPECT_EQ(shell::session().venda_concluida, 0);
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 3);
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("26,50"));
    // Percent, discount and total come back as they were saved, although the lent limit is already
    // 0 again: fetching does not refuse a discount granted earlier.
    EXPECT_EQ(form->ED_DESC->text() + QLatin1Char('|') + form->C_DESCONTO->text() + QLatin1Char('|')
                  + form->C_TOTAL->text(),
              QStringLiteral("10|2,65|23,85"));
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("QUIRANOVA - PRÉ-VENDA Nº 42  EM ")
                  + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    removeProduct(*form, 2);
    sell(*form, QStringLiteral("4"), QStringLiteral("2"));
    EXPECT_EQ(form->E_COD_VENDA->text(), QStringLiteral("42")); // no new number for an added item
    saveAsPreSale(*form);
    // Caderno, eraser and two pens: 20 + 2 + 6 = 28,00. The expected total is the plain sum, with
    // no part of the earlier 10 percent in it.
    EXPECT_EQ(announced, QStringLiteral("0042|R$ 28,00"));
    EXPECT_EQ(rowCount("VENDAS"), 1);
    const QStringList second = stored(42);
    ASSERT_EQ(second.size(), 3);
    // stored() sorts by product, so the first save holds products 1, 2, 3 and the second 1, 3, 4.
    // With product 2 gone, the eraser moves from index 2 to index 1, and its key must still be the
    // same.
    EXPECT_EQ(second[0], first[0]); // kept items keep their stored rows
    EXPECT_EQ(second[1], first[2]);
    EXPECT_TRUE(second[2].startsWith(QStringLiteral("4:")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 28);

    // Fetched once more, the eraser goes and the sale is closed in cash.
    fetch(*form, 42);
    removeProduct(*form, 3);
    // Leaving the pre-sale entry sends the confirm click to the closing window instead of the
    // pre-sale save. The 50 received covers the 26 due, 20 for the notebooks and 6 for the pens.
    form->ComboBox1->setCurrentIndex(0);
    responder->onModal([](QDialog* d) {
        auto* closing = qobject_cast<TForm_fechaVenda*>(d);
        ASSERT_NE(closing, nullptr);
        closing->C_RECEBIDO->setValue(50);
        closing->Btn_concluirClick();
    });
    form->Btn_confirmarClick();
    EXPECT_TRUE(responder->shown(QStringLiteral("     Venda Concluída com sucesso!     ")));

    EXPECT_EQ(rowCount("VENDAS"), 1);
    // COALESCE lets a null status pass as well as an empty one; either way the sale no longer
    // carries PRE-VENDA.
    EXPECT_EQ(text("SELECT COALESCE(STATUS_VEN, '') || '|' || MEIO_PAGTO_VEN FROM VENDAS WHERE AUTOCOD_VEN = 42"),
              QStringLiteral("|Dinheiro"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 26);
    const QStringList concluded = stored(42);
    ASSERT_EQ(concluded.size(), 2);
    EXPECT_EQ(concluded[0], first[0]);
    // The pens keep the key they got at the second save, so concluding reuses the stored rows
    // rather than inserting new ones beside them.
    EXPECT_EQ(concluded[1], second[2]);
    // Stock is lowered once, by the sale, for what was sold only.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1")), 8);
    // The pencils and the eraser were in a stored pre-sale and were dropped before the end, so
    // their stock must stand at the starting 50 and 20. The sold products fall by two each: 10 to
    // 8 and 30 to 28.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 2")), 50);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 3")), 20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 4")), 28);

    // A concluded sale is no longer a pre-sale.
    responder->onModal([](QDialog* d) {
        auto* lista = qobject_cast<TForm_prevenda*>(d);
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(lista->CDS_PREVENDAS->isEmpty());
    });
    presaleKey(*form, QKeyCombination(Qt::Key_F10));
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("Não existe Pré-vendas cadastradas. Caso deseje criar, basta digitar uma venda Normalmente "
                       "e no campo PAGAR COM escolha: 7-PRE-VENDA"));
}

// Checks that adding to a fetched pre-sale still goes through the stock limit, on both sides of
// it: with 30 pens in stock, 31 are refused without adding a row and 30 are accepted.
TEST_F(PreSale, AFetchedPreSaleTakesNoMoreThanTheStock)
{
    shell::settings().est_zero = 0;
    auto form = openWindow<TForm_vendaR>();
    sell(*form, QStringLiteral("1"), QStringLiteral("2"));
    saveAsPreSale(*form);
    // The sequence is not pinned in this test, so the number is read from the table, where this
    // sale is the single row.
    const int venda = int(scalar(QStringLiteral("SELECT AUTOCOD_VEN FROM VENDAS")));
    fetch(*form, venda);
    ASSERT_EQ(dm->CDS_VENDASR->recordCount(), 1);

    responder->clearMessages();
    sell(*form, QStringLiteral("4"), QStringLiteral("31"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Só existe [ 30 ] no estoque, não será possível vender a quantidade informada,pois seu "
                             "Quiranova está configurado para Não Permitir Vender com Estoque Zero!"));
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 1);
    sell(*form, QStringLiteral("4"), QStringLiteral("30"));
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2);
}

// Proves that a save is all or nothing, first for a new pre-sale and then for a stored one. In
// both cases the counter must keep its items and number, so the cashier can simply confirm again.
TEST_F(PreSale, AFailedSaveLeavesNothingOfItAndKeepsTheSaleOnTheCounter)
{
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_PREVENDA 'recusado'"));
    auto form = openWindow<TForm_vendaR>();
    sell(*form, QStringLiteral("1"), QStringLiteral("1"));
    sell(*form, QStringLiteral("2"), QStringLiteral("2"));
    const QString venda = form->E_COD_VENDA->text();

    // A new pre-sale whose second item fails: not even the master stays.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_PREVENDA FOR VENDAS_DET BEFORE INSERT AS BEGIN"
                        " IF (NEW.CODPROD_VD = 2) THEN EXCEPTION E_TESTE_PREVENDA; END"));
    // Counted before the click, so that an equal count afterwards proves no dialog was opened. No
    // callback is set for the same reason: a failed save has nothing to announce.
    const auto modals = responder->modalForms().size();
    form->ComboBox1->setCurrentIndex(7);
    form->Btn_confirmarClick();
    // The trigger is dropped right after the click, before the checks, because the retry below
    // must succeed.
    exec(QStringLiteral("DROP TRIGGER T_TESTE_PREVENDA"));
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:")));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_EQ(responder->modalForms().size(), modals); // no announcement
    EXPECT_EQ(rowCount("VENDAS") + rowCount("VENDAS_DET"), 0);
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2);
    EXPECT_EQ(form->E_COD_VENDA->text(), venda);
    saveAsPreSale(*form); // the same sale, once the fault is gone
    ASSERT_EQ(rowCount("VENDAS_DET"), 2);

    // A stored pre-sale changed on the counter: a failure at any step keeps it as it was.
    const int numero = venda.toInt();
    fetch(*form, numero);
    // The edits give the save one item of each kind: product 1 is kept, product 2 removed and
    // product 3 added. Without this mix, some of the triggers below would not fire and their case
    // would prove nothing.
    removeProduct(*form, 2);
    sell(*form, QStringLiteral("3"), QStringLiteral("1"));
    // Taken after the edits on the counter but before a save, so this is still the stored state,
    // with products 1 and 2. The failing saves must leave exactly this behind.
    const QStringList before = stored(numero);
    const QString master = text(QStringLiteral("SELECT VLR_TOTAL_VEN || '|' || STATUS_VEN FROM VENDAS"));
    // A trigger body paired with the start of the message it must lead to. The text after DETALHE:
    // is left out of the comparison.
    struct Case {
        const char* trigger;
        const char* message;
    };
    // One case for each write the save makes: master update, then insert, update and delete of an
    // item. The delete case matters because rows already removed must come back when a later or
    // the same step fails.
    const Case cases[] = {
        {"FOR VENDAS BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_PREVENDA; END",
         "Falha na atualização tabela Mestre de Vendas. Processo cancelado. DETALHE:"},
        {"FOR VENDAS_DET BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_PREVENDA; END",
         "Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"},
        {"FOR VENDAS_DET BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_PREVENDA; END",
         "Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"},
        {"FOR VENDAS_DET BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_PREVENDA; END",
         "Falha na atualização tabela detalhe de vendas. Processo cancelado. DETALHE:"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("CREATE TRIGGER T_TESTE_PREVENDA ") + QString::fromUtf8(c.trigger));
        // The pre-sale entry is selected again before each attempt, so an attempt does not rely on
        // what the failed one left in the combo box.
        form->ComboBox1->setCurrentIndex(7);
        form->Btn_confirmarClick();
        exec(QStringLiteral("DROP TRIGGER T_TESTE_PREVENDA"));
        EXPECT_TRUE(responder->lastMessage().text.startsWith(QString::fromUtf8(c.message)))
            << c.trigger << " / " << responder->lastMessage().text.toStdString();
        EXPECT_EQ(stored(numero), before) << c.trigger;
        EXPECT_EQ(text(QStringLiteral("SELECT VLR_TOTAL_VEN || '|' || STATUS_VEN FROM VENDAS")), master) << c.trigger;
        // Two rows on the counter are products 1 and 3, the edited sale, while the database still
        // holds 1 and 2. Edits must survive the failure without reaching the tables.
        EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 2) << c.trigger;
        EXPECT_EQ(form->E_COD_VENDA->text(), venda) << c.trigger;
    }
    saveAsPreSale(*form);
    const QStringList after = stored(numero);
    ASSERT_EQ(after.size(), 2);
    // Once no trigger is in the way, the same edits go through: product 1 keeps its key even after
    // four failed attempts, and product 3 takes the place of product 2.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("3:")));
}

TEST_F(PreSale, ListFindsOnlyPreSalesByNumberAndAConcludedOneLoadsClosed)
{
    // With nothing stored, F10 only informs.
    auto form = openWindow<TForm_vendaR>();
    // Set from inside the callback and checked after the key press, so the test also fails if the
    // list was not opened at all.
    bool emptyGrid = false;
    responder->onModal([&emptyGrid](QDialog* d) {
        auto* lista = qobject_cast<TForm_prevenda*>(d);
        ASSERT_NE(lista, nullptr);
        emptyGrid = lista->CDS_PREVENDAS->isEmpty();
        EXPECT_FALSE(lista->Panel_PREVENDA->isVisible());
        EXPECT_FALSE(presaleKey(*lista, QKeyCombination(Qt::Key_F8))); // F8 closes only the announcement
        EXPECT_TRUE(presaleKey(*lista, QKeyCombination(Qt::Key_Escape)));
        EXPECT_FALSE(lista->isVisible());
    });
    presaleKey(*form, QKeyCombination(Qt::Key_F10));
    EXPECT_TRUE(emptyGrid);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não existe Pré-vendas cadastradas.")));

    // The figures agree with each other: one item of 2 x 10 = 20, less 5 percent, which is 1,
    // gives 19. They are checked again below when the sale is loaded. Sale 8 has an empty status
    // and serves as the concluded one.
    exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, DATA_VEN, TIPO_VEN, VLR_TOTAL_VEN, IND_DESC_VEN, VLR_DES_VEN,"
                        " MEIO_PAGTO_VEN, STATUS_VEN, MODO_VEN) VALUES (7, CURRENT_DATE, 'Produtos', 19, 5, 1,"
                        " 'PRE-VENDA', 'PRE-VENDA', 'VAR')"));
    exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD)"
                        " VALUES (70, 7, 1, 2, 10, 20)"));
    exec(
        QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, DATA_VEN, TIPO_VEN, VLR_TOTAL_VEN, MEIO_PAGTO_VEN, STATUS_VEN)"
                       " VALUES (8, CURRENT_DATE, 'Produtos', 5, 'Dinheiro', '')"));

    auto lista = openWindow<TForm_prevenda>();
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("QUIRANOVA - PRÉ-VENDA"));
    ASSERT_EQ(lista->CDS_PREVENDAS->recordCount(), 1); // the concluded sale is not listed
    responder->clearMessages();
    const struct {
        const char* typed;
        int rows;
    } searches[] = {{"8", 0}, {"abc", 0}, {"99999999999", 0}, {"7", 1}};
    for (const auto& s : searches) {
        lista->Edit1->setText(QString::fromLatin1(s.typed));
        lista->Edit1Enter();
        // A search may leave the dataset closed, and that counts as no rows here.
        const int rows = lista->CDS_PREVENDAS->isActive() ? lista->CDS_PREVENDAS->recordCount() : 0;
        EXPECT_EQ(rows, s.rows) << s.typed;
        EXPECT_EQ(responder->shown(QStringLiteral("Não exite Pré-venda cadastrada com o Nº Informado!")), s.rows == 0)
            << s.typed;
        responder->clearMessages();
        if (s.rows == 0) {
            lista->Edit1->clear(); // emptying the field brings the list back
            EXPECT_EQ(lista->CDS_PREVENDAS->recordCount(), 1) << s.typed;
        }
    }
    lista.reset();

    // Concluded by another terminal after the list was loaded: it loads as a concluded sale,
    // in place of the sale being typed.
    sell(*form, QStringLiteral("2"), QStringLiteral("1"));
    // Makes sure that a half-typed sale is really open in the master, otherwise the later check
    // for Browse would not show that loading had replaced it.
    ASSERT_EQ(dm->CDS_VENDASMESTRE->state(), db::DataSetState::Insert);
    responder->onModal([this](QDialog* d) {
        auto* l = qobject_cast<TForm_prevenda*>(d);
        ASSERT_NE(l, nullptr);
        // Runs while the list is open, so the grid still shows sale 7 as a pre-sale when it is
        // picked. The loaded state must come from the database and not from the row in the list.
        exec(QStringLiteral("UPDATE VENDAS SET STATUS_VEN = '' WHERE AUTOCOD_VEN = 7"));
        l->DBGrid1DblClick();
    });
    presaleKey(*form, QKeyCombination(Qt::Key_F10));
    EXPECT_EQ(form->E_COD_VENDA->text(), QStringLiteral("7"));
    EXPECT_EQ(shell::session().venda_concluida, 1);
    EXPECT_FALSE(form->Btn_confirmar->isEnabled());
    EXPECT_FALSE(form->ComboBox1->isEnabled());
    // Percent, discount and total are the stored 5, 1 and 19, and the subtotal is 19 + 1 = 20.
    // Nothing of the pencil typed before may be left in them.
    EXPECT_EQ(form->ED_DESC->text(), QStringLiteral("5"));
    EXPECT_EQ(form->C_DESCONTO->text(), QStringLiteral("1,00"));
    EXPECT_EQ(form->C_TOTAL->text(), QStringLiteral("19,00"));
    EXPECT_EQ(form->C_SUBTOTAL->text(), QStringLiteral("20,00"));
    // isVisibleTo asks whether the panel would show if the form were shown, so the answer does not
    // depend on the form being on screen.
    EXPECT_FALSE(form->Panel_caixalivre->isVisibleTo(form.get()));
    EXPECT_EQ(dm->CDS_VENDASMESTRE->state(), db::DataSetState::Browse);
    ASSERT_EQ(dm->CDS_VENDASR->recordCount(), 1);
    EXPECT_EQ(dm->CDS_VENDASR->fieldByName(QStringLiteral("CODPROD_VD"))->asInteger(), 1);
}

// Calls the save directly, without a window, with a master and an item that differ from the stored
// sale. The save must notice that the stored sale is no longer a pre-sale, return false and write
// nothing.
TEST_F(PreSale, AConcludedSaleIsNotStoredBackAsAPreSale)
{
    // The cashier concluded pre-sale 42 while the counter still had it open.
    exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, TIPO_VEN, MEIO_PAGTO_VEN, VLR_TOTAL_VEN,"
                        " STATUS_VEN) VALUES (42, 42, 'Produtos', 'Dinheiro', 20, '')"));
    exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ)"
                        " VALUES (421, 42, 1, 2, 10, 20, 'S')"));
    sales::presale::Master m;
    // The master carries the number of the concluded sale, which makes this a save over an
    // existing row and not a new pre-sale.
    m.autocod = m.nPed = 42;
    m.total = 30;
    m.modo = QStringLiteral("VAR");
    sales::presale::Item i;
    i.codVd = 42;
    i.produto = 2;
    i.qt = 3;
    i.valor = i.total = 10;
    EXPECT_FALSE(sales::presale::gravar(m, {i}, oper));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Este pedido de venda já foi concluído em outro terminal. Processo cancelado!"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(STATUS_VEN, '') || '|' || MEIO_PAGTO_VEN FROM VENDAS")),
              QStringLiteral("|Dinheiro"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS")), 20);
    // LIST joins the keys found in the table, so a plain "421" shows both that the old item was
    // not deleted and that the new one was not added.
    EXPECT_EQ(text(QStringLiteral("SELECT LIST(AUTOCOD_VD) FROM VENDAS_DET")), QStringLiteral("421"));
}
