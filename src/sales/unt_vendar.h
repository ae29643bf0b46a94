#pragma once

#include "sales/closing_caller.h"
// The counter sale: the operator builds a sale item by item (lookup by code or
// bar code, price by mode and promotion, stock, kit and grade checks) and hands
// it to the sale closing. Nothing reaches the database before the closing
// commits: the master and the items stay in DM->CDS_VENDASMESTRE and
// DM->CDS_VENDASR; the first item only draws the sale number.

#include "platform/base/money.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "platform/ui/value_field.h"
#include "sales/grade_request.h"
#include "sales/item_inclusion.h"
#include "sales/product_lookup.h"
#include "sales/sale_rules.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QMenu;
class QAction;
class QWidget;
namespace db {
class SqlQuery;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_vendaR : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_vendaR(QWidget* parent = nullptr);
    ~TForm_vendaR() override;

    // Opener name of the sale closing; confirming stays off until it is registered.
    static inline const QString kClosingOpener = QStringLiteral("Form_fechaVenda");
    // Opener name of the product search and of the grade picker, and the pick tags they answer.
    static inline const QString kSearchOpener = QStringLiteral("Form_consprod");
    // The pre-sale list (F10), when its window is registered.
    static inline const QString kPrevendaOpener = QStringLiteral("Form_prevenda");
    static inline const QString kSearchTag = QStringLiteral("VENDARAPIDA");
    static inline const QString kGradeTag = QStringLiteral("GRADE_VENDARAPIDA");

    QLineEdit* E_CODPROD = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* E_QUANT = nullptr;
    QLineEdit* C_PRECO = nullptr;
    QLabel* LBL_SALDO = nullptr;
    QLabel* LBL_UNIDADE = nullptr;
    QLabel* LBL_PCVENDA_PESQ = nullptr;
    QLabel* LBL_ATACADO = nullptr;
    ui::DataSource* DTS_VENDASR = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    ui::ValueField* C_SUBTOTAL = nullptr;
    QLineEdit* ED_DESC = nullptr;
    QLineEdit* C_DESCONTO = nullptr;
    ui::ValueField* C_TOTAL = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* Btn_confirmar = nullptr;
    QLineEdit* E_COD_VENDA = nullptr;
    QLineEdit* ED_APOIOPAGARCOM = nullptr;
    QLineEdit* COD_CLI_DO_ROTATIVO = nullptr;
    QWidget* Panel_ProdServ = nullptr;
    QFrame* panel_reimprimir = nullptr; // F11
    QPushButton* Button11 = nullptr; // "&REIMPRIMIR"
    QPushButton* Image3 = nullptr; // "Fechar"

    QLineEdit* CURR_TOTALPROD = nullptr;
    QLineEdit* CURR_TOTALSERV = nullptr;
    QWidget* Panel_caixalivre = nullptr;
    QWidget* Panel_foto = nullptr;
    QLabel* Img_foto = nullptr;
    QTimer* Timer_foto = nullptr;
    QSpinBox* UpDown1 = nullptr; // 1 = bar code in the first grid column, 2 = product code

    // Screen state read by the closing.
    QString titulo_tela;
    QString pergunta_exclusao;
    int em_troca = 0;
    double comissao_av = 0, comissao_ap = 0;
    double estoque_produto = 0, estoque_minimo = 0;
    base::Currency preco_kg;
    int perm_alt_vend = 0, perm_exc_trocar = 0, perm_vale = 0;

    void E_CODPRODExit();
    bool E_QUANTExit(); // false when the operator keeps the quantity to change it
    void BitBtn2Click();
    void ExcluirProduto1Click();
    void ExcluirtodaaVenda1Click();
    void Btn_confirmarClick();
    void Fechar_venda();
    void cancelarVenda(); // F4
    void alternarAtacado(); // F12
    void pesquisarProduto(); // F7
    void autorizar(); // Ctrl+F5
    void ED_DESCChange();
    void C_DESCONTOChange();
    void E_QUANTChange(); // "KG": price from weight
    void C_PRECOChange(); // "KG": weight from price
    void ComboBox1CloseUp();
    void UpDown1Click();
    void VerCadastroProduto1Click(); // popup: the register on the current item's product
    void abrirPrevendas(); // F10: a pick there loads the pre-sale here
    void Prevenda(); // "7-Pre-Venda": stores the sale as a pre-sale
    void Button11Click(); // reprint of the loaded sale
    // What prints the loaded sale's receipt again (one copy, by the paper
    // setting); set by the receipts. Without it the reprint does nothing.
    static std::function<void(TForm_vendaR&)>& reimpressao();
    // F6: the sale-order lookup; a pick loads the sale with carregarVenda.
    void Local_pedido();
    void carregarVenda(qint64 autocodVen);

    bool atacado() const;
    sales::ClosingHandOver handOver() const;
    base::Currency subtotal() const; // the items' sum
    // The amounts the sub-total and the amount to pay show. The closing, the
    // pre-sale and the discounts read these, not the texts; a text is set
    // only when its amount changes.
    base::Currency subtotalNaTela() const;
    base::Currency totalNaTela() const;
    void mostrarSubtotal(base::Currency valor);
    void mostrarTotal(base::Currency valor);
    base::Currency preco() const;
    // Clears the screen for the next sale (the closing calls it after a commit).
    void limparVenda();
    void vendaConcluida(); // after the sale was committed: ready for the next one

    // --- Maintenance of a concluded sale and exchange of goods ---------------
    QAction* ExcluirProduto1 = nullptr; // "E x c l u i r"
    QAction* ExcluirtodaaVenda1 = nullptr; // "Excluir Toda a Venda"
    QAction* EfeturartrocadeProduto1 = nullptr; // "Efetuar Troca de Produto..."
    QFrame* Panel_concluirTroca = nullptr;
    QPushButton* Button20 = nullptr; // "CONCLUIR TROCA"
    base::Currency credito_troca; // value of the goods given back
    QString lista_troca; // their text lines
    qint64 id_troca = 0; // the exchange's TROCAS row
    QString pedido_troca, cliente_troca, nome_cliente_troca, vendedor_troca, meio_pagto_troca, forma_pagto_troca;
    void EfeturartrocadeProduto1Click();
    void Button20Click();
    void Ativa_panel_concluirtroca(bool shown);
    // The exchange's settlement, opened by the confirmation of the new goods.
    void abrirAcertoTroca();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void formShow() override;
    bool queryClose() override;
    void formClose() override;

private:
    std::optional<sales::LookedUpProduct> produto_; // the product on the entry line
    // A scanned item included at once: its entry line is cleared again before
    // the screen paints, so it is written only if the inclusion stops to say
    // something or leaves the line filled (mostrarEntrada).
    struct EntradaAdiada {
        base::Currency precoEscolhido;
        base::Currency preco; // as the price field reads it back
        double saldo = 0; // as the stock label reads back
        bool codigoDoProduto = false; // the bar code gave way to the product's code
    };
    std::optional<EntradaAdiada> adiada_;
    // The items' running sum; empty when it must be summed again (a sale
    // loaded, an item removed or changed: anything but this screen's own inclusion).
    mutable std::optional<base::Currency> subtotal_;
    std::optional<base::Currency> subtotalNaTela_, totalNaTela_;
    bool incluindo_ = false;
    bool updating_ = false;
    bool consultando_ = false; // the lookup's own focus move leaves the code field again
    bool lidoNoCampo_ = false; // the lookup runs on the Enter in the code field, the focus still there
    bool soltarEnter_ = false; // that Enter's release, when it comes to the code field, is ours too
    std::unique_ptr<sales::ProductLookup> lookup_;
    sales::KeptItemFields campos_; // the items' fields, found once per opening
    std::vector<base::Subscription> subscriptions_;
    std::vector<base::Subscription> gradeRows_;

    void buildLayout();
    void limparEntrada();
    bool codigoLidoNoCampo() const; // Enter there includes the scanned code at once
    void mostrarEntrada();
    QString quantidadeNaLinha() const;
    double saldoNaLinha() const;
    void atualizarTotais();
    void ativaConfirmar();
    bool abrirVenda();
    void mostrarFoto(const QString& fotoProd);
    void setPreco(base::Currency value);
    void travarPreco(bool on); // the price field locked (grey) or open
    void precoVermelho(bool on);
    void warn(const QString& text, const QString& title);
    void montarTroca();
    void excluirProdutoConcluido();
    void excluirVendaConcluida();
    void encerrarTroca();
    bool trocaPodeFechar(); // the close question of an exchange in progress
};
