#pragma once
// Expense categories (CATEGORIA_DESP): payables keep them by name, cash
// entries by key. The four the database comes with are standard.

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace finance {

// USO: which register a category serves.
enum class CategoryUse { Payables = 0, CashBook = 1 };

// 16 to 19: their name is fixed and they cannot be deleted.
bool isStandardCategory(qint64 autocod);

// The names of one use, in table order.
QStringList categoryNames(db::Connection& c, CategoryUse use);
// The key of the first category with that name; none when there is none.
std::optional<int> categoryKey(db::Connection& c, const QString& name);
// How many categories of either use are named exactly as name in capitals
// (a name saved in small letters is not counted against its capitals).
int countNamedInCapitals(db::Connection& c, const QString& name);
// What a duplicate name is changed to (within NOME_CAT's 40 characters).
inline constexpr int kCategoryNameLength = 40;
QString duplicateNameSuggestion(const QString& name);

} // namespace finance
