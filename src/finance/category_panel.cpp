/*
 * Lets the user browse, add, rename and delete the categories of one use, through the dataset
 * DM->CDS_CAT that it shares with the data module. The constructor filters and opens that dataset,
 * and the destructor drops unsaved work and removes the filter. Changes go through two stages:
 * post() puts the typed row into the dataset, then applyUpdates() sends it to the database inside
 * a transaction. The buttons follow setEditState(), while mayClose() and the handlers ask the
 * dataset itself whether a row is being typed. DBNavigator1Click() runs after each change of row
 * or state to lock or unlock the name field.
 */
#include "finance/category_panel.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/db/transaction.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labelled.h"
#include "registers/products/unt_classe.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {

db::ClientDataSet& categories()
{
    return *DM->CDS_CAT;
}

// Covers a row still being typed only. A posted row that has not reached the database is no longer
// in Edit or Insert, so the handlers deal with it through applyUpdates() or cancelUpdates().
bool editing()
{
    const db::DataSetState state = categories().state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

// Qt does not fill a child widget with its Window colour unless autoFillBackground is set, so the
// palette alone would show nothing.
void paint(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

CategoryPanel::CategoryPanel(CategoryUse use, QWidget* parent) : QFrame(parent), use_(use)
{
    setObjectName(QStringLiteral("Panel2"));
    buildPanel();
    // An edit can start without a button, by typing in the bound name field; this switches the
    // buttons to Save and Cancel. If New is already disabled, the edit state is set and nothing
    // needs doing.
    subscriptions_.push_back(db::subscribe(categories(), db::DataSetEvent::AfterEdit, [this](db::ClientDataSet&) {
        if (BTN_NOVOC->isEnabled())
            setEditState(true);
    }));

    db::ClientDataSet& cat = categories();
    // The dataset may still be open with another filter, so it is closed first and opened again
    // with the rows of this use.
    cat.close();
    cat.setFilter(QStringLiteral("USO=%1").arg(int(use_)));
    cat.setFiltered(true);
    try {
        cat.open();
    } catch (const std::exception& e) {
        // The panel is still built when opening fails. The dataset then stays inactive, which is
        // why the handlers check isActive() before they touch a row.
        shell::showError(e);
    }
    setEditState(false);
    DBNavigator1Click();
}

CategoryPanel::~CategoryPanel()
{
    // The callback holds this panel, so it is released before the dataset is worked on and the
    // buttons are destroyed.
    subscriptions_.clear();
    db::ClientDataSet& cat = categories();
    // The order matters: cancel() drops the row being typed, cancelUpdates() the changes posted
    // but not applied, and only then is the dataset closed and its filter cleared for the next
    // user.
    if (editing())
        cat.cancel();
    if (cat.isActive())
        cat.cancelUpdates();
    cat.close();
    cat.setFiltered(false);
    cat.setFilter(QString());
}

void CategoryPanel::buildPanel()
{
    setFrameShape(QFrame::StyledPanel);
    Shape1 = new QFrame(this);
    Label2 = new QLabel(use_ == CategoryUse::Payables ? QStringLiteral("CATEGORIAS PARA O CONTAS A PAGAR")
                                                      : QStringLiteral("CATEGORIAS PARA MOV. DE CAIXA"),
                        Shape1);
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label2->setFont(bold);
    Label2->setAlignment(Qt::AlignCenter);
    auto* heading = new QHBoxLayout(Shape1);
    heading->addWidget(Label2);
    if (use_ == CategoryUse::CashBook) {
        paint(this, QColor(213, 214, 219));
        paint(Shape1, QColor(255, 128, 0));
    }

    // The data source has to exist before the edits and the navigator are bound to it. Like the
    // widgets, it has the panel as parent and is deleted with it.
    DS_CAT = new ui::DataSource(DM->CDS_CAT.get(), this);
    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->bind(DS_CAT, QStringLiteral("AUTOCOD"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit1->setMaximumWidth(90);
    DBEdit2 = new ui::DBEdit(this);
    DBEdit2->bind(DS_CAT, QStringLiteral("NOME_CAT"));
    DBEdit2->setMinimumWidth(320);
    DBNavigator1 = new ui::DBNavigator(DS_CAT, this);
    BTN_NOVOC = new QPushButton(QStringLiteral("&NOVO"), this);
    BTN_SALVARC = new QPushButton(QStringLiteral("&SALVAR"), this);
    BTN_EXCLUIRC = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_CANCELARC = new QPushButton(QStringLiteral("&CANCELAR"), this);

    auto* fields = new QGridLayout;
    ui::addLabelled(fields, 0, 0, QStringLiteral("AutoCod"), DBEdit1);
    ui::addLabelled(fields, 1, 0, QStringLiteral("Nome da Categoria"), DBEdit2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Shape1);
    layout->addLayout(fields);
    layout->addLayout(ui::buttonRow({DBNavigator1, nullptr, BTN_NOVOC, BTN_SALVARC, BTN_EXCLUIRC, BTN_CANCELARC}));

    connect(BTN_NOVOC, &QPushButton::clicked, this, [this] { BTN_NOVOCClick(); });
    connect(BTN_SALVARC, &QPushButton::clicked, this, [this] { BTN_SALVARCClick(); });
    connect(BTN_EXCLUIRC, &QPushButton::clicked, this, [this] { BTN_EXCLUIRCClick(); });
    connect(BTN_CANCELARC, &QPushButton::clicked, this, [this] { BTN_CANCELARCClick(); });
    connect(DBNavigator1, &ui::DBNavigator::clicked, this, [this] { DBNavigator1Click(); });
}

void CategoryPanel::setEditState(bool on)
{
    BTN_NOVOC->setEnabled(!on);
    BTN_EXCLUIRC->setEnabled(!on);
    BTN_SALVARC->setEnabled(on);
    BTN_CANCELARC->setEnabled(on);
}

void CategoryPanel::DBNavigator1Click()
{
    db::ClientDataSet& cat = categories();
    // The key is read only when there is a current row. A row being inserted never counts as
    // standard, so its name can be typed.
    const bool standard = cat.isActive() && !cat.isEmpty() && cat.state() != db::DataSetState::Insert
        && isStandardCategory(cat.fieldByName(QStringLiteral("AUTOCOD"))->asInt64());
    DBEdit2->setEnabled(!standard);
}

void CategoryPanel::BTN_NOVOCClick()
{
    db::ClientDataSet& cat = categories();
    if (!cat.isActive())
        return;
    setEditState(true);
    cat.append();
    // The field may be disabled from a standard category shown before, and a disabled widget
    // cannot take the focus.
    DBEdit2->setEnabled(true);
    DBEdit2->setFocus();
}

void CategoryPanel::BTN_SALVARCClick()
{
    db::ClientDataSet& cat = categories();
    if (!cat.isActive())
        return;
    // Read before post(), which leaves the Insert state.
    const bool inserted = cat.state() == db::DataSetState::Insert;
    setEditState(false);
    try {
        // After a failed save the row may already be posted; Save then skips this block and only
        // applies the pending change again.
        if (editing()) {
            // Stamps the row with the panel's use, the value the filter on USO selects by.
            cat.fieldByName(QStringLiteral("USO"))->setAsInteger(int(use_));
            cat.post();
        }
        db::Transaction tx(DM->CONEX);
        cat.applyUpdates(0);
        tx.commit();
        if (inserted) {
            cat.refresh();
            shell::tell(QStringLiteral("Categoria Gravada com sucesso!"));
            cat.last();
        } else {
            shell::tell(QStringLiteral("Categoria Alterada com sucesso!"));
        }
        const QString name = cat.fieldByName(QStringLiteral("NOME_CAT"))->asString();
        // The saved row is already in the table and counts itself, so 1 means the name is unique
        // and 2 means another category has it too.
        if (countNamedInCapitals(DM->CONEX, name) > 1) {
            // The duplicate is already committed at this point; the suggested name is a new edit
            // on top of it. With Cancel disabled and mayClose() refusing during an edit, the user
            // has to save again, and that save runs the same check.
            cat.edit();
            cat.fieldByName(QStringLiteral("NOME_CAT"))->setAsString(duplicateNameSuggestion(name));
            setEditState(true);
            BTN_CANCELARC->setEnabled(false);
            shell::tell(QStringLiteral("O sistema detectou que já existe 1 cadastro de categoria com esse mesmo nome e "
                                       "isso não é permitido. Uma alteração foi feita no nome, grave-a como foi "
                                       "sugerido na alteração ou redigite com o nome desejado"));
        }
    } catch (const std::exception& e) {
        // The change stays pending: Save again or Cancel.
        shell::showError(e);
        setEditState(true);
    }
    DBNavigator1Click();
}

void CategoryPanel::BTN_CANCELARCClick()
{
    db::ClientDataSet& cat = categories();
    setEditState(false);
    // Drops the typed row first, then the posted changes that a failed save left pending.
    if (editing())
        cat.cancel();
    if (cat.isActive())
        cat.cancelUpdates();
    DBNavigator1Click();
}

void CategoryPanel::BTN_EXCLUIRCClick()
{
    db::ClientDataSet& cat = categories();
    if (!cat.isActive() || cat.isEmpty())
        return;
    if (ui::message(QStringLiteral("DESEJA EXCLUIR ESSA CATEGORIA?"), shell::identity::caption, ui::Icon::None,
                    ui::Buttons::YesNo, ui::Answer::No)
        == ui::Answer::Yes) {
        // A standard category is refused before anything is deleted, so neither dataset nor
        // buttons change.
        if (isStandardCategory(cat.fieldByName(QStringLiteral("AUTOCOD"))->asInt64())) {
            shell::tell(QStringLiteral("Não é permitido excluir essa categoria, ela é Padrão!"));
            return;
        }
        try {
            db::Transaction tx(DM->CONEX);
            cat.deleteRecord();
            cat.applyUpdates(0);
            tx.commit();
            shell::tell(QStringLiteral("Categoria exclusa com sucesso!"));
        } catch (const std::exception& e) {
            // The row has already left the dataset when applyUpdates() fails; undoing the pending
            // deletion brings it back into the list.
            cat.cancelUpdates();
            shell::showError(e);
        }
    }
    setEditState(false);
    DBNavigator1Click();
}

bool CategoryPanel::mayClose() const
{
    if (!editing())
        return true;
    shell::tell(QStringLiteral("Você está em Edição, favor grave os dados em Edição ou cancele!"));
    return false;
}

// The close guard keeps a plain pointer to the panel, so the panel must live as long as the window
// can be asked to close. The focus is set last, once the panel is inside the window.
CategoryPanel* mostrarCategorias(TForm_classe& window, CategoryUse use)
{
    window.setCaption(QStringLiteral("QUIRANOVA - CONTROLE DE CATEGORIAS"));
    window.Tag = int(use);
    auto* panel = new CategoryPanel(use);
    window.mostrarPainel(panel);
    window.setCloseGuard([panel] { return panel->mayClose(); });
    panel->DBEdit2->setFocus();
    return panel;
}

} // namespace finance
