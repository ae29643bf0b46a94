/*
 * Lays out three service reports: technicians' commission, services grouped by opening date, and
 * the sheet of a concluded order. The first two are built in the TRel_servicos constructor over
 * datasets, with blank labels kept as members to receive company, period and type before output.
 * The order sheet is built from an OrderDocument, whose products and services are copied into
 * memory sources, and is then either printed or handed to a preview. Small helpers share the bold
 * labels, logo, page number, percent column and totals block between them.
 */
#include "sales/services/unt_rel_servicos.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "platform/report/band.h"
#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"
#include "platform/report/memory_source.h"
#include "platform/report/printing.h"
#include "registers/common/window_doors.h"
#include "sales/receipt_print.h"

#include <QDir>

namespace {

using sales::services::OrderDocument;
using sales::services::OrderSheet;

// Hands back the same label it was given, so a call can be wrapped around addLabel and still be
// chained or have its address stored.
report::Label& bold(report::Label& label)
{
    label.setBold(true);
    return label;
}

// Places the company logo at the left and the issue date at the right, its box ending exactly at
// w. The picture is looked up under the program's folder, not the working directory.
void logoAndEmission(report::Band& band, qreal w)
{
    auto& logo = band.add<report::ImageElement>(QStringLiteral("QR_IMG_LOGO_EMPRESA"));
    logo.setGeometry({0, 0, 22, 18});
    logo.setFit(report::ImageFit::KeepAspect);
    logo.loadFile(QDir(base::programFolder()).filePath(QStringLiteral("DADOS/LOGO_EMPRESA.BMP")));
    band.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {w - 45, 0, 45, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Adds the page footer itself, so a report that calls this should not add another one for the
// number.
void pageNumber(report::Report& r, const QString& caption, qreal w)
{
    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer.addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {w - 40, 1, 40, 5}, caption)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// The percent column: the number and a "%" after it.
void percent(report::Band& band, const QString& field, qreal x, qreal width, report::DataSource* source = nullptr)
{
    // The last 3 of the width are kept for the sign. With x 137 and width 13, the number fills 137
    // to 147 and the "%" 147 to 150. The calls here leave source at its default, null.
    auto& p = band.addDataText(QStringLiteral("QRD_") + field, field, {x, 0, width - 3, 5}, source);
    p.setMask(QStringLiteral("#0.00"));
    p.setAlignment(Qt::AlignRight | Qt::AlignTop);
    band.addLabel(QStringLiteral("QRL_PCT_") + field, QStringLiteral("%"), {x + width - 3, 0, 3, 5});
}

// The value is formatted into plain text while the report is being built, so it suits amounts
// known beforehand, not fields that change by row.
report::Label& amountLabel(report::Band& band, const QString& name, double value, const QRectF& mm)
{
    auto& l = band.addLabel(name, base::money(value), mm);
    l.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
}

// Prints sub-total, discount and total in a block 80 wide against the right edge, 5 apart. It adds
// nothing up: the three amounts come ready from the caller.
void totalsOf(report::Band& band, const QString& prefix, qreal w, qreal top, double sub, double desc, double total)
{
    const qreal x = w - 80;
    const std::pair<const char*, double> lines[] = {
        {"SUB-TOTAL.......:", sub}, {"DESCONTO........:", desc}, {"TOTAL.................:", total}};
    qreal y = top;
    for (const auto& [caption, value] : lines) {
        // Element names are made from the prefix and the line's position. With top 1 and prefix
        // QRL_PROD, the captions are QRL_PROD_T1, QRL_PROD_T6 and QRL_PROD_T11, and the amounts
        // QRL_PROD1, QRL_PROD6 and QRL_PROD11. A different prefix per block keeps names apart.
        bold(band.addLabel(prefix + QStringLiteral("_T") + QString::number(int(y)), QString::fromUtf8(caption),
                           {x, y, 45, 5}));
        amountLabel(band, prefix + QString::number(int(y)), value, {x + 45, y, 35, 5});
        y += 5;
    }
}

} // namespace

// The commission report is built only when a dataset is passed; with null, QRP_COMISS_SERV gets no
// report and its label pointers are not set here, so callers must not use them. The services
// report is built in both cases.
TRel_servicos::TRel_servicos(db::ClientDataSet* commission)
{
    // The usable width of an A4 page: 210 less the margins of 10 on each side.
    constexpr qreal w = 190;
    if (commission) {
        QRP_COMISS_SERV = std::make_unique<report::Report>(QStringLiteral("QRP_COMISS_SERV"));
        report::Report& r = *QRP_COMISS_SERV;
        r.page().setPaper(report::Paper::A4);
        r.page().setMargins(10, 10, 10, 10);
        r.setDataSource(std::make_shared<report::ClientDataSetSource>(*commission));
        // Each entry gives caption, field, left position, width, and optionally a mask and right
        // alignment. VALOR ends at 136 and TOTAL starts at 151; the space between is left for the
        // discount percent, which is added by hand because it needs its own "%" label.
        static constexpr report::Column columns[] = {
            {"ORDEM", "N_ORDSV", 0, 14, "#00000"},
            {"ABERTURA", "DATA_ABR", 15, 22},
            {"CONCLUSAO", "DATA_CON", 38, 24},
            {"SERVIÇO", "DESC_SERV", 63, 43},
            {"QUT", "QUT_SERV", 107, 10, "", true},
            {"VALOR", "VALOR", 118, 18, "#,##0.00", true},
            {"TOTAL", "VALORFINAL", 151, 18, "#,##0.00", true},
            {"COMISSÃO", "COMISSAO_SERV", 170, 20, "#,##0.00", true},
        };
        report::Band& header = r.addBand(report::BandType::PageHeader, 40);
        logoAndEmission(header, w);
        // Created with empty text and kept by pointer so that it can be filled later. The label
        // belongs to the report, so the pointer is good only while that report lives. The other
        // label members work the same way.
        QRL_EMPRESA_COMISS = &bold(header.addLabel(QStringLiteral("QRL_EMPRESA_COMISS"), QString(), {24, 0, 120, 7}));
        QRL_EMPRESA_COMISS->setFontSize(12);
        header.addShape(QStringLiteral("QRS_MOLDURA"), report::ShapeKind::Rectangle, {23, 0, 122, 8});
        bold(header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE COMISSÃO DE SERVIÇOS"),
                             {24, 10, 120, 6}))
            .setFontSize(11);
        bold(header.addLabel(QStringLiteral("QRL_T_TECNICO"), QStringLiteral("TÉCNICO EXECUTOR:"), {0, 20, 42, 5}));
        QRL_TECNICO = &header.addLabel(QStringLiteral("QRL_TECNICO"), QString(), {43, 20, 120, 5});
        bold(header.addLabel(QStringLiteral("QRL_T_PERIODO"), QStringLiteral("PERÍODO DE:"), {0, 26, 25, 5}));
        QRL_DATA1_COMISS = &header.addLabel(QStringLiteral("QRL_DATA1_COMISS"), QString(), {25, 26, 22, 5});
        bold(header.addLabel(QStringLiteral("QRL_T_ATE"), QStringLiteral("ATÉ"), {48, 26, 9, 5}));
        QRL_DATA2_COMISS = &header.addLabel(QStringLiteral("QRL_DATA2_COMISS"), QString(), {57, 26, 22, 5});
        report::addColumnHeadings(header, columns, 33);
        // Heading for the percent column, at the same 137 and width 13 that the percent call uses
        // in the detail band.
        bold(header.addLabel(QStringLiteral("QRL_H_DESC_COMISS"), QStringLiteral("Desc"), {137, 33, 13, 5}));
        header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 38, w, 1});
        report::Band& detail = r.addBand(report::BandType::Detail, 5);
        report::addColumnData(detail, columns);
        percent(detail, QStringLiteral("DESC_COMISS"), 137, 13);
        // Finds the commission column by its element name, since addColumnData gives no reference
        // to it here. If the name or the type does not match, the column merely stays in normal
        // weight.
        if (auto* c = dynamic_cast<report::DataText*>(detail.element(QStringLiteral("QRD_COMISSAO_SERV"))))
            c->setBold(true);
        report::Band& summary = r.addBand(report::BandType::Summary, 14);
        summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, w, 1});
        bold(summary.addLabel(QStringLiteral("QRL_T_EMPRESA"), QStringLiteral("Empresa:"), {0, 3, 18, 5}));
        QRL_RAZAO_COMISS = &summary.addLabel(QStringLiteral("QRL_RAZAO_COMISS"), QString(), {18, 3, 110, 5});
        bold(summary.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("TOTAL..:"), {140, 3, 20, 5}));
        // Its box runs from 160 to 190, so the sum ends at the same right edge as the commission
        // column, with room for larger figures.
        auto& total =
            summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(COMISSAO_SERV)"), {160, 3, 30, 5});
        total.setMask(QStringLiteral("#,##0.00"));
        total.setAlignment(Qt::AlignRight | Qt::AlignTop);
        total.setBold(true);
        pageNumber(r, QStringLiteral("PÁG.: "), w);
    }

    // Gets its connection here but is not opened, and no query is set: it has to be filled before
    // QRP_RELSERV can show rows.
    CDS_SERVICOS = std::make_shared<db::ClientDataSet>();
    CDS_SERVICOS->setConnection(&DM->CONEX);
    CDS_SERVICOS->setPacketRecords(-1);
    QRP_RELSERV = std::make_unique<report::Report>(QStringLiteral("QRP_RELSERV"));
    report::Report& r = *QRP_RELSERV;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    auto source = std::make_shared<report::ClientDataSetSource>(*CDS_SERVICOS);
    r.setDataSource(source);
    // Laid out like the commission columns, with a gap from 139 to 156 where the percent column
    // goes at 140 with width 15.
    static constexpr report::Column columns[] = {
        {"CÓD", "COD_SERV", 0, 12, "#0000"},
        {"SERVIÇO", "DESC_SERV", 13, 62},
        {"ORD", "N_ORDSV", 76, 15, "#00000"},
        {"CONCL.", "CONCLUIDO", 92, 14},
        {"QUT", "QUT_SERV", 107, 11, "", true},
        {"VALOR", "VALOR", 119, 20, "#,##0.00", true},
        {"TOTAL", "VALORFINAL", 156, 34, "#,##0.00", true},
    };
    report::Band& title = r.addBand(report::BandType::Title, 34);
    logoAndEmission(title, w);
    QRL_EMPRESA = &bold(title.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {24, 0, 120, 7}));
    QRL_EMPRESA->setFontSize(12);
    bold(title.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE SERVIÇOS"), {24, 9, 120, 6}))
        .setFontSize(11);
    bold(title.addLabel(QStringLiteral("QRL_T_PERIODO"), QStringLiteral("PERÍODO:"), {0, 20, 20, 5}));
    QRL_DATA1 = &title.addLabel(QStringLiteral("QRL_DATA1"), QString(), {20, 20, 22, 5});
    bold(title.addLabel(QStringLiteral("QRL_T_E"), QStringLiteral("E"), {43, 20, 5, 5}));
    QRL_DATA2 = &title.addLabel(QStringLiteral("QRL_DATA2"), QString(), {48, 20, 22, 5});
    bold(title.addLabel(QStringLiteral("QRL_T_TIPO"), QStringLiteral("TIPO:"), {80, 20, 12, 5}));
    QRL_TIPOREL = &title.addLabel(QStringLiteral("QRL_TIPOREL"), QString(), {92, 20, 70, 5});
    report::addColumnHeadings(title, columns, 28);
    bold(title.addLabel(QStringLiteral("QRL_H_DESC_COMISS"), QStringLiteral("DESC"), {140, 28, 15, 5}));
    // A new group starts when DATA_ABR changes from one row to the next, so the dataset must be
    // ordered by that field. Rows dated 1, 2 and 1 would give three groups instead of two.
    report::GroupBand& dia = r.addGroup(QStringLiteral("DATA_ABR"), 6);
    bold(dia.addLabel(QStringLiteral("QRL_T_DATA_ABR"), QStringLiteral("DATA ABERTURA:"), {0, 0, 32, 5}));
    dia.addDataText(QStringLiteral("QRD_DATA_ABR"), QStringLiteral("DATA_ABR"), {32, 0, 30, 5}).setBold(true);
    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    report::addColumnData(detail, columns);
    percent(detail, QStringLiteral("DESC_COMISS"), 140, 15);
    report::Band& fim = dia.footer(7);
    bold(fim.addLabel(QStringLiteral("QRL_T_SUBTOTAL"), QStringLiteral("Sub-Total....:"), {120, 1, 35, 5}));
    auto& subtotal =
        fim.addExpression(QStringLiteral("QRE_SUBTOTAL"), QStringLiteral("SUM(VALORFINAL)"), {156, 1, 34, 5});
    subtotal.setMask(QStringLiteral("#,##0.00"));
    subtotal.setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Restarts the sum for the following date, while the general total below has no reset and runs
    // through the whole report. Dates with 100.00 and 50.00 print those as sub-totals and 150.00
    // at the end.
    subtotal.setResetAfterPrint(true);
    report::Band& summary = r.addBand(report::BandType::Summary, 14);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, w, 1});
    bold(summary.addLabel(QStringLiteral("QRL_T_TOTALGERAL"), QStringLiteral("Total Geral....:"), {120, 2, 35, 5}));
    auto& geral =
        summary.addExpression(QStringLiteral("QRE_TOTALGERAL"), QStringLiteral("SUM(VALORFINAL)"), {156, 2, 34, 5});
    geral.setMask(QStringLiteral("#,##0.00"));
    geral.setAlignment(Qt::AlignRight | Qt::AlignTop);
    geral.setBold(true);
    bold(summary.addLabel(QStringLiteral("QRL_T_EMPRESA"), QStringLiteral("Empresa:"), {0, 8, 18, 5}));
    QRL_RAZAOSERV = &summary.addLabel(QStringLiteral("QRL_RAZAOSERV"), QString(), {18, 8, 120, 5});
    pageNumber(r, QStringLiteral("Pag.: "), w);
}

// Defined in this file because destroying the reports needs their full type, which is included
// here.
TRel_servicos::~TRel_servicos() = default;

namespace sales::services {

// Builds the order sheet from the document alone, with no database access. The caller owns the
// result, and rows and amounts are already copied into it.
std::unique_ptr<report::Report> concludedOrderReport(const OrderDocument& d, OrderSheet sheet)
{
    const bool a4 = sheet == OrderSheet::A4;
    const qreal w = sheetWidth(sheet);
    auto r =
        std::make_unique<report::Report>(a4 ? QStringLiteral("QRP_SERV_PROD_A4") : QStringLiteral("QRP_SERV_PROD"));
    r->page().setPaper(a4 ? report::Paper::A4 : report::Paper::A5);
    r->page().setMargins(10, 10, 10, 10);
    const auto right = Qt::AlignRight | Qt::AlignTop;

    // Starts with height 0 and takes the height that addOrderHeading reports, as it depends on
    // what the heading contains.
    report::Band& title = r->addBand(report::BandType::Title, 0);
    const qreal alto = addOrderHeading(title, d, sheet, QStringLiteral("ORDEM DE SERVIÇO: "));
    title.setHeight(alto);

    // Products, then services: each part with its heading and totals.
    auto produtos = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("CODPROD_VD"), QStringLiteral("NOME_PROD_VD"), QStringLiteral("QT_VD"),
                    QStringLiteral("VLR_VD"), QStringLiteral("TOTAL_VD")});
    // Values go in by position, in the order of the column names just above.
    for (const OrderProduct& p : d.produtos)
        produtos->addRow({p.produto, p.nome, p.qt, p.valor, p.total});
    // addSubDetail and addDataText receive a bare pointer. Without keep, the source would be
    // destroyed when this function returns and the report would read freed memory.
    r->keep(produtos);
    report::SubDetailBand& prod = r->addSubDetail(produtos.get(), 5);
    // An order without products still shows this part, with its heading and totals.
    prod.setPrintIfEmpty(true);
    report::Band& ph = prod.header(13);
    bold(ph.addLabel(QStringLiteral("QRL_PRODUTOS"), QStringLiteral("PRODUTOS PARA ESSA ORDEM"), {0, 1, w, 5}));
    // The fixed columns take 16, 12, 22 and 24, plus four gaps of 1, which makes 78; the name gets
    // the rest. With w at 190 it is 112 wide, and TOTAL starts at 166 and ends at 190.
    const qreal nomeW = w - 78;
    const std::tuple<const char*, const char*, qreal, qreal, const char*, bool> pcols[] = {
        {"CÓDIGO", "CODPROD_VD", 0, 16, "#00000", false},
        {"PRODUTO", "NOME_PROD_VD", 17, nomeW, "", false},
        {"QUT", "QT_VD", 18 + nomeW, 12, "", true},
        {"VALOR", "VLR_VD", 31 + nomeW, 22, "#,##0.00", true},
        {"TOTAL", "TOTAL_VD", 54 + nomeW, 24, "#,##0.00", true},
    };
    // Creates heading and data element from the same entry, so position, width and alignment
    // cannot differ between them.
    for (const auto& [caption, field, x, width, mask, alignRight] : pcols) {
        auto& h = bold(ph.addLabel(QStringLiteral("QRL_H_") + QString::fromLatin1(field), QString::fromUtf8(caption),
                                   {x, 7, width, 5}));
        // The source is named explicitly because the report has no main data source; products and
        // services each read from their own.
        auto& t = prod.addDataText(QStringLiteral("QRD_") + QString::fromLatin1(field), QString::fromLatin1(field),
                                   {x, 0, width, 5}, produtos.get());
        t.setMask(QString::fromLatin1(mask));
        if (alignRight) {
            h.setAlignment(right);
            t.setAlignment(right);
        }
    }
    // Height 17 holds the rule and three total lines, which start at 1 and end at 16.
    report::Band& pf = prod.footer(17);
    pf.addShape(QStringLiteral("QRS_PRODUTOS"), report::ShapeKind::HorizontalLine, {0, 0, w, 1});
    totalsOf(pf, QStringLiteral("QRL_PROD"), w, 1, d.subProd, d.descProd, d.totalProd);

    auto servicos = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("COD_SERV"), QStringLiteral("DESC_SERV"), QStringLiteral("QUT_SERV"),
                    QStringLiteral("VALOR"), QStringLiteral("NOME_TEC"), QStringLiteral("TOTAL_SERV")});
    for (const OrderService& s : d.servicos)
        servicos->addRow({s.servico, s.descricao, s.qt, s.valor, s.nomeTecnico, s.total});
    // Kept for the same reason as the products' source: the bands hold just a pointer to it.
    r->keep(servicos);
    report::SubDetailBand& serv = r->addSubDetail(servicos.get(), 5);
    serv.setPrintIfEmpty(true);
    report::Band& sh = serv.header(13);
    bold(sh.addLabel(QStringLiteral("QRL_SERVICOS"), QStringLiteral("SERVIÇOS PARA ESSA ORDEM"), {0, 1, w, 5}));
    // The description takes what the fixed columns leave; on A5 the
    // technician gives up enough for the description's title to fit.
    const qreal tecW = a4 ? 45 : 20;
    // The 5 stands for the gaps of 1 between the six columns. On A4, with w at 190, the fixed
    // columns add up to 103 and the description gets 82, so TOTAL starts at 170 and ends at 190.
    // Changing a width in the table means changing it in this sum too.
    const qreal descW = w - (11 + 9 + 18 + tecW + 20) - 5;
    const std::tuple<const char*, const char*, qreal, qreal, const char*, bool> scols[] = {
        {"CÓD. ", "COD_SERV", 0, 11, "#0000", false},
        {"DESCRIÇÃO DO SERVIÇO", "DESC_SERV", 12, descW, "", false},
        {"QUT", "QUT_SERV", 13 + descW, 9, "", true},
        {"VALOR", "VALOR", 23 + descW, 18, "#,##0.00", true},
        {"TÉCNICO", "NOME_TEC", 42 + descW, tecW, "", false},
        {"TOTAL", "TOTAL_SERV", 43 + descW + tecW, 20, "#,##0.00", true},
    };
    for (const auto& [caption, field, x, width, mask, alignRight] : scols) {
        auto& h = bold(sh.addLabel(QStringLiteral("QRL_H_") + QString::fromLatin1(field), QString::fromUtf8(caption),
                                   {x, 7, width, 5}));
        auto& t = serv.addDataText(QStringLiteral("QRD_") + QString::fromLatin1(field), QString::fromLatin1(field),
                                   {x, 0, width, 5}, servicos.get());
        t.setMask(QString::fromLatin1(mask));
        if (alignRight) {
            h.setAlignment(right);
            t.setAlignment(right);
        }
    }
    // Holds the services' totals down to 16, the general total at 17, and the three texts from 24
    // to 43. Anything added must fit in the 48 or raise it.
    report::Band& sf = serv.footer(48);
    sf.addShape(QStringLiteral("QRS_SERVICOS"), report::ShapeKind::HorizontalLine, {0, 0, w, 1});
    totalsOf(sf, QStringLiteral("QRL_SERV"), w, 1, d.subServ, d.descServ, d.totalServ);
    bold(sf.addLabel(QStringLiteral("QRL_T_GERAL"), QStringLiteral("TOTAL GERAL( Serviços+Produtos )....:"),
                     {w - 115, 17, 80, 5}));
    // Adds the two parts' totals, not their sub-totals. Parts of 80.00 and 120.00 print 200.00.
    bold(amountLabel(sf, QStringLiteral("QRL_GERAL"), d.totalProd + d.totalServ, {w - 35, 17, 35, 5}));
    // Adds a caption 20 wide and a memo over the remaining width on the same line. The calls are 7
    // apart for boxes 5 high, leaving 2 between them.
    const auto texto = [&sf, w](const QString& name, const QString& caption, const QString& value, qreal y) {
        bold(sf.addLabel(QStringLiteral("QRL_T_") + name, caption, {0, y, 20, 5}));
        auto& memo = sf.add<report::Memo>(QStringLiteral("QRM_") + name);
        memo.setGeometry({20, y, w - 20, 5});
        memo.setLines({value});
    };
    texto(QStringLiteral("PROBLEMA"), QStringLiteral("Problema:"), d.head.problema, 24);
    texto(QStringLiteral("SOLUCAO"), QStringLiteral("Solução..:"), d.head.solucao, 31);
    texto(QStringLiteral("GARANTIA"), a4 ? QStringLiteral("Garantia.:") : QStringLiteral("Garantia...:"),
          d.head.garantia, 38);

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    bold(footer.addLabel(QStringLiteral("QRL_T_OPERADOR"),
                         a4 ? QStringLiteral("OPERADOR:") : QStringLiteral("Operador:"), {0, 1, 22, 5}));
    footer.addLabel(QStringLiteral("QRL_OPERADOR"), d.operador, {22, 1, 60, 5});
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {w - 40, 1, 40, 5},
                       QStringLiteral("Pag.: "))
        .setAlignment(right);
    return r;
}

// A failure while building or printing becomes a result that is not ok, so success and failure
// both reach the user through tellSheetResult. The exception's own text is not shown.
void printConcludedOrder(const OrderDocument& d, OrderSheet sheet)
{
    report::PrintResult result;
    try {
        // The report is a temporary that lives until this statement ends, which covers the whole
        // print call.
        result = receipt::printOnReceiptPrinter(*concludedOrderReport(d, sheet), 1);
    } catch (const std::exception&) {
        result.ok = false;
    }
    receipt::tellSheetResult(result);
}

// Passes ownership of the report on to the preview. Unlike printing, an exception raised while
// building it is not caught here and goes to the caller.
void previewConcludedOrder(const OrderDocument& d, OrderSheet sheet)
{
    registers::imprimirRelatorio(concludedOrderReport(d, sheet), QStringLiteral("Ordem de Serviço"));
}

} // namespace sales::services
