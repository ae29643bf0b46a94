/*
 * Turns prepared pages and their shared styles into bytes and back, refusing damaged input on the
 * way in. encodePage writes an item as a tag, four numbers and a table index, plus the text or
 * corner radius where there is one. TableBuilder hands out that index and stores equal fonts,
 * styles, pens, shapes and pictures once. The tables therefore grow while pages are encoded, and
 * Tables::write has to come after the last page that uses them. Reading runs the other way:
 * Tables::read first, then decodePage, which looks the indexes up in the tables.
 */
#include "platform/report/qrp_codec.h"

#include "platform/report/qrp_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace report::qrp {

namespace {

// Written as the first byte of an item; ItemWriter and decodeItems must agree on these values, and
// changing one makes stored records unreadable.
enum Tag : quint8 { TextTag = 1, LineTag = 2, RectTag = 3, EllipseTag = 4, ImageTag = 5 };

constexpr qint64 kMaxStringBytes = 4 * 1024 * 1024;
constexpr int kValidAlignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

quint32 index(Reader& in, std::size_t tableSize, const char* what)
{
    const quint32 value = in.u32();
    if (value >= tableSize)
        damaged(what);
    return value;
}

quint32 varIndex(Reader& in, std::size_t tableSize, const char* what)
{
    const quint64 value = in.varint();
    // Compared at 64 bits, before narrowing: 4294967296 would otherwise become index 0.
    if (value >= tableSize)
        damaged(what);
    return quint32(value);
}


} // namespace

void damaged(const char* what)
{
    throw FileError(std::string("report file damaged: ") + what);
}

// --- reader -------------------------------------------------------------------

quint16 Reader::u16() { return qFromBigEndian<quint16>(take(2)); }
quint32 Reader::u32() { return qFromBigEndian<quint32>(take(4)); }
quint64 Reader::u64() { return qFromBigEndian<quint64>(take(8)); }

double Reader::f64()
{
    const quint64 bits = u64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Reader::real(double min, double max, const char* what)
{
    const double value = f64();
    if (!std::isfinite(value) || value < min || value > max)
        damaged(what);
    return value;
}

bool Reader::flag()
{
    const quint8 value = u8();
    if (value > 1)
        damaged("bad flag");
    return value == 1;
}

quint32 Reader::count(qint64 minBytes, qint64 max, const char* what)
{
    const quint32 value = u32();
    // The count must fit the data left before a caller sizes anything by it: with 130 bytes left
    // and 13 per entry, at most 10 pass.
    if (qint64(value) > max || qint64(value) * minBytes > remaining())
        damaged(what);
    return value;
}

QString Reader::utf8()
{
    const quint32 length = u32();
    if (length > kMaxStringBytes)
        damaged("text too long");
    const char* at = take(length);
    return QString::fromUtf8(at, length);
}

quint32 Reader::varCount(qint64 minBytes, qint64 max, const char* what)
{
    const quint64 value = varint();
    if (value > quint64(max) || qint64(value) * minBytes > remaining())
        damaged(what);
    return quint32(value);
}

bool Reader::hundredths(qint64* value, const char* what)
{
    // Code 1 announces a double; any other odd code is invalid. Even codes carry a signed whole
    // number: 4936 halves to 2468 and again to 1234, which is 12.34 mm, while 2 halves to 1, which
    // stands for -1.
    const quint64 code = varint();
    if (code == 1)
        return false;
    if (code & 1)
        damaged(what);
    const quint64 zigzag = code >> 1;
    *value = qint64(zigzag >> 1) ^ -qint64(zigzag & 1);
    return true;
}

double Reader::compactReal(double min, double max, const char* what)
{
    qint64 n = 0;
    const double value = hundredths(&n, what) ? double(n) / 100.0 : f64();
    if (!std::isfinite(value) || value < min || value > max)
        damaged(what);
    return value;
}

void Reader::skipCompactReal(double min, double max, const char* what)
{
    qint64 n = 0;
    if (hundredths(&n, what)) {
        // The bounds are whole millimetres, so hundredths compare exactly.
        if (double(n) < min * 100 || double(n) > max * 100)
            damaged(what);
        return;
    }
    const double value = f64();
    if (!std::isfinite(value) || value < min || value > max)
        damaged(what);
}

void Reader::skipVarUtf8()
{
    const quint64 length = varint();
    if (length > quint64(kMaxStringBytes))
        damaged("text too long");
    take(qint64(length));
}

QString Reader::varUtf8()
{
    const quint64 length = varint();
    if (length > quint64(kMaxStringBytes))
        damaged("text too long");
    const char* at = take(qint64(length));
    return QString::fromUtf8(at, qsizetype(length));
}

QString Reader::utf16()
{
    const quint32 length = u32();
    // The null mark is odd and above the limit, so it has to be caught before the next check.
    if (length == 0xFFFFFFFF)
        return {};
    if (length % 2 != 0 || length > 2 * kMaxStringBytes)
        damaged("bad text");
    const char* at = take(length);
    QString text(qsizetype(length / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromBigEndian<quint16>(at + 2 * i));
    return text;
}

QByteArray Reader::bytes()
{
    const quint32 length = u32();
    if (length == 0xFFFFFFFF)
        return {};
    const char* at = take(length);
    return QByteArray(at, length);
}

// --- writer -------------------------------------------------------------------

void Writer::u16(quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out_.append(b, 2);
}
void Writer::u32(quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out_.append(b, 4);
}
void Writer::u64(quint64 v)
{
    char b[8];
    qToBigEndian(v, b);
    out_.append(b, 8);
}
void Writer::f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}
void Writer::utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    u32(quint32(bytes.size()));
    out_.append(bytes);
}
void Writer::bytes(const QByteArray& data)
{
    u32(quint32(data.size()));
    out_.append(data);
}

void Writer::varint(quint64 v)
{
    // 64 bits at 7 per byte need up to 10 bytes. 300 becomes 0xAC 0x02: the low 7 bits with the
    // continuation bit, then 2. Zero still writes one byte.
    char b[10];
    int n = 0;
    do {
        b[n] = char(v & 0x7F);
        v >>= 7;
        if (v)
            b[n] = char(b[n] | 0x80);
        ++n;
    } while (v);
    out_.append(b, n);
}

void Writer::compactReal(double v)
{
    constexpr double kLimit = double(qint64(1) << 52);
    const double scaled = v * 100.0;
    if (std::isfinite(scaled) && std::abs(scaled) < kLimit) {
        const qint64 hundredths = qint64(std::llround(scaled));
        // The short form is used only when the reader's division gives back the same double: 12.34
        // passes as 1234, one third fails against 0.33.
        if (double(hundredths) / 100.0 == v) {
            // Zig-zag maps 0, -1, 1, -2 to 0, 1, 2, 3, keeping small negatives short. The further
            // shift leaves the low bit 0, so no number collides with the mark 1.
            const quint64 zigzag = (quint64(hundredths) << 1) ^ quint64(hundredths >> 63);
            varint(zigzag << 1);
            return;
        }
    }
    varint(1);
    f64(v);
}

void Writer::varUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    varint(quint64(bytes.size()));
    out_.append(bytes);
}

// --- values -------------------------------------------------------------------

void writeColor(Writer& out, const QColor& color)
{
    // An invalid colour takes one byte and stays distinct from black; a valid one takes nine.
    if (!color.isValid()) {
        out.u8(0);
        return;
    }
    const QRgba64 c = color.rgba64();
    out.u8(1);
    out.u16(c.red());
    out.u16(c.green());
    out.u16(c.blue());
    out.u16(c.alpha());
}

QColor readColor(Reader& in)
{
    switch (in.u8()) {
    case 0: return QColor();
    case 1: {
        // Separate declarators run left to right; as arguments of one call the four reads would
        // have no fixed order.
        const quint16 r = in.u16(), g = in.u16(), b = in.u16(), a = in.u16();
        return QColor::fromRgba64(r, g, b, a);
    }
    default: damaged("bad colour");
    }
}

Qt::PenStyle readPenStyle(quint32 value)
{
    // Qt::CustomDashLine lies above this bound; the record holds no dash pattern for it.
    if (value > quint32(Qt::DashDotDotLine))
        damaged("bad line style");
    return Qt::PenStyle(value);
}

QPageLayout::Orientation readOrientation(quint32 value)
{
    if (value > quint32(QPageLayout::Landscape))
        damaged("bad orientation");
    return QPageLayout::Orientation(value);
}

int readAlignment(quint32 value)
{
    if ((value & ~quint32(kValidAlignment)) != 0)
        damaged("bad alignment");
    return int(value);
}

QSizeF readPaperSize(Reader& in)
{
    const qreal width = in.real(1, kMaxPaperSide, "bad paper size");
    const qreal height = in.real(1, kMaxPaperSide, "bad paper size");
    // Each side may pass and the sheet still be too large: 5000 x 240 mm is just allowed, 5000 x
    // 300 is not.
    if (width * height > kMaxPaperArea)
        damaged("bad paper size");
    return {width, height};
}

QRectF readRect(Reader& in)
{
    qreal v[4];
    for (qreal& value : v)
        value = in.real(-kMaxCoordinate, kMaxCoordinate, "bad position or size");
    return QRectF(v[0], v[1], v[2], v[3]);
}

void checkPicture(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() takes the dimensions without decoding the pixels, and is invalid for data the reader
    // does not recognise.
    const QSize size = reader.size();
    // Widened before multiplying, since 65536 x 65536 does not fit an int. 8192 x 8192 is exactly
    // the limit and passes.
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        damaged("bad picture");
}

// --- tables -------------------------------------------------------------------

void Tables::write(Writer& out) const
{
    // Each table starts with its count. Fonts go before text styles, because read() checks a
    // style's font index against the fonts already loaded.
    out.u32(quint32(fonts.size()));
    for (const FontSpec& f : fonts) {
        out.utf8(f.family);
        out.f64(f.pointSize);
        out.u8(quint8((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0)));
    }
    out.u32(quint32(textStyles.size()));
    for (const TextStyle& t : textStyles) {
        out.u32(t.font);
        writeColor(out, t.color);
        out.u32(quint32(t.alignment));
        out.u8(quint8((t.wordWrap ? 1 : 0) | (t.clip ? 2 : 0)));
    }
    out.u32(quint32(pens.size()));
    for (const Pen& p : pens) {
        out.f64(p.width);
        writeColor(out, p.color);
        out.u8(quint8(p.style));
    }
    out.u32(quint32(shapes.size()));
    for (const ShapeStyle& s : shapes) {
        out.f64(s.penWidth);
        writeColor(out, s.penColor);
        out.u8(quint8(s.penStyle));
        writeColor(out, s.fill);
    }
    out.u32(quint32(images.size()));
    for (const QByteArray& image : images)
        out.bytes(image);
}

void Tables::read(Reader& in)
{
    // The smallest font takes 13 bytes: 4 for the length of an empty name, 8 for the size, 1 for
    // the flags. A table stops at 1048576 entries. A throw further on leaves the tables partly
    // filled.
    fonts.resize(in.count(13, 1 << 20, "bad font table"));
    for (FontSpec& f : fonts) {
        f.family = in.utf8();
        f.pointSize = in.real(0.1, kMaxFontPoints, "bad font size");
        const quint8 flags = in.u8();
        if (flags > 15)
            damaged("bad font");
        f.bold = flags & 1;
        f.italic = flags & 2;
        f.underline = flags & 4;
        f.strikeOut = flags & 8;
    }
    // Smallest entry: font index 4, invalid colour 1, alignment 4, flags 1.
    textStyles.resize(in.count(10, 1 << 20, "bad text style table"));
    for (TextStyle& t : textStyles) {
        t.font = index(in, fonts.size(), "bad font reference");
        t.color = readColor(in);
        t.alignment = readAlignment(in.u32());
        const quint8 flags = in.u8();
        if (flags > 3)
            damaged("bad text style");
        t.wordWrap = flags & 1;
        t.clip = flags & 2;
    }
    // Width 8, invalid colour 1, style 1.
    pens.resize(in.count(10, 1 << 20, "bad pen table"));
    for (Pen& p : pens) {
        p.width = in.real(0, kMaxPenWidth, "bad line width");
        p.color = readColor(in);
        p.style = readPenStyle(in.u8());
    }
    // Like a pen, plus 1 for an invalid fill colour.
    shapes.resize(in.count(11, 1 << 20, "bad shape table"));
    for (ShapeStyle& s : shapes) {
        s.penWidth = in.real(0, kMaxPenWidth, "bad line width");
        s.penColor = readColor(in);
        s.penStyle = readPenStyle(in.u8());
        s.fill = readColor(in);
    }
    // An entry can be as short as its length field, but checkPicture then refuses the empty
    // picture.
    images.resize(in.count(4, 1 << 20, "bad picture table"));
    for (QByteArray& image : images) {
        image = in.bytes();
        checkPicture(image);
    }
}

// Returns the index stored for the key, or size for a new one. The caller recognises a new entry
// by the result being equal to the table's size and must then append it, or later indexes would be
// off: with 3 pens stored, a new one gets 3 and becomes pens[3].
quint32 TableBuilder::intern(QHash<QByteArray, quint32>& index, const QByteArray& key, std::size_t size)
{
    const auto found = index.constFind(key);
    if (found != index.constEnd())
        return *found;
    index.insert(key, quint32(size));
    return quint32(size);
}

quint32 TableBuilder::textStyle(const TextRun& text)
{
    // The key is built from the same fields as the record in the font table, so a difference in
    // one of them makes another font.
    QByteArray fontKey;
    Writer fk(fontKey);
    fk.utf8(text.font.family);
    fk.f64(text.font.pointSize);
    fk.u8(quint8((text.font.bold ? 1 : 0) | (text.font.italic ? 2 : 0) | (text.font.underline ? 4 : 0)
                 | (text.font.strikeOut ? 8 : 0)));
    const quint32 font = intern(fonts_, fontKey, tables_.fonts.size());
    if (font == tables_.fonts.size())
        tables_.fonts.push_back(text.font);

    QByteArray key;
    Writer k(key);
    // The font enters by index, so it must be interned first. Two texts in one font but two
    // colours share the font and get two styles.
    k.u32(font);
    writeColor(k, text.color);
    k.u32(quint32(text.alignment));
    k.u8(quint8((text.wordWrap ? 1 : 0) | (text.clip ? 2 : 0)));
    const quint32 style = intern(textStyles_, key, tables_.textStyles.size());
    if (style == tables_.textStyles.size())
        tables_.textStyles.push_back(TextStyle{font, text.color, text.alignment, text.wordWrap, text.clip});
    return style;
}

quint32 TableBuilder::pen(const LineRun& line)
{
    QByteArray key;
    Writer k(key);
    k.f64(line.width);
    writeColor(k, line.color);
    k.u8(quint8(line.style));
    const quint32 pen = intern(pens_, key, tables_.pens.size());
    if (pen == tables_.pens.size())
        tables_.pens.push_back(Pen{line.width, line.color, line.style});
    return pen;
}

quint32 TableBuilder::shape(const ShapeStyle& style)
{
    QByteArray key;
    Writer k(key);
    k.f64(style.penWidth);
    writeColor(k, style.penColor);
    k.u8(quint8(style.penStyle));
    writeColor(k, style.fill);
    const quint32 shape = intern(shapes_, key, tables_.shapes.size());
    if (shape == tables_.shapes.size())
        tables_.shapes.push_back(style);
    return shape;
}

quint32 TableBuilder::image(const QByteArray& data)
{
    // The picture's bytes are the key, so a logo repeated on 50 pages takes one entry.
    const quint32 image = intern(images_, data, tables_.images.size());
    if (image == tables_.images.size())
        tables_.images.push_back(data);
    return image;
}

// --- pages --------------------------------------------------------------------

namespace {

void writeRect(Writer& out, const QRectF& r)
{
    out.compactReal(r.x());
    out.compactReal(r.y());
    out.compactReal(r.width());
    out.compactReal(r.height());
}

// Visitor for the item variant. Every overload writes the tag and four numbers first and registers
// its style or picture in the tables as it goes, so encoding changes the tables even though the
// operators are const.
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
        // The end point travels as width and height; the values are stored as they are, and
        // decodeItems turns them back into a line.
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
};

} // namespace

void encodePage(const PreparedPage& page, TableBuilder& tables, QByteArray& out)
{
    Writer w(out);
    // The paper size is written as plain doubles, matching readPaperSize; only the items use the
    // compact form. Bytes already in out stay, as the writer appends.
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
    // Both forms consume the same bytes and apply the same limits; the empty rectangle of the
    // checking form is not used.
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
            // The index is checked in both passes. style.font needs no check here, since
            // Tables::read has already done it.
            const TextStyle& style = tables.textStyles[varIndex(in, tables.textStyles.size(), "bad text style reference")];
            if constexpr (Fill)
                items->push_back(TextRun{r, std::move(text), tables.fonts[style.font], style.color, style.alignment,
                                         style.wordWrap, style.clip});
            break;
        }
        case LineTag: {
            // For a line, width() and height() are x2 and y2, not extents.
            const QRectF points = rect();  // x1, y1, x2, y2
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
        // Items carry no length, so an unknown one cannot be skipped to reach the next.
        default: damaged("unknown drawing element");
        }
    }
}

} // namespace

void decodePage(Reader& in, const Tables& tables, PreparedPage* page)
{
    const QSizeF size = readPaperSize(in);
    const auto orientation = readOrientation(in.u8());
    // An item takes at least 6 bytes: tag, four one-byte numbers, one-byte index. This also bounds
    // the reserve() below.
    const quint32 count = in.varCount(6, kMaxItemsPerPage, "bad number of drawing elements");
    // A null page asks for the check alone. Otherwise the page is touched only after the header
    // has passed, and a damaged item leaves it partly filled.
    if (page) {
        page->size = size;
        page->orientation = orientation;
        page->items.clear();
        page->items.reserve(count);
        decodeItems<true>(in, tables, count, &page->items);
    } else {
        decodeItems<false>(in, tables, count, nullptr);
    }
    // The reader must span exactly one page record; leftover bytes mean that the item count and
    // the data disagree.
    if (!in.atEnd())
        damaged("bad page record");
}

} // namespace report::qrp
