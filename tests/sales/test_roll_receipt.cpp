/*
 * Checks the text of the roll receipt, compared as plain lines without printing. cashSale()
 * supplies the starting data, each test changes the fields its case needs, and rollBlock() turns
 * them into the lines of one copy, which rollText() repeats for the number of copies asked. Some
 * checks address a line by its position, such as 11 for the customer and 7 onward for the order,
 * so a line added or removed near the top shifts them. An amount line is 40 characters wide: label
 * and dots 29, a colon, and the amount right-aligned in 10.
 */
#include "sales/roll_receipt.h"

#include <gtest/gtest.h>

using namespace sales::receipt;

namespace {

// A sale without customer, salesperson, order, discount or closing message; the tests add what
// they need.
ReceiptData cashSale()
{
    ReceiptData d;
    d.empresa = QStringLiteral("PAPELARIA AURORA");
    d.endereco = QStringLiteral("RUA DAS FLORES, 100");
    d.bairro = QStringLiteral("CENTRO");
    d.cidadeUf = QStringLiteral("SAO PAULO/SP");
    d.fone = QStringLiteral("1133334444");
    d.data = QDate(2025, 3, 10);
    d.pedido = 12;
    d.operador = 3;
    d.nomeOperador = QStringLiteral("ANA");
    d.formaPagto = QStringLiteral("Dinheiro");
    d.formPg = QStringLiteral("A VISTA");
    d.meioPagto = QStringLiteral("Dinheiro");
    // The first name is too long for its line and the second quantity has a fraction, so both the
    // cut and the decimal comma are covered.
    d.itens = {{1, QStringLiteral("CADERNO UNIVERSITARIO 200 FOLHAS CAPA DURA"), 2, QStringLiteral("UN"), 10, 20},
               {2, QStringLiteral("LAPIS"), 1.5, QStringLiteral("KG"), 1, 1.5}};
    // The sums are set by hand and must agree with the items: 20 + 1.5 = 21.5.
    d.subTotal = 21.5;
    d.total = 21.5;
    return d;
}

// The count is chosen so that label and dots make 29 characters, for example 9 + 20 for SUB-TOTAL.
// Accented letters count as one, since the length is that of the decoded text.
QString dots(const char* label, int count)
{
    return QString::fromUtf8(label) + QString(count, QLatin1Char('.'));
}

} // namespace

TEST(RollReceipt, CashSaleOfAWalkInCustomerLineByLine)
{
    ReceiptData d = cashSale();
    // Longer than the roll is wide, so it must be split into 40 characters and the remaining 10.
    d.mensagem = QString(40, QLatin1Char('A')) + QStringLiteral("OBRIGADO!!"); // 50 characters
    // The company name is centred: 16 characters on a 40-wide roll leave 12 spaces in front. Order
    // 12 is padded to five digits and operator 3 to two. The long product name is cut after 34
    // characters, which with "0001-" makes 39. The last line has 39 dashes, one fewer than the
    // line under the headings.
    const QStringList expected = {
        QStringLiteral("            PAPELARIA AURORA"),
        QStringLiteral("RUA DAS FLORES, 100"),
        QStringLiteral("-CENTRO"),
        QStringLiteral("SAO PAULO/SP - 1133334444"),
        QString(),
        QStringLiteral("******** COMPROVANTE NÃO FISCAL ********"),
        QString(),
        QStringLiteral("DATA: 10/03/2025  Nº Ped.:00012"),
        QStringLiteral("Vendedor:0-"),
        QStringLiteral("Operador:03-ANA"),
        QString(),
        QStringLiteral("CLIENTE:00000  Venda rápida à Vista"),
        QStringLiteral(" "),
        QStringLiteral("COD. DESCRIÇÃO  QTE UN. VLR.UN.    TOTAL"),
        QString(40, QLatin1Char('-')),
        QStringLiteral("0001-CADERNO UNIVERSITARIO 200 FOLHAS C"),
        QStringLiteral("     2 UN X 10,00                 20,00"),
        QStringLiteral("0002-LAPIS"),
        QStringLiteral("     1,5 KG X 1,00                 1,50"),
        QStringLiteral("                               ---------"),
        dots("SUB-TOTAL", 20) + QStringLiteral(":     21,50"),
        dots("DESCONTO", 21) + QStringLiteral(":      0,00"),
        dots("TOTAL GERAL", 18) + QStringLiteral(":     21,50"),
        dots("VLR. PAGO (dinheiro)", 9) + QStringLiteral(":     21,50"),
        dots("ENTRADA(em dinheiro)", 9) + QStringLiteral(":      0,00"),
        dots("A PAGAR NO CREDIÁRIO", 9) + QStringLiteral(":      0,00"),
        dots("PAGO NO CARTÃO", 15) + QStringLiteral(":      0,00"),
        dots("PAGO NO CHEQUE", 15) + QStringLiteral(":      0,00"),
        QString(),
        QString(),
        QString(40, QLatin1Char('A')),
        QStringLiteral("OBRIGADO!!"),
        QString(),
        QString(),
        QString(39, QLatin1Char('-')),
    };
    const QStringList got = rollBlock(d);
    // A different length must end the test here, because the loop below reads both lists by the
    // same index.
    ASSERT_EQ(got.size(), expected.size()) << got.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i;
    for (int i = 20; i < 28; ++i)
        EXPECT_EQ(got[i].size(), 40) << "line " << i;
}

// Shows which name wins: the walk-in name over the registered one, and the typed name when neither
// is there. With no name at all, the text depends on the means of payment.
TEST(RollReceipt, CustomerLineRules)
{
    struct Case {
        qint64 cliente;
        const char* nomeCli;
        const char* avulso;
        const char* digitado;
        const char* forma;
        const char* expected;
    };
    // The first name is cut to 26 characters, which with "CLIENTE:00007 " fills the 40 of the
    // line. The last case has no name and pays by cheque, so it reads "Cliente não informado"
    // where a cash sale reads "Venda rápida à Vista".
    const Case cases[] = {
        {7, "MARIA APARECIDA DOS SANTOS OLIVEIRA", "", "", "Dinheiro", "CLIENTE:00007 MARIA APARECIDA DOS SANTOS"},
        {7, "MARIA", "JOAO AVULSO", "", "Dinheiro", "CLIENTE:00007 JOAO AVULSO"},
        {0, "", "", "PEDRO", "Crediário", "CLIENTE:00000 PEDRO"},
        {0, "", "", "", "Cheque", "CLIENTE:00000  Cliente não informado"},
    };
    for (const Case& c : cases) {
        // A fresh receipt for each case, so that no name is carried over from the one before.
        ReceiptData d = cashSale();
        d.cliente = c.cliente;
        d.nomeCli = QString::fromUtf8(c.nomeCli);
        d.clienteAvulso = QString::fromUtf8(c.avulso);
        d.nomeDigitado = QString::fromUtf8(c.digitado);
        d.formaPagto = QString::fromUtf8(c.forma);
        EXPECT_EQ(rollBlock(d)[11], QString::fromUtf8(c.expected));
    }
}

// Amounts are padded to 10 characters but never cut. A longer one takes its room from the dots, so
// the line keeps its width.
TEST(RollReceipt, WideAmountsShortenTheLeaderAndNeverLoseDigits)
{
    EXPECT_EQ(alinhaDireita(QStringLiteral("1,00")), QStringLiteral("      1,00"));
    EXPECT_EQ(alinhaDireita(QStringLiteral("123.456,78")), QStringLiteral("123.456,78"));
    const QString line = amountLine(QStringLiteral("TOTAL GERAL.............."), 1234567.89);
    // The amount has 12 characters, two more than its column, so the dots go from 18 to 16: 11 +
    // 16 + 1 + 12 = 40.
    EXPECT_EQ(line, dots("TOTAL GERAL", 16) + QStringLiteral(":1.234.567,89"));
    EXPECT_EQ(line.size(), 40);
}

TEST(RollReceipt, DeliveryBlockCopiesAndPointOfSale)
{
    ReceiptData d = cashSale();
    d.imprimirEntrega = true;
    // The line break in the address must give two separate receipt lines.
    d.endEntrega = QStringLiteral("RUA B, 5\nFUNDOS");
    QStringList got = rollBlock(d);
    const int at = int(got.indexOf(QStringLiteral("---------------ENTREGAR-----------------")));
    // A missing heading gives -1, and the lines taken after it would then be the wrong ones.
    ASSERT_GT(at, 0);
    EXPECT_EQ(got.mid(at + 1, 3),
              (QStringList{QStringLiteral("RUA B, 5"), QStringLiteral("FUNDOS"), QString(40, QLatin1Char('-'))}));

    // Switched on without delivery data: only the dashed line.
    d.endEntrega.clear();
    got = rollBlock(d);
    EXPECT_EQ(got.indexOf(QStringLiteral("---------------ENTREGAR-----------------")), -1);
    EXPECT_EQ(got[30], QString(40, QLatin1Char('-')));

    // The copies follow one another with nothing added between them, and each keeps its closing
    // line.
    const QStringList three = rollText(d, 3);
    EXPECT_EQ(three.size(), 3 * got.size());
    EXPECT_EQ(three.last(), QString(39, QLatin1Char('-')));
    // Zero copies give an empty list, not a single copy.
    EXPECT_TRUE(rollText(d, 0).isEmpty());

    // The point of sale: no date/order line, no total line.
    ReceiptData pdv = cashSale();
    pdv.pdv = true;
    const QStringList lines = rollBlock(pdv);
    // The lines are joined so that one search covers the whole receipt.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Nº Ped.:")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("TOTAL GERAL")));
}

// Checks how the kind of sale decides which lines appear between the heading and the payments.
// Products of 20 and services of 30 make the total of 50.
TEST(RollReceipt, ServiceOrderKindsFromTheOrderLineToThePaymentLines)
{
    ReceiptData d = cashSale();
    d.pedido = 40;
    // The order number is a text, yet it is padded to five digits like the sale number: 00077 and
    // 00040.
    d.ordem = QStringLiteral("77");
    d.itens = {{1, QStringLiteral("CADERNO"), 2, QStringLiteral("UN"), 10, 20}};
    d.subTotal = 20;
    d.totalServicos = 30;
    d.servicosOrdem = 30;
    d.total = 50;
    const QString pago = dots("VLR. PAGO (dinheiro)", 9) + QStringLiteral(":     50,00");
    const QString sub = dots("SUB-TOTAL", 20) + QStringLiteral(":     20,00");
    const QString desc = dots("DESCONTO", 21) + QStringLiteral(":      0,00");
    const QString operador = QStringLiteral("Operador:03-ANA");
    const QString dashes(40, QLatin1Char('-'));
    struct Case {
        const char* kind;
        bool emTroca;
        QStringList expected; // from the order line to the paid line
    };
    // "Prod/Serv" lists the items and adds a line for the services. "Serviços" leaves out the
    // items and the grand total but still prints the sub-total. "Serviço" has a second order line
    // and no item table. In exchange mode the order line begins with TROCA instead of DATA, and
    // that line alone is compared.
    const Case cases[] = {
        {"Prod/Serv",
         false,
         {QStringLiteral("DATA:10/03/2025 ORDEM:00077  Nº Ped:00040"), QStringLiteral("Vendedor:0-"), operador,
          QString(), QStringLiteral("CLIENTE:00000  Venda rápida à Vista"), QStringLiteral(" "),
          QStringLiteral("COD. DESCRIÇÃO  QTE UN. VLR.UN.    TOTAL"), dashes, QStringLiteral("0001-CADERNO"),
          QStringLiteral("     2 UN X 10,00                 20,00"),
          QString(31, QLatin1Char(' ')) + QString(9, QLatin1Char('-')), sub,
          dots("SERVIÇOS", 21) + QStringLiteral(":     30,00"), desc,
          dots("TOTAL GERAL", 18) + QStringLiteral(":     50,00"), pago}},
        {"Prod/Serv", true, {QStringLiteral("TROCA:10/03/2025 ORDEM:00077  Nº Ped:00040")}},
        {"Serviços",
         false,
         {QStringLiteral("DATA:10/03/2025 ORDEM:00077  Nº Ped:00040"), QStringLiteral("Vendedor:0-"), operador,
          QString(), QStringLiteral("CLIENTE:00000  Venda rápida à Vista"), QStringLiteral(" "), dashes, QString(),
          dots("SERVIÇOS", 21) + QStringLiteral(":     30,00"), QString(), dashes, sub, desc, pago}},
        {"Serviço",
         false,
         {QStringLiteral("DATA:10/03/2025 ORDEM:00077  Nº Ped:00040"),
          QStringLiteral("DATA SERVIÇO: 10/03/2025 Nº ORDEM:00077"), QStringLiteral("Vendedor:0-"), operador, QString(),
          QStringLiteral("CLIENTE:00000  Venda rápida à Vista"), QStringLiteral(" "), sub, desc,
          dots("TOTAL GERAL", 18) + QStringLiteral(":     50,00"), pago}},
    };
    // The same receipt is used throughout, so kind and exchange mode are both set on each round.
    for (const Case& c : cases) {
        d.tipoVenda = QString::fromUtf8(c.kind);
        d.ordemEmTroca = c.emTroca;
        const QStringList got = rollBlock(d);
        // Seven heading lines come before the order line, hence the 7; the receipt must reach past
        // the compared part.
        ASSERT_GT(got.size(), 7 + c.expected.size());
        EXPECT_EQ(got.mid(7, c.expected.size()), c.expected)
            << c.kind << "\n"
            << got.mid(7, c.expected.size()).join(QLatin1Char('\n')).toStdString();
    }
    // An order in exchange mode closes with the exchange total.
    d.tipoVenda = QStringLiteral("Prod/Serv");
    d.ordemEmTroca = true;
    // The label ends in a colon of its own: 17 characters and 12 dots again make 29.
    EXPECT_TRUE(rollBlock(d).contains(dots("TOTAL APÓS TROCA:", 12) + QStringLiteral(":     50,00")));
}
