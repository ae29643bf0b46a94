/*
 * Gives a finance window its shared keys, writes activity-log lines through the data module and
 * makes bold captions.
 */
#include "finance/finance_keys.h"

#include "data/unt_mod.h"
#include "platform/ui/form.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QLabel>

namespace finance {

void mapWindowKeys(ui::Form& form)
{
    form.keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    form.keys().map(Qt::Key_F2, [&form] { form.close(); });
    form.keys().map(Qt::Key_Escape, [&form] { form.close(); });
    form.keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
}

void gravarMonit(const QString& text)
{
    // Nothing is written unless monitora is 1 and the data module exists, so callers need no test
    // of their own.
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(text, shell::session().cod_oper);
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The font is changed as a copy and set back, which keeps the family and size the label
    // already had.
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace finance
