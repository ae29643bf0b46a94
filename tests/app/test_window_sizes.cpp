// Every top-level window of the three programs fits a 1366x768 screen: its
// smallest size is within the screen (less the title bar), and at that size
// every button lies inside the window and no caption is cut.
//
// A new window joins by adding one line to windowCases().

#include "app_fixture.h"

#include <QComboBox>

#include "calculator/unt_calc.h"
#include "charts/unt_formgraf.h"
#include "finance/category_panel.h"
#include "finance/report_panels/painel_balanco.h"
#include "finance/report_panels/painel_comissao.h"
#include "finance/report_panels/painel_contas_mes.h"
#include "finance/report_panels/painel_tabelaprecos.h"
#include "finance/unt_baixapag.h"
#include "finance/unt_boletos.h"
#include "finance/unt_caixa.h"
#include "finance/unt_carne.h"
#include "finance/unt_confbaixa.h"
#include "finance/unt_contaboleto.h"
#include "finance/unt_controlebaixa.h"
#include "finance/unt_ctrl_chqcartao.h"
#include "finance/unt_extra_infor.h"
#include "finance/unt_form_detfinan.h"
#include "finance/unt_formbaixa.h"
#include "finance/unt_pagar.h"
#include "finance/unt_receber.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/mask_edit.h"
#include "purchasing/unt_compras.h"
#include "purchasing/unt_consultacompra.h"
#include "purchasing/unt_pedidos.h"
#include "purchasing/unt_resumocompras.h"
#include "registers/customers/unt_cliente.h"
#include "registers/customers/unt_formhistcli.h"
#include "registers/customers/unt_fornecedor.h"
#include "registers/printing/unt_cartas.h"
#include "registers/printing/unt_etiqueta.h"
#include "registers/products/unt_classe.h"
#include "registers/products/unt_consprod.h"
#include "registers/products/unt_form_atual_preco.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_formctrl_venc.h"
#include "registers/products/unt_histprod.h"
#include "registers/products/unt_mostrar_grade.h"
#include "registers/products/unt_produtos.h"
#include "registers/products/unt_subclasse.h"
#include "registers/staff/unt_eliminar.h"
#include "registers/staff/unt_funcionario.h"
#include "registers/staff/unt_pagtoFunc.h"
#include "reports/unt_impressao.h"
#include "reports/unt_impressao_pers.h"
#include "sales/quotes/unt_orca.h"
#include "sales/reports/panel_compras.h"
#include "sales/reports/panel_desempenho.h"
#include "sales/reports/panel_desempenho_cli.h"
#include "sales/reports/panel_servico.h"
#include "sales/reports/panel_vendas.h"
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_servico.h"
#include "sales/summary/unt_resvenda.h"
#include "sales/unt_consultavenda.h"
#include "sales/unt_form_troco.h"
#include "sales/unt_formtroca.h"
#include "sales/unt_infochq.h"
#include "sales/unt_pdv.h"
#include "sales/unt_prevenda.h"
#include "sales/unt_vendar.h"
#include "shell/export_progress.h"
#include "shell/help_window.h"
#include "shell/unt_acesso.h"
#include "shell/unt_calend.h"
#include "shell/unt_configsis.h"
#include "shell/unt_form1.h"
#include "shell/unt_form_anot.h"
#include "shell/unt_form_cloja.h"
#include "shell/unt_monit.h"
#include "shell/unt_operador_oficial.h"
#include "shell/unt_pesquisa.h"
#include "shell/unt_sobre.h"
#include "tools/unt_backrest.h"
#include "tools/unt_constec.h"
#include "tools/unt_contaemail.h"
#include "tools/unt_email_massa.h"
#include "tools/unt_exportar.h"
#include "tools/unt_form_importar.h"
#include "viewer/unt_main.h"
#include "viewer/unt_pdf.h"
#include "viewer/unt_prgrs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The screen less a window manager's title bar.
constexpr QSize kRoom(1366, 768 - 32);
// A title bar's icon and buttons.
constexpr int kTitleRoom = 100;

// One row is one window in one state. A window with panels or pages that are not shown together
// gets a row for each state, because the test skips controls that are hidden.
struct WindowCase {
    // Shown in the test's name after every character other than a letter or digit has become '_',
    // so two rows must still differ after that change.
    const char* name;
    // A function rather than a window, because the list is built while the tests are registered,
    // before any fixture has run. Each test makes its own window in its body and destroys it at
    // the end of it.
    std::function<std::unique_ptr<QWidget>()> make;
    // Turns on the title check, which asks for a smallest width that holds the whole caption. Rows
    // that leave it false are not measured against their title.
    bool longTitle = false; // a caption long enough to need a wider window than its controls
};

// Builds the window and brings it into the state to be measured before it is shown. Only W is
// named by the caller; the type of the lambda is deduced. The pointer converts to QWidget on
// return, and QWidget's virtual destructor lets the test delete any window through it.
template <class W, class Prepare>
std::unique_ptr<QWidget> made(Prepare prepare)
{
    auto window = std::make_unique<W>();
    prepare(*window);
    return window;
}
// For windows measured just as their default constructor leaves them. Forms whose constructor
// takes a panel can't go through here, so their rows call make_unique themselves.
template <class W>
std::unique_ptr<QWidget> made()
{
    return std::make_unique<W>();
}

// The rows are made into tests by the instantiation at the end, so a new row needs nothing else.
// Rows whose make function uses shared data must put it back as they found it, since the tests of
// one run share the process.
std::vector<WindowCase> windowCases()
{
    return {
        // quiranova
        {"Form1", [] { return made<TForm1>(); }},
        {"Form_acesso", [] { return made<TForm_acesso>(); }},
        {"Form_operador", [] { return made<TForm_operador>(); }},
        {"Form_operador, Repita a Senha",
         [] {
             return made<TForm_operador>([](TForm_operador& w) {
                 // The label and its field are shown together, so that the smallest size covers
                 // the form with the repeat field in place.
                 w.LBL_REPSENHA->show();
                 w.MASK_REPSENHA->show();
             });
         }},
        {"Form_operador, Recibo",
         [] {
             return made<TForm_operador>([](TForm_operador& w) {
                 // The register panel is hidden as well, so that only the receipt's controls are
                 // checked in this row; the row without changes covers the form as it first opens.
                 w.Panel_cadastro->hide();
                 w.Panel_recibo->show();
             });
         }},
        {"Form_configsis", [] { return made<TForm_configsis>(); }},
        {"Form_loja", [] { return made<TForm_loja>(); }},
        {"Form_pesquisa", [] { return made<TForm_pesquisa>(); }},
        {"Form_pesquisa, posição do estoque",
         [] { return made<TForm_pesquisa>([](TForm_pesquisa& w) { w.Panel_pos_estoq->show(); }); }},
        {"Manual de Ajuda",
         [] {
             // The search is run before the window is measured, so the results list and its label
             // are in use as after a reader's search. It is the only row that needs a folder name
             // for its constructor.
             auto help = std::make_unique<shell::HelpWindow>(QStringLiteral("ajuda"));
             help->ED_PESQUISA->setText(QStringLiteral("venda"));
             help->search();
             return help;
         }},
        {"Form_impressao", [] { return made<TForm_impressao>(); }},
        {"Form_impressao_pers", [] { return made<TForm_impressao_pers>(); }},
        // registers, purchasing, sales, tools and accessories
        {"Form_produtos", [] { return made<TForm_produtos>(); }},
        {"Form_consprod", [] { return made<TForm_consprod>(); }},
        {"Form_grade", [] { return made<TForm_grade>(); }},
        {"Form_classe", [] { return made<TForm_classe>(); }},
        {"Form_classe, categorias para o contas a pagar",
         [] {
             return made<TForm_classe>(
                 [](TForm_classe& w) { finance::mostrarCategorias(w, finance::CategoryUse::Payables); });
         }},
        {"Form_classe, categorias para mov. de caixa",
         [] {
             return made<TForm_classe>(
                 [](TForm_classe& w) { finance::mostrarCategorias(w, finance::CategoryUse::CashBook); });
         }},
        {"Form_classe, relatório de vendas",
         [] { return made<TForm_classe>([](TForm_classe& w) { w.mostrarPainel(new TPanel_vendas); }); }},
        {"Form_classe, relatório de compras",
         [] { return made<TForm_classe>([](TForm_classe& w) { w.mostrarPainel(new TPanel_compras); }); }},
        {"Form_classe, relatório de serviços",
         [] { return made<TForm_classe>([](TForm_classe& w) { w.mostrarPainel(new TPanel_servico); }); }},
        {"Form_classe, desempenho de produtos",
         [] { return made<TForm_classe>([](TForm_classe& w) { w.mostrarPainel(new TPanel_desempenho); }); }},
        {"Form_classe, desempenho de clientes",
         [] { return made<TForm_classe>([](TForm_classe& w) { w.mostrarPainel(new TPanel_desempenho_cli); }); }},
        {"Form_subclasse", [] { return made<TForm_subclasse>(); }},
        {"Form_trib", [] { return made<TForm_trib>(); }},
        {"Form_atualiza_preco", [] { return made<TForm_atualiza_preco>(); }},
        {"Form_HistProd", [] { return made<TForm_HistProd>(); }},
        {"Form_ctrl_venc", [] { return made<TForm_ctrl_venc>(); }},
        {"Form_etiquetas", [] { return made<TForm_etiquetas>(); }},
        {"Form_cartas", [] { return made<TForm_cartas>(); }},
        {"Form_cliente", [] { return made<TForm_cliente>(); }},
        {"Form_histcli", [] { return made<TForm_histcli>(); }},
        {"Form_fornecedor", [] { return made<TForm_fornecedor>(); }},
        {"Form_funcionario", [] { return made<TForm_funcionario>(); }},
        {"Form_eliminar", [] { return made<TForm_eliminar>(); }},
        {"Form_PagtoFunc", [] { return made<TForm_PagtoFunc>(); }},
        {"Form_compras", [] { return made<TForm_compras>(); }},
        {"Form_consultacompras", [] { return made<TForm_consultacompras>(); }},
        {"Form_pedidos", [] { return made<TForm_pedidos>(); }},
        {"FORM_RESCOMPRA", [] { return made<TFORM_RESCOMPRA>(); }},
        {"Form_vendaR", [] { return made<TForm_vendaR>(); }},
        {"Form_PDV", [] { return made<TForm_PDV>(); }},
        {"Form_consultavendas", [] { return made<TForm_consultavendas>(); }},
        {"Form_prevenda", [] { return made<TForm_prevenda>(); }},
        {"Form_prevenda, pré-venda concluída",
         [] { return made<TForm_prevenda>([](TForm_prevenda& w) { w.mostrarConcluida(1234, 123456.78); }); }},
        {"Form_troco", [] { return made<TForm_troco>(); }},
        {"Form_troca, Trocas Realizadas",
         [] { return made<TForm_troca>([](TForm_troca& w) { w.mostrarListaTrocas(); }); }},
        {"Form_troca, acerto",
         [] {
             return made<TForm_troca>(
                 [](TForm_troca& w) { w.mostrarAcerto(base::Currency::fromInt(50), base::Currency::fromInt(80)); });
         }},
        {"Form_troca, endereço de entrega",
         [] {
             return made<TForm_troca>([](TForm_troca& w) {
                 // It opens on the counter's sale only.
                 auto& mestre = *DM->CDS_VENDASMESTRE;
                 // The dataset belongs to the shared data module and not to this window. Its state
                 // is noted so that it is closed below only if this row opened it: found open it
                 // stays open, found closed it ends closed.
                 const bool aberto = mestre.isActive();
                 if (!aberto)
                     mestre.open();
                 w.mostrarEnderecoEntrega();
                 // The delivery panel has been set up by now, so the dataset is no longer held
                 // open for it.
                 if (!aberto)
                     mestre.close();
             });
         },
         true},
        {"Form_infochq", [] { return made<TForm_infochq>(); }},
        {"Form_ctrl_chqcart, cheques",
         [] { return made<TForm_ctrl_chqcart>([](TForm_ctrl_chqcart& w) { w.abrirCheques(); }); }},
        {"Form_ctrl_chqcart, cartões",
         [] { return made<TForm_ctrl_chqcart>([](TForm_ctrl_chqcart& w) { w.abrirCartoes(); }); }},
        {"Form_contaboleto", [] { return made<TForm_contaboleto>(); }},
        {"Form_boletos", [] { return made<TForm_boletos>(); }},
        {"Form_boletos, tipo de PDF", [] { return made<TForm_boletos>([](TForm_boletos& w) { w.BTN_PDFClick(); }); }},
        {"Form_ordem", [] { return made<TForm_ordem>([](TForm_ordem& w) { w.BTN_NOVOClick(); }); }},
        {"Form_ordem, troca",
         [] { return made<TForm_ordem>([](TForm_ordem& w) { w.Ativa_panel_concluirtroca(true); }); }},
        {"Form_Servico", [] { return std::make_unique<TForm_Servico>(TForm_Servico::Painel::Cadastro); }},
        {"Form_Servico, pesquisa", [] { return std::make_unique<TForm_Servico>(TForm_Servico::Painel::PesqServico); }},
        {"Form_Servico, localizar", [] { return std::make_unique<TForm_Servico>(TForm_Servico::Painel::Localizar); }},
        {"Form_Servico, imagem de fundo",
         [] { return std::make_unique<TForm_Servico>(TForm_Servico::Painel::ImgFundo); }},
        {"Form_orca", [] { return made<TForm_orca>([](TForm_orca& w) { w.btn_novoClick(); }); }},
        {"Form_orca (products and services)",
         [] {
             return made<TForm_orca>([](TForm_orca& w) {
                 w.btn_novoClick();
                 w.DBComboBox1->setCurrentIndex(1);
             });
         }},
        {"Form_orca (search)", [] { return made<TForm_orca>([](TForm_orca& w) { w.BTN_LOCClick(); }); }},
        {"Form_orca (e-mail)", [] { return made<TForm_orca>([](TForm_orca& w) { w.Btn_emailClick(); }); }},
        {"FORM_RESVENDA", [] { return made<TFORM_RESVENDA>([](TFORM_RESVENDA&) {}); }},
        {"Form_checklist", [] { return made<TForm_checklist>([](TForm_checklist& w) { w.abrirCadastro(); }); }},
        {"Form_checklist, ordem",
         [] { return made<TForm_checklist>([](TForm_checklist& w) { w.abrirDaOrdem(1, 0, {}); }); }},
        {"Form_comiss_sev", [] { return std::make_unique<TForm_comiss_sev>(TForm_comiss_sev::Painel::Comissao); }},
        {"Form_comiss_sev, marcas",
         [] { return std::make_unique<TForm_comiss_sev>(TForm_comiss_sev::Painel::Marcas); }},
        {"Form_bacrest", [] { return made<TForm_bacrest>(); }},
        {"Form_bacrest, relatórios gerenciais",
         [] { return made<TForm_bacrest>([](TForm_bacrest& w) { w.mostrar(TForm_bacrest::Painel::MovCaixa); }); }},
        // finance
        {"Form_caixa", [] { return made<TForm_caixa>(); }},
        {"Form_caixa, trocar data do lançamento",
         [] { return made<TForm_caixa>([](TForm_caixa& w) { w.Panel_trocadata->show(); }); }},
        {"Form_pagar", [] { return made<TForm_pagar>(); }},
        {"Form_pagar, movimento geral",
         [] {
             return made<TForm_pagar>([](TForm_pagar& w) {
                 // The page has to be the current one: controls on a page in the background don't
                 // count as visible, and the two panels shown below would go unchecked.
                 w.PageControl1->setCurrentIndex(1);
                 w.Panel_grafico->show();
                 w.Panel_resumo->show();
             });
         }},
        {"Form_baixaPag", [] { return made<TForm_baixaPag>(); }},
        {"Form_constec", [] { return made<TForm_constec>(); }},
        {"Form_importar", [] { return made<TForm_importar>(); }},
        {"Form_exportar", [] { return made<TForm_exportar>(); }},
        {"Form_Contaemail", [] { return made<TForm_Contaemail>(); }},
        {"Form_email_massa", [] { return made<TForm_email_massa>(); }},
        {"Form_monitora", [] { return made<TForm_monitora>(); }},
        {"Form_calendario", [] { return made<TForm_calendario>(); }},
        {"Form_grafico",
         [] { return made<TForm_grafico>([](TForm_grafico& w) { w.prepararPara(charts::Subject::Sales); }); }},
        {"Form_sobre", [] { return made<TForm_sobre>(); }},
        {"Form_anot", [] { return made<TForm_anot>(); }},
        // finance
        {"Form_receber", [] { return made<TForm_receber>(); }, true},
        {"Form_receber, movimento geral",
         [] {
             return made<TForm_receber>([](TForm_receber& w) {
                 // Page 1 comes to the front for the chart panel; page 0 is measured by the row
                 // above.
                 w.PageControl1->setCurrentIndex(1);
                 w.Panel_graf->show();
             });
         },
         true},
        {"Form_baixarec", [] { return made<TForm_baixarec>(); }},
        {"Form_carne", [] { return made<TForm_carne>(); }},
        {"Form_carne, Em grupo",
         [] {
             return made<TForm_carne>([](TForm_carne& w) {
                 // The page is chosen by its widget and not by number, so the row still holds if
                 // the pages change places.
                 w.PageControl1->setCurrentWidget(w.TabSheet2);
                 w.CMB_PESQUISA_GRUPO->setCurrentIndex(1);
             });
         }},
        {"Form_carne, tabela de preços",
         [] { return made<TForm_carne>([](TForm_carne& w) { finance::mostrarTabelaPrecos(w); }); }},
        {"Form_carne, balanço", [] { return made<TForm_carne>([](TForm_carne& w) { finance::mostrarBalanco(w); }); }},
        {"Form_carne, comissão de vendas",
         [] { return made<TForm_carne>([](TForm_carne& w) { finance::mostrarComissao(w); }); }},
        {"Form_classe, contas a receber do mês",
         [] {
             return made<TForm_classe>(
                 [](TForm_classe& w) { finance::mostrarContasDoMes(w, finance::PainelContasDoMes::Lado::Receber); });
         }},
        {"Form_classe, contas a pagar do mês",
         [] {
             return made<TForm_classe>(
                 [](TForm_classe& w) { finance::mostrarContasDoMes(w, finance::PainelContasDoMes::Lado::Pagar); });
         }},
        {"form_controlebaixas",
         [] {
             return made<Tform_controlebaixas>([](Tform_controlebaixas& w) {
                 w.preparar(finance::receivableShortfall(base::Currency::fromInt(100), base::Currency::fromInt(10),
                                                         base::Currency::fromInt(5), base::Currency::fromInt(60)),
                            QDate(2026, 5, 10), true);
             });
         },
         true},
        {"FORM_CONFBAIXA", [] { return made<TFORM_CONFBAIXA>(); }, true},
        {"Form_DetFinanc", [] { return made<TForm_DetFinanc>(); }},
        {"Form_Extra_infor, comentário",
         [] {
             return made<TForm_Extra_infor>([](TForm_Extra_infor& w) {
                 w.PANEL_COM->show();
                 // M is among the widest letters, so 60 of them stand for a very long customer
                 // name. The label must show it whole within the smallest size, or wrap it.
                 w.LBL_CLIENTE->setText(QString(60, u'M'));
             });
         },
         true},
        {"Form_Extra_infor, cliente",
         [] { return made<TForm_Extra_infor>([](TForm_Extra_infor& w) { w.PANEL_INFCLIENTE->show(); }); }},
        {"Form_Extra_infor, produtos",
         [] { return made<TForm_Extra_infor>([](TForm_Extra_infor& w) { w.Panel_mostrarProdutos->show(); }); }},
        {"Form_Extra_infor, produtos da empresa",
         [] { return made<TForm_Extra_infor>([](TForm_Extra_infor& w) { w.Panel_mostrarProdutos_EMP->show(); }); }},
        {"Exportar para o Excel",
         [] { return std::make_unique<shell::ExportProgress>(QStringLiteral("Posição de Estoque - Quiranova"), 10); }},
        // Repvisor
        {"Repvisor", [] { return made<viewer::TfrmMain>(); }},
        {"Repvisor PDF Export", [] { return made<viewer::TfrmPDF>(); }},
        {"Repvisor progress", [] { return made<viewer::TFPrgrs>(); }},
        // Numerilo
        {"Numerilo", [] { return made<TForm_calc>(); }, true},
        {"Numerilo, Ampliada",
         [] { return made<TForm_calc>([](TForm_calc& w) { w.setTamanhoTela(QStringLiteral("Ampliada")); }); }, true},
    };
}

// True when text drawn in the widget's font fits its width (one line).
bool fits(const QWidget& widget, const QString& text, int width)
{
    // A single '&' marks the shortcut letter and is drawn as an underline, so it takes no width:
    // "&Salvar" is measured as "Salvar".
    QString plain = text;
    plain.remove(u'&');
    return widget.fontMetrics().horizontalAdvance(plain) <= width;
}

// The fixture sits on AppTest and also carries a parameter. Tests written with TEST_P get one run
// for each row, while a TEST_F on the same class runs once and must not call GetParam.
class WindowSizes : public AppTest<::testing::TestWithParam<WindowCase>> {};

TEST_P(WindowSizes, FitsTheScreenWithEveryControlVisible)
{
    const std::unique_ptr<QWidget> window = GetParam().make();
    window->show();
    // Layouts and styles settle through posted events. Without this, the sizes read below could be
    // those from before the first layout.
    QApplication::processEvents();

    // Takes the larger value in each direction of the minimum set on the window and the one its
    // layout asks for. With 800x0 set and 640x500 asked for, the result is 800x500. A window with
    // no layout has a hint of -1x-1, which leaves the set minimum as it is.
    const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint());
    EXPECT_LE(smallest.width(), kRoom.width());
    EXPECT_LE(smallest.height(), kRoom.height());

    // The window manager draws the title in bold and keeps room for its icon and buttons.
    if (GetParam().longTitle) {
        // Bold letters run wider, so measuring with the window's own font would let a title pass
        // that is then cut.
        QFont bold = window->font();
        bold.setBold(true);
        // The smallest width is compared, not the present one, because the user can shrink the
        // window down to it. A title 300 pixels wide needs a window of at least 400.
        EXPECT_GE(smallest.width(), QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kTitleRoom)
            << "title cut: \"" << window->windowTitle().toStdString() << "\"";
    }

    // A maximized window would keep filling the screen, so it returns to the normal state before
    // the size is set.
    window->setWindowState(Qt::WindowNoState);
    // The size checks above don't stop the test, so a window that is too large still comes here.
    // The request is capped at 1366x736, and its controls are then reported as well.
    window->resize(smallest.boundedTo(kRoom));
    QApplication::processEvents();
    // Read back from the window after the events, since the size it really got can differ from the
    // one requested.
    const QRect inside = window->rect();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Asks whether the button would show when the window does, so buttons on hidden panels and
        // background pages are left out. Those are reached by the rows that bring their panel or
        // page to the front.
        if (!button->isVisibleTo(window.get()))
            continue;
        // A button's own position is relative to its parent, which may be a panel several levels
        // down, so it is turned into window coordinates first. In a window 760 wide, a button 80
        // wide at x 700 ends at 779 and fails, as the last column is 759.
        const QRect at(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(inside.contains(at)) << button->objectName().toStdString() << " \"" << button->text().toStdString()
                                         << "\" at " << at.x() << "," << at.y() << " outside " << inside.width() << "x"
                                         << inside.height();
        // Buttons with only an icon have no caption to cut. The hint counts the margins and the
        // icon along with the text, and one pixel is allowed for rounding: a hint of 90 passes at
        // a width of 89 and fails at 88.
        if (!button->text().isEmpty())
            EXPECT_LE(button->sizeHint().width(), button->width() + 1)
                << "caption cut: \"" << button->text().toStdString() << "\"";
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Font metrics would count markup as letters, so formatted labels are left out. The '<'
        // covers labels that leave the format to Qt, which detects the tags itself; a plain text
        // with that sign is left out too.
        if (!label->isVisibleTo(window.get()) || label->text().isEmpty() || label->textFormat() == Qt::RichText
            || label->text().contains(u'<'))
            continue;
        // The room inside the label's frame and contents margins, which is where the text is
        // drawn.
        const int width = label->contentsRect().width();
        // The two kinds fail in different ways: a wrapped label breaks between words, so it is a
        // single long word or too many lines that get cut, while an unwrapped one is cut at the
        // end of a line.
        if (label->wordWrap()) {
            // Wrapped: every word fits a line and every line fits the height.
            for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                EXPECT_TRUE(fits(*label, word, width)) << "word cut: \"" << word.toStdString() << "\"";
            // The height needed once the text is wrapped at the width it really has. Three lines
            // of 15 pixels need 45, so a label 30 high fails here although each of its words fits.
            EXPECT_LE(label->heightForWidth(width), label->height())
                << "lines cut: " << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
            continue;
        }
        // Line breaks in the text are kept even without wrapping, so each line is measured alone.
        // Measured as one, a caption of two short lines would seem twice as wide as it is drawn.
        for (const QString& line : label->text().split(u'\n'))
            EXPECT_TRUE(fits(*label, line, width))
                << "caption cut: " << label->objectName().toStdString() << " \"" << line.toStdString() << "\"";
    }
}

// Runs once and makes its own window, as there is no row to take it from. It guards the space kept
// for the hidden fields: without it the form would jump in size under the user while typing.
TEST_F(WindowSizes, TheOperatorRegisterDoesNotGrowWhenTheRepeatFieldAppears)
{
    TForm_operador window;
    window.show();
    QApplication::processEvents();
    // Taken after the first layout; a size read earlier could change for reasons that have nothing
    // to do with the two fields.
    const QSize before = window.size();
    const QSize smallest = window.minimumSize();
    window.LBL_REPSENHA->show();
    window.MASK_REPSENHA->show();
    QApplication::processEvents();
    // The events in between let the layout react to the new fields. Compared right after show(),
    // the size would be unchanged even if the form were about to grow.
    EXPECT_EQ(window.size(), before);
    // The smallest size matters as well: a form that is large enough already could keep its size
    // and yet no longer shrink as far as before.
    EXPECT_EQ(window.minimumSize(), smallest);
}

TEST(MessageBoxes, TheBoxIsWideEnoughForItsWholeTitle)
{
    // With a responder installed the messages would go to it, and this test needs the real box on
    // the screen. It therefore uses no fixture and first makes sure that none is left over.
    ASSERT_EQ(ui::test::Responder::current(), nullptr);
    const QString title = QStringLiteral("QUIRANOVA - CONFIGURAÇÃO DO SISTEMA - Posição de Estoque");
    int width = 0;
    int titleWidth = 0;
    // ui::message returns only when the box is closed, so the measuring is queued beforehand and
    // runs inside the box's own event loop. The captured variables outlive it, because the call
    // below waits for the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Both widths are taken while the box is open, with the box's own font; once the call has
        // returned there may be no box left to ask.
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        // Closes the box, which lets the waiting call below return.
        box->accept();
    });
    ui::message(QStringLiteral("OK."), title);
    // Stays 0 when the callback found no message box, and the width check below would then say
    // nothing about a title.
    ASSERT_GT(titleWidth, 0) << "no message box was shown";
    // The 100 pixels are the same allowance for a title bar's icon and buttons as in the window
    // checks.
    EXPECT_GE(width, titleWidth + 100);
}

TEST(FormPlacement, AWindowThatWouldLeaveTheScreenIsMovedOntoIt)
{
    ui::Form form;
    // Centring would replace the position set below, and the form would then be on the screen
    // anyway.
    form.setCentredOnMainWindow(false);
    form.setFixedSize(300, 400);
    // The screen without panels and docks, so a form hidden behind one of those counts as outside
    // too.
    const QRect area = form.screen()->availableGeometry();
    // The form is 300 wide and 400 high, so from this corner it would reach 199 pixels past the
    // right edge and 299 below the bottom one.
    form.move(area.right() - 100, area.bottom() - 100);
    form.show();
    QApplication::processEvents();
    // Before a window manager frames it, room is kept for its title bar.
    const int titleBar = form.frameGeometry().size() == form.size() ? ui::Form::kTitleBarAllowance : 0;
    EXPECT_LE(form.frameGeometry().right(), area.right());
    // Once the form has its frame, frameGeometry already includes the title bar and nothing is
    // added; counting it twice would ask for too much room.
    EXPECT_LE(form.frameGeometry().bottom() + titleBar, area.bottom());
    // Moving the form up to clear the bottom must not push its top, and the title bar with it, off
    // the screen.
    EXPECT_GE(form.frameGeometry().top(), area.top());
}

// Google Test takes only letters, digits and underscores in these names and wants each one unique.
// "Form_operador, Repita a Senha" becomes Form_operador__Repita_a_Senha.
INSTANTIATE_TEST_SUITE_P(AllWindows, WindowSizes, ::testing::ValuesIn(windowCases()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             std::string name;
                             // Goes byte by byte, so an accented letter, two bytes in UTF-8, turns
                             // into two underscores. The cast is needed because isalnum is
                             // undefined for the negative values such bytes have where char is
                             // signed.
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
