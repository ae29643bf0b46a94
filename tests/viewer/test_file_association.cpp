// The per-user association of .qrp files, checked at every start.

#include "platform/base/safe_write.h"
#include "viewer/file_association.h"
#include "viewer/unt_main.h"
#include "viewer_fixtures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace viewer::test {
namespace {

// A file that cannot be opened reads as empty text, so a missing entry shows up as a failed
// comparison.
QString readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Creates the folder first, because the test directories may not exist yet. The file is closed on
// return, so the code under test sees the full text.
void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

using FileAssociationTest = ViewerTest;

TEST_F(FileAssociationTest, EveryStartRewritesTheEntries)
{
    const AssociationFiles files = associationFiles();
    EXPECT_EQ(files.desktopFile, path("data/applications/repvisor.desktop"));
    EXPECT_EQ(files.mimeAppsList, path("config/mimeapps.list"));

    // All three files start with foreign or incomplete content, so the checks below prove a
    // rewrite and not just a first creation.
    writeText(files.desktopFile, "[Desktop Entry]\nExec=/other/program %f\n");
    writeText(files.mimePackage, "<mime-info/>\n");
    writeText(files.mimeAppsList,
              "[Added Associations]\ntext/plain=editor.desktop;\n\n"
              "[Default Applications]\ntext/html=browser.desktop\n"
              "application/x-repvisor-report=other.desktop\n");

    {
        // Constructing the window is enough to register the type; it is not shown.
        TfrmMain window;
    }

    const QString program = QCoreApplication::applicationFilePath();
    const QString desktop = readText(files.desktopFile);
    // The leading line break makes Exec start a line, and the quotes keep a program path with
    // blanks in one piece.
    EXPECT_TRUE(desktop.contains("\nExec=\"" + program + "\" %f\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("[Desktop Action Print]\nName=Print\nExec=\"" + program + "\" %f /p\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-repvisor-report;\n"));
    EXPECT_FALSE(desktop.contains("/other/program"));

    const QString mime = readText(files.mimePackage);
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-repvisor-report\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.qrp\" case-sensitive=\"false\"/>"));

    // Compares the whole file: the other section and the text/html default survive, and the report
    // type keeps its place while other.desktop gives way to repvisor.desktop.
    EXPECT_EQ(readText(files.mimeAppsList),
              QStringLiteral("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                             "[Default Applications]\ntext/html=browser.desktop\n"
                             "application/x-repvisor-report=repvisor.desktop\n"));
}

TEST_F(FileAssociationTest, MissingSectionIsAddedAndOddPathsAreEscaped)
{
    const AssociationFiles files = associationFiles();
    writeText(files.mimeAppsList, "[Added Associations]\ntext/plain=editor.desktop;\n");
    // The path holds a blank, a dollar sign and a quote. The dollar sign becomes \$ by quoting and
    // \\$ in the file, and the quote likewise becomes \\" there.
    ASSERT_TRUE(registerFileType("/opt/my $shop/Rep\"visor"));
    EXPECT_EQ(readText(files.mimeAppsList),
              QStringLiteral("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                             "[Default Applications]\napplication/x-repvisor-report=repvisor.desktop\n"));
    // Exec quoting escapes $ and ", then the file format doubles the backslashes.
    EXPECT_TRUE(readText(files.desktopFile).contains("Exec=\"/opt/my \\\\$shop/Rep\\\\\"visor\" %f\n"));
}

// A start that finds the entries in place writes nothing: the user's
// mimeapps.list keeps its bytes, and no file gets a new modification time.
TEST_F(FileAssociationTest, EntriesAlreadyInPlaceAreLeftUntouched)
{
    const AssociationFiles files = associationFiles();
    // The comment, the closing semicolon and the missing final line break would be lost if the
    // list were parsed and written out again. The value with its semicolon must count as already
    // set.
    const QString list = "# mine\n[Default Applications]\napplication/x-repvisor-report=repvisor.desktop;\n"
                         "text/html=browser.desktop"; // no final line break
    writeText(files.mimeAppsList, list);
    ASSERT_TRUE(registerFileType("/usr/bin/Repvisor"));
    EXPECT_EQ(readText(files.mimeAppsList), list);

    // Three days back, so that a write during the test is plain to see in the modification time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    // ReadWrite opens the file without emptying it, and setFileTime needs an open file. A failed
    // ASSERT leaves only this lambda, not the test.
    auto age = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    auto untouched = [&](const QString& file) {
        // Compares whole seconds, since file systems may store times less finely than QDateTime.
        return QFileInfo(file).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch();
    };
    // Done after the first registration, when the desktop entry and the MIME package exist and
    // hold the values for /usr/bin/Repvisor.
    for (const QString& file : {files.desktopFile, files.mimePackage, files.mimeAppsList})
        age(file);
    ASSERT_TRUE(registerFileType("/usr/bin/Repvisor"));
    EXPECT_TRUE(untouched(files.desktopFile));
    EXPECT_TRUE(untouched(files.mimePackage));
    EXPECT_TRUE(untouched(files.mimeAppsList));

    // Another program path: only the desktop entry changes.
    ASSERT_TRUE(registerFileType("/opt/Repvisor"));
    // The program path stands in the desktop entry; the list refers to that entry by its file
    // name, which is the same for both paths.
    EXPECT_FALSE(untouched(files.desktopFile));
    EXPECT_TRUE(readText(files.desktopFile).contains("Exec=\"/opt/Repvisor\" %f\n"));
    EXPECT_TRUE(untouched(files.mimePackage));
    EXPECT_TRUE(untouched(files.mimeAppsList));
}

// A full disk at start must not cost the user the default applications of
// every other file type.
TEST_F(FileAssociationTest, AFullDiskKeepsTheUsersMimeApps)
{
    const AssociationFiles files = associationFiles();
    const QString mimeApps = QStringLiteral("[Default Applications]\ntext/html=browser.desktop\n"
                                            "application/pdf=reader.desktop\n");
    writeText(files.mimeAppsList, mimeApps);
    QString error;
    {
        // The fault covers the folder of mimeapps.list and ends with this block, so the checks
        // after it read the files normally.
        const base::ScopedWriteFault full(QFileInfo(files.mimeAppsList).absolutePath(), 5);
        EXPECT_FALSE(registerFileType("/usr/bin/Repvisor", &error));
    }
    EXPECT_TRUE(error.contains("mimeapps.list")) << error.toStdString();
    EXPECT_EQ(readText(files.mimeAppsList), mimeApps);
    // The failed write must not leave its temporary file behind either; hidden names are listed
    // too.
    EXPECT_TRUE(QDir(QFileInfo(files.mimeAppsList).absolutePath())
                    .entryList({QStringLiteral("*.qntmp-*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(FileAssociationTest, UnwritableFolderIsReportedNotFatal)
{
    writeText(path("blocked"), "a file where a folder should be");
    // With a plain file as the data folder, the folders below it cannot be created.
    ScopedEnv data("XDG_DATA_HOME", path("blocked").toUtf8());
    QString error;
    EXPECT_FALSE(registerFileType("/usr/bin/Repvisor", &error));
    EXPECT_FALSE(error.isEmpty());
    // The constructor registers the type again under the same broken setting, and the failure must
    // not keep the window from opening.
    TfrmMain window; // starts anyway
    EXPECT_EQ(window.statusText(), QStringLiteral("No file opened"));
}

} // namespace
} // namespace viewer::test
