/*
 * Imitates a line edit with a plain widget that stores a string and draws it on demand. The
 * setters compare first and schedule a repaint only on a real change. Both size hints and
 * paintEvent build their frame through initStyleOption, so the space asked for matches the frame
 * drawn. The margins must also stay the same in both, or the text would no longer fit the size
 * asked for.
 */
#include "platform/ui/value_field.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace ui {

namespace {

// QLineEdit's own margins around its text, inside the frame's contents.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

} // namespace

ValueField::ValueField(QWidget* parent) : QWidget(parent)
{
    // The LineEdit control type lets the style space this widget in layouts as it would a line
    // edit.
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Base);
}

void ValueField::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void ValueField::setAlignment(Qt::Alignment alignment)
{
    // Completed before the comparison, so that setting plain AlignRight twice repaints once.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void ValueField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    // initFrom sets the whole widget's rectangle; this narrows it to what the contents margins
    // leave.
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

// Room for 17 letters x, and a height that never falls below the icon's: with a 16-pixel icon the
// floor is 14, so a font 15 high gives 15 + 2 = 17 before the style adds its frame. Polishing
// comes first because the style may still change the font.
QSize ValueField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int h = qMax(fm.height(), qMax(14, icon - 2)) + 2 * kVerticalMargin;
    const int w = fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize ValueField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = fm.height() + qMax(2 * kVerticalMargin, fm.leading());
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(fm.maxWidth() + 2 * kHorizontalMargin, h),
                                     this);
}

void ValueField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    if (text_.isEmpty())
        return;
    // Placed where QLineEdit places its text: the line centred on the
    // font's height clear of the margins, then moved sideways by whole
    // pixels as its alignment asks, a pixel kept at the end for a cursor.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    p.setClipRect(contents);
    const QFontMetricsF fm(font());
    const int height = qCeil(fm.height());
    const QRect line(contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
                     contents.width() - 2 * kHorizontalMargin, height);
    const int advance = qRound(fm.horizontalAdvance(text_));
    const int used = advance + 1;
    int scroll = 0;
    if (used > line.width())
        scroll = advance - line.width() + 1; // the end in view, as the cursor keeps it
    else if (const auto h = QStyle::visualAlignment(layoutDirection(), alignment_) & Qt::AlignHorizontal_Mask;
             h & Qt::AlignRight)
        scroll = used - line.width() + 1;
    else if (h & Qt::AlignHCenter)
        scroll = (used - line.width()) / 2;
    // At least as wide as the text, so the style has room for all of it; the clip set above cuts
    // what lies outside the contents.
    const QRect text(line.x() - scroll, line.y(), qMax(used, line.width()), height);
    style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(), isEnabled(), text_,
                          QPalette::Text);
}

} // namespace ui
