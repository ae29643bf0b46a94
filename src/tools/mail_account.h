#pragma once
// The shop's one SMTP account: the first row of REG_EMAIL. Everything that
// reads or writes it goes through here, so the password is sealed at rest
// and plain to the program.

#include <QString>

namespace db {
class ClientDataSet;
}

namespace tools {

struct MailAccount {
    QString pop3;
    QString smtp;
    QString usuario;
    QString senha; // plain
    // The stored password was sealed with a key this terminal does not hold.
    bool senhaNaoAberta = false;
    QString email;
    QString enviadoPor;
    bool autentica = false;
};

// The account on the current row of an open dataset over REG_EMAIL (the
// first row when the dataset is not on one). Empty when there is none.
bool hasMailAccount(db::ClientDataSet& contas);
MailAccount readMailAccount(db::ClientDataSet& contas);
// Writes the account into the row being edited or inserted; the password is
// sealed. throws mail::PasswordBoxError when no key can be kept
void writeMailAccount(db::ClientDataSet& contas, const MailAccount& account);

// What the operator is told when the stored password cannot be opened here.
extern const QString kSenhaNaoAberta;
// Tells so and asks for the password for this sending; false when cancelled.
bool pedirSenhaNaoAberta(MailAccount& account);

} // namespace tools
