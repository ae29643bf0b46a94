#pragma once
// The operator register over DM->CDS_OPER. Stored passwords are never shown:
// the password field starts empty on every row, an untouched field keeps the
// stored hash and a typed (and repeated) password replaces it on save.

#include "shell/recibo_panel.h"
#include "shell/register_window.h"
#include "shell/vrk_extenso.h"

#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBNavigator;
class MaskEdit;
} // namespace ui

class TForm_operador : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_operador(QWidget* parent = nullptr);
    ~TForm_operador() override;

    // Caption and description of a level 1..4; empty otherwise.
    static QString levelCaption(int level);
    static QString levelDescription(int level);

    ui::DataSource* DS_OPER = nullptr;
    ui::DBEdit* DBEdit1 = nullptr; // CODIGO, read-only
    ui::DBEdit* DBEdit2 = nullptr; // USUARIO
    ui::MaskEdit* DBEdit3 = nullptr; // new password, shown as '*'
    ui::DBComboBox* DBComboBox1 = nullptr; // NIVEL
    QLabel* LBL_NOMEOPERADOR = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LBL_REPSENHA = nullptr;
    ui::MaskEdit* MASK_REPSENHA = nullptr;
    ui::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    ui::DBEdit* DBEdit4 = nullptr; // LIMITE_DESC
    // The fourteen rights, in the order of shell::operatorRights().
    std::array<ui::DBCheckBox*, 14> rightBoxes{};
    ui::DBCheckBox* rightBox(const QString& column) const;

    std::array<QString, 4> rotulos_nivel; // level captions, by level - 1
    int senha_alterada = 0;

    // Level caption and description of the current row.
    void CDS_OPERAfterScroll();
    void DBComboBox1Change();
    void DBEdit3Change();
    void DBEdit3Exit();
    void MASK_REPSENHAExit();
    void BTN_NOVOClick();
    void BTN_SALVARClick();
    void BTN_EXCLUIRClick();
    void BTN_CANCELARClick();
    void BitBtn4Click();

    // The free-receipt panel, hidden until TForm1::AbrirRecibo shows it in
    // place of the register.
    QWidget* Panel_cadastro = nullptr; // the register itself
    QWidget* Panel_recibo = nullptr;
    QLabel* LBL_LOJA = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QLineEdit* CAMPO1 = nullptr;
    QToolButton* Image7 = nullptr;
    QLineEdit* CAMPO2 = nullptr;
    QLineEdit* CAMPO6 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* CAMPO3 = nullptr;
    QLineEdit* CAMPO4 = nullptr;
    QLineEdit* CAMPO5 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QComboBox* CMB_MODELO = nullptr;
    QComboBox* CMB_VIAS = nullptr;
    QPushButton* Button1 = nullptr;
    TVrkExtenso VrkExtenso1;

    shell::ReciboPanel reciboPanel();
    bool mostrandoRecibo() const;
    void CurrencyEdit1Exit();
    void CMB_MODELOChange();
    void Image7Click();
    void TrocarCabecalho();
    void Button1Click();

protected:
    void formShow() override;
    bool queryClose() override;
    void formClose() override;

    void fillNewRow() override;
    bool refuseSave() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    QString duplicateText() const override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;
    void afterDelete() override;
    void afterCancel() override;
    QString logText(Change change) const override;

private:
    void buildWindow();
    void buildReciboPanel();
    void showLevel(int level);
    void resetPasswordFields();
    void hideRepeat();
    bool isOnlyLevelOne(int codigo) const;

    std::vector<base::Subscription> subscriptions_;
};
