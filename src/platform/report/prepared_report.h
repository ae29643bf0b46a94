#pragma once
// The prepared report: pages of device-independent drawing primitives.
// The preview paints it, the printer prints it, tests inspect it and it is
// saved to / loaded from a .qrp file (see qrp_file.h).
//
// Coordinates: millimetres from the top-left corner of the paper (not of the
// printable area), y growing downwards. Primitives are drawn in list order.
//
// The primitive list is deliberately small:
//   TextRun    - one string in a rectangle: font, colour, Qt alignment flags,
//                word wrap, clipped to the rectangle or not
//   LineRun    - a straight line with pen width (mm), colour and style
//   RectRun    - a rectangle (optionally rounded) with outline and fill
//   EllipseRun - an ellipse inscribed in a rectangle, outline and fill
//   ImageRun   - a picture stretched into a rectangle, kept as PNG/JPEG bytes
//   BarsRun    - the bars of a bar code, in modules: every output draws each
//                module as a whole number of its own pixels (at least one),
//                so a printed or exported code scans at any resolution

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace report {

struct FontSpec {
    QString family = QStringLiteral("Liberation Sans"); // metric twin of Arial
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    QFont toQFont() const; // point size as given
    static FontSpec fromQFont(const QFont& font, qreal deviceDpi = 72);
    bool operator==(const FontSpec&) const = default;
};

// Outline and fill shared by rectangles and ellipses. penWidth 0 = no outline;
// an invalid or fully transparent fill = no fill.
struct ShapeStyle {
    qreal penWidth = 0;
    QColor penColor = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;
    bool operator==(const ShapeStyle&) const = default;
};

struct TextRun {
    QRectF rect;
    QString text;
    FontSpec font;
    QColor color = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignTop; // Qt::Alignment flags
    bool wordWrap = false;
    bool clip = true;
    bool operator==(const TextRun&) const = default;
};

struct LineRun {
    QLineF line;
    qreal width = 0.2646;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    bool operator==(const LineRun&) const = default;
};

struct RectRun {
    QRectF rect;
    ShapeStyle style;
    qreal radius = 0; // corner radius, mm
    bool operator==(const RectRun&) const = default;
};

struct EllipseRun {
    QRectF rect;
    ShapeStyle style;
    bool operator==(const EllipseRun&) const = default;
};

struct ImageRun {
    QRectF rect;
    QByteArray data; // PNG or JPEG file bytes
    bool operator==(const ImageRun&) const = default;
};

struct BarsRun {
    QPointF origin; // left edge of module 0, mm; bar tops and bottoms are page y in mm
    qreal moduleWidth = kBarModuleMm; // mm: drawn as a whole number of device pixels
    struct Bar {
        int first = 0; // module where the bar starts
        int modules = 1; // its width in modules
        qreal top = 0;
        qreal bottom = 0;
        bool operator==(const Bar&) const = default;
    };
    std::vector<Bar> bars;
    bool operator==(const BarsRun&) const = default;

    static constexpr qreal kBarModuleMm = 25.4 / 96.0; // one 96-dpi pixel
};

// The device pixels one module of a bar code takes on an output drawing
// `dotsPerMm`: whole, and never less than one.
qreal barModulePixels(qreal moduleWidthMm, qreal dotsPerMm);

using Primitive = std::variant<TextRun, LineRun, RectRun, EllipseRun, ImageRun, BarsRun>;

// Paper as the report asked for it.
struct PageFormat {
    QSizeF paperSize{210, 297}; // portrait width x height, mm
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm
    QSizeF orientedSize() const;
    bool operator==(const PageFormat&) const = default;
};

struct PreparedPage {
    QSizeF size; // oriented paper size, mm
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Primitive> items;

    // One line per primitive, coordinates rounded to 0.1 mm; for tests and logs.
    QString dump() const;
    // The strings of the text runs, in drawing order.
    QStringList texts() const;
    bool operator==(const PreparedPage&) const = default;
};

// Where and how often a report prints; not part of the saved file.
struct PrintSettings {
    QString printerName; // wins when not empty
    int printerIndex = -1; // position in the system's printer list; -1 = default printer
    int copies = 1;
    QString jobName;
};

class PageStore;

// Copies share their pages.
class PreparedReport {
public:
    PreparedReport(); // pages kept in memory
    ~PreparedReport();
    PreparedReport(const PreparedReport&);
    PreparedReport& operator=(const PreparedReport&);

    QString title;
    PageFormat format; // of the first report (a composite may mix formats per page)
    qreal deviceDpi = 600; // resolution the custom-drawn elements were prepared for
    PrintSettings printSettings;

    int pageCount() const;
    // 1-based; throws std::out_of_range, or FileError when a stored page
    // cannot be read. Pages not held in memory are decoded when asked for;
    // the reference stays valid until kDecodedPages other pages were asked for.
    const PreparedPage& page(int number) const;
    static constexpr int kDecodedPages = 8;

    void addPage(PreparedPage page); // throws FileError when it cannot be stored
    // Once the report holds kPagesInMemory pages, they and every later page
    // go to a private temporary file (they stay in memory when none can be made).
    void spillPages() { spill_ = true; }
    static constexpr int kPagesInMemory = 16;
    void setPageStore(std::shared_ptr<PageStore> store);

    // Text runs (page index, item index) get `token` replaced by `text`.
    void replaceInTexts(const std::vector<std::pair<std::size_t, std::size_t>>& items, const QString& token,
                        const QString& text);

    // Same pages, format and title (print settings are not compared).
    bool samePages(const PreparedReport& other) const;

private:
    void patch(int index, PreparedPage& page) const;

    std::shared_ptr<PageStore> store_;
    std::map<int, std::vector<std::size_t>> pendingTexts_; // of pages not held in memory
    QString token_, replacement_;
    bool spill_ = false;
    mutable std::vector<std::pair<int, std::shared_ptr<PreparedPage>>> decoded_; // most recently asked last
};

using PreparedReportPtr = std::shared_ptr<PreparedReport>;

} // namespace report
