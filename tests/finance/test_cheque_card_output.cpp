// The three lists of the control window on paper and in a spreadsheet: what
// was searched, the rows, the total, and no text over another.

#include "cheque_fixture.h"

#include "finance/card_panel.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/date_edit.h"
#include "support/report_ink.h"
#include "support/window/printed_report.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Fills the database with cheques or card slips, searches through the window, then prints and
// exports the result and compares both with what was searched. The print lands in printed, whose
// pages printedPage turns into a list of texts in page order, so columns can be checked by their
// position after a known label. Exports hand back the path of the written spreadsheet, and two of
// them are opened again and read cell by cell. A search has to come before a print or export,
// since these work on the listed rows.
class ChequeOutput : public qn::test::ChequeTest {
protected:
    // The texts of the only page printed, every one clear of the others.
    QStringList printedPage()
    {
        // With no print or more than one page, the test is marked failed and an empty list is
        // returned, so the caller's text checks fail too instead of reading a missing page.
        if (!printed.pages || printed.pages->pageCount() != 1) {
            ADD_FAILURE() << "one page printed";
            return {};
        }
        EXPECT_EQ(qn::test::overlappingTexts(printed.pages->page(1)), QStringList());
        return printed.pages->page(1).texts();
    }

    // pages stays empty until a report is printed, which is how the first test sees that an empty
    // list prints nothing.
    qn::test::PrintedReport printed;
};

void expectAll(const QStringList& texts, std::initializer_list<const char*> expected)
{
    for (const char* text : expected)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(ChequeOutput, TheChequeListPrintsAndExportsWhatWasSearched)
{
    auto window = chequeWindow();
    // Nothing listed, nothing printed.
    window->BTN_IMPRIMIRClick();
    EXPECT_FALSE(printed.pages);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há cheques listados para imprimir!"));

    // Long owner, status and bank texts fill the columns, giving the overlap check in printedPage
    // something to catch.
    addCheque({.owner = "MARIA APARECIDA DOS SANTOS OLIVEIRA",
               .goodFor = QDate(2025, 2, 10),
               .value = 1234.5,
               .status = "Não Compensou",
               .statusDate = QDate(2025, 2, 20),
               .vez = "10ª",
               .order = 123456,
               .bank = "BANCO COOPERATIVO DO INTERIOR",
               .number = "0001234567"});
    addCheque({.owner = "JOSÉ", .goodFor = QDate(2025, 2, 15), .value = 100, .number = "000101"});
    // Good for 1 March, one day past the period. It must be missing from the page and from the
    // total, which is 1.234,50 + 100,00 = 1.334,50.
    addCheque({.owner = "FORA", .goodFor = QDate(2025, 3, 1)});
    window->RB_DATAS->setChecked(true);
    window->CMB_TIPODATA->setCurrentIndex(0); // "Bom entre:"
    window->DateEdit1->setDate(QDate(2025, 2, 1));
    window->DateEdit2->setDate(QDate(2025, 2, 28));
    window->BTN_PESQUISARClick();

    window->BTN_IMPRIMIRClick();
    EXPECT_EQ(printed.subtitle, QStringLiteral("Controle de Cheques"));
    const QStringList texts = printedPage();
    expectAll(texts,
              {"CONTROLE DE CHEQUES RECEBIDOS", "Bom entre: 01/02/2025 e 28/02/2025",
               "MARIA APARECIDA DOS SANTOS OLIVEIRA", "JOSÉ", "1.234,50", "Não Compensou", "10ª",
               "BANCO COOPERATIVO DO INTERIOR", "TOTAL A RECEBER:", "R$ 1.334,50"});
    EXPECT_FALSE(texts.contains(QStringLiteral("FORA")));

    const QString path = window->ExportarExcelClick();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Cheques Bom entre"))) << path.toStdString();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Planilha gravada em:\n") + path));
    const sheet::Workbook book = sheet::Workbook::open(path);
    EXPECT_EQ(book.text(1, 1), QStringLiteral("Proprietário do Cheque"));
    // One heading row plus the two cheques found. The rows follow the good-for date, so Maria's
    // cheque of 10 February is in row 2, with its value in column 5.
    EXPECT_EQ(book.lastRow(), 3);
    EXPECT_EQ(book.text(2, 1), QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"));
    EXPECT_DOUBLE_EQ(book.number(2, 5), 1234.5);
}

TEST_F(ChequeOutput, TheCardListsPrintAndExportTheirMonth)
{
    // The third argument acts as the percentage kept back from a credit instalment: 2 turns 100,00
    // into 98,00 for VISA, and 5 turns 100,00 into 95,00 for MASTER in the March list below.
    const qint64 visa = addCard(QStringLiteral("VISA"), 3, 2, 1.5);
    const qint64 master = addCard(QStringLiteral("MASTER"), 4, 5, 2);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 1, 10), 300, 3, QStringLiteral("C"), 11);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 2, 27), 100, 1, QStringLiteral("D"), 12);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 2, 20), 100, 2, QStringLiteral("C"), 13);
    addCardSlip(master, QStringLiteral("MASTER"), QDate(2025, 2, 15), 200, 2, QStringLiteral("C"), 14);
    auto window = cardWindow();
    finance::CardPanel& panel = *window->PANEL_CARTAO;

    panel.SPIN_ANOVENDAS->setValue(2025);
    // The month list counts from zero, so index 1 is February.
    panel.CMB_MESVENDAS->setCurrentIndex(1); // FEVEREIRO
    panel.CMB_CARTAOVENDAS->setCurrentText(QStringLiteral("VISA"));
    panel.pesquisarVendas();
    panel.imprimirVendas();
    EXPECT_EQ(printed.subtitle, QStringLiteral("Vendas a Cartão"));
    QStringList texts = printedPage();
    expectAll(texts, {"RELATÓRIO DE VENDAS A CARTÃO", "MES:", "FEVEREIRO/2025", "TOTAL..:"});
    // texts is captured by reference, so the same helper reads the second report once texts has
    // been assigned again. A missing label gives an empty list, which fails the comparison.
    const auto after = [&texts](const char* text, int count) {
        const int at = texts.indexOf(QString::fromUtf8(text));
        return at < 0 ? QStringList() : texts.mid(at + 1, count);
    };
    EXPECT_EQ(after("FEVEREIRO/2025", 6),
              (QStringList{"NOME DO CARTÃO", "EMITIU EM", "VALOR TOTAL", "TIPO", "Nº PARC", "Nº PEDIDO"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("MASTER")));
    // Slips 12 and 13, at 100,00 each. Slip 11 was issued in January and slip 14 is on the other
    // card.
    EXPECT_EQ(after("TOTAL..:", 1), QStringList{"R$ 200,00"});
    const QString sales = panel.ExportarVendasClick();
    EXPECT_TRUE(QFileInfo(sales).fileName().startsWith(QStringLiteral("Cartão VISA"))) << sales.toStdString();

    // March: per card, per credit day, the net of each instalment; a
    // sub-total per card and the month's total.
    printed.pages.reset();
    panel.SPIN_ANO->setValue(2025);
    panel.CMB_MES->setCurrentIndex(2); // MARÇO
    // Index 0 narrows the search to no single card: both MASTER and VISA come out.
    panel.CMB_CARTAO->setCurrentIndex(0);
    panel.pesquisarRecebimentos();
    panel.imprimirRecebimentos();
    EXPECT_EQ(printed.subtitle, QStringLiteral("Valores a Receber de Cartão"));
    texts = printedPage();
    expectAll(texts, {"VALORES A RECEBER DE VENDAS À CARTÃO", "MES:", "MARÇO/2025"});
    EXPECT_EQ(after("MARÇO/2025", 6),
              (QStringList{"RECEBE EM", "PEDIDO", "PARC", "VLR. BRUTO", "VLR. LÍQUIDO", "EMITIU EM"}));
    const int body = texts.indexOf(QStringLiteral("EMITIU EM")) + 1;
    // MASTER takes 10 texts (two of heading, one line of six columns, two of sub-total) and VISA,
    // with two lines, takes 16. Instalments fall monthly after the issue day: slip 11 of 10/01 has
    // its second on 10/03. PARC prints the number of instalments, not which one it is.
    EXPECT_EQ(texts.mid(body, 26),
              (QStringList{"Cartão:",
                           "MASTER",
                           "15/03/2025",
                           "14",
                           "2",
                           "100,00",
                           "95,00",
                           "15/02/2025",
                           "Sub-Total.........:",
                           "R$ 95,00",
                           "Cartão:",
                           "VISA",
                           "10/03/2025",
                           "11",
                           "3",
                           "100,00",
                           "98,00",
                           "10/01/2025",
                           "20/03/2025",
                           "13",
                           "2",
                           "50,00",
                           "49,00",
                           "20/02/2025",
                           "Sub-Total.........:",
                           "R$ 147,00"}));
    // 95,00 from MASTER plus 98,00 + 49,00 from VISA. The debit slip of 27 February adds nothing
    // to March.
    EXPECT_EQ(after("TOTAL..:", 1), QStringList{"R$ 242,00"});
    const QString receivables = panel.ExportarRecebimentosClick();
    ASSERT_FALSE(receivables.isEmpty());
    const sheet::Workbook book = sheet::Workbook::open(receivables);
    // One heading row and three instalments, with no rows for card names or sub-totals. Row 3 is
    // slip 11, where the sheet, unlike the paper, tells which instalment it is: 2/3.
    EXPECT_EQ(book.lastRow(), 4);
    EXPECT_EQ(book.text(3, 4), QStringLiteral("2/3"));
    EXPECT_DOUBLE_EQ(book.number(3, 6), 98);
}

} // namespace
