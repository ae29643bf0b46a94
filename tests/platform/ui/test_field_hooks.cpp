// Field enter/exit handlers: an exit runs once when the focus moves to
// another control of the window, never because a message box took it.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/double_click.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/form.h"

namespace {

class TwoFields : public ui::Form {
public:
    TwoFields()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(cpf);
        layout->addWidget(next);
    }
    QLineEdit* cpf = new QLineEdit;
    QLineEdit* next = new QLineEdit;
};

// A box that takes the focus the way a message box does, then gives it back.
void showFocusTakingBox(QWidget* owner)
{
    QDialog box(owner);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    box.show();
    box.activateWindow();
    ok->setFocus();
    (void)QTest::qWaitForWindowActive(&box);
    box.hide();
    owner->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(owner->window());
}

class FieldHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.cpf->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    TwoFields form;
};

TEST_F(FieldHooksTest, ExitThatShowsAMessageAndKeepsTheFocusRunsOnce)
{
    int exits = 0;
    int enters = 0;
    ui::onEnter(form.cpf, [&] { ++enters; });
    ui::onExit(form.cpf, [&] {
        ++exits;
        form.cpf->setFocus(Qt::OtherFocusReason); // "CPF inválido": stay in the field
        showFocusTakingBox(&form);
    });
    QTest::keyClick(form.cpf, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(form.cpf->hasFocus());
    EXPECT_EQ(enters, 1) << "only the handler's own refocus enters; the box's return does not";
}

TEST_F(FieldHooksTest, AnotherWindowTakingTheFocusIsNoExit)
{
    int exits = 0;
    ui::onExit(form.cpf, [&] { ++exits; });
    showFocusTakingBox(&form);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(form.cpf->hasFocus());
    form.next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
}

// Labels with hidden commands: a double click runs it, a single click does not.
TEST(DoubleClick, RunsTheHandlerOnDoubleClickOnly)
{
    QLabel label(QStringLiteral("CODIGO"));
    int runs = 0;
    ui::onDoubleClick(&label, [&runs] { ++runs; });
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    QTest::mouseDClick(&label, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

} // namespace
