/*
 * Builds all the label layouts up front from one sheet model and one dataset, then gives them away
 * one at a time. take moves the chosen report out to the caller, who owns it from then on.
 */
#include "registers/printing/unt_rel_etiquetas.h"

TRel_Etiquetas::TRel_Etiquetas(const labels::Model& model, db::ClientDataSet& temp)
    : QRP_ETI_PRODUTO1(labels::buildLayout(labels::Layout::Produto1, model, temp)),
      QRP_ETI_PRODUTO2(labels::buildLayout(labels::Layout::Produto2, model, temp)),
      QRP_ETI_FORNECEDOR(labels::buildLayout(labels::Layout::Fornecedor, model, temp)),
      QRP_ETI_CLIENTE(labels::buildLayout(labels::Layout::Cliente, model, temp)),
      QRP_ETI_VENDA(labels::buildLayout(labels::Layout::Venda, model, temp))
{}

TRel_Etiquetas::~TRel_Etiquetas() = default;

// Each layout can be taken once: the move leaves its member null, so a second call for it returns
// null.
std::unique_ptr<report::Report> TRel_Etiquetas::take(labels::Layout layout)
{
    switch (layout) {
    case labels::Layout::Produto1:
        return std::move(QRP_ETI_PRODUTO1);
    case labels::Layout::Produto2:
        return std::move(QRP_ETI_PRODUTO2);
    case labels::Layout::Fornecedor:
        return std::move(QRP_ETI_FORNECEDOR);
    case labels::Layout::Cliente:
        return std::move(QRP_ETI_CLIENTE);
    case labels::Layout::Venda:
        break;
    }
    return std::move(QRP_ETI_VENDA);
}
