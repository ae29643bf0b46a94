/*
 * Packs bank, due date, amount and free field into the 44-digit bar code, and rearranges those
 * digits into the line a person can type. barCode checks its input and throws; typeableLine and
 * formattedLine cut by fixed position, so they need strings of exactly 44 and 47 digits.
 */
#include "finance/slip/bar_code.h"

#include "finance/slip/check_digits.h"
#include "finance/slip/due_factor.h"
#include "finance/slip/slip_error.h"

namespace slip {

qint64 cents(const base::Currency& value)
{
    // Dividing by 100 turns raw() into cents: 12350 gives (12350 + 50) / 100 = 124, and -12350
    // gives -124.
    const qint64 raw = value.raw();
    return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
}

QString barCode(const QString& bankCode, const QDate& due, const base::Currency& value, const QString& freeField)
{
    const qint64 amount = cents(value);
    if (amount < 0 || amount > 9999999999LL)
        throw Error(QStringLiteral("O valor %1 não cabe no código de barras do boleto.").arg(value.format()));
    if (freeField.size() != 25 || digitsOf(freeField) != freeField)
        throw Error(QStringLiteral("O campo livre do banco deve ter 25 dígitos."));
    const QString factor = QString::number(dueFactor(due)).rightJustified(4, u'0');
    const QString body =
        bankCode + QLatin1Char('9') + factor + QString::number(amount).rightJustified(10, u'0') + freeField;
    // The digit is computed over the 43 digits without it, then goes in fifth.
    return body.left(4) + QString::number(barCodeCheckDigit(body)) + body.mid(4);
}

QString typeableLine(const QString& code)
{
    const auto withDigit = [](const QString& part) { return part + QString::number(modulo10(part)); };
    return withDigit(code.left(4) + code.mid(19, 5)) + withDigit(code.mid(24, 10)) + withDigit(code.mid(34, 10))
        + code.mid(4, 1) + code.mid(5, 14);
}

QString formattedLine(const QString& line)
{
    return line.left(5) + u'.' + line.mid(5, 5) + u' ' + line.mid(10, 5) + u'.' + line.mid(15, 6) + u' '
        + line.mid(21, 5) + u'.' + line.mid(26, 6) + u' ' + line.mid(32, 1) + u' ' + line.mid(33);
}

} // namespace slip
