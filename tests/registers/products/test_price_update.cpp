// Bulk price update: the recomputation, the searches of the window and the
// one-transaction update.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "registers/products/price_update.h"
#include "registers/products/unt_form_atual_preco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the bulk update window through its handlers and reads the result back from the database.
// byKind opens the window with one kind of search chosen, Button2Click lists the matching
// products, and Button1Click recomputes and stores the prices of what is listed, so a search has
// to come before an update. The formula itself is tested apart, without window or database.
class PriceUpdateTest : public StaffWindowTest {
protected:
    // Both prices start at 1, so a later "1.00/1.00" proves that the product was not touched. An
    // empty sub is stored as null, while klass 0 is stored as 0.
    void addProduct(int code, double cost, double margin, double discount, int supplier = 1,
                    const QDate& bought = QDate(2024, 5, 10), int klass = 0, const QString& sub = {})
    {
        exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CUSTF_PROD, ML_PRAZO_PROD, DESC_MAX_PROD, "
                            "PV_PRAZO_PROD, PV_VISTA_PROD, CODFOR_PROD, DATA_ULT_COMPRA_PROD, CODCLASSE_PROD, "
                            "CODSUBCLA_PROD) VALUES (:P0, :P1, :P2, :P3, :P4, 1, 1, :P5, :P6, :P7, :P8)"),
             {code, QStringLiteral("PROD %1").arg(code), cost, margin, discount, supplier, bought, klass,
              sub.isEmpty() ? QVariant() : QVariant(sub)});
    }
    // Term price, then cash price, both cast to two decimals so that the text compares exactly. A
    // null in either column would make the whole text null.
    QString prices(int code)
    {
        return scalar(QStringLiteral("SELECT CAST(PV_PRAZO_PROD AS NUMERIC(12,2)) || '/' || "
                                     "CAST(PV_VISTA_PROD AS NUMERIC(12,2)) FROM PRODUTOS WHERE COD_PROD=%1")
                          .arg(code));
    }
    // The kinds used here are 0 supplier, 1 class, 2 subclass and 3 product code. Setting the
    // index from code is not a user's choice, so the select handler is called by hand to prepare
    // the fields for that kind.
    std::unique_ptr<TForm_atualiza_preco> byKind(int kind)
    {
        auto form = openWindow<TForm_atualiza_preco>();
        form->ComboBox1->setCurrentIndex(kind);
        form->ComboBox1Select();
        return form;
    }
};

TEST(PriceUpdateFormula, TermAndCashPrices)
{
    struct Case {
        double cost, margin, discount, term, cash;
    };
    // The term price is cost plus margin, and the cash price takes the discount off it. 3.33 with
    // 10% gives 3.663, so 3.66; less 5% that is 3.477, so 3.48. A discount of 100 is allowed and
    // brings the cash price to 0.
    const Case cases[] = {
        {10.00, 50, 10, 15.00, 13.50},       {3.33, 10, 5, 3.66, 3.48}, {3.33, 10, 0, 3.66, 3.66},
        {100.00, 0, 100, 100.00, 0.00},      {0.015, 0, 0, 0.02, 0.02}, // four decimals first, then the cent
        {19.99, 33.3333, 7.5, 26.65, 24.65},
    };
    for (const Case& c : cases) {
        const auto prices = price_update::compute(c.cost, c.margin, c.discount);
        // This comparison allows only a few units in the last place, so compute has to return
        // prices already rounded to the cent: 3.663 would fail against 3.66.
        EXPECT_DOUBLE_EQ(prices.term, c.term) << c.cost << " " << c.margin;
        EXPECT_DOUBLE_EQ(prices.cash, c.cash) << c.cost << " " << c.discount;
    }
}

TEST_F(PriceUpdateTest, UpdatesTheListedSupplierWithOwnOrTypedMargins)
{
    // The name holds a quote and also the " - " that separates name and code in the combo text, so
    // the search has to cope with both.
    exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (1, 'O''BRIEN - DISTRIBUIDORA')"));
    exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (2, 'OUTRO')"));
    addProduct(1, 10.00, 50, 10);
    addProduct(2, 3.33, 10, 5);
    addProduct(3, 0, 20, 0); // no final cost
    addProduct(4, 10.00, 50, 10, 2);
    auto form = byKind(0);
    ASSERT_EQ(form->ComboBox2->count(), 3);
    EXPECT_EQ(form->ComboBox2->itemText(1), QStringLiteral("O'BRIEN - DISTRIBUIDORA - 01"));
    form->ComboBox2->setCurrentIndex(1);
    form->Button2Click();
    // The list counts the product without final cost as well; it is left out later, during the
    // update, which is why LBL_TOTAL ends at 2.
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("3"));
    EXPECT_TRUE(form->Button1->isEnabled());
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Atualização Concluída... Verifique os produtos!\n\n"
                             "1 produto(s) sem custo final não foram atualizados."));
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("2"));
    EXPECT_EQ(prices(1), QStringLiteral("15.00/13.50"));
    EXPECT_EQ(prices(2), QStringLiteral("3.66/3.48"));
    EXPECT_EQ(prices(3), QStringLiteral("1.00/1.00")) << "a product without final cost keeps its prices";
    EXPECT_EQ(prices(4), QStringLiteral("1.00/1.00")) << "another supplier's product is not listed";
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_ATUAL_PC_PROD FROM PRODUTOS WHERE COD_PROD=1")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // typed margin 0 keeps each product's own margin; a typed discount is stored
    form->RDB_MARG2->setChecked(true);
    form->Marg_prazo->setValue(0);
    form->Marg_vista->setValue(20);
    // The list is still loaded, so no new search is needed. Product 1 keeps its margin of 50:
    // 10.00 becomes 15.00, and the typed discount of 20 makes 12.00 in cash.
    form->Button1Click();
    EXPECT_EQ(prices(1), QStringLiteral("15.00/12.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(ML_PRAZO_PROD AS INTEGER) || '/' || CAST(DESC_MAX_PROD AS INTEGER) "
                                    "FROM PRODUTOS WHERE COD_PROD=1")),
              QStringLiteral("50/20"));
}

TEST_F(PriceUpdateTest, AFailureRollsBackEveryProduct)
{
    for (int code = 1; code <= 10; ++code)
        addProduct(code, 10.00, 50, 10);
    exec(QStringLiteral("CREATE EXCEPTION E_NO_PRICE 'no'"));
    // Only code 3 raises the exception, so products 1 and 2 have already been updated when the run
    // breaks off. Without such earlier updates the test could not tell a rollback from a run that
    // wrote nothing.
    exec(QStringLiteral("CREATE TRIGGER T_NO_PRICE FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                        "IF (NEW.COD_PROD = 3) THEN EXCEPTION E_NO_PRICE; END"));
    auto form = byKind(0);
    form->ComboBox2->setCurrentIndex(0); // TODOS
    form->Button2Click();
    ASSERT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("10"));
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Processo cancelado. Não foi possível realizar a Atualização!"));
    EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("2")) << "how far the run got";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE PV_PRAZO_PROD=1")), 10);
}

TEST_F(PriceUpdateTest, SearchesAndTheirRefusals)
{
    exec(QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (5, 'BEBIDAS D''AGUA')"));
    exec(QStringLiteral(
        "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (1, 5, 'SUCOS', '5A')"));
    // Product 1 has class and subclass and was bought in January; product 2 has the class alone,
    // product 3 neither, and both were bought in March. Each search below therefore gives a count
    // that shows which filter was applied.
    addProduct(1, 10, 10, 0, 1, QDate(2024, 1, 5), 5, QStringLiteral("5A"));
    addProduct(2, 10, 10, 0, 1, QDate(2024, 3, 5), 5);
    addProduct(3, 10, 10, 0, 1, QDate(2024, 3, 6));

    auto form = openWindow<TForm_atualiza_preco>();
    form->Button2Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Escolha no campo PESQUISAR POR como deseja encontrar produtos para atualizar."));
    EXPECT_FALSE(form->Button1->isEnabled());

    form = byKind(1);
    form->Button2Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o TIPO  da pesquisa."));
    form->ComboBox2->setCurrentIndex(0);
    form->Button2Click();
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("2")) << "a quote in a class name";

    form = byKind(2);
    ASSERT_EQ(form->ComboBox2->itemText(0), QStringLiteral("SUCOS - 5A"));
    form->ComboBox2->setCurrentIndex(0);
    // Choosing the period without dates is refused; with January filled in, product 1 meets both
    // the subclass and the period.
    form->RadioButton2->setChecked(true);
    form->Button2Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o Período!"));
    form->DateEdit1->setDate(QDate(2024, 1, 1));
    form->DateEdit2->setDate(QDate(2024, 1, 31));
    form->Button2Click();
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("1"));

    form = byKind(0);
    form->ComboBox2->setCurrentIndex(0);
    form->RadioButton2->setChecked(true);
    form->DateEdit1->setDate(QDate(2024, 3, 1));
    form->DateEdit2->setDate(QDate(2024, 3, 31));
    form->Button2Click();
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("2")) << "TODOS in the period";

    form = byKind(3);
    // isVisibleTo asks whether the field would show once its window does, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(form->ED_PRODUTO->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ComboBox2->isVisibleTo(form.get()));
    form->ED_PRODUTO->setText(QStringLiteral("3"));
    form->Button2Click();
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("1"));
}

TEST_F(PriceUpdateTest, AnEmptyListCommitsAtOnce)
{
    addProduct(1, 10, 10, 0, 7);
    auto form = byKind(3);
    form->ED_PRODUTO->setText(QStringLiteral("99"));
    form->Button2Click();
    EXPECT_EQ(form->LBL_TOTAL_ENC->text(), QStringLiteral("0"));
    // Updating an empty list counts as success. The message lacks the paragraph about products
    // without final cost, because none was skipped.
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Atualização Concluída... Verifique os produtos!"));
    EXPECT_EQ(prices(1), QStringLiteral("1.00/1.00"));
}

} // namespace
