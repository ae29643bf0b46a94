#include "platform/db/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace db::detail {

namespace {
// Beyond this much free memory at the top of the heap the rest goes back.
constexpr int kKeptBytes = 64 << 20;
// Blocks below this come from the heap (and are kept), not from a mapping of
// their own that is unmapped when freed: a row list's vectors stay below it,
// and so do the two 16 MiB buffers Qt's PDF writer takes for every page.
constexpr int kOwnMappingBytes = 32 << 20;
} // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_TRIM_THRESHOLD, kKeptBytes);
        mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
        return true;
    }();
    (void)done;
#endif
}

} // namespace db::detail
