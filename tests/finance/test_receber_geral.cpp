// The receivables register's general tab: its list and totals by period,
// status and activity, the month picker and the status bars, the printed
// lists of both tabs, the export, the letter and the overdue reminders sent
// to the loopback mail server.

#include "finance_fixture.h"

#include "finance/overdue_reminder.h"
#include "finance/unt_receber.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/mail/loopback_server.h"
#include "platform/mail/mail_client.h"
#include "platform/mail/password_box.h"
#include "platform/report/elements.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "registers/printing/unt_cartas.h"
#include "shell/company_data.h"
#include "shell/unt_operador_oficial.h"
#include "support/private_server.h"
#include "support/report_ink.h"
#include "tools/unt_email_massa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using qn::test::FinanceTest;
using qn::test::LoopbackMailServer;

// Drives the second tab of TForm_receber over seeded rows and checks what reaches the user: listed
// rows, labels, status bars, printed pages, the exported sheet and mails. The set-up seeds seven
// instalments and opens the window; consultar sets the filter and runs the query, listed reads the
// result back, and locate moves the current record on which the receipt, letter, reminder and
// reversal calls then work. Dialogs open inside those calls, so their handler is queued in
// responder beforehand. Two fixtures build on this one, for mail and for a second connection;
// plain tests cover the reminder's text functions without a window.
class ReceberGeral : public FinanceTest {
protected:
    // ANA (1) and BETO (2) active, CARLA (3) inactive. Instalments, days
    // from today: 1 ANA 50 due -40; 2 ANA 60 due -3; 3 ANA 70 due +10;
    // 4 BETO 100 due -30 paid -20 (110); 5 BETO 80 due -5; 6 CARLA 200 due
    // -10; 7 BETO 90 due -90 paid -2 (90).
    void SetUp() override
    {
        // The base set-up comes first because the UPDATEs below change customers 1 and 2, which
        // must already exist: an UPDATE that matches no row changes nothing and gives no error.
        FinanceTest::SetUp();
        exec(QStringLiteral("UPDATE CLIENTES SET E_MAIL_CLI = 'ana@exemplo.com', ATIVO_CLI = 'S' WHERE COD_CLI = 1"));
        exec(QStringLiteral("UPDATE CLIENTES SET E_MAIL_CLI = 'beto-sem-arroba.com' WHERE COD_CLI = 2"));
        addCustomer(3, QStringLiteral("CARLA"),
                    {{"ATIVO_CLI", QStringLiteral("N")}, {"E_MAIL_CLI", QStringLiteral("carla@exemplo.com")}});
        addInstalment(1, 1, 50, hoje.addDays(-40));
        addInstalment(2, 1, 60, hoje.addDays(-3));
        addInstalment(3, 1, 70, hoje.addDays(10));
        addInstalment(4, 2, 100, hoje.addDays(-30), hoje.addDays(-20), 110);
        addInstalment(5, 2, 80, hoje.addDays(-5));
        addInstalment(6, 3, 200, hoje.addDays(-10));
        // Due before the period chosen below but paid inside it, so this row shows whether a
        // filter goes by due date or by payment date.
        addInstalment(7, 2, 90, hoje.addDays(-90), hoje.addDays(-2), 90);
        shell::company().nome_fant_emp = QStringLiteral("PAPELARIA AURORA");
        shell::company().razao_emp = QStringLiteral("AURORA PAPEIS LTDA");
        form = openWindow<TForm_receber>();
        form->hoje = hoje;
        form->PageControl1->setCurrentIndex(1);
        form->DateEdit1->setDate(hoje.addDays(-60));
        form->DateEdit2->setDate(hoje.addDays(30));
    }

    // Gives the LANC_REC numbers in list order, so a comparison with it checks the sorting too: 1,
    // 4, 5, 2, 3 is the order of due dates -40, -30, -5, -3, +10.
    QList<int> listed()
    {
        QList<int> lancs;
        db::ClientDataSet& list = *form->CDS_RECGERAL;
        list.fetchAll();
        for (int r = 0; r < list.rowCount(); ++r)
            lancs << list.valueAt(r, list.fieldByName(QStringLiteral("LANC_REC"))->index()).toInt();
        return lancs;
    }

    // Sets the filter, the inactive box and the days late before running the query, so that it
    // sees them together. The defaults leave inactive customers out. The days matter to RDB4;
    // under RDB3 with "01", instalment 3 is listed though it is not yet due.
    void consultar(QRadioButton* filtro, bool semInativos = true, const QString& dias = QStringLiteral("01"))
    {
        filtro->click();
        form->Check_semInativo->setChecked(semInativos);
        form->CMB_ATRASO->setCurrentText(dias);
        form->BTN_CONSULTAGERALClick();
    }

    bool locate(int lanc) { return form->CDS_RECGERAL->locate(QStringLiteral("LANC_REC"), lanc); }

    static QStringList texts(report::Report& r)
    {
        auto prepared = r.prepare();
        EXPECT_EQ(qn::test::overlappingTexts(prepared->page(1)), QStringList()) << r.title().toStdString();
        return prepared->page(1).texts();
    }

    std::unique_ptr<TForm_receber> form;
};

TEST_F(ReceberGeral, EachFilterListsItsRowsAndTotals)
{
    struct Case {
        const char* name;
        QRadioButton* TForm_receber::*filtro;
        bool semInativos;
        const char* dias;
        bool qualquer;
        QList<int> lancs;
        const char* aReceber;
        const char* recebido;
    };
    // The totals follow from the seeded rows: open and active is 50 + 80 + 60 + 70 = 260, and
    // CARLA's 200 makes it 460. At 5 days or more, instalment 2 with its 3 days drops out and 50 +
    // 80 = 130 stays. Received rows do not come by due date: 4, paid 20 days ago, stands before 7,
    // paid 2 days ago, though 7 fell due first.
    const Case cases[] = {
        {"open, active", &TForm_receber::RDB3, true, "01", false, {1, 5, 2, 3}, "R$ 260,00", "R$ 0,00"},
        {"open, inactive too", &TForm_receber::RDB3, false, "01", false, {1, 6, 5, 2, 3}, "R$ 460,00", "R$ 0,00"},
        {"all due in the period", &TForm_receber::RDB1, true, "01", false, {1, 4, 5, 2, 3}, "R$ 260,00", "R$ 110,00"},
        {"received in the period", &TForm_receber::RDB2, true, "01", false, {4, 7}, "R$ 0,00", "R$ 200,00"},
        {"1 day late or more", &TForm_receber::RDB4, true, "01", false, {1, 5, 2}, "R$ 190,00", "R$ 0,00"},
        {"5 days late or more", &TForm_receber::RDB4, true, "05", false, {1, 5}, "R$ 130,00", "R$ 0,00"},
        {"30 days late or more", &TForm_receber::RDB4, true, "30", false, {1}, "R$ 50,00", "R$ 0,00"},
        {"any period", &TForm_receber::RDB1, true, "01", true, {7, 1, 4, 5, 2, 3}, "R$ 260,00", "R$ 200,00"},
    };
    for (const Case& c : cases) {
        form->RD_QUALQUER->setChecked(c.qualquer);
        consultar(form.get()->*c.filtro, c.semInativos, QString::fromLatin1(c.dias));
        EXPECT_EQ(listed(), c.lancs) << c.name;
        EXPECT_EQ(form->LBL_TOTALREC3->text(), QString::fromLatin1(c.aReceber)) << c.name;
        EXPECT_EQ(form->LBL_TOTALREC4->text(), QString::fromLatin1(c.recebido)) << c.name;
        // Received in the period whatever the due date: rows 4 and 7.
        EXPECT_EQ(form->Lbl_total_no_periodo->text(), QStringLiteral("R$ 200,00")) << c.name;
    }
    // Days late count to today, paid or not.
    ASSERT_TRUE(locate(4));
    // Instalment 4 fell due 30 days ago and was paid 20 days ago, so 30 shows that the count does
    // not stop at the payment.
    EXPECT_EQ(form->CDS_RECGERAL->fieldByName(QStringLiteral("Atraso"))->asInteger(), 30);
    ASSERT_TRUE(locate(3));
    EXPECT_TRUE(form->CDS_RECGERAL->fieldByName(QStringLiteral("Atraso"))->isNull());

    // A period half typed is refused before any query.
    form->RD_QUALQUER->setChecked(false);
    // The last case left any period chosen, which makes the dates irrelevant; with that cleared,
    // one empty date is enough to stop the query.
    form->DateEdit2->setDate(QDate());
    form->BTN_CONSULTAGERALClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Informe a data inicial")));
}

TEST_F(ReceberGeral, BarsShowForAllMovementAfterCtrlF9)
{
    consultar(form->RDB1);
    EXPECT_FALSE(form->Panel_graf->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F9, Qt::ControlModifier);
    ASSERT_TRUE(form->Panel_graf->isVisible());
    // Of 370,00 listed: 110 received, 190 overdue, 70 within the term, 260 open.
    EXPECT_EQ(form->LBL_RC->text(), QStringLiteral("R$ 110,00 | 30%"));
    // Shares are whole percents of 370: 110 gives 29.7, so 30; 190 gives 51.4, so 51; 70 gives
    // 18.9, so 19. Overdue and within the term are parts of the open amount, so the four shares do
    // not add up to one hundred.
    EXPECT_EQ(form->LBL_AT->text(), QStringLiteral("R$ 190,00 | 51%"));
    EXPECT_EQ(form->LBL_DP->text(), QStringLiteral("R$ 70,00 | 19%"));
    EXPECT_EQ(form->LBL_AR->text(), QStringLiteral("R$ 260,00 | 70%"));
    EXPECT_GT(form->Shape_ar->width(), form->Shape_rc->width());

    // Choosing another filter is enough, with no query run: the panel hides and its figures go
    // back to zero, so old shares are not left under a different filter. An empty bar keeps a
    // width of 1.
    form->RDB3->click();
    EXPECT_FALSE(form->Panel_graf->isVisible());
    EXPECT_EQ(form->LBL_AR->text(), QStringLiteral("R$ 0,00 | 0%"));
    EXPECT_EQ(form->Shape_ar->width(), 1);
    // The panel comes back without a second Ctrl+F9, so the window remembers that the bars were
    // asked for while the filter did not allow them.
    form->RDB1->click();
    EXPECT_TRUE(form->Panel_graf->isVisible());
}

TEST_F(ReceberGeral, TheYearArrowsSetTheChosenMonth)
{
    // With the year empty, the first click fills in the current year and stops there; the period
    // moves once a click finds a year already present.
    form->Ed_ano->clear();
    form->UpDown3Click(true);
    EXPECT_EQ(form->Ed_ano->text(), QString::number(hoje.year()));
    EXPECT_EQ(form->DateEdit1->date(), hoje.addDays(-60)); // only the year was put there

    form->RD_QUALQUER->setChecked(true);
    form->CMB_MES->setCurrentIndex(1); // "FEVEREIRO"
    // One step up from 2023 gives 2024, a leap year, so February ends on the 29th; the step back
    // gives 2023 and the 28th. The month end has to be worked out again at each click.
    form->Ed_ano->setText(QStringLiteral("2023"));
    form->UpDown3Click(true);
    EXPECT_FALSE(form->RD_QUALQUER->isChecked());
    EXPECT_EQ(form->DateEdit1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(form->DateEdit2->date(), QDate(2024, 2, 29));
    form->UpDown3Click(false);
    EXPECT_EQ(form->DateEdit2->date(), QDate(2023, 2, 28));
}

TEST_F(ReceberGeral, TheGeneralListPrintsWithItsDetail)
{
    consultar(form->RDB1);
    form->BitBtn2Click();
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_RECGERAL")});
    // The detail block carries the same figures as the status bars although Ctrl+F9 was not
    // pressed here: printing does not depend on the panel being shown.
    const QStringList t = texts(*lastReport);
    for (const char* shown : {"PAPELARIA AURORA",
                              "AURORA PAPEIS LTDA",
                              "TODA MOVIMENTAÇÃO",
                              "ANA",
                              "BETO",
                              "CÓDIGO",
                              "CLIENTE",
                              "ATRASO",
                              "00001",
                              "Total a Receber",
                              "R$ 260,00",
                              "Total Recebido Geral",
                              "R$ 110,00",
                              "DETALHAMENTO",
                              "Recebido ( no período ).:",
                              "R$ 110,00 | 30%",
                              "Atrasado",
                              "R$ 190,00 | 51%",
                              "Dentro do Prazo",
                              "R$ 70,00 | 19%",
                              "A Receber",
                              "R$ 260,00 | 70%"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown;
    // No seeded due or payment date falls on this day, so finding it proves that the start of the
    // period is printed.
    EXPECT_TRUE(t.contains(base::shortDate(hoje.addDays(-60))));
    EXPECT_FALSE(t.contains(QStringLiteral("CARLA")));
}

TEST_F(ReceberGeral, TheCustomersListPrintsTheReportOfItsFilter)
{
    form->PageControl1->setCurrentIndex(0);
    form->Edit1->setText(QStringLiteral("1"));
    form->Edit1Exit();
    struct Case {
        QRadioButton* TForm_receber::*filtro;
        const char* report;
        QStringList shown;
    };
    const Case cases[] = {
        {&TForm_receber::RadioButton3,
         "QRP_RECEBER",
         {"TODAS A VENCER/VENCIDAS", "Total Vencido", "R$ 110,00", "Total a Vencer", "R$ 70,00",
          "Total Vencido+A Vencer", "R$ 180,00"}},
        {&TForm_receber::RadioButton4, "QRP_TODAS", {"TODA MOVIMENTAÇÃO", "Total a Receber", "R$ 180,00"}},
        {&TForm_receber::RadioButton1, "QRP_REBIDO", {"TODAS RECEBIDAS", "Total Recebido", "R$ 0,00"}},
        {&TForm_receber::RadioButton5, "QRP_RECATRASO", {"TODAS EM ATRASO", "Total a Receber", "R$ 110,00"}},
    };
    for (const Case& c : cases) {
        (form.get()->*c.filtro)->click();
        // printed gathers report names across calls; without clearing it, the second pass would
        // find two names and fail the comparison.
        printed.clear();
        form->BitBtn3Click();
        ASSERT_EQ(printed, QStringList{QString::fromLatin1(c.report)});
        const QStringList t = texts(*lastReport);
        for (const QString& s :
             c.shown + QStringList{"CLIENTE:", "00001", "ANA", "PAPELARIA AURORA", "AURORA PAPEIS LTDA", "JUROS *"})
            EXPECT_TRUE(t.contains(s)) << c.report << " " << s.toStdString();
    }
}

TEST_F(ReceberGeral, TheGeneralPrintoutNamesTheFilterAndPeriodOfTheRowsListed)
{
    // The query fixes what the printout must say: the open filter and a start 60 days back.
    // Reading the controls at print time would head open rows with "TODAS RECEBIDAS" and the new
    // start date.
    consultar(form->RDB3);
    // Changed after the query, not run again: the rows are still those listed.
    form->RDB2->click();
    const QDate listado = form->DateEdit1->date();
    form->DateEdit1->setDate(hoje.addDays(-7));
    form->BitBtn2Click();
    ASSERT_EQ(printed, QStringList{QStringLiteral("QRP_RECGERAL")});
    const QStringList t = texts(*lastReport);
    EXPECT_TRUE(t.contains(QStringLiteral("TODAS A RECEBER"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("TODAS RECEBIDAS")));
    EXPECT_TRUE(t.contains(base::shortDate(listado))) << t.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReceberGeral, AnUnknownCodeLeavesTheListedCustomerOnItsPrintoutAndExport)
{
    form->Edit1->setText(QStringLiteral("1"));
    form->Edit1Exit();
    // A code with no customer keeps ANA's rows on screen: what leaves the
    // window still names ANA, not the code typed.
    form->Edit1->setText(QStringLiteral("77"));
    form->Edit1Exit();
    printed.clear();
    form->BitBtn3Click();
    ASSERT_EQ(printed.size(), 1);
    const QStringList t = texts(*lastReport);
    EXPECT_TRUE(t.contains(QStringLiteral("00001")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA")));
    EXPECT_FALSE(t.contains(QStringLiteral("00077")));
    const QString path = form->ExportarExcel(false);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QStringLiteral("1 ANA"))) << path.toStdString();
}

TEST_F(ReceberGeral, TheGeneralRowGivesItsReceiptAndExport)
{
    consultar(form->RDB2);
    ASSERT_TRUE(locate(4));
    // The handler is queued before the menu action because the receipt window opens inside
    // trigger(). An ASSERT in the lambda leaves just the lambda, so the count of modal forms
    // afterwards is what proves that a window opened.
    responder->onModal([](QDialog* d) {
        auto* w = qobject_cast<TForm_operador*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->CurrencyEdit1->value(), 110);
        EXPECT_EQ(w->CAMPO2->text(), QStringLiteral("BETO"));
    });
    for (QAction* a : form->PopupMenu2->actions())
        if (a->text() == QStringLiteral("Emitir Recibo desse Pagamento"))
            a->trigger();
    EXPECT_EQ(responder->modalForms().size(), 1u);

    const QString path = form->ExportarExcel(true);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Contas a Receber Geral - Quiranova")));
    const sheet::Workbook book = sheet::Workbook::open(path);
    EXPECT_EQ(book.text(1, 2), QStringLiteral("CLIENTE"));
    EXPECT_EQ(book.lastRow(), 3);
}

TEST_F(ReceberGeral, ALetterOpensOnTheRowsCustomer)
{
    consultar(form->RDB3);
    ASSERT_TRUE(locate(5));
    // Starts at -1 so that a letter window that does not open fails the last check; the ASSERT
    // inside the lambda cannot stop the test itself.
    int found = -1;
    responder->onModal([&](QDialog* d) {
        auto* cartas = qobject_cast<TForm_cartas*>(d);
        ASSERT_NE(cartas, nullptr);
        EXPECT_EQ(cartas->RG_FILTRO->currentText(), QStringLiteral("Código"));
        found = cartas->CDS_FILTRACLI->recordCount();
        EXPECT_EQ(cartas->CDS_FILTRACLI->fieldByName(QStringLiteral("COD_CLI"))->asInteger(), 2);
    });
    form->EmitirCarta(true);
    EXPECT_EQ(found, 1);
}

TEST(OverdueReminder, GreetingByTheClock)
{
    // The limits are tested to the second: midnight, 10:00, noon and 18:00 exactly give an empty
    // greeting, while one second after midnight, noon and 18:00 gives the greeting of that part of
    // the day. An empty result makes the template's greeting line drop out, as the next test
    // shows.
    const std::pair<QTime, const char*> cases[] = {
        {QTime(0, 0), ""},
        {QTime(0, 0, 1), "Bom dia,"},
        {QTime(9, 59, 59), "Bom dia,"},
        {QTime(10, 0), ""},
        {QTime(11, 0), ""},
        {QTime(12, 0), ""},
        {QTime(12, 0, 1), "Boa tarde,"},
        {QTime(18, 0), ""},
        {QTime(18, 0, 1), "Boa Noite,"},
        {QTime(23, 59, 59), "Boa Noite,"},
    };
    for (const auto& [time, greeting] : cases)
        EXPECT_EQ(finance::saudacao(time), QString::fromLatin1(greeting)) << time.toString().toStdString();
}

TEST(OverdueReminder, BodyFollowsTheTemplate)
{
    const QStringList modelo = {"<saudacao>", "Consta em aberto:", "  Parcelas em atraso:  ", "<parcelas>", "Grato."};
    const QStringList linhas = {"R$ 50,00 Venceu: 01/03/2026 ==> 10 Dias em Atraso"};
    EXPECT_EQ(finance::corpoDoAviso(modelo, QTime(9, 0), linhas),
              (QStringList{"Bom dia,", "Consta em aberto:", "  Parcelas em atraso:  ", linhas[0], "Grato."}));
    // Without a list the heading and the marker turn into empty lines, while the empty greeting at
    // 11:00 removes its line altogether: five template lines give four. The reminder to all
    // customers, tested further down, has the same shape and so names no amounts.
    EXPECT_EQ(finance::corpoDoAviso(modelo, QTime(11, 0), std::nullopt),
              (QStringList{"Consta em aberto:", "", "", "Grato."}));
    // Without the markers nothing is added.
    EXPECT_EQ(finance::corpoDoAviso({"Prezado cliente"}, QTime(9, 0), linhas), QStringList{"Prezado cliente"});
}

TEST(OverdueReminder, LinesAndAddressesTakeOnlyUnpaidOverdueRows)
{
    const QDate hoje(2026, 3, 11);
    const std::vector<finance::ReminderRow> rows = {
        {1, 50, 0, QDate(2026, 3, 1), "ana@exemplo.com"},
        {1, 60, 60, QDate(2026, 2, 1), "ana@exemplo.com"}, // paid
        {1, 1234.5, 0, QDate(2026, 3, 10), "ana@exemplo.com"},
        {1, 70, 0, hoje, "ana@exemplo.com"}, // due today
        {2, 80, 0, QDate(2026, 1, 1), "semarroba.com"},
        {3, 90, 0, QDate(2026, 1, 1), "sem@ponto"},
        {4, 95, 0, QDate(2026, 1, 1), "duda@exemplo.com"},
    };
    EXPECT_EQ(finance::parcelasEmAtraso(rows, 1, hoje),
              (QStringList{"R$ 50,00 Venceu: 01/03/2026 ==> 10 Dias em Atraso",
                           "R$ 1.234,50 Venceu: 10/03/2026 ==> 1 Dias em Atraso"}));
    // An address needs both an "@" and a dot to be taken. Repeats stay: ANA's comes twice because
    // two of her rows are overdue.
    EXPECT_EQ(finance::enderecosEmAtraso(rows, hoje),
              (QStringList{"ana@exemplo.com", "ana@exemplo.com", "duda@exemplo.com"}));
}

TEST(OverdueReminder, TemplateIsReadAsUtf8OrCp1252)
{
    QTemporaryDir dir;
    EXPECT_TRUE(finance::modeloDoAviso(dir.path()).isEmpty());
    // Opening with WriteOnly truncates, so the second call replaces the first text. The file is
    // closed when the lambda ends, which writes the bytes out before the template is read.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("aviso_cobr1.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The single byte for "á" is not valid UTF-8 here, so the reader must fall back to CP1252. The
    // line break at the end adds no empty line.
    write("Ol\xe1,\r\n<parcelas>\r\n");
    EXPECT_EQ(finance::modeloDoAviso(dir.path()), (QStringList{QStringLiteral("Olá,"), "<parcelas>"}));
    // The literal is split because a hex escape takes in the hex digits that follow it, and the
    // "a" would become part of the escape. The two bytes are the UTF-8 form of "ç", and this line
    // ends in a bare LF.
    write("Cobran\xc3\xa7"
          "a\n");
    EXPECT_EQ(finance::modeloDoAviso(dir.path()), QStringList{QStringLiteral("Cobrança")});
}

// Adds what the mailings need: the loopback server's CA file and a template in the program folder.
// The transport settings outlive a test, so TearDown empties the CA file again. Tests add the
// account themselves, once their server has started and its address is known.
class ReceberAviso : public ReceberGeral {
protected:
    void SetUp() override
    {
        ReceberGeral::SetUp();
        mail::transport().caFile = LoopbackMailServer::caFile();
        QFile modelo(programFile(QStringLiteral("aviso_cobr1.txt")));
        ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
        // The template has no greeting marker, so the expected body does not depend on the hour at
        // which the test runs.
        modelo.write("Prezado cliente,\r\nParcelas em atraso:\r\n<parcelas>\r\nAtenciosamente\r\n");
    }
    void TearDown() override
    {
        mail::transport().caFile.clear();
        ReceberGeral::TearDown();
    }
    void addAccount(const QString& smtp)
    {
        insertRow("REG_EMAIL",
                  {{"SMTP_ID", smtp},
                   {"POP3_ID", QString()},
                   {"USUARIO_ID", QStringLiteral("loja")},
                   {"SENHA_ID", mail::sealPassword(QStringLiteral("segredo"))},
                   {"NOME_EMAIL", QStringLiteral("loja@exemplo.com.br")},
                   {"AUTENTICA", 1},
                   {"ENVIADOPOR", QStringLiteral("Loja")}});
    }
    static QString body(const QByteArray& eml)
    {
        // Takes what follows the first blank line, removes the line wraps and decodes the rest as
        // base64. That suits a message with one base64 body; the MIME headers are not read, so a
        // multipart message would come out wrong.
        return QString::fromUtf8(QByteArray::fromBase64(eml.mid(eml.indexOf("\r\n\r\n") + 4).replace("\r\n", "")));
    }
    // The mass e-mail window the reminder fills: its list kept, and sent.
    void sendFromTheMailWindow()
    {
        lista.clear();
        // This queues a handler and sends nothing yet, so it has to be called before the reminder
        // that opens the window. Recipients and body are copied before the sending, as the
        // reminder filled them.
        responder->onModal([this](QDialog* d) {
            auto* email = qobject_cast<TForm_email_massa*>(d);
            ASSERT_NE(email, nullptr);
            for (int i = 0; i < email->CMB_LISTA->count(); ++i)
                lista << email->CMB_LISTA->itemText(i);
            corpo = email->RichEdit2->toPlainText();
            email->Ed_assunto->setText(QStringLiteral("Cobrança"));
            email->EnviarViaQuiranova();
        });
    }
    QStringList lista;
    QString corpo;
};

TEST_F(ReceberAviso, OneCustomersReminderCarriesHisOverdueInstalments)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    addAccount(server.smtp());
    consultar(form->RDB1);
    ASSERT_TRUE(locate(3)); // ANA's, not yet due: her overdue ones go all the same
    sendFromTheMailWindow();
    form->AvisoCobranca(true);
    EXPECT_EQ(lista, QStringList{QStringLiteral("ana@exemplo.com")});
    ASSERT_EQ(server.messageCount(), 1);
    const QString text = body(server.message(1));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Prezado cliente,\r\nParcelas em atraso:\r\nR$ 50,00 Venceu: ")
                                + base::shortDate(hoje.addDays(-40)) + QStringLiteral(" ==> 40 Dias em Atraso\r\n")
                                + QStringLiteral("R$ 60,00 Venceu: ") + base::shortDate(hoje.addDays(-3))
                                + QStringLiteral(" ==> 3 Dias em Atraso\r\nAtenciosamente")))
        << text.toStdString();
    EXPECT_EQ(form->CDS_RECGERAL->fieldByName(QStringLiteral("LANC_REC"))->asInteger(), 3); // row kept

    // The first tab's reminder: the customer looked up and his list.
    form->PageControl1->setCurrentIndex(0);
    form->Edit1->setText(QStringLiteral("1"));
    form->Edit1Exit();
    sendFromTheMailWindow();
    form->AvisoCobranca(false);
    EXPECT_EQ(lista, QStringList{QStringLiteral("ana@exemplo.com")});
    EXPECT_TRUE(corpo.contains(QStringLiteral(" ==> 40 Dias em Atraso")));
    EXPECT_EQ(server.messageCount(), 2);
}

TEST_F(ReceberAviso, TheReminderToAllGoesToEveryValidAddressWithoutAmounts)
{
    LoopbackMailServer server;
    ASSERT_TRUE(server.started());
    addAccount(server.smtp());
    consultar(form->RDB1, false);
    sendFromTheMailWindow();
    // The recipients come in list order: ANA's row 40 days late, CARLA's at 10, BETO's at 5 passed
    // over, ANA's at 3.
    form->AvisoCobrancaTodos();
    // ANA twice (two overdue rows), CARLA once; BETO's address has no "@".
    EXPECT_EQ(lista, (QStringList{"ana@exemplo.com", "carla@exemplo.com", "ana@exemplo.com"}));
    ASSERT_GE(server.messageCount(), 1);
    const QString text = body(server.message(1));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Prezado cliente,\r\n\r\n\r\nAtenciosamente"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("R$")));
}

// Two terminals on the private server: the general list of one shows a
// settlement the other takes back meanwhile; its own reversal is then told
// there is none, and the cash book is undone once.
class ServerReceberGeral : public ReceberGeral {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from this function, so the base set-up does not run and form and
        // second stay null.
        if (!qn::test::PrivateServer::wanted())
            GTEST_SKIP() << "needs the private server (QN_TEST_DB_SERVER=1)";
        ReceberGeral::SetUp();
        second = database->openAnother();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skipped SetUp; the same condition as there keeps
        // the base from tearing down what was not set up.
        if (!qn::test::PrivateServer::wanted())
            return;
        second.reset();
        ReceberGeral::TearDown();
    }
    std::unique_ptr<db::Connection> second;
};

TEST_F(ServerReceberGeral, AReversalMadeMeanwhileIsNotMadeTwice)
{
    ledger::Settlement s;
    s.lanc = 2;
    s.customerName = QStringLiteral("ANA");
    s.number = QStringLiteral("2");
    s.paid = 60;
    s.paidOn = hoje;
    s.today = hoje;
    s.operatorCode = operador;
    ASSERT_EQ(ledger::settleReceivable(dm->CONEX, s).outcome, ledger::SettleOutcome::Settled);
    const int caixa = rowCount("CAIXA");
    // The seeded payments of 4 and 7 left no cash entries, so the one row is this settlement's.
    ASSERT_EQ(caixa, 1);

    form->RD_QUALQUER->setChecked(true);
    consultar(form->RDB2);
    ASSERT_TRUE(locate(2));
    // The other terminal reverses after the list was loaded. The window still shows instalment 2
    // as received, so its own reversal has to go by the stored row, not by the list.
    EXPECT_EQ(ledger::reverseSettlement(*second, {2, QStringLiteral("ANA"), hoje, operador}).outcome,
              ledger::ReverseOutcome::Reversed);

    responder->answers({ui::Answer::Yes});
    form->RetirarBaixa2Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Essa parcela está em aberto: não há baixa para retirar."));
    EXPECT_EQ(rowCount("CAIXA"), 0); // the entry of today removed once, nothing offset
    EXPECT_TRUE(text(QStringLiteral("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 2")).isEmpty());
}

} // namespace
