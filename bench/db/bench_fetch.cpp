// Fetching 100k rows through db::SqlQuery against the bare Firebird client
// decoding the same columns into the same Qt types: one attachment each,
// made before the runs, the statement kept prepared on both sides. Medians
// of interleaved pairs; the goal is a ratio of at most 1.5.

#include "platform/base/time_zone.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "support/bare_client.h"
#include "support/test_database.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdio>

namespace {

using namespace Firebird;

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

// Both loops return a checksum of what they read, so that neither can be
// optimised away and both are known to read the same data.
qint64 fetchWithQuery(db::SqlQuery& q)
{
    qint64 sum = 0;
    for (q.open(); !q.eof(); q.next()) {
        sum +=
            q.field(0).asInt64() + q.field(1).asString().size() + q.field(2).asCurrency() + q.field(3).asDate().day();
    }
    q.close();
    return sum;
}

class BareFetch {
public:
    explicit BareFetch(bench::Bare& bare) : bare_(bare), stmt_(bare.prepare(kSelect))
    {
        meta_ = stmt_->getOutputMetadata(bare.st());
        buffer_.assign(meta_->getMessageLength(bare.st()), 0);
        slots_ = bare.slotsOf(meta_);
    }
    ~BareFetch()
    {
        meta_->release();
        stmt_->free(bare_.st());
    }

    qint64 operator()()
    {
        ITransaction* tra = bare_.readTransaction();
        IResultSet* rs = stmt_->openCursor(bare_.st(), tra, nullptr, nullptr, meta_, 0);
        qint64 sum = 0;
        auto field = [&](int i) { return bare_.decode(buffer_.data(), slots_[size_t(i)], tra); };
        while (rs->fetchNext(bare_.st(), buffer_.data()) == IStatus::RESULT_OK)
            sum += field(0).toLongLong() + field(1).toString().size() + field(2).toLongLong() * 100
                + field(3).toDate().day();
        rs->close(bare_.st());
        return sum;
    }

private:
    bench::Bare& bare_;
    IStatement* stmt_;
    IMessageMetadata* meta_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::vector<bench::BareSlot> slots_;
};

} // namespace

int main(int argc, char** argv)
{
    base::pinSystemTimeZone(); // as the programs do
    QCoreApplication app(argc, argv);
    database(); // filling the table is not measured
    db::SqlQuery query(database().connection(), QString::fromLatin1(kSelect));
    bench::Bare bare(db::ConnectionParams{database().path()});
    BareFetch bareFetch(bare);
    if (fetchWithQuery(query) != bareFetch()) {
        std::fprintf(stderr, "checksums differ: the two loops did not read the same data\n");
        return 1;
    }
    const bench::PairMedians p = bench::interleavedMedians(
        9, [&] { fetchWithQuery(query); }, [&] { bareFetch(); });
    bench::reportRatio("fetch 100,000 rows of 4 columns through SqlQuery", p, 1.5);
    return 0;
}
