/*
 * Supplies one shared, constant set of measures for each window size, picked by an exact match on
 * the name, with normal as the fallback.
 */
#include "calculator/calc_layout.h"

namespace calc {

const CalcLayout& CalcLayout::normal()
{
    static const CalcLayout layout{317, 284, 104, 135, 161, 186, 188, 249, 254, 0};
    return layout;
}

const CalcLayout& CalcLayout::enlarged()
{
    static const CalcLayout layout{430, 397, 219, 251, 276, 301, 303, 362, 366, 115};
    return layout;
}

const CalcLayout& CalcLayout::byName(const QString& tamanhoTela)
{
    return tamanhoTela == QLatin1String("Ampliada") ? enlarged() : normal();
}

} // namespace calc
