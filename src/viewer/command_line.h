#pragma once
// What Repvisor makes of its command line: argument 1 is a report file when
// its extension is ".QRP" in any case; argument 2 "/P" in any case prints it
// at once.

#include <QString>
#include <QStringList>

namespace viewer {

struct CommandLine {
    QString firstArgument; // argument 1 as given, surrounding quotes removed
    QString reportFile; // argument 1 when it names a .qrp file, else empty
    bool printAtOnce = false;
};

// args without the program name (QCoreApplication::arguments().mid(1)).
CommandLine parseCommandLine(const QStringList& args);

// The extension from the last dot after the last folder separator ('/' or
// '\\'), dot included; empty when there is none.
QString fileExtension(const QString& path);

bool isReportFile(const QString& path); // extension upper-cased is ".QRP"

} // namespace viewer
