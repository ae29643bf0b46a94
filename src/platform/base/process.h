#pragma once

#include <QString>
#include <QStringList>

namespace base {

// Every child process starts with no descriptor above standard error: the
// database file and the engine's lock files stay with the program that opened
// them, so a companion left open never keeps the next start from attaching.

// Starts a companion program that lives in the program folder ("Numerilo",
// "Repvisor"; the name found in any letter case), detached, with the program
// folder as its working folder. Arguments go as a list, never through a shell.
// Nothing waits for it. False when it is missing or cannot be started.
bool startCompanion(const QString& programName, const QStringList& arguments = {});

// Starts any program detached, the same way (found on PATH when not a path).
bool startDetachedClean(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// A helper program built with the programs (the .xls reader, the database
// check): beside the running executable, else builtPath (the build tree's,
// for tests and benchmarks run from elsewhere; relative to the executable's
// folder).
QString helperProgram(const QString& name, const QString& builtPath);

// A path relative to the running executable's folder made absolute (an
// absolute one is returned as it is). The build gives its own paths this way.
QString fromExecutableFolder(const QString& path);

// For a QProcess child modifier, between fork and exec: closes every
// descriptor above standard error (only async-signal-safe calls).
void closeInheritedDescriptors();

// Opens a file with the desktop's handler (xdg-open); false when it could not
// be started.
bool openWithDesktop(const QString& path);

} // namespace base
