#include "sales/sales_openers.h"

#include "platform/ui/dialogs.h"
#include "sales/presale_openers.h"
#include "sales/quotes/unt_orca.h"
#include "sales/summary/unt_resvenda.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_pdv.h"
#include "sales/unt_vendar.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

#include "sales/grade_request.h"
#include "shell/pick_protocol.h"

#include <memory>

// The grade picker belongs to the product windows; the counter reaches it by
// opener name, registered here when that window is part of the build.
#if __has_include("registers/products/unt_mostrar_grade.h")
#include "registers/products/unt_mostrar_grade.h"
#define QN_SALES_GRADE_PICKER 1
#endif

namespace sales {

void registerSalesOpeners()
{
    shell::registerOpener(QStringLiteral("VENDARPIDA1Click"), [] {
        auto window = std::make_unique<TForm_vendaR>(shell::mainWindow());
        window->Panel_caixalivre->show();
        ui::showModal(window.get());
    });
    // Menu "Venda via PDV FULL" and its toolbar picture.
    shell::registerOpener(TForm_PDV::kOpener, [] {
        auto window = std::make_unique<TForm_PDV>(shell::mainWindow());
        ui::showModal(window.get());
    });
    registerPresaleOpeners();
    shell::registerOpener(QStringLiteral("Resumodevendas1Click"),
                          [] { summary::abrirResumoVendas(shell::mainWindow()); });
    // Menu "ORÇAMENTOS" and the toolbar picture "Orçamento".
    shell::registerOpener(QStringLiteral("ORAMENTOS1Click"), [] { quotes::abrirOrcamentos(shell::mainWindow()); });
    // Menu "Trocas Realizadas": the list of exchanges made.
    shell::registerOpener(QStringLiteral("rocasRealizadas1Click"), [] { abrirTrocasRealizadas(shell::mainWindow()); });
#ifdef QN_SALES_GRADE_PICKER
    shell::registerOpener(kGradeOpener, [] {
        const GradeRequest request = gradeRequest();
        TForm_grade grade(shell::mainWindow());
        grade.tipo_origem = request.tipo;
        grade.carregar(request.codProd, request.quantidade);
        ui::showModal(&grade);
        for (const auto& parte : grade.distribuicao())
            shell::pick::deliver(
                shell::pick::Tag{request.tag, {}},
                shell::pick::PickedRow({{QStringLiteral("AUTOCOD_GD"), QString::number(parte.autocod)},
                                        {QStringLiteral("DESCRICAO_GD"), parte.descricao},
                                        {QStringLiteral("QUANT_INFO"), QString::number(parte.quant, 'g', 15)}}));
    });
#endif
}

} // namespace sales
