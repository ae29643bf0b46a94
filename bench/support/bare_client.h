#pragma once
// The floor of the benchmarks: the Firebird client API doing the work of our
// layers by itself, with the attachment settings of db::Connection (UTF8,
// dialect 3, read-committed record-version transactions waiting on locks).

#include "platform/db/client_dataset.h"
#include "platform/db/connection.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace bench {

struct BareSlot {
    unsigned type, length, offset, nullOffset;
    int scale, subType;
};

class Bare {
public:
    // A local path is the embedded engine (as SYSDBA); "server:path" uses the
    // user and password given.
    explicit Bare(const db::ConnectionParams& params);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // Prepared in tra, or in the long-lived read-only transaction.
    Firebird::IStatement* prepare(const char* sql, Firebird::ITransaction* tra = nullptr);
    Firebird::ITransaction* startWrite();
    Firebird::ITransaction* readTransaction() const { return read_; }

    std::vector<BareSlot> slotsOf(Firebird::IMessageMetadata* meta);
    QVariant decode(const unsigned char* buf, const BareSlot& s, Firebird::ITransaction* tra);
    // Every row (up to limit) and field decoded into Qt types; returns the row
    // count. Runs in tra, or in the read-only transaction.
    int fetch(Firebird::IStatement* stmt, const unsigned char* input = nullptr,
              Firebird::IMessageMetadata* inMeta = nullptr, int limit = -1, bool blobs = true,
              Firebird::ITransaction* tra = nullptr);

    Firebird::ThrowStatusWrapper* st() { return &st_; }
    Firebird::IAttachment* attachment() const { return att_; }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* read_ = nullptr;
};

// The input message of a prepared statement, filled by parameter position.
class BareInput {
public:
    BareInput(Bare& bare, Firebird::IStatement* stmt);
    ~BareInput();
    BareInput(const BareInput&) = delete;
    BareInput& operator=(const BareInput&) = delete;

    void setNull(unsigned i);
    void set(unsigned i, qint64 value); // SMALLINT, INTEGER, BIGINT
    void set(unsigned i, double value);
    void set(unsigned i, const QDate& value);
    void set(unsigned i, const QString& value); // CHAR, VARCHAR

    Firebird::IMessageMetadata* meta() const { return meta_; }
    unsigned char* data() { return buffer_.data(); }

private:
    unsigned char* at(unsigned i);
    Bare& bare_;
    Firebird::IMessageMetadata* meta_;
    std::vector<unsigned char> buffer_;
};

// Our side's reading of a list: every value of every row fetched, as a
// window shows them; returns a sum the compiler cannot drop.
int readEveryValue(const db::ClientDataSet& ds);
// The same in the stored forms (storedValueAt), the types the bare side
// decodes into: no conversion on either side.
int readEveryStoredValue(const db::ClientDataSet& ds);

// Runs a and b one after the other, runs times (after a warm-up of each),
// taking turns at going first, and gives the medians of their times and of
// the ratios a / b. between, untimed, follows every run of either (a wipe
// of what the run wrote).
struct PairMedians {
    double a = 0, b = 0, ratio = 0;
};
PairMedians interleavedMedians(int runs, const std::function<void()>& a, const std::function<void()>& b,
                               const std::function<void()>& between = {});
// The same for runs that measure themselves (a child process telling when it
// painted): each call gives its own time in ms.
PairMedians interleavedFigures(int runs, const std::function<double()>& a, const std::function<double()>& b);
void reportRatio(const char* name, const PairMedians& p, double goal);

} // namespace bench
