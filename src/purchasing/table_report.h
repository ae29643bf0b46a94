#pragma once

#include <QStringList>
#include <memory>

class QTableWidget;
namespace report {
class Report;
}

namespace purchasing {

// A landscape list of the table's visible rows and columns as shown, under the
// shop's name, a title and the given header lines, with the footer lines below.
std::unique_ptr<report::Report> tableReport(const QString& name, const QString& title, const QTableWidget& table,
                                            const QStringList& headerLines, const QStringList& footerLines);

} // namespace purchasing
