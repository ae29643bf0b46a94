// The payables window: a supplier's list by filter with its totals, a new
// payable typed in instalments, change, deletion and removal of a settlement
// by right, the sums of the selected rows, the printed list, and the general
// tab with its totals, bars, summaries and printed list.

#include "books_fixture.h"

#include "finance/unt_extra_infor.h"
#include "finance/unt_pagar.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "support/report_ink.h"

#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using qn::test::BooksTest;

// Shared fixture for the window tests. SetUp writes five payables dated around `hoje`; each test
// opens the window on them, drives its controls and handlers directly, and then reads the widgets,
// the recorded messages or the table. Supplier 5 has 180,00 open (100 + 50 + 30) and one settled
// row, supplier 6 has 999,00 open, and the totals expected below follow from these amounts.
// Changing a row here therefore moves the figures in nearly all the tests.
class PagarWindow : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addSupplier(5, QStringLiteral("DISTRIBUIDORA SOL"));
        addSupplier(6, QStringLiteral("OUTRO FORNECEDOR"));
        vencida = addPayable(5, QStringLiteral("1"), 100, hoje.addDays(-5), QStringLiteral("NF1"));
        deHoje = addPayable(5, QStringLiteral("2"), 50, hoje, QStringLiteral("NF1"));
        aVencer = addPayable(5, QStringLiteral("3"), 30, hoje.addDays(10), QStringLiteral("NF1"));
        paga = addPayable(5, QStringLiteral("4"), 80, hoje.addDays(-20), QStringLiteral("NF2"));
        // Settled straight in the table: 75 paid plus 5 of discount make up the 80 owed. The
        // payment date is the due date, twenty days back, so it falls inside the thirty-day period
        // the general tab asks for.
        exec(QStringLiteral("UPDATE PAGAR SET TOTAL_PAG = 75, DESC_PAG = 5, DATAPAG_PAG = VENC_PAG,"
                            " DATA_BAIXA_PAG = VENC_PAG, ESPECIE_PAG = 'Cheque' WHERE LANC_PAG = %1")
                 .arg(paga));
        // A row of another supplier, due today. Supplier 5's list and totals must leave it out,
        // while the general tab and the plain row counts of PAGAR must include it.
        addPayable(6, QStringLiteral("1"), 999, hoje);
    }
    // Opens the window and gives it the fixture's date, because the rows are dated relative to
    // that day. Whether a row is overdue, due today or due later would otherwise depend on the
    // window's own idea of today.
    std::unique_ptr<TForm_pagar> abrir()
    {
        auto f = openWindow<TForm_pagar>();
        f->hoje = hoje;
        return f;
    }
    // Setting the text does not move the focus, so the exit handler that looks the supplier up and
    // loads the list is called by hand.
    void buscar(TForm_pagar& f, const QString& codigo)
    {
        f.Edit1->setText(codigo);
        f.Edit1Exit();
    }
    // Makes the payable the current row of the supplier's list. The change, deletion and
    // settlement handlers act on that row, so the tests assert this result before calling them. It
    // is false when the filter in force leaves the row out.
    bool locate(TForm_pagar& f, qint64 lanc) { return f.CDS_CONSPAG->locate(QStringLiteral("LANC_PAG"), lanc); }
    int linhas(db::ClientDataSet& cds) { return cds.recordCount(); }

    qint64 vencida = 0, deHoje = 0, aVencer = 0, paga = 0;
};

TEST_F(PagarWindow, ASuppliersListByFilterWithItsTotals)
{
    auto f = abrir();
    EXPECT_EQ(f->caption(), QStringLiteral("QUIRANOVA - CONTAS A PAGAR"));
    buscar(*f, QStringLiteral("5"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("DISTRIBUIDORA SOL"));

    struct Case {
        QRadioButton* filtro;
        int linhas;
        const char* caption1;
        const char* total1;
        const char* caption2;
        const char* total2;
    };
    // The two captions change meaning with the filter. For the open rows they split 180 into
    // overdue (100) and still to fall due (50 + 30 = 80), so a payable due today is not yet
    // overdue. For all rows and for the settled ones they show what is open and what was paid: 75,
    // not the 80 of the instalment's value.
    const Case cases[] = {
        {f->RadioButton1, 3, "TOTAL VENCIDO", "R$ 100,00", "TOTAL A VENCER", "R$ 80,00"},
        {f->RadioButton2, 4, "TOTAL A PAGAR", "R$ 180,00", "TOTAL PAGO", "R$ 75,00"},
        {f->RadioButton3, 1, "TOTAL A PAGAR", "R$ 0,00", "TOTAL PAGO", "R$ 75,00"},
    };
    for (const Case& c : cases) {
        // The click alone has to reload the list and its totals; no new search is made between the
        // cases.
        c.filtro->click();
        EXPECT_EQ(linhas(*f->CDS_CONSPAG), c.linhas) << c.caption1;
        EXPECT_EQ(f->Label14->text(), QString::fromUtf8(c.caption1));
        EXPECT_EQ(f->LBL_TOTALPAG1->text(), QString::fromUtf8(c.total1));
        EXPECT_EQ(f->Label20->text(), QString::fromUtf8(c.caption2));
        EXPECT_EQ(f->LBL_TOTALPAG2->text(), QString::fromUtf8(c.total2));
    }

    // Row colours: overdue red, due today green, settled blue, later black.
    f->RadioButton2->click();
    // The filter with all rows is chosen first so that the settled one is present too. That row is
    // twenty days past its due date and still blue, so being settled takes precedence over being
    // overdue.
    const QList<std::pair<qint64, QColor>> colours = {
        {vencida, Qt::red}, {deHoje, Qt::darkGreen}, {paga, Qt::blue}, {aVencer, Qt::black}};
    for (const auto& [lanc, colour] : colours) {
        ASSERT_TRUE(locate(*f, lanc));
        // The grid's model is asked for the dataset's current row, which `locate` has just set, so
        // the two must keep the same row order.
        const QModelIndex cell = f->DBGrid1->model()->index(f->CDS_CONSPAG->currentRow(), 0);
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), colour) << lanc;
    }

    // An unknown code must also clear the name left over from supplier 5, or the window would show
    // one supplier's name beside another's code.
    buscar(*f, QStringLiteral("77"));
    EXPECT_TRUE(responder->shown(QStringLiteral("Não existe Fornecedor com esse código")));
    EXPECT_TRUE(f->Label2->text().isEmpty());
}

TEST_F(PagarWindow, ANewPayableIsCheckedAndWrittenInItsInstalments)
{
    auto f = abrir();
    f->btn_novoClick();
    EXPECT_EQ(f->btn_novo->text(), QStringLiteral("CANCELAR..."));
    // Saving an empty form reports one thing at a time: first the missing supplier, then, once
    // that is filled in, the number of instalments.
    f->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor informe a qual Fornecedor pertence esse lançamento.."));
    f->DBEdit5->setText(QStringLiteral("6"));
    f->DBEdit5Exit();
    EXPECT_EQ(f->Label30->text(), QStringLiteral("OUTRO FORNECEDOR"));
    f->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informar o número de parcelas"));

    f->DBEdit1->setText(QStringLiteral("ENERGIA"));
    f->DBComboBox5->setCurrentText(QStringLiteral("A Prazo"));
    f->DBComboBox1->setCurrentText(QStringLiteral("3"));
    f->DBComboBox1Exit();
    f->CurrencyEdit1->setValue(60);
    // Leaving the first value copies it to the field for the other instalments. The copy is only a
    // default: 45 typed over it below is what instalments 2 and 3 receive.
    f->CurrencyEdit1Exit();
    EXPECT_DOUBLE_EQ(f->CurrencyEdit2->value(), 60) << "the others take the first's value";
    f->CurrencyEdit2->setValue(45);
    f->ComboBox1->setCurrentText(QStringLiteral("15 DIAS"));
    f->DBComboBox2->setCurrentText(QStringLiteral("Duplicata/Boleto"));
    f->DBComboBox3->setCurrentText(QStringLiteral("DESPESAS GERAIS"));
    f->DBComboBox6->setCurrentText(QStringLiteral("5"));
    f->DBDateEdit1->setDate(hoje);
    // The answer is queued before the click because the question is asked and answered inside the
    // handler.
    responder->answers({ui::Answer::No});
    f->BitBtn1Click();
    EXPECT_EQ(
        responder->lastMessage().text,
        QStringLiteral("1º VENCIMENTO ESTÁ COM DATA MENOR OU IGUAL A DE HOJE, DESEJA CONFIRMAR ESSA DATA REALMENTE?"));
    // Answering No writes nothing: supplier 6 still has only the row from SetUp.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE COD_FOR_PAG = 6")), 1);

    // Tomorrow is the earliest first due date that raises no question, since today itself counts
    // as too early.
    f->DBDateEdit1->setDate(hoje.addDays(1));
    f->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados cadastrados!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE DESCR_PAG = 'ENERGIA'")), 3);
    // One instalment of 60 and two of 45 make 150.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VLR_PAG) FROM PAGAR WHERE DESCR_PAG = 'ENERGIA'")), 150);
    // The days are picked as a bare number and stored with a D behind them, so 5 becomes 5D.
    EXPECT_EQ(text(QStringLiteral("SELECT PROTESTA FROM PAGAR WHERE DESCR_PAG = 'ENERGIA' AND N_PARC_PAG = '3'")),
              QStringLiteral("5D"));
    // The third instalment falls two intervals after the first: 1 + 2 x 15 = 31 days from today.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(VENC_PAG AS VARCHAR(10)) FROM PAGAR WHERE DESCR_PAG = 'ENERGIA' AND"
                                  " N_PARC_PAG = '3'")),
              hoje.addDays(31).toString(Qt::ISODate));
    // After saving, the window leaves entry mode and shows the list of the supplier just used: the
    // row from SetUp and the three new ones.
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(f->btn_novo->text(), QStringLiteral("&NOVO LANÇAMENTO (F4)"));
    EXPECT_EQ(linhas(*f->CDS_CONSPAG), 4);
}

TEST_F(PagarWindow, AChangeNeedsTheRightAndRewritesTheInstalment)
{
    // The session is shared by the whole program, so the right is set explicitly rather than taken
    // as it happens to be.
    shell::session().alt_pagar = 0;
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    ASSERT_TRUE(locate(*f, aVencer));
    f->Alterarlancamento1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a esta Alteração não está sendo permitido em seu Cadastro de operador!"));
    EXPECT_EQ(f->modo_alteracao, 0);

    // The right is raised while the window stays open, so the handler has to read it at each click
    // and not once on opening.
    shell::session().alt_pagar = 1;
    f->Alterarlancamento1Click();
    EXPECT_EQ(f->modo_alteracao, 1);
    // Only the field that belongs to the instalment's number is in use: number 3 fills the second
    // one, and the first is disabled.
    EXPECT_DOUBLE_EQ(f->CurrencyEdit2->value(), 30) << "instalment 3: the value of the others";
    EXPECT_FALSE(f->CurrencyEdit1->isEnabled());
    f->CurrencyEdit2->setValue(33);
    f->DBComboBox6->setCurrentText(QStringLiteral("7"));
    f->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados cadastrados!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(aVencer)), 33);
    EXPECT_EQ(text(QStringLiteral("SELECT PROTESTA FROM PAGAR WHERE LANC_PAG = %1").arg(aVencer)),
              QStringLiteral("7D"));
    // The count stays at five: the change rewrites the row in place and adds no instalment.
    EXPECT_EQ(rowCount("PAGAR"), 5);
}

TEST_F(PagarWindow, ANewInstalmentNumberKeepsTheValue)
{
    // The value sits in the first field for instalment 1, in the others' for the rest.
    shell::session().alt_pagar = 1;
    // Added before the window opens, so that the search loads it with the others. It is due in the
    // future, which keeps the question about the due date out of the test.
    const qint64 primeira = addPayable(5, QStringLiteral("1"), 40, hoje.addDays(20), QStringLiteral("NF3"));
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    // Both directions are covered. Going from 3 to 1, the 30 has to pass from the second value
    // field to the first; going from 1 to 2, the 40 has to pass the other way. A save that read
    // the wrong field would lose the amount.
    const struct {
        qint64 lanc;
        const char* numero;
        double valor;
    } cases[] = {{aVencer, "1", 30}, {primeira, "2", 40}};
    for (const auto& c : cases) {
        // The row is looked up again for each case, since the save before it may have reloaded the
        // list and moved the current row.
        ASSERT_TRUE(locate(*f, c.lanc));
        f->Alterarlancamento1Click();
        f->DBComboBox1->setCurrentText(QString::fromLatin1(c.numero));
        f->DBComboBox1Exit();
        f->BitBtn1Click();
        EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados cadastrados!"));
        EXPECT_EQ(text(QStringLiteral("SELECT N_PARC_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(c.lanc)),
                  QString::fromLatin1(c.numero));
        EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(c.lanc)), c.valor)
            << c.numero;
    }
}

TEST_F(PagarWindow, DeletionAndSettlementRemovalNeedTheRight)
{
    shell::session().alt_pagar = 0;
    // Logging is switched on before the first action, as the entries compared at the end are
    // written by the actions themselves.
    setActivityLog(true);
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    // The settled row is missing from the list of open payables, so it can be located only with
    // all rows shown.
    f->RadioButton2->click();
    ASSERT_TRUE(locate(*f, paga));
    f->Excluirlancamento1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a esta Exclusão não está sendo permitido em seu Cadastro de operador!"));
    f->RetirarBaixaClick(false);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Pagar!"));
    // Both refusals leave the table as it was, and neither needed an answer from the user.
    EXPECT_EQ(rowCount("PAGAR"), 5);

    shell::session().alt_pagar = 1;
    responder->answers({ui::Answer::Yes});
    f->RetirarBaixaClick(false);
    // All four of supplier 5's rows are open again, and the total paid on screen drops from 75 to
    // zero without a new search.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE DATAPAG_PAG IS NULL AND COD_FOR_PAG = 5")), 4);
    EXPECT_EQ(f->LBL_TOTALPAG2->text(), QStringLiteral("R$ 0,00"));

    // Removing the settlement refreshed the window, so the current row is set anew before the
    // deletion.
    ASSERT_TRUE(locate(*f, vencida));
    responder->answers({ui::Answer::No});
    f->Excluirlancamento1Click();
    EXPECT_EQ(rowCount("PAGAR"), 5);
    // The refused deletion left the same row current, so the second attempt needs no new `locate`.
    // It removes one of the five rows, and supplier 5's list goes from four to three.
    responder->answers({ui::Answer::Yes});
    f->Excluirlancamento1Click();
    EXPECT_EQ(rowCount("PAGAR"), 4);
    EXPECT_EQ(linhas(*f->CDS_CONSPAG), 3);
    const QString log = activityLog(operador);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "RETIRARAM UMA BAIXA DO CONTAS A PAGAR, PARCELA Nº: 4Doc. de Nº: NF2  DO FORNECEDOR: 5  DISTRIBUIDORA SOL")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "EXCLUIRAM UMA DUPLICATA/BOLETO DO CONTAS A PAGAR, PARCELA Nº: 1 Doc. de Nº: NF1  DO FORNECEDOR: 5  "
        "DISTRIBUIDORA SOL")));
}

TEST_F(PagarWindow, TheSelectedRowsAreSummedExactly)
{
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    // With all rows shown, the selection mixes open and settled payables: 100 + 50 + 30 + 80 = 260
    // in value, with the discount of 5 and the 75 paid coming from the settled one alone.
    f->RadioButton2->click();
    f->DBGrid1->selectAll();
    f->DBGrid1->setFocus();
    f->TotalSelecionadasClick(false);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("******* Total referente a 4 duplicatas Selecionadas *******\n\n"
                             "Campo VALOR =====>R$ 260,00\nCampo JUROS =====>R$ 0,00\n"
                             "Campo DESCONTO ==>R$ 5,00\nCampo RECEBIDO ==>R$ 75,00"));
}

TEST_F(PagarWindow, TheProductsOfThePurchaseBehindAnInstalment)
{
    // A purchase's instalment carries its invoice number as the document.
    exec(QStringLiteral("INSERT INTO COMPRAS (AUTOCOD_COM, DATAC_COM, N_NF_COM, CODFOR_COM, TOTAL_COM)"
                        " VALUES (900, '2026-03-02', 123, 5, 150)"));
    // Two products at a cost of 5 each, 10 and 20 units, give 50 + 100 = 150, the total the dialog
    // has to show.
    exec(QStringLiteral("INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, CODPROD_CD, NOMEPROD_CD, QT_CD, CUSTF_CD)"
                        " VALUES (1, 900, 7, 'PARAFUSO', 10, 5)"));
    exec(QStringLiteral("INSERT INTO COMPRAS_DET (AUTOCOD_CD, CODCOMPRA_CD, CODPROD_CD, NOMEPROD_CD, QT_CD, CUSTF_CD)"
                        " VALUES (2, 900, 8, 'PORCA', 20, 5)"));
    // The document 123 equals the purchase's invoice number and the supplier is the same, which is
    // what ties this instalment to the purchase.
    const qint64 daCompra = addPayable(5, QStringLiteral("1"), 150, hoje.addDays(30), QStringLiteral("123"));
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    ASSERT_TRUE(locate(*f, daCompra));
    bool shown = false;
    // The callback runs while the dialog is open, so it must be registered before the click. A
    // failed ASSERT inside it leaves only the callback, and `shown`, set after that check, lets
    // the test itself notice that the dialog never came or was of another type.
    responder->onModal([&](QDialog* d) {
        auto* details = qobject_cast<TForm_Extra_infor*>(d);
        ASSERT_NE(details, nullptr);
        shown = true;
        EXPECT_EQ(details->CDS_PESQCOMPRA_EMP->recordCount(), 2);
        EXPECT_EQ(details->LBL_TOTAL_EMP->text(), QStringLiteral("R$ 150,00"));
        EXPECT_EQ(details->LBL_PEDIDO_EMP->text(), QStringLiteral("00123"));
    });
    f->ProdutosCompradosClick(false);
    EXPECT_TRUE(shown);

    // A document that is no invoice number comes from no purchase.
    ASSERT_TRUE(locate(*f, vencida));
    f->ProdutosCompradosClick(false);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados não disponíveis!"));
}

TEST_F(PagarWindow, TheSuppliersListPrintsByFilter)
{
    auto f = abrir();
    buscar(*f, QStringLiteral("5"));
    QStringList texts;
    QString subtitle;
    // The print door is a replaceable function shared by the program. It is saved here and put
    // back right after printing, because the replacement refers to local variables of this test.
    const auto previous = shell::printDialog();
    // Instead of opening a dialog, the report is laid out at once and the texts of its first page
    // are kept for the checks.
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& s) {
        subtitle = s;
        texts = report->prepare()->page(1).texts();
    };
    f->BTN_IMPRIMIRClick();
    shell::printDialog() = previous;
    EXPECT_EQ(subtitle, QStringLiteral("CONTAS A PAGAR - TODAS A VENCER/VENCIDAS"));
    // No filter was clicked, so the list holds the open rows: 100 overdue and 80 to fall due, 180
    // together. The supplier's code is printed with five digits.
    for (const char* shown : {"DISTRIBUIDORA SOL", "00005", "TODAS A VENCER/VENCIDAS", "R$ 100,00", "R$ 80,00",
                              "R$ 180,00", "NF1", "TOTAL VENCIDO:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    // NF2 is the document of the settled row alone, so its absence shows that the print follows
    // the filter.
    EXPECT_FALSE(texts.contains(QStringLiteral("NF2")));
}

TEST_F(PagarWindow, TheGeneralTabListsThePeriodWithTotalsBarsAndSummaries)
{
    auto f = abrir();
    f->PageControl1->setCurrentIndex(1);
    // Sixty days around today take in the five rows, whose due dates run from twenty days ago to
    // ten days ahead.
    f->DateEdit3->setDate(hoje.addDays(-30));
    f->DateEdit4->setDate(hoje.addDays(30));
    f->BTN_CONSULTARClick();
    EXPECT_EQ(linhas(*f->CDS_GERAL), 5);
    // The open rows of both suppliers: 100 + 50 + 30 + 999 = 1.179.
    EXPECT_EQ(f->LBL_APAGAR->text(), QStringLiteral("R$ 1.179,00"));
    EXPECT_EQ(f->LBL_PAGOGERAL->text(), QStringLiteral("R$ 75,00"));
    EXPECT_EQ(f->LBL_PAGOSPERIODO->text(), QStringLiteral("R$ 75,00"));

    QTest::keyClick(f.get(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(f->Panel_grafico->isVisible());
    // Shares are taken of everything listed, 1.179 + 75 = 1.254, and rounded: 75 gives 6% and
    // 1.179 gives 94%. The overdue 100 (8%) is already part of the open amount, so the three do
    // not add up to 100%.
    EXPECT_EQ(f->LBL_PG->text(), QStringLiteral("R$ 75,00 | 6%"));
    EXPECT_EQ(f->LBL_AT->text(), QStringLiteral("R$ 100,00 | 8%"));
    EXPECT_EQ(f->LBL_AP->text(), QStringLiteral("R$ 1.179,00 | 94%"));
    // Changing the filter hides the bars and clears their figures, as they describe the former
    // list; the rows are read again only by the query button.
    f->RadioButton6->click();
    EXPECT_FALSE(f->Panel_grafico->isVisible());
    EXPECT_EQ(f->LBL_PG->text(), QStringLiteral("R$ 0,00 | 0%"));
    f->BTN_CONSULTARClick();
    EXPECT_EQ(linhas(*f->CDS_GERAL), 4);

    f->RadioButton5->click();
    f->CMB_CATEGORIA->setCurrentText(QStringLiteral("DESPESAS GERAIS")); // none of the rows
    f->BTN_CONSULTARClick();
    EXPECT_EQ(linhas(*f->CDS_GERAL), 0);
    // The first entry of the box stands for every category, so the settled row comes back.
    f->CMB_CATEGORIA->setCurrentIndex(0);
    f->BTN_CONSULTARClick();
    EXPECT_EQ(linhas(*f->CDS_GERAL), 1);

    // The argument picks open or settled payables whatever filter is on: the settled filter is
    // still active here, yet the total is the open 1.179.
    f->ResumoPorMeio(false);
    EXPECT_TRUE(f->Panel_resumo->isVisible());
    EXPECT_EQ(f->LBL_TITULO_RESUMO->text(), QStringLiteral("RESUMO DE CONTAS A PAGAR POR MEIO DE PAGTO"));
    EXPECT_EQ(dm->CDS_PESQG->recordCount(), 1);
    EXPECT_DOUBLE_EQ(dm->CDS_PESQG->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 1179);
    // Both summaries fill the same dataset of the data module, so each has to be read before the
    // next one is asked for.
    f->ResumoPorMeio(true);
    EXPECT_EQ(dm->CDS_PESQG->fieldByName(QStringLiteral("ESPECIE_PAG"))->asString(), QStringLiteral("Cheque"));

    // A month and its year: the first to the last day.
    f->CMB_MES->setCurrentIndex(1);
    // The month index counts from zero, so 1 is February. The step up turns 2023 into 2024, a leap
    // year, and the period must end on the 29th.
    f->ED_ANO->setText(QStringLiteral("2023"));
    f->UpDownClick(true);
    EXPECT_EQ(f->DateEdit3->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f->DateEdit4->date(), QDate(2024, 2, 29));
}

TEST_F(PagarWindow, TheGeneralListPrintsWithItsDetail)
{
    auto f = abrir();
    f->PageControl1->setCurrentIndex(1);
    f->DateEdit3->setDate(hoje.addDays(-30));
    f->DateEdit4->setDate(hoje.addDays(30));
    struct Case {
        const char* categoria;
        QStringList shares; // paid, to pay, overdue, within the term
    };
    // Of 1.254,00 listed: 75 paid, 1.179 open, of which 100 overdue and 1.079 within the term.
    const Case cases[] = {
        {"TODAS", {"R$ 75,00 | 6%", "R$ 1.179,00 | 94%", "R$ 100,00 | 8%", "R$ 1.079,00 | 86%"}},
        {"DESPESAS GERAIS", {"R$ 0,00 | 0%", "R$ 0,00 | 0%", "R$ 0,00 | 0%", "R$ 0,00 | 0%"}}, // nothing listed
    };
    // The second case lists nothing, so the shares are parts of a zero total and must print as 0%
    // rather than fail on the division.
    for (const Case& c : cases) {
        f->CMB_CATEGORIA->setCurrentText(QString::fromUtf8(c.categoria));
        // Declared inside the loop so that texts from the first print cannot satisfy the checks of
        // the second.
        QStringList texts, overlaps;
        QString subtitle;
        const auto previous = shell::printDialog();
        shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& s) {
            subtitle = s;
            auto prepared = report->prepare();
            texts = prepared->page(1).texts();
            overlaps = qn::test::overlappingTexts(prepared->page(1));
        };
        f->BTN_CONSULTARClick();
        f->BTN_IMPRIMIRGERALClick();
        // Put back before the checks, because a failed ASSERT below returns from the test at once
        // and would leave the door pointing at dead local variables.
        shell::printDialog() = previous;
        EXPECT_EQ(subtitle, QStringLiteral("CONTAS A PAGAR - MOVIMENTO GERAL")) << c.categoria;
        EXPECT_EQ(overlaps, QStringList()) << c.categoria;
        EXPECT_TRUE(texts.contains(QStringLiteral("DETALHAMENTO"))) << c.categoria;
        const char* const captions[] = {"Pago ( no período):", "A Pagar", "Atrasado", "Dentro do Prazo"};
        for (int i = 0; i < 4; ++i) {
            const QString caption = QString::fromUtf8(captions[i]);
            ASSERT_TRUE(texts.contains(caption)) << c.categoria << " " << captions[i];
            // A figure is recognised as the text printed right after its caption. `mid` gives an
            // empty list when nothing follows, so a missing figure fails the comparison instead of
            // reading past the end.
            EXPECT_EQ(texts.mid(texts.indexOf(caption) + 1, 1), QStringList{c.shares[i]})
                << c.categoria << " " << captions[i];
        }
    }
}

} // namespace
