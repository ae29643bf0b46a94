#pragma once
// The subclass register: new subclasses are written through
// DM->CDS_SUBCLASSE; the window's own list (CDS_DETALHE) shows them and is
// where one is deleted. A subclass code is the class code and one letter,
// proposed when the name is entered.

#include "shell/register_window.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_subclasse : public shell::RegisterWindow {
    Q_OBJECT

public:
    explicit TForm_subclasse(QWidget* parent = nullptr);
    ~TForm_subclasse() override;

    static QString registerStatement();

    std::unique_ptr<db::ClientDataSet> CDS_DETALHE; // SQL_DETALHES / DTS_DETALHE folded in
    ui::DataSource* DS_DETALHE = nullptr;
    QLineEdit* Edit3 = nullptr; // class code
    QLineEdit* Edit2 = nullptr; // class name, read-only
    QLineEdit* Edit1 = nullptr; // subclass name
    QLineEdit* Edit5 = nullptr; // subclass code
    QLabel* LBL_NOMESUB = nullptr; // "Nome da SubClasse"; double click: the generator repair
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_PESQCLASSE = nullptr; // the picture beside the class code
    // Class search panel
    QFrame* Panel_pesq = nullptr;
    QLineEdit* Ed_pesq = nullptr;
    ui::DataSource* DS_PESQG = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;

    void BTN_NOVOClick() { novo(); }
    void BTN_SALVARClick() { salvar(); }
    void BTN_CANCELARClick() { cancelar(); }
    void BTN_EXCLUIRClick();
    void Edit3Exit();
    void Edit1Enter();
    void Edit5Exit();
    void abrirPesquisa();
    void Ed_pesqChange();
    void DBGrid2DblClick();
    void fecharPesquisa();
    void LBL_NOMESUBDblClick();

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

private:
    void buildWindow();
    void setEntryLook(bool on);
    void clearFields();
    void refreshLists();
    // The class's name; empty when there is no such class.
    QString className(const QString& code, bool* found) const;
};
