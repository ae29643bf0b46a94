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

class ChequeOutput : public qn::test::ChequeTest {
protected:
    // The texts of the only page printed, every one clear of the others.
    QStringList printedPage()
    {
        if (!printed.pages || printed.pages->pageCount() != 1) {
            ADD_FAILURE() << "one page printed";
            return {};
        }
        EXPECT_EQ(qn::test::overlappingTexts(printed.pages->page(1)), QStringList());
        return printed.pages->page(1).texts();
    }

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
    EXPECT_EQ(book.lastRow(), 3);
    EXPECT_EQ(book.text(2, 1), QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"));
    EXPECT_DOUBLE_EQ(book.number(2, 5), 1234.5);
}

TEST_F(ChequeOutput, TheCardListsPrintAndExportTheirMonth)
{
    const qint64 visa = addCard(QStringLiteral("VISA"), 3, 2, 1.5);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 1, 10), 300, 3, QStringLiteral("C"), 11);
    addCardSlip(visa, QStringLiteral("VISA"), QDate(2025, 2, 27), 100, 1, QStringLiteral("D"), 12);
    auto window = cardWindow();
    finance::CardPanel& panel = *window->PANEL_CARTAO;

    panel.SPIN_ANOVENDAS->setValue(2025);
    panel.CMB_MESVENDAS->setCurrentIndex(1); // FEVEREIRO
    panel.CMB_CARTAOVENDAS->setCurrentText(QStringLiteral("VISA"));
    panel.pesquisarVendas();
    panel.imprimirVendas();
    EXPECT_EQ(printed.subtitle, QStringLiteral("Vendas a Cartão"));
    expectAll(printedPage(),
              {"VENDAS A CARTÃO", "Cartão: VISA  Mês: FEVEREIRO  Ano: 2025", "27/02/2025", "100,00", "TOTAL..:"});
    const QString sales = panel.ExportarVendasClick();
    EXPECT_TRUE(QFileInfo(sales).fileName().startsWith(QStringLiteral("Cartão VISA"))) << sales.toStdString();

    printed.pages.reset();
    panel.SPIN_ANO->setValue(2025);
    panel.CMB_MES->setCurrentIndex(2); // MARÇO
    panel.CMB_CARTAO->setCurrentText(QStringLiteral("VISA"));
    panel.pesquisarRecebimentos();
    panel.imprimirRecebimentos();
    EXPECT_EQ(printed.subtitle, QStringLiteral("Parcelamentos a Receber"));
    expectAll(printedPage(),
              {"PARCELAMENTOS A RECEBER", "2/3", "10/03/2025", "98,00", "RECEBER LÍQUIDO NO PERÍODO:", "R$ 98,00"});
    const QString receivables = panel.ExportarRecebimentosClick();
    ASSERT_FALSE(receivables.isEmpty());
    const sheet::Workbook book = sheet::Workbook::open(receivables);
    EXPECT_EQ(book.lastRow(), 2);
    EXPECT_EQ(book.text(2, 4), QStringLiteral("2/3"));
    EXPECT_DOUBLE_EQ(book.number(2, 6), 98);
}

} // namespace
