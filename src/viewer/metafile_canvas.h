#pragma once
// The page primitives as GDI-style drawing calls in whole logical units (one
// unit = one screen pixel), shared by the EMF and WMF serialisers: each
// serialiser only turns these calls into its own records.

#include "platform/report/prepared_report.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace viewer {

struct MetaPen {
    Qt::PenStyle style = Qt::SolidLine; // Qt::NoPen for none
    int width = 1;
    QColor color = Qt::black;
    bool operator==(const MetaPen&) const = default;
};

struct MetaBrush {
    bool solid = false; // false: hollow
    QColor color = Qt::white;
    bool operator==(const MetaBrush&) const = default;
};

struct MetaFont {
    QString face;
    int height = 13; // character height in units (GDI's negative lfHeight)
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const MetaFont&) const = default;
};

class MetafileCanvas {
public:
    virtual ~MetafileCanvas() = default;

    // A setting is written only when it differs from the one in use.
    void setPen(const MetaPen& pen)
    {
        if (pen_.change(pen))
            writePen(pen);
    }
    void setBrush(const MetaBrush& brush)
    {
        if (brush_.change(brush))
            writeBrush(brush);
    }
    void setFont(const MetaFont& font)
    {
        if (font_.change(font))
            writeFont(font);
    }
    void setTextColor(const QColor& color)
    {
        if (textColor_.change(color))
            writeTextColor(color);
    }

    virtual void line(QPoint from, QPoint to) = 0;
    // Rectangles are given as GDI takes them: right and bottom exclusive.
    virtual void rectangle(const QRect& box) = 0;
    virtual void roundRect(const QRect& box, int cornerWidth, int cornerHeight) = 0;
    virtual void ellipse(const QRect& box) = 0;
    // One line of text, its top-left corner at origin; advances[i] is the
    // width of text[i] (UTF-16 units); clipped to clipBox when clip is set.
    virtual void text(QPoint origin, const QString& text, const std::vector<int>& advances, const QRect& clipBox,
                      bool clip) = 0;
    virtual void image(const QRect& target, const QImage& picture) = 0;

protected:
    virtual void writePen(const MetaPen& pen) = 0;
    virtual void writeBrush(const MetaBrush& brush) = 0;
    virtual void writeFont(const MetaFont& font) = 0;
    virtual void writeTextColor(const QColor& color) = 0;

    const MetaFont& currentFont() const { return font_.value; }

private:
    template <typename T>
    struct InUse {
        T value{};
        bool set = false;
        bool change(const T& wanted)
        {
            if (set && wanted == value)
                return false;
            value = wanted;
            set = true;
            return true;
        }
    };
    InUse<MetaPen> pen_;
    InUse<MetaBrush> brush_;
    InUse<MetaFont> font_;
    InUse<QColor> textColor_;
};

// Size of a page in canvas units at the given resolution.
QSize canvasPageSize(const report::PreparedPage& page, qreal dpi);

// Replays a prepared page on a canvas: millimetres become units at `dpi`,
// text runs are broken into lines and aligned as the painter replay does.
void drawPageOnCanvas(const report::PreparedPage& page, MetafileCanvas& canvas, qreal dpi);

} // namespace viewer
