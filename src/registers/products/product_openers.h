#pragma once

namespace registers {

// The product, class, subclass and tax-code registers, reachable from the
// main window (CADASTROS > PRODUTOS, CLASSES, SUBCLASSES, TRIBUTAÇÃO).
void registerProductOpeners();

} // namespace registers
