#pragma once
// Typed text inside a LIKE pattern: "%" and "_" are searched as themselves.

#include <QString>

namespace db {

// The text with "\", "%" and "_" escaped by "\"; the statement follows its
// LIKE with kLikeEscape.
QString likeLiteral(const QString& text);

inline constexpr const char* kLikeEscape = " ESCAPE '\\'";

} // namespace db
