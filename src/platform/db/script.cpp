/*
 * Cuts a script into single statements and runs them in order on one connection. splitScript walks
 * the text once, jumping over comments and quoted text, and keeps the terminator as state because
 * a SET TERM piece replaces it for the text that follows. executeScript works through the finished
 * list and holds at most one open Transaction: the next statement to run opens it, and COMMIT,
 * ROLLBACK, a DDL statement or the end of the script closes it.
 */
#include "platform/db/script.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/db/sql_query_params.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

#include <optional>

namespace db {

namespace {

using detail::isQuote;
using detail::skipInert;

// The piece without the blanks and comments before its first word (empty
// for a piece of comments only).
QString withoutLeadingComments(const QString& piece)
{
    // skipInert also jumps over quoted text, so a skip that begins at a quote is real content and
    // ends the search; the other skips are comments.
    for (int i = 0; i < piece.size();) {
        const int skipped = skipInert(piece, i);
        if (skipped != i && !isQuote(piece[i])) {
            i = skipped;
            continue;
        }
        if (!piece[i].isSpace())
            return piece.mid(i).trimmed();
        ++i;
    }
    return {};
}

// isql's own settings: they mean nothing to the server.
bool isClientSetting(const QString& statement)
{
    static const QRegularExpression setting(
        QStringLiteral("^\\s*SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|AUTO|ECHO|LIST|BAIL|WARNINGS|WNG|COUNT|STATS|"
                       "PLAN|PLANONLY|HEADING|BLOB|BLOBDISPLAY|TIME|ROWCOUNT|SQLDA_DISPLAY|EXPLAIN|TERMINATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return setting.match(statement).hasMatch();
}

bool isDdl(const QString& statement)
{
    static const QStringList keywords{QStringLiteral("CREATE"), QStringLiteral("ALTER"),   QStringLiteral("RECREATE"),
                                      QStringLiteral("DROP"),   QStringLiteral("DECLARE"), QStringLiteral("COMMENT"),
                                      QStringLiteral("GRANT"),  QStringLiteral("REVOKE")};
    const QString head = detail::firstKeyword(statement);
    if (keywords.contains(head))
        return true;
    // These two SET commands go to the server and commit like DDL, but the first keyword SET alone
    // cannot tell them from other SET commands.
    static const QRegularExpression setDdl(QStringLiteral("^\\s*SET\\s+(GENERATOR|STATISTICS)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return setDdl.match(statement).hasMatch();
}

} // namespace

QStringList splitScript(const QString& text)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    const int n = text.size();
    int start = 0;
    int i = 0;
    auto finish = [&](int end) {
        const QString piece = withoutLeadingComments(text.mid(start, end - start));
        if (piece.isEmpty())
            return;
        // For "SET TERM ^ ;" the piece is "SET TERM ^", so the terminator becomes "^" and
        // semicolons inside a procedure body no longer split it.
        const QRegularExpressionMatch term = setTerm.match(piece);
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!isClientSetting(piece))
            statements << piece;
    };
    while (i < n) {
        const int skipped = skipInert(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(terminator)) {
            const int length = int(terminator.size()); // finish() may change the terminator
            finish(i);
            i += length;
            start = i;
            continue;
        }
        ++i;
    }
    // The last statement may come without a terminator; a rest of blanks and comments is dropped
    // by finish().
    finish(n);
    return statements;
}

void executeScript(Connection& connection, const QString& text)
{
    static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT(\\s+WORK)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^\\s*ROLLBACK(\\s+WORK)?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::optional<Transaction> transaction;
    for (const QString& statement : splitScript(text)) {
        // The pattern takes the bare forms; a longer one such as COMMIT RETAIN does not match and
        // goes to the server as a statement.
        if (commit.match(statement).hasMatch()) {
            if (transaction)
                transaction->commit();
            transaction.reset();
            continue;
        }
        if (rollback.match(statement).hasMatch()) {
            // Dropping the Transaction without commit() is how the work is undone; an exception
            // from execute() leaves the transaction uncommitted in the same way.
            transaction.reset();
            continue;
        }
        if (!transaction)
            transaction.emplace(connection);
        SqlQuery query(connection, statement);
        query.execute();
        // This commit takes along uncommitted statements before it: an INSERT followed by CREATE
        // TABLE is committed together with the table.
        if (isDdl(statement)) {
            transaction->commit();
            transaction.reset();
        }
    }
    if (transaction)
        transaction->commit();
}

} // namespace db
