#pragma once
// What the .xls child process (xls_child/) writes to its standard output and
// the program reads back: a header, the rows holding a value, an end mark.
// Both sides use these functions, so the two cannot drift apart.

#include "platform/sheet/utf8_text.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <optional>
#include <vector>

namespace sheet::xls {

inline constexpr quint32 kMagic = 0x514E5831; // "QNX1"
// What a genuine .xls can hold; anything beyond is no output of ours.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;
inline constexpr quint32 kMaxTextBytes = 32767 * 4;

enum class CellType : quint8 { Empty = 0, Number = 1, Text = 2, Date = 3, DateTime = 4 };

inline void writeHeader(QDataStream& out, int lastRow)
{
    out << kMagic << qint32(lastRow);
}

inline void writeRow(QDataStream& out, int number, const std::vector<QVariant>& cells)
{
    out << qint32(number) << qint32(cells.size());
    for (const QVariant& cell : cells) {
        switch (cell.typeId()) {
        case QMetaType::Double:
            out << quint8(CellType::Number) << cell.toDouble();
            break;
        case QMetaType::QString: {
            const QByteArray bytes = cell.toString().toUtf8();
            out << quint8(CellType::Text) << quint32(bytes.size());
            out.writeRawData(bytes.constData(), int(bytes.size()));
            break;
        }
        case QMetaType::QDate:
            out << quint8(CellType::Date) << qint64(cell.toDate().toJulianDay());
            break;
        case QMetaType::QDateTime:
            out << quint8(CellType::DateTime) << qint64(cell.toDateTime().date().toJulianDay())
                << qint32(cell.toDateTime().time().msecsSinceStartOfDay());
            break;
        default:
            out << quint8(CellType::Empty);
            break;
        }
    }
}

inline void writeEnd(QDataStream& out)
{
    out << qint32(0);
}

// One cell; nullopt when the stream holds no cell we could have written.
inline std::optional<QVariant> readCell(QDataStream& in)
{
    quint8 type = 0;
    in >> type;
    switch (CellType(type)) {
    case CellType::Empty:
        return QVariant();
    case CellType::Number: {
        double n = 0;
        in >> n;
        return QVariant(n);
    }
    case CellType::Text: {
        quint32 size = 0;
        in >> size;
        if (size > kMaxTextBytes)
            return std::nullopt;
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        if (in.readRawData(bytes.data(), int(size)) != int(size))
            return QVariant(); // not here yet: the transaction is rolled back
        return QVariant(utf8Text(bytes));
    }
    case CellType::Date: {
        qint64 day = 0;
        in >> day;
        return QVariant(QDate::fromJulianDay(day));
    }
    case CellType::DateTime: {
        qint64 day = 0;
        qint32 msecs = 0;
        in >> day >> msecs;
        return QVariant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(msecs)));
    }
    }
    return std::nullopt;
}

} // namespace sheet::xls
