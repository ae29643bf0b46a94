/*
 * Writes dates and times by walking a mask once, a run of equal characters at a time, into a
 * buffer on the stack. Both formatDateTime overloads and the two date shortcuts end in
 * appendFormatted, which takes names from the 1-based tables. Tokens that stand for a whole format
 * (ddddd, dddddd, t, tt, c) call appendFormatted again with a fixed mask, and the depth argument
 * keeps a nested call from expanding further. Two tokens depend on their surroundings: m looks
 * back for an hour, and h looks ahead for an am/pm marker.
 */
#include "platform/base/format.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>

namespace base {
namespace {

// Indexed by QDate::dayOfWeek() - 1 (Monday first).
const std::array<QString, 7> kDayNames = {QStringLiteral("Segunda-feira"), QStringLiteral("Terça-feira"),
                                          QStringLiteral("Quarta-feira"),  QStringLiteral("Quinta-feira"),
                                          QStringLiteral("Sexta-feira"),   QStringLiteral("Sábado"),
                                          QStringLiteral("Domingo")};
const std::array<QString, 7> kShortDayNames = {QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                                               QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sáb"),
                                               QStringLiteral("Dom")};
const std::array<QString, 12> kMonthNames = {
    QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
    QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
const std::array<QString, 12> kShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                                                  QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                                  QStringLiteral("Jul"), QStringLiteral("Ago"), QStringLiteral("Set"),
                                                  QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};

const QString kShortDateFormat = QStringLiteral("dd/mm/yyyy");
// "de" is quoted because its d would otherwise be read as the day.
const QString kLongDateFormat = QStringLiteral("dddd, dd 'de' mmmm 'de' yyyy");
const QString kShortTimeFormat = QStringLiteral("hh:nn");
const QString kLongTimeFormat = QStringLiteral("hh:nn:ss");

// Numbers count from 1. Anything outside the table gives an empty string, as with the day of week
// 0 that QDate returns for an invalid date.
template <std::size_t N>
QString nameAt(const std::array<QString, N>& names, int number)
{
    return number >= 1 && number <= static_cast<int>(N) ? names[number - 1] : QString();
}

// The text being made, on the stack: a report formats a date on every row.
struct Text {
    // Holds 64 characters in place; a longer text moves to the heap by itself.
    QVarLengthArray<QChar, 64> units;
    Text& operator+=(QChar c)
    {
        units.append(c);
        return *this;
    }
    Text& operator+=(QStringView text)
    {
        units.append(text.constData(), text.size());
        return *this;
    }
    QString toString() const { return QString(units.constData(), units.size()); }
};

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 2 stays "2024".
void appendNumber(Text& out, int value, int width)
{
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const auto size = int(written.ptr - digits);
    // An int takes at most 11 characters and the callers ask for widths up to 4, so the padded
    // number fits.
    char16_t text[24];
    char16_t* p = std::fill_n(text, std::max(width - size, 0), u'0');
    p = std::copy(digits, written.ptr, p);
    out += QStringView(text, p - text);
}

void appendRepeated(Text& out, QChar c, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        out += c;
}

// Mask letters are ASCII: spare the Unicode tables for them.
QChar upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
    return c.toUpper();
}

// Expects a character that has been through upper(): the ASCII branch tests capitals only.
bool isLetter(QChar upperCase)
{
    const char16_t u = upperCase.unicode();
    return u < 128 ? u >= u'A' && u <= u'Z' : upperCase.isLetter();
}

bool startsWithAt(const QString& text, qsizetype at, QLatin1String what)
{
    // mid() stops at the end of the mask, so a marker cut short there simply does not match.
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// A 12-hour clock is used when an am/pm marker follows the hour before the next hour.
bool twelveHourClock(const QString& mask, qsizetype from)
{
    // The scan starts just past an hour token. In "hh:nn am/pm" it reaches the marker and gives
    // true; in "hh hh am/pm" the second h ends the scan made for the first, so only the second
    // hour runs on 12 hours.
    QChar quote;
    for (qsizetype i = from; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'h' || c == u'H') {
            return false;
        } else if (c == u'a' || c == u'A') {
            // The first unquoted a decides: when no marker starts there, the rest of the mask is
            // not searched.
            return startsWithAt(mask, i, QLatin1String("am/pm")) || startsWithAt(mask, i, QLatin1String("a/p"))
                || startsWithAt(mask, i, QLatin1String("ampm"));
        }
    }
    return false;
}

// The first letter of the marker sets the case: "am/pm" writes "pm" and "AM/PM" writes "PM".
QString caseLike(QChar sample, const QString& text)
{
    return sample.isLower() ? text.toLower() : text.toUpper();
}

// Date and time apart: a QDateTime of a plain date would look the local
// zone up for nothing (the dates of a report's every row).
void appendFormatted(Text& out, const QString& mask, const QDate& date, const QTime& givenTime, int depth)
{
    // An invalid time counts as midnight.
    const QTime time = givenTime.isValid() ? givenTime : QTime(0, 0);
    // Day, month and year at once: each alone converts the whole date.
    int year = 0, month = 0, day = 0;
    // An invalid date leaves the three at 0, so numeric tokens write zeros ("00/00/0000") and name
    // tokens write nothing.
    if (date.isValid())
        date.getDate(&year, &month, &day);
    // The last unquoted letter seen. Separators do not change it, so in "hh:mm" the m still finds
    // the H and means minutes; it is then stored as N, and a further "mm" is the month again.
    QChar lastToken;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed takes the rest of the mask as literal text; i then
            // passes the end and the loop stops.
            const qsizetype close = mask.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? mask.size() : close;
            out += QStringView(mask).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        qsizetype count = 1;
        while (i + count < mask.size() && mask.at(i + count) == c)
            ++count;
        QChar token = upper(c);
        if (isLetter(token)) {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        switch (token.unicode()) {
        case u'D':
            // One or two letters give the number, three the short name, four the full name, five
            // the short date and six or more the long date.
            if (count <= 2)
                appendNumber(out, day, int(count));
            else if (count == 3)
                out += shortDayName(date.dayOfWeek());
            else if (count == 4)
                out += dayName(date.dayOfWeek());
            else if (depth == 0)
                appendFormatted(out, count == 5 ? kShortDateFormat : kLongDateFormat, date, time, depth + 1);
            break;
        case u'M':
            if (count <= 2)
                appendNumber(out, month, int(count));
            else if (count == 3)
                out += shortMonthName(month);
            else
                out += monthName(month);
            break;
        case u'Y':
            // Up to two letters give the last two digits and more give at least four: 2005 becomes
            // "05" or "2005".
            appendNumber(out, count <= 2 ? year % 100 : year, count <= 2 ? 2 : 4);
            break;
        case u'H': {
            int hour = time.hour();
            // On a 12-hour clock 0 becomes 12 and 13 to 23 lose 12: 00:30 shows hour 12 and 15:00
            // shows hour 3.
            if (twelveHourClock(mask, i + count))
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            appendNumber(out, hour, count >= 2 ? 2 : 1);
            break;
        }
        case u'N':
            appendNumber(out, time.minute(), count >= 2 ? 2 : 1);
            break;
        case u'S':
            appendNumber(out, time.second(), count >= 2 ? 2 : 1);
            break;
        case u'Z':
            // Only three or more letters pad: 7 milliseconds are "7" with z and "007" with zzz.
            appendNumber(out, time.msec(), count >= 3 ? 3 : 1);
            break;
        case u'T':
            if (depth == 0)
                appendFormatted(out, count == 1 ? kShortTimeFormat : kLongTimeFormat, date, time, depth + 1);
            break;
        case u'C':
            if (depth == 0) {
                appendFormatted(out, kShortDateFormat, date, time, depth + 1);
                // Exact midnight shows the date alone, which is also how a plain date, passed in
                // with 00:00, comes out without a time.
                if (time != QTime(0, 0)) {
                    out += QChar(u' ');
                    appendFormatted(out, kLongTimeFormat, date, time, depth + 1);
                }
            }
            break;
        // A marker is made of different characters, so count does not measure it: each branch
        // moves i by the marker's own length and skips the common step at the end of the loop. An
        // a that starts no marker is copied as text.
        case u'A': {
            const bool pm = time.hour() >= 12;
            if (startsWithAt(mask, i, QLatin1String("am/pm"))) {
                out += caseLike(c, pm ? QStringLiteral("PM") : QStringLiteral("AM"));
                i += 5;
                continue;
            }
            if (startsWithAt(mask, i, QLatin1String("a/p"))) {
                out += caseLike(c, pm ? QStringLiteral("P") : QStringLiteral("A"));
                i += 3;
                continue;
            }
            if (startsWithAt(mask, i, QLatin1String("ampm"))) {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
                continue;
            }
            appendRepeated(out, c, count);
            break;
        }
        default:
            appendRepeated(out, c, count); // "/", ":", blanks and any other text
            break;
        }
        i += count;
    }
}

} // namespace

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    Text out;
    appendFormatted(out, mask.isEmpty() ? QStringLiteral("c") : mask, value.date(), value.time(), 0);
    return out.toString();
}

QString formatDateTime(const QString& mask, const QDate& value)
{
    Text out;
    // An empty mask counts as "c", which with the midnight given here is the short date.
    appendFormatted(out, mask.isEmpty() ? QStringLiteral("c") : mask, value, QTime(0, 0), 0);
    return out.toString();
}

QString shortDate(const QDate& value)
{
    return formatDateTime(kShortDateFormat, value);
}

QString longDate(const QDate& value)
{
    return formatDateTime(kLongDateFormat, value);
}

QString dayName(int dayOfWeek)
{
    return nameAt(kDayNames, dayOfWeek);
}
QString shortDayName(int dayOfWeek)
{
    return nameAt(kShortDayNames, dayOfWeek);
}
QString monthName(int month)
{
    return nameAt(kMonthNames, month);
}
QString shortMonthName(int month)
{
    return nameAt(kShortMonthNames, month);
}

} // namespace base
