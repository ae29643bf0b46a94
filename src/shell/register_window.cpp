/*
 * Drives a register window's buttons from the events of one dataset and runs the new, save, cancel
 * and delete flows over it. A derived window calls setRegister first, since the flows work on the
 * dataset stored there; its virtual steps are then called at fixed points in each flow. browsing_
 * remembers the last button state, and pendingNew_ carries the fact that a row is new across a
 * failed save.
 */
#include "shell/register_window.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QApplication>
#include <QPushButton>

namespace shell {

RegisterWindow::RegisterWindow(QWidget* parent) : ui::Form(parent)
{
    setCaption(identity::systemCaption);
    keys().map(Qt::Key_F1, [this] { ajuda(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::setRegister(db::ClientDataSet& dataSet, const RegisterButtons& buttons)
{
    dataSet_ = &dataSet;
    buttons_ = buttons;
    // Absent buttons are skipped, so a window may offer only some of them. salvar and excluir
    // return bool and don't fit this member-pointer type, hence their own connections below.
    const auto connectButton = [this](QPushButton* button, void (RegisterWindow::*flow)()) {
        if (button)
            connect(button, &QPushButton::clicked, this, [this, flow] { (this->*flow)(); });
    };
    connectButton(buttons_.novo, &RegisterWindow::novo);
    connectButton(buttons_.cancelar, &RegisterWindow::cancelar);
    connectButton(buttons_.ajuda, &RegisterWindow::ajuda);
    if (buttons_.salvar)
        connect(buttons_.salvar, &QPushButton::clicked, this, [this] { salvar(); });
    if (buttons_.excluir)
        connect(buttons_.excluir, &QPushButton::clicked, this, [this] { excluir(); });
    if (buttons_.sair)
        connect(buttons_.sair, &QPushButton::clicked, this, [this] { close(); });
    // In a dialog, an auto-default button can be pressed by Enter typed in a field; here a button
    // acts only when the operator goes to it.
    for (QPushButton* button :
         {buttons_.novo, buttons_.salvar, buttons_.cancelar, buttons_.excluir, buttons_.ajuda, buttons_.sair})
        if (button)
            button->setAutoDefault(false);

    // Typing into a field (edit) or a new row by any way (insert) is editing.
    const auto editing = [this](db::ClientDataSet&) { ativa_btn(1, 0); };
    // The handlers capture this, so their tokens are kept as a member and end with the window,
    // while the dataset may live on.
    subscriptions_.push_back(db::subscribe(dataSet, db::DataSetEvent::AfterEdit, editing));
    subscriptions_.push_back(db::subscribe(dataSet, db::DataSetEvent::AfterInsert, editing));
    // EXCLUIR has a row to delete only while the list has one.
    const auto rows = [this](db::ClientDataSet&) { enableExcluir(); };
    for (const db::DataSetEvent event :
         {db::DataSetEvent::AfterOpen, db::DataSetEvent::AfterClose, db::DataSetEvent::AfterPost,
          db::DataSetEvent::AfterCancel, db::DataSetEvent::AfterDelete, db::DataSetEvent::AfterRefresh})
        subscriptions_.push_back(db::subscribe(dataSet, event, rows));
    ativa_btn(0, 1);
}

void RegisterWindow::enableExcluir()
{
    // AfterPost arrives in the middle of salvar, before the row is applied. browsing_ is still
    // false then, so Delete stays disabled until ativa_btn(0, 1).
    if (buttons_.excluir)
        buttons_.excluir->setEnabled(browsing_ && dataSet_ && dataSet_->isActive() && !dataSet_->isEmpty());
}

db::Field& RegisterWindow::field(const char* name) const
{
    return *dataSet_->fieldByName(QString::fromLatin1(name));
}

db::Field& RegisterWindow::field(const QString& name) const
{
    return *dataSet_->fieldByName(name);
}

bool RegisterWindow::isEditing() const
{
    const db::DataSetState state = dataSet_ ? dataSet_->state() : db::DataSetState::Inactive;
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

bool RegisterWindow::hasUnsavedChanges() const
{
    // Posted rows count as well: after a failed save the dataset may have left the edit state
    // while changeCount() is still above 0.
    return dataSet_ && (isEditing() || (dataSet_->isActive() && dataSet_->changeCount() > 0));
}

// Called with (1, 0) for editing and (0, 1) for browsing. browsing_ must be set before
// enableExcluir, which reads it and also needs a row to delete.
void RegisterWindow::ativa_btn(int edit, int browse)
{
    const auto enable = [](QWidget* widget, bool on) {
        if (widget)
            widget->setEnabled(on);
    };
    enable(buttons_.novo, browse == 1);
    browsing_ = browse == 1;
    enableExcluir();
    enable(buttons_.navigator, browse == 1);
    enable(buttons_.salvar, edit == 1);
    enable(buttons_.cancelar, edit == 1);
}

void RegisterWindow::novo()
{
    if (!dataSet_->isActive())
        dataSet_->open();
    dataSet_->append();
    fillNewRow();
    // append already raised AfterInsert; repeating the call leaves the buttons in the editing
    // state whatever fillNewRow did.
    ativa_btn(1, 0);
}

bool RegisterWindow::salvar()
{
    if (!dataSet_ || !dataSet_->isActive() || refuseSave())
        return false;
    beforeSave();
    // A failed save has already posted the row, so its state is no longer Insert. If a new row
    // breaks a unique key, is corrected and saved again, pendingNew_ still makes the log and
    // afterSave treat it as new.
    const bool isNew = pendingNew_ || dataSet_->state() == db::DataSetState::Insert;
    const QString log = logText(isNew ? Change::New : Change::Edit);
    // After a failed save there may be nothing left to post, only the pending change to apply.
    if (isEditing())
        dataSet_->post();
    pendingNew_ = isNew;
    try {
        db::applyInTransaction(*dataSet_);
    } catch (const std::exception& e) {
        // The change stays pending: the operator may correct it and save again, or cancel.
        showError(e, duplicateText());
        ativa_btn(1, 0);
        return false;
    }
    pendingNew_ = false;
    writeLog(log);
    // True when no widget has the focus or a push button of this window has it; a focus resting in
    // a field is left alone.
    const auto onButton = [this] {
        const QWidget* focus = QApplication::focusWidget();
        return !focus || (qobject_cast<const QPushButton*>(focus) && focus->window() == window());
    };
    // Taken before ativa_btn disables Save, because disabling the focused button moves the focus
    // away. The second check further down catches a focus that landed on a button afterwards.
    const bool savedFromButton = onButton();
    ativa_btn(0, 1);
    afterSave(isNew);
    // Saving disables SALVAR: the focus it leaves goes to NOVO, never on to
    // EXCLUIR (where the next Enter would delete what was just saved) nor to
    // whatever field follows in the window.
    if (buttons_.novo && buttons_.novo->isEnabled() && (savedFromButton || onButton()))
        buttons_.novo->setFocus(Qt::OtherFocusReason);
    return true;
}

void RegisterWindow::cancelar()
{
    // Browsing is switched on first so that the AfterCancel event finds browsing_ true and can
    // enable Delete again.
    ativa_btn(0, 1);
    if (isEditing())
        dataSet_->cancel();
    // cancel drops only the row being typed; cancelUpdates also takes back rows posted by a save
    // that failed to apply.
    if (dataSet_->isActive())
        dataSet_->cancelUpdates();
    pendingNew_ = false;
    afterCancel();
}

QString RegisterWindow::deleteQuestion() const
{
    return QStringLiteral("Deseja realmente excluir este registro?");
}

bool RegisterWindow::excluir()
{
    // A row still being typed can't be deleted; it has to be saved or cancelled first.
    // refuseDelete comes last, so its message appears only when there is a row to delete.
    if (!dataSet_->isActive() || dataSet_->isEmpty() || isEditing() || refuseDelete())
        return false;
    const QString question = deleteQuestion();
    if (!question.isEmpty() && !ui::confirm(question, identity::caption))
        return false;
    const QString log = logText(Change::Delete);
    try {
        db::deleteInTransaction(*dataSet_);
    } catch (const std::exception& e) {
        // The row stays: nothing was deleted.
        showError(e);
        return false;
    }
    writeLog(log);
    afterDelete();
    return true;
}

void RegisterWindow::ajuda()
{
    openHelp();
}

void RegisterWindow::setCloseRule(CloseRule rule, const QString& refusal)
{
    closeRule_ = rule;
    closeRefusal_ = refusal;
}

bool RegisterWindow::queryClose()
{
    // Discard skips the question altogether, leaving formClose to drop the changes. Refuse returns
    // false even without a text to show.
    if (closeRule_ != CloseRule::Discard && hasUnsavedChanges()) {
        if (closeRule_ == CloseRule::Refuse) {
            if (!closeRefusal_.isEmpty())
                ui::message(closeRefusal_, identity::caption, ui::Icon::Warning);
            return false;
        }
        if (!ui::confirm(QStringLiteral("Existem alterações não salvas. Deseja sair sem salvá-las?"),
                         identity::caption))
            return false;
    }
    return ui::Form::queryClose();
}

void RegisterWindow::formClose()
{
    // Unsaved typing goes with the window; the dataset stays open for the next one.
    if (!dataSet_)
        return;
    if (isEditing())
        dataSet_->cancel();
    if (dataSet_->isActive())
        dataSet_->cancelUpdates();
    // Cleared with the changes, or the next save in this window would be taken for a new row.
    pendingNew_ = false;
}

void RegisterWindow::writeLog(const QString& text) const
{
    if (!text.isEmpty() && settings().monitora == 1 && DM)
        DM->GravarMonit(text, session().cod_oper);
}

} // namespace shell
