/*
 * Puts file replacement, and the settings stores that write to disk, through failures: injected
 * write faults, unwritable folders, a filesystem that is really full, two writers at once and
 * leftovers of killed processes. After a failed write, the old contents must still be there and no
 * temporary may remain. XDG_CONFIG_HOME points at the test's folder, so that user settings and
 * secrets are stored there and a fault set on that folder reaches them as well.
 */
#include "platform/base/folder_lock.h"
#include "platform/base/ini_file.h"
#include "platform/base/paths.h"
#include "platform/base/safe_write.h"
#include "platform/base/secrets.h"
#include "platform/base/stale_temporaries.h"
#include "platform/base/user_settings.h"
#include "temp_env.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

class SafeWriteTest : public TempFolderTest {
protected:
    SafeWriteTest() : TempFolderTest("XDG_CONFIG_HOME") {}

    QStringList leftovers() const
    {
        // Without QDir::Hidden a temporary whose name starts with a dot would be missed.
        return QDir(folder()).entryList({QStringLiteral("*.qntmp-*")}, QDir::Files | QDir::Hidden);
    }
    static mode_t modeOf(const QString& path)
    {
        // Zeroed, so that a failed stat yields mode 0, which matches none of the modes expected
        // here.
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 0777;
    }
};

TEST_F(SafeWriteTest, ReplacesTheWholeFileKeepingItsModeAndLinks)
{
    const QString path = file("config.ini");
    writeBytes(path, "old");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    QString error;
    ASSERT_TRUE(base::writeFileSafely(path, "new contents", &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path), "new contents");
    // Replacing a file by renaming a new one over it would lose the mode unless it is carried
    // over.
    EXPECT_EQ(modeOf(path), 0640u);

    // A link (a dotfile kept elsewhere) stays a link; the file it names changes.
    const QString link = file("mimeapps.list");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(base::writeFileSafely(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(path), "through the link");

    // The file does not exist yet, so its permissions come from the mode option.
    ASSERT_TRUE(base::writeFileSafely(file("novo.txt"), "x", nullptr, {.sync = false, .mode = 0600}));
    EXPECT_EQ(modeOf(file("novo.txt")), 0600u);
    EXPECT_TRUE(leftovers().isEmpty());
}

// A full disk may refuse the first byte, the middle or the very last one: the
// original is kept whole, no temporary stays and the caller is told why.
TEST_F(SafeWriteTest, AFailedWriteKeepsTheOriginalAndSaysWhy)
{
    const QByteArray original = "[BANCO]\r\nCAMINHO=/dados/CONTROLE.FDB\r\n";
    const QByteArray replacement(100000, 'x');
    // For 100000 bytes the write fails at position 0, 1, 50000 and 99999.
    for (const qint64 failAt : {qint64(0), qint64(1), replacement.size() / 2, replacement.size() - 1}) {
        SCOPED_TRACE(failAt);
        const QString path = file("config.ini");
        writeBytes(path, original);
        QString error;
        {
            // The fault lasts as long as this object, so the inner block ends it before the file
            // is checked.
            const base::ScopedWriteFault full(folder(), failAt);
            EXPECT_FALSE(base::writeFileSafely(path, replacement, &error));
        }
        EXPECT_EQ(readBytes(path), original);
        // The system's own text for ENOSPC is looked up because its wording depends on the locale.
        EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }

    // Faults under another folder leave this one alone.
    const base::ScopedWriteFault elsewhere(folder() + QStringLiteral("/outra"));
    EXPECT_TRUE(base::writeFileSafely(file("config.ini"), replacement));
}

TEST_F(SafeWriteTest, AMissingOrReadOnlyFolderIsAFailure)
{
    QString error;
    EXPECT_FALSE(base::writeFileSafely(file("nao/existe.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // Root passes the permission checks, so the write below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkdir(file("ro"));
    ::chmod(QFile::encodeName(file("ro")).constData(), 0555);
    EXPECT_FALSE(base::writeFileSafely(file("ro/config.ini"), "x", &error));
    ::chmod(QFile::encodeName(file("ro")).constData(), 0755);
}

// A real full filesystem, where the machine allows mounting a tiny one.
TEST_F(SafeWriteTest, ARealFullFilesystemKeepsTheOriginal)
{
    const QString mountPoint = file("cheio");
    QDir().mkdir(mountPoint);
    // The mount is tried only as root, and may still be refused, for instance in a container.
    if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small filesystem here";
    // Unmounts on every way out of the test, including a failed ASSERT, and before the fixture
    // removes the temporary folder. MNT_DETACH works even while a file there is still open.
    struct Unmount {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString path = mountPoint + QStringLiteral("/config.ini");
    base::IniFile ini(path);
    ASSERT_TRUE(ini.writeString("BANCO", "CAMINHO", "/dados/CONTROLE.FDB"));
    const QByteArray original = readBytes(path);
    {
        QFile filler(mountPoint + QStringLiteral("/enche"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers its writes, so write() alone can report success on a full disk; flush()
        // brings the error to light.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // The filler stopped when not even one more block of 4096 bytes fitted, so 20000 bytes, almost
    // five blocks, cannot.
    EXPECT_FALSE(ini.writeString("BANCO", "MENSAGEM", QString(20000, u'y')));
    QString error;
    EXPECT_FALSE(base::writeFileSafely(path, QByteArray(20000, 'z'), &error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
    EXPECT_EQ(readBytes(path), original);
    // leftovers() lists only the test's own folder, so the mounted one is searched here.
    EXPECT_TRUE(QDir(mountPoint).entryList({QStringLiteral("*.qntmp-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The settings stores report a full disk instead of leaving an empty file.
TEST_F(SafeWriteTest, SettingsStoresReportAFullDisk)
{
    base::IniFile ini(file("config.ini"));
    ASSERT_TRUE(ini.writeString("BANCO", "CAMINHO", "/dados/CONTROLE.FDB"));
    base::UserSettings user("SOFTWARE\\Control Panel\\QNOVA_F");
    ASSERT_TRUE(user.writeString("VERSAO", "2.2.0"));
    base::Secrets secrets;
    ASSERT_TRUE(secrets.setValue("ISC_PASSWORD", "segredo"));
    {
        // One fault on the common folder is enough for all three stores, since their files lie
        // below it.
        const base::ScopedWriteFault full(folder(), 3);
        EXPECT_FALSE(ini.writeString("BANCO", "CAMINHO", "/outro"));
        EXPECT_FALSE(user.writeString("VERSAO", "9"));
        EXPECT_FALSE(secrets.setValue("ISC_PASSWORD", "outro"));
    }
    // The objects that failed to write are asked again, so a refused value must not linger in
    // memory either.
    EXPECT_EQ(ini.readString("BANCO", "CAMINHO"), "/dados/CONTROLE.FDB");
    EXPECT_EQ(user.readString("VERSAO"), "2.2.0");
    EXPECT_EQ(secrets.value("ISC_PASSWORD"), "segredo");
    // The password file is open to its owner alone.
    EXPECT_EQ(modeOf(secrets.path()), 0600u);
}

// Two writers of one ini file (two windows, two programs) keep every key.
TEST_F(SafeWriteTest, ConcurrentIniWritersLoseNothing)
{
    const QString path = file("config.ini");
    constexpr int kKeys = 150;
    auto writer = [&](const QString& section) {
        // Each thread has its own object, as two programs would, so they meet only in the file. If
        // one replaced the file from contents read before the other's latest write, that key would
        // vanish and a count would drop below 150.
        base::IniFile ini(path);
        for (int i = 0; i < kKeys; ++i)
            EXPECT_TRUE(ini.writeInteger(section, QStringLiteral("K%1").arg(i), i));
    };
    std::thread a(writer, QStringLiteral("A"));
    std::thread b(writer, QStringLiteral("B"));
    a.join();
    b.join();
    const base::IniFile ini(path);
    EXPECT_EQ(ini.readSection("A").size(), kKeys);
    EXPECT_EQ(ini.readSection("B").size(), kKeys);
}

TEST_F(SafeWriteTest, StartSweepRemovesOnlyAbandonedTemporaries)
{
    writeBytes(file("config.ini"), "kept");
    writeBytes(file("config.ini.qntmp-Ab12Cd"), ""); // from a killed write
    writeBytes(file("CONTROLE.FDB.criando-x1y2"), QByteArray(2048, 0)); // a killed database creation
    writeBytes(file("registry.ini.qntmp-Zz99Yy"), ""); // a live writer holds it
    // This name has the same form as the abandoned one, so the lock is what tells them apart. A
    // flock lock belongs to the open file, not to the process, so it also blocks an attempt
    // through another descriptor in this same process.
    const int held = ::open(QFile::encodeName(file("registry.ini.qntmp-Zz99Yy")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // A killed PDF export's pictures in a dead process's private folder. The
    // sweep looks in a temporary folder of this test's own, not the machine's.
    const QString own = base::privateTempDir();
    QDir().mkdir(file("tmp"));
    const QByteArray previousTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(file("tmp")));
    QTemporaryDir dead(file("tmp/quiranova-XXXXXX"));
    // The sweep has to delete this folder, not the destructor.
    dead.setAutoRemove(false);
    // The lock file exists but nobody holds a lock on it, as after the death of its process.
    writeBytes(dead.filePath(QLatin1String(base::kPrivateTempLockName)), "");
    QDir().mkdir(dead.filePath("pdf-1"));
    writeBytes(dead.filePath("pdf-1/~tmpim1"), QByteArray(1000, 'j'));

    // Stops the test if the new TMPDIR did not take effect; otherwise the sweep would run over the
    // machine's real temporary folder.
    ASSERT_EQ(QDir::tempPath(), file("tmp"));
    // The three are the unlocked .qntmp- file, the .criando- file and the dead process's folder,
    // which counts once with all its contents.
    EXPECT_EQ(base::sweepStaleTemporaries({folder()}), 3);
    qputenv("TMPDIR", previousTmp);
    // An unset TMPDIR was read as empty, so the empty value just written is removed again.
    if (previousTmp.isEmpty())
        qunsetenv("TMPDIR");
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList({"config.ini", "registry.ini.qntmp-Zz99Yy"}));
    EXPECT_FALSE(QFileInfo::exists(dead.path()));
    EXPECT_TRUE(QFileInfo(own).isDir());
    ::close(held);
}

} // namespace
