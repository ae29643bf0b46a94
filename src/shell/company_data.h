#pragma once
// The shop's own data from EMPRESA (and its card list from CARTOES), loaded
// once at the first show of the main window and again after the company
// window saves. One per run: company().

#include "platform/base/subscription.h"

#include <QString>

#include <array>
#include <functional>
#include <map>

class TDM;
namespace db {
class ClientDataSet;
}

// One entry of the card list.
struct CartaoEntry {
    QString codigo; // AUTCOD_CART as text
    QString nome; // NOME_CART
};

namespace shell {

class CompanyData {
public:
    QString nome_fant_emp;
    QString razao_emp;
    QString end_emp;
    QString bairro_emp;
    QString cidade_uf_emp; // city + "/" + state
    QString fone_emp;
    QString cnpj_emp;
    QString cep_emp;
    QString ie_emp;
    int tipo_jur = 0;
    double tx_juros = 0;
    bool loaded = false; // a company row was read
    std::array<CartaoEntry, 25> cartoes;

    // Reads EMPRESA through dm.CDS_LOJA (closed afterwards); nothing happens
    // without a connection. Fields of a missing row read empty.
    void load(TDM& dm);
    // Takes the current row of an EMPRESA dataset (the company window after a save).
    void takeFrom(const db::ClientDataSet& empresa);
    // Reads the first 25 rows of CARTOES (the rest is not kept).
    void loadCards(TDM& dm);

    // Told after the company window saved (the main window's labels follow).
    [[nodiscard]] base::Subscription subscribeChanges(std::function<void()> listener);
    void notifyChanged();

private:
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

// The program's company data.
CompanyData& company();

} // namespace shell
