// The receivables register through its window: the customer and his list
// by filter, totals and colours, a new entry typed by keyboard, the change
// and deletion of an instalment, the sums of selected rows and the call for
// settlement.

#include "finance_fixture.h"

#include "finance/unt_formbaixa.h"
#include "finance/unt_receber.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "shell/session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using qn::test::FinanceTest;

// Works the first tab of TForm_receber as a user would and checks the widgets, the messages and
// the stored rows. The tests look a customer up with lookUp, which fills CDS_CONSLANC under the
// chosen filter; change, deletion, settlement and reversal then act on the current row of that
// list. Answers to questions and handlers for modal windows are queued in responder before the
// call that needs them. A new entry or a change stays open until it is confirmed with BitBtn1 or
// cancelled, and modo_alteracao tells that a change is open.
class ReceberWindow : public FinanceTest {
protected:
    // Customer 1: open and overdue 50,00, due today 60,00, due later 70,00,
    // and one paid 100,00 (110,00 received).
    void SetUp() override
    {
        FinanceTest::SetUp();
        addInstalment(1, 1, 50, hoje.addDays(-1));
        addInstalment(2, 1, 60, hoje);
        addInstalment(3, 1, 70, hoje.addDays(10));
        addInstalment(4, 1, 100, hoje.addDays(-30), hoje.addDays(-20), 110);
        // Belongs to customer 2: its 999 must not turn up in the rows or totals of customer 1.
        addInstalment(5, 2, 999, hoje);
        form = openWindow<TForm_receber>();
        form->hoje = hoje;
    }

    // setText does not make the field lose the focus, so the exit handler, which does the lookup,
    // is called by hand.
    void lookUp(const QString& code)
    {
        form->Edit1->setText(code);
        form->Edit1Exit();
    }

    // Gives the values in list order, so the sorting is compared too. Whole amounts come out
    // without decimals, "50" rather than "50,00".
    QStringList parcelasListed()
    {
        QStringList values;
        db::ClientDataSet& list = *form->CDS_CONSLANC;
        for (int r = 0; r < list.rowCount(); ++r)
            values << QString::number(list.valueAt(r, list.fieldByName(QStringLiteral("VLR_REC"))->index()).toDouble());
        return values;
    }

    std::unique_ptr<TForm_receber> form;
};

TEST_F(ReceberWindow, AnUnknownCodeClearsTheNameAndKeepsTheList)
{
    lookUp(QStringLiteral("1"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("ANA"));
    EXPECT_DOUBLE_EQ(form->limite_cred_cli, 1000);
    lookUp(QStringLiteral("77"));
    EXPECT_TRUE(form->Label2->text().isEmpty());
    EXPECT_TRUE(responder->shown(QStringLiteral("Não existe cliente com esse código")));
    // Three rows, not four: the filter in force when the window opens leaves the paid instalment
    // out. The list is still ANA's after the failed lookup.
    EXPECT_EQ(form->CDS_CONSLANC->rowCount(), 3);
}

TEST_F(ReceberWindow, EachFilterListsItsRowsWithItsTotals)
{
    lookUp(QStringLiteral("1"));
    // An instalment due today is not overdue yet: 60 + 70 = 130 is still to come and 50 is
    // overdue. Received totals take the 110 paid, not the 100 of the instalment. The captions
    // change with the filter, so they are checked along with the amounts.
    const struct {
        QRadioButton* button;
        QStringList rows;
        const char* caption1;
        const char* total1;
        const char* caption2;
        const char* total2;
    } cases[] = {
        {form->RadioButton3, {"50", "60", "70"}, "TOTAL VENCIDO", "R$ 50,00", "TOTAL A VENCER", "R$ 130,00"},
        {form->RadioButton4, {"100", "50", "60", "70"}, "TOTAL A RECEBER", "R$ 180,00", "TOTAL RECEBIDO", "R$ 110,00"},
        {form->RadioButton5, {"50"}, "TOTAL A RECEBER", "R$ 50,00", "TOTAL RECEBIDO", "R$ 0,00"},
        {form->RadioButton1, {"100"}, "TOTAL A RECEBER", "R$ 0,00", "TOTAL RECEBIDO", "R$ 110,00"},
    };
    for (const auto& c : cases) {
        c.button->click();
        EXPECT_EQ(parcelasListed(), c.rows) << c.button->text().toStdString();
        EXPECT_EQ(form->Label14->text(), QString::fromUtf8(c.caption1));
        EXPECT_EQ(form->LBL_TOTALREC1->text(), QString::fromUtf8(c.total1));
        EXPECT_EQ(form->Label20->text(), QString::fromUtf8(c.caption2));
        EXPECT_EQ(form->LBL_TOTALREC2->text(), QString::fromUtf8(c.total2));
    }
    form->RadioButton3->click();
    EXPECT_EQ(form->TOTAL_VENC_E_VENCIDA->text(), QStringLiteral("R$ 180,00"));
}

TEST_F(ReceberWindow, RowsAreColouredByDueAndPaymentAndLateDaysSortByDueDate)
{
    lookUp(QStringLiteral("1"));
    form->RadioButton4->click();
    ui::DataSetModel* model = form->DBGrid1->dataModel();
    const auto colour = [model](int row) {
        return model->data(model->index(row, 0), Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour(0), QColor(Qt::blue)); // paid
    EXPECT_EQ(colour(1), QColor(Qt::red)); // yesterday
    EXPECT_EQ(colour(2), QColor(Qt::darkGreen)); // today
    EXPECT_EQ(colour(3), QColor(Qt::black));
    const int atraso = model->viewColumnOf(QStringLiteral("ATRASO"));
    // On a paid row the count stops at the payment: due 30 days ago, paid 20 days ago, so 10.
    EXPECT_EQ(model->data(model->index(0, atraso), Qt::DisplayRole).toString(), QStringLiteral("10"));
    EXPECT_EQ(model->data(model->index(1, atraso), Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_TRUE(model->data(model->index(2, atraso), Qt::DisplayRole).toString().isEmpty()); // due today
    EXPECT_TRUE(model->data(model->index(3, atraso), Qt::DisplayRole).toString().isEmpty());
    // A click on the ATRASO heading sorts the rows by VENC_REC, the date from which the late days
    // are counted.
    form->DBGrid1->horizontalHeader()->sectionClicked(atraso);
    EXPECT_EQ(form->CDS_CONSLANC->indexFieldNames(), QStringLiteral("VENC_REC"));
}

TEST_F(ReceberWindow, ANewEntryTypedByKeyboardWritesItsInstalments)
{
    form->activateWindow();
    // The focus moves and the hasFocus check below need an active window; without this wait the
    // result would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    lookUp(QStringLiteral("1"));
    QTest::keyClick(form->Edit1, Qt::Key_F4);
    EXPECT_EQ(form->btn_novo->text(), QStringLiteral("CANCELAR..."));
    EXPECT_EQ(form->DBEdit5->text(), QStringLiteral("1"));
    EXPECT_FALSE(form->DBEdit1->isReadOnly());
    QTest::keyClicks(form->DBEdit1, QStringLiteral("conserto"));
    form->dbedit2->setFocus();
    QTest::keyClicks(form->dbedit2, QStringLiteral("100"));
    form->DBComboBox1->setEditText(QStringLiteral("3"));
    // A month end shows how the dates step: 31 January, 29 February in the leap year 2028, then 31
    // March again. The day comes from the first date; stepping from the date before would give 29
    // March.
    form->DBDateEdit1->setDate(QDate(2028, 1, 31));
    form->DBEdit7->setFocus();
    QTest::keyClicks(form->DBEdit7, QStringLiteral("12"));
    QTest::keyClick(form->DBEdit7, Qt::Key_Return);
    ASSERT_TRUE(form->BitBtn1->hasFocus());
    QTest::keyClick(form->BitBtn1, Qt::Key_Space);

    EXPECT_TRUE(responder->shown(QStringLiteral("Dados cadastrados com sucesso!")));
    EXPECT_EQ(form->btn_novo->text(), QStringLiteral("&NOVO LANÇAMENTO (F4)"));
    EXPECT_TRUE(form->DBEdit1->isReadOnly());
    // The value typed is that of one instalment: 3 x 100 taken from a balance of 500 leaves 200.
    EXPECT_DOUBLE_EQ(saldo(1), 200);
    EXPECT_EQ(text(QStringLiteral("SELECT LIST(VENC_REC, ';') FROM (SELECT VENC_REC FROM RECEBER WHERE CODPED_REC = 12"
                                  " AND DESCR_REC = 'CONSERTO' ORDER BY VENC_REC)")),
              QStringLiteral("2028-01-31;2028-02-29;2028-03-31"));
    EXPECT_EQ(form->CDS_CONSLANC->rowCount(), 6);
}

TEST_F(ReceberWindow, AFirstDueDateOfTodayAsksAndNoKeepsTheEntry)
{
    lookUp(QStringLiteral("1"));
    form->btn_novoClick();
    form->dbedit2->setValue(10);
    form->DBDateEdit1->setDate(hoje);
    responder->answers({ui::Answer::No});
    form->BitBtn1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral(
        "1º VENCIMENTO ESTÁ COM DATA DE INFERIOR OU IGUAL A DE HOJE, DESEJA CONFIRMAR ESSA DATA REALMENTE?")));
    EXPECT_EQ(form->btn_novo->text(), QStringLiteral("CANCELAR..."));
    EXPECT_EQ(rowCount("RECEBER"), 5);
    // The due date moves to tomorrow so that the question about today no longer comes up; zero
    // instalments is then what stops the entry.
    form->DBComboBox1->setEditText(QStringLiteral("0"));
    form->DBDateEdit1->setDate(hoje.addDays(1));
    form->BitBtn1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Informe o número de parcelas (de 1 a 255)!")));
    EXPECT_EQ(rowCount("RECEBER"), 5);
    // The same button that opened the entry now cancels it and empties the fields.
    form->btn_novoClick();
    EXPECT_EQ(form->btn_novo->text(), QStringLiteral("&NOVO LANÇAMENTO (F4)"));
    EXPECT_TRUE(form->DBEdit5->text().isEmpty());
}

TEST_F(ReceberWindow, AChangeFrom100To80GivesTheDifferenceBack)
{
    addInstalment(6, 1, 100, hoje.addDays(40));
    lookUp(QStringLiteral("1"));
    ASSERT_TRUE(form->CDS_CONSLANC->locate(QStringLiteral("LANC_REC"), 6));
    form->Alterarlancamento1Click();
    EXPECT_EQ(form->modo_alteracao, 1);
    EXPECT_DOUBLE_EQ(form->vlr_anterior, 100);
    EXPECT_DOUBLE_EQ(form->dbedit2->value(), 100);
    form->dbedit2->setValue(80);
    form->BitBtn1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Dados cadastrados com sucesso!")));
    // The balance moves by the difference between vlr_anterior and the new value: 500 + (100 - 80)
    // = 520. Seeding an instalment does not touch the balance, so the start is still 500.
    EXPECT_DOUBLE_EQ(saldo(1), 520);
    EXPECT_DOUBLE_EQ(saldo(2), 500);
    EXPECT_EQ(number(QStringLiteral("SELECT VLR_REC FROM RECEBER WHERE LANC_REC = 6")), 80);
    EXPECT_EQ(form->modo_alteracao, 0);
}

TEST_F(ReceberWindow, AChangeIsNotMovedToACustomerThatDoesNotExist)
{
    // A mistyped code leaves the list of customer 1 on screen.
    lookUp(QStringLiteral("1"));
    lookUp(QStringLiteral("77"));
    ASSERT_TRUE(form->CDS_CONSLANC->locate(QStringLiteral("LANC_REC"), 3));
    form->Alterarlancamento1Click();
    form->dbedit2->setValue(75);
    // The lookup of 77 already showed this message; clearing makes sure that the one checked below
    // comes from the confirmation.
    responder->clearMessages();
    form->BitBtn1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Não existe cliente com esse código")));
    EXPECT_FALSE(responder->shown(QStringLiteral("Dados cadastrados com sucesso!")));
    EXPECT_EQ(number(QStringLiteral("SELECT CODCLI_REC FROM RECEBER WHERE LANC_REC = 3")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT VLR_REC FROM RECEBER WHERE LANC_REC = 3")), 70);
    EXPECT_DOUBLE_EQ(saldo(1), 500);
    EXPECT_EQ(form->modo_alteracao, 1) << "the change stays open";
}

TEST_F(ReceberWindow, WithoutTheRightAChangeClosesTheWindow)
{
    shell::session().alt_receber = 0;
    lookUp(QStringLiteral("1"));
    form->Alterarlancamento1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!")));
    // The refusal closes the whole window and no change is opened, so modo_alteracao stays 0.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->modo_alteracao, 0);
}

TEST_F(ReceberWindow, ADeletionAsksAndGivesTheCreditBack)
{
    lookUp(QStringLiteral("1"));
    responder->answers({ui::Answer::Yes});
    // No row is located first, so the deletion takes the top one of the list, instalment 1: 500 +
    // 50 = 550.
    form->Excluirlancamento1Click();
    EXPECT_EQ(rowCount("RECEBER"), 4);
    EXPECT_DOUBLE_EQ(saldo(1), 550);
    EXPECT_EQ(form->CDS_CONSLANC->rowCount(), 2);
}

TEST_F(ReceberWindow, SelectedRowsAreSummedExactly)
{
    // 0.10 and 0.20 are the well-known pair whose sum in binary floating point is not exactly
    // 0.30.
    addInstalment(6, 3, 0.10, hoje);
    addInstalment(7, 3, 0.20, hoje.addDays(1));
    addCustomer(3, QStringLiteral("CARLA"));
    lookUp(QStringLiteral("3"));
    form->DBGrid1->selectAll();
    form->TotalSelecionadas1Click();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("Campo VALOR =====>R$ 0,30")))
        << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("Total referente a 2 duplicatas")));
}

TEST_F(ReceberWindow, TheAverageDelayNeedsTheReceivedFilter)
{
    lookUp(QStringLiteral("1"));
    form->MediaAtraso1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Favor, click na opção de Pesquisa")));
    // The received list holds just instalment 4, due 30 days ago and paid 20 days ago, so the mean
    // is its own 10 days.
    form->RadioButton1->click();
    form->MediaAtraso1Click();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("Atraso Médio: 10 dias")))
        << responder->lastMessage().text.toStdString();
}

TEST_F(ReceberWindow, TheCallForSettlementFillsTheSettlementWindow)
{
    lookUp(QStringLiteral("1"));
    bool shown = false;
    // The handler runs inside ChamarBaixa1Click, so it is queued first, and shown proves
    // afterwards that it got past the cast. It also confirms the settlement, which pays instalment
    // 1 in full, so the stored row can be checked at once.
    responder->onModal([&](QDialog* d) {
        auto* baixa = qobject_cast<TForm_baixarec*>(d);
        ASSERT_NE(baixa, nullptr);
        shown = true;
        EXPECT_EQ(baixa->E_CODCLIENTE->text(), QStringLiteral("1"));
        EXPECT_EQ(baixa->LBL_NOMECLI->text(), QStringLiteral("ANA"));
        EXPECT_DOUBLE_EQ(baixa->C_Valor->value(), 50);
        EXPECT_EQ(baixa->C_VENC->text(), base::shortDate(hoje.addDays(-1)));
        EXPECT_EQ(baixa->Edit3->text(), QStringLiteral("1"));
        EXPECT_EQ(baixa->lanc_selecionado, 1);
        baixa->E_CODCLIENTEExit();
        baixa->DateEdit1->setDate(hoje);
        baixa->Button1Click();
    });
    form->ChamarBaixa1Click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(number(QStringLiteral("SELECT TOTAL_REC FROM RECEBER WHERE LANC_REC = 1")), 50);
    // A settled row is not called again.
    form->RadioButton1->click();
    // The received filter now covers instalment 1 as well, so the row is chosen by number rather
    // than by position.
    ASSERT_TRUE(form->CDS_CONSLANC->locate(QStringLiteral("LANC_REC"), 4));
    form->ChamarBaixa1Click();
    EXPECT_TRUE(responder->shown(
        QStringLiteral("Essa parcela já foi efetuado Baixa, não será possível chamá-la para esse fim!")));
}

TEST_F(ReceberWindow, TheReversalOfARowAsksAndClearsIt)
{
    lookUp(QStringLiteral("1"));
    // Instalment 4 is the one received row, so it is current without a locate. Once reversed it no
    // longer fits the filter, which is why the list ends up empty.
    form->RadioButton1->click();
    responder->answers({ui::Answer::Yes});
    form->RetirarBaixa1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("DESEJA RETIRAR ESSA BAIXA?")));
    EXPECT_EQ(text(QStringLiteral("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 4")), QString());
    EXPECT_TRUE(form->CDS_CONSLANC->isEmpty());
}

} // namespace
