/*
 * Measures each non-empty text run of a page, places the measured box inside the run's rectangle
 * by its horizontal alignment, and compares each pair of boxes once.
 */
#include "support/report_ink.h"

#include "platform/report/prepared_report.h"
#include "platform/report/text_metrics.h"

#include <algorithm>
#include <vector>

namespace qn::test {

namespace {

// The box the text really covers inside its run.
QRectF inkOf(const report::TextRun& run)
{
    const QSizeF size = report::measureText(run.font, run.text, run.wordWrap ? run.rect.width() : 0);
    // Ink is held to the run's rectangle: a text 120 wide in a rectangle of 100 counts as 100, so
    // overflow is not reported.
    const qreal width = std::min(size.width(), run.rect.width());
    qreal left = run.rect.left();
    if (run.alignment & Qt::AlignRight)
        left = run.rect.right() - width;
    else if (run.alignment & Qt::AlignHCenter)
        left = run.rect.center().x() - width / 2;
    return QRectF(left, run.rect.top(), width, std::min(size.height(), run.rect.height()));
}

} // namespace

QStringList overlappingTexts(const report::PreparedPage& page)
{
    std::vector<report::TextRun> runs;
    for (const report::Primitive& item : page.items)
        if (const auto* run = std::get_if<report::TextRun>(&item); run && !run->text.isEmpty())
            runs.push_back(*run);
    QStringList pairs;
    // Shrinking one box by 0.1 a side forgives rounding: boxes spanning 0 to 10 and 9.95 to 20 do
    // not count, as the first ends at 9.9.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
            if (inkOf(runs[i]).adjusted(0.1, 0.1, -0.1, -0.1).intersects(inkOf(runs[j])))
                pairs << runs[i].text + QStringLiteral(" / ") + runs[j].text;
    return pairs;
}

} // namespace qn::test
