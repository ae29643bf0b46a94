#pragma once
// The arrows of the page buttons, drawn here: the style's stock pictures are
// files read through Qt's picture plug-ins, which a start would load for
// four small buttons.

#include <QIcon>
#include <QPalette>

namespace viewer {

enum class PageArrow { First, Previous, Next, Last };

// Two triangles pointing the arrow's way, with a bar at the end for First
// and Last, in the button text's colours (enabled and disabled).
QIcon pageArrowIcon(PageArrow arrow, const QPalette& palette);

} // namespace viewer
