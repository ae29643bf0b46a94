/*
 * Paints simple one-line cells straight from cached glyph runs and leaves the rest to
 * QStyledItemDelegate. paint() tries paintPlain(), which asks panelStyle() whether the grid's
 * style can be imitated, reads the cell's roles, gets the laid-out line from lineFor() and draws
 * panel and glyphs. It refuses a cell only before it has drawn anything, so Qt's painting can
 * start afresh. The caches are mutable because painting is const, and createEditor() and
 * destroyEditor() keep the list of cells under an editor, which are left to Qt.
 */
#include "platform/ui/plain_cell_delegate.h"

#include "platform/ui/plain_line.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>
#include <QWidget>
#include <array>

#include "platform/ui/cached_frame_style.h"

namespace ui {

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed) noexcept
{
    // Covers the same fields as LineKey's operator==. A new input to the layout must join the key,
    // or cells that differ in it would share a line.
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.elideMode, key.wrap);
}

namespace {

QTextOption lineOption(const PlainCellDelegate::LineKey& key)
{
    QTextOption option;
    // Word wrap lets a long text break into a second line, which lineFor() notices and leaves to
    // Qt.
    option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(key.alignment)));
    return option;
}

Qt::Alignment alignmentOf(const QVariant& value)
{
    // Models may give the alignment role as Qt::Alignment or as a plain number.
    if (value.metaType() == QMetaType::fromType<Qt::Alignment>())
        return value.value<Qt::Alignment>();
    return Qt::Alignment(value.toInt());
}

// Roles read for a cell, in this order.
enum RoleSlot { Display, Decoration, Check, Alignment, Font, Foreground, Background, RoleCount };

} // namespace

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (paintPlain(painter, option, index)) {
        ++plainPainted_;
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* PlainCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The list holds persistent indexes, so an entry follows its cell when rows are inserted or
    // moved while the editor is open.
    if (editor)
        edited_.append(index);
    return editor;
}

void PlainCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    edited_.removeOne(index);
    QStyledItemDelegate::destroyEditor(editor, index);
}

// The style that paints a cell's panel when cells are painted as the common
// style does, as Fusion leaves it; nullptr for a style of its own (another
// platform's). A style sheet with no rule for items hands cells on to the
// application's style, making every colour group's text the current one's.
const QStyle* PlainCellDelegate::panelStyle(const QWidget* widget, bool& underSheet) const
{
    PanelCheck& check = panelCheck_;
    // The stored answer holds until the grid sends a style change or another widget is painted.
    if (check.current && check.widget == widget) {
        underSheet = check.underSheet;
        return check.panel;
    }
    // The event filter moves along with the widget, so just one grid is watched at a time. The old
    // pointer is null if that grid has been destroyed.
    if (check.widget != widget) {
        auto* self = const_cast<PlainCellDelegate*>(this);
        if (check.widget)
            check.widget->removeEventFilter(self);
        check.widget = const_cast<QWidget*>(widget);
        check.widget->installEventFilter(self);
    }
    check.panel = checkPanelStyle(widget, check.underSheet);
    check.current = true;
    underSheet = check.underSheet;
    return check.panel;
}

bool PlainCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The grid itself is watched only for its style; anything else is an editor.
    if (watched == panelCheck_.widget) {
        // Only marks the answer as stale; the next plain cell to be painted works it out again.
        if (event->type() == QEvent::StyleChange)
            panelCheck_.current = false;
        // The base class would treat the grid as an editor, so its events stop here, and false
        // lets them go on to the grid.
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

const QStyle* PlainCellDelegate::checkPanelStyle(const QWidget* widget, bool& underSheet) const
{
    const QStyle* style = widget->style();
    // Compared by class name because QStyleSheetStyle is private to Qt.
    underSheet = style->metaObject()->className() == QByteArrayLiteral("QStyleSheetStyle");
    if (underSheet) {
        // A plain search for the word: a sheet with "QTableView::item" is ruled out, and so is one
        // that has "item" elsewhere. A needless match costs speed, not correctness, as Qt then
        // paints the cell.
        if (qApp->styleSheet().contains(u"item", Qt::CaseInsensitive))
            return nullptr;
        // The sheet is taken to rest on the application's style, which does not hold if the grid
        // or an ancestor was given a style of its own.
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (w->testAttribute(Qt::WA_SetStyle) || w->styleSheet().contains(u"item", Qt::CaseInsensitive))
                return nullptr;
        style = QApplication::style();
    }
    if (style != checkedStyle_) {
        checkedStyle_ = style;
        const QStyle* base = style;
        // CachedFrameStyle wraps another style, so the check is made on what it wraps, while the
        // wrapper itself is returned and answers the style hints.
        if (const auto* cached = qobject_cast<const CachedFrameStyle*>(style))
            base = cached->baseStyle();
        styleFits_ = base && base->metaObject()->className() == QByteArrayLiteral("QFusionStyle");
    }
    return styleFits_ ? style : nullptr;
}

// How far the glyphs of a text may reach past its advance and above or below
// the baseline: to either side as far as the font's least bearings, up and
// down as far as its characters' own ink (each measured once per font).
QMarginsF PlainCellDelegate::inkReach(const QFont& font, const QString& text) const
{
    auto found = reaches_.find(font);
    if (found == reaches_.end()) {
        // Dropping the whole cache at the limit bounds its memory; entries are measured again when
        // needed.
        if (reaches_.size() >= 64)
            reaches_.clear();
        const QFontMetricsF metrics(font);
        FontReach reach;
        // A negative bearing means ink outside the advance: -1.5 gives a reach of 1.5, while a
        // positive one gives 0.
        reach.left = std::max(0.0, -metrics.minLeftBearing());
        reach.right = std::max(0.0, -metrics.minRightBearing());
        found = reaches_.insert(font, reach);
    }
    FontReach& reach = *found;
    qreal up = 0, down = 0;
    for (const QChar ch : text) {
        // Characters from 0x250 up share the last slot. isPlainLine() keeps them out of cell text,
        // so in practice it serves the ellipsis that eliding adds.
        const size_t u = std::min<size_t>(ch.unicode(), FontReach::kOther);
        auto& v = reach.vertical[u];
        if (!v) {
            // y grows downwards from the baseline, so ink from -9 to 2 is stored as 9 above and 2
            // below.
            const QRectF ink = QFontMetricsF(font).boundingRect(ch);
            v = std::pair<qreal, qreal>(-ink.top(), ink.bottom());
        }
        up = std::max(up, v->first);
        down = std::max(down, v->second);
    }
    return QMarginsF(reach.left, std::max(0.0, up), reach.right, std::max(0.0, down));
}

// The reference points into the cache and holds only until the next call, which may insert or
// clear. Lines that are not plain are cached too, so refusing them again costs one lookup.
const PlainCellDelegate::Line& PlainCellDelegate::lineFor(const LineKey& key) const
{
    if (const auto found = lines_.constFind(key); found != lines_.cend())
        return *found;
    if (lines_.size() >= 4096)
        lines_.clear();

    // As the item view lays the text out: one line as wide as the text area,
    // elided when the text is wider, placed by the layout's rounded height.
    Line line;
    const QTextOption textOption = lineOption(key);
    QTextLayout whole(key.text, key.font);
    whole.setTextOption(textOption);
    whole.beginLayout();
    QTextLine first = whole.createLine();
    first.setLineWidth(key.width);
    first.setPosition(QPointF(0, 0));
    // Asking for a second line is the test for a text that breaks; an invalid one means everything
    // fitted on the first.
    const bool oneLine = !whole.createLine().isValid();
    whole.endLayout();
    const bool elided = first.naturalTextWidth() > key.width;
    // With wrapping on, a single word wider than the area is also left to Qt.
    if (oneLine && !(elided && key.wrap)) {
        line.plain = true;
        // Taken from the full text even when a shortened one is drawn, and rounded to whole pixels
        // for the vertical placing.
        line.height = whole.boundingRect().size().toSize().height();
        QString shownText = key.text;
        qreal advance = first.naturalTextWidth();
        // The offset that the alignment gives: a text 40 wide in an area of 100 starts at 60 when
        // aligned right, at 30 when centred.
        line.x = first.cursorToX(0);
        line.ascent = first.ascent();
        if (elided) {
            // The shortened text has its own width, so it is laid out again for its offset, ascent
            // and glyphs.
            shownText = QFontMetrics(key.font).elidedText(key.text, Qt::TextElideMode(key.elideMode), key.width);
            QTextLayout shown(shownText, key.font);
            shown.setTextOption(textOption);
            shown.beginLayout();
            QTextLine drawn = shown.createLine();
            drawn.setLineWidth(key.width);
            drawn.setPosition(QPointF(0, 0));
            line.plain = !shown.createLine().isValid();
            shown.endLayout();
            advance = drawn.naturalTextWidth();
            line.x = drawn.cursorToX(0);
            line.ascent = drawn.ascent();
            line.runs = shown.glyphRuns();
        } else {
            line.runs = whole.glyphRuns();
        }
        // Starts as a flat strip along the baseline and grows by the reach: advance 40 with
        // reaches of 1 left, 9 up, 2 right and 3 down spans -1 to 42 across and -9 to 3 down.
        line.ink = QRectF(0, 0, advance, 0).marginsAdded(inkReach(key.font, shownText));
    }
    return *lines_.insert(key, line);
}

bool PlainCellDelegate::paintPlain(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QWidget* widget = option.widget;
    // Clipped painting (spans) and cells under an editor: Qt's path.
    if (!widget || !index.isValid() || (option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        || option.direction != Qt::LeftToRight || painter->layoutDirection() != Qt::LeftToRight
        || painter->hasClipping() || edited_.contains(index))
        return false;
    bool underSheet = false;
    const QStyle* panel = panelStyle(widget, underSheet);
    if (!panel)
        return false;

    // The order must match RoleSlot, whose values index this array. One multiData() call replaces
    // seven separate reads.
    std::array<QModelRoleData, RoleCount> roles{
        QModelRoleData(Qt::DisplayRole),       QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::CheckStateRole),
        QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::ForegroundRole),
        QModelRoleData(Qt::BackgroundRole)};
    index.multiData(roles);
    const QVariant& display = roles[Display].data();
    // Values other than strings, such as numbers and dates, are formatted by Qt for the locale, so
    // they are left to it. An invalid value counts as empty text.
    if (roles[Decoration].data().isValid() || roles[Check].data().isValid()
        || (display.isValid() && display.metaType() != QMetaType::fromType<QString>()))
        return false;
    const QString text = display.toString();
    if (!isPlainLine(text))
        return false;
    QBrush foreground;
    if (const QVariant& value = roles[Foreground].data(); value.isValid()) {
        // Gradients and textures need Qt's painting. A foreground that was not given keeps the
        // style NoBrush, which is zero, and the colour choice further down relies on that.
        foreground = qvariant_cast<QBrush>(value);
        if (foreground.style() != Qt::SolidPattern)
            return false;
    }

    const QRect rect = option.rect;
    // The same inset as the common style gives item text: a focus margin of 2 takes 3 pixels off
    // each side.
    const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textArea = rect.adjusted(margin, 0, -margin, 0);
    const Qt::Alignment alignment =
        roles[Alignment].data().isValid() ? alignmentOf(roles[Alignment].data()) : option.displayAlignment;
    QFont font = option.font;
    // Attributes that the model's font leaves unset come from the view's font.
    if (const QVariant& value = roles[Font].data(); value.isValid())
        font = qvariant_cast<QFont>(value).resolve(option.font);

    // Stays null for empty text, which gets a panel and no glyphs.
    const Line* line = nullptr;
    if (!text.isEmpty()) {
        line = &lineFor({text, font, textArea.width(), int(alignment), int(option.textElideMode),
                         bool(option.features & QStyleOptionViewItem::WrapText)});
        if (!line->plain)
            return false;
    }

    // The panel: the selection, else the cell's own background.
    const bool selected = option.state & QStyle::State_Selected;
    // The panel follows the grid's enabled state and the text below follows the item's, so a
    // disabled item in an enabled grid has the normal highlight with disabled text.
    QPalette::ColorGroup panelGroup = widget->isEnabled() ? QPalette::Normal : QPalette::Disabled;
    if (panelGroup == QPalette::Normal && !(option.state & QStyle::State_Active))
        panelGroup = QPalette::Inactive;
    const QBrush background = qvariant_cast<QBrush>(roles[Background].data());
    if (selected && panel->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &option, widget)) {
        painter->fillRect(rect, option.palette.brush(panelGroup, QPalette::Highlight));
    } else if (background.style() != Qt::NoBrush) {
        // The origin moves to the cell's corner so that a textured brush starts there, then goes
        // back for the next cell.
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(rect, background);
        painter->setBrushOrigin(origin);
    }
    // Runs after either branch, so where the style hint is off the highlight covers the cell's own
    // background.
    if (selected)
        painter->fillRect(rect, option.palette.brush(panelGroup, QPalette::Highlight));
    if (!line)
        return true;

    QPalette::ColorGroup textGroup = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (textGroup == QPalette::Normal && !(option.state & QStyle::State_Active))
        textGroup = QPalette::Inactive;
    // Selection wins over the model's colour. Under a style sheet the palette's current group is
    // used in place of the item's own.
    const QColor colour = selected ? option.palette.color(textGroup, QPalette::HighlightedText)
        : foreground.style()       ? foreground.color()
        : underSheet               ? option.palette.text().color()
                                   : option.palette.color(textGroup, QPalette::Text);

    int top = textArea.top();
    // Height 30 with a line of 15 gives 15 - 7 = 8, where halving the difference would give 7 and
    // shift the text by a pixel.
    if (alignment & Qt::AlignVCenter)
        top += textArea.height() / 2 - line->height / 2; // halves rounded apart, as QStyle::alignedRect
    else if (alignment & Qt::AlignBottom)
        top += textArea.height() - line->height;
    const QPointF baseline(textArea.left() + line->x, top + line->ascent);
    // Qt clips to the cell; only a line that reaches past it needs the clip.
    const bool clip = !QRectF(rect).contains(line->ink.translated(baseline).adjusted(-2, -2, 2, 2));
    // The painter is shared between cells, so pen and font must come back: through restore() when
    // clipped, by hand otherwise. The clip test keeps two pixels of slack around the ink.
    const QPen pen = painter->pen();
    const QFont painterFont = painter->font();
    if (clip) {
        painter->save();
        painter->setClipRect(rect);
    }
    painter->setPen(colour);
    painter->setFont(font);
    // The glyphs where the layout placed them: as drawing the text there
    // would, without shaping it again.
    const QPointF lineTop(baseline.x() - line->x, top);
    for (const QGlyphRun& run : line->runs)
        painter->drawGlyphRun(lineTop, run);
    if (clip) {
        painter->restore();
    } else {
        painter->setPen(pen);
        painter->setFont(painterFont);
    }
    return true;
}

} // namespace ui
