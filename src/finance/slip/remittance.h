#pragma once
// The remittance file that tells the bank about the titles: header, one
// record (CNAB 400) or segments P, Q and R (CNAB 240) per title, trailers.
// Records end with CR LF; texts go in capitals without accents.

#include "finance/slip/slip_types.h"

#include <QByteArray>
#include <QDateTime>

#include <vector>

namespace slip {

struct Remittance {
    Beneficiary account;
    Layout layout = Layout::Cnab400;
    int number = 1; // the file's sequence at the bank
    QDateTime when;
    std::vector<Title> titles;
};

// throws slip::Error for a bank without the layout, or a value the layout
// cannot carry.
QByteArray writeRemittance(const Remittance& remittance);

// "Remessa237_05032025_143210.REM"
QString remittanceFileName(Bank bank, const QDateTime& when);

} // namespace slip
