#pragma once
// What the two card reports share: A4 portrait, the shop's name, the title,
// the issue date, "MES:" with the month searched, the column headings, and
// the page number at the foot.

#include "platform/report/column_table.h"
#include "platform/report/report.h"

#include <QString>

#include <memory>
#include <span>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

namespace finance {

struct CardReportFrame {
    std::unique_ptr<report::Report> report;
    report::Label* shop = nullptr; // the shop's name
    report::Label* month = nullptr; // after "MES:"
};

// The header's column headings sit at its bottom, left to right as given.
CardReportFrame cardReportFrame(const QString& name, const QString& title, db::ClientDataSet& rows,
                                std::span<const report::Column> columns);

} // namespace finance
