// The control of received cheques through its window: the lists, the status
// moves of the pop-up menu, the register and the deletions.

#include "cheque_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/pick_protocol.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using qn::test::ChequeTest;

namespace {

using Ids = std::vector<qint64>;

} // namespace

// Works the received-cheque window the way an operator would: cheques are written straight into
// the database, the window is opened, a row is selected, and the handlers behind buttons and menu
// items are called directly. Answers to questions are queued in the responder before the call that
// asks them, and messages are read back from it afterwards. The outcome is checked both in the
// window's list and in the CHEQUES_PRE table. Changes by another terminal are imitated with direct
// SQL between what the window loaded and what it then tries to write.
TEST_F(ChequeTest, GoodForTodayListsWhatAsksForAttention)
{
    // Read once, so that the dates of the cases are counted from the same day.
    const QDate d = hoje();
    struct Case {
        const char* what;
        Cheque cheque;
        bool listed;
    };
    // A waiting cheque is listed from its good-for day on, a deposited one from the second day
    // after the deposit, a compensated one on that day alone, and a returned one not at all. The
    // cases left out are worth 1000 each, so one listed by mistake would also spoil the total.
    const Case cases[] = {
        {"waiting, good for yesterday", {.goodFor = d.addDays(-1), .value = 10}, true},
        {"waiting, good for today", {.goodFor = d, .value = 20}, true},
        {"waiting, good for tomorrow", {.goodFor = d.addDays(1), .value = 1000}, false},
        {"deposited yesterday",
         {.goodFor = d.addDays(-5), .value = 1000, .status = "Depositado", .statusDate = d.addDays(-1), .vez = "1ª"},
         false},
        {"deposited two days ago",
         {.goodFor = d.addDays(-5), .value = 30, .status = "Depositado", .statusDate = d.addDays(-2), .vez = "1ª"},
         true},
        {"deposited three days ago",
         {.goodFor = d.addDays(-5), .value = 40, .status = "Depositado", .statusDate = d.addDays(-3), .vez = "2ª"},
         true},
        {"compensated today",
         {.goodFor = d.addDays(-3), .value = 50, .status = "Compensado", .statusDate = d, .compensated = d},
         true},
        {"compensated yesterday",
         {.goodFor = d.addDays(-3),
          .value = 1000,
          .status = "Compensado",
          .statusDate = d.addDays(-1),
          .compensated = d.addDays(-1)},
         false},
        {"returned",
         {.goodFor = d.addDays(-3), .value = 1000, .status = "Devolvido", .statusDate = d.addDays(-3)},
         false},
    };
    Ids expected;
    for (const Case& c : cases) {
        const qint64 id = addCheque(c.cheque);
        if (c.listed)
            expected.push_back(id);
    }
    auto window = chequeWindow();
    ASSERT_TRUE(window->RB_HOJE->isChecked());
    Ids got = listed(*window);
    // The expected ids stand in the order they were added, while the window has an order of its
    // own; sorting leaves just the membership to compare.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    // 10 + 20 + 30 + 40 + 50, the values of the five listed cases.
    EXPECT_EQ(window->LBL_TOTAL->text(), QStringLiteral("R$ 150,00"));
}

TEST_F(ChequeTest, EachKindOfDateSearchesItsColumn)
{
    // Both ends belong to the period: one cheque is good for the 31st and another was issued on
    // the 1st, and both must be found.
    const QDate from(2025, 3, 1), to(2025, 3, 31);
    const qint64 goodFor = addCheque({.goodFor = QDate(2025, 3, 31), .issued = QDate(2025, 1, 5)});
    const qint64 issued = addCheque({.goodFor = QDate(2025, 6, 1), .issued = QDate(2025, 3, 1)});
    const qint64 compensated = addCheque({.goodFor = QDate(2025, 2, 1),
                                          .status = "Compensado",
                                          .statusDate = QDate(2025, 3, 10),
                                          .compensated = QDate(2025, 3, 10)});
    // Deposited, returned and failed cheques keep their day in the same status date, so these
    // searches have to match the status as well as the period.
    const qint64 deposited =
        addCheque({.goodFor = QDate(2025, 2, 1), .status = "Depositado", .statusDate = QDate(2025, 3, 2), .vez = "1ª"});
    const qint64 returned =
        addCheque({.goodFor = QDate(2025, 2, 1), .status = "Devolvido", .statusDate = QDate(2025, 3, 3), .vez = "1ª"});
    const qint64 failed = addCheque(
        {.goodFor = QDate(2025, 2, 1), .status = "Não Compensou", .statusDate = QDate(2025, 3, 4), .vez = "3ª"});
    // Good for and deposited in April, just past the period, so it may not turn up under any of
    // the kinds.
    addCheque({.goodFor = QDate(2025, 4, 1), .status = "Depositado", .statusDate = QDate(2025, 4, 2), .vez = "1ª"});
    const std::pair<const char*, Ids> cases[] = {
        {"Bom entre:", {goodFor}},    {"Emitdo entre:", {issued}}, {"Compensado:", {compensated}},
        {"Depositado:", {deposited}}, {"Devolvido:", {returned}},  {"Não Compensou:", {failed}},
    };
    auto window = chequeWindow();
    window->DateEdit1->setDate(from);
    window->DateEdit2->setDate(to);
    for (const auto& [kind, ids] : cases) {
        // The choice is made by text, so these strings must match the entries of the list letter
        // for letter.
        window->CMB_TIPODATA->setCurrentText(QString::fromUtf8(kind));
        window->BTN_PESQUISARClick();
        EXPECT_EQ(listed(*window), ids) << kind;
    }
    // Searching by period has moved the choice away from "Bom para Hoje", although the test did
    // not touch the radio buttons.
    EXPECT_FALSE(window->RB_HOJE->isChecked());
    // "Bom para Hoje" empties the dates and searches again.
    window->RB_HOJE->click();
    EXPECT_TRUE(window->DateEdit1->isNull());
    EXPECT_TRUE(window->DateEdit2->isNull());
    // A period needs both dates.
    window->BTN_PESQUISARClick();
    // The radio button has just emptied both dates, and the search button asks for them even while
    // "Bom para Hoje" is checked.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe as duas datas da pesquisa!"));
}

TEST_F(ChequeTest, TheMenuMovesTheSelectedChequeAndSearchesAgain)
{
    const qint64 id = addCheque({.goodFor = hoje().addDays(-1)});
    const qint64 other = addCheque({.goodFor = hoje().addDays(-1), .number = "000101"});
    auto window = chequeWindow();
    window->DateEdit1->setDate(hoje().addDays(-1));
    window->DateEdit2->setDate(hoje());
    window->BTN_PESQUISARClick();
    ASSERT_EQ(listed(*window), (Ids{id, other}));
    // The second row is chosen on purpose: if the new search after a move put the cursor back on
    // the first row, the check of AUTCOD_CHQ below would notice.
    select(*window, other);

    const QString day = hoje().toString(Qt::ISODate);
    window->marcar(ledger::ChequeMove::Deposit);
    // statusOf joins status, status date, compensation date and deposit count with bars, writing
    // null for an empty column.
    EXPECT_EQ(statusOf(other), QStringLiteral("Depositado|%1|null|1ª").arg(day));
    EXPECT_EQ(window->CDS_CONSCHQ->fieldByName(QStringLiteral("AUTCOD_CHQ"))->asInt64(), other);
    EXPECT_EQ(window->CDS_CONSCHQ->fieldByName(QStringLiteral("VEZ"))->asString().trimmed(), QStringLiteral("1ª"));
    // Depositing again is allowed and raises the count from 1ª to 2ª.
    window->marcar(ledger::ChequeMove::Deposit);
    EXPECT_EQ(statusOf(other), QStringLiteral("Depositado|%1|null|2ª").arg(day));
    window->marcar(ledger::ChequeMove::Compensate);
    // Compensating fills both dates with today and leaves the deposit count as it was.
    EXPECT_EQ(statusOf(other), QStringLiteral("Compensado|%1|%1|2ª").arg(day));
    EXPECT_TRUE(responder->messages().empty()); // no question asked
    // The neighbouring cheque is still without status or dates: the three moves touched the
    // selected one alone.
    EXPECT_EQ(statusOf(id), QStringLiteral("null|null|null|null"));
}

TEST_F(ChequeTest, AMoveOnAChequeAnotherTerminalChangedIsRefusedAndShowsItsState)
{
    const qint64 id = addCheque({.goodFor = hoje().addDays(-1)});
    auto window = chequeWindow();
    select(*window, id);
    // Another terminal compensates it while this list still shows it waiting.
    exec(QStringLiteral("UPDATE CHEQUES_PRE SET STATUS_CHQ = 'Compensado', DATA_POSTADO = CURRENT_DATE,"
                        " DATA_COMPEN = CURRENT_DATE WHERE AUTCOD_CHQ = ")
         + QString::number(id));
    // The list still holds the cheque as waiting, and the move is made against that state. The row
    // now says Compensado, so nothing is written and the other terminal's change stands.
    window->marcar(ledger::ChequeMove::Return);
    EXPECT_TRUE(
        responder->lastMessage().text.startsWith(QStringLiteral("Esse cheque foi alterado ou excluído em outro")));
    EXPECT_TRUE(statusOf(id).startsWith(QStringLiteral("Compensado|")));
    // The list shows the cheque as it is now.
    select(*window, id);
    // The cheque can still be selected because one compensated today belongs to the "Bom para
    // Hoje" list that the window opened with.
    EXPECT_EQ(window->CDS_CONSCHQ->fieldByName(QStringLiteral("STATUS_CHQ"))->asString(), QStringLiteral("Compensado"));
}

TEST_F(ChequeTest, DeletingOneChequeOrAllOfItsOrder)
{
    const QDate issued(2025, 2, 3);
    const QDate goodFor = hoje().addDays(-1);
    // Three cheques share order, bank and issue date. The next two differ from them in one point
    // each, the bank or the order, and must outlive the deletion of the whole group.
    const qint64 a1 = addCheque({.goodFor = goodFor, .order = 40, .issued = issued, .number = "1"});
    const qint64 a2 = addCheque({.goodFor = goodFor, .order = 40, .issued = issued, .number = "2"});
    const qint64 a3 = addCheque({.goodFor = goodFor, .order = 40, .issued = issued, .number = "3"});
    const qint64 otherBank = addCheque({.goodFor = goodFor, .order = 40, .bank = "BANCO DA PRAÇA", .issued = issued});
    const qint64 otherOrder = addCheque({.goodFor = goodFor, .order = 41, .issued = issued});
    auto window = chequeWindow();

    select(*window, a1);
    // The refusal comes first, so the unchanged count of 5 shows that the question is really
    // obeyed.
    responder->answers({ui::Answer::No});
    window->ExcluirChequeClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("DESEJA EXCLUIR ESSE CHEQUE?"));
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 5);
    responder->answers({ui::Answer::Yes});
    window->ExcluirChequeClick();
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 4);
    EXPECT_EQ(listed(*window), (Ids{a2, a3, otherBank, otherOrder}));

    select(*window, a3);
    responder->answers({ui::Answer::Yes});
    window->ExcluirTodosClick();
    // The responder keeps the messages of the whole test. Deleting one cheque asks and then says
    // nothing more, while deleting the group also reports success.
    EXPECT_EQ(responder->messageTexts(),
              (QStringList{QStringLiteral("DESEJA EXCLUIR ESSE CHEQUE?"), QStringLiteral("DESEJA EXCLUIR ESSE CHEQUE?"),
                           QStringLiteral("DESEJA EXCLUIR TODOS OS CHEQUES DESSE PEDIDO/CLIENTE?"),
                           QStringLiteral("Cheques exclusos com sucesso!")}));
    // The cheque from the other bank stays although its order number is the same, so the order
    // alone does not make the group.
    EXPECT_EQ(listed(*window), (Ids{otherBank, otherOrder}));
}

TEST_F(ChequeTest, NewChequesGoOnInNumberAndMonthAllOrNone)
{
    auto window = chequeWindow();
    window->BTN_NOVOClick();
    EXPECT_TRUE(window->editando());
    EXPECT_FALSE(window->BTN_NOVO->isEnabled());
    EXPECT_TRUE(window->BTN_SALVAR->isEnabled());
    EXPECT_EQ(window->DBE_EMISSAO->date(), hoje());
    // One typing stands for three cheques; the window works out the number and date of the second
    // and third.
    window->CMB_TOTALCHQ->setCurrentText(QStringLiteral("03"));
    window->DBE_PEDIDO->setText(QStringLiteral("77"));
    window->DBE_PROPRI->setText(QStringLiteral("CARLOS"));
    window->DBE_VALOR->setValue(250);
    window->CMB_BANCO->setCurrentText(QStringLiteral("BANCO DA PRAÇA"));
    window->DBE_NCHQ->setText(QStringLiteral("000899"));

    // The good-for date is required.
    window->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe a data BOM PARA do cheque!"));
    // The missing date is caught before anything reaches the table.
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 0);

    // A refusal at the second cheque leaves none written and the typing as it was.
    window->DBE_BOMPARA->setDate(QDate(2030, 1, 31));
    // The trigger refuses number 000900, the second of the three. By then the first insert has
    // been accepted, so an empty table afterwards means it was rolled back.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_CHEQUE 'recusado'"));
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_CHEQUE FOR CHEQUES_PRE BEFORE INSERT AS BEGIN"
                        " IF (NEW.N_CHQ = '000900') THEN EXCEPTION E_TESTE_CHEQUE; END"));
    window->BTN_SALVARClick();
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 0);
    EXPECT_TRUE(responder->lastMessage().details.contains(QStringLiteral("recusado")))
        << responder->lastMessage().details.toStdString();
    // The window is still in editing with the typed values, so the save below can be repeated
    // without filling in anything again.
    EXPECT_TRUE(window->editando());
    // Without the trigger the very same save must go through.
    exec(QStringLiteral("DROP TRIGGER T_TESTE_CHEQUE"));

    window->BTN_SALVARClick();
    EXPECT_FALSE(window->editando());
    // Numbers go on by one and keep their leading zeros. Months are counted from the first date:
    // 31 January gives 28 February in 2030 and then 31 March, not 28 March, so a short month does
    // not shorten the ones after it.
    EXPECT_EQ(text(QStringLiteral("SELECT LIST(N_CHQ || '@' || CAST(BOMPARA_CHQ AS VARCHAR(10)) || '@' ||"
                                  " PROPRI_CHQ || '@' || BANCO || '@' || PED_VEND_CHQ, ';')"
                                  " FROM (SELECT * FROM CHEQUES_PRE ORDER BY N_CHQ)")),
              QStringLiteral("000899@2030-01-31@CARLOS@BANCO DA PRAÇA@77;"
                             "000900@2030-02-28@CARLOS@BANCO DA PRAÇA@77;"
                             "000901@2030-03-31@CARLOS@BANCO DA PRAÇA@77"));
    // Three times 250: the typed value goes whole into each cheque and is not divided among them.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(VALOR_CHQ) FROM CHEQUES_PRE WHERE VALOR_CHQ = 250")), 750);
    EXPECT_TRUE(window->BTN_NOVO->isEnabled());
    EXPECT_TRUE(window->DBE_PROPRI->isReadOnly());
}

TEST_F(ChequeTest, AChangeLoadsTheChequeAndWritesItBack)
{
    exec(QStringLiteral(
        "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, FONE1_CLI) VALUES (9, 'BEATRIZ LIMA', '(11) 4000-1000')"));
    const qint64 registered = addCheque({.owner = "BIA", .goodFor = hoje(), .customer = 9, .phone = "(11) 9999-0000"});
    const qint64 walkIn = addCheque({.owner = "CARLOS", .goodFor = hoje(), .number = "000200"});
    auto window = chequeWindow();

    select(*window, walkIn);
    window->AlterarChequeClick();
    // This cheque has no registered customer, so the customer box falls back on the owner's name.
    EXPECT_EQ(window->ED_CLIENTE->text(), QStringLiteral("CARLOS"));
    window->BTN_CANCELARClick();
    EXPECT_FALSE(window->editando());
    // Cancelling empties the fields, so nothing of this cheque is carried into the next one
    // loaded.
    EXPECT_TRUE(window->DBE_PROPRI->text().isEmpty());

    select(*window, registered);
    window->AlterarChequeClick();
    EXPECT_TRUE(window->editando());
    // The name comes from the customer's record, while the owner stays BIA as written on the
    // cheque. The phone is the cheque's own, not the (11) 4000-1000 of the record.
    EXPECT_EQ(window->ED_CLIENTE->text(), QStringLiteral("BEATRIZ LIMA"));
    EXPECT_EQ(window->E_CODCLI->text(), QStringLiteral("9"));
    EXPECT_EQ(window->E_FONE->text(), QStringLiteral("(11) 9999-0000"));
    EXPECT_EQ(window->DBE_PROPRI->text(), QStringLiteral("BIA"));
    EXPECT_EQ(window->CMB_TOTALCHQ->currentText(), QStringLiteral("01"));
    EXPECT_EQ(window->CMB_BANCO->currentText(), QStringLiteral("BANCO DO POVO"));
    window->DBE_VALOR->setValue(321.5);
    window->DBE_NCHQ->setText(QStringLiteral("000555"));
    window->BTN_SALVARClick();
    // In SQL a null in any part makes the whole joined text null, so this also shows that the
    // three columns are filled.
    EXPECT_EQ(text(QStringLiteral("SELECT N_CHQ || '|' || PROPRI_CHQ || '|' || CODCLI_CHQ FROM CHEQUES_PRE"
                                  " WHERE AUTCOD_CHQ = ")
                   + QString::number(registered)),
              QStringLiteral("000555|BIA|9"));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT VALOR_CHQ FROM CHEQUES_PRE WHERE AUTCOD_CHQ = ") + QString::number(registered)),
        321.5);
    // Still two rows: saving a change updates the loaded cheque and adds none.
    EXPECT_EQ(rowCount("CHEQUES_PRE"), 2);

    // Another terminal changes it between the load and the save.
    window->AlterarChequeClick();
    // The change has to fall after the load, so that the window holds values the row no longer
    // has.
    exec(QStringLiteral("UPDATE CHEQUES_PRE SET VALOR_CHQ = 10 WHERE AUTCOD_CHQ = ") + QString::number(registered));
    window->DBE_VALOR->setValue(999);
    window->BTN_SALVARClick();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Esse cheque foi alterado")));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT VALOR_CHQ FROM CHEQUES_PRE WHERE AUTCOD_CHQ = ") + QString::number(registered)),
        10);
    // Here editing ends, unlike after a refused insert, because the loaded values are out of date.
    // The other terminal's 10 stays and the typed 999 is dropped.
    EXPECT_FALSE(window->editando());
}

TEST_F(ChequeTest, TheCustomerCodeFillsNameAndPhoneAndTheOwnerWhileTyping)
{
    exec(QStringLiteral(
        "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, FONE1_CLI) VALUES (9, 'BEATRIZ LIMA', '(11) 4000-1000')"));
    auto window = chequeWindow();
    window->BTN_NOVOClick();
    window->E_CODCLI->setText(QStringLiteral("9"));
    // Setting the text by code moves no focus, so the exit handler that looks up the customer is
    // called by hand.
    window->E_CODCLIExit();
    EXPECT_EQ(window->ED_CLIENTE->text(), QStringLiteral("BEATRIZ LIMA"));
    EXPECT_EQ(window->E_FONE->text(), QStringLiteral("(11) 4000-1000"));
    // For a new cheque the customer's name is also proposed as the owner.
    EXPECT_EQ(window->DBE_PROPRI->text(), QStringLiteral("BEATRIZ LIMA"));
    // The dataset behind the list is closed at this point, so its fields cannot be read while the
    // new cheque is typed.
    EXPECT_FALSE(window->CDS_CONSCHQ->isActive());

    // The customer search of the register delivers to the same lookup.
    window->E_CODCLI->clear();
    // The pick is delivered by tag to the handler the open window registered, and the row brings
    // nothing but the code.
    shell::pick::deliver(shell::pick::customerTag(shell::pick::origin::C_CHEQUES),
                         shell::pick::PickedRow({{QStringLiteral("COD_CLI"), QStringLiteral("9")}}));
    EXPECT_EQ(window->E_CODCLI->text(), QStringLiteral("9"));
    EXPECT_EQ(window->ED_CLIENTE->text(), QStringLiteral("BEATRIZ LIMA"));
}

TEST_F(ChequeTest, AGoodForDateOfTodayOrEarlierIsAskedAbout)
{
    auto window = chequeWindow();
    window->BTN_NOVOClick();
    window->DBE_BOMPARA->setDate(hoje());
    // The focus goes to the line edit inside the date field, the widget that really takes the
    // typing and the one compared below.
    window->DBE_BOMPARA->lineEdit()->setFocus();
    responder->answers({ui::Answer::No});
    window->DBE_BOMPARAExit();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("A data que você está informando é igual ou inferior a de Hoje... deseja realmente "
                             "colocar o 1º cheque para essa Data?"));
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);
    // Answering No keeps the operator in the date field to correct it.
    EXPECT_EQ(window->focusWidget(), window->DBE_BOMPARA->lineEdit());
    // Cleared so that the empty list below can only mean that tomorrow's date raised no question.
    responder->clearMessages();
    window->DBE_BOMPARA->setDate(hoje().addDays(1));
    window->DBE_BOMPARAExit();
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(ChequeTest, TheOwnerSearchTakesTheTextAsText)
{
    // Percent and underscore are wildcards in an SQL LIKE. Taken as such, "100%" would also find
    // "1000 COISAS" and "ana_" would also find "ANAXMARIA"; the two decoys carry other values, so
    // the total would give them away too.
    const qint64 percent = addCheque({.owner = "100% PAPEL LTDA", .goodFor = QDate(2025, 5, 2), .value = 10});
    addCheque({.owner = "1000 COISAS", .goodFor = QDate(2025, 5, 1), .value = 20});
    const qint64 ana = addCheque({.owner = "ANA_MARIA", .goodFor = QDate(2025, 5, 3), .value = 30});
    addCheque({.owner = "ANAXMARIA", .goodFor = QDate(2025, 5, 3), .value = 40});
    auto window = chequeWindow();
    window->BTN_PESQCLIENTEClick();
    EXPECT_TRUE(window->Panel_pesqcli->isVisible());
    // The blanks in front are dropped before the search.
    window->ED_PESQCLI->setText(QStringLiteral("  100%"));
    window->BTN_OKClick();
    EXPECT_EQ(listed(*window), Ids{percent});
    EXPECT_EQ(window->LBL_TOTAL->text(), QStringLiteral("R$ 10,00"));
    // Small letters find the owner stored in capitals.
    window->ED_PESQCLI->setText(QStringLiteral("ana_"));
    window->BTN_OKClick();
    EXPECT_EQ(listed(*window), Ids{ana});
    EXPECT_EQ(window->LBL_TOTAL->text(), QStringLiteral("R$ 30,00"));
}

TEST_F(ChequeTest, AnOwnerSearchPickGoesOnWithTheCustomersName)
{
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, FONE1_CLI) VALUES (9, 'BEATRIZ LIMA', '1')"));
    auto window = chequeWindow();
    window->BTN_PESQCLIENTEClick();
    window->RB_CLIENTECAD->setChecked(true);
    // This tag differs from the one used when a cheque is being registered, so a pick made for the
    // search is handled on its own path. The row brings both code and name.
    ASSERT_TRUE(
        shell::pick::deliver(shell::pick::customerTag(shell::pick::origin::C_CHEQUES_PESQ),
                             shell::pick::PickedRow({{QStringLiteral("COD_CLI"), QStringLiteral("9")},
                                                     {QStringLiteral("NOME_CLI"), QStringLiteral("BEATRIZ LIMA")}})));
    EXPECT_EQ(window->E_CODCLI->text(), QStringLiteral("9"));
    EXPECT_EQ(window->ED_CLIENTE->text(), QStringLiteral("BEATRIZ LIMA"));
    EXPECT_EQ(window->ED_PESQCLI->text(), QStringLiteral("BEATRIZ LIMA"));
    // The name lands in the search box with the focus on it, and the search can go on from there.
    EXPECT_EQ(window->focusWidget(), window->ED_PESQCLI);
    // The window gone, nobody takes that pick.
    window.reset();
    // The handler was registered by the window, so it must go with it; otherwise a later pick
    // would be delivered to a destroyed window.
    EXPECT_FALSE(shell::pick::hasHandler(shell::pick::customerTag(shell::pick::origin::C_CHEQUES_PESQ)));
}

TEST_F(ChequeTest, ThePhoneOfTheSelectedCheque)
{
    const qint64 id = addCheque({.goodFor = hoje(), .phone = "(21) 3333-4444"});
    auto window = chequeWindow();
    select(*window, id);
    window->ObterTelefoneClick();
    // The number comes from the phone stored with the cheque, as no customer was registered for it
    // in this test.
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Telefone Cadastro [ (21) 3333-4444 ]"));
}
