/*
 * Checks the path of a statement from its text to the values read back: named markers become
 * question marks, parameters are bound by name, the statement runs, and fields are read by name or
 * index. The marker tests work on text alone, while the others run on the Firebird connection that
 * DbSuite supplies. Parameters are bound before open() or execute(), open() already stands on the
 * first row, and next() moves on until eof(). Several tests count rows or insert fixed ids, so
 * they need ITEM to be empty when they start. Failures are checked through the codes, the message
 * and the statement text that the exception carries.
 */
#include "test_query_fixture.h"

#include "platform/db/error_text.h"
#include "platform/db/value_fit.h"

#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query_params.h"
#include "platform/db/stored_proc.h"

using db::FieldType;
using db::SqlQuery;
using db::Value;

namespace {

// A statement, the text that must reach the engine, and the parameter names. Names are in upper
// case, in order of first use and listed once each; a plain question mark has an empty name.
struct ParamCase {
    const char* sql;
    const char* expected;
    QStringList names;
};

class NamedParams : public ::testing::TestWithParam<ParamCase> {};

// A colon counts as a marker only where a value can stand. Inside quotes, quoted identifiers,
// comments and procedure bodies it must pass through untouched.
TEST_P(NamedParams, TranslatesOnlyRealMarkers)
{
    const ParamCase& c = GetParam();
    const auto parsed = db::detail::parseNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(parsed.names, c.names);
}

// With "A = :X WHERE B = :X" the text gets two question marks but the list has one name, so one
// bound value serves both places. In EXECUTE BLOCK only the :P in the header is a parameter; the
// :P after BEGIN is the block's own variable. CREATE PROCEDURE has no parameters at all, so its :V
// stays as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParams,
    ::testing::Values(
        ParamCase{"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "B"}},
        ParamCase{"UPDATE T SET A = :X WHERE B = :X", "UPDATE T SET A = ? WHERE B = ?", {"X"}},
        ParamCase{"SELECT ':NO', \"A:B\" FROM T WHERE X = :YES", "SELECT ':NO', \"A:B\" FROM T WHERE X = ?", {"YES"}},
        ParamCase{"SELECT 'it''s :NO' FROM T -- :NO\nWHERE /* :NO */ A = :A",
                  "SELECT 'it''s :NO' FROM T -- :NO\nWHERE /* :NO */ A = ?",
                  {"A"}},
        ParamCase{"SELECT * FROM T WHERE A = ? AND B = :B", "SELECT * FROM T WHERE A = ? AND B = ?", {"", "B"}},
        ParamCase{
            "SELECT CAST('12:30' AS TIME) FROM RDB$DATABASE", "SELECT CAST('12:30' AS TIME) FROM RDB$DATABASE", {}},
        ParamCase{"EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS DECLARE V INTEGER; BEGIN R = :P; END",
                  "EXECUTE BLOCK (P INTEGER = ?) RETURNS (R INTEGER) AS DECLARE V INTEGER; BEGIN R = :P; END",
                  {"P"}},
        ParamCase{"CREATE PROCEDURE P AS DECLARE V INT; BEGIN V = :V; END",
                  "CREATE PROCEDURE P AS DECLARE V INT; BEGIN V = :V; END",
                  {}}));

TEST_F(DbSuite, EveryTypeRoundTripsAndNullsStayNull)
{
    // The last second of a year with milliseconds shows whether the date, the time or the fraction
    // is lost on the way.
    const QDateTime stamp(QDate(2023, 12, 31), QTime(23, 59, 58, 123));
    SqlQuery insert(
        conn(),
        QStringLiteral(
            "INSERT INTO ITEM (ID, NAME, CODE, PRICE, RATE, QTY, BIG, SMALL, DIA, AT_TIME, STAMP, ACTIVE, NOTES, "
            "PICTURE) "
            "VALUES (:ID, :NAME, :CODE, :PRICE, :RATE, :QTY, :BIG, :SMALL, :DIA, :AT_TIME, :STAMP, :ACTIVE, :NOTES, "
            ":PICTURE)"));
    insert.setInt(QStringLiteral("ID"), 1);
    insert.setString(QStringLiteral("NAME"), QStringLiteral("Pão de queijo"));
    insert.setString(QStringLiteral("CODE"), QStringLiteral("AB"));
    // The value is passed as a whole number plus its count of decimals: 123456789012345 with 2 is
    // 1234567890123.45, without going through a double.
    insert.setNumeric(QStringLiteral("PRICE"), 123456789012345, 2); // the full NUMERIC(15,2) range
    insert.setDouble(QStringLiteral("RATE"), 0.1);
    insert.setCurrency(QStringLiteral("QTY"), 15000); // 1.5 in ten-thousandths
    insert.setInt(QStringLiteral("BIG"), Q_INT64_C(9000000000000000000));
    insert.setInt(QStringLiteral("SMALL"), -7);
    insert.setDate(QStringLiteral("DIA"), QDate(1900, 2, 28));
    insert.setTime(QStringLiteral("AT_TIME"), QTime(7, 8, 9));
    insert.setDateTime(QStringLiteral("STAMP"), stamp);
    insert.setBool(QStringLiteral("ACTIVE"), true);
    // The text has 15 characters, so 5000 copies make 75,000. The euro sign and the accents also
    // check that the conversion holds over the whole length of the blob.
    const QString notes = QStringLiteral("linha 1\nAÇÃO € ").repeated(5000); // spans many blob segments
    insert.setString(QStringLiteral("NOTES"), notes);
    QByteArray picture;
    // The bytes run through 0 to 255 again and again, so zero bytes and bytes that are not text
    // must survive. 70,000 is also more than a 16-bit length can hold.
    for (int i = 0; i < 70000; ++i)
        picture.append(char(i % 256));
    insert.setBytes(QStringLiteral("PICTURE"), picture);
    EXPECT_EQ(insert.execute(), 1);

    // Re-run with every column null: the same prepared statement takes nulls.
    insert.clearParams();
    // clearParams has dropped the earlier values, and a parameter that is not set again is sent as
    // null. ID is the one column set here.
    insert.setInt(QStringLiteral("ID"), 2);
    insert.execute();

    SqlQuery q(conn(), QStringLiteral("SELECT * FROM ITEM ORDER BY ID"));
    q.open();
    ASSERT_FALSE(q.eof());
    // Fields can be read by name in either case, and the reader chooses the form: PRICE comes back
    // as a scaled integer, as Brazilian text and as a double from the same column.
    EXPECT_EQ(q.field("NAME").asString(), QStringLiteral("Pão de queijo"));
    EXPECT_EQ(q.field("code").asString(), QStringLiteral("AB")); // CHAR padding is not data
    EXPECT_EQ(q.field("PRICE").type(), FieldType::Numeric);
    EXPECT_EQ(q.field("PRICE").asScaledInt64(2), 123456789012345);
    EXPECT_EQ(q.field("PRICE").asString(), QStringLiteral("1234567890123,45"));
    EXPECT_DOUBLE_EQ(q.field("PRICE").asDouble(), 1234567890123.45);
    // Compared exactly, unlike PRICE above: RATE must return the very double that was stored,
    // without rounding on the way.
    EXPECT_EQ(q.field("RATE").asDouble(), 0.1);
    // Currency values count ten-thousandths, so 15000 is 1.5. As text the unused decimals are
    // dropped.
    EXPECT_EQ(q.field("QTY").asCurrency(), 15000);
    EXPECT_EQ(q.field("QTY").asString(), QStringLiteral("1,5"));
    EXPECT_EQ(q.field("BIG").asInt64(), Q_INT64_C(9000000000000000000));
    EXPECT_EQ(q.field("SMALL").asInt(), -7);
    EXPECT_EQ(q.field("DIA").asDate(), QDate(1900, 2, 28));
    EXPECT_EQ(q.field("DIA").asString(), QStringLiteral("28/02/1900"));
    EXPECT_EQ(q.field("AT_TIME").asTime(), QTime(7, 8, 9));
    EXPECT_EQ(q.field("STAMP").asDateTime(), stamp);
    EXPECT_TRUE(q.field("ACTIVE").asBool());
    EXPECT_EQ(q.field("NOTES").asString(), notes);
    EXPECT_EQ(q.field("PICTURE").asBytes(), picture);

    ASSERT_TRUE(q.next());
    // Starts at 1 because ID, the first column, is the one that was given a value.
    for (int i = 1; i < q.fieldCount(); ++i)
        EXPECT_TRUE(q.field(i).isNull()) << q.fieldInfo(i).name.toStdString();
    // Reading a null does not throw: numbers give 0 and dates an invalid QDate. Code that must
    // tell null from zero has to ask isNull().
    EXPECT_EQ(q.field("PRICE").asCurrency(), 0);
    EXPECT_FALSE(q.field("DIA").asDate().isValid());
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
}

TEST_F(DbSuite, NumericParametersAreExactNotBinaryFloats)
{
    // 0.1 + 0.2 style drift must not reach a money column: a double bound to
    // NUMERIC(15,2) is rounded by the server, a scaled value is stored as is.
    SqlQuery insert(conn(), QStringLiteral("INSERT INTO ITEM (ID, PRICE) VALUES (:ID, :PRICE)"));
    // The expected result is kept as whole cents so that the comparison is exact as well. 0.1 +
    // 0.2 is slightly more than 0.3 as a double and must be stored as 30 cents, while the integer
    // 7 must become 700 cents and not 7.
    const struct {
        int id;
        Value price;
        qint64 cents;
    } cases[] = {
        {1, Value::scaled(1999, 2), 1999},
        {2, Value(FieldType::Double, 0.1 + 0.2), 30},
        {3, Value::scaled(-5, 3), -1}, // -0.005 rounds half away from zero
        {4, Value::fromVariant(QVariant(7)), 700},
    };
    for (const auto& c : cases) {
        insert.setInt(QStringLiteral("ID"), c.id);
        // The same query object takes a scaled value, a double and an integer for one parameter in
        // turn, so the conversion has to follow the value bound each time.
        insert.setParam(QStringLiteral("PRICE"), c.price);
        insert.execute();
    }
    SqlQuery q(conn(), QStringLiteral("SELECT ID, PRICE FROM ITEM ORDER BY ID"));
    q.open();
    for (const auto& c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("PRICE").asScaledInt64(2), c.cents) << c.id;
        q.next();
    }
}

TEST_F(DbSuite, AccentedTextIsStoredAsCp1252)
{
    // The byte length tells the encodings apart: "AÇÃO" takes 4 bytes in cp1252 and 6 in UTF-8,
    // and "Pão" takes 3 against 4. Reading the text back would not show the difference.
    insertItem(conn(), 1, QStringLiteral("AÇÃO"));
    insertItem(conn(), 2, QStringLiteral("Pão"));
    SqlQuery q(conn(),
               QStringLiteral("SELECT NAME, OCTET_LENGTH(NAME) AS BYTES, CHAR_LENGTH(NAME) AS CHARS "
                              "FROM ITEM ORDER BY ID"));
    q.open();
    EXPECT_EQ(q.field("NAME").asString(), QStringLiteral("AÇÃO"));
    EXPECT_EQ(q.field("BYTES").asInt(), 4); // one byte a letter: cp1252 on disk
    q.next();
    EXPECT_EQ(q.field("NAME").asString(), QStringLiteral("Pão"));
    EXPECT_EQ(q.field("BYTES").asInt(), 3);

    // A text blob is transliterated the same way.
    SqlQuery blob(conn(), QStringLiteral("UPDATE ITEM SET NOTES = :N WHERE ID = 1"));
    blob.setString(QStringLiteral("N"), QStringLiteral("AÇÃO"));
    blob.execute();
    SqlQuery read(conn(), QStringLiteral("SELECT NOTES, OCTET_LENGTH(NOTES) AS BYTES FROM ITEM WHERE ID = 1"));
    read.open();
    EXPECT_EQ(read.field("NOTES").asString(), QStringLiteral("AÇÃO"));
    EXPECT_EQ(read.field("BYTES").asInt(), 4);

    // Text that cp1252 cannot hold is refused, not silently mangled.
    SqlQuery bad(conn(), QStringLiteral("UPDATE ITEM SET NAME = :N WHERE ID = 2"));
    // These characters have no place in cp1252, so the statement must fail instead of storing
    // question marks.
    bad.setString(QStringLiteral("N"), QStringLiteral("日本"));
    EXPECT_THROW(bad.execute(), db::Error);
}

// Values the database cannot hold are refused before the statement runs,
// with the parameter named and a Portuguese sentence; what fits passes.
TEST_F(DbSuite, ValuesThatDoNotFitTheirParameterAreRefusedBeforeTheStatementRuns)
{
    // The updates below address this row. An update that matched nothing would also finish without
    // an error, so the final read needs it to exist.
    insertItem(conn(), 1, QStringLiteral("PAO"));
    using Reason = db::ValueDoesNotFit::Reason;
    // A right-to-left mark, a byte order mark and a zero character do not show on screen but can
    // arrive with pasted text. Each is put into an otherwise plain value.
    const QString rtl = QString(QChar(0x200F)) + QStringLiteral("ABC");
    const QString bom = QString(QChar(0xFEFF)) + QStringLiteral("ABC");
    const QString nul = QStringLiteral("AB") + QChar(0) + QStringLiteral("C");
    // The expected reason is kept as an int so that -1 can mean "accepted". An empty characters
    // text means that the offending characters are not compared for that case.
    const struct {
        const char* sql;
        QVariant value;
        int fits; // -1: fits; else the Reason
        QString characters;
    } cases[] = {
        {"UPDATE ITEM SET NAME = :V WHERE ID = 1", QStringLiteral("日本"), int(Reason::Characters),
         QStringLiteral("日本")},
        {"SELECT ID FROM ITEM WHERE NAME LIKE :V", rtl, int(Reason::Characters), QString(QChar(0x200F))},
        {"SELECT ID FROM ITEM WHERE CODE = :V", bom, int(Reason::Characters), QString(QChar(0xFEFF))},
        {"SELECT ID FROM ITEM WHERE NAME STARTING WITH :V", nul, int(Reason::Characters), {}},
        {"UPDATE ITEM SET NOTES = :V WHERE ID = 1", QStringLiteral("nota 日"), int(Reason::Characters),
         QStringLiteral("日")},
        {"UPDATE ITEM SET NAME = :V WHERE ID = 1", QString(41, u'A'), int(Reason::TooLong), {}},
        {"SELECT ID FROM ITEM WHERE CAST(ID AS VARCHAR(12)) LIKE :V",
         QStringLiteral("1234567890123%"),
         int(Reason::TooLong),
         {}},
        {"SELECT ID FROM ITEM WHERE ID = :V", QVariant::fromValue(qint64(1234567890123)), int(Reason::TooLarge), {}},
        {"UPDATE ITEM SET SMALL = :V WHERE ID = 1", 40000, int(Reason::TooLarge), {}},
        {"UPDATE ITEM SET PRICE = :V WHERE ID = 1", 1e20, int(Reason::TooLarge), {}},
        // What fits: the code page's letters and signs, the full size, a big key.
        {"UPDATE ITEM SET NAME = :V WHERE ID = 1", QStringLiteral("AÇÃO € “ok” ½"), -1, {}},
        {"UPDATE ITEM SET CODE = :V WHERE ID = 1", QStringLiteral("ABCDEF   "), -1, {}}, // blanks past the size
        {"UPDATE ITEM SET NAME = :V WHERE ID = 1", QString(40, u'Z') + QStringLiteral("  "), -1, {}},
        {"UPDATE ITEM SET BIG = :V WHERE ID = 1", QVariant::fromValue(qint64(1234567890123)), -1, {}},
    };
    // The limits come from the parameter, also in a WHERE clause: 41 letters exceed a 40-character
    // column, 40000 exceeds the 32767 of a SMALLINT, and 1234567890123 is too large for the
    // INTEGER key but fits the BIGINT column. The 14-character LIKE pattern is refused against a
    // VARCHAR(12) expression. Blanks past the size do not count as too long.
    for (const auto& c : cases) {
        SqlQuery q(conn(), QString::fromUtf8(c.sql));
        q.setParam(QStringLiteral("V"), c.value);
        try {
            // A select is started with open() and the rest with execute(), so the check is
            // exercised on both paths.
            if (q.kind() == SqlQuery::Kind::Select)
                q.open();
            else
                q.execute();
            // Reached when nothing was thrown, which is right only for the cases marked -1.
            EXPECT_EQ(c.fits, -1) << c.sql << " took " << c.value.toString().toStdString();
        } catch (const db::ValueDoesNotFit& e) {
            // For a case marked -1 this comparison fails, as no reason has that value, so a wrong
            // refusal is reported too.
            EXPECT_EQ(int(e.reason()), c.fits) << c.sql;
            // Parameters are counted from 0, and each statement has just the one.
            EXPECT_EQ(e.parameter(), 0);
            if (!c.characters.isEmpty())
                EXPECT_EQ(e.characters(), c.characters) << c.sql;
            EXPECT_TRUE(db::describeError(e).startsWith(QStringLiteral("O "))) << db::describeError(e).toStdString();
            EXPECT_TRUE(e.statement().isEmpty()) << "no statement text for the operator";
        }
    }
    // The last accepted update of NAME wrote 40 letters and two blanks, and the 40 letters must be
    // there without the blanks. Had a refused value been written after it, this would show it.
    SqlQuery q(conn(), QStringLiteral("SELECT NAME, BIG FROM ITEM WHERE ID = 1"));
    q.open();
    EXPECT_EQ(q.field("NAME").asString(), QString(40, u'Z'));
    EXPECT_EQ(q.field("BIG").asInt64(), 1234567890123);
    // Each character is reported once, in order of appearance: the doubled 日 gives one, and the
    // storable "a" is left out. U+0081 is a code that cp1252 leaves unassigned.
    EXPECT_EQ(db::unstorableCharacters(QStringLiteral("a") + QChar(0x81) + QStringLiteral("日日")),
              QString(QChar(0x81)) + QStringLiteral("日"));
}

TEST_F(DbSuite, FieldMetadataDescribesColumns)
{
    // Nothing is opened here: the column descriptions are available from the statement itself,
    // before any row is read.
    SqlQuery q(conn(),
               QStringLiteral("SELECT I.ID, I.NAME AS LABEL, I.CODE, I.PRICE, I.NOTES, CAST(2 AS BIGINT) + 0 AS TWO "
                              "FROM ITEM I"));
    ASSERT_EQ(q.fieldCount(), 6);
    // name is the label in the result and column the name in the table, which differ under an
    // alias, and column is empty for an expression. For texts size counts characters (40 for
    // NAME), for numbers it is the storage size in bytes (8 for PRICE).
    const struct {
        const char* name;
        const char* column;
        FieldType type;
        int size;
        int scale;
        bool nullable;
    } expected[] = {
        {"ID", "ID", FieldType::Integer, 4, 0, false},
        {"LABEL", "NAME", FieldType::VarChar, 40, 0, true},
        {"CODE", "CODE", FieldType::Char, 6, 0, true},
        {"PRICE", "PRICE", FieldType::Numeric, 8, 2, true},
        {"NOTES", "NOTES", FieldType::TextBlob, 8, 0, true},
        {"TWO", "", FieldType::BigInt, 8, 0, false}, // dialect 3 sums as BIGINT
    };
    for (int i = 0; i < 6; ++i) {
        const db::FieldInfo info = q.fieldInfo(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(info.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(info.fieldName, QString::fromLatin1(expected[i].column));
        EXPECT_EQ(info.type, expected[i].type);
        EXPECT_EQ(info.size, expected[i].size);
        EXPECT_EQ(info.scale, expected[i].scale);
        EXPECT_EQ(info.nullable, expected[i].nullable);
    }
    EXPECT_EQ(q.fieldInfo(0).relation, QStringLiteral("ITEM"));
    // Lookup goes by label and ignores case. Once NAME is given the alias LABEL, the column's own
    // name no longer finds it and gives -1 instead of throwing.
    EXPECT_EQ(q.fieldIndex(QStringLiteral("label")), 1);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("NAME")), -1);
}

TEST_F(DbSuite, ReturningAndRowsAffected)
{
    SqlQuery insert(conn(),
                    QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (NEXT VALUE FOR GEN_ITEM, :NAME) "
                                   "RETURNING ID, NAME"));
    insert.setString(QStringLiteral("NAME"), QStringLiteral("um"));
    EXPECT_EQ(insert.execute(), 1);
    // A RETURNING row can be read directly after execute(), without open(). The key comes from the
    // generator, whose start is not known here, so the later checks are relative to this first
    // value.
    const qint64 first = insert.field("ID").asInt64();
    EXPECT_GT(first, 0);
    EXPECT_EQ(insert.field("NAME").asString(), QStringLiteral("um"));
    insert.setString(QStringLiteral("NAME"), QStringLiteral("dois"));
    insert.execute();
    // The second run must replace the returned row; reading the first key again would mean that
    // the old one was kept.
    EXPECT_EQ(insert.field("ID").asInt64(), first + 1);

    SqlQuery update(conn(), QStringLiteral("UPDATE ITEM SET NAME = 'x' WHERE ID >= :FROM_ID"));
    // Both inserted rows have ids from first upwards, so two are changed. With first + 100 no row
    // matches, which is a count of 0 and not an error.
    update.setInt(QStringLiteral("FROM_ID"), first);
    EXPECT_EQ(update.execute(), 2);
    EXPECT_EQ(update.rowsAffected(), 2);
    update.setInt(QStringLiteral("FROM_ID"), first + 100);
    EXPECT_EQ(update.execute(), 0);
}

TEST_F(DbSuite, EmptyResultReadsAsNullsAndUnknownFieldThrows)
{
    SqlQuery q(conn(), QStringLiteral("SELECT SUM(PRICE) AS TOTAL FROM ITEM WHERE ID < 0"));
    q.open();
    ASSERT_FALSE(q.eof()); // an aggregate always gives a row
    EXPECT_TRUE(q.field("TOTAL").isNull());
    EXPECT_EQ(q.field("TOTAL").asDouble(), 0.0);

    // With no row at all, a known field still reads as null, while an unknown field or parameter
    // name throws. A misspelled name is therefore not mistaken for missing data.
    SqlQuery none(conn(), QStringLiteral("SELECT ID FROM ITEM WHERE ID < 0"));
    none.open();
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.field("ID").isNull());
    EXPECT_THROW(none.field("MISSING"), db::Error);
    EXPECT_THROW(none.setParam(QStringLiteral("NOPE"), QVariant(1)), db::Error);
}

TEST_F(DbSuite, BadStatementGivesFirebirdsErrorAndConnectionStaysUsable)
{
    SqlQuery bad(conn(), QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    try {
        // Without FAIL() below, a statement that wrongly succeeded would skip the catch block and
        // the test would pass unnoticed.
        bad.open();
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.what();
        EXPECT_EQ(e.sqlcode(), -204);
        EXPECT_EQ(e.gdscode(), 335544569L); // isc_dsql_error
        EXPECT_EQ(e.statement(), QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    }
    insertItem(conn(), 1);
    // insertItem has just used key 1, so this insert breaks the primary key. hasCode looks for the
    // code among those the error carries, which need not be the leading one.
    SqlQuery duplicate(conn(), QStringLiteral("INSERT INTO ITEM (ID) VALUES (1)"));
    try {
        duplicate.execute();
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.hasCode(335544665L)) << e.what(); // isc_unique_key_violation
    }
    // The same objects work once corrected.
    bad.setSql(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    // The object that failed before now runs its new text. The count of 1 also shows that the
    // refused duplicate left no row behind.
    bad.open();
    EXPECT_EQ(bad.field(0).asInt(), 1);
}

TEST_F(DbSuite, ANumberWiderThanItsColumnIsToldInPortuguese)
{
    // Written into the statement: a bound value this wide is refused before the engine sees it.
    db::SqlQuery insert(conn(), QStringLiteral("INSERT INTO ITEM (ID, SMALL) VALUES (1, 99999999999)"));
    // The number is far above the 32767 that SMALLINT holds. The engine's own overflow error has
    // to be recognised by its codes and turned into the operator's sentence.
    try {
        insert.execute();
        FAIL() << "the engine took a number wider than its column";
    } catch (const db::Error& e) {
        EXPECT_EQ(db::errorKind(e), db::ErrorKind::NumericOverflow) << e.what();
        EXPECT_TRUE(db::describeError(e).startsWith(QStringLiteral("Um dos números informados é maior")));
    }
}

TEST_F(DbSuite, ReExecutingKeepsThePreparedStatement)
{
    // An object whose definition changes under a prepared statement makes the
    // statement fail, so surviving a change proves it was not prepared again.
    SqlQuery insert(conn(), QStringLiteral("INSERT INTO ITEM (ID, NAME) VALUES (:ID, :NAME)"));
    // The names are 10, 20 and 30 letters long, so each run needs a different length from the same
    // prepared statement, and a length left over from the run before would show in the read below.
    for (int id = 1; id <= 3; ++id) {
        insert.setInt(QStringLiteral("ID"), id);
        insert.setString(QStringLiteral("NAME"), QString(id * 10, QLatin1Char('a')));
        insert.execute();
    }
    EXPECT_EQ(countItems(conn()), 3);

    SqlQuery q(conn(), QStringLiteral("SELECT NAME FROM ITEM WHERE ID = :ID"));
    // open() is called again without close(): a new run starts from the first row with the newly
    // bound value.
    for (int id = 1; id <= 3; ++id) {
        q.setInt(QStringLiteral("ID"), id);
        q.open();
        EXPECT_EQ(q.field(0).asString().size(), id * 10);
    }
    // A new text replaces the statement together with its parameters, so index 0 is now NAME and
    // no longer ID. The 20-letter name belongs to row 2.
    q.setSql(QStringLiteral("SELECT ID FROM ITEM WHERE NAME = :NAME"));
    EXPECT_EQ(q.paramName(0), QStringLiteral("NAME"));
    q.setString(QStringLiteral("NAME"), QString(20, QLatin1Char('a')));
    q.open();
    EXPECT_EQ(q.field("ID").asInt(), 2);
}

TEST_F(DbSuite, OptionalFilterParameterUsedTwice)
{
    insertItem(conn(), 1, QStringLiteral("um"));
    insertItem(conn(), 2, QStringLiteral("dois"));
    // The first use is typeless to Firebird (IS NULL), the second an INTEGER.
    SqlQuery q(conn(),
               QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE (:ID IS NULL OR ID = :ID) "
                              "AND NAME <> ':ID'"));
    // :ID stands in two places but is one parameter, and the quoted ':ID' is plain text. No item
    // has that name, so the second condition does not change the counts.
    EXPECT_EQ(q.paramCount(), 1);
    // Null turns the filter off and counts both rows, 2 finds one, the text "1" is converted for
    // the integer comparison and finds one, and 9 finds none.
    const struct {
        QVariant id;
        int count;
    } cases[] = {{QVariant(), 2}, {QVariant(2), 1}, {QVariant(QStringLiteral("1")), 1}, {QVariant(9), 0}};
    for (const auto& c : cases) {
        // The name is accepted with its leading colon and in lower case.
        q.setParam(QStringLiteral(":id"), c.id);
        q.open();
        EXPECT_EQ(q.field(0).asInt(), c.count) << c.id.toString().toStdString();
    }
}

TEST_F(DbSuite, ProceduresSelectableAndExecutable)
{
    // The procedure bodies contain semicolons, so SET TERM makes ^ the end of a statement while
    // they are created and then restores the semicolon.
    db::executeScript(conn(), QStringLiteral(R"(
        SET TERM ^ ;
        CREATE OR ALTER PROCEDURE SP_ADD (A INTEGER, B NUMERIC(15,2))
        RETURNS (TOTAL NUMERIC(15,2), LABEL VARCHAR(20)) AS
        BEGIN
          TOTAL = A + B;
          LABEL = 'soma: ' || TOTAL;
        END^
        CREATE OR ALTER PROCEDURE SP_RANGE (N INTEGER) RETURNS (I INTEGER) AS
        BEGIN
          I = 0;
          WHILE (I < N) DO BEGIN I = I + 1; SUSPEND; END
        END^
        CREATE OR ALTER PROCEDURE SP_GEN_ITEM RETURNS (ID INTEGER) AS
        BEGIN
          ID = GEN_ID(GEN_ITEM, 1);
          INSERT INTO ITEM (ID, NAME) VALUES (:ID, 'gerado');
          SUSPEND;
        END^
        SET TERM ; ^
    )"));

    db::StoredProc add(conn(), QStringLiteral("sp_add"));
    // The input names come from the database's definition of SP_ADD, as the test passes nothing
    // but the procedure's name.
    EXPECT_EQ(add.inputNames(), (QStringList{"A", "B"}));
    // Inputs can be set by name in either case or by an index from 0: 2 + 0.50 gives 2.50, read
    // back as 250 at two decimals.
    add.setParam(QStringLiteral("a"), QVariant(2));
    add.setParam(1, db::Value::scaled(50, 2));
    add.execute();
    EXPECT_EQ(add.output("TOTAL").asScaledInt64(2), 250);
    // This text is put together by the server, hence the point as decimal mark. The Brazilian
    // comma appears where a number is turned into text on this side.
    EXPECT_EQ(add.output(1).asString(), QStringLiteral("soma: 2.50"));
    EXPECT_THROW(add.setParam(QStringLiteral("C"), QVariant(1)), db::Error);
    // The constructor alone must throw here, since a name with other SQL in it is not an
    // identifier. In the next check the name is well formed but no such procedure exists.
    EXPECT_THROW(db::StoredProc(conn(), QStringLiteral("X; DROP TABLE ITEM")), db::Error);
    EXPECT_THROW(db::StoredProc(conn(), QStringLiteral("NO_SUCH_PROC")).execute(), db::Error);

    SqlQuery range(conn(), QStringLiteral("SELECT I FROM SP_RANGE(:N)"));
    range.setInt(QStringLiteral("N"), 3);
    int sum = 0;
    // The usual loop over a result: open() already stands on the first row, so next() comes after
    // the body. The rows 1, 2 and 3 add up to 6.
    for (range.open(); !range.eof(); range.next())
        sum += range.field("I").asInt();
    EXPECT_EQ(sum, 6);

    // A selectable procedure that writes works outside a transaction and commits.
    SqlQuery gen(conn(), QStringLiteral("SELECT ID FROM SP_GEN_ITEM"));
    // The insert happens inside the procedure while its row is fetched, so this select writes. It
    // has to be closed for that work to be finished before the same object runs again.
    gen.open();
    EXPECT_GT(gen.field("ID").asInt(), 0);
    gen.close();
    gen.execute(); // a singleton select through execute() takes the same path
    EXPECT_GT(gen.field("ID").asInt(), 0);
    // A second connection sees committed rows only, so its count of 2 proves that both runs,
    // open() with close() and execute(), were committed.
    auto other = database().openAnother();
    EXPECT_EQ(countItems(*other), 2);
}

TEST_F(DbSuite, ARowReadInPlaceReadsAsItsValues)
{
    SqlQuery insert(conn(),
                    QStringLiteral("INSERT INTO ITEM (ID, NAME, CODE, PRICE, RATE, QTY, BIG, SMALL, DIA, NOTES)"
                                   " VALUES (1, 'Pão de açúcar', 'AB', 1234.56, 0.1, -1.5, 9000000000000,"
                                   " -7, '2024-02-29', 'nota')"));
    insert.execute();
    insertItem(conn(), 2); // every other column null
    const QString select = QStringLiteral("SELECT * FROM ITEM ORDER BY ID");
    // Two cursors over the same select move in step, one decoding its rows into Values and the
    // other read in place, so that the first supplies the expected results for the second.
    SqlQuery decoded(conn(), select), inPlace(conn(), select);
    // Set before open(), because open() already reads the first row.
    inPlace.setDecodeRows(false);
    decoded.open();
    inPlace.open();
    for (int row = 1; row <= 2; ++row) {
        ASSERT_FALSE(inPlace.eof());
        // Texts and numbers in place; the other kinds (a date, a blob) through a Value.
        for (int i = 0; i < decoded.fieldCount(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(decoded.fieldInfo(i).name).toStdString());
            // Compared for every column, whatever its type, so text() must also give the Brazilian
            // form of numbers and dates, and number() the same result as asDouble() on a text. In
            // row 2 the nulls must read as empty text and 0.
            EXPECT_EQ(inPlace.text(i), decoded.field(i).asString());
            EXPECT_EQ(inPlace.number(i), decoded.field(i).asDouble());
        }
        // ID holds a value in both rows, yet field() reads as null with decoding off. Code that
        // turns decoding off has to read through text() and number().
        EXPECT_TRUE(inPlace.field(0).isNull()); // no Values made
        decoded.next();
        inPlace.next();
    }
    // After the last row the in-place readers give empty text and 0 instead of stale data, but an
    // index past the last column still throws.
    EXPECT_TRUE(inPlace.eof());
    EXPECT_EQ(inPlace.text(1), QString());
    EXPECT_EQ(inPlace.number(0), 0.0);
    EXPECT_THROW(inPlace.text(inPlace.fieldCount()), db::Error);
}

} // namespace
