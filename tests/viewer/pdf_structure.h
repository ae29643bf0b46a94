#pragma once
// Reads back the byte structure of a PDF: the cross-reference table, the
// objects it points to and the trailer.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <map>

namespace viewer::test {

struct PdfStructure {
    QByteArray bytes;
    qsizetype startxref = -1;
    int size = 0; // trailer /Size
    QList<QByteArray> xrefEntries; // with their CR LF
    std::map<int, QByteArray> objects; // number -> "N 0 obj" ... "endobj\r\n"
    QByteArray trailer;

    // The object's text without its first line and "endobj".
    QByteArray body(int number) const
    {
        const QByteArray& text = objects.at(number);
        const qsizetype start = text.indexOf("\r\n") + 2;
        return text.mid(start, text.size() - start - 8);
    }
};

// Follows startxref to the table and each entry to its object; objects run
// up to the next "endobj" CR LF.
inline PdfStructure readPdf(const QByteArray& bytes)
{
    PdfStructure pdf;
    pdf.bytes = bytes;
    const auto start = QRegularExpression(QStringLiteral("startxref\r\n(\\d+)\r\n%%EOF\r\n$"))
                           .match(QString::fromLatin1(bytes.right(40)));
    if (!start.hasMatch())
        return pdf;
    pdf.startxref = start.captured(1).toLongLong();
    const qsizetype tableStart = pdf.startxref;
    const qsizetype countEnd = bytes.indexOf("\r\n", tableStart + 6);
    if (bytes.mid(tableStart, 8) != "xref\r\n0 ")
        return pdf;
    pdf.size = bytes.mid(tableStart + 8, countEnd - tableStart - 8).toInt();
    qsizetype at = countEnd + 2;
    for (int i = 0; i < pdf.size; ++i, at += 20)
        pdf.xrefEntries.append(bytes.mid(at, 20));
    pdf.trailer = bytes.mid(at);
    for (int i = 1; i < pdf.size; ++i) {
        const qsizetype offset = pdf.xrefEntries[i].left(10).toLongLong();
        const qsizetype end = bytes.indexOf("endobj\r\n", offset);
        pdf.objects[i] = bytes.mid(offset, end + 8 - offset);
    }
    return pdf;
}

} // namespace viewer::test
