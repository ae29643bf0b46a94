/*
 * Lays out the product sheet as a report: a page header and one detail band whose values are bound
 * to the product dataset by field name. Two tables drive most of the detail band, one for the
 * single fields and one for the price rows printed twice, retail beside wholesale. The constructor
 * walks through them and turns row numbers into millimetres. Labels for the company, supplier,
 * class and subclass are created empty and kept as pointers, so the caller must fill them before
 * printing. Nothing here filters the dataset.
 */
#include "registers/products/unt_rel_ficha_prod.h"

#include "platform/report/client_dataset_source.h"

namespace {

// One caption and value pair of the detail band. An empty caption prints the value alone, starting
// at left.
struct ProductItem {
    const char* caption;
    const char* field; // "" : a label the window fills
    qreal left;
    // A row number, not millimetres: it is multiplied by kRow, so 7 gives 42 mm.
    qreal top;
    qreal width;
    const char* mask;
    qreal captionWidth = 35;
};

// Row pitch in millimetres. The texts are 5 high, which leaves a gap of 1 between rows.
constexpr qreal kRow = 6;

// Captions at x, values captionWidth further (35 mm unless the row is full).
constexpr ProductItem kProductItems[] = {
    {"PRODUTO:", "COD_PROD", 0, 0, 20, "000000"},
    {"", "NOME_PROD", 57, 0, 130, ""},
    {"REF.:", "REF_PROD", 0, 1, 60, ""},
    {"CADASTRO:", "DATAC_PROD", 0, 2, 30, ""},
    {"FORNECEDOR:", "CODFOR_PROD", 0, 3, 20, ""},
    {"CLASSE:", "CODCLASSE_PROD", 0, 4, 20, ""},
    {"SUBCLASSE:", "CODSUBCLA_PROD", 0, 5, 20, ""},
    {"UNIDADE:", "UND_PROD", 0, 6, 20, ""},
    {"CUSTO UNITÁRIO:", "CUST_PROD", 95, 6, 30, "#,##0.00"},
    {"ESTOQUE:", "ESTOQ_PROD", 0, 7, 30, ""},
    {"ESTOQ. MÍNIMO:", "ESTOQ_MIN_PROD", 95, 7, 30, ""},
    {"VENCTO PRODUTO:", "DATA_VENC_PROD", 0, 8, 30, ""},
    // Four costs share a row: each caption only as wide as its text.
    {"IPI:", "IPI_PROD", 0, 9, 20, "#,##0.00", 10},
    {"FRETE:", "FRETE_PROD", 35, 9, 20, "#,##0.00", 15},
    {"OUTROS:", "C_EXTRA_PROD", 75, 9, 20, "#,##0.00", 18},
    {"CUSTO FINAL:", "CUSTF_PROD", 118, 9, 25, "#,##0.00", 30},
};

// One price row: the same caption and mask serve the retail and the wholesale field.
struct PriceItem {
    const char* caption;
    const char* retail;
    const char* wholesale;
    const char* mask;
};

constexpr PriceItem kPrices[] = {
    {"LUCRO PRAZO:", "ML_PRAZO_PROD", "ML_PRAZOAT_PROD", "#,##0.00"},
    {"DESC. A VISTA:", "DESC_MAX_PROD", "DESC_MAXAT_PROD", "#,##0.00"},
    {"PÇ. VENDA PRAZO:", "PV_PRAZO_PROD", "PV_PRAZOAT_PROD", "#,##0.00"},
    {"PÇ. VENDA À VISTA:", "PV_VISTA_PROD", "PV_VISTAAT_PROD", "#,##0.00"},
    {"PÇ. EM PROMOÇÃO:", "PROMOCAO", "PROMOCAOAT", "#,##0.00"},
    {"VÁLIDA ATÉ:", "VALIDADE_PROMO", "VALIDADEAT_PROMO", ""},
};

} // namespace

TRel_fichaprod::TRel_fichaprod(db::ClientDataSet& produtos)
    : QuickRep1(std::make_unique<report::Report>(QStringLiteral("TRel_fichaprod"))),
      source_(std::make_unique<report::ClientDataSetSource>(produtos))
{
    report::Report& r = *QuickRep1;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    // The report gets a bare pointer, so source_ has to live as long as the report is used.
    r.setDataSource(source_.get());

    report::Band& header = r.addBand(report::BandType::PageHeader, 22);
    QRL_EMPRESAPROD = &header.addLabel(QStringLiteral("QRL_EMPRESAPROD"), QString(), {0, 0, 140, 7});
    QRL_EMPRESAPROD->setFontSize(13);
    QRL_EMPRESAPROD->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão:"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("FICHA DO PRODUTO"), {0, 10, 190, 7});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 19, 190, 2});

    report::Band& detail = r.addBand(report::BandType::Detail, 150);
    int n = 0;
    for (const ProductItem& item : kProductItems) {
        const qreal top = item.top * kRow;
        const QString suffix = QString::number(n++);
        qreal valueLeft = item.left;
        // With a caption the value moves right by its width: FRETE: starts at 35 and is 15 wide,
        // so its value starts at 50. Captions are decoded as UTF-8 because some carry accents;
        // field names and masks are plain ASCII.
        if (*item.caption) {
            detail
                .addLabel(QStringLiteral("QRL_ITEM") + suffix, QString::fromUtf8(item.caption),
                          {item.left, top, item.captionWidth, 5})
                .setBold(true);
            valueLeft = item.left + item.captionWidth;
        }
        detail
            .addDataText(QStringLiteral("QRD_") + QString::fromLatin1(item.field), QString::fromLatin1(item.field),
                         {valueLeft, top, item.width, 5})
            .setMask(QString::fromLatin1(item.mask));
    }
    // Rows 3, 4 and 5 repeat the rows of the supplier, class and subclass codes in kProductItems;
    // moving those means moving these. Code values end at 55, so the names start at 57.
    QRL_NOMEFOR = &detail.addLabel(QStringLiteral("QRL_NOMEFOR"), QString(), {57, 3 * kRow, 130, 5});
    QRL_NOMECLASSE = &detail.addLabel(QStringLiteral("QRL_NOMECLASSE"), QString(), {57, 4 * kRow, 130, 5});
    QRL_NOMESUBCLASSE = &detail.addLabel(QStringLiteral("QRL_NOMESUBCLASSE"), QString(), {57, 5 * kRow, 130, 5});

    const qreal pricesTop = 11 * kRow;
    detail.addLabel(QStringLiteral("QRL_VAREJO"), QStringLiteral("PREÇO NO VAREJO:"), {0, pricesTop, 90, 5})
        .setBold(true);
    detail.addLabel(QStringLiteral("QRL_ATACADO"), QStringLiteral("PREÇO NO ATACADO:"), {100, pricesTop, 90, 5})
        .setBold(true);
    n = 0;
    for (const PriceItem& item : kPrices) {
        // The extra 1 skips the heading row: with pricesTop at 66, the first price stands at 72
        // and the sixth at 102.
        const qreal top = pricesTop + (1 + n) * kRow;
        const QString suffix = QString::number(n++);
        // Block 0 is retail at the left edge, block 1 wholesale 100 mm further. The block number
        // in the label name keeps the two captions of a row apart.
        for (int block = 0; block < 2; ++block) {
            const qreal left = block * 100.0;
            const QString fieldName = QString::fromLatin1(block == 0 ? item.retail : item.wholesale);
            detail.addLabel(QStringLiteral("QRL_PRECO%1_%2").arg(block).arg(suffix), QString::fromUtf8(item.caption),
                            {left, top, 40, 5});
            auto& value = detail.addDataText(QStringLiteral("QRD_") + fieldName, fieldName, {left + 42, top, 40, 5});
            value.setMask(QString::fromLatin1(item.mask));
            value.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // Eight rows cover the heading, the six prices and one blank row, which puts this at 114. A
    // seventh price would fill the blank row; an eighth would print over this heading.
    const qreal taxTop = pricesTop + 8 * kRow;
    detail.addLabel(QStringLiteral("QRL_TRIBUTACAO"), QStringLiteral("TRIBUTAÇÃO:"), {0, taxTop, 40, 5}).setBold(true);
    detail.addLabel(QStringLiteral("QRL_ICMSE"), QStringLiteral("ICMS ENTRADA:"), {0, taxTop + kRow, 40, 5});
    detail.addDataText(QStringLiteral("QRD_ICMS_E_PROD"), QStringLiteral("ICMS_E_PROD"), {42, taxTop + kRow, 30, 5})
        .setMask(QStringLiteral("#,##0.00"));
}

// Defined here because the header only forward-declares ClientDataSetSource, and unique_ptr needs
// the complete type to delete it.
TRel_fichaprod::~TRel_fichaprod() = default;
