#include "platform/ui/arrow_hint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace ui {

QWidget* arrowKeyHint(QWidget* parent)
{
    auto* hint = new QWidget(parent);
    hint->setObjectName(QStringLiteral("arrowKeyHint"));
    auto* layout = new QHBoxLayout(hint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("Para mover use"), hint));
    const int size = hint->fontMetrics().height();
    for (const QStyle::StandardPixmap arrow : {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown}) {
        auto* key = new QLabel(hint);
        key->setObjectName(arrow == QStyle::SP_ArrowUp ? QStringLiteral("arrowUp") : QStringLiteral("arrowDown"));
        key->setPixmap(hint->style()->standardIcon(arrow).pixmap(size, size));
        key->setFrameShape(QFrame::Panel);
        key->setFrameShadow(QFrame::Raised);
        layout->addWidget(key);
    }
    layout->addWidget(new QLabel(QStringLiteral("do teclado. ENTER Seleciona."), hint));
    return hint;
}

} // namespace ui
