// The main of every test executable. Widget tests (QN_TEST_WIDGETS) get a
// QApplication on the offscreen platform, the others a QCoreApplication.
// ctest runs the cases of one executable as separate processes side by side, so
// each process gets its own program folder and per-user folders: a test that
// forgets to point them elsewhere still shares no file with another.

#ifdef QN_TEST_WIDGETS
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_responder.h"
#else
#include <QCoreApplication>
#endif
#include "support/case_times.h"
#include "support/private_server.h"
#include "support/test_temp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/qn-test-XXXXXX"));
    if (!sandbox.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder under %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    const std::pair<const char*, const char*> folders[] = {
        {"QUIRANOVA_HOME", "program"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"},
    };
    for (const auto& [variable, name] : folders) {
        const QString path = sandbox.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) // Qt wants one, owner-only
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sandbox.path()));
    // The embedded engine's lock and shared-memory files, machine-wide by
    // default: hundreds of short test processes starting side by side (and any
    // other Firebird user of the machine) would contend there. A process and
    // the children it starts keep theirs in the sandbox.
    const QString lockFolder = sandbox.filePath(QStringLiteral("firebird"));
    QDir().mkpath(lockFolder);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder));
    // The temporary files (the test databases among them) elsewhere; the
    // engine's lock files stay on the disk with the sandbox: in a memory file
    // system, a child killed while creating a database sometimes left the
    // parent's next creation hanging.
    qn::test::useTestTempFolder();

#ifdef QN_TEST_WIDGETS
    // The programs' application object: an escaped exception with no scripted
    // responder would wait on a real box, so it fails the test instead.
    ui::Application app(argc, argv);
    app.setEscapedReporter([&app](const QString& text) {
        if (ui::test::Responder::current())
            ui::message(text, app.errorTitle(), ui::Icon::Error);
        else
            ADD_FAILURE() << "exception escaped to the event loop: " << text.toStdString();
    });
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    qn::test::recordCaseTimes();
    const int result = RUN_ALL_TESTS();
    qn::test::PrivateServer::shutdown();
    return result;
}
