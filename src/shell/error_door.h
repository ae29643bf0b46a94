#pragma once
// The one way a window reports a failure: a message box with the program's
// title, database errors in Portuguese (platform/db/error_text.h) with the
// engine's text after "Detalhes:".

#include <QString>

#include <exception>

class QWidget;

namespace shell {

// duplicateText replaces the general sentence for a unique-key violation
// (e.g. "Já existe um operador com esse nome.").
void showError(const std::exception& error, const QString& duplicateText = QString());
void showError(const QString& text);
// A search that failed: typed text the database cannot hold is refused with
// the search's own sentence (warning); anything else goes to showError.
void showSearchError(const std::exception& error, QWidget* focus = nullptr);
// A refusal or notice to the operator (warning icon, the program's title);
// focus, when given, is where the operator goes on typing.
void showWarning(const QString& text, QWidget* focus = nullptr);

} // namespace shell
