#pragma once

#include "platform/base/subscription.h"
#include "platform/ui/form.h"
#include "purchasing/purchase_store.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Goods receipt: a purchase entered item by item, concluded into stock
// (and payables), or a concluded one shown to delete it or its items.
class TForm_compras : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_compras(QWidget* parent = nullptr);
    ~TForm_compras() override;

    // master
    QLineEdit *DBEdit_lanc, *DBEdit_data, *DBEdit_pedido, *DBEdit_nf, *DBEdit6, *DBEdit_nome;
    QLineEdit *DBEdit_fretevlr, *DBEdit_freteind;
    QComboBox *DBCombo_cond, *DBCombo_frete, *DBCombo_meio, *ComboBox_pagar;
    // entry line
    QLineEdit *Edit1, *Edit_desc, *Edit_qt, *Edit_custo, *Edit_ipi, *Edit_frete, *Edit_outros, *Edit_custof;
    QLineEdit *Edit_venc, *Edit_lote;
    QPushButton *BTN_NOVO, *BTN_CANCELAR, *BTN_LOCALIZAR, *BTN_EXCLUIR, *BTN_CONCLUIR, *BTN_INCLUIR, *BTN_CANCELALINHA,
        *BTN_SAIR;
    QLabel *LBL_TOTPROD, *LBL_TOTCUSTOF, *LBL_TOTNOTA;
    QTableWidget* DBGrid1;

    void BTN_NOVOClick();
    void BTN_CANCELARClick();
    void BTN_LOCALIZARClick();
    void BTN_EXCLUIRClick();
    void BTN_CONCLUIRClick();
    void BTN_INCLUIRClick();
    void DBEdit6Exit();
    void Edit1Exit();
    void Calcula_custofinal();
    void Calcula_totais();
    void Limpar_campos();
    void AlterarProduto(); // popup "Alterar Produto" on the current row
    void CancelarLinha();
    void ExcluirProduto(); // popup "Excluir Produto" on the current row
    void ProdutoPesquisa(); // F7 on the line
    QString ExportarExcel(); // grid popup "Exportar para o Excel"
    void showPurchase(int key); // a pick of the purchase search

    bool entering() const { return entering_; }
    const std::vector<purchasing::PurchaseLine>& items() const { return lines_; }
    const purchasing::PurchaseHeader& header() const { return header_; }

protected:
    bool queryClose() override;
    void formClose() override;

private:
    void browseState();
    void readHeader();
    void fillGrid();
    void resetAfterConclusion();
    bool useExpiry() const;
    void guarded(const std::function<void()>& action);

    purchasing::PurchaseHeader header_;
    std::vector<purchasing::PurchaseLine> lines_;
    std::optional<purchasing::ProductForPurchase> product_; // the product of the line
    bool entering_ = false;
    bool shown_ = false; // a concluded purchase is on the window
    int altering_ = 0; // product code of the item being altered
    base::Subscription pickSupplier_, pickProduct_;
};
