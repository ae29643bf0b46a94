#pragma once

namespace qn::test {

// With QN_TEST_TMPDIR naming a folder (ctest's entries set it to a memory
// file system, /dev/shm) that has room, makes it this process's temporary
// folder (TMPDIR, inherited by the programs it starts). Test processes write,
// sync and delete many small database files: on a disk they spend more time
// waiting for it than running. Call after the Firebird lock folder is made
// (it stays on the disk) and before anything makes a temporary file.
void useTestTempFolder();

} // namespace qn::test
