/*
 * Lets the user enter, list and delete subclasses, each belonging to a class. Entry runs through
 * the shared dataset DM->CDS_SUBCLASSE, driven by the base window's hooks: fillNewRow() unlocks
 * the fields, refuseSave() validates them, beforeSave() copies them into the row and afterSave()
 * locks them and reloads the lists. Browsing and deletion use the window's own CDS_DETALHE. A
 * floating panel searches classes through the shared DM->CDS_PESQG and hands the chosen one to the
 * class fields; focus then moves to the name, which triggers the code proposal.
 */
#include "registers/products/unt_subclasse.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/double_click.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "registers/common/usage_refusal.h"
#include "registers/products/subclass_letters.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/search_rows.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

db::ClientDataSet& subclasses()
{
    return *DM->CDS_SUBCLASSE;
}

// Accepts only whole numbers from 1 to 2147483647, the top of a signed 32-bit integer. " 12 "
// gives 12, while an empty text, "abc", "0", "-3" and "2147483648" are refused. value is
// overwritten even on refusal, so callers must test the result first.
bool parseCode(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 && value <= 2147483647;
}

} // namespace

// The condition leaves out rows whose class code is zero, negative or null. formClose() leaves the
// shared dataset with a statement that lacks it.
QString TForm_subclasse::registerStatement()
{
    return QStringLiteral("select * from SUBCLASSE where COD_CLA>0");
}

TForm_subclasse::TForm_subclasse(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_subclasse"));
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DE SUBCLASSES"));
    // A separate dataset from the shared one, so moving through the grid does not move the row
    // being entered.
    CDS_DETALHE = std::make_unique<db::ClientDataSet>();
    CDS_DETALHE->setConnection(&DM->CONEX);
    CDS_DETALHE->setCommandText(QStringLiteral("select * from SUBCLASSE where cod_cla >0 order by COD_CLA"));
    CDS_DETALHE->setPacketRecords(-1);
    buildWindow();
    // Must follow buildWindow(), which creates these buttons; before it the pointers are still
    // null.
    setRegister(subclasses(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, nullptr, nullptr, nullptr, nullptr});
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    // The last argument ties F7 to the class code field having the focus; abrirPesquisa() adds its
    // own test that an entry is under way.
    keys().map(
        Qt::Key_F7, [this] { abrirPesquisa(); }, [this] { return Edit3->hasFocus(); });
    // Escape works in two stages: with the search panel open it closes only the panel, and the
    // next press closes the window.
    keys().map(Qt::Key_Escape, [this] {
        if (Panel_pesq->isVisible())
            fecharPesquisa();
        else
            close();
    });
}

TForm_subclasse::~TForm_subclasse() = default;

void TForm_subclasse::buildWindow()
{
    // Takes a raw pointer, so CDS_DETALHE must already have been created by the constructor.
    DS_DETALHE = new ui::DataSource(CDS_DETALHE.get(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setMaximumWidth(80);
    ui::installNumericKeyFilter(Edit3);
    BTN_PESQCLASSE = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    BTN_PESQCLASSE->setToolTip(QStringLiteral("Pesquisar classes (F7)"));
    BTN_PESQCLASSE->setAutoDefault(false);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    Edit5 = new QLineEdit(this);
    Edit5->setMaxLength(subclass::kCodeLength);
    Edit5->setMaximumWidth(80);
    Edit5->setToolTip(QStringLiteral("Deixando em vazio o sistema cria automaticamente"));
    ui::setUpperCase(Edit5);
    LBL_NOMESUB = new QLabel(QStringLiteral("Nome da SubClasse"), this);
    ui::onDoubleClick(LBL_NOMESUB, [this] { LBL_NOMESUBDblClick(); });

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_DETALHE);
    DBGrid1->setColumns(
        {{QStringLiteral("AUTCOD_SUB"), QStringLiteral("AUTCOD_SUB"), QStringLiteral("#00"), 60, {}, false},
         {QStringLiteral("COD_CLA"), QStringLiteral("CLASSE"), QStringLiteral("#00"), 70},
         {QStringLiteral("COD_SUBCLA"), QStringLiteral("SUB"), {}, 60},
         {QStringLiteral("NOME_SUB"), QStringLiteral("NOME DA SUBCLASSE"), {}, 300}});
    DBGrid1->setRowSelect(true);
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding the
    // action below is enough to make it appear.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluir = new QAction(QStringLiteral("Excluir Classe Selecionada"), DBGrid1);
    DBGrid1->addAction(excluir);
    connect(excluir, &QAction::triggered, this, [this] { BTN_EXCLUIRClick(); });

    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO (F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR (F5)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_EXCLUIR->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Pertencerá à Classe:"), this), 0, 0);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(Edit3);
    classRow->addWidget(BTN_PESQCLASSE);
    classRow->addWidget(Edit2, 1);
    fields->addLayout(classRow, 0, 1);
    fields->addWidget(LBL_NOMESUB, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Código SubClasse..:"), this), 2, 0);
    // The hint beside the short code field, whole (inside the field it was cut).
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Edit5);
    auto* hint = new QLabel(Edit5->toolTip(), this);
    hint->setEnabled(false);
    codeRow->addWidget(hint);
    codeRow->addStretch();
    fields->addLayout(codeRow, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR})
        buttons->addWidget(b);

    // The panel is a child of the window but is put in no layout, so it floats over the other
    // widgets. That is why its size is set by hand here and its position in abrirPesquisa().
    Panel_pesq = new QFrame(this);
    Panel_pesq->setFrameShape(QFrame::StyledPanel);
    Panel_pesq->setAutoFillBackground(true);
    Ed_pesq = new QLineEdit(Panel_pesq);
    ui::setUpperCase(Ed_pesq);
    DS_PESQG = new ui::DataSource(DM->CDS_PESQG.get(), this);
    DBGrid2 = new ui::DBGrid(Panel_pesq);
    DBGrid2->setDataSource(DS_PESQG);
    DBGrid2->setColumns({{QStringLiteral("AUTCOD_CLA"), QStringLiteral("CÓDIGO"), {}, 70},
                         {QStringLiteral("NOME_CLA"), QStringLiteral("CLASSE"), {}, 250}});
    DBGrid2->setRowSelect(true);
    auto* closePanel = new QPushButton(QStringLiteral("X"), Panel_pesq);
    closePanel->setAutoDefault(false);
    closePanel->setMaximumWidth(28);
    auto* panelLayout = new QVBoxLayout(Panel_pesq);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("CONSULTA CLASSES CADASTRADAS"), Panel_pesq), 1);
    titleRow->addWidget(closePanel);
    panelLayout->addLayout(titleRow);
    panelLayout->addWidget(new QLabel(QStringLiteral("Digite as inciais do nome da classe"), Panel_pesq));
    panelLayout->addWidget(Ed_pesq);
    panelLayout->addWidget(DBGrid2, 1);
    panelLayout->addWidget(new QLabel(QStringLiteral("ou dê um Duplo Click na Classe acima!"), Panel_pesq));
    Panel_pesq->resize(360, 300);
    Panel_pesq->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(620, 500);

    connect(BTN_PESQCLASSE, &QPushButton::clicked, this, [this] { abrirPesquisa(); });
    connect(closePanel, &QPushButton::clicked, this, [this] { fecharPesquisa(); });
    // Each change of the text reruns the search, including a change made by code.
    connect(Ed_pesq, &QLineEdit::textChanged, this, [this] { Ed_pesqChange(); });
    connect(DBGrid2, &ui::DBGrid::picked, this, [this] { DBGrid2DblClick(); });
    ui::onExit(Edit3, [this] { Edit3Exit(); });
    ui::onEnter(Edit1, [this] { Edit1Enter(); });
    ui::onExit(Edit5, [this] { Edit5Exit(); });
    // Enter moves on to the name only when a class code has been typed; leaving the field then
    // runs Edit3Exit().
    keys().onEnter(Edit3, [this] {
        if (!Edit3->text().trimmed().isEmpty())
            Edit1->setFocus();
    });
    keys().enterGoesTo(Edit1, BTN_SALVAR);
    // The window starts locked; only fillNewRow() unlocks the fields. It has to come after the
    // edits are created.
    setEntryLook(false);
}

// Colour and read-only state change together so the look tells the user whether typing is
// possible. Edit2 is left out because it is read-only in both states. Edit3Exit() relies on the
// read-only flag to skip its checks while nothing is being entered.
void TForm_subclasse::setEntryLook(bool on)
{
    const QString look = on ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;");
    for (QLineEdit* edit : {Edit1, Edit3, Edit5}) {
        edit->setStyleSheet(look);
        edit->setReadOnly(!on);
    }
}

void TForm_subclasse::clearFields()
{
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5})
        edit->clear();
}

// Reloads the shared dataset first, then the grid's, opening the latter if it was closed. Both
// share one try block, so a failure in the first leaves the grid as it was; the error is shown and
// not passed on.
void TForm_subclasse::refreshLists()
{
    try {
        subclasses().refresh();
        if (CDS_DETALHE->isActive())
            CDS_DETALHE->refresh();
        else
            CDS_DETALHE->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The base class handles the buttons given to setRegister(). BTN_EXCLUIR was not among them, so
// its state has to be set here after the base call.
void TForm_subclasse::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    BTN_EXCLUIR->setEnabled(browse == 1);
}

// Opens only what is still closed, so a dataset that is already active keeps its state. A failure
// is shown and the window stays up with whatever did open.
void TForm_subclasse::formShow()
{
    try {
        if (!subclasses().isActive())
            subclasses().open();
        if (!CDS_DETALHE->isActive())
            CDS_DETALHE->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Clearing matters beyond looks: Edit1Enter() proposes a code only while Edit5 is empty. Focus
// starts at the class because that proposal is built from the class code.
void TForm_subclasse::fillNewRow()
{
    setEntryLook(true);
    clearFields();
    Edit3->setFocus();
}

// found tells a missing class from one whose name is blank, since both return an empty text; it
// must not be null. A code parseCode() refuses is reported as not found without a query.
QString TForm_subclasse::className(const QString& code, bool* found) const
{
    *found = false;
    qint64 value = 0;
    if (!parseCode(code, value))
        return {};
    // This query object is shared through DM, so it is closed before reuse and again after. The
    // name is copied out before the closing.
    db::SqlQuery& pesq = *DM->SQL_PESQ;
    pesq.close();
    pesq.setSql(QStringLiteral("SELECT NOME_CLA FROM CLASSE WHERE AUTCOD_CLA = :AUTCOD_CLA"));
    pesq.setInt(QStringLiteral("AUTCOD_CLA"), value);
    pesq.open();
    *found = !pesq.eof();
    const QString name = *found ? pesq.field(QStringLiteral("NOME_CLA")).asString() : QString();
    pesq.close();
    return name;
}

void TForm_subclasse::Edit3Exit()
{
    const QString code = Edit3->text().trimmed();
    // An empty or locked field may be left freely; otherwise the user could not tab past it or
    // reach other controls without being sent back.
    if (code.isEmpty() || Edit3->isReadOnly())
        return;
    if (code == QStringLiteral("0")) {
        shell::tell(QStringLiteral("Classe ZERO não é permitido!"), ui::Icon::Warning);
        Edit3->setFocus();
        return;
    }
    try {
        bool found = false;
        const QString name = className(code, &found);
        if (found) {
            // The only successful way out: the name appears beside the code and focus moves on.
            // The paths below empty both fields and bring the user back.
            Edit2->setText(name);
            return;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    shell::tell(QStringLiteral("Não existe classe com esse número"), ui::Icon::Warning);
    Edit3->clear();
    Edit2->clear();
    Edit3->setFocus();
}

// Proposes a subclass code when the name field is entered. It acts only on a new row with an empty
// code field, so a code typed by the user is not overwritten, and it does nothing while the class
// code is unusable.
void TForm_subclasse::Edit1Enter()
{
    if (subclasses().state() != db::DataSetState::Insert || !Edit5->text().trimmed().isEmpty())
        return;
    qint64 classCode = 0;
    if (!parseCode(Edit3->text(), classCode))
        return;
    try {
        db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT COD_SUBCLA FROM SUBCLASSE WHERE COD_CLA = :COD_CLA"));
        query.setInt(QStringLiteral("COD_CLA"), classCode);
        query.open();
        // Gathers the codes already used in this class, since the proposal has to avoid them.
        QStringList used;
        for (; !query.eof(); query.next())
            used << query.field(QStringLiteral("COD_SUBCLA")).asString();
        Edit5->setText(subclass::proposedCode(QString::number(classCode), used));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_subclasse::Edit5Exit()
{
    Edit5->setText(Edit5->text().toUpper());
}

// Returns true to stop the save. The class is checked before the code, and each refusal moves the
// focus to the field to correct. The order also means the database is asked about duplicates only
// once both fields hold something.
bool TForm_subclasse::refuseSave()
{
    // Returning true lets a check show its message, place the focus and refuse the save in one
    // return statement.
    const auto refuse = [this](const QString& text, QLineEdit* focus) {
        shell::tell(text, ui::Icon::Warning);
        focus->setFocus();
        return true;
    };
    const QString classCode = Edit3->text().trimmed();
    const QString code = Edit5->text().trimmed();
    if (classCode.isEmpty())
        return refuse(QStringLiteral("Informe uma Classe ao qual pertencerá essa subclasse!"), Edit3);
    if (classCode == QStringLiteral("0"))
        return refuse(QStringLiteral("Classe ZERO não é permitido!"), Edit3);
    // A class code typed and not left (saved by F5) is checked here too.
    bool found = false;
    const QString name = className(classCode, &found);
    if (!found)
        return refuse(QStringLiteral("Não existe classe com esse número"), Edit3);
    Edit2->setText(name);
    if (code.isEmpty())
        return refuse(QStringLiteral("Informe Código da Subclasse!"), Edit5);
    if (code == QStringLiteral("0"))
        return refuse(QStringLiteral("SubClasse ZERO não é permitido!"), Edit5);
    // Products name their subclass by this code: one code, one subclass.
    try {
        // Compares in capitals because beforeSave() stores capitals: "12a" is looked up as "12A".
        // The count refuses only an insert, as a row being edited may be counting itself.
        db::SqlQuery taken(DM->CONEX, QStringLiteral("SELECT COUNT(*) FROM SUBCLASSE WHERE COD_SUBCLA = :COD"));
        taken.setString(QStringLiteral("COD"), code.toUpper());
        taken.open();
        if (subclasses().state() == db::DataSetState::Insert && taken.field(0).asInt64() > 0)
            return refuse(QStringLiteral("Já existe uma Subclasse com esse código!"), Edit5);
    } catch (const std::exception& e) {
        // If the lookup fails, uniqueness is unknown, so the save is refused.
        shell::showError(e);
        return true;
    }
    return false;
}

// Puts the dataset into edit state when it is in neither insert nor edit, so that the fields can
// be written. The number conversion carries no check of its own: it relies on refuseSave() having
// accepted the class code.
void TForm_subclasse::beforeSave()
{
    if (!isEditing())
        subclasses().edit();
    field("NOME_SUB").setAsString(Edit1->text());
    field("COD_CLA").setAsInteger(Edit3->text().trimmed().toLongLong());
    // Capitals are applied again because F5 can save while the cursor is still in the field,
    // before Edit5Exit() has run.
    field("COD_SUBCLA").setAsString(Edit5->text().trimmed().toUpper());
}

// Locks and empties the fields before reloading. The list may still be closed if refreshLists()
// failed, hence the test before moving to the last row.
void TForm_subclasse::afterSave(bool wasNew)
{
    setEntryLook(false);
    clearFields();
    refreshLists();
    if (wasNew && CDS_DETALHE->isActive())
        CDS_DETALHE->last();
}

void TForm_subclasse::afterCancel()
{
    setEntryLook(false);
    clearFields();
}

// Deletes the row selected in the grid, not the row of the shared dataset. The guard repeats what
// the button state already expresses because the grid's context menu also calls this, and
// ativa_btn() does not disable that action.
void TForm_subclasse::BTN_EXCLUIRClick()
{
    if (!CDS_DETALHE->isActive() || CDS_DETALHE->isEmpty() || isEditing())
        return;
    // The usage check comes before the question, so the user is not asked to confirm a deletion
    // that would then be refused.
    if (registers::usage::refused([this] {
            return registers::usage::subclassRefusal(
                DM->CONEX, CDS_DETALHE->fieldByName(QStringLiteral("COD_SUBCLA"))->asString());
        }))
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir essA Subclasse?"), shell::identity::caption)) {
        shell::tell(QStringLiteral("Tentativa cancelada!"));
        return;
    }
    try {
        // On failure the method returns before refreshLists(), with the error already shown.
        db::deleteInTransaction(*CDS_DETALHE);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    refreshLists();
}

// An enabled save button is taken as the sign that a row is being entered; at other times the
// chosen class would have nowhere to go.
void TForm_subclasse::abrirPesquisa()
{
    if (!BTN_SALVAR->isEnabled())
        return;
    Panel_pesq->move(5, 104);
    Panel_pesq->raise();
    Panel_pesq->show();
    Ed_pesq->clear();
    // Called directly because clear() emits textChanged only when there was text to remove.
    // Opening the panel with an already empty box would otherwise leave the list unloaded.
    Ed_pesqChange();
    Ed_pesq->setFocus();
}

// Reopens the shared search dataset for the typed prefix. In Firebird STARTING WITH is
// case-sensitive, so the text is put in capitals to match names stored that way: "ca" looks for
// "CA". An empty box matches every name, which gives the initial list.
void TForm_subclasse::Ed_pesqChange()
{
    try {
        db::ClientDataSet& pesq = *DM->CDS_PESQG;
        pesq.close();
        pesq.setCommandText(QStringLiteral(
            "SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE WHERE AUTCOD_CLA > 0 AND NOME_CLA STARTING WITH :NOME"
            " ORDER BY NOME_CLA"));
        pesq.setParam(QStringLiteral("NOME"), Ed_pesq->text().toUpper());
        shell::search::openFirstScreen(pesq);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Takes the selected class. Both values must be copied before fecharPesquisa(), which closes the
// dataset they come from. Moving the focus to Edit1 then triggers Edit1Enter(), which can propose
// a code for the class just set.
void TForm_subclasse::DBGrid2DblClick()
{
    db::ClientDataSet& pesq = *DM->CDS_PESQG;
    if (!pesq.isActive() || pesq.isEmpty())
        return;
    Edit3->setText(pesq.fieldByName(QStringLiteral("AUTCOD_CLA"))->asString());
    Edit2->setText(pesq.fieldByName(QStringLiteral("NOME_CLA"))->asString());
    fecharPesquisa();
    Edit1->setFocus();
}

// Also closes the dataset, which is shared through DM, so no result stays open behind a hidden
// panel. formClose() calls it whether or not the panel is showing.
void TForm_subclasse::fecharPesquisa()
{
    DM->CDS_PESQG->close();
    Panel_pesq->hide();
}

void TForm_subclasse::LBL_NOMESUBDblClick()
{
    try {
        db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT MAX(AUTCOD_SUB) AS MAXIMO FROM SUBCLASSE"));
        query.open();
        // On an empty table MAX still returns one row, holding null, which counts as 0 here. A
        // highest key of 7 leads to the generator being set to 20; a highest key of 20 or more
        // changes nothing.
        const qint64 max =
            query.field(QStringLiteral("MAXIMO")).isNull() ? 0 : query.field(QStringLiteral("MAXIMO")).asInt64();
        // Only an old numbering below 20 needs the repair; it never moves the generator back.
        if (max >= 20) {
            shell::tell(QStringLiteral("A sequência de subclasses já passa de 20: nada foi alterado."));
            return;
        }
        db::setGenerator(DM->CONEX, QStringLiteral("GEN_SUBCLASSE_ID"), 20);
        shell::tell(QStringLiteral("Sequencia de novo Gerador de Número de Subclasses alterada para 20 com sucesso. Só "
                                   "execute essa operação uma única vez!"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// After the base class has finished, both shared datasets are closed. The register's statement is
// set only once its dataset is closed, and the next user of it finds the unfiltered text.
void TForm_subclasse::formClose()
{
    shell::RegisterWindow::formClose();
    fecharPesquisa();
    subclasses().close();
    subclasses().setCommandText(QStringLiteral("select * from SUBCLASSE"));
}
