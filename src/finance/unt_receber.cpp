// The register's window: its controls, keys, the customer lookup and the list
// with its totals.

#include "finance/unt_receber.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/button_row.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list fetches this many rows at a time.
constexpr int kConsLancPacket = 5000;
// Packet of the general list, CDS_RECGERAL; it is twice that of one customer's list.
constexpr int kRecGeralPacket = 10000;

} // namespace

// The datasets come before buildWindow because the grids' data sources take their raw pointers.
// The delay field is added to the general list right after that list is made. Its callback reads
// hoje each time it is called, so a later change of the date is picked up without adding the field
// again.
TForm_receber::TForm_receber(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_receber"));
    setCaption(QStringLiteral("QUIRANOVA - CONTAS A RECEBER"));
    CDS_CONSLANC = finance::makeList(kConsLancPacket);
    CDS_RECGERAL = finance::makeList(kRecGeralPacket);
    finance::addAtraso(*CDS_RECGERAL, [this] { return hoje; });
    buildWindow();
}

// Defaulted here and not in the header because std::unique_ptr needs the complete type where it
// destroys its object, and the dataset and query headers are included in this file.
TForm_receber::~TForm_receber() = default;

// Builds both tabs, then the popup menu, then the keys. The key handlers look up the grids and
// menu actions through the members when a key is pressed, so all of these have to exist by the end
// of this method.
void TForm_receber::buildWindow()
{
    PageControl1 = new QTabWidget(this);
    TabSheet1 = buildListTab();
    PageControl1->addTab(TabSheet1, QStringLiteral("Lançamentos a Receber"));
    TabSheet2 = buildGeneralTab();
    PageControl1->addTab(TabSheet2, QStringLiteral("Movimento geral"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1180, 700);
    buildPopupMenu();

    finance::mapWindowKeys(*this);
    keys().map(Qt::Key_F4, [this] { btn_novoClick(); });
    keys().map(Qt::Key_F7, [this] { Image2Click(); });
    keys().map(QKeyCombination(Qt::CTRL, Qt::Key_F9), [this] { MostrarGrafico(); });
    // Restricts F3 and F9 to the moments when one of the two grids has the focus; elsewhere in the
    // window the two handlers below do not apply.
    const auto inGrid = [this] { return DBGrid1->hasFocus() || DBGrid2->hasFocus(); };
    // One key serves both lists: with the general grid focused it triggers that grid's menu
    // action, otherwise the customer list's handler. Since inGrid has already held, otherwise can
    // only mean DBGrid1.
    keys().map(
        Qt::Key_F9, [this] { DBGrid2->hasFocus() ? CalcularJuros2->trigger() : CalcularJuros1Click(); }, inGrid);
    keys().map(
        Qt::Key_F3, [this] { DBGrid2->hasFocus() ? TotalSelecionadas2->trigger() : TotalSelecionadas1Click(); },
        inGrid);
}

// Lays out, from top to bottom, the customer lookup, the filters, the list, the totals and the
// entry panel. Leaving Edit1 looks up the customer and loads the list.
QWidget* TForm_receber::buildListTab()
{
    auto* tab = new QWidget(this);
    Edit1 = finance::codeField(tab);
    Image2 = finance::searchPicture(QStringLiteral("Pesquisar cliente (F7)"), tab);
    Label2 = finance::boldLabel(QString(), tab);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("PESQUISAR SITUAÇÃO DO CLIENTE:"), tab));
    top->addWidget(Edit1);
    top->addWidget(Image2);
    top->addWidget(Label2, 1);

    auto* filtros = new QGroupBox(tab);
    RadioButton3 = new QRadioButton(QStringLiteral("Todas a Vencer/Vencidas"), filtros);
    RadioButton4 = new QRadioButton(QStringLiteral("Toda Movimentação"), filtros);
    RadioButton5 = new QRadioButton(QStringLiteral("Todas em Atraso"), filtros);
    RadioButton1 = new QRadioButton(QStringLiteral("Todas recebidas"), filtros);
    // This default matches the fallback in filtro() and the captions set further down; changing
    // one means changing all three. Checking it in code emits no clicked, so no query runs yet.
    RadioButton3->setChecked(true);
    auto* filtrosLayout = new QHBoxLayout(filtros);
    for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5, RadioButton1}) {
        filtrosLayout->addWidget(r);
        // A filter click queries at once. With no customer code typed, consulta_rec asks for one
        // instead.
        connect(r, &QRadioButton::clicked, this, [this] { consulta_rec(); });
    }
    filtrosLayout->addStretch();
    filtrosLayout->addWidget(new QLabel(QStringLiteral("F3 - Soma das selecionadas   F9 - Juros até hoje"), filtros));

    DS_CONSLANC = new ui::DataSource(CDS_CONSLANC.get(), this);
    DS_CONSLANC->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(tab);
    DBGrid1->setDataSource(DS_CONSLANC);
    DBGrid1->setRowSelect(true);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    // ATRASO follows from the due date, so a sort on that column is directed to VENC_REC instead.
    DBGrid1->setColumns({
        {.field = QStringLiteral("CODPED_REC"),
         .title = QStringLiteral("Pedido"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("DESCR_REC"), .title = QStringLiteral("DESCRIÇÃO"), .width = 230},
        {.field = QStringLiteral("N_PARC"), .title = QStringLiteral("PARC"), .width = 40},
        {.field = QStringLiteral("VLR_REC"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 90},
        {.field = QStringLiteral("VENC_REC"), .title = QStringLiteral("VENCTO"), .displayFormat = date, .width = 70},
        {.field = QStringLiteral("DESC_REC"), .title = QStringLiteral("DESCONTO"), .displayFormat = money, .width = 75},
        {.field = QStringLiteral("JUROS_REC"),
         .title = QStringLiteral("Juros/Multa"),
         .displayFormat = money,
         .width = 80},
        {.field = QStringLiteral("ATRASO"),
         .title = QStringLiteral("Atraso"),
         .width = 50,
         .sortField = QStringLiteral("VENC_REC")},
        {.field = QStringLiteral("DATAPAG_REC"),
         .title = QStringLiteral("DATA PAGTO"),
         .displayFormat = date,
         .width = 85},
        {.field = QStringLiteral("TOTAL_REC"),
         .title = QStringLiteral("RECEBIDO"),
         .displayFormat = money,
         .width = 85},
        {.field = QStringLiteral("MEIO_PAGTO_REC"), .title = QStringLiteral("MEIO PAGTO"), .width = 90},
        {.field = QStringLiteral("STATUS_ROT"), .title = QStringLiteral("ROT"), .width = 35},
        {.field = QStringLiteral("BOLETO_REC"), .title = QStringLiteral("BLT"), .width = 35},
        {.field = QStringLiteral("NS_NUM_REC"), .title = QStringLiteral("NOSSO NÚMERO"), .width = 110},
    });
    // The date is handed over as a function, so the styling reads the window's current hoje and
    // not the value it had while the window was being built.
    finance::styleInstalmentGrid(*DBGrid1, [this] { return hoje; });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { ChamarBaixa1Click(); });

    Label14 = new QLabel(tab);
    LBL_TOTALREC1 = finance::boldLabel(QStringLiteral("R$ 0,00"), tab);
    Label20 = new QLabel(tab);
    LBL_TOTALREC2 = finance::boldLabel(QStringLiteral("R$ 0,00"), tab);
    // Never shown and in no layout: it only holds, as text, the sum of both totals that
    // consulta_rec writes for the filters that keep it.
    TOTAL_VENC_E_VENCIDA = new QLineEdit(tab);
    TOTAL_VENC_E_VENCIDA->hide();
    // Gives the captions the wording of the default filter before any customer is listed;
    // consulta_rec replaces them with those of the filter in use.
    const finance::TotalCaptions captions = finance::totalCaptions(finance::Filtro::AVencerVencidas);
    Label14->setText(captions.primeiro);
    Label20->setText(captions.segundo);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Label14);
    totals->addWidget(LBL_TOTALREC1);
    totals->addSpacing(30);
    totals->addWidget(Label20);
    totals->addWidget(LBL_TOTALREC2);
    totals->addStretch();
    BitBtn3 = new QPushButton(QStringLiteral("IMPRIMIR"), tab);
    BitBtn3->setAutoDefault(false);
    totals->addWidget(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totals);
    layout->addWidget(buildEntryPanel());

    ui::onExit(Edit1, [this] { Edit1Exit(); });
    // DBEdit1 is created by buildEntryPanel, so this line has to stay below that call; earlier it
    // would pass a pointer that is not set yet.
    keys().enterGoesTo(Edit1, DBEdit1);
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    return tab;
}

// Creates the fields for one entry, their tab order and their handlers, and leaves them locked.
// The parent given here is temporary, since the caller's layout moves the panel into the list tab.
QWidget* TForm_receber::buildEntryPanel()
{
    auto* pages = new QTabWidget(this);
    TabSheet3 = new QWidget(pages);
    pages->addTab(TabSheet3, QStringLiteral("DADOS DA CONTA A RECEBER"));

    DBEdit5 = new QLineEdit(TabSheet3);
    DBEdit5->setMaximumWidth(90);
    ui::installNumericKeyFilter(DBEdit5);
    Label30 = finance::boldLabel(QString(), TabSheet3);
    DBEdit1 = new QLineEdit(TabSheet3);
    DBEdit1->setMaxLength(90);
    ui::setUpperCase(DBEdit1);
    dbedit2 = new ui::CurrencyEdit(TabSheet3);
    DBComboBox5 = new QComboBox(TabSheet3);
    DBComboBox5->addItems({QStringLiteral("A PRAZO"), QStringLiteral("A VISTA")});
    // The box is editable: 1 to 24 are only suggestions, and another number can be typed as long
    // as it fits kParcelaLength characters. The key filter is put on the inner line edit because
    // that is where the typing happens.
    DBComboBox1 = new QComboBox(TabSheet3);
    DBComboBox1->setEditable(true);
    for (int i = 1; i <= 24; ++i)
        DBComboBox1->addItem(QString::number(i));
    DBComboBox1->lineEdit()->setMaxLength(finance::kParcelaLength);
    ui::installNumericKeyFilter(DBComboBox1->lineEdit());
    DBDateEdit1 = new ui::DateEdit(TabSheet3);
    DBComboBox2 = new QComboBox(TabSheet3);
    DBComboBox2->addItems({QStringLiteral("Crediário"), QStringLiteral("Dinheiro"), QStringLiteral("Duplicata")});
    DBEdit6 = new QLineEdit(TabSheet3);
    DBEdit6->setMaximumWidth(70);
    ui::installNumericKeyFilter(DBEdit6);
    Label10 = new QLabel(TabSheet3);
    DBEdit7 = new QLineEdit(TabSheet3);
    DBEdit7->setMaximumWidth(90);
    ui::installNumericKeyFilter(DBEdit7);
    BitBtn1 = new QPushButton(QStringLiteral("&CONFIRMAR"), TabSheet3);
    btn_novo = new QPushButton(QStringLiteral("&NOVO LANÇAMENTO (F4)"), TabSheet3);

    auto* grid = new QGridLayout;
    ui::addLabelled(grid, 0, 0, QStringLiteral("Código"), DBEdit5);
    grid->addWidget(Label30, 0, 2, 1, 4);
    auto* vendedor = new QLabel(QStringLiteral("Cód. Vendedor"), TabSheet3);
    ui::addLabelled(grid, 0, 6, vendedor, DBEdit6);
    auto* vendedorNome = new QHBoxLayout;
    vendedorNome->addWidget(new QLabel(QStringLiteral("(Não obrigatório)"), TabSheet3));
    vendedorNome->addWidget(Label10, 1);
    grid->addLayout(vendedorNome, 0, 8, 1, 2);
    ui::addLabelled(grid, 1, 0, QStringLiteral("Descrição do Lançamento"), DBEdit1, 5);
    ui::addLabelled(grid, 1, 6, QStringLiteral("Nº PEDIDO"), DBEdit7);
    ui::addLabelled(grid, 2, 0, QStringLiteral("Valor cada Parcela"), dbedit2);
    ui::addLabelled(grid, 2, 2, QStringLiteral("CONDIÇÃO DE PAGTO"), DBComboBox5);
    ui::addLabelled(grid, 2, 4, QStringLiteral("N_PARC"), DBComboBox1);
    ui::addLabelled(grid, 2, 6, QStringLiteral("Vencimento"), DBDateEdit1);
    ui::addLabelled(grid, 2, 8, QStringLiteral("MEIO DE PAGTO"), DBComboBox2);
    grid->setColumnStretch(9, 1);

    auto* layout = new QVBoxLayout(TabSheet3);
    layout->addLayout(grid);
    layout->addLayout(ui::buttonRow({btn_novo, nullptr, BitBtn1}, Qt::StrongFocus));

    // Each call places the second widget right after the first, so the chain has to be kept in
    // this order and without gaps. The date field takes part through its line edit, the widget
    // this window also focuses directly.
    setTabOrder(DBEdit5, DBEdit1);
    setTabOrder(DBEdit1, dbedit2);
    setTabOrder(dbedit2, DBComboBox5);
    setTabOrder(DBComboBox5, DBComboBox1);
    setTabOrder(DBComboBox1, DBDateEdit1->lineEdit());
    setTabOrder(DBDateEdit1->lineEdit(), DBComboBox2);
    setTabOrder(DBComboBox2, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, BitBtn1);
    keys().enterGoesTo(DBEdit7, BitBtn1);

    ui::onExit(DBEdit5, [this] { DBEdit5Exit(); });
    ui::onExit(DBEdit6, [this] { DBEdit6Exit(); });
    connect(btn_novo, &QPushButton::clicked, this, [this] { btn_novoClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Has to come after all the fields are created, because it goes through them by pointer.
    Ativa_campos_red(false);
    return pages;
}

// A Tag of 1 opens the general tab, any other value the customer list, and the focus goes to the
// first thing to fill in there. The three fields at the end are reset on every showing, so an edit
// or credit limit from an earlier use does not carry over.
void TForm_receber::formShow()
{
    PageControl1->setCurrentIndex(Tag == 1 ? 1 : 0);
    if (PageControl1->currentIndex() == 0)
        Edit1->setFocus();
    else
        DateEdit1->lineEdit()->setFocus();
    modo_alteracao = 0;
    vlr_anterior = 0;
    limite_cred_cli = 0;
}

// Falls back to the open instalments when none of the three tested buttons is checked, so
// RadioButton3 needs no test of its own.
finance::Filtro TForm_receber::filtro() const
{
    if (RadioButton4->isChecked())
        return finance::Filtro::TodaMovimentacao;
    if (RadioButton5->isChecked())
        return finance::Filtro::EmAtraso;
    if (RadioButton1->isChecked())
        return finance::Filtro::Recebidas;
    return finance::Filtro::AVencerVencidas;
}

// Locks or unlocks the entry fields and colours them white or grey to match. The combo boxes get
// the colour only, as QComboBox has no read-only state to set.
void TForm_receber::Ativa_campos_red(bool on)
{
    // The cast is needed because the braced list must have a single element type, and dbedit2 is a
    // CurrencyEdit pointer.
    for (QLineEdit* e : {DBEdit1, static_cast<QLineEdit*>(dbedit2), DBEdit5, DBDateEdit1->lineEdit(), DBEdit6})
        e->setReadOnly(!on);
    const QColor colour = on ? QColor(Qt::white) : QColor(213, 215, 219);
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox1, DBComboBox2, DBComboBox5, DBEdit1, dbedit2, DBEdit5,
                                                      DBDateEdit1->lineEdit(), DBEdit6, DBEdit7}) {
        // Works on a copy of the widget's own palette, so only the field background changes and
        // the other colours are kept.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, colour);
        w->setPalette(p);
    }
}

// Opens the search window for customers. The two session fields tell it which table to search and
// who is asking, so they must be set before it opens.
void TForm_receber::Image2Click()
{
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::C_RECEBER;
    // The handler is registered only while this object lives, that is until the method returns. It
    // is therefore declared before openWindow, and a row reaches it only if it is picked before
    // that call comes back.
    shell::pick::ScopedHandler pick(shell::pick::customerTag(shell::pick::origin::C_RECEBER),
                                    [this](const shell::pick::PickedRow& row) {
                                        Edit1->setText(row.value(QStringLiteral("COD_CLI")));
                                        // Setting the text in code does not make the field lose
                                        // focus, so the lookup that normally follows leaving it is
                                        // called by hand.
                                        Edit1Exit();
                                    });
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

// Returns the customer, or nothing after telling the user and sending the focus back to Edit1.
// Database errors are not caught here; they pass to Edit1Exit, which shows them.
std::optional<finance::CustomerLookup> TForm_receber::clienteDigitado(const QString& typed)
{
    finance::CustomerLookup customer;
    bool isNumber = false;
    const int code = typed.toInt(&isNumber);
    // The number test comes first, so text such as 12a, or a number too large for an int, is
    // reported as unknown without a query.
    if (isNumber && finance::findCustomer(DM->CONEX, code, customer))
        return customer;
    Label2->clear();
    ui::showMessage(QStringLiteral("Não existe cliente com esse código"));
    Edit1->setFocus();
    return std::nullopt;
}

// Looks up the typed customer, keeps the e-mail and credit limit for the entry, loads the list and
// moves on to the entry fields. An empty field is left alone, so the user can pass through it
// without a message.
void TForm_receber::Edit1Exit()
{
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty())
        return;
    DBEdit5->clear();
    try {
        const std::optional<finance::CustomerLookup> customer = clienteDigitado(typed);
        if (!customer)
            return;
        // Must come before consulta_rec, which copies this label into nomeListado_ as the name of
        // the listed customer.
        Label2->setText(customer->nome);
        email_cli = customer->email.trimmed();
        limite_cred_cli = customer->limite;
        consulta_rec();
        Label30->clear();
        DBEdit5->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Loads the instalments of the customer in Edit1 under the chosen filter, then the two totals with
// their captions. List and totals get the same customer, filter and day, so that they describe the
// same rows.
void TForm_receber::consulta_rec()
{
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty()) {
        ui::showMessage(QStringLiteral("Informe um código do Cliente!!"));
        Edit1->setFocus();
        return;
    }
    const int cliente = typed.toInt();
    const finance::Filtro f = filtro();
    try {
        db::ClientDataSet& list = *CDS_CONSLANC;
        // Detaches the grid while the rows are replaced. Every path has to enable it again, which
        // is why the inner try does so and rethrows; the outer one then shows the error. Without
        // that, a failed query would leave the grid frozen.
        list.disableControls();
        try {
            customers::openWith(list, finance::customerInstalments(cliente, f, hoje));
        } catch (...) {
            list.enableControls();
            throw;
        }
        list.first();
        list.enableControls();
        // Remembered only after the list has opened, so that linhaAtual names the customer whose
        // rows are on the screen even if Edit1 has been changed since.
        clienteListado_ = cliente;
        nomeListado_ = Label2->text();
        // Created on first use and then reused by later queries, so opening the window alone costs
        // no query object.
        if (!SQL_TOTAIS)
            SQL_TOTAIS = std::make_unique<db::SqlQuery>(DM->CONEX);
        const finance::RegisterTotals totals = finance::registerTotals(*SQL_TOTAIS, cliente, f, hoje);
        const finance::TotalCaptions captions = finance::totalCaptions(f);
        Label14->setText(captions.primeiro);
        Label20->setText(captions.segundo);
        LBL_TOTALREC1->setText(base::reais(totals.primeiro));
        LBL_TOTALREC2->setText(base::reais(totals.segundo));
        // Only some filters store the combined figure; for example 100,00 and 50,00 are kept as
        // 150,00. Under the other filters the field keeps its last value.
        if (finance::keepsBothTotals(f))
            TOTAL_VENC_E_VENCIDA->setText(base::reais(totals.primeiro + totals.segundo));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Completes the current row with the customer's code and name, taken from the last successful
// listing and not from Edit1, whose text may already be another code. An empty row is returned
// untouched, so callers can still test it with isEmpty.
finance::InstalmentRow TForm_receber::linhaAtual() const
{
    finance::InstalmentRow row = finance::currentInstalment(*CDS_CONSLANC);
    if (!row.isEmpty()) {
        row.cliente = clienteListado_;
        row.nomeCliente = nomeListado_;
    }
    return row;
}

void TForm_receber::writeLog(const QString& text) const
{
    finance::gravarMonit(text);
}
