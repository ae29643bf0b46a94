#pragma once
// Banks, cards and cities: three small registers in one window. The banks sit
// in the window's base area; the cards and the cities are panels laid over the
// whole window by their openers. One window shows one register.

#include "platform/base/subscription.h"
#include "shell/register_window.h"

#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
class DBNavigator;
} // namespace ui

class TFORM_CART_BANCO : public shell::RegisterWindow {
    Q_OBJECT

public:
    enum class Cadastro { Bancos, Cartoes, Cidades };

    explicit TFORM_CART_BANCO(Cadastro cadastro, QWidget* parent = nullptr);
    ~TFORM_CART_BANCO() override;

    Cadastro cadastro() const { return cadastro_; }
    // What the openers do before showing: caption, panel, the register's dataset.
    void abrir();

    // Banks (base area).
    std::unique_ptr<db::ClientDataSet> cds_banco;
    ui::DataSource* DS_BANCO = nullptr;
    QWidget* Panel_banco = nullptr;
    ui::DBEdit* DBEdit1 = nullptr; // AUTCOD_BANCO
    ui::DBEdit* DBEdit2 = nullptr; // NOME_BANCO
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;

    // Cards.
    std::unique_ptr<db::ClientDataSet> CDS_CARTAO;
    ui::DataSource* DS_CARTAO = nullptr;
    QFrame* Panel_cartao = nullptr;
    ui::DBEdit* DBEdit3 = nullptr; // AUTCOD_CART
    ui::DBEdit* DBEdit4 = nullptr; // NOME_CART
    ui::DBEdit* DBE_DESC_NO_VENC = nullptr;
    ui::DBEdit* DBE_DESC_NO_PARC = nullptr;
    ui::DBEdit* DBE_DESC_NO_DEB = nullptr;
    ui::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* BTN_NOVO2 = nullptr;
    QPushButton* BTN_SALVAR2 = nullptr;
    QPushButton* BTN_EXCLUIR2 = nullptr;
    QPushButton* BTN_CANCELAR2 = nullptr;

    // Cities.
    std::unique_ptr<db::ClientDataSet> CDS_CIDADES;
    ui::DataSource* DS_CIDADES = nullptr;
    QFrame* Panel_cidades = nullptr;
    ui::DBEdit* DBEdit5 = nullptr; // AUTCOD
    ui::DBEdit* DBEdit6 = nullptr; // CIDADE
    ui::DBComboBox* CMB_UF = nullptr;
    ui::DBComboBox* CMB_USO = nullptr;
    ui::DBNavigator* DBNavigator3 = nullptr;
    QPushButton* BTN_NOVO3 = nullptr;
    QPushButton* BTN_SALVAR3 = nullptr;
    QPushButton* BTN_EXCLUIR3 = nullptr;
    QPushButton* BTN_CANCELAR3 = nullptr;

    // One switch per register, as each panel has always called it.
    void ativa_btn2(int edit, int browse) { ativa_btn(edit, browse); }
    void ativa_btn3(int edit, int browse) { ativa_btn(edit, browse); }

protected:
    void fillNewRow() override;
    bool refuseSave() override;
    void afterSave(bool wasNew) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;
    void afterDelete() override;
    QString logText(Change change) const override;
    void formClose() override;

private:
    void buildBancos();
    void buildCartoes();
    void buildCidades();
    void refreshAndStay(bool toLast);

    Cadastro cadastro_;
};
