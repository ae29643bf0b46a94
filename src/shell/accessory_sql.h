#pragma once
// What the notepad and the activity-log viewer ask of the database. Operator
// codes, dates and typed titles always travel as bound parameters.

#include "platform/db/bound_statement.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {
class ClientDataSet;
}

namespace accessories {

using Statement = db::BoundStatement;
using db::openWith;

// --- activity log ---------------------------------------------------------------

// Every operator with name and code, for the operator list.
Statement operatorList();
// The logins of one operator begun on one day, with the operator's name.
Statement loginsOf(int operatorCode, const QDate& day);
// No rows (the list before an operator is chosen).
Statement noLogins();

// --- notepad ---------------------------------------------------------------------

enum class TitleMatch { Anywhere, Beginning };

// The operator's own notes and every shared note, by title.
Statement notesOf(int operatorCode);
// The same, of operators that still exist, whose title matches the text
// (trimmed, upper-cased; empty lists all). "%" and "_" typed are themselves.
Statement notesByTitle(int operatorCode, const QString& text, TitleMatch match);
// Shared notes of other operators still waiting to be read.
Statement unreadSharedNotes(int operatorCode);
// The name of an operator (USUARIO), by code.
Statement operatorName(int operatorCode);

} // namespace accessories
