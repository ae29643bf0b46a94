/*
 * Builds the page setup, heading, totals and footer that several reports share, so they line up
 * alike. Positions are in millimetres from the left margin. Functions that create a label the
 * caller must fill later return a reference to it, and the report's bands keep the object itself.
 */
#include "sales/reports/report_parts.h"

#include "platform/report/report.h"

namespace sales::reports {

std::unique_ptr<report::Report> novoRelatorio(const QString& nome, std::shared_ptr<report::DataSource> linhas)
{
    auto r = std::make_unique<report::Report>(nome);
    // A4 is 210 mm wide, and the two 10 mm side margins leave the 190 mm of kLargura; change them
    // together.
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::move(linhas));
    return r;
}

report::Label& negrito(report::Label& label)
{
    label.setBold(true);
    return label;
}

report::Label& rotulo(report::Band& band, const QString& nome, const QString& texto, const QRectF& mm)
{
    return negrito(band.addLabel(nome, texto, mm));
}

void emissao(report::Band& band, const QRectF& mm)
{
    band.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, mm, QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

report::Label& cabecalho(report::Band& band, const QString& nomeEmpresa, const QString& titulo, bool comEmissao)
{
    // Created empty and returned, so that the caller can set the shop name once the report is
    // built.
    report::Label& empresa = rotulo(band, nomeEmpresa, QString(), {0, 0, 140, 6});
    empresa.setFontSize(12);
    if (comEmissao)
        emissao(band, {145, 0, kLargura - 145, 5});
    rotulo(band, QStringLiteral("QRL_TITULO"), titulo, {0, 7, kLargura, 6}).setFontSize(11);
    return empresa;
}

report::ExpressionText& total(report::Band& band, const QString& nome, const QString& expressao, const QRectF& mm,
                              const QString& mascara)
{
    report::ExpressionText& e = band.addExpression(nome, expressao, mm);
    e.setMask(mascara);
    e.setBold(true);
    e.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

report::Band& rodapePagina(report::Report& r)
{
    report::Band& footer = r.addBand(report::BandType::PageFooter, 7);
    footer.addShape(QStringLiteral("QRS_LINHA_RODAPE"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    // Starts at 155 and is 35 wide, ending exactly at the 190 mm edge.
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {155, 1.5, kLargura - 155, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return footer;
}

report::Label& rodape(report::Report& r, const QString& legenda, const QString& nomeRazao)
{
    // Adds the page footer band itself, so a report calls either this or rodapePagina, not both.
    report::Band& footer = rodapePagina(r);
    rotulo(footer, QStringLiteral("QRL_T_RAZAO"), legenda, {0, 1.5, 20, 5});
    return footer.addLabel(nomeRazao, QString(), {20, 1.5, 90, 5});
}

} // namespace sales::reports
