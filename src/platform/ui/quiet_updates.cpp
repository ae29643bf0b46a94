#include "platform/ui/quiet_updates.h"

#include <QLabel>
#include <QLineEdit>

namespace ui {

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
        edit->clear();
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

void showPointSize(QWidget* widget, int pointSize)
{
    if (widget->font().pointSize() == pointSize)
        return;
    QFont f = widget->font();
    f.setPointSize(pointSize);
    widget->setFont(f);
}

} // namespace ui
