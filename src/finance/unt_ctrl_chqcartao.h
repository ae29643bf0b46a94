#pragma once
// The control of received cheques (CHEQUES_PRE) and, in its card use, of the
// card receipts (the card panel): cheques are listed by their dates or owner,
// moved through their statuses, entered, changed and deleted.
//
// Two uses, as the main window opens it:
//   window.abrirCheques();   // "CHEQUES PRÉ-DATADOS"
//   window.abrirCartoes();   // "CARTÕES DE CRÉDITOS"

#include "ledger/cheques.h"
#include "platform/base/subscription.h"
#include "platform/db/bound_statement.h"
#include "platform/ui/form.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui
namespace finance {
class CardPanel;
}

class TForm_ctrl_chqcart : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_ctrl_chqcart(QWidget* parent = nullptr);
    ~TForm_ctrl_chqcart() override;

    static QString chequesCaption();
    static QString cartoesCaption();
    // The cheque use: bank list filled, search dates emptied.
    void abrirCheques();
    // The card use: the card panel over the window.
    void abrirCartoes();

    // --- the cheque being typed --------------------------------------------
    QComboBox* CMB_TOTALCHQ = nullptr; // "Total de Cheques" "01" to "18"
    QLineEdit* E_CODCLI = nullptr;
    QToolButton* IMG_PESQCLI = nullptr; // the customer search picture
    QLineEdit* ED_CLIENTE = nullptr; // read-only
    QLineEdit* E_FONE = nullptr;
    QLineEdit* DBE_PEDIDO = nullptr;
    QLineEdit* DBE_PROPRI = nullptr;
    ui::CurrencyEdit* DBE_VALOR = nullptr;
    QComboBox* CMB_BANCO = nullptr; // pick only
    ui::DateEdit* DBE_EMISSAO = nullptr;
    ui::DateEdit* DBE_BOMPARA = nullptr;
    QLineEdit* DBE_NCHQ = nullptr;
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;

    // --- the search ----------------------------------------------------------
    QRadioButton* RB_HOJE = nullptr; // "Bom para Hoje"
    QRadioButton* RB_DATAS = nullptr;
    QComboBox* CMB_TIPODATA = nullptr; // "Bom entre:" ...
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BTN_PESQUISAR = nullptr;
    QPushButton* BTN_PESQCLIENTE = nullptr; // "Pesquisa Exclusiva a um Cliente"
    QPushButton* BTN_IMPRIMIR = nullptr;
    QFrame* Panel_pesqcli = nullptr;
    QLineEdit* ED_PESQCLI = nullptr;
    QPushButton* BTN_OK = nullptr;
    QRadioButton* RB_CLIENTECAD = nullptr; // "Pesquisa por Cliente Cadastrado"
    QRadioButton* RB_PROPRIETARIO = nullptr; // "Pesquisa por Proprietário do Cheque"
    QToolButton* IMG_FECHAPESQ = nullptr;

    // --- the list ------------------------------------------------------------
    std::unique_ptr<db::ClientDataSet> CDS_CONSCHQ;
    ui::DataSource* DS_CONSCHQ = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel* LBL_TOTAL = nullptr; // under "TOTAL A RECEBER:"
    QMenu* PopupMenu1 = nullptr;
    QAction* AlterarCheque1 = nullptr;
    QAction* MarcarDepositado1 = nullptr;
    QAction* MarcarCompensado1 = nullptr;
    QAction* MarcarDevolvido1 = nullptr;
    QAction* MarcarNaoCompensou1 = nullptr;
    QAction* ExcluirCheque1 = nullptr;
    QAction* ExcluirTodos1 = nullptr;
    QAction* ObterTelefone1 = nullptr;
    QAction* ExportarExcel1 = nullptr;

    finance::CardPanel* PANEL_CARTAO = nullptr;

    // (edit, browse): edit = 1 for Save and Cancel, browse = 1 for New and Delete.
    void ativa_btn(int edit, int browse);
    // The cheque fields white and open for typing, or grey and closed.
    void Ativa_campos(bool on);
    // "Bom para Hoje", or the kind of date between the two dates.
    void Pesquisa_chq();
    // The customer of the code: name and phone; the owner while typing a cheque.
    void E_CODCLIExit();
    void DBE_BOMPARAExit();

    void BTN_NOVOClick();
    void BTN_SALVARClick();
    void BTN_EXCLUIRClick();
    void BTN_CANCELARClick();
    void BTN_PESQUISARClick();
    void RB_HOJEClick();
    void IMG_PESQCLIClick();
    void BTN_PESQCLIENTEClick();
    void BTN_OKClick();
    void BTN_IMPRIMIRClick();

    void AlterarChequeClick();
    void marcar(ledger::ChequeMove move);
    void ExcluirChequeClick();
    void ExcluirTodosClick();
    void ObterTelefoneClick();
    QString ExportarExcelClick();

    // The cheque being typed: none in browse; a stored one when changing.
    bool editando() const { return editando_; }

protected:
    void formShow() override;

private:
    void buildRegister(QVBoxLayout* into);
    void buildSearch(QVBoxLayout* into);
    void buildOwnerPanel();
    void buildList(QVBoxLayout* into);
    void buildPopup();
    void mapKeys();

    ledger::ChequeRow typedCheque() const;
    void showCheque(const ledger::StoredCheque& cheque);
    void clearCheque();
    void endTyping();
    void focusRefused(int field);
    std::optional<ledger::ChequeState> selectedCheque() const;
    // The selected cheque as stored now; none when it could not be read or is
    // gone (the operator told, the list searched again).
    std::optional<ledger::StoredCheque> chequeSelecionado();
    // The list of the statement, the total under it, the cheque kept selected.
    void listar(const db::BoundStatement& statement, qint64 keep = 0);
    void procurarDeNovo(qint64 keep = 0);
    void avisarAlteradoEmOutroTerminal();

    QWidget* chequePart_ = nullptr;
    bool editando_ = false;
    std::optional<ledger::StoredCheque> alterando_; // the cheque read by "Alterar Cheque"
    std::optional<db::BoundStatement> ultimaPesquisa_;
    QString ultimaDescricao_; // what the list holds, for its printout
    QString tituloExportacao_;
    base::Subscription pickCheques_; // "C_CHEQUES": the register's customer
    base::Subscription pickPesquisa_; // "C_CHEQUES_PESQ": the owner search's customer
};
