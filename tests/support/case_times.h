#pragma once

namespace qn::test {

// With QN_TEST_TIMES naming a file (ctest's entries set it), every case that
// ends appends "<Suite>.<Case> <milliseconds>" to it. ctest reads the times
// back to group the cases of the next run by their length
// (cmake/QnTestGroups.cmake). Call after InitGoogleTest.
void recordCaseTimes();

} // namespace qn::test
