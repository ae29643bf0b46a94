/*
 * Wraps poppler command-line tools so that tests can judge a generated PDF by what an independent
 * reader finds in it.
 */
#pragma once
// Reads PDFs back with poppler-utils (pdftotext, pdfinfo).

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace qn::test {

inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start yields empty text, which pdfPageCount turns into -1 and pdfPageSize
    // into an invalid QSizeF.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfPageText(const QString& file, int page)
{
    // The same number for -f and -l picks one page, counted from 1; the final "-" sends the text
    // to standard output.
    return runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", file, "-"});
}

inline int pdfPageCount(const QString& file)
{
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Width and height of the first page in points.
inline QSizeF pdfPageSize(const QString& file)
{
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(runTool("pdfinfo", {file}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace qn::test
