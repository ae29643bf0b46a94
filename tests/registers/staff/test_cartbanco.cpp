// Banks, cards and cities: the database code shown after a save, the checks
// before saving, the fee boxes, and the card table reloaded on close.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "registers/staff/unt_form_cartbanco.h"
#include "shell/company_data.h"

#include <QPushButton>

namespace {

using Cadastro = TFORM_CART_BANCO::Cadastro;

// Drives the bank, card and city window through its edits and buttons, then checks the message
// shown, the rows stored and the card table kept in memory. A test picks one kind of register with
// a Cadastro value, and open() builds the window and calls abrir() before handing it over. The
// card table belongs to shell::company(), outside the window, so it is read only after the window
// has been closed. SetUp logs an operator in first, whose code is later used to find the log entry
// of a delete.
class CartBancoTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        workAs(admin, QStringLiteral("ADMIN"), 1);
    }
    std::unique_ptr<TFORM_CART_BANCO> open(Cadastro cadastro)
    {
        auto form = openWindow<TFORM_CART_BANCO>(cadastro);
        form->abrir();
        return form;
    }
    void addCards(int n)
    {
        // Counting from 1 ties names to slots: CARTAO 1 is expected in slot 0 and CARTAO 25 in
        // slot 24.
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("INSERT INTO CARTOES (NOME_CART, DESC_NO_VENC, DESC_NO_PARC, DESC_NO_DEB) "
                                "VALUES (:P0, 1, 2, 3)"),
                 {QStringLiteral("CARTAO %1").arg(i)});
    }
    int admin = 0;
};

TEST_F(CartBancoTest, ANewBankShowsItsDatabaseCodeAsTheLastRow)
{
    exec(QStringLiteral("INSERT INTO BANCOS (NOME_BANCO) VALUES ('PRIMEIRO')"));
    auto form = open(Cadastro::Bancos);
    EXPECT_EQ(form->caption(), QStringLiteral("QUIRANOVA - Cadastro de Bancos"));
    form->BTN_NOVO->click();
    EXPECT_FALSE(form->BTN_NOVO->isEnabled());
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    qn::test::typeText(form->DBEdit2, QStringLiteral("banco do povo"));
    form->BTN_SALVAR->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Gravados com Sucesso!"));
    db::ClientDataSet& rows = *form->cds_banco;
    EXPECT_EQ(rows.fieldByName(QStringLiteral("NOME_BANCO"))->asString(), QStringLiteral("BANCO DO POVO"));
    // The new bank was inserted last, so the highest code in the table is its own. Finding that
    // code in the data set shows that the window read back the key it had not supplied itself.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("AUTCOD_BANCO"))->asString(),
              scalar(QStringLiteral("SELECT MAX(AUTCOD_BANCO) FROM BANCOS")));
    // PRIMEIRO is row 1, so the saved bank must be the current row at position 2.
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_FALSE(form->DBEdit1->text().isEmpty());
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());
}

TEST_F(CartBancoTest, ACardNeedsEveryFeeInOrderAndTheFeeBoxesTakeOnlyNumbers)
{
    auto form = open(Cadastro::Cartoes);
    EXPECT_TRUE(form->Panel_cartao->isVisible());
    EXPECT_FALSE(form->Panel_banco->isVisible());
    form->BTN_NOVO2->click();
    qn::test::typeText(form->DBEdit4, QStringLiteral("visa"));
    qn::test::typeText(form->DBE_DESC_NO_VENC, QStringLiteral("2a.,5"));
    // Of the typed "2a.,5" the letter and the point are dropped and the decimal comma stays, which
    // leaves "2,5".
    EXPECT_EQ(form->DBE_DESC_NO_VENC->text(), QStringLiteral("2,5"));

    struct Case {
        ui::DBEdit* filled;
        const char* message;
    };
    const Case cases[] = {
        {form->DBE_DESC_NO_PARC, "Favor informar o Valor do Desconto no Parcelado!"},
        {form->DBE_DESC_NO_DEB, "Favor informar o Valor do Déb. Automático!"},
    };
    // Each pass saves while c.filled is still empty, checks the message for it and only then fills
    // it. The cases must therefore stand in the order in which the window checks its boxes: the
    // first pass has 2,5 in DBE_DESC_NO_VENC and complains about DBE_DESC_NO_PARC.
    for (const Case& c : cases) {
        form->BTN_SALVAR2->click();
        EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(form->BTN_SALVAR2->isEnabled()) << "the row stays for correction";
        qn::test::typeText(c.filled, QStringLiteral("3"));
    }
    form->BTN_SALVAR2->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Gravados com Sucesso!"));
    // The box takes "2,5" with a comma, and the column has to hold the number 2.5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARTOES WHERE DESC_NO_VENC = 2.5 AND DESC_NO_DEB = 3")), 1);
}

TEST_F(CartBancoTest, ACityNeedsItsUseAndThenItsState)
{
    auto form = open(Cadastro::Cidades);
    form->BTN_NOVO3->click();
    qn::test::typeText(form->DBEdit6, QStringLiteral("sao paulo"));
    form->BTN_SALVAR3->click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Favor informe para uso em qual Cadastro destina-se a Cidade Informada!"));
    form->CMB_USO->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to let the window react.
    emit form->CMB_USO->activated(0);
    form->BTN_SALVAR3->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe qual o Estado!"));
    // Neither of the two refused saves may leave a row behind.
    EXPECT_EQ(rowCount("CIDADES"), 0);
    const int sp = form->CMB_UF->findText(QStringLiteral("SP"));
    form->CMB_UF->setCurrentIndex(sp);
    emit form->CMB_UF->activated(sp);
    form->BTN_SALVAR3->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Gravados com Sucesso!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CIDADE || '/' || UF || '/' || USO FROM CIDADES")),
              QStringLiteral("SAO PAULO/SP/CLIENTES"));
}

TEST_F(CartBancoTest, ClosingTheCardsReloadsTheFirst25AndOtherRegistersLeaveTheTable)
{
    addCards(30);
    // Blanking the table first means that a name found in slot 0 can only come from a reload on
    // close.
    shell::company().cartoes.fill({});
    open(Cadastro::Bancos)->close();
    open(Cadastro::Cidades)->close();
    EXPECT_TRUE(shell::company().cartoes[0].nome.isEmpty());

    open(Cadastro::Cartoes)->close();
    EXPECT_EQ(shell::company().cartoes[0].nome, QStringLiteral("CARTAO 1"));
    EXPECT_EQ(shell::company().cartoes[24].nome, QStringLiteral("CARTAO 25"));
}

TEST_F(CartBancoTest, ADeletedCardLeavesTheTableOnCloseAndIsLogged)
{
    addCards(3);
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    auto form = open(Cadastro::Cartoes);
    // The delete acts on the current row, so moving to the last one selects CARTAO 3.
    form->CDS_CARTAO->last();
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIR2->click();
    // The question is the first message; front() keeps the check independent of what is shown
    // after it.
    EXPECT_EQ(responder->messages().front().text, QStringLiteral("Deseja realmente excluir esse cartão?"));
    EXPECT_EQ(rowCount("CARTOES"), 2);
    form->close();
    // Two cards are left, so slots 0 and 1 stay filled and slot 2 must be blank after the reload.
    EXPECT_EQ(shell::company().cartoes[1].nome, QStringLiteral("CARTAO 2"));
    EXPECT_TRUE(shell::company().cartoes[2].nome.isEmpty()) << "the deleted card is no longer offered";
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EFETUARAM A EXCLUSÃO DO CARTÃO: CARTAO 3")));
}

TEST_F(CartBancoTest, ADeleteTheDatabaseRefusesShowsItsErrorAndKeepsTheRow)
{
    exec(QStringLiteral("INSERT INTO BANCOS (NOME_BANCO) VALUES ('EM USO')"));
    exec(QStringLiteral("CREATE EXCEPTION E_BANCO_EM_USO 'banco em uso'"));
    // The trigger raises its exception on every delete from BANCOS, so the refusal comes from the
    // database after the user has already answered Yes.
    exec(QStringLiteral(
        "CREATE TRIGGER T_BANCO_EM_USO FOR BANCOS BEFORE DELETE AS BEGIN EXCEPTION E_BANCO_EM_USO; END"));
    auto form = open(Cadastro::Bancos);
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIR->click();
    EXPECT_EQ(responder->messages().front().text, QStringLiteral("Deseja realmente excluir esse banco?"));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_EQ(rowCount("BANCOS"), 1);
    // The row must also still be in the data set, not just in the table, or the window would show
    // a bank as gone that still exists.
    EXPECT_EQ(form->cds_banco->fieldByName(QStringLiteral("NOME_BANCO"))->asString(), QStringLiteral("EM USO"));
    EXPECT_TRUE(form->BTN_NOVO->isEnabled());
}

} // namespace
