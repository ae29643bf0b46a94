// The application object: an exception escaping a handler is shown and the
// program goes on; the ending signals reach the event loop.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_responder.h"

namespace {

ui::Application& application()
{
    return *static_cast<ui::Application*>(QCoreApplication::instance());
}

TEST(Application, ExceptionFromASlotIsShownAndTheProgramGoesOn)
{
    ui::test::Responder responder;
    application().setErrorTitle(QStringLiteral("QUIRANOVA"));
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("falhou a exclusão");
        throw db::Error(QStringLiteral("lock conflict on no wait transaction"), -901, 335544345L);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.lastMessage().text, QStringLiteral("falhou a exclusão"));
    EXPECT_EQ(responder.lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_EQ(responder.lastMessage().icon, ui::Icon::Error);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(responder.lastMessage().text.startsWith(QStringLiteral("O registro está sendo alterado")));
    application().setErrorTitle(QString());
}

// GLib's loop makes a system call for every event posted; Qt's own wakes
// once per turn. The choice must be made before the loop exists.
TEST(Application, RunsQtsOwnEventLoop)
{
    ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
}

TEST(Application, EndingSignalsRunTheEndingInTheEventLoop)
{
    int endings = 0;
    application().endOnSignals([&endings] { ++endings; });
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = endings;
        std::raise(number);
        EXPECT_TRUE(QTest::qWaitFor([&] { return endings > before; }, 2000)) << number;
    }
    EXPECT_EQ(endings, 3);
    application().endOnSignals([] {});
}

} // namespace
