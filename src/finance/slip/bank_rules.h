#pragma once
// Each bank's slip rules: its number, wallets and layouts, how it composes
// the our number ("nosso número") and its check digit, and the 25-digit free
// field of the bar code. One table holds what differs from bank to bank.

#include "finance/slip/slip_types.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace slip {

struct OurNumber {
    QString digits; // without the check digit, as the bar code carries it
    QString checkDigit; // empty when the bank's number has none
    QString printed; // as the slip shows it
    // The digits without leading zeros: what an instalment stores and what a
    // return file reports for the slip.
    QString key() const;
};

struct BankInfo {
    Bank bank;
    QString name; // as the slip accounts store it
    QString code; // "001"
    int digit; // the bank number's check digit
    QString fileName; // the bank's name in file headers
    QStringList wallets;
    QStringList layouts; // "c400", "c240"
    QString localPagamento; // set with the bank; empty leaves the account's text
    // The our number of a drawn sequence; throws slip::Error when it does not fit.
    OurNumber (*ourNumber)(const Beneficiary&, qint64 sequence, const QDate& due);
    // The bar code's free field; throws slip::Error for account data that does not fit.
    QString (*freeField)(const Beneficiary&, const OurNumber&, const QDate& due);
    // "Agência/Código do Beneficiário" as the slip prints it.
    QString (*beneficiaryCode)(const Beneficiary&);
};

const std::vector<BankInfo>& banks();
const BankInfo& bankInfo(Bank bank);
// The bank an account names (its BANCO); none for another name.
std::optional<Bank> bankNamed(const QString& name);

// "001-9"
QString bankNumberWithDigit(Bank bank);

// The sequence as the account stores it ("42"); throws slip::Error when it is
// no number above zero.
qint64 sequenceOf(const QString& text);
OurNumber ourNumber(const Beneficiary& account, const QString& sequence, const QDate& due);
QString freeField(const Beneficiary& account, const OurNumber& number, const QDate& due);

// Digits without leading zeros ("000" gives "").
QString withoutLeadingZeros(const QString& digits);

// The wallets whose Itaú check digit leaves agency and account out.
bool itauWalletWithoutAccount(const QString& carteira);

} // namespace slip
