#pragma once
// Makes Repvisor the per-user program that opens and prints .qrp files, the
// freedesktop way: a .desktop entry (open with the file, a "Print" action
// passing "/p"), a shared-mime-info type for *.qrp and the default-application
// entry in mimeapps.list. Checked at every start; a file is rewritten only
// when it differs from what it should hold.

#include <QString>

namespace viewer {

inline constexpr char kReportMimeType[] = "application/x-repvisor-report";
inline constexpr char kDesktopFileName[] = "repvisor.desktop";

struct AssociationFiles {
    QString desktopFile; // $XDG_DATA_HOME/applications/repvisor.desktop
    QString mimePackage; // $XDG_DATA_HOME/mime/packages/repvisor-qrp.xml
    QString mimeAppsList; // $XDG_CONFIG_HOME/mimeapps.list
};

// Where the files go for the current environment.
AssociationFiles associationFiles();

// Writes the three entries for the program at programPath (absolute), each
// only when it differs; mimeapps.list is left untouched when it already names
// us, and otherwise keeps its other lines. Runs update-mime-database (when
// installed, ignoring its outcome) when the type was (re)written or its
// database entry is missing. False, with the reason in *error,
// when a file cannot be written.
bool registerFileType(const QString& programPath, QString* error = nullptr);

// Exec= value of a .desktop entry: the program quoted and escaped as the
// desktop-entry rules ask, then the given field codes / arguments.
QString desktopExecLine(const QString& programPath, const QString& trailingArguments);

} // namespace viewer
