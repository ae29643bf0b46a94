#pragma once

// Conversions between Firebird message buffers and db::Value.

#include "platform/db/value.h"

#include <firebird/Interface.h>

#include <functional>
#include <optional>
#include <vector>

namespace db::detail {

// Where one column or parameter sits in a message buffer.
struct Slot {
    unsigned type = 0; // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0; // Firebird's (negative) scale
    unsigned length = 0; // bytes
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool operator==(const Slot& o) const
    {
        return type == o.type && subType == o.subType && scale == o.scale && length == o.length && charSet == o.charSet;
    }
};

std::vector<Slot> describeSlots(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* meta);
FieldInfo describeField(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* meta, unsigned i,
                        const Slot& slot);
FieldType fieldTypeOf(const Slot& slot);

using BlobReader = std::function<QByteArray(const ISC_QUAD&)>;
using BlobWriter = std::function<ISC_QUAD(const QByteArray&, bool text)>;

Value decodeValue(const unsigned char* buffer, const Slot& slot, FieldType type, const BlobReader& readBlob);
// Straight from the message, as decodeValue's asString()/asDouble() read it,
// without making the Value; none for a column of another kind.
std::optional<QString> decodeText(const unsigned char* buffer, const Slot& slot);
std::optional<double> decodeNumber(const unsigned char* buffer, const Slot& slot);

// Throws ValueDoesNotFit when value cannot be stored through the parameter
// described by target (parameter: its position among the named parameters).
void checkFits(const Value& value, const Slot& target, int parameter);

// Type a parameter is sent as, given its value and what the statement expects.
Slot inputSlotFor(const Value& value, const Slot& target);
void encodeValue(unsigned char* buffer, const Slot& slot, const Value& value, const BlobWriter& writeBlob);

} // namespace db::detail
