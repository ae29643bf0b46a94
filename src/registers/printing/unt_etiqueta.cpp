/*
 * Lets the user choose a sheet model and a set of products, suppliers or handed-over customers,
 * then prepares the labels and sends them to a report. Combo box captions steer the flow: the type
 * decides which searches are offered, the search decides which range panel shows, and imprimir
 * reads them all back. imprimir expects CDS_ETI to be filtered to the chosen model, which
 * CB_MODELOSelect does. A panel laid over the same window edits the models through a different
 * data set, DM->CDS_ETIQUETAS, so the model list is read again when the panel is left.
 */
#include "registers/printing/unt_etiqueta.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/printing/unt_rel_etiquetas.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These captions double as values: the handlers compare currentText() with them to decide what to
// do, so the text put in the combo boxes and the text tested must come from the same constant. The
// word FORNECEDOR tested in filtrar_dados is looked for in an SQL statement and is unrelated to
// kFornecedores.
const QString kProdutos = QStringLiteral("PRODUTOS");
const QString kFornecedores = QStringLiteral("FONERCEDORES");
const QString kClientes = QStringLiteral("Clientes...");
const QString kCodigo = QStringLiteral("Código");
const QString kData = QStringLiteral("Data Cadastro");
const QString kTodos = QStringLiteral("Mostrar Todos");
const QString kComBarras = QStringLiteral("Com Código de Barras");

// Only configures the data set; nothing is read until a caller opens it.
std::unique_ptr<db::ClientDataSet> makeList(const QString& sql)
{
    auto rows = std::make_unique<db::ClientDataSet>();
    rows->setConnection(&DM->CONEX);
    rows->setPacketRecords(-1);
    rows->setCommandText(sql);
    return rows;
}

QString decimalText(double value)
{
    return value == 0 ? QString() : base::floatToStr(value);
}

} // namespace

// The three data sets get their statements here but stay closed: CDS_ETI opens in loadModels when
// the form is shown, CDS_FILTRO in filtrar_dados, which first replaces the statement given here,
// and CDS_TEMP in imprimir once the labels are prepared.
TForm_etiquetas::TForm_etiquetas(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_etiquetas"));
    setCaption(QStringLiteral("GERAÇÃO DE ETIQUETAS"));
    CDS_ETI = makeList(QStringLiteral("select * from ETIQUETAS"));
    CDS_FILTRO = makeList(QStringLiteral("select * from produtos"));
    CDS_TEMP = makeList(labels::tempStatement());
    buildWindow();
    buildEditor();
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

// Defined here and not in the header, because destroying the unique_ptr members needs the complete
// db::ClientDataSet type, which the header only forward-declares.
TForm_etiquetas::~TForm_etiquetas() = default;

void TForm_etiquetas::say(const QString& text)
{
    ui::message(text, shell::identity::caption, ui::Icon::Information);
}

void TForm_etiquetas::buildWindow()
{
    CB_TIPO = new QComboBox(this);
    CB_TIPO->addItems({kProdutos, kFornecedores, kClientes});
    // No type is chosen at the start; imprimir recognises this by the empty currentText().
    CB_TIPO->setCurrentIndex(-1);
    CB_MODELO = new QComboBox(this);
    CB_MODELO->setMinimumWidth(220);
    ED_POSICAO = new QLineEdit(QStringLiteral("0"), this);
    ED_POSICAO->setMaximumWidth(60);
    ui::installNumericKeyFilter(ED_POSICAO);
    CB_PESQUISA = new QComboBox(this);
    CB_PESQUISA->setMinimumWidth(160);

    Panel_codigo = new QFrame(this);
    ED_COD1 = new QLineEdit(QStringLiteral("1"), Panel_codigo);
    ED_COD2 = new QLineEdit(QStringLiteral("30"), Panel_codigo);
    ui::installNumericKeyFilter(ED_COD1);
    ui::installNumericKeyFilter(ED_COD2);
    auto* codes = new QHBoxLayout(Panel_codigo);
    codes->addWidget(new QLabel(QStringLiteral("ENTRE:"), Panel_codigo));
    codes->addWidget(ED_COD1);
    codes->addWidget(new QLabel(QStringLiteral("E"), Panel_codigo));
    codes->addWidget(ED_COD2);
    Panel_data = new QFrame(this);
    DateEdit1 = new ui::DateEdit(Panel_data);
    DateEdit2 = new ui::DateEdit(Panel_data);
    auto* dates = new QHBoxLayout(Panel_data);
    dates->addWidget(new QLabel(QStringLiteral("Entre"), Panel_data));
    dates->addWidget(DateEdit1);
    dates->addWidget(new QLabel(QStringLiteral("E"), Panel_data));
    dates->addWidget(DateEdit2);
    Panel_barras = new QFrame(this);
    CB_BARRAS = new QComboBox(Panel_barras);
    CB_BARRAS->addItems({QStringLiteral("Sem Código de Barras"), kComBarras});
    auto* bars = new QHBoxLayout(Panel_barras);
    bars->addWidget(new QLabel(QStringLiteral("Usar modelo....:"), Panel_barras));
    bars->addWidget(CB_BARRAS);
    // The range panels start hidden; CB_PESQUISASelect shows the one that fits the chosen search.
    for (QFrame* panel : {Panel_codigo, Panel_data, Panel_barras})
        panel->hide();
    CHK_ESTOQUE = new QCheckBox(QStringLiteral("1 Etiqueta por produto do estoque"), this);
    CHK_PRECO = new QCheckBox(QStringLiteral("Incluir Preço."), this);
    LBL_CLIENTES =
        new QLabel(QStringLiteral("Etiquetas para clientes... Vá ao menu RELATÓRIOS/GERAR CARTAS COMERCIAIS"), this);
    LBL_CLIENTES->hide();
    ProgressBar1 = new QProgressBar(this);
    Panel_cliente = new QFrame(this);
    Panel_cliente->setFrameShape(QFrame::Box);
    auto* customerText = new QLabel(QStringLiteral("ETIQUETAS\nPARA\nCLIENTES"), Panel_cliente);
    QFont big = customerText->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    customerText->setFont(big);
    customerText->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(Panel_cliente))->addWidget(customerText);
    Panel_cliente->hide();
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("Preparar/Imprimir"), this);
    BTN_EDITAR = new QPushButton(QStringLiteral("Editar"), this);

    auto* grid = new QGridLayout;
    // The caption uses row as it stands and the field beside it advances it, so both land on the
    // same grid line. Keep that order when adding a pair.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Gerar etiquetas de:"), this), row, 0);
    grid->addWidget(CB_TIPO, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Modelo de etiqueta"), this), row, 0);
    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget(CB_MODELO);
    modelRow->addWidget(BTN_EDITAR);
    modelRow->addStretch();
    grid->addLayout(modelRow, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Imprimir Etiqueta a partir da posição:"), this), row, 0);
    grid->addWidget(ED_POSICAO, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pesquisar Por.:"), this), row, 0);
    grid->addWidget(CB_PESQUISA, row++, 1);
    grid->addWidget(Panel_codigo, row++, 0, 1, 2);
    grid->addWidget(Panel_data, row++, 0, 1, 2);
    grid->addWidget(Panel_barras, row++, 0, 1, 2);
    grid->addWidget(CHK_ESTOQUE, row++, 0, 1, 2);
    grid->addWidget(CHK_PRECO, row++, 0, 1, 2);
    grid->addWidget(LBL_CLIENTES, row++, 0, 1, 2);
    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(Panel_cliente);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(ProgressBar1);
    main->addWidget(BTN_IMPRIMIR);
    resize(640, 460);

    // activated fires only when the user picks an item. loadModels and CB_TIPOSelect can therefore
    // clear, fill and reset these boxes from code without running the handlers.
    connect(CB_TIPO, &QComboBox::activated, this, [this] { CB_TIPOSelect(); });
    connect(CB_MODELO, &QComboBox::activated, this, [this] { CB_MODELOSelect(); });
    connect(CB_PESQUISA, &QComboBox::activated, this, [this] { CB_PESQUISASelect(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(BTN_EDITAR, &QPushButton::clicked, this, [this] { editar(); });
}

void TForm_etiquetas::buildEditor()
{
    Panel_editor = new QFrame(this);
    Panel_editor->setFrameShape(QFrame::Box);
    // The panel is laid over the main controls, so it has to paint its own background or they
    // would show through.
    Panel_editor->setAutoFillBackground(true);
    LBL_CODIGO = new QLabel(Panel_editor);
    ED_NOME = new QLineEdit(Panel_editor);
    ED_NOME->setMaxLength(50);
    CB_COLUNAS = new QComboBox(Panel_editor);
    CB_COLUNAS->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    CB_FONTE = new QComboBox(Panel_editor);
    // The font sizes offered are each one from 8 to 16, then 18 to 30 in steps of two.
    // showModelInEditor looks a stored size up in this list, so a size missing from it, such as
    // 17, appears as no choice.
    for (int size = 8; size <= 16; ++size)
        CB_FONTE->addItem(QString::number(size));
    for (int size : {18, 20, 22, 24, 26, 28, 30})
        CB_FONTE->addItem(QString::number(size));
    const auto numeric = [this] {
        auto* edit = new QLineEdit(Panel_editor);
        ui::installNumericKeyFilter(edit);
        edit->setMaximumWidth(80);
        return edit;
    };
    ED_ESPACO = numeric();
    ED_ALTURA = numeric();
    ED_LARGURA = numeric();
    ED_MESQ = numeric();
    ED_MDIR = numeric();
    ED_MSUP = numeric();
    ED_MINF = numeric();
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO"), Panel_editor);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), Panel_editor);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), Panel_editor);
    BTN_VOLTAR = new QPushButton(QStringLiteral("<< Voltar"), Panel_editor);

    auto* g = new QGridLayout(Panel_editor);
    // Each call fills two neighbouring grid columns, the caption in c and the field in c + 1, so
    // pairs on the same row start at columns 0 and 2. The button row below spans all four.
    const auto put = [&](int r, int c, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, Panel_editor), r, c);
        g->addWidget(w, r, c + 1);
    };
    put(0, 0, QStringLiteral("Codigo:"), LBL_CODIGO);
    put(1, 0, QStringLiteral("Nome para Etiqueta"), ED_NOME);
    put(2, 0, QStringLiteral("Nº de Coluna"), CB_COLUNAS);
    put(2, 2, QStringLiteral("Espaços entre"), ED_ESPACO);
    put(3, 0, QStringLiteral("Altura..:"), ED_ALTURA);
    put(3, 2, QStringLiteral("Largura:"), ED_LARGURA);
    // each margin caption beside its own column's field
    put(4, 0, QStringLiteral("Esquerda.:"), ED_MESQ);
    put(4, 2, QStringLiteral("Direita......:"), ED_MDIR);
    put(5, 0, QStringLiteral("Superior:"), ED_MSUP);
    put(5, 2, QStringLiteral("Inferior..:"), ED_MINF);
    put(6, 0, QStringLiteral("Fonte:"), CB_FONTE);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_VOLTAR})
        buttons->addWidget(b);
    g->addLayout(buttons, 7, 0, 1, 4);
    g->setRowStretch(8, 1);
    Panel_editor->hide();

    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { novoOuCancelar(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { salvar(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { excluir(); });
    connect(BTN_VOLTAR, &QPushButton::clicked, this, [this] { voltar(); });
    // textEdited, like activated below, reports only what the user does. Filling the fields in
    // showModelInEditor does not enable the save button; the first keystroke does, and it disables
    // deletion at the same time.
    for (QLineEdit* e : {ED_NOME, ED_ESPACO, ED_ALTURA, ED_LARGURA, ED_MESQ, ED_MDIR, ED_MSUP, ED_MINF})
        connect(e, &QLineEdit::textEdited, this, [this] { ativa_btn(true, false); });
    for (QComboBox* c : {CB_COLUNAS, CB_FONTE})
        connect(c, &QComboBox::activated, this, [this] { ativa_btn(true, false); });
    ativa_btn(false, true);
}

void TForm_etiquetas::formShow()
{
    // Panel_editor belongs to no layout, so its size must be set by hand to cover the window.
    // editar does it again because the window may have been resized since.
    Panel_editor->setGeometry(rect());
    loadModels();
}

// Reads the models again and leaves none chosen, so the user has to pick one before printing. Runs
// when the form is shown and when the editor is left.
void TForm_etiquetas::loadModels()
{
    try {
        // CB_MODELOSelect leaves the data set filtered to one model; with the filter still on, the
        // loop below would list only that one.
        CDS_ETI->setFiltered(false);
        CDS_ETI->close();
        CDS_ETI->open();
        CB_MODELO->clear();
        for (CDS_ETI->first(); !CDS_ETI->eof(); CDS_ETI->next())
            CB_MODELO->addItem(CDS_ETI->fieldByName(QStringLiteral("NOME_ETI"))->asString());
        // Adding items to an empty combo box selects the first one. Without this reset a model
        // would appear chosen although CB_MODELOSelect had not filtered CDS_ETI for it.
        CB_MODELO->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Narrows CDS_ETI to the chosen name and stands on the first match, which is the row imprimir
// passes to modelFrom. If two models share a name, the first one is used.
void TForm_etiquetas::CB_MODELOSelect()
{
    // compares the field value: a quote in a model name cannot break it
    const QString name = CB_MODELO->currentText();
    // The name is captured by value because the predicate is kept by the data set and outlives
    // this call.
    CDS_ETI->setFilterPredicate(
        [name](db::ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("NOME_ETI"))->asString() == name; });
    CDS_ETI->setFiltered(true);
    CDS_ETI->first();
}

// Takes over the customer list and keeps it for imprimir. In this mode printing needs no type in
// CB_TIPO, but choosing products or suppliers there still prints those instead of the customers.
void TForm_etiquetas::setCustomerMode(std::vector<labels::Customer> customers)
{
    customerMode_ = true;
    customers_ = std::move(customers);
    Panel_cliente->show();
}

// Starts the search over for the new type: range panels hidden, search list rebuilt, nothing
// selected. Suppliers get no date search and no stock or price options; customers get only the
// hint, as their labels need customer mode.
void TForm_etiquetas::CB_TIPOSelect()
{
    for (QFrame* panel : {Panel_codigo, Panel_data, Panel_barras})
        panel->hide();
    LBL_CLIENTES->hide();
    CB_PESQUISA->clear();
    const QString kind = CB_TIPO->currentText();
    if (kind == kClientes) {
        LBL_CLIENTES->show();
    } else if (kind == kFornecedores) {
        CHK_ESTOQUE->hide();
        CHK_PRECO->hide();
        CB_PESQUISA->addItems({kCodigo, kTodos});
    } else {
        CHK_ESTOQUE->show();
        CHK_PRECO->show();
        CB_PESQUISA->addItems({kCodigo, kData, kTodos});
    }
    // The first item added was selected automatically. Resetting it keeps the box in step with the
    // hidden panels, and filtrar_dados reads the empty choice as Search::None.
    CB_PESQUISA->setCurrentIndex(-1);
}

void TForm_etiquetas::CB_PESQUISASelect()
{
    const QString search = CB_PESQUISA->currentText();
    const bool products = CB_TIPO->currentText() == kProdutos;
    Panel_codigo->setVisible(search == kCodigo);
    Panel_data->setVisible(search == kData);
    // The bar code choice concerns products only, and is offered just for the code and date
    // searches.
    Panel_barras->setVisible(products && (search == kCodigo || search == kData));
}

// Builds the statement from type and search, fills its range and opens CDS_FILTRO. Returns false,
// after telling the user, when the range is unusable; a failure to open reaches the catch in
// imprimir. An empty result still returns true, with a count of 0 in the message.
bool TForm_etiquetas::filtrar_dados()
{
    const labels::Kind kind = CB_TIPO->currentText() == kProdutos ? labels::Kind::Produtos : labels::Kind::Fornecedores;
    const QString choice = CB_PESQUISA->currentText();
    const labels::Search search = choice == kCodigo ? labels::Search::Codigo
        : choice == kData                           ? labels::Search::DataCadastro
        : choice == kTodos                          ? labels::Search::MostrarTodos
                                                    : labels::Search::None;
    CDS_FILTRO->close();
    QString sql = labels::selectionStatement(kind, search);
    if (search == labels::Search::None && !lastSelection_.isEmpty()
        && lastSelection_.contains(kind == labels::Kind::Produtos ? QStringLiteral("PRODUTOS")
                                                                  : QStringLiteral("FORNECEDOR"),
                                   Qt::CaseInsensitive))
        sql = lastSelection_;
    CDS_FILTRO->setCommandText(sql);
    if (search == labels::Search::Codigo) {
        // Both codes must be whole numbers: an empty box or one beyond the int range fails the
        // conversion and stops the print.
        bool ok1 = false, ok2 = false;
        const int from = ED_COD1->text().trimmed().toInt(&ok1);
        const int to = ED_COD2->text().trimmed().toInt(&ok2);
        if (!ok1 || !ok2) {
            say(QStringLiteral("Informe os códigos como números inteiros!"));
            return false;
        }
        CDS_FILTRO->setParam(QStringLiteral("DE"), from);
        CDS_FILTRO->setParam(QStringLiteral("ATE"), to);
    } else if (search == labels::Search::DataCadastro) {
        if (!DateEdit1->date().isValid() || !DateEdit2->date().isValid()) {
            say(QStringLiteral("Informe o Período!"));
            return false;
        }
        CDS_FILTRO->setParam(QStringLiteral("DE"), DateEdit1->date());
        CDS_FILTRO->setParam(QStringLiteral("ATE"), DateEdit2->date());
    } else if (search == labels::Search::MostrarTodos) {
        say(QStringLiteral(
            "Esse processo pode demorar para Filtrar caso exista uma imensa quantida de produtos cadastrados"));
    }
    {
        // The block ends the wait cursor before the count message below appears.
        ui::WaitCursor wait;
        CDS_FILTRO->open();
    }
    // Stored only after open() succeeded, so a rejected range or a failed query leaves the
    // previous statement available for reuse.
    lastSelection_ = sql;
    say(QStringLiteral("Foram filtrados ") + QString::number(CDS_FILTRO->recordCount())
        + QStringLiteral(" Registros para gerar as Etiquetas."));
    return true;
}

// Runs the whole print: checks the choices, collects the options, fills the label rows for
// customers, products or suppliers, then reopens CDS_TEMP and hands it to the report with the
// chosen model. Exceptions from any of these steps end in the error display.
void TForm_etiquetas::imprimir()
{
    if (CB_MODELO->currentIndex() < 0 || !CDS_ETI->isActive() || CDS_ETI->isEmpty()) {
        say(QStringLiteral("Favor, informe o modelo da Etiqueta!"));
        return;
    }
    const QString kind = CB_TIPO->currentText();
    if (!customerMode_) {
        if (kind.isEmpty()) {
            say(QStringLiteral("Escolha em Gerar etiquetas de: o tipo das Etiquetas!"));
            CB_TIPO->setFocus();
            return;
        }
        // Ends without a message: CB_TIPOSelect is already showing the label that points to the
        // business letters menu.
        if (kind == kClientes)
            return;
    }
    try {
        bool ok = true;
        const QString position = ED_POSICAO->text().trimmed();
        labels::Options options;
        // An empty position counts as 0 and leaves ok true; other text must convert to an integer,
        // so "3" gives 3 and "3a" is refused.
        options.startPosition = position.isEmpty() ? 0 : position.toInt(&ok);
        if (!ok) {
            say(QStringLiteral("Informe a posição como número inteiro!"));
            return;
        }
        options.onePerStockUnit = CHK_ESTOQUE->isChecked();
        options.includePrice = CHK_PRECO->isChecked();
        options.progress = [this](int done, int total) {
            // The maximum goes first because a progress bar ignores values outside its range: at
            // the default maximum of 100, step 150 of 250 would not be shown.
            ProgressBar1->setMaximum(total);
            ProgressBar1->setValue(done);
        };
        labels::Layout layout = labels::Layout::Cliente;
        // The customer list is used unless products or suppliers were picked explicitly, so an
        // empty type or Clientes... both lead here in customer mode.
        if (customerMode_ && kind != kProdutos && kind != kFornecedores) {
            ui::WaitCursor wait;
            labels::prepareCustomers(DM->CONEX, customers_, options);
        } else {
            // Called before the wait cursor is set, since it shows messages of its own.
            if (!filtrar_dados())
                return;
            ui::WaitCursor wait;
            if (kind == kProdutos) {
                labels::prepareProducts(DM->CONEX, *CDS_FILTRO, options);
                layout = CB_BARRAS->currentText() == kComBarras ? labels::Layout::Produto2 : labels::Layout::Produto1;
            } else {
                labels::prepareSuppliers(DM->CONEX, *CDS_FILTRO, options);
                layout = labels::Layout::Fornecedor;
            }
        }
        ProgressBar1->setValue(0);
        // Closed and opened again so that the report gets rows read after this preparation and not
        // those of an earlier print.
        CDS_TEMP->close();
        CDS_TEMP->open();
        TRel_Etiquetas rel(labels::modelFrom(*CDS_ETI), *CDS_TEMP);
        registers::imprimirRelatorio(rel.take(layout), QStringLiteral("Relatório de Etiquetas"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- model editor -------------------------------------------------------------

void TForm_etiquetas::ativa_btn(bool edit, bool browse)
{
    // The callers pass opposite values: either there are changes to save, or an unchanged model
    // that may be deleted.
    BTN_SALVAR->setEnabled(edit);
    BTN_EXCLUIR->setEnabled(browse);
}

// Copies the current row of DM->CDS_ETIQUETAS into the editor fields. When the set is closed or
// empty, or a new row is being inserted, it blanks them instead, so novoOuCancelar gets an empty
// form right after append().
void TForm_etiquetas::showModelInEditor()
{
    db::ClientDataSet& e = *DM->CDS_ETIQUETAS;
    const bool any = e.isActive() && !e.isEmpty() && e.state() != db::DataSetState::Insert;
    const auto num = [&](const char* f) { return any ? e.fieldByName(QLatin1String(f))->asFloat() : 0.0; };
    LBL_CODIGO->setText(any ? e.fieldByName(QStringLiteral("AUTCOD_ETI"))->asString() : QString());
    ED_NOME->setText(any ? e.fieldByName(QStringLiteral("NOME_ETI"))->asString() : QString());
    // The number is formatted without decimals when it is whole, so a stored 3.0 becomes "3" and
    // matches the list item.
    CB_COLUNAS->setCurrentText(any ? QString::number(num("COL_ETI")) : QString());
    // On a box that is not editable, setCurrentText changes nothing when no item matches, so the
    // empty text alone would leave the previous choice standing.
    if (!any)
        CB_COLUNAS->setCurrentIndex(-1);
    ED_ESPACO->setText(decimalText(num("ESP_ETI")));
    ED_ALTURA->setText(decimalText(num("ALT_ETI")));
    ED_LARGURA->setText(decimalText(num("LARG_ETI")));
    ED_MESQ->setText(decimalText(num("M_PAG_ESQ_ETI")));
    ED_MDIR->setText(decimalText(num("M_PAG_DIR_ETI")));
    ED_MSUP->setText(decimalText(num("M_PAG_SUP_ETI")));
    ED_MINF->setText(decimalText(num("M_PAG_INF_ETI")));
    // findText returns -1 for a size that is not in the list, which leaves the box empty; salvar
    // then insists on a choice.
    CB_FONTE->setCurrentIndex(any ? CB_FONTE->findText(QString::number(num("FONT_ETI"))) : -1);
}

// Opens the editor on the model picked in the main window, found by name regardless of case. If no
// name matches, it starts at the first row.
void TForm_etiquetas::editar()
{
    try {
        db::ClientDataSet& e = *DM->CDS_ETIQUETAS;
        if (!e.isActive())
            e.open();
        const QString name = CB_MODELO->currentText();
        e.first();
        while (!e.eof()
               && e.fieldByName(QStringLiteral("NOME_ETI"))->asString().compare(name, Qt::CaseInsensitive) != 0)
            e.next();
        if (e.eof())
            e.first();
        showModelInEditor();
        ativa_btn(false, true);
        Panel_editor->setGeometry(rect());
        Panel_editor->show();
        Panel_editor->raise();
    } catch (const std::exception& ex) {
        shell::showError(ex);
    }
}

// One button, two actions, and its caption is the state: &NOVO begins an insert, anything else
// cancels it. Whoever ends an insert must restore the caption, as salvar does, or the next click
// would cancel instead of creating.
void TForm_etiquetas::novoOuCancelar()
{
    db::ClientDataSet& e = *DM->CDS_ETIQUETAS;
    try {
        if (BTN_NOVO->text() == QStringLiteral("&NOVO")) {
            if (!e.isActive())
                e.open();
            e.append();
            showModelInEditor();
            ativa_btn(true, false);
            BTN_NOVO->setText(QStringLiteral("&Cancelar"));
            ED_NOME->setFocus();
        } else {
            // The insert has to be cancelled before the fields are refilled, because
            // showModelInEditor shows blanks while the state is Insert.
            e.cancel();
            e.cancelUpdates();
            showModelInEditor();
            ativa_btn(false, true);
            BTN_NOVO->setText(QStringLiteral("&NOVO"));
        }
    } catch (const std::exception& ex) {
        shell::showError(ex);
    }
}

// Writes the fields to the row begun by novoOuCancelar, or to the current row if no insert is
// open. The three required entries are checked before the data set is touched. If an exception
// occurs, the buttons and the caption stay as they were, since they are reset only at the end.
void TForm_etiquetas::salvar()
{
    if (CB_FONTE->currentText().trimmed().isEmpty()) {
        say(QStringLiteral("Favor informe o Tamanho da Fonte"));
        return;
    }
    if (ED_NOME->text().trimmed().isEmpty()) {
        say(QStringLiteral("Favor informe o Nome da Etiqueta"));
        return;
    }
    if (CB_COLUNAS->currentText().trimmed().isEmpty()) {
        say(QStringLiteral("Favor informe o Número de Colunas para a Etiquetas"));
        return;
    }
    db::ClientDataSet& e = *DM->CDS_ETIQUETAS;
    try {
        if (!e.isActive())
            e.open();
        // In Insert state the row already exists and is simply filled. Otherwise the current row
        // is edited, or one is appended when the table is empty and there is nothing to edit.
        if (e.state() != db::DataSetState::Insert) {
            if (e.isEmpty())
                e.append();
            else
                e.edit();
        }
        const QString name = ED_NOME->text().trimmed();
        e.fieldByName(QStringLiteral("NOME_ETI"))->setAsString(name);
        e.fieldByName(QStringLiteral("COL_ETI"))->setAsFloat(CB_COLUNAS->currentText().toDouble());
        e.fieldByName(QStringLiteral("ESP_ETI"))->setAsFloat(base::parseAmount(ED_ESPACO->text()));
        e.fieldByName(QStringLiteral("ALT_ETI"))->setAsFloat(base::parseAmount(ED_ALTURA->text()));
        e.fieldByName(QStringLiteral("LARG_ETI"))->setAsFloat(base::parseAmount(ED_LARGURA->text()));
        e.fieldByName(QStringLiteral("M_PAG_ESQ_ETI"))->setAsFloat(base::parseAmount(ED_MESQ->text()));
        e.fieldByName(QStringLiteral("M_PAG_DIR_ETI"))->setAsFloat(base::parseAmount(ED_MDIR->text()));
        e.fieldByName(QStringLiteral("M_PAG_SUP_ETI"))->setAsFloat(base::parseAmount(ED_MSUP->text()));
        e.fieldByName(QStringLiteral("M_PAG_INF_ETI"))->setAsFloat(base::parseAmount(ED_MINF->text()));
        e.fieldByName(QStringLiteral("FONT_ETI"))->setAsInteger(CB_FONTE->currentText().toInt());
        db::applyInTransaction(e);
        e.refresh();
        // The refresh may move the current row, so the saved model is looked up again by its name,
        // this time with exact case. Among equal names the first one is shown.
        e.first();
        while (!e.eof() && e.fieldByName(QStringLiteral("NOME_ETI"))->asString() != name)
            e.next();
        showModelInEditor();
        ativa_btn(false, true);
        BTN_NOVO->setText(QStringLiteral("&NOVO"));
        say(QStringLiteral("Dados da Etiqueta gravados com Sucesso!"));
    } catch (const std::exception& ex) {
        shell::showError(ex);
    }
}

// Deletes the current row of DM->CDS_ETIQUETAS once the user confirms. The fields are refilled
// afterwards even if the deletion failed, and go blank when the last model is gone.
void TForm_etiquetas::excluir()
{
    db::ClientDataSet& e = *DM->CDS_ETIQUETAS;
    if (!e.isActive() || e.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir essa Etiqueta?"), shell::identity::caption)) {
        say(QStringLiteral("Tentativa cancelada!"));
        return;
    }
    try {
        db::deleteInTransaction(e);
    } catch (const std::exception& ex) {
        shell::showError(ex);
    }
    showModelInEditor();
}

void TForm_etiquetas::voltar()
{
    // The editor worked on DM->CDS_ETIQUETAS, so CDS_ETI and the combo box know nothing of its
    // changes until they are loaded again. This also drops the model chosen before. Load errors
    // are caught inside loadModels, so the panel is hidden even then.
    loadModels();
    Panel_editor->hide();
}
