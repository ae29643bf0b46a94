// Text past Qt's glyph cache drawn from glyph pictures gives the pixels
// QPainter::drawText gives (but for rounding in a few), first drawn and then
// copied from the cache.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/large_text.h"
#include "platform/ui/text_line.h"

namespace {

struct Case {
    const char* name;
    QString text;
    int pointSize;
    int flags;
    QRect rect;
    QPoint origin; // the painter's translation, as a widget's place in its window
    QColor colour;
    QImage::Format format;
};

QImage background(const Case& c)
{
    QImage image(900, 140, c.format);
    image.fill(QColor(0x06, 0x16, 0x29));
    return image;
}

using Drawing = bool (*)(QPainter&, const QRect&, int, const QString&, const QBrush&);

// The text drawn by Qt or by ours; drawn: whether ours drew it.
QImage painted(const Case& c, bool fromPictures, bool* drawn = nullptr, Drawing ours = ui::drawLargeText)
{
    QImage image = background(c);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(c.pointSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c.colour);
    p.translate(c.origin);
    if (!fromPictures)
        p.drawText(c.rect, c.flags, c.text);
    else if (const bool done = ours(p, c.rect, c.flags, c.text, c.colour); drawn)
        *drawn = done;
    return image;
}

// Pixels that differ; -1 when one is off by more than 2 of 255 in a channel.
// The outlines' curves land on the rasterizer's grid a hair apart at another
// place (floating point), so a few edge pixels may round the other way; a
// glyph placed 1/64 pixel off changes about a thousand.
int pixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                || std::abs(qBlue(p) - qBlue(q)) > 2)
                return -1;
            ++apart;
        }
    }
    return apart;
}

TEST(LargeText, SamePixelsAsQtDrawsAndFromTheCache)
{
    const QColor yellow(0xff, 0xff, 0x80);
    // A label's flags: its alignment, tabs expanded, the direction forced.
    const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight;
    const int centre = Qt::AlignCenter | Qt::TextForceLeftToRight;
    const Case cases[] = {
        {"left, 50 pt",
         QStringLiteral("PRODUTO 55434"),
         50,
         left,
         {0, 0, 440, 86},
         {3, 5},
         yellow,
         QImage::Format_RGB32},
        {"right, odd height",
         QStringLiteral("R$ 1.234,50"),
         52,
         right,
         {1, 0, 437, 87},
         {0, 2},
         yellow,
         QImage::Format_ARGB32_Premultiplied},
        {"centred, half pixels",
         QStringLiteral("Ação Pão"),
         60,
         centre,
         {0, 3, 441, 95},
         {2, 0},
         QColor(0x80, 0xff, 0x80),
         QImage::Format_RGB32},
        {"bottom, see-through colour",
         QStringLiteral("WAVE"),
         55,
         Qt::AlignBottom | Qt::AlignLeft,
         {5, 0, 400, 120},
         {0, 0},
         QColor(255, 0, 0, 140),
         QImage::Format_ARGB32_Premultiplied},
        {"a name drawn before, in another colour",
         QStringLiteral("PRODUTO 55434"),
         50,
         left,
         {0, 0, 440, 86},
         {1, 1},
         QColor(0x80, 0xff, 0x80),
         QImage::Format_RGB32},
        {"wider than its box: clipped",
         QStringLiteral("PRODUTO 1234567890"),
         50,
         left,
         {10, 10, 300, 80},
         {0, 0},
         yellow,
         QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        bool drawn = false;
        const QImage ours = painted(c, true, &drawn);
        EXPECT_TRUE(drawn) << c.name;
        {
            const int apart = pixelsApart(ours, painted(c, false));
            EXPECT_TRUE(apart >= 0 && apart <= 4) << c.name << ": " << apart;
        }
        EXPECT_EQ(painted(c, true), ours) << c.name << ": from the cache";
    }
}

TEST(LargeText, LeavesToQtWhatItDoesNotCover)
{
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor white(Qt::white);
    const Case cases[] = {
        {"in Qt's glyph cache", QStringLiteral("PRODUTO"), 40, left, {0, 0, 440, 86}, {}, white, QImage::Format_RGB32},
        {"two lines", QStringLiteral("CAIXA\nFECHADO"), 50, left, {0, 0, 440, 130}, {}, white, QImage::Format_RGB32},
        {"a mnemonic",
         QStringLiteral("&Sair"),
         50,
         left | Qt::TextShowMnemonic,
         {0, 0, 440, 86},
         {},
         white,
         QImage::Format_RGB32},
        {"a trailing space",
         QStringLiteral("PRODUTO "),
         50,
         Qt::AlignRight,
         {0, 0, 440, 86},
         {},
         white,
         QImage::Format_RGB32},
        {"right to left", QStringLiteral("שלום"), 50, left, {0, 0, 440, 86}, {}, white, QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        bool drawn = true;
        EXPECT_EQ(painted(c, true, &drawn), background(c)) << c.name; // nothing drawn
        EXPECT_FALSE(drawn) << c.name;
    }
    // A scaled painter (a printer, a high-density screen) is not copied to.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    QFont font;
    font.setPointSize(50);
    p.setFont(font);
    p.scale(2, 2);
    EXPECT_FALSE(ui::drawLargeText(p, QRect(0, 0, 50, 50), Qt::AlignLeft, QStringLiteral("A"), Qt::black));
}

// Text within Qt's glyph cache drawn from its kept layout: the very pixels
// of QPainter::drawText, at a label's and a field's sizes, every alignment,
// clipped and not, the second time from the kept layout.
TEST(TextLine, SamePixelsAsQtDrawsWithinTheGlyphCache)
{
    const QColor white(Qt::white);
    const QColor yellow(0xff, 0xff, 0x80);
    const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight;
    const Case cases[] = {
        {"caption, 9 pt",
         QStringLiteral("TOTAL A PAGAR"),
         9,
         left,
         {0, 0, 200, 20},
         {3, 5},
         white,
         QImage::Format_RGB32},
        {"amount, right, odd box",
         QStringLiteral("R$ 1.234,50"),
         12,
         right,
         {1, 0, 157, 23},
         {0, 2},
         yellow,
         QImage::Format_ARGB32_Premultiplied},
        {"centred, half pixels",
         QStringLiteral("Ação Pão"),
         20,
         Qt::AlignCenter,
         {0, 3, 141, 35},
         {2, 0},
         QColor(0x80, 0xff, 0x80),
         QImage::Format_RGB32},
        {"bottom, see-through",
         QStringLiteral("Próximo Produto..."),
         30,
         Qt::AlignBottom | Qt::AlignLeft,
         {5, 0, 400, 70},
         {},
         QColor(255, 0, 0, 140),
         QImage::Format_ARGB32_Premultiplied},
        {"wider than its box: clipped",
         QStringLiteral("PRODUTO DE NOME BEM LONGO"),
         11,
         left,
         {10, 10, 90, 18},
         {},
         white,
         QImage::Format_RGB32},
        {"just under the glyph cache's limit",
         QStringLiteral("R$ 49,50"),
         40,
         right,
         {0, 0, 440, 86},
         {},
         yellow,
         QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        bool drawn = false;
        const QImage ours = painted(c, true, &drawn, ui::drawTextLine);
        EXPECT_TRUE(drawn) << c.name;
        EXPECT_EQ(ours, painted(c, false)) << c.name;
        EXPECT_EQ(painted(c, true, nullptr, ui::drawTextLine), ours) << c.name << ": from the kept layout";
    }
    // What is left to Qt here: large glyphs and the large-text exclusions.
    const Case left_to_qt[] = {
        {"past the glyph cache", QStringLiteral("PRODUTO"), 50, left, {0, 0, 440, 86}, {}, white, QImage::Format_RGB32},
        {"two lines", QStringLiteral("CAIXA\nFECHADO"), 9, left, {0, 0, 440, 130}, {}, white, QImage::Format_RGB32},
        {"a mnemonic",
         QStringLiteral("&Sair"),
         9,
         left | Qt::TextShowMnemonic,
         {0, 0, 440, 86},
         {},
         white,
         QImage::Format_RGB32},
        {"right to left", QStringLiteral("שלום"), 9, left, {0, 0, 440, 86}, {}, white, QImage::Format_RGB32},
    };
    for (const Case& c : left_to_qt) {
        bool drawn = true;
        EXPECT_EQ(painted(c, true, &drawn, ui::drawTextLine), background(c)) << c.name;
        EXPECT_FALSE(drawn) << c.name;
    }
}

} // namespace
