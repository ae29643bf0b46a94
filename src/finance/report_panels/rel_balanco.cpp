/*
 * Lays out the stock balance as an A4 report over the given rows: a page header with column
 * titles, one group per supplier or class, a line per product with room for a handwritten count,
 * and a footer. The grouping decides the group's key, its heading and the third column.
 */
#include "finance/report_panels/rel_balanco.h"

#include "finance/report_panels/report_layout.h"

TRel_balanco::TRel_balanco(db::ClientDataSet& rows, finance::relatorios::Agrupamento agrupamento)
{
    using namespace finance::relatorios;
    const bool porFornecedor = agrupamento == Agrupamento::Fornecedor;
    // The third column shows whichever of class and supplier is not the group, since the group
    // heading already names the other. The last column ends at 134 + 16 = 150, leaving room for
    // the counting box at 160.
    const report::Column columns[] = {
        {"CÓDIGO", "COD_PROD", 0, 15, "#00000"},
        {"DESCRIÇÃO DO PRODUTO", "NOME_PROD", 16, 72},
        porFornecedor ? report::Column{"CLASSE DO PRODUTO", "NOME_CLA", 89, 44}
                      : report::Column{"FORNECEDOR", "NOME_FOR", 89, 44},
        {"SLD", "ESTOQ_PROD", 134, 16, "", true},
    };

    QRP_BALANCO = relatorioA4("QRP_BALANCO", rows);
    report::Report& r = *QRP_BALANCO;
    report::Band& header = r.addBand(report::BandType::PageHeader, 22);
    QRL_NOME_EMPRESA_BALANCO = &nomeDaLoja(header, "QRL_NOME_EMPRESA_BALANCO");
    tituloCentrado(header, "QRL_TITULO", "B A L A N Ç O  D E  G E R A L", 8);

    // Breaks on the code, not the name shown, so two suppliers that share a name still get
    // separate groups.
    auto& grupo = r.addGroup(porFornecedor ? QStringLiteral("CODFOR_PROD") : QStringLiteral("CODCLASSE_PROD"), 7);
    grupo
        .addDataText(QStringLiteral("QRD_GRUPO"),
                     porFornecedor ? QStringLiteral("NOME_FOR") : QStringLiteral("NOME_CLA"), {0, 1.5, 150, 5})
        .setBold(true);

    report::Band& detail = r.addBand(report::BandType::Detail, 6);
    colunas(header, 15, detail, columns);
    header.addLabel(QStringLiteral("QRL_H_CONTAGEM"), QStringLiteral("CONTAGEM"), {160, 15, 30, 5}).setBold(true);
    detail.addLabel(QStringLiteral("QRL_CONTAGEM"), QStringLiteral("[          ]"), {160, 0, 30, 5});

    rodape(r, "", "QRL_RAZAO", "Pág.: ");
}
