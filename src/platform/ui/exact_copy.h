#pragma once
// Whether a picture drawn once and copied with a painter gives the pixels the
// painter would draw itself: a raster device, unscaled (so at a pixel ratio
// of 1), on whole pixels, blended plainly. A printer or a scaled screen gets
// its drawing as it is.

class QPainter;

namespace ui {

bool copiesExactly(const QPainter& painter);

} // namespace ui
