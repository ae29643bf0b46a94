/*
 * Holds the paper, margins and columns in millimetres and works out the printable and column
 * widths from them on each call, so a change of size or orientation shows at once.
 */
#include "platform/report/page_setup.h"

#include <algorithm>

namespace report {

void PageSetup::setPaper(Paper paper)
{
    paper_ = paper;
    switch (paper) {
    case Paper::A4:
        format_.paperSize = {210, 297};
        break;
    case Paper::A5:
        format_.paperSize = {148, 210};
        break;
    case Paper::Letter:
        format_.paperSize = {215.9, 279.4};
        break;
    case Paper::Custom:
    case Paper::Roll:
        break;
    }
}

void PageSetup::setCustomSize(qreal widthMm, qreal heightMm)
{
    paper_ = Paper::Custom;
    format_.paperSize = {widthMm, heightMm};
}

void PageSetup::setRoll(qreal widthMm)
{
    paper_ = Paper::Roll;
    format_.paperSize = {widthMm, 0};
    // Landscape would make orientedSize swap the sides and turn the endless length, kept as 0,
    // into the width.
    format_.orientation = QPageLayout::Portrait;
}

void PageSetup::setMargins(qreal left, qreal top, qreal right, qreal bottom)
{
    format_.margins = QMarginsF(left, top, right, bottom);
}

void PageSetup::setColumns(int count, qreal gapMm, FillOrder order)
{
    columns_ = std::max(1, count);
    columnGap_ = std::max<qreal>(0, gapMm);
    fillOrder_ = order;
}

qreal PageSetup::contentWidth() const
{
    return pageSize().width() - format_.margins.left() - format_.margins.right();
}

qreal PageSetup::columnWidth() const
{
    // A4 portrait with 10 mm margins, 3 columns and a 5 mm gap: (190 - 2 * 5) / 3 = 60 mm.
    return (contentWidth() - (columns_ - 1) * columnGap_) / columns_;
}

} // namespace report
