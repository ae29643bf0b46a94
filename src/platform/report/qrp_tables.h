#pragma once
// The style tables of a .qrp file (fonts, text styles, pens, shape styles,
// pictures: each distinct one stored once) and the checked reading of the
// values they and the pages hold.

#include "platform/report/prepared_report.h"
#include "platform/report/qrp_bytes.h"

#include <QHash>

#include <algorithm>
#include <array>

#include <vector>

namespace report::qrp {

struct TextStyle {
    quint32 font = 0;
    QColor color;
    int alignment = 0;
    bool wordWrap = false;
    bool clip = true;
};

struct Pen {
    qreal width = 0;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
};

struct Tables {
    std::vector<FontSpec> fonts;
    std::vector<TextStyle> textStyles;
    std::vector<Pen> pens;
    std::vector<ShapeStyle> shapes;
    std::vector<QByteArray> images;

    void write(Writer& out) const;
    // Reads and checks every entry (pictures: their declared size too).
    void read(Reader& in);
};

// Fills the tables as pages are encoded: each distinct entry once.
class TableBuilder {
public:
    const Tables& tables() const { return tables_; }
    quint32 textStyle(const TextRun& text);
    quint32 pen(const LineRun& line);
    quint32 shape(const ShapeStyle& style);
    quint32 image(const QByteArray& data);

private:
    // A text run's style as found before: most runs repeat one of a few.
    struct TextKey {
        FontSpec font;
        bool colorValid = false;
        quint64 color = 0;
        int alignment = 0;
        bool wordWrap = false;
        bool clip = true;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font.family, k.font.pointSize, k.font.bold, k.font.italic, k.font.underline,
                              k.font.strikeOut, k.colorValid, k.color, k.alignment, k.wordWrap, k.clip);
        }
    };

    quint32 internTextStyle(const TextKey& runKey, const TextRun& text);
    quint32 intern(QHash<QByteArray, quint32>& index, const QByteArray& key, std::size_t size);
    Tables tables_;
    // The last few styles asked for: a page repeats its columns' styles, and
    // comparing a few keys costs less than hashing the font's family each run.
    struct Recent {
        TextKey key;
        quint32 style = 0;
    };
    std::array<Recent, 8> recent_;
    std::size_t recentCount_ = 0, recentNext_ = 0;
    QHash<QByteArray, quint32> fonts_, textStyles_, pens_, shapes_, images_;
    QHash<TextKey, quint32> textRuns_;
};

void writeColor(Writer& out, const QColor& color);
QColor readColor(Reader& in);
Qt::PenStyle readPenStyle(quint32 value);
QPageLayout::Orientation readOrientation(quint32 value);
int readAlignment(quint32 value);
QSizeF readPaperSize(Reader& in); // two reals within paper limits
QRectF readRect(Reader& in);
QMarginsF readMargins(Reader& in);
qreal readDpi(Reader& in);
// A picture's declared size is checked without decoding it.
void checkPicture(const QByteArray& data);

} // namespace report::qrp
