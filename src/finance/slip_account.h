#pragma once
// A slip account (table CONTA_BOLETO) as the slip window reads it, and the
// beneficiary the bank knows: the account with the shop's own data.

#include "finance/slip/slip_types.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace finance::slips {

struct SlipAccount {
    int autocod = 0;
    QString nomeConta;
    QString banco;
    QString numBanco;
    QString agencia;
    QString digAgencia;
    QString numConta;
    QString digConta;
    QString codCedente;
    QString convenio;
    QString variacao;
    QString carteira;
    int nsnInicial = 0;
    int nsnFinal = 0;
    int nsnProx = 0;
    int diasProtesto = 0;
    QString aceite;
    QString especie;
    QString moeda;
    int contRemessa = 0;
    QString layoutRemessa; // "c400" or "c240"
    QString mensagem;
    QString localPagto;
    double multa = 0;
    double juros = 0;
    double desconto = 0;
    QString ctrlViaBanco; // "SIM": the bank issues the slips
};

// The accounts for the chooser: AUTOCOD and NOMECONTA.
std::vector<std::pair<int, QString>> slipAccounts(db::Connection& connection);
// The chooser's item "<AUTOCOD> <NOMECONTA>", and the AUTOCOD before its first blank (0 when none).
QString accountItem(int autocod, const QString& name);
int accountOfItem(const QString& item);

std::optional<SlipAccount> readSlipAccount(db::Connection& connection, int autocod);
// The current row of a dataset over CONTA_BOLETO.
SlipAccount slipAccountOf(const db::ClientDataSet& row);

// The shop as the bank's beneficiary.
struct Shop {
    QString razao; // legal name
    QString endereco;
    QString bairro;
    QString cidadeUf;
    QString cep;
    QString cnpj;
};
// The shop as the company data has it.
Shop companyShop();
// The beneficiary of the account's slips; the bank named by BANCO (a name
// no bank has: slip::Error).
slip::Beneficiary beneficiaryOf(const SlipAccount& account, const Shop& shop);
slip::Layout layoutOf(const SlipAccount& account);

} // namespace finance::slips
