// Settlement of receivables through its window: choosing the instalment,
// the amounts, a full and a partial payment with the shortfall dialog, the
// checks before writing, and the reversal of a settlement.

#include "finance_fixture.h"

#include "finance/unt_controlebaixa.h"
#include "finance/unt_formbaixa.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/company_data.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using qn::test::FinanceTest;

// The base fixture supplies customer 1, ANA, whose saldo starts at 500. A settlement adds the
// amount paid to it and a reversal takes it off again, which is where the 597, 600 and 500 in the
// tests come from.
class BaixaWindow : public FinanceTest {
protected:
    // Customer 1 (with a credit limit): instalment "3" of order 55, 100,00,
    // due ten days ago; instalment "4" due next month.
    void SetUp() override
    {
        FinanceTest::SetUp();
        // The keys are fixed at 10 and 11 so that tests can name the rows directly in their SQL.
        for (const auto& [lanc, parcela, due] :
             {std::tuple{10, "3", hoje.addDays(-10)}, std::tuple{11, "4", hoje.addDays(20)}})
            insertRow("RECEBER",
                      {{"LANC_REC", lanc},
                       {"CODCLI_REC", 1},
                       {"CODPED_REC", 55},
                       {"N_PARC", QString::fromLatin1(parcela)},
                       {"DESCR_REC", QStringLiteral("PARCELA")},
                       {"VLR_REC", 100.0},
                       {"VENC_REC", due},
                       {"MEIO_PAGTO_REC", QStringLiteral("Crediário")}});
        form = openWindow<TForm_baixarec>();
        // Set before an instalment is chosen, so that the checks of future and old payment dates
        // measure from the fixture's day.
        form->hoje = hoje;
    }

    // The customer and instalment typed as the operator does.
    void choose(const QString& parcela, const QString& pedido = {})
    {
        // The order number has no exit call of its own; it only has to be in place before
        // Edit3Exit looks the instalment up. Left empty, customer and instalment number are enough
        // here, as "3" and "4" occur once each.
        form->E_CODCLIENTE->setText(QStringLiteral("1"));
        form->E_CODCLIENTEExit();
        form->Edit2->setText(pedido);
        form->Edit3->setText(parcela);
        form->Edit3Exit();
    }

    std::unique_ptr<TForm_baixarec> form;
};

TEST_F(BaixaWindow, TheInstalmentTypedFillsTheFieldsAndIsSettledWhole)
{
    choose(QStringLiteral("3"));
    EXPECT_EQ(form->LBL_NOMECLI->text(), QStringLiteral("ANA"));
    EXPECT_DOUBLE_EQ(form->C_Valor->value(), 100);
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 100);
    EXPECT_EQ(form->C_VENC->text(), base::shortDate(hoje.addDays(-10)));
    EXPECT_EQ(form->lanc_selecionado, 10);
    // False because customer 1 has a credit limit.
    EXPECT_FALSE(form->sem_limite);
    // Setting either amount recalculates the total at once, with no exit handler: 100 - 5 = 95,
    // then 95 + 2 = 97.
    form->c_desc->setValue(5);
    form->C_JUROS->setValue(2);
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 97);
    form->DateEdit1->setDate(hoje);
    form->Button1Click();

    EXPECT_TRUE(responder->messages().empty()) << responder->lastMessage().text.toStdString();
    EXPECT_EQ(number(QStringLiteral("SELECT TOTAL_REC FROM RECEBER WHERE LANC_REC = 10")), 97);
    EXPECT_EQ(rowCount("CAIXA"), 1);
    // 500 + 97: the limit gets back what was paid, not the 100 the instalment was worth.
    EXPECT_DOUBLE_EQ(saldo(1), 597);
    // The fields are cleared; the row settled today stays in the list.
    EXPECT_TRUE(form->Edit3->text().isEmpty());
    EXPECT_DOUBLE_EQ(form->C_Valor->value(), 0);
    EXPECT_EQ(form->CDS_BAIXAREC->rowCount(), 2);
}

TEST_F(BaixaWindow, AnInstalmentThatDoesNotExistIsRefused)
{
    choose(QStringLiteral("9"));
    EXPECT_TRUE(responder->shown(QStringLiteral("Parcela não existe!")));
    EXPECT_EQ(form->lanc_selecionado, 0);
    // The date is filled in so that the missing instalment is the one reason left for refusing.
    form->DateEdit1->setDate(hoje);
    form->Button1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Informe a Parcela a dá Baixa!")));
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

TEST_F(BaixaWindow, APartialPaymentAsksForTheRemainderAndWritesBothTogether)
{
    choose(QStringLiteral("3"), QStringLiteral("55"));
    // Replaces the 100 that choosing the instalment filled in; 40 is then short and the dialog
    // opens on the click.
    form->C_VLRTOTAL->setValue(60);
    form->DateEdit1->setDate(hoje);
    bool asked = false;
    responder->onModal([&](QDialog* d) {
        auto* dialog = qobject_cast<Tform_controlebaixas*>(d);
        ASSERT_NE(dialog, nullptr);
        asked = true;
        // Tells the shared dialog that it serves receivables; the payables window sets PAG.
        EXPECT_EQ(shell::session().tipo_conta, QStringLiteral("REC"));
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit1->value(), 100);
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit2->value(), 40);
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit4->value(), 60);
        EXPECT_TRUE(dialog->LBL_AVISO1->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->LBL_AVISO2->isVisibleTo(dialog));
        EXPECT_TRUE(dialog->DateEdit1->isEnabled());
        // The operator lowers the remainder to 30,00 and gives its due date.
        dialog->CurrencyEdit2->setValue(30);
        dialog->DateEdit1->setDate(hoje.addDays(30));
        dialog->Button2Click();
    });
    form->Button1Click();
    ASSERT_TRUE(asked);
    EXPECT_EQ(number(QStringLiteral("SELECT TOTAL_REC FROM RECEBER WHERE LANC_REC = 10")), 60);
    // The new instalment "3A" takes the 30 from the dialog and not the 40 worked out, so 60 + 30 =
    // 90 of the original 100 stay on the books.
    EXPECT_EQ(number(QStringLiteral("SELECT VLR_REC FROM RECEBER WHERE N_PARC = '3A'")), 30);
    EXPECT_EQ(text(QStringLiteral("SELECT VENC_REC FROM RECEBER WHERE N_PARC = '3A'")),
              base::shortDate(hoje.addDays(30)));
    // One entry, for the 60 received; the remainder is still open and books no cash.
    EXPECT_EQ(rowCount("CAIXA"), 1);
}

TEST_F(BaixaWindow, ACancelledShortfallWritesNothingAndKeepsTheFields)
{
    choose(QStringLiteral("3"));
    form->C_VLRTOTAL->setValue(60);
    form->DateEdit1->setDate(hoje);
    responder->onModal([](QDialog* d) { d->close(); });
    form->Button1Click();
    // Still the two rows of SetUp: no remainder was inserted, just as no cash entry was made and
    // no payment date set.
    EXPECT_EQ(rowCount("RECEBER"), 2);
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_TRUE(text(QStringLiteral("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 10")).isEmpty());
    // The fields stay as typed, so the operator can correct the amount and try again without
    // choosing the instalment anew.
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 60);
    EXPECT_EQ(form->baixa_cancelada, 0);
}

TEST_F(BaixaWindow, TheDialogShowsTheInterestAndDiscountWordingsAndARotatingDueDate)
{
    // Changed before choose, because the window reads the row at that point.
    exec(QStringLiteral("UPDATE RECEBER SET STATUS_ROT = 'S' WHERE LANC_REC = 10"));
    choose(QStringLiteral("3"));
    // The order matters: setting the interest raises the total to 105, and only then is it lowered
    // to 100. What is short is 105 - 100 = 5, exactly the interest, hence the wording of a new
    // instalment for the interest alone.
    form->C_JUROS->setValue(5);
    form->C_VLRTOTAL->setValue(100);
    form->DateEdit1->setDate(hoje);
    responder->onModal([&](QDialog* d) {
        auto* dialog = qobject_cast<Tform_controlebaixas*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Label2->text(), QStringLiteral("A Parcela c/Juros era de:"));
        EXPECT_EQ(dialog->Label4->text(), QStringLiteral("Nova Parcela só do Juros:"));
        EXPECT_TRUE(dialog->LBL_AVISO1->text().contains(QStringLiteral("pois Tem o Juros a Pagar")));
        EXPECT_EQ(dialog->Label5->text(), QStringLiteral("Vencimento do Rotativo:"));
        // For a rotating instalment the due date is not the operator's to choose: the field is
        // locked and shows the instalment's own date, ten days ago.
        EXPECT_FALSE(dialog->DateEdit1->isEnabled());
        EXPECT_EQ(dialog->DateEdit1->date(), hoje.addDays(-10));
        dialog->Button1Click();
    });
    form->Button1Click();

    // Built without the settlement window: preparar gets the shortfall directly, which is enough
    // to reach the other notice and the check for a missing date.
    Tform_controlebaixas dialog;
    dialog.preparar(finance::receivableShortfall(base::Currency::fromInt(100), base::Currency::fromInt(10),
                                                 base::Currency(), base::Currency::fromInt(60)),
                    hoje, false);
    EXPECT_FALSE(dialog.LBL_AVISO1->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.LBL_AVISO2->isVisibleTo(&dialog));
    dialog.DateEdit1->clear();
    dialog.Button2Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Favor informe uma Data para o Novo Vencimento")));
    // confirmado stays false when the date is missing, so the caller can't take the dialog as
    // accepted.
    EXPECT_FALSE(dialog.confirmado);
}

TEST_F(BaixaWindow, PaymentDatesInTheFutureAreRefusedAndOldOnesAsked)
{
    choose(QStringLiteral("3"));
    // One day ahead is already refused outright, with no question; a date two years back is only
    // asked about, and the No queued below stops it.
    form->DateEdit1->setDate(hoje.addDays(1));
    form->Button1Click();
    EXPECT_TRUE(responder->shown(
        QStringLiteral("A data de pagamento informada está maior que a date de Hoje... isso não é permitdo!")));
    form->DateEdit1->setDate(hoje.addYears(-2));
    responder->answers({ui::Answer::No});
    form->Button1Click();
    EXPECT_TRUE(
        responder->lastMessage().text.startsWith(QStringLiteral("O ano de Pagamento que você está informando")));
    EXPECT_EQ(rowCount("CAIXA"), 0);
    form->DateEdit1->clear();
    form->Button1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Informe a Data de pagamento!")));
}

TEST_F(BaixaWindow, AnInstalmentSettledMeanwhileIsRefusedWithoutASecondCashEntry)
{
    choose(QStringLiteral("3"));
    form->DateEdit1->setDate(hoje);
    // Another terminal settles it after this window listed it.
    ledger::Settlement other;
    // Settles the row through the ledger on the same database, behind the window's back, so the
    // window still shows it as open.
    other.lanc = 10;
    other.paid = 100;
    other.paidOn = hoje;
    other.today = hoje;
    ASSERT_EQ(ledger::settleReceivable(dm->CONEX, other).outcome, ledger::SettleOutcome::Settled);
    form->Button1Click();
    EXPECT_TRUE(responder->shown(QStringLiteral("Baixa cancelada!")));
    // The one entry is the other terminal's. A second would also have raised the saldo to 700
    // instead of 500 + 100 = 600.
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 600);
}

TEST_F(BaixaWindow, AnInstalmentWhoseAmountChangedMeanwhileIsNotSettledForTheOldOne)
{
    choose(QStringLiteral("3"));
    form->DateEdit1->setDate(hoje);
    // Another terminal adds a sale to it after this window listed it.
    exec(QStringLiteral("UPDATE RECEBER SET VLR_REC = 150 WHERE LANC_REC = 10"));
    // The window still holds 100 while the row now says 150. Going by its own figure it would take
    // 100 as payment in full, so the stored value has to be compared before writing.
    form->Button1Click();
    EXPECT_TRUE(responder->shown(
        QStringLiteral("O valor dessa parcela foi alterado em outro terminal. Chame-a novamente para dar a Baixa!")));
    EXPECT_TRUE(text(QStringLiteral("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 10")).isEmpty());
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_DOUBLE_EQ(saldo(1), 500);
}

TEST_F(BaixaWindow, OverpayingAsksToTakeTheRestAsInterest)
{
    choose(QStringLiteral("3"));
    form->C_VLRTOTAL->setValue(110);
    responder->answers({ui::Answer::Yes});
    // The question comes on leaving the field, not on setting the value. With Yes, the surplus 110
    // - 100 = 10 becomes interest, and the total stays 110 because 100 + 10 matches it.
    form->C_VLRTOTALExit();
    EXPECT_DOUBLE_EQ(form->C_JUROS->value(), 10);
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 110);
}

TEST_F(BaixaWindow, TheInterestKeysFillTheInterestAndTheTotal)
{
    // The rate comes from the shared company record and has to be set before calculaJuros runs.
    shell::company().tx_juros = 3;
    shell::company().tipo_jur = 1;
    choose(QStringLiteral("3"));
    form->DateEdit1->setDate(hoje);
    // Interest first, then the total, which is made from it. From the due date to the payment date
    // are 10 days: 100 x 3 % / 30 x 10 = 1, so the total is 101.
    form->calculaJuros();
    form->recalculaTotal();
    EXPECT_DOUBLE_EQ(form->C_JUROS->value(), 1); // 10 days of 3 % a month on 100,00
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 101);
}

TEST_F(BaixaWindow, TheReversalOfTheListsRowRemovesTodaysCashEntry)
{
    choose(QStringLiteral("3"));
    form->DateEdit1->setDate(hoje);
    form->Button1Click();
    ASSERT_EQ(rowCount("CAIXA"), 1);
    // The settled row is still in the list because it was settled today; the reversal acts on the
    // row under the cursor.
    ASSERT_TRUE(form->CDS_BAIXAREC->locate(QStringLiteral("LANC_REC"), 10));
    responder->answers({ui::Answer::Yes});
    form->RetirarBaixa1Click();
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_TRUE(text(QStringLiteral("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 10")).isEmpty());
    EXPECT_DOUBLE_EQ(saldo(1), 500); // its credit is taken again
}

TEST_F(BaixaWindow, ALevelFourOperatorIsSentAway)
{
    form.reset();
    // Changed before the window is opened, as the level is checked on opening; the window from
    // SetUp belongs to the earlier level and is destroyed first.
    shell::session().nivel_oper = 4;
    auto window = openWindow<TForm_baixarec>();
    EXPECT_TRUE(responder->shown(QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!")));
    QCoreApplication::processEvents(); // the close is queued
    EXPECT_FALSE(window->isVisible());
}

} // namespace
