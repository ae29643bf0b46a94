/*
 * Builds the window that finds the sales of one customer or of a group and prints their instalment
 * booklets. The individual tab fills its list from a customer code, typed or picked in the search
 * window; the group tab fills its own from a range of codes or due dates. Printing turns the
 * fields of the current tab into a new selection, reads the instalments with it and sends the
 * report in the chosen layout to the booklet printer. A single coupon asked for in a grid's menu
 * travels to the print in parcela_escolhida. The window can also give up its booklet controls and
 * hold a report panel instead.
 */
#include "finance/unt_carne.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace finance::carne;

namespace {

// These texts are both the captions put in the combos and the values compared later to find the
// mode, so one constant serves both and a reworded caption cannot break the test.
const QString kModelo2 = QStringLiteral("MODELO 2");
const QString kPorCodigo = QStringLiteral("Pesquisa por Código");

// An empty or unreadable field gives 0, not an error, so a group search with both fields blank
// runs as the range 0 to 0. " 12 " gives 12.
int numeroDe(const QLineEdit* edit)
{
    return edit->text().trimmed().toInt();
}

QLineEdit* campoDeCodigo(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaximumWidth(90);
    ui::installNumericKeyFilter(edit);
    return edit;
}

// "<caption> [de] até [ate] [Pesquisar]" in one row of the panel.
void faixa(QWidget* panel, const QString& caption, QWidget* de, QWidget* ate, QPushButton* pesquisar)
{
    // The layout is installed on the panel itself, so this runs once per panel. The stretch at the
    // end keeps the row packed to the left when the window widens.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, panel));
    row->addWidget(de);
    row->addWidget(new QLabel(QStringLiteral("até"), panel));
    row->addWidget(ate);
    row->addWidget(pesquisar);
    row->addStretch();
}

Cabecalho cabecalhoDaLoja()
{
    Cabecalho cabecalho;
    const QString logo = base::resolvePath(QStringLiteral("DADOS\\LOGO_EMPRESA.BMP"));
    // The logo is optional: without the file the header keeps its default, empty logo and the
    // booklet is still made with the company names.
    if (QFile::exists(logo))
        cabecalho.logo.load(logo);
    cabecalho.empresa = shell::company().nome_fant_emp;
    cabecalho.razao = shell::company().razao_emp;
    return cabecalho;
}

} // namespace

TForm_carne::TForm_carne(QWidget* parent) : ui::Form(parent)
{
    buildWindow();
}

// Defined here and not in the header, where db::ClientDataSet is only declared: the unique_ptr
// members need the complete type to delete it.
TForm_carne::~TForm_carne() = default;

// Creates the widgets tab by tab, then the print row, and makes the connections last. Filling a
// combo emits currentIndexChanged, and CMB_PESQUISA_GRUPOChange uses panels that do not exist yet
// when its combo gets its items.
void TForm_carne::buildWindow()
{
    setObjectName(QStringLiteral("Form_carne"));
    setCaption(QStringLiteral("QUIRANOVA - IMPRESSÃO DE CARNÊS"));
    finance::mapWindowKeys(*this);
    keys().map(Qt::Key_F7, [this] { Image1Click(); });

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Gerar Carnês Individuais"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Gerar Carnês em Grupo"));

    // Individual booklets.
    COD_CLIENTE = campoDeCodigo(TabSheet1);
    Image1 = new QToolButton(TabSheet1);
    Image1->setText(QStringLiteral("..."));
    Image1->setToolTip(QStringLiteral("Pesquisar cliente (F7)"));
    // The button takes no focus, so a click on it leaves the focus where it was.
    Image1->setFocusPolicy(Qt::NoFocus);
    LBL_NOMECLI = finance::boldLabel(QString(), TabSheet1);
    // The list is created before its data source, which receives the bare pointer; ownership stays
    // with the unique_ptr member.
    CDS_PESQCARNE = finance::makeList(1000);
    DS_PESQCARNE = new ui::DataSource(CDS_PESQCARNE.get(), this);
    DS_PESQCARNE->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(TabSheet1);
    DBGrid1->setDataSource(DS_PESQCARNE);
    DBGrid1->setRowSelect(true);
    const QString money = QStringLiteral("#,##0.00");
    DBGrid1->setColumns({
        {.field = QStringLiteral("DATA_LANC_REC"),
         .title = QStringLiteral("LANÇADO EM"),
         .displayFormat = QStringLiteral("dd/mm/yyyy"),
         .width = 100},
        {.field = QStringLiteral("CODPED_REC"), .title = QStringLiteral("PEDIDO"), .width = 80},
        {.field = QStringLiteral("TOTAL"), .title = QStringLiteral("TOTAL"), .displayFormat = money, .width = 110},
        {.field = QStringLiteral("MEIO_PAGTO_REC"), .title = QStringLiteral("MEIO PAGTO"), .width = 150},
    });
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(new QLabel(QStringLiteral("Código do Cliente:"), TabSheet1));
    cliente->addWidget(COD_CLIENTE);
    cliente->addWidget(Image1);
    cliente->addWidget(LBL_NOMECLI, 1);
    auto* individual = new QVBoxLayout(TabSheet1);
    individual->addLayout(cliente);
    individual->addWidget(DBGrid1, 1);

    // Group booklets.
    CMB_PESQUISA_GRUPO = new QComboBox(TabSheet2);
    // The first item becomes the current one, so the window starts in the search by due date.
    CMB_PESQUISA_GRUPO->addItems({QStringLiteral("Pesquisa por Vencimento"), kPorCodigo});
    Panel_vencimento = new QWidget(TabSheet2);
    DateEdit1 = new ui::DateEdit(Panel_vencimento);
    DateEdit2 = new ui::DateEdit(Panel_vencimento);
    DateEdit1->setDate(QDate::currentDate());
    DateEdit2->setDate(QDate::currentDate());
    BTN_PESQ_VENC = new QPushButton(QStringLiteral("Pesquisar"), Panel_vencimento);
    faixa(Panel_vencimento, QStringLiteral("Vencimento de:"), DateEdit1, DateEdit2, BTN_PESQ_VENC);
    Panel_codigo = new QWidget(TabSheet2);
    COD_INICIAL = campoDeCodigo(Panel_codigo);
    COD_FINAL = campoDeCodigo(Panel_codigo);
    BTN_PESQ_CODIGO = new QPushButton(QStringLiteral("Pesquisar"), Panel_codigo);
    faixa(Panel_codigo, QStringLiteral("Do Código:"), COD_INICIAL, COD_FINAL, BTN_PESQ_CODIGO);
    // Hidden by hand to agree with the combo's first item, as the handler that swaps the two
    // panels is not connected yet and would not run for the initial state.
    Panel_codigo->hide();
    CDS_PESQCARNE2 = finance::makeList(1000);
    DS_PESQCARNE2 = new ui::DataSource(CDS_PESQCARNE2.get(), this);
    DS_PESQCARNE2->setAutoEdit(false);
    DBGrid2 = new ui::DBGrid(TabSheet2);
    DBGrid2->setDataSource(DS_PESQCARNE2);
    DBGrid2->setRowSelect(true);
    DBGrid2->setColumns({
        {.field = QStringLiteral("COD_CLI"),
         .title = QStringLiteral("CÓDIGO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 70},
        {.field = QStringLiteral("NOME_CLI"), .title = QStringLiteral("NOME DO CLIENTE"), .width = 330},
        {.field = QStringLiteral("DATA_LANC_REC"),
         .title = QStringLiteral("LANÇADO EM"),
         .displayFormat = QStringLiteral("dd/mm/yyyy"),
         .width = 100},
        {.field = QStringLiteral("CODPED_REC"), .title = QStringLiteral("PEDIDO"), .width = 80},
        {.field = QStringLiteral("TOTAL"), .title = QStringLiteral("TOTAL"), .displayFormat = money, .width = 110},
    });
    auto* grupo = new QVBoxLayout(TabSheet2);
    grupo->addWidget(CMB_PESQUISA_GRUPO, 0, Qt::AlignLeft);
    grupo->addWidget(Panel_vencimento);
    grupo->addWidget(Panel_codigo);
    grupo->addWidget(DBGrid2, 1);

    // Layout and print.
    RadioButton1 = new QRadioButton(QStringLiteral("Imprimir em Formato A4"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Imprimir em Formato A5"), this);
    RadioButton1->setChecked(true);
    CMB_MODELO = new QComboBox(this);
    CMB_MODELO->addItems({QStringLiteral("MODELO 1"), kModelo2});
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    // In a dialog an auto-default button can be pressed by Enter; here Enter is used to move
    // between the fields and must not start a print.
    BTN_IMPRIMIR->setAutoDefault(false);
    auto* imprimir = new QHBoxLayout;
    imprimir->addWidget(RadioButton1);
    imprimir->addWidget(RadioButton2);
    imprimir->addWidget(CMB_MODELO);
    imprimir->addStretch();
    imprimir->addWidget(BTN_IMPRIMIR);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(imprimir);
    resize(760, 520);

    // Both lists offer the same action. The grid is captured only to place the menu; what gets
    // printed depends on the current tab. The menu can be a local because exec returns only after
    // it has closed.
    for (ui::DBGrid* grid : {DBGrid1, DBGrid2}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            QMenu menu;
            menu.addAction(QStringLiteral("Imprimir somente Uma Parcela Selecionada"), this,
                           [this] { ImprimirUmaParcelaClick(); });
            menu.exec(grid->viewport()->mapToGlobal(at));
        });
    }
    ui::onExit(COD_CLIENTE, [this] { COD_CLIENTEExit(); });
    // Enter in the customer code moves on to the list, and leaving the field is what looks the
    // customer up, so the list is filled on the way. In the group search Enter goes from the first
    // code to the last and then to the search button.
    keys().enterGoesTo(COD_CLIENTE, DBGrid1);
    keys().enterGoesTo(COD_INICIAL, COD_FINAL);
    keys().enterGoesTo(COD_FINAL, BTN_PESQ_CODIGO);
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(CMB_PESQUISA_GRUPO, &QComboBox::currentIndexChanged, this, [this] { CMB_PESQUISA_GRUPOChange(); });
    connect(BTN_PESQ_CODIGO, &QPushButton::clicked, this, [this] { BTN_PESQ_CODIGOClick(); });
    connect(BTN_PESQ_VENC, &QPushButton::clicked, this, [this] { BTN_PESQ_VENCClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(CMB_MODELO, &QComboBox::currentIndexChanged, this, [this] { CMB_MODELOChange(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    COD_CLIENTE->setFocus();
}

// Hides the booklet controls and puts the panel first in the window's layout. With altura 0 the
// panel keeps its natural height at the top; with a height given it gets the stretch and fills the
// window.
void TForm_carne::mostrarPainel(QWidget* painel, int largura, int altura)
{
    for (QWidget* booklets :
         std::initializer_list<QWidget*>{PageControl1, RadioButton1, RadioButton2, CMB_MODELO, BTN_IMPRIMIR})
        booklets->hide();
    // F7 opens the customer search for the booklet tab, which is now hidden, so the key is
    // released.
    keys().unmap(Qt::Key_F7);
    painel->setParent(this);
    // The cast relies on buildWindow having installed a QVBoxLayout; a different outer layout
    // there would need a change here too.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // The panel takes the window's width; given a height, it takes that too.
    if (altura > 0)
        box->insertWidget(0, painel, 1);
    else
        box->insertWidget(0, painel, 0, Qt::AlignTop);
    painel->show();
    const QMargins margins = box->contentsMargins();
    // A panel with a natural height of 200 and margins of 9 above and below gives a window height
    // of 218; with altura 400 the result is 400 and the margins are not added.
    const int height = altura > 0 ? altura : painel->sizeHint().height() + margins.top() + margins.bottom();
    // largura is a minimum. With 500 asked for and a panel that needs 600 plus margins of 9 on
    // each side, the window becomes 618 wide.
    resize(std::max(largura, painel->sizeHint().width() + margins.left() + margins.right()), height);
}

// Runs when the code field is left and again after a pick. An empty field returns at once and
// leaves the name and the list as they were.
void TForm_carne::COD_CLIENTEExit()
{
    const QString typed = COD_CLIENTE->text().trimmed();
    if (typed.isEmpty())
        return;
    try {
        finance::CustomerLookup customer;
        if (finance::findCustomer(DM->CONEX, typed.toInt(), customer)) {
            LBL_NOMECLI->setText(customer.nome);
        } else {
            LBL_NOMECLI->clear();
            ui::showMessage(QStringLiteral("Cliente não encontrado..."));
        }
        // Reopened also when the customer was not found, so that the sales of the customer before
        // do not stay listed under the new code.
        customers::openWith(*CDS_PESQCARNE, vendasAbertas(typed.toInt()));
        // The current row decides which sale is printed, so the last row of the list is the one
        // proposed until the user selects another.
        CDS_PESQCARNE->last();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The session fields tell the search window which table to search and who asked, so they are set
// before it opens. The handler is registered only for the length of this call, and it runs the
// exit step itself because setting the text from code does not leave the field.
void TForm_carne::Image1Click()
{
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::CARNE;
    shell::pick::ScopedHandler pick(shell::pick::customerTag(shell::pick::origin::CARNE),
                                    [this](const shell::pick::PickedRow& row) {
                                        COD_CLIENTE->setText(row.value(QStringLiteral("COD_CLI")));
                                        COD_CLIENTEExit();
                                    });
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

// Both the visible panel and the selection sent to the print hang on this answer, so what the user
// sees is what is used.
bool TForm_carne::porCodigo() const
{
    return CMB_PESQUISA_GRUPO->currentText() == kPorCodigo;
}

void TForm_carne::CMB_PESQUISA_GRUPOChange()
{
    Panel_codigo->setVisible(porCodigo());
    Panel_vencimento->setVisible(!porCodigo());
}

void TForm_carne::BTN_PESQ_CODIGOClick()
{
    try {
        customers::openWith(*CDS_PESQCARNE2, grupoPorCodigo(numeroDe(COD_INICIAL), numeroDe(COD_FINAL)));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_carne::BTN_PESQ_VENCClick()
{
    try {
        customers::openWith(*CDS_PESQCARNE2, grupoPorVencimento(DateEdit1->date(), DateEdit2->date()));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// A5 is tested first and wins over the model. A4 with "MODELO 1" gives A4, A4 with "MODELO 2"
// gives A4_2, and A5 gives A5 whatever the combo says; CMB_MODELOChange and RadioButton2Click keep
// A5 and "MODELO 2" from being selected together.
Layout TForm_carne::layoutEscolhido() const
{
    if (RadioButton2->isChecked())
        return Layout::A5;
    return CMB_MODELO->currentText() == kModelo2 ? Layout::A4_2 : Layout::A4;
}

// Builds the statement that reads the instalments to print. An empty result means that the user
// has already been told why, so the caller just stops.
std::optional<Statement> TForm_carne::selecaoDeImpressao()
{
    // A group print uses the range now in the fields and neither reads the list nor needs a search
    // before it.
    if (PageControl1->currentWidget() == TabSheet2) {
        if (porCodigo())
            return parcelasPorCodigo(numeroDe(COD_INICIAL), numeroDe(COD_FINAL));
        return parcelasPorVencimento(DateEdit1->date(), DateEdit2->date());
    }
    if (COD_CLIENTE->text().trimmed().isEmpty()) {
        shell::showWarning(QStringLiteral("Informe o código do Cliente!"), COD_CLIENTE);
        return std::nullopt;
    }
    // The sale comes from the current row of the list. With the list closed or empty, or a sale
    // number of 0, it stays unset and the selection is made with the customer code alone.
    std::optional<int> pedido;
    if (CDS_PESQCARNE->isActive() && !CDS_PESQCARNE->isEmpty()) {
        const int venda = CDS_PESQCARNE->fieldByName(QStringLiteral("CODPED_REC"))->asInteger();
        if (venda > 0)
            pedido = venda;
    }
    return parcelasDoCliente(numeroDe(COD_CLIENTE), pedido);
}

void TForm_carne::BTN_IMPRIMIRClick()
{
    // The chosen coupon counts for this print only.
    std::optional<int> escolhida;
    if (!parcela_escolhida.isEmpty() && parcela_escolhida.toInt() > 0)
        escolhida = parcela_escolhida.toInt();
    // Cleared before anything can fail or return early, or a coupon number from a stopped print
    // would limit the next full one.
    parcela_escolhida.clear();
    try {
        // Declared outside the inner block so that the report outlives the wait cursor, which must
        // be gone before the print door opens.
        std::unique_ptr<report::Report> carne;
        {
            ui::WaitCursor wait;
            const std::optional<Statement> selecao = selecaoDeImpressao();
            if (!selecao)
                return;
            // The instalments are read first, since the report is built from them; the printer
            // from the settings is set on the finished report before it is handed over.
            carne = carneReport(lerParcelas(DM->CONEX, *selecao, escolhida), layoutEscolhido(), cabecalhoDaLoja());
            shell::usarImpressora(*carne, shell::settings().impr_carne);
        }
        shell::imprimirRelatorio(std::move(carne), QStringLiteral("Relatório de Carnês"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Asks for a coupon number and prints through the ordinary button handler, with the number left in
// parcela_escolhida. Cancelling counts as the answer "0" and goes through the same check as a
// typed one.
void TForm_carne::ImprimirUmaParcelaClick()
{
    QString answer = QStringLiteral("0");
    if (!ui::inputQuery(QStringLiteral("IMPRESSÃO DE PARCELAS INDIVIDUAIS"),
                        QStringLiteral("Informe o Nº da Parcela a Imprimir"), answer))
        answer = QStringLiteral("0");
    const std::optional<int> numero = numeroDaParcela(answer);
    if (!numero) {
        ui::showMessage(QStringLiteral("Favor informe o Nº da Parcela a Imprimir Corretamente!"));
        return;
    }
    parcela_escolhida = QString::number(*numero);
    BTN_IMPRIMIRClick();
}

// Choosing "MODELO 2" goes back to A4 without a message. The two radio buttons share a parent, so
// checking one unchecks the other.
void TForm_carne::CMB_MODELOChange()
{
    if (CMB_MODELO->currentText() == kModelo2)
        RadioButton1->setChecked(true);
}

// The opposite case, A5 clicked while "MODELO 2" is selected, is explained to the user and undone.
// It hangs on clicked, which setChecked does not emit, so changes made from code do not bring the
// message up.
void TForm_carne::RadioButton2Click()
{
    if (CMB_MODELO->currentText() != kModelo2)
        return;
    ui::showMessage(QStringLiteral("Para o Modelo 2, não existe em formato A5, somente A4"));
    RadioButton1->setChecked(true);
}
