#include "platform/report/prepared_report.h"

#include "platform/report/units.h"

#include <stdexcept>

namespace report {

QFont FontSpec::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

FontSpec FontSpec::fromQFont(const QFont& font, qreal deviceDpi)
{
    FontSpec spec;
    spec.family = font.family();
    spec.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / deviceDpi;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}

QSizeF PageFormat::orientedSize() const
{
    return orientation == QPageLayout::Landscape ? paperSize.transposed() : paperSize;
}

namespace {

QString number(qreal value) { return QString::number(value, 'f', 1); }
QString rectText(const QRectF& r)
{
    return number(r.x()) + "," + number(r.y()) + " " + number(r.width()) + "x" + number(r.height());
}

struct DumpLine {
    QString operator()(const TextRun& t) const
    {
        return "text " + rectText(t.rect) + " \"" + t.text + "\"";
    }
    QString operator()(const LineRun& l) const
    {
        return "line " + number(l.line.x1()) + "," + number(l.line.y1()) + " " + number(l.line.x2()) + ","
               + number(l.line.y2());
    }
    QString operator()(const RectRun& r) const { return "rect " + rectText(r.rect); }
    QString operator()(const EllipseRun& e) const { return "ellipse " + rectText(e.rect); }
    QString operator()(const ImageRun& i) const
    {
        return "image " + rectText(i.rect) + " " + QString::number(i.data.size()) + " bytes";
    }
};

} // namespace

QString PreparedPage::dump() const
{
    QStringList lines;
    for (const auto& item : items)
        lines << std::visit(DumpLine{}, item);
    return lines.join('\n');
}

QStringList PreparedPage::texts() const
{
    QStringList result;
    for (const auto& item : items)
        if (const auto* text = std::get_if<TextRun>(&item))
            result << text->text;
    return result;
}

const PreparedPage& PreparedReport::page(int number) const
{
    if (number < 1 || number > pageCount())
        throw std::out_of_range("page out of range");
    return pages[std::size_t(number - 1)];
}

bool PreparedReport::samePages(const PreparedReport& other) const
{
    return title == other.title && format == other.format && pages == other.pages;
}

} // namespace report
