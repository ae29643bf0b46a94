// The RTF subset: a letter fixture read with its formatting, written and read
// back unchanged, and malformed input refused without a crash.

#include "platform/base/process.h"
#include "platform/rtf/rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

// A missing fixture is reported by a non-fatal EXPECT, since gtest's ASSERT needs a void function.
// The caller then gets empty bytes, which the RTF reader refuses.
QByteArray fixture(const char* name)
{
    QFile file(base::fromExecutableFolder(QStringLiteral(QN_RTF_FIXTURES "/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Each fragment as "text[b i u font size color]" and each block's alignment.
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const auto align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Only centre and right are told apart. Justified text, or a block with no alignment set,
        // counts as "L".
        out << QStringLiteral("<%1>").arg(align & Qt::AlignHCenter ? "C" : align & Qt::AlignRight ? "R" : "L");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            // A colour is printed only when the format sets a foreground, so text without one ends
            // in a space before the bracket, as in "atraso[i Times New Roman 12 ]". An unset font
            // family gives an empty string too.
            out << QStringLiteral("%1[%2%3%4 %5 %6 %7]")
                       .arg(it.fragment().text())
                       .arg(f.fontWeight() >= QFont::Bold ? "b" : "")
                       .arg(f.fontItalic() ? "i" : "")
                       .arg(f.fontUnderline() ? "u" : "")
                       .arg(families.value(0))
                       .arg(f.fontPointSize())
                       .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString());
        }
    }
    return out;
}

TEST(Rtf, ReadsALetterWithItsFormatting)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(rtf::read(fixture("carta.rtf"), doc, &error)) << error.toStdString();
    const QStringList text = doc.toPlainText().split(u'\n');
    // The checks below index three paragraphs, so a shorter document must stop the test here.
    ASSERT_GE(text.size(), 3);
    EXPECT_EQ(text[0], QStringLiteral("Prezado Cliente"));
    EXPECT_EQ(text[1], QStringLiteral("Informamos que a sua parcela está em atraso, por favor regularize. € 10,00"));
    EXPECT_EQ(text[2], QStringLiteral("Atenciosamente"));
    const QStringList parts = describe(doc);
    // A block's alignment mark comes before its fragments, so parts[0] is the first paragraph's
    // alignment and parts[1] its first run of text.
    EXPECT_EQ(parts[0], QStringLiteral("<C>"));
    EXPECT_EQ(parts[1], QStringLiteral("Prezado Cliente[b Arial 14 ]"));
    EXPECT_TRUE(parts.contains(QStringLiteral("atraso[i Times New Roman 12 ]")));
    EXPECT_TRUE(parts.contains(QStringLiteral("por favor[u Times New Roman 12 #ff0000]")));
    EXPECT_TRUE(parts.contains(QStringLiteral("<R>")));
}

TEST(Rtf, WriteAndReadBackKeepsTextAndFormatting)
{
    QTextDocument doc;
    ASSERT_TRUE(rtf::read(fixture("carta.rtf"), doc));
    const QByteArray written = rtf::write(doc);
    // Where char is signed, a byte such as 0xE9 is negative and would pass the comparison; the
    // cast to unsigned makes it 233.
    for (char c : written)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is written as ASCII";
    QTextDocument again;
    ASSERT_TRUE(rtf::read(written, again));
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    EXPECT_EQ(describe(again), describe(doc));

    // characters outside the code page travel as \uN, braces and backslashes escaped
    QTextDocument other;
    // The smiley is U+263A, far above one byte, while ÿ is U+00FF, the highest value a single byte
    // can hold.
    QTextCursor(&other).insertText(QStringLiteral("Ação {x} \\ ☺ ÿ"));
    QTextDocument back;
    ASSERT_TRUE(rtf::read(rtf::write(other), back));
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Ação {x} \\ ☺ ÿ"));
}

TEST(Rtf, MalformedInputIsRefusedCleanly)
{
    struct Case {
        const char* input;
        bool ok;
    };
    const Case cases[] = {
        {"", false},
        {"texto simples", false},
        {"{\\rtf1 aberto", false},
        {"{\\rtf1 a}}}", true}, // text after the outer group is ignored
        {"{\\rtf1 \\'", false},
        {"{\\rtf1 \\'zz}", true},
        {"{\\rtf1 \\u99999999999999999999 x}", true},
        {"{\\rtf1 \\fs-99999 \\cf999 \\f77 x}", true},
        {"{\\rtf1 {\\colortbl \\red999;}\\cf1 x}", true},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        QString error;
        EXPECT_EQ(rtf::read(QByteArray(c.input), doc, &error), c.ok) << c.input;
        if (!c.ok) {
            // A refusal must give a reason and must not leave half-read text in the document.
            EXPECT_FALSE(error.isEmpty()) << c.input;
            EXPECT_TRUE(doc.isEmpty()) << c.input;
        }
    }
    QTextDocument deep;
    EXPECT_FALSE(rtf::read("{\\rtf1 " + QByteArray(100000, '{'), deep)) << "nesting is bounded";
    QByteArray marks = "{\\rtf1 ";
    // The loop includes its upper bound, so it writes kMaxParagraphs + 1 marks. The group is
    // closed below, so an open brace cannot be the cause of the refusal.
    for (int i = 0; i <= rtf::kMaxParagraphs; ++i)
        marks += "\\par ";
    QTextDocument many;
    EXPECT_FALSE(rtf::read(marks + "}", many)) << "paragraphs are bounded";

    // A control word far longer than RTF allows is skipped whole, its
    // letters never taken for text.
    QTextDocument word;
    // The space before the backslash is text; the one after the long word only ends it and is
    // dropped. That leaves a single space between "antes" and "depois".
    ASSERT_TRUE(rtf::read("{\\rtf1 antes \\" + QByteArray(100000, 'x') + " depois}", word));
    EXPECT_EQ(word.toPlainText(), QStringLiteral("antes depois"));

    // random damage to a good document never crashes
    const QByteArray good = fixture("carta.rtf");
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    QRandomGenerator random(42);
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        for (int k = 0; k < 8; ++k)
            bad[random.bounded(bad.size())] = static_cast<char>(random.bounded(256));
        QTextDocument doc;
        // The result is ignored because a damaged letter may still be readable RTF; the round only
        // has to return.
        rtf::read(bad, doc);
    }
}

} // namespace
