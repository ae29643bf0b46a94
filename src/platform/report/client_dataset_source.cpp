#include "platform/report/client_dataset_source.h"

#include "platform/db/client_dataset.h"

namespace report {

ClientDataSetSource::ClientDataSetSource(db::ClientDataSet& dataSet) : dataSet_(dataSet) {}

void ClientDataSetSource::first()
{
    // A dataset never opened has no rows to print.
    if (!dataSet_.isActive()) {
        pastEnd_ = true;
        return;
    }
    dataSet_.first();
    pastEnd_ = dataSet_.isEmpty();
}

void ClientDataSetSource::next()
{
    if (pastEnd_)
        return;
    dataSet_.next();
    pastEnd_ = dataSet_.eof();
}

void ClientDataSetSource::prior()
{
    // Stepping back from beyond the end lands on the last row, whether the
    // dataset stayed on it (Eof on the last row) or moved past it.
    if (pastEnd_) {
        pastEnd_ = false;
        if (dataSet_.recNo() < 0)
            dataSet_.last();
        return;
    }
    dataSet_.prior();
}

bool ClientDataSetSource::eof() const
{
    return pastEnd_ || !dataSet_.isActive() || dataSet_.isEmpty();
}
int ClientDataSetSource::recordNumber() const
{
    return dataSet_.recNo();
}
const db::Field* ClientDataSetSource::fieldOf(const QString& field) const
{
    return dataSet_.findField(bareFieldName(field));
}

bool ClientDataSetSource::hasField(const QString& field) const
{
    return fieldOf(field) != nullptr;
}

QVariant ClientDataSetSource::value(const QString& field) const
{
    const db::Field* f = fieldOf(field);
    return f ? f->value() : QVariant();
}

QString ClientDataSetSource::displayText(const QString& field) const
{
    const db::Field* f = fieldOf(field);
    return f ? f->displayText() : QString();
}

QVariant ClientDataSetSource::bookmark() const
{
    return dataSet_.isActive() ? QVariant::fromValue(quint64(dataSet_.bookmark())) : QVariant();
}

void ClientDataSetSource::gotoBookmark(const QVariant& bookmark)
{
    const auto mark = db::ClientDataSet::Bookmark(bookmark.toULongLong());
    if (mark != 0 && dataSet_.isActive() && dataSet_.bookmarkValid(mark))
        dataSet_.gotoBookmark(mark);
    pastEnd_ = false;
}

} // namespace report
