/*
 * Keeps the styles and pictures that page items refer to by number, so that repeated ones are
 * stored once. While saving, TableBuilder turns a style into a byte key, finds or appends its
 * entry and returns the index; entries are never moved, so numbers already written into page
 * records stay valid. Tables::write and Tables::read go through the tables in the same order,
 * fonts before the text styles that refer to them. The small read functions check single values
 * before they serve as an enumeration, a size or an index.
 */
#include "platform/report/qrp_tables.h"

#include <QBuffer>
#include <QImageReader>

namespace report::qrp {

namespace {

// Tests bits, not their combination: the masks together cover 0x1ff, so Qt::AlignCenter (0x84)
// passes readAlignment and 0x200, a bit outside both, is refused.
constexpr int kValidAlignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

quint32 index(Reader& in, std::size_t tableSize, const char* what)
{
    const quint32 value = in.u32();
    if (value >= tableSize)
        damaged(what);
    return value;
}

} // namespace

// --- values -------------------------------------------------------------------

void writeColor(Writer& out, const QColor& color)
{
    // An invalid colour means "none set" and must survive the round trip as such, so it gets a
    // marker byte of its own instead of being written as black. It takes 1 byte, a valid colour 9.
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
    case 0:
        return QColor();
    case 1: {
        // Read into variables first because declarators are evaluated from left to right, while
        // the order of function arguments is unspecified and could swap the channels.
        const quint16 r = in.u16(), g = in.u16(), b = in.u16(), a = in.u16();
        return QColor::fromRgba64(r, g, b, a);
    }
    default:
        damaged("bad colour");
    }
}

Qt::PenStyle readPenStyle(quint32 value)
{
    // Qt::CustomDashLine, the next value, is refused as well: it needs a dash pattern, which the
    // tables do not store.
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
    // Two sides that are each within the limit can still make too large a page, so the area has
    // its own limit.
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
    // The size usually comes from the picture's header, without decoding the pixels, which keeps
    // the check cheap; passing it does not prove that the rest of the picture decodes. Data in a
    // format Qt cannot read gives an invalid size and is refused.
    const QSize size = reader.size();
    // Multiplied as qint64, since 65536 by 65536 would overflow an int.
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        damaged("bad picture");
}

QMarginsF readMargins(Reader& in)
{
    qreal m[4];
    // The order is left, top, right, bottom, as writeFormat puts them out and QMarginsF takes
    // them.
    for (qreal& value : m)
        value = in.real(0, kMaxPaperSide, "bad margins");
    return QMarginsF(m[0], m[1], m[2], m[3]);
}

qreal readDpi(Reader& in)
{
    return in.real(36, 4800, "bad resolution");
}

// --- tables -------------------------------------------------------------------

void Tables::write(Writer& out) const
{
    out.u32(quint32(fonts.size()));
    for (const FontSpec& f : fonts) {
        out.utf8(f.family);
        out.f64(f.pointSize);
        // One bit for each attribute: bold with underline gives 1 + 4 = 5.
        // TableBuilder::internTextStyle packs its font key with the same bits.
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
    // The first argument is the least number of bytes an entry takes, here 4 for the length of an
    // empty family, 8 for the size and 1 for the flags; it must follow any change to the entry's
    // layout. The other tables work out theirs in the same way.
    fonts.resize(in.count(13, 1 << 20, "bad font table"));
    for (FontSpec& f : fonts) {
        f.family = in.utf8();
        f.pointSize = in.real(0.1, kMaxFontPoints, "bad font size");
        const quint8 flags = in.u8();
        // Only four bits are defined, so a value above 15 is refused rather than having its extra
        // bits dropped.
        if (flags > 15)
            damaged("bad font");
        f.bold = flags & 1;
        f.italic = flags & 2;
        f.underline = flags & 4;
        f.strikeOut = flags & 8;
    }
    textStyles.resize(in.count(10, 1 << 20, "bad text style table"));
    for (TextStyle& t : textStyles) {
        // Needs the font table to be complete, and lets decodeItems use the number as an index
        // without another check.
        t.font = index(in, fonts.size(), "bad font reference");
        t.color = readColor(in);
        t.alignment = readAlignment(in.u32());
        const quint8 flags = in.u8();
        if (flags > 3)
            damaged("bad text style");
        t.wordWrap = flags & 1;
        t.clip = flags & 2;
    }
    pens.resize(in.count(10, 1 << 20, "bad pen table"));
    for (Pen& p : pens) {
        p.width = in.real(0, kMaxPenWidth, "bad line width");
        p.color = readColor(in);
        p.style = readPenStyle(in.u8());
    }
    shapes.resize(in.count(11, 1 << 20, "bad shape table"));
    for (ShapeStyle& s : shapes) {
        s.penWidth = in.real(0, kMaxPenWidth, "bad line width");
        s.penColor = readColor(in);
        s.penStyle = readPenStyle(in.u8());
        s.fill = readColor(in);
    }
    images.resize(in.count(4, 1 << 20, "bad picture table"));
    for (QByteArray& image : images) {
        image = in.bytes();
        checkPicture(image);
    }
}

// Returns the number stored for the key, or records `size` as its number. A result equal to `size`
// tells the caller that the entry is new and must be appended at once: with 3 pens in the table,
// known ones give 0 to 2 and a new one gives 3, the place where push_back then puts it.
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
    const bool colorValid = text.color.isValid();
    // An invalid colour counts as 0 here, the same value as fully transparent black, so colorValid
    // has to be compared too.
    const quint64 color = colorValid ? quint64(text.color.rgba64()) : 0;
    // Compared in place: no copy of the run's font for the usual hit.
    for (std::size_t i = 0; i < recentCount_; ++i) {
        const TextKey& key = recent_[i].key;
        if (key.font == text.font && key.colorValid == colorValid && key.color == color
            && key.alignment == text.alignment && key.wordWrap == text.wordWrap && key.clip == text.clip)
            return recent_[i].style;
    }
    const TextKey runKey{text.font, colorValid, color, text.alignment, text.wordWrap, text.clip};
    const quint32 style = internTextStyle(runKey, text);
    recent_[recentNext_] = Recent{runKey, style};
    recentNext_ = (recentNext_ + 1) % recent_.size();
    // Counts the slots in use until the ring is full: the first miss makes it 1, and when
    // recentNext_ wraps to 0 it becomes the full size, where max keeps it while old slots are
    // overwritten.
    recentCount_ = std::max(recentCount_, recentNext_ == 0 ? recent_.size() : recentNext_);
    return style;
}

quint32 TableBuilder::internTextStyle(const TextKey& runKey, const TextRun& text)
{
    if (const auto known = textRuns_.constFind(runKey); known != textRuns_.cend())
        return *known;

    QByteArray fontKey;
    Writer fk(fontKey);
    fk.utf8(text.font.family);
    fk.f64(text.font.pointSize);
    fk.u8(quint8((text.font.bold ? 1 : 0) | (text.font.italic ? 2 : 0) | (text.font.underline ? 4 : 0)
                 | (text.font.strikeOut ? 8 : 0)));
    fk.flush();
    // The font comes first because its number is part of the style key below; runs that differ
    // only in colour share one font entry.
    const quint32 font = intern(fonts_, fontKey, tables_.fonts.size());
    if (font == tables_.fonts.size())
        tables_.fonts.push_back(text.font);

    QByteArray key;
    Writer k(key);
    k.u32(font);
    writeColor(k, text.color);
    k.u32(quint32(text.alignment));
    k.u8(quint8((text.wordWrap ? 1 : 0) | (text.clip ? 2 : 0)));
    // Flushed before the lookup, so that the key holds all the bytes written to it.
    k.flush();
    const quint32 style = intern(textStyles_, key, tables_.textStyles.size());
    if (style == tables_.textStyles.size())
        tables_.textStyles.push_back(TextStyle{font, text.color, text.alignment, text.wordWrap, text.clip});
    textRuns_.insert(runKey, style);
    return style;
}

quint32 TableBuilder::pen(const LineRun& line)
{
    // The key holds the same fields in the same form as Tables::write, so pens that would be
    // stored alike share an entry. A field added to Pen must go into the key too, or differing
    // pens would be merged.
    QByteArray key;
    Writer k(key);
    k.f64(line.width);
    writeColor(k, line.color);
    k.u8(quint8(line.style));
    k.flush();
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
    k.flush();
    const quint32 shape = intern(shapes_, key, tables_.shapes.size());
    if (shape == tables_.shapes.size())
        tables_.shapes.push_back(style);
    return shape;
}

quint32 TableBuilder::image(const QByteArray& data)
{
    // The picture's whole contents are the key, so a logo repeated on 100 pages is stored once,
    // even if it arrives in separate byte arrays.
    const quint32 image = intern(images_, data, tables_.images.size());
    if (image == tables_.images.size())
        tables_.images.push_back(data);
    return image;
}

} // namespace report::qrp
