/*
 * Checks packing and unpacking of zip files in temporary folders: which names are accepted, that
 * contents survive a round trip, and that bad archives are refused without leaving files behind.
 * Sound archives are made with createZip; those with a hostile name or damaged data are written by
 * rawZip through libzip, which stores the names it is given. Extraction is then judged by the
 * files found on disk.
 */
#include "platform/archive/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// A failed assertion here ends only this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive written with libzip directly, with names chosen by the test.
void rawZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last argument, 0, leaves the bytes with the caller. libzip reads them only in
        // zip_close, so the entries must live until then.
        zip_source_t* s = zip_source_buffer(z, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        ASSERT_GE(zip_file_add(z, name, s, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST(ZipArchive, BareNames)
{
    // Both kinds of slash and a drive prefix are refused on any platform, since an archive may
    // come from another system.
    const struct {
        const char* name;
        bool bare;
    } cases[] = {
        {"CONTROLE.FDB", true},
        {"foto 1.jpg", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/passwd", false},
        {"C:x", false},
        {"..\\CONTROLE.FDB", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(archive::isBareName(QString::fromLatin1(c.name)), c.bare) << c.name;
}

TEST(ZipArchive, CreatesListsAndExtractsUnderBareNames)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("src"));
    const QString a = dir.filePath(QStringLiteral("src/A.FDB"));
    const QString b = dir.filePath(QStringLiteral("src/foto.png"));
    // One repeated byte packs very well, so the size check below can tell compression from plain
    // storage.
    const QByteArray big(300000, 'x');
    writeFile(a, big);
    writeFile(b, QByteArrayLiteral("png bytes"));
    const QString zipPath = dir.filePath(QStringLiteral("a.zip"));
    archive::createZip(zipPath, {a, b});

    const auto entries = archive::listEntries(zipPath);
    ASSERT_EQ(entries.size(), 2u);
    // The entries keep the order given, and the src folder is dropped from their names.
    EXPECT_EQ(entries[0].name, QStringLiteral("A.FDB"));
    EXPECT_EQ(entries[0].size, big.size());
    EXPECT_EQ(entries[1].name, QStringLiteral("foto.png"));
    EXPECT_LT(QFileInfo(zipPath).size(), 10000); // compressed

    const QString out = dir.filePath(QStringLiteral("out"));
    EXPECT_EQ(archive::extractAll(zipPath, out), 2);
    EXPECT_EQ(readFile(out + QStringLiteral("/A.FDB")), big);
    EXPECT_EQ(readFile(out + QStringLiteral("/foto.png")), QByteArrayLiteral("png bytes"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2); // no temporaries left
}

TEST(ZipArchive, AnEntryThatLeavesTheFolderRefusesTheWholeArchive)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("evil.zip"));
    // The good entry comes first, so its absence afterwards shows that a bad name further on
    // refuses it too.
    rawZip(zipPath, {{"ok.jpg", QByteArrayLiteral("1")}, {"../escaped.txt", QByteArrayLiteral("2")}});
    const QString out = dir.filePath(QStringLiteral("out"));
    // With this folder in place, "../escaped.txt" would land directly in the temporary one, where
    // the test looks for it.
    QDir().mkpath(out);
    EXPECT_THROW(archive::extractAll(zipPath, out), archive::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("escaped.txt"))));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/ok.jpg")));
}

TEST(ZipArchive, ADamagedOrForeignFileIsRefused)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("x.zip"));
    writeFile(notZip, QByteArrayLiteral("this is no zip archive at all"));
    EXPECT_THROW(archive::listEntries(notZip), archive::Error);

    // A flipped byte in the packed data: the CRC check refuses it and no file stays behind.
    const QString good = dir.filePath(QStringLiteral("g.zip"));
    rawZip(good, {{"DATA.BIN", QByteArray(5000, 'a') + QByteArray(5000, 'b')}});
    QByteArray bytes = readFile(good);
    // The first match is the name in the entry's local header, with the packed data right behind
    // it. Skipping the 8 letters of the name and 5 bytes more lands inside that data.
    const qsizetype at = bytes.indexOf("DATA.BIN") + 8 + 5;
    // Exclusive or with a value other than zero is certain to change the byte.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    writeFile(good, bytes);
    const QString target = dir.filePath(QStringLiteral("DATA.BIN"));
    EXPECT_THROW(archive::extractEntry(good, QStringLiteral("DATA.BIN"), target), archive::Error);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
