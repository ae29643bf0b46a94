#pragma once
// Bulk price update: lists products by supplier, class, subclass or code
// (optionally only those bought within a period) and recomputes their retail
// term and cash prices from the final cost, all in one transaction.

#include "platform/ui/form.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
} // namespace ui

class TForm_atualiza_preco : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_atualiza_preco(QWidget* parent = nullptr);
    ~TForm_atualiza_preco() override;

    std::unique_ptr<db::ClientDataSet> CDS_ATUAL;
    ui::DataSource* DS_ATUAL = nullptr;
    QComboBox* ComboBox1 = nullptr; // "Pesquisar Por:"
    QComboBox* ComboBox2 = nullptr; // supplier / class / subclass; the value is the item's data
    QLineEdit* ED_PRODUTO = nullptr;
    QLabel* LBL_TIPO = nullptr;
    QLabel* LBL_DICA = nullptr; // "( Basta digitar as inicias )"
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLabel* LBL_E = nullptr;
    QRadioButton* RDB_MARG1 = nullptr;
    QRadioButton* RDB_MARG2 = nullptr;
    ui::CurrencyEdit* Marg_prazo = nullptr;
    ui::CurrencyEdit* Marg_vista = nullptr;
    QLabel* LBL_PRAZO = nullptr;
    QLabel* LBL_VISTA = nullptr;
    QPushButton* Button2 = nullptr; // "Pesquisar"
    QPushButton* Button1 = nullptr; // "Iniciar"
    QLabel* LBL_TOTAL_ENC = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void ComboBox1Select();
    void Button2Click();
    void Button1Click();
    void periodChanged();
    void marginChanged();

private:
    void buildWindow();
    void say(const QString& text);
};
