// The service order window: an order from its opening to its conclusion,
// through the real sale closing and commit.

#include "order_fixture.h"

#include "data/unt_mod.h"
#include "platform/base/ini_file.h"
#include "platform/db/client_dataset.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "sales/closing_openers.h"
#include "sales/grade_request.h"
#include "sales/sale_commit.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_rel_servicos.h"
#include "sales/services/unt_servico.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_vendar.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace sales::services;
using salestest::OrderTest;

namespace {

// Drives the order window through its own handlers and checks the outcome in the widgets, the
// database tables, the messages shown and the spooled PDFs. The helpers type into a field and then
// call its exit handler, so the window reacts to the entry before the next step. Answers and
// dialog handlers are queued on the responder ahead of the click that needs them, because the
// question or dialog comes up inside that click. The expected sums rest on product 1 at 100,00,
// product 2 at 1,50, product 4 at 20,00, service 1 at 80,00 and service 2 at 25,00.
class OrderWindow : public OrderTest {
protected:
    // The base fixture is set up first. The openers are emptied before the closing's own are
    // registered, so a test starts from a known set whatever ran before it.
    void SetUp() override
    {
        OrderTest::SetUp();
        shell::clearOpeners();
        sales::registerClosingOpeners();
        report::setSpoolFolder(spool.path());
        // Roll paper is the default here; the test of the A4 and A5 documents changes this setting
        // for itself.
        shell::settings().tipo_papel = QStringLiteral("BOBINA");
        base::IniFile os(programFile(QStringLiteral("os.ini")));
        os.writeString(QStringLiteral("TEXTO_GARANTIA"), QStringLiteral("T1"), QStringLiteral("90 DIAS"));
        // TP is a position in the warranty list, not the number of a text. Two fixed entries take
        // positions 0 and 1, so 2 selects T1, and a concluded order gets 90 DIAS.
        os.writeString(QStringLiteral("TEXTO_GARANTIA"), QStringLiteral("TP"), QStringLiteral("2"));
    }
    // The hooks reset here are shared by the whole process and outlive the window. One test leaves
    // a print hook that captures a local vector by reference, so it has to be gone before another
    // test prints. The base fixture is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        report::setSpoolFolder({});
        TForm_fechaVenda::concluirVenda() = nullptr;
        TForm_vendaR::reimpressao() = nullptr;
        shell::printDialog() = nullptr;
        shell::clearOpeners();
        OrderTest::TearDown();
    }

    // Returns the window in the middle of a new order, with nothing saved yet. Customer 9 is
    // CARLOS; pass 0 for a walk-in customer. The number goes in before the customer, and its exit
    // handler is what refuses a number already in use.
    std::unique_ptr<TForm_ordem> nova(qint64 numero, const QString& cliente = QStringLiteral("9"))
    {
        auto f = openWindow<TForm_ordem>();
        f->BTN_NOVOClick();
        f->DBEdit1->setText(QString::number(numero));
        f->DBEdit1Exit();
        f->DBEdit2->setText(cliente);
        f->DBEdit2Exit();
        return f;
    }
    // Includes one service row in the order on screen; BTN_SALVARClick is still needed to write
    // it. A name missing from the technician list makes findText return -1, which leaves no
    // technician selected.
    static void servico(TForm_ordem& f, int cod, const QString& qt, const QString& tecnico = QStringLiteral("JOSE"))
    {
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(tecnico));
        f.ComboBox1Change();
        f.E_CODSERV->setText(QString::number(cod));
        f.E_CODSERVExit();
        f.E_QUTSERV->setText(qt);
        f.Button1Click();
    }
    // Includes a product row, or gets the window's refusal as a message. The return value says
    // nothing about which, so callers look at recordCount or the messages.
    static void produto(TForm_ordem& f, const QString& cod, const QString& qt)
    {
        f.E_CODPROD->setText(cod);
        f.E_CODPRODExit();
        f.E_QUANT->setText(qt);
        f.Button2Click();
    }
    // Pays through the real closing, with the cash it is given.
    void pagar(TForm_ordem& f, double recebido)
    {
        // The handler must be queued before btn_pagarClick, which opens the closing dialog. An
        // ASSERT inside the lambda leaves the lambda, not the test.
        responder->onModal([recebido](QDialog* d) {
            auto* closing = qobject_cast<TForm_fechaVenda*>(d);
            ASSERT_NE(closing, nullptr);
            closing->C_RECEBIDO->setValue(recebido);
            closing->Btn_concluirClick();
        });
        // Entry 0 is cash: the sale is then stored with Dinheiro as its means of payment.
        f.CMB_PAGTO->setCurrentIndex(0);
        f.btn_pagarClick();
    }
    // Counts the printed documents by their PDFs in the test's private spool folder, so a count
    // covers what this test has printed since it began.
    int spooled() const { return int(QDir(spool.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }
    // Searches the messages kept since the last clearMessages, not just the latest, because an
    // action such as the closing may show others after the one looked for. A prefix is enough to
    // match.
    bool told(const QString& start) const
    {
        for (const auto& m : responder->messages())
            if (m.text.startsWith(start))
                return true;
        return false;
    }

    QTemporaryDir spool;
};

} // namespace

// Follows one order through opening, saving, reopening, removal of a product, payment and reprint.
// The steps build on each other: the stock, totals and PDF counts expected late in the test depend
// on what was done earlier.
TEST_F(OrderWindow, OrderFromOpeningToConclusionWithWarrantyAndReceipt)
{
    auto f = nova(100);
    EXPECT_EQ(f->ED_NOMECLI->text(), QStringLiteral("CARLOS"));
    f->DBEdit4->setText(QStringLiteral("NOTEBOOK X"));
    f->DBMemo1->setPlainText(QStringLiteral("NÃO LIGA"));
    servico(*f, 1, QStringLiteral("1"));
    servico(*f, 2, QStringLiteral("2"), QStringLiteral("MARIA-LUZ"));
    produto(*f, QStringLiteral("1"), QStringLiteral("2"));
    produto(*f, QStringLiteral("2"), QStringLiteral("4"));
    // Services: 1 x 80,00 + 2 x 25,00 = 130,00. Products: 2 x 100,00 + 4 x 1,50 = 206,00.
    EXPECT_DOUBLE_EQ(f->CURR_SUBSERV->value(), 130);
    EXPECT_DOUBLE_EQ(f->CURR_TOTALPROD->value(), 206);
    f->IDDESC_SERV->setText(QStringLiteral("10"));
    // setText alone does not stand for the user's edit here, so the change handler is called. 10
    // percent of 130,00 is 13,00, leaving 117,00; with the 206,00 of products the order comes to
    // 323,00.
    f->IDDESC_SERVChange();
    EXPECT_DOUBLE_EQ(f->VLR_DESCSERV->value(), 13);
    EXPECT_DOUBLE_EQ(f->CURR_TOTALSERV->value(), 117);
    EXPECT_EQ(f->LBL_ServMaisProduto->text(), QStringLiteral("R$ 323,00"));
    EXPECT_TRUE(f->BTN_SALVAR->isEnabled());
    f->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Ordem de Serviço gravada com sucesso!"));
    EXPECT_FALSE(f->emEdicao());
    // Saving is what lowers the stock: 10 - 2 = 8 for product 1 and 50 - 4 = 46 for product 2.
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(2), 46);
    // TOTAL_SERV holds the services after the discount, while DESC_SERV holds the percentage
    // typed, 10.00, and not the 13,00 it amounts to.
    EXPECT_EQ(text("SELECT NOMEPROD_ORD || '|' || PROB_SERV || '|' || CAST(TOTAL_SERV AS INTEGER) || '|' || DESC_SERV"
                   " FROM ORDEM_SERV WHERE AUTOCOD = 100"),
              QStringLiteral("NOTEBOOK X|NÃO LIGA|117|10.00"));
    // The technicians' commissions in money, on the services as included.
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_SERV FROM SERVICO WHERE COD_SERV = 1"), 8);
    EXPECT_DOUBLE_EQ(scalar("SELECT COMISSAO_SERV FROM SERVICO WHERE COD_SERV = 2"), 2.5);
    f->close();

    // Reopened through the locator's pick; a product removed gives its stock back.
    auto g = openWindow<TForm_ordem>();
    // The picked row carries just the order's number, so the customer, memo, rows and totals
    // checked below have to come from the database.
    shell::pick::deliver(shell::pick::Tag{TForm_Servico::kOrdemLocalizada, {}},
                         shell::pick::PickedRow({{QStringLiteral("AUTOCOD"), QStringLiteral("100")}}));
    ASSERT_TRUE(g->temOrdem());
    EXPECT_EQ(g->ED_NOMECLI->text(), QStringLiteral("CARLOS"));
    EXPECT_EQ(g->DBMemo1->toPlainText(), QStringLiteral("NÃO LIGA"));
    EXPECT_EQ(g->CDS_SERVICO->recordCount(), 2);
    EXPECT_DOUBLE_EQ(g->CURR_TOTALSERV->value(), 117);
    EXPECT_EQ(g->LBL_STATUS_PAGTO->text(), QStringLiteral("A Pagar"));
    ASSERT_TRUE(g->CDS_PRODSERV->locate(QStringLiteral("CODPROD_VD"), 2));
    // The removal asks for confirmation, so the answer has to be waiting.
    responder->answers({ui::Answer::Yes});
    g->EXCLUIR1Click();
    EXPECT_TRUE(told(QStringLiteral("Produto excluso com sucesso!")));
    EXPECT_DOUBLE_EQ(stock(2), 50);
    EXPECT_DOUBLE_EQ(g->CURR_TOTALPROD->value(), 200);
    // The table already has the new total although BTN_SALVARClick was not called: removing a
    // saved row writes straight to the database.
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_PROD FROM ORDEM_SERV"), 200);

    // Paid through the closing: the sale completes the order's rows, the
    // order is concluded with the default warranty and its receipt printed.
    pagar(*g, 400);
    EXPECT_TRUE(told(QStringLiteral("     Venda Concluída com sucesso!     ")));
    EXPECT_EQ(text("SELECT CONCLUIDO || '|' || GARANTIA FROM ORDEM_SERV"), QStringLiteral("SIM|90 DIAS"));
    EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM ORDEM_SERV WHERE DATA_CON = CURRENT_DATE"), 1);
    // The total is the 200,00 of products left plus the 117,00 of discounted services, which the
    // sale also keeps apart in TOTAL_SERV.
    EXPECT_EQ(text("SELECT TIPO_VEN || '|' || MEIO_PAGTO_VEN || '|' || CAST(VLR_TOTAL_VEN AS INTEGER) || '|'"
                   " || CAST(TOTAL_SERV AS INTEGER) FROM VENDAS"),
              QStringLiteral("Prod/Serv|Dinheiro|317|117"));
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(stock(1), 8); // the closing lowers no stock of the order's products
    EXPECT_EQ(spooled(), 1);
    // A concluded order leaves the window empty, which is why a test that goes on with the order
    // has to load it again.
    EXPECT_FALSE(g->temOrdem());
    EXPECT_TRUE(g->DBEdit1->text().isEmpty());

    // A paid order: nothing more goes in; its receipt prints again.
    g->carregarOrdem(100);
    EXPECT_EQ(g->LBL_STATUS_PAGTO->text(), QStringLiteral("Pago"));
    EXPECT_FALSE(g->btn_pagar->isEnabled());
    EXPECT_EQ(g->CMB_CONCLUIDO->currentText(), QStringLiteral("SIM"));
    EXPECT_EQ(g->ED_APOIOPAGARCOM->text(), QStringLiteral("Dinheiro"));
    produto(*g, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível incluir algo!"));
    g->Button11Click();
    EXPECT_EQ(spooled(), 2);
}

// An order without products has no sale until it is paid. The payment creates the sale, and its
// number must reach both the order and its service rows.
TEST_F(OrderWindow, ServicesOnlyOrderIsPaidOnASaleDrawnForIt)
{
    auto f = nova(7, QStringLiteral("0"));
    EXPECT_FALSE(f->ED_NOMECLI->isReadOnly()); // a walk-in customer's name is typed
    f->ED_NOMECLI->setText(QStringLiteral("JOAO AVULSO"));
    // Entry 1 makes this an order of services, stored as SERVIÇOS in TIPO. Product entry is
    // switched off by a separate call, since setting the index is not relied on to do it.
    f->DBComboBox1->setCurrentIndex(1);
    f->ativa_venda_produtos(false);
    EXPECT_FALSE(f->E_CODPROD->isEnabled());
    servico(*f, 2, QStringLiteral("1"));
    f->BTN_SALVARClick();
    EXPECT_EQ(text("SELECT TIPO || '|' || CLIENTE_AVULSO_ORD FROM ORDEM_SERV"), QStringLiteral("SERVIÇOS|JOAO AVULSO"));
    // Saving has written the order and its service but no sale.
    EXPECT_EQ(rowCount("VENDAS"), 0);

    pagar(*f, 30);
    EXPECT_TRUE(told(QStringLiteral("     Venda Concluída com sucesso!     ")));
    // The sale's number is read back from the order and then used to find the service row and the
    // sale, so the three are shown to be linked. The sale is worth 25,00 though 30,00 was handed
    // over.
    const qint64 venda = qint64(scalar("SELECT CODVEND_ORD FROM ORDEM_SERV"));
    EXPECT_GT(venda, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COD_VD FROM SERVICO")), venda);
    EXPECT_EQ(text(QStringLiteral("SELECT TIPO_VEN || '|' || CAST(VLR_TOTAL_VEN AS INTEGER) || '|' ||"
                                  " CLIENTE_AVULSO_VEN FROM VENDAS WHERE AUTOCOD_VEN = %1")
                       .arg(venda)),
              QStringLiteral("Serviços|25|JOAO AVULSO"));
    EXPECT_EQ(text("SELECT CONCLUIDO FROM ORDEM_SERV"), QStringLiteral("SIM"));
    EXPECT_EQ(rowCount("CAIXA"), 1);
}

// Each refusal must give its own message and leave the window as it was, so the single product row
// counted later is also proof that the earlier refusals added none.
TEST_F(OrderWindow, RefusalsKeepTheOrderAsTyped)
{
    // Puts number 55 in use behind the window's back. It is also the one row still in ORDEM_SERV
    // at the end, when the order typed here has been cancelled.
    exec(QStringLiteral("INSERT INTO ORDEM_SERV (AUTOCOD, CONCLUIDO) VALUES (55, 'NÃO')"));
    auto f = nova(55);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Já existe um Número de Ordem igual a esse informado, favor informe outro!"));
    // Moves on to a free number so the later checks are not about the duplicate.
    f->DBEdit1->setText(QStringLiteral("56"));
    struct Case {
        const char* codigo;
        const char* quant;
        const char* message;
    };
    const Case cases[] = {
        {"1", "", "Favor informe a quantidade!"},
        {"", "1", "Favor informe o produto..!"},
        {"1", "11",
         "Só existe [ 10 ] no estoque, não será possível vender a quantidade informada, pois seu Quiranova está "
         "configurado para Não Permitir Vender com Estoque Zero!"},
        {"99", "1", "Não existe produto com esse código"},
    };
    for (const Case& c : cases) {
        // Without this, told() could match a message left by an earlier case.
        responder->clearMessages();
        produto(*f, QString::fromUtf8(c.codigo), QString::fromUtf8(c.quant));
        EXPECT_TRUE(told(QString::fromUtf8(c.message))) << c.message;
    }
    produto(*f, QStringLiteral("1"), QStringLiteral("6"));
    // 5 fits the stock of 10 by itself, but 6 + 5 = 11 does not. The check therefore adds the rows
    // of the same product already in the order.
    produto(*f, QStringLiteral("1"), QStringLiteral("5"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A inclusão da quantidade desse produto ultrapassa o Saldo Disponível, pois neste mesmo "
                             "pedido já foram inclusos [ 6 ] desse mesmo produto!"));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 1);
    // A service needs its technician.
    f->E_CODSERV->setText(QStringLiteral("1"));
    f->E_CODSERVExit();
    f->E_QUTSERV->setText(QStringLiteral("1"));
    f->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informer quem é o EXECUTOR desses Serviços"));
    f->DBEdit2->setText(QStringLiteral("8"));
    f->DBEdit2Exit();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse cliente não está ativo")));
    // An unsaved order keeps the window open.
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Antes de Concluir o pagamento")));
    // Removing a row never saved touches no table.
    responder->clearMessages();
    responder->answers({ui::Answer::Yes});
    f->EXCLUIR1Click();
    // The wording differs from the one for a saved row, Produto excluso com sucesso!, so the
    // message shows which path was taken. The stock stays at 10 because the row had not lowered
    // it.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Produto Excluído com Sucesso!"));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 0);
    EXPECT_DOUBLE_EQ(stock(1), 10);
    f->BTN_CANCELARClick();
    EXPECT_FALSE(f->temOrdem());
    // The row left is order 55, inserted at the start; cancelling wrote nothing for the order on
    // screen.
    EXPECT_EQ(rowCount("ORDEM_SERV"), 1);
}

// Guards the stock check against counting saved rows twice. Their quantity has already left the
// stock, so just the rows not yet saved may be held against what remains.
TEST_F(OrderWindow, ASavedOrdersProductsAreNotCountedAgainstTheStockTheyAlreadyLowered)
{
    auto f = nova(57);
    produto(*f, QStringLiteral("1"), QStringLiteral("6"));
    f->BTN_SALVARClick();
    ASSERT_DOUBLE_EQ(stock(1), 4);

    // Four are left: three more go in, two after them do not.
    responder->clearMessages();
    // With the 6 saved units counted in, 6 + 3 = 9 would exceed the 4 left and this would be
    // refused.
    produto(*f, QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_FALSE(told(QStringLiteral("A inclusão da quantidade")));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 2);
    // 3 unsaved + 2 = 5 is over the 4 in stock. The message names 3 and not 9, which shows that
    // the saved row is left out.
    produto(*f, QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A inclusão da quantidade desse produto ultrapassa o Saldo Disponível, pois neste mesmo "
                             "pedido já foram inclusos [ 3 ] desse mesmo produto!"));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 2);
    f->BTN_SALVARClick();
    // The second save lowers the stock by the new row alone: 4 - 3 = 1.
    EXPECT_DOUBLE_EQ(stock(1), 1);
}

// Covers two ways a product gets in without the plain one row per click: a bar code, which
// includes itself, and a product with grades, which becomes a row for each grade picked.
TEST_F(OrderWindow, ScannedBarCodeAddsOneUnitAndGradeRowsSplitTheQuantity)
{
    exec(QStringLiteral("UPDATE PRODUTOS SET CODBARRA_PROD = '7891234567895' WHERE COD_PROD = 2"));
    exec(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (8, 4, 'PRETA', 5)"));
    // The grade picker gives 1 to each of the two rows.
    auto picker = shell::provideOpener(sales::kGradeOpener, [] {
        // The tag is taken from the pending request, so the rows are delivered to the window that
        // asked for them.
        const auto request = sales::gradeRequest();
        for (const char* row : {"7", "8"})
            shell::pick::deliver(shell::pick::Tag{request.tag, {}},
                                 shell::pick::PickedRow({{QStringLiteral("AUTOCOD_GD"), QString::fromLatin1(row)},
                                                         {QStringLiteral("DESCRICAO_GD"), QStringLiteral("COR")},
                                                         {QStringLiteral("QUANT_INFO"), QStringLiteral("1")}}));
    });
    auto f = nova(60);
    f->E_CODPROD->setText(QStringLiteral("7891234567895"));
    // Leaving the field with a bar code in it includes the product at once, with a quantity of 1;
    // neither E_QUANT nor Button2Click is used.
    f->E_CODPRODExit();
    ASSERT_EQ(f->CDS_PRODSERV->recordCount(), 1);
    EXPECT_EQ(f->CDS_PRODSERV->fieldByName(QStringLiteral("CODPROD_VD"))->asInteger(), 2);
    EXPECT_DOUBLE_EQ(f->CDS_PRODSERV->fieldByName(QStringLiteral("QT_VD"))->asFloat(), 1);
    produto(*f, QStringLiteral("4"), QStringLiteral("2"));
    // The scanned row plus two grade rows, since the quantity of 2 was split as 1 and 1.
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 3);
    f->BTN_SALVARClick();
    // Saving lowers both levels: one unit from each grade row, 5 to 4 for row 8, and the two units
    // together from product 4.
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 7"), 7);
    EXPECT_DOUBLE_EQ(scalar("SELECT QT_GD FROM GRADE WHERE AUTOCOD_GD = 8"), 4);
    EXPECT_DOUBLE_EQ(stock(4), 6);
    EXPECT_DOUBLE_EQ(stock(2), 49);
}

// The sale and the order's conclusion can part ways: if the second fails, the payment must stand,
// the user must be told, and a later attempt must finish the order without charging again.
TEST_F(OrderWindow, AFailedConclusionAfterThePaymentIsToldAndConcludedLater)
{
    // The exception has to exist before the trigger that raises it can be created.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ORDEM 'recusado'"));
    auto f = nova(70);
    servico(*f, 1, QStringLiteral("1"));
    f->BTN_SALVARClick();
    // Rejects just the update that sets CONCLUIDO to SIM, so the failure falls on the conclusion
    // and the sale still goes through.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_PASSO FOR ORDEM_SERV BEFORE UPDATE AS BEGIN"
                        " IF (NEW.CONCLUIDO = 'SIM') THEN EXCEPTION E_TESTE_ORDEM; END"));
    pagar(*f, 80);
    EXPECT_TRUE(told(QStringLiteral("     Venda Concluída com sucesso!     ")));
    EXPECT_TRUE(told(QStringLiteral("A venda da Ordem de Serviço foi gravada, mas a Ordem não pôde ser marcada")));
    EXPECT_EQ(text("SELECT CONCLUIDO FROM ORDEM_SERV"), QStringLiteral("NÃO"));
    EXPECT_EQ(text("SELECT MEIO_PAGTO_VEN FROM VENDAS"), QStringLiteral("Dinheiro"));
    // The order on screen is paid and open: P A G A R concludes it, and pays nothing twice.
    EXPECT_EQ(f->LBL_STATUS_PAGTO->text(), QStringLiteral("Pago"));
    exec(QStringLiteral("DROP TRIGGER T_TESTE_PASSO"));
    responder->answers({ui::Answer::Yes});
    // No handler for the closing dialog is queued, as this click should just confirm and conclude.
    // The single CAIXA row shows that no second payment was taken.
    f->btn_pagarClick();
    EXPECT_EQ(text("SELECT CONCLUIDO FROM ORDEM_SERV"), QStringLiteral("SIM"));
    EXPECT_EQ(rowCount("CAIXA"), 1);
}

// Prints the opening and the concluded document on both sheets and looks for their texts, then
// pays the order with A5 still set.
TEST_F(OrderWindow, OrderDocumentsOnA4AndA5)
{
    std::vector<QStringList> pages;
    // Stands in for the print dialog: it prepares the report and keeps the texts of its pages as
    // one list per document. It writes no PDF, so these prints do not add to spooled().
    shell::printDialog() = [&pages](std::unique_ptr<report::Report> r, const QString&) {
        auto prepared = r->prepare();
        QStringList all;
        for (int p = 1; p <= prepared->pageCount(); ++p)
            all << prepared->page(p).texts();
        pages.push_back(all);
    };
    auto f = nova(80);
    servico(*f, 1, QStringLiteral("1"));
    produto(*f, QStringLiteral("1"), QStringLiteral("1"));
    f->BTN_SALVARClick();
    exec(QStringLiteral("INSERT INTO CHECK_LIST_DET (AUTOCOD, ITENSPARA, NOME_ITEM) VALUES (1, 'CELULAR', 'TELA')"));
    exec(QStringLiteral("INSERT INTO ORDEM_CHECKLIST (AUTOCOD, COD_ORDEM_ITEM, COD_CLIENTE_ITEM, COD_ITEM, USAR_ITEM,"
                        " VALOR_ITEM, OBS_ITEM) VALUES (1, 80, 9, 1, 1, 'RUIM', 'RISCADA')"));
    exec(QStringLiteral("UPDATE ORDEM_SERV SET CHECKLIST_NOME = 'CELULAR'"));
    // The print order fixes the indexes used below: 0 and 1 are the A4 opening and concluded
    // documents, 2 and 3 the A5 ones.
    for (const char* papel : {"PAPEL A4", "PAPEL A5"}) {
        shell::settings().tipo_papel = QString::fromLatin1(papel);
        f->ImprimirAberturaClick();
        f->ImprimirConcluidaClick();
    }
    ASSERT_EQ(pages.size(), 4u);
    for (int i : {0, 2}) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("ORDEM DE SERVIÇO ABERTA Nº 00080")))
            << pages[i].join('|').toStdString();
        EXPECT_TRUE(pages[i].contains(QStringLiteral("CHECK LIST PARA: CELULAR")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("RISCADA")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RESPONSÁVEL PELA ABERTURA DA ORDEM")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("RESPONSÁVEL PELA ABERTRA DA ORDEM")));
    for (int i : {1, 3}) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("PRODUTOS PARA ESSA ORDEM")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("TROCA DE TELA")));
        // The order's total: 80,00 of service plus 100,00 of product.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("180,00"))) << pages[i].join('|').toStdString();
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Garantia.:")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Garantia...:")));

    // Paid on A5 paper: the concluded order's document goes to the printer.
    f->carregarOrdem(80); // its checklist type changed meanwhile
    pagar(*f, 200);
    // The hook above is still in place and spools nothing, so this one PDF comes from a print that
    // went past the dialog.
    EXPECT_EQ(spooled(), 1);
}

// Each column title of the concluded order's lists fits its column on
// either sheet: a title running into the next one reads as one word.
TEST_F(OrderWindow, TheConcludedOrdersColumnTitlesFitTheirColumns)
{
    // 2835 dots per metre is 72 dots per inch, so a measured width in units becomes millimetres by
    // 25.4 / 72: 36 units are 12.7 mm. Measuring against this image keeps the result independent
    // of the screen.
    QImage points(1, 1, QImage::Format_RGB32); // 72 dpi: one unit a point
    points.setDotsPerMeterX(2835);
    points.setDotsPerMeterY(2835);
    for (const OrderSheet sheet : {OrderSheet::A4, OrderSheet::A5}) {
        // An empty document is enough, as the column titles do not depend on the order's data.
        const auto report = concludedOrderReport(OrderDocument{}, sheet);
        int titles = 0;
        for (const char* field :
             {"CODPROD_VD", "NOME_PROD_VD", "QT_VD", "VLR_VD", "TOTAL_VD", "COD_SERV", "DESC_SERV", "QUT_SERV",
              "VALOR", "NOME_TEC", "TOTAL_SERV"}) {
            const report::Label* title = report->label(QStringLiteral("QRL_H_") + QString::fromLatin1(field));
            ASSERT_NE(title, nullptr) << field;
            const qreal widthMm =
                QFontMetricsF(title->font().toQFont(), &points).horizontalAdvance(title->caption()) * 25.4 / 72;
            EXPECT_LE(widthMm, title->geometry().width())
                << title->caption().toStdString() << (sheet == OrderSheet::A4 ? " on A4" : " on A5");
            ++titles;
        }
        EXPECT_EQ(titles, 11);
    }
}

// When a product leaves a paid order, the sale's total has to be worked out again from the
// remaining products and the services. Summing the products alone would give 100,00 and lose the
// 25,00 of service.
TEST_F(OrderWindow, AProductTakenOffAPaidOrderLeavesItsServicesInTheSaleTotal)
{
    auto f = nova(91);
    servico(*f, 2, QStringLiteral("1")); // 25,00
    produto(*f, QStringLiteral("1"), QStringLiteral("1"));
    produto(*f, QStringLiteral("2"), QStringLiteral("2"));
    f->BTN_SALVARClick();
    // 25,00 + 100,00 + 2 x 1,50 = 128,00, paid exactly.
    pagar(*f, 128);
    ASSERT_EQ(text("SELECT CAST(VLR_TOTAL_VEN AS INTEGER) || '|' || CAST(TOTAL_SERV AS INTEGER) FROM VENDAS"),
              QStringLiteral("128|25"));
    // The payment emptied the window, so the order is loaded again before a row can be removed.
    ASSERT_TRUE(f->carregarOrdem(91));

    ASSERT_TRUE(f->CDS_PRODSERV->locate(QStringLiteral("CODPROD_VD"), 2));
    responder->answers({ui::Answer::Yes});
    f->EXCLUIR1Click();
    EXPECT_TRUE(told(QStringLiteral("Produto excluso com sucesso!")));
    EXPECT_DOUBLE_EQ(stock(2), 50);
    // The sale is the products left and the services paid.
    EXPECT_DOUBLE_EQ(scalar("SELECT VLR_TOTAL_VEN FROM VENDAS"), 125);
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_SERV FROM VENDAS"), 25);
}

// Exchanges a product on a paid order: the old one is credited, the new one is saved, and the
// settlement collects the difference through the same closing as a normal sale.
TEST_F(OrderWindow, ExchangeOfAConcludedOrdersProductPaysTheDifference)
{
    auto f = nova(90);
    produto(*f, QStringLiteral("1"), QStringLiteral("1"));
    produto(*f, QStringLiteral("2"), QStringLiteral("2"));
    f->BTN_SALVARClick();
    pagar(*f, 103);
    ASSERT_EQ(text("SELECT CONCLUIDO FROM ORDEM_SERV"), QStringLiteral("SIM"));
    ASSERT_TRUE(f->carregarOrdem(90));

    // Both screws go back (stock and credit for each), a cover comes in.
    ASSERT_TRUE(f->CDS_PRODSERV->locate(QStringLiteral("CODPROD_VD"), 2));
    responder->answers({ui::Answer::Yes});
    // Starts the exchange on the current row, hence the locate before it. The 2 units at 1,50
    // return to stock and give a credit of 3,00.
    f->EfetuarTroca1Click();
    EXPECT_EQ(f->em_troca, 1);
    EXPECT_TRUE(f->Panel_concluirTroca->isVisibleTo(f.get()));
    EXPECT_DOUBLE_EQ(stock(2), 50);
    EXPECT_EQ(f->credito_troca, base::Currency::fromDouble(3));
    produto(*f, QStringLiteral("4"), QStringLiteral("1"));
    f->BTN_SALVARClick();
    EXPECT_DOUBLE_EQ(stock(4), 7);
    EXPECT_EQ(f->em_troca, 1); // saving keeps the exchange going

    // The settlement: 20,00 taken against 3,00 given back, paid in cash.
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    responder->onModal([](QDialog* d) {
        auto* acerto = qobject_cast<TForm_troca*>(d);
        ASSERT_NE(acerto, nullptr);
        EXPECT_EQ(acerto->LBL_SALDOACERTA->text(), QStringLiteral("R$ 17,00"));
        acerto->CMB_PAGTO->setCurrentIndex(0);
        acerto->Btn_acertoClick();
    });
    responder->onModal([](QDialog* d) {
        auto* closing = qobject_cast<TForm_fechaVenda*>(d);
        ASSERT_NE(closing, nullptr);
        closing->C_RECEBIDO->setValue(20);
        closing->Btn_concluirClick();
    });
    f->Button20Click();
    EXPECT_TRUE(told(QStringLiteral("     Venda Concluída com sucesso!     ")));
    // One row for the original payment of 103,00 and one for the settlement. The newest, by SEQ,
    // holds the difference of 17,00 and not the 20,00 received.
    EXPECT_EQ(rowCount("CAIXA"), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT FIRST 1 VALOR FROM CAIXA ORDER BY SEQ DESC"), 17);
    EXPECT_EQ(text("SELECT CONCLUIDO FROM ORDEM_SERV"), QStringLiteral("SIM"));
    EXPECT_TRUE(text("SELECT PROD_TROCADO FROM TROCAS").startsWith(QStringLiteral("Cód.: 2 ")));
    EXPECT_TRUE(text("SELECT PROD_INCLUSO FROM TROCAS").startsWith(QStringLiteral("Cód.: 4 ")));
    EXPECT_EQ(f->em_troca, 0);
}
