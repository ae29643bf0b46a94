/*
 * Copies the text character by character, so 10%_A\B comes out as 10\%\_A\\B.
 */
#include "platform/db/like_pattern.h"

namespace db {

QString likeLiteral(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace db
