#pragma once
// A label for a caption that many windows show alike. Each new QLabel has Qt
// shape its text again for its size hints; a caption label asks Qt once per
// text, font and box, and gives later labels alike the same sizes.
// Rich text, word wrap, pictures and buddies go to QLabel as before.

#include <QLabel>

namespace ui {

class CaptionLabel : public QLabel {
public:
    explicit CaptionLabel(QWidget* parent = nullptr);
    explicit CaptionLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace ui
