#pragma once
// The enlarged product photo: centred and scaled in proportion on black.

#include "platform/ui/form.h"

#include <QImage>

class QLabel;

class TForm_foto : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_foto(const QImage& image, QWidget* parent = nullptr);
    QLabel* Img_fotoAmpl = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showScaled();
    QImage image_;
};
