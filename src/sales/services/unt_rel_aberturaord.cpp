/*
 * Builds the sheet for a newly opened order as bands stacked from top to bottom: heading with the
 * reported problem, checklist titles, one line per answer, and a signature rule. The answers are
 * queried first and copied into a memory source, which the report then shares, so the layout does
 * not depend on the query afterwards. Horizontal positions derive from the sheet's width, which
 * lets one function serve both A4 and A5.
 */
#include "sales/services/unt_rel_aberturaord.h"

#include "platform/db/sql_query.h"
#include "platform/report/band.h"
#include "platform/report/elements.h"
#include "platform/report/memory_source.h"
#include "sales/services/checklist_sql.h"

namespace sales::services {

std::unique_ptr<report::Report> openingOrderReport(db::Connection& connection, const OrderDocument& d, OrderSheet sheet)
{
    const bool a4 = sheet == OrderSheet::A4;
    const qreal w = sheetWidth(sheet);
    auto r = std::make_unique<report::Report>(a4 ? QStringLiteral("QRP_ABERTURA4") : QStringLiteral("QRP_ABERTURA5"));
    r->page().setPaper(a4 ? report::Paper::A4 : report::Paper::A5);
    r->page().setMargins(10, 10, 10, 10);

    // The column order here must match the values in addRow below, which are given by position.
    auto respostas = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("NOME_ITEM"), QStringLiteral("VALOR_ITEM"), QStringLiteral("OBS_ITEM")});
    db::SqlQuery q(connection, checklist_sql::orderAnswers());
    q.setInt(QStringLiteral("ORDEM"), d.head.numero);
    q.setInt(QStringLiteral("CLIENTE"), d.head.cliente);
    for (q.open(); !q.eof(); q.next())
        respostas->addRow({q.field(QStringLiteral("NOME_ITEM")).asString(),
                           q.field(QStringLiteral("VALOR_ITEM")).asString(),
                           q.field(QStringLiteral("OBS_ITEM")).asString()});
    r->setDataSource(respostas);

    // Created with height 0 because the heading's height is known only once addOrderHeading
    // returns y. With y at 30, the problem line fills 30 to 35 and the band is set to 37.
    report::Band& title = r->addBand(report::BandType::Title, 0);
    qreal y = addOrderHeading(title, d, sheet, QStringLiteral("ORDEM DE SERVIÇO ABERTA Nº "));
    title.addLabel(QStringLiteral("QRL_T_PROBLEMA"), QStringLiteral("PROBLEMA:"), {0, y, 27, 5}).setBold(true);
    auto& problema = title.add<report::Memo>(QStringLiteral("QRM_PROBLEMA"));
    problema.setGeometry({27, y, w - 27, 5});
    problema.setLines({d.head.problema});
    title.setHeight(y + 7);

    report::Band& header = r->addBand(report::BandType::ColumnHeader, 13);
    header.addShape(QStringLiteral("QRS_CHECK"), report::ShapeKind::HorizontalLine, {0, 0, w, 1});
    header
        .addLabel(QStringLiteral("QRL_CHECKLIST"), QStringLiteral("CHECK LIST PARA: ") + d.head.checklist, {0, 1, w, 5})
        .setBold(true);
    // Name and position take 42 and 16 percent of the width, and the remark gets the rest less two
    // gaps of 1. For a width of 190 that gives 79.8, 30.4 and 77.8.
    const qreal nome = w * 0.42, posicao = w * 0.16;
    header.addLabel(QStringLiteral("QRL_H_NOME_ITEM"), QStringLiteral("NOME DO ITEM CHECADO"), {0, 7, nome, 5})
        .setBold(true);
    header.addLabel(QStringLiteral("QRL_H_VALOR_ITEM"), QStringLiteral("POSIÇÃO"), {nome + 1, 7, posicao, 5})
        .setBold(true);
    header
        .addLabel(QStringLiteral("QRL_H_OBS_ITEM"), QStringLiteral("OBSERVAÇÃO"),
                  {nome + posicao + 2, 7, w - nome - posicao - 2, 5})
        .setBold(true);
    // Repeats the x positions and widths of the titles above; change both together or the answers
    // drift from their headings.
    report::Band& detail = r->addBand(report::BandType::Detail, 5);
    detail.addDataText(QStringLiteral("QRD_NOME_ITEM"), QStringLiteral("NOME_ITEM"), {0, 0, nome, 5});
    detail.addDataText(QStringLiteral("QRD_VALOR_ITEM"), QStringLiteral("VALOR_ITEM"), {nome + 1, 0, posicao, 5});
    detail.addDataText(QStringLiteral("QRD_OBS_ITEM"), QStringLiteral("OBS_ITEM"),
                       {nome + posicao + 2, 0, w - nome - posicao - 2, 5});

    report::Band& summary = r->addBand(report::BandType::Summary, 24);
    // Rule and caption share a box 80 wide centred on the sheet: for a width of 190 it runs from
    // 55 to 135.
    summary.addShape(QStringLiteral("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {w / 2 - 40, 16, 80, 1});
    summary
        .addLabel(QStringLiteral("QRL_ASSINATURA"),
                  a4 ? QStringLiteral("RESPONSÁVEL PELA ABERTURA DA ORDEM")
                     : QStringLiteral("RESPONSÁVEL PELA ABERTRA DA ORDEM"),
                  {w / 2 - 40, 18, 80, 5})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return r;
}

} // namespace sales::services
