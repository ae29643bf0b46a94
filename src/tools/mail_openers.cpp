/*
 * Registers two openers by name; each builds its window when it is called, shows it modally and
 * destroys it after showModal returns, so no window state outlives a use.
 */
#include "tools/mail_openers.h"

#include "platform/ui/dialogs.h"
#include "shell/window_openers.h"
#include "tools/unt_contaemail.h"
#include "tools/unt_email_massa.h"

#include <memory>

namespace tools {

void registerMailOpeners()
{
    shell::registerOpener(QStringLiteral("ContadeEmail1Click"), [] {
        auto window = std::make_unique<TForm_Contaemail>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("EnviodeEmailemMassa1Click"), [] {
        auto window = std::make_unique<TForm_email_massa>();
        ui::showModal(window.get());
    });
}

} // namespace tools
