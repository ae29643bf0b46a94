// The order's roll receipt and the warranty texts of os.ini.

#include "platform/base/ini_file.h"
#include "sales/services/order_receipt.h"
#include "sales/services/warranty_texts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sales::services;

namespace {

// Builds a sample order without products or services, which the tests fill in and compare line by
// line with the exact text of a 40-column roll. The customer's name has 38 characters and the
// address 45, both too long for their place, so cutting and wrapping are exercised. The last test
// leaves the receipt aside and checks how the warranty list and its default are read from and
// written to os.ini.
OrderReceipt receipt()
{
    OrderReceipt r;
    r.empresa = QStringLiteral("OFICINA");
    r.abertura = QDate(2025, 3, 10);
    r.numero = QStringLiteral("12");
    r.codigoCliente = QStringLiteral("9");
    r.nomeCliente = QStringLiteral("CARLOS ALBERTO DE SOUZA E SILVA JUNIOR");
    r.tipo = kProdutosServicos;
    r.item = QStringLiteral("NOTEBOOK");
    r.identificacao = QStringLiteral("SN123");
    r.marca = QStringLiteral("ACME");
    r.endereco = QString(45, QLatin1Char('R'));
    r.bairro = QStringLiteral("CENTRO");
    r.cidadeUf = QStringLiteral("SANTOS/SP");
    r.fone = QStringLiteral("1333");
    return r;
}

} // namespace

// Some lines are found by a fixed index, others from a heading or from the end, because the
// product and service rows between them change the count.
TEST(OrderReceipt, LinesOfTheRollReceipt)
{
    OrderReceipt r = receipt();
    OrderProduct tela;
    tela.produto = 7;
    tela.nome = QStringLiteral("TELA DE NOTEBOOK 15 POLEGADAS LED");
    tela.qt = 2;
    tela.valor = 150;
    tela.total = 300;
    r.produtos = {tela};
    r.subProd = r.totalProd = 300;
    OrderService limpeza;
    limpeza.servico = 3;
    limpeza.descricao = QStringLiteral("LIMPEZA INTERNA COMPLETA");
    limpeza.valor = 25;
    r.servicos = {limpeza};
    r.subServ = 25;
    r.descServ = 2.5;
    r.totalServ = 22.5;
    const QStringList l = orderReceiptLines(r);
    // Centred by (40 - 7) div 2 = 16 blanks.
    EXPECT_EQ(l[0], QString(16, QLatin1Char(' ')) + QStringLiteral("OFICINA"));
    EXPECT_EQ(l[5], QStringLiteral("DATA: 10/03/2025  Nº: 12"));
    // The code is padded to five digits and the name is cut to 30 characters.
    EXPECT_EQ(l[6], QStringLiteral("CLIENTE: 00009  CARLOS ALBERTO DE SOUZA E SILV"));
    EXPECT_EQ(l[10], QStringLiteral("ID:SN123MARCA:ACME"));
    // The product's name is cut to 28 characters and its figures go on the next line.
    EXPECT_EQ(l[16], QStringLiteral("CÓD.:00007-TELA DE NOTEBOOK 15 POLEGADA"));
    EXPECT_EQ(l[17], QStringLiteral("     2 X 150,00                   300,00"));
    EXPECT_EQ(l[18], QStringLiteral("                               ---------"));
    EXPECT_EQ(l[19], QStringLiteral("SUB-TOTAL....................:    300,00"));
    const int s = int(l.indexOf(QStringLiteral("SERVIÇOS EXECUTADOS")));
    ASSERT_GT(s, 0);
    // A service fits on one line, so its code has three digits and its name is cut to 20
    // characters.
    EXPECT_EQ(l[s + 3], QStringLiteral("CÓD.:003-LIMPEZA INTERNA COMP      25,00"));
    EXPECT_EQ(l[s + 6], QStringLiteral("DESCONTO.....................:      2,50"));
    // The 45 characters of the address wrap: 40 here, and the other 5 open the next line in front
    // of the district.
    EXPECT_EQ(l[l.size() - 3], QString(40, QLatin1Char('R')));
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("RRRRR-CENTRO"));
    EXPECT_EQ(l.back(), QStringLiteral("CID.:SANTOS/SP - 1333"));
}

// Reuses one receipt and changes it step by step, so each check also carries the values set before
// it.
TEST(OrderReceipt, EdgesOfNamesCustomersAndLines)
{
    OrderReceipt r = receipt();
    r.empresa = QString(39, QLatin1Char('E'));
    EXPECT_EQ(orderReceiptLines(r)[0], r.empresa); // (40 - 39) div 2: no blank
    r.empresa = QString(45, QLatin1Char('E'));
    // A name wider than the roll is printed whole, with no blanks and no cut.
    EXPECT_EQ(orderReceiptLines(r)[0], r.empresa);
    r.codigoCliente = QStringLiteral("0");
    r.nomeCliente = QStringLiteral("AVULSO");
    EXPECT_EQ(orderReceiptLines(r)[6], QStringLiteral("CLIENTE: 00000  AVULSO"));
    r.codigoCliente.clear();
    // Code 0 still prints the walk-in customer's name, but an empty code prints dashes even though
    // the name is still set.
    EXPECT_EQ(orderReceiptLines(r)[6], QStringLiteral("CLIENTE: 00000        ---      "));
    // No products: the heading, the dashes and three zero totals.
    const QStringList vazio = orderReceiptLines(r);
    EXPECT_EQ(vazio[15], QStringLiteral("---------                          -----"));
    EXPECT_EQ(vazio[16], QStringLiteral("                               ---------"));
    EXPECT_EQ(vazio[18], QStringLiteral("DESCONTO.....................:      0,00"));
    // Long figures leave no padding and overrun the 40 columns.
    OrderProduct caro;
    caro.qt = 1234.5;
    caro.valor = 123456.78;
    // The total is printed as given, not worked out: 1234,5 x 123.456,78 would be 152.407.394,91.
    caro.total = 1152407895.91;
    r.produtos = {caro};
    const QString linha = orderReceiptLines(r)[17];
    EXPECT_EQ(linha, QStringLiteral("     1234,5 X 123.456,781.152.407.895,91"));
    // A total past 10 columns keeps all its digits: the dot leader gives way.
    r.produtos.clear();
    r.totalServ = 1234567.89;
    const QStringList comTotal = orderReceiptLines(r);
    const QString total = comTotal[comTotal.size() - 6];
    // The figure has 12 characters, 2 more than its column, so label and dots shrink from 29 to 27
    // and the line stays at 40.
    EXPECT_EQ(total, QStringLiteral("TOTAL GERAL................:1.234.567,89"));
    EXPECT_EQ(total.size(), 40);
}

TEST(WarrantyTexts, ReadTheFileAndWriteTheDefault)
{
    QTemporaryDir home;
    // Points the program's folder at an empty temporary one, so the test starts without an os.ini.
    qputenv("QUIRANOVA_HOME", home.path().toLocal8Bit());
    // No file: the two fixed entries and no default.
    warranty::Texts t = warranty::read();
    EXPECT_EQ(t.itens, (QStringList{QStringLiteral("Sem garantias"), QStringLiteral("N/D")}));
    EXPECT_FALSE(t.padrao);
    EXPECT_FALSE(t.arquivo);
    // Written from the list: the file and its section appear.
    ASSERT_TRUE(warranty::writeDefault(3));
    base::IniFile ini(QDir(home.path()).filePath(QStringLiteral("os.ini")));
    ini.writeString(QStringLiteral("TEXTO_GARANTIA"), QStringLiteral("T2"), QStringLiteral("6 MESES"));
    t = warranty::read();
    // With the file present, the two fixed entries are followed by fifty texts, blank where the
    // file has none. T2 is therefore at position 3, and T1, not written, is the blank at 2.
    ASSERT_EQ(t.itens.size(), 52);
    EXPECT_EQ(t.itens[3], QStringLiteral("6 MESES"));
    EXPECT_TRUE(t.itens[2].isEmpty());
    EXPECT_EQ(t.padrao, 3);
    // Text that is not a number, a position beyond the 52 entries and a blank value all read as no
    // default.
    for (const char* bad : {"X", "99", ""}) {
        ini.writeString(QStringLiteral("TEXTO_GARANTIA"), QStringLiteral("TP"), QString::fromLatin1(bad));
        EXPECT_FALSE(warranty::read().padrao) << bad;
    }
    // -1 is a value of its own: it is stored and read back, unlike the bad ones above.
    ASSERT_TRUE(warranty::writeDefault(-1));
    EXPECT_EQ(warranty::read().padrao, -1);
    qunsetenv("QUIRANOVA_HOME");
}
