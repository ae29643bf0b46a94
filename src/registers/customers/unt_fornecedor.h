/*
 * Declares a window that edits one supplier record through data-bound controls. The click handlers
 * hand over to inherited actions, and the class shapes those actions by overriding hooks for new
 * rows, saving, deleting and logging. The control pointers start as null, so code that
 * dereferences them depends on the window having been built first.
 */
#pragma once
// Suppliers, manufacturers and carriers over DM->CDS_FORNE, with three
// representatives; the technicians on their own panel (technicians mode);
// the copy of a supplier into the fiscal database.

#include "platform/base/subscription.h"
#include "shell/register_window.h"

#include <vector>

// Forward declarations are enough because the class holds pointers to these types; a source file
// that calls into them needs their full headers.
class QLabel;
class QPushButton;
class QTabWidget;
class TPanel_executor;
namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBNavigator;
} // namespace ui

class TForm_fornecedor : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_fornecedor(QWidget* parent = nullptr);
    ~TForm_fornecedor() override;

    ui::DataSource* DS_FORNE = nullptr;
    QLabel* LBL_CODIGO = nullptr; // double click: the fiscal copy
    ui::DBEdit* DB_CODIGO = nullptr;
    ui::DBEdit* DB_NOME = nullptr;
    ui::DBEdit* DB_FANTASIA = nullptr;
    ui::DBComboBox* DB_TIPO = nullptr;
    ui::DBComboBox* DB_RAMO = nullptr;
    ui::DBEdit* DB_END = nullptr;
    ui::DBEdit* DB_NUM = nullptr;
    ui::DBEdit* DB_COMPL = nullptr;
    ui::DBEdit* DB_BAIRRO = nullptr;
    ui::DBComboBox* DB_CIDADE = nullptr;
    ui::DBComboBox* DB_UF = nullptr;
    ui::DBEdit* DB_CEP = nullptr;
    ui::DBEdit* DB_CNPJ = nullptr;
    ui::DBEdit* DB_INSC = nullptr;
    ui::DBEdit* DB_FONE1 = nullptr;
    ui::DBEdit* DB_FONE2 = nullptr;
    ui::DBEdit* DB_FONE3 = nullptr;
    ui::DBEdit* DB_EMAIL = nullptr;
    ui::DBEdit* DB_SITE = nullptr;
    ui::DBMemo* DB_OBS = nullptr;
    QTabWidget* PageControl1 = nullptr; // the three representatives
    // The editors of one representative. It is a plain group of pointers with no destructor, so
    // discarding it deletes no control.
    struct Representative {
        ui::DBEdit* nome = nullptr;
        ui::DBEdit* fone1 = nullptr;
        ui::DBEdit* fone2 = nullptr;
        ui::DBEdit* email = nullptr;
    };
    // The position here is the same 0 to 2 that RepresEmailExit takes as its index.
    Representative repres[3];

    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOCALIZAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BitBtn_ajuda = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;

    TPanel_executor* Panel_executor = nullptr;

    void ativa_btn(int edit, int browse) override;
    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_LOCALIZARClick();
    void DB_CNPJEnter();
    void DB_CNPJExit();
    void DB_CIDADEExit();
    void RepresEmailExit(int index); // 0, 1, 2
    void LBL_CODIGODblClick();
    void carregarCidades();
    // The technicians mode of this opening.
    void mostrarTecnicos();

protected:
    void formShow() override;

    void fillNewRow() override;
    bool refuseSave() override;
    void afterSave(bool wasNew) override;
    QString deleteQuestion() const override { return {}; }
    bool refuseDelete() override;
    QString logText(Change change) const override;

private:
    void buildWindow();
    // Members are destroyed before the base class part, so these subscriptions go before the
    // inherited window is torn down.
    std::vector<base::Subscription> subscriptions_;
};
