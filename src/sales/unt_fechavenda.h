#pragma once
// The sale closing: one payment panel per payment form, the customer and
// salesperson of the sale, and the checks that run before the sale is written.

#include "platform/base/money.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "sales/closed_sale.h"
#include "sales/closing_caller.h"
#include "sales/closing_math.h"
#include "sales/closing_rules.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
class DateEdit;
class DBGrid;
class DataSource;
} // namespace ui
class TForm_infochq;

class TForm_fechaVenda : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_fechaVenda(const sales::ClosingHandOver& handOver, QWidget* parent = nullptr);
    ~TForm_fechaVenda() override;

    struct CardPart {
        QString cartao;
        QString parcelas; // "-1" for a debit card
        double valor = 0;
    };

    // Closing state.
    QString forma_pagto;
    QString form_pg;
    qint64 cod_venda = 0;
    double sub_total = 0;
    base::Currency total_venda;
    double vlr_desconto = 0;
    double ind_desconto = 0;
    double total_servicos = 0;
    double vlr_entrada = 0;
    double vlr_cheque = 0;
    double vlr_cartao = 0;
    double vlr_crediario = 0;
    double vlr_caixa = 0;
    QString especie;
    QString n_parcelas;
    QString obs_venda;
    std::array<CardPart, 4> partes_cartao;
    int tem_cheque = 0;
    double total_cheques = 0;
    int qtd_cheques = 0;
    double vlr_a_cheque = 0;
    int cliente_sem_limite = 0;
    double limite_desc_vendedor = 0;
    double comissao_av_vendedor = 0;
    double comissao_ap_vendedor = 0;
    bool vendedor_consultado = false;
    QString venc_escolhido_text;
    QDate venc_escolhido;
    QDate dia_ajuste;
    bool data_ajustada = false; // DateEdit2's adjusted mark
    bool ajuste_cancelado = false;
    bool em_troca = false;
    bool atacado = false;
    QString desconto_digitado; // the selling screen's percent, as typed
    bool codigo_invalido = false; // the sale code handed over is no number

    // Customer panel. Its fields stay null until the panel first opens:
    // read them through codigoCliente() and the like.
    QFrame* Panel_completo = nullptr;
    QLineEdit* CODCLI_GERAL = nullptr;
    QLineEdit* ED_CLIENTE = nullptr;
    ui::CurrencyEdit* CRED_SALDO_CRED = nullptr;
    QLineEdit* ed_pedido = nullptr;
    ui::DateEdit* DATA_VENDA = nullptr;
    QLineEdit* COD_VENDEDOR = nullptr;
    QLabel* LBL_NOMEVENDEDOR = nullptr;
    QPushButton* BTN_PESQ_CLIENTE = nullptr;
    QPushButton* BTN_PESQ_VENDEDOR = nullptr;
    QLabel* LBL_MEIOPAGTO = nullptr;
    QLabel* LBL_F11 = nullptr;

    // Cash.
    QFrame* Panel_din_avista = nullptr;
    QFrame* Panel_TROCO = nullptr;
    ui::CurrencyEdit* C_DINHEIRO = nullptr;
    ui::CurrencyEdit* C_RECEBIDO = nullptr;
    ui::CurrencyEdit* C_TROCO = nullptr;

    // Card.
    QFrame* Panel_Cartao = nullptr;
    ui::CurrencyEdit* c_entrada_cartao = nullptr;
    ui::CurrencyEdit* C_VALORCARTAO = nullptr;
    QComboBox* cmb_cartao = nullptr;
    QComboBox* CMB_PAR_CARTAO = nullptr;
    ui::CurrencyEdit* CurrencyEdit10 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* LBL_DEBITO = nullptr;
    QLabel* LBL_DISTRIBUICAO = nullptr;

    // Cheque.
    QFrame* Panel_cheque = nullptr;
    ui::CurrencyEdit* c_entrada_cheque = nullptr;
    ui::CurrencyEdit* VALOR_CHEQ = nullptr;
    QComboBox* CMB_PAR_CHEQUE = nullptr;
    ui::CurrencyEdit* CurrencyEdit12 = nullptr;
    QLabel* Label39 = nullptr;
    QPushButton* BTN_CHEQUE = nullptr;

    // Crediário.
    QFrame* Panel_crediario = nullptr;
    ui::CurrencyEdit* Edit_total = nullptr;
    ui::CurrencyEdit* Edit_vlrent = nullptr;
    QComboBox* CMB_PARC_CRED = nullptr;
    ui::CurrencyEdit* Edit_vlrparc1 = nullptr;
    ui::CurrencyEdit* Edit_vlrparc = nullptr;
    QComboBox* CMB_INTERVALO = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    ui::DataSource* DS_PAR_VENDAS = nullptr;
    QPushButton* img_calc_parc2 = nullptr;
    std::array<ui::CurrencyEdit*, 3> C_VLR_RESTO{};
    std::array<QComboBox*, 3> Cmb_cartao{};
    std::array<QComboBox*, 3> CMB_PARC{};
    QPushButton* BTN_CHEQUE_CRED = nullptr;
    QFrame* Panel_ajustedata = nullptr;
    QLabel* LBL_DATA_AJUSTE = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BTN_CONCLUIR_AJUSTE = nullptr;
    QPushButton* BTN_CANCELAR_AJUSTE = nullptr;

    // Multiple payments.
    QFrame* Panel_multipag = nullptr;
    ui::CurrencyEdit* c_entrada_multipag = nullptr;
    std::array<ui::CurrencyEdit*, 4> C_VLR_RESTO_MULT{};
    std::array<QComboBox*, 4> Cmb_cartao_MULT{};
    std::array<QComboBox*, 4> CMB_PARC_MULT{};
    QPushButton* BTN_CHEQUE_MULT = nullptr;

    // Rotating credit.
    QFrame* Panel_Rotativo = nullptr;
    QLabel* LBL_DIA_VENC = nullptr;
    ui::CurrencyEdit* C_valor_rotativo = nullptr;
    ui::CurrencyEdit* c_entrada_rotativo = nullptr;

    // Purchase voucher.
    QFrame* Panel_vale = nullptr;
    ui::CurrencyEdit* VALOR_VALE = nullptr;

    QPushButton* Btn_concluir = nullptr;
    QPushButton* Btn_cancelar = nullptr;
    QCheckBox* CHK_IMPRIMIR = nullptr;

    TForm_infochq* infochq() const { return infochq_.get(); }

    // Handlers.
    void CODCLI_GERALExit();
    void COD_VENDEDORExit();
    void Pesquisa_vendedor();
    void pesquisarCliente();
    void pesquisarVendedor();
    void alternarPainelCompleto();
    // F6: the change calculator over the cash part of a rotating-credit sale.
    void abrirTroco();
    // The customer register on that customer, to complete the documents.
    void completarDocumentos(qint64 codigo);
    void C_RECEBIDOChange();
    void c_entrada_cartaoChange();
    void CMB_PAR_CARTAOSelect();
    void c_entrada_chequeChange();
    void CMB_PAR_CHEQUESelect();
    void c_entrada_rotativoChange();
    void Edit_totalExit();
    void C_VLR_RESTOExit(int part);
    void Cmb_cartao1CloseUp();
    void c_entrada_multipagChange();
    void C_VLR_RESTO_MULTChange();
    void C_VLR_RESTO_MULTExit(int part);
    void Cmb_cartao1_MULTCloseUp();
    void CMB_PARC_CREDExit();
    void Edit_vlrparc1Edited();
    void Edit_vlrentChange();
    void CMB_INTERVALOExit();
    void IncluirParcelas();
    // The part of Edit_total the instalments pay (the entry apart).
    double valorParcelado() const;
    // A typed first instalment out of its range: told, and the even split back.
    bool refuseFirstInstalment();
    std::vector<closing::Instalment> planoGerado() const;
    void Calcular_parcelas();
    void BTN_CONCLUIR_AJUSTEClick();
    void BTN_CANCELAR_AJUSTEClick();
    void Limpar_cred(); // after a commit while the crediário panel is shown
    void cadastrarCheque(int origem); // 0 cheque panel, 1 crediário, 2 multiple
    void Btn_concluirClick();

    // The sale as the checks left it: what the commit writes.
    sales::ClosedSale closedSale() const;
    // After a commit: customer, salesperson and payment emptied for the next sale.
    void limparAposVenda();

    // Runs after every check passed; the sale commit plugs in here.
    static std::function<void(TForm_fechaVenda&)>& concluirVenda();
    // Set when the checks passed and the sale was handed to the commit.
    bool checks_ok = false;
    // The last customer lookup failed (e.g. the connection dropped): Concluir reads it again.
    bool cliente_nao_lido = false;

    QFrame* shownPanel() const;
    QDate dataVenda() const;
    // The customer panel's values, read whether or not its fields were built.
    QString codigoCliente() const;
    QString nomeCliente() const;
    QString codigoVendedor() const;
    QString nomeVendedor() const;
    QString pedidoDigitado() const;

protected:
    void formShow() override;
    bool queryClose() override;

private:
    void buildCustomerPanel();
    // The customer panel's fields, built the first time the panel opens (or
    // a customer or salesperson is given); null until then.
    void buildCustomerFields();
    void setCodigoCliente(const QString& code);
    void setCodigoVendedor(const QString& code);
    // Only the panel of the sale's payment form is built: the form is fixed
    // for the closing, and the other panels' widgets stay null.
    void buildPaymentPanel();
    void buildCashPanels();
    void buildCardPanel();
    void buildChequePanel();
    void buildCrediarioPanel();
    void buildMultiplePanel();
    void buildRotatingPanel();
    void buildVoucherPanel();
    void buildButtons();
    void addPanel(QFrame* frame);
    // Null-safe: a panel not built, or a closing not shown, shows nothing.
    bool showing(const QWidget* panel) const;
    void fillCardLists();
    // The customer panel opens with the closing (else F11 opens it).
    bool painelCompleto() const;
    void showPaymentPanel();
    QWidget* entryField() const;
    bool checkPayment();
    bool checkCash();
    bool checkCheque();
    bool checkCrediario();
    bool checkMultiple();
    bool checkCard();
    bool checkRotating();
    // Shows a check's refusal and puts the focus on its field; false when none.
    bool refused(const closing::rules::Check& check);
    QWidget* fieldWidget(closing::rules::Field field, int part) const;
    bool chequeListEmpty() const;
    double somaCheques() const; // the cheques the commit writes
    double total() const { return total_venda.toDouble(); }
    void warn(const QString& text, QWidget* focus = nullptr);
    void clearPartChoice(QComboBox* cards, QComboBox* instalments);

    // Built when the first cheque is registered: most sales take none.
    TForm_infochq& chequeWindow();

    std::unique_ptr<TForm_infochq> infochq_;
    QString codigoClienteSemCampo_; // the codes Concluir filled in while the fields were not built
    QString codigoVendedorSemCampo_;
    QString foneCliente_; // the customer's phone, offered as the cheques' phone
    std::vector<base::Subscription> subscriptions_;
    bool shown_ = false;
};
