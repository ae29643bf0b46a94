#pragma once
// The expense-category panel (Panel2 of the class window): the categories of
// one use over DM->CDS_CAT, with a navigator and New / Save / Delete /
// Cancel. The standard categories keep their names and cannot be deleted; a
// name saved in capitals that another category already has is changed to
// "<name> 2" and waits for another save.
//
//   auto window = std::make_unique<TForm_classe>(Form1);
//   finance::mostrarCategorias(*window, finance::CategoryUse::CashBook);
//   ui::showModal(window.get());

#include "finance/expense_categories.h"
#include "platform/base/subscription.h"

#include <QFrame>

#include <vector>

class QLabel;
class QPushButton;
class TForm_classe;
namespace ui {
class DataSource;
class DBEdit;
class DBNavigator;
} // namespace ui

namespace finance {

class CategoryPanel : public QFrame {
    Q_OBJECT

public:
    explicit CategoryPanel(CategoryUse use, QWidget* parent = nullptr);
    ~CategoryPanel() override;

    CategoryUse use() const { return use_; }

    QFrame* Shape1 = nullptr; // the heading bar
    QLabel* Label2 = nullptr; // "CATEGORIAS PARA ..."
    ui::DBEdit* DBEdit1 = nullptr; // AUTOCOD, read-only
    ui::DBEdit* DBEdit2 = nullptr; // NOME_CAT
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVOC = nullptr;
    QPushButton* BTN_SALVARC = nullptr;
    QPushButton* BTN_EXCLUIRC = nullptr;
    QPushButton* BTN_CANCELARC = nullptr;

    void BTN_NOVOCClick();
    void BTN_SALVARCClick();
    void BTN_CANCELARCClick();
    void BTN_EXCLUIRCClick();
    void DBNavigator1Click();

    // Browse: New and Delete; edit: Save and Cancel.
    void setEditState(bool editing);
    // False (after the message) while a category is being typed.
    bool mayClose() const;

private:
    void buildPanel();

    CategoryUse use_;
    ui::DataSource* DS_CAT = nullptr;
    std::vector<base::Subscription> subscriptions_;
};

// What the menu's "CATEGORIA" items do to the class window: caption, the
// panel at the top left corner, the window's Tag, the categories of the use,
// and the close guard.
CategoryPanel* mostrarCategorias(TForm_classe& window, CategoryUse use);

} // namespace finance
