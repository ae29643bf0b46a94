#include "platform/report/data_source.h"

namespace report {

QString DataSource::displayText(const QString& field) const { return value(field).toString(); }

bool DataSource::isEmpty()
{
    first();
    return eof();
}

} // namespace report
