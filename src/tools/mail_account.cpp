/*
 * Carries the mail account between a dataset row and a plain struct, opening the password when
 * reading and sealing it when writing. A password that can't be opened does not fail the read:
 * senhaNaoAberta is set, and pedirSenhaNaoAberta can then fill the struct from the operator's
 * entry, leaving the row as it is.
 */
#include "tools/mail_account.h"

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/mail/password_box.h"
#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"

namespace tools {
namespace {

QString text(db::ClientDataSet& ds, const char* name)
{
    return ds.fieldByName(QString::fromLatin1(name))->asString();
}

void setText(db::ClientDataSet& ds, const char* name, const QString& value)
{
    ds.fieldByName(QString::fromLatin1(name))->setAsString(value);
}

} // namespace

bool hasMailAccount(db::ClientDataSet& contas)
{
    return contas.isActive() && !contas.isEmpty();
}

MailAccount readMailAccount(db::ClientDataSet& contas)
{
    if (!hasMailAccount(contas))
        return {};
    // Only a dataset without a current row is moved; otherwise the caller's position is respected.
    if (contas.currentRow() < 0)
        contas.first();
    MailAccount account;
    account.pop3 = text(contas, "POP3_ID").trimmed();
    account.smtp = text(contas, "SMTP_ID").trimmed();
    account.usuario = text(contas, "USUARIO_ID").trimmed();
    const std::optional<QString> senha = mail::openPassword(text(contas, "SENHA_ID"));
    // An empty senha alone could also be a stored empty password, so the flag tells the two apart.
    // The password is not trimmed like the other fields, as blanks may belong to it.
    account.senha = senha.value_or(QString());
    account.senhaNaoAberta = !senha;
    account.email = text(contas, "NOME_EMAIL").trimmed();
    account.enviadoPor = text(contas, "ENVIADOPOR").trimmed();
    account.autentica = text(contas, "AUTENTICA").trimmed() == QLatin1String("1");
    return account;
}

// Sets the fields without posting them. senha is sealed as it stands and senhaNaoAberta is not
// consulted, so the wanted password has to be in place before the call.
void writeMailAccount(db::ClientDataSet& contas, const MailAccount& account)
{
    setText(contas, "POP3_ID", account.pop3);
    setText(contas, "SMTP_ID", account.smtp);
    setText(contas, "USUARIO_ID", account.usuario);
    setText(contas, "SENHA_ID", mail::sealPassword(account.senha));
    setText(contas, "NOME_EMAIL", account.email);
    setText(contas, "ENVIADOPOR", account.enviadoPor);
    setText(contas, "AUTENTICA", account.autentica ? QStringLiteral("1") : QStringLiteral("0"));
}

const QString kSenhaNaoAberta =
    QStringLiteral("A senha da conta de e-mail não pôde ser aberta neste computador: ela foi gravada com a chave de "
                   "outro terminal (MAIL_PASSWORD_KEY do arquivo secrets.ini), que este terminal não tem.\n\n"
                   "Informe a senha da conta de e-mail novamente.");

bool pedirSenhaNaoAberta(MailAccount& account)
{
    ui::message(kSenhaNaoAberta, shell::identity::caption, ui::Icon::Warning);
    QString senha;
    // An empty entry counts as cancelling, and the account is then left unchanged.
    if (!ui::inputPassword(shell::identity::caption, QStringLiteral("Senha da conta de e-mail:"), senha)
        || senha.isEmpty())
        return false;
    account.senha = senha;
    account.senhaNaoAberta = false;
    return true;
}

} // namespace tools
