#include "platform/ui/db_image.h"

#include <QFile>
#include <QPixmap>

#include "platform/base/paths.h"
#include "platform/db/field.h"

namespace ui {

DBImage::DBImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    initLink(this, [this] { refresh(); });
}

void DBImage::setPathField(bool on)
{
    pathField_ = on;
    refresh();
}

void DBImage::refresh()
{
    image_ = QImage();
    db::Field* f = field();
    if (f && link().hasRecord() && !f->isNull()) {
        if (pathField_) {
            const QString path = base::resolvePath(f->asString().trimmed());
            if (!path.isEmpty())
                image_.load(path);
        } else {
            image_.loadFromData(f->asBytes());
        }
    }
    showImage();
}

void DBImage::showImage()
{
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(image_).scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool DBImage::loadFromFile(const QString& path)
{
    if (pathField_)
        return link().writeText(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool ok = link().write(file.readAll());
    refresh();
    return ok;
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showImage();
}

} // namespace ui
