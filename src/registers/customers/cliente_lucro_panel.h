#pragma once
// The profit panel of the customer window: the items sold in a period with
// their gross profit on the products' current final cost, the two totals, the
// report and the export.

#include <QFrame>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
class DateEdit;
} // namespace ui

class TPanel_lucro : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_lucro(QWidget* parent = nullptr);
    ~TPanel_lucro() override;

    ui::DateEdit* DT_INICIO = nullptr;
    ui::DateEdit* DT_FIM = nullptr;
    QPushButton* BTN_CONSULTAR = nullptr; // "Consultar/Calcular"
    QPushButton* BTN_IMPRIMIR = nullptr;
    ui::DBGrid* DBGrid_lucro = nullptr;
    QLabel* LBL_TOTALVENDAS = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_LUCRO;
    double totalVendas = 0;
    double totalLucro = 0;

    // Closes the rows and clears the totals (each opening of the panel).
    void reset();
    void BTN_CONSULTARClick();
    void BTN_IMPRIMIRClick();
    void ExportarClick();

private:
    ui::DataSource* DS_LUCRO = nullptr;
    QMenu* menu_ = nullptr;
};
