#pragma once
// How the finance lists look and sum: the colour of an instalment row, the
// light-yellow background of the selected rows, and the sums of the rows
// selected in a list.

#include "platform/base/money.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace ui {
class DBGrid;
}

namespace finance {

// Red open and overdue, green open and due today, blue paid, black open and
// due later.
enum class RowColour { Black, Red, Green, Blue };
RowColour rowColour(const QDate& vencimento, const QDate& pagamento, const QDate& hoje);
QColor colourOf(RowColour colour);
// The light yellow of a selected row.
QColor selectedRowBackground();
// Selected rows on the light-yellow background, keeping their text colours.
void paintSelectionYellow(ui::DBGrid& grid);

// Sums of the rows selected in a list, exact to the ten-thousandth.
struct SelectedTotals {
    int linhas = 0;
    base::Currency valor, juros, desconto, recebido;
    void add(double vlr, double jur, double desc, double total);
};
QString selectedTotalsText(const SelectedTotals& totals);

} // namespace finance
