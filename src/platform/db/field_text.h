#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times typed or written in filters the pt-BR way.
namespace db::text {

QDate parseDate(const QString& text, bool* ok); // dd/mm/yyyy or dd/mm/yy
QTime parseTime(const QString& text, bool* ok); // hh:mm or hh:mm:ss
QDateTime parseDateTime(const QString& text, bool* ok); // a date, optionally a blank and a time

} // namespace db::text
