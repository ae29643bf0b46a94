/*
 * Writes a remittance as text lines of 400 or 240 characters and joins them into the bytes of the
 * file. writeRemittance computes the account's values once and passes them to the writer of the
 * chosen layout, which copies them for the header or trailer and has titleValues extend them for
 * each title. The sequence numbers and totals are taken from the list of lines as it grows, so
 * each count has to be set just before its record is appended. Any slip::Error passes through to
 * the caller, and no partial file is returned.
 */
#include "finance/slip/remittance.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/bar_code.h"
#include "finance/slip/cnab_layouts.h"
#include "finance/slip/file_values.h"
#include "finance/slip/slip_error.h"

namespace slip {
namespace {

using cnab::Values;

QString noLayoutText(Bank bank, Layout layout)
{
    return QStringLiteral("O banco %1 não tem o layout de remessa %2.")
        .arg(bankInfo(bank).name, layout == Layout::Cnab400 ? QStringLiteral("CNAB 400") : QStringLiteral("CNAB 240"));
}

qint64 totalCents(const std::vector<Title>& titles)
{
    // Sums whole cents, from the same cents(t.valor) that fills VALOR in the details.
    qint64 total = 0;
    for (const Title& t : titles)
        total += cents(t.valor);
    return total;
}

QStringList cnab400(const Remittance& r, const Values& account)
{
    const std::optional<cnab::Cnab400Layout> layout = cnab::bankFiles(r.account.bank).cnab400(r.account);
    if (!layout)
        throw Error(noLayoutText(r.account.bank, Layout::Cnab400));
    QStringList lines;
    Values header = account;
    header[QStringLiteral("SEQUENCIA")] = QStringLiteral("1");
    lines << cnab::writeRecord(layout->header, header, 400);
    for (const Title& title : r.titles) {
        Values detail = cnab::titleValues(account, r.account, Layout::Cnab400, title);
        // The record about to be added is number size + 1: with two titles the header is 1, the
        // details 2 and 3, the trailer 4.
        detail[QStringLiteral("SEQUENCIA")] = QString::number(lines.size() + 1);
        lines << cnab::writeRecord(layout->detail, detail, 400);
    }
    Values trailer = account;
    trailer[QStringLiteral("SEQUENCIA")] = QString::number(lines.size() + 1);
    // Counts every record, header and this trailer included, hence the same number as the
    // sequence.
    trailer[QStringLiteral("QTD_REGISTROS")] = QString::number(lines.size() + 1);
    trailer[QStringLiteral("VALOR_TOTAL")] = totalCents(r.titles);
    lines << cnab::writeRecord(layout->trailer, trailer, 400);
    return lines;
}

QStringList cnab240(const Remittance& r, const Values& account)
{
    if (!cnab::bankFiles(r.account.bank).cnab240)
        throw Error(noLayoutText(r.account.bank, Layout::Cnab240));
    const cnab::Cnab240Layout& layout = cnab::cnab240();
    QStringList lines;
    lines << cnab::writeRecord(layout.fileHeader, account, 240);
    lines << cnab::writeRecord(layout.lotHeader, account, 240);
    int inLot = 0;
    for (const Title& title : r.titles) {
        Values detail = cnab::titleValues(account, r.account, Layout::Cnab240, title);
        for (cnab::Spec segment : {layout.segmentP, layout.segmentQ, layout.segmentR}) {
            // Numbering runs on through the whole lot and doesn't restart per title: the second
            // title's segments are 4, 5 and 6.
            detail[QStringLiteral("REG_LOTE")] = QString::number(++inLot);
            lines << cnab::writeRecord(segment, detail, 240);
        }
    }
    Values trailer = account;
    // The lot's header and trailer count too: two titles make 6 segments and 8 records.
    trailer[QStringLiteral("QTD_REG_LOTE")] = QString::number(inLot + 2);
    trailer[QStringLiteral("QTD_TITULOS")] = QString::number(r.titles.size());
    trailer[QStringLiteral("VALOR_TOTAL")] = totalCents(r.titles);
    lines << cnab::writeRecord(layout.lotTrailer, trailer, 240);
    // Set only after the lot trailer is in the list, so that the one added is this file trailer:
    // with two titles, 9 lines so far and 10 records.
    trailer[QStringLiteral("QTD_REGISTROS")] = QString::number(lines.size() + 1);
    lines << cnab::writeRecord(layout.fileTrailer, trailer, 240);
    return lines;
}

} // namespace

QByteArray writeRemittance(const Remittance& r)
{
    const Values account = cnab::accountValues(r.account, r.number, r.when);
    const QStringList lines = r.layout == Layout::Cnab400 ? cnab400(r, account) : cnab240(r, account);
    // join() puts line ends only between records, so the last one gets its own here. Text fields
    // are plain ASCII by now, so Latin-1 keeps them one byte per character and the columns in
    // place.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QString remittanceFileName(Bank bank, const QDateTime& when)
{
    return QStringLiteral("Remessa") + bankInfo(bank).code + u'_' + when.toString(QStringLiteral("ddMMyyyy")) + u'_'
        + when.toString(QStringLiteral("HHmmss")) + QStringLiteral(".REM");
}

} // namespace slip
