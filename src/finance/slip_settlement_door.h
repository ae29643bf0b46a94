#pragma once
// The hand-over of a slip to the settlement window: the slip window reads the
// instalment and hands it on; the settlement side fills its window with it
// and shows it. The settlement side puts its window here at start-up.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace finance::slips {

struct SlipHandOver {
    int lanc = 0;
    int cliente = 0;
    QString nomeCliente;
    QString pedido; // CODPED_REC, empty when none
    QString parcela; // N_PARC
    QString descricao; // DESCR_REC
    double valor = 0; // VLR_REC
    double desconto = 0; // DESC_REC
    double recebido = 0; // TOTAL_REC
    QDate vencimento;
    QDate pagamento; // DATAPAG_REC; invalid while open
};

using SettlementWindow = std::function<void(const SlipHandOver&)>;
// Empty until the settlement side sets it.
SettlementWindow& settlementWindow();

// The instalment as it stands now; none when it is gone.
std::optional<SlipHandOver> handOverOf(db::Connection& connection, int lanc, const QString& nomeCliente);

} // namespace finance::slips
