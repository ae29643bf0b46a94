#include "registers/barcode/vrkdbbarcode.h"

#include "platform/ui/field_link.h"

#include <QMouseEvent>
#include <QPainter>

TVrkDBBarcode::TVrkDBBarcode(QWidget* owner) : QWidget(owner), link_(new ui::FieldLink(this, [this] { dataChanged(); }))
{
    resize(260, 75);
}

QString TVrkDBBarcode::DataField() const
{
    return link_->dataField();
}

void TVrkDBBarcode::setDataField(const QString& name)
{
    link_->setDataField(name);
    update();
}

ui::DataSource* TVrkDBBarcode::DataSource() const
{
    return link_->dataSource();
}

void TVrkDBBarcode::setDataSource(ui::DataSource* source)
{
    link_->setDataSource(source);
}

void TVrkDBBarcode::dataChanged()
{
    if (const db::Field* field = link_->field())
        setTexto(field->asString());
}

void TVrkDBBarcode::changed()
{
    // The drawn width only depends on the properties, so the resize happens here
    // rather than inside the paint.
    resize(drawnWidth(), height());
    update();
}

// Created 260 pixels wide; the first drawing narrows it to the symbol even when
// no property has changed yet.
void TVrkDBBarcode::showEvent(QShowEvent* event)
{
    resize(drawnWidth(), height());
    QWidget::showEvent(event);
}

void TVrkDBBarcode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    barcode::paint(painter, QRectF(rect()), symbol(), barcodeLayout(), barcode::Target::Screen);
}

void TVrkDBBarcode::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit OnClick();
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void TVrkDBBarcode::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit OnDblClick();
        update();
    }
    QWidget::mouseDoubleClickEvent(event);
}
