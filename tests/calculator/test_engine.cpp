// The adding machine driven by key presses, without a window.

#include <gtest/gtest.h>

#include <QStringList>

#include "calculator/calc_engine.h"
#include "calculator/naming_table.h"
#include "support/qt_print.h"

using calc::CalcEngine;
using calc::Key;

namespace {

// Keys written as on the keypad: numbers ("10", "0,5"), "+", "-", "X", "/",
// "=", "%", "R" (Raiz), "Q" (x²), "+/-", "BS", "CE", "C", "MC", "MR", "M+",
// "M-", "AVG".
void press(CalcEngine& engine, const QString& keys)
{
    // Tokens are compared whole, so "+/-" and "+" cannot be confused and the order of this table
    // does not matter. A new key needs only a row here, as long as its name has no blank in it.
    static const std::pair<const char*, Key> named[] = {
        {"+", Key::Plus},         {"-", Key::Minus},         {"X", Key::Times},       {"/", Key::Divide},
        {"=", Key::Equals},       {"%", Key::Percent},       {"R", Key::Root},        {"Q", Key::Square},
        {"+/-", Key::Sign},       {"BS", Key::Backspace},    {"CE", Key::ClearEntry}, {"C", Key::Clear},
        {"MC", Key::MemoryClear}, {"MR", Key::MemoryRecall}, {"M+", Key::MemoryPlus}, {"M-", Key::MemoryMinus},
        {"AVG", Key::Average}};
    // Runs of blanks yield no empty tokens: "5 + 3 =" becomes four tokens, and extra blanks
    // between them would change nothing.
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool found = false;
        for (const auto& [name, key] : named) {
            if (token == QLatin1String(name)) {
                engine.press(key);
                found = true;
            }
        }
        // Without this skip a named key such as "=" would go on into the digit loop and fail the
        // assertion there.
        if (found)
            continue;
        // A number is typed one character at a time, as a user would: "10,5" becomes the digits 1
        // and 0, the comma key and the digit 5, four presses in all.
        for (const QChar ch : token) {
            // A fatal assertion leaves only this helper. The keys before the bad character have
            // already reached the engine, and the calling test goes on after its press() line.
            ASSERT_TRUE(ch.isDigit() || ch == QLatin1Char(',')) << token.toStdString();
            if (ch == QLatin1Char(','))
                engine.press(Key::Comma);
            else
                engine.pressDigit(ch.digitValue());
        }
    }
}

// Collects what the engine reports, in the order it is reported, so a test can compare whole
// lists. The lists are not emptied between calls to press(): a test that types several groups of
// keys sees the sum of them all.
struct Recorder {
    QStringList tape;
    QStringList messages;
    QStringList errors;
    QStringList sounds;
    int beeps = 0;

    // The handlers capture this object's address, so the recorder must stay where it was built for
    // as long as keys are pressed. A copy would have its own lists, while the engine kept writing
    // to the first object.
    explicit Recorder(CalcEngine& engine)
    {
        // Plain assignment replaces the handler that was there, so a second recorder on the same
        // engine would take the events away from the first.
        engine.events.tapeLine = [this](const QString& l) { tape << l; };
        engine.events.message = [this](const QString& m) { messages << m; };
        engine.events.error = [this](const QString& e) { errors << e; };
        engine.events.playSound = [this](const QString& s) { sounds << s; };
        engine.events.beep = [this] { ++beeps; };
    }
};

// Two lengths of rule are told apart: the shorter stands above a total made with "=", the longer
// above one made with "%".
const QString kRule14 = QStringLiteral("--------------");
const QString kRule15 = QStringLiteral("---------------");

// One row of the table below. The name becomes part of the test name, so it must be unique and
// made of letters, digits or underscores. The keys use the notation of press(), the tape is the
// complete list of lines expected, and the display is the text after the last key.
struct Sequence {
    const char* name;
    QString format;
    QString keys;
    QStringList tape;
    QString display;
};

// The fixture holds nothing: each case builds its own engine, so no total or memory passes from
// one case to the next.
class EngineSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(EngineSequence, WritesTapeAndDisplay)
{
    const Sequence& s = GetParam();
    CalcEngine engine;
    // Attached before the first key, or the opening lines of the tape would be lost.
    Recorder run(engine);
    // Set before any key because the tape lines are written in this format too: the same 10,5
    // appears as "10,50" or "10,5" depending on it.
    engine.setFormat(s.format);
    press(engine, s.keys);
    // The whole list is compared, so a missing line, an extra one or a changed order fails as well
    // as a wrong amount.
    EXPECT_EQ(run.tape, s.tape);
    EXPECT_EQ(engine.display(), s.display);
    // An error event fails every case here. Messages, sounds and beeps are recorded but not
    // compared; the separate tests further down look at those.
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join(QLatin1Char('|')).toStdString();
}

// The pattern is written with a comma for groups and a point for decimals, while the results use
// them the other way round: 1000 comes out as "1.000,00".
const QString k2 = QStringLiteral("#,##0.00");

// Keys work strictly from left to right: 2 + 3 X 4 - 5 runs 5, 20, 15. A second "=" repeats the
// last step, so 8 becomes 8 + 3 = 11; after CE took the operand away, the total itself is used, 5
// + 5 = 10. Percent on plus or minus is a share of the running total: 200 + 10 % adds 20. Before
// the tape goes on from a shown total it gets a separator: an empty line for a repeated "=", two
// blanks for an operator, sixteen marks for a digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, EngineSequence,
    ::testing::Values(
        Sequence{"Subtraction", k2, "10 - 4 =", {"10,00 <", "4,00 -", kRule14, "T: 6,00 ="}, "6,00"},
        Sequence{"Division", k2, "10 / 4 =", {"10,00 <", "4,00 ÷", kRule14, "T: 2,50 ="}, "2,50"},
        Sequence{"ChainMixesOperators",
                 k2,
                 "2 + 3 X 4 - 5 =",
                 {"2,00 <", "3,00 +", "4,00 X", "5,00 -", kRule14, "T: 15,00 ="},
                 "15,00"},
        Sequence{"RepeatedTotal",
                 k2,
                 "5 + 3 = =",
                 {"5,00 <", "3,00 +", kRule14, "T: 8,00 =", "", "8,00 <", "3,00 +", kRule14, "T: 11,00 ="},
                 "11,00"},
        Sequence{"DoubleOperatorChangesNothing", k2, "5 + + 3 =", {"5,00 <", "3,00 +", kRule14, "T: 8,00 ="}, "8,00"},
        Sequence{"MinusAfterPlusSwitches", k2, "10 + - 4 =", {"10,00 <", "4,00 -", kRule14, "T: 6,00 ="}, "6,00"},
        Sequence{"TotalRightAfterOperator", k2, "5 + =", {"5,00 <", kRule14, "T: 5,00 ="}, "5,00"},
        Sequence{"OperatorContinuesFromTotal",
                 k2,
                 "5 + 3 = + 2 =",
                 {"5,00 <", "3,00 +", kRule14, "T: 8,00 =", "  ", "8,00 <", "2,00 +", kRule14, "T: 10,00 ="},
                 "10,00"},
        Sequence{"DigitAfterTotalStartsNewCalculation",
                 k2,
                 "5 + 3 = 2 + 1 =",
                 {"5,00 <", "3,00 +", kRule14, "T: 8,00 =", QString(16, QChar(0xA8)), "2,00 <", "1,00 +", kRule14,
                  "T: 3,00 ="},
                 "3,00"},
        Sequence{"DecimalsAddExactly", QString(), "0,1 + 0,2 =", {"0,1 <", "0,2 +", kRule14, "T: 0,3 ="}, "0,3"},
        Sequence{"CommaStartsAtZero", k2, "5 + ,5 =", {"5,00 <", "0,50 +", kRule14, "T: 5,50 ="}, "5,50"},
        Sequence{"NegativeEntry", k2, "5 +/- + 3 =", {"-5,00 <", "3,00 +", kRule14, "T: -2,00 ="}, "-2,00"},
        Sequence{"VeryLarge",
                 k2,
                 "999999999999 X 1000 =",
                 {"999.999.999.999,00 <", "1.000,00 X", kRule14, "T: 999.999.999.999.000,00 ="},
                 "999.999.999.999.000,00"},
        Sequence{"PlainFormat", QString(), "10,5 + 1000 =", {"10,5 <", "1000 +", kRule14, "T: 1010,5 ="}, "1010,5"},
        Sequence{"PlainFormatKeepsTypedZeros", QString(), "1,0", {}, "1,0"},
        Sequence{"PercentOnPlus", k2, "200 + 10 %", {"200,00 <", "+ 10 %", kRule15, "T: 220,00 ="}, "220,00"},
        Sequence{"PercentOnMinus", k2, "200 - 10 %", {"200,00 <", "- 10 %", kRule15, "T: 180,00 ="}, "180,00"},
        Sequence{"PercentOnTimes", k2, "200 X 10 %", {"200,00 <", "X 10 %", kRule15, "T: 20,00 ="}, "20,00"},
        Sequence{
            "TotalAfterPercentKeepsIt", k2, "200 + 10 % =", {"200,00 <", "+ 10 %", kRule15, "T: 220,00 ="}, "220,00"},
        Sequence{"PercentOnDivide", k2, "200 / 10 %", {"200,00 <", "÷ 10 %", kRule15, "T: 0,10 ="}, "0,10"},
        Sequence{"RootThenAdd", k2, "16 R + 1 =", {"16 Raiz=4", "4,00 <", "1,00 +", kRule14, "T: 5,00 ="}, "5,00"},
        Sequence{"SquareLeavesDisplay", k2, "4 Q", {"4²=16"}, "4,00"},
        // The root or square of a total is the total the next key goes on from.
        Sequence{"RootOfATotal",
                 k2,
                 "5 + 4 = R + 1 =",
                 {"5,00 <", "4,00 +", kRule14, "T: 9,00 =", "9 Raiz=3", "  ", "3,00 <", "1,00 +", kRule14, "T: 4,00 ="},
                 "4,00"},
        Sequence{"SquareOfATotalThenNewValue",
                 k2,
                 "3 + 1 = Q 2 + 1 =",
                 {"3,00 <", "1,00 +", kRule14, "T: 4,00 =", "4²=16", QString(16, QChar(0xA8)), "2,00 <", "1,00 +",
                  kRule14, "T: 3,00 ="},
                 "3,00"},
        Sequence{"AverageAfterTotal",
                 k2,
                 "5 + 3 + 2 = AVG",
                 {"5,00 <", "3,00 +", "2,00 +", kRule14, "T: 10,00 =", "", kRule14, "Soma..: 10,00", "Itens.: 3",
                  "Média.: 3,33", "  "},
                 "10,00"},
        Sequence{"AverageWithOpenTotal",
                 k2,
                 "5 + 3 + 2 AVG",
                 {"5,00 <", "3,00 +", "2,00 +", kRule14, "T: 10,00 =", "Itens.: 3", "Média.: 3,33"},
                 "10,00"},
        Sequence{"AverageCountsOnlyThisCalculation",
                 k2,
                 "1 + 1 = 4 + 6 = AVG",
                 {"1,00 <", "1,00 +", kRule14, "T: 2,00 =", QString(16, QChar(0xA8)), "4,00 <", "6,00 +", kRule14,
                  "T: 10,00 =", "", kRule14, "Soma..: 10,00", "Itens.: 2", "Média.: 5,00", "  "},
                 "10,00"},
        // A memory key shows a total: the next digit starts a new calculation.
        Sequence{"Memory",
                 k2,
                 "5 M+ 3 M+ 1 M- MR",
                 {"5,00 m+", QString(16, QChar(0xA8)), "3,00 m+", QString(16, QChar(0xA8)), "1,00 m-",
                  QString(16, QChar(0xA8)), "MR: 7,00  "},
                 "7,00"},
        // Inside a calculation the memory keys leave it open.
        Sequence{"MemoryPlusInsideACalculation",
                 k2,
                 "5 + 3 M+ = MR",
                 {"5,00 <", "3,00 m+", "3,00 +", kRule14, "T: 8,00 =", QString(16, QChar(0xA8)), "MR: 3,00  "},
                 "3,00"},
        Sequence{"UnusedMemoryRecallsZero", k2, "MR", {"MR: 0,00  "}, "0,00"},
        Sequence{"ClearWritesSeparator", k2, "5 + 3 C", {"5,00 <", QString(16, QChar(0xA8))}, "0,00"},
        Sequence{"BackspaceDropsLastDigit", k2, "123 BS", {}, "12,00"},
        Sequence{"ClearEntryKeepsTotal", k2, "5 + 9 CE 3 =", {"5,00 <", "3,00 +", kRule14, "T: 8,00 ="}, "8,00"},
        Sequence{"TotalAfterClearEntry",
                 k2,
                 "5 + 3 CE = =",
                 {"5,00 <", kRule14, "T: 5,00 =", "", "5,00 <", "5,00 +", kRule14, "T: 10,00 ="},
                 "10,00"},
        Sequence{"OperatorAfterClearEntry", k2, "5 + 3 CE + 2 =", {"5,00 <", "2,00 +", kRule14, "T: 7,00 ="}, "7,00"},
        // A running total of zero is carried on, not taken for no total.
        Sequence{"ZeroTotalCarriesOn",
                 k2,
                 "10 - 10 - 5 =",
                 {"10,00 <", "10,00 -", "5,00 -", kRule14, "T: -5,00 ="},
                 "-5,00"},
        Sequence{"ZeroFirstValue", k2, "0 - 5 =", {"0,00 <", "5,00 -", kRule14, "T: -5,00 ="}, "-5,00"},
        Sequence{"ZeroTotalThenOperator",
                 k2,
                 "5 X 0 X 3 + 1 =",
                 {"5,00 <", "0,00 X", "3,00 X", "1,00 +", kRule14, "T: 1,00 ="},
                 "1,00"},
        // The recalled memory is the value typed next: the operand of the
        // calculation, not its running total.
        Sequence{"MemoryRecallIsTheOperand",
                 k2,
                 "100 M+ 500 / MR =",
                 {"100,00 m+", QString(16, QChar(0xA8)), "500,00 <", "MR: 100,00  ", "100,00 ÷", kRule14, "T: 5,00 ="},
                 "5,00"},
        Sequence{"MemoryRecallStartsACalculation",
                 k2,
                 "7 M+ MR - 2 =",
                 {"7,00 m+", QString(16, QChar(0xA8)), "MR: 7,00  ", "7,00 <", "2,00 -", kRule14, "T: 5,00 ="},
                 "5,00"},
        Sequence{"SignOfATotal",
                 k2,
                 "5 + 3 = +/- + 1 =",
                 {"5,00 <", "3,00 +", kRule14, "T: 8,00 =", "  ", "-8,00 <", "1,00 +", kRule14, "T: -7,00 ="},
                 "-7,00"},
        // A small result is written with an exponent: its minus is no sign.
        Sequence{"SignOfASmallResult",
                 QString(),
                 "1 / 100000 = +/- X 2 =",
                 {"1 <", "100000 ÷", kRule14, "T: 1E-5 =", "  ", "-1E-5 <", "2 X", kRule14, "T: -2E-5 ="},
                 "-2E-5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fault appears only when "=" carries out the division; typing the zero is accepted. It goes
// out as a message and not through the error event.
TEST(Engine, DivisionByZeroAtTotalShowsIncompatibleValues)
{
    CalcEngine engine;
    Recorder run(engine);
    press(engine, "5 / 0 =");
    EXPECT_EQ(run.messages, QStringList{CalcEngine::kIncompatibleMessage});
    // No total counts as shown, and the running total is still the 5 from before the division, so
    // the failed step has changed neither.
    EXPECT_FALSE(engine.state().ResultadoExibido);
    EXPECT_EQ(engine.state().Acumulado, "5");
}

TEST(Engine, ConversionFaultOfOtherKeysIsReportedAndLeavesState)
{
    CalcEngine engine;
    Recorder run(engine);
    // With no number to add, M+ reports one error, writes no tape line and leaves the memory
    // indicator in its starting colour.
    press(engine, "M+"); // nothing typed
    EXPECT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.tape.isEmpty());
    EXPECT_EQ(engine.memoryIndicator(), calc::MemoryIndicator::Cream);
    // The first R turns 9 into 3, the sign key makes it -3, and the second R then fails. The
    // recorder still holds the error from M+, hence two in all.
    press(engine, "9 R +/- R"); // root of a negative number
    EXPECT_EQ(run.errors.size(), 2);
}

TEST(Engine, AverageWithoutSumExplainsAndBackspaceAfterTotalBeeps)
{
    CalcEngine engine;
    Recorder run(engine);
    // With no calculation behind it there is nothing to average, so the engine sends its help
    // text.
    press(engine, "AVG");
    EXPECT_EQ(run.messages, QStringList{CalcEngine::kAverageHelpMessage});
    // A total is a result and not typed digits, so Backspace has nothing to take from it: it beeps
    // once and 8,00 stays on the display.
    press(engine, "5 + 3 = BS");
    EXPECT_EQ(run.beeps, 1);
    EXPECT_EQ(engine.display(), "8,00");
}

TEST(Engine, SoundsOnlyWhenOnAndTotalHasItsOwn)
{
    CalcEngine engine;
    Recorder run(engine);
    // A new engine starts with sound off, so a full calculation leaves the list empty.
    press(engine, "5 + 3 =");
    EXPECT_TRUE(run.sounds.isEmpty());
    engine.setSoundOn(true);
    // Three keys are heard: the "+" after 1, the "=" with the sound of a total, and the R after 4.
    // The digits make no sound.
    press(engine, "+ 1 + 2 = 4 R"); // "+" on a shown total only continues
    EXPECT_EQ(run.sounds, (QStringList{"reg3.wav", "reg_t.wav", "reg3.wav"}));
}

TEST(Engine, SignAndBackspaceEditTheEntry)
{
    CalcEngine engine;
    Recorder run(engine);
    // The sign can be set before any digit is typed. Pressing it again takes the minus away and
    // leaves the entry empty, just as before the first press.
    press(engine, "+/-");
    EXPECT_EQ(engine.display(), "-0,00");
    press(engine, "+/-");
    EXPECT_EQ(engine.display(), "0,00");
    EXPECT_EQ(engine.entry(), "");
    // Backspace removes the 7 but keeps the minus, so the display reads "-0,00". The next
    // Backspace removes the minus as well.
    press(engine, "7 +/- BS");
    EXPECT_EQ(engine.display(), "-0,00");
    press(engine, "BS");
    EXPECT_EQ(engine.display(), "0,00");
    EXPECT_EQ(engine.entry(), "");
    // Once the last character is gone the engine no longer counts a value as typed, so an emptied
    // entry equals one never begun.
    EXPECT_FALSE(engine.state().DigitouValor);
}

TEST(Engine, NamingTableReceivesRowsOnlyInNamingMode)
{
    // The engine is given only a pointer to the table. Declared first, the table is destroyed last
    // and outlives the engine.
    calc::NamingTable table;
    CalcEngine engine(&table);
    Recorder run(engine);
    press(engine, "1 + 1 =");
    // Naming mode is off at the start, so the total writes no rows and the next free row is still
    // 1, the value of an empty table.
    EXPECT_EQ(table.nextRow(), 1);

    engine.setNamingMode(true);
    // The leading C drops the total of 2 left by the first calculation, so the rows begin with 5
    // and not with a continued sum.
    press(engine, "C 5 + 3 = AVG");
    engine.nameCalculation("Feira");
    using Row = calc::NamingTable::Row;
    // Amounts are right-aligned to nine characters, "     5,00", while the item count takes only
    // five, "    2". The average is 8 / 2 = 4. The name given afterwards gets a row of its own in
    // brackets, followed by an empty row.
    const std::vector<std::tuple<QString, QString, QString>> expected = {
        {"", "     5,00", "<"},
        {"", "     3,00", "+"},
        {"", "---------", ""},
        {"Total...........:", "     8,00", "="},
        {"", "", ""},
        {"", "---------", ""},
        {"Soma..........:", "     8,00", ""},
        {"Itens.........:", "    2", ""},
        {"Média.........:", "     4,00", ""},
        {"[Feira]", "", ""},
        {"", "", ""},
    };
    // Fatal on purpose: the loop below indexes the table by the expected size and would read past
    // its end if rows were missing.
    ASSERT_EQ(table.rows().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Row& row = table.rows()[i];
        EXPECT_EQ(std::tie(row.name, row.value, row.op), expected[i]) << "row " << i + 1;
    }
    EXPECT_EQ(run.tape.last(), "[Feira]");

    table.clearAll();
    // A cleared table keeps one row, so its row count is 1 and not 0, and the next free row is the
    // first again.
    EXPECT_EQ(table.nextRow(), 1);
    EXPECT_EQ(table.rowCount(), 1);
}

TEST(Engine, PercentRowsInNamingTable)
{
    calc::NamingTable table;
    CalcEngine engine(&table);
    engine.setNamingMode(true);
    press(engine, "200 X 10 %");
    // Fatal, since the rows at index 1 and 2 are read next.
    ASSERT_GE(table.rows().size(), 3u);
    // In the table the percent step puts its operator inside the value, as a small "x" with no
    // blank after it; the tape writes "X 10 %". The following row holds the result, 200 X 10 % =
    // 20.
    EXPECT_EQ(table.rows()[1].value, "   x10 %");
    EXPECT_EQ(table.rows()[2].value, "    20,00");
}

} // namespace
