#pragma once
// The class register over DM->CDS_CLASSE: codes typed (or proposed as the
// highest + 1), names stored in upper case. Deleting a class deletes its
// subclasses in the same transaction.

#include "shell/register_window.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
namespace ui {
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace ui

class TForm_classe : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_classe(QWidget* parent = nullptr);
    ~TForm_classe() override;

    // What the menu opens it with, and what closing puts back.
    static QString registerStatement();

    // Shows a panel of another feature at the top left corner in place of
    // the register (which is hidden, its keys with it); the window takes the
    // panel's size. The panel becomes the window's child.
    void mostrarPainel(QWidget* painel);

    QWidget* Panel1 = nullptr; // the class register itself

    ui::DataSource* DS_CLASSE = nullptr;
    QLineEdit* Ed_cod = nullptr;
    QLineEdit* Ed_nomeclasse = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // "*** OPÇÕES ***"
    QAction* Excluirclasse1 = nullptr;
    QAction* Alterarclasse1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;

    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick();
    void Alterarclasse1Click();
    void DBGrid1DblClick();
    void Ed_nomeclasseChange();

    // Delete is this window's own step: off while a row is being entered.
    void ativa_btn(int edit, int browse) override;

protected:
    void formShow() override;
    void formClose() override;
    void fillNewRow() override;
    bool refuseSave() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    void afterCancel() override;
    QString duplicateText() const override;

private:
    void buildWindow();
    QVBoxLayout* layout_ = nullptr;
    void setNameEditable(bool on);
    void clearFields();
};
