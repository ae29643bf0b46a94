#pragma once

#include "registers/barcode/barcode_properties.h"

#include <QWidget>

namespace ui {
class DataSource;
class FieldLink;
} // namespace ui

// Screen field that draws its text as a linear bar code. Bound to a field, it
// shows the field's value of the current record. It resizes itself to the drawn
// width (the final x plus the left margin) when first shown and whenever a
// property changes.
class TVrkDBBarcode : public QWidget, public barcode::BarcodeProperties {
    Q_OBJECT
public:
    explicit TVrkDBBarcode(QWidget* owner = nullptr);

    QString DataField() const;
    void setDataField(const QString& name);
    ui::DataSource* DataSource() const;
    void setDataSource(ui::DataSource* source);

signals:
    void OnClick();
    void OnDblClick();

protected:
    void changed() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void dataChanged();

    ui::FieldLink* link_;
};
