/*
 * Finds the characters of a text that code page 1252 cannot hold, counts its characters, and
 * defines the error for a value that does not fit its parameter. The error builds its Portuguese
 * message from the reason and keeps the details for the caller.
 */
#include "platform/db/value_fit.h"

#include "platform/base/cp1252.h"

namespace db {

namespace {

QString whatFor(ValueDoesNotFit::Reason reason, const QString& characters, int room)
{
    switch (reason) {
    case ValueDoesNotFit::Reason::TooLong:
        return QStringLiteral("O texto informado é longo demais (cabem %1 caracteres).").arg(room);
    case ValueDoesNotFit::Reason::TooLarge:
        return QStringLiteral("O número informado é grande demais.");
    case ValueDoesNotFit::Reason::Characters:
        break;
    }
    return QStringLiteral("O banco de dados não aceita os caracteres \"%1\".").arg(characters);
}

} // namespace

ValueDoesNotFit::ValueDoesNotFit(Reason reason, const QString& characters, int parameter, int room)
    : Error(whatFor(reason, characters, room)),
      reason_(reason),
      characters_(characters),
      parameter_(parameter),
      room_(room)
{}

QString unstorableCharacters(const QString& text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F)
            continue; // plain ASCII: the common case, stored as it is
        // Characters outside the basic plane take two units and must be tested and reported whole;
        // half a pair is not a character.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        // The code page's five holes come back as the control characters of
        // their number; the database has no character there.
        const bool hole = unit == 0x81 || unit == 0x8D || unit == 0x8F || unit == 0x90 || unit == 0x9D;
        // A character is storable if it comes back unchanged from the code page; each one that
        // does not is listed once, in order of appearance.
        if ((unit == 0 || hole || base::fromCp1252(base::toCp1252(one)) != one) && !found.contains(one))
            found += one;
    }
    return found;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate())
            ++count;
    return count;
}

} // namespace db
