/*
 * Connects menu item names and request constants to the finance windows by registering one lambda
 * for each with the shell. Nothing is built at registration: a window is created when its opener
 * runs, is owned by that opener and is gone when it ends. The openers of the customer history take
 * no arguments, so they read their input from a shared request object that has to be filled in
 * before they are called. One of them also writes its outcome back there.
 */
#include "finance/finance_openers.h"

#include "finance/category_panel.h"
#include "finance/report_panels/report_panel_openers.h"
#include "finance/unt_baixapag.h"
#include "finance/unt_boletos.h"
#include "finance/unt_caixa.h"
#include "finance/unt_carne.h"
#include "finance/unt_confbaixa.h"
#include "finance/unt_contaboleto.h"
#include "finance/unt_ctrl_chqcartao.h"
#include "finance/unt_extra_infor.h"
#include "finance/unt_form_detfinan.h"
#include "finance/unt_formbaixa.h"
#include "finance/unt_pagar.h"
#include "finance/unt_receber.h"
#include "platform/ui/dialogs.h"
#include "registers/customers/instalment_details.h"
#include "registers/products/unt_classe.h"
#include "shell/main_window_door.h"
#include "shell/window_openers.h"

#include <memory>

namespace finance {

namespace {

// The same window class serves both uses; mostrarCategorias prepares it for one of them before it
// is shown.
void abrirCategorias(CategoryUse use)
{
    auto window = std::make_unique<TForm_classe>(shell::mainWindow());
    mostrarCategorias(*window, use);
    ui::showModal(window.get());
}

void abrirReceber(int tag)
{
    // The unique_ptr deletes the window once showModal returns, although the main window is its
    // parent, so closed windows do not pile up under the main window.
    auto window = std::make_unique<TForm_receber>(shell::mainWindow());
    // Tag tells the two entries to this window apart, 0 for the register and 1 for
    // kReceberMovimentoGeral, and is set before the window appears.
    window->Tag = tag;
    ui::showModal(window.get());
}

// For windows that need no preparation between construction and display; those that do have their
// own function or lambda.
template <class Window>
void abrir()
{
    auto window = std::make_unique<Window>(shell::mainWindow());
    ui::showModal(window.get());
}

// Only the fields the request carries are copied. The order, discount, interest, amount received
// and payment date keep their defaults, so settled() is false for the row whatever the
// instalment's real state.
InstalmentRow rowOf(const customers::InstalmentRequest& r)
{
    InstalmentRow row;
    row.lanc = int(r.lanc);
    row.venda = int(r.venda);
    row.cliente = int(r.cliente);
    row.nomeCliente = r.nomeCliente;
    row.parcela = r.parcela;
    row.vencimento = r.vencimento;
    row.valor = r.valor;
    row.comentario = r.comentario;
    return row;
}

} // namespace

void registerFinanceOpeners()
{
    shell::registerOpener(QStringLiteral("CadastroConsultas1Click"), [] { abrirReceber(0); });
    shell::registerOpener(shell::kReceberMovimentoGeral, [] { abrirReceber(1); });
    shell::registerOpener(QStringLiteral("DBaixa1Click"), [] { abrir<TForm_baixarec>(); });
    shell::registerOpener(QStringLiteral("ClientesemDbito1Click"), [] { abrir<TFORM_CONFBAIXA>(); });
    shell::registerOpener(QStringLiteral("CONTABOLETO1Click"), [] { abrir<TForm_contaboleto>(); });
    shell::registerOpener(QStringLiteral("BOLETOS1Click"), [] { abrir<TForm_boletos>(); });
    shell::registerOpener(QStringLiteral("ImprimirCarns1Click"), [] { abrir<TForm_carne>(); });

    shell::registerOpener(customers::kComentarioOpener, [] {
        // A non-const reference, because the result goes back into the shared request; a copy
        // would lose it.
        customers::InstalmentRequest& request = customers::instalmentRequest();
        TForm_Extra_infor details(shell::mainWindow());
        details.origem = QStringLiteral("HISTÓRICO");
        details.avisaGravacao = request.avisaGravacao;
        details.mostrarComentario(rowOf(request));
        // Read after mostrarComentario has returned and before details goes out of scope, so the
        // requester can see whether the comment was saved.
        request.gravado = details.gravado;
    });
    shell::registerOpener(customers::kProdutosOpener, [] {
        // This request is only read, hence const: the purchase window reports nothing back.
        const customers::InstalmentRequest& request = customers::instalmentRequest();
        TForm_Extra_infor details(shell::mainWindow());
        details.Mostrar_compra(int(request.venda), int(request.cliente));
    });
    shell::registerOpener(customers::kDetalheFinanceiroOpener, [] {
        const customers::SaleFinanceRequest& request = customers::saleFinanceRequest();
        TForm_DetFinanc details(shell::mainWindow());
        // The sale's data is loaded before the window is shown.
        details.carregar({int(request.venda), int(request.pedido), request.data, request.entrada, request.cliente});
        ui::showModal(&details);
    });

    shell::registerOpener(QStringLiteral("ParaoContasaPagar1Click"), [] { abrirCategorias(CategoryUse::Payables); });
    shell::registerOpener(QStringLiteral("ParaoMovdeCaixa1Click"), [] { abrirCategorias(CategoryUse::CashBook); });
    shell::registerOpener(QStringLiteral("C1Click"), [] { abrir<TForm_caixa>(); });
    shell::registerOpener(QStringLiteral("CadastroConsulta1Click"), [] { abrir<TForm_pagar>(); });
    shell::registerOpener(QStringLiteral("DBaixa2Click"), [] { abrir<TForm_baixaPag>(); });

    shell::registerOpener(QStringLiteral("ControledeChquesPr1Click"), [] {
        // Both control openers build the same window; abrirCheques or abrirCartoes picks which
        // side it shows and must come before showModal.
        auto window = std::make_unique<TForm_ctrl_chqcart>(shell::mainWindow());
        window->abrirCheques();
        ui::showModal(window.get());
    });
    // The main window has checked the right PERM_ACS_CARTCQ.
    shell::registerOpener(QStringLiteral("CONTROLEDECARTES1Click"), [] {
        auto window = std::make_unique<TForm_ctrl_chqcart>(shell::mainWindow());
        window->abrirCartoes();
        ui::showModal(window.get());
    });

    registerReportPanelOpeners();
}

} // namespace finance
