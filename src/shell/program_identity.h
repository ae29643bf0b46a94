#pragma once
// Who the program is: its captions, its name for the desktop, its registry
// key and the per-user store it lives in.

#include <QString>

namespace shell::identity {

// Title of every message box of quiranova.
inline const QString caption = QStringLiteral("QUIRANOVA");
// Caption of the register and configuration windows.
inline const QString systemCaption = QStringLiteral("QUIRANOVA - Sistema Comercial");
// Application name (not a display name: X11 would append it to every title).
inline const QString applicationName = QStringLiteral("QUIRANOVA 2.0");
// Registry key of the program's per-user values.
inline const QString registryKey = QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F");
// Per-user store of quiranova's registry keys.
inline const QString storeName = QStringLiteral("quiranova");

} // namespace shell::identity
