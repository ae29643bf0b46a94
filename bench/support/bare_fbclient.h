/*
 * Runs a statement with named parameters through Firebird's message buffers. The constructor turns
 * the names into positional marks, prepares the text and lays out one input and one output buffer
 * from the statement's metadata. set() writes values into the input buffer, then execute() or
 * openFirst() sends it, and value() reads a field back by its alias. Bound values stay in the
 * buffer between runs, so a kept statement needs only its changed parameters set again.
 */
#pragma once
// One of our statements (named parameters) prepared once on the bare client
// (support/bare_client.h) and kept: values bound by the parameters' declared
// types (numerics scaled, times included), selected fields decoded by it.
//
//   bench::BareStatement find(bare, "SELECT ... WHERE CODBARRA_PROD = :CODBARRA");
//   find.set("CODBARRA", code); find.openFirst(bare.readTransaction());

#include "support/bare_client.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <vector>

namespace bench {

using namespace Firebird;

class BareStatement {
public:
    // `sql` with :NAME parameters, as our statements are written.
    BareStatement(Bare& bare, const QString& sql) : bare_(bare)
    {
        // With "A = :COD OR B = :cod" names_ becomes COD, COD and the text "A = ? OR B = ?". Both
        // passes use the same pattern from left to right, so names_[i] is the name of input i.
        QString positional = sql;
        static const QRegularExpression param(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        for (auto it = param.globalMatch(sql); it.hasNext();)
            names_.push_back(it.next().captured(1).toUpper());
        positional.replace(param, QStringLiteral("?"));
        const QByteArray text = positional.toUtf8();
        // Length 0 means the text ends at its null byte; 3 is the SQL dialect.
        stmt_ = bare.attachment()->prepare(bare.st(), bare.readTransaction(), 0, text.constData(), 3,
                                           IStatement::PREPARE_PREFETCH_METADATA);
        in_ = stmt_->getInputMetadata(bare.st());
        out_ = stmt_->getOutputMetadata(bare.st());
        // Zero bytes include the null flags, so a parameter that was never set goes as a zero or
        // empty value, not as null.
        inBuf_.assign(in_->getMessageLength(bare.st()), 0);
        outBuf_.assign(out_->getMessageLength(bare.st()), 0);
        slots_ = bare.slotsOf(out_);
        for (unsigned i = 0; i < slots_.size(); ++i)
            outNames_.insert(QString::fromUtf8(out_->getAlias(bare.st(), i)).toUpper(), int(i));
    }
    ~BareStatement()
    {
        in_->release();
        out_->release();
        stmt_->free(bare_.st());
    }

    // Every parameter of that name; a null QVariant binds null.
    void set(const QString& name, const QVariant& value)
    {
        // A name used twice has two inputs, so the loop goes on after a match. The names were
        // stored in upper case and the comparison is exact: pass upper case.
        for (unsigned i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                bind(i, value);
    }

    // A statement without a result set, or a procedure's one output row.
    void execute(ITransaction* tra) { stmt_->execute(bare_.st(), tra, in_, inBuf_.data(), out_, outBuf_.data()); }
    // The first row of a select, every field decoded; false when there is none.
    bool openFirst(ITransaction* tra)
    {
        IResultSet* rs = stmt_->openCursor(bare_.st(), tra, in_, inBuf_.data(), out_, 0);
        const bool found = rs->fetchNext(bare_.st(), outBuf_.data()) == IStatus::RESULT_OK;
        // Without a row, row_ keeps its earlier content, so check the result before calling
        // value().
        if (found) {
            row_.clear();
            for (const BareSlot& slot : slots_)
                row_.push_back(bare_.decode(outBuf_.data(), slot, tra));
        }
        rs->close(bare_.st());
        return found;
    }
    QVariant value(const QString& name)
    {
        // row_ is filled only by openFirst(); while it is empty the fields are decoded straight
        // from the buffer execute() wrote.
        if (row_.empty()) // a procedure's outputs
            return bare_.decode(outBuf_.data(), slots_[size_t(outNames_.value(name.toUpper()))], nullptr);
        return row_[size_t(outNames_.value(name.toUpper()))];
    }

private:
    void bind(unsigned i, const QVariant& v)
    {
        ThrowStatusWrapper* st = bare_.st();
        unsigned char* p = inBuf_.data() + in_->getOffset(st, i);
        // Null is a separate short in the message: -1 for null, 0 for a value.
        auto* isNull = reinterpret_cast<short*>(inBuf_.data() + in_->getNullOffset(st, i));
        *isNull = v.isNull() ? -1 : 0;
        if (v.isNull())
            return;
        const int scale = in_->getScale(st, i);
        // The scale is a negative power of ten: at scale -2, 12.34 becomes 1234. Rounding matters
        // because the product may fall just below the whole number, and a plain cast would cut it.
        auto scaled = [&](double d) { return std::llround(d * std::pow(10.0, -scale)); };
        // The lowest bit of the type only says that the field is nullable: 449 and 448 are both
        // SQL_VARYING.
        switch (in_->getType(st, i) & ~1u) {
        case SQL_SHORT: {
            const qint16 x = qint16(scaled(v.toDouble()));
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_LONG: {
            const qint32 x = qint32(scaled(v.toDouble()));
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_INT64: {
            const qint64 x = scaled(v.toDouble());
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_FLOAT: {
            const float x = v.toFloat();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_DATE: {
            // Firebird counts days from 17 November 1858, which is Julian day 2400001; the day
            // after it gives 1.
            const ISC_DATE x = ISC_DATE(v.toDate().toJulianDay() - 2400001);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            // Firebird's time unit is a tenth of a millisecond: one second after midnight is 1000
            // ms, stored as 10000.
            const ISC_TIME x = ISC_TIME(v.toTime().msecsSinceStartOfDay() * 10);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_VARYING: {
            const QByteArray bytes = v.toString().toUtf8();
            // A varying field is a two-byte length followed by the text; the length is counted in
            // bytes of UTF-8 and cut to what the field holds.
            const quint16 n = quint16(qMin<qsizetype>(bytes.size(), in_->getLength(st, i)));
            std::memcpy(p, &n, sizeof n);
            std::memcpy(p + 2, bytes.constData(), n);
            break;
        }
        case SQL_TEXT: {
            const QByteArray bytes = v.toString().toUtf8();
            const unsigned length = in_->getLength(st, i);
            // Fixed-length text has no length of its own, so the rest of the field is filled with
            // spaces.
            std::memset(p, ' ', length);
            std::memcpy(p, bytes.constData(), qMin<qsizetype>(bytes.size(), length));
            break;
        }
        default:
            *isNull = -1;
        }
    }

    // Used until the destructor's last call, so the client must outlive the statement.
    Bare& bare_;
    IStatement* stmt_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    std::vector<unsigned char> inBuf_, outBuf_;
    std::vector<QString> names_;
    std::vector<BareSlot> slots_;
    QHash<QString, int> outNames_;
    std::vector<QVariant> row_;
};

} // namespace bench
