#pragma once
// The performance lists: products most and least sold, customers who brought
// the most income and who bought the most items. One layout: a position or
// code, the name, the amount, and the size of the list in the footer.
//
//   TRel_desempenho rel(Desempenho::MaisVendidos, 100, rows);
//   rel.QRL_EMPRESA->setCaption(shopName); rel.periodo(d1, d2);
//   registers::imprimirRelatorio(std::move(rel.relatorio), "...");

#include "platform/report/report.h"

#include <QDate>

#include <memory>

namespace report {
class DataSource;
class Label;
} // namespace report

enum class Desempenho { MaisVendidos, MenosVendidos, MaisRendaCli, MaisCompraCli };

class TRel_desempenho {
public:
    // rows: CODPROD_VD, NOME_PROD, TL_VEND for the products; CODCLI_VEN,
    // NOME_CLI and TOTAL_COMPRA or TOTAL_PROD for the customers.
    TRel_desempenho(Desempenho kind, int quantos, std::shared_ptr<report::DataSource> rows);
    ~TRel_desempenho();
    TRel_desempenho(const TRel_desempenho&) = delete;
    TRel_desempenho& operator=(const TRel_desempenho&) = delete;

    // The period line: the dates given, or any period when both are null.
    void periodo(const QDate& inicio, const QDate& fim);

    // QRP_MAISVENDIDOS, QRP_MENOSVENDIDOS, QRP_MAISRENDA_CLI or QRP_MAISCOMPRA_CLI.
    std::unique_ptr<report::Report> relatorio;

    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
    report::Label* QRL_OBS = nullptr;

private:
    report::Label* e_ = nullptr;
};
