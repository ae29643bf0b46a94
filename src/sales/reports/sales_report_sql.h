#pragma once
// Statements of the sales, purchases and performance reports. Every value the
// operator chooses is a bound parameter; codes come from the lists' item data.

#include <QString>

namespace sales::reports::sql {

// What the sales report narrows its items by, besides the period.
enum class Pesquisa { Todos, PorProduto, PorClasse, PorSubclasse, PorFornecedor };

struct FiltroVendas {
    Pesquisa pesquisa = Pesquisa::Todos; // :CODIGO for every kind but Todos
    bool porModo = false; // MODO_VEN = :MODO ("VAR"/"ATA")
    bool porVendedor = false; // CODVENDEDOR_VD = :VENDEDOR
};

// The sale items of :DATA1 to :DATA2 (dates, both days included), by day.
// Items whose product or supplier is gone still count in the totals.
QString vendas(const FiltroVendas& filtro);

// The purchase items of :DATA1 to :DATA2, by day; :CODIGOFOR when asked.
QString compras(bool porFornecedor);

// Optional period of the performance lists: each bound present only when set.
struct Periodo {
    bool inicio = false; // >= :DATA1
    bool fim = false; // <= :DATA2
};

// The :QUANTOS products with most (or, least first, fewest) units sold:
// CODPROD_VD, NOME_PROD, DATA_ULT_COMPRA_PROD, TL_VEND.
QString produtosVendidos(Periodo periodo, bool menosVendidos);
// The :QUANTOS customers with the largest total bought (net of discounts):
// CODCLI_VEN, NOME_CLI, TOTAL_COMPRA.
QString clientesRenda(Periodo periodo);
// The :QUANTOS customers with most units bought: CODCLI_VEN, NOME_CLI, TOTAL_PROD.
QString clientesItens(Periodo periodo);

} // namespace sales::reports::sql
