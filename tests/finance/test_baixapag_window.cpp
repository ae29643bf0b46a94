// The settlement of payables: an instalment handed over or typed, settled
// whole, with a discount, overpaid or in part with the remainder the shortfall
// dialog asks for (cancelled: nothing written), a failure of the write rolling
// back both, the removal of a settlement by right, and the level check.

#include "books_fixture.h"

#include "finance/unt_baixapag.h"
#include "finance/unt_controlebaixa.h"
#include "finance/unt_pagar.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using qn::test::BooksTest;

// Supplier 5 has two instalments of 100 on document NF7, one three days overdue and one due in 27
// days; supplier 6 has none, for the empty search. Tests open the window through form and name the
// rows by primeira and segunda.
class BaixaPagWindow : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addSupplier(5, QStringLiteral("DISTRIBUIDORA SOL"));
        addSupplier(6, QStringLiteral("SEM PARCELAS"));
        primeira = addPayable(5, QStringLiteral("1"), 100, hoje.addDays(-3), QStringLiteral("NF7"));
        segunda = addPayable(5, QStringLiteral("2"), 100, hoje.addDays(27), QStringLiteral("NF7"));
        // Gives the rows a category, so that the partial payment test can see it copied to the
        // remainder.
        exec(QStringLiteral("UPDATE PAGAR SET CATEGORIA_PAG = 'MERCADORIAS' WHERE COD_FOR_PAG = 5"));
        form = openWindow<TForm_baixaPag>();
        // Pins the window's today to the fixture's, since the tests compare the settlement date it
        // writes with hoje.
        form->hoje = hoje;
    }
    // The supplier, the instalment and the document typed as the operator does.
    void escolher(const QString& parcela, const QString& documento = QStringLiteral("NF7"))
    {
        // Setting a text doesn't move the focus, so each exit handler is called by hand. The
        // supplier goes first: leaving the document field without one ends in a message, as a test
        // below shows.
        form->Edit1->setText(QStringLiteral("5"));
        form->Edit1Exit();
        form->Edit2->setText(documento);
        form->Edit2Exit();
        form->Edit3->setText(parcela);
        form->Edit3Exit();
    }
    // The total goes in last, so the amount paid is the one given here whatever the discount and
    // interest do to that field. The payment date is yesterday, which tells DATAPAG_PAG apart from
    // DATA_BAIXA_PAG, the day of the settlement itself.
    void pagar(double desconto, double juros, double pago)
    {
        form->c_desc->setValue(desconto);
        form->C_JUROS->setValue(juros);
        form->C_VLRTOTAL->setValue(pago);
        form->DateEdit1->setDate(hoje.addDays(-1));
    }
    // Empty text means the instalment is still open; the tests use this as their sign that nothing
    // was settled.
    QString pagoEm(qint64 lanc)
    {
        return text(QStringLiteral("SELECT DATAPAG_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(lanc));
    }

    // Held by pointer so that a test can destroy the window with reset and open another under
    // different conditions.
    std::unique_ptr<TForm_baixaPag> form;
    qint64 primeira = 0, segunda = 0;
};

TEST_F(BaixaPagWindow, WholeDiscountedAndOverpaidSettlementsNeedNoDialog)
{
    EXPECT_EQ(form->caption(), QStringLiteral("QUIRANOVA - BAIXA DE CONTAS A PAGAR"));
    // Both cases pay at least what is due, so nothing remains to ask about: 100 - 10 = 90 is met
    // exactly, and 100 + 5 = 105 is exceeded by 15.
    struct Case {
        double desconto, juros, pago;
    };
    // 100 - 10 paid 90; 100 plus interest 5 paid 120 (stored in full).
    const Case cases[] = {{10, 0, 90}, {0, 5, 120}};
    // Same order as the cases: index 0 is instalment "1" and index 1 is instalment "2", hence i +
    // 1 as the number typed.
    const qint64 lancs[] = {primeira, segunda};
    for (int i = 0; i < 2; ++i) {
        escolher(QString::number(i + 1));
        ASSERT_EQ(form->lanc_atual, lancs[i]);
        EXPECT_DOUBLE_EQ(form->C_Valor->value(), 100);
        EXPECT_EQ(form->C_VENC->text(), base::shortDate(i == 0 ? hoje.addDays(-3) : hoje.addDays(27)));
        pagar(cases[i].desconto, cases[i].juros, cases[i].pago);
        form->Button1Click();
        const QString where = QStringLiteral(" FROM PAGAR WHERE LANC_PAG = %1").arg(lancs[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DESC_PAG") + where), cases[i].desconto);
        EXPECT_EQ(scalar(QStringLiteral("SELECT JUROS_PAG") + where), cases[i].juros);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG") + where), cases[i].pago);
        EXPECT_EQ(pagoEm(lancs[i]), base::shortDate(hoje.addDays(-1)));
        EXPECT_EQ(text(QStringLiteral("SELECT DATA_BAIXA_PAG") + where), base::shortDate(hoje));
        // Back to the empty search, the list still showing today's settlement.
        EXPECT_EQ(form->lanc_atual, 0);
        EXPECT_TRUE(form->Edit3->text().isEmpty());
        EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 0);
        // Two rows in both passes: after the first, one settled and one open; after the second,
        // both settled today.
        EXPECT_EQ(form->CDS_BAIXAPAG->recordCount(), 2);
    }
    EXPECT_TRUE(responder->modalForms().empty());
    EXPECT_EQ(rowCount("PAGAR"), 2);
    // Settling a payable books nothing in CAIXA, unlike a receivable, whose settlement adds an
    // entry there.
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

// 60 paid on 100 leaves 40, which becomes a new instalment in the same operation that settles the
// old one for 60.
TEST_F(BaixaPagWindow, APartialPaymentWritesTheRemainderWithTheSettlement)
{
    escolher(QStringLiteral("1"));
    pagar(0, 0, 60);
    bool asked = false;
    // The handler must be in place before the click, because the dialog runs inside Button1Click
    // and has to be answered from there.
    responder->onModal([&](QDialog* d) {
        auto* dialog = qobject_cast<Tform_controlebaixas*>(d);
        // A failed ASSERT leaves only this lambda, not the test. As asked is set after it, the
        // ASSERT_TRUE behind the click stops the test both for a wrong dialog and for none at all.
        ASSERT_NE(dialog, nullptr);
        asked = true;
        // Payables and receivables share this dialog; the session's tipo_conta tells it which one
        // it serves, PAG here and REC from the receivables window.
        EXPECT_EQ(shell::session().tipo_conta, QStringLiteral("PAG"));
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit1->value(), 100);
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit2->value(), 40);
        EXPECT_DOUBLE_EQ(dialog->CurrencyEdit4->value(), 60);
        dialog->DateEdit1->setDate(hoje.addDays(15));
        dialog->Button2Click();
    });
    form->Button1Click();
    ASSERT_TRUE(asked);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(primeira)), 60);
    // The remainder takes the old number with a letter added, "1" giving "1A", so it can be found
    // without knowing its LANC_PAG.
    const QString resto = QStringLiteral(" FROM PAGAR WHERE N_PARC_PAG = '1A'");
    EXPECT_EQ(scalar(QStringLiteral("SELECT VLR_PAG") + resto), 40);
    EXPECT_EQ(text(QStringLiteral("SELECT VENC_PAG") + resto), base::shortDate(hoje.addDays(15)));
    // Category, document and kind were not typed in the dialog; they have to be carried over from
    // the instalment settled.
    EXPECT_EQ(text(QStringLiteral("SELECT CATEGORIA_PAG") + resto), QStringLiteral("MERCADORIAS"));
    EXPECT_EQ(text(QStringLiteral("SELECT N_DOC_PAG") + resto), QStringLiteral("NF7"));
    EXPECT_EQ(text(QStringLiteral("SELECT ESPECIE_PAG") + resto), QStringLiteral("Duplicatas"));
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

TEST_F(BaixaPagWindow, ACancelledDialogOrAFailedWriteLeavesEverythingAsItWas)
{
    escolher(QStringLiteral("1"));
    pagar(0, 0, 60);
    // Closing without Button2Click counts as cancelling.
    responder->onModal([](QDialog* d) { d->close(); });
    form->Button1Click();
    EXPECT_TRUE(pagoEm(primeira).isEmpty());
    EXPECT_EQ(rowCount("PAGAR"), 2);
    // The flag must be back at 0 and the fields kept, since the second half of this test clicks
    // again without choosing the instalment anew.
    EXPECT_EQ(form->baixa_cancelada, 0);
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("1"));

    // The settlement's update fails after the remainder was written: neither stays.
    failOn(QStringLiteral("PAGAR"), QStringLiteral("BEFORE UPDATE"));
    // Only updates of PAGAR fail, so the insert of the remainder goes through first. That makes
    // the count of 2 at the end a proof of the rollback and not of an insert that was never tried.
    responder->onModal([&](QDialog* d) {
        auto* dialog = qobject_cast<Tform_controlebaixas*>(d);
        dialog->DateEdit1->setDate(hoje.addDays(15));
        dialog->Button2Click();
    });
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("O processo de baixa dessa duplicata foi cancelado!"));
    const QStringList texts = responder->messageTexts();
    // Two messages come in a row: the failure with its detail, then the cancellation. The size is
    // asserted first because the next check indexes the last but one.
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[texts.size() - 2].startsWith(
        QStringLiteral("Falha, no momento de gravar a Baixa da Duplicata, DETALHE: ")));
    stopFailing();
    EXPECT_TRUE(pagoEm(primeira).isEmpty());
    EXPECT_EQ(rowCount("PAGAR"), 2);
}

// The steps share one window and build on each other: the fields one step leaves filled or empty
// are the starting point of the next.
TEST_F(BaixaPagWindow, SearchesAndChecksStopWithTheirMessages)
{
    form->Edit1->setText(QStringLiteral("6"));
    form->Edit1Exit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há parcelas a vencer desse Fornecedor informado!"));
    EXPECT_TRUE(form->Edit1->text().isEmpty());

    // The refused search has just emptied the supplier field, so the document stands alone here
    // and can't be searched.
    form->Edit2->setText(QStringLiteral("NF7"));
    form->Edit2Exit();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe pelo menos o código do Fornecedor"));

    escolher(QStringLiteral("2"));
    EXPECT_EQ(form->LBL_NOMEFOR->text(), QStringLiteral("DISTRIBUIDORA SOL"));
    // Each click lacks a single thing, first the date and then the supplier, so the message shows
    // which check stopped it.
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe a Data de Pagto"));
    form->DateEdit1->setDate(hoje);
    form->Edit1->clear();
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o código do Fornecedor!"));
    EXPECT_TRUE(pagoEm(segunda).isEmpty());

    // A pick in the general search loads the supplier's list.
    form->Edit1->clear();
    // The picked row is addressed by a tag for this window's kind, not by a pointer to the window,
    // and brings the supplier's code under AUTCOD_FOR.
    ASSERT_TRUE(shell::pick::deliver(
        shell::pick::supplierTag(shell::pick::kind::BAIXA_PAG),
        shell::pick::PickedRow(QHash<QString, QString>{{QStringLiteral("AUTCOD_FOR"), QStringLiteral("5")}})));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(form->CDS_BAIXAPAG->recordCount(), 2);

    // Entering a total paid of 0 takes the value.
    form->Edit1->setText(QStringLiteral("5"));
    form->C_VLRTOTAL->clear();
    form->C_VLRTOTALEnter();
    EXPECT_DOUBLE_EQ(form->C_VLRTOTAL->value(), 100);
}

// Both suppliers have an instalment "1" of 100, so number and amount on the screen would not
// reveal that the wrong one is being settled. Changing the supplier therefore has to drop the
// instalment chosen before.
TEST_F(BaixaPagWindow, AnInstalmentChosenBeforeTheSupplierChangedIsNotSettled)
{
    addSupplier(7, QStringLiteral("PAPEIS NORTE"));
    const qint64 deOutro = addPayable(7, QStringLiteral("1"), 100, hoje.addDays(5), QStringLiteral("NF9"));
    escolher(QStringLiteral("1"));
    ASSERT_EQ(form->lanc_atual, primeira);
    // NF7 is a document of supplier 5; it is cleared so that the search for supplier 7 goes by the
    // supplier alone.
    form->Edit2->clear();
    form->Edit1->setText(QStringLiteral("7"));
    form->Edit1Exit();
    ASSERT_EQ(form->LBL_NOMEFOR->text(), QStringLiteral("PAPEIS NORTE"));
    pagar(0, 0, 100);
    form->Button1Click();
    EXPECT_TRUE(pagoEm(primeira).isEmpty()) << "the other supplier's instalment, not the one shown";
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe a Parcela a dá Baixa!"));

    // Leaving the instalment field again looks the number up under the new supplier, and now
    // lanc_atual is that supplier's row.
    form->Edit3->setText(QStringLiteral("1"));
    form->Edit3Exit();
    ASSERT_EQ(form->lanc_atual, deOutro);
    pagar(0, 0, 100);
    form->Button1Click();
    EXPECT_EQ(pagoEm(deOutro), base::shortDate(hoje.addDays(-1)));
    EXPECT_TRUE(pagoEm(primeira).isEmpty());
}

TEST_F(BaixaPagWindow, TheRegisterHandsItsRowOverAndTheRemovalNeedsTheRight)
{
    // The register opens a settlement window of its own, so the one from SetUp goes first.
    form.reset();
    // This local hides the fixture's pagar function for the rest of the test, so the date is set
    // on the window directly.
    auto pagar = openWindow<TForm_pagar>();
    pagar->hoje = hoje;
    pagar->Edit1->setText(QStringLiteral("5"));
    pagar->Edit1Exit();
    // The row under the cursor is the one handed over; without this step the test would depend on
    // where the list happens to stand.
    ASSERT_TRUE(pagar->CDS_CONSPAG->locate(QStringLiteral("LANC_PAG"), segunda));
    bool shown = false;
    responder->onModal([&](QDialog* d) {
        auto* baixa = qobject_cast<TForm_baixaPag*>(d);
        ASSERT_NE(baixa, nullptr);
        shown = true;
        EXPECT_EQ(baixa->lanc_atual, segunda);
        EXPECT_EQ(baixa->Edit1->text(), QStringLiteral("5"));
        EXPECT_EQ(baixa->Edit3->text(), QStringLiteral("2"));
        EXPECT_EQ(baixa->Edit2->text(), QStringLiteral("NF7"));
        EXPECT_EQ(baixa->LBL_NOMEFOR->text(), QStringLiteral("DISTRIBUIDORA SOL"));
        // The total arrives filled with the full value, so a payment date is all that is needed to
        // settle.
        EXPECT_DOUBLE_EQ(baixa->C_VLRTOTAL->value(), 100);
        baixa->DateEdit1->setDate(hoje);
        baixa->Button1Click();
    });
    pagar->ChamarBaixaClick(false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(pagoEm(segunda), base::shortDate(hoje));
    EXPECT_EQ(pagar->CDS_CONSPAG->recordCount(), 1); // the open ones, after the settlement

    // The settlement window removes it only with the payables right.
    form = openWindow<TForm_baixaPag>();
    form->hoje = hoje;
    form->Edit1->setText(QStringLiteral("5"));
    form->Edit1Exit();
    ASSERT_TRUE(form->CDS_BAIXAPAG->locate(QStringLiteral("LANC_PAG"), segunda));
    // The right is read from the session at the time of the click: with 0 the removal ends in the
    // message and the payment date stays.
    shell::session().alt_pagar = 0;
    form->RetirarBaixa1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Pagar!"));
    EXPECT_FALSE(pagoEm(segunda).isEmpty());
    shell::session().alt_pagar = 1;
    setActivityLog(true);
    // The answer is queued before the click, since the confirmation is asked inside
    // RetirarBaixa1Click.
    responder->answers({ui::Answer::Yes});
    // The cursor is put on the row again after the refused attempt, because the removal acts on
    // the current row.
    ASSERT_TRUE(form->CDS_BAIXAPAG->locate(QStringLiteral("LANC_PAG"), segunda));
    form->RetirarBaixa1Click();
    EXPECT_TRUE(pagoEm(segunda).isEmpty());
    // A removal clears the amount paid as well as the date, so the instalment is fully open again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PAG FROM PAGAR WHERE LANC_PAG = %1").arg(segunda)), 0);
    EXPECT_TRUE(activityLog(operador).contains(QStringLiteral(
        "RETIRARAM A BAIXA DO CONTAS A PAGAR, DA PARCELA N: 2Doc. Nº: NF7  DO FORNECEDOR: 5  DISTRIBUIDORA SOL")));
}

TEST_F(BaixaPagWindow, ALevelFourOperatorIsSentAway)
{
    // The window from SetUp was opened with another operator. The level is checked on opening, so
    // the operator has to change before the new window is created.
    form.reset();
    workAs(addOperator(QStringLiteral("QUATRO"), QStringLiteral("x"), 4), QStringLiteral("QUATRO"), 4);
    auto f = openWindow<TForm_baixaPag>();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
}

} // namespace
