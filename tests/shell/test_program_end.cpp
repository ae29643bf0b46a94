// Ending the run from outside the main window: a signal (or the configuration)
// still writes the exit log line and detaches.

#include "shell_fixture.h"

#include "platform/ui/application.h"
#include "shell/program_end.h"

#include <QTest>

#include <csignal>

namespace {

// Raises a real SIGTERM in the test process and waits while the event loop delivers it to the
// registered handler. The hook that leaves the loops is swapped for a counter, so the test process
// keeps running and the count can be checked. TearDown must put back a hook that exits with 0 and
// reset the ending state, because both outlive the fixture.
class ProgramEndTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::saidaDosLacos() = [this] { ++loopsLeft; };
    }
    void TearDown() override
    {
        shell::saidaDosLacos() = [] { QCoreApplication::exit(0); };
        shell::resetEncerramento();
        ShellTest::TearDown();
    }
    int loopsLeft = 0;
};

TEST_F(ProgramEndTest, SigtermWritesTheExitLineAndDetaches)
{
    const int operador = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
    setActivityLog(true);
    workAs(operador, QStringLiteral("ADMIN"), 1);
    auto& app = *static_cast<ui::Application*>(QCoreApplication::instance());
    app.endOnSignals([] { shell::encerrarPrograma(); });
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([] { return shell::encerrando(); }, 2000));
    app.endOnSignals([] {});
    EXPECT_EQ(loopsLeft, 1);
    EXPECT_FALSE(dm->CONEX.isOpen());
    // Ending closed the connection, so it is reopened before the log is checked.
    dm->CONEX.open(database->params());
    EXPECT_TRUE(activityLog(operador).contains(QStringLiteral("Saiu do Programa")));
}

} // namespace
