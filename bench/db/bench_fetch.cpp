// Fetching 100k rows through db::SqlQuery against a bare fbclient loop that
// decodes the same columns. The goal is a ratio of at most 1.5.

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/test_database.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRows = 100000;
const char* const kSelect = "SELECT ID, NAME, PRICE, SOLD_ON FROM ITEMS";

qn::test::TempDatabase& database()
{
    static auto db = [] {
        auto made = std::make_unique<qn::test::TempDatabase>(
            QStringLiteral("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
                           "PRICE NUMERIC(15,2), SOLD_ON DATE);"));
        db::Transaction t(made->connection());
        db::SqlQuery insert(made->connection(),
                            QStringLiteral("INSERT INTO ITEMS VALUES (:ID, :NAME, :PRICE, :SOLD_ON)"));
        for (int i = 0; i < kRows; ++i) {
            insert.setInt(QStringLiteral("ID"), i);
            insert.setString(QStringLiteral("NAME"), QStringLiteral("Produto número %1").arg(i));
            insert.setNumeric(QStringLiteral("PRICE"), 100 + i, 2);
            insert.setDate(QStringLiteral("SOLD_ON"), QDate(2024, 1, 1).addDays(i % 365));
            insert.execute();
        }
        t.commit();
        return made;
    }();
    return *db;
}

// Returns a checksum so neither loop can be optimised away.
qint64 fetchWithQuery()
{
    db::SqlQuery q(database().connection(), QString::fromLatin1(kSelect));
    qint64 sum = 0;
    for (q.open(); !q.eof(); q.next()) {
        sum +=
            q.field(0).asInt64() + q.field(1).asString().size() + q.field(2).asCurrency() + q.field(3).asDate().day();
    }
    return sum;
}

qint64 fetchBare()
{
    using namespace Firebird;
    const QByteArray path = database().path().toUtf8();
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    IAttachment* att =
        master->getDispatcher()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);
    IStatement* stmt = att->prepare(&st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    unsigned offsets[4];
    for (unsigned i = 0; i < 4; ++i)
        offsets[i] = meta->getOffset(&st, i);
    IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
    qint64 sum = 0;
    while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
        qint32 id;
        std::memcpy(&id, &buffer[offsets[0]], 4);
        quint16 length;
        std::memcpy(&length, &buffer[offsets[1]], 2);
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(&buffer[offsets[1] + 2]), length);
        qint64 price;
        std::memcpy(&price, &buffer[offsets[2]], 8);
        ISC_DATE day;
        std::memcpy(&day, &buffer[offsets[3]], 4);
        sum += id + name.size() + price * 100 + QDate::fromJulianDay(day + 2400001).day();
    }
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
    att->detach(&st);
    st.dispose();
    return sum;
}

void BM_FetchSqlQuery(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fetchWithQuery());
}

void BM_FetchBareFbclient(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fetchBare());
}

BENCHMARK(BM_FetchSqlQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FetchBareFbclient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

template <typename F>
double bestOf(int runs, F f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    database(); // filling the table is not part of any measurement
    benchmark::RunSpecifiedBenchmarks();
    if (fetchWithQuery() != fetchBare()) {
        std::fprintf(stderr, "checksums differ: the two loops did not read the same data\n");
        return 1;
    }
    const double query = bestOf(5, fetchWithQuery);
    const double bare = bestOf(5, fetchBare);
    std::printf("fetch %d rows: SqlQuery %.1f ms, bare fbclient %.1f ms, ratio %.2f (goal <= 1.50)\n", kRows, query,
                bare, query / bare);
    benchmark::Shutdown();
    return 0;
}
