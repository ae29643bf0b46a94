/*
 * Prints the inventory of products in stock. A temporary form supplies the dataset and the layout:
 * the query text is set, openData runs, then the header captions and logo are filled in. The
 * form's report object is finally passed on to imprimirRelatorio.
 */
#include "shell/inventario_anual.h"

#include "data/unt_mod.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/print_door.h"
#include "shell/unt_rel1.h"

#include <QFileInfo>

#include <memory>

namespace shell {

void inventarioAnual()
{
    // Declared outside the inner block so that the form outlives the wait cursor, which is
    // destroyed before the report is handed over.
    std::unique_ptr<TForm_rel1> rel;
    {
        ui::WaitCursor wait;
        rel = std::make_unique<TForm_rel1>(DM->CONEX);
        // These are inner joins, so a product without a matching supplier, class or subclass row
        // is left out. A NULL in USAR_PROD counts as in use.
        rel->CDS_TABPRE->setCommandText(QStringLiteral(
            "SELECT P.UND_PROD, P.COD_PROD, P.CODFOR_PROD, F.NOME_FOR, P.NOME_PROD, P.PV_PRAZO_PROD,P.PV_VISTA_PROD, "
            "P.PV_PRAZOAT_PROD,P.PV_VISTAAT_PROD,P.PROMOCAOAT, P.PROMOCAO, P.ESTOQ_PROD, P.CODCLASSE_PROD, "
            "P.CUST_PROD, P.CODSUBCLA_PROD, C.NOME_CLA, S.NOME_SUB,P.USAR_PROD FROM PRODUTOS P, FORNECEDOR F,  "
            "CLASSE C, SUBCLASSE S WHERE P.CODFOR_PROD=F.AUTCOD_FOR AND C.AUTCOD_CLA=P.CODCLASSE_PROD AND "
            "P.CODSUBCLA_PROD=S.COD_SUBCLA \r AND P.ESTOQ_PROD>0 AND (P.USAR_PROD='S' OR P.USAR_PROD IS  NULL) "
            "ORDER BY C.NOME_CLA, P.NOME_PROD"));
        rel->openData();
        const CompanyData& empresa = company();
        rel->QRL_END_DA_EMPRESA->setCaption(empresa.end_emp);
        rel->QRL_BAIRO_CIDADE_UF->setCaption(empresa.bairro_emp + QStringLiteral("  ") + empresa.cidade_uf_emp);
        rel->QRL_CEP_FONE->setCaption(QStringLiteral("CEP: ") + empresa.cep_emp + QStringLiteral("   FONE: ")
                                      + empresa.fone_emp);
        rel->QRL_CNPJ->setCaption(empresa.cnpj_emp);
        rel->QRL_INSC_ESTADUAL->setCaption(empresa.ie_emp);
        const QString logo = base::resolvePath(QStringLiteral("DADOS\\LOGO_EMPRESA.BMP"));
        // The logo is optional: without the file, the report goes on without loading one.
        if (QFileInfo::exists(logo))
            rel->QR_LOGOMARCA->loadFile(logo);
    }
    imprimirRelatorio(std::move(rel->QRP_INVENTARIO), QStringLiteral("Relatório de Inventário"));
}

} // namespace shell
