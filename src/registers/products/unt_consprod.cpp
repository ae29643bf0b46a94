/*
 * Searches products by name, code, bar code, supplier, reference or class, then hands the picked
 * row to the window that asked or opens the product register on it. mode() derives the search kind
 * from the radio buttons; the input handlers take a statement from product_search and run it
 * through openList(), which fills CDS_PESQPROD and the total. Report, export, photo, pick and
 * stock adjustment work from that dataset and return early while it is closed. The tag in
 * shell::session().pesq_tabela decides where a pick goes, so it has to be set before this window
 * is shown.
 */
#include "registers/products/unt_consprod.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/arrow_hint.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/double_click.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/products/product_photo.h"
#include "registers/products/unt_form_foto.h"
#include "registers/products/unt_produtos.h"
#include "registers/products/unt_rel_pesquisa_prod.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/search_rows.h"
#include "shell/session.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using product_search::Mode;

namespace {

const QString kSearchCaption = QStringLiteral("QUIRANOVA - PESQUISA GERAL DE PRODUTOS");

// Grid columns, by position: 4 supplier / trade name, 5-6 prices, 9 promotion.
std::vector<ui::GridColumn> listColumns()
{
    // The grid calls further down count columns from zero: supplier is 3, the two prices are 4 and
    // 5, promotion is 8. Moving a column here means changing applyPriceColumns(), trocaColuna()
    // and UpDown2Click() with it.
    return {
        {QStringLiteral("COD_PROD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
        {QStringLiteral("NOME_PROD"), QStringLiteral("NOME DO PRODUTO"), {}, 330},
        {QStringLiteral("REF_PROD"), QStringLiteral("REFERÊNCIA"), {}, 100},
        {QStringLiteral("NOME_FOR"), QStringLiteral("FORNECEDOR/FABRICANTE"), {}, 180},
        {QStringLiteral("PV_PRAZO_PROD"), QStringLiteral("A PRAZO"), QStringLiteral("#,##0.00"), 80},
        {QStringLiteral("PV_VISTA_PROD"), QStringLiteral("A VISTA"), QStringLiteral("#,##0.00"), 80},
        {QStringLiteral("CUST_PROD"), QStringLiteral("CUSTO"), QStringLiteral("#,##0.00"), 80, {}, false},
        {QStringLiteral("ESTOQ_PROD"), QStringLiteral("QTDE"), {}, 60},
        {QStringLiteral("PROMOCAO"), QStringLiteral("PROMOCAO"), QStringLiteral("#,##0.00"), 80},
    };
}

// Lets a function look at key presses before the watched widget does. When it returns true the key
// is swallowed, otherwise the event goes on to the widget. The parent owns the hook, so the two go
// together.
class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, std::function<bool(QKeyEvent*)> fn) : QObject(parent), fn_(std::move(fn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && fn_(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent*)> fn_;
};

} // namespace

TForm_consprod::TForm_consprod(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_consprod"));
    setCaption(kSearchCaption);
    // The dataset comes before list_, which is built on it, and before buildWindow(), which binds
    // the grid's data source to it.
    CDS_PESQPROD = std::make_unique<db::ClientDataSet>();
    CDS_PESQPROD->setConnection(&DM->CONEX);
    CDS_PESQPROD->setReadOnly(true);
    list_ = std::make_unique<shell::search::SearchRows>(*CDS_PESQPROD, DM->CONEX);
    buildWindow();

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    // Escape hides the stock panel first and closes the window only when the panel is already
    // hidden; F2 closes the window either way.
    keys().map(Qt::Key_Escape, [this] {
        if (Panel_ajuste_inv->isHidden())
            close();
        else
            Panel_ajuste_inv->hide();
    });
    keys().map(Qt::Key_F3, [this] { selectMode(Mode::Name); });
    keys().map(Qt::Key_F4, [this] { selectMode(Mode::Code); });
    keys().map(Qt::Key_F5, [this] { selectMode(Mode::Barcode); });
    keys().map(Qt::Key_F6, [this] { selectMode(Mode::Supplier); });
    keys().map(Qt::Key_F7, [this] { selectMode(Mode::Reference); });
    keys().map(Qt::Key_F8, [this] { selectMode(Mode::ClassSub); });
    keys().map(Qt::Key_F9, btn_imprimir);
    keys().map(Qt::Key_F10, [this] { PesquisarClick(); });
    keys().map(Qt::Key_F11, [this] { trocaPreco(); });
    // Ctrl+F9 / Ctrl+F11 act alone: they neither print nor switch prices.
    keys().map(Qt::CTRL | Qt::Key_F9, [this] { abrirAjuste(); });
    keys().map(Qt::CTRL | Qt::Key_F11, [this] { trocaColuna(); });
}

TForm_consprod::~TForm_consprod() = default;

void TForm_consprod::buildWindow()
{
    auto* layout = new QVBoxLayout(this);

    auto* modes = new QGridLayout;
    auto* title = new QLabel(QStringLiteral("PESQUISAR POR..."), this);
    modes->addWidget(title, 0, 0, 1, 6);
    // Hidden switch: the list already reads only what the grid shows; the message is all that is left.
    ui::onDoubleClick(title, [] {
        ui::message(QStringLiteral("O sistema desativou a filtragem livre... máximo de dados a visualizar em tela será "
                                   "de 5000 registros. Esse método produz pesquisas mais rápidas"));
    });
    // The button is a reference to the member pointer, so one call creates the widget and sets the
    // member. Grid row 1 holds the buttons and row 2 their key hints.
    auto addMode = [&](QRadioButton*& button, const QString& caption, const QString& hint, int column) {
        button = new QRadioButton(caption, this);
        modes->addWidget(button, 1, column);
        modes->addWidget(new QLabel(hint, this), 2, column);
    };
    addMode(RD_PESQNOME, QStringLiteral("NOME"), QStringLiteral("(F3)"), 0);
    addMode(RD_PESQCODIGO, QStringLiteral("CÓDIGO"), QStringLiteral("(F4)"), 1);
    addMode(RD_PESQCODIGO_BAR, QStringLiteral("CÓDIGO DE BARRA"), QStringLiteral("(F5)"), 2);
    addMode(RD_PESQFORNEC, QStringLiteral("FABRICANTE/FORNECEDOR"), QStringLiteral("(F6)"), 3);
    addMode(RD_PESQREF, QStringLiteral("REFERÊNCIA"), QStringLiteral("(F7)"), 4);
    addMode(RD_PESQCLAS, QStringLiteral("Classe/Sub"), QStringLiteral("(F8)"), 5);
    RD_PESQNOME->setChecked(true);
    cmb_clas = new QComboBox(this);
    cmb_clas->addItems({QStringLiteral("CLASSE"), QStringLiteral("SUBCLASSE")});
    // A combo box selects its first entry when filled; -1 leaves both entries unselected until the
    // user chooses.
    cmb_clas->setCurrentIndex(-1);
    cmb_clas->setEnabled(false);
    modes->addWidget(cmb_clas, 1, 6);
    layout->addLayout(modes);

    auto* entry = new QHBoxLayout;
    LBL_TITCOD = new QLabel(QStringLiteral("Digite as inicias do NOME"), this);
    entry->addWidget(LBL_TITCOD);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(70);
    entry->addWidget(Edit1, 1);
    CMB_CLASS_PESQ = new QComboBox(this);
    CMB_CLASS_PESQ->setMinimumWidth(300);
    CMB_CLASS_PESQ->hide();
    entry->addWidget(CMB_CLASS_PESQ, 1);
    Pesquisar = new QPushButton(QStringLiteral("Mostrar Todos (F10)"), this);
    btn_imprimir = new QPushButton(QStringLiteral("Imprimir (F9 )"), this);
    entry->addWidget(Pesquisar);
    entry->addWidget(btn_imprimir);
    layout->addLayout(entry);

    auto* priceRow = new QHBoxLayout;
    LBL_MODOVENDA = new QLabel(QStringLiteral("PREÇO VAREJO"), this);
    priceRow->addWidget(LBL_MODOVENDA);
    priceRow->addWidget(new QLabel(QStringLiteral("[ F11-Muda Entre Preço Varejo/Atacado ]"), this));
    priceRow->addStretch();
    priceRow->addWidget(new QLabel(QStringLiteral("[ Clicando no Título das Colunas ORDENA ]"), this));
    layout->addLayout(priceRow);

    DS_PESQPROD = new ui::DataSource(CDS_PESQPROD.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_PESQPROD);
    DBGrid1->setRowSelect(true);
    DBGrid1->setTitleSort(true);
    DBGrid1->setColumns(listColumns());
    // Needs the columns already set, because it changes their fields by position.
    applyPriceColumns();
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::arrowKeyHint(this));
    UpDown2 = new QPushButton(QStringLiteral("<>"), this);
    UpDown2->setToolTip(QStringLiteral("Troca campo da Coluna Atual"));
    UpDown2->setAutoDefault(false);
    bottom->addWidget(UpDown2);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total de Itens:"), this));
    LBL_TOTAL = new QLabel(QStringLiteral("0"), this);
    bottom->addWidget(LBL_TOTAL);
    layout->addLayout(bottom);

    // A child of the window but in none of its layouts, so the panel floats over the list at the
    // place abrirAjuste() moves it to.
    Panel_ajuste_inv = new QFrame(this);
    Panel_ajuste_inv->setObjectName(QStringLiteral("Panel_ajuste_inv"));
    Panel_ajuste_inv->setFrameShape(QFrame::Box);
    Panel_ajuste_inv->setAutoFillBackground(true);
    auto* adjust = new QGridLayout(Panel_ajuste_inv);
    adjust->addWidget(new QLabel(QStringLiteral("Ajuste de Estoque Especial"), Panel_ajuste_inv), 0, 0, 1, 2);
    LBL_PROD = new QLabel(Panel_ajuste_inv);
    adjust->addWidget(LBL_PROD, 1, 0, 1, 2);
    adjust->addWidget(new QLabel(QStringLiteral("Estoque Atual.........:"), Panel_ajuste_inv), 2, 0);
    LBL_ESTOQATUAL = new QLabel(Panel_ajuste_inv);
    adjust->addWidget(LBL_ESTOQATUAL, 2, 1);
    adjust->addWidget(new QLabel(QStringLiteral("Novo Saldo:"), Panel_ajuste_inv), 3, 0);
    ed_novosaldo = new QLineEdit(Panel_ajuste_inv);
    ui::installNumericKeyFilter(ed_novosaldo);
    adjust->addWidget(ed_novosaldo, 3, 1);
    auto* closeAdjust = new QPushButton(QStringLiteral("X"), Panel_ajuste_inv);
    adjust->addWidget(closeAdjust, 0, 2);
    Panel_ajuste_inv->resize(300, 130);
    Panel_ajuste_inv->hide();

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Visualizar Cadastro desse Produto")), &QAction::triggered, this,
            [this] { DBGrid1DblClick(); });
    connect(PopupMenu1->addAction(QStringLiteral("Visualizar Foto ( Ampliada )")), &QAction::triggered, this,
            [this] { visualizarFoto(); });
    connect(PopupMenu1->addAction(QStringLiteral("Exportar para Excel")), &QAction::triggered, this,
            [this] { exportarExcel(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // Down moves from the text to the results; for other keys the hook returns false and the field
    // receives them.
    Edit1->installEventFilter(new KeyHook(Edit1, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down)
            return false;
        DBGrid1->setFocus();
        return true;
    }));
    keys().onEnter(Edit1, [this] { Edit1Enter(); });
    // editingFinished comes on Enter as well as on leaving the field. While the field still has
    // the focus, Enter belongs to Edit1Enter(), so only a real loss of focus runs Edit1Exit().
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (!Edit1->hasFocus())
            Edit1Exit();
    });
    const std::pair<QRadioButton*, Mode> buttons[] = {
        {RD_PESQNOME, Mode::Name},       {RD_PESQCODIGO, Mode::Code},   {RD_PESQCODIGO_BAR, Mode::Barcode},
        {RD_PESQFORNEC, Mode::Supplier}, {RD_PESQREF, Mode::Reference}, {RD_PESQCLAS, Mode::ClassSub}};
    // clicked is not emitted by setChecked(), so selectMode() can check a button without being
    // called again.
    for (const auto& [button, m] : buttons)
        connect(button, &QRadioButton::clicked, this, [this, m] { selectMode(m); });
    // activated is emitted for the user's choice only, so filling these boxes or resetting them to
    // -1 starts no search.
    connect(cmb_clas, &QComboBox::activated, this, [this] { cmb_clasSelect(); });
    connect(CMB_CLASS_PESQ, &QComboBox::activated, this, [this] { CMB_CLASS_PESQSelect(); });
    keys().enterGoesTo(cmb_clas, CMB_CLASS_PESQ);
    keys().enterGoesTo(CMB_CLASS_PESQ, DBGrid1);
    connect(Pesquisar, &QPushButton::clicked, this, [this] { PesquisarClick(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
    ui::ignoreCtrlDelete(DBGrid1);
    keys().onEnter(ed_novosaldo, [this] { ed_novosaldoEnter(); });
    connect(closeAdjust, &QPushButton::clicked, Panel_ajuste_inv, &QWidget::hide);
    connect(btn_imprimir, &QPushButton::clicked, this, [this] { btn_imprimirClick(); });
    connect(UpDown2, &QPushButton::clicked, this, [this] { UpDown2Click(); });
    resize(1000, 600);
}

// --- showing ----------------------------------------------------------------------

void TForm_consprod::formShow()
{
    if (mode() == Mode::Name)
        LBL_TITCOD->setText(QStringLiteral("Digite as inicias do NOME"));
    // While the class box stands in its place Edit1 is hidden, and the focus is left where it is.
    if (Edit1->isVisible())
        Edit1->setFocus();
}

void TForm_consprod::formClose()
{
    Panel_ajuste_inv->hide();
    // Removes one override cursor if a wait cursor is still set; with none set the call does
    // nothing.
    QApplication::restoreOverrideCursor();
}

// Name is also the answer when no button is checked, a state PesquisarClick() can leave behind.
// Code that must tell the two apart has to read RD_PESQNOME itself, as ed_novosaldoEnter() does.
Mode TForm_consprod::mode() const
{
    if (RD_PESQCODIGO->isChecked())
        return Mode::Code;
    if (RD_PESQCODIGO_BAR->isChecked())
        return Mode::Barcode;
    if (RD_PESQFORNEC->isChecked())
        return Mode::Supplier;
    if (RD_PESQREF->isChecked())
        return Mode::Reference;
    if (RD_PESQCLAS->isChecked())
        return Mode::ClassSub;
    return Mode::Name;
}

// Called from the function keys as well as the radio buttons, so it checks the button itself.
// ClassSub only enables cmb_clas and waits: cmb_clasSelect() swaps the text field for the class
// box once a kind is chosen. Name, Code, Barcode and Supplier bring Edit1 back, disable cmb_clas
// and put the cursor in the field.
void TForm_consprod::selectMode(Mode m)
{
    const std::pair<Mode, QRadioButton*> buttons[] = {
        {Mode::Name, RD_PESQNOME},       {Mode::Code, RD_PESQCODIGO},   {Mode::Barcode, RD_PESQCODIGO_BAR},
        {Mode::Supplier, RD_PESQFORNEC}, {Mode::Reference, RD_PESQREF}, {Mode::ClassSub, RD_PESQCLAS}};
    for (const auto& [bm, button] : buttons)
        if (bm == m)
            button->setChecked(true);
    if (m == Mode::Reference)
        return;
    if (m == Mode::ClassSub) {
        cmb_clas->setEnabled(true);
        cmb_clas->setFocus();
        return;
    }
    const QString red = QStringLiteral("color: red;");
    switch (m) {
    case Mode::Code:
        LBL_TITCOD->setText(QStringLiteral("Digite o CÓDIGO e pressione ENTER"));
        LBL_TITCOD->setStyleSheet(red);
        break;
    case Mode::Barcode:
        LBL_TITCOD->setText(QStringLiteral("Passe o Leitor na Etiqueta de Barras"));
        LBL_TITCOD->setStyleSheet(red);
        break;
    case Mode::Supplier:
        LBL_TITCOD->setText(QStringLiteral("Digite as inicias do Fornecedor/Fabricante"));
        LBL_TITCOD->setStyleSheet(red);
        break;
    // Only Name arrives here, as Reference and ClassSub have returned above. It also takes back
    // the red left by another mode and the class choice.
    default:
        LBL_TITCOD->setText(QStringLiteral("Digite as inicias do NOME"));
        LBL_TITCOD->setStyleSheet(QString());
        cmb_clas->setCurrentIndex(-1);
        break;
    }
    cmb_clas->setEnabled(false);
    CMB_CLASS_PESQ->hide();
    Edit1->show();
    Edit1->setFocus();
}

// --- the list ---------------------------------------------------------------------

void TForm_consprod::closeList()
{
    list_->close();
}

// The select and its count share one parameter, so both texts have to use the given name.
// Exceptions pass to the callers, which close the list so that no failed result stays on screen.
void TForm_consprod::openList(const product_search::Statement& statement, const QVariant& value, const QString& name)
{
    const qint64 total = list_->open(statement.select, statement.count, name, value);
    LBL_TOTAL->setText(QString::number(total));
}

// Searches while the user types. Barcode leaves at once and keeps the present list, since
// Edit1Exit() looks the code up when the field is left. In Code mode a change only closes the
// list, whose row would no longer match the text, and Edit1Enter() does the lookup. Blank text
// also leaves the list closed.
void TForm_consprod::Edit1Change()
{
    const Mode m = mode();
    if (m == Mode::Barcode)
        return;
    closeList();
    const QString text = Edit1->text();
    if (text.trimmed().isEmpty() || m == Mode::Code)
        return;
    // In class mode the typed text is a search of its own only while the field shows; a change
    // made with the field hidden is taken as a name.
    const Mode searched = (m == Mode::ClassSub && !Edit1->isVisible()) ? Mode::Name : m;
    try {
        // Upper case matches the UPPER() on the column side: typing "arr" binds "ARR", which finds
        // "Arroz" in a name search.
        openList(product_search::typedSearch(searched), text.toUpper(), QStringLiteral("PESQUISA"));
    } catch (const std::exception& e) {
        closeList();
        if (m != Mode::Supplier)
            shell::showSearchError(e);
    }
}

// In the typing modes the rows are already there from Edit1Change(), so Enter goes straight to the
// list. Code has no rows yet and runs its lookup here before doing the same.
void TForm_consprod::Edit1Enter()
{
    const Mode m = mode();
    if (m == Mode::Barcode) {
        DBGrid1->setFocus(); // leaving the field runs the lookup
        return;
    }
    if (m != Mode::Code) {
        DBGrid1->pickOnlyRowOrFocus();
        return;
    }
    closeList();
    const QString text = Edit1->text().trimmed().toUpper();
    if (text.isEmpty())
        return;
    bool isNumber = false;
    // The code is bound as a number, so leading zeros do not matter: "00042" looks up 42. "42A" is
    // refused and the list stays closed.
    const qlonglong code = text.toLongLong(&isNumber);
    if (!isNumber)
        return; // a code that is no number finds nothing
    try {
        ui::WaitCursor wait;
        openList(product_search::codeSearch(), code, QStringLiteral("COD"));
    } catch (const std::exception&) {
        closeList();
        return;
    }
    if (CDS_PESQPROD->isEmpty())
        ui::message(QStringLiteral("Produto não encontrado com esse código"));
    else
        DBGrid1->pickOnlyRowOrFocus();
}

// Runs when the field loses the focus, which is also how Enter gets here in Barcode mode, because
// Edit1Enter() moves the focus to the grid. The mode test keeps the results of the other searches
// when the user tabs away.
void TForm_consprod::Edit1Exit()
{
    if (mode() != Mode::Barcode)
        return;
    closeList();
    const QString text = Edit1->text().trimmed().toUpper();
    if (text.isEmpty())
        return;
    try {
        openList(product_search::barcodeSearch(), text, QStringLiteral("PESQUISA"));
    } catch (const std::exception& e) {
        closeList();
        shell::showSearchError(e);
        return;
    }
    if (CDS_PESQPROD->isEmpty()) {
        ui::message(QStringLiteral("NÃO existe Produto cadastrado com esse Código de Barras"));
        // Back to the field, so the next label can be read without a click.
        Edit1->setFocus();
    }
}

// Swaps the text field for the box of classes or subclasses and loads it. Index 1 is SUBCLASSE,
// following the order in which buildWindow() adds the two entries.
void TForm_consprod::cmb_clasSelect()
{
    const bool subclass = cmb_clas->currentIndex() == 1;
    Edit1->hide();
    CMB_CLASS_PESQ->show();
    LBL_TITCOD->setText(subclass ? QStringLiteral("ESCOLHA A SUBCLASSE:") : QStringLiteral("ESCOLHA A CLASSE:"));
    CMB_CLASS_PESQ->clear();
    try {
        db::SqlQuery items(DM->CONEX, product_search::classItems(subclass));
        items.open();
        while (!items.eof()) {
            // Builds the form that product_search::itemCode() splits later. The code is trimmed
            // for its sake: "7 " and "LIMPEZA" give "7-LIMPEZA", and the search then receives "7"
            // without the trailing space.
            CMB_CLASS_PESQ->addItem(items.field(0).asString().trimmed() + u'-' + items.field(1).asString());
            items.next();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Adding items selects the first one although no search has run for it, so the choice is
    // cleared.
    CMB_CLASS_PESQ->setCurrentIndex(-1);
    cmb_clas->setFocus();
}

// Serves a choice in the box and also ed_novosaldoEnter(), which calls it to reload the rows after
// a stock change. Without a selected item there is no code to search for, so the list is left as
// it is.
void TForm_consprod::CMB_CLASS_PESQSelect()
{
    if (mode() != Mode::ClassSub || CMB_CLASS_PESQ->currentIndex() < 0)
        return;
    lastItem_ = CMB_CLASS_PESQ->currentText();
    try {
        openList(product_search::classSearch(cmb_clas->currentIndex() == 1), product_search::itemCode(lastItem_),
                 QStringLiteral("PESQUISA"));
    } catch (const std::exception& e) {
        closeList();
        shell::showError(e);
    }
}

// Lists the products without a search text. Name, Code, Barcode and ClassSub are unchecked, after
// which mode() answers Name and typing in Edit1 searches by name again; Supplier and Reference
// stay checked.
void TForm_consprod::PesquisarClick()
{
    ui::WaitCursor wait;
    for (QRadioButton* button : {RD_PESQNOME, RD_PESQCODIGO, RD_PESQCODIGO_BAR, RD_PESQCLAS}) {
        if (button->isChecked()) {
            // Qt does not let the checked button of an exclusive group be unchecked, so the
            // exclusivity is lifted for that call and restored after it.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    try {
        // showAll() has no parameter, hence the empty value and name.
        openList(product_search::showAll(), {}, {});
    } catch (const std::exception& e) {
        closeList();
        shell::showError(e);
    }
}

// --- prices and columns -----------------------------------------------------------

void TForm_consprod::applyPriceColumns()
{
    // Each row already carries the retail and the wholesale prices, so a switch only points the
    // columns at other fields and needs no new query.
    DBGrid1->setColumnField(4, atacado_ ? QStringLiteral("PV_PRAZOAT_PROD") : QStringLiteral("PV_PRAZO_PROD"));
    DBGrid1->setColumnField(5, atacado_ ? QStringLiteral("PV_VISTAAT_PROD") : QStringLiteral("PV_VISTA_PROD"));
    DBGrid1->setColumnField(8, atacado_ ? QStringLiteral("PROMOCAOAT") : QStringLiteral("PROMOCAO"));
    // The styler reads atacado_ when a cell is drawn, so it follows later switches. The update()
    // below asks for the visible cells to be drawn again.
    DBGrid1->setCellStyler([this](const ui::CellContext& cell, ui::CellStyle& style) {
        if (atacado_ && (cell.column() == 4 || cell.column() == 5))
            style.foreground = QColor(Qt::red);
    });
    DBGrid1->viewport()->update();
}

void TForm_consprod::trocaPreco()
{
    atacado_ = !atacado_;
    LBL_MODOVENDA->setText(atacado_ ? QStringLiteral("PREÇO ATACADO") : QStringLiteral("PREÇO VAREJO"));
    LBL_MODOVENDA->setStyleSheet(atacado_ ? QStringLiteral("color: red;") : QString());
    applyPriceColumns();
}

// The supplier (column 3) and the "A VISTA" price (column 5) take turns. With both visible, the
// first call hides the supplier and keeps the price; the next shows the supplier and hides the
// price.
void TForm_consprod::trocaColuna()
{
    if (!CDS_PESQPROD->isActive())
        return;
    const bool supplierShown = DBGrid1->columns().at(3).visible;
    DBGrid1->setColumnVisible(3, !supplierShown);
    DBGrid1->setColumnVisible(5, supplierShown);
}

// fantasia_ chooses between NOME_FOR and NOME_FAN for column 3, title included.
// btn_imprimirClick() passes the same flag to the report.
void TForm_consprod::UpDown2Click()
{
    fantasia_ = !fantasia_;
    DBGrid1->setColumnField(3, fantasia_ ? QStringLiteral("NOME_FAN") : QStringLiteral("NOME_FOR"),
                            fantasia_ ? QStringLiteral("FORNECEDOR(Fantasia)")
                                      : QStringLiteral("FORNECEDOR/FABRICANTE"));
}

void TForm_consprod::btn_imprimirClick()
{
    if (!CDS_PESQPROD->isActive())
        return;
    try {
        ui::WaitCursor wait;
        TRel_pesquisa_prod rel(*CDS_PESQPROD, fantasia_);
        // Has to be set before QRP_PESQUISA is moved out of rel on the next line.
        rel.QRL_EMPRESA_IMPRI_PESQ->setCaption(shell::company().nome_fant_emp);
        registers::imprimirRelatorio(std::move(rel.QRP_PESQUISA), QStringLiteral("Relatório de Pesquisa de Produtos"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- the pick ---------------------------------------------------------------------

void TForm_consprod::DBGrid1DblClick()
{
    if (!CDS_PESQPROD->isActive() || CDS_PESQPROD->isEmpty())
        return;
    // Copies the row into plain values under upper-case field names, so the delivery below does
    // not depend on the dataset or its cursor.
    QHash<QString, QString> values;
    for (int i = 0; i < CDS_PESQPROD->fieldCount(); ++i)
        values.insert(CDS_PESQPROD->field(i)->name().toUpper(), CDS_PESQPROD->field(i)->asString());
    const shell::pick::PickedRow row(std::move(values));
    // Decides where the pick goes. A caller tag gets the row delivered; PRODUTOS closes this
    // window and reloads DM->CDS_PRODUTOS; anything else, such as the cleared tag of the main
    // menu, opens the register from here and keeps the search open behind it.
    const QString tag = shell::session().pesq_tabela;
    try {
        if (product_search::isCallerTag(tag)) {
            // The point of sale looks the product up itself once this window is gone.
            if (tag == product_search::tag::PDV)
                close();
            shell::pick::deliver(shell::pick::Tag{tag, {}}, row);
            close();
            return;
        }
        const shell::Session& s = shell::session();
        // Either flag at 1 is enough. Picks for asking windows have returned above, so this check
        // covers only the ways into the register.
        if (s.ac_cadprod != 1 && s.aut_acesso != 1) {
            shell::showWarning(
                QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
            return;
        }
        const int code = row.value(QStringLiteral("COD_PROD")).toInt();
        if (tag == product_search::tag::PRODUTOS) {
            close();
            abrirCadastro(code, false);
        } else {
            abrirCadastro(code, true);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Loads the picked product with the codes up to 100 above it, then shows the register if asked.
// Picking 250 reads 250 to 350; the statement orders by code, so first() lands on 250.
void TForm_consprod::abrirCadastro(int code, bool showRegister)
{
    {
        // The inner block ends the wait cursor as soon as the rows are loaded, before the modal
        // window opens.
        ui::WaitCursor wait;
        db::ClientDataSet& produtos = *DM->CDS_PRODUTOS;
        produtos.close();
        produtos.setCommandText(product_search::registerRange());
        produtos.setParam(QStringLiteral("DE"), code);
        produtos.setParam(QStringLiteral("ATE"), code + 100);
        produtos.open();
    }
    if (!showRegister)
        return;
    auto window = std::make_unique<TForm_produtos>();
    window->localizarDesativado = true;
    DM->CDS_PRODUTOS->first();
    ui::showModal(window.get());
    // The register window is destroyed before the focus goes back to the search field.
    window.reset();
    Edit1->setFocus();
}

// --- special stock adjustment -----------------------------------------------------

void TForm_consprod::abrirAjuste()
{
    // The adjustment works on the current row, so there has to be one.
    if (!CDS_PESQPROD->isActive() || CDS_PESQPROD->isEmpty())
        return;
    Panel_ajuste_inv->move(380, 213);
    Panel_ajuste_inv->raise();
    Panel_ajuste_inv->show();
    ed_novosaldo->clear();
    ajusteCod_ = CDS_PESQPROD->fieldByName(QStringLiteral("COD_PROD"))->value();
    LBL_ESTOQATUAL->setText(CDS_PESQPROD->fieldByName(QStringLiteral("ESTOQ_PROD"))->asString());
    // Pads the code to five digits: 42 and ARROZ give "00042-ARROZ".
    LBL_PROD->setText(QStringLiteral("%1-%2")
                          .arg(CDS_PESQPROD->fieldByName(QStringLiteral("COD_PROD"))->asInteger(), 5, 10, QChar(u'0'))
                          .arg(CDS_PESQPROD->fieldByName(QStringLiteral("NOME_PROD"))->asString()));
    ed_novosaldo->setFocus();
}

// Handles Enter in the new balance field. A blank closes the panel and changes nothing; a missing
// permission or an unreadable amount gives a warning and leaves the panel open for another try.
// The amount replaces the stock and is not added to it: entering 8 over a stock of 5 stores 8.
void TForm_consprod::ed_novosaldoEnter()
{
    if (ed_novosaldo->text().trimmed().isEmpty()) {
        Panel_ajuste_inv->hide();
        return;
    }
    if (shell::session().alt_sld_estoq == 0) {
        shell::showWarning(
            QStringLiteral("O Acesso a esta Função não está sendo permitido em seu Cadastro de operador!"));
        return;
    }
    bool ok = false;
    const double balance = base::parseAmount(ed_novosaldo->text(), &ok);
    if (!ok) {
        shell::showWarning(QStringLiteral("Valor inválido!"));
        return;
    }
    Panel_ajuste_inv->hide();
    // The list may have moved while the panel was open.
    const QVariant code = ajusteCod_;
    try {
        db::SqlQuery update(DM->CONEX, product_search::stockUpdate);
        update.setDouble(QStringLiteral("ESTOQ_PROD"), balance);
        update.setParam(QStringLiteral("COD_PROD"), code);
        update.execute();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // The rows on screen still hold the old quantity, so the search is run again in the way its
    // mode requires.
    const Mode m = mode();
    if (m == Mode::Name || m == Mode::Supplier) {
        Edit1Change();
        // Edit1Change() leaves the list closed when the text is blank, and then there is nothing
        // to locate in. Otherwise the cursor returns to the adjusted product, whose place was lost
        // when the list was reopened.
        if (CDS_PESQPROD->isActive())
            CDS_PESQPROD->locate(QStringLiteral("COD_PROD"), code);
        Edit1->setFocus();
    } else if (m == Mode::Code) {
        Edit1Enter();
        Edit1->setFocus();
    } else if (m == Mode::ClassSub && RD_PESQCLAS->isChecked()) {
        CMB_CLASS_PESQSelect();
    }
    // Looks at the buttons and not at m, because with none checked, as after PesquisarClick(), m
    // says Name. The full list is then loaded again and the cursor put back on the product.
    if (!RD_PESQNOME->isChecked() && !RD_PESQCODIGO->isChecked() && !RD_PESQCODIGO_BAR->isChecked()
        && !RD_PESQCLAS->isChecked()) {
        PesquisarClick();
        CDS_PESQPROD->locate(QStringLiteral("COD_PROD"), code);
    }
}

// --- photo and export -------------------------------------------------------------

void TForm_consprod::visualizarFoto()
{
    if (!CDS_PESQPROD->isActive() || CDS_PESQPROD->isEmpty())
        return;
    const QString stored = CDS_PESQPROD->fieldByName(QStringLiteral("FOTO_PROD"))->asString().trimmed();
    if (stored.isEmpty())
        return;
    const QString path = photo::resolveStored(stored);
    // Stays null when the file is missing or cannot be read; the photo window opens all the same.
    QImage image;
    if (QFileInfo::exists(path))
        image.load(path);
    auto window = std::make_unique<TForm_foto>(image, this);
    ui::showModal(window.get());
}

// Works from the grid's columns as they stand, so a switch to wholesale prices or trade names is
// passed on to the export. An empty path ends it before anything is written.
void TForm_consprod::exportarExcel()
{
    if (!CDS_PESQPROD->isActive())
        return;
    const QString path = ui::saveFile(QStringLiteral("Exportar para Excel"), QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    try {
        shell::exportGrid(DBGrid1->columns(), *CDS_PESQPROD, path, QStringLiteral("Pesquisa de Produtos - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
