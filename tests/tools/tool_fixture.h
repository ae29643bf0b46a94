#pragma once
// Window tests of the backup, restore and rebuild tools: the database file is
// the fixture's own; only the data module is attached to it.

#include "support/window/window_fixture.h"

#include <QString>

#include <utility>
#include <vector>

namespace qn::test {

class ToolTest : public WindowTest {
protected:
    void SetUp() override;

    // A target folder under the program folder, created on disk.
    QString makeFolder(const QString& name);
    // Inserts a BKP row directly (a marker of the database's content).
    void addPathRow(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
    // A zip written with libzip directly, names as given.
    static void rawZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries);
    // The database file's identity on disk: the same number means it was not replaced.
    quint64 databaseInode() const;
    // The file beside the database.
    QString besideDatabase(const QString& name) const;
};

} // namespace qn::test
