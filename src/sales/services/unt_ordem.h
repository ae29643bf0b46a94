#pragma once
// The service order window: one order of a shop that repairs goods (the item
// brought in, its problem and solution), the services performed with their
// technicians, the products used (sold through the order's sale), payment
// through the sale closing and the conclusion with its warranty. The window
// fills plain values (services/order_values.h) that the store checks and
// writes (services/order_store.h).

#include "platform/base/money.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "sales/closing_caller.h"
#include "sales/services/order_document.h"
#include "sales/services/order_values.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
namespace db {
class ClientDataSet;
class SqlQuery;
} // namespace db
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui
namespace sales::services {
struct StoreResult;
} // namespace sales::services

class TForm_ordem : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_ordem(QWidget* parent = nullptr);
    ~TForm_ordem() override;

    // Tags of the picks that come back here.
    static inline const QString kProdutosOrdem = QStringLiteral("PRODUTOS_ORDEM");
    static inline const QString kGradeOrdem = QStringLiteral("GRADE_ORDEM");

    // --- the order head ---------------------------------------------------------
    QGroupBox* Panel_cabecalho = nullptr;
    QLineEdit* DBEdit1 = nullptr; // order number
    ui::DateEdit* Data_abertura = nullptr;
    QComboBox* DBComboBox1 = nullptr; // type
    QLineEdit* DB_ID_ORDEM = nullptr;
    QLineEdit* DBEdit2 = nullptr; // customer code
    QToolButton* Image_cliente = nullptr; // customer search
    QLineEdit* ED_NOMECLI = nullptr;
    QComboBox* DBC_VISITA = nullptr;
    QComboBox* DBC_MARCA = nullptr;
    QLineEdit* DBEdit3 = nullptr; // year/model
    QLineEdit* DBEdit4 = nullptr; // item with the problem
    QLineEdit* DBEdit5 = nullptr; // other information
    QPlainTextEdit* DBMemo1 = nullptr; // problem
    QPlainTextEdit* DBMemo2 = nullptr; // solution

    // --- products -----------------------------------------------------------------
    QGroupBox* Panel_produtos = nullptr;
    QLineEdit* E_CODPROD = nullptr;
    QToolButton* Image_produto = nullptr; // product search
    QLineEdit* E_DESC = nullptr;
    QLineEdit* E_QUANT = nullptr;
    ui::CurrencyEdit* CURR_PRECO = nullptr;
    QLineEdit* ED_SALDO = nullptr;
    QPushButton* Button2 = nullptr; // "INCLUIR"
    QSpinBox* UpDown1 = nullptr; // 1 = bar code in the first column, 2 = product code
    std::unique_ptr<db::ClientDataSet> CDS_PRODSERV;
    ui::DataSource* DS_PRODSERV = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* EXCLUIR1 = nullptr; // "            E X C L U I R"
    QAction* EfetuarTroca1 = nullptr; // "Efetuar Troca de Produto..."
    ui::CurrencyEdit* CURR_SUBPROD = nullptr;
    QLineEdit* IDDESC_PROD = nullptr;
    ui::CurrencyEdit* VLR_DESCPROD = nullptr;
    ui::CurrencyEdit* CURR_TOTALPROD = nullptr;
    QLineEdit* E_COD_VENDA = nullptr;

    // --- services -------------------------------------------------------------------
    QGroupBox* Panel_servicos = nullptr;
    QLineEdit* E_CODSERV = nullptr;
    QToolButton* Image_servico = nullptr; // service search
    QLineEdit* E_DESCSERV = nullptr;
    QLineEdit* E_QUTSERV = nullptr;
    ui::CurrencyEdit* CURR_PRECOSERV = nullptr;
    QComboBox* ComboBox1 = nullptr; // technicians
    QPushButton* Button1 = nullptr; // "INCLUIR"
    std::unique_ptr<db::ClientDataSet> CDS_SERVICO;
    ui::DataSource* DS_SERVICO = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* ExcluirServico1 = nullptr;
    ui::CurrencyEdit* CURR_SUBSERV = nullptr;
    QLineEdit* IDDESC_SERV = nullptr;
    ui::CurrencyEdit* VLR_DESCSERV = nullptr;
    ui::CurrencyEdit* CURR_TOTALSERV = nullptr;

    QLabel* LBL_ServMaisProduto = nullptr;

    // --- payment and position ------------------------------------------------------
    QGroupBox* Panel_pagto = nullptr;
    QComboBox* CMB_PAGTO = nullptr;
    QLineEdit* ED_APOIOPAGARCOM = nullptr;
    QPushButton* btn_pagar = nullptr; // "P A G A R"
    QComboBox* CMB_CONCLUIDO = nullptr;
    ui::DateEdit* DATA_CONCLUSAO = nullptr;
    QComboBox* cmb_garantia = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* DefinirPadrao1 = nullptr; // "Definir esta Descrição como PADRÃO"
    QLabel* LBL_STATUS_PAGTO = nullptr;

    // --- buttons and hidden panels ---------------------------------------------------
    QPushButton* BTN_NOVO = nullptr;
    QPushButton* BTN_SALVAR = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;
    QPushButton* BTN_LOCALIZAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr; // "IMPRIMIR ORDEM"
    QPushButton* BTN_CHECKLIST = nullptr; // "CHECK LIST (F3)"
    QMenu* PopupMenu4 = nullptr; // print options
    QAction* ImprimirAbertura1 = nullptr;
    QAction* ImprimirConcluida1 = nullptr;
    QFrame* Panel_concluirTroca = nullptr;
    QPushButton* Button20 = nullptr; // "CONCLUIR TROCA"
    QFrame* panel_reimprimir = nullptr; // F11
    QPushButton* Button11 = nullptr; // "&REIMPRIMIR"

    // --- state -------------------------------------------------------------------------
    int em_troca = 0;
    base::Currency credito_troca;
    double comissao_av = 0, comissao_ap = 0;
    double estoque_produto = 0;
    QString cod_tecnico, comissao_tecnico;
    int perm_alt_vend = 0, perm_exc_trocar = 0;
    int garantia_padrao = 0;
    QString msg_exclusao;
    QString lista_troca;

    // Head.
    void DBEdit1Exit();
    void DBEdit2Exit();
    void pesquisarCliente(); // F7 in the customer code
    // Products.
    void E_CODPRODExit();
    void pesquisarProduto(); // F7 in the product code
    void Button2Click();
    void EXCLUIR1Click();
    void EfetuarTroca1Click();
    void Button20Click();
    void UpDown1Click();
    // Services.
    void E_CODSERVExit();
    void pesquisarServico(); // F7 in the service code
    void ComboBox1Change();
    void Button1Click();
    void ExcluirServico1Click();
    // Totals.
    void IDDESC_PRODChange();
    void VLR_DESCPRODChange();
    void IDDESC_SERVChange();
    void VLR_DESCSERVChange();
    // Buttons.
    void BTN_NOVOClick();
    void BTN_SALVARClick();
    void BTN_EXCLUIRClick();
    void BTN_LOCALIZARClick();
    void BTN_CANCELARClick();
    void BTN_CHECKLISTClick();
    void ImprimirAberturaClick();
    void ImprimirConcluidaClick();
    // Payment.
    void btn_pagarClick();
    void Fechar_venda();
    void CMB_CONCLUIDOChange();
    void DefinirPadrao1Click();
    void Button11Click(); // reprint of a paid order's receipt
    void preencher_cupom();

    void Limpar();
    void ativa_btn(int edit, int browse);
    void Ativa_panel_concluirtroca(bool visible);
    void ativa_venda_produtos(bool enable);

    // Loads a stored order (the locator's pick); false when there is none.
    bool carregarOrdem(qint64 numero);
    // What the sale closing reads of this order.
    sales::ClosingHandOver handOver();
    // The order as the screen holds it.
    sales::services::OrderHead cabecalho() const;
    std::vector<sales::services::OrderProduct> produtos() const;
    std::vector<sales::services::OrderService> servicos() const;
    bool emEdicao() const;
    bool temOrdem() const { return temOrdem_; }

protected:
    void formShow() override;
    bool queryClose() override;
    void formClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The exchange panel sits over the foot of the products list.
    void posicionarTroca();
    // Layout (unt_ordem_layout.cpp).
    void buildHead();
    void buildProducts();
    void buildServices();
    void buildPayment();
    void buildButtons();
    void connectSignals();
    void mapKeys();

    // Screen state.
    void editar(); // a change typed on an order on screen: edit state
    void mostrarCabecalho(const sales::services::OrderHead& h);
    void abrirItens(qint64 numero);
    void atualizarTotaisProdutos();
    void atualizarTotaisServicos();
    void atualizarTotalGeral();
    void atualizarPagamento();
    void limparEntradaProduto();
    void limparEntradaServico();
    void encerrarTroca();
    void habilitarAreas(bool on);
    void semOrdem(); // no order on screen
    void carregarListas();
    void carregarGarantias();
    bool semOrdemNaTela() const;
    // Typing not saved yet: the operator is sent to "SALVAR" before paying.
    bool naoSalva();
    // Tells the operator of an order another terminal changed, or of a failed
    // step; true when the write was refused so.
    static bool recusado(const sales::services::StoreResult& r);
    // Loads the order on screen again after its own write; an exchange in
    // progress goes on.
    void recarregar();
    // Product removal and exchange (unt_ordem_produtos.cpp).
    void excluirProduto();
    void abrirAcertoTroca();
    // Payment (unt_ordem_pagto.cpp).
    void concluirPagamento();
    bool prepararVendaServicos();
    sales::services::OrderDocument documentoDaOrdem() const;
    void imprimirPagamento();
    void registrarTroca();

    struct ProdutoConsultado {
        bool found = false;
        qint64 cod = 0;
        QString codBarra, und, usaGrade, usaCompos;
    };
    ProdutoConsultado produto_;
    std::vector<qint64> novosNaTroca_; // product rows taken in the exchange
    QString pagamentoTroca_; // the payment chosen in the exchange's settlement
    bool temOrdem_ = false; // an order on screen (new or loaded)
    bool nova_ = false; // not stored yet
    QString stamp_; // the stored order as loaded
    QString concluidoCarregado_; // CONCLUIDO of the loaded order
    bool conclusaoAlterada_ = false; // "SIM"/"NÃO" chosen by hand
    bool vendaPaga_ = false; // the order's sale has been paid
    bool updating_ = false;
    bool consultando_ = false;
    std::vector<base::Subscription> subscriptions_;
};

namespace sales::services {
// Menu "ORDEM DE SERVIÇOS" and its toolbar picture.
void abrirOrdemServico(QWidget* parent);
} // namespace sales::services
