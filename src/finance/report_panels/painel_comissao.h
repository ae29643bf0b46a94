#pragma once
// The sales-commission panel of the booklet window (Panel_comissao): one
// seller's sales in a period with their commission, consulted into the grid
// and printed. The seller's code travels as the list entry's data.

#include <QFrame>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm_carne;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

namespace finance {

class PainelComissao : public QFrame {
    Q_OBJECT

public:
    explicit PainelComissao(QWidget* parent = nullptr);
    ~PainelComissao() override;

    QComboBox* ComboBox1 = nullptr; // "LISTA DE VENDEDORES": "name-code", the code as data
    ui::DateEdit* DateEdit1 = nullptr; // "PERÍODO DE:"
    ui::DateEdit* DateEdit2 = nullptr; // "ATÉ"
    std::unique_ptr<db::ClientDataSet> CDS_COMISSAO;
    ui::DBGrid* DBGrid2 = nullptr;
    QLabel* Label10 = nullptr; // number of sales, "00" at start
    QLineEdit* E_TOTALPAGO = nullptr; // the commission's total, "R$ 0,00" at start
    QPushButton* Button3 = nullptr; // "Consultar"
    QPushButton* Button2 = nullptr; // "IMPRIMIR"

    // The employees on commission, by name.
    void carregarVendedores();
    // False (after the message) when a seller or a date is missing.
    bool Button3Click();
    void Button2Click();

private:
    ui::DataSource* DS_COMISSAO = nullptr;
};

// The menu's "Comissão de vendas": caption, size, the panel with its sellers.
PainelComissao* mostrarComissao(TForm_carne& window);

} // namespace finance
