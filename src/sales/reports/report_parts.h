#pragma once
// The pieces the sales, purchases and performance reports share: an A4
// portrait page, the heading with the shop name, title and emission date,
// bold captions, money totals and the page footer.

#include <QRectF>
#include <QString>

#include <memory>

namespace report {
class Band;
class DataSource;
class ExpressionText;
class Label;
class Report;
} // namespace report

namespace sales::reports {

// Printable width of the page between the margins (mm).
inline constexpr qreal kLargura = 190;

std::unique_ptr<report::Report> novoRelatorio(const QString& nome, std::shared_ptr<report::DataSource> linhas);
report::Label& negrito(report::Label& label);
// A bold caption at rect.
report::Label& rotulo(report::Band& band, const QString& nome, const QString& texto, const QRectF& mm);
// The shop name (empty: the printing window fills it) at the top left, the
// title in bold below it and, when asked, "Emissão:" with today's date at the
// top right.
report::Label& cabecalho(report::Band& band, const QString& nomeEmpresa, const QString& titulo, bool emissao = true);
// "Emissão:" with today's date at mm.
void emissao(report::Band& band, const QRectF& mm);
// A right-aligned total of expressao.
report::ExpressionText& total(report::Band& band, const QString& nome, const QString& expressao, const QRectF& mm,
                              const QString& mascara);
// The page footer band: a line, and "Pág.:" with the page number at the right.
report::Band& rodapePagina(report::Report& r);
// "<legenda>" and the legal name label nomeRazao at the left, "Pág.:" and the
// page number at the right. Returns the legal name label.
report::Label& rodape(report::Report& r, const QString& legenda, const QString& nomeRazao);

} // namespace sales::reports
