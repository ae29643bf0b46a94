#pragma once
// The pieces the report-panel reports share: an A4 portrait page over a
// dataset, the shop's name with the issue date, a centred title, a column
// table whose texts stay inside their columns, and the page footer with the
// legal name and the page number.

#include "platform/report/column_table.h"
#include "platform/report/report.h"

#include <memory>
#include <span>

namespace db {
class ClientDataSet;
}

namespace finance::relatorios {

// 190 mm between the margins.
inline constexpr qreal kLargura = 190;

std::unique_ptr<report::Report> relatorioA4(const char* nome, db::ClientDataSet& linhas);

// The shop's name (bold, named nome) at the top left and "Emissão:" with the
// date at the top right of band.
report::Label& nomeDaLoja(report::Band& band, const char* nome);
report::Label& tituloCentrado(report::Band& band, const char* nome, const char* titulo, qreal topo);

// Headings in header at top and one clipped data text per column in detail.
void colunas(report::Band& header, qreal topo, report::Band& detail, std::span<const report::Column> colunas);

// "<tituloRazao>" and the legal name (label nomeRazao) at the left, the page
// number after paginaPrefixo at the right.
report::Label& rodape(report::Report& r, const char* tituloRazao, const char* nomeRazao, const char* paginaPrefixo);

} // namespace finance::relatorios
