/*
 * Turns the calculator's comma-decimal texts into doubles and back, leaving the writing to the
 * shared base formatting functions.
 */
#include "calculator/calc_number.h"

#include <cmath>

#include <QLocale>

#include "platform/base/format.h"

namespace calc {

double toNumber(const QString& text)
{
    const QString t = text.trimmed();
    // A dot is refused before the comma is turned into one; otherwise "1.234" would be read as
    // 1,234.
    bool ok = !t.isEmpty() && !t.contains(QLatin1Char('.'));
    double value = 0;
    if (ok) {
        QString c = t;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        value = QLocale::c().toDouble(c, &ok);
        ok = ok && std::isfinite(value);
    }
    if (!ok)
        throw CalcError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return value;
}

QString numberText(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    return base::floatToStr(value);
}

QString formatNumber(const QString& mask, double value)
{
    return base::formatFloat(mask, value);
}

} // namespace calc
