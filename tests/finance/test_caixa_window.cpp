// The cash book window: the day list and totals per operator, manual
// entries, change, move and deletion by right, the carried balance and the
// cash report of the backup window's panel.

#include "books_fixture.h"

#include "finance/unt_caixa.h"
#include "ledger/cash_book.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/print_door.h"
#include "shell/session.h"
#include "tools/unt_backrest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using qn::test::BooksTest;

// Fixture with two operators: operador, who is logged in, and outro, whose entries serve to test
// what belongs to others.
class CaixaWindow : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        outro = addOperator(QStringLiteral("BETO"), QStringLiteral("y"), 4);
    }

    // Entries meant to show at once are added before this call, as the window loads the day on
    // opening. hoje is then set to the fixture's day, with which the window compares the chosen
    // date.
    std::unique_ptr<TForm_caixa> abrir()
    {
        auto form = openWindow<TForm_caixa>();
        form->hoje = hoje;
        return form;
    }
    // Combo texts must match an item exactly; a text not found, such as "", gives -1 and leaves
    // the combo without a choice. CMB_ESPECIE is not touched, so it keeps its value.
    void digitar(TForm_caixa& f, const QString& descr, double valor, const QString& tipo, const QString& categoria)
    {
        f.ED_DESCRICAO->setText(descr);
        f.ED_VALOR->setValue(valor);
        f.CMB_TIPO->setCurrentIndex(f.CMB_TIPO->findText(tipo));
        f.CMB_CATEGORIA->setCurrentIndex(f.CMB_CATEGORIA->findText(categoria));
    }
    // The change handler is called directly after the index is set; it reloads the list and the
    // totals.
    void selecionarOperador(TForm_caixa& f, const QString& item)
    {
        f.CMB_OPERADOR->setCurrentIndex(f.CMB_OPERADOR->findText(item));
        f.CMB_OPERADORChange();
    }
    // Reads the dataset shared through dm rather than the grid. The walk leaves the cursor at the
    // end, which matters to a test that then acts on the current row.
    QStringList descricoes()
    {
        QStringList list;
        db::ClientDataSet& cds = *dm->CDS_CAIXA;
        for (cds.first(); !cds.eof(); cds.next())
            list << cds.fieldByName(QStringLiteral("DESCRICAO"))->asString();
        return list;
    }
    // Gives the text of an operator in the chooser, code and name joined by a hyphen, as in
    // "3-BETO" for code 3.
    QString item(int codigo, const QString& usuario) { return QString::number(codigo) + u'-' + usuario; }

    int outro = 0;
};

// The list and the totals follow different rules: the Permuta entry is listed but not summed, and
// the negative one is summed but not listed.
TEST_F(CaixaWindow, OpensOnTodayWithTheOperatorsOwnEntriesAndTotals)
{
    addCash(hoje, QStringLiteral("C"), 100, operador, QStringLiteral("Dinheiro"), 17, QStringLiteral("VENDA 1"));
    addCash(hoje, QStringLiteral("D"), 30, operador, QStringLiteral("Dinheiro"), 16, QStringLiteral("SANGRIA"));
    addCash(hoje, QStringLiteral("C"), 50, outro, QStringLiteral("Dinheiro"), 17, QStringLiteral("VENDA BETO"));
    addCash(hoje, QStringLiteral("C"), 70, operador, QStringLiteral("Permuta"), 17, QStringLiteral("PERMUTA"));
    addCash(hoje, QStringLiteral("C"), -5, operador, QStringLiteral("Dinheiro"), 18, QStringLiteral("NEGATIVO"));
    auto f = abrir();

    EXPECT_EQ(f->CMB_OPERADOR->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(f->CMB_OPERADOR->currentText(), item(operador, QStringLiteral("CAIXA")));
    EXPECT_EQ(f->DateEdit1->date(), hoje);
    EXPECT_TRUE(f->LBL_DATA->text().endsWith(QString::number(hoje.year())));
    EXPECT_EQ(descricoes(),
              (QStringList{QStringLiteral("VENDA 1"), QStringLiteral("SANGRIA"), QStringLiteral("PERMUTA")}));
    // Credit is 100 - 5 = 95, without the 70 of the Permuta. Less the debit of 30, the operator
    // has 65; with the 50 of the other operator the total is 115.
    EXPECT_EQ(f->LBL_CREDITO->text(), QStringLiteral("95,00"));
    EXPECT_EQ(f->LBL_DEBITO->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f->LBL_SALDO_OPER->text(), QStringLiteral("65,00"));
    EXPECT_EQ(f->LBL_SALDO_OUTROS->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("115,00"));
    EXPECT_EQ(f->CMB_ESPECIE->currentText(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(f->CMB_CATEGORIA->currentIndex(), -1);

    selecionarOperador(*f, QStringLiteral("Todos"));
    // The four are the three from before plus VENDA BETO; the negative entry stays out of this
    // list too.
    EXPECT_EQ(descricoes().size(), 4);
    // 95 of the operator and 50 of the other make 145, and less the debit of 30 the total is again
    // 115.
    EXPECT_EQ(f->LBL_CREDITO->text(), QStringLiteral("145,00"));
    // With everyone chosen there is no split between own and others, so both labels show a dash.
    EXPECT_EQ(f->LBL_SALDO_OPER->text(), QStringLiteral(" - "));
    EXPECT_EQ(f->LBL_SALDO_OUTROS->text(), QStringLiteral(" - "));
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("115,00"));

    // The next day has no entries, so the list must empty and the total fall to zero rather than
    // keep the former day's figures.
    f->DateEdit1->setDate(hoje.addDays(1));
    f->DateEdit1Change();
    EXPECT_TRUE(descricoes().isEmpty());
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("0,00"));
}

// Seeing and writing are separate rights: the temporary authorization opens the other operator's
// list but gives no leave to add to it.
TEST_F(CaixaWindow, WithoutTheRightTheSelectionGoesBackToTheOperatorsOwn)
{
    shell::session().perm_movcaixaoutro = 0;
    auto f = abrir();
    selecionarOperador(*f, item(outro, QStringLiteral("BETO")));
    // indice_operador is the position of the operator's own entry, so the refused choice is undone
    // in the combo itself.
    EXPECT_EQ(f->CMB_OPERADOR->currentIndex(), f->indice_operador);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem autorização para ver os lançamentos de outros usuários ou de TODOS"));

    shell::session().aut_acesso = 1; // a temporary authorization lets him see
    selecionarOperador(*f, item(outro, QStringLiteral("BETO")));
    EXPECT_EQ(f->CMB_OPERADOR->currentText(), item(outro, QStringLiteral("BETO")));
    // ... but not write there.
    digitar(*f, QStringLiteral("TROCO"), 10, QStringLiteral("C"), QStringLiteral("SUPRIMENTO DE CAIXA"));
    f->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Alterar/Incluir ou Excluir Movimento de Caixa de Outros Operadores não está "
                             "sendo permitido em seu Cadastro de operador!"));
    // The entry typed was complete, so it is the refusal alone that kept the table empty.
    EXPECT_EQ(rowCount("CAIXA"), 0);
}

// Goes through the refusals, then a full entry, then a carried balance typed by hand on another
// day.
TEST_F(CaixaWindow, ANewEntryIsCheckedWrittenAndTheFieldsCleared)
{
    auto f = abrir();
    struct Refused {
        const char* descr;
        double valor;
        const char* tipo;
        const char* categoria;
        const char* message; // "" : nothing at all
    };
    // Each row lacks exactly one thing. A blank description or a value of zero stops without a
    // word, while a missing category or type is named.
    const Refused refused[] = {
        {"", 10, "C", "SUPRIMENTO DE CAIXA", ""},
        {"TROCO", 0, "C", "SUPRIMENTO DE CAIXA", ""},
        {"TROCO", 10, "C", "", "Favor informe a Categoria!"},
        {"TROCO", 10, "", "SUPRIMENTO DE CAIXA", "Favor informe o Tipo (D-Débito ou C-Crédito!"},
    };
    for (const Refused& r : refused) {
        // Messages are cleared on each round; otherwise the silent cases would find the text of an
        // earlier one.
        responder->clearMessages();
        digitar(*f, QString::fromUtf8(r.descr), r.valor, QString::fromUtf8(r.tipo), QString::fromUtf8(r.categoria));
        f->BTN_INCLUIRClick();
        EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(r.message)) << r.message;
    }
    EXPECT_EQ(rowCount("CAIXA"), 0);

    responder->clearMessages();
    // Just zero is refused as a value: a negative amount goes in and is stored with its sign, as
    // -12.5.
    digitar(*f, QStringLiteral("ESTORNO"), -12.5, QStringLiteral("D"), QStringLiteral("SUPRIMENTO DE CAIXA"));
    f->CMB_ESPECIE->setCurrentText(QStringLiteral("Cheque"));
    f->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Lançamento Concluído com sucesso!"));
    const qint64 seq = qint64(scalar(QStringLiteral("SELECT MAX(SEQ) FROM CAIXA")));
    // COALESCE is needed because one NULL in a chain of || makes the whole text NULL. The expected
    // text has category 16, customer 0 and an empty origin.
    EXPECT_EQ(
        text(QStringLiteral("SELECT DESCRICAO || '|' || ESPECIE || '|' || TIPO || '|' || CATEGORIA || '|' ||"
                            " COD_OPER || '|' || COD_CLI || '|' || COALESCE(DOC_ORIG, '') FROM CAIXA WHERE SEQ = %1")
                 .arg(seq)),
        QStringLiteral("ESTORNO|Cheque|D|16|%1|0|").arg(operador));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PG FROM CAIXA WHERE SEQ = %1").arg(seq)), -12.5);
    // After a successful entry the form is ready for the next: description and type are emptied,
    // and the kind goes from Cheque back to Dinheiro.
    EXPECT_TRUE(f->ED_DESCRICAO->text().isEmpty());
    EXPECT_EQ(f->CMB_ESPECIE->currentText(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(f->CMB_TIPO->currentIndex(), -1);

    // A manual carried balance is marked as the day's; another day asks first.
    digitar(*f, QStringLiteral("SALDO"), 80, QStringLiteral("C"), QStringLiteral("SALDO ANTERIOR"));
    // The date is set without calling its change handler; the window compares it with hoje when
    // the button is pressed.
    f->DateEdit1->setDate(hoje.addDays(-1));
    responder->answers({ui::Answer::No});
    f->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A Data de MOVIMENTO DO DIA não é a mesma de hoje, deseja continuar?"));
    EXPECT_EQ(rowCount("CAIXA"), 1);
    // The fields are not typed again, so answering No must have left them filled.
    responder->answers({ui::Answer::Yes});
    f->BTN_INCLUIRClick();
    // SLD_ANT is the mark by which a carried balance is told from other entries; here it comes
    // from the category alone, not from the carry button.
    EXPECT_EQ(text(QStringLiteral("SELECT DOC_ORIG FROM CAIXA WHERE DESCRICAO = 'SALDO'")), QStringLiteral("SLD_ANT"));
}

// The same button adds or changes, depending on whether an entry was loaded; its caption shows
// which, and goes back to INCLUIR once the change is written.
TEST_F(CaixaWindow, AChangeLoadsTheEntryAndRewritesIt)
{
    const qint64 seq =
        addCash(hoje, QStringLiteral("C"), 100, operador, QStringLiteral("Cartão"), 17, QStringLiteral("VENDA"));
    // The log is switched on before the window is used, since loading the entry already writes the
    // first of the two lines checked at the end.
    setActivityLog(true);
    auto f = abrir();
    f->AlterarLancamento1Click();
    EXPECT_EQ(f->BTN_INCLUIR->text(), QStringLiteral("ALTERAR"));
    EXPECT_EQ(f->ED_DESCRICAO->text(), QStringLiteral("VENDA"));
    EXPECT_DOUBLE_EQ(f->ED_VALOR->value(), 100);
    EXPECT_EQ(f->CMB_TIPO->currentText(), QStringLiteral("C"));
    EXPECT_EQ(f->CMB_ESPECIE->currentText(), QStringLiteral("Cartão"));
    // The category is not taken over from the entry, which has 17. It must be chosen again, and
    // pressing the button without it is refused.
    EXPECT_EQ(f->CMB_CATEGORIA->currentIndex(), -1);

    f->ED_VALOR->setValue(90);
    f->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe a Categoria!"));
    f->CMB_CATEGORIA->setCurrentText(QStringLiteral("SUPRIMENTO DE CAIXA"));
    f->BTN_INCLUIRClick();
    // Still one row under the same SEQ: the entry is rewritten in place, its category going from
    // 17 to 16.
    EXPECT_EQ(rowCount("CAIXA"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_PG FROM CAIXA WHERE SEQ = %1").arg(seq)), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CATEGORIA FROM CAIXA WHERE SEQ = %1").arg(seq)), 16);
    EXPECT_EQ(f->BTN_INCLUIR->text(), QStringLiteral("INCLUIR"));
    // Two moments are logged: the start of the change with the old amount of 100,00 and its end
    // with the new one of 90,00.
    const QString log = activityLog(operador);
    EXPECT_TRUE(log.contains(QStringLiteral("INICIARAM A ALTERARAÇÃO NO LANÇAMENTO : VENDA DE VALOR:  100,00")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("CONCLUÍRAM UMA ALTERARAÇÃO PASSANDO A DESCRIÇÃO PARA : VENDA E O VALOR PARA:  90,00")));
}

// The move keeps the row and its category but drops the link to the customer and the origin, and
// puts the entry under the operator who moved it.
TEST_F(CaixaWindow, AMoveNeedsANewDateAndTakesTheEntryThere)
{
    const qint64 seq =
        addCash(hoje, QStringLiteral("C"), 40, outro, QStringLiteral("Cheque"), 17, QStringLiteral("VENDA"));
    // VALOR is given a figure of its own, 1, so that the 40 read after the move shows the amount
    // was not taken from that column.
    exec(QStringLiteral("UPDATE CAIXA SET COD_CLI = 3, DOC_ORIG = '55', VALOR = 1 WHERE SEQ = %1").arg(seq));
    auto f = abrir();
    selecionarOperador(*f, item(outro, QStringLiteral("BETO")));
    f->LancaloemoutraData1Click();
    EXPECT_TRUE(f->Panel_trocadata->isVisible());
    EXPECT_EQ(f->LBL_DESCR_TROCA->text(), QStringLiteral("VENDA"));

    // The new date is still empty. The refusal must leave the entry as it was, which the origin 55
    // confirms.
    f->BTN_CONFIRMAR_TROCAClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe a nova data do lançamento!"));
    EXPECT_EQ(text(QStringLiteral("SELECT DOC_ORIG FROM CAIXA WHERE SEQ = %1").arg(seq)), QStringLiteral("55"));

    const QDate amanha = hoje.addDays(1);
    f->DateEdit2->setDate(amanha);
    f->BTN_CONFIRMAR_TROCAClick();
    EXPECT_FALSE(f->Panel_trocadata->isVisible());
    // Read by the same SEQ, so the entry was moved and not copied.
    const ledger::CashEntry moved = *ledger::readCashEntry(dm->CONEX, seq);
    EXPECT_EQ(moved.day, amanha);
    EXPECT_EQ(moved.category, 17);
    EXPECT_EQ(moved.customer, 0);
    EXPECT_TRUE(moved.origin.isEmpty());
    EXPECT_DOUBLE_EQ(moved.value, 40);
    // The entry belonged to outro; the logged-in operator takes it over by moving it.
    EXPECT_EQ(moved.operatorCode, operador);
    // The window still shows today, where the moved entry no longer belongs.
    EXPECT_TRUE(descricoes().isEmpty());
}

TEST_F(CaixaWindow, DeletingNeedsLevelOneOrTwoOrAnAuthorization)
{
    addCash(hoje, QStringLiteral("C"), 40, operador);
    // Level 3 lies outside the two levels that may delete freely, so it takes the authorization
    // given further down.
    shell::session().nivel_oper = 3;
    auto f = abrir();
    f->ExcluirLancamento1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Você não tem autorização excluir lançamentos!"));
    EXPECT_EQ(rowCount("CAIXA"), 1);

    // The right is read from the session at the moment of the click, so the window already open
    // obeys the change without being reopened.
    shell::session().aut_exclusao = 1;
    f->ExcluirLancamento1Click();
    EXPECT_EQ(rowCount("CAIXA"), 0);
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("0,00"));
}

// Three presses of the same button: with no entries at all, with an earlier day to carry from, and
// with the balance already carried.
TEST_F(CaixaWindow, TheCarryTellsWhatItDid)
{
    auto f = abrir();
    f->BTN_SALDOANTClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há registro de movimentações no caixa ainda"));

    // The entry lies two days back and belongs to the other operator, so the carry looks beyond
    // yesterday and beyond the operator's own entries.
    addCash(hoje.addDays(-2), QStringLiteral("C"), 75, outro);
    f->BTN_SALDOANTClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Saldo Anterior incluso nesta movimentação com sucesso!"));
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("75,00"));
    // The second press refreshes the carried balance instead of adding another: the total stays at
    // 75 and does not become 150.
    f->BTN_SALDOANTClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Já existe um Saldo Anterior incluso nesta movimentação, o mesmo foi incluso por!%1\n\nO "
                             "Saldo foi atualizado!")
                  .arg(operador));
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("75,00"));
}

// The carried entry must stay recognizable after the operator has edited it, or the next carry
// would add a second one beside it.
TEST_F(CaixaWindow, TheCarriedBalanceChangedInItsCategoryIsStillTheOneReplaced)
{
    addCash(hoje.addDays(-1), QStringLiteral("C"), 75, operador);
    auto f = abrir();
    f->BTN_SALDOANTClick();
    ASSERT_EQ(descricoes().size(), 1);
    f->AlterarLancamento1Click();
    // Description and value change, and just the category still says it is a carried balance.
    // Choosing another category here would test something else.
    digitar(*f, QStringLiteral("SALDO DE ONTEM"), 80, QStringLiteral("C"), QStringLiteral("SALDO ANTERIOR"));
    f->BTN_INCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Lançamento Concluído com sucesso!"));

    f->BTN_SALDOANTClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Já existe um Saldo Anterior")));
    EXPECT_EQ(descricoes().size(), 1) << "carried once, not twice";
    // The figure is worked out again from yesterday's 75, so the typed 80 is gone. Had the entry
    // not been recognized, the total would be 80 + 75 = 155.
    EXPECT_EQ(f->LBL_SALDO_TOTAL->text(), QStringLiteral("75,00"));
}

// The report is reached through the options window: Button1Click opens it, the modal handler
// chooses the operator and presses print, and the replaced print door catches the result.
TEST_F(CaixaWindow, TheCashReportPrintsTheChosenEntriesAndTheBalance)
{
    addCash(hoje, QStringLiteral("C"), 100, operador, QStringLiteral("Dinheiro"), 17, QStringLiteral("VENDA A"));
    addCash(hoje, QStringLiteral("D"), 30, operador, QStringLiteral("Dinheiro"), 16, QStringLiteral("SANGRIA"));
    addCash(hoje, QStringLiteral("C"), 60, operador, QStringLiteral("Dinheiro"), 18, QStringLiteral("CARREGADO"));
    // The mark is set by hand, so the report has a carried balance to tell apart from the day's
    // sales.
    exec(QStringLiteral("UPDATE CAIXA SET DOC_ORIG = 'SLD_ANT' WHERE DESCRICAO = 'CARREGADO'"));
    // Two entries that must stay out: one of another operator and one from ten days before,
    // outside the period. No dates are set in the options, so the period is the one offered there.
    addCash(hoje, QStringLiteral("C"), 9, outro, QStringLiteral("Dinheiro"), 17, QStringLiteral("DO BETO"));
    addCash(hoje.addDays(-10), QStringLiteral("C"), 500, operador, QStringLiteral("Dinheiro"), 17,
            QStringLiteral("ANTIGA"));
    auto f = abrir();

    QStringList texts;
    QString subtitle;
    // The replacement writes into local variables by reference, so the former handler must be back
    // in place before the test ends.
    const auto previous = shell::printDialog();
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& s) {
        subtitle = s;
        texts = report->prepare()->page(1).texts();
    };
    QStringList categorias;
    // Registered before the click, because the options window runs modally inside Button1Click and
    // control returns here after it has closed.
    responder->onModal([&](QDialog* dialog) {
        auto* options = static_cast<TForm_bacrest*>(dialog);
        EXPECT_TRUE(options->Panel_mov_caixa->isVisible());
        // Collected here and compared later, as the options window no longer serves once its
        // handler has returned.
        for (int i = 0; i < options->CATEGORIA->count(); ++i)
            categorias << options->CATEGORIA->itemText(i);
        EXPECT_EQ(options->OPERADOR->itemText(0), QStringLiteral("Todos"));
        options->OPERADOR->setCurrentText(item(operador, QStringLiteral("CAIXA")));
        options->BTN_IMPRIMIR->click();
    });
    f->Button1Click();
    shell::printDialog() = previous;

    // "Todas" comes first, followed by the categories by name.
    EXPECT_EQ(categorias,
              (QStringList{QStringLiteral("Todas"), QStringLiteral("SUPRIMENTO DE CAIXA"),
                           QStringLiteral("VENDAS E RECEBIMENTOS"), QStringLiteral("SALDO ANTERIOR")}));
    EXPECT_EQ(subtitle, QStringLiteral("RELATÓRIO DE CAIXA"));
    // Credits are 100 + 60 = 160,00 with the carried balance included, and debits are 30,00.
    for (const char* shown : {"VENDA A", "SANGRIA", "CARREGADO", "CRÉDITO", "DÉBITO", "160,00", "30,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;
    for (const char* hidden : {"DO BETO", "ANTIGA"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden))) << hidden;
    // The period's movement: the carried balance repeats earlier days.
    EXPECT_TRUE(texts.contains(QStringLiteral("70,00")));
}

// The window's own chooser is not the sole way to the entries of others, so the report must ask
// for the same right.
TEST_F(CaixaWindow, TheCashReportOfOthersNeedsTheRight)
{
    shell::session().perm_movcaixaoutro = 0;
    auto f = abrir();
    bool printed = false;
    const auto previous = shell::printDialog();
    // The report is dropped and just its arrival noted, since any call at all means the refusal
    // failed.
    shell::printDialog() = [&](std::unique_ptr<report::Report>, const QString&) { printed = true; };
    responder->onModal([&](QDialog* dialog) {
        auto* options = static_cast<TForm_bacrest*>(dialog);
        options->OPERADOR->setCurrentText(QStringLiteral("Todos"));
        options->BTN_IMPRIMIR->click();
    });
    f->Button1Click();
    shell::printDialog() = previous;
    EXPECT_FALSE(printed);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você não tem autorização para ver os lançamentos de outros usuários ou de TODOS"));
}

} // namespace
