#pragma once
// Reads a .qrp file of the first version (a QDataStream with the font and
// colours on every item), checking every value; the pages are kept in memory.

#include "platform/report/prepared_report.h"
#include "platform/report/qrp_bytes.h"

namespace report::qrp {

// `in` stands after the magic and the version.
PreparedReportPtr loadVersion1(Reader& in);

} // namespace report::qrp
