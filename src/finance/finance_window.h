#pragma once
// What the finance windows share: their keys, the activity-log line, the
// look of an instalment list and the interest to date.

#include "finance/receivable_rules.h"
#include "platform/ui/dataset_model.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DBGrid;
class Form;
} // namespace ui

namespace finance {

// F1 help, F2 and Esc close, Ctrl+F8 the calculator.
void mapWindowKeys(ui::Form& form);

// A caption in bold.
QLabel* boldLabel(const QString& text, QWidget* parent);

// One line of the activity log, when the log is on.
void gravarMonit(const QString& text);

QColor colourOf(RowColour colour);
// The light yellow of a selected row.
QColor selectedRowBackground();

// An instalment list's look: the row colour by its due and payment dates
// (hoje read at paint time), the light-yellow background of selected rows,
// and the note picture in the "VALOR" column of a commented row.
void styleInstalmentGrid(ui::DBGrid& grid, std::function<QDate()> hoje);
// Selected rows on the light-yellow background, keeping their text colours.
void paintSelectionYellow(ui::DBGrid& grid);

// The sum of a column over the rows read, exact to the ten-thousandth.
double columnSum(db::ClientDataSet& rows, const QString& field);

// A read-only list on the data module's connection, fetched packet by packet.
std::unique_ptr<db::ClientDataSet> makeList(int packetRecords);
// Days late (empty when not late) as the calculated field ATRASO.
void addDaysLate(db::ClientDataSet& list, const QString& fieldName, std::function<QDate()> hoje);

} // namespace finance
