#pragma once
// Whether a program a test started (detached, so not its child) still runs.

#include <QString>

namespace qn::test {

// True while a process runs the program file at path: as its executable, or
// as the script its interpreter was given. A program started detached is
// running by the time its start returns, so this tells "never started" and
// "done" apart from "still at work" without waiting.
bool runningProgram(const QString& path);

} // namespace qn::test
