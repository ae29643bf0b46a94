#pragma once
// Shows one page of a prepared report at a time, zoomed. No dialogs: the
// windows around it (the shared preview, the viewer) own the buttons.
//
// Zoom is in percent of the paper's real size on the screen (100 = 1:1 at
// the screen's logical dpi). Page numbers are 1-based; 0 when nothing is shown.

#include "platform/report/prepared_report.h"

#include <QAbstractScrollArea>

namespace report {

class PreviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, FitPage, FitWidth };

    explicit PreviewWidget(QWidget* parent = nullptr);

    void setReport(PreparedReportPtr report); // shows page 1
    PreparedReportPtr report() const { return report_; }
    void clear();

    int pageCount() const;
    int currentPage() const { return page_; }
    // Refuses (returns false) a page outside 1..pageCount.
    bool setCurrentPage(int page);
    bool firstPage() { return setCurrentPage(1); }
    bool priorPage() { return setCurrentPage(page_ - 1); }
    bool nextPage() { return setCurrentPage(page_ + 1); }
    bool lastPage() { return setCurrentPage(pageCount()); }

    int zoom() const { return zoom_; }
    ZoomMode zoomMode() const { return mode_; }
    void setZoom(int percent); // clamped to 1..1000
    void zoomToFit(); // the whole page in the view
    void zoomToWidth(); // the page width fills the view

    // The page as painted now, in widget pixels (tests, viewer hit tests).
    QRect pageRectOnScreen() const;

signals:
    void pageChanged(int page, int pageCount);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    qreal screenDotsPerMm() const;
    QSizeF pageSizeMm() const;
    void applyZoom(int percent, ZoomMode mode);
    int fittedZoom(ZoomMode mode) const;
    void updateScrollBars();

    PreparedReportPtr report_;
    int page_ = 0;
    int zoom_ = 100;
    ZoomMode mode_ = ZoomMode::Percent;
};

} // namespace report
