#pragma once
// Return files as the banks send them, built position by position from the
// banks' published return layouts (independently of the pack's own tables).

#include "finance/slip/slip_types.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace sliptest {

struct ReturnedTitle {
    QString ourNumber; // digits as the bank writes them (without check digit)
    QString checkDigit; // written after them where the layout has room for it
    QString payer; // what came back in the participant's control field
    QString occurrence = QStringLiteral("06");
    QDate occurred;
    QString document;
    QDate due;
    qint64 value = 0; // cents
    qint64 interest = 0;
    qint64 discount = 0;
    qint64 received = 0;
};

QByteArray cnab400Return(const slip::Beneficiary& account, const std::vector<ReturnedTitle>& titles);
QByteArray cnab240Return(const slip::Beneficiary& account, const std::vector<ReturnedTitle>& titles);

} // namespace sliptest
