/*
 * Turns a page's drawing items into a compact byte record and back. encodePage writes the size,
 * orientation and item count, then visits the items, which put down a tag byte, their geometry and
 * the number that the TableBuilder gives their style or picture. The builder must therefore be
 * shared by all pages of a report, and its tables are complete only after the last page.
 * decodePage reads the same fields in the same order against finished tables, and either builds
 * the items or only checks them.
 */
#include "platform/report/qrp_pages.h"

namespace report::qrp {

namespace {

// These values are the first byte of an item in the file, so renumbering one makes existing files
// decode wrongly; a new tag needs a case in decodeItems as well.
enum Tag : quint8 { TextTag = 1, LineTag = 2, RectTag = 3, EllipseTag = 4, ImageTag = 5, BarsTag = 6 };

// A bar code has at most a few hundred modules; the widest symbol drawn is
// 2000 pixels.
constexpr quint64 kMaxModules = 4000;
constexpr qreal kMaxModuleWidth = 50; // mm

quint32 varIndex(Reader& in, std::size_t tableSize, const char* what)
{
    // Compared in full 64 bits before narrowing: cut to 32 bits first, 4294967296 would become 0
    // and pass as a reference to the first entry. With an empty table, every reference is refused.
    const quint64 value = in.varint();
    if (value >= tableSize)
        damaged(what);
    return quint32(value);
}

} // namespace

// --- pages --------------------------------------------------------------------

namespace {

void writeRect(Writer& out, const QRectF& r)
{
    out.compactReal(r.x());
    out.compactReal(r.y());
    out.compactReal(r.width());
    out.compactReal(r.height());
}

struct ItemWriter {
    Writer& out;
    TableBuilder& tables;

    void operator()(const TextRun& t) const
    {
        out.u8(TextTag);
        writeRect(out, t.rect);
        out.varUtf8(t.text);
        out.varint(tables.textStyle(t));
    }
    void operator()(const LineRun& l) const
    {
        out.u8(LineTag);
        // The rectangle is only a carrier for four numbers: a line from (10, 20) to (5, 20) goes
        // out as 10, 20, 5, 20, and decodeItems takes the "width" and "height" back as x2 and y2.
        writeRect(out, QRectF(l.line.x1(), l.line.y1(), l.line.x2(), l.line.y2()));
        out.varint(tables.pen(l));
    }
    void operator()(const RectRun& r) const
    {
        out.u8(RectTag);
        writeRect(out, r.rect);
        out.varint(tables.shape(r.style));
        out.compactReal(r.radius);
    }
    void operator()(const EllipseRun& e) const
    {
        out.u8(EllipseTag);
        writeRect(out, e.rect);
        out.varint(tables.shape(e.style));
    }
    void operator()(const ImageRun& i) const
    {
        out.u8(ImageTag);
        writeRect(out, i.rect);
        out.varint(tables.image(i.data));
    }
    void operator()(const BarsRun& b) const
    {
        out.u8(BarsTag);
        out.compactReal(b.origin.x());
        out.compactReal(b.origin.y());
        // A full double, unlike the compact numbers around it; decodeItems reads it with real() to
        // match, so the two sides must change together.
        out.f64(b.moduleWidth);
        out.varint(b.bars.size());
        for (const BarsRun::Bar& bar : b.bars) {
            out.varint(quint64(bar.first));
            out.varint(quint64(bar.modules));
            out.compactReal(bar.top);
            out.compactReal(bar.bottom);
        }
    }
};

} // namespace

void encodePage(const PreparedPage& page, TableBuilder& tables, QByteArray& out)
{
    Writer w(out);
    w.f64(page.size.width());
    w.f64(page.size.height());
    w.u8(quint8(page.orientation));
    w.varint(page.items.size());
    const ItemWriter writer{w, tables};
    for (const auto& item : page.items)
        std::visit(writer, item);
}

namespace {

QRectF readCompactRectValue(Reader& in)
{
    qreal v[4];
    for (qreal& value : v)
        value = in.compactReal(-kMaxCoordinate, kMaxCoordinate, "bad position or size");
    return QRectF(v[0], v[1], v[2], v[3]);
}

void skipCompactRect(Reader& in)
{
    for (int i = 0; i < 4; ++i)
        in.skipCompactReal(-kMaxCoordinate, kMaxCoordinate, "bad position or size");
}

// Fill = false checks the items without building them (the load-time pass).
template <bool Fill>
void decodeItems(Reader& in, const Tables& tables, quint32 count, std::vector<Primitive>* items)
{
    // Both passes consume the same four values under the same limits, which keeps them in step;
    // the empty rectangle of the checking pass ends up in no item.
    auto rect = [&in] {
        if constexpr (Fill)
            return readCompactRectValue(in);
        skipCompactRect(in);
        return QRectF();
    };
    for (quint32 i = 0; i < count; ++i) {
        switch (in.u8()) {
        case TextTag: {
            const QRectF r = rect();
            QString text;
            if constexpr (Fill)
                text = in.varUtf8();
            else
                in.skipVarUtf8();
            // Looked up in the checking pass too, because the lookup is what refuses a bad
            // reference. The style's own font number needs no check here, as Tables::read has
            // already held it against the font table.
            const TextStyle& style =
                tables.textStyles[varIndex(in, tables.textStyles.size(), "bad text style reference")];
            if constexpr (Fill)
                items->emplace_back(std::in_place_type<TextRun>, r, std::move(text), tables.fonts[style.font],
                                    style.color, style.alignment, style.wordWrap, style.clip);
            break;
        }
        case LineTag: {
            const QRectF points = rect(); // x1, y1, x2, y2
            const Pen& pen = tables.pens[varIndex(in, tables.pens.size(), "bad pen reference")];
            if constexpr (Fill)
                items->push_back(LineRun{QLineF(points.x(), points.y(), points.width(), points.height()), pen.width,
                                         pen.color, pen.style});
            break;
        }
        case RectTag: {
            const QRectF r = rect();
            const ShapeStyle& style = tables.shapes[varIndex(in, tables.shapes.size(), "bad shape reference")];
            const qreal radius = in.compactReal(0, kMaxCoordinate, "bad corner radius");
            if constexpr (Fill)
                items->push_back(RectRun{r, style, radius});
            break;
        }
        case EllipseTag: {
            const QRectF r = rect();
            const ShapeStyle& style = tables.shapes[varIndex(in, tables.shapes.size(), "bad shape reference")];
            if constexpr (Fill)
                items->push_back(EllipseRun{r, style});
            break;
        }
        case ImageTag: {
            const QRectF r = rect();
            const quint32 image = varIndex(in, tables.images.size(), "bad picture reference");
            if constexpr (Fill)
                items->push_back(ImageRun{r, tables.images[image]});
            break;
        }
        case BarsTag: {
            BarsRun bars;
            bars.origin.setX(in.compactReal(-kMaxCoordinate, kMaxCoordinate, "bad bar code position"));
            bars.origin.setY(in.compactReal(-kMaxCoordinate, kMaxCoordinate, "bad bar code position"));
            bars.moduleWidth = in.real(0.001, kMaxModuleWidth, "bad bar code module");
            // A bar takes at least 4 bytes, one for each of its two varints and two compact reals,
            // so an inflated count is refused before memory is reserved for it.
            const quint32 count = in.varCount(4, kMaxModules, "bad number of bars");
            if constexpr (Fill)
                bars.bars.reserve(count);
            for (quint32 k = 0; k < count; ++k) {
                const quint64 first = in.varint();
                const quint64 modules = in.varint();
                // Checked before the casts to int below: first runs from 0 to 3999 and modules
                // from 1 to 4000, so even their sum, at most 7999, cannot overflow.
                if (first >= kMaxModules || modules < 1 || modules > kMaxModules)
                    damaged("bad bar");
                BarsRun::Bar bar;
                bar.first = int(first);
                bar.modules = int(modules);
                bar.top = in.compactReal(-kMaxCoordinate, kMaxCoordinate, "bad bar position");
                bar.bottom = in.compactReal(-kMaxCoordinate, kMaxCoordinate, "bad bar position");
                if constexpr (Fill)
                    bars.bars.push_back(bar);
            }
            if constexpr (Fill)
                items->push_back(std::move(bars));
            break;
        }
        default:
            damaged("unknown drawing element");
        }
    }
}

} // namespace

void decodePage(Reader& in, const Tables& tables, PreparedPage* page)
{
    const QSizeF size = readPaperSize(in);
    const auto orientation = readOrientation(in.u8());
    // The shortest item, such as a line or a picture, takes 6 bytes: the tag, four compact reals
    // and a one-byte reference.
    const quint32 count = in.varCount(6, kMaxItemsPerPage, "bad number of drawing elements");
    // The page is filled as decoding goes on, so when a later item fails, *page already holds the
    // new size and the items before it; a caller must discard it on an exception.
    if (page) {
        page->size = size;
        page->orientation = orientation;
        page->items.clear();
        page->items.reserve(count);
        decodeItems<true>(in, tables, count, &page->items);
    } else {
        decodeItems<false>(in, tables, count, nullptr);
    }
    // loadVersion2 takes the end of a record from the start of the next page, so leftover bytes
    // mean that the offsets and the item count disagree.
    if (!in.atEnd())
        damaged("bad page record");
}

} // namespace report::qrp
