// Pinning the system's zone at start: the zone stays the same and a TZ the
// user set is kept.

#include "platform/base/time_zone.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

class TimeZonePin : public ::testing::Test {
protected:
    void SetUp() override
    {
        hadTz = qEnvironmentVariableIsSet("TZ");
        savedTz = qgetenv("TZ");
    }
    void TearDown() override
    {
        if (hadTz)
            qputenv("TZ", savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Offsets of a summer and a winter moment, in the zone now in force.
    static std::pair<int, int> offsets()
    {
        return {QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(),
                QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc()};
    }

    bool hadTz = false;
    QByteArray savedTz;
};

TEST_F(TimeZonePin, AnUnsetZoneIsPinnedToTheSystemsOwn)
{
    qunsetenv("TZ");
    tzset();
    const auto before = offsets();
    base::pinSystemTimeZone();
    EXPECT_EQ(offsets(), before);
    if (QFile::exists(QStringLiteral("/etc/localtime")))
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
}

TEST_F(TimeZonePin, AZoneAlreadySetIsKept)
{
    qputenv("TZ", "America/Manaus");
    tzset();
    base::pinSystemTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/Manaus"));
}

} // namespace
