#pragma once

namespace base {

// With TZ unset, the C library looks at /etc/localtime again on every local
// time conversion (a stat per converted date). Naming the system's zone file
// once at start keeps the same zone without that cost. A TZ already set is
// left alone. Call first thing in main(), before any thread starts.
void pinSystemTimeZone();

} // namespace base
