#pragma once

namespace sales {

// The sale closing, opened by name by the selling screens ("Form_fechaVenda").
void registerClosingOpeners();

} // namespace sales
