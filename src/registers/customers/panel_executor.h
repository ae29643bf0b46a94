#pragma once
// The technicians who carry out services, on a panel of the supplier window
// with their own list (TECNICOS by name) and buttons.

#include "platform/base/subscription.h"

#include <QFrame>

#include <memory>
#include <vector>

class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBNavigator;
class KeyPreview;
} // namespace ui

class TPanel_executor : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_executor(QWidget* parent = nullptr);
    ~TPanel_executor() override;

    std::unique_ptr<db::ClientDataSet> CDS_EXEC;
    ui::DataSource* DS_EXEC = nullptr;
    ui::DBEdit* DB_CODIGO_TEC = nullptr;
    ui::DBEdit* DB_NOME_TEC = nullptr;
    ui::DBDateEdit* DB_NASC_TEC = nullptr;
    ui::DBEdit* DB_END_TEC = nullptr;
    ui::DBEdit* DB_BAI_TEC = nullptr;
    ui::DBEdit* DB_CID_TEC = nullptr;
    ui::DBComboBox* DB_UF_TEC = nullptr;
    ui::DBEdit* DB_CEP_TEC = nullptr;
    ui::DBComboBox* DB_ESTCIVIL_TEC = nullptr;
    ui::DBEdit* DB_CPF_TEC = nullptr;
    ui::DBEdit* DB_RG_TEC = nullptr;
    ui::DBEdit* DB_DOCOUTRO_TEC = nullptr;
    ui::DBEdit* DB_FONE1_TEC = nullptr;
    ui::DBEdit* DB_FONE2_TEC = nullptr;
    ui::DBEdit* DB_FUNCAO_TEC = nullptr;
    ui::DBEdit* DB_COMISSAO_TEC = nullptr;
    ui::DBMemo* DB_OBS_TEC = nullptr;
    ui::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* BTN_NOVO_TEC = nullptr;
    QPushButton* BTN_SALVAR_TEC = nullptr;
    QPushButton* BTN_CANCELAR_TEC = nullptr;
    QPushButton* BTN_EXCLUIR_TEC = nullptr;
    QPushButton* BTN_AJUDA_TEC = nullptr;

    void ativa_btn2(int edit, int browse);
    void abrir(); // opens the list
    void BTN_NOVO_TECClick();
    bool BTN_SALVAR_TECClick();
    void BTN_CANCELAR_TECClick();
    void BTN_EXCLUIR_TECClick();
    void DB_CPF_TECEnter();
    void DB_CPF_TECExit();
    bool isEditing() const;
    // Enter rules of the panel's fields on the window's key preview.
    void installKeys(ui::KeyPreview& keys);

private:
    std::vector<base::Subscription> subscriptions_;
};
