/*
 * Turns exceptions and plain texts into message boxes under the program's caption. Both exception
 * routes end in one of the two text functions, which pick the icon.
 */
#include "shell/error_door.h"

#include "platform/db/error_text.h"
#include "platform/db/value_fit.h"
#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"
#include "shell/search_engine.h"

#include <QWidget>

namespace shell {

void showError(const std::exception& error, const QString& duplicateText)
{
    showError(db::describeError(error, duplicateText));
}

void showError(const QString& text)
{
    ui::message(text, identity::caption, ui::Icon::Error);
}

void showSearchError(const std::exception& error, QWidget* focus)
{
    // Casting the address gives null for any other exception type instead of throwing, so those
    // reach showError.
    if (const auto* fit = dynamic_cast<const db::ValueDoesNotFit*>(&error))
        showWarning(search::refusalText(*fit), focus);
    else
        showError(error);
}

void showWarning(const QString& text, QWidget* focus)
{
    ui::message(text, identity::caption, ui::Icon::Warning);
    if (focus)
        focus->setFocus();
}

} // namespace shell
