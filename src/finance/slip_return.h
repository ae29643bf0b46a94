#pragma once
// The return list of the slip window: what a return file reported, one row
// per title, and the settlement of the rows the bank reports as paid.

#include "finance/slip/return_file.h"

#include <QDate>

#include <vector>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace finance::slips {

// The in-memory list's fields (CODIGO, CLIENTE, DOCTO, PARC, VALOR, VENCTO,
// JUROS/MULTA, DESCTO, DATA PAGTO, RECEBIDO, NOSSO NÚMERO, BANCO, ITEM,
// OCORRENCIA), created empty.
void createReturnList(db::ClientDataSet& list);
// Replaces the rows with the titles read, in file order.
void fillReturnList(db::ClientDataSet& list, const std::vector<slip::ReturnTitle>& titles);

struct ReturnSettlement {
    int settled = 0; // instalments settled now
    int settledBefore = 0; // paid rows whose instalment was settled already
    int notFound = 0; // paid rows no instalment of the account carries
};

// Settles, in one transaction, every row of the list with something received
// and takes those settled (now or before) off the list; rows not found stay,
// as do rows with nothing received. throws db::Error (the list unchanged).
ReturnSettlement settleReturnList(db::Connection& connection, db::ClientDataSet& list, int account, const QDate& today);

// "Foram efetuado baixas em N boletos!" and what was left.
QString settlementText(const ReturnSettlement& result);

} // namespace finance::slips
