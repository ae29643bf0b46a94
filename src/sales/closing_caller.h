#pragma once
// What a selling screen hands to the sale closing. The screen provides it
// while it lives; the closing reads it once, when it is created.

#include "platform/base/subscription.h"
#include "sales/service_order_sale.h"

#include <QString>

#include <functional>
#include <optional>

namespace sales {

struct ClosingHandOver {
    double sub_total = 0;
    double total_servicos = 0;
    double vlr_desconto = 0;
    QString ind_desconto; // the percent typed on the selling screen (ED_DESC)
    QString cod_venda; // E_COD_VENDA
    double total = 0; // amount to pay before any exchange credit
    QString pagamento; // the payment list's text, e.g. "0-Dinheiro"
    QString cliente; // service order: its customer code and name
    QString nome_cliente;
    bool atacado = false; // wholesale mode of the selling screen
    // Exchange of goods.
    bool em_troca = false;
    double credito_troca = 0;
    QString cliente_troca;
    QString nome_cliente_troca;
    QString pedido_troca;
    QString vendedor_troca;
    QString meio_pagto_troca;
    QString forma_pagto_troca;
    qint64 id_troca = 0; // the exchange's TROCAS row, 0 when none
    // A service order being paid ("Serviços", "Prod/Serv"), and the screens'
    // own clean-up after a committed sale (each optional).
    std::optional<ServiceOrderSale> ordem;
    std::function<void()> limparOrdem;
    std::function<void()> limparPdv;
};

using ClosingCaller = std::function<ClosingHandOver()>;

// The selling screen that opens the closing by name registers itself here.
[[nodiscard]] base::Subscription provideClosingCaller(ClosingCaller caller);
// The current caller's hand-over; an empty sale when none is registered.
ClosingHandOver currentHandOver();

} // namespace sales
