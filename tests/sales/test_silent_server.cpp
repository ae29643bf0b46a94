// A counter terminal whose server stops answering (frozen: SIGSTOP) or goes
// away in the middle of a sale: the window stays alive, the operator is asked
// whether to wait, giving up writes nothing, one message says what happened,
// and the next operation works once the server is back.

#include "sale_commit_fixture.h"

#include "platform/db/server_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/currency_edit.h"
#include "shell/server_wait_box.h"
#include "support/private_server.h"
#include "support/window/silent_server.h"

#include <QLineEdit>
#include <QTimer>

using salestest::SaleCommitTest;

namespace {

using qn::test::PrivateServer;

const QString kNaoResponde = QString::fromUtf8(shell::kServidorNaoResponde);
const QString kDesistiu = QStringLiteral("O servidor do banco de dados não respondeu e a operação foi cancelada.");
const QString kPerdida = QStringLiteral("A conexão com o servidor do banco de dados foi perdida.");

class ServerSilentSale : public SaleCommitTest {
protected:
    void SetUp() override
    {
        if (!PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        SaleCommitTest::SetUp();
        terminal = std::make_unique<qn::test::SilentServerTerminal>(dm->CONEX);
    }
    void TearDown() override
    {
        terminal.reset();
        if (PrivateServer::wanted())
            SaleCommitTest::TearDown();
    }

    // The operator gives up at the question; what else is shown gets OK.
    void giveUpWhenAsked()
    {
        responder->onMessage([](const ui::test::Message& m) {
            return m.text.startsWith(kNaoResponde) ? ui::Answer::No : ui::Answer::Ok;
        });
    }
    // The messages after the question.
    std::vector<QString> afterQuestion() const
    {
        std::vector<QString> after;
        bool asked = false;
        for (const auto& m : responder->messages()) {
            if (asked)
                after.push_back(m.text);
            asked = asked || m.text.startsWith(kNaoResponde);
        }
        return after;
    }
    bool asked() const
    {
        for (const auto& m : responder->messages())
            if (m.text.startsWith(kNaoResponde))
                return m.buttons == ui::Buttons::WaitGiveUp;
        return false;
    }
    // The closing of a cash sale of two units of product 1, ready to conclude.
    std::unique_ptr<TForm_fechaVenda> cashSale(qint64 numero)
    {
        const double total = sale(numero, {{1, 2, 10.0}});
        auto f = closing(QStringLiteral("0-Dinheiro"), total, numero);
        f->C_RECEBIDO->setValue(total);
        return f;
    }
    bool nothingWritten() { return rowCount("VENDAS") + rowCount("VENDAS_DET") + rowCount("CAIXA") == 0; }

    std::unique_ptr<qn::test::SilentServerTerminal> terminal;
};

TEST_F(ServerSilentSale, ALookupAtTheCounterAsksKeepsTheWindowAliveAndGivesUp)
{
    auto counter = openWindow<TForm_vendaR>();
    // The window's clock: it must go on ticking while the server is silent.
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(20);
    int ticksWhenAsked = -1;
    responder->onMessage([&](const ui::test::Message& m) {
        if (m.text.startsWith(kNaoResponde))
            ticksWhenAsked = ticks;
        return m.text.startsWith(kNaoResponde) ? ui::Answer::No : ui::Answer::Ok;
    });

    PrivateServer::instance().freeze();
    counter->E_CODPROD->setText(QStringLiteral("1"));
    counter->E_CODPRODExit();
    PrivateServer::instance().thaw();

    EXPECT_TRUE(asked());
    EXPECT_GT(ticksWhenAsked, 5);
    const auto after = afterQuestion();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].startsWith(kDesistiu)) << after[0].toStdString();
    EXPECT_TRUE(counter->Edit2->text().isEmpty());

    // The server back, the next lookup connects again.
    responder->clearMessages();
    counter->E_CODPRODExit();
    EXPECT_EQ(counter->Edit2->text(), QStringLiteral("CADERNO"));
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(ServerSilentSale, ASaleCommitGivenUpWritesNothingAndTheNextSaleCommits)
{
    auto counter = openWindow<TForm_vendaR>();
    giveUpWhenAsked();
    auto f = cashSale(21);
    PrivateServer::instance().freeze();
    f->Btn_concluirClick();
    PrivateServer::instance().thaw();

    EXPECT_TRUE(asked());
    const auto after = afterQuestion();
    ASSERT_EQ(after.size(), 1u) << "one failure, one box";
    EXPECT_TRUE(after[0].startsWith(kDesistiu)) << after[0].toStdString();
    EXPECT_TRUE(nothingWritten());
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 10);

    // The closing kept the sale: concluding again writes it.
    responder->clearMessages();
    f->Btn_concluirClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "));
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 8);
}

// The server goes away while the sale's stock step waits for a row another
// terminal holds: that step reports the loss, the later steps are not tried.
TEST_F(ServerSilentSale, AConnectionLostInTheMiddleOfASaleIsToldOnceAndNothingIsWritten)
{
    auto counter = openWindow<TForm_vendaR>();
    db::Connection other;
    other.open(database->params());
    auto held = std::make_unique<db::Transaction>(other);
    db::SqlQuery(other, QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = ESTOQ_PROD WHERE COD_PROD = 1")).execute();

    // The stock step waits on the row: the server dies under it.
    struct Crash : db::ServerWait {
        void wait(const db::PendingCall& call, db::WaitClock::time_point deadline) override
        {
            if (!crashed) {
                crashed = true;
                PrivateServer::instance().stop(true);
            }
            call.waitUntil(deadline);
        }
        bool crashed = false;
    } crash;
    auto f = cashSale(23);
    db::setServerWait(&crash);
    f->Btn_concluirClick();
    db::setServerWait(nullptr);
    held.reset();
    PrivateServer::instance().start();

    ASSERT_TRUE(crash.crashed);
    ASSERT_EQ(responder->messages().size(), 1u) << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(kPerdida)) << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(nothingWritten());
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 10);
}

} // namespace
