#pragma once
// Checklists of the service orders: the catalogue of checklist types and
// their points (menu "Cadastrar Check List"), and the checklist of one order
// (its "CHECK LIST (F3)"), answered point by point. One window shows one of
// the two panels.

#include "platform/ui/form.h"

#include <QString>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DBGrid;
}

class TForm_checklist : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_checklist(QWidget* parent = nullptr);
    ~TForm_checklist() override;

    // Catalogue of types and points.
    QFrame* Panel_cad_checklist = nullptr;
    QComboBox* CMB_CHECKLIST_PARA = nullptr;
    QPushButton* BTN_CRIAR = nullptr; // "Criar Novo"
    QLineEdit* E_NOMEITEM = nullptr;
    QPushButton* BTN_INCLUIR = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CAD;
    ui::DBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirItem1 = nullptr;
    QAction* ExcluirTipo1 = nullptr;

    // Checklist of an order.
    QFrame* Panel_checklist = nullptr;
    QLabel* LBL_COD_ORDEM = nullptr;
    QComboBox* CMB_CHECKPARA = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CHECKLIST;
    ui::DBGrid* DBGrid2 = nullptr;
    QPushButton* BTN_SALVARITENS = nullptr; // "SALVAR ITENS"

    // Main menu: the catalogue, its type list filled.
    void abrirCadastro();
    // Order window: the order's checklist of the type it names.
    void abrirDaOrdem(qint64 ordem, qint64 cliente, const QString& tipo);

    void CMB_CHECKLIST_PARACloseUp();
    void BTN_CRIARClick();
    void BTN_INCLUIRClick();
    void ExcluirItem1Click();
    void ExcluirTipo1Click();

    void CMB_CHECKPARAChange();
    void DBGrid2CellClick(int column);
    void BTN_SALVARITENSClick();

protected:
    bool queryClose() override;

private:
    void buildCadastro();
    void buildOrdem();
    void carregarTipos(QComboBox* combo);
    void carregarItens(const QString& tipo);
    void carregarPontos(const QString& tipo);
    bool aplicarCadastro(); // applies CDS_CAD's changes in one transaction
    void removerTipoDaLista(const QString& tipo);

    qint64 ordem_ = 0;
    qint64 cliente_ = 0;
    bool preenchendo_ = false;
};

namespace sales::services {
// Menu "Cadastrar Check List".
void abrirCadastroChecklist(QWidget* parent);
} // namespace sales::services
