#pragma once
// The accounts and titles the slip tests share: one account per bank and
// wallet, with numbers easy to follow by hand.

#include "finance/slip/slip_types.h"

#include <QDate>

namespace sliptest {

// agency 1234-5, account 00123456-7 (BB), convênio 1234567, wallet 17.
slip::Beneficiary bancoDoBrasil(const QString& convenio = QStringLiteral("1234567"),
                                const QString& carteira = QStringLiteral("17"));
// agency 1234, account 0012345-6, wallet 09, company code 4567890.
slip::Beneficiary bradesco();
// agency 0057, account 12345, wallet 112.
slip::Beneficiary itau(const QString& carteira = QStringLiteral("112"));
// agency 1234, account 1234567 (CSB), beneficiary 1234567 (CNR).
slip::Beneficiary hsbc(const QString& carteira = QStringLiteral("CSB"));
// agency 1234, beneficiary 123456, wallet RG (registered) or SR.
slip::Beneficiary caixa(const QString& carteira = QStringLiteral("RG"));
// agency 1234, account 01234567, beneficiary 1234567, wallet 101.
slip::Beneficiary santander();

// A title of 150,75 due on 10/03/2025 to JOÃO DA SILVA, our number `sequence`.
slip::Title title(const QString& sequence = QStringLiteral("42"), const QDate& due = QDate(2025, 3, 10),
                  qint64 cents = 15075);

} // namespace sliptest
