#include "registers/barcode/barcode_painter.h"

#include "platform/report/page_painter.h"
#include "platform/report/recording_device.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace barcode {
namespace {

// Guard bars of EAN/UPC reach this far into the legend line.
constexpr int kGuardExtension = 12;

// Module width in device pixels: whole pixels whenever a module spans at least
// one, so bars keep equal widths; finer (zoomed-out previews) stays fractional.
double deviceModuleWidth(const Layout& layout, double k)
{
    const double exact = moduleWidth(layout) * k;
    return exact >= 1.0 ? std::round(exact) : exact;
}

QFont deviceFont(const QFont& font, double k)
{
    QFont scaled = font;
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    scaled.setPixelSize(std::max(1, int(std::lround(pixels * k))));
    return scaled;
}

} // namespace

int moduleWidth(const Layout& layout)
{
    return std::max(1, layout.penWidth);
}

int symbolWidth(const Symbol& symbol, const Layout& layout)
{
    return layout.esquerda + int(symbol.modules.size()) * moduleWidth(layout) + layout.esquerda;
}

void paint(QPainter& painter, const QRectF& area, const Symbol& symbol, const Layout& layout, Target target, double k)
{
    // Work in device pixels so module edges fall on pixel boundaries whatever the
    // painter's own transform is.
    painter.save();
    const QRectF device = report::drawInDevicePixels(painter).mapRect(area);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QPointF origin(std::round(device.left()), std::round(device.top()));
    const auto px = [k](double v) { return std::round(v * k); };
    const QRectF drawn(origin,
                       QSizeF(std::min(std::round(device.width()), px(kMaxDrawWidth)), std::round(device.height())));
    painter.setClipRect(drawn, Qt::IntersectClip);
    painter.fillRect(drawn, Qt::white);

    const double w = deviceModuleWidth(layout, k);
    const double x0 = origin.x() + px(layout.esquerda);
    const double top = origin.y() + px(layout.superior);
    const double bottom = origin.y() + px(layout.altura);
    const double guardBottom = origin.y() + px(layout.altura + kGuardExtension);

    // Consecutive black modules of the same kind become one bar.
    const std::size_t count = symbol.modules.size();
    std::vector<report::BarsRun::Bar> bars;
    for (std::size_t i = 0; i < count;) {
        if (symbol.modules[i] != '1') {
            ++i;
            continue;
        }
        const bool guard = symbol.guards.size() > i && symbol.guards[i] == '1';
        std::size_t end = i + 1;
        while (end < count && symbol.modules[end] == '1'
               && (symbol.guards.size() > end && symbol.guards[end] == '1') == guard)
            ++end;
        const double y2 = guard ? guardBottom : bottom;
        // Bars past the drawn width are cut (the 2000-pixel limit).
        if (x0 + double(i) * w < drawn.right())
            bars.push_back({int(i), int(end - i), std::min(top, y2), std::max(top, y2)});
        i = end;
    }
    // A report keeps the bars in modules: each output (printer, PDF, page
    // picture) then draws every module in whole pixels of its own resolution.
    if (report::RecordingDevice* recording = target == Target::Report ? report::recordingDevice(painter) : nullptr) {
        recording->recordBars(QPointF(x0, top), w, std::move(bars));
    } else {
        for (const auto& bar : bars) {
            const QRectF rect(QPointF(x0 + bar.first * w, bar.top),
                              QPointF(x0 + (bar.first + bar.modules) * w, bar.bottom));
            const QRectF visible = rect.intersected(drawn);
            if (!visible.isEmpty())
                painter.fillRect(visible, Qt::black);
        }
    }

    if (layout.legenda) {
        painter.setFont(deviceFont(layout.legendaFont, k));
        painter.setPen(Qt::black);
        const double legendTop = origin.y() + px(layout.altura);
        for (const LegendPart& part : symbol.legend) {
            double x = 0;
            switch (part.anchor) {
            case LegendAnchor::LegendaPos:
                x = origin.x() + px(layout.legendaPos);
                break;
            case LegendAnchor::Module:
                x = x0 + (part.module - 1) * w + px(part.offset);
                break;
            case LegendAnchor::AfterSymbol:
                x = x0 + double(count) * w + px(part.offset);
                break;
            case LegendAnchor::Interleaved:
                x = origin.x() + (target == Target::Screen ? px(layout.esquerda + 1) : px(layout.legendaPos));
                break;
            }
            painter.drawText(QRectF(x, legendTop, drawn.right() - x + 1, drawn.bottom() - legendTop + 1),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, part.text);
        }
    }
    painter.restore();
}

} // namespace barcode
