#pragma once
// The window fixture plus the main window, for the tests of the main window
// itself and of what still goes through it.

#include "shell/unt_form1.h"
#include "support/window/window_fixture.h"

#include <memory>

class QWidget;

// Types text into a widget key by key, accented letters included (QTest's own
// key clicks take ASCII only).
inline void typeKeys(QWidget* widget, const QString& text)
{
    qn::test::typeText(widget, text);
}

// Window tests without a main window, with the shell's own helpers.
class ShellWindowTest : public qn::test::WindowTest {
protected:
    // The stored SENHA of an operator.
    QString storedPassword(int codigo);
    int operatorCount() { return rowCount("OPERADOR"); }
};

class ShellTest : public ShellWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TForm1> form1;
};
