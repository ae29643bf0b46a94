#pragma once
// The operator at work, his rights and the temporary authorization, plus the
// hand-over fields the windows pass to each other. One per run: session().
// Plain data, so tests build it without a main window; TForm1 shows the same
// fields under its own names.

#include <QString>

namespace shell {

class Session {
public:
    // --- the operator at work (OPERADOR) --------------------------------
    int cod_oper = 0;
    QString nome_oper;
    int nivel_oper = 0;
    double limite_desc = 0;
    int alt_sld_estoq = 0;
    int alt_receber = 0;
    int alt_pagar = 0;
    int movg_pg = 0;
    int movg_rc = 0;
    int ac_cadprod = 0;
    int ac_caixa = 0;
    int perm_movcaixaoutro = 0;

    // --- temporary authorization (set together by AplicaLogin, cleared by
    // the sale commit and the pre-sale save) --------------------------------
    double aut_limite_desc = 0;
    int aut_exclusao = 0;
    int aut_acesso = 0;
    int aut_vale = 0;
    int aut_alt_vend = 0; // the authorizer's PERM_ALT_VEND: may change the sale price
    void clearAuthorization();

    // --- hand-over between windows -----------------------------------------
    QString pesq_tabela;
    QString pesq_origem;
    QString pesq_anterior;
    QString consvenda_origem;
    QString tipo_conta;
    QString tipo_venda;
    QString venda_pdv;
    int venda_concluida = 0;
    int venda_completa = 0;
    int modo_codigo = 0;
    QString entrega_end;
    QString entrega_bairro;
    QString entrega_cidade;
    QString entrega_contato;
    // The delivery lines belong to one sale's customer.
    void clearDelivery();

    bool loggedIn() const { return cod_oper != 0 || !nome_oper.isEmpty(); }
};

// The program's session.
Session& session();

} // namespace shell
