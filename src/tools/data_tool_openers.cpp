#include "tools/data_tool_openers.h"

#include "platform/ui/dialogs.h"
#include "shell/window_openers.h"
#include "tools/unt_constec.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"

#include <memory>

namespace tools {

// The entry lines of the import and export windows are the main menu's (one per entry).
void registerDataToolOpeners()
{
    shell::registerOpener(QStringLiteral("ConsultasTc1Click"), [] {
        auto window = std::make_unique<TForm_constec>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("ExportarDados1Click"), [] {
        auto window = std::make_unique<TForm_exportar>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Importardados1Click"), [] {
        auto window = std::make_unique<TForm_importar>();
        ui::showModal(window.get());
    });
}

} // namespace tools
