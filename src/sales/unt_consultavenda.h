#pragma once
// The sale-order lookup: finds a product sale by customer, order number, date
// or name and hands the chosen sale back to the counter that opened it.

#include "platform/ui/form.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
class DateEdit;
} // namespace ui

class TForm_consultavendas : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_consultavendas(QWidget* parent = nullptr);
    ~TForm_consultavendas() override;

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QPushButton* Button1 = nullptr; // "&Consultar"
    QPushButton* Button2 = nullptr; // "Mostrar Todos (F10)"
    std::unique_ptr<db::ClientDataSet> CDS_PESQVENDAS;
    ui::DataSource* DS_PESQVENDAS = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // What a pick does (the counter loads the sale); runs only for the counter's origin.
    std::function<void(qint64 autocodVen)> aoEscolher;

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

protected:
    void formShow() override;
};
