#pragma once
// The rules of the slip-account register, apart from its window: what
// choosing a bank sets, the account's name, the checks when a field is left
// and before saving.

#include <QString>
#include <QStringList>

#include <optional>

namespace finance::slips {

// What choosing a bank sets on the account.
struct BankChoice {
    QStringList wallets;
    QStringList layouts;
    QString numBanco; // three digits
    int digBanco = 0;
    QString localPagto; // empty: the account's text stays
};
std::optional<BankChoice> bankChoice(const QString& banco);

// NOMECONTA: the bank's name, "-Carteira: " and the wallet.
QString accountName(const QString& banco, const QString& carteira);

enum class AccountField {
    Banco,
    Agencia,
    DigAgencia,
    Conta,
    DigConta,
    Carteira,
    LocalPagto,
    Convenio,
    NsnInicial,
    NsnProx,
    NsnFinal
};

struct Refusal {
    QString text;
    AccountField field;
};

// The values typed, as text.
struct AccountFields {
    QString banco;
    QString agencia;
    QString digAgencia;
    QString conta;
    QString digConta;
    QString carteira;
    QString localPagto;
    QString convenio;
    QString nsnInicial;
    QString nsnProx;
    QString nsnFinal;
};

// The first check "SALVAR" fails, in the register's order.
std::optional<Refusal> saveRefusal(const AccountFields& fields);

// Leaving LOCAL_PAGTO: it may not be blank.
std::optional<Refusal> localPagtoRefusal(const QString& text);
// Leaving NSN_FINAL: not below the first number.
std::optional<Refusal> finalRefusal(const AccountFields& fields);
// Leaving NSN_PROX: within the first and the last number.
std::optional<Refusal> nextRefusal(const AccountFields& fields);

} // namespace finance::slips
