/*
 * Builds the exceptions that carry a Firebird failure, copies them with a statement attached and
 * answers which codes they hold.
 */
#include "platform/db/error.h"

namespace db {

Error::Error(const QString& message, int sqlcode, long gdscode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlcode_(sqlcode),
      gdscode_(gdscode),
      statement_(statement)
{}

Error Error::withStatement(const QString& statement) const
{
    QString shown = statement.trimmed();
    if (shown.size() > 300)
        shown = shown.left(300) + QStringLiteral("...");
    Error e(message_ + QStringLiteral("\nStatement: ") + shown, sqlcode_, gdscode_, statement);
    // The constructor takes no code list; without this line, hasCode on the copy would find only
    // gdscode_.
    e.codes_ = codes_;
    return e;
}

bool Error::hasCode(long code) const
{
    if (code == gdscode_)
        return true;
    for (long c : codes_)
        if (c == code)
            return true;
    return false;
}

} // namespace db
