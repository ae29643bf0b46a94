/*
 * Shows the current page of a report in a scrollable view. Page size, screen resolution and zoom
 * give one rectangle in view pixels, moved by the scroll bars; painting and the scroll ranges both
 * start from it. In the two fit modes the zoom is worked out again when the report or the view
 * size changes, while a percentage set by the caller stays. Page and zoom changes are announced by
 * signals.
 */
#include "platform/report/preview_widget.h"

#include "platform/report/page_painter.h"
#include "platform/report/units.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace report {

namespace {
constexpr int kGap = 10; // grey border around the page, pixels
}

PreviewWidget::PreviewWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewWidget::setReport(PreparedReportPtr report)
{
    report_ = std::move(report);
    // Set before the zoom is fitted, because fittedZoom measures the current page.
    page_ = pageCount() > 0 ? 1 : 0;
    if (mode_ != ZoomMode::Percent)
        applyZoom(fittedZoom(mode_), mode_);
    updateScrollBars();
    viewport()->update();
    emit pageChanged(page_, pageCount());
}

void PreviewWidget::clear()
{
    setReport(nullptr);
}

int PreviewWidget::pageCount() const
{
    return report_ ? report_->pageCount() : 0;
}

bool PreviewWidget::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount())
        return false;
    if (page != page_) {
        page_ = page;
        updateScrollBars();
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }
    // Emitted even when the page was already current, unlike zoomChanged, which needs a new value.
    emit pageChanged(page_, pageCount());
    return true;
}

qreal PreviewWidget::screenDotsPerMm() const
{
    return logicalDpiX() / kMmPerInch;
}

QSizeF PreviewWidget::pageSizeMm() const
{
    if (page_ >= 1 && page_ <= pageCount())
        return report_->page(page_).size;
    // Without a current page the report's paper stands in, or A4 when there is no report, so zoom
    // and scroll ranges still have a size to work with.
    return report_ ? report_->format.orientedSize() : QSizeF(210, 297);
}

int PreviewWidget::fittedZoom(ZoomMode mode) const
{
    const QSizeF pageDots = pageSizeMm() * screenDotsPerMm();
    // Roll paper without pages has height 0; keeping the zoom avoids a division by zero.
    if (pageDots.isEmpty())
        return zoom_;
    const QSize area = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    const qreal byWidth = area.width() / pageDots.width();
    const qreal factor = mode == ZoomMode::FitWidth ? byWidth : std::min(byWidth, area.height() / pageDots.height());
    // Cut down, not rounded, so the page does not outgrow the view: a factor of 1.259 gives 125 %.
    // A view smaller than its borders gives a negative factor and ends at 1.
    return std::max(1, int(factor * 100));
}

void PreviewWidget::applyZoom(int percent, ZoomMode mode)
{
    percent = std::clamp(percent, 1, 1000);
    mode_ = mode;
    // Compared after clamping: asking for 2000 while at 1000 changes nothing and sends no signal.
    const bool changed = percent != zoom_;
    zoom_ = percent;
    updateScrollBars();
    viewport()->update();
    if (changed)
        emit zoomChanged(zoom_);
}

void PreviewWidget::setZoom(int percent)
{
    applyZoom(percent, ZoomMode::Percent);
}
void PreviewWidget::zoomToFit()
{
    applyZoom(fittedZoom(ZoomMode::FitPage), ZoomMode::FitPage);
}
void PreviewWidget::zoomToWidth()
{
    applyZoom(fittedZoom(ZoomMode::FitWidth), ZoomMode::FitWidth);
}

QRect PreviewWidget::pageRectOnScreen() const
{
    const QSizeF size = pageSizeMm() * screenDotsPerMm() * zoom_ / 100.0;
    // Centres a page narrower than the view, else starts it at the border: a 794 pixel page in a
    // 1000 pixel view begins at 103.
    const int x = std::max(kGap, (viewport()->width() - int(size.width())) / 2) - horizontalScrollBar()->value();
    const int y = kGap - verticalScrollBar()->value();
    return QRect(QPoint(x, y), size.toSize());
}

void PreviewWidget::updateScrollBars()
{
    const QSize page = pageRectOnScreen().size() + QSize(2 * kGap, 2 * kGap);
    const QSize view = viewport()->size();
    // The range is what does not fit, borders included: a page 1123 pixels high in an 800 pixel
    // view scrolls from 0 to 1143 - 800 = 343.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
}

void PreviewWidget::paintEvent(QPaintEvent*)
{
    if (page_ < 1 || page_ > pageCount())
        return;
    QPainter painter(viewport());
    const QRect rect = pageRectOnScreen();
    // Fills kept to what shows: the page within the view, and of its shadow
    // the strips right of and below it. Qt blends a large fill that reaches
    // past the view on a pool of threads it starts for it.
    const QRect view = viewport()->rect();
    const QColor shade(0, 0, 0, 90);
    // QRect::right() is the last column inside the rectangle, so + 1 puts the strip just beside
    // the paper.
    painter.fillRect(QRect(rect.right() + 1, rect.top() + 3, 3, rect.height()) & view, shade);
    painter.fillRect(QRect(rect.left() + 3, rect.bottom() + 1, rect.width() - 3, 3) & view, shade);
    painter.fillRect(rect & view, Qt::white);
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing);
    // Uses the same scale and corner as pageRectOnScreen, which keeps the content aligned with the
    // white paper at any zoom and scroll position.
    paintPage(painter, report_->page(page_), screenDotsPerMm() * zoom_ / 100.0, rect.topLeft());
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fitted zoom depends on the view size, so it is worked out anew; a fixed percentage only
    // needs new scroll ranges.
    if (mode_ != ZoomMode::Percent)
        applyZoom(fittedZoom(mode_), mode_);
    updateScrollBars();
}

void PreviewWidget::wheelEvent(QWheelEvent* event)
{
    QAbstractScrollArea::wheelEvent(event); // scrolls the page
}

} // namespace report
