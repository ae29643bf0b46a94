#pragma once
// Sends a quote by e-mail through the shop's account: the HTML document of its
// type is written to a private temporary folder and attached; the operator is
// told how it went.

#include "sales/quotes/quote_document.h"

namespace db {
class ClientDataSet;
}

namespace sales::quotes {

// The address check of the quotes window: blank passes; an address without
// "@" or "." or with a line break or another control character does not.
bool addressValid(const QString& address);

// "Orçamento da " + the shop's name.
QString mailSubject(const QString& empresa);

enum class MailOutcome { Sent, NoAccount, NoAddress, NoType, Refused };
// contas: the account dataset over REG_EMAIL (opened here when closed).
MailOutcome sendQuote(db::ClientDataSet& contas, const QuoteDocument& d, bool confirmaLeitura);

} // namespace sales::quotes
