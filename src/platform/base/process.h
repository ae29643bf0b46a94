#pragma once

#include <QString>
#include <QStringList>

namespace base {

// Starts a companion program that lives in the program folder ("Numerilo",
// "Repvisor"; the name found in any letter case), detached, with the program
// folder as its working folder. Arguments go as a list, never through a shell.
// Nothing waits for it. False when it is missing or cannot be started.
bool startCompanion(const QString& programName, const QStringList& arguments = {});

}  // namespace base
