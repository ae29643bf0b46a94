/*
 * Reads pt-BR date and time texts by matching the whole field against a pattern, then lets the Qt
 * types judge whether the numbers form a real date or time. parseDateTime cuts its text at the
 * first blank and hands the parts to the other two parsers. ok is written unconditionally, so it
 * must point to a bool, and it alone tells success.
 */
#include "platform/db/field_text.h"

#include <QRegularExpression>

namespace db::text {

namespace {

int fourDigitYear(int twoDigits)
{
    // Two-digit years fall within fifty years either side of today.
    const int current = QDate::currentDate().year();
    // In 2024, 74 stays 2074, while 75 gives 2075, lies beyond 2074 and drops to 1975.
    int year = (current / 100) * 100 + twoDigits;
    if (year > current + 50)
        year -= 100;
    else if (year <= current - 50)
        year += 100;
    return year;
}

} // namespace

QDate parseDate(const QString& text, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    *ok = false;
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year = fourDigitYear(year);
    // 31/02/24 passes the pattern, so isValid() has to reject it.
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    *ok = date.isValid();
    return date;
}

QTime parseTime(const QString& text, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = re.match(text);
    *ok = false;
    if (!m.hasMatch())
        return {};
    // Without seconds the third capture is empty and toInt() gives 0.
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    *ok = time.isValid();
    return time;
}

QDateTime parseDateTime(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    const int blank = trimmed.indexOf(QLatin1Char(' '));
    const QDate date = parseDate(blank < 0 ? trimmed : trimmed.left(blank), ok);
    if (!*ok)
        return {};
    QTime time(0, 0);
    if (blank >= 0)
        time = parseTime(trimmed.mid(blank + 1), ok);
    return *ok ? QDateTime(date, time) : QDateTime();
}

} // namespace db::text
