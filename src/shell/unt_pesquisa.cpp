/*
 * Runs one window with two faces: an incremental search over customers or suppliers, and a stock
 * position listing. Callers first put the table and origin in shell::session(). Typing builds a
 * statement that showResults opens in DM->CDS_PESQG, and a pick goes to the handler registered for
 * that table and origin or, failing that, to the data module's datasets. The stock side fills its
 * own CDS_POSI, which feeds the grid, totals, report and export. Whether Panel_pos_estoq is hidden
 * decides which face formShow presents.
 */
#include "shell/unt_pesquisa.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/ui/arrow_hint.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/main_window_door.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/search_engine.h"
#include "shell/search_rows.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_rel_posicao_estoq.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Set by the constructor when it is null and cleared by the destructor of that same window. It
// does not own the window; the widget parent does.
TForm_pesquisa* Form_pesquisa = nullptr;

namespace {

const QString kCaptionSearch = QStringLiteral("QUIRANOVA - PESQUISA GERAL");
const QString kCaptionStock = QStringLiteral("QUIRANOVA");

// The session is read at each call and not copied into the form, so a change of table takes effect
// at once in the column lookup, the statements and the pick tag.
QString mainKind()
{
    return shell::session().pesq_tabela;
}
QString mainOrigin()
{
    return shell::session().pesq_origem;
}

// Arrow down in the text field moves to the grid.
class ArrowDownToGrid : public QObject {
public:
    // The filter is a child of the object passed as parent and is destroyed with it; the grid is
    // only borrowed.
    ArrowDownToGrid(QObject* parent, QWidget* grid) : QObject(parent), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event type has to be tested first, because the cast to QKeyEvent is valid only for
        // key events.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            grid_->setFocus();
            // Returning true swallows the key, so the text field does not handle it as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* grid_;
};

// The chosen row, every column as text. Reading may fail (a list closed under
// the grid): the scratch datasets are closed and empty values go on.
shell::pick::PickedRow readChosenRow(db::ClientDataSet& rows)
{
    QHash<QString, QString> values;
    try {
        // An empty list gives a row without values. Column names are stored in upper case, so
        // lookups have to use upper case names such as COD_CLI.
        if (!rows.isEmpty())
            for (int i = 0; i < rows.fieldCount(); ++i)
                values.insert(rows.field(i)->name().toUpper(), rows.field(i)->asString());
    } catch (const std::exception&) {
        // Values read before the failure are dropped, so the receiver does not get half a row.
        values.clear();
        DM->SQL_PESQG->close();
        DM->CDS_PESQG->close();
    }
    return shell::pick::PickedRow(std::move(values));
}

// Picks that reach only the data module's datasets: the register windows
// locate their own row, the product register takes the supplier code.
bool deliverToDataModule(const shell::pick::Tag& tag, const shell::pick::PickedRow& row)
{
    // Moves the customer register to the chosen record by its key; no data is changed.
    if (tag == shell::pick::customerTag(shell::pick::origin::CLIENTES)) {
        DM->CDS_CLIENTE->locate(QStringLiteral("COD_CLI"), row.value(QStringLiteral("COD_CLI")));
        return true;
    }
    if (tag == shell::pick::supplierTag(shell::pick::kind::FORNECEDOR_FOR)) {
        DM->CDS_FORNE->locate(QStringLiteral("AUTCOD_FOR"), row.value(QStringLiteral("AUTCOD_FOR")));
        return true;
    }
    if (tag == shell::pick::supplierTag(shell::pick::kind::PRODUTOS_FOR)) {
        db::ClientDataSet& produtos = *DM->CDS_PRODUTOS;
        // With the product register closed there is nowhere to write, yet the tag counts as
        // handled.
        if (!produtos.isActive())
            return true;
        // Only a row being browsed needs to enter edit mode; one already being edited or inserted
        // keeps its state.
        if (produtos.state() == db::DataSetState::Browse)
            produtos.edit();
        // The supplier's key AUTCOD_FOR is stored in the product's CODFOR_PROD. Nothing is posted
        // here, so the change stays pending in the open row.
        produtos.fieldByName(QStringLiteral("CODFOR_PROD"))->setAsString(row.value(QStringLiteral("AUTCOD_FOR")));
        return true;
    }
    return false;
}

} // namespace

TForm_pesquisa::TForm_pesquisa(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_pesquisa"));
    setCaption(kCaptionSearch);
    // Only the first window registers itself; a second one leaves the pointer alone.
    if (!Form_pesquisa)
        Form_pesquisa = this;

    auto* layout = new QVBoxLayout(this);
    searchPart_ = new QWidget(this);
    Panel_pos_estoq = new QWidget(this);
    Panel_pos_estoq->setObjectName(QStringLiteral("Panel_pos_estoq"));
    layout->addWidget(searchPart_);
    layout->addWidget(Panel_pos_estoq);
    buildSearchPart(searchPart_);
    buildStockPanel(Panel_pos_estoq);
    // The search is the default face; showStockPosition reveals this panel before the window
    // opens.
    Panel_pos_estoq->hide();
    setMinimumSize(760, 480);

    // Both keys close the window without delivering a row.
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
}

TForm_pesquisa* ensureFormPesquisa()
{
    // The result of new is not stored because the constructor fills Form_pesquisa itself, and the
    // main window owns the object as its parent.
    if (!Form_pesquisa)
        new TForm_pesquisa(shell::mainWindow());
    return Form_pesquisa;
}

TForm_pesquisa::~TForm_pesquisa()
{
    // Destroying a second window must not clear the pointer to the first. Once the registered one
    // is gone, ensureFormPesquisa builds a new one.
    if (Form_pesquisa == this)
        Form_pesquisa = nullptr;
}

// --- building ---------------------------------------------------------------

void TForm_pesquisa::buildSearchPart(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Digite os dados a Pesquisar:"), page), 0, 0);
    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    top->addWidget(Edit1, 1, 0);
    top->addWidget(new QLabel(QStringLiteral("Pesquisar Por:"), page), 0, 1);
    ComboBox2 = new QComboBox(page);
    // The position in this list is the entry number given to columnForEntry, so captions and
    // columns must follow the same order.
    ComboBox2->addItems(shell::search::entryCaptions());
    top->addWidget(ComboBox2, 1, 1);
    RadioButton1 = new QRadioButton(QStringLiteral("Inicias"), page);
    RadioButton2 = new QRadioButton(QStringLiteral("Qualquer Parte"), page);
    RadioButton1->setChecked(true);
    top->addWidget(RadioButton1, 0, 2);
    top->addWidget(RadioButton2, 1, 2);
    Pesquisar = new QPushButton(QStringLiteral("Mostrar Todos"), page);
    BTN_NOVO_PESQ = new QPushButton(QStringLiteral("NOVO..."), page);
    BTN_NOVO_PESQ->setToolTip(QStringLiteral("Se não encontrou o item pesquisado, crie um Novo..."));
    top->addWidget(Pesquisar, 0, 3);
    top->addWidget(BTN_NOVO_PESQ, 1, 3);
    layout->addLayout(top);

    // The result rows live in a dataset of the data module, which must therefore exist before this
    // window is built. readChosenRow and the export read the same dataset.
    results_ = std::make_unique<shell::search::SearchRows>(*DM->CDS_PESQG, DM->CONEX);
    DS_PESGERAL = new ui::DataSource(DM->CDS_PESQG.get(), this);
    DBGrid1 = new ui::DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_PESGERAL);
    DBGrid1->setRowSelect(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::arrowKeyHint(page));
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total..:"), page));
    LBL_TOTAL = new QLabel(QStringLiteral("0"), page);
    bottom->addWidget(LBL_TOTAL);
    layout->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Exportar para o Excel")), &QAction::triggered, this,
            [this] { ExportarPesquisaClick(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    // The text field is the filter's parent, so both go away together.
    Edit1->installEventFilter(new ArrowDownToGrid(Edit1, DBGrid1));
    keys().onEnter(Edit1, [this] { DBGrid1->pickOnlyRowOrFocus(); });
    // textChanged also fires when code changes the text: resetToName relies on that to drop old
    // results, while formShow blocks it.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // activated fires only on a choice by the user, so the setCurrentIndex calls in formShow and
    // resetToName do not run ComboBox2Select.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Select(); });
    // Changing the match mode only returns the focus; the new mode is read at the next change of
    // the text.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    connect(Pesquisar, &QPushButton::clicked, this, [this] { PesquisarClick(); });
    connect(BTN_NOVO_PESQ, &QPushButton::clicked, this, [this] { BTN_NOVO_PESQClick(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
}

void TForm_pesquisa::buildStockPanel(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("CONFIRA A POSIÇÃO DO ESTOQUE ATUAL"), page));

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("LISTAR POR:"), page), 0, 0);
    ComboBox3 = new QComboBox(page);
    // The index selects the listing in ComboBox3Select and Button2Click. Entry 0 must stay the
    // unfiltered one, since a value above 0 demands a choice in ComboBox4.
    ComboBox3->addItems({QStringLiteral("Listar Tudo"), QStringLiteral("Fornecedor"), QStringLiteral("Classe"),
                         QStringLiteral("Subclasse")});
    filters->addWidget(ComboBox3, 1, 0);
    LBL_ETIQPESQ = new QLabel(page);
    filters->addWidget(LBL_ETIQPESQ, 0, 1);
    ComboBox4 = new QComboBox(page);
    ComboBox4->setEnabled(false);
    ComboBox4->setMinimumWidth(260);
    filters->addWidget(ComboBox4, 1, 1);

    filters->addWidget(new QLabel(QStringLiteral("PRODUTOS COM ESTOQUE"), page), 2, 0);
    ComboBox1 = new QComboBox(page);
    // Filled in the order of stockComparisons, because Button2Click passes the index on and not
    // the caption.
    for (const auto& comparison : shell::search::stockComparisons())
        ComboBox1->addItem(comparison.caption);
    filters->addWidget(ComboBox1, 3, 0);
    filters->addWidget(new QLabel(QStringLiteral("A"), page), 2, 1);
    VLR_POSI = new QLineEdit(QStringLiteral("1"), page);
    ui::installNumericKeyFilter(VLR_POSI);
    filters->addWidget(VLR_POSI, 3, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Não incluir produtos com Saldo ZERO"), page);
    filters->addWidget(CheckBox1, 4, 0, 1, 2);
    Button2 = new QPushButton(QStringLiteral("CONSULTAR"), page);
    Button1 = new QPushButton(QStringLiteral("IMPRIMIR"), page);
    filters->addWidget(Button2, 3, 2);
    filters->addWidget(Button1, 4, 2);
    layout->addLayout(filters);

    // A separate dataset owned by this form, so a stock listing leaves the search results in
    // DM->CDS_PESQG untouched.
    CDS_POSI = shell::search::makeStockPositionDataSet(DM->CONEX);
    DS_POSI = new ui::DataSource(CDS_POSI.get(), this);
    DBGrid2 = new ui::DBGrid(page);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DS_POSI);
    DBGrid2->setRowSelect(true);
    // These columns are set once, as the listing has one layout; the search grid gets its columns
    // after each search because they depend on the table.
    DBGrid2->setColumns(shell::search::stockPositionColumns());
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid2, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Nº de Produtos..:"), page));
    LBL_NPROD = new QLabel(QStringLiteral("0"), page);
    totals->addWidget(LBL_NPROD);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total no Estoque:"), page));
    LBL_TOTALESTOQ = new QLabel(QStringLiteral("0"), page);
    totals->addWidget(LBL_TOTALESTOQ);
    layout->addLayout(totals);

    PopupMenu2 = new QMenu(this);
    connect(PopupMenu2->addAction(QStringLiteral("Exportar para o Excel")), &QAction::triggered, this,
            [this] { ExportarPosicaoClick(); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(at)); });

    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Select(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// --- showing and closing ----------------------------------------------------

void TForm_pesquisa::formShow()
{
    const QString kind = mainKind();
    // A change of table since the last showing discards text, rows and total. Opened for CLIENTES
    // and then for PEDIDOS, the form starts empty; opened for PEDIDOS again, it keeps the previous
    // search.
    if (kind != shell::session().pesq_anterior) {
        closeResults();
        // Signals are blocked because Edit1Change would repeat the closing and the zero total done
        // here.
        Edit1->blockSignals(true);
        Edit1->clear();
        Edit1->blockSignals(false);
        LBL_TOTAL->setText(QStringLiteral("0"));
        ComboBox2->setCurrentIndex(0);
        campo_ = columnForEntry(0);
    }
    shell::session().pesq_anterior = kind;

    // The panel's own hidden state picks the face, so it must be set before the window is shown.
    if (!Panel_pos_estoq->isHidden()) {
        setCaption(kCaptionStock);
        searchPart_->hide();
    } else {
        setCaption(kCaptionSearch);
        searchPart_->show();
        Edit1->setFocus();
    }
    // Also needed when the table did not change: the last table is kept in the session and can
    // outlive a window, so a new one may skip the block above and would have no search column.
    if (ComboBox2->currentIndex() == 0)
        campo_ = columnForEntry(0);
}

void TForm_pesquisa::formClose()
{
    // Puts the search back as the visible face; otherwise the next ordinary opening would show the
    // stock panel.
    Panel_pos_estoq->hide();
    searchPart_->show();
}

void TForm_pesquisa::showStockPosition()
{
    searchPart_->hide();
    // Has to come before showModal, since formShow looks at this panel to choose the caption and
    // what to hide.
    Panel_pos_estoq->show();
    ui::showModal(this);
}

// --- the search -------------------------------------------------------------

QString TForm_pesquisa::columnForEntry(int entry) const
{
    // Every table other than CLIENTES is searched as suppliers. An empty result means the entry
    // has no column for that subject, which ComboBox2Select turns into a refusal.
    return shell::search::columnFor(mainKind() == shell::pick::kind::CLIENTES ? shell::search::Subject::Customers
                                                                              : shell::search::Subject::Suppliers,
                                    entry);
}

void TForm_pesquisa::resetToName()
{
    // If there was text, clearing it fires Edit1Change, which closes the results and sets the
    // total to zero.
    Edit1->clear();
    ComboBox2->setCurrentIndex(0);
    // Set by hand because setCurrentIndex does not trigger ComboBox2Select.
    campo_ = columnForEntry(0);
}

void TForm_pesquisa::ComboBox2Select()
{
    const int entry = ComboBox2->currentIndex();
    const QString column = columnForEntry(entry);
    // A valid entry only changes the column for the next search; rows already listed stay until
    // the text changes.
    if (!column.isEmpty()) {
        campo_ = column;
        return;
    }
    ui::message(shell::search::refusalForSuppliers(entry));
    resetToName();
}

void TForm_pesquisa::closeResults()
{
    results_->close();
    // The old statement is removed as well, so opening the dataset again cannot repeat the
    // previous search.
    DM->CDS_PESQG->setCommandText(QString());
}

void TForm_pesquisa::Edit1Change()
{
    // Runs at each change of the text. The old rows go first, so every early return below leaves
    // an empty grid instead of rows for an earlier text.
    closeResults();
    const QString text = Edit1->text();
    // Blank text runs no query, but any other text is passed on untrimmed.
    if (text.trimmed().isEmpty()) {
        LBL_TOTAL->setText(QStringLiteral("0"));
        return;
    }
    const shell::search::Statement statement = shell::search::incrementalSearch(
        mainKind() == shell::pick::kind::CLIENTES ? shell::search::Subject::Customers
                                                  : shell::search::Subject::Suppliers,
        campo_, RadioButton2->isChecked() ? shell::search::Match::Anywhere : shell::search::Match::Beginning, text);
    // A refusal means no statement should be run for this text and column; the user is told why
    // and the grid stays empty.
    if (!statement.refusal.isEmpty()) {
        LBL_TOTAL->setText(QStringLiteral("0"));
        ui::message(statement.refusal, QString(), ui::Icon::Warning);
        return;
    }
    try {
        showResults(statement);
    } catch (const std::exception& error) {
        // A failure partway through opening may leave the dataset half set up, so it is closed
        // before the error is shown.
        closeResults();
        LBL_TOTAL->setText(QStringLiteral("0"));
        shell::showSearchError(error);
    }
}

void TForm_pesquisa::PesquisarClick()
{
    ui::WaitCursor wait;
    closeResults();
    // Ignores the typed text, the column and the match mode; only the table counts.
    const shell::search::Statement statement =
        shell::search::showAll(mainKind() == shell::pick::kind::CLIENTES ? shell::search::Subject::Customers
                                                                         : shell::search::Subject::Suppliers);
    try {
        showResults(statement);
    } catch (const std::exception& error) {
        closeResults();
        shell::showError(error);
    }
}

void TForm_pesquisa::applyResultTitles()
{
    DBGrid1->setColumns(shell::search::resultColumns(mainKind() == shell::pick::kind::CLIENTES
                                                         ? shell::search::Subject::Customers
                                                         : shell::search::Subject::Suppliers));
}

void TForm_pesquisa::showResults(const shell::search::Statement& statement)
{
    // A null pattern marks a statement without a parameter, and an empty parameter name is then
    // passed. The test is isNull and not isEmpty, so an empty but non-null pattern would still be
    // bound to PESQUISA.
    const bool pattern = !statement.pattern.isNull();
    const qint64 total = results_->open(statement.select, statement.count,
                                        pattern ? QStringLiteral("PESQUISA") : QString(), statement.pattern);
    // Done after opening, on each search, because customers and suppliers have different columns
    // and the table may have changed.
    applyResultTitles();
    LBL_TOTAL->setText(QString::number(total));
}

// --- the pick ---------------------------------------------------------------

void TForm_pesquisa::DBGrid1DblClick()
{
    db::ClientDataSet& rows = *DM->CDS_PESQG;
    // With no open list there is nothing to deliver and the window simply closes.
    if (rows.isActive()) {
        // The row is copied to text before delivery, so the receiver does not depend on the
        // dataset staying open or on the same record.
        const shell::pick::PickedRow row = readChosenRow(rows);
        const shell::pick::Tag tag = shell::pick::tagFor(mainKind(), mainOrigin());
        // A registered handler comes first, such as the one the receipt panel sets up for
        // customers; the data module is the fallback. A tag neither of them knows is dropped
        // without a message.
        if (!shell::pick::deliver(tag, row))
            deliverToDataModule(tag, row);
    }
    // Closing comes last, so a handler that exists only while its caller has the window open is
    // still registered during delivery.
    close();
}

void TForm_pesquisa::BTN_NOVO_PESQClick()
{
    // The search closes before the register opens, so the two are not stacked.
    close();
    const QString kind = mainKind();
    // The three supplier tables lead to the supplier register and CLIENTES to the customer
    // register. Other tables, such as FORNECEDOR_FOR, only close the window.
    if (kind == shell::pick::kind::PEDIDOS || kind == shell::pick::kind::PRODUTOS_FOR
        || kind == shell::pick::kind::COMPRAS_FOR)
        shell::executarItem(QStringLiteral("FORNECEDOR1Click"));
    else if (kind == shell::pick::kind::CLIENTES)
        shell::executarItem(QStringLiteral("CLIENTE1Click"));
}

void TForm_pesquisa::ExportarPesquisaClick()
{
    // Without an open result the menu entry does nothing.
    if (DM->CDS_PESQG->isActive())
        shell::exportarExcel(*DBGrid1, *DM->CDS_PESQG, QStringLiteral("Pesquisa - Quiranova"), nullptr,
                             shell::mainWindow());
}

// --- stock position ---------------------------------------------------------

void TForm_pesquisa::ComboBox3Select()
{
    ComboBox4->clear();
    const auto listing = shell::search::stockListing(ComboBox3->currentIndex());
    LBL_ETIQPESQ->setText(listing.prompt);
    // "Listar Tudo" leaves the second list empty and disabled; the method then stops before any
    // query.
    ComboBox4->setEnabled(listing.filtered);
    if (!listing.filtered)
        return;
    try {
        for (const shell::search::ListItem& item :
             shell::search::loadListing(*DM->SQL_PESQG, ComboBox3->currentIndex()))
            ComboBox4->addItem(item.text, item.code);
        // Sorts by the visible text. Each code is stored in its item and moves with it, so text
        // and code stay paired.
        ComboBox4->model()->sort(0);
        // Adding items selects the first one by itself; clearing that forces a choice, which
        // Button2Click checks.
        ComboBox4->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        shell::showError(error);
    }
}

void TForm_pesquisa::Button2Click()
{
    const int listing = ComboBox3->currentIndex();
    // For example, "Classe" is index 2 and needs an entry in ComboBox4, while "Listar Tudo" is
    // index 0 and goes straight on.
    if (listing > 0 && ComboBox4->currentIndex() < 0) {
        ui::message(QStringLiteral("Você deverá informar os dados da Listagem!"));
        ComboBox4->setFocus();
        return;
    }
    shell::search::StockFilter filter;
    filter.comparison = ComboBox1->currentIndex();
    filter.value = base::parseAmount(VLR_POSI->text());
    filter.listing = listing;
    // The code travels as the item's data, not its caption, and is empty when everything is
    // listed.
    filter.code = listing > 0 ? ComboBox4->currentData().toString() : QString();
    filter.excludeZero = CheckBox1->isChecked();
    try {
        shell::search::openStockPosition(*CDS_POSI, filter);
    } catch (const std::exception& error) {
        // After a failure the dataset is closed, so the totals below are computed for a closed
        // list and the product count becomes 0.
        CDS_POSI->close();
        shell::showError(error);
    }
    LBL_NPROD->setText(QString::number(CDS_POSI->isActive() ? CDS_POSI->recordCount() : 0));
    LBL_TOTALESTOQ->setText(shell::search::stockTotalText(*CDS_POSI));
}

void TForm_pesquisa::Button1Click()
{
    ui::WaitCursor wait;
    auto rel = prepareStockReport();
    shell::usarImpressoraDeRelatorios(*rel->QRP_POSICAO_ESTOQ);
    // The report itself is moved out for printing, while rel stays alive until this function
    // returns.
    shell::imprimirRelatorio(std::move(rel->QRP_POSICAO_ESTOQ), QStringLiteral("Relatório da Posição do Estoque"));
}

std::unique_ptr<TRel_posicao_estoq> TForm_pesquisa::prepareStockReport()
{
    // The report reads CDS_POSI by reference, so the dataset must stay in place until printing is
    // done.
    auto rel = std::make_unique<TRel_posicao_estoq>(*CDS_POSI);
    rel->QRL_EMPRESA_POSICAO_ESTOQ->setCaption(shell::company().nome_fant_emp);
    rel->QRL_LISTADOPOR->setCaption(ComboBox3->currentText() + QStringLiteral(": "));
    // With nothing selected, the caption set in the report's own design is left as it is.
    if (ComboBox4->currentIndex() >= 0)
        rel->QRL_TIPO_LISTAGEM->setCaption(ComboBox4->currentText());
    // Both totals are copied from the screen labels, so they are those of the last query and "0"
    // before the first one.
    rel->QRL_TOTALITENS->setCaption(LBL_NPROD->text());
    rel->QRL_TOTALPROD->setCaption(LBL_TOTALESTOQ->text());
    return rel;
}

void TForm_pesquisa::ExportarPosicaoClick()
{
    // Does nothing until a query has opened the stock list.
    if (CDS_POSI->isActive())
        shell::exportarExcel(*DBGrid2, *CDS_POSI, QStringLiteral("Posição de Estoque - Quiranova"), nullptr,
                             shell::mainWindow());
}
