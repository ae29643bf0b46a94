#pragma once
// A paint device that turns what a QPainter draws into prepared-report
// primitives: rectangles, lines, ellipses, text items and images. Polygons
// and curved paths are kept as their outline lines (filled ones as their
// filled bounding rectangle when they are rectangles). Used for custom-drawn
// elements (bar codes) and rich text.

#include "platform/report/prepared_report.h"

#include <QPaintDevice>

class QPainter;

#include <memory>

namespace report {

class RecordingEngine;

class RecordingDevice : public QPaintDevice {
public:
    // A canvas of `sizeDots` at `dpi`; dot (0,0) maps to `originMm` on the page.
    RecordingDevice(QSizeF sizeMm, qreal dpi, QPointF originMm, std::vector<Primitive>& out);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    qreal dpi() const { return dpi_; }
    QRectF rectInDots() const;

    // The bars of a bar code, given in this device's dots (origin: left edge
    // of module 0 and the module width; bar tops and bottoms), kept in modules
    // so every output draws them in whole pixels of its own.
    void recordBars(QPointF originDots, qreal moduleDots, std::vector<BarsRun::Bar> barsInDots);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF sizeMm_;
    qreal dpi_;
    QPointF originMm_;
    std::vector<Primitive>& out_;
    std::unique_ptr<RecordingEngine> engine_;
};

// The recording device a painter draws on; null for any other device.
RecordingDevice* recordingDevice(QPainter& painter);

} // namespace report
