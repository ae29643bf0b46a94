#pragma once
// What the sale commit and the receipts need of a service order being paid:
// the order window fills it in its hand-over to the closing.

#include <QString>

#include <vector>

namespace sales {

// One product row the order already wrote to VENDAS_DET.
struct ServiceOrderProduct {
    qint64 autocod = 0; // AUTOCOD_VD of the stored row
    qint64 produto = 0; // CODPROD_VD
    QString nome; // NOME_PROD_VD
    double qt = 0;
    QString und;
    double valor = 0;
    double total = 0;
    double comissaoAv = 0; // the product's commission rates (cash / term)
    double comissaoAp = 0;
};

struct ServiceOrderSale {
    QString numero; // the order's number as typed
    double totalServicos = 0; // services total of the order
    double totalProdutos = 0; // products total of the order
    double subServicos = 0; // services amount shown on the A5/A4 receipts
    double descontoProdutos = 0; // discount percent of the order's products
    std::vector<ServiceOrderProduct> produtos;
    bool emTroca = false; // the order is in exchange mode
};

} // namespace sales
