#pragma once
// The printed slip: one page per title, the payer's receipt above and the
// compensation form below with the typeable line and the bar code
// (Interleaved 2 of 5, bars of 0.254 mm, 13 mm high), as the banks lay it out.

#include "finance/slip/slip_types.h"

#include <QString>

#include <memory>
#include <vector>

namespace report {
class Report;
}

namespace slip {

// What one slip prints, worked out from the rules (the tests read it).
struct SlipFace {
    QString codigoBarras; // 44 digits
    QString linhaDigitavel; // formatted
    QString nossoNumero; // printed
    QString agenciaCodigo;
    QStringList instrucoes;
};
// throws slip::Error when the account or the title does not fit the bank's rules.
SlipFace slipFace(const Beneficiary& account, const Title& title);

// logoFolder: where the bank's logo may lie as <bank number>.png/.jpg/.bmp;
// without one the bank's name is printed. throws slip::Error.
std::unique_ptr<report::Report> slipReport(const Beneficiary& account, const std::vector<Title>& titles,
                                           const QString& logoFolder = QString());

} // namespace slip
