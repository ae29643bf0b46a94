#pragma once
// Payments to employees within pay periods ("movimentação"): the periods of
// the employee loaded into the window, their payments (optionally out of the
// cash book), the salary figures, the receipt of a payment.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace report {
class Report;
}
namespace ui {
class CurrencyEdit;
class DataSource;
class DateEdit;
class DBGrid;
class DBNavigator;
} // namespace ui

class TForm_PagtoFunc : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_PagtoFunc(QWidget* parent = nullptr);
    ~TForm_PagtoFunc() override;

    QLineEdit* ED_CODFUNC = nullptr;
    QLineEdit* ED_NOMEFUNC = nullptr;
    QLineEdit* ED_DESCRICAO = nullptr;
    ui::CurrencyEdit* ED_VALOR = nullptr;
    ui::DateEdit* ED_DATAMOV = nullptr;
    QComboBox* CMB_CAIXA = nullptr; // "Pagou pelo Caixa"
    QPushButton* BTN_INCLUIR = nullptr;

    QLabel* LBL_STATUSMOV = nullptr;
    ui::DateEdit* ED_DATAINICIO = nullptr;
    ui::DateEdit* ED_DATAFECHA = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton* BTN_ABRIR = nullptr; // Abrir Movimento
    QPushButton* BTN_FECHAR = nullptr; // Fechar Movimento
    QPushButton* BTN_DICAS = nullptr;

    QLabel* LBL_SALARIO = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    QLabel* LBL_SALDO = nullptr;
    QLabel* LBL_EXTRAS = nullptr;

    // Report panel "Relatório de Pagamentos" (F9).
    QWidget* Panel_relatorio = nullptr;
    QComboBox* CMB_TIPO = nullptr;
    QComboBox* CMB_RELACIONAR = nullptr;
    ui::DateEdit* ED_DE = nullptr;
    ui::DateEdit* ED_ATE = nullptr;
    QPushButton* BTN_IMPRIMIR_REL = nullptr;
    QPushButton* BTN_ESCONDER_REL = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_RELATORIO;

    std::unique_ptr<db::ClientDataSet> CDS_PAGTOMESTRE;
    std::unique_ptr<db::ClientDataSet> CDS_PAGTO;
    ui::DataSource* DS_PAGTOMESTRE = nullptr;
    ui::DataSource* DS_PAGTO = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The employee loaded (0 = none) and his fixed salary.
    int codfunc() const { return codfunc_; }
    double salario() const { return salario_; }

    void ED_CODFUNCExit();
    void ED_VALORExit();
    void CDS_PAGTOMESTREAfterScroll();
    void Calcula_saldo();
    void BTN_ABRIRClick();
    void BTN_FECHARClick();
    void BTN_INCLUIRClick();
    void BTN_DICASClick();
    void ExcluirMovimento(); // F5
    void ExcluirPagamento1Click();
    void DBGrid1DblClick(); // receipt
    void CMB_RELACIONARExit();
    void BTN_IMPRIMIRClick(); // the payments report

protected:
    void formShow() override;

private:
    void buildWindow();
    void buildReportPanel();
    void carregaFuncionario(int codigo);
    void limpaFuncionario();
    void reabrePeriodos(int goToPeriod);
    void reabrePagamentos();
    bool periodoAberto() const;
    int periodoAtual() const;
    void writeLog(const QString& text) const;

    QVBoxLayout* leftColumn_ = nullptr;
    int codfunc_ = 0;
    double salario_ = 0;
    std::vector<base::Subscription> subscriptions_;
};
