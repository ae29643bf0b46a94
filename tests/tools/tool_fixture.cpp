/*
 * Implements the helpers shared by the tool tests: SetUp leaves the data module as the database's
 * only attachment, and the rest prepare and inspect rows, files and archives on disk.
 */
#include "tool_fixture.h"

#include "platform/db/sql_query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/stat.h>

namespace qn::test {

void ToolTest::SetUp()
{
    WindowTest::SetUp();
    // The test database's own attachment would count as another user.
    database->connection().close();
}

QString ToolTest::makeFolder(const QString& name)
{
    const QString path = programFile(name);
    QDir().mkpath(path);
    return path;
}

void ToolTest::addPathRow(const QString& path)
{
    // Goes through the data module's connection, which must be open, because SetUp closes the
    // fixture's own.
    db::SqlQuery insert(dm->CONEX, QStringLiteral("INSERT INTO BKP (CAMINHO) VALUES (:C)"));
    insert.setString(QStringLiteral("C"), path);
    insert.execute();
}

void ToolTest::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is flushed and closed when f goes out of scope, so the bytes are on disk once the
    // call returns.
    f.write(bytes);
}

QByteArray ToolTest::readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, just like one without content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ToolTest::rawZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The final 0 keeps ownership with the caller: libzip reads the buffer only in zip_close,
        // so entries must stay alive until then.
        zip_source_t* s = zip_source_buffer(z, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        ASSERT_GE(zip_file_add(z, name, s, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QString ToolTest::besideDatabase(const QString& name) const
{
    return QFileInfo(database->path()).absoluteDir().filePath(name);
}

} // namespace qn::test

namespace qn::test {

quint64 ToolTest::databaseInode() const
{
    struct stat st {};
    // Gives 0 when stat fails, for example when the file is missing.
    return ::stat(QFile::encodeName(database->path()).constData(), &st) == 0 ? static_cast<quint64>(st.st_ino) : 0;
}

} // namespace qn::test
