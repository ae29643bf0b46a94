/*
 * Lays out four price tables, retail and wholesale with regular or promotional prices, over the
 * single dataset CDS_TABPRE. The constructor builds all four before any row is loaded, and
 * openData later runs the one query that feeds them. Their layouts are the same but for the title
 * and the price columns, which are appended to a common set of product columns. The caller fills
 * in the shop name and legal name by looking the labels up in the report.
 */
#include "finance/report_panels/rel_precos.h"

#include "finance/report_panels/report_layout.h"
#include "finance/report_panels/report_panel_sql.h"
#include "platform/db/bound_statement.h"
#include "platform/db/client_dataset.h"

#include <vector>

namespace finance::relatorios {
namespace {

// These columns end at 130 + 12 = 142 mm, so price columns have to start after that and end by 190
// mm.
constexpr report::Column kProduto[] = {
    {"CÓDIGO", "COD_PROD", 0, 15, "#00000"},
    {"DESCRIÇÃO DO PRODUTO", "NOME_PROD", 16, 70},
    {"FAB/FORNECEDOR", "NOME_FOR", 87, 42},
    {"SLD", "ESTOQ_PROD", 130, 12, "", true},
};

// The product's columns, then the prices of the table.
std::vector<report::Column> comPrecos(std::initializer_list<report::Column> precos)
{
    std::vector<report::Column> columns(std::begin(kProduto), std::end(kProduto));
    columns.insert(columns.end(), precos);
    return columns;
}

// The two prices take 144 to 166 mm and 168 to 190 mm, which fills the page width exactly.
std::vector<report::Column> avistaAprazo(const char* vista, const char* prazo)
{
    return comPrecos({{"PC.VISTA", vista, 144, 22, "#,##0.00", true}, {"PC.PRAZO", prazo, 168, 22, "#,##0.00", true}});
}

std::vector<report::Column> promocao(const char* campo)
{
    return comPrecos({{"PROMOÇÃO", campo, 164, 26, "#,##0.00", true}});
}

// The columns usually come from a temporary vector that dies with the caller's statement, so the
// span must be used up before this function returns.
std::unique_ptr<report::Report> tabelaDePrecosLayout(const char* nome, const char* titulo, db::ClientDataSet& rows,
                                                     std::span<const report::Column> columns)
{
    auto r = relatorioA4(nome, rows);
    report::Band& header = r->addBand(report::BandType::PageHeader, 22);
    nomeDaLoja(header, "QRL_EMPRESA");
    tituloCentrado(header, "QRL_TITULO", titulo, 8);

    // The class group is added before the subclass group, which makes it the outer level. Both
    // break on codes, while their headings print the names.
    auto& classe = r->addGroup(QStringLiteral("CODCLASSE_PROD"), 7);
    classe.addDataText(QStringLiteral("QRD_NOME_CLA"), QStringLiteral("NOME_CLA"), {0, 1.5, 150, 5}).setBold(true);
    auto& subclasse = r->addGroup(QStringLiteral("CODSUBCLA_PROD"), 6);
    subclasse.addDataText(QStringLiteral("QRD_NOME_SUB"), QStringLiteral("NOME_SUB"), {6, 0.5, 150, 5});

    // The headings start 15 mm down, under the title that spans 8 to 14 mm. Their line falls at
    // 20.5 mm, inside the 22 mm band.
    colunas(header, 15, r->addBand(report::BandType::Detail, 5), columns);
    rodape(*r, "Razão Social:", "QRL_RAZAO", "Pág.: ");
    return r;
}

} // namespace
} // namespace finance::relatorios

TRel_precos::TRel_precos(db::Connection& connection) : CDS_TABPRE(std::make_unique<db::ClientDataSet>())
{
    CDS_TABPRE->setObjectName(QStringLiteral("CDS_TABPRE"));
    CDS_TABPRE->setConnection(&connection);
    CDS_TABPRE->setReadOnly(true);
    QRP_TABELAPRE =
        finance::relatorios::tabelaDePrecosLayout("QRP_TABELAPRE", "TABELA DE PREÇOS VAREJO", *CDS_TABPRE,
                                                  finance::relatorios::avistaAprazo("PV_VISTA_PROD", "PV_PRAZO_PROD"));
    QRP_TABELAPRE_ATA = finance::relatorios::tabelaDePrecosLayout(
        "QRP_TABELAPRE_ATA", "TABELA DE PREÇOS ATACADO", *CDS_TABPRE,
        finance::relatorios::avistaAprazo("PV_VISTAAT_PROD", "PV_PRAZOAT_PROD"));
    QRP_TABELAPRE_PROMO =
        finance::relatorios::tabelaDePrecosLayout("QRP_TABELAPRE_PROMO", "TABELA DE PREÇOS VAREJO - PROMOCIONAL",
                                                  *CDS_TABPRE, finance::relatorios::promocao("PROMOCAO"));
    QRP_TABELAPRE_ATA_PROMO =
        finance::relatorios::tabelaDePrecosLayout("QRP_TABELAPRE_ATA_PROMO", "TABELA DE PREÇOS ATACADO - PROMOCIONAL",
                                                  *CDS_TABPRE, finance::relatorios::promocao("PROMOCAOAT"));
}

// Defined here because the header only forward-declares ClientDataSet, and unique_ptr needs the
// complete type to delete it. The reports are declared after CDS_TABPRE, so they are destroyed
// before the rows they read.
TRel_precos::~TRel_precos() = default;

// Call it before printing; one call serves all four reports because they share the dataset.
void TRel_precos::openData()
{
    CDS_TABPRE->setPacketRecords(-1);
    db::openWith(*CDS_TABPRE, finance::relatorios::tabelaDePrecos());
}
