#pragma once
// 10^exponent as a whole number: the factor of a NUMERIC column's scale.

#include <QtGlobal>

namespace db {

constexpr qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace db
