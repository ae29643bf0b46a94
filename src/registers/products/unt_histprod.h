#pragma once
// Product history: what was sold and bought of a product (or of the products
// of a class, subclass or supplier) over a period, and their stock, with
// totals, the customer behind a sale, spreadsheet exports and three reports.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_HistProd : public ui::Form {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("HISTPRODUTO");

    explicit TForm_HistProd(QWidget* parent = nullptr);
    ~TForm_HistProd() override;

    std::unique_ptr<db::ClientDataSet> CDS_VENDIDOS;
    std::unique_ptr<db::ClientDataSet> CDS_COMPRADOS;
    std::unique_ptr<db::ClientDataSet> CDS_SALDO;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Pesquisar Por:"
    QComboBox* ComboBox2 = nullptr; // classes, subclasses or suppliers (code as item data)
    QLineEdit* Edit1 = nullptr; // product code
    QPushButton* BTN_PESQPROD = nullptr; // "Pesquisar Produto"
    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QMenu* PopupImprimir = nullptr;
    ui::DBGrid* DBGrid_vendidos = nullptr;
    ui::DBGrid* DBGrid_comprados = nullptr;
    ui::DBGrid* DBGrid_saldo = nullptr;
    QLabel* LBL_TOTALVEND = nullptr;
    QLabel* LBL_TOTALCOMPR = nullptr;
    QLabel* LBL_T_VENDIDO = nullptr;
    QLabel* LBL_T_COMPRADO = nullptr;
    QLabel* LBL_T_ESTOQ = nullptr;
    QFrame* Panel_CLIENTE = nullptr;
    QLabel* LBL_CLIENTE = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    void ComboBox1Select();
    void pesquisarProduto();
    void consultar();
    void obterCliente();
    void fecharCliente();
    void imprime_historico(int kind); // 1 sold, 2 bought, 3 stock
    void exportar(int kind);

protected:
    void formClose() override;

private:
    void buildWindow();
    void clearTotals();
    base::Subscription pickProduto_;
};
