/*
 * Edits the class register on the dataset held by DM, using the new, save and cancel flow of
 * shell::RegisterWindow, which calls back into the hooks here. Buttons, grid menu and typing in
 * the name field lead into that flow. The edit fields are not bound to the dataset, so
 * beforeSave() copies them into the row. Deletion stands outside the flow, with its own
 * confirmation and transaction. formShow() opens the dataset if needed; formClose() closes it and
 * resets its statement.
 */
#include "registers/products/unt_classe.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

db::ClientDataSet& classes()
{
    return *DM->CDS_CLASSE;
}

// MAX over an empty table returns one row holding null, so null counts as 0 and the first proposed
// code becomes 1.
qint64 maxClassCode()
{
    db::SqlQuery query(DM->CONEX, QStringLiteral("SELECT MAX(AUTCOD_CLA) AS MAX_CODIGO FROM CLASSE"));
    query.open();
    return query.eof() || query.field(QStringLiteral("MAX_CODIGO")).isNull()
        ? 0
        : query.field(QStringLiteral("MAX_CODIGO")).asInt64();
}

} // namespace

QString TForm_classe::registerStatement()
{
    return QStringLiteral("select * from CLASSE where AUTCOD_CLA>0 ORDER BY AUTCOD_CLA");
}

TForm_classe::TForm_classe(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_classe"));
    setCaption(QStringLiteral("QUIRANOVA- CADASTRO DE CLASSES"));
    // Has to come before setRegister(), which is given the buttons created here.
    buildWindow();
    setRegister(classes(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, nullptr, nullptr, nullptr, DBNavigator1});
    // The delete also removes the class's subclasses: its own flow.
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
}

TForm_classe::~TForm_classe() = default;

void TForm_classe::buildWindow()
{
    Panel1 = new QWidget(this);
    DS_CLASSE = new ui::DataSource(DM->CDS_CLASSE.get(), this);
    Ed_cod = new QLineEdit(this);
    Ed_cod->setMaximumWidth(90);
    ui::installNumericKeyFilter(Ed_cod);
    Ed_nomeclasse = new QLineEdit(this);
    Ed_nomeclasse->setMaxLength(30);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_CLASSE);
    DBGrid1->setColumns({{QStringLiteral("AUTCOD_CLA"), QStringLiteral("CÓDIGO"), {}, 80},
                         {QStringLiteral("NOME_CLA"), QStringLiteral("NOME DA CLASSE"), {}, 330}});
    DBGrid1->setRowSelect(true);
    DBNavigator1 = new ui::DBNavigator(DS_CLASSE, this);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO(F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR(F5)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_EXCLUIR->setAutoDefault(false);

    PopupMenu1 = new QMenu(QStringLiteral("*** OPÇÕES ***"), this);
    Excluirclasse1 = PopupMenu1->addAction(QStringLiteral("     Excluir Classe"));
    Alterarclasse1 = PopupMenu1->addAction(QStringLiteral("     Alterar Classe"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(Excluirclasse1, &QAction::triggered, this, [this] { BTN_EXCLUIRClick(); });
    connect(Alterarclasse1, &QAction::triggered, this, [this] { Alterarclasse1Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // textEdited fires for typing only, so the setText() calls in this class can load a name
    // without starting an edit.
    connect(Ed_nomeclasse, &QLineEdit::textEdited, this, [this] { Ed_nomeclasseChange(); });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("CÓDIGO:"), this), 0, 0);
    fields->addWidget(Ed_cod, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Informe o Nome da Classe"), this), 0, 1);
    fields->addWidget(Ed_nomeclasse, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR})
        buttons->addWidget(b);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(fields);
    panel->addWidget(DBGrid1, 1);
    panel->addLayout(buttons);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(Panel1);
    resize(560, 480);

    keys().enterGoesTo(Ed_cod, BTN_SALVAR);
    keys().enterGoesTo(Ed_nomeclasse, BTN_SALVAR);
    setNameEditable(false);
}

// In Qt setParent() hides a widget, hence the show() after it. Panel1 is hidden, not destroyed, so
// the fields and the grid stay valid for the other methods.
void TForm_classe::mostrarPainel(QWidget* painel)
{
    Panel1->hide(); // its buttons and their keys with it
    painel->setParent(this);
    layout_->addWidget(painel, 0, Qt::AlignLeft | Qt::AlignTop);
    painel->show();
    // The layout margins come on top of the panel's size: a panel of 400 by 300 with margins of 9
    // on each side needs a window of 418 by 318.
    resize(painel->sizeHint()
           + QSize(layout_->contentsMargins().left() + layout_->contentsMargins().right(),
                   layout_->contentsMargins().top() + layout_->contentsMargins().bottom()));
}

// The flag drives the background alone; the field accepts typing in both states.
void TForm_classe::setNameEditable(bool on)
{
    Ed_nomeclasse->setReadOnly(false); // typing into it starts an edit
    Ed_nomeclasse->setStyleSheet(on ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
}

void TForm_classe::clearFields()
{
    Ed_cod->clear();
    Ed_nomeclasse->clear();
}

// Delete follows the browse flag, so the ativa_btn(0, 1) at the end of BTN_EXCLUIRClick() leaves
// it enabled.
void TForm_classe::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    BTN_EXCLUIR->setEnabled(browse == 1);
}

void TForm_classe::formShow()
{
    try {
        if (!classes().isActive())
            classes().open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_classe::fillNewRow()
{
    setNameEditable(true);
    Ed_nomeclasse->clear();
    Ed_cod->setEnabled(true);
    // With 12 as the highest code the proposal is 13. The field stays enabled, so the user may
    // type another.
    Ed_cod->setText(QString::number(maxClassCode() + 1));
    Ed_nomeclasse->setFocus();
}

// Returns true to stop the save, after telling the reason and moving the focus to the code. Zero
// has its own message; blank, non-numeric, negative and too large codes share the other. The limit
// is the largest signed 32-bit integer, and digits that overflow even qint64 are caught through
// ok.
bool TForm_classe::refuseSave()
{
    const QString code = Ed_cod->text().trimmed();
    bool ok = false;
    const qint64 value = code.toLongLong(&ok);
    QString refusal;
    if (code.isEmpty())
        refusal = QStringLiteral("Informe o código da Classe");
    else if (ok && value == 0)
        refusal = QStringLiteral("Classe ZERO não é permitido!");
    else if (!ok || value < 0 || value > 2147483647)
        refusal = QStringLiteral("Informe o código da Classe");
    if (refusal.isEmpty())
        return false;
    shell::tell(refusal, ui::Icon::Warning);
    Ed_cod->setFocus();
    return true;
}

void TForm_classe::beforeSave()
{
    // The field writes below need the row in edit or insert state.
    if (!isEditing())
        classes().edit();
    const qint64 code = Ed_cod->text().trimmed().toLongLong();
    field("NOME_CLA").setAsString(Ed_nomeclasse->text().toUpper());
    field("AUTCOD_CLA").setAsInteger(code);
    if (classes().state() == db::DataSetState::Insert) {
        // A code typed ahead of the others: the generator follows it (never backwards).
        const qint64 max = maxClassCode();
        // With 12 as the highest code, typing 20 moves the generator to 20, while 13 leaves it
        // alone. An empty table gives a maximum of 0 and does not move it either.
        if (code > max + 1 && max >= 1)
            db::setGenerator(DM->CONEX, QStringLiteral("GEN_CLASSE_ID"), code);
    }
}

void TForm_classe::afterSave(bool wasNew)
{
    setNameEditable(false);
    clearFields();
    Ed_cod->setEnabled(true);
    try {
        // The row is stored by now, so a failed refresh is shown and the success message still
        // follows.
        classes().refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // In registerStatement()'s order the last row holds the highest code, which is where a code
    // proposed by fillNewRow() lands.
    if (wasNew)
        classes().last();
    shell::tell(QStringLiteral("Classe Gravada com sucesso!"));
}

void TForm_classe::afterCancel()
{
    setNameEditable(false);
    clearFields();
    // Altering an existing class locks the code field, so it is unlocked here for the next entry.
    Ed_cod->setEnabled(true);
}

QString TForm_classe::duplicateText() const
{
    return QStringLiteral("Já existe uma classe com esse código.");
}

// An enabled save button means an entry is already running, and typing then needs no further step.
// Otherwise an empty list starts a new row, and a filled one puts its current row into edit. A
// blank code field is filled from that row and locked, so the change keeps its key.
void TForm_classe::Ed_nomeclasseChange()
{
    if (BTN_SALVAR->isEnabled() || !classes().isActive())
        return;
    if (classes().isEmpty()) {
        novo();
        return;
    }
    classes().edit();
    setNameEditable(true);
    if (Ed_cod->text().trimmed().isEmpty()) {
        Ed_cod->setText(field("AUTCOD_CLA").asString());
        Ed_cod->setEnabled(false);
    }
}

// Loads just the name. The dataset goes into edit once the user types, through
// Ed_nomeclasseChange().
void TForm_classe::DBGrid1DblClick()
{
    if (!classes().isActive() || classes().isEmpty())
        return;
    Ed_nomeclasse->setText(field("NOME_CLA").asString());
    setNameEditable(true);
}

// Unlike the double click, this starts the edit at once. The code is locked because SUBCLASSE rows
// refer to it through COD_CLA.
void TForm_classe::Alterarclasse1Click()
{
    if (!classes().isActive() || classes().isEmpty() || isEditing())
        return;
    classes().edit();
    Ed_cod->setEnabled(false);
    Ed_cod->setText(field("AUTCOD_CLA").asString());
    Ed_nomeclasse->setText(field("NOME_CLA").asString());
    setNameEditable(true);
    Ed_nomeclasse->setFocus();
}

void TForm_classe::BTN_EXCLUIRClick()
{
    if (!classes().isActive() || classes().isEmpty() || isEditing())
        return;
    if (!ui::confirm(QStringLiteral("Ao excluir uma Clase, a Subclasse relacionada à mesma também será "
                                    "Excluída...Deseja excluir essa classe?"),
                     shell::identity::caption)) {
        shell::tell(QStringLiteral("Tentativa cancelada!"));
        return;
    }
    // Read before deleteRecord(), after which this row is no longer the current one.
    const qint64 code = field("AUTCOD_CLA").asInt64();
    try {
        // commit() is reached only if no step before it threw, so a failure while deleting the
        // class leaves the subclass delete uncommitted as well.
        db::Transaction transaction(DM->CONEX);
        db::SqlQuery subclasses(DM->CONEX, QStringLiteral("DELETE FROM SUBCLASSE WHERE COD_CLA = :COD_CLA"));
        subclasses.setInt(QStringLiteral("COD_CLA"), code);
        subclasses.execute();
        classes().deleteRecord();
        classes().applyUpdates(0);
        transaction.commit();
    } catch (const std::exception& e) {
        // The class may already be gone from the local dataset when the database refuses; dropping
        // the pending delete brings it back into the grid.
        classes().cancelUpdates();
        shell::showError(e);
        return;
    }
    ativa_btn(0, 1);
}

// The dataset belongs to DM, not to this window, so it is left closed and with a plain statement
// that has neither the filter nor the order of registerStatement().
void TForm_classe::formClose()
{
    shell::RegisterWindow::formClose();
    classes().close();
    classes().setCommandText(QStringLiteral("select * from CLASSE"));
}
