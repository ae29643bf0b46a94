// The employee register and the employee picker with its callers.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "registers/staff/staff_openers.h"
#include "registers/staff/unt_eliminar.h"
#include "registers/staff/unt_funcionario.h"
#include "registers/staff/unt_pagtoFunc.h"
#include "shell/pick_protocol.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Exercises the employee register and the picker that hands a chosen employee to whichever window
// asked for it. The register works on dm->CDS_FUNCIONARIO, a data set outside the window, so tests
// read the result there as well as in the edits. The picker runs as a modal dialog: a test queues
// a handler with onModal first, and the handler acts inside the call that opens the dialog. The
// caller's tag travels with the search and decides who receives the picked row.
class FuncionarioTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1, 100);
        workAs(admin, QStringLiteral("ADMIN"), 1);
        registers::registerStaffOpeners();
    }
    void TearDown() override
    {
        // The openers and the novoFuncionario() value are reached through static functions and
        // outlive a single test, so they are cleared here to keep one test from affecting the
        // next.
        shell::clearOpeners();
        TForm_eliminar::novoFuncionario() = nullptr;
        StaffWindowTest::TearDown();
    }
    std::unique_ptr<TForm_funcionario> openRegister()
    {
        dm->CDS_FUNCIONARIO->open();
        auto form = openWindow<TForm_funcionario>();
        form->activateWindow();
        // A widget reports hasFocus() only while its window is active, and the CPF test depends on
        // that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    int admin = 0;
};

TEST_F(FuncionarioTest, ANewEmployeeEarnsCommissionAndIsShownAfterTheSave)
{
    addEmployee(QStringLiteral("ANTIGO"));
    auto form = openRegister();
    form->BTN_NOVO->click();
    // A new record starts with commission set to SIM without anyone choosing it; the last check
    // finds the same value in the table.
    EXPECT_EQ(form->CMB_COMISSAO->currentText(), QStringLiteral("SIM"));
    EXPECT_FALSE(form->BTN_LOC->isEnabled());
    qn::test::typeText(form->DBE_NOME, QStringLiteral("MARIA"));
    form->BTN_SALVAR->click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados Cadastrados com sucesso!"));
    // ANTIGO is row 1, so the data set must stand on the new employee at row 2 after the save.
    EXPECT_EQ(dm->CDS_FUNCIONARIO->recNo(), 2);
    EXPECT_EQ(form->DBE_NOME->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(form->DBE_AUTCOD->text().isEmpty());
    EXPECT_TRUE(form->BTN_LOC->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CTRL_COMISSAO_VDD FROM FUNCIONARIO WHERE NOME_VDD='MARIA'")),
              QStringLiteral("SIM"));
}

TEST_F(FuncionarioTest, TheCpfFieldChecksAndSwitchesItsMask)
{
    auto form = openRegister();
    form->BTN_NOVO->click();
    struct Case {
        const char* typed;
        const char* error; // "" when valid
        const char* mask;
    };
    // The number of digits decides the message and the mask: 10 digits are reported as a bad CPF
    // and 12 as a bad CNPJ, while valid numbers of 11 and 14 digits get the matching mask. The
    // empty case comes right after the 14-digit one, so it also shows that an old mask is taken
    // away.
    const Case cases[] = {
        {"5299822472", "CPF inválido", ""},
        {"529982247250", "CNPJ inválido", ""},
        {"52998224725", "", "999.999.999-99;0;"},
        {"11222333000181", "", "99.999.999/9999-99;0;"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->DBE_CPF->setFocus();
        // The enter and exit handlers are called directly, in the order a user would trigger them,
        // around the typing.
        form->DBE_CPFEnter();
        form->DBE_CPF->clear();
        qn::test::typeText(form->DBE_CPF, QString::fromLatin1(c.typed));
        responder->clearMessages();
        form->DBE_CPFExit();
        // An empty string starts with the terminating zero, so this is false for the valid cases.
        if (*c.error) {
            EXPECT_EQ(responder->lastMessage().text, QString::fromUtf8(c.error));
            // After a refusal the focus must be back in the field, so that the number can be
            // corrected.
            EXPECT_TRUE(form->DBE_CPF->hasFocus());
        } else {
            EXPECT_TRUE(responder->messages().empty());
            EXPECT_EQ(dm->CDS_FUNCIONARIO->fieldByName(QStringLiteral("CPF_VDD"))->editMask(),
                      QString::fromLatin1(c.mask));
        }
    }
}

TEST_F(FuncionarioTest, AnEmailNeedsTheAtSignAndAPoint)
{
    auto form = openRegister();
    form->BTN_NOVO->click();
    // Only the presence of both characters counts, not their place: "maria@loja" lacks the point
    // and is refused, while ".maria@loja" passes. A field with nothing but blanks passes too.
    const std::pair<const char*, bool> cases[] = {
        {"maria@loja", false}, {"maria.loja", false}, {".maria@loja", true}, {"maria@loja.com", true}, {"  ", true}};
    for (const auto& [email, ok] : cases) {
        SCOPED_TRACE(email);
        form->DBE_EMAIL->clear();
        qn::test::typeText(form->DBE_EMAIL, QString::fromLatin1(email));
        responder->clearMessages();
        form->DBE_EMAILExit();
        EXPECT_EQ(responder->shown(QStringLiteral("Esse e-mail está inválido!")), !ok);
    }
}

TEST_F(FuncionarioTest, LocalizarPicksAnEmployeeIntoTheRegister)
{
    addEmployee(QStringLiteral("JOAO"));
    const int jose = addEmployee(QStringLiteral("JOSE"));
    addEmployee(QStringLiteral("JOANA"), QStringLiteral("NÃO"));
    addEmployee(QStringLiteral("PEDRO"));
    auto form = openRegister();
    // The handler has to be registered before BTN_LOCClick, because the dialog opens and closes
    // within that call.
    responder->onModal([&](QDialog* dialog) {
        auto* picker = qobject_cast<TForm_eliminar*>(dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->caption(), QStringLiteral("QUIRANOVA - Pesquisa Funcionários"));
        EXPECT_EQ(picker->DBGrid1->columns()[1].title, QStringLiteral("FUNCIONÁRIO"));
        EXPECT_TRUE(picker->Panel_pesvendedor->isVisible());
        qn::test::typeText(picker->Edit1, QStringLiteral("jo"));
        // "jo" matches JOAO, JOSE and JOANA, but JOANA was added with NÃO for commission, which
        // leaves 2.
        EXPECT_EQ(picker->CDS_PESQVEND->recordCount(), 2) << "JOANA is outside the commission control";
        picker->Button2Click();
        // Button2Click lifts both the typed name and the commission limit, so all four employees
        // added above are listed.
        EXPECT_EQ(picker->CDS_PESQVEND->recordCount(), 4);
        ASSERT_TRUE(picker->CDS_PESQVEND->locate(QStringLiteral("AUTCOD_VDD"), jose));
        picker->DBGrid1DblClick();
    });
    form->BTN_LOCClick();
    EXPECT_EQ(shell::session().pesq_tabela, pesq_funcionario::FORM_FUNCIONARIO);
    EXPECT_EQ(dm->CDS_FUNCIONARIO->fieldByName(QStringLiteral("AUTCOD_VDD"))->asInteger(), jose);
}

TEST_F(FuncionarioTest, ThePickReachesEachCallerByItsTag)
{
    const int ana = addEmployee(QStringLiteral("ANA"), QStringLiteral("SIM"), 1200);
    QString vendedor;
    const base::Subscription sale = shell::pick::subscribe(
        shell::pick::Tag{pesq_funcionario::FORM_VENDAS, {}}, [&](const shell::pick::PickedRow& row) {
            // Code and name are joined with a blank so that one comparison covers both values.
            vendedor = row.value(QStringLiteral("AUTCOD_VDD")) + u' ' + row.value(QStringLiteral("NOME_VDD"));
        });
    const auto pickAna = [](QDialog* dialog) {
        auto* picker = qobject_cast<TForm_eliminar*>(dialog);
        qn::test::typeText(picker->Edit1, QStringLiteral("an"));
        picker->DBGrid1DblClick();
    };
    responder->onModal(pickAna);
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_VENDAS, QStringLiteral("QUIRANOVA - Pesquisa Vendedores"));
    // The code arrives padded with zeros to three digits; a code of 1 would give "001 ANA".
    EXPECT_EQ(vendedor, QStringLiteral("%1 ANA").arg(ana, 3, 10, QLatin1Char('0')));

    // The payments window must exist before the pick, since it is the one that receives the row
    // for its tag.
    auto payments = openWindow<TForm_PagtoFunc>();
    responder->onModal(pickAna);
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_PAGTO_FUNCIONARIO, QString());
    EXPECT_EQ(payments->ED_NOMEFUNC->text(), QStringLiteral("ANA"));
    EXPECT_EQ(payments->codfunc(), ana);
    EXPECT_DOUBLE_EQ(payments->salario(), 1200);

    // A pick on an empty list hands back empty values.
    vendedor = QStringLiteral("x");
    responder->onModal([](QDialog* dialog) { qobject_cast<TForm_eliminar*>(dialog)->DBGrid1DblClick(); });
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_VENDAS, QString());
    // Only the blank between the two empty values is left. As vendedor held "x" before, this also
    // proves that the callback ran.
    EXPECT_EQ(vendedor, QStringLiteral(" "));
}

TEST_F(FuncionarioTest, ThePickersNovoOpensTheRegisterOnlyForItsLevels)
{
    const auto pressNovo = [](QDialog* dialog) { qobject_cast<TForm_eliminar*>(dialog)->Button3Click(); };
    workAs(admin, QStringLiteral("CAIXA"), 4);
    responder->onModal(pressNovo);
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_VENDAS, QString());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
    // Only the picker itself was opened; the refused level never reached the register.
    EXPECT_EQ(responder->modalForms().size(), 1u);

    workAs(admin, QStringLiteral("ADMIN"), 2);
    responder->onModal(pressNovo);
    // Handlers are queued in the order the dialogs open: the picker first, then the register
    // started from inside it.
    responder->onModal([](QDialog* dialog) { EXPECT_NE(qobject_cast<TForm_funcionario*>(dialog), nullptr); });
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_VENDAS, QString());
    // The count runs on from the first half: one picker there, then a picker and a register here.
    EXPECT_EQ(responder->modalForms().size(), 3u);
}

} // namespace
