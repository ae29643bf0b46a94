/*
 * Converts costs and dates between values and field text, with the four-digit year tried before
 * the two-digit one.
 */
#include "purchasing/entry_text.h"

#include "platform/base/format.h"

namespace purchasing {

QString costText(double value)
{
    return base::formatFloat(QStringLiteral("#,##0.00#"), value);
}

QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Qt reads a two-digit year as 19yy: "05/03/24" becomes 1924 and moves to 2024, while
        // "05/03/50" stays in 1950.
        if (d.isValid() && d.year() < 1950)
            d = d.addYears(100);
    }
    return d;
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace purchasing
