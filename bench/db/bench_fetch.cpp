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
#include <ibase.h>

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdio>
#include <cstring>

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
        for (unsigned i = 0; i < 4; ++i) {
            offsets_[i] = meta_->getOffset(bare.st(), i);
            nulls_[i] = meta_->getNullOffset(bare.st(), i);
        }
    }
    ~BareFetch()
    {
        meta_->release();
        stmt_->free(bare_.st());
    }

    qint64 operator()()
    {
        IResultSet* rs = stmt_->openCursor(bare_.st(), bare_.readTransaction(), nullptr, nullptr, meta_, 0);
        qint64 sum = 0;
        const unsigned char* b = buffer_.data();
        auto isNull = [&](int i) { return *reinterpret_cast<const short*>(b + nulls_[i]) != 0; };
        while (rs->fetchNext(bare_.st(), buffer_.data()) == IStatus::RESULT_OK) {
            qint32 id = 0;
            if (!isNull(0))
                std::memcpy(&id, b + offsets_[0], 4);
            QString name;
            if (!isNull(1)) {
                quint16 length;
                std::memcpy(&length, b + offsets_[1], 2);
                name = QString::fromUtf8(reinterpret_cast<const char*>(b + offsets_[1] + 2), length);
            }
            qint64 price = 0;
            if (!isNull(2))
                std::memcpy(&price, b + offsets_[2], 8);
            QDate day;
            if (!isNull(3)) {
                ISC_DATE d;
                std::memcpy(&d, b + offsets_[3], 4);
                day = QDate::fromJulianDay(d + 2400001);
            }
            sum += id + name.size() + price * 100 + day.day();
        }
        rs->close(bare_.st());
        return sum;
    }

private:
    bench::Bare& bare_;
    IStatement* stmt_;
    IMessageMetadata* meta_ = nullptr;
    std::vector<unsigned char> buffer_;
    unsigned offsets_[4] = {}, nulls_[4] = {};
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
