/*
 * Shows one image in a window of its own, refitting it whenever the window is resized; F2 or Esc
 * closes it.
 */
#include "registers/products/unt_form_foto.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TForm_foto::TForm_foto(const QImage& image, QWidget* parent) : ui::Form(parent), image_(image)
{
    setObjectName(QStringLiteral("Form_foto"));
    setCaption(QStringLiteral("FOTO"));
    setStyleSheet(QStringLiteral("background: black;"));
    Img_fotoAmpl = new QLabel(this);
    Img_fotoAmpl->setAlignment(Qt::AlignCenter);
    // An explicit minimum replaces the label's own, which follows its pixmap and would keep the
    // window from shrinking.
    Img_fotoAmpl->setMinimumSize(200, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Img_fotoAmpl);
    resize(800, 600);
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    showScaled();
}

void TForm_foto::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    showScaled();
}

void TForm_foto::showScaled()
{
    if (image_.isNull() || !Img_fotoAmpl)
        return;
    // Scales from the kept original, since rescaling the shown pixmap would lose detail with each
    // resize.
    Img_fotoAmpl->setPixmap(
        QPixmap::fromImage(image_.scaled(Img_fotoAmpl->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
