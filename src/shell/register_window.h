#pragma once
// Base of the register windows: one dataset and its buttons. It owns what every
// register does the same way:
//  - buttons by dataset state (ativa_btn): browsing enables New, Delete (while
//    there is a row to delete) and the navigator; editing (an edit or a new
//    row) enables Save and Cancel;
//  - New appends a row and lets the window fill it (fillNewRow);
//  - Save: the window may refuse (refuseSave, with its own message); the row
//    is posted and applied in one transaction; a failure is shown through the
//    error door and the change stays pending and editable (Save / Cancel);
//  - Cancel drops the typing and every pending change;
//  - Delete asks the window's question with "Não" preselected, applies in one
//    transaction, and puts the row back when the database refuses;
//  - after a successful change the window's log line goes to the activity log
//    when logging is on ([EXTRAII] MON);
//  - F1 help, F2 and Esc close; the close guard for unsaved typing.
// A window builds its controls, calls setRegister(dataset, buttons) and
// overrides only its own steps; its handlers stay as one-line calls:
//     void BTN_SALVARClick() { salvar(); }

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <QString>

#include <vector>

class QPushButton;
namespace db {
class ClientDataSet;
class Field;
} // namespace db
namespace ui {
class DBNavigator;
}

namespace shell {

struct RegisterButtons {
    QPushButton* novo = nullptr;
    QPushButton* salvar = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* ajuda = nullptr;
    QPushButton* sair = nullptr;
    ui::DBNavigator* navigator = nullptr;
};

class RegisterWindow : public ui::Form {
    Q_OBJECT

public:
    enum class Change { New, Edit, Delete };
    // What closing does while a row is being typed or changes are pending.
    enum class CloseRule {
        Discard, // the typing goes with the window
        Ask, // "Existem alterações não salvas..." Sim discards, Não (preselected) stays
        Refuse, // the window stays open (closeRefusal shown when set)
    };

    explicit RegisterWindow(QWidget* parent = nullptr);
    ~RegisterWindow() override;

    db::ClientDataSet& dataSet() const { return *dataSet_; }
    // The field of the current row; throws db::Error for an unknown name.
    db::Field& field(const char* name) const;
    db::Field& field(const QString& name) const;
    // A row is being typed (edit or insert state).
    bool isEditing() const;
    // Typing or applied-nothing-yet changes are pending.
    bool hasUnsavedChanges() const;

    // (edit, browse) as the registers have always called it.
    virtual void ativa_btn(int edit, int browse);

    // The flows behind the buttons. True when the change reached the database.
    void novo();
    bool salvar();
    void cancelar();
    bool excluir();
    void ajuda();

    void setCloseRule(CloseRule rule, const QString& refusal = QString());

protected:
    // Called once the controls exist: the dataset and the buttons to drive.
    void setRegister(db::ClientDataSet& dataSet, const RegisterButtons& buttons);

    // --- the window's own steps ----------------------------------------------
    // Defaults of a new row (after append), focus on the first field.
    virtual void fillNewRow() {}
    // True refuses the save; the window has shown why.
    virtual bool refuseSave() { return false; }
    // Last writes into the row before it is posted (e.g. a typed password).
    virtual void beforeSave() {}
    virtual void afterSave(bool wasNew) { (void)wasNew; }
    // The text after a unique-key violation; empty uses the general one.
    virtual QString duplicateText() const { return {}; }
    // True refuses the delete; the window has shown why.
    virtual bool refuseDelete() { return false; }
    // The delete question; empty deletes without asking.
    virtual QString deleteQuestion() const;
    virtual void afterDelete() {}
    virtual void afterCancel() {}
    // The activity-log line of a change; empty writes none. Read before the
    // change is applied (a deleted row is gone afterwards).
    virtual QString logText(Change change) const
    {
        (void)change;
        return {};
    }

    bool queryClose() override;
    void formClose() override;

private:
    void enableExcluir();
    void writeLog(const QString& text) const;

    db::ClientDataSet* dataSet_ = nullptr;
    RegisterButtons buttons_;
    std::vector<base::Subscription> subscriptions_;
    bool pendingNew_ = false;
    bool browsing_ = false;
    CloseRule closeRule_ = CloseRule::Discard;
    QString closeRefusal_;
};

} // namespace shell
