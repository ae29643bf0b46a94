#pragma once
// How every search fills its grid: the rows of the first screen at once, the
// rest in packets as the grid scrolls to them (the scroll bar, Page Down,
// Ctrl+End), and the number of rows counted by the database apart. Reading
// thousands of rows before the first screen shows is what made a search wait.

#include <QString>
#include <QVariant>

#include <memory>

namespace db {
class ClientDataSet;
class Connection;
class SqlQuery;
} // namespace db

namespace shell::search {

// Rows of a search grid on a 1366x768 screen; a taller grid asks for more.
inline constexpr int kScreenRows = 30;
// What each later fetch reads: a few screens, too few to be felt.
inline constexpr int kScrollPacket = 300;

// Opens rows (statement and parameters set) reading only the first screen;
// later fetches read kScrollPacket rows each.
void openFirstScreen(db::ClientDataSet& rows);

// A search's list and its count. The count's statement stays prepared from
// one search to the next, as the list's does in its dataset.
class SearchRows {
public:
    SearchRows(db::ClientDataSet& rows, db::Connection& connection);
    ~SearchRows();
    SearchRows(const SearchRows&) = delete;
    SearchRows& operator=(const SearchRows&) = delete;

    // Opens select with its first screen and returns what count counts. Both
    // take the parameter `name` (none when empty) with `value`.
    qint64 open(const QString& select, const QString& count, const QString& name = {}, const QVariant& value = {});
    void close();

private:
    db::ClientDataSet& rows_;
    std::unique_ptr<db::SqlQuery> count_;
};

} // namespace shell::search
