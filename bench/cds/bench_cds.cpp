// Client dataset over 100k rows of a small table against the bare Firebird
// client reading the same rows: every column of every row decoded into the
// Qt types the dataset stores, the statement kept prepared on both sides; and
// the first packet shown without reading the rest. Medians of interleaved
// pairs.

#include "platform/base/time_zone.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "support/bare_client.h"
#include "support/test_database.h"

#include <firebird/Interface.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kPacket = 500;
const char* const kSelect = "SELECT * FROM PRODUTO ORDER BY ID";

qn::test::TempDatabase& database()
{
    static auto db = qn::test::TempDatabase::fromTemplate(QStringLiteral("bench-cds"), [](db::Connection& c) {
        db::executeScript(c, QStringLiteral(R"(
            CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50),
                                  PRECO NUMERIC(15,2), ESTOQUE DOUBLE PRECISION, CADASTRO DATE);
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 100000) DO BEGIN
              INSERT INTO PRODUTO VALUES (:I, 'Produto ' || :I, :I / 100.0, :I * 0.5, CURRENT_DATE); I = I + 1;
            END END^
            SET TERM ; ^
        )"));
    });
    return *db;
}

// Opens a new dataset on the select, as a window does, and reads every value
// of the rows it fetched; returns how many rows.
int openAndRead(int packet)
{
    db::ClientDataSet ds;
    ds.setConnection(&database().connection());
    ds.setCommandText(QString::fromLatin1(kSelect));
    ds.setPacketRecords(packet);
    ds.open();
    bench::readEveryStoredValue(ds);
    return ds.rowCount();
}

void compare(const char* name, int packet, int expected)
{
    bench::Bare bare(db::ConnectionParams{database().path()});
    Firebird::IStatement* stmt = bare.prepare(kSelect);
    bool wrong = false;
    const bench::PairMedians p = bench::interleavedMedians(
        9, [&] { wrong |= openAndRead(packet) != expected; },
        [&] { wrong |= bare.fetch(stmt, nullptr, nullptr, packet > 0 ? packet : -1) != expected; });
    stmt->free(bare.st());
    bench::reportRatio(name, p, 1.2);
    if (wrong)
        std::fprintf(stderr, "%s: a side read a wrong number of rows\n", name);
}

} // namespace

int main(int argc, char** argv)
{
    base::pinSystemTimeZone(); // as the programs do
    QCoreApplication app(argc, argv);
    database(); // filling the table is not measured
    compare("open all 100,000 rows of 5 columns, every value read", 0, kRows);
    compare("first packet (500 of 100,000 rows), every value read", kPacket, kPacket);
    return 0;
}
