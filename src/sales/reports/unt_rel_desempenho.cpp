/*
 * Lays out the four performance lists, two of products and two of customers, with one constructor
 * driven by a table of layouts. The kind picks a table row, which supplies the texts, the three
 * columns and, for customers, the expression of the closing total. The constructor adds the bands
 * from title to page footer and keeps pointers to the labels that are filled later. The caller
 * then sets the company caption and calls periodo before it moves the finished report out to be
 * printed.
 */
#include "sales/reports/unt_rel_desempenho.h"

#include "platform/report/column_table.h"
#include "sales/reports/report_parts.h"

using namespace sales::reports;

namespace {

// What differs between one list and the next; the constructor holds the rest. The array size is
// fixed, so a layout has three columns.
struct LayoutDesempenho {
    const char* nome;
    const char* titulo;
    const char* obs; // %1: how many
    report::Column colunas[3];
    const char* soma; // summary total; none for the products
    const char* mascaraSoma;
};

// Indexed by the numeric value of Desempenho, so the rows must keep the order of that enum:
// MaisRendaCli is 2 and picks the third row.
const LayoutDesempenho kLayoutsDesempenho[] = {
    {"QRP_MAISVENDIDOS",
     "RELATÓRIO DE PRODUTOS MAIS VENDIDOS",
     "OBS.: LISTA DOS %1 PRODUTOS COM MAIS VENDAS",
     {{"CÓDIGO", "CODPROD_VD", 0, 20}, {"PRODUTO", "NOME_PROD", 21, 110}, {"QUAT", "TL_VEND", 132, 30, "", true}},
     nullptr,
     nullptr},
    {"QRP_MENOSVENDIDOS",
     "RELATÓRIO DE PRODUTOS MENOS VENDIDOS",
     "OBS.: LISTA DOS %1 PRODUTOS COM MENOS VENDAS",
     {{"CÓDIGO", "CODPROD_VD", 0, 20}, {"PRODUTO", "NOME_PROD", 21, 110}, {"QUAT", "TL_VEND", 132, 30, "", true}},
     nullptr,
     nullptr},
    {"QRP_MAISRENDA_CLI",
     "RELATÓRIO DE CLIENTES QUE GERARAM MAIS RENDA PARA A EMPRESA",
     "OBS.: LISTA DOS %1 QUE GERARAM MAIS RENDA",
     {{"CÓDIGO", "CODCLI_VEN", 0, 20},
      {"CLIENTE", "NOME_CLI", 21, 110},
      {"TOTAL DE COMPRAS", "TOTAL_COMPRA", 132, 40, "#,##0.00", true}},
     "SUM(TOTAL_COMPRA)",
     "#,##0.00"},
    {"QRP_MAISCOMPRA_CLI",
     "RELATÓRIO DE CLIENTES QUE MAIS COMPRARAM PRODUTOS(itens)",
     "OBS.: LISTA DOS %1 QUE MAIS COMPRARAM PRODUTOS",
     {{"CÓDIGO", "CODCLI_VEN", 0, 20},
      {"CLIENTE", "NOME_CLI", 21, 110},
      {"QT. DE PRODUTOS", "TOTAL_PROD", 132, 40, "", true}},
     "SUM(TOTAL_PROD)",
     "#00"},
};

} // namespace

// Builds the whole report here, because the public label pointers refer to labels made in its
// bands. The kind must be one of the enum's values, since it indexes the table unchecked.
TRel_desempenho::TRel_desempenho(Desempenho kind, int quantos, std::shared_ptr<report::DataSource> rows)
{
    const LayoutDesempenho& l = kLayoutsDesempenho[int(kind)];
    relatorio = novoRelatorio(QString::fromLatin1(l.nome), std::move(rows));
    report::Report& r = *relatorio;
    // A layout without a sum is a products list. That one test decides between a position column
    // and a closing total.
    const bool produtos = l.soma == nullptr;

    report::Band& title = r.addBand(report::BandType::Title, 21);
    QRL_EMPRESA = &cabecalho(title, QStringLiteral("QRL_EMPRESA"), QString::fromUtf8(l.titulo));
    rotulo(title, QStringLiteral("QRL_T_PERIODO"), QStringLiteral("PERÍODO:"), {0, 15, 20, 5});
    QRL_DATA1 = &title.addLabel(QStringLiteral("QRL_DATA1"), QString(), {20, 15, 22, 5});
    e_ = &rotulo(title, QStringLiteral("QRL_T_E"), QStringLiteral("E"), {43, 15, 5, 5});
    QRL_DATA2 = &title.addLabel(QStringLiteral("QRL_DATA2"), QString(), {48, 15, 22, 5});

    report::Band& columns = r.addBand(report::BandType::ColumnHeader, 7);
    report::addColumnHeadings(columns, l.colunas, 0);
    // Shared by the POS. heading and the record number under it, so both stay in line; it takes
    // the width left from 172 on.
    const QRectF posicao{172, 0, kLargura - 172, 5};
    if (produtos)
        rotulo(columns, QStringLiteral("QRL_H_POS"), QStringLiteral("POS."), posicao)
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    columns.addShape(QStringLiteral("QRS_LINHA_COLUNAS"), report::ShapeKind::HorizontalLine, {0, 5.5, kLargura, 1});

    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    report::addColumnData(detail, l.colunas);
    if (produtos)
        detail.addSystemData(QStringLiteral("QRS_POS"), report::SystemDataKind::RecordNumber, posicao)
            .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The total sits at 132 with width 40, the place of the third column in the customer layouts,
    // so it prints under the amounts it sums.
    if (!produtos) {
        report::Band& summary = r.addBand(report::BandType::Summary, 9);
        summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
        rotulo(summary, QStringLiteral("QRL_T_TOTAL"), QStringLiteral("TOTAL...:"), {105, 2, 25, 5});
        total(summary, QStringLiteral("QRE_TOTAL"), QString::fromLatin1(l.soma), {132, 2, 40, 5},
              QString::fromLatin1(l.mascaraSoma));
    }

    // Shows the list size that was asked for, not the rows found: quantos 100 gives "LISTA DOS 100
    // PRODUTOS..." even if fewer rows arrive.
    QRL_OBS =
        &rotulo(rodapePagina(r), QStringLiteral("QRL_OBS"), QString::fromUtf8(l.obs).arg(quantos), {0, 1.5, 140, 5});
}

TRel_desempenho::~TRel_desempenho() = default;

// Fills the labels made by the constructor. With only one valid date the other caption stays blank
// and the "E" between them remains.
void TRel_desempenho::periodo(const QDate& inicio, const QDate& fim)
{
    const auto texto = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    if (!inicio.isValid() && !fim.isValid()) {
        QRL_DATA1->setCaption(QStringLiteral("Qualquer período"));
        // The label was laid out 22 wide, enough for a date, and this text is longer.
        QRL_DATA1->setAutoSize(true);
        e_->setCaption(QString());
        QRL_DATA2->setCaption(QString());
        return;
    }
    QRL_DATA1->setCaption(texto(inicio));
    QRL_DATA2->setCaption(texto(fim));
}
