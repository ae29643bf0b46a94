#pragma once
// Data-aware picture: the field holds the picture's bytes (a blob) or, with
// setPathField(true), the path of a picture file. Scaled to fit, keeping its
// proportions.

#include <QImage>
#include <QLabel>

#include "platform/ui/data_aware.h"

namespace ui {

class DBImage : public QLabel, public DataAware {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);

    void setPathField(bool on);
    bool isPathField() const { return pathField_; }
    QImage image() const { return image_; }

    // Stores a picture file into the field (its bytes, or its path).
    bool loadFromFile(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showImage();
    bool pathField_ = false;
    QImage image_;
};

} // namespace ui
