// Client mode over the suite's private loopback server: a bar-code lookup
// through the client dataset against the bare fbclient call (goal: at most
// 1.2x), and the first packet of a 100,000-row table against the bare fetch
// of the same rows (goal: at most 1.5x).

#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "support/private_server.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace Firebird;

// Must equal the bound of the WHILE loop in shop()'s script, because the probes take their IDs
// modulo kRows and a code beyond the filled rows would find nothing.
constexpr int kRows = 100000;
constexpr int kPacket = 500;
// The two lookups differ only in the parameter: the data layer takes it by name, the client API by
// position. Keep the column lists equal, since the checksums read the fields in this order.
const char* const kLookup = "SELECT ID, CODBARRA, NOME, PRECO, ESTOQUE FROM PRODUTO WHERE CODBARRA = :CB";
const char* const kLookupBare = "SELECT ID, CODBARRA, NOME, PRECO, ESTOQUE FROM PRODUTO WHERE CODBARRA = ?";
// The ORDER BY makes the first kPacket rows the same on both sides; without it, the checksums in
// compare() could differ though nothing is wrong.
const char* const kAll = "SELECT ID, CODBARRA, NOME, PRECO, ESTOQUE FROM PRODUTO ORDER BY ID";

// Builds the code the script stores for ID i: "789" and the number padded with zeros to ten
// digits, so 4242 gives 7890000004242. The padding must match the LPAD in shop().
QString barCode(int i)
{
    return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
}

// Members are destroyed in reverse order, so the connection goes before the temporary directory
// that holds its database file.
struct Shop {
    QTemporaryDir dir;
    db::ConnectionParams params;
    db::Connection connection;
};

// Creates and fills the database on the first call and hands out the same Shop afterwards. main()
// calls it before the benchmarks run, so none of them pays for the filling.
Shop& shop()
{
    static auto made = [] {
        auto s = std::make_unique<Shop>();
        s->params = qn::test::PrivateServer::instance().params(s->dir.filePath(QStringLiteral("bench.fdb")));
        db::Connection::createDatabase(s->params.database, s->params);
        s->connection.open(s->params);
        // The block has semicolons inside, so SET TERM changes the terminator around it. Row 100
        // gets code 7890000000100, name "Produto 100", price 1.00 and stock 100.000.
        db::executeScript(s->connection, QStringLiteral(R"(
            CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, CODBARRA VARCHAR(14) NOT NULL,
                                  NOME VARCHAR(50), PRECO NUMERIC(15,2), ESTOQUE NUMERIC(15,3));
            CREATE UNIQUE INDEX PRODUTO_CODBARRA ON PRODUTO (CODBARRA);
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 100000) DO BEGIN
              INSERT INTO PRODUTO VALUES (:I, '789' || LPAD(:I, 10, '0'), 'Produto ' || :I, :I / 100.0, :I);
              I = I + 1;
            END END^
            SET TERM ; ^
        )"));
        return s;
    }();
    return *made;
}

// The bare client: one attachment with the same settings as the program's,
// statements prepared once, the same read-committed read-only transaction.
class Bare {
public:
    // Does the one-time work, attaching, starting the transaction and preparing, so that lookup()
    // and firstPacket() only open, fetch and close a cursor. Errors of the API calls are thrown as
    // FbException through st_.
    Bare() : st_(master()->getStatus())
    {
        // Calling shop() first makes sure that the database exists before the attachment.
        const Shop& s = shop();
        IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&st_, isc_dpb_user_name, s.params.user.toUtf8().constData());
        dpb->insertString(&st_, isc_dpb_password, s.params.password.toUtf8().constData());
        // Client settings for this attachment alone. With WireCrypt required the rows travel
        // encrypted, and that cost is part of the bare times.
        dpb->insertString(&st_, isc_dpb_config, "AuthClient = Srp256, Srp\nWireCrypt = Required\n");
        const QByteArray name = s.params.database.toUtf8();
        att_ = master()->getDispatcher()->attachDatabase(&st_, name.constData(), dpb->getBufferLength(&st_),
                                                         dpb->getBuffer(&st_));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_nowait};
        tra_ = att_->startTransaction(&st_, sizeof tpb, tpb);
        // Prefetching the metadata brings the message descriptions along with the prepare, so
        // reading them below needs no further trip to the server.
        lookup_ = att_->prepare(&st_, tra_, 0, kLookupBare, 3, IStatement::PREPARE_PREFETCH_METADATA);
        all_ = att_->prepare(&st_, tra_, 0, kAll, 3, IStatement::PREPARE_PREFETCH_METADATA);
        in_ = lookup_->getInputMetadata(&st_);
        // This layout also serves all_, whose cursor is opened with out_ too. That holds only
        // while both statements select the same five columns in the same order.
        out_ = lookup_->getOutputMetadata(&st_);
        inBuffer_.assign(in_->getMessageLength(&st_), 0);
        outBuffer_.assign(out_->getMessageLength(&st_), 0);
        // Offsets are looked up once here, so that decoding a row makes no metadata calls. The 5
        // is the number of selected columns and the size of offsets_.
        for (unsigned i = 0; i < 5; ++i)
            offsets_[i] = out_->getOffset(&st_, i);
        inOffset_ = in_->getOffset(&st_, 0);
        inNull_ = in_->getNullOffset(&st_, 0);
    }
    // Releases from the inside out: metadata and statements, then the transaction, then the
    // attachment. The status goes last because the calls before it report through it.
    ~Bare()
    {
        in_->release();
        out_->release();
        lookup_->free(&st_);
        all_->free(&st_);
        tra_->commit(&st_);
        att_->detach(&st_);
        st_.dispose();
    }

    // Writes the code into the input message, opens the prepared statement and returns the
    // checksum of the row found, or 0 if there is none.
    qint64 lookup(const QString& code)
    {
        const QByteArray text = code.toUtf8();
        const quint16 length = static_cast<quint16>(text.size());
        // A VARCHAR in a message is a two-byte length followed by the bytes, without a terminator.
        std::memcpy(&inBuffer_[inOffset_], &length, 2);
        std::memcpy(&inBuffer_[inOffset_ + 2], text.constData(), length);
        // A zero null indicator marks the parameter as not NULL.
        std::memset(&inBuffer_[inNull_], 0, 2);
        IResultSet* rs = lookup_->openCursor(&st_, tra_, in_, inBuffer_.data(), out_, 0);
        qint64 sum = 0;
        if (rs->fetchNext(&st_, outBuffer_.data()) == IStatus::RESULT_OK)
            sum = row();
        // The cursor has to be closed before the same prepared statement can be opened again with
        // the next code.
        rs->close(&st_);
        return sum;
    }

    // Opens the whole table's query but fetches no more than kPacket rows, then closes the cursor
    // with the rest unread. Returns the sum of the rows' checksums.
    qint64 firstPacket()
    {
        IResultSet* rs = all_->openCursor(&st_, tra_, nullptr, nullptr, out_, 0);
        qint64 sum = 0;
        // The count is tested before the fetch, so row 501 is never asked for.
        for (int i = 0; i < kPacket && rs->fetchNext(&st_, outBuffer_.data()) == IStatus::RESULT_OK; ++i)
            sum += row();
        rs->close(&st_);
        return sum;
    }

private:
    static IMaster* master() { return fb_get_master_interface(); }

    // Decodes the row as the program would: text to QString, numbers exact.
    qint64 row()
    {
        // Values are copied out with memcpy, which needs no alignment at the message offsets. Null
        // indicators are not looked at: the script gives each column a value.
        const unsigned char* b = outBuffer_.data();
        qint32 id;
        std::memcpy(&id, b + offsets_[0], 4);
        quint16 length;
        std::memcpy(&length, b + offsets_[1], 2);
        const QString code = QString::fromUtf8(reinterpret_cast<const char*>(b + offsets_[1] + 2), length);
        std::memcpy(&length, b + offsets_[2], 2);
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(b + offsets_[2] + 2), length);
        // NUMERIC(15,2) and NUMERIC(15,3) arrive as 64-bit integers scaled by 100 and 1000, so a
        // price of 1.00 is 100 and a stock of 100.000 is 100000.
        qint64 price, stock;
        std::memcpy(&price, b + offsets_[3], 8);
        std::memcpy(&stock, b + offsets_[4], 8);
        // For row 100 this is 100 + 13 + 11 + 100 + 100000 = 100324. datasetRow() and QueryLookup
        // must form the same sum, or compare() rejects the run.
        return id + code.size() + name.size() + price + stock;
    }

    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
    IStatement* lookup_ = nullptr;
    IStatement* all_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    std::vector<unsigned char> inBuffer_, outBuffer_;
    unsigned offsets_[5] = {};
    unsigned inOffset_ = 0, inNull_ = 0;
};

// The checksum of Bare::row() taken through the dataset's fields. Price and stock come as floating
// point, so they are multiplied by 100 and 1000 and rounded back to the integers the bare side
// reads.
qint64 datasetRow(const db::ClientDataSet& ds)
{
    return ds.fieldByName(QStringLiteral("ID"))->asInteger()
        + ds.fieldByName(QStringLiteral("CODBARRA"))->asString().size()
        + ds.fieldByName(QStringLiteral("NOME"))->asString().size()
        + qRound64(ds.fieldByName(QStringLiteral("PRECO"))->asFloat() * 100)
        + qRound64(ds.fieldByName(QStringLiteral("ESTOQUE"))->asFloat() * 1000);
}

// Keeps one dataset for all lookups, closing it, giving it the new code and opening it again each
// time, so its construction stays out of the measured calls.
class DataSetLookup {
public:
    DataSetLookup()
    {
        ds_.setConnection(&shop().connection);
        ds_.setCommandText(QString::fromLatin1(kLookup));
    }
    qint64 lookup(const QString& code)
    {
        ds_.close();
        ds_.setParam(QStringLiteral("CB"), code);
        ds_.open();
        // An unknown code gives 0, as in Bare::lookup().
        return ds_.isEmpty() ? 0 : datasetRow(ds_);
    }

private:
    db::ClientDataSet ds_;
};

// The same lookup through a SQL_ query of the data layer, prepared once and
// opened again with each code (how a sale's bar-code field asks).
class QueryLookup {
public:
    QueryLookup() : query_(shop().connection, QString::fromLatin1(kLookup)) {}
    qint64 lookup(const QString& code)
    {
        query_.setString(QStringLiteral("CB"), code);
        query_.open();
        if (query_.eof())
            return 0;
        // Fields are taken by position here, so the indexes follow the select list of kLookup.
        const qint64 sum = query_.field(0).asInt() + query_.field(1).asString().size()
            + query_.field(2).asString().size() + qRound64(query_.field(3).asDouble() * 100)
            + qRound64(query_.field(4).asDouble() * 1000);
        query_.close();
        return sum;
    }

private:
    db::SqlQuery query_;
};

// Builds a new dataset on each call, so its setup counts in the time, while Bare::firstPacket()
// reuses a prepared statement. Returns the same sum over the first kPacket rows.
qint64 datasetFirstPacket()
{
    db::ClientDataSet ds;
    ds.setConnection(&shop().connection);
    ds.setCommandText(QString::fromLatin1(kAll));
    ds.setPacketRecords(kPacket);
    ds.open();
    qint64 sum = 0;
    for (ds.first(); !ds.eof() && ds.recNo() <= kPacket; ds.next()) {
        sum += datasetRow(ds);
        // Leaves before next() is called on the last row of the packet, since stepping past it
        // could fetch another packet.
        if (ds.recNo() == kPacket)
            break;
    }
    return sum;
}

// The lookup object is built before the loop and is not timed. Formatting the code is inside it,
// equally for the three lookup benchmarks.
void BM_LookupDataSet(benchmark::State& state)
{
    DataSetLookup l;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(l.lookup(barCode(1 + (i++ * 7919) % kRows)));
}

void BM_LookupSqlQuery(benchmark::State& state)
{
    QueryLookup l;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(l.lookup(barCode(1 + (i++ * 7919) % kRows)));
}

// Attaching and preparing happen in Bare's constructor, ahead of the timed loop.
void BM_LookupBare(benchmark::State& state)
{
    Bare bare;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.lookup(barCode(1 + (i++ * 7919) % kRows)));
}

void BM_FirstPacketDataSet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(datasetFirstPacket());
}

void BM_FirstPacketBare(benchmark::State& state)
{
    Bare bare;
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.firstPacket());
}

BENCHMARK(BM_LookupDataSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupSqlQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPacketDataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPacketBare)->Unit(benchmark::kMillisecond);

// Times runs groups of repeat calls and returns the lowest average per call in microseconds: a
// group of 500 calls taking 150,000 us counts as 300 us. Taking the minimum drops groups slowed by
// other work on the machine. f gets the call's number within its group, so each group repeats the
// same calls.
template <typename F>
double bestOf(int runs, int repeat, F f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeat; ++r)
            benchmark::DoNotOptimize(f(r));
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / repeat);
    }
    return best;
}

} // namespace

int compare();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    shop(); // filling the table is not part of any measurement
    benchmark::RunSpecifiedBenchmarks();

    // Stays 1 if compare() throws, so a Firebird error also ends the program with a failure code.
    int result = 1;
    try {
        result = compare();
    } catch (const FbException& e) {
        char text[1024];
        fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "%s\n", text);
    }
    benchmark::Shutdown();
    // Detached here: at static destruction the client library is already gone.
    shop().connection.close();
    // Stops the server only after the connection to it has been closed.
    qn::test::PrivateServer::shutdown();
    return result;
}

// Checks first that the sides read the same data, then times them and prints the ratios. Only
// differing checksums make it return 1; a ratio above its goal is printed and does not change the
// result.
int compare()
{
    DataSetLookup dataset;
    Bare bare;
    const QString probe = barCode(4242);
    QueryLookup query;
    // These calls also run each statement once before the timing starts.
    if (dataset.lookup(probe) != bare.lookup(probe) || query.lookup(probe) != bare.lookup(probe)
        || datasetFirstPacket() != bare.firstPacket()) {
        std::fprintf(stderr, "checksums differ: the two sides did not read the same rows\n");
        return 1;
    }
    // Steps through the table in strides of 7919, so neighbouring calls ask for distant rows: r =
    // 0, 1 and 13 give IDs 1, 7920 and 2948. 7919 and 100000 share no factor, so the 500 codes of
    // a group are all different.
    const auto code = [](int r) { return barCode(1 + (r * 7919) % kRows); };
    const double lookupSet = bestOf(5, 500, [&](int r) { return dataset.lookup(code(r)); });
    const double lookupQuery = bestOf(5, 500, [&](int r) { return query.lookup(code(r)); });
    const double lookupBare = bestOf(5, 500, [&](int r) { return bare.lookup(code(r)); });
    // One call reads 500 rows, so 20 calls a group are enough here, against 500 for the single-row
    // lookups.
    const double packetSet = bestOf(5, 20, [&](int) { return datasetFirstPacket(); });
    const double packetBare = bestOf(5, 20, [&](int) { return bare.firstPacket(); });
    std::printf("bar-code lookup: dataset %.1f us, bare fbclient %.1f us, ratio %.2f (goal <= 1.20)\n", lookupSet,
                lookupBare, lookupSet / lookupBare);
    std::printf("bar-code lookup: SQL query kept prepared %.1f us, ratio %.2f\n", lookupQuery,
                lookupQuery / lookupBare);
    std::printf("first packet of %d rows (%d): dataset %.1f us, bare fbclient %.1f us, ratio %.2f (goal <= 1.50)\n",
                kRows, kPacket, packetSet, packetBare, packetSet / packetBare);
    return 0;
}
