// Sales committed by other processes on the private server: several
// terminals at once, and a terminal killed while its sale is being written.
// The second terminal is this executable again, running ServerSaleTerminal.

#include "sale_commit_fixture.h"

#include "platform/ui/currency_edit.h"
#include "sales/closing_caller.h"
#include "support/lock_waits.h"
#include "support/private_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <thread>

using salestest::SaleCommitTest;

namespace {

// Its presence in the environment is what makes this executable act as a terminal:
// ServerSaleTerminal skips itself when it is empty.
const char* const kTerminalDb = "QN_SALE_TERMINAL_DB";

// One cash sale of one unit of product 1 at 10,00, as the counter leaves it.
void terminalSale(qint64 numero)
{
    // Needs the global DM with an open connection. The master is left appended but not posted,
    // while the item below is posted.
    auto& m = *DM->CDS_VENDASMESTRE;
    // A terminal makes many sales with one data module, so the data sets are opened only the first
    // time.
    if (!m.isActive())
        m.open();
    m.append();
    m.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(numero);
    m.fieldByName(QStringLiteral("MODO_VEN"))->setAsString(QStringLiteral("VAR"));
    auto& it = *DM->CDS_VENDASR;
    if (!it.isActive())
        it.open();
    it.append();
    auto set = [&it](const char* name) { return it.fieldByName(QString::fromLatin1(name)); };
    set("AUTOCOD_VD")->setAsInteger(0);
    set("COD_VD")->setAsInteger(numero);
    set("CODPROD_VD")->setAsInteger(1);
    set("NOMEPROD_VD")->setAsString(QStringLiteral("CADERNO"));
    set("QT_VD")->setAsFloat(1);
    set("VLR_VD")->setAsFloat(10);
    set("TOTAL_VD")->setAsFloat(10);
    set("COMISSAO_AV_PROD")->setAsFloat(0);
    set("COMISSAO_AP_PROD")->setAsFloat(0);
    it.post();
}

// Fixture for the tests that need a second process or connection. terminal() starts this
// executable as a child on the fixture's own database.
class ServerSaleCommitTest : public SaleCommitTest {
protected:
    void SetUp() override
    {
        // Two processes meet on one database only through a server.
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        // Not reached when the test is skipped, as GTEST_SKIP returns from SetUp.
        SaleCommitTest::SetUp();
    }
    void TearDown() override
    {
        // gtest calls TearDown after a skipped SetUp as well, so the same condition keeps the base
        // from undoing what was never set up.
        if (qn::test::PrivateServer::wanted())
            SaleCommitTest::TearDown();
    }
    // Another terminal: this executable as a child committing `count` sales;
    // "pause" stops its first sale with everything written but not committed.
    std::unique_ptr<QProcess> terminal(const char* mode, int count)
    {
        const db::ConnectionParams p = database->params();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child must join the parent's database and not ask for a private server of its own.
        env.remove(QStringLiteral("QN_TEST_DB_SERVER"));
        env.insert(QString::fromLatin1(kTerminalDb), p.database);
        env.insert(QStringLiteral("QN_SALE_TERMINAL_USER"), p.user);
        env.insert(QStringLiteral("QN_SALE_TERMINAL_PASSWORD"), p.password);
        env.insert(QStringLiteral("QN_SALE_TERMINAL_MODE"), QString::fromLatin1(mode));
        env.insert(QStringLiteral("QN_SALE_TERMINAL_COUNT"), QString::number(count));
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        // Error output goes straight to the parent's; standard output stays a pipe, where the
        // parent looks for the QN-PAUSED and QN-DONE marks.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ServerSaleTerminal.*")});
        EXPECT_TRUE(child->waitForStarted(10000));
        // The caller must keep the pointer while the child works: destroying a running QProcess
        // kills it.
        return child;
    }
};

} // namespace

// The child side; skipped unless a test above started it.
TEST(ServerSaleTerminal, CommitsSales)
{
    const QString database = qEnvironmentVariable(kTerminalDb);
    if (database.isEmpty())
        GTEST_SKIP() << "a second terminal of the server tests";
    db::ConnectionParams params = db::ConnectionParams::fromEnvironment(database);
    params.user = qEnvironmentVariable("QN_SALE_TERMINAL_USER");
    params.password = qEnvironmentVariable("QN_SALE_TERMINAL_PASSWORD");
    const bool pause = qEnvironmentVariable("QN_SALE_TERMINAL_MODE") == QLatin1String("pause");
    const int count = qEnvironmentVariableIntValue("QN_SALE_TERMINAL_COUNT");

    // There is no fixture on this side, so the global state starts from defaults here, with
    // operator 3.
    shell::session() = {};
    shell::settings() = {};
    shell::company() = {};
    shell::session().cod_oper = 3;
    TDM dm;
    // The global points to a local object, so it is cleared at the end before dm goes away.
    DM = &dm;
    dm.CONEX.open(params);
    ui::test::Responder responder;
    sales::registerSaleCommit();
    if (pause)
        sales::beforeCommitHook() = [] {
            std::puts("QN-PAUSED");
            // Output to a pipe is buffered; without the flush the parent would not see the mark
            // while this process sleeps. The loop then keeps the transaction open until the
            // process is killed.
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        };

    int errors = 0;
    for (int i = 0; i < count; ++i) {
        // Set again in each round, since concluding a sale can clear it.
        shell::session().tipo_venda = QStringLiteral("Produtos");
        // Both terminals draw their numbers from the same procedure in the database, not from
        // counters of their own, which would collide.
        db::SqlQuery key(dm.CONEX, QStringLiteral("EXECUTE PROCEDURE SP_GEN_VENDAS_ID"));
        key.execute();
        const qint64 numero = key.field(QStringLiteral("ID")).asInt64();
        terminalSale(numero);
        sales::ClosingHandOver h;
        h.total = h.sub_total = 10;
        h.pagamento = QStringLiteral("0-Dinheiro");
        h.cod_venda = QString::number(numero);
        h.ind_desconto = QStringLiteral("0");
        TForm_fechaVenda f(h);
        f.show();
        f.C_RECEBIDO->setValue(10);
        // Marks where this sale's messages begin, so that earlier ones are not judged again.
        const auto before = responder.messages().size();
        f.Btn_concluirClick();
        const auto& messages = responder.messages();
        for (auto m = before; m < messages.size(); ++m)
            if (messages[m].text != QStringLiteral("     Venda Concluída com sucesso!     ")) {
                // Counts messages, not sales: one failed sale can add more than one.
                ++errors;
                std::fprintf(stderr, "%s\n", messages[m].text.toUtf8().constData());
            }
    }
    std::printf("QN-DONE %d\n", errors);
    std::fflush(stdout);
    EXPECT_EQ(errors, 0);
    TForm_fechaVenda::concluirVenda() = nullptr;
    DM = nullptr;
}

TEST_F(ServerSaleCommitTest, AProcessKilledMidCommitLeavesNoPartOfItsSale)
{
    auto child = terminal("pause", 1);
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Ends on the mark, when the child exits, or after 60 seconds, so a child that fails early
    // does not hang the test.
    while (!out.contains("QN-PAUSED") && child->state() == QProcess::Running && clock.elapsed() < 60000) {
        child->waitForReadyRead(200);
        // The output is collected because the mark may arrive split over two reads.
        out += child->readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("QN-PAUSED")) << out.constData();
    // Its stock, cash book, master and item are written, the commit not yet.
    ::kill(pid_t(child->processId()), SIGKILL);
    // SIGKILL leaves the child no chance to clean up, so any rollback has to come from the server
    // once the connection is gone.
    child->waitForFinished(10000);

    // The product's row is free again: the killed sale was rolled back whole.
    exec(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = ESTOQ_PROD WHERE COD_PROD = 1"));
    EXPECT_EQ(rowCount("VENDAS"), 0);
    EXPECT_EQ(rowCount("VENDAS_DET"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 10);
}

TEST_F(ServerSaleCommitTest, TwoTerminalsCommitFiveHundredSalesEachOfTheSameProduct)
{
    constexpr int kSales = 500;
    // More than the 1000 units to be sold, so the stock ends at 4000 and never runs out.
    exec(QStringLiteral("UPDATE PRODUTOS SET ESTOQ_PROD = 5000 WHERE COD_PROD = 1"));
    auto first = terminal("repeat", kSales);
    auto second = terminal("repeat", kSales);
    for (QProcess* child : {first.get(), second.get()}) {
        // Up to nine minutes for each child. They run side by side, so waiting for the first also
        // gives the second its time.
        ASSERT_TRUE(child->waitForFinished(540000));
        const QByteArray out = child->readAllStandardOutput();
        EXPECT_EQ(child->exitCode(), 0) << out.constData();
        // The exit code alone is not enough: a child that skipped its test would also end with 0,
        // but without this mark.
        EXPECT_TRUE(out.contains("QN-DONE 0")) << out.constData();
    }
    // A lost update between the two terminals would leave more than 4000.
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 5000 - 2 * kSales);
    EXPECT_EQ(rowCount("VENDAS"), 2 * kSales);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2 * kSales);
    EXPECT_EQ(rowCount("CAIXA"), 2 * kSales);
    // Every sale whole: its item, its cash entry, its amount.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VENDAS V WHERE V.VLR_TOTAL_VEN = 10"
                     " AND (SELECT COUNT(*) FROM VENDAS_DET D WHERE D.COD_VD = V.AUTOCOD_VEN AND D.QT_VD = 1) = 1"
                     " AND (SELECT COUNT(*) FROM CAIXA C WHERE C.SEQ = V.ID_CAIXA_VEN AND C.VALOR = 10) = 1"),
              2 * kSales);
}

TEST_F(ServerSaleCommitTest, ACustomerLookupLostWithTheConnectionIsReadAgainAtConcluir)
{
    salestest::addCustomer(dm->CONEX, 7, 5000, 5000);
    const double total = sale(31, {{1, 2, 50.0}});
    // The window is opened before the restart, so it still works on the connection that is about
    // to be lost.
    auto f = closing(QStringLiteral("1-Crediário"), total, 31);
    // The server restarts: the next operation meets the lost connection.
    qn::test::PrivateServer& server = qn::test::PrivateServer::instance();
    server.stop(true);
    server.start();
    f->CODCLI_GERAL->setText(QStringLiteral("7"));
    f->CODCLI_GERALExit();
    // The failed lookup is reported and leaves the name empty, while the code 7 stays in its field
    // for the conclusion to use.
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());

    choose(f->CMB_PARC_CRED, QStringLiteral("2"));
    f->CMB_PARC_CREDExit();
    f->CMB_INTERVALOExit();
    f->IncluirParcelas();
    // Drops the lookup's message, so the texts shown on failure come from the conclusion alone.
    responder->clearMessages();
    f->Btn_concluirClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("     Venda Concluída com sucesso!     "))
        << responder->messageTexts().join(QLatin1Char('|')).toStdString();
    // The sale of 2 x 50.0 on credit takes 100 from the 5000, which shows that customer 7 was read
    // after all.
    EXPECT_DOUBLE_EQ(scalar("SELECT SALDO_CRED FROM CLIENTES WHERE COD_CLI = 7"), 4900);
    EXPECT_EQ(text("SELECT CODCLI_VEN FROM VENDAS WHERE AUTOCOD_VEN = 31"), QStringLiteral("7"));
}

TEST_F(ServerSaleCommitTest, APreSaleConcludedAtTwoCashiersAtOnceIsWrittenOnce)
{
    const sales::ClosedSale s = storedPreSale();
    // The second cashier needs a connection of its own, and so does the monitor, since the other
    // two are busy while one waits for the other.
    const std::unique_ptr<db::Connection> second = database->openAnother();
    const std::unique_ptr<db::Connection> monitor = database->openAnother();

    // The second cashier concludes while the first has everything written
    // but not yet committed: it waits for the sale, then sees it concluded.
    sales::CommitOutcome segundo = sales::CommitOutcome::Committed;
    // Filled by the thread, so it and segundo are read only after the join.
    QStringList falhas;
    std::thread terminal;
    // Runs inside the first commit, with its rows written and still locked, and starts the second
    // from there.
    sales::beforeCommitHook() = [&] {
        terminal =
            std::thread([&] { segundo = sales::commitSale(*second, s, [&falhas](const QString& t) { falhas << t; }); });
        // Holds the first commit back until the second is seen at its locking statement. Without
        // this the first could finish early and no waiting would be tested.
        EXPECT_TRUE(qn::test::waitUntilSomeoneRuns(*monitor, QStringLiteral("WITH LOCK")))
            << "the second cashier never waited for the sale";
    };
    // The result is checked only after the join: an ASSERT that returned earlier would destroy a
    // running std::thread, which ends the program.
    const bool primeiro = commit(s);
    // The hook refers to locals of this test and must not outlive them.
    sales::beforeCommitHook() = nullptr;
    // Not joinable if the first commit failed before it reached the hook.
    if (terminal.joinable())
        terminal.join();
    ASSERT_TRUE(primeiro) << failures().join(u'\n').toStdString();

    EXPECT_EQ(segundo, sales::CommitOutcome::RolledBack);
    EXPECT_EQ(
        falhas,
        QStringList(QStringLiteral("Este pedido de venda já foi concluído em outro terminal. Processo cancelado!")));
    // 10 less the two units of the pre-sale, taken once; a second write would leave 6.
    EXPECT_DOUBLE_EQ(scalar("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = 1"), 8);
    EXPECT_EQ(rowCount("CAIXA"), 1);
}
