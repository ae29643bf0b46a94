/*
 * Proposes subclass codes by trying the letters in order against trimmed codes, ignoring case: for
 * class "12", a stored "12a " blocks "12A" and "12B" is proposed.
 */
#include "registers/products/subclass_letters.h"

namespace subclass {

QString proposedCode(const QString& classCode, const QStringList& usedCodes)
{
    const QString prefix = classCode.trimmed();
    if (prefix.size() + 1 > kCodeLength)
        return {};
    for (char letter = 'A'; letter <= 'P'; ++letter) {
        const QString candidate = prefix + QLatin1Char(letter);
        bool used = false;
        for (const QString& code : usedCodes)
            used = used || code.trimmed().compare(candidate, Qt::CaseInsensitive) == 0;
        if (!used)
            return candidate;
    }
    return prefix;
}

} // namespace subclass
