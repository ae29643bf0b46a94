// Windows metafile with the placeable header: META_PLACEABLE, META_HEADER,
// the drawing records, META_EOF. Sizes are counted in 16-bit words.

#include "platform/base/cp1252.h"
#include "viewer/metafile_canvas.h"
#include "viewer/metafile_records.h"
#include "viewer/metafile_writers.h"

#include <cmath>

namespace viewer {

namespace {

using metafile::Bytes;
using metafile::clamp16;

// In the fixed-size drawing records the high byte matches the parameter words that follow:
// META_LINETO has the two of point(), META_RECTANGLE the four of rect(), META_ROUNDRECT six.
enum : quint16 {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETTEXTCOLOR = 0x0209,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C,
    META_EXTTEXTOUT = 0x0A32,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_STRETCHDIB = 0x0F43,
};

constexpr quint16 ETO_CLIPPED = 0x4;

// Appends drawing records to body_ through record(), while replace() keeps at most one pen, one
// brush and one font alive between calls. The headers come last, in finish(), because they hold
// totals known only then. Parameters stand in the reverse of GDI's argument order, hence y before
// x and height before width.
class WmfCanvas : public MetafileCanvas {
public:
    explicit WmfCanvas(QSize page) : page_(page)
    {
        // The window is set before any drawing so that later coordinates count from the page's top
        // left corner in page units.
        record(META_SETWINDOWORG, [](Bytes& b) {
            b.i16(0);
            b.i16(0);
        });
        record(META_SETWINDOWEXT, [&](Bytes& b) {
            b.i16(clamp16(page.height()));
            b.i16(clamp16(page.width()));
        });
        record(META_SETBKMODE, [](Bytes& b) { b.u16(1); }); // TRANSPARENT
        record(META_SETTEXTALIGN, [](Bytes& b) { b.u16(0); }); // TA_LEFT | TA_TOP
    }

    void writePen(const MetaPen& pen) override
    {
        replace(pen_, META_CREATEPENINDIRECT, [&](Bytes& b) {
            b.u16(quint16(metafile::gdiPenStyle(pen.style)));
            b.i16(clamp16(pen.width));
            // The pen width is stored as a point, of which only x counts; this is its y.
            b.i16(0);
            b.color(pen.color);
        });
    }

    void writeBrush(const MetaBrush& brush) override
    {
        replace(brush_, META_CREATEBRUSHINDIRECT, [&](Bytes& b) {
            b.u16(brush.solid ? 0 : 1); // BS_SOLID, BS_NULL
            b.color(brush.color);
            b.u16(0);
        });
    }

    void writeFont(const MetaFont& font) override
    {
        replace(font_, META_CREATEFONTINDIRECT, [&](Bytes& b) {
            // A negative height makes GDI match the character height instead of the cell height,
            // which includes internal leading.
            b.i16(clamp16(-font.height));
            b.i16(0);
            b.i16(0);
            b.i16(0);
            b.i16(qint16(font.weight));
            b.u8(font.italic);
            b.u8(font.underline);
            b.u8(font.strikeOut);
            b.u8(0); // ANSI_CHARSET: the text is cp1252
            b.u8(0);
            b.u8(0);
            b.u8(0);
            b.u8(0);
            // The face name field is 32 bytes with its terminator, so a longer name is cut to 31
            // and a shorter one filled with zeros.
            QByteArray face = base::toCp1252(font.face).left(31);
            face.resize(32, '\0');
            b.bytes(face);
        });
    }

    void writeTextColor(const QColor& color) override
    {
        record(META_SETTEXTCOLOR, [&](Bytes& b) { b.color(color); });
    }

    void line(QPoint from, QPoint to) override
    {
        // META_LINETO draws from the current position, so the move has to come first.
        record(META_MOVETO, [&](Bytes& b) { point(b, from); });
        record(META_LINETO, [&](Bytes& b) { point(b, to); });
    }

    void rectangle(const QRect& box) override
    {
        record(META_RECTANGLE, [&](Bytes& b) { rect(b, box); });
    }
    void ellipse(const QRect& box) override
    {
        record(META_ELLIPSE, [&](Bytes& b) { rect(b, box); });
    }
    void roundRect(const QRect& box, int cornerWidth, int cornerHeight) override
    {
        record(META_ROUNDRECT, [&](Bytes& b) {
            b.i16(clamp16(cornerHeight));
            b.i16(clamp16(cornerWidth));
            rect(b, box);
        });
    }

    void text(QPoint origin, const QString& text, const std::vector<int>& advances, const QRect& clipBox,
              bool clip) override
    {
        // One cp1252 byte per character; a surrogate pair becomes one '?'.
        QByteArray bytes;
        std::vector<int> widths;
        // advances is indexed by UTF-16 unit, widths by output byte. For a letter followed by a
        // surrogate pair, entries 0 and 1 are taken and entry 2, the low half's, is dropped,
        // leaving two bytes and two widths. at() throws if advances is too short.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isLowSurrogate())
                continue;
            const QByteArray encoded = text[i].isHighSurrogate() ? QByteArray("?") : base::toCp1252(QString(text[i]));
            bytes += encoded.isEmpty() ? '?' : encoded.at(0);
            widths.push_back(advances.at(std::size_t(i)));
        }
        record(META_EXTTEXTOUT, [&](Bytes& b) {
            b.i16(clamp16(origin.y()));
            b.i16(clamp16(origin.x()));
            b.i16(qint16(bytes.size()));
            b.u16(clip ? ETO_CLIPPED : 0);
            // The rectangle is present only when the option flag announces it; otherwise the text
            // bytes follow at once.
            if (clip) {
                b.i16(clamp16(clipBox.x()));
                b.i16(clamp16(clipBox.y()));
                b.i16(clamp16(clipBox.x() + clipBox.width()));
                b.i16(clamp16(clipBox.y() + clipBox.height()));
            }
            b.bytes(bytes);
            // The widths must start on a word boundary: three characters get one filler byte,
            // which the count above leaves out.
            b.padTo(2);
            for (int w : widths)
                b.i16(clamp16(w));
        });
    }

    void image(const QRect& target, const QImage& picture) override
    {
        const QByteArray dib = metafile::dib24(picture);
        record(META_STRETCHDIB, [&](Bytes& b) {
            b.u32(0x00CC0020); // SRCCOPY
            b.u16(0); // DIB_RGB_COLORS
            // Source height and width, then the source origin, select the whole picture; the
            // target box after them sets the scaling.
            b.i16(clamp16(picture.height()));
            b.i16(clamp16(picture.width()));
            b.i16(0);
            b.i16(0);
            b.i16(clamp16(target.height()));
            b.i16(clamp16(target.width()));
            b.i16(clamp16(target.y()));
            b.i16(clamp16(target.x()));
            b.bytes(dib);
        });
    }

    // Ends the metafile and returns its bytes. Call it once, after all drawing, since it appends
    // the end record to body_.
    QByteArray finish(int unitsPerInch)
    {
        for (int* slot : {&pen_, &brush_, &font_})
            if (*slot >= 0) {
                remove(*slot);
                *slot = -1;
            }
        // Has to precede the headers, because this record also counts in the total size and may be
        // the largest.
        record(META_EOF, [](Bytes&) {});

        Bytes placeable;
        placeable.u32(0x9AC6CDD7);
        placeable.u16(0);
        placeable.i16(0);
        placeable.i16(0);
        placeable.i16(clamp16(page_.width()));
        placeable.i16(clamp16(page_.height()));
        placeable.u16(quint16(unitsPerInch));
        placeable.u32(0);
        // XOR of the ten words written so far: 4 + 2 + 8 + 2 + 4 bytes make 20.
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(placeable.data().constData() + 2 * i);
        placeable.u16(checksum);

        Bytes header;
        // Counts the 18-byte header and the records but not the placeable header. record() keeps
        // body_ even, so the division loses nothing.
        const quint32 words = quint32((18 + body_.size()) / 2);
        header.u16(1); // in memory
        header.u16(9); // header words
        header.u16(0x0300);
        header.u32(words);
        // slots_ never shrinks, so its size is the largest number of objects alive at once.
        header.u16(quint16(slots_.size()));
        header.u32(maxRecordWords_);
        header.u16(0);
        return placeable.data() + header.data() + body_.data();
    }

private:
    template <typename Fill>
    void record(quint16 function, Fill fill)
    {
        // Writes a zero size, then function and parameters, and patches the size once it is known.
        // The size covers its own field: META_SETWINDOWORG takes 4 + 2 + 4 bytes, that is 5 words,
        // and META_EOF takes 3.
        const qsizetype start = body_.size();
        body_.u32(0);
        body_.u16(function);
        fill(body_);
        body_.padTo(2);
        const quint32 words = quint32((body_.size() - start) / 2);
        body_.patchU32(start, words);
        maxRecordWords_ = std::max(maxRecordWords_, words);
    }
    // A new object takes the lowest free slot of the object table, is
    // selected, and the one it replaces is deleted.
    template <typename Fill>
    void replace(int& slot, quint16 create, Fill fill)
    {
        // The old object keeps its slot until the new one is selected, so no selected object is
        // deleted here. With pen 0, brush 1 and font 2, a new pen gets 3 and frees 0, which the
        // next new object takes. Four slots are therefore enough.
        const int fresh = allocate();
        record(create, fill);
        record(META_SELECTOBJECT, [&](Bytes& b) { b.u16(quint16(fresh)); });
        if (slot >= 0)
            remove(slot);
        slot = fresh;
    }
    // Create records carry no index; a player assigns the lowest free one itself. This search must
    // follow the same rule, or later select and delete records would name the wrong object.
    int allocate()
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = true;
                return int(i);
            }
        slots_.push_back(true);
        return int(slots_.size() - 1);
    }
    void remove(int slot)
    {
        record(META_DELETEOBJECT, [&](Bytes& b) { b.u16(quint16(slot)); });
        slots_[std::size_t(slot)] = false;
    }
    static void point(Bytes& b, QPoint p)
    {
        b.i16(clamp16(p.y()));
        b.i16(clamp16(p.x()));
    }
    static void rect(Bytes& b, const QRect& r) // bottom, right, top, left
    {
        // Uses y + height because QRect::bottom() is one less: y 10 and height 20 give 30 here,
        // not 29.
        b.i16(clamp16(r.y() + r.height()));
        b.i16(clamp16(r.x() + r.width()));
        b.i16(clamp16(r.y()));
        b.i16(clamp16(r.x()));
    }

    QSize page_;
    Bytes body_;
    quint32 maxRecordWords_ = 0;
    std::vector<bool> slots_;
    // Object table indexes of the current objects; -1 means none created yet.
    int pen_ = -1, brush_ = -1, font_ = -1;
};

} // namespace

// The same dpi scales the drawing and, rounded, fills the header's units per inch, which gives the
// picture its physical size: 960 units at 96 per inch read as 10 inches.
QByteArray pageToWmf(const report::PreparedPage& page, qreal dpi)
{
    WmfCanvas canvas(canvasPageSize(page, dpi));
    drawPageOnCanvas(page, canvas, dpi);
    return canvas.finish(int(std::lround(dpi)));
}

} // namespace viewer
