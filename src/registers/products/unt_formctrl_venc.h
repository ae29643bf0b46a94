#pragma once
// Expiry control: the batches of products in stock that expire within the
// chosen number of days. Closing the window cleans out the batch rows of
// products that are no longer in stock.

#include "platform/ui/form.h"

#include <memory>

class QComboBox;
class QFrame;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_ctrl_venc : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_ctrl_venc(QWidget* parent = nullptr);
    ~TForm_ctrl_venc() override;

    std::unique_ptr<db::ClientDataSet> CDS_VENCPROD;
    ui::DataSource* DS_VENCPROD = nullptr;
    QFrame* Panel_venc = nullptr;
    QComboBox* ComboBox3 = nullptr; // days
    QPushButton* BTN_CONSULTAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void consultar();
    // The list as it stands, through the print path.
    void imprimir();
    // The cleaning of the close; also run by formClose.
    void limparSemEstoque();

protected:
    void formClose() override;
};
