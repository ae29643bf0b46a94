/*
 * Builds the printable A4 lists of the customer windows as band layouts in code. Each rel function
 * starts from newReport, which sets the paper and ties the report to the caller's rows, then adds
 * a page header, a detail band, a summary and a page footer, and hands over ownership of the
 * result. Data texts and expressions name dataset fields and get their values when the report
 * runs. Labels created with an empty text wait for the caller, who finds them by name through
 * label() before printing, so element names are part of the contract with the calling windows.
 */
#include "registers/customers/customer_reports.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"

namespace customers {

namespace {

// The common start of the reports here. The rows are wrapped in an adapter that the report holds
// through a shared pointer, so the caller has no adapter to look after.
std::unique_ptr<report::Report> newReport(const char* name, db::ClientDataSet& rows)
{
    auto r = std::make_unique<report::Report>(QString::fromLatin1(name));
    r->page().setPaper(report::Paper::A4);
    // A4 is 210 mm wide, so margins of 10 on both sides leave 190. That is the width of the titles
    // and rules below and the right edge the columns end at.
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));
    return r;
}

// Returns the label it was given, so that a call can go on, as with setFontSize(12) on the company
// names.
report::Label& bold(report::Label& l)
{
    l.setBold(true);
    return l;
}

// The box spans the full 190 and the text is centred in it, which centres it on the page. Only the
// top varies: 9 below a one-line company name, 27 below the logo block of relReceber.
void title(report::Band& band, const QString& text, qreal top)
{
    auto& t = band.addLabel(QStringLiteral("QRL_TITULO"), text, {0, top, 190, 6});
    t.setBold(true);
    t.setFontSize(12);
    t.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Print date in the right corner of a page header, from 140 to 190. The company label on the same
// line must end before 140; those beside it are 130 wide.
void emission(report::Band& band)
{
    band.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Adds a band of its own, so call it once per report. The box starts at 1 and is 5 high, which
// fills the band height of 6.
void pageFooter(report::Report& r)
{
    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("PÁG.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// A caption and a data text on one line of a detail band.
void pair(report::Band& band, const char* caption, const char* field, qreal left, qreal top, qreal captionWidth,
          qreal width, const char* mask = "")
{
    // The field name serves three times: as the data binding and in both element names. COD_CLI
    // gives the label QRL_COD_CLI and the data text QRD_COD_CLI, so pairing one field twice in a
    // report would give two elements the same name.
    const QString name = QString::fromLatin1(field);
    // Captions hold accented letters and are read as UTF-8, while field names are plain ASCII. The
    // data text starts right where the caption box ends: left 31, caption 16 and width 80 put the
    // data at 47 and its end at 127, so the next pair can start at 128.
    bold(band.addLabel(QStringLiteral("QRL_") + name, QString::fromUtf8(caption), {left, top, captionWidth, 5}));
    band.addDataText(QStringLiteral("QRD_") + name, name, {left + captionWidth, top, width, 5})
        .setMask(QString::fromLatin1(mask));
}

} // namespace

// The cast gives nullptr for an element of another class as well as for a name that is not found.
// A caller has to test the result before setting a text.
report::Label* label(report::Report& r, const QString& name)
{
    return dynamic_cast<report::Label*>(r.element(name));
}

// Profit per sold item. The statement of profitInPeriod selects the fields read here except
// LUCRO_UNIT and TOTAL_LUCRO, which the rows must carry in addition. The totals in the summary are
// plain labels and not expressions, so the caller has to work them out and fill them in.
std::unique_ptr<report::Report> relInfoLucra(db::ClientDataSet& rows)
{
    auto r = newReport("QRP_INFO_LUCRA", rows);
    // Each entry gives caption, field, left edge and width, then a mask and a flag where needed.
    // Columns keep a gap of 1: 0 + 14 ends at 14 and the next starts at 15, and the last, 169 +
    // 21, ends at 190. Widening one means moving those after it.
    static constexpr report::Column columns[] = {
        {"CÓDIGO", "CODPROD_VD", 0, 14, "#00000"},
        {"PRODUTO", "NOME_PROD", 15, 62},
        {"VENDIDO POR", "PC_VENDIDO", 78, 20, "#,##0.00", true},
        {"CUST. UNIT.", "CUST_PROD", 99, 19, "#,##0.00", true},
        {"CUST. FINAL", "CUSTF_PROD", 119, 19, "#,##0.00", true},
        {"LUCRO", "LUCRO_UNIT", 139, 16, "#,##0.00", true},
        {"QUT", "QT_VD", 156, 12, "", true},
        {"TOTAL LUCRO", "TOTAL_LUCRO", 169, 21, "#,##0.00", true},
    };
    // The height has to hold the lowest element: the headings start at 22 and the rule at 27 is 2
    // high, which ends at 29.
    report::Band& header = r->addBand(report::BandType::PageHeader, 30);
    bold(header.addLabel(QStringLiteral("QRL_EMPRESA_INFO_LUCRA"), QString(), {0, 0, 130, 6})).setFontSize(12);
    emission(header);
    title(header, QStringLiteral("INFORMAÇÕES DE LUCRATIVIDADE NAS VENDAS"), 9);
    report::addColumnHeadings(header, columns, 22);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 27, 190, 2});
    // The same table places the headings and the data, which keeps each value under its caption.
    // Change a position in the table and both follow.
    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);
    report::Band& summary = r->addBand(report::BandType::Summary, 22);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    bold(summary.addLabel(QStringLiteral("QRL_T_VENDAS"), QStringLiteral("Total Geral em Vendas:"), {0, 3, 50, 5}));
    // Left empty here and filled through label(); the caption of the line is the separate label
    // before it.
    summary.addLabel(QStringLiteral("QRL_TOTALVENDAS"), QString(), {52, 3, 40, 5});
    bold(summary.addLabel(QStringLiteral("QRL_T_LUCRO"), QStringLiteral("Total em Lucros(bruto):"), {0, 9, 50, 5}));
    summary.addLabel(QStringLiteral("QRL_TOTAL_LUCRO_BRUTO"), QString(), {52, 9, 40, 5});
    bold(summary.addLabel(QStringLiteral("QRL_T_EMPRESA"), QStringLiteral("EMPRESA:"), {0, 15, 20, 5}));
    summary.addLabel(QStringLiteral("QRL_EMPRESA_INFOLUCRO"), QString(), {22, 15, 150, 5});
    pageFooter(*r);
    return r;
}

// Inactive customers, two text lines each: lines at 0 and 6, both 5 high, in a band of 12. The
// fields are those selected by inactiveCustomers. The total is a label for the caller to fill,
// unlike the COUNT expression of relListaClientes.
std::unique_ptr<report::Report> relInativos(db::ClientDataSet& rows)
{
    auto r = newReport("QRP_REL_INATIVO", rows);
    report::Band& header = r->addBand(report::BandType::PageHeader, 20);
    bold(header.addLabel(QStringLiteral("QRL_EMPRESA_LISTA_INATIVO"), QString(), {0, 0, 130, 6})).setFontSize(12);
    emission(header);
    title(header, QStringLiteral("RELATÓRIO DE CLIENTES INATIVOS"), 9);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 17, 190, 2});
    report::Band& detail = r->addBand(report::BandType::Detail, 12);
    pair(detail, "CÓDIGO", "COD_CLI", 0, 0, 16, 14, "#00000");
    pair(detail, "CLIENTE", "NOME_CLI", 31, 0, 16, 80);
    pair(detail, "CADASTRADO", "DATACAD_CLI", 128, 0, 24, 20);
    pair(detail, "ENDEREÇO", "END_CLI", 0, 6, 20, 60);
    // The rest of the address follows END_CLI without captions. That pair ends at 0 + 20 + 60 =
    // 80, so this one starts at 81, and the last box, 182 + 8, ends at 190. The names follow the
    // QRD_ pattern of pair().
    detail.addDataText(QStringLiteral("QRD_COMPL_CLI"), QStringLiteral("COMPL_CLI"), {81, 6, 30, 5});
    detail.addDataText(QStringLiteral("QRD_BAIRRO_CLI"), QStringLiteral("BAIRRO_CLI"), {112, 6, 30, 5});
    detail.addDataText(QStringLiteral("QRD_CIDADE_CLI"), QStringLiteral("CIDADE_CLI"), {143, 6, 38, 5});
    detail.addDataText(QStringLiteral("QRD_ESTADO_CLI"), QStringLiteral("ESTADO_CLI"), {182, 6, 8, 5});
    report::Band& summary = r->addBand(report::BandType::Summary, 16);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    bold(summary.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("Total de Inativos:"), {0, 3, 40, 5}));
    summary.addLabel(QStringLiteral("QRL_TOTAL_INATIVO"), QString(), {42, 3, 30, 5});
    bold(summary.addLabel(QStringLiteral("QRL_T_EMPRESA"), QStringLiteral("EMPRESA:"), {0, 9, 20, 5}));
    summary.addLabel(QStringLiteral("QRL_RAZAO_LISTA_INATIVO"), QString(), {22, 9, 150, 5});
    pageFooter(*r);
    return r;
}

// Layout 1 is a table with one line per customer, 2 a block of three lines, and 3 the same block
// with three more. Pass only 1, 2 or 3: the name and the band height treat any other number as 3,
// but the extra fields are added for 3 exactly. The rows need the columns of customerList.
std::unique_ptr<report::Report> relListaClientes(int layout, db::ClientDataSet& rows)
{
    const QString n = QString::number(layout);
    auto r = newReport(layout == 1       ? "QRP_LISTACLIENTE1"
                           : layout == 2 ? "QRP_LISTACLIENTE2"
                                         : "QRP_LISTACLIENTE3",
                       rows);
    // Layout 1 needs the taller header for its column headings at 22 and the rule at 27. The block
    // layouts have no headings, and their rule at 17 fits in 20.
    report::Band& header = r->addBand(report::BandType::PageHeader, layout == 1 ? 30 : 20);
    // The label name ends in the layout number, QRL_EMPRESACLI2 for layout 2, so the caller must
    // look it up with the number it passed in.
    bold(header.addLabel(QStringLiteral("QRL_EMPRESACLI") + n, QString(), {0, 0, 130, 6})).setFontSize(12);
    emission(header);
    title(header, QStringLiteral("LISTA DE CLIENTES"), 9);
    // This branch builds its own detail, summary and footer and returns. The summary is repeated
    // further down for the block layouts, so a change to the total line belongs in both places.
    if (layout == 1) {
        static constexpr report::Column columns[] = {
            {"CÓD.", "COD_CLI", 0, 12, "#00000"}, {"NOME DO CLIENTE", "NOME_CLI", 13, 55},
            {"CIDADE", "CIDADE_CLI", 69, 30},     {"UF", "ESTADO_CLI", 100, 7},
            {"CPF", "CPFCNPJ_CLI", 108, 26},      {"RG", "RG_INSC_CLI", 135, 18},
            {"DT NASC", "DATANASC_CLI", 154, 17}, {"FONE 1", "FONE1_CLI", 172, 18},
        };
        report::addColumnHeadings(header, columns, 22);
        header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 27, 190, 2});
        report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);
        report::Band& footer = r->addBand(report::BandType::Summary, 8);
        bold(footer.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("Total de Clientes:"), {0, 2, 40, 5}));
        // The report counts the rows itself, so the caller has no total to supply.
        footer.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("COUNT"), {42, 2, 30, 5});
        pageFooter(*r);
        return r;
    }
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 17, 190, 2});
    // Heights follow the last text line plus the separator. Layout 2 ends its texts at 12 + 5 = 17
    // and layout 3 at 30 + 5 = 35; the separators start at 18 and 36 and are 2 high, giving 20 and
    // 38.
    report::Band& detail = r->addBand(report::BandType::Detail, layout == 2 ? 20 : 38);
    detail.addDataText(QStringLiteral("QRD_COD_CLI"), QStringLiteral("COD_CLI"), {0, 0, 14, 5})
        .setMask(QStringLiteral("#00000"));
    detail.addDataText(QStringLiteral("QRD_NOME_CLI"), QStringLiteral("NOME_CLI"), {15, 0, 80, 5}).setBold(true);
    pair(detail, "CPF:", "CPFCNPJ_CLI", 96, 0, 10, 28);
    pair(detail, "RG:", "RG_INSC_CLI", 135, 0, 8, 20);
    pair(detail, "D. NASC.:", "DATANASC_CLI", 164, 0, 16, 10);
    pair(detail, "END.:", "END_CLI", 0, 6, 11, 70);
    detail.addDataText(QStringLiteral("QRD_COMPL_CLI"), QStringLiteral("COMPL_CLI"), {82, 6, 45, 5});
    pair(detail, "BAIRRO:", "BAIRRO_CLI", 128, 6, 16, 46);
    pair(detail, "CIDADE:", "CIDADE_CLI", 0, 12, 16, 50);
    pair(detail, "UF:", "ESTADO_CLI", 67, 12, 8, 8);
    pair(detail, "FONE1:", "FONE1_CLI", 84, 12, 14, 26);
    pair(detail, "FONE2:", "FONE2_CLI", 125, 12, 14, 26);
    // The lines at 18, 24 and 30 exist only in the taller band of layout 3; in layout 2 they would
    // fall on or below the separator.
    if (layout == 3) {
        pair(detail, "FONE3:", "FONE3_CLI", 0, 18, 14, 26);
        pair(detail, "EST. CIVIL:", "ESTCIVIL_CLI", 42, 18, 22, 26);
        pair(detail, "PROF.:", "PROF_CLI", 0, 24, 13, 45);
        pair(detail, "TRABALHO:", "TRAB_CLI", 60, 24, 21, 45);
        pair(detail, "CARGO:", "CARGO_CLI", 128, 24, 15, 47);
        pair(detail, "RENDA:", "RENDA_CLI", 0, 30, 14, 22, "#,##0.00");
        pair(detail, "LIMITE CRÉDITO:", "LIMITECRED_CLI", 38, 30, 32, 22, "#,##0.00");
        pair(detail, "SLD. DISPONÍVEL:", "SALDO_CRED", 93, 30, 34, 22, "#,##0.00");
        pair(detail, "VENCTO ROTATIVO:", "VENC_ROT_CLI", 150, 30, 34, 6);
    }
    // The two tops are written as 18.0 and 36.0 because a value chosen at run time may not narrow
    // from int to qreal inside braces; the plain constants beside them may.
    detail.addShape(QStringLiteral("QRS_SEPARA"), report::ShapeKind::HorizontalLine,
                    {0, layout == 2 ? 18.0 : 36.0, 190, 2});
    report::Band& footer = r->addBand(report::BandType::Summary, 8);
    bold(footer.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("Total de Clientes:"), {0, 2, 40, 5}));
    footer.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("COUNT"), {42, 2, 30, 5});
    pageFooter(*r);
    return r;
}

// Instalments to receive of one customer, over the fields that openInstalments selects. The header
// carries the shop's letterhead, so the company name, address lines and customer are separate
// labels for the caller to fill.
std::unique_ptr<report::Report> relReceber(db::ClientDataSet& rows)
{
    auto r = newReport("QRP_RECEBER", rows);
    static constexpr report::Column columns[] = {
        {"PEDIDO", "CODPED_REC", 0, 16, "#00000"},
        {"DESCRIÇÃO", "DESCR_REC", 17, 66},
        {"VENCTO", "VENC_REC", 84, 20},
        {"PARC", "N_PARC", 105, 10},
        {"VALOR", "VLR_REC", 116, 22, "#,##0.00", true},
        {"DT PAGTO", "DATAPAG_REC", 140, 20},
        {"PAGO", "TOTAL_REC", 161, 29, "#,##0.00", true},
    };
    report::Band& header = r->addBand(report::BandType::PageHeader, 48);
    // Only the frame of the logo is set here; the caller supplies the picture. The frame is 28
    // wide and 24 high, so the shop texts start at 30 and the title at 27 clears both the logo and
    // the last address line, which ends at 26.
    header.add<report::ImageElement>(QStringLiteral("QR_IMG_LOGOHISTRECEBER")).setGeometry({0, 0, 28, 24});
    bold(header.addLabel(QStringLiteral("QRL_NOMELOJA_RECE"), QString(), {30, 0, 110, 6})).setFontSize(12);
    header.addLabel(QStringLiteral("QRL_RAZAO_REC"), QString(), {30, 6, 110, 5});
    header.addLabel(QStringLiteral("QRL_ENDHITS_RECEBER"), QString(), {30, 11, 110, 5});
    header.addLabel(QStringLiteral("QRL_BAIRRO_CID_RECEBER"), QString(), {30, 16, 110, 5});
    header.addLabel(QStringLiteral("QRL_CEP_FONE_RECEBER"), QString(), {30, 21, 110, 5});
    title(header, QStringLiteral("RELAÇÃO DE PARCELAS A RECEBER"), 27);
    bold(header.addLabel(QStringLiteral("QRL_T_CLIENTE"), QStringLiteral("CLIENTE:"), {0, 34, 20, 5}));
    header.addLabel(QStringLiteral("QRL_CLIENTE_REC"), QString(), {21, 34, 160, 5});
    report::addColumnHeadings(header, columns, 40);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 45, 190, 2});
    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);
    report::Band& summary = r->addBand(report::BandType::Summary, 8);
    bold(summary.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("TOTAL A RECEBER"), {90, 2, 40, 5}));
    // Adds up VLR_REC over the rows, where relPagos adds up TOTAL_REC. Left 116 and width 22
    // repeat the VALOR column, so the sum stands under its figures.
    auto& total = summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(VLR_REC)"), {116, 2, 22, 5});
    total.setMask(QStringLiteral("#,##0.00"));
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Replaces both pageFooter and emission in this report: company, print date and page number
    // share one band. Calling pageFooter as well would add a second footer band.
    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    bold(footer.addLabel(QStringLiteral("QRL_T_EMPRESA"), QStringLiteral("Empresa:"), {0, 1, 18, 5}));
    footer.addLabel(QStringLiteral("QRL_EMPRESA_RODAPE"), QString(), {19, 1, 90, 5});
    footer.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {110, 1, 40, 5},
                         QStringLiteral("Emissão: "));
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("PÁG.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

// Payment history of one customer, over the fields of paidInstalments. Its ATRASO column is not
// printed here.
std::unique_ptr<report::Report> relPagos(db::ClientDataSet& rows)
{
    auto r = newReport("QRP_PAGOS", rows);
    static constexpr report::Column columns[] = {
        {"PEDIDO", "CODPED_REC", 0, 14, "#00000"},
        {"DESCRIÇÃO", "DESCR_REC", 15, 50},
        {"VENCTO", "VENC_REC", 66, 18},
        {"PARC", "N_PARC", 85, 9},
        {"VALOR", "VLR_REC", 95, 18, "#,##0.00", true},
        {"DESCTO", "DESC_REC", 114, 15, "#,##0.00", true},
        {"JUROS", "JUROS_REC", 130, 15, "#,##0.00", true},
        {"DT PAGTO", "DATAPAG_REC", 147, 18},
        {"TOTAL PAGO", "TOTAL_REC", 166, 24, "#,##0.00", true},
    };
    report::Band& header = r->addBand(report::BandType::PageHeader, 32);
    bold(header.addLabel(QStringLiteral("QRL_EMPRESA_PAGOS"), QString(), {0, 0, 130, 6})).setFontSize(12);
    emission(header);
    title(header, QStringLiteral("HISTÓRICO DE PAGAMENTOS"), 9);
    bold(header.addLabel(QStringLiteral("QRL_T_CLIENTE"), QStringLiteral("CLIENTE:"), {0, 17, 20, 5}));
    header.addLabel(QStringLiteral("QRL_CLIENTE_PAGOS"), QString(), {21, 17, 160, 5});
    report::addColumnHeadings(header, columns, 24);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 29, 190, 2});
    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);
    report::Band& summary = r->addBand(report::BandType::Summary, 8);
    bold(summary.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("TOTAL PAGO"), {130, 2, 30, 5}));
    // The box repeats the left edge and width of the TOTAL PAGO column, 166 and 24; move them
    // together.
    auto& total = summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(TOTAL_REC)"), {166, 2, 24, 5});
    total.setMask(QStringLiteral("#,##0.00"));
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    pageFooter(*r);
    return r;
}

// Each sale is a bold line with its items listed below. The sales are the report's main source and
// need the columns of purchases; the items need those of purchaseItemsSql. This function sets no
// link between the two datasets, so the caller must have the items follow the current sale.
std::unique_ptr<report::Report> relHistCompras(db::ClientDataSet& sales, db::ClientDataSet& items)
{
    auto r = newReport("QRP_HISTCOMPRAS", sales);
    static constexpr report::Column columns[] = {
        {"PEDIDO", "N_PED_VEN", 0, 14},
        {"TIPO", "TIPO_VEN", 15, 16},
        {"DATA", "DATA_VEN", 32, 18},
        {"FORMA PAGTO", "FORM_PG_VEN", 51, 26},
        {"MEIO PAGTO", "MEIO_PAGTO_VEN", 78, 24},
        {"PARC", "N_PAR_VEN", 103, 9},
        {"ENTRADA", "VLR_ENT_VEN", 113, 18, "#,##0.00", true},
        {"DESCTO", "VLR_DES_VEN", 132, 16, "#,##0.00", true},
        {"SERVIÇOS", "TOTAL_SERV", 149, 19, "#,##0.00", true},
        {"TOTAL", "VLR_TOTAL_VEN", 169, 21, "#,##0.00", true},
    };
    report::Band& header = r->addBand(report::BandType::PageHeader, 32);
    bold(header.addLabel(QStringLiteral("QRL_EMPRESA_HISTCOMPRAS"), QString(), {0, 0, 130, 6})).setFontSize(12);
    emission(header);
    title(header, QStringLiteral("HISTÓRICO DE COMPRAS"), 9);
    bold(header.addLabel(QStringLiteral("QRL_T_CLIENTE"), QStringLiteral("CLIENTE:"), {0, 17, 20, 5}));
    header.addLabel(QStringLiteral("QRL_CLIENTE_HISTCOMPRAS"), QString(), {21, 17, 160, 5});
    report::addColumnHeadings(header, columns, 24);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 29, 190, 2});
    report::Band& detail = r->addBand(report::BandType::Detail, 5);
    report::addColumnData(detail, columns);
    // Bold sets the sale lines apart from the item lines. The texts are found again by name,
    // N_PED_VEN as QRD_N_PED_VEN, so this has to run after addColumnData and depends on its
    // naming. A name that is not found is skipped without an error.
    for (const report::Column& c : columns)
        if (auto* text =
                dynamic_cast<report::DataText*>(detail.element(QStringLiteral("QRD_") + QString::fromLatin1(c.field))))
            text->setBold(true);
    // The sale's items under it; the nested list follows the sale printed.
    auto itemSource = std::make_shared<report::ClientDataSetSource>(items);
    // The sub-detail band and its texts are given only the raw pointer. The report has to share
    // ownership here, or the adapter would be destroyed on return and leave them with a dangling
    // pointer.
    r->keep(itemSource);
    report::SubDetailBand& sub = r->addSubDetail(itemSource.get(), 5);
    // The item texts name their source explicitly, since the report's own source is the sales.
    // They start at 15, which indents them under the sale's order number.
    sub.addDataText(QStringLiteral("QRD_CODPROD_VD"), QStringLiteral("CODPROD_VD"), {15, 0, 16, 5}, itemSource.get())
        .setMask(QStringLiteral("#00000"));
    sub.addDataText(QStringLiteral("QRD_NOMEPROD_VD"), QStringLiteral("NOMEPROD_VD"), {32, 0, 100, 5},
                    itemSource.get());
    sub.addDataText(QStringLiteral("QRD_QT_VD"), QStringLiteral("QT_VD"), {133, 0, 20, 5}, itemSource.get())
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& valor =
        sub.addDataText(QStringLiteral("QRD_VLR_VD"), QStringLiteral("VLR_VD"), {154, 0, 36, 5}, itemSource.get());
    valor.setMask(QStringLiteral("#,##0.00"));
    valor.setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band& summary = r->addBand(report::BandType::Summary, 8);
    bold(summary.addLabel(QStringLiteral("QRL_T_TOTAL"), QStringLiteral("TOTAL...:"), {140, 2, 25, 5}));
    // Sums the sales and not the item lines. The box is wider than the TOTAL column, which starts
    // at 169, but both end at 190, so the right-aligned sum still meets the column's edge.
    auto& total =
        summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(VLR_TOTAL_VEN)"), {166, 2, 24, 5});
    total.setMask(QStringLiteral("#,##0.00"));
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    pageFooter(*r);
    return r;
}

} // namespace customers
