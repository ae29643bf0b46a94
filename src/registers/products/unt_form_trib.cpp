/*
 * Maintains the tax codes of TAB_TRIB one kind at a time, and also serves as a pick list for the
 * product register. Both uses share CDS_TRIB, which listKind fills with the rows of one kind. In
 * register mode ComboBox1 sets the kind, the base class runs the new, save and delete steps
 * through the hooks overridden here, and a workbook can be imported. In pick mode preparePick
 * swaps registerPart_ for Panel_pesquisa, and the picked code goes into the open product record.
 */
#include "registers/products/unt_form_trib.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/bound.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/usage_refusal.h"
#include "registers/products/trib_import.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These captions double as state: BTN_NOVOClick compares the button's text with kNovo to decide
// between starting a record and saving one.
const QString kNovo = QStringLiteral("NOVO (F4)");
const QString kGravar = QStringLiteral("GRAVAR (F4)");
const QString kEscolha = QStringLiteral("Favor escolha o Tipo de Cadastro de Tributos a Operar!");

} // namespace

// These texts are also stored in NOME_IMP and used to filter by it, so a changed spelling would no
// longer find the rows saved under the old one.
QStringList TForm_trib::kinds()
{
    return {QStringLiteral("CFOP"),    QStringLiteral("CST ICMS SIMPLES"), QStringLiteral("CST ICMS NORMAL"),
            QStringLiteral("CST IPI"), QStringLiteral("CST PIS"),          QStringLiteral("CST CONFINS")};
}

// Gives the product column that a pick fills. The tags are not positions in kinds(): CFOP comes
// first there but has tag 5 here. An unknown tag gives an empty name, which makes DBGrid1DblClick
// do nothing.
QString TForm_trib::productColumn(int tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("CST_ICMS_PROD");
    case 2:
        return QStringLiteral("CST_IPI_PROD");
    case 3:
        return QStringLiteral("CST_PIS_PROD");
    case 4:
        return QStringLiteral("CST_CONFINS_PROD");
    case 5:
        return QStringLiteral("CFOP_PROD");
    default:
        return {};
    }
}

TForm_trib::TForm_trib(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_trib"));
    setCaption(QStringLiteral("CADASTRO DE TRIBUTOS ( Impostos Fiscais )"));
    CDS_TRIB = std::make_unique<db::ClientDataSet>();
    CDS_TRIB->setConnection(&DM->CONEX);
    CDS_TRIB->setCommandText(QStringLiteral("select * from tab_trib"));
    CDS_TRIB->setPacketRecords(-1);
    buildWindow();
    // Has to follow buildWindow, which creates these buttons. BTN_NOVO is not passed, as its click
    // and caption are handled in this class.
    setRegister(*CDS_TRIB, {nullptr, nullptr, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
    // The captions name F4: it works the one button.
    keys().map(Qt::Key_F4, BTN_NOVO);
}

TForm_trib::~TForm_trib() = default;

void TForm_trib::buildWindow()
{
    DS_TRIB = new ui::DataSource(CDS_TRIB.get(), this);

    registerPart_ = new QWidget(this);
    ComboBox1 = new QComboBox(registerPart_);
    ComboBox1->addItems(kinds());
    // Nothing is selected at first, so tipo() is empty and kindChosen refuses to work until the
    // operator picks a kind.
    ComboBox1->setCurrentIndex(-1);
    const ui::Binder in(registerPart_, DS_TRIB);
    DBEdit1 = in.edit("CODIGO", {.maxLength = 12});
    DBEdit2 = in.edit("DESCRICAO", {.maxLength = 250});
    DBEdit3 = in.edit("IMP_DEN_UF", {.maxWidth = 90});
    DBNavigator1 = new ui::DBNavigator(DS_TRIB, registerPart_);
    DBGridLista = new ui::DBGrid(registerPart_);
    DBGridLista->setDataSource(DS_TRIB);
    DBGridLista->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), {}, 90},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICÃO"), {}, 420},
                             {QStringLiteral("IMP_DEN_UF"), QStringLiteral("ÍNDICE %"), {}, 80}});
    DBGridLista->setRowSelect(true);
    BTN_NOVO = new QPushButton(kNovo, registerPart_);
    BTN_CANCELAR = new QPushButton(QStringLiteral("CANCELAR"), registerPart_);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("EXCLUIR"), registerPart_);
    Button1 = new QPushButton(QStringLiteral("IMPORTAR"), registerPart_);
    E_ARQUIVO = new QLineEdit(registerPart_);
    E_ARQUIVO->setPlaceholderText(QStringLiteral("Planilha a importar (.xlsx)"));
    BTN_ARQUIVO = new QPushButton(QStringLiteral("..."), registerPart_);
    Label6 = new QLabel(registerPart_);
    // In a dialog, Enter presses an auto-default button; turning that off leaves Enter free to
    // move between the fields.
    for (QPushButton* b : {BTN_NOVO, BTN_CANCELAR, BTN_EXCLUIR, Button1, BTN_ARQUIVO})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("ESCOLHA O TIPO DE CADASTRO A OPERAR:"), registerPart_), 0, 0, 1, 2);
    fields->addWidget(ComboBox1, 1, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("CÓDIGO"), registerPart_), 2, 0);
    fields->addWidget(DBEdit1, 3, 0);
    fields->addWidget(new QLabel(QStringLiteral("ÍNDICE"), registerPart_), 2, 1);
    fields->addWidget(DBEdit3, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("DESCRICÃO"), registerPart_), 4, 0, 1, 2);
    fields->addWidget(DBEdit2, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    buttons->addWidget(BTN_NOVO);
    buttons->addWidget(BTN_CANCELAR);
    buttons->addWidget(BTN_EXCLUIR);
    auto* import = new QHBoxLayout;
    import->addWidget(E_ARQUIVO, 1);
    import->addWidget(BTN_ARQUIVO);
    import->addWidget(Button1);
    import->addWidget(Label6);
    auto* registerLayout = new QVBoxLayout(registerPart_);
    registerLayout->setContentsMargins(0, 0, 0, 0);
    registerLayout->addLayout(fields);
    registerLayout->addWidget(DBGridLista, 1);
    registerLayout->addLayout(buttons);
    registerLayout->addLayout(import);

    Panel_pesquisa = new QFrame(this);
    Panel_pesquisa->setFrameShape(QFrame::StyledPanel);
    LBL_NOMETRIB = new QLabel(Panel_pesquisa);
    QFont bold = LBL_NOMETRIB->font();
    bold.setBold(true);
    LBL_NOMETRIB->setFont(bold);
    DBGrid1 = new ui::DBGrid(Panel_pesquisa);
    DBGrid1->setDataSource(DS_TRIB);
    DBGrid1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), {}, 90},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), {}, 520}});
    DBGrid1->setRowSelect(true);
    auto* pickLayout = new QVBoxLayout(Panel_pesquisa);
    pickLayout->addWidget(new QLabel(QStringLiteral("LISTA DE TRIBUTOS"), Panel_pesquisa));
    pickLayout->addWidget(LBL_NOMETRIB);
    pickLayout->addWidget(DBGrid1, 1);
    pickLayout->addWidget(
        new QLabel(QStringLiteral("Tecle \"ENTER\" ou Duplo CLick para Selecioná-lo"), Panel_pesquisa));
    Panel_pesquisa->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(registerPart_);
    layout->addWidget(Panel_pesquisa);
    resize(720, 520);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_ARQUIVO, &QPushButton::clicked, this, [this] { BTN_ARQUIVOClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
    keys().enterGoesTo(DBEdit3, BTN_NOVO);
}

QString TForm_trib::tipo() const
{
    return ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
}

// Closes the dataset before replacing its statement and reopens it with just this kind's rows.
// Errors are left to the caller.
void TForm_trib::listKind(const QString& kind)
{
    CDS_TRIB->close();
    CDS_TRIB->setCommandText(QStringLiteral("SELECT * FROM TAB_TRIB where NOME_IMP=:NOME_IMP"));
    CDS_TRIB->setParam(QStringLiteral("NOME_IMP"), kind);
    CDS_TRIB->open();
}

bool TForm_trib::kindChosen()
{
    if (!tipo().isEmpty())
        return true;
    shell::tell(kEscolha);
    return false;
}

// ComboBox1 already holds the new kind when this runs. A pending edit is cancelled first, because
// beforeSave would otherwise file a record begun under the old kind under the new one.
void TForm_trib::ComboBox1Change()
{
    try {
        if (isEditing())
            cancelar();
        listKind(tipo());
        ativa_btn(0, 1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Extends the base method so that the caption follows the mode: ativa_btn(0, 1) shows "NOVO (F4)",
// while an edit value of 1 shows "GRAVAR (F4)". BTN_NOVOClick depends on this being kept in step.
void TForm_trib::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    BTN_NOVO->setText(edit == 1 ? kGravar : kNovo);
}

void TForm_trib::BTN_NOVOClick()
{
    if (!kindChosen())
        return;
    try {
        if (BTN_NOVO->text() == kNovo)
            novo();
        else
            salvar();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_trib::fillNewRow()
{
    DBEdit1->setFocus();
}

// True means the save is refused; kindChosen has then already told the operator why.
bool TForm_trib::refuseSave()
{
    return !kindChosen();
}

// Stamps the record with the chosen kind, which has no field on the screen. Without it, listKind
// would not find the row again.
void TForm_trib::beforeSave()
{
    // A field can only be written while the dataset is editing or inserting, so a row that is
    // merely being viewed is put into edit first.
    if (!isEditing())
        dataSet().edit();
    field("NOME_IMP").setAsString(tipo());
}

void TForm_trib::afterSave(bool)
{
    shell::tell(QStringLiteral("Tributo Gravado com Sucesso!"));
}

// True stops the deletion. The checks run from kind to usage to confirmation, so the operator is
// not asked about a code that would be refused anyway.
bool TForm_trib::refuseDelete()
{
    if (!kindChosen())
        return true;
    if (registers::usage::refused(
            [this] { return registers::usage::taxCodeRefusal(DM->CONEX, tipo(), field("CODIGO").asString()); }))
        return true;
    if (ui::confirm(QStringLiteral("Deseja Excluir esse Tributo?"), QStringLiteral("Quiranova - ")))
        return false;
    shell::tell(QStringLiteral("Processo cancelado!"));
    return true;
}

void TForm_trib::afterDelete()
{
    shell::tell(QStringLiteral("Tributo Excluso com Sucesso!"));
}

void TForm_trib::BTN_ARQUIVOClick()
{
    const QString file = ui::openFile(QStringLiteral("Planilha de tributos"),
                                      QStringLiteral("Planilhas (*.xlsx *.xls);;Todos (*)"), E_ARQUIVO->text());
    // An empty name means the dialog was cancelled; the path already entered is kept.
    if (!file.isEmpty())
        E_ARQUIVO->setText(file);
}

// Imports into the chosen kind, asking for a file if none is entered and giving up quietly if that
// is cancelled. A workbook that can't be opened ends the method, whereas an import error is
// reported and the list is still reloaded.
void TForm_trib::Button1Click()
{
    if (!kindChosen())
        return;
    if (E_ARQUIVO->text().trimmed().isEmpty())
        BTN_ARQUIVOClick();
    const QString file = E_ARQUIVO->text().trimmed();
    if (file.isEmpty())
        return;
    sheet::Workbook book;
    try {
        book = sheet::Workbook::open(file);
    } catch (const std::exception&) {
        shell::tell(QStringLiteral("Falha, arquivo não encontrado ou não criado pelo Microsoft EXCEL"));
        return;
    }
    try {
        ui::WaitCursor wait;
        trib::importCodes(DM->CONEX, book, tipo(), [this](int done, int lastRow) {
            Label6->setText(QString::number(done) + QStringLiteral("/") + QString::number(lastRow));
            // The import runs on the interface thread, so without this the counter would not
            // repaint until the end.
            QApplication::processEvents();
        });
    } catch (const trib::ImportError& e) {
        // The number shown is one less than the error's row: row 5 is reported as 4.
        shell::tell(QStringLiteral("Falha da Importação!EM ") + QString::number(e.row - 1));
    }
    // Reloads after success and failure alike, so that the grid shows what the table now holds.
    try {
        listKind(tipo());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Turns the window into the pick list. The tag is kept for DBGrid1DblClick, which looks up the
// product column by it. ComboBox1 is left alone, so the kind comes from the argument and not from
// tipo().
void TForm_trib::preparePick(const QString& kind, const QString& title, int tag)
{
    listKind(kind);
    setCaption(QStringLiteral("PESQUISA TRIBUTOS CADASTRADOS"));
    LBL_NOMETRIB->setText(title);
    LBL_NOMETRIBTag = tag;
    registerPart_->hide();
    Panel_pesquisa->show();
    resize(680, 420);
}

void TForm_trib::formShow()
{
    // Only the pick list takes the focus here; isVisible() is also false while the window itself
    // is hidden.
    if (Panel_pesquisa->isVisible())
        DBGrid1->setFocus();
}

void TForm_trib::DBGrid1DblClick()
{
    const QString column = productColumn(LBL_NOMETRIBTag);
    // Covers a tag without a column and a list that is closed or has no row to take.
    if (column.isEmpty() || !CDS_TRIB->isActive() || CDS_TRIB->isEmpty())
        return;
    try {
        const QString code = CDS_TRIB->fieldByName(QStringLiteral("CODIGO"))->asString().trimmed();
        db::ClientDataSet& produtos = *DM->CDS_PRODUTOS;
        // A product already being inserted or edited stays in that state; only one being viewed is
        // switched to edit. Nothing is posted here, so the change remains pending in the product
        // dataset.
        if (produtos.state() == db::DataSetState::Browse)
            produtos.edit();
        produtos.fieldByName(column)->setAsString(code);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // Reached only when the code was written; after an error the window stays open for another
    // try.
    done(QDialog::Accepted);
}
