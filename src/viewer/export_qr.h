#pragma once
// TExportQR: turns the pages of the report shown in a preview into files:
// one picture file per page (BMP 8 bits per pixel, JPG, EMF, WMF), named
// <chosen name><page number, at least four digits>.<ext>, or one PDF file.
// A failure shows the export error and stops; pages written before stay.

#include "platform/report/prepared_report.h"

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

namespace report {
class PreviewWidget;
}

namespace viewer {

// The login name of the user running the program, read as into a buffer of
// 21 characters: empty when longer than 20 characters or unknown.
QString GetWindowsUserName();

// text with pad put on its left once for every character text is shorter
// than length.
QString PadLeft(const QString& text, int length, const QString& pad);

// <name><page as four or more digits>.<extension>
QString pageFileName(const QString& chosenName, int page, const QString& extension);

// A PDF page of the report's paper (mm), turned portrait or landscape, in points.
QSizeF pdfPaperPoints(const QSizeF& pageMm, bool landscape);
// Where a page picture (pixels at dpi) goes on a PDF page of `page` points:
// its proportions kept, as large as fits, centred.
QRectF pdfPicturePlace(const QSize& pixels, qreal dpiX, qreal dpiY, const QSizeF& page);

class TFPrgrs;

class TExportQR : public QObject {
    Q_OBJECT
public:
    explicit TExportQR(QObject* owner = nullptr);

    report::PreviewWidget* Preview = nullptr;
    QString Keywords = QStringLiteral("Repvisor report");

    // Each returns true when every page was written.
    bool ExportBMP(const QString& fileName);
    bool ExportJPG(const QString& fileName);
    bool ExportEMF(const QString& fileName);
    bool ExportWMF(const QString& fileName);
    bool ExportPDF(const QString& fileName, bool landscape);

    // Called after each page is written (tests follow the progress window).
    std::function<void(int page, TFPrgrs* progress)> afterPage;

private:
    using PageWriter = std::function<void(int page, const report::PreparedPage&)>;
    bool runExport(const PageWriter& writePage, const std::function<void()>& finish = {});
    bool exportPictures(const QString& fileName, const QString& extension,
                        const std::function<QByteArray(const report::PreparedPage&)>& encode);
    report::PreparedReportPtr report() const;
};

} // namespace viewer
