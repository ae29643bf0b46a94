/*
 * Keeps the text, symbology, pen and layout of a bar-code component; each setter stores first and
 * then calls changed(), so an override already measures with the new value.
 */
#include "registers/barcode/barcode_properties.h"

namespace barcode {

// Fields are set directly because changed() is pure virtual and must not be called during
// construction.
BarcodeProperties::BarcodeProperties() : texto_(QStringLiteral("789001000001"))
{
    layout_.legendaFont = QFont(QStringLiteral("Liberation Sans"));
    layout_.legendaFont.setStyleHint(QFont::SansSerif);
    layout_.legendaFont.setPixelSize(11);
    pen_.setWidth(1);
    layout_.penWidth = 1;
}

void BarcodeProperties::setTexto(const QString& value)
{
    texto_ = value;
    changed();
}

void BarcodeProperties::setTipo(TBarCodeTipo value)
{
    tipo_ = value;
    // This overwrites an earlier setLegendaPos, so a custom position has to be set after the type.
    layout_.legendaPos = (value == btCodeEAN13 || value == btCodeUPCA) ? 2 : layout_.esquerda;
    changed();
}

void BarcodeProperties::setEsquerda(int value)
{
    layout_.esquerda = value;
    changed();
}

void BarcodeProperties::setSuperior(int value)
{
    layout_.superior = value;
    changed();
}

void BarcodeProperties::setAltura(int value)
{
    layout_.altura = value;
    changed();
}

void BarcodeProperties::setLegenda(bool value)
{
    layout_.legenda = value;
    changed();
}

void BarcodeProperties::setLegendaFont(const QFont& value)
{
    layout_.legendaFont = value;
    changed();
}

void BarcodeProperties::setLegendaPos(int value)
{
    layout_.legendaPos = value;
    changed();
}

void BarcodeProperties::setPen(const QPen& value)
{
    pen_ = value;
    // A width of 0 is kept as it is; moduleWidth raises it to 1 for drawing.
    layout_.penWidth = value.width();
    changed();
}

} // namespace barcode
