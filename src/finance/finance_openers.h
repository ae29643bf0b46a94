#pragma once

namespace finance {

// The expense categories (the "CATEGORIA" items), the cash book (F3), the
// payables register (F5) and their settlement (F9).
void registerFinanceOpeners();

} // namespace finance
