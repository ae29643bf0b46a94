#pragma once

// Rows of a client dataset as read: one compact record per row in a shared
// arena, decoded into a stored value only when a field is read.

#include "platform/db/sql_query_message.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace db::detail {

// Bump allocator for packed records; records live as long as the arena.
class PackedArena {
public:
    unsigned char* allocate(size_t bytes);
    void clear(); // forgets every record, keeps the first block

private:
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    unsigned char* next_ = nullptr;
    size_t left_ = 0;
    size_t chunkSize_ = 0;
};

// The record layout of one result shape. A record holds a two-byte null flag
// and the value of every fixed-size column at fixed places, then the bytes of
// its texts (length and data, no padding).
class RowPacker {
public:
    RowPacker() = default;
    RowPacker(const std::vector<Slot>& layout, const std::vector<FieldType>& types);

    int columnCount() const { return int(columns_.size()); }
    bool isBlob(int column) const { return columns_[size_t(column)].slot.type == kBlobType; }

    // Copies the message's row into the arena.
    const unsigned char* pack(const unsigned char* message, PackedArena& arena) const;
    bool isNull(const unsigned char* record, int column) const;
    // The stored form of the value (db::Value::raw), as a full read gives it.
    QVariant decode(const unsigned char* record, int column, const BlobReader& readBlob) const;
    QByteArray bytes(const unsigned char* record, int column) const; // texts and octets as stored

private:
    static constexpr unsigned kBlobType = 520; // SQL_BLOB
    struct Column {
        Slot slot; // as in the message
        FieldType type;
        unsigned at = 0; // null flag, then the value or the text's place
        bool text = false;
        bool trim = false; // CHAR: the padding blanks are not kept
    };
    std::vector<Column> columns_;
    unsigned fixedSize_ = 0;
};

} // namespace db::detail
