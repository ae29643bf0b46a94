#pragma once
// The print dialog: the operator chooses between preview on screen and
// printing at once. Every printed report of the program goes through here.
//
// Report owners build their report (data sources open, captions set), choose
// the printer for its document kind and hand it over; the dialog owns the
// report from then on and frees it whether the operator starts or cancels:
//
//   auto rel = std::make_unique<report::Report>("Vendas");
//   ...                                          // bands, data, captions
//   printing::setPrinterPosition(*rel, form1.impr_relatorio);   // "0", "1", ...
//   printing::imprimirRelatorio(std::move(rel), subtitle, shopName);
//
// Composite reports (several reports printed as one job) are prepared by
// their owner with report::prepareComposite and handed over as pages.

#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/ui/form.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace printing {

// Runs the print dialog modally for the report and frees it (also when an
// exception passes). shopName goes to the preview's title (the main
// window's LBL_EMPRESA caption).
void imprimirRelatorio(std::unique_ptr<report::Report> report, const QString& subtitle, const QString& shopName);
void imprimirRelatorio(report::PreparedReportPtr pages, const QString& subtitle, const QString& shopName);

// Printer by its position in the system list, as the settings keep it ("0",
// "1"...). Blank or not a number: the default printer.
int printerPosition(const QString& positionText);
void setPrinterPosition(report::Report& report, const QString& positionText);
void setPrinterPosition(report::PrintSettings& settings, const QString& positionText);

} // namespace printing

class TForm_impressao : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_impressao(QWidget* parent = nullptr);
    ~TForm_impressao() override;

    // The report to print; this window frees it on start or cancel.
    void setReport(std::unique_ptr<report::Report> report);
    // Pages already prepared (composites); released likewise.
    void setPreparedReport(report::PreparedReportPtr pages);
    bool hasReport() const;

    QString subtitulo; // goes to the preview's Lbl_SubTitulo
    QString empresa; // goes to the preview's lbl_Titulo

    QLabel* Label1;
    QRadioButton* RadioButton1; // "Visualizar em Tela"
    QRadioButton* RadioButton2; // "Imprimir direto"
    QPushButton* Button2; // "INICIAR (F3)"
    QPushButton* Button1; // "&Cancelar"

    void Button2Click();
    void Button1Click();

private:
    report::PreparedReportPtr preparePages();
    void releaseReport();

    std::unique_ptr<report::Report> report_;
    report::PreparedReportPtr pages_;
};
