/*
 * Runs the product register window: controls bound to the data module's product dataset, cost and
 * price rules, stock adjustment, photo, bar code, lookups and the printed sheet. Handlers read and
 * write the current row and put it in edit mode first where needed. Typing in a cost or price
 * field is noted in typed_ and acted on when the field is left, so a value set by one rule does
 * not start another. Change marks, the stock delta and a waiting picture gather during an edit,
 * serve beforeSave() and afterSave(), and are dropped by afterCancel().
 */
#include "registers/products/unt_produtos.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/subscribe.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_value_edits.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/barcode/vrkdbbarcode.h"
#include "registers/common/usage_refusal.h"
#include "registers/common/window_doors.h"
#include "registers/products/product_photo.h"
#include "registers/products/product_prices.h"
#include "registers/products/product_sql.h"
#include "registers/products/unt_form_foto.h"
#include "registers/products/unt_form_trib.h"
#include "registers/products/unt_rel_ficha_prod.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_pesquisa.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kCloseRefusal =
    QStringLiteral("Favor, antes de Fechar...Salve ou Cancele os dados editados antes de Fechar");
// The search is looked up and opened under this one name: ativa_btn() enables BTN_LOCALIZAR only
// when an opener is registered for it, and BTN_LOCALIZARClick() opens it. With two different
// strings the button could be enabled for a window it does not open.
const QString kSearchOpener = QStringLiteral("Form_consprod");

// A reference to the data module's dataset, not a copy: a move, filter or edit made through it
// shows in everything else bound to that dataset. DM and CDS_PRODUTOS must exist before it is
// called.
db::ClientDataSet& produtos()
{
    return *DM->CDS_PRODUTOS;
}

// Object names follow the column, not the member: DB_CUSTO, bound to CUST_PROD, gets the name
// DB_CUST_PROD. A width of 0 sets no limit, so the edit can stretch with its layout cell, as the
// product name does.
ui::DBEdit* boundEdit(QWidget* parent, ui::DataSource* source, const char* column, int width = 0)
{
    auto* edit = new ui::DBEdit(parent);
    edit->bind(source, QString::fromLatin1(column));
    edit->setObjectName(QStringLiteral("DB_") + QString::fromLatin1(column));
    if (width > 0)
        edit->setMaximumWidth(width);
    return edit;
}

ui::DBDateEdit* boundDate(QWidget* parent, ui::DataSource* source, const char* column)
{
    auto* edit = new ui::DBDateEdit(parent);
    edit->bind(source, QString::fromLatin1(column));
    edit->setMaximumWidth(110);
    return edit;
}

// NoFocus keeps the cursor in the field beside the button, so the click itself does not take the
// focus away from that field. Auto-default is off so that Enter does not press the button when the
// window is a dialog.
QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMaximumWidth(30);
    return button;
}

// No row and a null maximum both give 0, so a caller that adds 1 starts at 1 on an empty table.
qint64 maxProductCode()
{
    db::SqlQuery query(DM->CONEX, product_sql::maxCode);
    query.open();
    return query.eof() || query.field(QStringLiteral("MAX_CODIGO")).isNull()
        ? 0
        : query.field(QStringLiteral("MAX_CODIGO")).asInt64();
}

QString fmt2(double v)
{
    return base::formatFloat(QStringLiteral("0.00"), v);
}

// The freight basis of the last product saved, for the next new one (whole run).
QString& rememberedFreightBasis()
{
    static QString basis;
    return basis;
}

} // namespace

// Closes before the statement is replaced, so the rows are read afresh. With a window built, the
// AfterOpen subscription from its constructor then refreshes the supplier name, the subclass list
// and the photo for the row shown.
void TForm_produtos::abrirProdutos()
{
    ui::WaitCursor wait;
    produtos().close();
    produtos().setCommandText(product_sql::registerStatement());
    produtos().open();
}

// The order matters. The two lookup lists must exist before buildWindow(), which hands them to the
// combo boxes; setRegister() takes the buttons and the navigator that buildWindow() creates; and
// wireReactions() hooks the edits made there.
TForm_produtos::TForm_produtos(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_produtos"));
    setCaption(QStringLiteral("QUIRANOVA - PRODUTOS"));
    classList_ = std::make_unique<db::ClientDataSet>();
    classList_->setConnection(&DM->CONEX);
    classList_->setCommandText(product_sql::classList);
    classList_->setPacketRecords(-1);
    classList_->setReadOnly(true);
    subclassList_ = std::make_unique<db::ClientDataSet>();
    subclassList_->setConnection(&DM->CONEX);
    subclassList_->setCommandText(product_sql::subclassList);
    subclassList_->setPacketRecords(-1);
    subclassList_->setReadOnly(true);
    buildWindow();
    setRegister(produtos(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
    setCloseRule(CloseRule::Refuse, kCloseRefusal);
    wireReactions();
    // One reaction serves three events, because moving, opening and cancelling can each put
    // another row or other values under the controls. The recordChanged connection below refreshes
    // the lookups alone and does not load the photo again.
    const auto rowShown = [this](db::ClientDataSet&) {
        refreshLookups();
        showPhoto();
    };
    subscriptions_.push_back(db::subscribe(produtos(), db::DataSetEvent::AfterScroll, rowShown));
    subscriptions_.push_back(db::subscribe(produtos(), db::DataSetEvent::AfterOpen, rowShown));
    subscriptions_.push_back(db::subscribe(produtos(), db::DataSetEvent::AfterCancel, rowShown));
    connect(DS_PRODUTOS, &ui::DataSource::recordChanged, this, [this] { refreshLookups(); });
    wireCopies();
    wireGradeAndComposition();
}

TForm_produtos::~TForm_produtos() = default;

// --- building -----------------------------------------------------------------

void TForm_produtos::buildWindow()
{
    // The data source comes first because the bound controls built below take it as their source.
    // The stock panel is built last and joins no layout: it floats over the window and is placed
    // by abrirPainelEstoque().
    DS_PRODUTOS = new ui::DataSource(DM->CDS_PRODUTOS.get(), this);

    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO(F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR(F5)"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_LOCALIZAR = new QPushButton(QStringLiteral("&LOCALIZAR (F7)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_DUPLICAR = new QPushButton(QStringLiteral("&DUPLICAR"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("&IMPRIMIR"), this);
    DBNavigator1 = new ui::DBNavigator(this);
    DBNavigator1->setDataSource(DS_PRODUTOS);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    for (QPushButton* b :
         {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_CANCELAR, BTN_DUPLICAR, BTN_IMPRIMIR}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });

    auto* top = new QHBoxLayout;
    top->addWidget(buildIdentity(), 1);
    top->addWidget(buildPhoto());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildCost());
    middle->addWidget(buildTabs(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    buildStockPanel();
    resize(1100, 680);
}

// The supplier name is a plain line edit without a binding: the product row holds only
// CODFOR_PROD, and refreshLookups() fills the name from a query. Class and subclass work
// differently, each with a code edit and a combo box bound to the same column, so either control
// can set the value.
QWidget* TForm_produtos::buildIdentity()
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    LBL_CODIGO = new QLabel(QStringLiteral("CÓDIGO"), box);
    DB_CODIGO = boundEdit(box, DS_PRODUTOS, "COD_PROD", 90);
    DB_CODIGO->setDisplayFormat(QStringLiteral("#000000"));
    DB_NOME = boundEdit(box, DS_PRODUTOS, "NOME_PROD");
    DB_NOME->setUpperCase(true);
    DB_NOME->setMaxLength(70);
    DB_REF = boundEdit(box, DS_PRODUTOS, "REF_PROD", 160);
    DB_REF->setUpperCase(true);
    DB_REF->setMaxLength(30);
    DB_DATAC = boundDate(box, DS_PRODUTOS, "DATAC_PROD");
    DB_CODFOR = boundEdit(box, DS_PRODUTOS, "CODFOR_PROD", 70);
    NomeFornecedor = new QLineEdit(box);
    NomeFornecedor->setReadOnly(true);
    NomeFornecedor->setFocusPolicy(Qt::NoFocus);
    IMG_PESQFOR = pictureButton(box, QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisar fabricante (F7)"));
    DB_CODCLASSE = boundEdit(box, DS_PRODUTOS, "CODCLASSE_PROD", 60);
    NomeClasse = new ui::DBLookupComboBox(box);
    NomeClasse->setListSource(classList_.get(), QStringLiteral("AUTCOD_CLA"), QStringLiteral("NOME_CLA"));
    NomeClasse->bind(DS_PRODUTOS, QStringLiteral("CODCLASSE_PROD"));
    DB_CODSUBCLA = boundEdit(box, DS_PRODUTOS, "CODSUBCLA_PROD", 60);
    DB_CODSUBCLA->setUpperCase(true);
    DB_CODSUBCLA->setMaxLength(3);
    NomeSubclass = new ui::DBLookupComboBox(box);
    NomeSubclass->setListSource(subclassList_.get(), QStringLiteral("COD_SUBCLA"), QStringLiteral("NOME_SUB"));
    NomeSubclass->bind(DS_PRODUTOS, QStringLiteral("CODSUBCLA_PROD"));
    // Class and subclass names (up to 30 characters) show whole, and the lists
    // keep their width whatever the record shows: the layout stays put.
    for (QComboBox* names : {static_cast<QComboBox*>(NomeClasse), static_cast<QComboBox*>(NomeSubclass)}) {
        names->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        names->setMinimumContentsLength(30);
    }
    DB_UND = new ui::DBComboBox(box);
    DB_UND->setItems({QString(), QStringLiteral("UN"), QStringLiteral("CX"), QStringLiteral("CJ"), QStringLiteral("KG"),
                      QStringLiteral("MT"), QStringLiteral("PÇ"), QStringLiteral("PCT"), QStringLiteral("UND")});
    DB_UND->bind(DS_PRODUTOS, QStringLiteral("UND_PROD"));
    DB_CODBARRA = boundEdit(box, DS_PRODUTOS, "CODBARRA_PROD", 150);
    BTN_GERAR = new QPushButton(QStringLiteral("Gerar"), box);
    BTN_GERAR->setAutoDefault(false);
    VrkDBBarcode1 = new TVrkDBBarcode(box);
    VrkDBBarcode1->setTipo(btCodeEAN13);
    VrkDBBarcode1->setDataSource(DS_PRODUTOS);
    VrkDBBarcode1->setDataField(QStringLiteral("CODBARRA_PROD"));
    // The picture fits the two rows beside the field: bars, then the digits.
    VrkDBBarcode1->setEsquerda(10);
    VrkDBBarcode1->setSuperior(2);
    VrkDBBarcode1->setAltura(34);
    VrkDBBarcode1->setLegenda(true);
    QFont digits = VrkDBBarcode1->font();
    digits.setPixelSize(11);
    VrkDBBarcode1->setLegendaFont(digits);
    VrkDBBarcode1->setFixedSize(10 + 95 + 10 + 10, 52); // margins and the 95 modules of an EAN-13
    DB_ATIVO = new ui::DBCheckBox(QStringLiteral("Produto Ativo"), box);
    DB_ATIVO->setValues(QStringLiteral("S"), QStringLiteral("N"));
    DB_ATIVO->bind(DS_PRODUTOS, QStringLiteral("USAR_PROD"));
    DB_ESTOQUE = boundEdit(box, DS_PRODUTOS, "ESTOQ_PROD", 90);
    // The stock changes only through the adjustment panel (or the grade).
    DB_ESTOQUE->setReadOnly(true);
    // A read-only edit still receives key presses. The filter sees them first, and eventFilter()
    // turns a digit, a comma or Backspace into opening the adjustment panel.
    DB_ESTOQUE->installEventFilter(this);
    IMG_ALTESTOQUE = pictureButton(box, QStyle::SP_BrowserReload, QStringLiteral("Alterar o Saldo de Estoque Atual"));
    DB_ESTOQMIN = boundEdit(box, DS_PRODUTOS, "ESTOQ_MIN_PROD", 90);
    LBL_VENC = new QLabel(QStringLiteral("Vencimento"), box);
    DB_VENC = boundDate(box, DS_PRODUTOS, "DATA_VENC_PROD");
    DB_DATAATUAL = boundDate(box, DS_PRODUTOS, "DATA_ATUAL_PC_PROD");
    // Both dates below are results, not input: touchPriceDate() sets DATA_ATUAL_PC_PROD, and
    // beforeSave() fills DATA_ULT_COMPRA_PROD for a new product.
    DB_DATAATUAL->setReadOnly(true);
    DB_DATAATUAL->setFocusPolicy(Qt::NoFocus);
    DB_DATACOMPRA = boundDate(box, DS_PRODUTOS, "DATA_ULT_COMPRA_PROD");
    DB_DATACOMPRA->setReadOnly(true);
    DB_DATACOMPRA->setFocusPolicy(Qt::NoFocus);

    const auto label = [box](const QString& text) { return new QLabel(text, box); };
    grid->addWidget(LBL_CODIGO, 0, 0);
    grid->addWidget(DB_CODIGO, 1, 0);
    grid->addWidget(label(QStringLiteral("NOME DO PRODUTO")), 0, 1, 1, 4);
    grid->addWidget(DB_NOME, 1, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("REFERÊNCIA")), 0, 5);
    grid->addWidget(DB_REF, 1, 5);
    grid->addWidget(label(QStringLiteral("Data de Cadastro")), 0, 6);
    grid->addWidget(DB_DATAC, 1, 6);

    grid->addWidget(label(QStringLiteral("FABRICANTE / CÓDIGO")), 2, 0, 1, 2);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(DB_CODFOR);
    supplier->addWidget(IMG_PESQFOR);
    supplier->addWidget(NomeFornecedor, 1);
    grid->addLayout(supplier, 3, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("Classe")), 2, 3);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(DB_CODCLASSE);
    classRow->addWidget(NomeClasse, 1);
    grid->addLayout(classRow, 3, 3, 1, 2);
    grid->addWidget(label(QStringLiteral("SubClasse")), 2, 5);
    auto* subRow = new QHBoxLayout;
    subRow->addWidget(DB_CODSUBCLA);
    subRow->addWidget(NomeSubclass, 1);
    grid->addLayout(subRow, 3, 5);
    grid->addWidget(label(QStringLiteral("Und")), 2, 6);
    grid->addWidget(DB_UND, 3, 6);

    grid->addWidget(label(QStringLiteral("Código de barras")), 4, 0, 1, 2);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(DB_CODBARRA);
    barRow->addWidget(BTN_GERAR);
    grid->addLayout(barRow, 5, 0, 1, 2);
    grid->addWidget(VrkDBBarcode1, 4, 2, 2, 1);
    grid->addWidget(label(QStringLiteral("Estoque Atual")), 4, 3);
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(DB_ESTOQUE);
    stockRow->addWidget(IMG_ALTESTOQUE);
    grid->addLayout(stockRow, 5, 3);
    grid->addWidget(label(QStringLiteral("Estoque Mínimo")), 4, 4);
    grid->addWidget(DB_ESTOQMIN, 5, 4);
    grid->addWidget(LBL_VENC, 4, 5);
    grid->addWidget(DB_VENC, 5, 5);
    grid->addWidget(DB_ATIVO, 5, 6);
    grid->addWidget(label(QStringLiteral("Ultima Atualização Pc. de venda")), 6, 0, 1, 2);
    grid->addWidget(DB_DATAATUAL, 7, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Data última compra")), 6, 2);
    grid->addWidget(DB_DATACOMPRA, 7, 2);

    connect(IMG_PESQFOR, &QPushButton::clicked, this, [this] { pesquisarFornecedor(); });
    connect(BTN_GERAR, &QPushButton::clicked, this, [this] { BTN_GERARClick(); });
    connect(IMG_ALTESTOQUE, &QPushButton::clicked, this, [this] { abrirPainelEstoque(); });
    connect(NomeClasse, &ui::DBLookupComboBox::valueEdited, this, [this] { DB_CODSUBCLA->setFocus(); });
    return box;
}

// CUSTF_PROD is read-only and takes no focus because it is a result, written by
// Calcula_custofinal() from the cost, the three percentages and the freight box. The row counter
// places the four captioned edits in rows 0 to 3, the check box in row 4 and the final cost in row
// 5, which leaves row 6 to take the spare height.
QWidget* TForm_produtos::buildCost()
{
    auto* box = new QGroupBox(QStringLiteral("CUSTO"), this);
    auto* grid = new QGridLayout(box);
    DB_CUSTO = boundEdit(box, DS_PRODUTOS, "CUST_PROD", 110);
    DB_CUSTO->setDisplayFormat(QStringLiteral("#,##0.00"));
    DB_IPI = boundEdit(box, DS_PRODUTOS, "IPI_PROD", 80);
    DB_FRETE = boundEdit(box, DS_PRODUTOS, "FRETE_PROD", 80);
    DB_OUTROS = boundEdit(box, DS_PRODUTOS, "C_EXTRA_PROD", 80);
    DB_FRETECI = new ui::DBCheckBox(QStringLiteral("Frete sobre (Custo+IPI)"), box);
    DB_FRETECI->setValues(QStringLiteral("S"), QStringLiteral("N"));
    DB_FRETECI->bind(DS_PRODUTOS, QStringLiteral("FRETE_SOBRE_CI_PROD"));
    DB_CUSTOF = boundEdit(box, DS_PRODUTOS, "CUSTF_PROD", 110);
    DB_CUSTOF->setReadOnly(true);
    DB_CUSTOF->setFocusPolicy(Qt::NoFocus);
    DB_CUSTOF->setDisplayFormat(QStringLiteral("#,##0.00"));
    int row = 0;
    for (auto [text, edit] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Custo Unitário", DB_CUSTO}, {"% I P I", DB_IPI}, {"% FRETE", DB_FRETE}, {"% Outros", DB_OUTROS}}) {
        grid->addWidget(new QLabel(QString::fromUtf8(text), box), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->addWidget(DB_FRETECI, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Custo Final"), box), row, 0);
    grid->addWidget(DB_CUSTOF, row++, 1);
    grid->setRowStretch(row, 1);
    return box;
}

// The grade and composition grids show datasets of their own. The tax, price and commission pages
// bind to the product row instead, so one save of that row carries what was typed on all of them.
QTabWidget* TForm_produtos::buildTabs()
{
    PageControl1 = new QTabWidget(this);

    auto* grade = new QWidget(PageControl1);
    DBGrid_grade = new ui::DBGrid(grade);
    auto* gradeSource = new ui::DataSource(DM->SQL_GRADE(), this);
    DBGrid_grade->setDataSource(gradeSource);
    DBGrid_grade->setColumns({{QStringLiteral("DESCRICAO_GD"), QStringLiteral("DESCRICAO"), {}, 260, {}, true, true},
                              {QStringLiteral("QT_GD"), QStringLiteral("QUANT"), {}, 80, {}, true, true}});
    LBL_OBS =
        new QLabel(QStringLiteral("Obs.:A Grade e Composição só podem ser Editados com o produto Já Criado."), grade);
    LBL_OBS->setStyleSheet(QStringLiteral("color: #a00000;"));
    // setGradeEnabled(false) brings the note up, together with a disabled grid; fillNewRow() does
    // so while a product is being created.
    LBL_OBS->hide();
    auto* gradeLayout = new QVBoxLayout(grade);
    gradeLayout->addWidget(DBGrid_grade, 1);
    gradeLayout->addWidget(LBL_OBS);
    PageControl1->addTab(grade, QStringLiteral("Grade"));

    auto* composi = new QWidget(PageControl1);
    DBGrid_composi = new ui::DBGrid(composi);
    DBGrid_composi->setDataSource(new ui::DataSource(DM->SQL_COMPOSI(), this));
    auto* composiLayout = new QVBoxLayout(composi);
    composiLayout->addWidget(DBGrid_composi);
    PageControl1->addTab(composi, QStringLiteral("Composição"));

    auto* trib = new QWidget(PageControl1);
    auto* tribGrid = new QGridLayout(trib);
    DB_ICMS_E = boundEdit(trib, DS_PRODUTOS, "ICMS_E_PROD", 80);
    DB_ICMS_S = boundEdit(trib, DS_PRODUTOS, "ICMS_S_PROD", 80);
    DB_CST_ICMS = boundEdit(trib, DS_PRODUTOS, "CST_ICMS_PROD", 80);
    DB_CST_IPI = boundEdit(trib, DS_PRODUTOS, "CST_IPI_PROD", 80);
    // This is a second edit on IPI_PROD, the column already shown in the cost box. Both show the
    // same value, and typing in either one recomputes the final cost.
    DB_IPI2 = boundEdit(trib, DS_PRODUTOS, "IPI_PROD", 80);
    DB_CST_PIS = boundEdit(trib, DS_PRODUTOS, "CST_PIS_PROD", 80);
    DB_PIS = boundEdit(trib, DS_PRODUTOS, "PIS_PROD", 80);
    DB_CST_CONFINS = boundEdit(trib, DS_PRODUTOS, "CST_CONFINS_PROD", 80);
    DB_CONFINS = boundEdit(trib, DS_PRODUTOS, "CONFINS_PROD", 80);
    DB_CFOP = boundEdit(trib, DS_PRODUTOS, "CFOP_PROD", 80);
    DB_NCM = boundEdit(trib, DS_PRODUTOS, "NCM_PROD", 110);
    DB_MVA = boundEdit(trib, DS_PRODUTOS, "MVA_PROD", 80);
    for (QLineEdit* e : {static_cast<QLineEdit*>(DB_CST_ICMS), static_cast<QLineEdit*>(DB_CST_PIS),
                         static_cast<QLineEdit*>(DB_CST_CONFINS), static_cast<QLineEdit*>(DB_NCM)})
        ui::installNumericKeyFilter(e);
    // The tag must match the switch in pesquisarTributo() and the F7 handler in wireReactions(): 1
    // is ICMS, 2 IPI, 3 PIS, 4 COFINS and 5 CFOP.
    const auto pickButton = [this, trib](int tag) {
        auto* b = pictureButton(trib, QStyle::SP_FileDialogContentsView, QStringLiteral("Lista de tributos (F7)"));
        connect(b, &QPushButton::clicked, this, [this, tag] { pesquisarTributo(tag); });
        return b;
    };
    const auto put = [trib, tribGrid](int row, int column, const char* text, QWidget* edit, QWidget* pick = nullptr) {
        tribGrid->addWidget(new QLabel(QString::fromUtf8(text), trib), row, column);
        auto* cell = new QHBoxLayout;
        cell->addWidget(edit);
        if (pick)
            cell->addWidget(pick);
        cell->addStretch();
        tribGrid->addLayout(cell, row, column + 1);
    };
    tribGrid->addWidget(new QLabel(QStringLiteral("ICMS"), trib), 0, 0);
    put(1, 0, "Entrada %", DB_ICMS_E);
    put(2, 0, "Saída %", DB_ICMS_S);
    put(3, 0, "CST ICMS", DB_CST_ICMS, pickButton(1));
    put(0, 2, "CST IPI", DB_CST_IPI, pickButton(2));
    put(1, 2, "IPI %", DB_IPI2);
    put(2, 2, "CST PIS", DB_CST_PIS, pickButton(3));
    put(3, 2, "PIS %", DB_PIS);
    put(0, 4, "CST COFINS", DB_CST_CONFINS, pickButton(4));
    put(1, 4, "COFINS %", DB_CONFINS);
    put(2, 4, "CFOP", DB_CFOP, pickButton(5));
    put(3, 4, "NCM", DB_NCM);
    put(4, 4, "MVA", DB_MVA);
    tribGrid->setRowStretch(5, 1);
    PageControl1->addTab(trib, QStringLiteral("Tributação"));

    // Takes the addresses of the member pointers, so that one routine can build both the retail
    // and the wholesale page and fill the members of each. Position in the arrays carries the
    // meaning: captions are matched by index, 1, 3 and 4 are prices and get two decimals, while 0
    // and 2 are the margin and the discount and stay unformatted.
    const auto priceTab = [this](const QString& title, std::array<ui::DBEdit**, 5> edits,
                                 std::array<const char*, 5> columns, ui::DBDateEdit** date, const char* dateColumn) {
        auto* page = new QWidget(PageControl1);
        auto* grid = new QGridLayout(page);
        const char* captions[] = {"Lucro A Prazo", "Pc.Venda A Prazo", "Desconto À Vista", "Pc.Venda À Vista",
                                  "Pc. em Promoção"};
        for (size_t i = 0; i < edits.size(); ++i) {
            *edits[i] = boundEdit(page, DS_PRODUTOS, columns[i], 110);
            if (i == 1 || i == 3 || i == 4)
                (*edits[i])->setDisplayFormat(QStringLiteral("#,##0.00"));
            grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), page), int(i), 0);
            grid->addWidget(*edits[i], int(i), 1);
        }
        *date = boundDate(page, DS_PRODUTOS, dateColumn);
        grid->addWidget(new QLabel(QStringLiteral("Válida até"), page), 5, 0);
        grid->addWidget(*date, 5, 1);
        grid->setRowStretch(6, 1);
        grid->setColumnStretch(2, 1);
        PageControl1->addTab(page, title);
    };
    priceTab(QStringLiteral("Varejo"), {&DB_ML_PRAZO, &DB_PV_PRAZO, &DB_DESC, &DB_PV_VISTA, &DB_PROMO},
             {"ML_PRAZO_PROD", "PV_PRAZO_PROD", "DESC_MAX_PROD", "PV_VISTA_PROD", "PROMOCAO"}, &DB_VALIDADE,
             "VALIDADE_PROMO");
    priceTab(QStringLiteral("Atacado"), {&DB_ML_PRAZOAT, &DB_PV_PRAZOAT, &DB_DESCAT, &DB_PV_VISTAAT, &DB_PROMOAT},
             {"ML_PRAZOAT_PROD", "PV_PRAZOAT_PROD", "DESC_MAXAT_PROD", "PV_VISTAAT_PROD", "PROMOCAOAT"}, &DB_VALIDADEAT,
             "VALIDADEAT_PROMO");

    auto* comissao = new QWidget(PageControl1);
    auto* comGrid = new QGridLayout(comissao);
    DB_COMIS_AV = boundEdit(comissao, DS_PRODUTOS, "COMISSAO_AV_PROD", 80);
    DB_COMIS_AP = boundEdit(comissao, DS_PRODUTOS, "COMISSAO_AP_PROD", 80);
    DB_COMISAT_AV = boundEdit(comissao, DS_PRODUTOS, "COMISSAOAT_AV_PROD", 80);
    DB_COMISAT_AP = boundEdit(comissao, DS_PRODUTOS, "COMISSAOAT_AP_PROD", 80);
    comGrid->addWidget(new QLabel(QStringLiteral("VAREJO"), comissao), 0, 0, 1, 2);
    comGrid->addWidget(new QLabel(QStringLiteral("À Vista:"), comissao), 1, 0);
    comGrid->addWidget(DB_COMIS_AV, 1, 1);
    comGrid->addWidget(new QLabel(QStringLiteral("A Prazo:"), comissao), 2, 0);
    comGrid->addWidget(DB_COMIS_AP, 2, 1);
    comGrid->addWidget(new QLabel(QStringLiteral("ATACADO"), comissao), 0, 2, 1, 2);
    comGrid->addWidget(new QLabel(QStringLiteral("À Vista:"), comissao), 1, 2);
    comGrid->addWidget(DB_COMISAT_AV, 1, 3);
    comGrid->addWidget(new QLabel(QStringLiteral("A Prazo:"), comissao), 2, 2);
    comGrid->addWidget(DB_COMISAT_AP, 2, 3);
    comGrid->setRowStretch(3, 1);
    comGrid->setColumnStretch(4, 1);
    PageControl1->addTab(comissao, QStringLiteral("Comissão"));
    PageControl1->setMinimumHeight(230);
    return PageControl1;
}

// The label has a fixed size because showPhoto() scales the picture to that size; a label that
// followed its pixmap would move the layout with each product. The event filter lets a left click
// open the full picture, while the right click offers the label's own action.
QWidget* TForm_produtos::buildPhoto()
{
    auto* box = new QGroupBox(QStringLiteral("FOTO"), this);
    img_foto = new QLabel(box);
    img_foto->setFixedSize(170, 150);
    img_foto->setAlignment(Qt::AlignCenter);
    img_foto->setFrameShape(QFrame::Box);
    img_foto->installEventFilter(this);
    img_foto->setContextMenuPolicy(Qt::ActionsContextMenu);
    RemoveraFoto1 = new QAction(QStringLiteral("Remover a Foto"), img_foto);
    img_foto->addAction(RemoveraFoto1);
    IMG_OBTERFOTO = new QPushButton(QStringLiteral("Obter Foto"), box);
    IMG_OBTERFOTO->setAutoDefault(false);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(img_foto);
    layout->addWidget(IMG_OBTERFOTO);
    connect(RemoveraFoto1, &QAction::triggered, this, [this] { RemoveraFoto1Click(); });
    connect(IMG_OBTERFOTO, &QPushButton::clicked, this, [this] { IMG_OBTERFOTOClick(); });
    return box;
}

// Built once, hidden, and used again for each adjustment; abrirPainelEstoque() resets what it
// shows. The size is set by hand because no layout of the window manages the panel, and the
// opening code relies on it to keep the panel inside the window.
QFrame* TForm_produtos::buildStockPanel()
{
    Panel_estoque = new QFrame(this);
    Panel_estoque->setFrameShape(QFrame::Panel);
    Panel_estoque->setFrameShadow(QFrame::Raised);
    Panel_estoque->setAutoFillBackground(true);
    LBL_SALDO = new QLabel(Panel_estoque);
    ED_QUANT = new QLineEdit(Panel_estoque);
    ui::installNumericKeyFilter(ED_QUANT);
    BTN_ACRESCENTAR = new QPushButton(QStringLiteral("&Acrescentar"), Panel_estoque);
    BTN_SUBTRAIR = new QPushButton(QStringLiteral("&Subtrair"), Panel_estoque);
    auto* fechar = new QPushButton(QStringLiteral("X"), Panel_estoque);
    fechar->setMaximumWidth(28);
    for (QPushButton* b : {BTN_ACRESCENTAR, BTN_SUBTRAIR, fechar})
        b->setAutoDefault(false);
    auto* grid = new QGridLayout(Panel_estoque);
    grid->addWidget(new QLabel(QStringLiteral("Ajuste de Estoque"), Panel_estoque), 0, 0);
    grid->addWidget(fechar, 0, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Saldo Atual......:"), Panel_estoque), 1, 0);
    grid->addWidget(LBL_SALDO, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Informe a quantidade:"), Panel_estoque), 2, 0);
    grid->addWidget(ED_QUANT, 2, 1);
    grid->addWidget(BTN_ACRESCENTAR, 3, 0);
    grid->addWidget(BTN_SUBTRAIR, 3, 1);
    Panel_estoque->resize(300, 130);
    Panel_estoque->hide();
    connect(BTN_ACRESCENTAR, &QPushButton::clicked, this, [this] { BTN_ACRESCENTARClick(); });
    connect(BTN_SUBTRAIR, &QPushButton::clicked, this, [this] { BTN_SUBTRAIRClick(); });
    connect(fechar, &QPushButton::clicked, this, [this] { fecharPainelEstoque(); });
    return Panel_estoque;
}

// --- reactions to typing ------------------------------------------------------

void TForm_produtos::reactToTyping(QWidget* edit, void (TForm_produtos::*reaction)())
{
    // textEdited, unlike textChanged, is not emitted by setText(), so a value filled in by a rule
    // or by a change of row leaves no mark. A widget that is not a line edit never gets a mark
    // here, and its reaction would not run.
    auto* line = qobject_cast<QLineEdit*>(edit);
    if (line)
        connect(line, &QLineEdit::textEdited, this, [this, edit] { typed_.insert(edit); });
    // erase() tests the mark and clears it in one step, so a reaction runs once for each round of
    // typing and not again when the focus merely passes through the field.
    ui::onExit(edit, [this, edit, reaction] {
        // A value the window set itself starts nothing: only typing does.
        if (typed_.erase(edit) == 0)
            return;
        // Exceptions must end here, since Qt does not support throwing out of a handler through
        // its event loop. A rule that fails, for instance on a database error, is shown as a
        // message.
        try {
            (this->*reaction)();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    });
}

// Joins the controls to their rules. Cost and price fields go through reactToTyping(). The
// supplier has the same typed mark, but its handler tests it itself. Subclass and tax codes are
// checked whenever the field is left, typed in or not. Commissions start no calculation and only
// need a mark for the log.
void TForm_produtos::wireReactions()
{
    reactToTyping(DB_CUSTO, &TForm_produtos::DB_CUSTOExit);
    for (QWidget* cost : {DB_IPI, DB_IPI2, DB_PIS, DB_CONFINS, DB_FRETE, DB_OUTROS})
        reactToTyping(cost, &TForm_produtos::Calcula_custofinal);
    // clicked, unlike toggled, is not emitted when the program sets the box, so showing another
    // row does not recompute its cost. The box is not a line edit and cannot use reactToTyping(),
    // hence its own try block.
    connect(DB_FRETECI, &QCheckBox::clicked, this, [this] {
        try {
            Calcula_custofinal();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    });
    reactToTyping(DB_ML_PRAZO, &TForm_produtos::DB_ML_PRAZOExit);
    reactToTyping(DB_PV_PRAZO, &TForm_produtos::DB_PV_PRAZOExit);
    reactToTyping(DB_DESC, &TForm_produtos::DB_DESCExit);
    reactToTyping(DB_PV_VISTA, &TForm_produtos::DB_PV_VISTAExit);
    reactToTyping(DB_ML_PRAZOAT, &TForm_produtos::DB_ML_PRAZOATExit);
    reactToTyping(DB_PV_PRAZOAT, &TForm_produtos::DB_PV_PRAZOATExit);
    reactToTyping(DB_DESCAT, &TForm_produtos::DB_DESCATExit);
    reactToTyping(DB_PV_VISTAAT, &TForm_produtos::DB_PV_VISTAATExit);
    const std::array<ui::DBEdit*, 4> commissions{DB_COMIS_AV, DB_COMIS_AP, DB_COMISAT_AV, DB_COMISAT_AP};
    for (int i = 0; i < 4; ++i)
        connect(commissions[size_t(i)], &QLineEdit::textEdited, this, [this, i] { markCommission(i); });

    ui::onExit(DB_CODFOR, [this] { DB_CODFORExit(); });
    connect(DB_CODFOR, &QLineEdit::textEdited, this, [this] { typed_.insert(DB_CODFOR); });
    ui::onExit(DB_CODSUBCLA, [this] { DB_CODSUBCLAExit(); });
    // These strings are the tax kinds the query searches for, so their spelling matters. CST_ICMS,
    // with the underscore, is the exception: checa_tributo() replaces it with the kind that fits
    // the company's regime, while the other four are used as they stand.
    const std::array<std::pair<ui::DBEdit*, const char*>, 5> taxFields{{{DB_CST_ICMS, "CST_ICMS"},
                                                                        {DB_CST_IPI, "CST IPI"},
                                                                        {DB_CST_PIS, "CST PIS"},
                                                                        {DB_CST_CONFINS, "CST CONFINS"},
                                                                        {DB_CFOP, "CFOP"}}};
    for (auto [edit, kind] : taxFields) {
        const QString tipo = QString::fromLatin1(kind);
        // A blank tax code is accepted without a query. Other text must exist for its kind, or
        // checa_tributo() warns and puts the cursor back in this edit.
        ui::onExit(edit, [this, edit, tipo] {
            if (!edit->text().trimmed().isEmpty())
                checa_tributo(tipo, edit->text().trimmed(), edit);
        });
    }

    // Keys: the window sees them before its controls.
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    // Escape closes the stock panel when it is open, and the window only when it is not, so
    // leaving an adjustment does not leave the register.
    keys().map(Qt::Key_Escape, [this] {
        if (Panel_estoque->isVisible())
            fecharPainelEstoque();
        else
            close();
    });
    // F7 follows the cursor: on the supplier or one of the five tax codes it opens the search for
    // that field. Anywhere else it stands for BTN_LOCALIZAR, and its enabled state is tested
    // because a key would otherwise get past a disabled button during an edit.
    keys().map(Qt::Key_F7, [this] {
        QWidget* focus = focusWidget();
        if (focus == DB_CODFOR)
            pesquisarFornecedor();
        else if (focus == DB_CST_ICMS)
            pesquisarTributo(1);
        else if (focus == DB_CST_IPI)
            pesquisarTributo(2);
        else if (focus == DB_CST_PIS)
            pesquisarTributo(3);
        else if (focus == DB_CST_CONFINS)
            pesquisarTributo(4);
        else if (focus == DB_CFOP)
            pesquisarTributo(5);
        else if (BTN_LOCALIZAR->isEnabled())
            BTN_LOCALIZARClick();
    });
    keys().map(Qt::Key_F8, [this] { AtualizaPreco(); });
    // The second function is the condition for the key: F9 opens the panel only while the stock
    // field has the focus.
    keys().map(
        Qt::Key_F9, [this] { abrirPainelEstoque(); }, [this] { return DB_ESTOQUE->hasFocus(); });
    // Enter leads from the cost box straight to the retail margin, and from the fields listed
    // below to the save button, instead of to the next control.
    keys().enterGoesTo(DB_OUTROS, DB_ML_PRAZO);
    for (QWidget* last :
         std::initializer_list<QWidget*>{DB_PV_VISTA, DB_VALIDADE, DB_VALIDADEAT, DB_COMISAT_AP, DB_MVA})
        keys().enterGoesTo(last, BTN_SALVAR);
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(DB_IPI), static_cast<QLineEdit*>(DB_IPI2), static_cast<QLineEdit*>(DB_ICMS_E),
          static_cast<QLineEdit*>(DB_PIS), static_cast<QLineEdit*>(DB_CONFINS)})
        ui::installNumericKeyFilter(e);
}

// True for a stored row being changed and false during an insert. This keeps the alt_ marks, and
// so the price and commission lines of the log, to products that already existed.
bool TForm_produtos::editingStored() const
{
    return produtos().state() == db::DataSetState::Edit;
}

// The index follows the commissions array in wireReactions() and must match the lines in
// afterSave(): 0 is retail cash, 1 retail term, 2 wholesale cash and 3 wholesale term.
void TForm_produtos::markCommission(int index)
{
    if (editingStored())
        alt_comissao[size_t(index)] = true;
}

// Null reads as 0, which suits arithmetic but hides whether anything was entered. Ask isBlank()
// where that difference counts, as the commission checks in refuseSave() do.
double TForm_produtos::value(const char* column) const
{
    const db::Field& f = field(column);
    return f.isNull() ? 0.0 : f.asFloat();
}

// Judges the field's text, so a value of spaces is blank while a stored 0 is not. That is why
// typing 0 gets past the class and subclass checks in refuseSave().
bool TForm_produtos::isBlank(const char* column) const
{
    const db::Field& f = field(column);
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Puts a browsing row into edit mode before writing, so callers need not test the state. A row
// already being edited or inserted keeps its state.
void TForm_produtos::setValue(const char* column, double v)
{
    if (!isEditing())
        produtos().edit();
    field(column).setAsFloat(v);
}

// Records today as the date of the last sale price change. It puts the row in edit mode too, so
// the row counts as changed even when the rule that called it finds nothing to calculate.
void TForm_produtos::touchPriceDate()
{
    if (!isEditing())
        produtos().edit();
    field("DATA_ATUAL_PC_PROD").setAsDate(QDate::currentDate());
}

// --- price rules ----------------------------------------------------------------

void TForm_produtos::Calcula_custofinal()
{
    // Without a cost there is nothing to apply the percentages to, so CUSTF_PROD keeps what it
    // has. The dataset state is tested first because value() needs a current row.
    if (!produtos().isActive() || produtos().isEmpty() || value("CUST_PROD") == 0)
        return;
    prices::CostBlock block;
    block.cost = value("CUST_PROD");
    block.ipi = value("IPI_PROD");
    block.freight = value("FRETE_PROD");
    block.freightOnCostAndIpi = field("FRETE_SOBRE_CI_PROD").asString() == QStringLiteral("S");
    block.other = value("C_EXTRA_PROD");
    const auto result = prices::finalCost(block);
    if (!result)
        return;
    // Outside an edit the result is only shown: the column keeps its value and the row is not put
    // into edit mode.
    if (isEditing())
        field("CUSTF_PROD").setAsFloat(result->finalCost);
    else
        DB_CUSTOF->setText(fmt2(result->finalCost));
}

// A stored product gets its final cost recomputed at once. After that, and also in an insert, a
// final cost still at 0 takes the plain cost: a cost of 50 with no final cost gives 50. The margin
// rules work from CUSTF_PROD and would otherwise start from 0.
void TForm_produtos::DB_CUSTOExit()
{
    if (editingStored())
        Calcula_custofinal();
    if (isEditing() && value("CUSTF_PROD") == 0)
        field("CUSTF_PROD").setAsFloat(value("CUST_PROD"));
}

// Last step of the retail chain: derives the cash price from the term price and the discount.
// Callers that change PV_PRAZO_PROD must do so before calling this, or the old term price is used.
void TForm_produtos::Calcula_DescVista()
{
    setValue("PV_VISTA_PROD", prices::cashFromDiscount(value("PV_PRAZO_PROD"), value("DESC_MAX_PROD")));
}

// The same step on the wholesale columns. It depends on PV_PRAZOAT_PROD and DESC_MAXAT_PROD alone,
// so retail prices have no part in it.
void TForm_produtos::Calcula_descVistaAt()
{
    setValue("PV_VISTAAT_PROD", prices::cashFromDiscount(value("PV_PRAZOAT_PROD"), value("DESC_MAXAT_PROD")));
}

// Derives the margin from a typed term price. The date is set before the calculation, because the
// price has changed even when no margin can be given. With a final cost of 0 there is no margin:
// the operator is warned and ML_PRAZO_PROD keeps its old value.
void TForm_produtos::Calcula_lucroPrazo()
{
    touchPriceDate();
    const auto margin = prices::marginFromTerm(value("PV_PRAZO_PROD"), value("CUSTF_PROD"));
    if (!margin) {
        shell::showWarning(QStringLiteral("Custo Final zerado: a margem de lucro não pode ser calculada."));
        return;
    }
    setValue("ML_PRAZO_PROD", *margin);
}

// The wholesale margin rests on the same CUSTF_PROD as the retail one, so a final cost of 0 stops
// both with the same warning.
void TForm_produtos::Calcula_lucroPrazoAt()
{
    touchPriceDate();
    const auto margin = prices::marginFromTerm(value("PV_PRAZOAT_PROD"), value("CUSTF_PROD"));
    if (!margin) {
        shell::showWarning(QStringLiteral("Custo Final zerado: a margem de lucro não pode ser calculada."));
        return;
    }
    setValue("ML_PRAZOAT_PROD", *margin);
}

// A typed margin gives the term price and the term price gives the cash price, so the steps must
// run in this order. The edits they fill are not marked as typed, so DB_PV_PRAZOExit() does not
// follow and recalculate the margin just entered. The mark is only ever raised here: an earlier
// change in the same edit stays noted.
void TForm_produtos::DB_ML_PRAZOExit()
{
    setValue("PV_PRAZO_PROD", prices::termFromMargin(value("CUSTF_PROD"), value("ML_PRAZO_PROD")));
    touchPriceDate();
    alt_prazo = alt_prazo || editingStored();
    Calcula_DescVista();
}

// The reverse way: a typed term price stays as entered and the margin is fitted to it, then the
// cash price follows. editingStored() is read last, when the steps above have already put a
// browsing row into edit mode.
void TForm_produtos::DB_PV_PRAZOExit()
{
    Calcula_lucroPrazo();
    Calcula_DescVista();
    alt_prazo = alt_prazo || editingStored();
}

// A new discount moves the cash price alone; the term price and the margin stay as they are.
void TForm_produtos::DB_DESCExit()
{
    alt_vista = alt_vista || editingStored();
    touchPriceDate();
    Calcula_DescVista();
}

// A typed cash price stays as entered and the discount is fitted to it. When the price is blank,
// or no discount can be derived from the two prices, DESC_MAX_PROD keeps its value, but the date
// and the mark are set all the same.
void TForm_produtos::DB_PV_VISTAExit()
{
    touchPriceDate();
    if (!isBlank("PV_VISTA_PROD")) {
        if (const auto discount = prices::discountFromCash(value("PV_VISTA_PROD"), value("PV_PRAZO_PROD")))
            setValue("DESC_MAX_PROD", *discount);
    }
    alt_vista = alt_vista || editingStored();
}

// The wholesale reactions start here and mirror the retail ones on their own columns and marks.
// The pages share CUSTF_PROD and the price date, so typing a price on one page does not move the
// prices of the other.
void TForm_produtos::DB_ML_PRAZOATExit()
{
    setValue("PV_PRAZOAT_PROD", prices::termFromMargin(value("CUSTF_PROD"), value("ML_PRAZOAT_PROD")));
    touchPriceDate();
    alt_prazoat = alt_prazoat || editingStored();
    Calcula_descVistaAt();
}

// When the final cost is 0, Calcula_lucroPrazoAt() returns after its warning, and the cash price
// is still recalculated, since it needs only the term price and the discount.
void TForm_produtos::DB_PV_PRAZOATExit()
{
    Calcula_lucroPrazoAt();
    Calcula_descVistaAt();
    alt_prazoat = alt_prazoat || editingStored();
}

void TForm_produtos::DB_DESCATExit()
{
    alt_vistaat = alt_vistaat || editingStored();
    touchPriceDate();
    Calcula_descVistaAt();
}

// As on the retail page, the discount is overwritten only when one can be derived from the two
// wholesale prices.
void TForm_produtos::DB_PV_VISTAATExit()
{
    touchPriceDate();
    if (!isBlank("PV_VISTAAT_PROD")) {
        if (const auto discount = prices::discountFromCash(value("PV_VISTAAT_PROD"), value("PV_PRAZOAT_PROD")))
            setValue("DESC_MAXAT_PROD", *discount);
    }
    alt_vistaat = alt_vistaat || editingStored();
}

// Recalculates the retail term and cash prices from the final cost and the margin and discount in
// the row. It ends in salvar(), so saying yes also saves whatever else was typed in this edit.
void TForm_produtos::AtualizaPreco()
{
    if (!produtos().isActive() || produtos().isEmpty())
        return;
    if (!isEditing()) {
        produtos().edit();
        ativa_btn(1, 0);
    }
    if (!ui::confirm(QStringLiteral("Deseja atualizar o Preço deste produto, baseado nos Índeces A Prazo e À Vista "
                                    "existente neste cadastro?"),
                     shell::identity::caption + QStringLiteral(" - Atualização de Preço")))
        return;
    // updateFromIndexes() returns both prices before either is written, and the return in the
    // catch keeps salvar() from running after a failed calculation.
    try {
        touchPriceDate();
        const auto retail =
            prices::updateFromIndexes(value("CUSTF_PROD"), value("ML_PRAZO_PROD"), value("DESC_MAX_PROD"));
        field("PV_PRAZO_PROD").setAsFloat(retail.term);
        field("PV_VISTA_PROD").setAsFloat(retail.cash);
    } catch (const std::exception&) {
        shell::showWarning(
            QStringLiteral("Falha no cálculo. Verifique se os índices de Margem A Prazo e À Vista estão definidos!"));
        return;
    }
    salvar();
}

// --- buttons and lifecycle ------------------------------------------------------

void TForm_produtos::ativa_btn(int edit, int browse)
{
    // The base sets the common buttons first, then this window adds its own rules. The two flags
    // are opposites in the calls made here: (1, 0) while a row is being changed and (0, 1)
    // otherwise.
    shell::RegisterWindow::ativa_btn(edit, browse);
    // A code is typed only for a product being created; a stored key never changes.
    DB_CODIGO->setReadOnly(produtos().state() != db::DataSetState::Insert);
    // Searching and duplicating are offered only while browsing. The search also needs a
    // registered opener and must not be switched off by localizarDesativado; duplicating needs a
    // row to start from.
    BTN_LOCALIZAR->setEnabled(browse == 1 && !localizarDesativado && shell::hasOpener(kSearchOpener));
    BTN_DUPLICAR->setEnabled(browse == 1 && produtos().isActive() && !produtos().isEmpty());
}

// Makes the current row ready for typing. A row already being edited or inserted only gets its
// buttons set, so calling this twice does no harm.
void TForm_produtos::EditarProduto()
{
    ativa_btn(1, 0);
    if (!isEditing())
        produtos().edit();
}

// Grade rows are stored under the product's code, which a product still being created does not
// have in the database. The grid is therefore disabled and the note explains why.
void TForm_produtos::setGradeEnabled(bool on)
{
    DBGrid_grade->setEnabled(on);
    LBL_OBS->setVisible(!on);
}

// Forgets the remembered ICMS rates, so they pass from one new product to the next only until the
// window is shown again; the freight basis lasts for the whole run. A database error is reported,
// and the buttons, lookups and photo are still set afterwards.
void TForm_produtos::formShow()
{
    PageControl1->setCurrentIndex(0);
    icmsE_ = 0;
    icmsS_ = 0;
    const bool venc = shell::settings().usar_venc == 1;
    LBL_VENC->setVisible(venc);
    DB_VENC->setVisible(venc);
    try {
        if (!produtos().isActive())
            abrirProdutos();
        classList_->close();
        classList_->open();
        db::SqlQuery query(DM->CONEX, product_sql::defaultCommissions);
        query.open();
        // The defaults are cut to whole numbers: 2.5 becomes 2. Without a settings row they are 0.
        comisPadraoAv_ = query.eof() ? 0 : std::trunc(query.field(QStringLiteral("COMIS_PADRAO_AV")).asDouble());
        comisPadraoAp_ = query.eof() ? 0 : std::trunc(query.field(QStringLiteral("COMIS_PADRAO_AP")).asDouble());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    ativa_btn(0, 1);
    refreshLookups();
    showPhoto();
    // While a search kind is still set in the session, the focus is left where it is; otherwise
    // typing starts at the beginning of the name.
    if (shell::session().pesq_tabela.isEmpty()) {
        DB_NOME->setFocus();
        DB_NOME->setCursorPosition(0);
    }
}

// pesq_tabela belongs to the whole session, not to this window. Left filled, it would make the
// next formShow() skip putting the cursor in the name. A picture still waiting for a code is
// forgotten as well.
void TForm_produtos::formClose()
{
    shell::RegisterWindow::formClose();
    pendingPhoto_.clear();
    produtos().close();
    shell::session().pesq_tabela.clear();
}

// Fills the defaults of a row being inserted: commissions from formShow() and ICMS rates from the
// last product created since then. A remembered rate of 0 means there is none, and the column is
// then not touched.
void TForm_produtos::fillNewRow()
{
    setGradeEnabled(false);
    try {
        field("COMISSAO_AV_PROD").setAsFloat(comisPadraoAv_);
        field("COMISSAO_AP_PROD").setAsFloat(comisPadraoAp_);
        field("DATAC_PROD").setAsDate(QDate::currentDate());
        if (icmsE_ > 0)
            field("ICMS_E_PROD").setAsFloat(icmsE_);
        if (icmsS_ > 0)
            field("ICMS_S_PROD").setAsFloat(icmsS_);
        // Anything other than S becomes N, because the check box knows only these two values.
        field("FRETE_SOBRE_CI_PROD")
            .setAsString(rememberedFreightBasis() == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N"));
        field("USAR_PROD").setAsString(QStringLiteral("S"));
    } catch (const std::exception&) {
        shell::showWarning(QStringLiteral("Houve uma falha ao tentar Incluir. Verique se o sistema está se comunicando "
                                          "corretamente o Banco de Dados!"));
    }
    pendingPhoto_.clear();
    showPhoto();
    DB_NOME->setFocus();
}

// Returns true to stop the save. The checks run in a fixed order and end at the first failure, so
// the operator gets one message at a time, with the cursor on the field to fill. It can also
// change the row: a yes to the stock question writes ESTOQ_PROD.
bool TForm_produtos::refuseSave()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        shell::showWarning(text);
        focus->setFocus();
        return true;
    };
    if (isBlank("CODFOR_PROD"))
        return refuse(QStringLiteral("Você precisa informa o Fornecedor ou Fabricante..."), DB_CODFOR);
    if (isBlank("CODCLASSE_PROD"))
        return refuse(QStringLiteral("Você precisa informa a Classe do Produto...ou Digite 0 [zero ] para Não "
                                     "Informar!"),
                      DB_CODCLASSE);
    if (isBlank("CODSUBCLA_PROD"))
        return refuse(QStringLiteral("Você precisa informa a Sub-Classe do Produto...ou Digite 0 [zero ] para Não "
                                     "Informar!"),
                      DB_CODSUBCLA);

    // The stock of a product with a grade is the sum of its grade.
    double sum = 0;
    db::ClientDataSet* grade = DM->SQL_GRADE();
    if (grade && grade->isActive()) {
        for (int row = 0; row < grade->rowCount(); ++row)
            sum += grade->valueAt(row, grade->fieldByName(QStringLiteral("QT_GD"))->index()).toDouble();
    }
    // Asked only when the grade adds up to more than 0 and the stock is not blank. Grade rows of 3
    // and 4 against a stock of 10 give a sum of 7: yes writes 7 and goes on, no refuses the save.
    // A sum equal to the stock passes without a question.
    if (!isBlank("ESTOQ_PROD") && sum > 0 && sum != value("ESTOQ_PROD")) {
        const QString question =
            QStringLiteral("Está havendo divergência na quantidade de produtos na distribuição dentro da Grade. O "
                           "Campo ESTOQUE ATUAL deve conter a soma de totais das quantidades da Grade!\n\n"
                           "ESTOQUE ATUAL =============>")
            + field("ESTOQ_PROD").asString() + QStringLiteral("\nSoma de Quant. das Grades==>") + base::floatToStr(sum)
            + QStringLiteral("\n\nDeseja Ajustar o Saldo do Estoque com o Total informado da Grade?");
        if (!ui::confirm(question, shell::identity::caption))
            return true;
        field("ESTOQ_PROD").setAsFloat(sum);
    }

    // The two retail commissions go together, both filled or both blank. A commission of 0 counts
    // as filled.
    if (!isBlank("COMISSAO_AP_PROD") && isBlank("COMISSAO_AV_PROD"))
        return refuse(QStringLiteral("Você informou um controle de Comissão por Produto, informando um índice A "
                                     "Prazo, portanto, precisa informa o À Vista"),
                      DB_COMIS_AV);
    if (!isBlank("COMISSAO_AV_PROD") && isBlank("COMISSAO_AP_PROD"))
        return refuse(QStringLiteral("Você informou um controle de Comissão por Produto, informando um índice À "
                                     "Vista, portanto, precisa informa o A Prazo"),
                      DB_COMIS_AP);
    // A null code passes in an insert because beforeSave() obtains one. A typed code must be at
    // least 1.
    if (produtos().state() == db::DataSetState::Insert && !field("COD_PROD").isNull()
        && field("COD_PROD").asInt64() <= 0)
        return refuse(QStringLiteral("Código de produto inválido!"), DB_CODIGO);
    return false;
}

// Last changes to the row before it is written: the grade flag, zeros for blank numbers, the
// merged stock and the key of a new product. The key has to be settled before the photo's file
// name, which is built from it.
void TForm_produtos::beforeSave()
{
    if (!isEditing())
        produtos().edit();
    db::ClientDataSet* grade = DM->SQL_GRADE();
    const bool hasGrade = grade && grade->isActive() && grade->rowCount() > 0;
    if (hasGrade)
        field("USA_GRADE").setAsString(QStringLiteral("S"));
    else
        field("USA_GRADE").clear();
    // The negated test catches null, 0 and negative prices alike, and all of them are stored as 0.
    for (const char* price : {"PV_VISTA_PROD", "PV_PRAZO_PROD"})
        if (!(value(price) > 0))
            field(price).setAsFloat(0);

    const bool isNew = produtos().state() == db::DataSetState::Insert;
    // Sales made elsewhere since the product was read stay counted.
    if (!isNew && stockAdjusted_) {
        // What is saved is the stored stock plus the operator's delta, not the figure on the
        // screen. With 10 read and 5 added the screen shows 15; if 2 were sold meanwhile, the
        // database holds 8 and 13 is written. Repeating a save that failed does not add the delta
        // twice, because the sum starts from the stored figure again.
        db::SqlQuery stored(DM->CONEX, QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD=:COD"));
        stored.setInt(QStringLiteral("COD"), field("COD_PROD").asInt64());
        stored.open();
        if (!stored.eof())
            field("ESTOQ_PROD").setAsFloat(stored.field(0).toVariant().toDouble() + stockDelta_);
    }
    if (isNew) {
        if (field("COD_PROD").isNull()) {
            // The code is fetched at the save and not when the insert starts, so a cancelled
            // insert uses up no number.
            db::StoredProc key(DM->CONEX, QStringLiteral("SP_GEN_PRODUTOS_ID"));
            key.execute();
            field("COD_PROD").setAsInteger(key.output(QStringLiteral("ID")).asInt64());
        } else {
            // A code typed ahead: later generated codes follow it (the generator never goes back).
            const qint64 code = field("COD_PROD").asInt64();
            // Only a code at or above the highest stored one moves the generator. With a highest
            // code of 500, typing 320 leaves it alone and typing 900 sets it to 900.
            if (code > 0 && code >= maxProductCode())
                db::setGenerator(DM->CONEX, QStringLiteral("COD_PRODUTO"), code);
        }
        // Only the file name goes into the row here. The picture itself is stored by afterSave(),
        // once the product has been written.
        if (!pendingPhoto_.isEmpty())
            field("FOTO_PROD").setAsString(photo::fileFor(field("COD_PROD").asInt64()));
    }

    // These five columns are saved as 0 instead of blank. ICMS_S_PROD is not among them and may
    // stay blank, which is why the loop further down tests for that before remembering a rate.
    for (const char* zero : {"IPI_PROD", "ICMS_E_PROD", "FRETE_PROD", "ESTOQ_PROD", "C_EXTRA_PROD"})
        if (isBlank(zero))
            field(zero).setAsFloat(0);
    rememberedFreightBasis() = field("FRETE_SOBRE_CI_PROD").asString();
    if (isNew) {
        // A new product starts with its registration date as the date of the last purchase.
        field("DATA_ULT_COMPRA_PROD").setValue(field("DATAC_PROD").value());
        // Read as numbers: "17,5" is a rate, not text for a C-locale conversion.
        for (auto [name, kept] : {std::pair{"ICMS_E_PROD", &icmsE_}, std::pair{"ICMS_S_PROD", &icmsS_}})
            if (!isBlank(name) && field(name).asFloat() != 0)
                *kept = field(name).asFloat();
    }
}

QString TForm_produtos::productText() const
{
    return field("COD_PROD").asString() + QStringLiteral("  ") + field("NOME_PROD").asString();
}

// Does nothing unless the monitoring setting is 1, so callers can log without testing it
// themselves.
void TForm_produtos::writeLog(const QString& text) const
{
    if (shell::settings().monitora == 1 && DM)
        DM->GravarMonit(text, shell::session().cod_oper);
}

// Works on a row that is already stored, so COD_PROD is final. A mark is cleared whether or not
// its line was written; if it stayed, the next save would report the same change again. The grade
// grid opens here because the product now exists under its code.
void TForm_produtos::afterSave(bool wasNew)
{
    // The price and commission lines follow the save that carried the change.
    const std::array<std::pair<bool*, const char*>, 8> marks{{
        {&alt_vista, "ALTERARAM O PREÇO A VISTA NO VAREJO DO PRODUTO : "},
        {&alt_prazo, "ALTERARAM O PREÇO A PRAZO NO VAREJO DO PRODUTO : "},
        {&alt_vistaat, "ALTERARAM O PREÇO A VISTA NO ATACADO DO PRODUTO : "},
        {&alt_prazoat, "ALTERARAM O PREÇO A PRAZO NO ATACADO DO PRODUTO : "},
        {&alt_comissao[0], "ALTERARAM A COMISSÃO A VISTA NO VAREJO DO PRODUTO : "},
        {&alt_comissao[1], "ALTERARAM A COMISSÃO A PRAZO NO VAREJO DO PRODUTO : "},
        {&alt_comissao[2], "ALTERARAM A COMISSÃO A VISTA NO ATACADO DO PRODUTO : "},
        {&alt_comissao[3], "ALTERARAM A COMISSÃO A PRAZO NO ATACADO DO PRODUTO : "},
    }};
    for (auto [mark, prefix] : marks) {
        if (*mark && !wasNew)
            writeLog(QString::fromUtf8(prefix) + productText());
        *mark = false;
    }
    setGradeEnabled(true);
    stockDelta_ = 0;
    stockAdjusted_ = false;
    // The path is copied and pendingPhoto_ emptied before the file is stored. A failure is then
    // reported once, is not tried again at the next save, and showPhoto() goes by the row.
    if (wasNew && !pendingPhoto_.isEmpty()) {
        const QString source = pendingPhoto_;
        pendingPhoto_.clear();
        try {
            photo::store(source, field("COD_PROD").asInt64());
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    }
    showPhoto();
}

// Drops what the cancelled edit had gathered. A stock delta left behind would be added to the next
// stored product saved, a mark would log a change that never happened, and an entry in typed_
// would start a calculation when its field is next left.
void TForm_produtos::afterCancel()
{
    setGradeEnabled(true);
    stockDelta_ = 0;
    stockAdjusted_ = false;
    pendingPhoto_.clear();
    alt_vista = alt_prazo = alt_vistaat = alt_prazoat = false;
    alt_comissao.fill(false);
    typed_.clear();
    showPhoto();
}

QString TForm_produtos::duplicateText() const
{
    return QStringLiteral("Já existe um produto com esse código.");
}

// Returns true to stop the delete. The usage check comes before the question, so the operator is
// not asked to confirm a delete that would be refused anyway.
bool TForm_produtos::refuseDelete()
{
    // Its kits would keep rows naming a product that is gone.
    if (registers::usage::refused(
            [this] { return registers::usage::componentRefusal(DM->CONEX, field("COD_PROD").asInt64()); }))
        return true;
    if (ui::confirm(QStringLiteral("Deseja excluir esse produto?"), shell::identity::caption))
        return false;
    shell::tell(QStringLiteral("Tentativa cancelada!"));
    return true;
}

// An empty text means there is nothing to log. Price, commission and stock changes have their own
// lines, written by afterSave() and ajustarEstoque().
QString TForm_produtos::logText(Change change) const
{
    // Written by the base only after the delete reached the database.
    if (change != Change::Delete || shell::settings().monitora != 1)
        return {};
    return QStringLiteral("EFETUARAM A EXCLUSÃO DO PRODUTO: ") + productText();
}

void TForm_produtos::hidePanels()
{
    Panel_estoque->hide();
}

// --- stock adjustment -----------------------------------------------------------

void TForm_produtos::abrirPainelEstoque()
{
    // The button, F9 and typing on the stock field all come through here, so the refusals hold for
    // each of them. With grade rows the stock is their sum, and a direct change would break that;
    // an operator whose alt_sld_estoq is 0 may not adjust at all.
    if (!produtos().isActive())
        return;
    db::ClientDataSet* grade = DM->SQL_GRADE();
    if (grade && grade->isActive() && grade->rowCount() > 0) {
        shell::showWarning(
            QStringLiteral("Esse produto possue GRADE. A quantidade deverá ser alterada diretamente nas Grades!"));
        return;
    }
    if (shell::session().alt_sld_estoq == 0) {
        shell::showWarning(
            QStringLiteral("O Acesso a esta Função não está sendo permitido em seu Cadastro de operador!"));
        return;
    }
    LBL_SALDO->setText(produtos().isEmpty() ? QString() : field("ESTOQ_PROD").asString());
    ED_QUANT->clear();
    // The panel opens just under the stock field but is held inside the window. At 1100 by 680, a
    // panel of 300 by 130 goes no further than x 800 and y 550.
    const QPoint at = DB_ESTOQUE->mapTo(this, QPoint(0, DB_ESTOQUE->height()));
    Panel_estoque->move(qMin(at.x(), width() - Panel_estoque->width()),
                        qMin(at.y(), height() - Panel_estoque->height()));
    Panel_estoque->raise();
    Panel_estoque->show();
    ED_QUANT->setFocus();
}

// The focus returns to the stock field, where the next digit typed opens the panel again.
void TForm_produtos::fecharPainelEstoque()
{
    Panel_estoque->hide();
    DB_ESTOQUE->setFocus();
}

// Changes only the row in memory; the stored stock moves at the save, through the delta. An empty
// or unreadable quantity keeps the panel open for another try, while a completed attempt closes
// it, including a subtraction that was refused.
void TForm_produtos::ajustarEstoque(bool add)
{
    const QString typed = ED_QUANT->text().trimmed();
    if (typed.isEmpty()) {
        shell::showWarning(QStringLiteral("Favor informe a quantidade!"));
        ED_QUANT->setFocus();
        return;
    }
    bool ok = false;
    const double quantity = base::parseAmount(typed, &ok);
    if (!ok) {
        shell::showWarning(QStringLiteral("Favor informe a quantidade!"));
        ED_QUANT->setFocus();
        return;
    }
    try {
        if (!isEditing())
            produtos().edit();
        // No value comes back when a subtraction exceeds the balance. The row's stock and the
        // delta then stay as they were.
        const auto stock = prices::adjustedStock(value("ESTOQ_PROD"), quantity, add);
        if (!stock) {
            shell::showWarning(QStringLiteral("Esse valor[ ") + typed
                               + QStringLiteral(" ]a ser subtraído é superior ao saldo atual, isso não é permitido!"));
        } else {
            field("ESTOQ_PROD").setAsFloat(*stock);
            // Adjustments add up until the save: 5 added and then 2 subtracted leave a delta of 3.
            // The separate flag is needed because 5 added and 5 subtracted give 0, and
            // beforeSave() must still write the stock from the stored figure.
            stockDelta_ += add ? quantity : -quantity;
            stockAdjusted_ = true;
            writeLog(QStringLiteral("ALTERARAM A QUANTIDADE DO PRODUTO : ") + productText()
                     + (add ? QStringLiteral(" Acrescentando em ") : QStringLiteral(" Subtraíndo em ")) + typed);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    ativa_btn(1, 0);
    Panel_estoque->hide();
    DB_ESTOQUE->setFocus();
    ED_QUANT->clear();
}

// Watches two controls, the stock field and the photo label; other events go on to the base.
// Returning true uses the event up, so the control itself does not see it.
bool TForm_produtos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DB_ESTOQUE && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // The key that opens the panel is used up and not passed on: ED_QUANT starts empty. Keys
        // without printable text, such as Tab or the arrows, fall through below and keep their
        // usual effect.
        const bool opens =
            key->key() == Qt::Key_Backspace || (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char(',')));
        if (opens) {
            abrirPainelEstoque();
            return true;
        }
        // Typing is not how the stock changes: other characters are dropped.
        if (!text.isEmpty() && text[0].isPrint())
            return true;
    }
    // Only the left button is taken, so a right click still reaches the label and brings up its
    // menu.
    if (watched == img_foto && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        img_fotoClick();
        return true;
    }
    return shell::RegisterWindow::eventFilter(watched, event);
}

// --- photo ------------------------------------------------------------------------

void TForm_produtos::showPhoto()
{
    // A picture waiting for its product code comes before the stored one, since it is the one the
    // save will keep. A missing or unreadable file gives a null image and an empty frame. photo_
    // holds the full size for img_fotoClick(), and the label gets a scaled copy that keeps the
    // proportions.
    QString file;
    if (!pendingPhoto_.isEmpty())
        file = pendingPhoto_;
    else if (produtos().isActive() && !produtos().isEmpty())
        file = photo::resolveStored(field("FOTO_PROD").asString());
    photo_ = file.isEmpty() ? QImage() : QImage(file);
    if (photo_.isNull())
        img_foto->clear();
    else
        img_foto->setPixmap(
            QPixmap::fromImage(photo_.scaled(img_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TForm_produtos::IMG_OBTERFOTOClick()
{
    const QString file =
        ui::openFile(QStringLiteral("Obter Foto"), QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp);;Todos (*)"));
    if (!file.isEmpty())
        obterFoto(file);
}

// Takes a path, so it works without the file dialog. A product that has a code, stored or typed in
// an insert, gets its file and its FOTO_PROD right away. One without a code keeps the path in
// pendingPhoto_ until beforeSave() names the file and afterSave() stores it.
void TForm_produtos::obterFoto(const QString& file)
{
    if (!produtos().isActive())
        return;
    try {
        if (!isEditing())
            produtos().edit();
        ativa_btn(1, 0);
        if (produtos().state() == db::DataSetState::Insert && field("COD_PROD").isNull()) {
            // The code is not known before the save: the picture waits for it.
            pendingPhoto_ = file;
        } else {
            const QString target = photo::store(file, field("COD_PROD").asInt64());
            field("FOTO_PROD").setAsString(target);
            pendingPhoto_.clear();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    showPhoto();
}

// Shows the unscaled image kept by showPhoto(). A click on an empty frame does nothing.
void TForm_produtos::img_fotoClick()
{
    if (photo_.isNull())
        return;
    TForm_foto foto(photo_, this);
    ui::showModal(&foto);
}

// A product still being created may have no code and so no file under one; then only the waiting
// path and the column are cleared. The row must be in edit mode before FOTO_PROD can be emptied.
void TForm_produtos::RemoveraFoto1Click()
{
    if (!produtos().isActive() || produtos().isEmpty())
        return;
    try {
        if (!field("COD_PROD").isNull())
            photo::remove(field("COD_PROD").asInt64());
        pendingPhoto_.clear();
        if (!isEditing())
            produtos().edit();
        ativa_btn(1, 0);
        field("FOTO_PROD").clear();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    showPhoto();
}

// --- bar code -----------------------------------------------------------------------

void TForm_produtos::BTN_GERARClick()
{
    if (!produtos().isActive())
        return;
    if (!produtos().isEmpty() && !isBlank("CODBARRA_PROD")) {
        shell::showWarning(
            QStringLiteral("Para gerar um Novo Código de Barra, deverá manualmente apagar os dados anteriores do "
                           "código de barra, se certificando que realmente não deseja usar o código."));
        DB_CODBARRA->setFocus();
        return;
    }
    try {
        // The bar code is built from the product's own code or, when it has none yet, from the
        // number after the highest stored one: 41 gives 42. The highest code is queried only in
        // that second case.
        const bool hasCode = !produtos().isEmpty() && !field("COD_PROD").isNull();
        const qint64 highest = hasCode ? 0 : maxProductCode();
        const qint64 n = hasCode ? field("COD_PROD").asInt64() : highest + 1;
        // An empty result means the number does not fit the internal format, whose limit the
        // message names. It has to be caught before the search for owners below.
        const QString code = prices::internalBarcode(n);
        if (code.isEmpty()) {
            shell::showWarning(QStringLiteral("O código interno de barras comporta códigos de produto até 999999."));
            return;
        }
        // The generated code may already belong to a product, for instance because it was typed
        // there by hand. It goes into the row only when no owner is found; otherwise the owner is
        // named in the warning.
        db::SqlQuery owners(DM->CONEX, product_sql::barcodeOwners);
        owners.setString(QStringLiteral("CODBARRA"), code);
        owners.open();
        if (owners.eof()) {
            if (!isEditing())
                produtos().edit();
            ativa_btn(1, 0);
            field("CODBARRA_PROD").setAsString(code);
            shell::tell(
                QStringLiteral("Código Gerado com Sucesso!\n\nEsse é um código de barra é somente para controle "
                               "interno dos produtos."));
            return;
        }
        // The number quoted in the advice: the product's own code filled up to five digits, 42 as
        // 00042, or the highest stored code when the product has none.
        const QString x = hasCode ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : QString::number(highest);
        shell::showWarning(
            QStringLiteral("O Código de barra gerado( ") + code
            + QStringLiteral(" ) acabou sendo igual a um já existente, que é o desse produto: \nCódigo: ")
            + owners.field(QStringLiteral("COD_PROD")).asString() + QStringLiteral("\nPRODUTO: ")
            + owners.field(QStringLiteral("NOME_PROD")).asString()
            + QStringLiteral("\n\nTente digitar no campo CÓD.PRODUTO um número SUPERIOR a esse ( ") + x
            + QStringLiteral(")"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- supplier, class, subclass, tax codes ------------------------------------------

void TForm_produtos::refreshLookups()
{
    if (!produtos().isActive() || produtos().isEmpty()) {
        NomeFornecedor->clear();
        // A placeholder that differs from any numeric code and from a blank one, so the next row
        // shown is looked up afresh instead of being taken for the supplier already on display.
        shownSupplier_ = QStringLiteral("?");
        return;
    }
    try {
        const QString supplier = field("CODFOR_PROD").asString().trimmed();
        // This method runs for each row shown and each record change, so the comparison spares a
        // query while the supplier stays the same. Blank or non-numeric text fails the conversion
        // and gives an empty name without a query.
        if (supplier != shownSupplier_) {
            shownSupplier_ = supplier;
            QString name;
            bool ok = false;
            const qint64 code = supplier.toLongLong(&ok);
            if (ok) {
                db::SqlQuery query(DM->CONEX, product_sql::supplierName);
                query.setInt(QStringLiteral("COD"), code);
                query.open();
                if (!query.eof())
                    name = query.field(QStringLiteral("NOME_FOR")).asString();
            }
            NomeFornecedor->setText(name);
        }
        loadSubclassList(field("CODCLASSE_PROD").asString().trimmed());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Reopens the list only when the class differs from the one already listed. toLongLong() turns a
// blank or non-numeric class into 0, so the query then asks for the subclasses of class 0.
void TForm_produtos::loadSubclassList(const QString& classCode)
{
    if (classCode == listedClass_)
        return;
    listedClass_ = classCode;
    subclassList_->close();
    subclassList_->setParam(QStringLiteral("COD_CLA"), classCode.toLongLong());
    subclassList_->open();
}

// The existence check rests on refreshLookups(): an empty name after it means the code was not
// found. The typed mark is tested first, so merely passing through the field of a product with an
// unknown supplier raises no warning. An unknown code is cleared and the cursor goes back.
void TForm_produtos::DB_CODFORExit()
{
    if (typed_.erase(DB_CODFOR) == 0)
        return;
    refreshLookups();
    if (DB_CODFOR->text().trimmed().isEmpty() || !NomeFornecedor->text().isEmpty())
        return;
    shell::showWarning(QStringLiteral("Fornecedor não Cadastrado!"));
    if (isEditing())
        field("CODFOR_PROD").clear();
    DB_CODFOR->setFocus();
}

// A subclass from outside the class is allowed, but only after the operator confirms it. Accepted,
// the cursor moves on to the unit; refused, the code is cleared and the cursor returns. If the
// query fails, the error is shown and the code stays as typed. Nothing is checked outside an edit.
void TForm_produtos::DB_CODSUBCLAExit()
{
    const QString sub = DB_CODSUBCLA->text().trimmed().toUpper();
    if (sub.isEmpty() || !isEditing())
        return;
    try {
        db::SqlQuery query(DM->CONEX, product_sql::subclassOfClass);
        query.setInt(QStringLiteral("COD_CLA"), field("CODCLASSE_PROD").asString().trimmed().toLongLong());
        query.setString(QStringLiteral("COD_SUBCLA"), sub);
        query.open();
        if (!query.eof()) {
            DB_UND->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (ui::confirm(QStringLiteral("Atenção... ESSA SUBCLASSE NÃO PERTECE À CLASSE ESCOLHIDA... Deseja usar uma "
                                   "subclasse que não pertece à classe?"),
                    shell::identity::caption)) {
        DB_UND->setFocus();
        return;
    }
    field("CODSUBCLA_PROD").clear();
    DB_CODSUBCLA->setFocus();
}

// Queried at each call, so a change of the company's regime takes effect without opening the
// window again. Without a company row the regime is empty.
QString TForm_produtos::companyRegime() const
{
    db::SqlQuery query(DM->CONEX, product_sql::taxRegime);
    query.open();
    return query.eof() ? QString() : query.field(QStringLiteral("REG_EMP")).asString().trimmed();
}

// Kind and code are matched together, because a code may exist for one tax and not for another.
// For ICMS the kind depends on the company's regime. False covers both an unknown code and a
// failed query, but only the unknown code sends the cursor back.
bool TForm_produtos::checa_tributo(const QString& tipo, const QString& codigo, QWidget* edit)
{
    try {
        const QString kind = tipo == QStringLiteral("CST_ICMS") ? product_sql::icmsKind(companyRegime()) : tipo;
        db::SqlQuery query(DM->CONEX, product_sql::taxCode);
        query.setString(QStringLiteral("NOME_IMP"), kind);
        query.setString(QStringLiteral("CODIGO"), codigo);
        query.open();
        if (!query.eof())
            return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    shell::showWarning(
        QStringLiteral("Código de Tributo não Existente ou Não Pertence ao Regime Tributário da Empresa"));
    if (edit)
        edit->setFocus();
    return false;
}

// Opens the tax list for one field, chosen by the tag its button or F7 passes. Only ICMS needs the
// company's regime, so the other tags run no query of their own here; an unknown tag opens
// nothing.
void TForm_produtos::pesquisarTributo(int tag)
{
    try {
        QString kind;
        QString title;
        switch (tag) {
        case 1: {
            const QString regime = companyRegime();
            kind = product_sql::icmsKind(regime);
            title = QStringLiteral("CST DO ICMS - ") + regime;
            break;
        }
        case 2:
            kind = QStringLiteral("CST IPI");
            title = QStringLiteral("CST DO IPI");
            break;
        case 3:
            kind = QStringLiteral("CST PIS");
            title = QStringLiteral("CST DO PIS");
            break;
        case 4:
            kind = QStringLiteral("CST CONFINS");
            title = QStringLiteral("CST DO CONFINS");
            break;
        case 5:
            kind = QStringLiteral("CFOP");
            title = QStringLiteral("CÓDIGOS DO CFOP");
            break;
        default:
            return;
        }
        TForm_trib trib(this);
        trib.preparePick(kind, title, tag);
        ui::showModal(&trib);
        // The state is read after the list has closed. If the row is in edit mode by then, the
        // buttons must show it; if it is still browsing, they stay as they were.
        if (isEditing())
            ativa_btn(1, 0);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The session's search kind is set before the window is shown, as it states what this search is
// for. The first entry of ComboBox2 is chosen again only when the last search was of another kind,
// so repeated supplier searches keep the operator's choice. Afterwards the lookups are refreshed
// to show the name of the supplier now in the row.
void TForm_produtos::pesquisarFornecedor()
{
    try {
        TForm_pesquisa* search = ensureFormPesquisa();
        shell::Session& session = shell::session();
        if (session.pesq_tabela != shell::pick::kind::PRODUTOS_FOR && search->ComboBox2)
            search->ComboBox2->setCurrentIndex(0);
        session.pesq_tabela = shell::pick::kind::PRODUTOS_FOR;
        ui::showModal(search);
        if (isEditing())
            ativa_btn(1, 0);
        refreshLookups();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The search kind is set before the window is opened. A false result and an exception lead to the
// same advice to the operator.
void TForm_produtos::BTN_LOCALIZARClick()
{
    shell::session().pesq_tabela = QStringLiteral("PRODUTOS");
    try {
        if (!shell::openWindow(kSearchOpener))
            shell::tell(QStringLiteral("Verifique se a área de Consulta já está aberta!"));
    } catch (const std::exception&) {
        shell::tell(QStringLiteral("Verifique se a área de Consulta já está aberta!"));
    }
}

// --- product sheet -------------------------------------------------------------------

void TForm_produtos::BTN_IMPRIMIRClick()
{
    if (!produtos().isActive() || produtos().isEmpty()) {
        shell::showWarning(QStringLiteral("Não há Produto com dados gravados!"));
        return;
    }
    // The code and the three names are copied before the filter goes on. Filtering can move the
    // dataset, and the row events would then refresh the very controls they are read from.
    const QVariant code = field("COD_PROD").value();
    const QString supplier = NomeFornecedor->text();
    const QString className = NomeClasse->currentText();
    const QString subclassName = NomeSubclass->currentText();
    try {
        ui::WaitCursor wait;
        // The sheet prints the dataset it is given, so the filter narrows that dataset to the
        // current product. The code is captured by value and does not change while the filter
        // walks the rows.
        produtos().setFilterPredicate(
            [code](db::ClientDataSet& rows) { return rows.fieldByName(QStringLiteral("COD_PROD"))->value() == code; });
        produtos().setFiltered(true);
        {
            // The report works on the filtered dataset, so the inner block ends its life before
            // the filter is lifted.
            TRel_fichaprod rel(produtos());
            rel.QRL_EMPRESAPROD->setCaption(shell::company().nome_fant_emp);
            rel.QRL_NOMEFOR->setCaption(supplier);
            rel.QRL_NOMECLASSE->setCaption(className);
            rel.QRL_NOMESUBCLASSE->setCaption(subclassName);
            registers::imprimirRelatorio(std::move(rel.QuickRep1), QStringLiteral("Ficha do produto"));
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // These lines stand after the catch so that they run when printing fails too; otherwise the
    // register would stay narrowed to one product. locate() then returns to the product that was
    // printed.
    produtos().setFiltered(false);
    produtos().setFilterPredicate({});
    produtos().locate(QStringLiteral("COD_PROD"), code);
}
