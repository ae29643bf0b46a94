#pragma once
// One payable instalment as a list row gives it to the settlement window.

#include <QDate>
#include <QString>

namespace db {
class ClientDataSet;
}

namespace finance {

struct PayableRow {
    qint64 lanc = 0;
    qint64 fornecedor = 0;
    QString nomeFornecedor; // NOME_FOR, when the list joins it
    QString descricao;
    QString parcela;
    QString documento;
    QString categoria;
    double valor = 0;
    double desconto = 0;
    double juros = 0;
    double pago = 0;
    QDate vencimento;
    QDate pagamento;

    bool isEmpty() const { return lanc == 0; }
};

// The current row of a list over PAGAR; empty without one.
PayableRow currentPayable(const db::ClientDataSet& list);

} // namespace finance
