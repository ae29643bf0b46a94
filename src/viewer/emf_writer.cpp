// Enhanced metafile: EMR_HEADER, the drawing records, EMR_EOF.

#include "viewer/metafile_canvas.h"
#include "viewer/metafile_records.h"
#include "viewer/metafile_writers.h"

#include <cmath>

namespace viewer {

namespace {

using metafile::Bytes;

// Type numbers are fixed by the metafile format; each one here is written by the class below.
enum : quint32 {
    EMR_HEADER = 1,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// Stock objects selected before an own object is deleted.
constexpr quint32 kNullBrush = 0x80000005;
// The high bit marks a stock object, so these numbers cannot collide with the table slots below.
constexpr quint32 kBlackPen = 0x80000007;
constexpr quint32 kNullPen = 0x80000008;
constexpr quint32 kDeviceDefaultFont = 0x8000000E;

// Object table slots: one pen, one brush, one font at a time.
constexpr quint32 kPenSlot = 1;
// Own slots begin at 1 because index 0 is reserved for the metafile itself.
constexpr quint32 kBrushSlot = 2;
constexpr quint32 kFontSlot = 3;

constexpr quint32 ETO_CLIPPED = 0x4;

// Collects the drawing as records in body_ and puts the header in front at the end, when size and
// record count are known. begin() has to come first, then the drawing calls, then finish() once.
// At most one pen, brush and font of its own exist at a time, tracked by the own flags.
class EmfCanvas : public MetafileCanvas {
public:
    // Sets the state the other records rely on: text leaves the background alone, and its origin
    // is the top left corner, as text() assumes for its bounds.
    void begin()
    {
        record(EMR_SETBKMODE, [](Bytes& b) { b.u32(1); }); // TRANSPARENT
        record(EMR_SETTEXTALIGN, [](Bytes& b) { b.u32(0); }); // TA_LEFT | TA_TOP
    }

    // The previous pen is released first because the new one takes the same slot. For no pen a
    // stock object is selected and ownPen_ stays false, so there is nothing to delete later.
    void writePen(const MetaPen& pen) override
    {
        releaseSlot(ownPen_, kPenSlot, kBlackPen);
        if (pen.style == Qt::NoPen) {
            select(kNullPen);
            return;
        }
        record(EMR_CREATEPEN, [&](Bytes& b) {
            b.u32(kPenSlot);
            b.u32(metafile::gdiPenStyle(pen.style));
            b.i32(pen.width);
            // The width is stored as a point, of which only x counts.
            b.i32(0);
            b.color(pen.color);
        });
        select(kPenSlot);
        ownPen_ = true;
    }

    void writeBrush(const MetaBrush& brush) override
    {
        releaseSlot(ownBrush_, kBrushSlot, kNullBrush);
        if (!brush.solid) {
            select(kNullBrush);
            return;
        }
        record(EMR_CREATEBRUSHINDIRECT, [&](Bytes& b) {
            b.u32(kBrushSlot);
            b.u32(0); // BS_SOLID
            b.color(brush.color);
            // The hatch field, without meaning for a solid brush.
            b.u32(0);
        });
        select(kBrushSlot);
        ownBrush_ = true;
    }

    void writeFont(const MetaFont& font) override
    {
        releaseSlot(ownFont_, kFontSlot, kDeviceDefaultFont);
        record(EMR_EXTCREATEFONTINDIRECTW, [&](Bytes& b) {
            b.u32(kFontSlot);
            // A negative value asks for the height of the characters; a positive one would mean
            // the cell including internal leading.
            b.i32(-font.height); // character height
            // Width 0 leaves the proportions to the font; the next two zeros are escapement and
            // orientation, for horizontal text.
            b.i32(0);
            b.i32(0);
            b.i32(0);
            b.i32(font.weight);
            b.u8(font.italic);
            b.u8(font.underline);
            b.u8(font.strikeOut);
            b.u8(1); // DEFAULT_CHARSET
            b.u8(0);
            b.u8(0);
            b.u8(0);
            b.u8(0);
            // The face name is a fixed field of 32 UTF-16 units. Cutting at 31 always leaves room
            // for the closing zero, and the rest is filled with zeros.
            QString face = font.face.left(31);
            for (int i = 0; i < 32; ++i)
                b.u16(i < face.size() ? face[i].unicode() : 0);
        });
        select(kFontSlot);
        ownFont_ = true;
    }

    void writeTextColor(const QColor& color) override
    {
        record(EMR_SETTEXTCOLOR, [&](Bytes& b) { b.color(color); });
    }

    void line(QPoint from, QPoint to) override
    {
        // EMR_LINETO draws from the current position, so the two records must stay together.
        record(EMR_MOVETOEX, [&](Bytes& b) { point(b, from); });
        record(EMR_LINETO, [&](Bytes& b) { point(b, to); });
    }

    void rectangle(const QRect& box) override { boxRecord(EMR_RECTANGLE, box); }
    void ellipse(const QRect& box) override { boxRecord(EMR_ELLIPSE, box); }

    void roundRect(const QRect& box, int cornerWidth, int cornerHeight) override
    {
        record(EMR_ROUNDRECT, [&](Bytes& b) {
            rect(b, box);
            b.i32(cornerWidth);
            b.i32(cornerHeight);
        });
    }

    // The spacing array is read by the character count, so advances must hold one entry for each
    // UTF-16 unit of text.
    void text(QPoint origin, const QString& text, const std::vector<int>& advances, const QRect& clipBox,
              bool clip) override
    {
        int width = 0;
        for (int a : advances)
            width += a;
        const QRect bounds(origin.x(), origin.y(), width, currentFont().height);
        // Offsets count from the start of the record. The fixed part is 8 bytes of type and size,
        // 16 of bounds, 12 of mode and scales, and 40 for origin, count, string offset, options,
        // clip box and spacing offset: 76.
        const quint32 stringOffset = 76;
        const quint32 stringBytes = quint32(text.size()) * 2;
        // The spacing array starts on a multiple of 4: three characters take 6 bytes, rounded up
        // to 8, so it begins at 84. padTo(4) below has to add the same gap.
        const quint32 dxOffset = stringOffset + (stringBytes + 3) / 4 * 4;
        record(EMR_EXTTEXTOUTW, [&](Bytes& b) {
            rect(b, bounds);
            b.u32(1); // GM_COMPATIBLE
            b.f32(0);
            b.f32(0);
            point(b, origin);
            b.u32(quint32(text.size()));
            b.u32(stringOffset);
            b.u32(clip ? ETO_CLIPPED : 0);
            // Without clipping an empty rectangle keeps the record layout the same.
            rect(b, clip ? clipBox : QRect());
            b.u32(dxOffset);
            for (const QChar c : text)
                b.u16(c.unicode());
            b.padTo(4);
            for (int a : advances)
                b.u32(quint32(a));
        });
    }

    void image(const QRect& target, const QImage& picture) override
    {
        const QByteArray dib = metafile::dib24(picture);
        record(EMR_STRETCHDIBITS, [&](Bytes& b) {
            rect(b, target);
            b.i32(target.x());
            b.i32(target.y());
            b.i32(0);
            b.i32(0);
            b.i32(picture.width());
            b.i32(picture.height());
            // The offsets must match the fields written here: 80 bytes of fixed part, a 40-byte
            // bitmap header, then the pixels at 120. This relies on dib24 giving a 40-byte header
            // with the pixels directly after it.
            b.u32(80); // bitmap header right after the fixed part
            b.u32(40);
            b.u32(120);
            b.u32(quint32(dib.size() - 40));
            b.u32(0); // DIB_RGB_COLORS
            b.u32(0x00CC0020); // SRCCOPY
            b.i32(target.width());
            b.i32(target.height());
            b.bytes(dib);
        });
    }

    // Closes the drawing and returns the whole file. The objects still held are deleted before the
    // end record, and the header is built last because it states the totals.
    QByteArray finish(const QSize& pagePixels, const QSizeF& pageMm)
    {
        releaseSlot(ownPen_, kPenSlot, kBlackPen);
        releaseSlot(ownBrush_, kBrushSlot, kNullBrush);
        releaseSlot(ownFont_, kFontSlot, kDeviceDefaultFont);
        record(EMR_EOF, [](Bytes& b) {
            b.u32(0); // no palette
            b.u32(16); // where it would be
            // Type and size take 8 bytes and these three fields 12, so the record is 20 long.
            b.u32(20); // this record's size
        });

        Bytes header;
        const int width = pagePixels.width();
        const int height = pagePixels.height();
        header.u32(EMR_HEADER);
        // Length of the header with both of its extensions; the fields below must add up to it.
        header.u32(108);
        rectInclusive(header, QRect(0, 0, width, height));
        // The frame is in hundredths of a millimetre. The added 1 cancels the one rectInclusive
        // takes off: 210 mm gives a width of 21001 and a right edge of 21000.
        rectInclusive(
            header,
            QRect(0, 0, int(std::lround(pageMm.width() * 100)) + 1, int(std::lround(pageMm.height() * 100)) + 1));
        header.u32(0x464D4520); // " EMF"
        header.u32(0x00010000);
        header.u32(quint32(108 + body_.size()));
        // records_ counts what is in body_, so the header itself is added.
        header.u32(quint32(records_ + 1));
        header.u16(4); // object table: slot 0 and our three
        header.u16(0);
        header.u32(0); // no description
        header.u32(0);
        header.u32(0); // no palette
        // The page is given as the reference device, in pixels and in millimetres, so a reader
        // derives the page's own resolution.
        header.i32(width);
        header.i32(height);
        header.i32(int(std::lround(pageMm.width())));
        header.i32(int(std::lround(pageMm.height())));
        header.u32(0); // no pixel format
        header.u32(0);
        header.u32(0); // not OpenGL
        // The same size in micrometres keeps what whole millimetres lose: 215.9 mm is 216 above
        // and 215900 here.
        header.i32(int(std::lround(pageMm.width() * 1000)));
        header.i32(int(std::lround(pageMm.height() * 1000)));
        return header.data() + body_.data();
    }

private:
    // Writes one record: type, a size of 0, the fields from fill, padding to 4 bytes. The size is
    // known only afterwards, so it is patched in at start + 4 and includes the padding.
    template <typename Fill>
    void record(quint32 type, Fill fill)
    {
        const qsizetype start = body_.size();
        body_.u32(type);
        body_.u32(0);
        fill(body_);
        body_.padTo(4);
        body_.patchU32(start + 4, quint32(body_.size() - start));
        ++records_;
    }
    void select(quint32 object)
    {
        record(EMR_SELECTOBJECT, [&](Bytes& b) { b.u32(object); });
    }
    // Selects the stock object first, since an object should not be deleted while it is selected.
    // Does nothing when the slot holds no object of ours.
    void releaseSlot(bool& own, quint32 slot, quint32 stock)
    {
        if (!own)
            return;
        select(stock);
        record(EMR_DELETEOBJECT, [&](Bytes& b) { b.u32(slot); });
        own = false;
    }
    static void point(Bytes& b, QPoint p)
    {
        b.i32(p.x());
        b.i32(p.y());
    }
    // GDI drawing rectangles: right and bottom exclusive.
    static void rect(Bytes& b, const QRect& r)
    {
        // QRect::right() is x + width - 1, so the edge is computed: x 10 and width 5 give 15 here
        // and 14 in rectInclusive.
        b.i32(r.x());
        b.i32(r.y());
        b.i32(r.x() + r.width());
        b.i32(r.y() + r.height());
    }
    // Bounds: both corners inside.
    static void rectInclusive(Bytes& b, const QRect& r)
    {
        b.i32(r.x());
        b.i32(r.y());
        b.i32(r.x() + r.width() - 1);
        b.i32(r.y() + r.height() - 1);
    }
    void boxRecord(quint32 type, const QRect& box)
    {
        record(type, [&](Bytes& b) { rect(b, box); });
    }

    Bytes body_;
    int records_ = 0;
    // Each flag is true while its slot holds an object created here; selecting a stock object
    // leaves it false.
    bool ownPen_ = false;
    bool ownBrush_ = false;
    bool ownFont_ = false;
};

} // namespace

// Drawing and page size use the same dpi, so the header's pixel size agrees with the coordinates
// of the records.
QByteArray pageToEmf(const report::PreparedPage& page, qreal dpi)
{
    EmfCanvas canvas;
    canvas.begin();
    drawPageOnCanvas(page, canvas, dpi);
    return canvas.finish(canvasPageSize(page, dpi), page.size);
}

} // namespace viewer
