#pragma once
// The report of a technical query: up to 12 columns placed where the saved
// layout says, over the query's rows, and three totals at the end.

#include "platform/report/report.h"

#include <array>
#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class DataText;
class Label;
} // namespace report

class TRel_consulta_tec {
public:
    explicit TRel_consulta_tec(db::ClientDataSet& rows);
    ~TRel_consulta_tec();
    TRel_consulta_tec(const TRel_consulta_tec&) = delete;
    TRel_consulta_tec& operator=(const TRel_consulta_tec&) = delete;

    // Positions and widths of the layout are in the window's screen units
    // (the A4 page is 794 wide); the report works in millimetres.
    static qreal toMm(int units);

    std::unique_ptr<report::Report> QuickRep1;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_TIT = nullptr;
    std::array<report::Label*, 12> QRL{}; // column titles QRL1..QRL12
    std::array<report::DataText*, 12> Q_DB{}; // column data Q_DB1..Q_DB12
    std::array<report::Label*, 3> Campototal{};
    std::array<report::Label*, 3> QRL_TOTAL{};
};
