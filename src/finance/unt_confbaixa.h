#pragma once
// The settlement review: the settlements typed in a period (by the day they
// were typed, not the payment date), customers' on the first tab and
// suppliers' on the second, with their totals, printed lists and export.
// It only reads.

#include "platform/ui/form.h"

#include <memory>

class QPushButton;
class QTabWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DateEdit;
class DBGrid;
} // namespace ui

class TFORM_CONFBAIXA : public ui::Form {
    Q_OBJECT

public:
    explicit TFORM_CONFBAIXA(QWidget* parent = nullptr);
    ~TFORM_CONFBAIXA() override;

    QTabWidget* PageControl1 = nullptr;
    // "BAIXAS DE CLIENTES"
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* Button1 = nullptr; // "Consultar"
    ui::DBGrid* DBGrid1 = nullptr;
    ui::CurrencyEdit* TOTAL_REC = nullptr;
    QPushButton* BitBtn1 = nullptr; // "IMPRIMIR"
    std::unique_ptr<db::ClientDataSet> CDS_CONF_BAIXAREC;
    // "BAIXA DE FORNECEDORES"
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QPushButton* Button2 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    ui::CurrencyEdit* TOTAL_PAG = nullptr;
    QPushButton* BitBtn2 = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_CONF_BAIXAPAG;

    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void ExportarReceber();
    void ExportarPagar();

protected:
    void formShow() override;

private:
    void buildWindow();
    QWidget* buildTab(ui::DateEdit*& de, ui::DateEdit*& ate, QPushButton*& consultar, ui::DBGrid*& grid,
                      ui::CurrencyEdit*& total, QPushButton*& imprimir, db::ClientDataSet* rows);
};
