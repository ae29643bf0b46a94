#pragma once
// One receivable as a list of the finance windows shows it, read from the
// list's current row: what the row actions (change, settlement, reversal,
// comment, details) act on.

#include <QDate>
#include <QString>

namespace db {
class ClientDataSet;
}

namespace finance {

struct InstalmentRow {
    int lanc = 0; // LANC_REC; 0 = no row
    int cliente = 0; // CODCLI_REC
    QString nomeCliente;
    int venda = 0; // CODVENDA_REC; 0 = a direct entry
    QString pedido; // CODPED_REC as stored, empty when none
    QString parcela; // N_PARC
    QString descricao; // DESCR_REC
    double valor = 0; // VLR_REC
    double desconto = 0; // DESC_REC
    double juros = 0; // JUROS_REC
    double recebido = 0; // TOTAL_REC
    QDate vencimento; // VENC_REC
    QDate pagamento; // DATAPAG_REC; invalid while open
    QString comentario; // CM
    QString statusRot; // STATUS_ROT

    bool isEmpty() const { return lanc == 0; }
    bool settled() const { return pagamento.isValid() && recebido > 0; }
};

// The current row of a list holding RECEBER's columns; the customer code and
// name come from the row when it has them (CODCLI_REC, NOME_CLI). An empty
// InstalmentRow without a current row.
InstalmentRow currentInstalment(const db::ClientDataSet& list);

} // namespace finance
