#pragma once
// The quotes window: price quotes for a customer with product lines, service
// lines or both, each part with its own discount, a delivery time, a validity
// and an observation. The window fills plain values (quote_values.h) that the
// store writes (quote_store.h); a quote is a document only and moves no stock
// or money.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "sales/quotes/quote_document.h"

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DateEdit;
class DBGrid;
} // namespace ui
namespace sales::services {
struct StoreResult;
}

class TForm_orca : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_orca(QWidget* parent = nullptr);
    ~TForm_orca() override;

    // --- the quote head ---
    QGroupBox* Panel_cabecalho = nullptr;
    QLineEdit* DBEdit3 = nullptr; // "Orçamento Nº"
    ui::DateEdit* DBDateEdit1 = nullptr;
    QComboBox* DBComboBox1 = nullptr; // type
    QLineEdit* DBEdit1 = nullptr; // customer code
    QToolButton* Image_cliente = nullptr;
    QLineEdit* Nome_cliente = nullptr;
    QLineEdit* E_MAIL = nullptr;
    QComboBox* DBC_PRAZO = nullptr;
    ui::DateEdit* DBDateEdit3 = nullptr; // valid until
    QPlainTextEdit* DBMemo1 = nullptr;

    // --- services ---
    QGroupBox* Panel_servicos = nullptr;
    QLineEdit* E_CODSERV = nullptr;
    QToolButton* Image_servico = nullptr;
    QLineEdit* E_DESCSERV = nullptr;
    QLineEdit* E_QUTSERV = nullptr;
    ui::CurrencyEdit* CURR_PRECOSERV = nullptr;
    QPushButton* BTN_INCLUIRSERV = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_SERVICO;
    ui::DBGrid* DBGrid3 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* ExcluirServico1 = nullptr;
    ui::CurrencyEdit* CURR_SUBSERV = nullptr;
    QLineEdit* IDDESC_SERV = nullptr;
    ui::CurrencyEdit* VLR_DESCSERV = nullptr;
    ui::CurrencyEdit* CURR_TOTALSERV = nullptr;

    // --- products ---
    QGroupBox* Panel_produtos = nullptr;
    QLineEdit* E_CODPROD = nullptr;
    QToolButton* Image_produto = nullptr;
    QLineEdit* E_DESC = nullptr;
    QLineEdit* E_QUANT = nullptr;
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // unit price
    QLabel* LBL_SALDOATUAL = nullptr;
    QPushButton* BTN_INCLUIRPROD = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_ORCA;
    ui::DBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirProduto1 = nullptr;
    ui::CurrencyEdit* c_subtotal = nullptr;
    QLineEdit* IDDESC_PROD = nullptr;
    ui::CurrencyEdit* c_vlrdesconto = nullptr;
    ui::CurrencyEdit* CURR_TOTALPROD = nullptr;

    ui::CurrencyEdit* CUR_TOTALGERAL = nullptr; // "TOTAL ORÇAMENTO"

    // --- buttons ---
    QPushButton* btn_novo = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOC = nullptr;
    QPushButton* btn_ajuda = nullptr;
    QPushButton* btn_cancelar = nullptr;
    QPushButton* Button3 = nullptr; // "IMPRIMIR (F9)"
    QPushButton* Btn_email = nullptr;
    QPushButton* BTN_CONCLUIR = nullptr;

    // --- search panel ---
    QFrame* PANEL_PESQUISA = nullptr;
    QComboBox* ComboBox1 = nullptr; // search field
    QLineEdit* Edit1 = nullptr;
    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_TODOS = nullptr; // "Mostrar Todos"
    std::unique_ptr<db::ClientDataSet> CDS_PESQG;
    ui::DBGrid* DBGrid2 = nullptr;

    // --- e-mail panel ---
    QFrame* Panel_email = nullptr;
    QLineEdit* Edit3 = nullptr; // "Orçamento Emitido Por"
    QLineEdit* Edit4 = nullptr; // "Cargo ou Função"
    QCheckBox* CheckBox1 = nullptr; // read receipt
    QPushButton* Button4 = nullptr; // "ENVIAR"

    static inline const QString kTagProduto = QStringLiteral("ORCAMENTO");
    static inline const QString kTagGrade = QStringLiteral("GRADE_ORCAMENTO");

    void MostrarCampos();
    void btn_novoClick();
    void DBEdit1Exit();
    void E_CODPRODExit();
    void E_CODSERVExit();
    void BTN_INCLUIRPRODClick();
    void BTN_INCLUIRSERVClick();
    void IDDESC_PRODExit(); // percentage typed
    void c_vlrdescontoExit(); // amount typed
    void IDDESC_SERVExit();
    void VLR_DESCSERVExit();
    void BTN_CONCLUIRClick();
    void btn_cancelarClick();
    void ExcluirProduto1Click();
    void ExcluirServico1Click();
    void BTN_EXCLUIRClick();
    void BTN_LOCClick();
    void BTN_CONSULTARClick();
    void BTN_TODOSClick();
    void DBGrid2DblClick();
    void Button3Click();
    void Btn_emailClick();
    void Button4Click();
    bool E_MAILExit();

    // Opens a stored quote; false when there is none.
    bool abrirOrcamento(qint64 numero);
    // The quote as the screen holds it.
    sales::quotes::Quote orcamento() const;
    sales::quotes::QuoteDocument documento() const;
    bool editando() const;
    int tipoLembrado() const { return tipoLembrado_; }

protected:
    void formShow() override;
    bool queryClose() override;
    void formClose() override;

private:
    void buildHead();
    void buildServices();
    void buildProducts();
    void buildButtons();
    void buildSearch();
    void buildEmail();
    void connectSignals();
    void mapKeys();

    void ativa_btn(bool editing);
    void editar();
    void ZerarCampoTotal();
    void mostrarLinhas();
    void totaisProdutos();
    void totaisServicos();
    void totalGeral();
    void limparEntradaProduto();
    void limparEntradaServico();
    void numerar();
    void mostrar(const sales::quotes::Quote& q);
    void adicionarProduto(qint64 grade, const QString& nome, double quant);
    bool recusado(const sales::services::StoreResult& r);
    void pesquisarCliente();
    void pesquisarProduto();
    void pesquisarServico();

    std::vector<sales::quotes::QuoteProduct> produtos_;
    std::vector<sales::quotes::QuoteService> servicos_;
    struct Consultado {
        bool found = false;
        qint64 cod = 0;
        QString usaGrade;
        double estoque = 0;
    } produto_;
    bool aberto_ = false; // a quote on screen (new or stored)
    QString stamp_; // the stored quote as loaded; empty when not stored
    int tipoLembrado_ = 0;
    bool updating_ = false;
    std::vector<base::Subscription> subscriptions_;
};

namespace sales::quotes {
// Menu "ORÇAMENTOS" and its toolbar picture.
void abrirOrcamentos(QWidget* parent);
} // namespace sales::quotes
