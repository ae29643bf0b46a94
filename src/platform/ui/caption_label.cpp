#include "platform/ui/caption_label.h"

#include <QHash>

namespace ui {

namespace {

struct Hints {
    QSize size;
    QSize minimum;
};

// Captions are few; a label given ever new texts would only refill it.
constexpr qsizetype kMaxHints = 512;

QHash<QString, Hints>& cache()
{
    static QHash<QString, Hints> hints;
    return hints;
}

const Hints* hintsOf(const QLabel& label)
{
    const QString& shown = label.text();
    const bool plain =
        label.textFormat() == Qt::PlainText || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    if (!plain || label.wordWrap() || label.buddy() || !label.pixmap().isNull() || label.movie())
        return nullptr;
    label.ensurePolished(); // a style may change the font or the margins
    const QMargins m = label.contentsMargins();
    // Everything QLabel's own sizes depend on for a plain caption.
    const QString key = label.font().key() + QLatin1Char('\n') + QString::number(quintptr(label.style()), 16)
        + QLatin1Char(' ') + QString::number(int(label.alignment())) + QLatin1Char(' ')
        + QString::number(label.margin()) + QLatin1Char(' ') + QString::number(label.indent()) + QLatin1Char(' ')
        + QString::number(label.frameWidth()) + QLatin1Char(' ') + QString::number(m.left()) + QLatin1Char(' ')
        + QString::number(m.top()) + QLatin1Char(' ') + QString::number(m.right()) + QLatin1Char(' ')
        + QString::number(m.bottom()) + QLatin1Char('\n') + shown;
    auto& all = cache();
    auto found = all.constFind(key);
    if (found == all.constEnd()) {
        if (all.size() >= kMaxHints)
            all.clear();
        found = all.insert(key, Hints{label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()});
    }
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
