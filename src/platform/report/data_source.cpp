/*
 * Supplies defaults shared by data sources: display text, bare field names and an emptiness test.
 */
#include "platform/report/data_source.h"

namespace report {

QString DataSource::displayText(const QString& field) const
{
    return value(field).toString();
}

QString DataSource::bareFieldName(const QString& field)
{
    // Without a dot lastIndexOf() gives -1, so mid(0) keeps the whole name.
    return field.mid(field.lastIndexOf(u'.') + 1);
}

bool DataSource::isEmpty()
{
    first();
    return eof();
}

} // namespace report
