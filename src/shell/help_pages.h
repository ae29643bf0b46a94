#pragma once
// Which page of the manual a window's F1 or "Ajuda" opens, by the window's
// class; windows without a page of their own open the contents.

#include <QString>

class QWidget;

namespace shell {

inline const QString kManualContents = QStringLiteral("index.html");

// The page (with its anchor, "cadastros.html#produtos") for a window; the
// contents for none or for one the manual does not name.
QString helpPageFor(const QWidget* window);

} // namespace shell
