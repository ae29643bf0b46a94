// The payables window: its controls, keys, the supplier lookup and the list
// with its totals.

#include "finance/unt_pagar.h"

#include "data/unt_mod.h"
#include "finance/expense_categories.h"
#include "finance/finance_window.h"
#include "finance/payable_sql.h"
#include "finance/receivable_rules.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The lists fetch this many rows at a time.
constexpr int kListPacket = 5000;

// The columns both lists show, in the order "Nº DOC", "PARC", "DESCRIÇÃO" ...
std::vector<ui::GridColumn> instalmentColumns()
{
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    // Designated initialisers must follow the order in which GridColumn declares its members, so
    // displayFormat goes between title and width. Columns without a displayFormat, such as "PARC",
    // leave that member at its default.
    return {
        {.field = QStringLiteral("N_DOC_PAG"), .title = QStringLiteral("Nº DOC"), .width = 80},
        {.field = QStringLiteral("N_PARC_PAG"), .title = QStringLiteral("PARC"), .width = 40},
        {.field = QStringLiteral("DESCR_PAG"), .title = QStringLiteral("DESCRIÇÃO"), .width = 200},
        {.field = QStringLiteral("VLR_PAG"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 85},
        {.field = QStringLiteral("VENC_PAG"), .title = QStringLiteral("VENCTO"), .displayFormat = date, .width = 70},
        {.field = QStringLiteral("JUROS_PAG"), .title = QStringLiteral("JUROS"), .displayFormat = money, .width = 70},
        {.field = QStringLiteral("DESC_PAG"), .title = QStringLiteral("DESCTO"), .displayFormat = money, .width = 70},
        {.field = QStringLiteral("DATAPAG_PAG"),
         .title = QStringLiteral("DATA PAGTO"),
         .displayFormat = date,
         .width = 80},
        {.field = QStringLiteral("TOTAL_PAG"), .title = QStringLiteral("PAGOU"), .displayFormat = money, .width = 85},
        {.field = QStringLiteral("ESPECIE_PAG"), .title = QStringLiteral("MEIO"), .width = 110},
        {.field = QStringLiteral("CATEGORIA_PAG"), .title = QStringLiteral("CATEGORIA"), .width = 110},
        {.field = QStringLiteral("PROTESTA"), .title = QStringLiteral("PROTESTO"), .width = 70},
        {.field = QStringLiteral("BANCO"), .title = QStringLiteral("BANCO"), .width = 110},
    };
}

} // namespace

// The order matters: buildWindow hands CDS_CONSPAG to a data source, so the datasets must exist
// before it runs, and the pick subscription comes last because its handler writes to controls
// built there. SQL_TOTAIS gets its statement once here; consulta_pag only binds new parameters and
// reopens it.
TForm_pagar::TForm_pagar(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_pagar"));
    setCaption(QStringLiteral("QUIRANOVA - CONTAS A PAGAR"));
    CDS_CONSPAG = finance::makeList(kListPacket);
    CDS_GERAL = finance::makeList(kListPacket);
    SQL_TOTAIS = std::make_unique<db::SqlQuery>(DM->CONEX, finance::supplierSumsStatement());
    buildWindow();
    // The tag is built from the same APAGAR kind that Image2Click stores in the session before it
    // opens the search window, so the two must change together.
    pickFornecedor_ = shell::pick::subscribe(shell::pick::supplierTag(shell::pick::kind::APAGAR),
                                             [this](const shell::pick::PickedRow& row) {
                                                 Edit1->setText(row.value(QStringLiteral("AUTCOD_FOR")));
                                                 Label2->setText(row.value(QStringLiteral("NOME_FOR")));
                                                 busca_fornecedor();
                                                 DBEdit5->clear();
                                                 Label30->clear();
                                                 DBEdit5->setFocus();
                                             });
}

// Defined here, where client_dataset.h and sql_query.h are included, because the smart pointers
// need complete types to delete what they own.
TForm_pagar::~TForm_pagar() = default;

void TForm_pagar::buildWindow()
{
    PageControl1 = new QTabWidget(this);
    TabSheet1 = buildListTab();
    PageControl1->addTab(TabSheet1, QStringLiteral("Lançamentos a Pagar"));
    TabSheet2 = buildGeneralTab();
    PageControl1->addTab(TabSheet2, QStringLiteral("Movimento geral"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1240, 700);
    buildSummaryPanel();
    buildPopupMenus();

    finance::mapWindowKeys(*this);
    keys().map(Qt::Key_F4, [this] { btn_novoClick(); });
    keys().map(Qt::Key_F7, [this] { Image2Click(); });
    keys().map(QKeyCombination(Qt::CTRL, Qt::Key_F9), [this] { MostrarGrafico(); });
    // F3 is taken only while one of the two grids has the focus, as the second lambda tells. The
    // first passes true when that grid is DBGrid2; false therefore means DBGrid1.
    keys().map(
        Qt::Key_F3, [this] { TotalSelecionadasClick(DBGrid2->hasFocus()); },
        [this] { return DBGrid1->hasFocus() || DBGrid2->hasFocus(); });
}

// Builds the supplier tab from top to bottom: search row, filter buttons, list, totals and entry
// panel. The widgets are created with Qt parents, which delete them, so the members are plain
// pointers that must not be deleted by hand.
QWidget* TForm_pagar::buildListTab()
{
    auto* tab = new QWidget(this);
    Edit1 = finance::codeField(tab);
    Image2 = finance::searchPicture(QStringLiteral("Pesquisar fornecedor (F7)"), tab);
    Label2 = finance::boldLabel(QString(), tab);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("PESQUISAR SITUAÇÃO DO FORNECEDOR:"), tab));
    top->addWidget(Edit1);
    top->addWidget(Image2);
    top->addWidget(Label2, 1);

    auto* filtros = new QGroupBox(tab);
    RadioButton1 = new QRadioButton(QStringLiteral("Todas a Vencer/Vencidas"), filtros);
    RadioButton2 = new QRadioButton(QStringLiteral("Toda Movimentação"), filtros);
    RadioButton3 = new QRadioButton(QStringLiteral("Todas pagas"), filtros);
    // Checked before the signals are connected, and setChecked does not emit clicked anyway, so
    // building the window runs no query. With clicked, one press gives one query; toggled would
    // fire twice, once for the button switched off and once for the one switched on. Pressing the
    // button already chosen runs the list again.
    RadioButton1->setChecked(true);
    auto* filtrosLayout = new QHBoxLayout(filtros);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) {
        filtrosLayout->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { consulta_pag(); });
    }
    filtrosLayout->addStretch();
    filtrosLayout->addWidget(new QLabel(QStringLiteral("F3 - Soma das selecionadas"), filtros));

    DS_CONSPAG = new ui::DataSource(CDS_CONSPAG.get(), this);
    DS_CONSPAG->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(tab);
    DBGrid1->setDataSource(DS_CONSPAG);
    DBGrid1->setRowSelect(true);
    // Several rows can be marked at once because F3 works on the selected ones.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setColumns(instalmentColumns());
    styleList(*DBGrid1, false);

    Label14 = finance::boldLabel(QStringLiteral("TOTAL VENCIDO"), tab);
    LBL_TOTALPAG1 = finance::boldLabel(QString(), tab);
    Label20 = finance::boldLabel(QStringLiteral("TOTAL A VENCER"), tab);
    LBL_TOTALPAG2 = finance::boldLabel(QString(), tab);
    TOTAL_VENC_E_VENCIDA = new QLineEdit(tab);
    // Never placed in a layout or shown: it only keeps the combined total as formatted text,
    // written by consulta_pag.
    TOTAL_VENC_E_VENCIDA->hide();
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), tab);
    // Inside a dialog a push button is an automatic default, and Enter in a field could start
    // printing without this.
    BTN_IMPRIMIR->setAutoDefault(false);
    auto* totais = new QHBoxLayout;
    for (QLabel* l : {LBL_TOTALPAG1, LBL_TOTALPAG2})
        l->setMinimumWidth(130);
    totais->addWidget(Label14);
    totais->addWidget(LBL_TOTALPAG1);
    totais->addSpacing(24);
    totais->addWidget(Label20);
    totais->addWidget(LBL_TOTALPAG2);
    totais->addStretch();
    totais->addWidget(BTN_IMPRIMIR);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totais);
    layout->addWidget(buildEntryPanel());

    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    ui::onExit(Edit1, [this] { Edit1Exit(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ChamarBaixaClick(false); });
    return tab;
}

// Sets the row colours for a list. The styler keeps a pointer to this window and reads hoje each
// time a cell is styled, so a changed hoje shows at the next repaint without styling the grid
// again.
void TForm_pagar::styleList(ui::DBGrid& grid, bool chequeFuchsia)
{
    finance::paintSelectionYellow(grid);
    grid.setCellStyler([this, chequeFuchsia](const ui::CellContext& cell, ui::CellStyle& style) {
        // The cheque test comes first and returns, so it wins over the date colour: with
        // chequeFuchsia set, a "Cheque" row is magenta whatever its due date. The comparison is
        // case-sensitive, so "CHEQUE" would go on to the date rule.
        if (chequeFuchsia && cell.text(QStringLiteral("ESPECIE_PAG")) == QStringLiteral("Cheque")) {
            style.foreground = QColor(Qt::magenta);
            return;
        }
        style.foreground = finance::colourOf(finance::rowColour(
            cell.value(QStringLiteral("VENC_PAG")).toDate(), cell.value(QStringLiteral("DATAPAG_PAG")).toDate(), hoje));
    });
    ui::ignoreCtrlDelete(&grid);
    connect(&grid, &ui::DBGrid::titleClicked, this, [] { ui::WaitCursor wait; });
}

// Puts the window back to its starting state every time it is shown, not just the first time: no
// change in progress, fresh combo boxes, entry fields locked and both panels hidden. A Tag of 1
// opens it on the general tab, any other value on the supplier tab.
void TForm_pagar::formShow()
{
    modo_alteracao = 0;
    lanc_alteracao = 0;
    grafico_pedido = false;
    PageControl1->setCurrentIndex(Tag == 1 ? 1 : 0);
    // One try covers both lookups, so if the categories cannot be read the banks are not loaded
    // either. The error is shown and the rest of the method still runs, leaving the fields locked
    // and the panels hidden.
    try {
        const QStringList categorias = finance::categoryNames(DM->CONEX, finance::CategoryUse::Payables);
        CMB_CATEGORIA->clear();
        // "TODAS" goes in first so that index 0 stands for it. DBComboBox3 gets the same names
        // without it, since it has no entry for all categories.
        CMB_CATEGORIA->addItem(QStringLiteral("TODAS"));
        CMB_CATEGORIA->addItems(categorias);
        CMB_CATEGORIA->setCurrentIndex(0);
        DBComboBox3->clear();
        DBComboBox3->addItems(categorias);
        // Qt selects the first item when an empty combo box is filled, so -1 is needed to start
        // with nothing chosen.
        DBComboBox3->setCurrentIndex(-1);
        DBComboBox4->clear();
        db::SqlQuery bancos(DM->CONEX, QStringLiteral("SELECT NOME_BANCO FROM BANCOS ORDER BY NOME_BANCO"));
        for (bancos.open(); !bancos.eof(); bancos.next())
            DBComboBox4->addItem(bancos.field(0).asString());
        DBComboBox4->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    ativa_campos(false);
    Panel_grafico->hide();
    Panel_resumo->hide();
    // Edit1 sits on the supplier tab, so it gets the focus only when that tab is in front.
    if (PageControl1->currentIndex() == 0)
        Edit1->setFocus();
}

void TForm_pagar::formClose()
{
    // This dataset belongs to the data module, not to the window, so destroying the window would
    // not close it. The window's own two lists are not closed here.
    DM->CDS_PAGAR->close();
}

// RadioButton1 is never tested: it is the result when neither of the others is checked.
// consulta_pag uses this value both to choose the list statement and to work out the totals.
finance::FiltroPagar TForm_pagar::filtro() const
{
    if (RadioButton2->isChecked())
        return finance::FiltroPagar::TodaMovimentacao;
    if (RadioButton3->isChecked())
        return finance::FiltroPagar::TodasPagas;
    return finance::FiltroPagar::AVencerVencidas;
}

db::ClientDataSet& TForm_pagar::list(bool general) const
{
    return general ? *CDS_GERAL : *CDS_CONSPAG;
}

// --- the supplier ---------------------------------------------------------------

void TForm_pagar::Image2Click()
{
    // The kind must be set before the window opens. Nothing is returned here; the chosen supplier
    // arrives later through the subscription made in the constructor.
    shell::session().pesq_tabela = shell::pick::kind::APAGAR;
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

void TForm_pagar::Edit1Exit()
{
    // An empty code is let through silently, so the operator can leave the field without a message
    // or a query.
    if (Edit1->text().trimmed().isEmpty())
        return;
    busca_fornecedor();
    DBEdit5->setFocus();
}

void TForm_pagar::busca_fornecedor()
{
    try {
        db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = :COD"));
        // Text that is not a whole number converts to 0, so "12a" is looked up as code 0 rather
        // than as 12.
        q.setInt(QStringLiteral("COD"), Edit1->text().trimmed().toLongLong());
        q.open();
        if (q.eof()) {
            Label2->clear();
            shell::tell(QStringLiteral("Não existe Fornecedor com esse código"));
            Edit1->setFocus();
        } else {
            Label2->setText(q.field(0).asString());
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Reached whether the supplier was found, missing or the query failed. consulta_pag takes no
    // result from this lookup; it reads the code from the fields itself.
    Label30->clear();
    consulta_pag();
}

// Reloads the supplier list and its totals. Needs a code in DBEdit5 or Edit1; with neither it
// tells the operator, returns to Edit1 and leaves the old list and totals as they were.
void TForm_pagar::consulta_pag()
{
    // DBEdit5 goes before Edit1: with 12 in DBEdit5 and 7 in Edit1, supplier 12 is listed. A field
    // holding only spaces counts as empty.
    const QString codigo = !DBEdit5->text().trimmed().isEmpty() ? DBEdit5->text().trimmed() : Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        shell::tell(QStringLiteral("Informe um código de Fornecedor!"));
        Edit1->setFocus();
        return;
    }
    const qint64 fornecedor = codigo.toLongLong();
    try {
        ui::WaitCursor wait;
        db::ClientDataSet& cds = *CDS_CONSPAG;
        // The dataset is closed before its statement changes, and the parameter is set after the
        // statement because it belongs to it.
        cds.close();
        cds.setCommandText(finance::supplierListStatement(filtro()));
        cds.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
        cds.open();
        SQL_TOTAIS->setInt(QStringLiteral("FORNECEDOR"), fornecedor);
        // The sums are split by the same hoje that colours the rows, so changing one day without
        // the other would make totals and colours disagree.
        SQL_TOTAIS->setDate(QStringLiteral("HOJE"), hoje);
        SQL_TOTAIS->open();
        // The sums statement takes no filter; the filter is applied here, where it decides which
        // two sums are shown and under which captions. The values are read into t before the query
        // is closed, and closing it leaves the object ready for the next supplier.
        const finance::PayableTotals t = finance::payableTotals(filtro(), finance::readPayableSums(*SQL_TOTAIS));
        SQL_TOTAIS->close();
        Label14->setText(t.captionPrimeiro);
        Label20->setText(t.captionSegundo);
        LBL_TOTALPAG1->setText(t.primeiro.format(QStringLiteral("R$ #,##0.00")));
        LBL_TOTALPAG2->setText(t.segundo.format(QStringLiteral("R$ #,##0.00")));
        TOTAL_VENC_E_VENCIDA->setText(t.ambos.format(QStringLiteral("R$ #,##0.00")));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
