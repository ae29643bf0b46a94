#pragma once
// TfrmMain: Repvisor's window. Opens a saved report (.qrp), shows it page by
// page with zoom, prints it on the default printer without a dialog, saves a
// copy and exports the pages (TExportQR). Built from the command line: a
// .qrp first argument is loaded at once, "/p" as the second prints it.

#include "platform/report/prepared_report.h"
#include "platform/ui/main_form.h"

#include <QStringList>

class QLabel;
class QToolButton;
class QWidget;

namespace report {
class PreviewWidget;
}

namespace viewer {

class TExportQR;
class TfrmPDF;

class TfrmMain : public ui::MainForm {
    Q_OBJECT
public:
    // args: the command line without the program name.
    explicit TfrmMain(const QStringList& args = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    report::PreviewWidget* QR;
    QWidget* pnlTop;
    QLabel* sbMain; // the status bar's text
    QWidget* pnlTitle;
    QLabel* lblTitle;
    QLabel* lblZoom;
    QToolButton* btnOpen;
    QToolButton* btnSave;
    QToolButton* btnPrint;
    QToolButton* btnFirstPage;
    QToolButton* btnPrev;
    QToolButton* btnNext;
    QToolButton* btnLastPage;
    QToolButton* btnZoomIn;
    QToolButton* btnZoomOut;
    QToolButton* btnZoomToFit;
    QToolButton* btnZoomToWidth;
    QToolButton* btnPDF;
    QToolButton* btnBMP;
    QToolButton* btnJPG;
    QToolButton* btnEMF;
    QToolButton* btnWMF;
    TExportQR* QRExport;
    // The orientation dialog: made at its first use, then kept for the run.
    TfrmPDF* frmPDF();

    // State of the window.
    report::PreparedReportPtr reportPrinter() const { return report_; }
    int currentPage() const { return currentPage_; }
    QString commandLineFile() const { return commandLineFile_; }
    QString openFileName() const { return openFileName_; } // dlgOpen's file name
    QString statusText() const;

    void RegisterFileType();
    bool LoadReport(bool freePrevious, const QString& fileName);
    void UpdateStatus();
    void EnableControls(bool on);
    void DoExport(QToolButton* sender);

    void btnOpenClick();
    void btnSaveClick();
    void btnPrintClick();
    void btnFirstPageClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastPageClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnZoomToFitClick();
    void btnZoomToWidthClick();
    void FormResize();
    // delta > 0: away from the user (larger), < 0: towards (smaller).
    void FormMouseWheel(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QStringList& args);
    void buildWindow();
    void showZoom();
    void showPage();
    bool pageReadable(int page);
    void setStatus(const QString& text);

    TfrmPDF* frmPDF_ = nullptr;
    report::PreparedReportPtr report_;
    int currentPage_ = 1;
    QString commandLineFile_;
    QString openFileName_;
};

} // namespace viewer
