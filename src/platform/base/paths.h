#pragma once

#include <QString>

namespace base {

// The folder of the program: QUIRANOVA_HOME when set, else the folder of the
// running executable. Absolute, without a closing separator. Read at every
// call, so tests can point it elsewhere.
QString programFolder();

// Resolves a path written the Windows way ("DADOS\\CONTROLE.FDB",
// "dados/blt/remessa.txt", doubled separators) to a real path: each component
// that exists in another letter case is found; the first missing component and
// all after it are returned as written. Relative paths are taken from the
// program folder (or from `folder` in the two-argument form); absolute ones
// from the root. Nothing is created.
QString resolvePath(const QString& path);
QString resolvePath(const QString& folder, const QString& path);

// Like resolvePath, then creates the folder (and missing parents) in the case
// written. Returns the path, or an empty string when it cannot be created.
QString ensureFolder(const QString& path);

// Reduces a name typed by the user to a plain file name (no folders, no "..",
// no control characters), so a file written from it stays in its folder.
// Empty when nothing usable is left.
QString plainFileName(const QString& typedName);

// The per-user settings folder of a program: $XDG_CONFIG_HOME (default
// ~/.config)/<storeName>. Not created here.
QString userConfigFolder(const QString& storeName);

// The per-user data folder of a program: $XDG_DATA_HOME (default
// ~/.local/share)/<storeName>. Not created here.
QString userDataFolder(const QString& storeName);

// A folder only this user can read, made once per process and removed at its
// end. For every temporary file: no fixed shared names. The process holds a
// lock on the file kPrivateTempLockName inside it while it runs, so a folder
// whose lock is free was left by a killed run.
QString privateTempDir();
inline constexpr const char* kPrivateTempLockName = ".em-uso";

} // namespace base
