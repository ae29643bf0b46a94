#pragma once
// The record layouts of the remittance and return files, and the one table of
// what each bank's files do differently. CNAB 400 records follow each bank's
// own layout; CNAB 240 ones follow the FEBRABAN layout, the banks differing
// only in what some fields hold (agreement, account, our number, versions).

#include "finance/slip/bank_rules.h"
#include "finance/slip/cnab_record.h"
#include "finance/slip/slip_types.h"

#include <optional>

namespace slip::cnab {

struct Cnab400Layout {
    Spec header;
    Spec detail;
    Spec trailer;
    Spec returnDetail; // what a return detail is read by
    QChar detailType; // the first character of a detail record
};

// The FEBRABAN CNAB 240 records, the same for every bank.
struct Cnab240Layout {
    Spec fileHeader;
    Spec lotHeader;
    Spec segmentP;
    Spec segmentQ;
    Spec segmentR;
    Spec lotTrailer;
    Spec fileTrailer;
    Spec returnT;
    Spec returnU;
    Spec returnFileTrailer;
};
const Cnab240Layout& cnab240();

// Where the our number sits inside the 20 characters of a CNAB 240 record.
struct Slice {
    int offset;
    int length;
};

struct BankFiles {
    Bank bank;
    // The CNAB 400 layout for the account; none when the bank has none (or
    // refuses the wallet: throws slip::Error saying why).
    std::optional<Cnab400Layout> (*cnab400)(const Beneficiary&);
    bool cnab240;
    const char* versaoArquivo240;
    const char* versaoLote240;
    // Values of the bank's own fields (agreement and account of the CNAB 240
    // headers, the transmission code, the wallet code...).
    void (*bankValues)(const Beneficiary&, Values&);
    // The our number as a CNAB 240 record carries it, and where its digits
    // (without check digit) are when reading it back.
    QString (*ourNumber240)(const Beneficiary&, const OurNumber&);
    Slice (*ourNumber240Digits)(const Beneficiary&);
};

const BankFiles& bankFiles(Bank bank);

// The code of a remittance instruction in each layout.
QString occurrenceCode(Layout layout, Occurrence occurrence);
// What a return's occurrence code means ("Liquidação Normal").
QString occurrenceText(const QString& code);
// The document kind as the files code it ("DM" is 01 in CNAB 400, 02 in 240).
QString especieCode(Layout layout, const QString& especie);

} // namespace slip::cnab
