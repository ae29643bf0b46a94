#pragma once
// A grid's cell delegate that paints a plain cell (one line of text; no icon,
// check box, focus frame, editor or wrapped lines) without Qt's per-paint text
// layout: the line's elision, place and glyphs are worked out once per text,
// font, width and alignment, as the common style's item view would, and the
// glyphs are then drawn with the painter's glyph cache. The same pixels as Qt's own
// painting; any other cell, or another style, is painted by Qt as before.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <array>
#include <optional>
#include <utility>

class QAbstractItemView;

namespace ui {

class PlainCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Cells painted here rather than by Qt, since the delegate was made.
    int plainCellsPainted() const { return plainPainted_; }

    // Where a line goes in a cell whose text area has this width.
    struct LineKey {
        QString text;
        QFont font;
        int width = 0;
        int alignment = 0;
        int elideMode = 0;
        bool wrap = false;
        bool operator==(const LineKey&) const = default;
    };
    struct Line {
        bool plain = false; // false: Qt lays it out (several lines)
        int height = 0; // the layout's height, what the alignment centres
        qreal x = 0; // from the text area's left
        qreal ascent = 0; // from the layout's top to the baseline
        QRectF ink; // holds the glyphs, from the start of the baseline
        QList<QGlyphRun> runs; // the text as shown (elided when too wide), the line at 0, 0
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QStyle* checkPanelStyle(const QWidget* widget, bool& underSheet) const;
    bool paintPlain(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    const QStyle* panelStyle(const QWidget* widget, bool& underSheet) const;
    const Line& lineFor(const LineKey& key) const;
    QMarginsF inkReach(const QFont& font, const QString& text) const;

    mutable QHash<LineKey, Line> lines_;
    struct FontReach {
        static constexpr size_t kOther = 0x250; // the ellipsis
        qreal left = 0;
        qreal right = 0;
        std::array<std::optional<std::pair<qreal, qreal>>, kOther + 1> vertical; // above, below the baseline
    };
    mutable QHash<QFont, FontReach> reaches_;
    mutable QList<QPersistentModelIndex> edited_; // cells with an editor open
    mutable const QStyle* checkedStyle_ = nullptr;
    mutable bool styleFits_ = false;
    // The last grid's panel style, kept until the grid's style changes (a
    // style sheet set on it, an ancestor or the application reaches it as
    // a style change): asking the sheets costs more than a cell's text.
    struct PanelCheck {
        QPointer<QWidget> widget; // watched for style changes
        const QStyle* panel = nullptr;
        bool underSheet = false;
        bool current = false;
    };
    mutable PanelCheck panelCheck_;
    mutable int plainPainted_ = 0;
};

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed = 0) noexcept;

} // namespace ui
