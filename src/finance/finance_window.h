#pragma once
// What the finance windows share: their keys, the activity-log line, the
// look of an instalment list and the interest to date.

#include "finance/payable_rules.h"
#include "finance/receivable_rules.h"
#include "platform/ui/dataset_model.h"
#include "platform/ui/dialogs.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QFrame;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class CurrencyEdit;
class DateEdit;
class DBGrid;
class Form;
} // namespace ui

namespace finance {

// F1 help, F2 and Esc close, Ctrl+F8 the calculator.
void mapWindowKeys(ui::Form& form);

// A settlement window shown to an operator of level 4: he is told he may not,
// and the window closes once shown. True when it was refused.
bool refusedToLevel4(QWidget& window, ui::Icon icon);

// The amount of a currency field, exact to the ten-thousandth.
base::Currency amountOf(const ui::CurrencyEdit* edit);

// A code field (digits, comma, Backspace, Tab and Enter) and the picture
// beside it that opens the general search.
QLineEdit* codeField(QWidget* parent);
QToolButton* searchPicture(const QString& toolTip, QWidget* parent);

// The fields of a settlement window, in the order they are typed.
struct SettlementFields {
    QLineEdit* codigo = nullptr; // customer or supplier
    QLineEdit* parcela = nullptr;
    QLineEdit* documento = nullptr; // order or document number
    ui::CurrencyEdit* desconto = nullptr;
    ui::CurrencyEdit* juros = nullptr;
    ui::CurrencyEdit* total = nullptr;
    ui::DateEdit* data = nullptr;
    QPushButton* confirmar = nullptr;
};
// Tab goes through them in that order; Enter goes from the instalment to the
// number, from the number to the total paid and from the date to the button;
// a payment date left half typed says "Data Inválida" and keeps the focus.
void chainSettlementFields(ui::Form& form, const SettlementFields& fields);

// A caption in bold.
QLabel* boldLabel(const QString& text, QWidget* parent);
// The line under a list: its caption and the total beside it, on the right.
QHBoxLayout* totalRow(const QString& caption, QLabel* total, QWidget* parent);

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

// The period of a general list: the two dates, the months ("JANEIRO" ...,
// none chosen), the year and its arrows, in a row of the group box given.
struct PeriodFields {
    ui::DateEdit* de = nullptr;
    ui::DateEdit* ate = nullptr;
    QComboBox* mes = nullptr;
    QLineEdit* ano = nullptr;
    QToolButton* mais = nullptr;
    QToolButton* menos = nullptr;
    QHBoxLayout* row = nullptr; // dates first, then `between`, then the month, year and arrows
};
PeriodFields periodFields(QWidget* box, const QString& monthCaption, QWidget* between = nullptr);
// The totals under a general list: each caption with its amount at the right.
QGridLayout* totalsGrid(std::initializer_list<std::pair<const char*, QLabel*>> rows, QWidget* parent);

// The status bars of a general list: a coloured shape and a label per bar,
// in a framed panel with its legend; a bar of the whole list is maxWidth wide.
struct BarSlot {
    const char* nome; // "RC", "AT", ...
    QColor cor;
    QFrame** shape;
    QLabel** label;
    const char* dica = ""; // the shape's and label's hint
};
QFrame* barsPanel(std::initializer_list<BarSlot> bars, const QString& legenda, int maxWidth, QWidget* parent);
void showBar(QFrame* shape, QLabel* label, const Bar& bar);

// A read-only list on the data module's connection, fetched packet by packet.
std::unique_ptr<db::ClientDataSet> makeList(int packetRecords);

} // namespace finance
