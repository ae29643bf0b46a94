/*
 * Takes a stored sale through a product exchange, from the counter window to the rows left in the
 * database. The fixture seeds a sale of three pens and loads it at the counter; the tests give
 * pens back, sell new goods against the credit and settle the balance in the exchange dialog.
 * Answers and dialog handlers are queued on the responder before the call that raises the question
 * or dialog, because that call waits for them. Results are read from the counter's fields, the
 * messages and the tables. The text and credit helpers are checked first, without a window.
 */
#include "data/unt_mod.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/test_responder.h"
#include "sales/closing_caller.h"
#include "sales/exchange.h"
#include "sales/sale_commit.h"
#include "sales/sale_conclusion.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "support/window/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qn::test::WindowTest;

TEST(ExchangeTexts, LinesAndCreditOfGoodsGivenBack)
{
    // One line of goods given back. The quantity goes into the credit alone, as linha() is given
    // no quantity, and percent is in whole per cent: 2.5 stands for 2,5%.
    struct Case {
        qint64 cod;
        const char* nome;
        double qt, valor, percent;
        const char* linha;
        qint64 credito; // ten-thousandths
    };
    const Case cases[] = {
        {7, "CANETA", 1, 30, 0, "Cód.: 7 CANETA Descto: 0% Vlr.: R$ 30,00\r\n", 300000},
        {8, "LAPIS", 1, 20, 0, "Cód.: 8 LAPIS Descto: 0% Vlr.: R$ 20,00\r\n", 200000},
        // The credit is the line, not one unit; the line shows the unit value.
        {9, "BORRACHA", 3, 10, 0, "Cód.: 9 BORRACHA Descto: 0% Vlr.: R$ 10,00\r\n", 300000},
        {10, "CADERNO", 1, 10, 10, "Cód.: 10 CADERNO Descto: 10% Vlr.: R$ 9,00\r\n", 90000},
        {11, "REGUA", 2, 1234.5, 2.5, "Cód.: 11 REGUA Descto: 2,5% Vlr.: R$ 1.203,64\r\n", 24072750},
    };
    base::Currency total;
    for (const Case& c : cases) {
        // Mind the argument order: linha() takes the percentage before the unit value, while
        // credito() takes the amount first and the percentage second.
        EXPECT_EQ(sales::troca::linha(c.cod, QString::fromUtf8(c.nome), c.percent, c.valor),
                  QString::fromUtf8(c.linha));
        // The discount is taken off the whole line and the result keeps four decimals. For REGUA 2
        // x 1234.50 = 2469.00, less 2.5% is 2407.2750, raw 24072750. Doubling the rounded 1.203,64
        // of the text would give 2407.28 instead.
        const base::Currency credito = sales::troca::credito(c.qt * c.valor, c.percent);
        EXPECT_EQ(credito.raw(), c.credito) << c.nome;
        total += credito;
    }
    // Two goods of 30.00 and 20.00 give 50.00.
    EXPECT_EQ((sales::troca::credito(30, 0) + sales::troca::credito(20, 0)).raw(), 500000);
}

namespace {

// A concluded cash sale, order 100 of customer 5: three pens of 30, 20 and 10.
class ExchangeTest : public WindowTest {
protected:
    // The rows are inserted before the counter is opened, because carregarVenda(100) at the end
    // reads the sale, its lines and its customer from them.
    void SetUp() override
    {
        WindowTest::SetUp();
        sales::registerSaleCommit();
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        // The counter reaches the closing through this named opener, so the window is built from
        // the hand-over of that moment and run modally, where a handler queued with onModal() can
        // work on it. The subscription is kept in the fixture so that the opener lasts as long as
        // the test.
        closingOpener_ = shell::provideOpener(TForm_vendaR::kClosingOpener, [this] {
            TForm_fechaVenda closing(sales::currentHandOver());
            ui::showModal(&closing);
        });
        // Each string holds code, name, stock and price and replaces %1 as a whole, so it must
        // already be valid SQL, quotes included. The stock figures matter later: 10 of each pen, 5
        // of products 4 and 5.
        const char* produtos[] = {"1, 'CANETA AZUL', 10, 30", "2, 'CANETA PRETA', 10, 20", "3, 'CANETA VERDE', 10, 10",
                                  "4, 'MOCHILA', 5, 80", "5, 'ESTOJO', 5, 40"};
        for (const char* p : produtos)
            exec(QStringLiteral(
                     "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, PV_VISTA_PROD, UND_PROD, USAR_PROD)"
                     " VALUES (%1, 'UN', 'S')")
                     .arg(QString::fromLatin1(p)));
        exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI) VALUES (5, 'JOANA')"));
        // The sale is dated two days back so that the days between purchase and exchange can be
        // checked, and its total of 60 is the sum of the three lines below.
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, DATA_VEN, CODCLI_VEN, CODVENDOR_VEN, TIPO_VEN,"
                            " FORM_PG_VEN, MEIO_PAGTO_VEN, VLR_ENT_VEN, IND_DESC_VEN, VLR_DES_VEN, VLR_TOTAL_VEN,"
                            " ID_CAIXA_VEN, MODO_VEN, STATUS_VEN) VALUES (100, 100, CURRENT_DATE - 2, 5, 0, 'Produtos',"
                            " 'A VISTA', 'Dinheiro', 0, 0, 0, 60, 900, 'VAR', '')"));
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral(
                     "INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD, AT_ESTOQ)"
                     " VALUES (%1, 100, %2, 1, %3, %3, 'S')")
                     .arg(10 + i)
                     .arg(i)
                     .arg(40 - 10 * i));
        // The right to exchange is a column of the operator's own row, so it is written before
        // workAs() makes this operator the current one.
        const int oper = addOperator(QStringLiteral("CAIXA"), QStringLiteral("x"), 4);
        exec(QStringLiteral("UPDATE OPERADOR SET PERM_EXC_TROCAR = 1 WHERE CODIGO = %1").arg(oper));
        workAs(oper, QStringLiteral("CAIXA"), 4);
        counter = openWindow<TForm_vendaR>();
        counter->carregarVenda(100);
    }
    void TearDown() override
    {
        // The counter goes first, while the opener, the hook and the database it was working with
        // are still there. The base class clears up last.
        counter.reset();
        closingOpener_ = {};
        // concluirVenda() gives access to one hook shared by every closing window, so a function
        // left in it would still be called in the next test.
        TForm_fechaVenda::concluirVenda() = nullptr;
        WindowTest::TearDown();
    }
    // Reads the table and not the counter, so a test sees the stock as stored.
    double stock(int cod)
    {
        return scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = %1").arg(cod));
    }

    // Gives back the first two pens and concludes the choice.
    void giveBackTwo()
    {
        dm->CDS_VENDASR->first();
        // Each click works on the current line. Once that line is gone the cursor stands on the
        // one after it, so two clicks give back pens 1 and 2, worth 30 + 20 = 50 of credit. Every
        // click asks for confirmation and needs its own answer.
        for (int i = 0; i < 2; ++i) {
            responder->answers({ui::Answer::Yes});
            counter->EfeturartrocadeProduto1Click();
        }
        // Concluding the choice asks once more. After this Yes the counter accepts new goods.
        responder->answers({ui::Answer::Yes});
        counter->Button20Click();
    }
    void newGoods(int cod)
    {
        counter->E_CODPROD->setText(QString::number(cod));
        // Setting the text in code does not move the focus, so the step that runs on leaving the
        // product code is called by hand before the quantity is filled in.
        counter->E_CODPRODExit();
        counter->E_QUANT->setText(QStringLiteral("1"));
        counter->BitBtn2Click();
    }

    std::unique_ptr<TForm_vendaR> counter;
    base::Subscription closingOpener_;
};

} // namespace

// The full path with a balance to pay: 50 of credit against a new product of 80 leaves 30, which
// is paid in cash at the closing and stored as a second sale.
TEST_F(ExchangeTest, PartOfASaleExchangedWithTheDifferencePaidThroughTheClosing)
{
    dm->CDS_VENDASR->first();
    responder->answers({ui::Answer::Yes});
    counter->EfeturartrocadeProduto1Click();
    // Index 0 is the first message of the whole test, so this also holds the set-up to loading the
    // sale without showing any.
    EXPECT_EQ(responder->messages()[0].text,
              QStringLiteral("Deseja Confirmar realmente a Exclusão do Produto para Troca?"));
    // From the first pen given back the counter offers to conclude the choice and no longer lets a
    // line be deleted in the ordinary way.
    EXPECT_TRUE(counter->Panel_concluirTroca->isVisibleTo(counter.get()));
    EXPECT_FALSE(counter->ExcluirProduto1->isEnabled());
    responder->answers({ui::Answer::Yes});
    counter->EfeturartrocadeProduto1Click();
    EXPECT_EQ(counter->credito_troca.raw(), 500000);
    // The pens are back in stock as soon as each return is confirmed, 10 + 1 = 11, before the
    // exchange is concluded or settled.
    EXPECT_DOUBLE_EQ(stock(1), 11);
    EXPECT_DOUBLE_EQ(stock(2), 11);
    // The exchanged sale keeps its stored total.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS WHERE AUTOCOD_VEN = 100")), 60);

    // New goods wait for "CONCLUIR TROCA".
    newGoods(4);
    // The product is refused and not kept for later: the settlement further down counts one unit
    // at 80, although newGoods(4) is called twice.
    EXPECT_TRUE(
        responder->lastMessage().text.startsWith(QStringLiteral("Você está em um processo de TROCA DE PRODUTO.")));
    responder->answers({ui::Answer::Yes});
    counter->Button20Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Tudo CERTO!\n\n Pode informar o(s) Novo(s) Produto(s) para usar neste Pedido de Troca"));
    EXPECT_FALSE(counter->Panel_concluirTroca->isVisibleTo(counter.get()));
    EXPECT_EQ(counter->ED_APOIOPAGARCOM->text(), QStringLiteral("TROCA"));
    // The exchange row is written when the choice of returned goods is concluded. The counter
    // keeps its key in id_troca.
    ASSERT_EQ(rowCount("TROCAS"), 1);
    EXPECT_EQ(counter->id_troca, qint64(scalar(QStringLiteral("SELECT AUTCOD FROM TROCAS"))));
    EXPECT_EQ(text(QStringLiteral("SELECT PEDIDO || '|' || CLIENTE || '|' || (DATA_TROCA - DATA_COMPRA) FROM TROCAS")),
              QStringLiteral("100|5|2"));
    // The comparison is exact, blanks included: goods given back are stored with two blanks after
    // the name, while linha() and the list of new goods have one.
    EXPECT_EQ(text(QStringLiteral("SELECT PROD_TROCADO FROM TROCAS")),
              QStringLiteral("Cód.: 1 CANETA AZUL  Descto: 0% Vlr.: R$ 30,00\r\n"
                             "Cód.: 2 CANETA PRETA  Descto: 0% Vlr.: R$ 20,00\r\n"));

    newGoods(4);
    EXPECT_TRUE(counter->windowTitle().endsWith(QStringLiteral("  [ Pedido de Venda(Troca) Nº 100 ]")));
    // An ASSERT inside a lambda leaves only that lambda, so this flag is what tells the test body
    // that the closing handler ran to its end.
    bool settled = false;
    // Handlers serve dialogs in the order they are queued: this one gets the settlement, the next
    // one the closing. Both have to be in place before Btn_confirmarClick(), which goes through
    // both dialogs before it returns.
    responder->onModal([&](QDialog* d) {
        auto* troca = qobject_cast<TForm_troca*>(d);
        ASSERT_NE(troca, nullptr);
        EXPECT_EQ(troca->Lbl_vlr_anterior->text(), QStringLiteral("R$ 50,00"));
        EXPECT_EQ(troca->Lbl_vlr_novotrocado->text(), QStringLiteral("R$ 80,00"));
        // 80 of new goods less 50 of credit. With something left to pay the dialog offers the
        // settlement and hides the plain conclusion; the next test shows the reverse.
        EXPECT_EQ(troca->LBL_SALDOACERTA->text(), QStringLiteral("R$ 30,00"));
        EXPECT_TRUE(troca->Btn_acerto->isVisibleTo(troca));
        EXPECT_FALSE(troca->btn_concluir->isVisibleTo(troca));
        responder->answers({ui::Answer::Yes});
        troca->Btn_acertoClick();
    });
    responder->onModal([&](QDialog* d) {
        auto* closing = qobject_cast<TForm_fechaVenda*>(d);
        ASSERT_NE(closing, nullptr);
        // The closing is handed the balance of 30, not the 80 of the new goods.
        EXPECT_EQ(closing->total_venda.raw(), 300000);
        EXPECT_EQ(closing->CODCLI_GERAL->text(), QStringLiteral("5"));
        closing->C_RECEBIDO->setValue(30);
        closing->Btn_concluirClick();
        settled = true;
    });
    counter->Btn_confirmarClick();
    ASSERT_TRUE(settled);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));

    // The exchanged sale stays and a balance sale joins it. The new row has its own key but
    // carries order number 100 and the same customer.
    EXPECT_EQ(rowCount("VENDAS"), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT N_PED_VEN || '|' || CLIENTE_AVULSO_VEN || '|' || MEIO_PAGTO_VEN || '|' ||"
                                  " CODCLI_VEN FROM VENDAS WHERE AUTOCOD_VEN <> 100")),
              QStringLiteral("100|SALDO DE TROCA DO PED.:100|Dinheiro|5"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS WHERE AUTOCOD_VEN <> 100")), 30);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(VALOR) FROM CAIXA")), 30);
    // One whole unit leaves the stock, 5 - 1 = 4, although the balance sale is stored at only 30.
    EXPECT_DOUBLE_EQ(stock(4), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT PROD_INCLUSO FROM TROCAS")),
              QStringLiteral("Cód.: 4 MOCHILA Descto: 0% Vlr.: R$ 80,00\r\n"));
    // Credit and exchange state are cleared once the balance is settled, so the next sale at this
    // counter does not start with them.
    EXPECT_EQ(counter->em_troca, 0);
    EXPECT_TRUE(counter->credito_troca.isZero());
    EXPECT_TRUE(counter->ED_APOIOPAGARCOM->text().isEmpty());
}

// Credit of 50 against a product of 40 leaves -10. Just one handler is queued, for the settlement,
// because the closing that stores the sale is not expected to come up as a dialog.
TEST_F(ExchangeTest, NothingToPayConcludesThroughAClosingThatIsNotShown)
{
    giveBackTwo();
    newGoods(5);
    responder->onModal([&](QDialog* d) {
        auto* troca = qobject_cast<TForm_troca*>(d);
        ASSERT_NE(troca, nullptr);
        EXPECT_EQ(troca->LBL_SALDOACERTA->text(), QStringLiteral("-R$ 10,00"));
        EXPECT_FALSE(troca->Btn_acerto->isVisibleTo(troca));
        EXPECT_FALSE(troca->CMB_PAGTO->isVisibleTo(troca));
        EXPECT_TRUE(troca->btn_concluir->isVisibleTo(troca));
        EXPECT_TRUE(troca->Check_comprove->isVisibleTo(troca));
        troca->btn_concluirClick();
    });
    counter->Btn_confirmarClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    EXPECT_EQ(text(QStringLiteral("SELECT CLIENTE_AVULSO_VEN || '|' || MEIO_PAGTO_VEN || '|' || FORM_PG_VEN"
                                  " FROM VENDAS WHERE AUTOCOD_VEN <> 100")),
              QStringLiteral("SALDO DE TROCA DO PED.:100|Dinheiro|A VISTA"));
    // The credit left over is not paid back: the balance sale brought in nothing, it
    // takes nothing off the sales of the day.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS WHERE AUTOCOD_VEN <> 100")), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_DOUBLE_EQ(stock(5), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT PROD_INCLUSO FROM TROCAS")),
              QStringLiteral("Cód.: 5 ESTOJO Descto: 0% Vlr.: R$ 40,00\r\n"));
    EXPECT_EQ(counter->em_troca, 0);
}

// The same balance of 30 as in the paid exchange, but settled by hand: sale, stock and exchange
// row are written, cash book and receivables stay empty.
TEST_F(ExchangeTest, ManualSettlementStoresTheNewGoodsAndLeavesTheMoneyToTheReceivables)
{
    giveBackTwo();
    newGoods(4);
    responder->onModal([&](QDialog* d) {
        auto* troca = qobject_cast<TForm_troca*>(d);
        ASSERT_NE(troca, nullptr);
        EXPECT_EQ(troca->LBL_SALDOACERTA->text(), QStringLiteral("R$ 30,00"));
        // "No" keeps the settlement open and stores nothing.
        responder->answers({ui::Answer::No});
        troca->Btn_acertomanualClick();
        EXPECT_TRUE(troca->isVisible());
        // Still only the seeded sale, so nothing is stored ahead of the confirmation.
        EXPECT_EQ(rowCount("VENDAS"), 1);
        responder->answers({ui::Answer::Yes});
        troca->Btn_acertomanualClick();
    });
    counter->Btn_confirmarClick();
    // The question is looked for among all messages, because the success text has become the last
    // one by now.
    EXPECT_TRUE(responder->messageTexts().contains(
        QStringLiteral("Deseja realmente confirmar o Acerto Financeiro Manualmente no Contas a Receber?")));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));

    // The balance sale is stored at the difference; no money row: that is done by hand.
    EXPECT_EQ(
        text(QStringLiteral("SELECT CLIENTE_AVULSO_VEN || '|' || MEIO_PAGTO_VEN FROM VENDAS WHERE AUTOCOD_VEN <> 100")),
        QStringLiteral("SALDO DE TROCA DO PED.:100|Dinheiro"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VLR_TOTAL_VEN FROM VENDAS WHERE AUTOCOD_VEN <> 100")), 30);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_EQ(rowCount("RECEBER"), 0);
    EXPECT_DOUBLE_EQ(stock(4), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT PROD_INCLUSO FROM TROCAS")),
              QStringLiteral("Cód.: 4 MOCHILA Descto: 0% Vlr.: R$ 80,00\r\n"));
    EXPECT_EQ(counter->em_troca, 0);
    EXPECT_TRUE(counter->credito_troca.isZero());
    EXPECT_FALSE(counter->Btn_confirmar->isEnabled());
}

// Here the pens are back in stock but no new goods are sold yet. No is tried first, since a Yes
// closes the window the rest of the test needs.
TEST_F(ExchangeTest, ClosingTheCounterDuringAnExchangeAsksFirst)
{
    giveBackTwo();
    responder->answers({ui::Answer::No});
    counter->close();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("ATENÇÃO...\n\nEste pedido de Venda é uma Troca e não é aconselhado Fechar sem concluir. "
                             "Mesmo assim, deseja Fechar e Cancelar?"));
    EXPECT_TRUE(counter->isVisible());
    responder->answers({ui::Answer::Yes});
    counter->close();
    EXPECT_FALSE(counter->isVisible());
}

TEST_F(ExchangeTest, ASettlementLeftUnsettledKeepsTheStockChecks)
{
    shell::settings().est_zero = 0;
    giveBackTwo();
    newGoods(4);
    // Closes the dialog without using any of its buttons, which brings the counter back with the
    // new product still listed.
    responder->onModal([](QDialog* d) {
        ASSERT_NE(qobject_cast<TForm_troca*>(d), nullptr);
        d->close();
    });
    counter->Btn_confirmarClick();
    ASSERT_EQ(dm->CDS_VENDASR->recordCount(), 1);

    // One more of the new goods, beyond its stock.
    counter->E_CODPROD->setText(QStringLiteral("5"));
    // Six units of product 5 are asked for and it has 5, so the line must be refused and the list
    // must keep its single entry.
    counter->E_CODPRODExit();
    counter->E_QUANT->setText(QStringLiteral("6"));
    counter->BitBtn2Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Só existe [ 5 ] no estoque")));
    EXPECT_EQ(dm->CDS_VENDASR->recordCount(), 1);
}

TEST_F(ExchangeTest, ASaleOfOneItemIsNotExchanged)
{
    exec(QStringLiteral("DELETE FROM VENDAS_DET WHERE AUTOCOD_VD <> 11"));
    counter->carregarVenda(100);
    // No answer is queued: the refusal comes instead of the confirmation question, and the stock
    // stays at 10.
    counter->EfeturartrocadeProduto1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("A Troca de Produto só deve ser feito em casos de Pedidos de Vendas que possua mais que 1")));
    EXPECT_EQ(counter->em_troca, 0);
    EXPECT_DOUBLE_EQ(stock(1), 10);
}

TEST_F(ExchangeTest, ListOfExchangesIsClearedOnlyByTheAdministrator)
{
    giveBackTwo();
    // A second exchange, 40 days old, lies outside the ten days listed below, so only the one made
    // by giveBackTwo() is found.
    exec(QStringLiteral("INSERT INTO TROCAS (PEDIDO, DATA_TROCA, CLIENTE) VALUES (7, CURRENT_DATE - 40, 0)"));
    TForm_troca lista;
    lista.mostrarListaTrocas();
    lista.show();
    lista.DateEdit1->setDate(QDate::currentDate().addDays(-10));
    lista.DateEdit2->setDate(QDate::currentDate());
    lista.Button3Click();
    ASSERT_EQ(lista.CDS_LISTA_TROCA->recordCount(), 1);
    EXPECT_EQ(lista.CDS_LISTA_TROCA->fieldByName(QStringLiteral("NOME_CLI"))->asString(), QStringLiteral("JOANA"));

    shell::session().nivel_oper = 2;
    // Both commands are refused for level 2, each with its own message, hence the count of two.
    lista.EliminarTodos1Click();
    lista.EliminarRegistro1Click();
    EXPECT_EQ(responder->messageTexts().count(
                  QStringLiteral("Somente o Administrador tem permissão para eliminar Registros de Trocas!")),
              2);
    EXPECT_EQ(rowCount("TROCAS"), 2);

    // The period typed after the list was loaded is not the one listed.
    lista.DateEdit1->setDate(QDate::currentDate().addDays(-60));
    shell::session().nivel_oper = 1;
    responder->answers({ui::Answer::Yes});
    // The 60 days now typed would take in the row of 40 days ago. That row survives because the
    // deletion goes by the period the list was loaded with.
    lista.EliminarTodos1Click();
    EXPECT_EQ(lista.CDS_LISTA_TROCA->recordCount(), 0);
    EXPECT_EQ(rowCount("TROCAS"), 1); // the one outside the listed period stays
}
