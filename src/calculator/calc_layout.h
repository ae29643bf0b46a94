#pragma once
// The two window sizes of the calculator ("Normal" and "Ampliada").

#include <QString>

namespace calc {

struct CalcLayout {
    int windowHeight;
    int panelHeight;
    int tapeHeight;
    int displayTop;
    int keypadTop;
    int keyRowTop; // the row 7, 8, 9, ÷
    int raizTop;
    int tableHeight;
    int tableIconsTop;
    int shift; // how far everything below the tape moves down

    static const CalcLayout& normal();
    static const CalcLayout& enlarged();
    static const CalcLayout& byName(const QString& tamanhoTela); // "Ampliada" or normal
};

inline constexpr int kNarrowWidth = 198; // naming table hidden
inline constexpr int kWideWidth = 460; // naming table shown

} // namespace calc
