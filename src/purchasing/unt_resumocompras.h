#pragma once

#include "platform/ui/form.h"
#include "purchasing/purchase_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The purchases of a period or month with their totals, and the products of
// the purchase selected.
class TFORM_RESCOMPRA : public ui::Form {
    Q_OBJECT
public:
    explicit TFORM_RESCOMPRA(QWidget* parent = nullptr);

    QLineEdit *DateEdit1, *DateEdit2;
    QComboBox *CMB_MES, *CMB_CONDICAO, *CMB_MEIO, *CMB_FORNEC;
    QSpinBox* SpinAno;
    QPushButton *BTN_CONSULTAR, *BTN_IMPRIMIR;
    QTableWidget *DBGrid1, *DBGrid2;
    QLabel* LBL_TOTAL;

    QDate MesPequisa() const;
    void BTN_CONSULTARClick(); // by the month when one is chosen, else by the two dates
    void listarProdutos(int row);
    QString ExportarExcel();
    void BTN_IMPRIMIRClick(); // popup "Exportar para o Excel" on the summary list

protected:
    void formShow() override;

private:
    std::vector<purchasing::SummaryRow> rows_;
};
