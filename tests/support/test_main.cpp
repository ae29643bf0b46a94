// Default main of the test executables: a QApplication (widgets work on the
// offscreen platform) around GoogleTest. A test folder with its own main keeps it:
// the linker only takes this one when main is missing.

#include "support/private_server.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    qn::test::PrivateServer::shutdown();
    return result;
}
