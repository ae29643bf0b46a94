#pragma once

namespace db::detail {

// A list of many rows frees tens of megabytes when it closes. The C library
// hands such a block back to the system at once, and the next list pays a
// page fault for every page again (more than the fetch itself on a virtual
// machine). Keeps freed memory up to a bound in the process for the next
// list. Once per process; later calls do nothing.
void keepFreedMemoryForReuse();

} // namespace db::detail
