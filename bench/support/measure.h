#pragma once
// What the benchmarks report beside their times: the resident set of the
// process and the median of the runs of a pair.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace bench
