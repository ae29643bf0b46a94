#pragma once
// The label report form (TRel_Etiquetas): its layouts over the rows of TEMP,
// each shaped to the chosen sheet model. The labels window takes the layout
// of its kind and hands it to the print path.

#include "registers/printing/label_sheets.h"

#include <memory>

class TRel_Etiquetas {
public:
    TRel_Etiquetas(const labels::Model& model, db::ClientDataSet& temp);
    ~TRel_Etiquetas();
    TRel_Etiquetas(const TRel_Etiquetas&) = delete;
    TRel_Etiquetas& operator=(const TRel_Etiquetas&) = delete;

    std::unique_ptr<report::Report> QRP_ETI_PRODUTO1; // products, "Sem Código de Barras"
    std::unique_ptr<report::Report> QRP_ETI_PRODUTO2; // products, "Com Código de Barras"
    std::unique_ptr<report::Report> QRP_ETI_FORNECEDOR;
    std::unique_ptr<report::Report> QRP_ETI_CLIENTE;
    std::unique_ptr<report::Report> QRP_ETI_VENDA; // a sheet of blank labels

    // The layout of one use, taken out of the form.
    std::unique_ptr<report::Report> take(labels::Layout layout);
};
