#pragma once
// The element kinds of a band.

#include "platform/report/element.h"
#include "platform/report/expression.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace report {

class Band;
class DataSource;

// Common to every element that prints one text.
class TextElement : public Element {
public:
    using Element::Element;

    const FontSpec& font() const { return font_; }
    FontSpec& font() { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }
    void setFontSize(qreal points) { font_.pointSize = points; }
    void setBold(bool bold) { font_.bold = bold; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    // Qt::AlignLeft / AlignRight / AlignHCenter, with AlignTop / AlignVCenter / AlignBottom.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }
    // Auto size: the width follows the text, anchored by the alignment (left
    // edge, right edge or centre stays).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    // Clipped: text beyond the rectangle is cut (otherwise it runs over).
    bool clipped() const { return clip_; }
    void setClipped(bool clip) { clip_ = clip; }

    // The text for the current row.
    virtual QString text(const RenderContext& context) const = 0;

    qreal contentHeight(const RenderContext& context) const override;
    void render(RenderContext& context, const QRectF& rect) const override;

protected:
    // Text runs that must learn the page count use this.
    virtual bool needsPageCount() const { return false; }

private:
    FontSpec font_;
    QColor color_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool autoSize_ = false;
    bool clip_ = true;
};

// Fixed text; caption, position, width and visibility may change at run time.
class Label : public TextElement {
public:
    Label(QString name, QString caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    QString text(const RenderContext&) const override { return caption_; }

private:
    QString caption_;
};

// Formats a value with a FormatFloat or date mask. Numbers with an empty mask
// print as the data shows them; dates default to dd/mm/yyyy.
QString formatValue(const QVariant& value, const QString& mask);

// A field of the band's (or its own) data source.
class DataText : public TextElement {
public:
    DataText(QString name, QString field, DataSource* source = nullptr);
    const QString& field() const { return field_; }
    void setField(const QString& field) { field_ = field; }
    void setSource(DataSource* source) { source_ = source; }
    DataSource* source() const { return source_; }
    void setMask(const QString& mask) { mask_ = mask; }
    const QString& mask() const { return mask_; }
    QString text(const RenderContext& context) const override;

private:
    QString field_;
    DataSource* source_;
    QString mask_;
};

// An expression, often an aggregate. Aggregates accumulate on every row of
// their master band (the report's detail band unless set) and restart after
// each print when reset-after-print is on (group and page totals).
class ExpressionText : public TextElement {
public:
    ExpressionText(QString name, const QString& expression); // throws ExpressionError
    void setExpression(const QString& expression);
    const Expression& expression() const { return expression_; }
    void setMask(const QString& mask) { mask_ = mask; }
    void setResetAfterPrint(bool reset) { resetAfterPrint_ = reset; }
    bool resetAfterPrint() const { return resetAfterPrint_; }
    void setMaster(Band* band) { master_ = band; }
    Band* master() const { return master_; }
    void setSource(DataSource* source) { source_ = source; }
    DataSource* source() const { return source_; }

    QVariant value(const RenderContext& context) const;
    QString text(const RenderContext& context) const override;
    void accumulate(const ExpressionScope& scope) override;
    void afterPrint() override;
    void resetTotals() { expression_.reset(); }

private:
    Expression expression_;
    QString mask_;
    bool resetAfterPrint_ = false;
    Band* master_ = nullptr;
    DataSource* source_ = nullptr;
};

enum class SystemDataKind {
    Date, // dd/mm/yyyy
    Time, // hh:nn:ss
    DateTime, // dd/mm/yyyy hh:nn:ss
    PageNumber,
    PageCount,
    PageNumberOfCount, // "3 / 10"
    RecordNumber,
    ReportTitle
};

// System data with an optional prefix text ("Pág.:" + page number).
class SystemData : public TextElement {
public:
    SystemData(QString name, SystemDataKind kind, QString prefix = {});
    void setKind(SystemDataKind kind) { kind_ = kind; }
    void setPrefix(const QString& prefix) { prefix_ = prefix; }
    QString text(const RenderContext& context) const override;

protected:
    bool needsPageCount() const override;

private:
    SystemDataKind kind_;
    QString prefix_;
};

// Lines of text, or a field's text, word-wrapped; stretches by default.
class Memo : public TextElement {
public:
    explicit Memo(QString name);
    void setLines(const QStringList& lines) { lines_ = lines; }
    void addLine(const QString& line) { lines_.append(line); }
    const QStringList& lines() const { return lines_; }
    void bind(QString field, DataSource* source = nullptr);
    QString text(const RenderContext& context) const override;

private:
    QStringList lines_;
    QString field_;
    DataSource* source_ = nullptr;
};

// Formatted text (HTML subset of QTextDocument), or a field holding HTML.
class RichText : public Element {
public:
    explicit RichText(QString name);
    void setHtml(const QString& html) { html_ = html; }
    void bind(QString field, DataSource* source = nullptr);
    void setDefaultFont(const FontSpec& font) { font_ = font; }
    qreal contentHeight(const RenderContext& context) const override;
    void render(RenderContext& context, const QRectF& rect) const override;

private:
    QString html(const RenderContext& context) const;
    QString html_;
    QString field_;
    DataSource* source_ = nullptr;
    FontSpec font_;
};

enum class ImageFit { Stretch, KeepAspect, Original };

// A picture from a file, an image set in code, or a field holding image bytes.
class ImageElement : public Element {
public:
    explicit ImageElement(QString name);
    bool loadFile(const QString& path); // false when missing or unreadable (prints nothing)
    void setImage(const QImage& image);
    void clear();
    void bind(QString field, DataSource* source = nullptr);
    void setFit(ImageFit fit) { fit_ = fit; }
    void setCentered(bool centered) { centered_ = centered; }
    bool hasImage() const { return !bytes_.isEmpty(); }
    void render(RenderContext& context, const QRectF& rect) const override;

private:
    QByteArray bytes_; // PNG/JPEG
    QSize size_;
    QString field_;
    DataSource* source_ = nullptr;
    ImageFit fit_ = ImageFit::Stretch;
    bool centered_ = false;
};

enum class ShapeKind {
    Rectangle,
    RoundRect,
    Ellipse,
    HorizontalLine, // across the middle of the rectangle
    VerticalLine, // down the middle
    TopAndBottom,
    LeftAndRight
};

class Shape : public Element {
public:
    Shape(QString name, ShapeKind kind);
    void setKind(ShapeKind kind) { kind_ = kind; }
    void setPen(qreal widthMm, const QColor& color = Qt::black, Qt::PenStyle style = Qt::SolidLine);
    void setFill(const QColor& color) { style_.fill = color; }
    void render(RenderContext& context, const QRectF& rect) const override;

private:
    ShapeKind kind_;
    ShapeStyle style_{kHairline, Qt::black, Qt::SolidLine, QColor()};
};

// Drawn by a callback for the current row's value (bar codes). The callback
// paints on a recording device whose resolution is the report's target dpi
// (PrepareOptions::deviceDpi): `rect` is the element in device dots, so the
// callback can snap bars to whole dots. What it draws is kept as primitives.
using DrawCallback = std::function<void(const QVariant& value, QPainter* painter, const QRectF& rect, qreal dpi)>;

class CustomDrawn : public Element {
public:
    CustomDrawn(QString name, QString field, DrawCallback draw, DataSource* source = nullptr);
    void setField(const QString& field) { field_ = field; }
    void setValue(const QVariant& value) { value_ = value; } // used when no field is bound
    void setCallback(DrawCallback draw) { draw_ = std::move(draw); }
    void render(RenderContext& context, const QRectF& rect) const override;

private:
    QString field_;
    DrawCallback draw_;
    DataSource* source_;
    QVariant value_;
};

} // namespace report
