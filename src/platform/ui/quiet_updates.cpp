#include "platform/ui/quiet_updates.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTextLayout>

namespace ui {

namespace {

struct Placed {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    bool operator==(const Placed&) const = default;
};

QList<Placed> placed(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<Placed> runs;
    for (const QGlyphRun& run : layout.glyphRuns())
        runs.append({run.glyphIndexes(), run.positions()});
    return runs;
}

// Whether the font places every pair of a code's or an amount's characters
// the same without shaping; asked once per font.
bool figuresAsShaped(const QFont& font, QFont::StyleStrategy unshaped)
{
    static QHash<QString, bool> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    const QString characters = QStringLiteral("0123456789,.-");
    QString pairs;
    for (const QChar a : characters) {
        for (const QChar b : characters) {
            pairs += a;
            pairs += b;
        }
    }
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    QFont plain = font;
    plain.setStyleStrategy(unshaped);
    const bool same = placed(pairs, shaped) == placed(pairs, plain);
    known.insert(key, same);
    return same;
}

} // namespace

void showText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void showText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void clearText(QLineEdit* edit)
{
    if (!edit->text().isEmpty())
        edit->setText(QString());
}

void clearText(QLabel* label)
{
    if (!label->text().isEmpty())
        label->clear();
}

void showColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    if (widget->palette().color(role) == colour)
        return;
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

QFont figuresOnly(QFont font)
{
    const auto unshaped = QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping);
    if (figuresAsShaped(font, unshaped))
        font.setStyleStrategy(unshaped);
    return font;
}

void figuresOnly(QWidget* field)
{
    const QFont font = field->font();
    const auto unshaped = QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping);
    if (!figuresAsShaped(font, unshaped))
        return;
    QFont only; // nothing else resolved: the rest still follows the parent
    only.setStyleStrategy(unshaped);
    field->setFont(only);
}

void inputMethodOncePerChange(QLineEdit* edit)
{
    // The text is kept by a private child of the line edit; it reports the
    // input method once more at the end of every change, cursor moved or not.
    QObject* control = nullptr;
    for (QObject* child : edit->children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
            control = child;
    }
    if (!control || control->metaObject()->indexOfSignal("textChanged(QString)") < 0)
        return;
    // Its text signal reaches the field twice: as the field's own signal and
    // as an input-method update. Both go; the field's signal comes back.
    if (QObject::disconnect(control, SIGNAL(textChanged(QString)), edit, nullptr))
        QObject::connect(control, SIGNAL(textChanged(QString)), edit, SIGNAL(textChanged(QString)));
}

void showPointSize(QWidget* widget, int pointSize)
{
    if (widget->font().pointSize() == pointSize)
        return;
    QFont f = widget->font();
    f.setPointSize(pointSize);
    widget->setFont(f);
}

} // namespace ui
