#pragma once
// A sale as the closing leaves it once every check passed: what the commit
// writes, with no window behind it. The closing fills it from its panels and
// the counter's sale in the data module; a test builds it by hand.

#include "platform/base/money.h"
#include "sales/service_order_sale.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace sales {

// One item of the counter's sale (VENDAS_DET as the counter holds it).
struct SaleItem {
    qint64 autocod = 0; // 0: a new row; a fetched pre-sale's row keeps its key
    qint64 produto = 0;
    QString nome;
    QString und;
    double qt = 0;
    double valor = 0;
    double total = 0;
    double comissaoAv = 0; // the product's commission rates (cash / term)
    double comissaoAp = 0;
    std::optional<qint64> grade;
    QString descrGrade;
    QString usaCompos; // not empty: a kit whose components lower their stock too
    QString codBarra;
};

// What the counter already wrote on the sale's master (VENDAS) before the closing.
struct SaleMaster {
    bool present = false; // the data module held a master
    QString nNf; // N_NF_VEN
    QString vendedor; // CODVENDOR_VEN
    QString clienteAvulso; // CLIENTE_AVULSO_VEN
    QString endEntrega; // END_ENTREGA_VEN
    QString modo; // MODO_VEN
};

// One crediário instalment of the plan the closing generated.
struct ClosedInstalment {
    QString numero; // "ENT", "1", "2" ...
    double valor = 0;
    QDate vencimento;
    std::optional<double> recebido; // the entry: paid at the sale
};

struct ClosedCheque {
    QString proprietario;
    QDate bomPara;
    double valor = 0;
    QString banco;
    QString numero;
};

struct ClosedCardPart {
    QString cartao;
    QString parcelas; // "-1" for a debit card
    double valor = 0; // parts of no value are not written
    qint64 codigo = 0; // the card's AUTCOD_CART, 0 when it is not registered
};

struct ClosedSale {
    // The sale and its people.
    QString tipo; // "Produtos", "Serviços", "Prod/Serv"
    bool pdv = false; // sold at the full-screen point of sale
    qint64 codVenda = 0; // AUTOCOD_VEN
    qint64 pedido = 0; // the order number (the sale code when none was typed)
    QDate data; // the sale date
    qint64 cliente = 0; // 0: a walk-in customer
    QString nomeCliente; // as typed or looked up
    QString vendedor; // the salesperson's code as typed ("0" or empty: none)
    QString nomeVendedor;
    double comissaoAvVendedor = 0; // the salesperson's own rates
    double comissaoApVendedor = 0;
    qint64 operador = 0; // the operator at work
    QString nomeOperador;

    // Amounts.
    double subTotal = 0;
    double totalServicos = 0;
    double vlrDesconto = 0;
    double indDesconto = 0; // percent
    base::Currency total;
    double vlrEntrada = 0;
    double vlrCheque = 0;
    double vlrCartao = 0;
    double vlrCrediario = 0;

    // Payment.
    QString formaPagto; // the payment form the selling screen chose
    QString meioPagto; // MEIO_PAGTO_VEN: the form, or "Cartão" for cards only
    QString formPg; // "A VISTA", "A PRAZO" ...
    QString nParcelas;
    QString obs; // OBS_VEN
    double vlrCaixa = 0; // what the cash book receives now
    QString especie; // its kind as the closing words it ("Din", "Din/chq" ...)
    bool rotativo = false; // the customer's rotating account
    int diaVencimentoRotativo = 0;
    bool semLimite = false; // the customer has no credit limit: the available credit stays
    bool crediario = false;
    std::vector<ClosedInstalment> parcelas; // the crediário plan
    double financiado = 0; // the crediário's amount taken from the available credit
    std::vector<ClosedCheque> cheques;
    QString foneCheques;
    std::vector<ClosedCardPart> cartoes;

    // What the counter left, and what the sale completes.
    std::vector<SaleItem> itens; // "Produtos" only
    SaleMaster mestre;
    bool emTroca = false; // the closing pays an exchange's difference
    qint64 idTroca = 0; // the exchange's TROCAS row
    std::optional<ServiceOrderSale> ordem; // "Serviços", "Prod/Serv"
    bool imprimir = false; // print the receipt after the commit
};

} // namespace sales
