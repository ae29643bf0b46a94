#pragma once
// The shop's own data from EMPRESA (and its card list from CARTOES), loaded
// once at the first show of the main window and again after the company
// window saves. One per run: company().

#include <QString>

#include <array>

class TDM;

// One entry of the card list.
struct CartaoEntry {
    QString codigo;  // AUTCOD_CART as text
    QString nome;    // NOME_CART
};

namespace shell {

class CompanyData {
public:
    QString nome_fant_emp;
    QString razao_emp;
    QString end_emp;
    QString bairro_emp;
    QString cidade_uf_emp;  // city + "/" + state
    QString fone_emp;
    QString cnpj_emp;
    QString cep_emp;
    QString ie_emp;
    int tipo_jur = 0;
    double tx_juros = 0;
    bool loaded = false;  // a company row was read
    std::array<CartaoEntry, 25> cartoes;

    // Reads EMPRESA through dm.CDS_LOJA (closed afterwards); nothing happens
    // without a connection. Fields of a missing row read empty.
    void load(TDM& dm);
    // Reads the first 25 rows of CARTOES (the rest is not kept).
    void loadCards(TDM& dm);
};

// The program's company data.
CompanyData& company();

}  // namespace shell
