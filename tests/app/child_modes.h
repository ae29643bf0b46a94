#pragma once
// The test executable doubles as a stand-in for quiranova in tests that need a
// second process: run with one of these modes it does that one thing and exits.

#include <QString>
#include <QStringList>

namespace apptest {

// "--attach-and-start-companion DB": attaches DB, starts the companion
// "Numerilo" from the program folder, detaches and ends.
// "--attach DB": tries to attach DB and prints "attached", or what the
// operator would read at start.
// Returns the exit code, or -1 when argv names no mode.
int runChildMode(int argc, char** argv);

// Runs this executable in a mode; returns its standard output. Fails the
// test when it does not end in time.
QString runChild(const QStringList& arguments, int* exitCode = nullptr);

} // namespace apptest
