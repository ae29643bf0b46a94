#pragma once
// The .qrp file: our own versioned binary form of a prepared report.
//
// Layout (QDataStream, big-endian, stream version Qt 6.0):
//   quint32 magic 'QNRP', quint16 format version,
//   QString title, qreal deviceDpi,
//   page format (paper size, orientation, margins),
//   image table (each distinct picture once), quint32 page count,
//   per page: size, orientation, primitive count, tagged primitives
//   (images refer to the table by index).
// A newer version than we know, a bad magic or a truncated file is refused.

#include "platform/report/prepared_report.h"

#include <QIODevice>
#include <QString>

#include <stdexcept>

namespace report {

constexpr quint32 kQrpMagic = 0x514E5250;  // "QNRP"
constexpr quint16 kQrpVersion = 1;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void saveReport(const PreparedReport& report, QIODevice& device);
void saveReport(const PreparedReport& report, const QString& path);  // overwrites
PreparedReportPtr loadReport(QIODevice& device);
PreparedReportPtr loadReport(const QString& path);

} // namespace report
