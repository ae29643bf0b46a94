#include "sales/services/service_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_servico.h"
#include "shell/unt_form1.h"
#include "shell/window_openers.h"

namespace sales::services {

void registerServiceOpeners()
{
    shell::registerOpener(QStringLiteral("SERVIOS2Click"), [] { abrirOrdemServico(Form1); });
    shell::registerOpener(QStringLiteral("CadastrarServios1Click"), [] { abrirCadastroServicos(Form1); });
    shell::registerOpener(QStringLiteral("CheckList1Click"), [] { abrirCadastroChecklist(Form1); });
    shell::registerOpener(QStringLiteral("Marcas1Click"), [] { abrirCadastroMarcas(Form1); });
    shell::registerOpener(QStringLiteral("ComissoServios1Click"), [] { abrirComissaoServicos(Form1); });
    shell::registerOpener(TForm1::kImagemFundoOpener, [] {
        TForm_Servico window(TForm_Servico::Painel::ImgFundo, Form1);
        ui::showModal(&window);
    });
}

} // namespace sales::services
