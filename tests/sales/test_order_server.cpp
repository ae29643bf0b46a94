// One service order on two terminals of the private server: the second to
// write is told the order changed, keeps what was typed, and no stock or
// payment is applied twice.

#include "order_fixture.h"

#include "platform/db/client_dataset.h"
#include "sales/closing_openers.h"
#include "sales/services/unt_ordem.h"
#include "sales/unt_fechavenda.h"
#include "shell/window_openers.h"
#include "support/private_server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace sales::services;
using salestest::OrderTest;

namespace {

class ServerOrderTest : public OrderTest {
protected:
    void SetUp() override
    {
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        OrderTest::SetUp();
        other = database->openAnother();
    }
    void TearDown() override
    {
        if (!qn::test::PrivateServer::wanted())
            return;
        other.reset();
        TForm_fechaVenda::concluirVenda() = nullptr;
        shell::clearOpeners();
        OrderTest::TearDown();
    }
    std::unique_ptr<db::Connection> other; // the other terminal
};

} // namespace

TEST_F(ServerOrderTest, TheSecondTerminalToSaveIsToldAndKeepsItsTyping)
{
    ASSERT_EQ(saveOrder(dm->CONEX, order(90, {{1, 1}})).outcome, Outcome::Done);
    EXPECT_DOUBLE_EQ(stock(1), 9);

    // This terminal loads the order and types.
    auto f = openWindow<TForm_ordem>();
    ASSERT_TRUE(f->carregarOrdem(90));
    f->DBEdit4->setText(QStringLiteral("NOTEBOOK TROCADO"));
    f->E_CODPROD->setText(QStringLiteral("2"));
    f->E_CODPRODExit();
    f->E_QUANT->setText(QStringLiteral("3"));
    f->Button2Click();
    ASSERT_TRUE(f->emEdicao());

    // The other terminal saves the same order first.
    OrderSave s;
    s.head = *readHead(*other, 90);
    s.stamp = orderStamp(*other, 90);
    s.produtos = readProducts(*other, 90);
    s.servicos = readServices(*other, 90);
    OrderProduct mais = s.produtos[0];
    mais.autocod = drawProductKey(*other);
    mais.qt = 2;
    s.produtos.push_back(mais);
    ASSERT_EQ(saveOrder(*other, s).outcome, Outcome::Done);
    EXPECT_DOUBLE_EQ(stock(1), 7);

    f->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, changedText());
    EXPECT_TRUE(f->emEdicao());
    EXPECT_EQ(f->DBEdit4->text(), QStringLiteral("NOTEBOOK TROCADO"));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 2);
    EXPECT_DOUBLE_EQ(stock(2), 50);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2);
    EXPECT_EQ(text("SELECT NOMEPROD_ORD FROM ORDEM_SERV"), QStringLiteral("NOTEBOOK"));

    // Loaded again it saves; a payment the other terminal made meanwhile is not made twice.
    f->BTN_CANCELARClick();
    ASSERT_TRUE(f->carregarOrdem(90));
    EXPECT_EQ(f->CDS_PRODSERV->recordCount(), 2);
    sales::registerClosingOpeners();
    int fechamentos = 0;
    auto closing = shell::provideOpener(QStringLiteral("Form_fechaVenda"), [&fechamentos] { ++fechamentos; });
    ASSERT_TRUE(concludeOrder(*other, 90, QDate::currentDate(), {}).isEmpty());
    f->CMB_PAGTO->setCurrentIndex(0);
    f->btn_pagarClick();
    EXPECT_EQ(responder->lastMessage().text, changedText());
    EXPECT_EQ(fechamentos, 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
}
