#pragma once
// Plain-text printing for roll-paper receipts: a fixed-pitch font, left and
// top offsets in printer units, a line step from the font's metrics, page
// breaks, all copies in one job.

#include "platform/report/printing.h"

#include <QFont>
#include <QStringList>

#include <vector>

namespace report {

struct TextPrintOptions {
    PrintSettings printer; // name / index / default; copies repeat the text in the same job
    QString fontFamily = QStringLiteral("DejaVu Sans Mono");
    qreal pointSize = 9;
    int leftOffset = 0; // printer units (dots)
    int topOffset = 0; // printer units (dots)
    int extraLineStep = 5; // added to the height of "Tg"
    qreal spoolDpi = 300; // resolution of the spool PDF when no printer exists
};

// Where each line goes: page index and baseline-free top y in printer units.
struct TextLinePlacement {
    int page = 0;
    int y = 0;
    QString text;
};

// Lays lines out on pages of `pageHeight` units: the first line at
// topOffset; a line that would not fit above the page's bottom edge starts a
// new page at topOffset (a page always takes at least one line).
std::vector<TextLinePlacement> layoutTextLines(const QStringList& lines, int lineStep, int topOffset, int pageHeight);

// Wraps lines at `widthPixels96` (96-dpi pixels) of `font`, breaking at
// blanks where possible, as a word-wrapping text box would.
QStringList wrapLines(const QStringList& lines, const QFont& font, qreal widthPixels96);

// Prints the lines (repeated options.printer.copies times) as one job.
PrintResult printText(const QStringList& lines, const TextPrintOptions& options);

} // namespace report
