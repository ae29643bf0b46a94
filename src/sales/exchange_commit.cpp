/*
 * Turns the exchange's hand-over into a ClosedSale and commits it without the closing window.
 * concluirSemFechamento takes the current hand-over, lets vendaDaTroca build the sale, checks its
 * salesperson and passes it to concluir. Refusals and exceptions from these steps are shown here,
 * and the caller gets only false.
 */
#include "sales/exchange_commit.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "sales/closing_caller.h"
#include "sales/closing_math.h"
#include "sales/closing_rules.h"
#include "sales/exchange.h"
#include "sales/sale_conclusion.h"
#include "sales/seller.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <cmath>

namespace sales::troca {

ClosedSale vendaDaTroca(const ClosingHandOver& h, bool imprimirComprovante)
{
    ClosedSale s;
    // The kind of sale decides whether the percent or the services total is filled in, and it also
    // goes into the salesperson lookup.
    const bool produtos = shell::session().tipo_venda == QLatin1String("Produtos");
    s.subTotal = h.sub_total;
    s.vlrDesconto = h.vlr_desconto;
    if (produtos)
        closing::typedNumber(h.ind_desconto, &s.indDesconto);
    else
        s.totalServicos = h.total_servicos;
    double code = 0;
    // Only a whole number is taken: a code that reads as 12.5 leaves codVenda at its default.
    if (closing::typedNumber(h.cod_venda, &code) && code == std::trunc(code))
        s.codVenda = static_cast<qint64>(code);
    // Only the total is net of the credit; subtotal and discount stay as handed over. Goods of
    // 100.00 with a credit of 30.00 give a total of 70.00.
    s.total = saldoAPagar(base::Currency::fromDouble(h.total), base::Currency::fromDouble(h.credito_troca));
    s.cliente = h.cliente_troca.trimmed().toLongLong();
    s.nomeCliente = h.nome_cliente_troca;
    const QString pedido = h.pedido_troca.trimmed();
    // A blank order falls back to the sale's own number, so codVenda must be set before this line.
    s.pedido = pedido.isEmpty() ? s.codVenda : pedido.toLongLong();
    s.data = QDate::currentDate();
    s.vendedor = h.vendedor_troca.trimmed();
    // A blank salesperson is looked up as "0", but s.vendedor stays blank for the refusal check to
    // see. Without a match the name and commissions keep their defaults.
    if (const auto seller =
            findSeller(DM->CONEX, s.vendedor.isEmpty() ? QStringLiteral("0") : s.vendedor, h.atacado, produtos)) {
        s.nomeVendedor = seller->nome;
        s.comissaoAvVendedor = seller->comissaoAv;
        s.comissaoApVendedor = seller->comissaoAp;
    }
    // The exchanged sale's payment: nothing is received now.
    s.formaPagto = s.meioPagto = h.meio_pagto_troca;
    s.formPg = h.forma_pagto_troca;
    s.emTroca = true;
    s.imprimir = imprimirComprovante;
    return s;
}

bool concluirSemFechamento(bool imprimirComprovante)
{
    const ClosingHandOver h = currentHandOver();
    try {
        ClosedSale venda = vendaDaTroca(h, imprimirComprovante);
        // Checked before concluir, so a refused sale commits nothing.
        if (const auto refusal = closing::rules::sellerRefusal(shell::settings().vd == 1, venda.vendedor)) {
            ui::message(refusal->text, shell::identity::caption, ui::Icon::Warning);
            return false;
        }
        return concluir(std::move(venda), {}, {});
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

} // namespace sales::troca
