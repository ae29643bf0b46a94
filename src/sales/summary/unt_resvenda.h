#pragma once
// The sales summary: the sales of a period with their payment condition and
// means, entry, discount, services part and total; the products of the sale
// selected; its financial detail, the service order it came from, the
// spreadsheet export and the printed list. It only reads.

#include "platform/ui/form.h"

#include <QDate>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QAbstractSpinBox;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
class DBGrid;
} // namespace ui

class TFORM_RESVENDA : public ui::Form {
    Q_OBJECT

public:
    explicit TFORM_RESVENDA(QWidget* parent = nullptr);
    ~TFORM_RESVENDA() override;

    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* CMB_MES = nullptr;
    QLineEdit* Ed_ano = nullptr;
    QAbstractSpinBox* UpDown3 = nullptr;
    QRadioButton* RB_TODAS = nullptr;
    QRadioButton* RB_PRAZO = nullptr;
    QRadioButton* RB_VISTA = nullptr;
    QComboBox* ComboBox1 = nullptr; // payment means
    QPushButton* Button1 = nullptr; // "Consultar"
    QPushButton* Button2 = nullptr; // "IMPRIMIR"
    std::unique_ptr<db::ClientDataSet> CDS_RESVENDA;
    std::unique_ptr<db::ClientDataSet> CDS_RESPROD;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* VerdetalheFinanceiro1 = nullptr;
    QAction* VerOrdem1 = nullptr;
    QAction* ExportarExcel1 = nullptr;
    QLineEdit* Edit_total = nullptr; // "Sub-Total...:"
    QLineEdit* ed_entradas = nullptr;
    QLineEdit* Ed_totalgeral = nullptr; // "TOTAL....:"
    QLabel* LBL_TOTALDETALHE = nullptr; // "Total Bruto:"

    void Button1Click();
    void Button2Click();
    // up: the up arrow, else the down arrow.
    void UpDown3Click(bool up);
    void MesPequisa();
    void carregarProdutos();
    void VerdetalheFinanceiro1Click();
    void VerOrdem1Click();
    void ExportarExcel1Click();
    void DBGrid1TitleClick(int column);
    // The pop-up's items for the sale on the row.
    void prepararMenu();

protected:
    void formShow() override;

private:
    void buildWindow();
    void consultar(const QString& ordem);
    void mostrarTotais();
    QString ordem_;
    // The period of the rows listed: what the printout and the export name.
    QDate inicioListado_, fimListado_;
    bool recusado_ = false;
};

namespace sales::summary {
// "Resumo de vendas (F11)".
void abrirResumoVendas(QWidget* parent);
} // namespace sales::summary
