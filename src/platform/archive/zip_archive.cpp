/*
 * Creates, lists and extracts zip archives through libzip, turning its failures into Error.
 * Reading goes through openForReading, and handles are closed by their owners when an exception
 * leaves a function. extractAll builds on the other two readers: listEntries supplies the names to
 * check, then extractEntry opens the archive again for each file and writes it to a temporary
 * path, which is renamed to the final name.
 */
#include "platform/archive/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace archive {

namespace {

// zip_discard closes without saving, which suits readers and also makes a createZip that throws
// halfway leave the disk as it was.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// When zip_open fails there is no archive to ask for a message, only a code. The text is copied
// before zip_error_fini releases the error's memory.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// ZIP_CHECKCONS has libzip run stricter consistency checks on opening, so an inconsistent archive
// is refused here rather than midway through reading.
ZipHandle openForReading(const QString& zipPath)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        throw Error(QStringLiteral("Não foi possível ler o arquivo compactado \"%1\": %2")
                        .arg(zipPath, zipErrorText(code))
                        .toStdString());
    return ZipHandle(z);
}

[[noreturn]] void fail(const QString& text)
{
    throw Error(text.toStdString());
}

} // namespace

bool isBareName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // "a/b.txt", "a\b.txt" and "C:b.txt" are refused, while "nota..txt" passes, since two dots
    // matter only as the whole name.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return false;
    return true;
}

bool isStoredExtension(const QString& fileName)
{
    static const QSet<QString> stored = {QStringLiteral("GIF"),  QStringLiteral("PNG"), QStringLiteral("Z"),
                                         QStringLiteral("ZIP"),  QStringLiteral("ZOO"), QStringLiteral("ARC"),
                                         QStringLiteral("LZH"),  QStringLiteral("ARJ"), QStringLiteral("TAZ"),
                                         QStringLiteral("TGZ"),  QStringLiteral("LHA"), QStringLiteral("RAR"),
                                         QStringLiteral("ACE"),  QStringLiteral("CAB"), QStringLiteral("GZ"),
                                         QStringLiteral("GZIP"), QStringLiteral("JAR")};
    // Only the part after the last dot counts, in any case: "dados.tar.gz" gives "GZ" and is
    // stored.
    return stored.contains(QFileInfo(fileName).suffix().toUpper());
}

void createZip(const QString& zipPath, const QStringList& files)
{
    int code = 0;
    zip_t* raw = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!raw)
        fail(QStringLiteral("Não foi possível criar \"%1\": %2").arg(zipPath, zipErrorText(code)));
    ZipHandle z(raw);
    for (const QString& file : files) {
        // The folder is dropped, so "a/x.txt" and "b/x.txt" share one name; with ZIP_FL_OVERWRITE
        // the later file replaces the earlier.
        const QString name = QFileInfo(file).fileName();
        // Offset 0 and length -1 mean the whole file. Its contents are read only at zip_close, so
        // the file has to stay in place until then.
        zip_source_t* source = zip_source_file(z.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            fail(QStringLiteral("Não foi possível ler \"%1\": %2").arg(file, QString::fromUtf8(zip_strerror(z.get()))));
        const zip_int64_t index =
            zip_file_add(z.get(), name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // has to be freed here.
            zip_source_free(source);
            fail(QStringLiteral("Não foi possível incluir \"%1\": %2")
                     .arg(file, QString::fromUtf8(zip_strerror(z.get()))));
        }
        const bool stored = isStoredExtension(name);
        if (zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : 9)
            < 0)
            fail(QString::fromUtf8(zip_strerror(z.get())));
    }
    // zip_close writes everything (reading the sources now) and renames the
    // temporary over zipPath only when all succeeded.
    zip_t* closing = z.release();
    // zip_close frees the archive on success but not on failure. The handle is therefore released
    // from its owner first, and discarded by hand only on failure, once the message has been
    // copied.
    if (zip_close(closing) < 0) {
        const QString text = QString::fromUtf8(zip_strerror(closing));
        zip_discard(closing);
        fail(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(zipPath, text));
    }
    // An archive without entries is not written by libzip; make it exist all the same.
    if (files.isEmpty() && !QFileInfo::exists(zipPath)) {
        zip_t* empty = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (empty)
            zip_discard(empty);
    }
}

std::vector<Entry> listEntries(const QString& zipPath)
{
    ZipHandle z = openForReading(zipPath);
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    std::vector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) < 0)
            fail(QStringLiteral("Arquivo compactado danificado: %1").arg(zipPath));
        Entry entry;
        entry.name = QString::fromUtf8(st.name ? st.name : "");
        entry.isFolder = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');
        // An entry whose size is not declared is listed as 0, the same as an empty file;
        // extractEntry refuses such an entry.
        entry.size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0;
        entries.push_back(entry);
    }
    return entries;
}

void extractEntry(const QString& zipPath, const QString& entryName, const QString& targetFile)
{
    ZipHandle z = openForReading(zipPath);
    const QByteArray name = entryName.toUtf8();
    // The same ZIP_FL_ENC_GUESS is used in listEntries, so a name listed there is found again
    // here.
    const zip_int64_t index = zip_name_locate(z.get(), name.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        fail(QStringLiteral("O arquivo compactado não contém \"%1\".").arg(entryName));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(index), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        fail(QStringLiteral("Arquivo compactado danificado: %1").arg(zipPath));
    // Declared after the archive handle, so it is destroyed first: the entry is closed before its
    // archive.
    std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(index), 0));
    if (!in)
        fail(QStringLiteral("Não foi possível ler \"%1\" em %2: %3")
                 .arg(entryName, zipPath, QString::fromUtf8(zip_strerror(z.get()))));

    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Não foi possível criar \"%1\": %2").arg(targetFile, out.errorString()));
    // Usable only once the target is open. It closes and removes the partial file, then throws, so
    // no caller continues past it.
    const auto abandon = [&](const QString& why) {
        out.close();
        QFile::remove(targetFile);
        fail(why);
    };
    std::vector<char> buffer(1 << 20);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) // a read error or a CRC that does not match
            abandon(QStringLiteral("Arquivo compactado danificado (%1): %2")
                        .arg(entryName, QString::fromUtf8(zip_file_strerror(in.get()))));
        if (n == 0)
            break;
        total += n;
        // Tested before writing, so the target never grows past the declared size: with 10 bytes
        // declared, a block of 12 is refused unwritten.
        if (static_cast<zip_uint64_t>(total) > st.size)
            abandon(QStringLiteral("Arquivo compactado danificado: %1").arg(entryName));
        if (out.write(buffer.data(), n) != n)
            abandon(QStringLiteral("Falha ao gravar \"%1\": %2").arg(targetFile, out.errorString()));
    }
    // The loop catches data that is too long; this catches data that ends early, such as 8 bytes
    // where 10 were declared.
    if (static_cast<zip_uint64_t>(total) != st.size)
        abandon(QStringLiteral("Arquivo compactado danificado: %1").arg(entryName));
    // flush hands Qt's buffer to the system and fsync then forces it to disk, so the order
    // matters. extractAll thus renames only files whose data was synced.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        abandon(QStringLiteral("Falha ao gravar \"%1\": %2").arg(targetFile, out.errorString()));
    out.close();
    if (out.error() != QFileDevice::NoError)
        abandon(QStringLiteral("Falha ao gravar \"%1\": %2").arg(targetFile, out.errorString()));
}

int extractAll(const QString& zipPath, const QString& folder)
{
    const std::vector<Entry> entries = listEntries(zipPath);
    for (const Entry& entry : entries) {
        // Folder entries may have any name because the second loop skips them and creates nothing
        // for them.
        if (!entry.isFolder && !isBareName(entry.name))
            fail(QStringLiteral("O arquivo compactado contém um nome não permitido: \"%1\".").arg(entry.name));
    }
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    int count = 0;
    const QDir dir(folder);
    for (const Entry& entry : entries) {
        if (entry.isFolder)
            continue;
        // The temporary file is made in the destination folder because rename works only within
        // one file system.
        QTemporaryFile temp(dir.filePath(entry.name + QStringLiteral(".qntmp-XXXXXX")));
        if (!temp.open())
            fail(QStringLiteral("Não foi possível gravar na pasta \"%1\".").arg(folder));
        const QString tempPath = temp.fileName();
        temp.close();
        // From here the file is handled by its path: extractEntry opens it itself, and the rename
        // or the failure branch settles what becomes of it.
        temp.setAutoRemove(false);
        extractEntry(zipPath, entry.name, tempPath);
        const QString target = dir.filePath(entry.name);
        // rename replaces an existing target in one step. If a later entry fails, files already
        // renamed stay: a failure on the third leaves the first two extracted.
        if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(tempPath);
            fail(QStringLiteral("Não foi possível gravar \"%1\".").arg(target));
        }
        ++count;
    }
    return count;
}

} // namespace archive
