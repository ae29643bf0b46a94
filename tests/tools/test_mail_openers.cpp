/*
 * Checks that registering the mail openers makes both menu names known to the shell, and that an
 * account saved in the account window becomes the sender in the mass mail window. The nested
 * window is driven from a modal handler, which has to be set before the call that opens the
 * window.
 */
#include "mail_fixture.h"

#include "shell/window_openers.h"
#include "tools/mail_openers.h"
#include "tools/unt_contaemail.h"
#include "tools/unt_email_massa.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class MailOpenersTest : public MailWindowTest {};

TEST_F(MailOpenersTest, MenuItemsOpenTheWindowsAndCreateAccountReloadsTheSender)
{
    tools::registerMailOpeners();
    EXPECT_TRUE(shell::hasOpener(QStringLiteral("ContadeEmail1Click")));
    EXPECT_TRUE(shell::hasOpener(QStringLiteral("EnviodeEmailemMassa1Click")));

    auto form = openWindow<TForm_email_massa>();
    // The sender starts empty, so the address found after CriarConta can only come from the
    // account made in between.
    EXPECT_EQ(form->Cmb_de->currentText(), QString());
    // "CRIAR CONTA" opens the account window; an account made there becomes the sender.
    responder->onModal([](QDialog* dialog) {
        auto* conta = qobject_cast<TForm_Contaemail*>(dialog);
        ASSERT_NE(conta, nullptr);
        conta->BTN_ALTERARClick();
        conta->DBEdit_pop3->setText(QStringLiteral("pop.x.com"));
        conta->DBEdit_smtp->setText(QStringLiteral("smtp.x.com"));
        conta->DBEdit_usuario->setText(QStringLiteral("loja"));
        conta->DBEdit_senha->setText(QStringLiteral("segredo"));
        conta->DBEdit_email->setText(QStringLiteral("nova@loja.com"));
        conta->BTN_SALVARClick();
        dialog->done(0);
    });
    form->CriarConta();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Conta criada com sucesso!"));
    EXPECT_EQ(form->Cmb_de->currentText(), QStringLiteral("nova@loja.com"));

    // No cast here: the next window is a TForm_email_massa, for which the cast above would give
    // null and fail the test.
    responder->onModal([](QDialog* dialog) { dialog->done(0); });
    shell::openWindow(QStringLiteral("EnviodeEmailemMassa1Click"));
    EXPECT_EQ(responder->modalForms().back(), QStringLiteral("TForm_email_massa"));
}

} // namespace
