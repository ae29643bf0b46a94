#pragma once
// Notices titled with the program's caption, OK only.

#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"

namespace shell {

inline void tell(const QString& text, ui::Icon icon = ui::Icon::Information)
{
    ui::message(text, identity::caption, icon);
}

inline void warn(const QString& text, ui::Icon icon = ui::Icon::Warning)
{
    ui::message(text, identity::caption, icon);
}

} // namespace shell
