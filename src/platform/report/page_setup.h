#pragma once
// Paper, orientation, margins and page columns of a report.

#include "platform/report/prepared_report.h"

namespace report {

enum class Paper { A4, A5, Letter, Custom, Roll };

// Order in which detail bands fill page columns.
enum class FillOrder {
    AcrossThenDown, // 1 2 3 / 4 5 6: label sheets
    DownThenAcross // a column to the bottom, then the next one
};

class PageSetup {
public:
    void setPaper(Paper paper); // A4, A5, Letter
    void setCustomSize(qreal widthMm, qreal heightMm);
    // Roll paper: fixed width, endless length. The report becomes one page as
    // long as its content (plus the top and bottom margins).
    void setRoll(qreal widthMm);
    Paper paper() const { return paper_; }
    bool isRoll() const { return paper_ == Paper::Roll; }

    void setOrientation(QPageLayout::Orientation orientation) { format_.orientation = orientation; }
    QPageLayout::Orientation orientation() const { return format_.orientation; }

    void setMargins(qreal left, qreal top, qreal right, qreal bottom);
    void setMargins(const QMarginsF& marginsMm) { format_.margins = marginsMm; }
    QMarginsF margins() const { return format_.margins; }

    // Page columns of the detail bands: count, gap between columns (mm).
    void setColumns(int count, qreal gapMm = 0, FillOrder order = FillOrder::AcrossThenDown);
    int columns() const { return columns_; }
    qreal columnGap() const { return columnGap_; }
    FillOrder fillOrder() const { return fillOrder_; }

    const PageFormat& format() const { return format_; }
    QSizeF pageSize() const { return format_.orientedSize(); } // roll: height 0
    // Printable width between the side margins, and the width of one column.
    qreal contentWidth() const;
    qreal columnWidth() const;

private:
    Paper paper_ = Paper::A4;
    PageFormat format_;
    int columns_ = 1;
    qreal columnGap_ = 0;
    FillOrder fillOrder_ = FillOrder::AcrossThenDown;
};

} // namespace report
