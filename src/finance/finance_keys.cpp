#include "finance/finance_keys.h"

#include "data/unt_mod.h"
#include "platform/ui/form.h"
#include "shell/help_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_form1.h"

namespace finance {

void mapWindowKeys(ui::Form& form)
{
    form.keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    form.keys().map(Qt::Key_F2, [&form] { form.close(); });
    form.keys().map(Qt::Key_Escape, [&form] { form.close(); });
    form.keys().map(Qt::CTRL | Qt::Key_F8, [] {
        if (Form1)
            Form1->CalculadoraContamira1Click();
    });
}

void gravarMonit(const QString& text)
{
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(text, shell::session().cod_oper);
}

} // namespace finance
