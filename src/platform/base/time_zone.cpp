#include "platform/base/time_zone.h"

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace base {

void pinSystemTimeZone()
{
    if (std::getenv("TZ"))
        return;
    // ":/etc/localtime" is the very file the C library reads when TZ is unset,
    // so the zone stays the system's; Qt reads this form as the system zone too.
    struct stat info;
    if (::stat("/etc/localtime", &info) != 0)
        return;
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

} // namespace base
