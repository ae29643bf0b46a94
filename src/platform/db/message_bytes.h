#pragma once

#include <QtGlobal>

#include <cstring>

// Reading and writing values in Firebird's message buffers, which keep no
// alignment promise: every access goes through memcpy.
namespace db::detail {

constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetUnicodeFss = 3;
constexpr unsigned kCharSetUtf8 = 4;
// Julian day of Firebird's day zero (17 Nov 1858).
constexpr qint64 kDayZero = 2400001;
constexpr int kTimeUnitsPerMs = 10;

template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace db::detail
