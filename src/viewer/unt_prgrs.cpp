/*
 * Lays out a centred label above a progress bar in a fixed-size window without a close button;
 * text, range and value are left to the user of the public pointers.
 */
#include "viewer/unt_prgrs.h"

#include "platform/ui/fonts.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace viewer {

TFPrgrs::TFPrgrs(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Accion(new QLabel(this)),
      PB(new QProgressBar(this))
{
    setFont(ui::windowsFont(QStringLiteral("Verdana"), 8));
    setFixedSize(265, 71);
    Accion->setAlignment(Qt::AlignCenter);
    // Starts from the label's own palette so that only its text colour changes.
    QPalette navy = Accion->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Accion->setPalette(navy);
    PB->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Accion);
    layout->addWidget(PB);
}

} // namespace viewer
