#pragma once
// A selling screen shown and active, as at the till: the scanner's keys reach
// it, and a dialog opened over it takes the activation and gives it back.

#include <QTest>
#include <QWidget>

#include <cstdio>

namespace bench {

inline void showActive(QWidget& window, const char* what)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "%s did not become the active window\n", what);
}

} // namespace bench
