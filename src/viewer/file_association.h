#pragma once
// Makes Repvisor the per-user program that opens and prints .qrp files, the
// freedesktop way: a .desktop entry (open with the file, a "Print" action
// passing "/p"), a shared-mime-info type for *.qrp and the default-application
// entry in mimeapps.list. Rewritten at every start.

#include <QString>

namespace viewer {

inline constexpr char kReportMimeType[] = "application/x-repvisor-report";
inline constexpr char kDesktopFileName[] = "repvisor.desktop";

struct AssociationFiles {
    QString desktopFile;   // $XDG_DATA_HOME/applications/repvisor.desktop
    QString mimePackage;   // $XDG_DATA_HOME/mime/packages/repvisor-qrp.xml
    QString mimeAppsList;  // $XDG_CONFIG_HOME/mimeapps.list
};

// Where the files go for the current environment.
AssociationFiles associationFiles();

// Writes (overwrites) the three entries for the program at programPath
// (absolute). Other lines of mimeapps.list are kept. Runs update-mime-database
// when installed, ignoring its outcome. False, with the reason in *error,
// when a file cannot be written.
bool registerFileType(const QString& programPath, QString* error = nullptr);

// Exec= value of a .desktop entry: the program quoted and escaped as the
// desktop-entry rules ask, then the given field codes / arguments.
QString desktopExecLine(const QString& programPath, const QString& trailingArguments);

} // namespace viewer
