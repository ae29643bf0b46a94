/*
 * Supplies the building blocks of the A4 reports: page setup, shop heading, centred title, column
 * table and footer. A caller starts with relatorioA4, adds its own bands and passes them to the
 * other functions, which place their elements in millimetres. The shop and legal name labels are
 * created empty and returned, so that the caller can set their captions before printing.
 */
#include "finance/report_panels/report_layout.h"

#include "platform/report/client_dataset_source.h"

namespace finance::relatorios {

std::unique_ptr<report::Report> relatorioA4(const char* nome, db::ClientDataSet& linhas)
{
    auto r = std::make_unique<report::Report>(QString::fromLatin1(nome));
    r->page().setPaper(report::Paper::A4);
    // A4 is 210 mm wide; 10 mm off each side leaves the 190 mm of kLargura, so the two must change
    // together.
    r->page().setMargins(10, 10, 10, 10);
    // The report shares ownership of the adapter, but not of linhas, which has to outlive the
    // printing.
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(linhas));
    return r;
}

report::Label& nomeDaLoja(report::Band& band, const char* nome)
{
    // The name may take 135 mm and is clipped there, so a long one cannot run into the date that
    // starts at 140 mm.
    auto& loja = band.addLabel(QString::fromLatin1(nome), QString(), {0, 0, 135, 6});
    loja.setFontSize(12);
    loja.setBold(true);
    loja.setClipped(true);
    band.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return loja;
}

report::Label& tituloCentrado(report::Band& band, const char* nome, const char* titulo, qreal topo)
{
    auto& label = band.addLabel(QString::fromLatin1(nome), QString::fromUtf8(titulo), {0, topo, kLargura, 6});
    label.setBold(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void colunas(report::Band& header, qreal topo, report::Band& detail, std::span<const report::Column> colunas)
{
    report::addColumnHeadings(header, colunas, topo);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, topo + 5.5, kLargura, 1});
    report::addColumnData(detail, colunas);
    // Data texts are found by the name QRD_ plus the field, so addColumnData has to run first. A
    // missing element or one of another type gives a null pointer and is skipped.
    for (const report::Column& coluna : colunas)
        if (auto* texto = dynamic_cast<report::TextElement*>(
                detail.element(QStringLiteral("QRD_") + QString::fromLatin1(coluna.field))))
            texto->setClipped(true);
}

report::Label& rodape(report::Report& r, const char* tituloRazao, const char* nomeRazao, const char* paginaPrefixo)
{
    report::Band& footer = r.addBand(report::BandType::PageFooter, 7);
    footer.addShape(QStringLiteral("QRS_LINHA_RODAPE"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    qreal esquerda = 0;
    // With a heading, the legal name starts at 29 mm and is 111 mm wide; with an empty one it
    // starts at 0 and is 140 mm wide. Both end at 140 mm, ahead of the page number at 150 mm. The
    // heading may be empty but not null.
    if (*tituloRazao) {
        auto& titulo =
            footer.addLabel(QStringLiteral("QRL_TIT_RAZAO"), QString::fromUtf8(tituloRazao), {0, 1.5, 28, 5});
        titulo.setAutoSize(true);
        esquerda = 29;
    }
    auto& razao = footer.addLabel(QString::fromLatin1(nomeRazao), QString(), {esquerda, 1.5, 140 - esquerda, 5});
    razao.setClipped(true);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1.5, 40, 5},
                       QString::fromUtf8(paginaPrefixo))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return razao;
}

} // namespace finance::relatorios
