// Plain edits: money, dates, edit masks and key filters.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/mask_edit.h"

namespace {

// Drives the edit widgets by assignment and by simulated typing, then compares the value held with
// the text shown. Currency and mask rules are checked from tables of cases, each row giving an
// input and the results expected from it. The typing tests show the widget first, and those for
// masks and dates also put the cursor at position 0 so that the digits fill the mask from its
// start. The key filter tests work on plain QLineEdits, to which the filter is attached from
// outside.
TEST(CurrencyEdit, RoundsOnAssignmentAndShowsPtBr)
{
    struct Case {
        double in;
        double held;
        const char* shown;
    };
    // Halves round away from zero on the decimal figure. As a double, 2.675 lies slightly below
    // 2.675, so rounding the raw binary value would give 2.67 and fail here.
    const Case cases[] = {
        {1234.5, 1234.5, "1.234,50"},
        {2.675, 2.68, "2,68"},
        {-2.675, -2.68, "-2,68"},
        {0.004, 0.0, "0,00"},
        {1000000.999, 1000001.0, "1.000.001,00"},
    };
    ui::CurrencyEdit edit;
    for (const Case& c : cases) {
        edit.setValue(c.in);
        EXPECT_DOUBLE_EQ(edit.value(), c.held) << c.in;
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.in;
    }
}

TEST(CurrencyEdit, TellsTypedChangesFromProgrammaticOnes)
{
    ui::CurrencyEdit edit;
    edit.show();
    // The two signals differ in origin: an assignment raises only valueChanged, while typing
    // raises valueEdited as well.
    QSignalSpy changed(&edit, &ui::CurrencyEdit::valueChanged);
    QSignalSpy edited(&edit, &ui::CurrencyEdit::valueEdited);

    edit.setValue(5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edited.count(), 0);

    edit.setFocus();
    // With everything selected, the first key replaces the text left by setValue(5) instead of
    // adding to it.
    edit.selectAll();
    QTest::keyClicks(&edit, "12a,345"); // the letter is refused
    // The accepted keys make 12,345, and the third decimal is rounded to give 12.35.
    EXPECT_DOUBLE_EQ(edit.value(), 12.35);
    EXPECT_GT(edited.count(), 0);
    EXPECT_DOUBLE_EQ(edited.last().at(0).toDouble(), 12.35);
}

TEST(MaskEdit, MasksTranslateAndGiveStoredAndShownTexts)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;
        const char* editText;
    };
    // A mask has three parts split by semicolons: the pattern, 1 or 0 for keeping literals in
    // text(), and the blank character. editText() shows literals and blanks in either case.
    const Case cases[] = {
        {"00000-000;0;_", "12345678", "12345678", "12345-678"}, // CEP, literals not saved
        {"00000-000;1;_", "12345678", "12345-678", "12345-678"}, // literals saved
        {"00000-000;0;_", "123", "123", "123__-___"}, // trailing blanks dropped
        {"(99)9999-9999;0;_", "1134567890", "1134567890", "(11)3456-7890"}, // phone
        {"999.999.999-99;0;", "12345678909", "12345678909", "123.456.789-09"}, // CPF
        {"999.999.999-99;1;_", "", "   .   .   -  ", "___.___.___-__"}, // bare mask
        {">LL-0000;0;_", "ab1234", "AB1234", "AB-1234"}, // upper-case letters
    };
    for (const Case& c : cases) {
        ui::MaskEdit edit(QString::fromUtf8(c.mask));
        edit.show();
        edit.setFocus();
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.mask << " " << c.typed;
        EXPECT_EQ(edit.editText(), QString::fromUtf8(c.editText)) << c.mask << " " << c.typed;
    }
}

TEST(MaskEdit, SetTextTakesStoredValuesWithOrWithoutLiterals)
{
    ui::MaskEdit edit(QStringLiteral("00000-000;0;_"));
    edit.setText(QStringLiteral("12345678"));
    EXPECT_EQ(edit.editText(), "12345-678");
    // The dash is accepted on input but left out of text(), since the mask's flag is 0.
    edit.setText(QStringLiteral("98765-432"));
    EXPECT_EQ(edit.text(), "98765432");
    edit.setText(QString());
    EXPECT_TRUE(edit.isBlank());
    EXPECT_EQ(edit.text(), "");
}

TEST(MaskEdit, LettersThatQtReadsAsMaskCharsStayLiterals)
{
    // In a Qt mask d and H are placeholders, so as literals they need a backslash. The bare 0, a
    // required digit, becomes Qt's 9, while the escaped 0 stays a literal.
    const ui::EditMask m = ui::EditMask::fromDelphi(QStringLiteral("0 dH\\0;1;*"));
    EXPECT_EQ(m.qtMask, QStringLiteral("9 \\d\\H\\0;*"));
    EXPECT_EQ(m.blank, QLatin1Char('*'));
    EXPECT_TRUE(m.saveLiterals);
}

TEST(DateEdit, IsNullWhenBlankAndFillsTheMaskFromDigits)
{
    ui::DateEdit edit;
    edit.show();
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(edit.date().isValid());

    edit.lineEdit()->setFocus();
    edit.lineEdit()->setCursorPosition(0);
    // Four digits fill only day and month, a state between blank and valid: the edit is no longer
    // null but holds no valid date yet.
    QTest::keyClicks(edit.lineEdit(), "0102");
    EXPECT_FALSE(edit.isNull());
    EXPECT_FALSE(edit.hasValidDate());
    QTest::keyClicks(edit.lineEdit(), "2024");
    EXPECT_EQ(edit.date(), QDate(2024, 2, 1));
    EXPECT_EQ(edit.text(), "01/02/2024");

    edit.setDate(QDate(2024, 2, 30)); // invalid: clears
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(edit.text(), "");
    // An impossible day gives a null date; it does not roll over into March.
    EXPECT_EQ(ui::DateEdit::parse("31/02/2024"), QDate());
}

TEST(KeyFilters, NumericFilterKeepsDigitsCommaAndTurnsKeypadPointIntoComma)
{
    QLineEdit edit;
    ui::installNumericKeyFilter(&edit);
    edit.show();
    // Only 2 and 5 get through: the letter, the main keyboard's point and the minus are dropped.
    // The keypad point then adds the comma, 7 is typed and erased, and 9 completes "25,9".
    // Backspace must pass the filter although it is no digit.
    QTest::keyClicks(&edit, "2a.5-");
    QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&edit, "7");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "9");
    EXPECT_EQ(edit.text(), "25,9");
}

TEST(KeyFilters, UpperCaseTurnsTypedTextOnly)
{
    QLineEdit edit;
    ui::setUpperCase(&edit);
    edit.show();
    QTest::keyClicks(&edit, "jo");
    // The event carries a lower-case ã as its text, so the filter has to convert non-ASCII letters
    // too.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Atilde, Qt::NoModifier, QStringLiteral("ã"));
    QApplication::sendEvent(&edit, &accented);
    QTest::keyClicks(&edit, "o");
    EXPECT_EQ(edit.text(), QStringLiteral("JOÃO"));
    // Text set by code involves no key press and keeps its case.
    edit.setText("maria");
    EXPECT_EQ(edit.text(), "maria");
}

} // namespace
