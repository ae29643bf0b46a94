#pragma once
// The tax-code register over TAB_TRIB, one kind at a time, and the same
// window as the pick list of the product register's tax fields.

#include "shell/register_window.h"

#include <QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBEdit;
class DBGrid;
class DBNavigator;
} // namespace ui

class TForm_trib : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_trib(QWidget* parent = nullptr);
    ~TForm_trib() override;

    static QStringList kinds();
    // The product column that a pick with this tag (1..5) fills; empty otherwise.
    static QString productColumn(int tag);

    std::unique_ptr<db::ClientDataSet> CDS_TRIB; // SQL_TRIB / DSP_TRIB folded in
    ui::DataSource* DS_TRIB = nullptr;
    QComboBox* ComboBox1 = nullptr; // "ESCOLHA O TIPO DE CADASTRO A OPERAR:"
    ui::DBEdit* DBEdit1 = nullptr; // CODIGO
    ui::DBEdit* DBEdit2 = nullptr; // DESCRICAO
    ui::DBEdit* DBEdit3 = nullptr; // IMP_DEN_UF
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::DBGrid* DBGridLista = nullptr;
    QPushButton* BTN_NOVO = nullptr; // "NOVO (F4)" / "GRAVAR (F4)"
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* Button1 = nullptr; // "IMPORTAR"
    QLineEdit* E_ARQUIVO = nullptr;
    QPushButton* BTN_ARQUIVO = nullptr;
    QLabel* Label6 = nullptr; // import progress
    // Pick mode
    QFrame* Panel_pesquisa = nullptr;
    QLabel* LBL_NOMETRIB = nullptr;
    int LBL_NOMETRIBTag = 0;
    ui::DBGrid* DBGrid1 = nullptr;

    // The kind chosen in ComboBox1; empty when none.
    QString tipo() const;
    void ComboBox1Change();
    void BTN_NOVOClick();
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick() { excluir(); }
    void BTN_ARQUIVOClick();
    void Button1Click();
    void DBGrid1DblClick();

    // Pick mode for the product register: lists the rows of one kind under a
    // title; the tag (1..5) says which product field gets the chosen code.
    void preparePick(const QString& kind, const QString& title, int tag);

    void ativa_btn(int edit, int browse) override;

protected:
    void formShow() override;
    void fillNewRow() override;
    bool refuseSave() override;
    void beforeSave() override;
    void afterSave(bool wasNew) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override { return {}; }
    void afterDelete() override;

private:
    void buildWindow();
    void listKind(const QString& kind);
    bool kindChosen();

    QWidget* registerPart_ = nullptr;
};
