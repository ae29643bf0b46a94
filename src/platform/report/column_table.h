#pragma once
// The column table of a plain list report: one heading per column in a header
// band and one data text per column in the detail band, at the same left and
// width, right-aligned where asked.
//
//   const report::Column columns[] = {
//       {"CÓDIGO", "COD_PROD", 0, 16, "#00000"},
//       {"CUSTO FINAL", "CUSTF_PROD", 169, 21, "#,##0.00", true},
//   };
//   report::addColumnHeadings(header, columns, 23);
//   report::addColumnData(detail, columns);

#include <QtGlobal>

#include <span>

namespace report {

class Band;

struct Column {
    const char* title; // UTF-8
    const char* field;
    qreal left; // mm from the left margin
    qreal width; // mm
    const char* mask = "";
    bool right = false;
};

// Bold headings named "QRL_H_" + field, at top (mm) in band.
void addColumnHeadings(Band& band, std::span<const Column> columns, qreal top, qreal height = 5);
// Data texts named "QRD_" + field, with their masks, at top (mm) in band.
void addColumnData(Band& band, std::span<const Column> columns, qreal top = 0, qreal height = 5);

} // namespace report
