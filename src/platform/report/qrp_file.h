#pragma once
// The .qrp file: our own versioned binary form of a prepared report.
//
// Versions 2 and 3 (3 written; it adds the bars of bar codes, in modules):
//   quint32 magic 'QNRP', quint16 version,
//   page records (size, orientation, items referring to the tables),
//   directory: title, deviceDpi, page format, the tables (fonts, text
//   styles, pens, shape styles, pictures), page count and each page's offset,
//   quint64 offset of the directory, quint32 CRC-32 of every byte before it.
// Version 1 (still read): a QDataStream of the header, the picture table and
//   every page with the font and colours on each item.
// Files come from anywhere: every value is checked (finite numbers, sizes and
// positions within paper bounds, enumerations in range, references within
// their tables, counts within what the file holds, at least one page) and a
// file that fails any check is refused with FileError. A version-2 or 3
// file is loaded from its directory and first page, both checked, with the
// checksum of the whole file; the file stays open and every other page is
// read from it and checked when asked for (PreparedReport::page throws
// FileError for a damaged one).

#include "platform/report/prepared_report.h"

#include <QIODevice>
#include <QString>

#include <stdexcept>

namespace report {

constexpr quint32 kQrpMagic = 0x514E5250; // "QNRP"
constexpr quint16 kQrpVersion = 3;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void saveReport(const PreparedReport& report, QIODevice& device);
void saveReport(const PreparedReport& report, const QString& path); // overwrites
PreparedReportPtr loadReport(QIODevice& device); // keeps a copy of its bytes
PreparedReportPtr loadReport(const QString& path); // keeps the file open

} // namespace report
