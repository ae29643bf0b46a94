#pragma once
// What a window shows after the event loop painted it bit by bit, against
// the same window painted whole: a widget that claims more than it paints,
// or an update too narrow for what changed, leaves pixels behind.

#include <QImage>

class QWidget;

namespace qn::test {

struct ScreenAgainstFresh {
    int differingPixels = 0;
    QImage onScreen; // the window's backing store as the event loop left it
    QImage fresh; // the window painted whole now
};

// Lets the event loop do and paint what is pending first. Text cursors must not
// blink meanwhile (QApplication::setCursorFlashTime(0)).
ScreenAgainstFresh screenAgainstFresh(QWidget& window);

} // namespace qn::test
