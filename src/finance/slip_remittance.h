#pragma once
// Sending slips to the bank: the remittance file is written first (through the
// safe write), then, in the same transaction that held the account row while
// the file was written, its slips are marked as sent and the account's
// remittance counter takes the file's number. When anything fails nothing is
// marked, the counter stays and no file is left behind.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace finance::slips {

struct RemittanceRequest {
    int account = 0;
    std::vector<int> lancs; // the slips the file carries
    QString path; // the file to write; an existing file is never replaced
};

// The file's bytes for its sequence number (CONT_REMESSA + 1).
using RemittanceFile = std::function<QByteArray(int number)>;

// Returns the number the file carries. throws slip::Error (a file of that
// name exists, it could not be written, a slip changed meanwhile) or db::Error.
int sendRemittance(db::Connection& connection, const RemittanceRequest& request, const RemittanceFile& file);

} // namespace finance::slips
