/*
 * Forwards to the global Form1, testing it first so that a missing main window gives null or
 * false.
 */
#include "shell/main_window_door.h"

#include "shell/unt_form1.h"

namespace shell {

QWidget* mainWindow()
{
    return Form1;
}

bool executarItem(const QString& handler)
{
    return Form1 && Form1->executarItem(handler);
}

bool executarItem(const QString& handler, const QString& opener)
{
    return Form1 && Form1->executarItem(handler, opener);
}

} // namespace shell
