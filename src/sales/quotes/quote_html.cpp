/*
 * Writes a quote as an HTML page and converts it to the bytes of an attachment. quoteHtml picks
 * the layout by the quote's type; head opens the page and a five-column table, one of the three
 * document functions fills and closes that table and adds totals and client data, and closing ends
 * the page. The functions share one Html, to which they append lines in reading order, so the
 * order of calls is the order of the page. Values are escaped where they enter the markup, while
 * labels already contain entities.
 */
#include "sales/quotes/quote_html.h"

#include "platform/base/format.h"
#include "shell/company_data.h"

#include <QStringList>

namespace sales::quotes {

namespace {

const QString kVerdana = QStringLiteral("Verdana, Arial, Helvetica, sans-serif");
const QString kArial = QStringLiteral("Arial, Helvetica, sans-serif");

// Meant for plain values only. A label such as "C&Oacute;DIGO" passed through here would have its
// ampersand escaped and show the entity's letters.
QString esc(const QString& value)
{
    return value.toHtmlEscaped();
}

// The text is expected to be HTML already and is not escaped here. It is inserted by the last
// arg(), so a "%1" inside a product name stays as typed instead of being taken for a placeholder.
QString font(int size, const QString& text, bool bold = false, const QString& face = kArial)
{
    const QString inner = bold ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    return QStringLiteral("<font face=\"%1\" size=\"%2\">%3</font>").arg(face).arg(size).arg(inner);
}

QString money(double v)
{
    return base::formatFloat(QStringLiteral("#,##0.00"), v);
}

QString reais(double v)
{
    return base::formatFloat(QStringLiteral("R$ #,##0.00"), v);
}

QString quantity(double v)
{
    return base::floatToStr(v);
}

// Each << adds one line of the file. It returns nothing, so calls cannot be chained.
struct Html {
    QStringList lines;
    void operator<<(const QString& line) { lines << line; }
};

// Leaves its table open on purpose: the item headings and rows continue in it, and the document
// function that follows must write the closing tag. The colspan of 5 matches the five item
// columns.
void head(Html& h, const QuoteDocument& d)
{
    const auto& c = shell::company();
    h << QStringLiteral("<html>");
    h << QStringLiteral("<head>");
    h << QStringLiteral("<title>QUIRANOVA - Sistema Comercial</title>");
    // The charset must agree with latin1WithEntities, which produces the bytes; changing one
    // without the other would garble accented letters.
    h << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
    h << QStringLiteral("</head>");
    h << QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">");
    h << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">");
    h << QStringLiteral("<tr><td colspan=\"5\" height=\"119\"><div align=\"center\">");
    h << font(4, esc(d.empresa), true, kVerdana) + QStringLiteral("<br>");
    h << font(1, QStringLiteral("(") + esc(c.razao_emp) + QStringLiteral(")"), true) + QStringLiteral("<br>");
    h << font(1, esc(c.end_emp)) + QStringLiteral("<br>");
    h << font(1, esc(c.bairro_emp) + QStringLiteral("  ") + esc(c.cidade_uf_emp)) + QStringLiteral("<br>");
    h << font(1, esc(c.cep_emp) + QStringLiteral("  ") + esc(c.fone_emp)) + QStringLiteral("<br>");
    h << font(1, QStringLiteral("CNPJ: ") + esc(c.cnpj_emp) + QStringLiteral(" Inscr. Estadual: ") + esc(c.ie_emp));
    h << QStringLiteral("</div></td></tr>");
    h << QStringLiteral("<tr><td colspan=\"5\"><div align=\"center\">")
            + font(3, QStringLiteral("O R &Ccedil; A M E N T O"), true) + QStringLiteral("</div></td></tr>");
}

struct Col {
    QString title;
    int width;
};

// Writes one title row; the widths are percentages, so a width of 9 becomes width="9%".
// centreQuantity affects only index 2, the third column, to match the centred quantities of
// productRows. Titles are HTML and go in unescaped.
void headings(Html& h, const std::vector<Col>& cols, bool centreQuantity)
{
    h << QStringLiteral("<tr>");
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const bool centre = centreQuantity && i == 2;
        h << QStringLiteral("<td width=\"%1%\"%2>")
                    .arg(cols[i].width)
                    .arg(centre ? QStringLiteral(" align=\"center\"") : QString())
                + font(1, cols[i].title, true) + QStringLiteral("</td>");
    }
    h << QStringLiteral("</tr>");
}

// The value goes in as HTML, so free text must pass through esc before it gets here; formatted
// numbers are passed directly. Without an alignment the attribute is left out.
void cell(Html& h, const QString& value, const QString& align = {})
{
    h << QStringLiteral("<td%1>").arg(align.isEmpty() ? QString()
                                                      : QStringLiteral(" align=\"") + align + QStringLiteral("\""))
            + font(1, value) + QStringLiteral("</td>");
}

// Writes five cells per product, in the order of the headings. The line total is calculated here,
// so 3 at 2.50 gives 7.50, whereas serviceRows prints the total stored with the service.
void productRows(Html& h, const QuoteDocument& d)
{
    for (const QuoteProduct& p : d.quote.produtos) {
        h << QStringLiteral("<tr>");
        cell(h, base::formatFloat(QStringLiteral("#00000"), double(p.produto)));
        cell(h, esc(p.nome));
        cell(h, quantity(p.qt), QStringLiteral("center"));
        cell(h, money(p.preco), QStringLiteral("right"));
        cell(h, money(p.qt * p.preco), QStringLiteral("right"));
        h << QStringLiteral("</tr>");
    }
}

void serviceRows(Html& h, const QuoteDocument& d)
{
    for (const QuoteService& s : d.quote.servicos) {
        h << QStringLiteral("<tr>");
        cell(h, base::formatFloat(QStringLiteral("#0000"), double(s.servico)));
        cell(h, esc(s.descricao));
        cell(h, quantity(s.qt), QStringLiteral("right"));
        cell(h, money(s.valor), QStringLiteral("right"));
        cell(h, money(s.total), QStringLiteral("right"));
        h << QStringLiteral("</tr>");
    }
}

// A borderless table of totals: labels right-aligned in a wide cell.
void totals(Html& h, const std::vector<std::pair<QString, QString>>& rows, int boldLast)
{
    h << QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"1\">");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only the last row can be bold: with three rows that is i = 2, as 2 + 1 equals the size.
        // Adding to i rather than subtracting from the unsigned size also holds for an empty list.
        const bool bold = boldLast && i + 1 == rows.size();
        h << QStringLiteral("<tr><td width=\"85%\" align=\"right\">") + font(1, rows[i].first, bold)
                + QStringLiteral("</td><td width=\"15%\" align=\"right\">") + font(1, rows[i].second, bold)
                + QStringLiteral("</td></tr>");
    }
    h << QStringLiteral("</table>");
}

// Shared by the layouts that contain products; servicesDocument writes the same details inside its
// own narrower tables. The labels carry entities, so only the values are escaped.
void closingParagraphs(Html& h, const QuoteDocument& d)
{
    const QuoteHead& q = d.quote.head;
    h << QStringLiteral("<p>") + font(1, QStringLiteral("OR&Ccedil;AMENTO PARA: ") + esc(q.nomeCliente))
            + QStringLiteral("</p>");
    h << QStringLiteral("<p>") + font(1, QStringLiteral("PRAZO DE ENTREGA: ") + esc(q.prazo)) + QStringLiteral("</p>");
    h << QStringLiteral("<p>") + font(1, QStringLiteral("VALIDADE: ") + esc(validityText(q.validade)))
            + QStringLiteral("</p>");
    h << QStringLiteral("<p>") + font(1, QStringLiteral("OBSERVA&Ccedil;&Atilde;O: ") + esc(q.obs))
            + QStringLiteral("</p>");
}

// Used by both layouts that list services. The order must match the cells of serviceRows, and the
// widths add up to 100.
const std::vector<Col> kServiceCols = {{QStringLiteral("C&Oacute;DIGO"), 10},
                                       {QStringLiteral("DESCRI&Ccedil;&Atilde;O DO SERVI&Ccedil;O"), 60},
                                       {QStringLiteral("QUANT"), 8},
                                       {QStringLiteral("VALOR"), 10},
                                       {QStringLiteral("TOTAL"), 12}};

// Amounts appear without a currency sign here, while the other two layouts use R$ in their totals.
// The last line prints totalGeral, not totalProd, so the caller must have filled it for a
// products-only quote as well.
void productsDocument(Html& h, const QuoteDocument& d)
{
    headings(h,
             {{QStringLiteral("C&Oacute;DIGO"), 9},
              {QStringLiteral("PRODUTO"), 55},
              {QStringLiteral("QUAT"), 5},
              {QStringLiteral("VALOR"), 15},
              {QStringLiteral("TOTAL"), 16}},
             true);
    productRows(h, d);
    h << QStringLiteral("</table>");
    totals(h,
           {{QStringLiteral("Sub-Total..........:"), money(d.subProd)},
            {QStringLiteral("Desconto..........:"), money(d.descProd)},
            {QStringLiteral("Total Geral........:"), money(d.totalGeral)}},
           true);
    closingParagraphs(h, d);
}

void servicesDocument(Html& h, const QuoteDocument& d)
{
    // The frame's table was opened at 100%: the services table stands apart, centred.
    h << QStringLiteral("</table>");
    h << QStringLiteral("<table width=\"69%\" align=\"center\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">");
    headings(h, kServiceCols, false);
    serviceRows(h, d);
    h << QStringLiteral("</table>");
    // These totals are written out here instead of through totals(), which fixes the width at
    // 100%; this table has to line up with the 69% one above. The last line takes totalServ, not
    // totalGeral.
    const QuoteHead& q = d.quote.head;
    h << QStringLiteral("<table width=\"69%\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"1\">");
    for (const auto& [label, value] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("Sub-Total.........:"), reais(d.subServ)},
                                                  {QStringLiteral("Desconto..........:"), reais(d.descServ)},
                                                  {QStringLiteral("Total Geral........:"), reais(d.totalServ)}})
        h << QStringLiteral("<tr><td width=\"85%\" align=\"right\">") + font(1, label)
                + QStringLiteral("</td><td width=\"15%\" align=\"right\">") + font(1, value)
                + QStringLiteral("</td></tr>");
    // Goes into the table of totals, hence a colspan of 2. The <br> tags stay outside esc so that
    // they remain line breaks.
    h << QStringLiteral("<tr><td colspan=\"2\">")
            + font(1,
                   QStringLiteral("OR&Ccedil;AMENTO PARA: ") + esc(q.nomeCliente)
                       + QStringLiteral("<br>PRAZO DE ENTREGA: ") + esc(q.prazo) + QStringLiteral("<br>VALIDADE: ")
                       + esc(validityText(q.validade)))
            + QStringLiteral("</td></tr>");
    h << QStringLiteral("</table>");
    h << QStringLiteral("<table width=\"69%\" align=\"center\" border=\"0\"><tr><td width=\"12%\">")
            + font(1, QStringLiteral("OBSERVA&Ccedil;&Atilde;O:")) + QStringLiteral("</td><td width=\"88%\">")
            + font(1, esc(q.obs)) + QStringLiteral("</td></tr></table>");
}

// The products go into the table opened by head, which is closed before their totals; the services
// then need a bordered table of their own. Each part has its subtotal, discount and total, and
// totalGeral appears once, as the bold last row of the second block.
void bothDocument(Html& h, const QuoteDocument& d)
{
    h << QStringLiteral("<tr><td colspan=\"5\">") + font(1, QStringLiteral("PRODUTOS:"), true)
            + QStringLiteral("</td></tr>");
    headings(h,
             {{QStringLiteral("C&Oacute;DIGO"), 10},
              {QStringLiteral("PRODUTO"), 60},
              {QStringLiteral("QUAT"), 8},
              {QStringLiteral("VALOR"), 10},
              {QStringLiteral("TOTAL"), 12}},
             true);
    productRows(h, d);
    h << QStringLiteral("</table>");
    totals(h,
           {{QStringLiteral("Sub-Total..........:"), reais(d.subProd)},
            {QStringLiteral("Desconto..........:"), reais(d.descProd)},
            {QStringLiteral("Total.................:"), reais(d.totalProd)}},
           false);
    h << QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">");
    h << QStringLiteral("<tr><td colspan=\"5\">") + font(1, QStringLiteral("SERVI&Ccedil;OS:"), true)
            + QStringLiteral("</td></tr>");
    headings(h, kServiceCols, false);
    serviceRows(h, d);
    h << QStringLiteral("</table>");
    totals(h,
           {{QStringLiteral("Sub-Total..........:"), reais(d.subServ)},
            {QStringLiteral("Desconto..........:"), reais(d.descServ)},
            {QStringLiteral("Total................:"), reais(d.totalServ)},
            {QStringLiteral("TOTAL GERAL ( Produtos + Servi&ccedil;os ) ==&gt;"), reais(d.totalGeral)}},
           true);
    closingParagraphs(h, d);
}

// Ends the body and html elements that head opened, so it has to come last.
void closing(Html& h, const QuoteDocument& d)
{
    h << QStringLiteral("<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>");
    h << QStringLiteral("<p align=\"center\">") + font(2, esc(d.emitidoPor)) + QStringLiteral("<br>")
            + font(1, esc(d.cargo), true) + QStringLiteral("</p>");
    h << QStringLiteral("</body>");
    h << QStringLiteral("</html>");
}

} // namespace

// An absent or impossible date is not valid in Qt and gives the fixed text. The month is "MM"
// because "mm" means minutes in Qt formats; 5 March 2024 gives 05/03/24.
QString validityText(const QDate& validade)
{
    return validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("Não Definido");
}

// An unknown type returns an empty text before anything is written, and sendQuote relies on that
// to report NoType. Lines are joined with CRLF, and the last one ends with it too.
QString quoteHtml(const QuoteDocument& d)
{
    const QString& tipo = d.quote.head.tipo;
    Html h;
    if (tipo == kTipoProdutos) {
        head(h, d);
        productsDocument(h, d);
    } else if (tipo == kTipoServicos) {
        head(h, d);
        servicesDocument(h, d);
    } else if (tipo == kTipoProdutosServicos) {
        head(h, d);
        bothDocument(h, d);
    } else {
        return {};
    }
    closing(h, d);
    return h.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Works on the finished page and leaves markup characters such as < and & alone; escaping must be
// done by then.
QByteArray latin1WithEntities(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        // A character beyond U+FFFF takes two QChars. They are joined into one code point and the
        // second is skipped, so U+1F600 becomes the single entity &#128512; and not two halves.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        // The first 256 Unicode code points equal ISO-8859-1, so ç (U+00E7) is written as the byte
        // E7, while € (U+20AC) becomes &#8364;.
        if (c < 0x100)
            out.append(char(c));
        else
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return out;
}

} // namespace sales::quotes
