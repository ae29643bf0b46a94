/*
 * Draws a bar code on a report and fits its width to the text being printed. Two paths share the
 * encoder and the drawing cap: changed() sizes the element from Texto, while render() sizes a copy
 * of the rectangle from the text of the current row. The base class then calls back into draw(),
 * which encodes the value it receives and paints it.
 */
#include "registers/barcode/vrkqrdbbarcode.h"

#include "platform/report/data_source.h"
#include "platform/report/units.h"

#include <algorithm>

TVrkQrDbBarCode::TVrkQrDbBarCode(QString name, report::DataSource* source)
    : report::CustomDrawn(std::move(name), QString(), {}, source), source_(source)
{
    setCallback([this](const QVariant& value, QPainter* painter, const QRectF& rect, qreal dpi) {
        draw(value, painter, rect, dpi);
    });
    changed();
}

void TVrkQrDbBarCode::setDataField(const QString& field)
{
    dataField_ = field;
    setField(field);
    changed();
}

QString TVrkQrDbBarCode::textFor(const report::RenderContext& context) const
{
    if (dataField_.isEmpty())
        return Texto();
    // The element's own source wins over the band's. At the end of the rows, or when the source
    // lacks the field, the text is empty and render() prints nothing.
    const report::DataSource* source = source_ ? source_ : context.source;
    if (!source || source->eof() || !source->hasField(dataField_))
        return QString();
    return source->value(dataField_).toString();
}

void TVrkQrDbBarCode::render(report::RenderContext& context, const QRectF& rect) const
{
    // The picture is as wide as the symbol of this row (up to the 2000-pixel cut).
    const QString text = textFor(context);
    if (text.trimmed().isEmpty())
        return;
    const int pixels =
        std::min(barcode::symbolWidth(barcode::encode(Tipo(), text), barcodeLayout()), barcode::kMaxDrawWidth);
    QRectF sized = rect;
    sized.setWidth(report::fromPx(pixels));
    report::CustomDrawn::render(context, sized);
}

void TVrkQrDbBarCode::changed()
{
    setValue(Texto());
    setWidth(report::fromPx(std::min(drawnWidth(), barcode::kMaxDrawWidth)));
}

void TVrkQrDbBarCode::draw(const QVariant& value, QPainter* painter, const QRectF& rect, qreal dpi) const
{
    const QString text = value.toString();
    if (text.trimmed().isEmpty())
        return;
    // The last argument is a scale: a device with twice the design resolution gives 2.
    barcode::paint(*painter, rect, barcode::encode(Tipo(), text), barcodeLayout(), barcode::Target::Report,
                   dpi / report::kDesignDpi);
}
