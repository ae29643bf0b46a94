// How a client dataset keeps what it read and what it writes: every column
// type reads back as a plain query gives it, blobs come when asked (and at once
// inside a transaction), a schema change reaches new datasets, and rows of
// different shapes applied together each get their own statement.

#include "platform/db/client_dataset.h"
#include "platform/db/dataset_error.h"
#include "platform/db/error.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class DataSetStorage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("client-dataset-storage"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT,
                    PRECO NUMERIC(15,2), QTD NUMERIC(15,3), TAXA NUMERIC(4,1), REAL_ FLOAT, DUPLO DOUBLE PRECISION,
                    SIGLA CHAR(4), NOME VARCHAR(40), BRUTO CHAR(3) CHARACTER SET OCTETS,
                    DIA DATE, HORA TIME, MOMENTO TIMESTAMP, ATIVO BOOLEAN,
                    OBS BLOB SUB_TYPE TEXT, FOTO BLOB SUB_TYPE BINARY);
                INSERT INTO TIPOS VALUES (1, -7, 9000000000, 1234.56, 0.125, -2.5, 1.5, 3.25, 'AB', 'Ação çé',
                    x'00FF20', '2026-02-28', '13:45:10.1234', '2026-03-01 08:09:10.5', TRUE,
                    'Observação longa', x'0102030405');
                INSERT INTO TIPOS (ID, SIGLA, NOME) VALUES (2, '', '');
                INSERT INTO TIPOS (ID) VALUES (3);
                CREATE SEQUENCE GEN_PED;
                CREATE TABLE PED (AUTOCOD INTEGER NOT NULL PRIMARY KEY, CLIENTE VARCHAR(20), OBS VARCHAR(20),
                                  TOTAL NUMERIC(15,2) DEFAULT 7);
                CREATE TABLE LOG_ (N INTEGER);
                CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, PROD INTEGER, QT NUMERIC(15,3),
                                    PESO DOUBLE PRECISION);
                INSERT INTO ITENS VALUES (1, 7, 1.5, 2.25);
                INSERT INTO ITENS VALUES (2, 8, 2, 1);
                INSERT INTO ITENS VALUES (3, 7, NULL, 3.5);
                INSERT INTO ITENS VALUES (4, NULL, 4, 4);
                INSERT INTO ITENS VALUES (5, 7, 0.125, NULL);
                SET TERM ^ ;
                CREATE PROCEDURE GRAVA RETURNS (N INTEGER, TEXTO BLOB SUB_TYPE TEXT) AS
                BEGIN INSERT INTO LOG_ VALUES (1); N = 1; TEXTO = 'gravado'; SUSPEND; END^
                CREATE TRIGGER PED_BI FOR PED BEFORE INSERT AS
                BEGIN IF (NEW.AUTOCOD IS NULL) THEN NEW.AUTOCOD = NEXT VALUE FOR GEN_PED; END^
                SET TERM ; ^
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    static db::Connection& conn() { return db_->connection(); }
    static int exec(const QString& sql)
    {
        db::SqlQuery q(conn(), sql);
        return q.execute();
    }
    static std::unique_ptr<db::ClientDataSet> dataSet(const QString& sql)
    {
        auto ds = std::make_unique<db::ClientDataSet>();
        ds->setConnection(&conn());
        ds->setCommandText(sql);
        return ds;
    }

    static std::unique_ptr<qn::test::TempDatabase> db_;
};

std::unique_ptr<qn::test::TempDatabase> DataSetStorage::db_;

TEST_F(DataSetStorage, EveryColumnTypeReadsBackAsAQueryGivesIt)
{
    const QString sql = QStringLiteral("SELECT * FROM TIPOS ORDER BY ID");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside");
        std::unique_ptr<db::Transaction> t;
        if (inTransaction)
            t = std::make_unique<db::Transaction>(conn());
        auto ds = dataSet(sql);
        ds->open();
        db::SqlQuery q(conn(), sql);
        int row = 0;
        for (q.open(); !q.eof(); q.next(), ++row) {
            ASSERT_LT(row, ds->rowCount());
            for (int i = 0; i < q.fieldCount(); ++i) {
                const db::Value& want = q.field(i);
                const QVariant have = ds->storedValueAt(row, i);
                SCOPED_TRACE(q.fieldInfo(i).name.toStdString());
                EXPECT_EQ(have.isValid(), !want.isNull());
                if (!want.isNull())
                    EXPECT_EQ(have, want.raw());
            }
        }
        EXPECT_EQ(row, ds->rowCount());
        // The same values through the fields, and once more after an edit.
        ds->first();
        EXPECT_EQ(ds->fieldByName(QStringLiteral("SIGLA"))->asString(), QStringLiteral("AB"));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ação çé"));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("BRUTO"))->value().toByteArray(), QByteArray("\x00\xff\x20", 3));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("OBS"))->asString(), QStringLiteral("Observação longa"));
        ds->edit();
        ds->fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("Outro"));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("FOTO"))->value().toByteArray(), QByteArray("\x01\x02\x03\x04\x05"));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("MOMENTO"))->asDateTime(),
                  QDateTime(QDate(2026, 3, 1), QTime(8, 9, 10, 500)));
        ds->cancel();
    }
}

TEST_F(DataSetStorage, RepeatedAndChangingTimestampsEachReadBackAsStored)
{
    // Stamps repeat, change by a tenth of a millisecond, return to an earlier
    // one and pass through a null: each row reads its own.
    const QString sql = QStringLiteral(
        "SELECT CAST(S AS TIMESTAMP) FROM (SELECT '2026-03-01 08:09:10.5' AS S, 1 AS N FROM RDB$DATABASE "
        "UNION ALL SELECT '2026-03-01 08:09:10.5', 2 FROM RDB$DATABASE "
        "UNION ALL SELECT '2026-03-01 08:09:10.5001', 3 FROM RDB$DATABASE "
        "UNION ALL SELECT '2026-03-01 09:00:00', 4 FROM RDB$DATABASE "
        "UNION ALL SELECT '2026-03-02 09:00:00', 5 FROM RDB$DATABASE "
        "UNION ALL SELECT NULL, 6 FROM RDB$DATABASE "
        "UNION ALL SELECT '2026-03-01 08:09:10.5', 7 FROM RDB$DATABASE "
        "UNION ALL SELECT '1858-11-17 00:00:00', 8 FROM RDB$DATABASE) ORDER BY N");
    const QDateTime first(QDate(2026, 3, 1), QTime(8, 9, 10, 500));
    const QList<QDateTime> expected{first,
                                    first,
                                    first,
                                    QDateTime(QDate(2026, 3, 1), QTime(9, 0)),
                                    QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                                    QDateTime(),
                                    first,
                                    QDateTime(QDate(1858, 11, 17), QTime(0, 0))};
    db::SqlQuery q(conn(), sql);
    q.open();
    QList<QDateTime> read;
    for (; !q.eof(); q.next())
        read << (q.field(0).isNull() ? QDateTime() : q.field(0).asDateTime());
    EXPECT_EQ(read, expected);
    auto ds = dataSet(sql);
    ds->open();
    read.clear();
    for (ds->first(); !ds->eof(); ds->next())
        read << ds->field(0)->asDateTime();
    EXPECT_EQ(read, expected);
}

TEST_F(DataSetStorage, TextsBoundAsParametersReadBackAsSent)
{
    // One, two and three bytes a character in UTF-8, and the longest that fits.
    const QList<QString> texts{QStringLiteral("Entrada 1"), QStringLiteral("Ação çé"), QStringLiteral("€ 5,00…"),
                               QString(40, QChar(0x20AC)), QString()};
    db::SqlQuery q(conn(), QStringLiteral("SELECT CAST(? AS VARCHAR(40)) FROM RDB$DATABASE"));
    for (const QString& text : texts) {
        q.setParam(0, text);
        q.open();
        EXPECT_EQ(q.field(0).asString(), text);
        q.close();
    }
}

TEST_F(DataSetStorage, BlobsReadInsideATransactionStayReadableAfterItEnds)
{
    // A blob made by the statement lives only as long as the transaction that read it.
    std::unique_ptr<db::ClientDataSet> ds;
    std::unique_ptr<db::ClientDataSet> table;
    {
        db::Transaction t(conn());
        ds = dataSet(QStringLiteral("SELECT ID, CAST(NOME || ' fim' AS BLOB SUB_TYPE TEXT) AS TEXTO FROM TIPOS "
                                    "ORDER BY ID"));
        ds->open();
        table = dataSet(QStringLiteral("SELECT ID, OBS FROM TIPOS ORDER BY ID"));
        table->open();
        t.commit();
    }
    EXPECT_EQ(ds->fieldByName(QStringLiteral("TEXTO"))->asString(), QStringLiteral("Ação çé fim"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("OBS"))->asString(), QStringLiteral("Observação longa"));

    // Outside a transaction an expression's blob is read with its row as well.
    auto outside =
        dataSet(QStringLiteral("SELECT ID, CAST(NOME AS BLOB SUB_TYPE TEXT) AS TEXTO FROM TIPOS ORDER BY ID"));
    outside->open();
    EXPECT_EQ(outside->fieldByName(QStringLiteral("TEXTO"))->asString(), QStringLiteral("Ação çé"));

    // A procedure that writes runs in a transaction of its own, over when its rows are read.
    auto written = dataSet(QStringLiteral("SELECT * FROM GRAVA"));
    written->open();
    EXPECT_EQ(written->fieldByName(QStringLiteral("TEXTO"))->asString(), QStringLiteral("gravado"));
}

TEST_F(DataSetStorage, ASchemaChangeReachesTheNextDataSet)
{
    auto before = dataSet(QStringLiteral("SELECT * FROM PED"));
    before->open();
    EXPECT_EQ(before->fieldCount(), 4);
    before.reset();

    exec(QStringLiteral("ALTER TABLE PED ADD EXTRA VARCHAR(10)"));
    auto after = dataSet(QStringLiteral("SELECT * FROM PED"));
    after->open();
    ASSERT_EQ(after->fieldCount(), 5);
    after->append();
    after->fieldByName(QStringLiteral("EXTRA"))->setValue(QStringLiteral("novo"));
    after->post();
    EXPECT_EQ(after->applyUpdates(0), 0);
    db::SqlQuery q(conn(), QStringLiteral("SELECT EXTRA FROM PED"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("novo"));
    exec(QStringLiteral("DELETE FROM PED"));
    exec(QStringLiteral("ALTER TABLE PED DROP EXTRA"));
}

TEST_F(DataSetStorage, RowsStayReadableAfterTheirStatementIsGoneWithItsLayout)
{
    // Rows are decoded by the layout of the statement that read them; the
    // statement goes back to the connection when its dataset leaves it, and a
    // schema change frees the kept ones while the rows may still be shown.
    exec(QStringLiteral("INSERT INTO PED (CLIENTE, OBS) VALUES ('Ana', NULL)"));
    const QString sql = QStringLiteral("SELECT * FROM PED");
    auto held = dataSet(sql);
    held->open();
    held->setCommandText(QStringLiteral("SELECT * FROM PED WHERE 1 = 0"));
    auto taker = dataSet(sql); // takes the kept statement
    taker->open();
    taker.reset();
    exec(QStringLiteral("ALTER TABLE PED ADD EXTRA VARCHAR(10)"));
    auto after = dataSet(sql);
    after->open();
    EXPECT_EQ(after->fieldCount(), 5);

    ASSERT_EQ(held->rowCount(), 1);
    EXPECT_EQ(held->fieldByName(QStringLiteral("CLIENTE"))->asString(), QStringLiteral("Ana"));
    EXPECT_TRUE(held->fieldByName(QStringLiteral("OBS"))->isNull());
    EXPECT_EQ(held->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 7.0);
    held.reset();
    after.reset();
    exec(QStringLiteral("DELETE FROM PED"));
    exec(QStringLiteral("ALTER TABLE PED DROP EXTRA"));
}

TEST_F(DataSetStorage, RowsOfDifferentShapesAppliedTogetherEachGetTheirOwnStatement)
{
    exec(QStringLiteral("DELETE FROM PED"));
    exec(QStringLiteral("INSERT INTO PED (AUTOCOD, CLIENTE, OBS) VALUES (100, 'Ana', NULL)"));
    exec(QStringLiteral("INSERT INTO PED (AUTOCOD, CLIENTE, OBS) VALUES (101, 'Bia', 'x')"));
    auto ds = dataSet(QStringLiteral("SELECT * FROM PED ORDER BY AUTOCOD"));
    ds->setUpdateMode(db::UpdateMode::WhereAll);
    ds->open();
    db::Field* cliente = ds->fieldByName(QStringLiteral("CLIENTE"));
    // Two changes of the same column: one row compares OBS IS NULL, the other OBS = 'x'.
    for (int codigo : {100, 101}) {
        ASSERT_TRUE(ds->locate(QStringLiteral("AUTOCOD"), codigo));
        ds->edit();
        cliente->setValue(cliente->asString() + QStringLiteral("!"));
        ds->post();
    }
    // New rows with and without a key, and with and without the defaulted total.
    ds->append();
    cliente->setValue(QStringLiteral("Sem chave"));
    ds->post();
    ds->append();
    ds->fieldByName(QStringLiteral("AUTOCOD"))->setValue(500);
    ds->fieldByName(QStringLiteral("TOTAL"))->setValue(9);
    cliente->setValue(QStringLiteral("Com chave"));
    ds->post();
    ds->append();
    cliente->setValue(QStringLiteral("Outro sem chave"));
    ds->post();
    ASSERT_TRUE(ds->locate(QStringLiteral("AUTOCOD"), 100));
    ds->deleteRecord();

    EXPECT_EQ(ds->applyUpdates(-1), 0);
    db::SqlQuery q(conn(), QStringLiteral("SELECT AUTOCOD, CLIENTE, TOTAL FROM PED ORDER BY CLIENTE"));
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(q.field(1).asString())
                    .arg(q.field(0).asInt() >= 500)
                    .arg(q.field(2).asString());
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("Bia! 0 7"), QStringLiteral("Com chave 1 9"),
                           QStringLiteral("Outro sem chave 0 7"), QStringLiteral("Sem chave 0 7")}));
    // The keys and defaults the database filled came back into the rows.
    ASSERT_TRUE(ds->locate(QStringLiteral("CLIENTE"), QStringLiteral("Sem chave")));
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("AUTOCOD"))->isNull());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("TOTAL"))->asString(), QStringLiteral("7"));
    ds->edit();
    cliente->setValue(QStringLiteral("Sem chave?"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    db::SqlQuery changed(conn(), QStringLiteral("SELECT COUNT(*) FROM PED WHERE CLIENTE = 'Sem chave?'"));
    changed.open();
    EXPECT_EQ(changed.field(0).asInt(), 1);
}

TEST_F(DataSetStorage, AmountsSetAsNumbersKeepTheDigitTypedInNumericColumns)
{
    auto ds = dataSet(QStringLiteral("SELECT ID, PRECO, QTD FROM TIPOS WHERE ID = 1"));
    ds->open();
    ds->edit();
    // A typed half lies a hair below it in binary; it still rounds up, away from zero.
    struct Case {
        const char* field;
        double typed;
        double kept;
    };
    const Case cases[] = {
        {"PRECO", 1.005, 1.01},   {"PRECO", 2.675, 2.68},
        {"PRECO", -2.675, -2.68}, {"PRECO", 0.125, 0.13},
        {"PRECO", 0.07, 0.07},    {"PRECO", 3.14159, 3.14},
        {"PRECO", -0.994, -0.99}, {"PRECO", 123456789.125, 123456789.13},
        {"QTD", 0.0005, 0.001},   {"QTD", 2.0004999, 2.0},
    };
    for (const Case& c : cases) {
        db::Field* f = ds->fieldByName(QString::fromLatin1(c.field));
        f->setValue(c.typed);
        EXPECT_EQ(f->value().toDouble(), c.kept) << c.field << " " << c.typed;
        f->clear();
        f->setAsFloat(c.typed);
        EXPECT_EQ(f->value().toDouble(), c.kept) << c.field << " " << c.typed << " as float";
    }
    ds->cancel();
}

// The typed writes store straight for their own kinds of column: whatever
// the column, they must keep what a plain value of the same kind keeps (or
// refuse it alike).
TEST_F(DataSetStorage, TypedWritesKeepWhatAPlainValueKeeps)
{
    auto ds = dataSet(QStringLiteral("SELECT * FROM TIPOS WHERE ID = 3"));
    ds->open();
    ds->edit();
    const auto outcome = [&](db::Field* f, const std::function<void()>& write) -> std::optional<QVariant> {
        f->clear();
        try {
            write();
        } catch (const db::DataSetError&) {
            return std::nullopt;
        }
        return ds->currentStoredValue(f->index());
    };
    const qint64 integers[] = {0, -7, 9000000000};
    const double amounts[] = {2.5, -2.675, 1.005, 0.0005, 1e10};
    const QString texts[] = {QString(), QStringLiteral("AB"), QStringLiteral("Ação longa demais"),
                             QStringLiteral("12,5"), QStringLiteral("31/12/2026")};
    for (const char* column :
         {"PEQ", "GRANDE", "PRECO", "QTD", "TAXA", "REAL_", "DUPLO", "SIGLA", "NOME", "DIA", "ATIVO", "OBS"}) {
        db::Field* f = ds->fieldByName(QString::fromLatin1(column));
        for (const qint64 n : integers)
            EXPECT_EQ(outcome(f, [&] { f->setAsInteger(n); }), outcome(f, [&] { f->setValue(QVariant::fromValue(n)); }))
                << column << " " << n;
        for (const double x : amounts)
            EXPECT_EQ(outcome(f, [&] { f->setAsFloat(x); }), outcome(f, [&] { f->setValue(x); })) << column << " " << x;
        for (const QString& t : texts)
            EXPECT_EQ(outcome(f, [&] { f->setAsString(t); }),
                      outcome(f, [&] { f->setValue(t.isEmpty() ? QVariant() : QVariant(t)); }))
                << column << " " << t.toStdString();
    }
    ds->cancel();
}

TEST_F(DataSetStorage, AColumnSummedInPlaceGivesWhatReadingRowByRowGives)
{
    // Rows as read (packed), rewritten, appended, under a pending edit and a
    // pending insert; a numeric, a double and a calculated column.
    auto ds = dataSet(QStringLiteral("SELECT * FROM ITENS ORDER BY ID"));
    ds->addCalculatedField(QStringLiteral("DOBRO"), db::FieldType::Double);
    ds->on(db::DataSetEvent::CalcFields, [](db::ClientDataSet& d) {
        d.fieldByName(QStringLiteral("DOBRO"))->setAsFloat(2 * d.fieldByName(QStringLiteral("PESO"))->asFloat());
    });
    auto* dobros = ds->addAggregate(QStringLiteral("DOBROS"), QStringLiteral("SUM(DOBRO)"));
    ds->open();
    db::Field* prod = ds->fieldByName(QStringLiteral("PROD"));
    const auto rowByRow = [&](int field, const QVariant& key) {
        double sum = 0;
        for (int row = 0; row < ds->rowCount(); ++row)
            if (ds->storedValueAt(row, prod->index()) == key)
                sum += ds->valueAt(row, field).toDouble();
        return sum;
    };
    const auto expectSame = [&](const char* moment) {
        for (const char* column : {"QT", "PESO", "DOBRO"})
            for (const QVariant& product : {QVariant(7), QVariant(8), QVariant(), QVariant(99)}) {
                const int field = ds->fieldByName(QString::fromLatin1(column))->index();
                const QVariant key = prod->toStorage(product);
                EXPECT_EQ(ds->sumWhereStored(field, prod->index(), key), rowByRow(field, key))
                    << moment << " " << column << " " << product.toString().toStdString();
            }
    };
    expectSame("as read");
    EXPECT_DOUBLE_EQ(
        ds->sumWhereStored(ds->fieldByName(QStringLiteral("QT"))->index(), prod->index(), prod->toStorage(7)), 1.625);

    ds->locate(QStringLiteral("ID"), 2);
    ds->edit();
    prod->setAsInteger(7);
    ds->post();
    ds->append();
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(6);
    prod->setAsInteger(7);
    ds->fieldByName(QStringLiteral("QT"))->setAsFloat(10);
    ds->fieldByName(QStringLiteral("PESO"))->setAsFloat(0.5);
    ds->post();
    expectSame("rewritten and appended");

    ds->locate(QStringLiteral("ID"), 3);
    ds->edit();
    ds->fieldByName(QStringLiteral("QT"))->setAsFloat(5);
    expectSame("pending edit");
    ds->cancel();

    ds->append();
    prod->setAsInteger(7);
    ds->fieldByName(QStringLiteral("QT"))->setAsFloat(100);
    ds->fieldByName(QStringLiteral("PESO"))->setAsFloat(100);
    expectSame("pending insert");
    EXPECT_DOUBLE_EQ(dobros->value().toDouble(), 2 * (2.25 + 1 + 3.5 + 4 + 0.5)); // posted rows only
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("PESO"))->oldValue().isNull());
    ds->cancel();
    expectSame("cancelled insert");
}

} // namespace
