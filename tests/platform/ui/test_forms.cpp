// Key map, Enter navigation and close guard of ui::Form.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/test_responder.h"

namespace {

// Sets up a form with three line fields, a multi-line text and two buttons, and checks how it
// reacts to keys, Enter and closing. Key presses go straight to a chosen widget, and the results
// are read from click counters, the focused widget and the form's visibility. The close guard is a
// plain flag that tests switch to refuse or allow closing. The fixture shows and activates the
// form before each test, because focus checks need an active window; the modal test makes its own
// form and lets a responder run it.
class EntryForm : public ui::Form {
public:
    EntryForm()
    {
        auto* layout = new QVBoxLayout(this);
        // This order matters: Enter moves along the focus chain, and the tests expect first to
        // lead to second, and last to pass a disabled save and reach other. Adding the widgets to
        // the layout also makes the form their parent and owner.
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, memo, last, save, other})
            layout->addWidget(w);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
    }
    bool queryClose() override { return mayClose; }

    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QLineEdit* last = new QLineEdit;
    QPushButton* save = new QPushButton(QStringLiteral("&SALVAR"));
    QPushButton* other = new QPushButton(QStringLiteral("Outro"));
    int saves = 0;
    int others = 0;
    bool mayClose = true;
};

// Sends the events synchronously, so their effects can be checked as soon as this returns. The
// target receives them whether or not it has the focus, and the empty event text means that no
// character is typed.
void press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(target, &up);
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        // A fatal failure in SetUp skips the test body, so no focus check runs against an inactive
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    EntryForm form;
};

TEST_F(FormTest, MappedKeyClicksItsButtonOncePerPressAndOnlyWhenUsable)
{
    form.keys().map(Qt::Key_F5, form.save);
    form.first->setFocus();

    press(form.first, Qt::Key_F5);
    // A held key arrives as repeated presses marked autoRepeat; these must not click again, so
    // saves stays at 1.
    press(form.first, Qt::Key_F5, Qt::NoModifier, /*autoRepeat=*/true);
    EXPECT_EQ(form.saves, 1);

    // Disabled and hidden are tried one at a time: the button is enabled again before it is
    // hidden, so each state alone has to block the key.
    form.save->setEnabled(false);
    press(form.first, Qt::Key_F5);
    form.save->setEnabled(true);
    form.save->hide();
    press(form.first, Qt::Key_F5);
    EXPECT_EQ(form.saves, 1);
}

TEST_F(FormTest, CtrlKeysAndCallbacksAreTheirOwnMappings)
{
    int calc = 0, plain = 0, space = 0;
    form.keys().map(Qt::CTRL | Qt::Key_F8, [&] { ++calc; });
    form.keys().map(Qt::Key_F8, [&] { ++plain; });
    form.keys().map(Qt::CTRL | Qt::Key_Space, [&] { ++space; });
    // The condition reads this variable by reference at each press. The first F9 is refused and
    // the second runs, which leaves guarded at 1.
    bool allowed = false;
    int guarded = 0;
    form.keys().map(
        Qt::Key_F9, [&] { ++guarded; }, [&] { return allowed; });

    press(form.second, Qt::Key_F8, Qt::ControlModifier);
    press(form.second, Qt::Key_Space, Qt::ControlModifier);
    press(form.second, Qt::Key_F9);
    allowed = true;
    press(form.second, Qt::Key_F9);
    EXPECT_EQ(calc, 1);
    // Ctrl+F8 must not fall through to the mapping for F8 alone.
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(space, 1);
    EXPECT_EQ(guarded, 1);
}

TEST_F(FormTest, EscClosesOnlyWhenMapped)
{
    // A plain QDialog rejects itself on Esc, so staying visible here shows that the form holds
    // that default back.
    press(form.first, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.keys().map(Qt::Key_Escape, [this] { form.close(); });
    press(form.first, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTest, EnterMovesToTheNextFieldAndHonoursOverrides)
{
    form.first->setFocus();
    press(form.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.second);

    // A multi-line text keeps its Enter.
    form.memo->setFocus();
    press(form.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.memo);

    // The last field goes to Save while it is enabled, else on as usual.
    form.keys().enterGoesTo(form.last, form.save);
    form.last->setFocus();
    // The keypad's Enter has its own key code, Key_Enter instead of Key_Return, and must navigate
    // in the same way.
    press(form.last, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.save);
    // With save disabled the override no longer applies, and the usual move skips the disabled
    // button too, so the focus lands on other.
    form.save->setEnabled(false);
    form.last->setFocus();
    press(form.last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.other);

    // Enter on a focused button clicks it.
    press(form.other, Qt::Key_Return);
    EXPECT_EQ(form.others, 1);

    // A field whose Enter runs an action keeps the focus.
    int runs = 0;
    // The action replaces the move to the next field, hence the focus check after it.
    form.keys().onEnter(form.second, [&] { ++runs; });
    form.second->setFocus();
    press(form.second, Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.second);
}

TEST_F(FormTest, CloseGuardKeepsTheFormOpen)
{
    form.mayClose = false;
    form.close();
    EXPECT_TRUE(form.isVisible());
    // done() closes a dialog without going through close(), so the guard has to hold on this path
    // as well.
    form.done(QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    form.mayClose = true;
    form.done(QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(FormModal, ShowModalRunsTheTestCallbackOnTheShownForm)
{
    ui::test::Responder responder;
    EntryForm form;
    bool wasVisible = false;
    // Set before showModal, which returns only once the form has finished. The callback ends the
    // form with 7, an arbitrary code that must come back as the result.
    responder.onModal([&](QDialog* d) {
        wasVisible = d->isVisible();
        d->done(7);
    });
    EXPECT_EQ(ui::showModal(&form), 7);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.isVisible());

    // Without a callback the form is rejected at once; a refusing guard still ends hidden.
    form.mayClose = false;
    // The guard can't hold a modal run open: the form ends hidden and rejected although queryClose
    // returns false.
    EXPECT_EQ(ui::showModal(&form), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    // Both runs are recorded, with or without a callback.
    EXPECT_EQ(responder.modalForms().size(), 2u);
}

} // namespace
