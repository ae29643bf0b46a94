// db::ClientDataSet against a bare fbclient program doing the same SQL: the
// same attachment settings, statements kept prepared on both sides, every
// field decoded into Qt types, A/B pairs in one process taking turns at going
// first, medians of the pairs. Prints one ratio per case.

#include "platform/base/time_zone.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/bare_client.h"
#include "support/test_database.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace Firebird;

// The lookups step through bar codes with i * 37 % kRows + 1. With 2,000 lookups the highest is
// 2000 * 37 + 1 = 74,001, still under this count, so each code in a round is a different one and
// each exists.
constexpr int kRows = 100000;
constexpr int kBlobRows = 20000;
constexpr int kLookups = 2000;
constexpr int kInserts = 10000;

const char* const kProducts =
    "SELECT ID, CODBARRA, DESCRICAO, UNIDADE, PRECO_CUSTO, PRECO_VENDA, ESTOQUE, ESTOQUE_MIN, "
    "CADASTRO, ALTERADO, ATIVO, GRUPO, MARCA, NCM FROM PRODUTOS";
const char* const kProductsBlob =
    "SELECT ID, CODBARRA, DESCRICAO, UNIDADE, PRECO_CUSTO, PRECO_VENDA, ESTOQUE, ESTOQUE_MIN, "
    "CADASTRO, ALTERADO, ATIVO, GRUPO, MARCA, NCM, OBS FROM PRODUTOS_OBS";
const char* const kLookup = "SELECT ID, CODBARRA, DESCRICAO, UNIDADE, PRECO_CUSTO, PRECO_VENDA, ESTOQUE, ESTOQUE_MIN, "
                            "CADASTRO, ALTERADO, ATIVO, GRUPO, MARCA, NCM FROM PRODUTOS WHERE CODBARRA = ?";
// LANCADO is left out of the column list, so the engine fills it from its default. The six
// placeholders are bound by position in bareInserts, so their order must match the indexes 0 to 5
// used there.
const char* const kInsert =
    "INSERT INTO ENTRADAS (ID, CODBARRA, DESCRICAO, QUANT, PRECO, DATA) VALUES (?, ?, ?, ?, ?, ?)";

// Shared by PRODUTOS and PRODUTOS_OBS. fillBlock inserts without naming columns, so a column added
// or moved here needs its value added or moved in the same place there.
const QString kColumns = QStringLiteral(
    "ID INTEGER NOT NULL PRIMARY KEY, CODBARRA VARCHAR(20), DESCRICAO VARCHAR(60), UNIDADE CHAR(3), "
    "PRECO_CUSTO NUMERIC(15,2), PRECO_VENDA NUMERIC(15,2), ESTOQUE DOUBLE PRECISION, ESTOQUE_MIN NUMERIC(15,3), "
    "CADASTRO DATE, ALTERADO TIMESTAMP, ATIVO SMALLINT, GRUPO INTEGER, MARCA VARCHAR(30), NCM VARCHAR(10)");

QString fillBlock(const QString& table, int rows, bool blob)
{
    // The rows are made inside the engine, one block per table, which spares a round trip per row.
    // Every value derives from I, so the content is the same on each filling: I = 38 gives bar
    // code 7890000000038, stock 19.0, group 38 and 'Marca 38'. The block ends in ^ because its
    // body holds semicolons, so the script must have switched its terminator before it. %3 becomes
    // the extra OBS value, or nothing for the table without the blob.
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1;\n"
               "BEGIN WHILE (I <= %2) DO BEGIN\n"
               "  INSERT INTO %1 VALUES (:I, '789' || LPAD(:I, 10, '0'), 'Produto de teste número ' || :I, 'UN',\n"
               "    :I / 100.0, :I / 50.0, :I * 0.5, 2.5, DATEADD(MOD(:I, 3000) DAY TO DATE '2015-01-01'),\n"
               "    DATEADD(MOD(:I, 86400) SECOND TO TIMESTAMP '2024-03-01 00:00:00'), 1, MOD(:I, 40),\n"
               "    'Marca ' || MOD(:I, 300), '2202.10.00'%3); I = I + 1;\n"
               "END END^\n")
        .arg(table)
        .arg(rows)
        .arg(blob ? QStringLiteral(", 'Observação do produto ' || :I || ' com texto que ocupa uma linha'") : QString());
}

qn::test::TempDatabase& database()
{
    // A function-local static: the database is made on the first call and shared by all cases,
    // which is why main calls this once before anything is timed.
    static auto db = qn::test::TempDatabase::fromTemplate(QStringLiteral("bench-dataset"), [](db::Connection& c) {
        // The three texts go in with one arg call, which replaces all markers in a single pass; %1
        // stands twice, so both product tables get the same columns. The blocks come last, between
        // the two SET TERM lines they depend on.
        db::executeScript(c,
                          QStringLiteral("CREATE TABLE PRODUTOS (%1);\n"
                                         "CREATE INDEX IX_PRODUTOS_CODBARRA ON PRODUTOS (CODBARRA);\n"
                                         "CREATE TABLE PRODUTOS_OBS (%1, OBS BLOB SUB_TYPE TEXT);\n"
                                         "CREATE TABLE ENTRADAS (ID INTEGER NOT NULL PRIMARY KEY, "
                                         "CODBARRA VARCHAR(20), DESCRICAO VARCHAR(60), QUANT NUMERIC(15,3), "
                                         "PRECO NUMERIC(15,2), DATA DATE, "
                                         "LANCADO TIMESTAMP DEFAULT CURRENT_TIMESTAMP);\n"
                                         "SET TERM ^ ;\n%2%3SET TERM ; ^\n")
                              .arg(kColumns, fillBlock(QStringLiteral("PRODUTOS"), kRows, false),
                                   fillBlock(QStringLiteral("PRODUTOS_OBS"), kBlobRows, true)));
    });
    return *db;
}

// ---------------------------------------------------------------- bare fbclient

using bench::Bare;

Bare& bare()
{
    // One attachment for the whole run, separate from the dataset's connection. Its constructor
    // argument calls database(), so the database is complete before this object is and is
    // destroyed after it.
    static Bare b(db::ConnectionParams{database().path()});
    return b;
}

// ---------------------------------------------------------------- dataset side

int readAll(const db::ClientDataSet& ds)
{
    // Opening a dataset does not show that its values can be had as Qt types; going over them puts
    // that work on the dataset's side of the ratio, as the bare loop decodes its fields too.
    bench::readEveryStoredValue(ds);
    return ds.rowCount();
}

QString barCode(int i)
{
    // Must give the same text as '789' || LPAD(:I, 10, '0') in fillBlock: 38 becomes
    // 7890000000038, 13 characters. main compares the two before any case runs, since a difference
    // would make every lookup miss.
    return QStringLiteral("789") + QString::number(i).rightJustified(10, u'0');
}

// ---------------------------------------------------------------- cases

using bench::interleavedMedians;
using bench::reportRatio;

void fetchCase(const char* name, const char* sql, int expected, double goal)
{
    auto& c = database().connection();
    // Prepared once, outside the timed lambdas, and run again in every round; freed only after the
    // last one.
    IStatement* stmt = bare().prepare(sql);
    const bench::PairMedians p = interleavedMedians(
        9,
        [&] {
            // A new dataset each round, so building it, opening it, reading it and destroying it
            // all fall within the dataset's side.
            db::ClientDataSet ds;
            ds.setConnection(&c);
            ds.setCommandText(QString::fromLatin1(sql));
            ds.open();
            // The count is checked in every round, on both sides, so that a ratio is not taken for
            // a good one when a side stopped early. A mismatch is printed but does not stop the
            // case.
            if (readAll(ds) != expected)
                std::fprintf(stderr, "%s: the dataset read a wrong number of rows\n", name);
        },
        [&] {
            if (bare().fetch(stmt) != expected)
                std::fprintf(stderr, "%s: the bare loop read a wrong number of rows\n", name);
        });
    stmt->free(bare().st());
    reportRatio(name, p, goal);
}

// The input message for the one parameter of kLookup, laid out as the engine's metadata says. The
// buffer is allocated once and overwritten for each lookup, so binding costs the bare side no
// allocation of the message.
struct LookupInput {
    IMessageMetadata* meta;
    std::vector<unsigned char> buffer;
    unsigned offset, nullOffset;
    void set(const QString& code)
    {
        // A VARCHAR travels as a two-byte length followed by the bytes, with no terminator: a bar
        // code writes 13 and then 13 bytes. What a longer earlier value left behind is ignored, as
        // the length rules. The text must fit the parameter's declared length, since nothing is
        // cut here; the column takes 20 characters. The short at nullOffset is the null flag, and
        // 0 means a value is present.
        const QByteArray bytes = code.toUtf8();
        const quint16 n = quint16(bytes.size());
        std::memcpy(&buffer[offset], &n, 2);
        std::memcpy(&buffer[offset + 2], bytes.constData(), n);
        *reinterpret_cast<short*>(&buffer[nullOffset]) = 0;
    }
};

// Two comparisons against the same bare loop: one dataset closed and reopened for each code, then
// a new dataset for each code. The difference between the two ratios is the price of building the
// dataset object, which is why their goals differ.
void lookupCases()
{
    // Set by any of the three loops and reported once at the end, so that a failure does not print
    // thousands of lines within a measured round.
    bool missed = false;
    auto& c = database().connection();
    IStatement* stmt = bare().prepare(kLookup);
    LookupInput in;
    // The metadata object is counted by reference and belongs to this function, which releases it
    // at the end. It is also handed to every fetch, so it must outlive both comparisons.
    in.meta = stmt->getInputMetadata(bare().st());
    in.buffer.assign(in.meta->getMessageLength(bare().st()), 0);
    in.offset = in.meta->getOffset(bare().st(), 0);
    in.nullOffset = in.meta->getNullOffset(bare().st(), 0);
    auto bareLookups = [&] {
        for (int i = 1; i <= kLookups; ++i) {
            in.set(barCode(i * 37 % kRows + 1));
            if (bare().fetch(stmt, in.buffer.data(), in.meta) != 1)
                missed = true;
        }
    };
    // The dataset binds by name and the bare client by position, so the single placeholder is
    // given a name. The rest of the text stays the same on both sides.
    const QString sql = QString::fromLatin1(kLookup).replace(u'?', QStringLiteral(":CODBARRA"));

    db::ClientDataSet kept;
    kept.setConnection(&c);
    kept.setCommandText(sql);
    const bench::PairMedians reopened = interleavedMedians(
        9,
        [&] {
            for (int i = 1; i <= kLookups; ++i) {
                // The order is close, new value, open: the value has to be in place before open
                // runs the select. The dataset and its command text are kept from one lookup to
                // the next.
                kept.close();
                kept.setParam(QStringLiteral("CODBARRA"), barCode(i * 37 % kRows + 1));
                kept.open();
                if (readAll(kept) != 1)
                    missed = true;
            }
        },
        bareLookups);
    reportRatio("lookup by bar code, dataset reopened (2000 lookups)", reopened, 1.1);

    const bench::PairMedians fresh = interleavedMedians(
        9,
        [&] {
            for (int i = 1; i <= kLookups; ++i) {
                db::ClientDataSet ds;
                ds.setConnection(&c);
                ds.setCommandText(sql);
                ds.setParam(QStringLiteral("CODBARRA"), barCode(i * 37 % kRows + 1));
                ds.open();
                if (readAll(ds) != 1)
                    missed = true;
            }
        },
        bareLookups);
    reportRatio("lookup through a new dataset (2000 lookups)", fresh, 1.3);
    if (missed)
        std::fprintf(stderr, "a lookup did not find exactly one row\n");
    in.meta->release();
    stmt->free(bare().st());
}

void datasetInserts()
{
    auto& c = database().connection();
    const QDate day(2026, 5, 4);

    // WHERE 1 = 0 opens the dataset with the table's columns and no rows, so it starts empty
    // whatever the table holds and rowless reading adds next to nothing.
    db::ClientDataSet ds;
    ds.setConnection(&c);
    ds.setCommandText(QStringLiteral("SELECT * FROM ENTRADAS WHERE 1 = 0"));
    ds.open();
    // The fields are looked up by name once. The pointers are then used for each appended row, so
    // they must stand for the current row rather than for a fixed one.
    db::Field* id = ds.fieldByName(QStringLiteral("ID"));
    db::Field* code = ds.fieldByName(QStringLiteral("CODBARRA"));
    db::Field* text = ds.fieldByName(QStringLiteral("DESCRICAO"));
    db::Field* quant = ds.fieldByName(QStringLiteral("QUANT"));
    db::Field* price = ds.fieldByName(QStringLiteral("PRECO"));
    db::Field* date = ds.fieldByName(QStringLiteral("DATA"));
    for (int i = 1; i <= kInserts; ++i) {
        ds.append();
        id->setValue(i);
        code->setValue(barCode(i));
        text->setValue(QStringLiteral("Entrada %1").arg(i));
        quant->setValue(i * 0.5);
        price->setValue(i / 100.0);
        date->setValue(day);
        ds.post();
    }
    // The transaction starts after the loop: the appends and posts run outside it, and
    // applyUpdates sends the rows inside it. The commit is part of the measured work, as it is in
    // bareInserts.
    db::Transaction t(c);
    ds.applyUpdates(0);
    t.commit();
}

// The floor: the same rows through one INSERT kept prepared, bound by position.
void bareInserts()
{
    const QDate day(2026, 5, 4);
    ThrowStatusWrapper* st = bare().st();
    ITransaction* tra = bare().startWrite();
    IStatement* stmt = bare().prepare(kInsert, tra);
    IMessageMetadata* meta = stmt->getInputMetadata(st);
    std::vector<unsigned char> buf(meta->getMessageLength(st), 0);
    // Offsets are asked for once per parameter and reused for all rows, so the loop does nothing
    // but copy values into place and execute.
    unsigned off[6], nul[6];
    for (unsigned k = 0; k < 6; ++k) {
        off[k] = meta->getOffset(st, k);
        nul[k] = meta->getNullOffset(st, k);
    }
    for (int i = 1; i <= kInserts; ++i) {
        // Copies exactly sizeof v bytes, so the type passed must be the one the message holds for
        // that column. This is why the calls below cast: a plain int given for a NUMERIC(15,2)
        // would fill four of its eight bytes.
        auto put = [&](unsigned k, const auto& v) {
            std::memcpy(&buf[off[k]], &v, sizeof v);
            *reinterpret_cast<short*>(&buf[nul[k]]) = 0;
        };
        auto putText = [&](unsigned k, const QString& s) {
            const QByteArray b = s.toUtf8();
            const quint16 n = quint16(b.size());
            std::memcpy(&buf[off[k]], &n, 2);
            std::memcpy(&buf[off[k] + 2], b.constData(), n);
            *reinterpret_cast<short*>(&buf[nul[k]]) = 0;
        };
        put(0, qint32(i));
        putText(1, barCode(i));
        putText(2, QStringLiteral("Entrada %1").arg(i));
        // NUMERIC columns travel as whole numbers without their decimal places. QUANT has three,
        // so i * 0.5 is sent as i * 500: for i = 3, 1.5 becomes 1500. PRECO has two, so i / 100.0
        // is sent as i itself. Both match what datasetInserts sets.
        put(3, qint64(i * 500));
        put(4, qint64(i));
        // Firebird counts days from 17 November 1858, which is Julian day 2400001 in Qt. 4 May
        // 2026 is 2461165, so 61164 is sent.
        put(5, ISC_DATE(day.toJulianDay() - 2400001));
        stmt->execute(st, tra, meta, buf.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(st);
    tra->commit(st);
}

void insertCase()
{
    auto& c = database().connection();
    db::SqlQuery wipe(c, QStringLiteral("DELETE FROM ENTRADAS"));
    // Both sides insert IDs 1 to 10,000, and the primary key would refuse them a second time; the
    // third callback is there to empty the table between runs.
    const bench::PairMedians p = interleavedMedians(
        9, [&] { datasetInserts(); }, [&] { bareInserts(); }, [&] { wipe.execute(); });
    reportRatio("10,000 inserts, append/post/applyUpdates vs prepared INSERT", p, 1.2);
}

void firstPacketCase()
{
    auto& c = database().connection();
    auto firstPacket = [&](const char* sql) {
        // The rows are counted but their values are not read, which leaves the blobs unread on
        // this side, as the last argument of the bare fetch does on the other.
        db::ClientDataSet ds;
        ds.setConnection(&c);
        ds.setCommandText(QString::fromLatin1(sql));
        ds.setPacketRecords(500);
        ds.open();
        if (ds.rowCount() != 500)
            std::fprintf(stderr, "the first packet read %d rows\n", ds.rowCount());
    };
    // The floor: the same 500 rows bare, every field but the blob decoded.
    IStatement* stmt = bare().prepare(kProductsBlob);
    const bench::PairMedians p = interleavedMedians(
        9, [&] { firstPacket(kProductsBlob); }, [&] { bare().fetch(stmt, nullptr, nullptr, 500, false); });
    stmt->free(bare().st());
    reportRatio("first packet (500 rows) with a blob per row, blobs unread", p, 1.2);
    // Here both sides are datasets, with and without the blob column, so this pair is printed as
    // two times and held to no goal.
    const bench::PairMedians plain = interleavedMedians(
        9, [&] { firstPacket(kProductsBlob); }, [&] { firstPacket(kProducts); });
    std::printf("%-58s   blob %9.2f ms  no blob %6.2f ms (the engine hands out blob ids slowly, bare too)\n",
                "  for reference: same packet of the table without blob", plain.a, plain.b);
}

} // namespace

int main(int argc, char** argv)
{
    base::pinSystemTimeZone(); // as the programs do
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, so the case name is looked for in argv[1] after
    // this call.
    benchmark::Initialize(&argc, argv);
    database(); // filling the tables is not measured
    bare();
    {
        // ID 38 is the first one looked up (1 * 37 + 1). If the SQL and barCode disagree the run
        // ends here, before any time is printed. The block closes the probe before the cases
        // start.
        db::SqlQuery probe(database().connection(),
                           QStringLiteral("SELECT FIRST 1 CODBARRA FROM PRODUTOS WHERE ID = 38"));
        probe.open();
        if (probe.field(0).asString() != barCode(38)) {
            std::fprintf(stderr, "bar codes differ: %s\n", qPrintable(probe.field(0).asString()));
            return 1;
        }
    }
    // One case by name (fetch, blob, lookup, insert, packet), or all of them.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // An empty name selects the regular cases. The profile-* runs compare the name directly
    // instead, so they start only when asked for. A name that matches nothing runs nothing and
    // still returns 0.
    auto wanted = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
    if (wanted("fetch"))
        fetchCase("fetch every row and field, no blob (100,000 rows)", kProducts, kRows, 1.2);
    if (wanted("blob"))
        fetchCase("fetch with a text blob on every row (20,000 rows)", kProductsBlob, kBlobRows, 1.1);
    if (wanted("lookup"))
        lookupCases();
    if (only == QLatin1String("profile-new")) { // for a profiler: new datasets only, for a while
        const QString sql = QString::fromLatin1(kLookup).replace(u'?', QStringLiteral(":CODBARRA"));
        // 200,000 rounds over 100,000 codes: i % kRows + 1 goes from 2 up to 100,000, back to 1,
        // and visits each code twice.
        for (int i = 1; i <= 200000; ++i) {
            db::ClientDataSet ds;
            ds.setConnection(&database().connection());
            ds.setCommandText(sql);
            ds.setParam(QStringLiteral("CODBARRA"), barCode(i % kRows + 1));
            ds.open();
            readAll(ds);
        }
    }
    if (only == QLatin1String("profile-fetch")) { // for a profiler: whole fetches only
        for (int k = 0; k < 8; ++k) {
            db::ClientDataSet ds;
            ds.setConnection(&database().connection());
            ds.setCommandText(QString::fromLatin1(kProducts));
            ds.open();
        }
    }
    if (wanted("insert"))
        insertCase();
    // For a profiler: dataset inserts only ("bare": the floor's), 20 rounds or as many as given.
    if (only == QLatin1String("profile-insert")) {
        db::SqlQuery wipe(database().connection(), QStringLiteral("DELETE FROM ENTRADAS"));
        // The arguments go by position, so a number of rounds needs a word before it:
        // "profile-insert bare 50" runs the bare side 50 times. Text that is not a number counts
        // as 0 rounds.
        const bool bareSide = argc > 2 && QByteArray(argv[2]) == "bare";
        const int times = argc > 3 ? QByteArray(argv[3]).toInt() : 20;
        for (int i = 0; i < times; ++i) {
            bareSide ? bareInserts() : datasetInserts();
            // Emptied after each round, because the next one inserts the same IDs.
            wipe.execute();
        }
    }
    if (wanted("packet"))
        firstPacketCase();
    benchmark::Shutdown();
    return 0;
}
