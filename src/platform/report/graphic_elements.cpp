/*
 * Turns rich text, pictures, shapes and callback drawings into primitives appended to context.out.
 * Where an element is bound to a field, the field's value replaces the fixed content, and a
 * missing or exhausted source gives no content. Rich text and callbacks paint on a RecordingDevice
 * that writes to the same list, while pictures and shapes push their runs directly. Positions are
 * in millimetres and become dots at context.deviceDpi only for that painting.
 */
#include "platform/report/elements.h"

#include "platform/report/data_source.h"
#include "platform/report/recording_device.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTextDocument>

namespace report {

namespace {

// An element's own source wins over that of the band being printed. The result can be null, so
// callers test it before use.
DataSource* pick(DataSource* own, const RenderContext& context)
{
    return own ? own : context.source;
}

// Picture bytes as stored in prepared pages: PNG and JPEG kept as they are,
// anything else (BMP logos...) converted to PNG.
QByteArray storableImage(const QByteArray& bytes, QSize* size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked for before read(), which moves the device past the bytes the format is recognised by.
    const QByteArray format = reader.format();
    QImage image = reader.read();
    // Bytes that can't be decoded give an empty array and leave *size as it was, so callers must
    // test the bytes first.
    if (image.isNull())
        return {};
    if (size)
        *size = image.size();
    if (format == "png" || format == "jpeg" || format == "jpg")
        return bytes;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// Measuring and drawing both set their document up here, so that lines break alike in both. The
// paint device supplies the font metrics, and the margin is cleared because Qt's default would
// narrow the text and add height.
QTextDocument* makeDocument(QTextDocument& document, const QString& html, const FontSpec& font, QPaintDevice* device,
                            qreal widthDots)
{
    document.documentLayout()->setPaintDevice(device);
    document.setDefaultFont(font.toQFont());
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(widthDots);
    return &document;
}

} // namespace

// --- RichText ------------------------------------------------------------

RichText::RichText(QString name) : Element(std::move(name))
{
    setStretch(true);
}

void RichText::bind(QString field, DataSource* source)
{
    field_ = std::move(field);
    source_ = source;
}

QString RichText::html(const RenderContext& context) const
{
    if (field_.isEmpty())
        return html_;
    DataSource* source = pick(source_, context);
    return source && !source->eof() ? source->value(field_).toString() : QString();
}

qreal RichText::contentHeight(const RenderContext& context) const
{
    if (!stretches())
        return geometry().height();
    // The device needs a list to record into, but nothing here is kept: only the laid-out height
    // counts. At 254 dpi, 10 dots to the millimetre, a text 150 dots high needs 15 mm; an element
    // 10 mm high then returns 15, one 20 mm high stays at 20.
    std::vector<Primitive> scratch;
    RecordingDevice device(geometry().size(), context.deviceDpi, {}, scratch);
    QTextDocument document;
    makeDocument(document, html(context), font_, &device, mmToDots(geometry().width(), context.deviceDpi));
    return std::max(geometry().height(), dotsToMm(document.size().height(), context.deviceDpi));
}

void RichText::render(RenderContext& context, const QRectF& rect) const
{
    renderBox(context, rect);
    RecordingDevice device(rect.size(), context.deviceDpi, rect.topLeft(), *context.out);
    QTextDocument document;
    makeDocument(document, html(context), font_, &device, mmToDots(rect.width(), context.deviceDpi));
    // Declared after the device and the document, so the painter ends before either is destroyed.
    QPainter painter(&device);
    document.drawContents(&painter, device.rectInDots());
}

// --- ImageElement --------------------------------------------------------

ImageElement::ImageElement(QString name) : Element(std::move(name)) {}

bool ImageElement::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that can't be opened also drops the previous picture, so it isn't printed in
        // place of the wanted one.
        clear();
        return false;
    }
    // A file that opens but holds no readable picture leaves bytes_ empty and returns false too.
    bytes_ = storableImage(file.readAll(), &size_);
    return !bytes_.isEmpty();
}

void ImageElement::setImage(const QImage& image)
{
    clear();
    if (image.isNull())
        return;
    QBuffer out(&bytes_);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    size_ = image.size();
}

// Only the fixed picture goes; a bound field stays bound.
void ImageElement::clear()
{
    bytes_.clear();
    size_ = {};
}

void ImageElement::bind(QString field, DataSource* source)
{
    field_ = std::move(field);
    source_ = source;
}

void ImageElement::render(RenderContext& context, const QRectF& rect) const
{
    renderBox(context, rect);
    QByteArray bytes = bytes_;
    QSize size = size_;
    if (!field_.isEmpty()) {
        DataSource* source = pick(source_, context);
        // The size has to come from the same bytes as the picture, so it is taken anew for each
        // row's value.
        bytes = source && !source->eof() ? storableImage(source->value(field_).toByteArray(), &size) : QByteArray();
    }
    if (bytes.isEmpty() || size.isEmpty())
        return;
    QRectF target = rect;
    // KeepAspect scales up or down to fill the rectangle, while the remaining mode only shrinks
    // what is too large. In a 40 x 20 mm rectangle, a 20 x 10 picture grows to 40 x 20 with
    // KeepAspect and otherwise keeps its size; an 80 x 20 one becomes 40 x 10 either way.
    if (fit_ != ImageFit::Stretch) {
        QSizeF natural(fromPx(size.width()), fromPx(size.height()));
        if (fit_ == ImageFit::KeepAspect || natural.width() > rect.width() || natural.height() > rect.height())
            natural = natural.scaled(rect.size(), Qt::KeepAspectRatio);
        // Keeps the top left corner, so an uncentred picture sits there.
        target.setSize(natural);
        if (centered_)
            target.moveCenter(rect.center());
    }
    context.out->push_back(ImageRun{target, bytes});
}

// --- Shape ---------------------------------------------------------------

Shape::Shape(QString name, ShapeKind kind) : Element(std::move(name)), kind_(kind) {}

void Shape::setPen(qreal widthMm, const QColor& color, Qt::PenStyle style)
{
    style_.penWidth = widthMm;
    style_.penColor = color;
    style_.penStyle = style;
}

void Shape::render(RenderContext& context, const QRectF& rect) const
{
    auto& out = *context.out;
    auto line = [&](QPointF a, QPointF b) {
        out.push_back(LineRun{QLineF(a, b), style_.penWidth, style_.penColor, style_.penStyle});
    };
    switch (kind_) {
    case ShapeKind::Rectangle:
        out.push_back(RectRun{rect, style_});
        break;
    case ShapeKind::RoundRect:
        // The corner radius is a quarter of the shorter side: 5 mm for a 40 x 20 mm shape.
        out.push_back(RectRun{rect, style_, std::min(rect.width(), rect.height()) / 4});
        break;
    case ShapeKind::Ellipse:
        out.push_back(EllipseRun{rect, style_});
        break;
    case ShapeKind::HorizontalLine:
        line({rect.left(), rect.center().y()}, {rect.right(), rect.center().y()});
        break;
    case ShapeKind::VerticalLine:
        line({rect.center().x(), rect.top()}, {rect.center().x(), rect.bottom()});
        break;
    case ShapeKind::TopAndBottom:
        line(rect.topLeft(), rect.topRight());
        line(rect.bottomLeft(), rect.bottomRight());
        break;
    case ShapeKind::LeftAndRight:
        line(rect.topLeft(), rect.bottomLeft());
        line(rect.topRight(), rect.bottomRight());
        break;
    }
}

// --- CustomDrawn ---------------------------------------------------------

CustomDrawn::CustomDrawn(QString name, QString field, DrawCallback draw, DataSource* source)
    : Element(std::move(name)), field_(std::move(field)), draw_(std::move(draw)), source_(source)
{}

void CustomDrawn::render(RenderContext& context, const QRectF& rect) const
{
    renderBox(context, rect);
    // Without a callback only the box is drawn.
    if (!draw_)
        return;
    QVariant value = value_;
    if (!field_.isEmpty()) {
        DataSource* source = pick(source_, context);
        value = source && !source->eof() ? source->value(field_) : QVariant();
    }
    // Start on a whole dot, so bars the callback snaps to dots stay whole dots.
    const qreal dpi = context.deviceDpi;
    // At 254 dpi a left edge of 10.04 mm is 100.4 dots; it is rounded to 100 and starts at 10 mm.
    // Only the origin moves, the size stays that of rect.
    const QPointF origin(dotsToMm(std::round(mmToDots(rect.left(), dpi)), dpi),
                         dotsToMm(std::round(mmToDots(rect.top(), dpi)), dpi));
    RecordingDevice device(rect.size(), dpi, origin, *context.out);
    QPainter painter(&device);
    draw_(value, &painter, device.rectInDots(), dpi);
}

} // namespace report
