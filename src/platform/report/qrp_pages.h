#pragma once
// The page record of a .qrp file: size, orientation and the drawing items,
// which refer to the style tables.

#include "platform/report/prepared_report.h"
#include "platform/report/qrp_tables.h"

namespace report::qrp {

// One page: size, orientation, items referring to the tables.
void encodePage(const PreparedPage& page, TableBuilder& tables, QByteArray& out);
// Reads a page record and checks every value; fills *page when given (a
// check-only pass leaves it null). The record must fill `in` exactly.
void decodePage(Reader& in, const Tables& tables, PreparedPage* page);

} // namespace report::qrp
