#pragma once
// The one shared preview window: whatever report is previewed, it is shown
// here, with paging, zoom, printer setup, printing and the export to the
// report-file viewer.

#include "platform/report/prepared_report.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
namespace report {
class PreviewWidget;
}

class TForm_impressao_pers : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_impressao_pers(QWidget* parent = nullptr);
    ~TForm_impressao_pers() override;

    // Hands the pages to the preview control (the report's page printer).
    void setReport(report::PreparedReportPtr pages);
    report::PreparedReportPtr report() const;

    report::PreviewWidget* QRPreview1;
    QLabel* lbl_Titulo;
    QLabel* Lbl_SubTitulo;
    QPushButton* btnImprimir;
    QToolButton* btnPrimeira;
    QToolButton* btnAnterior;
    QToolButton* btnProxima;
    QToolButton* btnUltima;
    QToolButton* btnZoomPage;
    QToolButton* btnZoomFit;
    QToolButton* SpeedButton1; // zoom 100
    QPushButton* btnSetup;
    QToolButton* SpeedButton2; // export to the viewer
    QPushButton* btnSair;
    QLabel* txtPagina;
    QLabel* T_Zoom;
    QSlider* TrackBar1;

    void btnPrimeiraClick();
    void btnAnteriorClick();
    void btnProximaClick();
    void btnUltimaClick();
    void btnZoomFitClick();
    void btnZoomPageClick();
    void SpeedButton1Click();
    void TrackBar1Change();
    void btnSetupClick();
    void btnImprimirClick();
    void SpeedButton2Click();
    void btnSairClick();

    // The export file: <program folder>/exportados/RelatorioExp.QRP, its folder
    // made when missing. Empty when the folder cannot be made.
    static QString exportFilePath();

protected:
    void formShow() override;

private:
    void showPageCounter();
    void showZoom(const QString& separator = QString());
    void setSliderQuietly(int value);
};

// Lives only while the print dialog starts a preview or a print.
extern TForm_impressao_pers* Form_impressao_pers;
