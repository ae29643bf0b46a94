#pragma once
// Texts of a prepared page that cover each other (the test target links
// qn_report).

#include "platform/report/prepared_report.h"
#include "platform/report/text_metrics.h"

#include <QStringList>

#include <algorithm>
#include <variant>
#include <vector>

namespace qn::test {

// The box the text really covers inside its run.
inline QRectF inkOf(const report::TextRun& run)
{
    const QSizeF size = report::measureText(run.font, run.text, run.wordWrap ? run.rect.width() : 0);
    const qreal width = std::min(size.width(), run.rect.width());
    qreal left = run.rect.left();
    if (run.alignment & Qt::AlignRight)
        left = run.rect.right() - width;
    else if (run.alignment & Qt::AlignHCenter)
        left = run.rect.center().x() - width / 2;
    return QRectF(left, run.rect.top(), width, std::min(size.height(), run.rect.height()));
}

// "first / second" for each pair of non-empty texts whose ink overlaps.
inline QStringList overlappingTexts(const report::PreparedPage& page)
{
    std::vector<report::TextRun> runs;
    for (const report::Primitive& item : page.items)
        if (const auto* run = std::get_if<report::TextRun>(&item); run && !run->text.isEmpty())
            runs.push_back(*run);
    QStringList overlaps;
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
            if (inkOf(runs[i]).adjusted(0.1, 0.1, -0.1, -0.1).intersects(inkOf(runs[j])))
                overlaps << runs[i].text + QStringLiteral(" / ") + runs[j].text;
    return overlaps;
}

} // namespace qn::test
