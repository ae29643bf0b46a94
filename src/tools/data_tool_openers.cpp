#include "tools/data_tool_openers.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "tools/unt_constec.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"

#include <memory>

namespace tools {

namespace {

void registrarEntrada(const char* text)
{
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(QString::fromLatin1(text), shell::session().cod_oper);
}

} // namespace

void registerDataToolOpeners()
{
    shell::registerOpener(QStringLiteral("ConsultasTc1Click"), [] {
        auto window = std::make_unique<TForm_constec>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("ExportarDados1Click"), [] {
        registrarEntrada("ENTROU EM EXPORTAR DADOS");
        auto window = std::make_unique<TForm_exportar>();
        ui::showModal(window.get());
    });
    shell::registerOpener(QStringLiteral("Importardados1Click"), [] {
        registrarEntrada("ENTROU EM IMPORTAR DADOS");
        auto window = std::make_unique<TForm_importar>();
        ui::showModal(window.get());
    });
}

} // namespace tools
