#pragma once
// Debian families standing in for the Windows fonts the windows and reports
// were drawn with: a sans for "MS Sans Serif", "Tahoma", "Arial", "Verdana"...,
// a fixed pitch for "Courier New", "Courier", "Lucida Console"..., a serif for
// "Times New Roman".

#include <QFont>
#include <QString>

namespace ui {

QString sansFamily(); // "Liberation Sans" (Arial metrics), else "DejaVu Sans"
QString fixedFamily(); // "Liberation Mono" (Courier New metrics), else "DejaVu Sans Mono"
QString serifFamily(); // "Liberation Serif", else "DejaVu Serif"

// The family standing in for a Windows family name (case-insensitive); an
// unknown name falls back to the sans, or to the name itself when installed.
QString familyFor(const QString& windowsFamily);

// A font for a Windows family, size in points and style.
QFont windowsFont(const QString& windowsFamily, int pointSize, bool bold = false, bool italic = false,
                  bool underline = false);

// The programs' default widget font (sans, 8 points as the original windows).
QFont defaultFont();

} // namespace ui
