/*
 * Checks the conversions between QString and Windows-1252 bytes, and how decodeText chooses
 * between UTF-8 and that code page, against byte strings written out by hand.
 */
#include "platform/base/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = base::fromCp1252(all);
    // A failure here stops the test before the at() calls below index into a text that is too
    // short.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(base::toCp1252(text), all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x96), QChar(0x2013));
    // Windows-1252 assigns no character to 0x81, so it maps to the code point of the same number;
    // dropping it would break the round trip.
    EXPECT_EQ(text.at(0x81), QChar(0x81));
    EXPECT_EQ(text.at(0xE7), QChar(u'ç'));
}

TEST(Cp1252, PortugueseTextAndUnmappableCharacters)
{
    EXPECT_EQ(base::toCp1252(QStringLiteral("AÇÃO à vista – R$ 5 € “ok”")),
              QByteArray("A\xC7\xC3O \xE0 vista \x96 R$ 5 \x80 \x93ok\x94"));
    // One '?' per character, also for those outside the basic plane.
    EXPECT_EQ(base::toCp1252(QStringLiteral("a日本b😀c")), QByteArray("a??b?c"));
}

TEST(Cp1252, DecodeTextTellsUtf8FromCp1252)
{
    EXPECT_EQ(base::decodeText("pre\xC3\xA7o"), QStringLiteral("preço"));
    // The leading byte order mark is not part of the decoded text.
    EXPECT_EQ(base::decodeText("\xEF\xBB\xBFpre\xC3\xA7o"), QStringLiteral("preço"));
    // 0xE7 would open a three-byte sequence in UTF-8, but 'o' cannot continue it, so the bytes are
    // taken as cp1252.
    EXPECT_EQ(base::decodeText("pre\xE7o"), QStringLiteral("preço"));
    EXPECT_EQ(base::decodeText("ascii"), QStringLiteral("ascii"));
    EXPECT_FALSE(base::isValidUtf8("\xC3"));
}

} // namespace
