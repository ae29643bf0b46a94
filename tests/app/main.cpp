// QApplication around GoogleTest, or one of the child modes.

#include "child_modes.h"
#include "support/case_times.h"
#include "support/private_server.h"
#include "support/test_temp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's lock files away from the machine-wide folder; the programs
    // a test starts inherit the folder, so they meet on the same database.
    QTemporaryDir lockFolder(QDir::tempPath() + QStringLiteral("/qn-test-lock-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && lockFolder.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder.path()));
    qn::test::useTestTempFolder(); // after the lock folder, which stays on the disk
    QApplication app(argc, argv);
    if (const int code = apptest::runChildMode(argc, argv); code >= 0)
        return code;
    ::testing::InitGoogleTest(&argc, argv);
    qn::test::recordCaseTimes();
    const int result = RUN_ALL_TESTS();
    qn::test::PrivateServer::shutdown();
    return result;
}
