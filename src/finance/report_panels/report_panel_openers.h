#pragma once
// The report panels the RELATÓRIOS and CONSULTAS menus open on the class and
// booklet windows: monthly receivables and payables, price table, stock
// balance, sales commission.

namespace finance {

void registerReportPanelOpeners();

} // namespace finance
