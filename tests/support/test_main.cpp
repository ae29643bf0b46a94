// Default main of the test executables: the programs' application object
// (widgets work on the offscreen platform) around GoogleTest. A test folder with its own main keeps it:
// the linker only takes this one when main is missing.

#include "platform/ui/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
