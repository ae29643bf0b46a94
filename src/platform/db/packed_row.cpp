/*
 * Packs fetched rows into compact records and decodes single columns from them on demand. The
 * RowPacker constructor fixes where each column sits; pack() copies a message into memory from a
 * PackedArena; isNull(), bytes() and decode() later find a column by that same layout. A record
 * must therefore be read with the layout that wrote it, and its pointer is dead once the arena is
 * cleared or destroyed.
 */
#include "platform/db/packed_row.h"

#include "platform/db/freed_memory.h"
#include "platform/db/message_bytes.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>

namespace db::detail {

namespace {

constexpr size_t kFirstChunk = 2 * 1024;
constexpr size_t kChunk = 64 * 1024; // below the C library's mmap threshold
size_t aligned(size_t n)
{
    return (n + 7) & ~size_t(7);
}

} // namespace

// Hands out the next bytes of the current chunk. When they do not fit, the rest of that chunk is
// given up and a new one started; older chunks stay, so earlier pointers hold.
unsigned char* PackedArena::allocate(size_t bytes)
{
    bytes = aligned(bytes);
    if (bytes > left_) {
        if (chunks_.empty())
            keepFreedMemoryForReuse();
        // Small first: a lookup of one row must not pay for a large block.
        const size_t grown = chunks_.empty() ? kFirstChunk : std::min(kChunk, chunkSize_ * 2);
        // Chunks grow 2, 4, 8 KiB and so on up to 64. The size kept here is the regular one, so a
        // single oversized record does not enlarge later chunks.
        chunkSize_ = grown;
        const size_t size = std::max(grown, bytes);
        chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
        next_ = chunks_.back().get();
        left_ = size;
    }
    unsigned char* p = next_;
    next_ += bytes;
    left_ -= bytes;
    return p;
}

void PackedArena::clear()
{
    // resize(1) on an empty list would add a null chunk.
    if (chunks_.empty())
        return;
    chunks_.resize(1);
    chunkSize_ = kFirstChunk;
    next_ = chunks_.front().get();
    left_ = kFirstChunk;
}

RowPacker::RowPacker(const std::vector<Slot>& layout, const std::vector<FieldType>& types)
{
    unsigned at = 0;
    columns_.reserve(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        Column c;
        c.slot = layout[i];
        c.type = types[i];
        c.text = c.slot.type == SQL_TEXT || c.slot.type == SQL_VARYING;
        c.trim = c.slot.type == SQL_TEXT && c.slot.charSet != kCharSetOctets;
        c.at = at;
        // flag (2) + value, or flag + offset (4) of the text in the record
        at += 2 + (c.text ? 4u : c.slot.length);
        // A 4-byte integer takes 2 + 4 = 6 and so 8 bytes, an 8-byte one 10 and so 16.
        at = unsigned(aligned(at));
        columns_.push_back(c);
    }
    fixedSize_ = at;
}

// Works in two passes, since a record cannot grow once allocated. The first adds up text lengths
// before trimming, so the size is enough for what the second writes.
const unsigned char* RowPacker::pack(const unsigned char* message, PackedArena& arena) const
{
    size_t size = fixedSize_;
    for (const Column& c : columns_) {
        if (!c.text || load<short>(message + c.slot.nullOffset) != 0)
            continue;
        size += 2 + (c.slot.type == SQL_VARYING ? load<quint16>(message + c.slot.offset) : c.slot.length);
    }
    unsigned char* record = arena.allocate(size);
    unsigned tail = fixedSize_;
    for (const Column& c : columns_) {
        const short null = load<short>(message + c.slot.nullOffset) != 0 ? -1 : 0;
        store<short>(record + c.at, null);
        if (null)
            continue;
        const unsigned char* from = message + c.slot.offset;
        if (!c.text) {
            std::memcpy(record + c.at + 2, from, c.slot.length);
            continue;
        }
        unsigned length = c.slot.length;
        if (c.slot.type == SQL_VARYING) {
            length = load<quint16>(from);
            from += 2;
        }
        if (c.trim)
            while (length > 0 && from[length - 1] == ' ')
                --length;
        // The offset counts from the start of the record. With two text columns alone fixedSize_
        // is 16: AB fills 16 to 19 and the next text starts at 20.
        store<quint32>(record + c.at + 2, tail);
        store<quint16>(record + tail, quint16(length));
        std::memcpy(record + tail + 2, from, length);
        tail += 2 + length;
    }
    return record;
}

bool RowPacker::isNull(const unsigned char* record, int column) const
{
    return load<short>(record + columns_[size_t(column)].at) != 0;
}

QByteArray RowPacker::bytes(const unsigned char* record, int column) const
{
    const Column& c = columns_[size_t(column)];
    if (load<short>(record + c.at) != 0 || !c.text)
        return {};
    const unsigned char* p = record + load<quint32>(record + c.at + 2);
    return QByteArray(reinterpret_cast<const char*>(p + 2), load<quint16>(p));
}

QVariant RowPacker::decode(const unsigned char* record, int column, const BlobReader& readBlob) const
{
    const Column& c = columns_[size_t(column)];
    if (load<short>(record + c.at) != 0)
        return {};
    const unsigned char* p = record + c.at + 2;
    // The same stored forms as a full read (db::Value::raw), without the detour.
    switch (c.slot.type) {
    // Integers of all three widths come out as qint64, with no scale applied here.
    case SQL_SHORT:
        return QVariant::fromValue(qint64(load<qint16>(p)));
    case SQL_LONG:
        return QVariant::fromValue(qint64(load<qint32>(p)));
    case SQL_INT64:
        return QVariant::fromValue(load<qint64>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_TEXT:
    case SQL_VARYING: {
        const unsigned char* text = record + load<quint32>(p);
        const char* data = reinterpret_cast<const char*>(text + 2);
        const quint16 length = load<quint16>(text);
        if (c.slot.charSet == kCharSetOctets)
            return QByteArray(data, length);
        return QString::fromUtf8(data, length);
    }
    case SQL_TYPE_DATE:
        return QDate::fromJulianDay(load<ISC_DATE>(p) + kDayZero);
    default: {
        // The value bytes were copied unchanged, so with the slot pointed at the flag and value in
        // the record, decodeValue() can read it like a message.
        Slot s = c.slot;
        s.nullOffset = c.at;
        s.offset = c.at + 2;
        return decodeValue(record, s, c.type, readBlob).raw();
    }
    }
}

} // namespace db::detail
