/*
 * Builds the printable receipt form of one sale, for an A5 or an A4 sheet, and returns it to the
 * caller unprinted. The items become rows of a memory source, which the detail band reads by field
 * name; the rest goes as ready text into the header, title, summary and, on A5, footer bands.
 * Positions are millimetres worked out from the usable width, and the column titles and item rows
 * share one set of edges. The kind of sale, compared as text, decides captions, numbers and
 * visible rows, while the form and means of payment decide the paid row.
 */
#include "sales/receipt_report.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/report/band.h"
#include "platform/report/elements.h"
#include "platform/report/memory_source.h"
#include "platform/report/report.h"

#include <QDir>

namespace sales::receipt {

namespace {

// Returns the element that addLabel made, not a copy, so a caller can go on to set bold, a caption
// or visibility on it. The name is read as Latin-1, which suits the plain ASCII names passed here.
report::Label& label(report::Band& band, const char* name, const QString& caption, const QRectF& mm,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    report::Label& l = band.addLabel(QString::fromLatin1(name), caption, mm);
    l.setAlignment(align);
    return l;
}

} // namespace

// The caller owns the returned report. Several labels are placed first and changed later through
// the references kept here, as with the column titles of a services sale and the paid row, so
// those changes must stay after the labels are made.
std::unique_ptr<report::Report> receiptReport(const ReceiptData& d, Sheet sheet, const QString& programFolder)
{
    const bool a4 = sheet == Sheet::A4;
    auto r =
        std::make_unique<report::Report>(a4 ? QStringLiteral("QRP_COMPROVANTE2") : QStringLiteral("QRP_COMPROVANTE"));
    r->page().setPaper(a4 ? report::Paper::A4 : report::Paper::A5);
    if (a4)
        r->page().setMargins(6.8, 10, 10, 10);
    else
        r->page().setMargins(10, 10, 10, 10);
    // Usable width: A4 is 210 mm wide and loses 6.8 + 10 to the side margins, leaving 193.2; A5 is
    // 148 and loses 10 + 10, leaving 128. A changed side margin needs this number changed with it.
    const qreal w = a4 ? 193.2 : 128;
    const auto right = Qt::AlignRight | Qt::AlignTop;
    const auto centre = Qt::AlignHCenter | Qt::AlignTop;
    const bool produtos = d.tipoVenda == QLatin1String("Produtos");
    const bool prodServ = d.tipoVenda == QLatin1String("Prod/Serv");
    // The accented kinds need QStringLiteral: QLatin1String would read the two UTF-8 bytes of "ç"
    // as two characters and never match. "Serviços" and "Serviço" are two different kinds below.
    const bool servicos = d.tipoVenda == QStringLiteral("Serviços");
    const bool servico = d.tipoVenda == QStringLiteral("Serviço");
    // emTroca counts only for a product sale that is not a pdv one; the kinds with a service order
    // look at ordemEmTroca instead.
    const bool trocaBalcao = produtos && !d.pdv && d.emTroca;

    // Cells meet fields by position, so addRow below must keep this order: l.qt is third and lands
    // in QT_VD. The detail band looks the fields up by these same names.
    auto items = std::make_shared<report::MemorySource>(
        QStringList{QStringLiteral("CODPROD_VD"), QStringLiteral("NOMEPROD_VD"), QStringLiteral("QT_VD"),
                    QStringLiteral("UND_PROD"), QStringLiteral("VLR_VD"), QStringLiteral("TOTAL_VD")});
    for (const Line& l : d.itens)
        items->addRow({l.produto, l.descricao, l.qt, l.und, l.valor, l.total});
    r->setDataSource(items);

    // Page header: company and order.
    report::Band& header = r->addBand(report::BandType::PageHeader, 30);
    auto& logo = header.add<report::ImageElement>(QStringLiteral("QR_IMG_LOGO_EMPRESA"));
    logo.setGeometry({0, 0, 24, 20});
    logo.setFit(report::ImageFit::KeepAspect);
    logo.loadFile(QDir(programFolder).filePath(QStringLiteral("DADOS/LOGO_EMPRESA.BMP")));
    // The company lines start at 26: the 24 mm of the logo and a gap of 2. On A5 that leaves them
    // 102 mm.
    label(header, "QRL_NOMEEMPRESA", d.empresa, {26, 0, w - 26, 6}).setBold(true);
    label(header, "QRL_END_EMPRESA", d.endereco, {26, 6, w - 26, 5});
    label(header, "QRL_BAIRRO_CID_EMPRESA", d.bairro + QStringLiteral("  ") + d.cidadeUf, {26, 11, w - 26, 5});
    label(header, "QRL_CEP_FONE_EMPRESA", d.cep + QStringLiteral("  ") + d.fone, {26, 16, w - 26, 5});
    // Caption and number are chosen separately by the kind of sale; these two values stand for the
    // kinds that none of the cases below picks out.
    QString numPedido = QStringLiteral("PEDIDO VENDA Nº");
    QString numero = QString::number(d.pedido);
    if (trocaBalcao)
        numPedido = QStringLiteral("PEDIDO(TROCA) Nº ");
    else if (servicos)
        numPedido = d.ordemEmTroca ? QStringLiteral("SERVIÇO(TROCA) Nº ") : QStringLiteral("ORDEM DE SERVIÇO Nº ");
    else if (prodServ)
        numPedido =
            d.ordemEmTroca ? QStringLiteral("ORDEM SERVIÇO (TROCA) Nº ") : QStringLiteral("ORDEM DE SERVIÇO Nº ");
    // "Prod/Serv" pads the order number to five digits: " 42 " is trimmed and prints as 00042, and
    // text that is no number prints as 00000. "Serviço" prints the order text as it is, and the
    // other kinds keep the sale's number.
    if (servico)
        numero = d.ordem;
    else if (prodServ)
        numero = QStringLiteral("%1").arg(d.ordem.trimmed().toLongLong(), 5, 10, QLatin1Char('0'));
    label(header, "QRL_NUMPEDIDO", numPedido, {0, 23, 50, 5}, right).setBold(true);
    label(header, "QRL_PEDIDO", numero, {51, 23, 20, 5});
    // A "Prod/Serv" receipt carries two numbers: the service order in the main box and the sale's
    // own number in this second pair, which is switched off for the other kinds.
    label(header, "QRL_NUMPEDVENDA", QStringLiteral("Ped. Venda:"), {71, 23, 20, 5}).setEnabled(prodServ);
    label(header, "QRL_PEDIDO2", prodServ ? QString::number(d.pedido) : QString(), {91, 23, 15, 5})
        .setEnabled(prodServ);
    header
        .addSystemData(QStringLiteral("QRS_DATA"), report::SystemDataKind::Date, {w - 35, 23, 35, 5},
                       QStringLiteral("Data: "))
        .setAlignment(right);

    // Title: customer, people and column titles.
    // A5: the salesperson and the operator each on a row of their own; side
    // by side half a row cut names of twenty-odd letters.
    const qreal listTop = a4 ? 29 : 19;
    report::Band& title = r->addBand(report::BandType::Title, listTop + 6);
    label(title, "QRL_CLIENTE", QStringLiteral("CLIENTE:"), {0, 0, 20, 5}).setBold(true);
    // Padded to five digits, so customer 42 prints as 00042; a longer code prints whole.
    label(title, "QRL_CODCLI", QStringLiteral("%1").arg(d.cliente, 5, 10, QLatin1Char('0')), {21, 0, 14, 5});
    // clienteAvulso wins even over a registered name, then come nomeCli and nomeDigitado. With all
    // three empty the payment decides the wording, so the line is never blank.
    QString nome;
    if (!d.nomeCli.isEmpty() && d.clienteAvulso.isEmpty())
        nome = d.nomeCli;
    else if (!d.clienteAvulso.isEmpty())
        nome = d.clienteAvulso;
    else if (!d.nomeDigitado.isEmpty())
        nome = d.nomeDigitado;
    else
        nome = d.formaPagto == QLatin1String("Dinheiro") ? QStringLiteral("Venda à Vista")
                                                         : QStringLiteral("Não Informado");
    label(title, "QRL_NOMECLI", nome, {36, 0, w - 36, 5});
    qreal top = 5;
    if (a4) {
        // Only A4 has room for the customer's address here; its three rows push the people down
        // from 5 to 20.
        label(title, "QRL_END1", d.entregaEnd, {0, 5, w, 5});
        label(title, "QRL_END2", d.entregaBairro + QStringLiteral("  ") + d.entregaCidade, {0, 10, w, 5});
        label(title, "QRL_END3", d.entregaContato, {0, 15, w, 5});
        top = 20;
    }
    // On A4 the two share one row, 96.6 mm each. On A5 each has the full 128, at 6 and at 11, so
    // the second ends at 16, clear of the column titles at 19.
    const qreal pessoa = a4 ? w / 2 : w; // room of each of the two
    const qreal operX = a4 ? w / 2 : 0;
    const qreal operY = a4 ? top + 1 : top + 6;
    label(title, "QRL_VEND_T", QStringLiteral("VENDEDOR:"), {0, top + 1, 22, 5}).setBold(true);
    label(title, "QRL_VENDEDOR", QString::number(d.vendedor) + QStringLiteral(" - ") + d.nomeVendedor,
          {22, top + 1, pessoa - 22, 5});
    label(title, "QRL_OPER_T", QStringLiteral("OPERADOR:"), {operX, operY, 22, 5}).setBold(true);
    // A reprint shows the operator's number alone, without the hyphen and the name.
    label(title, "QRL_OPERADOR",
          QString::number(d.operador) + (d.reimpressao ? QString() : QLatin1Char('-') + d.nomeOperador),
          {operX + 22, operY, pessoa - 22, 5});
    // Columns: code, description, quantity, unit, price, total.
    // The description takes what the code and figures leave: on A5 a name of
    // about 34 characters still fits.
    const qreal cod = a4 ? 17 : 12; // room for the bold "CÓDIGO" title on A4, "CÓD." on A5
    // Left edges, the figures counted back from the right margin. On A5 they are 0, 13, 61, 74, 84
    // and 106, with widths of 12, 47, 12, 10, 21 and 22, so the last column ends exactly at 128.
    // Widening one column means moving its neighbours in both arrays.
    const qreal c[] = {0, cod + 1, w - 67, w - 54, w - 44, w - 22};
    const qreal cw[] = {cod, w - 69 - cod, 12, 10, 21, 22};
    auto& codigo =
        label(title, "QRL_CODIGO", a4 ? QStringLiteral("CÓDIGO") : QStringLiteral("CÓD."), {c[0], listTop, cw[0], 5});
    codigo.setBold(true);
    auto& descricao = label(title, "QRL_DESCRICAO", QStringLiteral("DESCRIÇÃO"), {c[1], listTop, cw[1], 5});
    descricao.setBold(true);
    auto& quant = label(title, "QRL_QUANT", QStringLiteral("QTE"), {c[2], listTop, cw[2], 5}, centre);
    quant.setBold(true);
    auto& und = label(title, "QRL_UND", QStringLiteral("UND"), {c[3], listTop, cw[3], 5}, centre);
    und.setBold(true);
    auto& valorTitulo = label(title, "QRL_VALOR", QStringLiteral("VALOR"), {c[4], listTop, cw[4], 5}, right);
    valorTitulo.setBold(true);
    auto& totalTitulo = label(title, "QRL_TOTAL", QStringLiteral("TOTAL"), {c[5], listTop, cw[5], 5}, right);
    totalTitulo.setBold(true);
    if (servicos) {
        // One line in place of the column titles: the services and their amount.
        codigo.setCaption(QStringLiteral("Realização de Serviços.....................................................:"
                                         "  Valor R$ ")
                          + base::floatToStr(d.total));
        codigo.setGeometry({c[0], listTop, w, 5});
        codigo.setFontSize(9);
        // The unit title too: the caption line runs across it.
        for (report::Label* hidden : {&descricao, &quant, &und, &valorTitulo, &totalTitulo})
            hidden->setEnabled(false);
    }

    report::Band& detail = r->addBand(report::BandType::Detail, 5);
    // The item cells take their edges and widths from the title's arrays, which keeps each figure
    // under its heading.
    detail.addDataText(QStringLiteral("QRD_CODIGO"), QStringLiteral("CODPROD_VD"), {c[0], 0, cw[0], 5});
    // A long name wraps and the row grows: nothing of it is cut.
    auto& nomeItem =
        detail.addDataText(QStringLiteral("QRD_DESCRICAO"), QStringLiteral("NOMEPROD_VD"), {c[1], 0, cw[1], 5});
    nomeItem.setWordWrap(true);
    nomeItem.setStretch(true);
    auto& quantItem = detail.addDataText(QStringLiteral("QRD_QUANT"), QStringLiteral("QT_VD"), {c[2], 0, cw[2], 5});
    quantItem.setAlignment(centre);
    quantItem.setMask(QStringLiteral("0.###")); // decimals only when it has them, with the decimal comma
    detail.addDataText(QStringLiteral("QRD_UND"), QStringLiteral("UND_PROD"), {c[3], 0, cw[3], 5}).setAlignment(centre);
    auto& valor = detail.addDataText(QStringLiteral("QRD_VALOR"), QStringLiteral("VLR_VD"), {c[4], 0, cw[4], 5});
    valor.setAlignment(right);
    // Unlike the quantity, an amount keeps its two decimals even when they are zero.
    valor.setMask(QStringLiteral("#,##0.00"));
    auto& total = detail.addDataText(QStringLiteral("QRD_TOTAL"), QStringLiteral("TOTAL_VD"), {c[5], 0, cw[5], 5});
    total.setAlignment(right);
    total.setMask(QStringLiteral("#,##0.00"));

    // Summary: payment parts left, totals right (no services row for a product sale).
    report::Band& summary = r->addBand(report::BandType::Summary, a4 ? 76 : 28);
    // The left pair ends at 54 and the right pair begins at w - 62, which is 66 on A5, so the two
    // columns stay apart on the narrow sheet.
    const qreal lx = 0, vx = 32, rx = w - 62, rv = w - 24;
    // Row n starts at 2 + 5n: row 4, the lowest one a total can take, starts at 22 and ends at 27,
    // within the 28 mm of the A5 band. One more row would need a taller band.
    auto row = [&](int n) { return 2.0 + n * 5; };
    label(summary, "QL_TOTALENT", QStringLiteral("ENTRADA...........:"), {lx, row(0), 32, 5});
    label(summary, "QRL_ENT", base::money(d.vlrEntrada), {vx, row(0), 22, 5}, right);
    label(summary, "QL_TOTALCRED", QStringLiteral("NO CREDIÁRIO..:"), {lx, row(1), 32, 5});
    label(summary, "QRL_CRED", base::money(d.vlrCrediario), {vx, row(1), 22, 5}, right);
    label(summary, "QL_TOTALCART", QStringLiteral("NO CARTÃO......:"), {lx, row(2), 32, 5});
    label(summary, "QRL_CART", base::money(d.vlrCartao), {vx, row(2), 22, 5}, right);
    label(summary, "QL_TOTALCHEQ", QStringLiteral("NO CHEQUE......:"), {lx, row(3), 32, 5});
    label(summary, "QRL_CHEQ", base::money(d.vlrCheque), {vx, row(3), 22, 5}, right);
    // A product sale has no services row: the right column closes up.
    const int s = produtos ? 0 : 1;
    label(summary, "QRL_SUBTOTAL", QStringLiteral("SUB-TOTAL.......:"), {rx, row(0), 38, 5});
    label(summary, "QRL_SUBT", base::money(d.subTotal), {rv, row(0), 24, 5}, right);
    // Must be off for a product sale, because the discount then moves up into this same row.
    label(summary, "QRL_SERVICOS", QStringLiteral("SERVIÇO............:"), {rx, row(1), 38, 5}).setEnabled(!produtos);
    label(summary, "QRL_SERV", produtos ? QStringLiteral("0,00") : base::money(d.subServicos), {rv, row(1), 24, 5},
          right)
        .setEnabled(!produtos);
    label(summary, "QRL_DESCONTO", QStringLiteral("DESCONTO........:"), {rx, row(1 + s), 38, 5});
    label(summary, "QRL_DESC", base::money(d.desconto), {rv, row(1 + s), 24, 5}, right);
    label(summary, "QRL_TOTALGERAL",
          trocaBalcao || (prodServ && d.ordemEmTroca) ? QStringLiteral("TOTAL APÓS TROCA:")
                                                      : QStringLiteral("TOTAL GERAL...:"),
          {rx, row(2 + s), 38, 5})
        .setBold(true);
    label(summary, "QRL_TOTALG", base::money(d.total), {rv, row(2 + s), 24, 5}, right).setBold(true);
    auto& pagoRot = label(summary, "QRL_PAGO_ROT", QStringLiteral("VLR. PAGO.........:"), {rx, row(3 + s), 38, 5});
    auto& pago = label(summary, "QRL_PAGO", base::money(d.total), {rv, row(3 + s), 24, 5}, right);
    // The paid row stays on only for "A VISTA" in "Dinheiro". This test has to come before the two
    // cases below, which switch the row on again under a caption of their own.
    if (d.formPg != QLatin1String("A VISTA") || d.meioPagto != QLatin1String("Dinheiro")) {
        pagoRot.setEnabled(false);
        pago.setEnabled(false);
    }
    if (d.meioPagto == QLatin1String("Cred-Rotativo")) {
        pagoRot.setEnabled(true);
        pago.setEnabled(true);
        pagoRot.setCaption(QStringLiteral("ROTATIVO........:"));
        // The part left after the down payment: a total of 100 with an entradaVenda of 30 shows
        // 70.
        pago.setCaption(base::formatFloat(QStringLiteral("R$ #,##0.00"), d.total - d.entradaVenda));
    } else if (d.meioPagto == QLatin1String("Vale Compra")) {
        pagoRot.setEnabled(true);
        pago.setEnabled(true);
        pagoRot.setCaption(QStringLiteral("VALE COMPRA..:"));
        pago.setCaption(base::formatFloat(QStringLiteral("R$ #,##0.00"), d.total));
    }

    // Delivery, signature and the closing message: A5 on the page footer,
    // A4 at the end of the summary.
    report::Band& end = a4 ? summary : r->addBand(report::BandType::PageFooter, 44);
    // Top of the closing block. On A4 it is 27 + 2 = 29, below the totals, and the message ends at
    // 29 + 42 = 71 of the band's 76; on A5 it is 0 and the message ends at 42 of the footer's 44.
    const qreal e = a4 ? row(5) + 2 : 0;
    auto& entregar = label(end, "QRL_ENTREGA", QStringLiteral("ENTREGAR:"), {0, e, 30, 5});
    entregar.setBold(true);
    // This is a copy of the label's font, so the underline takes effect only through setFont.
    auto font = entregar.font();
    font.underline = true;
    entregar.setFont(font);
    auto& memoEntrega = end.add<report::Memo>(QStringLiteral("QRMemo_entrega"));
    memoEntrega.setGeometry({0, e + 5, w, 16});
    // The height is fixed because the acknowledgement line starts right where these 16 mm end; a
    // memo that grew would run into it.
    memoEntrega.setStretch(false);
    // A typed delivery address replaces the customer's. Without one, A4 gives the four parts a
    // line each, while A5 joins district and city to make three. When delivery is not printed the
    // memo stays empty and its heading is off, but the signature and the message still appear.
    if (d.imprimirEntrega && d.tipoVenda != QStringLiteral("Serviços")) {
        if (!d.endEntrega.trimmed().isEmpty())
            memoEntrega.setLines(d.endEntrega.split(QLatin1Char('\n')));
        else if (a4)
            memoEntrega.setLines({d.entregaEnd, d.entregaBairro, d.entregaCidade, d.entregaContato});
        else
            memoEntrega.setLines(
                {d.entregaEnd, d.entregaBairro + QStringLiteral("   ") + d.entregaCidade, d.entregaContato});
    } else {
        entregar.setEnabled(false);
    }
    label(end, "QRL_CIENTE", QStringLiteral("Ciente pela transação comercial,"), {0, e + 21, w / 2, 5});
    end.addShape(QStringLiteral("QRS_ASSINATURA"), report::ShapeKind::HorizontalLine, {w / 2, e + 25, w / 2, 1});
    label(end, "QRL_ASSINATURA", QStringLiteral("Assinatura Cliente"), {w / 2, e + 26, w / 2, 5}, centre);
    auto& mensagem = end.add<report::Memo>(QStringLiteral("QRMemo1"));
    mensagem.setGeometry({0, e + 32, w, 10});
    mensagem.setStretch(false);
    mensagem.setAlignment(centre);
    // Each line break in the message starts a new line of the memo; an empty message gives one
    // empty line.
    mensagem.setLines(d.mensagem.split(QLatin1Char('\n')));
    return r;
}

} // namespace sales::receipt
