#pragma once
// The Brazilian CPF / CNPJ check digits and the rule of the tax-number fields
// of the registers (company, customers, suppliers, technicians, employees).

#include <QString>

namespace shell {

// True for an 11-character CPF or a 14-character CNPJ whose two check digits
// are right. The text is taken as typed: callers pass the bare digits. Each
// character weighs its code minus '0', so the alphanumeric CNPJ (capital
// letters in its first twelve places) is checked by the same rule.
bool ValidaCPFCNPJ(const QString& text);

// What leaving a tax-number field does with the text as typed.
struct TaxNumberCheck {
    bool tested = false; // false: blank or a bare mask, nothing checked
    bool valid = true;
    QString editMask; // the field's mask afterwards ("" = none)
    QString error; // "CPF inválido" / "CNPJ inválido" when not valid
};
TaxNumberCheck checkTaxNumberField(const QString& typed);

} // namespace shell
