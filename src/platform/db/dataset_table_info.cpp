/*
 * Reads a table's stored columns and primary key from the Firebird catalogue, and examines SELECT
 * text with a small tokenizer instead of a full parser. tableOfSelect finds the table and its
 * alias, and withDbKeyColumn adds the record key to the select list. Both use the parenthesis
 * depth of tokens to tell the outer statement from subqueries, and edits rely on token offsets
 * into the original text. Forms they do not handle give an empty name or the unchanged statement.
 */
#include "platform/db/dataset_table_info.h"

#include "platform/db/sql_query.h"
#include "platform/db/sql_query_params.h"

#include <vector>

namespace db {

// The name is compared exactly, so it must be spelled as the catalogue stores it. An unknown table
// raises no error here: its columns stay empty and exists() is false.
TableInfo readTableInfo(Connection& connection, const QString& table)
{
    TableInfo info;
    info.name = table;

    SqlQuery columns(connection,
                     QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS FTYPE, "
                                    "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END AS COMPUTED "
                                    "FROM RDB$RELATION_FIELDS RF "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "WHERE RF.RDB$RELATION_NAME = :T"));
    columns.setString(QStringLiteral("T"), table);
    columns.open();
    while (!columns.eof()) {
        const QString name = columns.field(QStringLiteral("NAME")).asString();
        // Computed columns are left out of both sets, since they cannot be written.
        if (columns.field(QStringLiteral("COMPUTED")).asInt() == 0) {
            info.columns.insert(name);
            // Type 261 is the catalogue's code for a BLOB.
            if (columns.field(QStringLiteral("FTYPE")).asInt() == 261)
                info.blobColumns.insert(name);
        }
        columns.next();
    }
    columns.close();

    SqlQuery key(connection,
                 QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) AS NAME FROM RDB$RELATION_CONSTRAINTS C "
                                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                "ORDER BY S.RDB$FIELD_POSITION"));
    key.setString(QStringLiteral("T"), table);
    key.open();
    while (!key.eof()) {
        info.keyColumns << key.field(QStringLiteral("NAME")).asString();
        key.next();
    }
    return info;
}

// Inner quotes are doubled, so A"B becomes "A""B".
QString quotedIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

namespace {

// begin and end are offsets into the statement as written, because text may differ from it in case
// or lack its quotes.
struct Token {
    QString text; // identifier (unquoted names upper-cased), keyword or symbol
    bool quoted = false;
    int begin = 0;
    int end = 0;
    int depth = 0; // parentheses around it
};

// Words and symbols of a statement outside literals and comments.
std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int depth = 0;
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        // Literals and comments are passed over; a quoted name is a token.
        const int skipped = c == u'"' ? i : detail::skipInert(sql, i);
        if (c.isSpace()) {
            ++i;
        } else if (skipped != i) {
            i = skipped;
        } else if (c == u'"') {
            const int end = sql.indexOf(u'"', i + 1);
            const int stop = end < 0 ? n : end;
            tokens.push_back({sql.mid(i + 1, stop - i - 1), true, i, stop + 1, depth});
            i = stop + 1;
        } else if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            tokens.push_back({sql.mid(i, j - i).toUpper(), false, i, j, depth});
            i = j;
        } else {
            // Depth drops before a closing parenthesis is stored and rises after an opening one,
            // so both carry the depth outside them: "(A)" gives depths 0, 1, 0. Digits also land
            // here, one token each.
            if (c == u')')
                --depth;
            tokens.push_back({QString(c), false, i, i + 1, depth});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

// Tells a word that continues the statement from a table alias. It expects upper case, which
// tokenize supplies for unquoted words.
bool isClauseWord(const QString& w)
{
    static const QStringList words = {QStringLiteral("WHERE"), QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
                                      QStringLiteral("RIGHT"), QStringLiteral("INNER"),   QStringLiteral("OUTER"),
                                      QStringLiteral("FULL"),  QStringLiteral("CROSS"),   QStringLiteral("ORDER"),
                                      QStringLiteral("GROUP"), QStringLiteral("HAVING"),  QStringLiteral("UNION"),
                                      QStringLiteral("PLAN"),  QStringLiteral("ROWS"),    QStringLiteral("FOR"),
                                      QStringLiteral("ON"),    QStringLiteral("NATURAL"), QStringLiteral("WITH")};
    return words.contains(w);
}

} // namespace

QString tableOfSelect(const QString& sql, QString* alias)
{
    const auto tokens = tokenize(sql);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Only a FROM outside parentheses counts, which skips those of subqueries and of
        // EXTRACT(YEAR FROM D) in the select list.
        if (tokens[i].depth != 0 || tokens[i].quoted || tokens[i].text != u"FROM")
            continue;
        if (i + 1 >= tokens.size())
            return {};
        const Token& table = tokens[i + 1];
        if (!table.quoted && !(table.text[0].isLetter() || table.text[0] == u'_'))
            return {}; // derived table
        if (i + 2 < tokens.size() && tokens[i + 2].text == u"(")
            return {}; // selectable procedure
        if (alias) {
            *alias = table.text;
            size_t a = i + 2;
            if (a < tokens.size() && !tokens[a].quoted && tokens[a].text == u"AS")
                ++a;
            // "FROM ITEMS AS I" and "FROM ITEMS I" both give I, while "FROM ITEMS WHERE" keeps
            // ITEMS because WHERE is a clause word. A quoted name is taken as an alias even when
            // it spells a clause word.
            if (a < tokens.size() && tokens[a].depth == 0
                && (tokens[a].quoted || (tokens[a].text[0].isLetter() && !isClauseWord(tokens[a].text))))
                *alias = tokens[a].text;
        }
        return table.text;
    }
    return {};
}

QString withDbKeyColumn(const QString& sql, const QString& qualifier, const QString& column)
{
    const auto tokens = tokenize(sql);
    // A statement that begins with WITH also comes back unchanged.
    if (tokens.empty() || tokens[0].text != u"SELECT")
        return sql;
    // DISTINCT, UNION and GROUP break the link between a result row and one record, and FIRST or
    // SKIP must directly follow SELECT, where the key would be inserted. Inside parentheses these
    // words do not matter.
    for (const Token& t : tokens)
        if (t.depth == 0 && !t.quoted
            && (t.text == u"DISTINCT" || t.text == u"UNION" || t.text == u"GROUP" || t.text == u"FIRST"
                || t.text == u"SKIP"))
            return sql;
    if (tokens.size() < 2)
        return sql;
    const Token& firstItem = tokens[1];
    // The qualifier is quoted and so becomes case-sensitive; it must have the stored case, as the
    // upper-cased names from tableOfSelect do.
    const QString key = quotedIdentifier(qualifier) + QStringLiteral(".RDB$DB_KEY AS ") + column;
    QString result = sql;
    // With qualifier T and column K, "SELECT * FROM T" becomes SELECT "T".RDB$DB_KEY AS K, "T".*
    // FROM T, and "SELECT A FROM T" becomes SELECT "T".RDB$DB_KEY AS K, A FROM T.
    if (firstItem.text == u"*") // a bare * cannot be mixed with other columns
        result.replace(firstItem.begin, 1,
                       key + QStringLiteral(", ") + quotedIdentifier(qualifier) + QStringLiteral(".*"));
    else
        result.insert(firstItem.begin, key + QStringLiteral(", "));
    return result;
}

} // namespace db
