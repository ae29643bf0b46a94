#pragma once
// The engine's floor for the benchmarks: the Firebird client API doing the
// work of our statements, prepared once and kept, values bound by their
// declared types and every selected field decoded into a Qt value.
//
//   bench::BareAttachment bare(path);
//   bench::BareStatement find(bare, "SELECT ... WHERE CODBARRA_PROD = :CODBARRA");
//   find.set("CODBARRA", code); find.openFirst(bare.read());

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

class BareAttachment {
public:
    explicit BareAttachment(const QString& path) : master_(fb_get_master_interface()), st_(master_->getStatus())
    {
        const QByteArray file = path.toUtf8();
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        att_ = master_->getDispatcher()->attachDatabase(&st_, file.constData(), dpb->getBufferLength(&st_),
                                                        dpb->getBuffer(&st_));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        read_ = att_->startTransaction(&st_, sizeof tpb, tpb);
    }
    ~BareAttachment()
    {
        read_->commit(&st_);
        att_->detach(&st_);
        st_.dispose();
    }
    BareAttachment(const BareAttachment&) = delete;
    BareAttachment& operator=(const BareAttachment&) = delete;

    ITransaction* read() { return read_; }
    // Read-committed, record version, waits on locks: as our write transactions.
    ITransaction* startWrite()
    {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_wait};
        return att_->startTransaction(&st_, sizeof tpb, tpb);
    }
    void commit(ITransaction* tra) { tra->commit(&st_); }

    IAttachment* attachment() { return att_; }
    ThrowStatusWrapper* status() { return &st_; }
    IUtil* util() { return master_->getUtilInterface(); }

private:
    IMaster* master_;
    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* read_ = nullptr;
};

// Where a field lies in a message.
struct FieldSlot {
    unsigned type = 0, length = 0, offset = 0, nullOffset = 0;
    int scale = 0;
};

inline std::vector<FieldSlot> slotsOf(IMessageMetadata* meta, ThrowStatusWrapper* st)
{
    std::vector<FieldSlot> fields;
    for (unsigned i = 0; i < meta->getCount(st); ++i)
        fields.push_back({meta->getType(st, i) & ~1u, meta->getLength(st, i), meta->getOffset(st, i),
                          meta->getNullOffset(st, i), meta->getScale(st, i)});
    return fields;
}

// One field of a fetched message as a Qt value; text blobs are read whole.
inline QVariant decodeField(const unsigned char* buf, const FieldSlot& s, BareAttachment& bare, ITransaction* tra)
{
    if (*reinterpret_cast<const short*>(buf + s.nullOffset))
        return {};
    const unsigned char* p = buf + s.offset;
    auto load = [p](auto v) {
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    auto number = [&s](qint64 raw) -> QVariant {
        return s.scale == 0 ? QVariant::fromValue(raw) : QVariant(double(raw) * std::pow(10.0, s.scale));
    };
    switch (s.type) {
    case SQL_SHORT:
        return number(load(qint16()));
    case SQL_LONG:
        return number(load(qint32()));
    case SQL_INT64:
        return number(load(qint64()));
    case SQL_DOUBLE:
        return load(double());
    case SQL_FLOAT:
        return double(load(float()));
    case SQL_TEXT: {
        qsizetype n = s.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    }
    case SQL_VARYING:
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), load(quint16()));
    case SQL_TYPE_DATE:
        return QDate::fromJulianDay(load(ISC_DATE()) + 2400001);
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load(ISC_TIMESTAMP());
        return QDateTime(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
    }
    case SQL_BLOB: {
        ISC_QUAD id = load(ISC_QUAD());
        IBlob* blob = bare.attachment()->openBlob(bare.status(), tra, &id, 0, nullptr);
        QByteArray bytes;
        char chunk[32768];
        unsigned got = 0;
        while (blob->getSegment(bare.status(), sizeof chunk, chunk, &got) != IStatus::RESULT_NO_DATA)
            bytes.append(chunk, got);
        blob->close(bare.status());
        return QString::fromUtf8(bytes);
    }
    default:
        return {};
    }
}

class BareStatement {
public:
    // `sql` with :NAME parameters, as our statements are written.
    BareStatement(BareAttachment& bare, const QString& sql) : bare_(bare)
    {
        QString positional = sql;
        static const QRegularExpression param(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        for (auto it = param.globalMatch(sql); it.hasNext();)
            names_.push_back(it.next().captured(1).toUpper());
        positional.replace(param, QStringLiteral("?"));
        const QByteArray text = positional.toUtf8();
        stmt_ = bare.attachment()->prepare(bare.status(), bare.read(), 0, text.constData(), 3,
                                           IStatement::PREPARE_PREFETCH_METADATA);
        in_ = stmt_->getInputMetadata(bare.status());
        out_ = stmt_->getOutputMetadata(bare.status());
        inBuf_.assign(in_->getMessageLength(bare.status()), 0);
        outBuf_.assign(out_->getMessageLength(bare.status()), 0);
        slots_ = slotsOf(out_, bare.status());
        for (unsigned i = 0; i < slots_.size(); ++i)
            outNames_.insert(QString::fromUtf8(out_->getAlias(bare.status(), i)).toUpper(), int(i));
    }
    ~BareStatement()
    {
        in_->release();
        out_->release();
        stmt_->free(bare_.status());
    }

    // Every parameter of that name; a null QVariant binds null.
    void set(const QString& name, const QVariant& value)
    {
        for (unsigned i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                bind(i, value);
    }

    // A statement without a result set, or a procedure's one output row.
    void execute(ITransaction* tra) { stmt_->execute(bare_.status(), tra, in_, inBuf_.data(), out_, outBuf_.data()); }
    // The first row of a select, every field decoded; false when there is none.
    bool openFirst(ITransaction* tra)
    {
        IResultSet* rs = stmt_->openCursor(bare_.status(), tra, in_, inBuf_.data(), out_, 0);
        const bool found = rs->fetchNext(bare_.status(), outBuf_.data()) == IStatus::RESULT_OK;
        if (found) {
            row_.clear();
            for (const FieldSlot& slot : slots_)
                row_.push_back(decodeField(outBuf_.data(), slot, bare_, tra));
        }
        rs->close(bare_.status());
        return found;
    }
    QVariant value(const QString& name)
    {
        if (row_.empty()) // a procedure's outputs
            return decodeField(outBuf_.data(), slots_[size_t(outNames_.value(name.toUpper()))], bare_, nullptr);
        return row_[size_t(outNames_.value(name.toUpper()))];
    }

private:
    void bind(unsigned i, const QVariant& v)
    {
        ThrowStatusWrapper* st = bare_.status();
        unsigned char* p = inBuf_.data() + in_->getOffset(st, i);
        auto* isNull = reinterpret_cast<short*>(inBuf_.data() + in_->getNullOffset(st, i));
        *isNull = v.isNull() ? -1 : 0;
        if (v.isNull())
            return;
        const int scale = in_->getScale(st, i);
        auto scaled = [&](double d) { return std::llround(d * std::pow(10.0, -scale)); };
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
            const ISC_DATE x = ISC_DATE(v.toDate().toJulianDay() - 2400001);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME x = ISC_TIME(v.toTime().msecsSinceStartOfDay() * 10);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_VARYING: {
            const QByteArray bytes = v.toString().toUtf8();
            const quint16 n = quint16(qMin<qsizetype>(bytes.size(), in_->getLength(st, i)));
            std::memcpy(p, &n, sizeof n);
            std::memcpy(p + 2, bytes.constData(), n);
            break;
        }
        case SQL_TEXT: {
            const QByteArray bytes = v.toString().toUtf8();
            const unsigned length = in_->getLength(st, i);
            std::memset(p, ' ', length);
            std::memcpy(p, bytes.constData(), qMin<qsizetype>(bytes.size(), length));
            break;
        }
        default:
            *isNull = -1;
        }
    }

    BareAttachment& bare_;
    IStatement* stmt_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    std::vector<unsigned char> inBuf_, outBuf_;
    std::vector<QString> names_;
    std::vector<FieldSlot> slots_;
    QHash<QString, int> outNames_;
    std::vector<QVariant> row_;
};

} // namespace bench
