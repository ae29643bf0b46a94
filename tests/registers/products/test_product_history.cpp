// Product history: the three lists and their totals, the customer of a sale,
// the reports and the caller tag of the product search.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "registers/products/unt_histprod.h"
#include "registers/products/unt_rel_histprod.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Fills the database with a small set of sales and one purchase, then checks what the history
// window makes of them. product opens the window on one code without querying; consultar loads the
// lists and totals, and obterCliente and imprime_historico then work from what it loaded. Tests
// may set dates between the two steps to narrow the period. The last test follows a product code
// from the search back into the window by way of the session's tag.
class HistoryTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (4, 'BEBIDAS')"));
        exec(QStringLiteral(
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, CODCLASSE_PROD) VALUES (7, 'SUCO', 12, 4)"));
        exec(QStringLiteral(
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, CODCLASSE_PROD) VALUES (8, 'AGUA', 3, 4)"));
        exec(QStringLiteral(
            "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, END_CLI, BAIRRO_CLI) VALUES (1, 'MARIA', 'RUA A', 'CENTRO')"));
        // Sale 1 has a registered customer and a discount, sale 2 a walk-in name and customer 0,
        // and sale 3 another product of the same class. Sale 3 shows up only when the search is by
        // class.
        sale(1, QDate(2024, 3, 10), 1, {}, 7, 2, 10.00, 1.00, 20.00);
        sale(2, QDate(2024, 4, 10), 0, QStringLiteral("JOSE AVULSO"), 7, 1, 5.00, 0, 5.00);
        sale(3, QDate(2024, 4, 11), 1, {}, 8, 1, 3.00, 0, 3.00);
        exec(QStringLiteral(
            "INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, NOMFOR_COM) VALUES (1, '2024-03-01', 'DISTRIB')"));
        exec(QStringLiteral(
            "INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, CODPROD_CD, NOMEPROD_CD, QT_CD, CUSTF_CD) "
            "VALUES (1, 1, 7, 'SUCO', 3, 4.50)"));
    }
    // The key serves as the code of the sale, its order number and the key of its single item, so
    // a sale made here has exactly one line.
    void sale(int key, const QDate& date, int customer, const QString& walkIn, int product, double qt, double value,
              double discount, double total)
    {
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, CLIENTE_AVULSO_VEN) "
                            "VALUES (:P0, :P0, :P1, :P2, :P3)"),
             {key, date, customer, walkIn.isEmpty() ? QVariant(QString()) : QVariant(walkIn)});
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, DESC_VD, TOTAL_VD) "
                            "VALUES (:P0, :P0, :P1, :P2, :P3, :P4, :P5)"),
             {key, product, qt, value, discount, total});
    }
    // Stops short of consultar, so that a test can look at the empty window or set a period first.
    // The select handler is called by hand because setting the index from code does not count as a
    // user's choice.
    std::unique_ptr<TForm_HistProd> product(const QString& code)
    {
        auto form = openWindow<TForm_HistProd>();
        form->ComboBox1->setCurrentIndex(0);
        form->ComboBox1Select();
        form->Edit1->setText(code);
        return form;
    }
};

TEST_F(HistoryTest, ListsAndTotalsOfOneProductOverAnyPeriod)
{
    auto form = product(QStringLiteral("7"));
    EXPECT_EQ(form->LBL_TOTALVEND->text(), QStringLiteral("R$ 0,00"));
    form->consultar();
    ASSERT_EQ(form->CDS_VENDIDOS->recordCount(), 2);
    form->CDS_VENDIDOS->first();
    // The unit value is 10.00 - 1.00 = 9.00. The total is the stored 20.00 less the discount once,
    // 19.00, and not 2 x 9.00 = 18.00.
    EXPECT_DOUBLE_EQ(form->CDS_VENDIDOS->fieldByName(QStringLiteral("VALOR_VENDIDO"))->asFloat(), 9.00);
    EXPECT_DOUBLE_EQ(form->CDS_VENDIDOS->fieldByName(QStringLiteral("TOTAL_VENDIDO"))->asFloat(), 19.00);
    // 19.00 + 5.00 from the two sales. The quantities 2 + 1 appear padded to two digits as 03, and
    // the purchase gives 3 x 4.50 = 13.50.
    EXPECT_EQ(form->LBL_TOTALVEND->text(), QStringLiteral("R$ 24,00"));
    EXPECT_EQ(form->LBL_T_VENDIDO->text(), QStringLiteral("03"));
    EXPECT_EQ(form->LBL_TOTALCOMPR->text(), QStringLiteral("R$ 13,50"));
    EXPECT_EQ(form->LBL_T_COMPRADO->text(), QStringLiteral("03"));
    EXPECT_EQ(form->LBL_T_ESTOQ->text(), QStringLiteral("12"));

    // April leaves out sale 1 and the purchase, both made in March, so only the walk-in sale
    // remains.
    form->DateEdit1->setDate(QDate(2024, 4, 1));
    form->DateEdit2->setDate(QDate(2024, 4, 30));
    form->consultar();
    EXPECT_EQ(form->CDS_VENDIDOS->recordCount(), 1);
    EXPECT_EQ(form->CDS_COMPRADOS->recordCount(), 0);
    EXPECT_EQ(form->LBL_TOTALCOMPR->text(), QStringLiteral("R$ 0,00"));
}

TEST_F(HistoryTest, AClassListsEveryProductOfIt)
{
    auto form = openWindow<TForm_HistProd>();
    form->ComboBox1->setCurrentIndex(1);
    form->ComboBox1Select();
    ASSERT_EQ(form->ComboBox2->count(), 1);
    form->ComboBox2->setCurrentIndex(0);
    form->consultar();
    // Sales 1 and 2 of product 7 and sale 3 of product 8. The balance list has one row per
    // product, and its stocks add up to 12 + 3 = 15.
    EXPECT_EQ(form->CDS_VENDIDOS->recordCount(), 3);
    EXPECT_EQ(form->CDS_SALDO->recordCount(), 2);
    EXPECT_EQ(form->LBL_T_ESTOQ->text(), QStringLiteral("15"));
}

TEST_F(HistoryTest, TheCustomerOfASale)
{
    auto form = product(QStringLiteral("7"));
    form->obterCliente(); // nothing listed yet: nothing happens
    EXPECT_FALSE(form->Panel_CLIENTE->isVisibleTo(form.get()));
    form->consultar();
    form->obterCliente();
    EXPECT_TRUE(form->Panel_CLIENTE->isVisibleTo(form.get()));
    EXPECT_EQ(form->LBL_CLIENTE->text(), QStringLiteral("MARIA"));
    EXPECT_TRUE(form->Memo1->toPlainText().startsWith(QStringLiteral("ENDEREÇO: RUA A - \nBAIRRO: CENTRO")));
    // The panel is still open here. The second call follows the cursor to the walk-in sale and
    // replaces the text; the memo has to start afresh with an empty address instead of keeping
    // MARIA's.
    form->CDS_VENDIDOS->next();
    form->obterCliente();
    EXPECT_EQ(form->LBL_CLIENTE->text(), QStringLiteral("JOSE AVULSO"));
    EXPECT_TRUE(form->Memo1->toPlainText().startsWith(QStringLiteral("ENDEREÇO:  - \n")));
    form->fecharCliente();
    EXPECT_FALSE(form->Panel_CLIENTE->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
}

TEST_F(HistoryTest, ReportsCarryTheirTitlesAndTotals)
{
    std::unique_ptr<report::Report> printed;
    QString subtitle;
    // Takes the report in place of the print dialog and keeps it alive for the checks. The hook
    // holds references to locals of this test, so it is set back to null at the end.
    shell::printDialog() = [&](std::unique_ptr<report::Report> r, const QString& s) {
        printed = std::move(r);
        subtitle = s;
    };
    auto form = product(QStringLiteral("7"));
    form->consultar();
    // 3 prints the stock list and 1 the sales list. The total follows the list: a plain 12 for
    // stock, an amount of money for sales.
    form->imprime_historico(3);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->label(QStringLiteral("QRL_TITULO"))->caption(),
              QStringLiteral("Histórico de Produtos - em Estoque"));
    EXPECT_EQ(printed->label(QStringLiteral("QRL_TOTAL"))->caption(), QStringLiteral("12"));
    EXPECT_EQ(printed->label(QStringLiteral("QRL_PESQPOR"))->caption(), QStringLiteral("Produto  Cód. Produto: 00007"));
    EXPECT_EQ(subtitle, QStringLiteral("Histórico de produtos em Estoque"));
    form->imprime_historico(1);
    EXPECT_EQ(printed->label(QStringLiteral("QRL_TOTAL"))->caption(), QStringLiteral("R$ 24,00"));
    shell::printDialog() = nullptr;
}

TEST_F(HistoryTest, TheProductSearchPicksIntoTheWindowAndTheTagIsClearedOnClose)
{
    auto form = product(QString());
    // Plays the search window: it delivers a row with code 8 under the tag it finds in the
    // session. pesquisarProduto therefore has to set pesq_tabela before it opens the search.
    auto opener = shell::provideOpener(QStringLiteral("Form_consprod"), [] {
        shell::pick::deliver(shell::pick::Tag{shell::session().pesq_tabela, {}},
                             shell::pick::PickedRow({{QStringLiteral("COD_PROD"), QStringLiteral("8")}}));
    });
    form->pesquisarProduto();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("8"));
    // The tag outlasts the pick and goes only when the window closes.
    EXPECT_EQ(shell::session().pesq_tabela, QStringLiteral("HISTPRODUTO"));
    form->close();
    EXPECT_TRUE(shell::session().pesq_tabela.isEmpty());
}

} // namespace
