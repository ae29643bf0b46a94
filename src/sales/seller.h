#pragma once
// The salesperson of a sale: name, discount limit and commission rates, as
// the closing looks them up.

#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace sales {

struct Seller {
    QString nome;
    double limiteDesconto = 0; // the most discount (percent) the salesperson may give
    double comissaoAv = 0; // commission rates on cash and on term sales
    double comissaoAp = 0;
};

// The salesperson of that code whose commissions are kept (CTRL_COMISSAO_VDD
// "SIM"); none for any other code. The wholesale rates on a wholesale sale;
// no rates outside a sale of products.
std::optional<Seller> findSeller(db::Connection& connection, const QString& code, bool atacado, bool produtos);

} // namespace sales
