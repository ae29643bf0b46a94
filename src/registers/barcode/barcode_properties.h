#pragma once

#include "registers/barcode/barcode_painter.h"
#include "registers/barcode/barcode_tipo.h"

#include <QFont>
#include <QPen>
#include <QString>

namespace barcode {

// The properties both bar-code components publish, with their defaults and the
// setter rules they share. Every setter stores the value and calls changed().
class BarcodeProperties {
public:
    BarcodeProperties();
    virtual ~BarcodeProperties() = default;

    QString Texto() const { return texto_; }
    TBarCodeTipo Tipo() const { return tipo_; }
    int Esquerda() const { return layout_.esquerda; }
    int Superior() const { return layout_.superior; }
    int Altura() const { return layout_.altura; }
    bool Legenda() const { return layout_.legenda; }
    QFont LegendaFont() const { return layout_.legendaFont; }
    int LegendaPos() const { return layout_.legendaPos; }
    QPen Pen() const { return pen_; }

    void setTexto(const QString& value);
    // Also moves LegendaPos: 2 for EAN-13 and UPC-A, Esquerda for the others.
    void setTipo(TBarCodeTipo value);
    void setEsquerda(int value);
    void setSuperior(int value);
    void setAltura(int value);
    void setLegenda(bool value);
    void setLegendaFont(const QFont& value);
    void setLegendaPos(int value);
    // Only the width is used: the module width in pixels.
    void setPen(const QPen& value);

    // The current text encoded and the geometry to draw it with.
    Symbol symbol() const { return encode(tipo_, texto_); }
    const Layout& barcodeLayout() const { return layout_; }
    // The component's width for the current properties.
    int drawnWidth() const { return symbolWidth(symbol(), layout_); }

protected:
    virtual void changed() = 0;

private:
    QString texto_;
    TBarCodeTipo tipo_ = btCode128A;
    Layout layout_;
    QPen pen_;
};

} // namespace barcode
