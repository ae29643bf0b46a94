/*
 * Registers callbacks under click-handler names; each builds its window with the main window as
 * parent and shows it modally. The main window is looked up when a callback runs, not at
 * registration. The unique_ptr destroys the window when the callback ends, so no state carries
 * over to the next opening.
 */
#include "shell/accessory_openers.h"

#include "platform/ui/dialogs.h"
#include "shell/main_window_door.h"
#include "shell/unt_calend.h"
#include "shell/unt_form_anot.h"
#include "shell/unt_monit.h"
#include "shell/unt_sobre.h"
#include "shell/window_openers.h"

#include <QDate>

#include <memory>

namespace shell {

void registerAccessoryOpeners()
{
    registerOpener(QStringLiteral("OperadorAes1Click"), [] {
        auto window = std::make_unique<TForm_monitora>(shell::mainWindow());
        ui::showModal(window.get());
    });
    registerOpener(QStringLiteral("Calendrio1Click"), [] {
        auto window = std::make_unique<TForm_calendario>(shell::mainWindow());
        // Set before the modal show and taken afresh at each opening, so a run that passes
        // midnight gets the new date.
        window->hoje = QDate::currentDate();
        ui::showModal(window.get());
    });
    registerOpener(QStringLiteral("BlocodeAnotaes1Click"), [] {
        auto window = std::make_unique<TForm_anot>(shell::mainWindow());
        ui::showModal(window.get());
    });
    registerOpener(QStringLiteral("Sobre1Click"), [] {
        auto window = std::make_unique<TForm_sobre>(shell::mainWindow());
        ui::showModal(window.get());
    });
}

} // namespace shell
