#pragma once

#include "registers/barcode/barcode_encoder.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace barcode {

// The components' geometry, in screen pixels (1/96 inch on paper).
struct Layout {
    int esquerda = 10; // x of the first module; also the right margin
    int superior = 10; // y of the top of the bars
    int altura = 60; // y of the bottom of the bars and top of the legend
    bool legenda = false;
    QFont legendaFont;
    int legendaPos = 11;
    int penWidth = 1; // module width
};

enum class Target { Screen, Report };

// Widest area ever drawn; a wider symbol is cut at the right.
constexpr int kMaxDrawWidth = 2000;

// Module width actually used (at least one pixel).
int moduleWidth(const Layout& layout);

// The component's width after drawing: the final x plus the right margin.
int symbolWidth(const Symbol& symbol, const Layout& layout);

// Paints `symbol` into `area` (painter coordinates): white background, black bars,
// legend. `devicePixelsPerPixel` is how many device pixels one layout pixel takes
// (1 on screen, dpi / 96 on paper); the module width is snapped to whole device
// pixels so printed codes scan. The painter state is restored afterwards.
void paint(QPainter& painter, const QRectF& area, const Symbol& symbol, const Layout& layout, Target target,
           double devicePixelsPerPixel = 1.0);

} // namespace barcode
