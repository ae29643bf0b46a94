/*
 * Builds the printed quote as A4 reports and sends it to the print dialog or to a preview. Each
 * report gets a memory source with one row per quote line, a detail band bound to that source by
 * field names, and a summary band with totals. Helpers that stack summary lines take a vertical
 * position and return the next free one, from which the band's height is set. printQuote picks one
 * products or services report, or both parts laid out as one composite.
 */
#include "sales/quotes/unt_rel_orcamento.h"

#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/report/band.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"
#include "platform/report/memory_source.h"
#include "platform/ui/dialogs.h"
#include "registers/common/window_doors.h"
#include "reports/unt_impressao_pers.h"
#include "shell/company_data.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QDir>

namespace sales::quotes {

namespace {

constexpr qreal kWidth = 190; // A4 between margins of 10 mm

// Field names must match those productLines gives its source. The numbers after them are left edge
// and width: the last column ends at 167 + 23 = 190, which is kWidth, and neighbours stand 2 mm
// apart.
const report::Column kProductColumns[] = {
    {"CÓDIGO", "CODPROD_ORC", 0, 18, "#00000"},       {"PRODUTO", "NOMEPROD_ORC", 20, 100},
    {"QUAT", "QUT_ORC", 122, 18, "", true},           {"VALOR", "PCUNT_ORC", 142, 23, "#,##0.00", true},
    {"TOTAL", "TOTAL_VD", 167, 23, "#,##0.00", true},
};
const report::Column kServiceColumns[] = {
    {"CÓDIGO", "COD_SERV", 0, 18, "#0000"},
    {"DESCRIÇÃO DO SERVIÇO", "DESC_SERV", 20, 100},
    {"QUANT", "QUT_SERV", 122, 18, "", true},
    {"VALOR", "VALOR", 142, 23, "#,##0.00", true},
    {"TOTAL", "TOTAL_SERV", 167, 23, "#,##0.00", true},
};

QString reais(double v)
{
    return base::formatFloat(QStringLiteral("R$ #,##0.00"), v);
}

std::unique_ptr<report::Report> newReport(const QString& name)
{
    auto r = std::make_unique<report::Report>(name);
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    shell::usarImpressoraDeRelatorios(*r);
    return r;
}

// Values follow the order of the field list. The quantity goes in as text, matching its column's
// empty format, and the line total is worked out here: 3 at 12.50 gives 37.50. No products means
// no rows.
std::shared_ptr<report::MemorySource> productLines(const QuoteDocument& d)
{
    auto s = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("CODPROD_ORC"), QStringLiteral("NOMEPROD_ORC"), QStringLiteral("QUT_ORC"),
                    QStringLiteral("PCUNT_ORC"), QStringLiteral("TOTAL_VD")});
    for (const QuoteProduct& p : d.quote.produtos)
        s->addRow({p.produto, p.nome, base::floatToStr(p.qt), p.preco, p.qt * p.preco});
    return s;
}

// Works like productLines, but takes the total stored in the line instead of multiplying.
std::shared_ptr<report::MemorySource> serviceLines(const QuoteDocument& d)
{
    auto s = std::make_shared<report::MemorySource>(QStringList{QStringLiteral("COD_SERV"), QStringLiteral("DESC_SERV"),
                                                                QStringLiteral("QUT_SERV"), QStringLiteral("VALOR"),
                                                                QStringLiteral("TOTAL_SERV")});
    for (const QuoteService& l : d.quote.servicos)
        s->addRow({l.servico, l.descricao, base::floatToStr(l.qt), l.valor, l.total});
    return s;
}

// Logo and the shop's lines.
void companyBlock(report::Band& band, const QuoteDocument& d)
{
    const auto& c = shell::company();
    auto& logo = band.add<report::ImageElement>(QStringLiteral("QRImage1"));
    // The logo fills the left 30 mm and the text starts at 32. The last text ends at 26 and the
    // rule at 28, so the block fits the 30 mm page header its callers create.
    logo.setGeometry({0, 0, 30, 24});
    logo.setFit(report::ImageFit::KeepAspect);
    logo.loadFile(QDir(base::programFolder()).filePath(QStringLiteral("DADOS/LOGO_EMPRESA.BMP")));
    auto& nome = band.addLabel(QStringLiteral("QRL_EMPRESA"), d.empresa, {32, 0, kWidth - 32, 6});
    nome.setBold(true);
    nome.setFontSize(12);
    band.addLabel(QStringLiteral("QRL_RAZAO"), QStringLiteral("(") + c.razao_emp + QStringLiteral(")"),
                  {32, 6, kWidth - 32, 4});
    band.addLabel(QStringLiteral("QRL_END"), c.end_emp, {32, 10, kWidth - 32, 4});
    band.addLabel(QStringLiteral("QRL_BAIRRO"), c.bairro_emp + QStringLiteral("  ") + c.cidade_uf_emp,
                  {32, 14, kWidth - 32, 4});
    band.addLabel(QStringLiteral("QRL_CEP"), c.cep_emp + QStringLiteral("  ") + c.fone_emp, {32, 18, kWidth - 32, 4});
    band.addLabel(QStringLiteral("QRL_CNPJ"),
                  QStringLiteral("CNPJ:") + c.cnpj_emp + QStringLiteral("   Inscr. Estadual:") + c.ie_emp,
                  {32, 22, kWidth - 32, 4});
    band.addShape(QStringLiteral("QRS_TOPO"), report::ShapeKind::HorizontalLine, {0, 27, kWidth, 1});
}

// Title band: the title, the date, an optional part caption and the headings.
void titleBand(report::Report& r, const QuoteDocument* dated, const QString& parte,
               std::span<const report::Column> columns)
{
    // The height starts at 0 and is set once y is known. Title and part caption bring y to 8 + 6 =
    // 14, so the rule sits at 19 and the height is 21; with the caption alone, y is 6 and the
    // height 13.
    report::Band& title = r.addBand(report::BandType::Title, 0);
    qreal y = 0;
    // A null document leaves out title and date, as in the composite's second part.
    if (dated) {
        auto& t = title.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("O R Ç A M E N T O"), {0, 0, 120, 7});
        t.setBold(true);
        t.setFontSize(13);
        title.addLabel(QStringLiteral("QRL_T_DATA"), QStringLiteral("DATA:"), {140, 1, 14, 5}).setBold(true);
        title.addLabel(QStringLiteral("QRL_DATA"), dated->quote.head.data.toString(QStringLiteral("dd/MM/yyyy")),
                       {154, 1, 36, 5});
        y = 8;
    }
    if (!parte.isEmpty()) {
        title.addLabel(QStringLiteral("QRL_PARTE"), parte, {0, y, 60, 5}).setBold(true);
        y += 6;
    }
    report::addColumnHeadings(title, columns, y);
    title.addShape(QStringLiteral("QRS_TITULO"), report::ShapeKind::HorizontalLine, {0, y + 5, kWidth, 1});
    title.setHeight(y + 7);
    report::addColumnData(r.addBand(report::BandType::Detail, 5), columns);
}

// One caption and value pair; name is a shared suffix, so SUBTOTAL gives the elements
// QRL_T_SUBTOTAL and QRL_SUBTOTAL.
struct Line {
    const char* name;
    QString caption;
    QString value;
    bool bold = false;
};

qreal summaryLines(report::Band& band, qreal y, const std::vector<Line>& lines)
{
    for (const Line& l : lines) {
        band.addLabel(QStringLiteral("QRL_T_") + QLatin1String(l.name), l.caption, {100, y, 60, 5})
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto& v = band.addLabel(QStringLiteral("QRL_") + QLatin1String(l.name), l.value, {160, y, 30, 5});
        v.setAlignment(Qt::AlignRight | Qt::AlignTop);
        v.setBold(l.bold);
        y += 5;
    }
    return y;
}

// Blanks alone count as empty; any other text comes back as it was, untrimmed.
QString orNotDefined(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Não Definido") : text;
}

// Customer, delivery time, validity and observation.
qreal closingLines(report::Band& band, qreal y, const QuoteDocument& d, const QString& paraCaption,
                   const QString& prazoCaption)
{
    const QuoteHead& h = d.quote.head;
    const std::vector<std::pair<QString, QString>> rows = {
        {paraCaption, h.nomeCliente},
        {prazoCaption, orNotDefined(h.prazo)},
        {QStringLiteral("Orçamento Válido até:"), validityText(h.validade)},
    };
    // Matched to rows by index, so both need the same order and length: the loop counts rows and
    // would read past a shorter names.
    const char* names[] = {"CLIENTE", "PRAZO", "VALIDADE"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        band.addLabel(QStringLiteral("QRL_T_") + QLatin1String(names[i]), rows[i].first, {0, y, 50, 5}).setBold(true);
        band.addLabel(QStringLiteral("QRL_") + QLatin1String(names[i]), rows[i].second, {50, y, kWidth - 50, 5});
        y += 5;
    }
    // The heading appears even without an observation. The memo spans y + 6 to y + 11, and the
    // returned y + 12 leaves 1 mm below it.
    band.addLabel(QStringLiteral("QRL_T_OBS"), QStringLiteral("OBSERVAÇÃO"), {0, y + 1, 50, 5}).setBold(true);
    auto& memo = band.add<report::Memo>(QStringLiteral("QRMemo1"));
    memo.setGeometry({0, y + 6, kWidth, 5});
    memo.setLines(h.obs.split(QLatin1Char('\n')));
    return y + 12;
}

void signatureFooter(report::Report& r)
{
    // Rule and caption start at 190 / 2 - 40 = 55 and are 80 wide, which centres them.
    report::Band& footer = r.addBand(report::BandType::PageFooter, 14);
    footer.addShape(QStringLiteral("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {kWidth / 2 - 40, 6, 80, 1});
    footer
        .addLabel(QStringLiteral("QRL_ASSINATURA"), QStringLiteral("Responsável pelo Orçamento"),
                  {kWidth / 2 - 40, 8, 80, 5})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Only the total is bold; the others keep the default. Amounts are shown as given, with no check
// that they add up.
std::vector<Line> partTotals(double sub, double desc, double total)
{
    return {{"SUBTOTAL", QStringLiteral("SUB-TOTAL...:"), reais(sub)},
            {"DESCONTO", QStringLiteral("DESCONTO...:"), reais(desc)},
            {"TOTAL", QStringLiteral("TOTAL............:"), reais(total), true}};
}

// The flag must drive source and columns together, because the columns look up fields that only
// the matching source has.
std::unique_ptr<report::Report> singleReport(const QuoteDocument& d, bool produtos)
{
    auto r = newReport(produtos ? QStringLiteral("QRP_ORCA_PRODA4") : QStringLiteral("QRP_ORCA_PRODA4S"));
    r->setDataSource(produtos ? productLines(d) : serviceLines(d));
    report::Band& header = r->addBand(report::BandType::PageHeader, 30);
    companyBlock(header, d);
    titleBand(*r, &d, {},
              produtos ? std::span<const report::Column>(kProductColumns)
                       : std::span<const report::Column>(kServiceColumns));
    report::Band& summary = r->addBand(report::BandType::Summary, 0);
    // Three totals from 2 end at 17, the closing lines start at 19, their rows end at 34 and the
    // observation block at 46, which becomes the height.
    qreal y = produtos ? summaryLines(summary, 2, partTotals(d.subProd, d.descProd, d.totalProd))
                       : summaryLines(summary, 2, partTotals(d.subServ, d.descServ, d.totalServ));
    y = closingLines(summary, y + 2, d,
                     produtos ? QStringLiteral("ORÇAMENTO PARA..:") : QStringLiteral("ORÇAMENTO PARA...:"),
                     produtos ? QStringLiteral("PRAZO DE ENTREGA:") : QStringLiteral("PREZO DE ENTREGA..:"));
    summary.setHeight(y);
    signatureFooter(*r);
    return r;
}

} // namespace

std::unique_ptr<report::Report> productsQuoteReport(const QuoteDocument& d)
{
    return singleReport(d, true);
}

std::unique_ptr<report::Report> servicesQuoteReport(const QuoteDocument& d)
{
    return singleReport(d, false);
}

// The first part carries company block, title and date, the second the closing lines and
// signature, so together they read as one quote. The order of the vector is the print order.
std::vector<std::unique_ptr<report::Report>> compositeQuoteReports(const QuoteDocument& d)
{
    std::vector<std::unique_ptr<report::Report>> parts;
    auto first = newReport(QStringLiteral("QRP_ORCA_PRODSERV1"));
    first->setDataSource(productLines(d));
    companyBlock(first->addBand(report::BandType::PageHeader, 30), d);
    titleBand(*first, &d, QStringLiteral("PRODUTOS:"), kProductColumns);
    report::Band& s1 = first->addBand(report::BandType::Summary, 0);
    s1.setHeight(summaryLines(s1, 2, partTotals(d.subProd, d.descProd, d.totalProd)) + 2);
    parts.push_back(std::move(first));

    auto second = newReport(QStringLiteral("QRP_ORCA_PRODSERV2"));
    second->setDataSource(serviceLines(d));
    titleBand(*second, nullptr, QStringLiteral("SERVIÇOS:"), kServiceColumns);
    report::Band& s2 = second->addBand(report::BandType::Summary, 0);
    std::vector<Line> lines = partTotals(d.subServ, d.descServ, d.totalServ);
    // The grand total makes this a block of four lines, ending at 22; the closing lines then bring
    // the band to 51.
    lines.push_back(
        {"TOTALGERAL", QStringLiteral("TOTAL GERAL ( Produtos + Serviços )...:"), reais(d.totalGeral), true});
    qreal y = summaryLines(s2, 2, lines);
    y = closingLines(s2, y + 2, d, QStringLiteral("ORÇAMENTO PARA...:"), QStringLiteral("PRAZO DE ENTREGA:"));
    s2.setHeight(y);
    signatureFooter(*second);
    parts.push_back(std::move(second));
    return parts;
}

// Returns a reference to a static, so assigning to it replaces the preview for later calls. The
// default form receives the pages and is destroyed once the modal call returns.
std::function<void(report::PreparedReportPtr)>& compositePreviewer()
{
    static std::function<void(report::PreparedReportPtr)> show = [](report::PreparedReportPtr pages) {
        auto preview = std::make_unique<TForm_impressao_pers>();
        preview->setReport(std::move(pages));
        ui::showModal(preview.get());
    };
    return show;
}

void printQuote(const QuoteDocument& d)
{
    const QString& tipo = d.quote.head.tipo;
    if (tipo == kTipoProdutos) {
        registers::imprimirRelatorio(productsQuoteReport(d), QStringLiteral("Relatório de Orçamentos"));
        return;
    }
    // A type that matches neither constant is also printed as a services quote.
    if (tipo != kTipoProdutosServicos) {
        registers::imprimirRelatorio(servicesQuoteReport(d), QStringLiteral("Relatório de Orçamentos"));
        return;
    }
    auto parts = compositeQuoteReports(d);
    // These pointers only borrow; parts owns the reports and must outlive their layout.
    std::vector<report::Report*> raw;
    for (auto& p : parts)
        raw.push_back(p.get());
    report::PreparedReportPtr pages = report::prepareComposite(raw);
    // The composite takes its first part's print settings. Layout is done before the question, so
    // any answer but Yes discards the finished pages.
    pages->printSettings = parts.front()->printSettings();
    if (ui::message(QStringLiteral("ATENÇÃO...\r\r A impressão de Orçamento composto por Produto/Serviço será direta "
                                   "em Tela de pre-visualização Padrão, deseja iniciar a impressão?"),
                    shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        shell::tell(QStringLiteral("Processo de impressão do Orçamento foi Cancelado!"));
        return;
    }
    // A std::exception from the previewer ends as a warning, and printQuote returns normally.
    try {
        compositePreviewer()(std::move(pages));
    } catch (const std::exception&) {
        shell::warn(QStringLiteral("Falha na tentativa de Imprimir. Verifique se há impressora disponível!"));
    }
}

} // namespace sales::quotes
