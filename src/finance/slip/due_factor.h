#pragma once
// The due-date factor of the bar code: days since 07/10/1997, kept within
// four digits. It reached 9999 on 21/02/2025 and started again at 1000 on
// 22/02/2025, and so on every 9000 days.

#include <QDate>

namespace slip {

// 0 for no date (a slip payable on sight carries none).
int dueFactor(const QDate& due);

} // namespace slip
