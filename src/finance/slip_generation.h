#pragma once
// Turning instalments into slips of an account ("GERAR") and taking a slip
// back off an instalment. Our numbers are drawn under the account row's lock,
// in one transaction with the instalments they go to, so two terminals never
// draw the same one; each instalment stores its our number as a return file
// reports it.

#include "finance/slip/slip_types.h"
#include "finance/slip_account.h"

#include <vector>

namespace db {
class Connection;
}

namespace finance::slips {

struct Generated {
    int lanc = 0;
    QString sequence; // NS_NUMCONTRL_REC
    QString ourNumber; // NS_NUM_REC
};

// The instalments that still have no slip (and are open) get the account's
// next numbers it has not given before, in the order given; those slipped
// meanwhile are passed over.
// The account's next number advances past the last one used.
// throws slip::Error (the range is used up: nothing written) or db::Error.
std::vector<Generated> generateSlips(db::Connection& connection, const SlipAccount& account,
                                     const slip::Beneficiary& beneficiary, const std::vector<int>& lancs);

// Clears the slip of an instalment: BOLETO_REC, NS_NUM_REC, BANCO_BOLETO_REC,
// BOLETOIMPR_REC and INVREME_REC; the sequence and the account stay.
void removeSlip(db::Connection& connection, int lanc);

// Marks the slips as printed (BOLETOIMPR_REC).
void markPrinted(db::Connection& connection, const std::vector<int>& lancs);

} // namespace finance::slips
