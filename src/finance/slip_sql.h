#pragma once
// The statements behind the slip window's lists, as pure functions: every
// date, code and account travels as a bound parameter.

#include "registers/customers/customer_sql.h"

#include <QDate>
#include <QStringList>

namespace finance::slips {

enum class SlipList {
    SemBoleto, // open instalments without a slip
    Gerados, // open slips of the account
    NaoRemetidos, // open slips of the account not yet in a remittance
    Remetidos, // open slips of the account already sent
};

struct ListFilter {
    bool byCustomer = false;
    QDate from;
    QDate to;
    int customer = 0;
    int account = 0;
};

customers::Statement listStatement(SlipList list, const ListFilter& filter);

// The remittance page's search choices in order; separators start no search.
QStringList remittanceChoices();
// The list of a remittance choice (index into remittanceChoices()); none for a separator.
std::optional<SlipList> remittanceList(int choice, bool* byCustomer);

} // namespace finance::slips
