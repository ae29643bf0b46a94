// The purge of old movements: one kind over a period, items with their
// masters, everything or nothing.

#include "registers/staff_fixture.h"

#include "platform/ui/date_edit.h"
#include "registers/staff/purge_sql.h"
#include "registers/staff/staff_openers.h"
#include "registers/staff/unt_eliminar.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Exercises the purge form against a real database: rows are inserted inside and outside a fixed
// period, the form is filled in and its button handler called, then the surviving rows and the
// messages shown are checked. The responder inherited from the fixture stands in for the user, so
// answers have to be queued before the click that raises the questions. The tests cover the
// deletions of four kinds, both ways of cancelling, refused periods, a rollback on failure, and
// how the window opens. Rows are counted again after each purge, because the message alone does
// not prove what was deleted.
const QDate kFrom(2020, 1, 1);
const QDate kTo(2020, 12, 31);
const QDate kInside(2020, 6, 15);
const QDate kOutside(2021, 2, 1);

// Every test starts as an administrator, because the purge opener turns other operators away. The
// two helpers build the form with a kind and period already chosen, and a sale together with its
// items.
class PurgeTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: addOperator and workAs build on what it sets up.
        StaffWindowTest::SetUp();
        workAs(addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100), QStringLiteral("ADMIN"), 1);
    }
    std::unique_ptr<TForm_eliminar> purgeWindow(int kind, const QDate& from, const QDate& to)
    {
        // The caller owns the form and must keep it alive while clicking. The kind is the index in
        // ComboBox1, and kind and dates are set after mostrarEliminacao so that the test's values
        // are the last ones written.
        auto form = openWindow<TForm_eliminar>();
        form->mostrarEliminacao();
        form->ComboBox1->setCurrentIndex(kind);
        form->DateEdit1->setDate(from);
        form->DateEdit2->setDate(to);
        return form;
    }
    void addSale(int key, const QDate& date, int items)
    {
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, DATA_VEN) VALUES (:P0, :P1)"), {key, date});
        // Item keys derive from the sale: sale 1 with 2 items gets 100 and 101, sale 2 starts at
        // 200. More than 100 items on one sale would run into the keys of the next.
        for (int i = 0; i < items; ++i)
            exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD) VALUES (:P0, :P1)"), {key * 100 + i, key});
    }
};

TEST_F(PurgeTest, EachKindDeletesItsRowsOfThePeriodOnly)
{
    addSale(1, kInside, 2);
    addSale(2, kOutside, 1);
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, DATAPAG_REC) VALUES (1, :P0)"), {kInside});
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, VENC_REC) VALUES (2, :P0)"), {kInside}); // never paid
    // Three products with the same date differ only in USAR_PROD: 'S', not set, and 'N'. Only the
    // 'N' one may go, so a missing value must count as still in use.
    exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, DATAC_PROD, USAR_PROD) VALUES (1, :P0, 'S')"), {kInside});
    exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, DATAC_PROD) VALUES (2, :P0)"), {kInside});
    exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, DATAC_PROD, USAR_PROD) VALUES (3, :P0, 'N')"), {kInside});
    // Both payments close on the same day inside the period, so STATUSMOV alone decides: FECHADA
    // is purged and ABERTA stays. Each has one detail row, to show that details follow their
    // master.
    exec(QStringLiteral("INSERT INTO PAGTO_FUNC (AUTCOD_PG, STATUSMOV, DATAFECHA) VALUES (1, 'FECHADA', :P0)"),
         {kInside});
    exec(QStringLiteral("INSERT INTO PAGTO_FUNC (AUTCOD_PG, STATUSMOV, DATAFECHA) VALUES (2, 'ABERTA', :P0)"),
         {kInside});
    exec(QStringLiteral("INSERT INTO PAGTO_FUNC_DET (AUTCOD_PGD, CODPG_PGD) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO PAGTO_FUNC_DET (AUTCOD_PGD, CODPG_PGD) VALUES (2, 2)"));

    struct Case {
        int kind;
        const char* remaining; // what must stay
        int expectedRemaining;
        // The number the success message must report. It counts masters and not items: purging
        // sale 1 with its 2 items reports 1.
        int found;
    };
    // The order matters, since all cases share one database. The second row of kinds 0 and 8 finds
    // 0 because the row before it has already purged that kind; it then only checks the detail
    // table.
    const Case cases[] = {
        {0, "SELECT COUNT(*) FROM VENDAS", 1, 1},
        {0, "SELECT COUNT(*) FROM VENDAS_DET", 1, 0}, // the sale outside the period keeps its item
        {6, "SELECT COUNT(*) FROM RECEBER", 1, 1},
        {9, "SELECT COUNT(*) FROM PRODUTOS", 2, 1},
        {8, "SELECT COUNT(*) FROM PAGTO_FUNC WHERE STATUSMOV='ABERTA'", 1, 1},
        {8, "SELECT COUNT(*) FROM PAGTO_FUNC_DET", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        auto form = purgeWindow(c.kind, kFrom, kTo);
        // Drops the previous case's messages, so a purge that shows nothing cannot pass on an old
        // text with the same number.
        responder->clearMessages();
        // One Yes for each of the two questions; a No at either one cancels.
        responder->answers({ui::Answer::Yes, ui::Answer::Yes});
        form->Button1Click();
        EXPECT_EQ(responder->lastMessage().text,
                  QString::number(c.found) + QStringLiteral(" Registros foram Eliminados com Sucesso!"));
        EXPECT_EQ(count(QString::fromLatin1(c.remaining)), c.expectedRemaining);
    }
    // The table totals above cannot tell which row went. These two checks pin it to product 3 and
    // to the details of payment 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD=3")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PAGTO_FUNC_DET WHERE CODPG_PGD=1")), 0)
        << "the closed period's payments went with it";
}

TEST_F(PurgeTest, CancellingAtEitherQuestionChangesNothing)
{
    addSale(1, kInside, 1);
    auto form = purgeWindow(0, kFrom, kTo);
    // Only one answer is queued, as a No to the first question ends the process without asking the
    // second. The two cancellations show different texts, which tells them apart.
    responder->answers({ui::Answer::No});
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado!"));
    responder->answers({ui::Answer::Yes, ui::Answer::No});
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado! NADA FOI ELIMINADO."));
    // The last message is the cancellation notice, so the one before it is the second question,
    // just answered No. It must name the kind and show the period as day/month/year.
    const auto& question = responder->messages()[responder->messages().size() - 2];
    EXPECT_EQ(question.text,
              QStringLiteral("Tem certeza que deseja eliminar esse tipo de movimento:\n\n"
                             "Movimento de Vendas\nPeríodo: 01/01/2020 À 31/12/2020"));
    EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
    EXPECT_EQ(rowCount("VENDAS"), 1);
    // Nothing left open: a new transaction starts and ends on the connection.
    EXPECT_NO_THROW(purge::run(dm->CONEX, 0, kOutside, kOutside));
}

TEST_F(PurgeTest, EmptyOrInvertedPeriodIsRefusedBeforeTheQuestions)
{
    addSale(1, kInside, 1);
    // The first pair runs backwards, from 31/12/2020 to 01/01/2020; the second has a null end
    // date.
    for (const auto& [from, to] : {std::pair{kTo, kFrom}, std::pair{kFrom, QDate()}}) {
        auto form = purgeWindow(0, from, to);
        responder->clearMessages();
        form->Button1Click();
        // Exactly one message means the warning came instead of the questions, for which no answer
        // is queued. The list is cleared on each pass, or the second pass would count 2.
        ASSERT_EQ(responder->messages().size(), 1u);
        EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);
    }
    EXPECT_EQ(rowCount("VENDAS"), 1);
}

TEST_F(PurgeTest, AFailureLeavesTheItemsAndTheMasters)
{
    addSale(1, kInside, 2);
    exec(QStringLiteral("CREATE EXCEPTION E_NO_DELETE 'no'"));
    // The trigger sits on the master table only, so deleting the items succeeds and the failure
    // comes afterwards. That is what makes the item count below a test of the rollback.
    exec(QStringLiteral("CREATE TRIGGER T_NO_DELETE FOR VENDAS BEFORE DELETE AS BEGIN EXCEPTION E_NO_DELETE; END"));
    auto form = purgeWindow(0, kFrom, kTo);
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Houve falha nesta tentativa de Elminação. Processo Cancelado!"));
    EXPECT_EQ(rowCount("VENDAS"), 1);
    EXPECT_EQ(rowCount("VENDAS_DET"), 2) << "the items deleted first came back with the rollback";
}

TEST_F(PurgeTest, ThePurgeWindowLeavesTheFocusAloneAfterASalespersonSearch)
{
    // Puts the session in the state a salesperson search leaves behind, which must not make this
    // window show its search panel.
    shell::session().pesq_tabela = pesq_funcionario::FORM_VENDAS;
    auto form = std::make_unique<TForm_eliminar>();
    form->mostrarEliminacao();
    // The form has to be shown first: isVisible() is false for any child of a hidden window, so
    // the panel check would otherwise pass without proving anything.
    form->show();
    EXPECT_FALSE(form->Edit1->hasFocus());
    EXPECT_FALSE(form->Panel_pesvendedor->isVisible());
    EXPECT_TRUE(form->ComboBox1->isVisible());
}

TEST_F(PurgeTest, TheOpenersAreRegisteredAndThePurgeKeepsItsAdministratorCheck)
{
    registers::registerStaffOpeners();
    for (const char* name : {"BANCOS1Click", "CARTESDECRDITOS1Click", "CIDADES1Click", "FUNCIONARIOS1Click",
                             "Eliminar1Click", "PAGTOFUNCIONAL1Click"})
        EXPECT_TRUE(shell::hasOpener(QString::fromLatin1(name))) << name;

    // Same operator number, but another name and level. The refusal must come before the form is
    // built into a modal, so modalForms stays empty.
    workAs(1, QStringLiteral("GERENTE"), 2);
    shell::openWindow(QStringLiteral("Eliminar1Click"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Somente Usuários Administradores do Sistema tem acesso a esse recurso do programa"));
    EXPECT_TRUE(responder->modalForms().empty());

    workAs(1, QStringLiteral("ADMIN"), 1);
    // Queued before the opener is called, because the modal runs inside openWindow. The ASSERT
    // leaves only this lambda, so the clean-up at the end of the test still runs.
    responder->onModal([](QDialog* dialog) {
        auto* purge = qobject_cast<TForm_eliminar*>(dialog);
        ASSERT_NE(purge, nullptr);
        EXPECT_FALSE(purge->Panel_pesvendedor->isVisible());
        EXPECT_LE(purge->width(), 440);
    });
    shell::openWindow(QStringLiteral("Eliminar1Click"));
    EXPECT_EQ(responder->modalForms().size(), 1u);
    // Openers and the novoFuncionario pointer are reached through free and static functions, not
    // through the fixture, so they are reset here to keep them from reaching later tests.
    shell::clearOpeners();
    TForm_eliminar::novoFuncionario() = nullptr;
}

} // namespace
