#pragma once
// What the booklet window reads: open instalments (nothing received yet),
// never the down payment "ENT". Codes and dates are bound.

#include "registers/customers/customer_sql.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace finance::carne {

using customers::Statement;

// The customer's open sales (DATA_LANC_REC, CODPED_REC, MEIO_PAGTO_REC, TOTAL),
// by posting date.
Statement vendasAbertas(int cliente);
// Per customer, posting date and sale: COD_CLI, NOME_CLI, DATA_LANC_REC,
// CODPED_REC, TOTAL; by customer and posting date.
Statement grupoPorCodigo(int de, int ate);
Statement grupoPorVencimento(const QDate& de, const QDate& ate);

// The coupons to print.
Statement parcelasDoCliente(int cliente, std::optional<int> pedido);
Statement parcelasPorCodigo(int de, int ate);
Statement parcelasPorVencimento(const QDate& de, const QDate& ate);

struct Parcela {
    int cliente = 0;
    QString nome;
    int pedido = 0;
    QString numero; // N_PARC
    double valor = 0;
    QDate vencimento;
    QString descricao;
};

// "1" < "2" < "10" < "10A": the number as a number, then the suffix.
bool vemAntes(const QString& a, const QString& b);

// The coupons of the statement, one customer's booklet after another: by
// customer, sale, then instalment number; only the chosen number when given.
std::vector<Parcela> lerParcelas(db::Connection& connection, const Statement& statement,
                                 std::optional<int> escolhida = std::nullopt);

// The answer of "Informe o Nº da Parcela a Imprimir": a whole number, or none.
std::optional<int> numeroDaParcela(const QString& answer);

} // namespace finance::carne
