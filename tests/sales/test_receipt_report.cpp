/*
 * Builds receipts from one sample sale, on A5 and A4, and checks which texts come out, in what
 * order, and whether the names fit. sale() gives a cash sale, and the tests change the fields that
 * turn it into a credit sale or a service order. textsOf() lays the data out through
 * receiptReport() and prepare() and flattens the pages into one list, which is then searched or
 * compared whole. Two tests take another way: one prints through printSheet() to a spool folder,
 * the other looks at the text boxes of the prepared page. The spool folder is a shared setting, so
 * it is put back after printing.
 */
#include "platform/report/prepared_report.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "sales/receipt_print.h"
#include "sales/receipt_report.h"
#include "platform/report/text_metrics.h"
#include "support/report_ink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace sales::receipt;

namespace {

// A cash sale with delivery and no customer. The one item comes to 2 x 10 = 20 while the totals
// say 1020: the form prints the totals it is given and does not add up the items. A total above a
// thousand also brings out the thousands point, as in 1.020,00. The district, city and contact
// already hold their captions, so the form adds none.
ReceiptData sale()
{
    ReceiptData d;
    d.empresa = QStringLiteral("PAPELARIA AURORA");
    d.endereco = QStringLiteral("RUA DAS FLORES, 100");
    d.bairro = QStringLiteral("CENTRO");
    d.cidadeUf = QStringLiteral("SAO PAULO/SP");
    d.cep = QStringLiteral("01000-000");
    d.fone = QStringLiteral("1133334444");
    d.data = QDate(2025, 3, 10);
    d.pedido = 12;
    d.vendedor = 4;
    d.nomeVendedor = QStringLiteral("CARLOS");
    d.operador = 3;
    d.nomeOperador = QStringLiteral("ANA");
    d.formaPagto = QStringLiteral("Dinheiro");
    d.formPg = QStringLiteral("A VISTA");
    d.meioPagto = QStringLiteral("Dinheiro");
    d.itens = {{1, QStringLiteral("CADERNO"), 2, QStringLiteral("UN"), 10, 20}};
    d.subTotal = 1020;
    d.total = 1020;
    d.vlrEntrada = 0;
    d.imprimirEntrega = true;
    d.entregaEnd = QStringLiteral("RUA B, 5");
    d.entregaBairro = QStringLiteral("Bairro: VILA");
    d.entregaCidade = QStringLiteral("Cidade: SANTOS-SP");
    d.entregaContato = QStringLiteral("Contato: 1399");
    d.mensagem = QStringLiteral("VOLTE SEMPRE");
    return d;
}

// Gives the texts in the order the prepared pages hold them, page after page, with pages counted
// from 1. A memo of several lines stays one entry with line breaks inside, which matters when
// searching the list.
QStringList textsOf(const ReceiptData& d, Sheet sheet)
{
    auto form = receiptReport(d, sheet, QDir::tempPath());
    auto prepared = form->prepare();
    QStringList all;
    for (int p = 1; p <= prepared->pageCount(); ++p)
        all << prepared->page(p).texts();
    return all;
}

} // namespace

TEST(ReceiptReport, A5AndA4CarryTheSaleTexts)
{
    for (Sheet sheet : {Sheet::A5, Sheet::A4}) {
        const QStringList t = textsOf(sale(), sheet);
        const bool a4 = sheet == Sheet::A4;
        // contains() on a string list matches whole entries, so "12" must be a text of its own and
        // is not found inside a longer one. The 00000 is the customer's number, padded to five
        // digits, as sale() names no customer.
        for (const char* expected : {"PAPELARIA AURORA",
                                     "RUA DAS FLORES, 100",
                                     "CENTRO  SAO PAULO/SP",
                                     "01000-000  1133334444",
                                     "PEDIDO VENDA Nº",
                                     "12",
                                     "CLIENTE:",
                                     "00000",
                                     "Venda à Vista",
                                     "4 - CARLOS",
                                     "3-ANA",
                                     "DESCRIÇÃO",
                                     "QTE",
                                     "CADERNO",
                                     "20,00",
                                     "SUB-TOTAL.......:",
                                     "1.020,00",
                                     "DESCONTO........:",
                                     "TOTAL GERAL...:",
                                     "VLR. PAGO.........:",
                                     "ENTRADA...........:",
                                     "NO CARTÃO......:",
                                     "ENTREGAR:",
                                     "Ciente pela transação comercial,",
                                     "Assinatura Cliente",
                                     "VOLTE SEMPRE"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected << (a4 ? " A4" : " A5");
        EXPECT_TRUE(t.contains(a4 ? QStringLiteral("CÓDIGO") : QStringLiteral("CÓD.")));
        // sale() leaves subServicos unset, and the row appears only in the tests that give it a
        // value.
        EXPECT_FALSE(t.contains(QStringLiteral("SERVIÇO............:")));
        // The delivery memo: three lines on A5, four on A4 (whose title also shows the address).
        const QString all = t.join(QLatin1Char('\n'));
        // The spaces count here. On A4 the lines under the customer join into almost the same
        // text, but with two spaces before Cidade where the A5 memo has three. Evening them out
        // would make this check find the text on A4 as well.
        EXPECT_EQ(all.contains(QStringLiteral("RUA B, 5\nBairro: VILA   Cidade: SANTOS-SP\nContato: 1399")), !a4);
        EXPECT_EQ(all.contains(QStringLiteral("RUA B, 5\nBairro: VILA\nCidade: SANTOS-SP\nContato: 1399")), a4);
        EXPECT_EQ(t.contains(QStringLiteral("Bairro: VILA  Cidade: SANTOS-SP")), a4);
    }
}

// The same sale on rotating credit. The amount left is the total less entradaVenda, 1020 - 20 =
// 1.000,00. The missing customer now reads Não Informado, where the cash sale prints Venda à
// Vista.
TEST(ReceiptReport, RotatingCreditAndNoDeliveryNoCustomer)
{
    ReceiptData d = sale();
    d.meioPagto = QStringLiteral("Cred-Rotativo");
    d.formPg = QStringLiteral("A PRAZO");
    d.formaPagto = QStringLiteral("Crediário");
    d.entradaVenda = 20;
    d.imprimirEntrega = false;
    const QStringList t = textsOf(d, Sheet::A5);
    EXPECT_TRUE(t.contains(QStringLiteral("ROTATIVO........:")));
    EXPECT_TRUE(t.contains(QStringLiteral("R$ 1.000,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Não Informado")));
    EXPECT_FALSE(t.contains(QStringLiteral("ENTREGAR:")));
}

TEST(ReceiptReport, WithoutPrinterTheFormGoesToTheSpool)
{
    QTemporaryDir spool;
    report::setSpoolFolder(spool.path());
    const report::PrintResult result = printSheet(sale(), 2, Sheet::A4);
    // Put back before the skip and the checks below, so the setting does not outlast this test
    // whichever way it ends.
    report::setSpoolFolder({});
    // The spool file stands in for a missing printer, so the checks below mean something only
    // where there is none.
    if (report::hasPrinters())
        GTEST_SKIP() << "a printer exists on this machine";
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // The temporary folder is deleted when the test returns, so the file has to be looked for
    // while spool still exists.
    EXPECT_TRUE(QFile::exists(result.spoolFile));
    EXPECT_TRUE(result.spoolFile.startsWith(spool.path()));
}

// Goes through the order kinds by changing tipoVenda and ordemEmTroca on one d. That d is shared
// by both sheets, so each round sets these fields again, and the order number is put back to 77 at
// the end.
TEST(ReceiptReport, ServiceOrderKindsOnA5AndA4)
{
    ReceiptData d = sale();
    d.pedido = 40;
    d.ordem = QStringLiteral("77");
    d.subServicos = 30;
    d.total = 1050.5;
    for (Sheet sheet : {Sheet::A5, Sheet::A4}) {
        d.tipoVenda = QStringLiteral("Prod/Serv");
        d.ordemEmTroca = false;
        QStringList t = textsOf(d, sheet);
        // With products and services the title carries the order number, 77 padded to 00077, and
        // the sale's own number, 40, moves to Ped. Venda.
        for (const char* expected : {"ORDEM DE SERVIÇO Nº ", "00077", "Ped. Venda:", "40", "SERVIÇO............:",
                                     "30,00", "TOTAL GERAL...:", "CADERNO", "DESCRIÇÃO", "ENTREGAR:"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;

        // The flag changes the title and the caption of the general total; the rest of the data
        // stays the same.
        d.ordemEmTroca = true;
        t = textsOf(d, sheet);
        EXPECT_TRUE(t.contains(QStringLiteral("ORDEM SERVIÇO (TROCA) Nº ")));
        EXPECT_TRUE(t.contains(QStringLiteral("TOTAL APÓS TROCA:")));

        // Services only: one caption line in place of the column titles, no delivery.
        d.tipoVenda = QStringLiteral("Serviços");
        t = textsOf(d, sheet);
        EXPECT_TRUE(t.contains(QStringLiteral("SERVIÇO(TROCA) Nº ")));
        // The caption writes the total in its shortest form, 1050,5, without the thousands point
        // or the second decimal that the money columns have.
        EXPECT_TRUE(
            t.contains(QStringLiteral("Realização de Serviços....................................................."
                                      ":  Valor R$ 1050,5")));
        // Whole entries again: TOTAL here is the column title, and the caption TOTAL APÓS TROCA:
        // does not count as a match.
        for (const char* hidden : {"DESCRIÇÃO", "QTE", "VALOR", "TOTAL", "ENTREGAR:", "Ped. Venda:"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(hidden))) << hidden;
        d.ordemEmTroca = false;
        EXPECT_TRUE(textsOf(d, sheet).contains(QStringLiteral("ORDEM DE SERVIÇO Nº ")));

        // A paid order reprinted: its number as typed.
        d.tipoVenda = QStringLiteral("Serviço");
        d.ordem = QStringLiteral(" 77");
        // The leading space has to survive. Padded like the order number above, this would read
        // 00077.
        EXPECT_TRUE(textsOf(d, sheet).contains(QStringLiteral(" 77")));
        d.ordem = QStringLiteral("77");
    }
}

// Compares the whole list, so a text that is added, lost, changed or moved fails, which the
// searches above would not notice. The expected lists are put together from the blocks the forms
// have in common.
TEST(ReceiptReport, FormsComparedElementByElement)
{
    // The form shows the day of printing. The sale's own date, 10/03/2025, is not among the
    // expected texts.
    const QString hoje = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList cabecalho = {QStringLiteral("PAPELARIA AURORA"), QStringLiteral("RUA DAS FLORES, 100"),
                                   QStringLiteral("CENTRO  SAO PAULO/SP"), QStringLiteral("01000-000  1133334444")};
    const QStringList pessoas = {QStringLiteral("VENDEDOR:"), QStringLiteral("4 - CARLOS"), QStringLiteral("OPERADOR:"),
                                 QStringLiteral("3-ANA")};
    const QStringList item = {QStringLiteral("1"),  QStringLiteral("CADERNO"), QStringLiteral("2"),
                              QStringLiteral("UN"), QStringLiteral("10,00"),   QStringLiteral("20,00")};
    const QStringList fim = {QStringLiteral("Ciente pela transação comercial,"), QStringLiteral("Assinatura Cliente"),
                             QStringLiteral("VOLTE SEMPRE")};
    // The four payment rows, in their order on the form. Only the card amount differs between the
    // sales compared here.
    auto pagamento = [](const char* cartao) {
        return QStringList{QStringLiteral("ENTRADA...........:"), QStringLiteral("0,00"),
                           QStringLiteral("NO CREDIÁRIO..:"),     QStringLiteral("0,00"),
                           QStringLiteral("NO CARTÃO......:"),    QString::fromUtf8(cartao),
                           QStringLiteral("NO CHEQUE......:"),    QStringLiteral("0,00")};
    };

    // A cash product sale on A5.
    QStringList a5 = cabecalho;
    // This is the order of the prepared page, not one worked out from the layout: the payment rows
    // come before the subtotal. A new text on the form needs its entry at the matching place here.
    a5 << QStringLiteral("PEDIDO VENDA Nº") << QStringLiteral("12") << hoje << QStringLiteral("CLIENTE:")
       << QStringLiteral("00000") << QStringLiteral("Venda à Vista") << pessoas << QStringLiteral("CÓD.")
       << QStringLiteral("DESCRIÇÃO") << QStringLiteral("QTE") << QStringLiteral("UND") << QStringLiteral("VALOR")
       << QStringLiteral("TOTAL") << item << pagamento("0,00") << QStringLiteral("SUB-TOTAL.......:")
       << QStringLiteral("1.020,00") << QStringLiteral("DESCONTO........:") << QStringLiteral("0,00")
       << QStringLiteral("TOTAL GERAL...:") << QStringLiteral("1.020,00") << QStringLiteral("VLR. PAGO.........:")
       << QStringLiteral("1.020,00") << QStringLiteral("ENTREGAR:")
       << QStringLiteral("RUA B, 5\nBairro: VILA   Cidade: SANTOS-SP\nContato: 1399") << fim;
    EXPECT_EQ(textsOf(sale(), Sheet::A5), a5);

    // A4: the delivery lines under the customer, the code titled in full, four memo lines.
    QStringList a4 = a5;
    // VENDEDOR: is looked up afresh for each insert, because the one before has pushed it down by
    // one. That keeps street, district and contact in this order.
    a4.insert(a4.indexOf(QStringLiteral("VENDEDOR:")), QStringLiteral("RUA B, 5"));
    a4.insert(a4.indexOf(QStringLiteral("VENDEDOR:")), QStringLiteral("Bairro: VILA  Cidade: SANTOS-SP"));
    a4.insert(a4.indexOf(QStringLiteral("VENDEDOR:")), QStringLiteral("Contato: 1399"));
    a4[a4.indexOf(QStringLiteral("CÓD."))] = QStringLiteral("CÓDIGO");
    // The text looked up must be exactly the one in a5; otherwise indexOf() gives -1, which is no
    // valid index.
    a4[a4.indexOf(QStringLiteral("RUA B, 5\nBairro: VILA   Cidade: SANTOS-SP\nContato: 1399"))] =
        QStringLiteral("RUA B, 5\nBairro: VILA\nCidade: SANTOS-SP\nContato: 1399");
    EXPECT_EQ(textsOf(sale(), Sheet::A4), a4);

    // A services order paid by card: one caption line for the services, the
    // services row in the summary, no paid line and no delivery.
    ReceiptData d = sale();
    d.tipoVenda = QStringLiteral("Serviços");
    d.ordem = QStringLiteral("77");
    d.subServicos = 30;
    d.meioPagto = QStringLiteral("Cartão");
    d.formPg = QStringLiteral("CARTAO");
    d.vlrCartao = 1020;
    QStringList servicos = cabecalho;
    // For a services order the number after the title is the sale's, 12, although ordem holds 77.
    // The item row is still printed, but under the caption line instead of the column titles.
    servicos << QStringLiteral("ORDEM DE SERVIÇO Nº ") << QStringLiteral("12") << hoje << QStringLiteral("CLIENTE:")
             << QStringLiteral("00000") << QStringLiteral("Venda à Vista") << pessoas
             << QStringLiteral(
                    "Realização de Serviços.....................................................:  Valor R$ 1020")
             << item << pagamento("1.020,00") << QStringLiteral("SUB-TOTAL.......:") << QStringLiteral("1.020,00")
             << QStringLiteral("SERVIÇO............:") << QStringLiteral("30,00") << QStringLiteral("DESCONTO........:")
             << QStringLiteral("0,00") << QStringLiteral("TOTAL GERAL...:") << QStringLiteral("1.020,00") << fim;
    EXPECT_EQ(textsOf(d, Sheet::A5), servicos);
}

// Long names must show in full on both sheets. First no two texts may overlap, then each name,
// measured in its own font, has to fit the width of its box.
TEST(ReceiptReport, SalespersonAndOperatorNamesAreNotCut)
{
    ReceiptData d = sale();
    d.nomeVendedor = QStringLiteral("FERNANDA CRISTINA DE SOUZA");
    d.nomeOperador = QStringLiteral("JOSE CARLOS PEREIRA");
    for (Sheet sheet : {Sheet::A5, Sheet::A4}) {
        auto prepared = receiptReport(d, sheet, QDir::tempPath())->prepare();
        const report::PreparedPage& page = prepared->page(1);
        EXPECT_EQ(qn::test::overlappingTexts(page), QStringList()) << int(sheet);
        int nomes = 0;
        for (const report::Primitive& item : page.items) {
            // A page item can be of several kinds; get_if gives null for those that are not text,
            // and they are passed over.
            const auto* run = std::get_if<report::TextRun>(&item);
            // The printed text has the person's number in front, as in 4 - CARLOS, so the name is
            // matched at the end. A name shortened in the text itself would not match and would be
            // missing from the count.
            if (!run || !(run->text.endsWith(d.nomeVendedor) || run->text.endsWith(d.nomeOperador)))
                continue;
            ++nomes;
            EXPECT_LE(report::measureText(run->font, run->text, 0).width(), run->rect.width())
                << int(sheet) << " " << run->text.toStdString();
        }
        // Without this count the loop would also pass when neither name was found.
        EXPECT_EQ(nomes, 2) << int(sheet);
    }
}
