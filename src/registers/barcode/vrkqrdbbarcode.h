#pragma once

#include "registers/barcode/barcode_properties.h"

#include "platform/report/elements.h"

// Report element that prints the bound field of the current row (or Texto when
// no field is bound) as a linear bar code. Bars are drawn at the report's device
// resolution, so printed codes scan. A blank text prints nothing.
class TVrkQrDbBarCode : public report::CustomDrawn, public barcode::BarcodeProperties {
public:
    // `source` is the data of the bound field; none: the band's data.
    explicit TVrkQrDbBarCode(QString name, report::DataSource* source = nullptr);

    QString DataField() const { return dataField_; }
    void setDataField(const QString& field);
    report::DataSource* DataSource() const { return source_; }

    // The text printed for the current row.
    QString textFor(const report::RenderContext& context) const;

    void render(report::RenderContext& context, const QRectF& rect) const override;

protected:
    void changed() override;

private:
    void draw(const QVariant& value, QPainter* painter, const QRectF& rect, qreal dpi) const;

    QString dataField_;
    report::DataSource* source_;
};
