#pragma once

// Symbologies of the bar-code components, in their stored order (ordinal 0 to 7).
enum TBarCodeTipo {
    btCode128A,
    btCode128B,
    btCode128C,
    btCode39,
    btCodeEAN13,
    btCode2e5I, // Interleaved 2 of 5
    btCodeEAN8,
    btCodeUPCA,
};
