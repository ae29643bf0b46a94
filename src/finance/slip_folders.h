#pragma once
// Where the slip files live, under the program folder: remittance and return
// files in dados/blt, PDFs in dados/blt/pdf, bank logos in DADOS/BLT/LOG_IMG.
// Each is found in whatever letter case it already has.

#include <QString>

namespace finance::slips {

// Created when missing; empty when it cannot be.
QString slipFolder();
QString pdfFolder();
// Not created: the logos are the shop's to put there.
QString logoFolder();

// The PDF of one customer's slips: "<code>-<name>.pdf" in the PDF folder,
// the name reduced to a plain file name.
QString customerPdfPath(int customer, const QString& name);
// The PDF named in the input box: the typed name, the bank number and
// ".pdf"; empty when nothing usable was typed.
QString typedPdfPath(const QString& typed, const QString& bankNumber);

} // namespace finance::slips
