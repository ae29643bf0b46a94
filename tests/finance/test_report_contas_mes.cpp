// The monthly receivables and payables lists of the class window: which rows
// a month and a kind select, the printed layout, the year's arrows and the
// refusals.

#include "finance_fixture.h"

#include "finance/report_panels/painel_contas_mes.h"
#include "finance/report_panels/report_panel_sql.h"
#include "registers/products/unt_classe.h"
#include "shell/company_data.h"
#include "support/report_ink.h"
#include "support/window/printed_report.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>

using finance::PainelContasDoMes;

namespace {

// February carries the leap year rules: 2000 is divisible by 400 and has 29 days, while 2100 is
// divisible by 100 only and has 28. December checks that the last day is found without slipping
// into the next year.
TEST(ContasDoMesPeriodo, RunsFromDayOneToTheMonthsLastDay)
{
    struct Case {
        int ano, mes, ultimo;
    };
    for (const Case c : {Case{2024, 2, 29}, Case{2023, 2, 28}, Case{2000, 2, 29}, Case{2100, 2, 28}, Case{2026, 4, 30},
                         Case{2026, 12, 31}}) {
        const auto p = finance::relatorios::periodoDoMes(c.ano, c.mes);
        EXPECT_EQ(p.primeiro, QDate(c.ano, c.mes, 1));
        EXPECT_EQ(p.ultimo, QDate(c.ano, c.mes, c.ultimo)) << c.ano << "/" << c.mes;
    }
}

// Fills both account tables with rows placed around month boundaries, then prints through the real
// panel and reads the texts back from the captured page. Receivables lie in 2024 and payables in
// 2023, so February is tested in a leap year and in a common one.
class ContasDoMes : public qn::test::FinanceTest {
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // The company record is reached through a shared accessor, and the printed heading and
        // footer are expected to show these two names.
        shell::company().nome_fant_emp = QStringLiteral("PAPELARIA AURORA");
        shell::company().razao_emp = QStringLiteral("AURORA PAPEIS LTDA");
        // The apostrophe, the dash and the accents in these names must reach the page unchanged.
        addCustomer(11, QStringLiteral("JOÃO D'ÁVILA"));
        addCustomer(12, QStringLiteral("MARIA-SOUZA"));
        addCustomer(13, QStringLiteral("PEDRO PAGOU"));
        addCustomer(14, QStringLiteral("CLARA DE MARÇO"));
        receber(1, 11, QDate(2024, 2, 10), 100, 0);
        receber(2, 12, QDate(2024, 2, 29), 50, 0); // the leap day
        receber(3, 13, QDate(2024, 2, 15), 80, 82, QDate(2024, 3, 5)); // due in February, paid in March
        receber(4, 14, QDate(2024, 3, 1), 70, 0);
        receber(5, 12, QDate(2024, 1, 31), 30, QVariant()); // never touched: no total at all

        insertRow("FORNECEDOR", {{"AUTCOD_FOR", 10}, {"NOME_FOR", QStringLiteral("FORNECEDORA D'OESTE")}});
        insertRow("FORNECEDOR", {{"AUTCOD_FOR", 11}, {"NOME_FOR", QStringLiteral("DISTRIBUIDORA SUL")}});
        // NF-1 falls on the last day of February and NF-3 on the day after, so an end date wrong
        // by one day would change the list. NF-2 is due in January and paid in February, which
        // separates selection by due date from selection by payment date.
        pagar(1, 10, "NF-1", QDate(2023, 2, 28), 300, 0);
        pagar(2, 11, "NF-2", QDate(2023, 1, 20), 120, 120, QDate(2023, 2, 3));
        pagar(3, 11, "NF-3", QDate(2023, 3, 1), 90, 0);
        saida.emplace();
    }
    void TearDown() override
    {
        // The capture is released before the base fixture shuts down, in reverse of the order in
        // SetUp.
        saida.reset();
        FinanceTest::TearDown();
    }

    // The paid total is a QVariant so that a row can hold NULL, which differs from the 0 of the
    // other open rows. An omitted payment date is an invalid QDate and is stored as NULL.
    void receber(int lanc, int cliente, const QDate& vence, double valor, const QVariant& pago,
                 const QDate& pagoEm = {})
    {
        insertRow("RECEBER",
                  {{"LANC_REC", lanc},
                   {"CODCLI_REC", cliente},
                   {"N_PARC", QStringLiteral("1")},
                   {"VLR_REC", valor},
                   {"VENC_REC", vence},
                   {"DATAPAG_REC", pagoEm.isValid() ? QVariant(pagoEm) : QVariant()},
                   {"TOTAL_REC", pago}});
    }

    // Payables take the total as a plain double, so an open one holds 0 here. The missing payment
    // date becomes NULL, as in receber.
    void pagar(int lanc, int fornecedor, const char* doc, const QDate& vence, double valor, double pago,
               const QDate& pagoEm = {})
    {
        insertRow("PAGAR",
                  {{"LANC_PAG", lanc},
                   {"COD_FOR_PAG", fornecedor},
                   {"N_DOC_PAG", QString::fromLatin1(doc)},
                   {"N_PARC_PAG", QStringLiteral("1")},
                   {"VLR_PAG", valor},
                   {"VENC_PAG", vence},
                   {"CATEGORIA_PAG", QStringLiteral("MERCADORIAS")},
                   {"DATAPAG_PAG", pagoEm.isValid() ? QVariant(pagoEm) : QVariant()},
                   {"TOTAL_PAG", pago}});
    }

    PainelContasDoMes* abrir(PainelContasDoMes::Lado lado)
    {
        // The fixture owns the window, and opening another replaces it. Use the panel returned by
        // the latest call, not one kept from an earlier call.
        window = openWindow<TForm_classe>();
        return finance::mostrarContasDoMes(*window, lado);
    }

    // Prints the month of the year in the kind (index of the list).
    QStringList imprimir(PainelContasDoMes& painel, int mes, int ano, int tipo)
    {
        // The month list starts at index 0, so month 2 selects index 1. Kind 0 lists open accounts
        // and kind 1 those already paid or received.
        painel.CMB_MES->setCurrentIndex(mes - 1);
        painel.CMB_TIPO->setCurrentIndex(tipo);
        painel.Ed_ano->setText(QString::number(ano));
        painel.IMPRIMIRClick();
        if (!saida->pages || saida->pages->pageCount() == 0)
            return {};
        // Only the first page is checked and returned, which is enough for the few rows of this
        // fixture. When nothing was printed the method has already returned an empty list.
        EXPECT_EQ(qn::test::overlappingTexts(saida->pages->page(1)), QStringList()) << "no two texts cover each other";
        return saida->pages->page(1).texts();
    }

    std::unique_ptr<TForm_classe> window;
    // Installed after the base fixture has set its own print capture.
    std::optional<qn::test::PrintedReport> saida;
};

TEST_F(ContasDoMes, AReceiverListsTheMonthsOpenInstalmentsUnderItsCaptionsAndTotal)
{
    PainelContasDoMes* painel = abrir(PainelContasDoMes::Lado::Receber);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));
    // A newly opened panel already offers the current year, so the year has to be set to reach the
    // fixture's rows.
    EXPECT_EQ(painel->Ed_ano->text(), QString::number(QDate::currentDate().year()));
    // Open February rows are 100 for customer 11 and 50 for customer 12, hence the R$ 150,00
    // below. The row due on the 29th counts only if the period reaches the leap day.
    const QStringList texts = imprimir(*painel, 2, 2024, 0);
    EXPECT_EQ(saida->subtitle, QStringLiteral("Relatório de Contas a Receber"));
    for (const char* expected : {"PAPELARIA AURORA",
                                 "RELATÓRIO DE CONTAS A RECEBER",
                                 "MÊS:",
                                 "FEVEREIRO/2024",
                                 "CLIENTE",
                                 "VENCTO",
                                 "PARC",
                                 "VALOR",
                                 "DESCTO",
                                 "JUROS",
                                 "DT PAGTO",
                                 "PAGO",
                                 "00011",
                                 "JOÃO D'ÁVILA",
                                 "10/02/2024",
                                 "100,00",
                                 "MARIA-SOUZA",
                                 "29/02/2024",
                                 "Total a Receber......",
                                 "R$ 150,00",
                                 "Empresa:",
                                 "AURORA PAPEIS LTDA"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("PEDRO PAGOU"))) << "paid: only under JÁ RECEBIDAS";
    EXPECT_FALSE(texts.contains(QStringLiteral("CLARA DE MARÇO")));
    // The texts keep the order of printing, so a smaller index means an earlier row: the 10th
    // comes before the 29th.
    EXPECT_LT(texts.indexOf(QStringLiteral("JOÃO D'ÁVILA")), texts.indexOf(QStringLiteral("MARIA-SOUZA")))
        << "by due date";
}

TEST_F(ContasDoMes, EachMonthAndKindSelectsItsRows)
{
    // An empty listed with a null total means that none of the known names may appear, whether a
    // page was printed or not.
    struct Case {
        PainelContasDoMes::Lado lado;
        int mes, ano, tipo;
        QStringList listed;
        const char* total;
    };
    const QStringList customers = {"JOÃO D'ÁVILA", "MARIA-SOUZA", "PEDRO PAGOU", "CLARA DE MARÇO"};
    const QStringList documents = {"NF-1", "NF-2", "NF-3"};
    const auto R = PainelContasDoMes::Lado::Receber;
    const auto P = PainelContasDoMes::Lado::Pagar;
    // Kind 0 goes by due date and kind 1 by payment date. Receivable 3, due on 15 February and
    // paid on 5 March, is therefore absent from February in kind 1 and present in March. Its total
    // there is the 82 received, not the 80 due.
    const Case cases[] = {
        {R, 2, 2024, 1, {}, nullptr}, // the February payment was made in March
        {R, 3, 2024, 1, {"PEDRO PAGOU"}, "R$ 82,00"},
        {R, 3, 2024, 0, {"CLARA DE MARÇO"}, "R$ 70,00"},
        {R, 1, 2024, 0, {"MARIA-SOUZA"}, "R$ 30,00"}, // no total is still open
        {P, 2, 2023, 0, {"NF-1"}, "R$ 300,00"}, // due on the 28th of a common year
        {P, 2, 2023, 1, {"NF-2"}, "R$ 120,00"},
        {P, 1, 2023, 0, {}, nullptr}, // due in January but paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3 tipo %4")
                         .arg(c.lado == R ? "receber" : "pagar")
                         .arg(c.mes)
                         .arg(c.ano)
                         .arg(c.tipo)
                         .toStdString());
        // Drops the pages of the previous case. If the next one prints nothing, the old page would
        // otherwise be read as its result.
        saida->pages.reset();
        const QStringList texts = imprimir(*abrir(c.lado), c.mes, c.ano, c.tipo);
        // Each known name is checked both ways, so a row that should have been left out fails the
        // test just as a missing one does.
        for (const QString& row : c.lado == R ? customers : documents)
            EXPECT_EQ(texts.contains(row), c.listed.contains(row)) << row.toStdString();
        if (c.total) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.total))) << c.total;
        }
    }
}

TEST_F(ContasDoMes, JaPagasPrintsThePayablesLayout)
{
    // The kind changes the title on the page to JÁ PAGAS, while the subtitle stays the same as for
    // open payables. The due date in January and the payment in February are both printed for
    // NF-2.
    const QStringList texts = imprimir(*abrir(PainelContasDoMes::Lado::Pagar), 2, 2023, 1);
    EXPECT_EQ(saida->subtitle, QStringLiteral("Relatório de Contas a Pagar"));
    for (const char* expected :
         {"RELATÓRIO DE CONTAS JÁ PAGAS", "FEVEREIRO/2023", "Nº DOC.", "FORNECEDOR", "VENCTO", "PARC", "VALOR",
          "DT PAGTO", "PAGO", "CATEGORIA", "NF-2", "DISTRIBUIDORA SUL", "20/01/2023", "03/02/2023", "MERCADORIAS",
          "Total Já Pago......", "R$ 120,00", "AURORA PAPEIS LTDA"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ContasDoMes, MissingMonthOrYearIsRefusedAndNothingPrints)
{
    PainelContasDoMes* painel = abrir(PainelContasDoMes::Lado::Receber);
    // Nothing has been chosen yet, so this shows that the month is the first thing asked for. Each
    // later step supplies the field just refused and empties the next, which isolates one message
    // at a time: month, kind, year.
    painel->IMPRIMIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o Mês!"));
    painel->CMB_MES->setCurrentIndex(0);
    painel->CMB_TIPO->setCurrentIndex(-1);
    painel->IMPRIMIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o TIPO!"));
    painel->CMB_TIPO->setCurrentIndex(0);
    painel->Ed_ano->clear();
    painel->IMPRIMIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o Ano!"));
    // After three refused attempts the capture must still be empty, so every refusal came before
    // any printing.
    EXPECT_FALSE(saida->pages);
}

TEST_F(ContasDoMes, ArrowsFillAnEmptyYearThenStepIt)
{
    PainelContasDoMes* painel = abrir(PainelContasDoMes::Lado::Pagar);
    EXPECT_EQ(painel->objectName(), QStringLiteral("PANEL_PAGAR"));
    const int atual = QDate::currentDate().year();
    painel->Ed_ano->clear();
    // From an empty field the first step only fills in the current year; the change by one starts
    // with the second step.
    painel->UpDown->stepUp();
    EXPECT_EQ(painel->Ed_ano->text(), QString::number(atual));
    painel->UpDown->stepUp();
    EXPECT_EQ(painel->Ed_ano->text(), QString::number(atual + 1));
    // Two steps down from atual + 1 pass through the current year and end at atual - 1.
    painel->UpDown->stepDown();
    painel->UpDown->stepDown();
    EXPECT_EQ(painel->Ed_ano->text(), QString::number(atual - 1));
    painel->Ed_ano->clear();
    // The signal is emitted by hand because setting the index from code does not emit activated;
    // Qt sends it only when the user picks an entry.
    painel->CMB_MES->activated(3);
    EXPECT_EQ(painel->Ed_ano->text(), QString::number(atual)) << "choosing a month fills the year";
}

} // namespace
