#pragma once
// Reads the whole first sheet of a workbook (.xlsx, or the older .xls) into
// memory, for sheets of a modest size: the last used cell gives the data
// extent, and each cell is read as a value the caller converts (number, text,
// date or empty). Big sheets are read row by row (sheet/row_reader.h).

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace sheet {

class OpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Workbook {
public:
    // Reads every row of the first sheet; throws OpenError when the file is
    // missing, not a workbook or damaged.
    static Workbook open(const QString& path);

    // Row and column of the last used cell (1-based; 0 for an empty sheet).
    int lastRow() const { return lastRow_; }
    int lastColumn() const { return lastColumn_; }

    // QVariant holding double, QString, QDate, QDateTime or bool; invalid when empty.
    QVariant cell(int row, int column) const;

    // The cell's text form: numbers with a decimal comma and no thousands.
    QString text(int row, int column) const;
    // Numbers as they are, numeric texts parsed (comma or point), else 0.
    double number(int row, int column) const;
    // Dates as they are, numbers as date serials, texts dd/mm/yyyy; else invalid.
    QDate date(int row, int column) const;

    // Used by the readers while loading.
    void setCell(int row, int column, const QVariant& value);

private:
    QHash<quint64, QVariant> cells_;
    int lastRow_ = 0;
    int lastColumn_ = 0;
};

// Spreadsheet date serial (days since 1899-12-30) to a date and back.
// Invalid for serials outside the calendar (not finite, past the year 9999).
QDateTime fromSerial(double serial);
double toSerial(const QDate& date);

// A cell's value (as Workbook::cell gives it) read as text, number or date,
// the way Workbook's own accessors read it.
QString cellText(const QVariant& value);
double cellNumber(const QVariant& value);
QDate cellDate(const QVariant& value);

} // namespace sheet
