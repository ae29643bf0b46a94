// Fields laid out without shaping show codes and amounts pixel for pixel as
// shaped ones do, in the programs' fonts, and still take their font from the window.

#include <QApplication>
#include <QImage>
#include <QInputMethod>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/fonts.h"
#include "platform/ui/quiet_updates.h"

namespace {

TEST(FiguresOnly, CodesAndAmountsLookTheSameInTheProgramsFonts)
{
    const QString texts[] = {
        QStringLiteral("0,00"),          QStringLiteral("1.234.567,89"), QStringLiteral("-10,50"),
        QStringLiteral("7891234567890"), QStringLiteral("12,5"),         QStringLiteral("1.111,11"),
        QStringLiteral("47,10"),         QStringLiteral("999.999,99"),
    };
    for (const QString& family : {ui::sansFamily(), ui::fixedFamily(), ui::serifFamily()}) {
        for (const int points : {8, 10, 14, 28}) {
            QWidget window;
            window.setFont(QFont(family, points));
            QLineEdit shaped(&window);
            QLineEdit figures(&window);
            ui::figuresOnly(&figures);
            for (QLineEdit* e : {&shaped, &figures})
                e->resize(360, 60);
            EXPECT_EQ(figures.font().family(), shaped.font().family());
            EXPECT_EQ(figures.font().pointSize(), points);
            for (const QString& text : texts) {
                shaped.setText(text);
                figures.setText(text);
                EXPECT_EQ(figures.grab().toImage(), shaped.grab().toImage())
                    << family.toStdString() << " " << points << " " << text.toStdString();
            }
        }
    }
}

TEST(FiguresOnly, FollowsTheWindowsFontWhenItChanges)
{
    QWidget window;
    window.setFont(QFont(ui::sansFamily(), 9));
    QLineEdit figures(&window);
    ui::figuresOnly(&figures);
    window.setFont(QFont(ui::fixedFamily(), 16));
    EXPECT_EQ(figures.font().family(), ui::fixedFamily());
    EXPECT_EQ(figures.font().pointSize(), 16);
    EXPECT_TRUE(figures.font().styleStrategy() & QFont::PreferNoShaping);
}

// The focused field tells the input method once per change, when text and
// cursor are final; its own signals go out as before, typed or set.
TEST(InputMethodOncePerChange, FocusedFieldTellsTheInputMethodOnceWithTheFinalTextAndCursor)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    QStringList heard; // a listener connected before, as a window's are
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& t) { heard << t; });
    ui::inputMethodOncePerChange(edit);
    ui::inputMethodOncePerChange(edit); // twice is once
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_EQ(QGuiApplication::focusObject(), edit);

    struct Told {
        QString text;
        int cursor;
    };
    QList<Told> told;
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, edit, [&] {
        told.append({edit->text(), edit->cursorPosition()});
    });
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    const auto expectOnce = [&](const QString& text, int editedSignals, const char* step) {
        ASSERT_EQ(told.size(), 1) << step;
        EXPECT_EQ(told[0].text, text) << step;
        EXPECT_EQ(told[0].cursor, text.size()) << step;
        EXPECT_EQ(heard, QStringList{text}) << step;
        EXPECT_EQ(edited.size(), editedSignals) << step;
        told.clear();
        heard.clear();
        edited.clear();
    };
    edit->setText(QStringLiteral("7891234567890"));
    expectOnce(QStringLiteral("7891234567890"), 0, "set");
    edit->setText(QStringLiteral("7891234567891")); // same length: the cursor stays
    expectOnce(QStringLiteral("7891234567891"), 0, "same length");
    edit->setText(QString());
    expectOnce(QString(), 0, "cleared");
    QTest::keyClick(edit, Qt::Key_4);
    expectOnce(QStringLiteral("4"), 1, "typed");
    QTest::keyClick(edit, Qt::Key_Backspace);
    expectOnce(QString(), 1, "erased");
    // A field set while another has the focus does not reach the input method.
    other->setText(QStringLiteral("1,00"));
    EXPECT_TRUE(told.isEmpty());
}

} // namespace
