#pragma once
// The tokens of a statement as the engine reads them, for tools that judge a
// statement typed by a technician: words upper-cased, quoted identifiers as
// written, numbers, and one token per other character. String literals,
// comments and blanks are left out.

#include <QStringList>

namespace db {

QStringList sqlTokens(const QString& sql);

} // namespace db
