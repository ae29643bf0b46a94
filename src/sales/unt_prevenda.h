#pragma once
// The pre-sale list: the cashier finds a stored pre-sale by its number and
// fetches it back into the selling screen that opened the list. Right after a
// save the same window announces the new pre-sale's number and total.

#include "platform/ui/form.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_prevenda : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_prevenda(QWidget* parent = nullptr);
    ~TForm_prevenda() override;

    QLineEdit* Edit1 = nullptr; // "INFORME O Nº PRÉ-VENDA"
    std::unique_ptr<db::ClientDataSet> CDS_PREVENDAS;
    ui::DataSource* DS_PREVENDAS = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QFrame* Panel_PREVENDA = nullptr;
    QLabel* LBL_PREVENDA = nullptr;
    QLabel* LBL_VALORTOTAL = nullptr;
    QPushButton* Button1 = nullptr; // "&OK"

    // Shows the announcement of a pre-sale just saved.
    void mostrarConcluida(qint64 numero, double total);

    void Edit1Enter(); // Enter in the number field
    void Edit1Change(); // emptying the number brings the whole list back
    void DBGrid1DblClick(); // fetches the chosen pre-sale

protected:
    void formShow() override;

private:
    void carregar(qint64 numero); // 0 = every pre-sale
};
