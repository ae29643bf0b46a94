#pragma once
// An OPERADOR row as the login and the main window use it.

#include <QString>

#include <array>

namespace db {
class SqlQuery;
class ClientDataSet;
} // namespace db

namespace shell {

// The fourteen rights of an operator, in the order of the register's check
// boxes, with their captions there.
struct OperatorRight {
    const char* column;
    const char* caption; // UTF-8
};
const std::array<OperatorRight, 14>& operatorRights();

struct OperatorRow {
    int codigo = 0;
    QString usuario;
    QString senha; // stored form
    int nivel = 0;
    double limiteDesc = 0;
    int altSldEstoq = 0;
    int altReceber = 0;
    int altPagar = 0;
    int movgPg = 0;
    int movgRc = 0;
    int acCadprod = 0;
    int acCaixa = 0;
    int permMovcaixaoutro = 0;
    int permVale = 0;
    int permAltVend = 0;

    // The current row of an open "SELECT * FROM OPERADOR ..." query / dataset.
    static OperatorRow fromQuery(const db::SqlQuery& query);
    static OperatorRow fromDataSet(const db::ClientDataSet& dataSet);
};

} // namespace shell
