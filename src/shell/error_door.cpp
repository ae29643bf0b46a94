#include "shell/error_door.h"

#include "platform/db/error_text.h"
#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"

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

void showWarning(const QString& text, QWidget* focus)
{
    ui::message(text, identity::caption, ui::Icon::Warning);
    if (focus)
        focus->setFocus();
}

} // namespace shell
