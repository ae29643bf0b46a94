#pragma once
// Base of everything printed inside a band. Geometry is in millimetres,
// relative to the band's top-left corner, and may change at run time.

#include "platform/report/prepared_report.h"
#include "platform/report/units.h"

#include <QDateTime>

#include <functional>

namespace report {

class DataSource;
struct ExpressionScope;

// What an element sees while its band is printed.
struct RenderContext {
    DataSource* source = nullptr; // data of the band (elements without their own)
    int pageNumber = 1;
    int recordNumber = 0; // row of the band's data, 1-based
    qreal deviceDpi = 600;
    QDateTime now;
    QString reportTitle;
    std::vector<Primitive>* out = nullptr;
    // Text runs holding kPageCountToken get it replaced by the page count once
    // the whole report is laid out; the element reports their index in *out.
    std::function<void(std::size_t itemIndex)> deferPageCount;
};

inline const QString kPageCountToken = QStringLiteral("\x01#PAGES#\x01");

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    qreal width = kHairline;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    static Frame all(qreal width = kHairline) { return {true, true, true, true, width}; }
    bool any() const { return left || top || right || bottom; }
};

class Element {
public:
    explicit Element(QString name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return name_; }

    const QRectF& geometry() const { return geometry_; }
    void setGeometry(const QRectF& mm) { geometry_ = mm; }
    void setLeft(qreal mm) { geometry_.moveLeft(mm); }
    void setTop(qreal mm) { geometry_.moveTop(mm); }
    void setWidth(qreal mm) { geometry_.setWidth(mm); }
    void setHeight(qreal mm) { geometry_.setHeight(mm); }

    // A disabled element prints nothing (its Enabled or Visible switched off).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    const Frame& frame() const { return frame_; }
    void setFrame(const Frame& frame) { frame_ = frame; }
    const QColor& background() const { return background_; }
    void setBackground(const QColor& color) { background_ = color; } // invalid = transparent

    // The band grows to fit a stretching element (memos, wrapped texts).
    bool stretches() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }

    // Height the element needs for the current row (stretching elements).
    virtual qreal contentHeight(const RenderContext& context) const;
    // Emits the element's primitives for `rect` (page millimetres).
    virtual void render(RenderContext& context, const QRectF& rect) const = 0;
    // Called once per row of the element's master band (aggregates).
    virtual void accumulate(const ExpressionScope&) {}
    // Called after the band holding the element has printed.
    virtual void afterPrint() {}

protected:
    void renderBox(RenderContext& context, const QRectF& rect) const; // background + frame

private:
    QString name_;
    QRectF geometry_;
    bool enabled_ = true;
    bool stretch_ = false;
    Frame frame_;
    QColor background_;
};

} // namespace report
