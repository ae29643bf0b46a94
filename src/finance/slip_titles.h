#pragma once
// A title of the slip pack built from a row of the slip window's lists and
// the chosen account, with the settings typed for this run.

#include "finance/slip/slip_types.h"
#include "finance/slip_account.h"

#include <QDate>
#include <QString>

namespace db {
class ClientDataSet;
}

namespace finance::slips {

// One instalment of a list.
struct SlipRow {
    int lanc = 0;
    int cliente = 0;
    QString nomeCliente;
    QString endereco;
    QString bairro;
    QString complemento;
    QString cidade;
    QString estado;
    QString cep;
    QString cpfCnpj;
    QString email;
    double valor = 0;
    double recebido = 0;
    QDate vencimento;
    QString parcela; // N_PARC
    QString pedido; // CODPED_REC, empty when none
    QString nossoNumero; // NS_NUMCONTRL_REC
    bool marcado = false; // ITEM = 1
};
SlipRow slipRowOf(const db::ClientDataSet& list);

// What the window lets the operator type for this run (never saved).
struct RunSettings {
    int diasProtesto = 0;
    double multa = 0;
    double juros = 0; // percent a month
    double desconto = 0; // percent a month
    QString mensagem;
};
RunSettings runSettingsOf(const SlipAccount& account);

// The instalment number of N_PARC: one or two characters give the whole text
// when it ends in a digit, else the first; longer texts the whole when the
// third is a digit, else the first two ("3A" is 3, "12" is 12).
int parcelaNumber(const QString& nParc);

slip::Title titleOf(const SlipRow& row, const SlipAccount& account, const RunSettings& run, slip::Occurrence occurrence,
                    const QDate& today);

} // namespace finance::slips
