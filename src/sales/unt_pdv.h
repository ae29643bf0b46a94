#pragma once
// The full-screen point of sale: a frameless checkout screen driven by the
// keyboard and a scanner. It builds a product sale in the data module's sale
// datasets as the counter does, hands it to the sale closing, and models a
// cash drawer that an operator opens and closes with a login.

#include "platform/base/money.h"
#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "platform/ui/held_boxes.h"
#include "platform/ui/value_field.h"
#include "sales/closing_caller.h"
#include "sales/item_inclusion.h"
#include "sales/product_lookup.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_PDV : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_PDV(QWidget* parent = nullptr);
    ~TForm_PDV() override;

    static inline const QString kOpener = QStringLiteral("VendaviaPDVFULL1Click");
    static inline const QString kGradeTag = QStringLiteral("GRADE_PDV");

    QFrame* Panel_central = nullptr;
    QLabel* LBL_NOME_EMPRESA = nullptr;
    QLabel* LBL_CAIXALIVRE = nullptr;
    QLabel* LBL_DATA = nullptr;
    QLabel* LBL_HORA = nullptr;
    QLabel* LBL_OPERADOR = nullptr;
    QLineEdit* C_CODIGO = nullptr;
    QLabel* LBL_NOMEPROD = nullptr;
    QLabel* LBL_UNIDADE = nullptr;
    QLabel* img_foto = nullptr;
    QLineEdit* C_PRECO = nullptr;
    QLineEdit* C_QUANT = nullptr;
    QLabel* LBL_TOTALPROD = nullptr;
    ui::DataSource* DTS_VENDASR = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::ValueField* C_SUBTOTAL = nullptr;
    QLineEdit* ED_DESC = nullptr;
    QLineEdit* C_DESCONTO = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Btn_confirmar = nullptr;
    QLineEdit* E_COD_VENDA = nullptr;
    QLabel* LBL_ATACADO = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLabel* img_fundo = nullptr;
    QLabel* IMG_FUNDO_FECHADO = nullptr;
    QFrame* Panel_Fonte = nullptr;
    QComboBox* CMB_FONTE_EMP = nullptr;
    QPushButton* Btn_fonte_confirmar = nullptr;
    QPushButton* Btn_fonte_fechar = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;

    bool IncluirProduto(); // true when the item went into the sale
    void LimparProduto();
    void Fechar_venda();
    void Ocultar_campos(bool visible);
    void C_CODIGOKeyPress(); // Enter in the code field: the product lookup
    void ExcluirProduto1Click();
    void VerCadastroProduto1Click();
    void Btn_confirmarClick();
    void cancelarVenda(); // F4
    void abrirFecharCaixa(); // F5
    void autorizar(); // Ctrl+F5
    void pesquisarProduto(); // F7
    void obterPrevenda(); // F10
    void alternarAtacado(); // F12
    void Timer1Timer();
    void UpDown1Click();
    void LBL_NOME_EMPRESADblClick();
    void CMB_FONTE_EMPChange();
    void Btn_fonte_confirmarClick();

    bool atacado() const;
    bool caixaFechado() const;
    sales::ClosingHandOver handOver();
    // Loads a fetched pre-sale onto the screen.
    void carregarPrevenda(qint64 autocodVen);
    // After a committed sale: the screen ready for the next one.
    void vendaConcluida();

    // The window state kept for the product on the entry line.
    double estoque_produto = 0, estoque_minimo = 0;
    double comissao_av = 0, comissao_ap = 0;
    bool entrada_preco = false; // the price must be typed before the item is added
    base::Currency preco_kg; // price per kilo of a product sold by weight
    base::Currency subtotal_; // the items' sum, kept as they come and go (not summed again per scan)
    int contador = -1; // display countdown; -1 while stopped
    int perm_alt_vend = 0;

protected:
    void formShow() override;
    bool queryClose() override;
    void formClose() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<sales::LookedUpProduct> produto_;
    std::unique_ptr<sales::ProductLookup> lookup_;
    sales::KeptItemFields campos_;
    ui::HeldBoxes caixas_; // the labels a scan changes, while the cash is open
    std::vector<base::Subscription> subscriptions_;
    bool updating_ = false;
    QString precoEscrito_; // the price text setPreco wrote, while it stands for precoValor_ exactly
    base::Currency precoValor_;
    QString corEstado_; // the state label's colour now
    std::optional<base::Currency> totalItemNaTela_; // the amount the item's total label shows

    void buildLayout();
    QWidget* buildEntry();
    QWidget* buildTotals();
    QWidget* buildFontPanel();
    void centrarPainel();
    void prenderRotulos();
    void lerDireitos(); // the operator's price right, and the price field's lock
    void setPreco(base::Currency value);
    base::Currency precoDigitado() const; // the price the field shows
    void setState(const QString& text, const QString& colour);
    void fundoAmarelo(QLineEdit* edit, bool yellow);
    void mostrarFoto(const QString& foto);
    void mostrarTotais();
    void mostrarTotalItem(base::Currency valor); // the item's total, "R$ 0,00" for none
    void zerarTotais();
    void limparVenda(); // discards the sale on the screen
    void quantidadeVolta(); // F3 or Enter in the quantity
    void C_QUANTChange();
    void C_PRECOChange();
    bool kilo() const;
};
