// Employee payments: the figures, the cash-book entry of a payment and its
// removal, the receipt, the pay periods.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "registers/staff/pagto_func_rules.h"
#include "registers/staff/unt_pagtoFunc.h"
#include "shell/print_door.h"
#include "support/report_ink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Covers the payment rules on their own first, then the payments window that uses them, up to the
// printed receipt and report. In the window tests load() picks an employee, openPeriod() opens a
// pay period and pay() enters a payment; without an open period pay() is refused. A payment may
// also write an entry in the CAIXA table, and several tests check that both rows are written or
// neither is. Reports do not reach a dialog: the fixture takes over the print function and keeps
// the prepared pages for reading.
TEST(PagtoFuncRules, FiguresFollowTheSalary)
{
    struct Case {
        double total, salario;
        const char *shownTotal, *saldo, *extras;
    };
    // What is missing up to the salary goes to saldo and what exceeds it goes to extras, so at
    // least one of them is zero: 1700 paid on 1500 gives 200 extra and no balance. The equal case
    // leaves both at zero.
    const Case cases[] = {
        {800, 1500, "R$ 800,00", "R$ 700,00", "R$ 0,00"},
        {1700, 1500, "R$ 1.700,00", "R$ 0,00", "R$ 200,00"},
        {1500, 1500, "R$ 1.500,00", "R$ 0,00", "R$ 0,00"},
        {0, 1500, "R$ 0,00", "R$ 1.500,00", "R$ 0,00"},
    };
    for (const Case& c : cases) {
        const pagto_func::Figures f = pagto_func::calculaSaldo(c.total, c.salario);
        EXPECT_EQ(f.total, QString::fromUtf8(c.shownTotal));
        EXPECT_EQ(f.saldo, QString::fromUtf8(c.saldo));
        EXPECT_EQ(f.extras, QString::fromUtf8(c.extras));
    }
}

TEST(PagtoFuncRules, TheCashBookTextFitsItsColumn)
{
    const QString nome = QString(50, u'N');
    EXPECT_EQ(pagto_func::descricaoCaixa(QStringLiteral("VALE"), QStringLiteral("ANA")), QStringLiteral("VALE-ANA"));
    // With the 50-letter name, 25 + 1 + 50 makes 76, one more than fits, so the name loses a
    // single letter. At 50 letters of description only 24 of the name remain. The description
    // itself is kept whole in all three cases.
    for (int length : {25, 40, 50}) {
        const QString text = pagto_func::descricaoCaixa(QString(length, u'D'), nome);
        EXPECT_EQ(text.size(), 75);
        EXPECT_TRUE(text.startsWith(QString(length, u'D') + u'-'));
    }
}

// Fixture for the window tests. It owns the window under test and whatever that window last sent
// to print.
class PagtoFuncTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        setActivityLog(true);
        workAs(admin, QStringLiteral("ADMIN"), 1);
        // Stands in for the print dialog, so a test can read the report without a dialog opening.
        // The lambda holds this fixture's pointer and must not outlive it.
        shell::printDialog() = [this](std::unique_ptr<report::Report> report, const QString& subtitle) {
            // Prepared while the window still holds its rows as printed.
            printedPages = report->prepare();
            printed = std::move(report);
            printedSubtitle = subtitle;
        };
        form = openWindow<TForm_PagtoFunc>();
    }
    void TearDown() override
    {
        // The window and the captured report go first, while the data they work on still exists;
        // the base class is torn down last.
        form.reset();
        printed.reset();
        shell::printDialog() = nullptr;
        StaffWindowTest::TearDown();
    }
    void load(int codigo)
    {
        form->ED_CODFUNC->setText(QString::number(codigo));
        // setText does not leave the field, so the exit handler that loads the employee is called
        // by hand.
        form->ED_CODFUNCExit();
    }
    void openPeriod()
    {
        // The period runs from ten days ago to twenty days ahead, so today's payments fall inside
        // it.
        form->ED_DATAINICIO->setDate(QDate::currentDate().addDays(-10));
        form->ED_DATAFECHA->setDate(QDate::currentDate().addDays(20));
        form->BTN_ABRIR->click();
    }
    // Enters one payment the way a user would. caixa chooses S or N, that is, whether the payment
    // also gets an entry in the cash book, and the date is today unless a test needs another one.
    void pay(const QString& descricao, double valor, bool caixa, const QDate& data = QDate::currentDate())
    {
        form->ED_DESCRICAO->setText(descricao);
        form->ED_VALOR->setValue(valor);
        form->ED_DATAMOV->setDate(data);
        form->CMB_CAIXA->setCurrentText(caixa ? QStringLiteral("S") : QStringLiteral("N"));
        form->BTN_INCLUIRClick();
    }
    // Joins total, balance and extras in that order, so that one comparison checks that the three
    // labels agree.
    QString figures() const
    {
        return form->LBL_TOTAL->text() + u'|' + form->LBL_SALDO->text() + u'|' + form->LBL_EXTRAS->text();
    }
    int admin = 0;
    std::unique_ptr<TForm_PagtoFunc> form;
    std::unique_ptr<report::Report> printed;
    // Kept apart from the report because the pages were laid out at print time, and later changes
    // in the window must not alter what the test reads.
    report::PreparedReportPtr printedPages;
    QString printedSubtitle;
};

TEST_F(PagtoFuncTest, PaymentsWithTheirCashEntryFiguresAndReceipt)
{
    // The name has 49 letters and the description used below has 44. With the hyphen that makes
    // 94, so the cash-book text must be cut to 75.
    const QString nome = QStringLiteral("MARIA DA CONCEICAO DOS SANTOS FERREIRA DE ALMEIDA");
    const int maria = addEmployee(nome, QStringLiteral("SIM"), 1500);
    load(maria);
    EXPECT_EQ(form->LBL_SALARIO->text(), QStringLiteral("R$ 1.500,00"));
    EXPECT_EQ(figures(), QStringLiteral("R$ 0,00|R$ 1.500,00|R$ 0,00"));
    pay(QStringLiteral("VALE"), 100, false);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Funcionário não tem Movimento em aberto. Abra um Movimento para ele!"));
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);

    openPeriod();
    EXPECT_FALSE(form->BTN_ABRIR->isEnabled());
    EXPECT_TRUE(form->BTN_FECHAR->isEnabled());
    const QString longa = QStringLiteral("ADIANTAMENTO DE SALARIO REFERENTE A QUINZENA");
    pay(longa, 500, true);
    pay(QStringLiteral("COMISSAO"), 300, false);
    // 500 + 300 gives 800 paid, which leaves 700 of the 1500 salary.
    EXPECT_EQ(figures(), QStringLiteral("R$ 800,00|R$ 700,00|R$ 0,00"));

    // The join goes through the cash-book key stored in the payment, so a row comes back only if
    // the payment really points at its entry. Of the two payments only the one of 500 was entered
    // with S.
    db::SqlQuery caixa(dm->CONEX,
                       QStringLiteral("SELECT C.*, P.COD_CAIXA FROM CAIXA C JOIN PAGTO_FUNC_DET P "
                                      "ON P.COD_CAIXA = C.SEQ"));
    caixa.open();
    ASSERT_FALSE(caixa.eof());
    EXPECT_EQ(caixa.field(QStringLiteral("DESCRICAO")).asString(), pagto_func::descricaoCaixa(longa, nome));
    EXPECT_EQ(caixa.field(QStringLiteral("DESCRICAO")).asString().size(), 75);
    EXPECT_DOUBLE_EQ(caixa.field(QStringLiteral("VALOR")).asDouble(), 500);
    EXPECT_EQ(caixa.field(QStringLiteral("TIPO")).asString(), QStringLiteral("D"));
    EXPECT_EQ(caixa.field(QStringLiteral("CATEGORIA")).asInt(), 19);
    EXPECT_EQ(caixa.field(QStringLiteral("ESPECIE")).asString(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(caixa.field(QStringLiteral("COD_OPER")).asInt(), admin);
    EXPECT_EQ(caixa.field(QStringLiteral("DT_MOV")).asDate(), QDate::currentDate());
    caixa.close();
    EXPECT_EQ(rowCount("CAIXA"), 1) << "the payment outside the cash book wrote none";

    // The receipt shows the payment double-clicked, and the list comes back whole.
    ASSERT_TRUE(form->CDS_PAGTO->locate(QStringLiteral("DESCRICAO"), QStringLiteral("COMISSAO")));
    responder->clearMessages();
    // The receipt is made for the current row, which the locate above has set to COMISSAO.
    form->DBGrid1DblClick();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printedSubtitle, QStringLiteral("Comprovantes"));
    EXPECT_EQ(responder->messageTexts(), QStringList({QStringLiteral("COMISSAO"), QStringLiteral("COMISSAO")}));
    {
        ASSERT_EQ(printedPages->pageCount(), 1);
        const QStringList texts = printedPages->page(1).texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("RECIBO DE PAGAMENTO FUNCIONAL")));
        EXPECT_TRUE(texts.contains(QStringLiteral("R$ 300,00")));
        EXPECT_TRUE(texts.contains(nome));
        EXPECT_FALSE(texts.contains(longa)) << "only the payment double-clicked";
        // indexOf compares whole texts, so the two blanks at the end belong to the match. The
        // description printed next to it follows as a separate text.
        const int forma = texts.indexOf(QStringLiteral("na forma de  "));
        ASSERT_GE(forma, 0);
        EXPECT_EQ(texts.mid(forma + 1, 2), (QStringList{"COMISSAO", "Em"}));
        EXPECT_EQ(texts.mid(texts.indexOf(nome), 2), (QStringList{nome, "Funcionário"}));
        EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Declaro ter recebido o valor liquido")));
        // The long name makes this a useful layout check: no two texts on the page may overlap.
        EXPECT_EQ(qn::test::overlappingTexts(printedPages->page(1)), QStringList());
    }
    EXPECT_FALSE(form->CDS_PAGTO->isFiltered());
    EXPECT_EQ(form->CDS_PAGTO->recordCount(), 2);

    // More than the salary.
    pay(QStringLiteral("SALARIO"), 900, false);
    // 800 + 900 makes 1700, which is 200 above the salary; the balance stops at zero instead of
    // turning negative.
    EXPECT_EQ(figures(), QStringLiteral("R$ 1.700,00|R$ 0,00|R$ 200,00"));
}

TEST_F(PagtoFuncTest, DeletingAPaymentTakesItsCashEntryOnlyOnTheSameDay)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1000);
    load(ana);
    openPeriod();
    pay(QStringLiteral("HOJE"), 100, true);
    // Differs from the first payment in its date, which is what decides later whether the cash
    // entry is removed with it.
    pay(QStringLiteral("ONTEM"), 50, true, QDate::currentDate().addDays(-1));
    ASSERT_EQ(rowCount("CAIXA"), 2);

    for (const char* which : {"HOJE", "ONTEM"}) {
        // The delete works on the current row, so each payment is located first and gets its own
        // Yes.
        ASSERT_TRUE(form->CDS_PAGTO->locate(QStringLiteral("DESCRICAO"), QString::fromLatin1(which)));
        responder->answers({ui::Answer::Yes});
        form->ExcluirPagamento1Click();
    }
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);
    // STARTING WITH is needed because the stored text goes on with a hyphen and the employee's
    // name.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE DESCRICAO STARTING WITH 'ONTEM'")), 1)
        << "a cash entry of another day stays";
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EFETUARAM A EXCLUSÃO DE UM PAGTO DE : %1  ANA").arg(ana)));
    // Both payments are gone, so the figures return to the full salary as balance, although one
    // cash entry remains.
    EXPECT_EQ(figures(), QStringLiteral("R$ 0,00|R$ 1.000,00|R$ 0,00"));
}

TEST_F(PagtoFuncTest, PeriodsCloseAndAreDeletedWithTheirPayments)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1000);
    const int bia = addEmployee(QStringLiteral("BIA"), QStringLiteral("SIM"), 800);
    load(ana);
    openPeriod();
    pay(QStringLiteral("VALE"), 200, false);
    // Closing swaps the two buttons: a closed period can't be closed again, but a new one may be
    // opened.
    form->BTN_FECHARClick();
    EXPECT_EQ(form->LBL_STATUSMOV->text(), QStringLiteral("FECHADA"));
    EXPECT_FALSE(form->BTN_FECHAR->isEnabled());
    EXPECT_TRUE(form->BTN_ABRIR->isEnabled());

    // Another employee never shows the previous one's figures.
    load(bia);
    EXPECT_EQ(figures(), QStringLiteral("R$ 0,00|R$ 800,00|R$ 0,00"));
    EXPECT_TRUE(form->LBL_STATUSMOV->text().isEmpty());

    load(ana);
    // Answering No must leave the period in place; the same call with Yes then removes it.
    responder->answers({ui::Answer::No});
    form->ExcluirMovimento();
    EXPECT_EQ(rowCount("PAGTO_FUNC"), 1);
    responder->answers({ui::Answer::Yes});
    form->ExcluirMovimento();
    EXPECT_EQ(rowCount("PAGTO_FUNC"), 0);
    // The payment of 200 has to go together with its period, or it would be left without a parent.
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);
    EXPECT_FALSE(form->BTN_FECHAR->isEnabled());
    EXPECT_TRUE(form->BTN_ABRIR->isEnabled());
    EXPECT_TRUE(activityLog(admin).contains(
        QStringLiteral("EFETUARAM A EXCLUSÃO TOTAL DOS PAGTOS DO FUNCIONÁRIO: %1  ANA").arg(ana)));
}

TEST_F(PagtoFuncTest, ThePaymentsReportFollowsKindEmployeeAndPeriod)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1000);
    const int bia = addEmployee(QStringLiteral("BIA"), QStringLiteral("SIM"), 800);
    load(ana);
    openPeriod();
    pay(QStringLiteral("VALE ANA"), 100, false);
    // Belongs to the same open period but is dated a year back, so only the report's date range
    // can keep it out.
    pay(QStringLiteral("VELHO ANA"), 70, false, QDate::currentDate().addYears(-1));
    load(bia);
    openPeriod();
    pay(QStringLiteral("VALE BIA"), 40, false);
    // BIA was loaded last, so this closes her period and leaves ANA's open. She also stays the
    // employee in the window, which the cases below rely on.
    form->BTN_FECHARClick();

    form->ED_DE->setDate(QDate::currentDate().addDays(-30));
    form->ED_ATE->setDate(QDate::currentDate());
    struct Case {
        // tipo 0 asks for open periods and 1 for closed ones; relacionar 0 takes all employees and
        // 1 only the one in the window.
        int tipo, relacionar;
        QStringList shown;
    };
    const Case cases[] = {
        {0, 0, {QStringLiteral("VALE ANA")}},
        {1, 0, {QStringLiteral("VALE BIA")}},
        {0, 1, {}}, // BIA is the employee in the window, her period is closed
        {1, 1, {QStringLiteral("VALE BIA")}},
    };
    for (const Case& c : cases) {
        // Writes both choices as one number for a failure message: tipo 1 with relacionar 0 shows
        // as 10.
        SCOPED_TRACE(c.tipo * 10 + c.relacionar);
        form->CMB_TIPO->setCurrentIndex(c.tipo);
        form->CMB_RELACIONAR->setCurrentIndex(c.relacionar);
        // Without this reset the report of the previous pass would satisfy the check below.
        printed.reset();
        form->BTN_IMPRIMIRClick();
        ASSERT_NE(printed, nullptr);
        EXPECT_EQ(printedSubtitle, QStringLiteral("Relatório de Pagamentos"));
        QStringList shown;
        // VELHO is collected as well, so the old payment would appear in the comparison if the
        // period were ignored.
        for (const QString& text : printedPages->page(1).texts())
            if (text.startsWith(QStringLiteral("VALE")) || text.startsWith(QStringLiteral("VELHO")))
                shown << text;
        EXPECT_EQ(shown, c.shown);
    }

    // The layout: kind and period in the header, the employee and the pay
    // period as groups, a sub-total per employee and the total.
    form->CMB_TIPO->setCurrentIndex(0);
    form->CMB_RELACIONAR->setCurrentIndex(0);
    form->BTN_IMPRIMIRClick();
    ASSERT_NE(printed, nullptr);
    const QStringList texts = printedPages->page(1).texts();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const int title = texts.indexOf(QStringLiteral("RELATÓRIO DE PAGAMENTOS DE FUNCIONÁRIOS"));
    ASSERT_GE(title, 0);
    // The texts come in a fixed order, so a label and its value can be checked as neighbours,
    // starting right after the title.
    EXPECT_EQ(
        texts.mid(title + 1, 6),
        (QStringList{"TIPO:", "Movimentação em Aberto", "PERÍODO:", form->ED_DE->text(), "ATÉ", form->ED_ATE->text()}));
    const int group = texts.indexOf(QStringLiteral("CÓDIGO:"));
    ASSERT_GE(group, 0);
    // The text directly after the label is the employee's code, which is skipped by starting two
    // places on.
    EXPECT_EQ(texts.mid(group + 2, 2), (QStringList{"FUNCIONÁRIO:", "ANA"}));
    const int opened = texts.indexOf(QStringLiteral("Aberta em:"));
    ASSERT_GE(opened, 0);
    EXPECT_TRUE(QDate::fromString(texts.at(opened + 1), QStringLiteral("dd/MM/yyyy")).isValid());
    const int headings = texts.indexOf(QStringLiteral("DESCRIÇÃO DO PAGAMENTO"));
    // Starts one place before the description heading to include DATA, then runs through the
    // single payment line to the label of the grand total.
    EXPECT_EQ(texts.mid(headings - 1, 9),
              (QStringList{"DATA", "DESCRIÇÃO DO PAGAMENTO", "VALOR", today, "VALE ANA", "100,00",
                           "Sub-Total....:", "R$ 100,00", "TOTAL.......:"}));
    // ANA is the only employee listed, so the grand total equals her sub-total.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("TOTAL.......:")) + 1, 1), QStringList{"R$ 100,00"});
    EXPECT_EQ(qn::test::overlappingTexts(printedPages->page(1)), QStringList());

    // "Funcionário ativo neste controle" takes the kind of the period shown.
    form->CMB_TIPO->setCurrentIndex(0);
    form->CMB_RELACIONAR->setCurrentIndex(1);
    // Tipo was set to 0, but the window shows BIA's closed period, so leaving the box must change
    // it to 1.
    form->CMB_RELACIONARExit();
    EXPECT_EQ(form->CMB_TIPO->currentIndex(), 1);

    form->ED_ATE->clear();
    // The last report is dropped first, so the null check proves that nothing was printed without
    // an end date.
    printed.reset();
    form->BTN_IMPRIMIRClick();
    EXPECT_EQ(printed, nullptr);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o período do relatório!"));
}

TEST_F(PagtoFuncTest, APeriodClosedOrDeletedOnAnotherTerminalTakesNoPayment)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1000);
    load(ana);
    openPeriod();
    // count() is used here to fetch a single number, the key of the only period in the table.
    const int periodo = count(QStringLiteral("SELECT AUTCOD_PG FROM PAGTO_FUNC"));
    // Closes the period directly in the database, as another terminal would. The window is not
    // told, so pay() can be refused only if the state is read again at the time of the payment.
    pagto_func::fecharMovimento(dm->CONEX, periodo);
    pay(QStringLiteral("VALE"), 100, true);
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Funcionário não tem Movimento em aberto. Abra um Movimento para ele!"));
    // Now the period no longer exists at all, and the payment must be refused in the same way
    // without leaving a row in either table.
    pagto_func::excluirMovimento(dm->CONEX, periodo);
    pay(QStringLiteral("VALE"), 100, true);
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

TEST_F(PagtoFuncTest, AFailedCashEntryWritesNoPayment)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1000);
    load(ana);
    openPeriod();
    exec(QStringLiteral("CREATE EXCEPTION E_CAIXA 'caixa fechado'"));
    // Makes each insert into CAIXA fail, so a payment entered with S breaks at its cash entry.
    exec(QStringLiteral("CREATE TRIGGER T_CAIXA FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_CAIXA; END"));
    pay(QStringLiteral("VALE"), 100, true);
    // Only the beginning is compared, because the detail after it comes from the error itself.
    EXPECT_TRUE(
        responder->lastMessage().text.startsWith(QStringLiteral("Falha no momento de Inserir no caixa, DETALHE:")));
    // The payment and its cash entry stand or fall together; a payment left here would have no
    // matching entry in the cash book.
    EXPECT_EQ(rowCount("PAGTO_FUNC_DET"), 0);
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

} // namespace
