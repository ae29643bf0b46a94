/*
 * Answers a caption's two size hints from one shared table, so labels that agree in everything
 * their size depends on are measured once. Both overrides ask hintsOf, which gives a table entry,
 * or null to send the call on to QLabel. The table has no lock and relies on widgets living on the
 * GUI thread.
 */
#include "platform/ui/caption_label.h"

#include <QFont>
#include <QHash>
#include <QMargins>

namespace ui {

namespace {

// Everything QLabel's own sizes depend on for a plain caption.
struct Box {
    QString text;
    QFont font;
    const QStyle* style;
    int alignment, margin, indent, frame;
    QMargins contents;

    bool operator==(const Box&) const = default;
};

size_t qHash(const Box& b, size_t seed = 0)
{
    return qHashMulti(seed, b.text, b.font, quintptr(b.style), b.alignment, b.margin, b.indent, b.frame);
}

struct Hints {
    QSize size;
    QSize minimum;
};

// Captions are few; a label given ever new texts would only refill it.
constexpr qsizetype kMaxHints = 512;

QHash<Box, Hints>& cache()
{
    static QHash<Box, Hints> hints;
    return hints;
}

const Hints* hintsOf(const QLabel& label)
{
    const bool plain = label.textFormat() == Qt::PlainText
        || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
    if (!plain || label.wordWrap() || label.buddy() || !label.pixmap().isNull() || label.movie())
        return nullptr;
    label.ensurePolished(); // a style may change the font or the margins
    const Box box{label.text(),   label.font(),   label.style(),      int(label.alignment()),
                  label.margin(), label.indent(), label.frameWidth(), label.contentsMargins()};
    auto& all = cache();
    auto found = all.constFind(box);
    if (found == all.constEnd()) {
        // With 512 entries held, the next new box empties the table and starts it again with one.
        if (all.size() >= kMaxHints)
            all.clear();
        // The qualified calls bypass the overrides, which would come back here without end.
        found = all.insert(box, Hints{label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()});
    }
    // The pointer holds only until the table next changes, so callers copy the size out at once.
    return &found.value();
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {}

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QSize CaptionLabel::sizeHint() const
{
    if (const Hints* h = hintsOf(*this))
        return h->size;
    return QLabel::sizeHint();
}

QSize CaptionLabel::minimumSizeHint() const
{
    if (const Hints* h = hintsOf(*this))
        return h->minimum;
    return QLabel::minimumSizeHint();
}

} // namespace ui
