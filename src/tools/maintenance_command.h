#pragma once

class TDM;

namespace tools {

// MANUTENÇÃO > Banco de Dados > Efetuar Melhora e Desempenho: asks, checks
// that the database is here and nobody else uses it, rebuilds it and reports.
void EfetuarMelhoraemDesempenho(TDM& dm);

} // namespace tools
