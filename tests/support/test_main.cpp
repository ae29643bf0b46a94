// Default main of the test executables: the programs' application object
// (widgets work on the offscreen platform) around GoogleTest. A test folder with its own main keeps it:
// the linker only takes this one when main is missing.

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_responder.h"
#include "support/private_server.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // An escaped exception with no scripted responder would wait on a real box.
    app.setEscapedReporter([&app](const QString& text) {
        if (ui::test::Responder::current())
            ui::message(text, app.errorTitle(), ui::Icon::Error);
        else
            ADD_FAILURE() << "exception escaped to the event loop: " << text.toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    qn::test::PrivateServer::shutdown();
    return result;
}
