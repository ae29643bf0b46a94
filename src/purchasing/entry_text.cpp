#include "purchasing/entry_text.h"

#include "platform/base/format.h"

#include <QLocale>

namespace purchasing {

double readNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString moneyText(double value, int decimals)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', decimals);
}

QString costText(double value)
{
    return base::formatFloat(QStringLiteral("#,##0.00#"), value);
}

QString plainNumber(double value)
{
    return QString::number(value, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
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
