// Receivables over 200,000 instalments of 20,000 customers: the register's
// list of one customer (first packet and totals) and the settlement of one
// instalment (locked read, update, cash entry, credit), each against the
// same statements run bare through the Firebird client API, with the
// statements prepared as ours are. Medians of interleaved pairs.
// Goals: the list within 1.2x, the settlement within 1.3x.

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "ledger/receivable_operations.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "receivables_filling.h"
#include "support/attachment_reads.h"
#include "support/bare_client.h"
#include "support/filled_database.h"

#include <cstdio>
#include <memory>

namespace {

using namespace Firebird;
using bench::Bare;
using bench::BareInput;

using bench::kCustomers;
using bench::kPerCustomer;

// A fixed day, so which instalments count as overdue does not change with the date of the run. The
// settlements use it as their payment date as well.
const QDate kHoje(2026, 6, 15);

bench::FilledDatabase& world()
{
    static bench::FilledDatabase w(bench::receivablesFilling());
    return w;
}

Bare& bare()
{
    return world().bare();
}

void listCase(finance::Filtro filtro, const char* name)
{
    auto& c = DM->CONEX;
    std::unique_ptr<db::ClientDataSet> list = finance::makeList(5000);
    db::SqlQuery totals(c);
    int customer = 0;
    auto ours = [&] {
        // Runs from 1 to kCustomers and back to 1, without ever giving 0. The list and the totals
        // query are kept outside the lambda and reused for each customer.
        customer = customer % kCustomers + 1;
        customers::openWith(*list, finance::customerInstalments(customer, filtro, kHoje));
        bench::readEveryValue(*list);
        finance::registerTotals(totals, customer, filtro, kHoje);
    };

    // The same two statements bare, kept prepared as the dataset and the
    // register's totals query keep theirs.
    const customers::Statement listSql = finance::customerInstalments(1, filtro, kHoje);
    // The customer 1 given here does not matter: only the two texts are used, and fill binds the
    // real customer before each run.
    const customers::Statement totalsSql = finance::customerTotals(1, filtro, kHoje);
    const QByteArray listText = bench::positional(listSql.sql, {QStringLiteral("CLIENTE"), QStringLiteral("HOJE")});
    const QByteArray totalsText = bench::positional(totalsSql.sql, {QStringLiteral("CLIENTE"), QStringLiteral("HOJE")});
    IStatement* listStmt = bare().prepare(listText.constData());
    BareInput listIn(bare(), listStmt);
    IStatement* totalsStmt = bare().prepare(totalsText.constData());
    BareInput totalsIn(bare(), totalsStmt);
    // Half the customers ahead of the other side, so that in one round the two do not read the
    // same customer's rows.
    int bareCustomer = kCustomers / 2;
    // Parameters in order of appearance in each text.
    auto fill = [](BareInput& in, const QString& sql, int cliente) {
        unsigned i = 0;
        // Walks the text that still has its names, since the n-th colon there is the n-th '?' in
        // the prepared one. For "C = :CLIENTE AND V < :HOJE" slot 0 gets the customer and slot 1
        // the date. A name that does not begin with CLIENTE is taken for the date, and a repeated
        // name is bound each time it appears.
        for (qsizetype at = sql.indexOf(u':'); at >= 0; at = sql.indexOf(u':', at + 1), ++i) {
            if (sql.mid(at + 1, 7) == QLatin1String("CLIENTE"))
                in.set(i, qint64(cliente));
            else
                in.set(i, kHoje);
        }
    };
    auto bareSide = [&] {
        bareCustomer = bareCustomer % kCustomers + 1;
        fill(listIn, listSql.sql, bareCustomer);
        bare().fetch(listStmt, listIn.data(), listIn.meta(), 5000);
        fill(totalsIn, totalsSql.sql, bareCustomer);
        bare().fetch(totalsStmt, totalsIn.data(), totalsIn.meta());
    };
    const bench::PairMedians p = bench::interleavedMedians(301, ours, bareSide);
    listStmt->free(bare().st());
    totalsStmt->free(bare().st());
    bench::reportRatio(name, p, 1.2);

    // The counters keep adding up, so one more run between two readings gives the cost of a single
    // customer. It comes after the timing and does not disturb it. Records read in table order
    // would point to a scan, whose cost grows with the whole table and not with the customer.
    const auto before = bench::recordReads(c);
    ours();
    const auto after = bench::recordReads(c);
    std::printf("  one customer's list and totals read %lld records by index, %lld in table order\n",
                after.second - before.second, after.first - before.first);
}

// WITH LOCK holds the row from this read until the transaction ends, so nobody else can change the
// instalment between the check and the update.
const char* const kLockRow = "SELECT CODCLI_REC, VLR_REC, TOTAL_REC, VENC_REC, DATAPAG_REC, STATUS_ROT, MEIO_PAGTO_REC,"
                             " ID_CAIXA_REC, CODPED_REC, N_PARC FROM RECEBER WHERE LANC_REC = ? WITH LOCK";
const char* const kCashKey = "EXECUTE PROCEDURE SP_GEN_CAIXA_ID";
// Bound by position in bareSettlement: slots 0 to 6 follow the SET list and slot 7 is the
// instalment's key.
const char* const kSettle = "UPDATE RECEBER SET DESC_REC = ?, JUROS_REC = ?, TOTAL_REC = ?, DATAPAG_REC = ?,"
                            " DATA_BAIXA_REC = ?, STATUS_ROT = ?, ID_CAIXA_REC = ? WHERE LANC_REC = ?";
const char* const kCash = "EXECUTE PROCEDURE CAIXA_INS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kLimit = "SELECT LIMITECRED_CLI FROM CLIENTES WHERE COD_CLI = ?";
const char* const kCredit = "EXECUTE PROCEDURE AT_SLDCRED(?, ?)";

// The whole settlement in one transaction: lock and read the instalment, get a cash key, update
// the instalment, write the cash entry, read the credit limit, adjust the credit. Nothing is kept
// if it does not reach the commit.
void bareSettlement(qint64 lanc, qint64 customer)
{
    ThrowStatusWrapper* st = bare().st();
    ITransaction* tra = bare().startWrite();
    // Prepares, binds, runs and frees one statement, so each settlement pays for its preparations.
    // A select goes through a cursor (rows = true); an update or a procedure is executed once,
    // with its output, if it has one, written to a buffer that is then dropped.
    auto run = [&](const char* sql, auto fill, bool rows) {
        IStatement* stmt = bare().prepare(sql, tra);
        BareInput in(bare(), stmt);
        fill(in);
        if (rows) {
            bare().fetch(stmt, in.data(), in.meta(), -1, true, tra);
        } else {
            IMessageMetadata* out = stmt->getOutputMetadata(st);
            std::vector<unsigned char> buffer(out->getMessageLength(st));
            stmt->execute(st, tra, in.meta(), in.data(), out, buffer.data());
            out->release();
        }
        stmt->free(st);
    };
    run(
        kLockRow, [&](BareInput& in) { in.set(0, lanc); }, true);
    qint64 key = 0;
    {
        // Not done through run, which throws the output away: the key is needed twice, as
        // ID_CAIXA_REC in the update and as the first value of the cash entry. So it has to be
        // fetched before either of them.
        IStatement* stmt = bare().prepare(kCashKey, tra);
        IMessageMetadata* out = stmt->getOutputMetadata(st);
        std::vector<unsigned char> buffer(out->getMessageLength(st));
        stmt->execute(st, tra, nullptr, nullptr, out, buffer.data());
        qint32 id = 0;
        // Copied out at the offset the metadata gives, as a 32-bit integer, and widened afterwards
        // because the bindings below take it as qint64.
        std::memcpy(&id, &buffer[out->getOffset(st, 0)], sizeof id);
        key = id;
        out->release();
        stmt->free(st);
    }
    run(
        kSettle,
        [&](BareInput& in) {
            in.set(0, 0.0);
            in.set(1, 0.0);
            in.set(2, 105.0);
            in.set(3, kHoje);
            in.set(4, kHoje);
            in.set(5, QStringLiteral("N"));
            in.set(6, key);
            in.set(7, lanc);
        },
        false);
    run(
        kCash,
        [&](BareInput& in) {
            in.set(0, key);
            in.set(1, kHoje);
            in.set(2, customer);
            in.set(3, kHoje);
            // The text comes from the same function the ledger offers for it, with the same name
            // and number that settlementCase gives the other side, so both write entries of like
            // content.
            in.set(4, ledger::settlementCashText(QStringLiteral("1"), customer, QStringLiteral("CLIENTE")));
            in.set(5, QStringLiteral("55"));
            in.set(6, 105.0);
            in.set(7, 105.0);
            in.set(8, QStringLiteral("Dinheiro"));
            in.set(9, qint64(17));
            in.set(10, QStringLiteral("C"));
            in.set(11, qint64(1));
        },
        false);
    run(
        kLimit, [&](BareInput& in) { in.set(0, customer); }, true);
    run(
        kCredit,
        [&](BareInput& in) {
            in.set(0, customer);
            // Negative here, while the cash entry has the same amount as positive 105.
            in.set(1, -105.0);
        },
        false);
    tra->commit(st);
}

void settlementCase()
{
    auto& c = DM->CONEX;
    // Open instalments, one per customer, taken in turn by both sides.
    std::vector<std::pair<qint64, qint64>> open;
    db::SqlQuery q(c,
                   QStringLiteral("SELECT LANC_REC, CODCLI_REC FROM RECEBER WHERE DATAPAG_REC IS NULL"
                                  " AND N_PARC = '10' ORDER BY LANC_REC"));
    for (q.open(); !q.eof(); q.next())
        open.emplace_back(q.field(0).asInt64(), q.field(1).asInt64());
    // One counter for both sides, so no instalment is settled twice; a second settlement would
    // meet a row already paid. 401 pairs use up at least 802 of them, and at() throws if the list
    // runs out instead of reading past its end.
    size_t next = 0;
    auto ours = [&] {
        const auto [lanc, customer] = open.at(next++);
        ledger::Settlement s;
        s.lanc = lanc;
        s.customerName = QStringLiteral("CLIENTE");
        s.number = QStringLiteral("1");
        s.order = QStringLiteral("55");
        // These values mirror the constants in bareSettlement: 105 paid, order 55, operator 1, the
        // same day. Change them in both places, or the two sides no longer do the same work.
        s.paid = 105;
        s.paidOn = kHoje;
        s.today = kHoje;
        s.operatorCode = 1;
        if (ledger::settleReceivable(c, s).outcome != ledger::SettleOutcome::Settled)
            std::fprintf(stderr, "a settlement failed\n");
    };
    auto bareSide = [&] {
        const auto [lanc, customer] = open.at(next++);
        bareSettlement(lanc, customer);
    };
    const bench::PairMedians p = bench::interleavedMedians(401, ours, bareSide);
    bench::reportRatio("settle one instalment (read, update, cash entry, credit)", p, 1.3);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runOffscreen(argc, argv, [] {
        world(); // filling the tables is not measured
        bare();
        std::printf("%d customers, %d instalments\n", kCustomers, kCustomers * kPerCustomer);
        // The lists come before the settlements, which give instalments a payment date and add
        // cash entries; in this order both list cases read the tables as they were filled.
        listCase(finance::Filtro::AVencerVencidas, "register: one customer's open instalments and totals");
        listCase(finance::Filtro::TodaMovimentacao, "register: one customer's every instalment and totals");
        settlementCase();
    });
}
