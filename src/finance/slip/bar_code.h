#pragma once
// The 44-digit bar code of a slip and its 47-digit typeable line.
//
// Bar code: bank (3), currency 9, check digit, due factor (4), value in cents
// (10), the bank's free field (25). Typeable line: three fields made of the
// bank, the currency and the free field, each with its modulo-10 digit, then
// the bar code's check digit, then factor and value.

#include "platform/base/money.h"

#include <QDate>
#include <QString>

namespace slip {

// throws slip::Error for a value beyond ten digits of cents, a negative one,
// or a free field that is not 25 digits.
QString barCode(const QString& bankCode, const QDate& due, const base::Currency& value, const QString& freeField);

// The 47 digits for a 44-digit bar code.
QString typeableLine(const QString& barCode44);
// "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV"
QString formattedLine(const QString& line47);

// The value in cents, rounded half away from zero.
qint64 cents(const base::Currency& value);

} // namespace slip
