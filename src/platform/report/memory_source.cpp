/*
 * Keeps rows in a vector and walks them with a cursor, row_, that skips the rows the filter
 * rejects. The cursor is at the end when it equals the row count, and reading there gives a null
 * value. Lookups by name go through a small cache of column numbers that has to follow the field
 * list.
 */
#include "platform/report/memory_source.h"

namespace report {

MemorySource::MemorySource(QStringList fields) : fields_(std::move(fields)) {}

void MemorySource::setFields(const QStringList& fields)
{
    fields_ = fields;
    // The cached numbers refer to the old field list and would read the wrong columns.
    columns_.clear();
}
void MemorySource::addRow(const QVariantList& row)
{
    rows_.push_back(row);
}
void MemorySource::clear()
{
    rows_.clear();
    row_ = 0;
}
void MemorySource::setFilter(std::function<bool(const MemorySource&, int)> filter)
{
    filter_ = std::move(filter);
    // The current row may not pass the new filter, so the cursor starts again.
    first();
}

int MemorySource::column(const QString& field) const
{
    // Every element of every row asks by name: look each name up once. A
    // report asks for a few names, each with the same text every time: a
    // short list, the text's identity checked first, beats hashing it.
    for (const auto& [name, column] : columns_)
        if (name.constData() == field.constData() && name.size() == field.size())
            return column;
    for (const auto& [name, column] : columns_)
        if (name == field)
            return column;
    const int found = findColumn(field);
    // Unknown names are cached as -1 too. The stored copy shares the text's data and keeps it
    // alive, so another text can't turn up at the same address and pass the identity check.
    columns_.emplace_back(field, found);
    return found;
}

int MemorySource::findColumn(const QString& field) const
{
    const QString name = bareFieldName(field);
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The filter is handed the row to test, which need not be the current one; it should read with
// valueAt(), as value() follows the cursor.
bool MemorySource::accepted(int row) const
{
    return !filter_ || filter_(*this, row);
}

QVariant MemorySource::valueAt(int row, const QString& field) const
{
    int col = column(field);
    // A row shorter than the field list gives null for its missing values.
    if (row < 0 || row >= rowCount() || col < 0 || col >= rows_[std::size_t(row)].size())
        return {};
    return rows_[std::size_t(row)][col];
}

void MemorySource::first()
{
    row_ = 0;
    while (row_ < rowCount() && !accepted(row_))
        ++row_;
}

void MemorySource::next()
{
    if (row_ >= rowCount())
        return;
    do
        ++row_;
    while (row_ < rowCount() && !accepted(row_));
}

void MemorySource::prior()
{
    // Searches with a copy, so the cursor stays put when no accepted row comes before it.
    int row = row_ - 1;
    while (row >= 0 && !accepted(row))
        --row;
    if (row >= 0)
        row_ = row;
}

bool MemorySource::eof() const
{
    return row_ >= rowCount();
}

int MemorySource::recordNumber() const
{
    if (!filter_)
        return row_ + 1;
    // With a filter, numbers count accepted rows only: if row 1 of rows 0 to 2 is rejected, row 2
    // is record 2. Each call runs the filter over all rows up to the cursor.
    int number = 0;
    for (int row = 0; row <= row_ && row < rowCount(); ++row)
        number += accepted(row) ? 1 : 0;
    return number;
}

bool MemorySource::hasField(const QString& field) const
{
    return column(field) >= 0;
}
QVariant MemorySource::value(const QString& field) const
{
    return valueAt(row_, field);
}
QVariant MemorySource::bookmark() const
{
    return row_;
}
void MemorySource::gotoBookmark(const QVariant& bookmark)
{
    row_ = bookmark.toInt();
}

} // namespace report
