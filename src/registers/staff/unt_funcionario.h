/*
 * Declares a register window whose widgets exist once the constructor has run buildWindow. The
 * base class carries out new, save, cancel and delete, and calls the protected overrides for the
 * steps that differ for employees. Search and the CPF and e-mail checks are handlers of this
 * class.
 */
#pragma once
// The employee register over DM->CDS_FUNCIONARIO: personal data, salary,
// sales commission rates and the discount limit the sales screens read.

#include "platform/base/subscription.h"
#include "shell/register_window.h"

#include <vector>

class QLabel;
class QPushButton;
namespace ui {
class DataSource;
class DBComboBox;
class DBCurrencyEdit;
class DBDateEdit;
class DBEdit;
class DBNavigator;
} // namespace ui

class TForm_funcionario : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_funcionario(QWidget* parent = nullptr);
    ~TForm_funcionario() override;

    // The 27 state codes, alphabetical.
    static const QStringList& estados();

    // From here to BitBtn_ajuda the pointers refer to Qt objects with a parent, so Qt deletes them
    // and no other code should.
    ui::DataSource* DS_FUNCIONARIO = nullptr;
    ui::DBEdit* DBE_AUTCOD = nullptr;
    ui::DBEdit* DBE_NOME = nullptr;
    ui::DBEdit* DBE_END = nullptr;
    ui::DBEdit* DBE_BAIRRO = nullptr;
    ui::DBEdit* DBE_COMPL = nullptr;
    ui::DBEdit* DBE_CIDADE = nullptr;
    ui::DBComboBox* CMB_ESTADO = nullptr;
    ui::DBEdit* DBE_CEP = nullptr;
    ui::DBComboBox* CMB_EST_CIVIL = nullptr;
    ui::DBDateEdit* DBE_DATANAS = nullptr;
    ui::DBEdit* DBE_CPF = nullptr;
    ui::DBEdit* DBE_RG = nullptr;
    ui::DBEdit* DBE_CART_TRAB = nullptr;
    ui::DBEdit* DBE_FONE1 = nullptr;
    ui::DBEdit* DBE_FONE2 = nullptr;
    ui::DBEdit* DBE_EMAIL = nullptr;
    ui::DBComboBox* CMB_CARGO = nullptr;
    ui::DBDateEdit* DBE_DATA_ADM = nullptr;
    ui::DBDateEdit* DBE_DATA_DEM = nullptr;
    ui::DBCurrencyEdit* DBE_SALARIO = nullptr;
    ui::DBComboBox* CMB_COMISSAO = nullptr;
    ui::DBEdit* DBE_COMIS_AV = nullptr;
    ui::DBEdit* DBE_COMIS_AP = nullptr;
    ui::DBEdit* DBE_COMISAT_AV = nullptr;
    ui::DBEdit* DBE_COMISAT_AP = nullptr;
    ui::DBEdit* DBE_LIMIT_DESC = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOC = nullptr;
    QPushButton* BitBtn_ajuda = nullptr;

    // Also switches BTN_LOC, which the base class isn't given.
    void ativa_btn(int edit, int browse) override;
    // These four forward to the base operations and add no step of their own.
    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_LOCClick();
    void DBE_CPFEnter();
    void DBE_CPFExit();
    void DBE_EMAILExit();

protected:
    void formShow() override;
    void fillNewRow() override;
    void afterSave(bool wasNew) override;
    QString deleteQuestion() const override;
    void afterDelete() override;

private:
    void buildWindow();
    // Keeps the pick subscription, whose callback captures this and so must not outlive the
    // window.
    std::vector<base::Subscription> subscriptions_;
};
