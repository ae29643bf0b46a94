/*
 * Rebuilds a prepared report from a stream in which text, lines and shapes carry their own font,
 * colours and pen, while pictures are shared through a table. loadVersion1 reads the header, then
 * the pictures, then the pages, whose items readStreamPrimitive tells apart by a type byte. The
 * readers all advance the same Reader, so the order of the reads is the file format: moving or
 * dropping one shifts everything after it. Bad values go to damaged(), which must not return,
 * since the branches calling it yield no value.
 */
#include "platform/report/qrp_version1.h"

#include "platform/report/qrp_tables.h"

namespace report::qrp {

namespace {

QColor readStreamColor(Reader& in)
{
    const quint8 spec = in.u8();
    // Declarators are initialised left to right, so alpha is read first; as arguments of
    // fromRgba64 the four reads would have no fixed order.
    const quint16 alpha = in.u16(), red = in.u16(), green = in.u16(), blue = in.u16();
    // Read before the switch, so an invalid colour takes up as many bytes as a valid one: 1 + 5 *
    // 2 = 11.
    in.u16(); // pad
    switch (spec) {
    case 0:
        return QColor();
    case 1:
        return QColor::fromRgba64(red, green, blue, alpha);
    default:
        damaged("bad colour");
    }
}

QRectF readStreamRect(Reader& in)
{
    return readRect(in);
}

FontSpec readStreamFont(Reader& in)
{
    FontSpec f;
    f.family = in.utf16();
    f.pointSize = in.real(0.1, kMaxFontPoints, "bad font size");
    f.bold = in.flag();
    f.italic = in.flag();
    f.underline = in.flag();
    f.strikeOut = in.flag();
    return f;
}

ShapeStyle readStreamShape(Reader& in)
{
    ShapeStyle s;
    s.penWidth = in.real(0, kMaxPenWidth, "bad line width");
    s.penColor = readStreamColor(in);
    s.penStyle = readPenStyle(in.u32());
    s.fill = readStreamColor(in);
    return s;
}

Primitive readStreamPrimitive(Reader& in, const std::vector<QByteArray>& images)
{
    switch (in.u8()) {
    case 1: {
        TextRun t;
        t.rect = readStreamRect(in);
        t.text = in.utf16();
        t.font = readStreamFont(in);
        t.color = readStreamColor(in);
        t.alignment = readAlignment(in.u32());
        t.wordWrap = in.flag();
        t.clip = in.flag();
        return t;
    }
    case 2: {
        LineRun l;
        const QRectF points = readStreamRect(in);
        // The four numbers are two points, not a corner and a size: 10, 20, 110, 20 is a line from
        // (10, 20) to (110, 20).
        l.line = QLineF(points.x(), points.y(), points.width(), points.height());
        l.width = in.real(0, kMaxPenWidth, "bad line width");
        l.color = readStreamColor(in);
        l.style = readPenStyle(in.u32());
        return l;
    }
    case 3: {
        RectRun r;
        r.rect = readStreamRect(in);
        r.style = readStreamShape(in);
        r.radius = in.real(0, kMaxCoordinate, "bad corner radius");
        return r;
    }
    case 4: {
        EllipseRun e;
        e.rect = readStreamRect(in);
        e.style = readStreamShape(in);
        return e;
    }
    case 5: {
        ImageRun i;
        i.rect = readStreamRect(in);
        const quint32 index = in.u32();
        // With three pictures, 0 to 2 pass and 3 is refused.
        if (index >= images.size())
            damaged("bad picture reference");
        // QByteArray shares its data on copy, so a logo repeated on every page is held once.
        i.data = images[index];
        return i;
    }
    default:
        damaged("unknown drawing element");
    }
}

} // namespace

PreparedReportPtr loadVersion1(Reader& in)
{
    auto report = std::make_shared<PreparedReport>();
    report->title = in.utf16();
    report->deviceDpi = readDpi(in);
    report->format.paperSize = readPaperSize(in);
    report->format.orientation = readOrientation(in.u32());
    report->format.margins = readMargins(in);

    // The table comes before the pages because their items refer to it by position.
    std::vector<QByteArray> images(in.count(4, 1 << 20, "bad picture table"));
    for (QByteArray& image : images) {
        image = in.bytes();
        checkPicture(image);
    }
    const quint32 pageCount = in.count(24, 1 << 24, "bad page count");
    if (pageCount == 0)
        damaged("no pages");
    for (quint32 p = 0; p < pageCount; ++p) {
        PreparedPage page;
        page.size = readPaperSize(in);
        page.orientation = readOrientation(in.u32());
        const quint32 itemCount = in.count(37, kMaxItemsPerPage, "bad number of drawing elements");
        page.items.reserve(itemCount);
        for (quint32 i = 0; i < itemCount; ++i)
            page.items.push_back(readStreamPrimitive(in, images));
        report->addPage(std::move(page));
    }
    if (!in.atEnd())
        damaged("unexpected data after the last page");
    return report;
}

} // namespace report::qrp
