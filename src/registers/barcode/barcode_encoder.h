#pragma once

#include "registers/barcode/barcode_tipo.h"

#include <QString>
#include <string>
#include <vector>

namespace barcode {

// Where a piece of the human-readable legend starts.
enum class LegendAnchor {
    LegendaPos, // at the component's LegendaPos
    Module, // at the x of module `module` (1-based) plus `offset` pixels
    AfterSymbol, // at the final x (after the last module) plus `offset` pixels
    Interleaved, // Interleaved 2 of 5: Esquerda + 1 on screen, LegendaPos in reports
};

struct LegendPart {
    LegendAnchor anchor = LegendAnchor::LegendaPos;
    int module = 0;
    int offset = 0;
    QString text;
};

struct Symbol {
    // One character per module: '1' black, '0' white.
    std::string modules;
    // Same length: '1' where the module belongs to an EAN/UPC guard pattern
    // (start, centre, end); those bars reach 12 pixels into the legend line.
    std::string guards;
    // Code 128 only: every symbol value drawn, start and check included (stop excluded).
    std::vector<int> values;
    // Code 128 check value or EAN/UPC check digit; -1 when the symbology has none.
    int check = -1;
    std::vector<LegendPart> legend;
};

// Encodes `texto` in `tipo`. Never fails: what a symbology cannot encode is
// dropped, numeric texts are padded or cut.
Symbol encode(TBarCodeTipo tipo, const QString& texto);

} // namespace barcode
