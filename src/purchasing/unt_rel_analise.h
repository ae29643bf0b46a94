#pragma once

#include "purchasing/purchase_store.h"

#include <memory>

namespace report {
class Report;
}

// The order analysis list: the shop's name, the period, one line per order
// with its instalment values, and the four totals.
std::unique_ptr<report::Report> relatorioAnalisePedidos(const std::vector<purchasing::AnalysisRow>& rows,
                                                        const QString& from, const QString& to,
                                                        const purchasing::AnalysisTotals& totals);
