#pragma once
// Exchange of goods: the text lines and the credit of the goods given back,
// and the TROCAS rows that record each exchange.

#include "platform/base/money.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace sales::troca {

// One line of the exchange texts: "Cód.: 12 NAME Descto: 10% Vlr.: R$ 9,00",
// the unit value less the sale's percent, then CR LF.
QString linha(qint64 codProd, const QString& nome, double indDesc, double valorUnitario);

// Credit of a good given back: its line total less the sale's percent, in
// ten-thousandths rounded at each step.
base::Currency credito(double totalItem, double indDesc);

// What the new goods leave to pay: their value less the credit, never below 0
// (a credit left over is not paid back, so the balance sale brings in nothing).
base::Currency saldoAPagar(base::Currency novos, base::Currency credito);

struct Registro {
    qint64 pedido = 0;
    QDate dataCompra;
    QDate dataTroca;
    int operador = 0;
    QString prodTrocado;
    qint64 cliente = 0;
};
// Inserts the exchange's row; returns its key (the database's, read back by
// the insert itself). Throws on failure.
qint64 inserir(db::Connection& connection, const Registro& registro);
// The goods taken in the exchange.
void gravarProdIncluso(db::Connection& connection, qint64 id, const QString& texto);

// The list of exchanges (with the customer's name) of a period.
QString listaSql(); // :D1, :D2
void excluir(db::Connection& connection, qint64 autcod);
void excluirPeriodo(db::Connection& connection, const QDate& de, const QDate& ate);

// TROCAS keeps at most this many characters of each text.
constexpr int kTamanhoTexto = 1024;

} // namespace sales::troca
