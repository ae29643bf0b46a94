/*
 * Runs statements directly on the Firebird client API and times such work against other code. A
 * Bare holds one attachment and one read-only transaction; slotsOf() turns a statement's output
 * metadata into plain offsets, decode() uses them to read values from a fetched message, and
 * fetch() joins both over a result set. BareInput fills the matching input message through the
 * status wrapper of its Bare, so it must not outlive it. The timing functions run two callables in
 * alternating order and reduce the times to medians.
 */
#include "bare_client.h"

#include "measure.h"

#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace bench {

using namespace Firebird;

// Attaches and starts the transaction that prepare() and fetch() fall back on. master_ is declared
// before st_, whose initializer needs it.
Bare::Bare(const db::ConnectionParams& params) : master_(fb_get_master_interface()), st_(master_->getStatus())
{
    const QByteArray path = params.database.toUtf8();
    // A colon marks a server unless the path begins with a slash: "host:/data/a.fdb" goes to a
    // server, "/data/a:b.fdb" to the embedded engine.
    const bool server = params.database.contains(u':') && !params.database.startsWith(u'/');
    IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&st_, isc_dpb_user_name, server ? params.user.toUtf8().constData() : db::kEmbeddedUser);
    if (server)
        dpb->insertString(&st_, isc_dpb_password, params.password.toUtf8().constData());
    att_ = master_->getDispatcher()->attachDatabase(&st_, path.constData(), dpb->getBufferLength(&st_),
                                                    dpb->getBuffer(&st_));
    dpb->dispose();
    // Read committed lets this transaction stay open for the object's whole life and still see
    // what others commit between statements. Without a wait item Firebird uses its default,
    // waiting.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    read_ = att_->startTransaction(&st_, sizeof tpb, tpb);
}

// The transaction must end before the detach, and the status goes last because both calls report
// through it. Statements from prepare() belong to the caller, who frees them before this runs.
Bare::~Bare()
{
    read_->commit(&st_);
    att_->detach(&st_);
    st_.dispose();
}

IStatement* Bare::prepare(const char* sql, ITransaction* tra)
{
    return att_->prepare(&st_, tra ? tra : read_, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
}

// The caller owns the transaction and has to commit it or roll it back.
ITransaction* Bare::startWrite()
{
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    return att_->startTransaction(&st_, sizeof tpb, tpb);
}

std::vector<BareSlot> Bare::slotsOf(IMessageMetadata* meta)
{
    std::vector<BareSlot> cols;
    // The lowest bit of a type code only says whether the column is nullable. Clearing it lets
    // decode() use one case for both forms, 496 and 497 both becoming SQL_LONG. The values follow
    // the field order of BareSlot.
    for (unsigned i = 0; i < meta->getCount(&st_); ++i)
        cols.push_back({meta->getType(&st_, i) & ~1u, meta->getLength(&st_, i), meta->getOffset(&st_, i),
                        meta->getNullOffset(&st_, i), meta->getScale(&st_, i), meta->getSubType(&st_, i)});
    return cols;
}

// Gives an invalid QVariant for NULL and for types without a case. Integers of every width become
// qint64, and the scale is not applied: 12.34 in a NUMERIC(9,2) comes back as 1234.
QVariant Bare::decode(const unsigned char* buf, const BareSlot& s, ITransaction* tra)
{
    if (*reinterpret_cast<const short*>(buf + s.nullOffset))
        return {};
    const unsigned char* p = buf + s.offset;
    // The argument only selects the type to read; memcpy avoids relying on the alignment of p.
    auto load = [p](auto v) {
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    switch (s.type) {
    case SQL_SHORT:
        return QVariant::fromValue(qint64(load(qint16())));
    case SQL_LONG:
        return QVariant::fromValue(qint64(load(qint32())));
    case SQL_INT64:
        return QVariant::fromValue(load(qint64()));
    case SQL_DOUBLE:
        return load(double());
    case SQL_TEXT: {
        // CHAR values come padded with blanks to their full length, so "AB   " is cut back to
        // "AB".
        qsizetype n = s.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    }
    case SQL_VARYING:
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), load(quint16()));
    case SQL_TYPE_DATE:
        // ISC_DATE counts days from 17 November 1858, which is Julian day 2400001 in Qt: 51544
        // becomes 2451545, that is 2000-01-01.
        return QDate::fromJulianDay(load(ISC_DATE()) + 2400001);
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load(ISC_TIMESTAMP());
        // The time part counts ten-thousandths of a second, so dividing by 10 gives milliseconds:
        // 36,000,000 is 3,600,000 ms, or 01:00.
        return QDateTime(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
    }
    case SQL_BLOB: {
        // The row holds only the blob's id. The content is read in pieces of up to 32 KB until no
        // data is left, and a partly read segment simply continues in the next call.
        ISC_QUAD id = load(ISC_QUAD());
        IBlob* blob = att_->openBlob(&st_, tra, &id, 0, nullptr);
        QByteArray bytes;
        char chunk[32768];
        unsigned got = 0;
        while (blob->getSegment(&st_, sizeof chunk, chunk, &got) != IStatus::RESULT_NO_DATA)
            bytes.append(chunk, got);
        blob->close(&st_);
        return QString::fromUtf8(bytes);
    }
    default:
        return {};
    }
}

// Runs the statement and decodes its rows without keeping them. The default limit of -1 never
// equals the row count, so all rows are read; 0 reads none. The statement stays prepared for the
// caller.
int Bare::fetch(IStatement* stmt, const unsigned char* input, IMessageMetadata* inMeta, int limit, bool blobs,
                ITransaction* tra)
{
    ITransaction* in = tra ? tra : read_;
    IMessageMetadata* meta = stmt->getOutputMetadata(&st_);
    const auto cols = slotsOf(meta);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
    IResultSet* rs = stmt->openCursor(&st_, in, inMeta, const_cast<unsigned char*>(input), meta, 0);
    int rows = 0;
    while (rows != limit && rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) {
        for (const BareSlot& s : cols)
            if (blobs || s.type != SQL_BLOB) {
                // The volatile write keeps the compiler from dropping a decode whose value nobody
                // uses.
                volatile bool sink = decode(buffer.data(), s, in).isValid();
                (void)sink;
            }
        ++rows;
    }
    rs->close(&st_);
    meta->release();
    return rows;
}

BareInput::BareInput(Bare& bare, IStatement* stmt) : bare_(bare), meta_(stmt->getInputMetadata(bare.st()))
{
    // A zeroed buffer also means null indicators of 0, so parameters start as not NULL. Values
    // stay in place between executions until set again.
    buffer_.assign(meta_->getMessageLength(bare_.st()), 0);
}

BareInput::~BareInput()
{
    meta_->release();
}

// Clears the null indicator as it returns the value's address, so a set() after setNull() makes
// the parameter not NULL again.
unsigned char* BareInput::at(unsigned i)
{
    *reinterpret_cast<short*>(&buffer_[meta_->getNullOffset(bare_.st(), i)]) = 0;
    return &buffer_[meta_->getOffset(bare_.st(), i)];
}

void BareInput::setNull(unsigned i)
{
    *reinterpret_cast<short*>(&buffer_[meta_->getNullOffset(bare_.st(), i)]) = -1;
}

void BareInput::set(unsigned i, qint64 value)
{
    unsigned char* p = at(i);
    // The value is narrowed to the parameter's own width, so it must fit there. Types other than
    // SMALLINT and INTEGER receive the full eight bytes.
    switch (meta_->getType(bare_.st(), i) & ~1u) {
    case SQL_SHORT: {
        const qint16 v = qint16(value);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case SQL_LONG: {
        const qint32 v = qint32(value);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    default:
        std::memcpy(p, &value, sizeof value);
    }
}

void BareInput::set(unsigned i, double value)
{
    std::memcpy(at(i), &value, sizeof value);
}

void BareInput::set(unsigned i, const QDate& value)
{
    // The reverse of the date case in decode(): 2000-01-01 is Julian day 2451545 and is stored as
    // 51544.
    const ISC_DATE d = ISC_DATE(value.toJulianDay() - 2400001);
    std::memcpy(at(i), &d, sizeof d);
}

void BareInput::set(unsigned i, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    unsigned char* p = at(i);
    // A CHAR parameter has no length prefix: it is filled with blanks first, then overwritten with
    // the text, cut at the column's length in bytes.
    if ((meta_->getType(bare_.st(), i) & ~1u) == SQL_TEXT) {
        const unsigned length = meta_->getLength(bare_.st(), i);
        std::memset(p, ' ', length);
        std::memcpy(p, bytes.constData(), std::min<qsizetype>(bytes.size(), length));
        return;
    }
    const quint16 n = quint16(bytes.size());
    std::memcpy(p, &n, 2);
    std::memcpy(p + 2, bytes.constData(), n);
}

namespace {

// The clock is read before between runs, so the cleanup is not counted.
double millis(const std::function<void()>& f, const std::function<void()>& between)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (between)
        between();
    return took;
}

} // namespace

PairMedians interleavedMedians(int runs, const std::function<void()>& a, const std::function<void()>& b,
                               const std::function<void()>& between)
{
    return interleavedFigures(
        runs, [&] { return millis(a, between); }, [&] { return millis(b, between); });
}

PairMedians interleavedFigures(int runs, const std::function<double()>& a, const std::function<double()>& b)
{
    a(); // warm-up: caches, first page faults
    b();
    std::vector<double> as, bs, ratios;
    for (int i = 0; i < runs; ++i) {
        // Each goes first in every other pair: the one that follows the
        // other's attachment pays for the switch.
        double ta = 0, tb = 0;
        if (i % 2 == 0) {
            ta = a();
            tb = b();
        } else {
            tb = b();
            ta = a();
        }
        as.push_back(ta);
        bs.push_back(tb);
        // The ratio is taken within each pair, so a slowdown that hits both sides of a pair
        // largely cancels out. Pairs 10/5, 12/10 and 30/12 give a median ratio of 2, while their
        // medians, 12 and 10, would give 1.2.
        ratios.push_back(ta / tb);
    }
    return {median(as), median(bs), median(ratios)};
}

void reportRatio(const char* name, const PairMedians& p, double goal)
{
    std::printf("%-62s ours %8.3f ms  bare %8.3f ms  ratio %5.2f  (goal <= %.2f)%s\n", name, p.a, p.b, p.ratio, goal,
                p.ratio <= goal ? "" : "  MISSED");
    // Flushing shows each result at once even when the output goes to a pipe.
    std::fflush(stdout);
}

namespace {

// Reads by row and field index over the rows the dataset holds, and returns how many values were
// valid, which gives the reads a visible result.
template <typename Read>
int readEvery(const db::ClientDataSet& ds, Read read)
{
    int sink = 0;
    for (int r = 0; r < ds.rowCount(); ++r)
        for (int f = 0; f < ds.fieldCount(); ++f)
            sink += read(r, f).isValid();
    return sink;
}

} // namespace

int readEveryValue(const db::ClientDataSet& ds)
{
    return readEvery(ds, [&](int r, int f) { return ds.valueAt(r, f); });
}

int readEveryStoredValue(const db::ClientDataSet& ds)
{
    return readEvery(ds, [&](int r, int f) { return ds.storedValueAt(r, f); });
}

} // namespace bench
