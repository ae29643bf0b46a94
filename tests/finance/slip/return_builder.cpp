/*
 * Builds bank return files in the 400- and 240-column layouts from a list of titles. Each record
 * starts as a line of blanks, and put writes the fields over it at their positions. The trailers
 * and sequence numbers come last because they depend on how many records were written. Both
 * builders end every line with CR LF and encode the text as Latin-1.
 */
#include "return_builder.h"

#include "finance/slip/bank_rules.h"

namespace sliptest {
namespace {

// Positions count from 1, as in the layouts. The text replaces as many characters as it has, so
// the line keeps its length provided the field ends inside it.
void put(QString& line, int start, const QString& text)
{
    line.replace(start - 1, text.size(), text);
}

// Pads with zeros on the left, so 12345 in 13 places becomes 0000000012345. A longer value is not
// cut and would run into the next field.
QString number(qint64 value, int length)
{
    return QString::number(value).rightJustified(length, u'0');
}

// A missing date becomes zeros, which keeps the field at its full six digits.
QString date6(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
}

QString date8(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// Where the fields that differ between banks stand in a 400-column title: the record type, the
// start of the control text, and the start and width of the bank's number.
struct Spot400 {
    QChar type;
    int control;
    int ourNumber;
    int length;
};

Spot400 spot400(const slip::Beneficiary& account)
{
    switch (account.bank) {
    case slip::Bank::BancoDoBrasil:
        // Banco do Brasil has two layouts, told apart by the length of the convenio: 7 digits
        // select type 7 with a 17-digit number.
        return account.convenio.size() == 7 ? Spot400{u'7', 39, 64, 17} : Spot400{u'1', 38, 63, 11};
    case slip::Bank::Bradesco:
        return {u'1', 38, 71, 11};
    case slip::Bank::Itau:
        return {u'1', 38, 63, 8};
    case slip::Bank::Hsbc:
        return {u'1', 38, 63, 10};
    case slip::Bank::Santander:
        return {u'1', 38, 63, 7};
    case slip::Bank::Caixa:
        break;
    }
    return {u'1', 38, 63, 11};
}

} // namespace

QByteArray cnab400Return(const slip::Beneficiary& account, const std::vector<ReturnedTitle>& titles)
{
    const QString bank = slip::bankInfo(account.bank).code;
    const Spot400 spot = spot400(account);
    QStringList lines;
    QString header(400, u' ');
    put(header, 1, QStringLiteral("02RETORNO01COBRANCA"));
    put(header, 77, bank);
    put(header, 95, QStringLiteral("110325"));
    lines << header;
    for (const ReturnedTitle& t : titles) {
        QString line(400, u' ');
        put(line, 1, QString(spot.type));
        put(line, spot.control, t.payer.left(25));
        // The check digit follows the padded number directly. For Bradesco the number fills
        // positions 71 to 81, so the digit lands on 82.
        put(line, spot.ourNumber, t.ourNumber.rightJustified(spot.length, u'0') + t.checkDigit);
        put(line, 109, t.occurrence);
        put(line, 111, date6(t.occurred));
        put(line, 117, t.document.leftJustified(10, u' '));
        put(line, 147, date6(t.due));
        put(line, 153, number(t.value, 13));
        put(line, 241, number(t.discount, 13));
        put(line, 254, number(t.received, 13));
        put(line, 267, number(t.interest, 13));
        lines << line;
    }
    lines << QStringLiteral("9").leftJustified(400, u' ');
    // Numbers every line in its last six positions, header and trailer included. With two titles
    // the trailer is 000004.
    for (qsizetype i = 0; i < lines.size(); ++i)
        put(lines[i], 395, number(i + 1, 6));
    // Latin-1 gives one byte for each character, so an accented name does not shift the fields
    // after it.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray cnab240Return(const slip::Beneficiary& account, const std::vector<ReturnedTitle>& titles)
{
    const QString bank = slip::bankInfo(account.bank).code;
    // Bank code, lot and record kind fill positions 1 to 8, so the segments' own fields begin at
    // 9.
    const auto record = [&bank](const QString& lot, QChar kind) {
        QString line(240, u' ');
        put(line, 1, bank + lot + kind);
        return line;
    };
    QStringList lines;
    QString header = record(QStringLiteral("0000"), u'0');
    put(header, 143, QStringLiteral("2"));
    lines << header << record(QStringLiteral("0001"), u'1');
    // Counts segments, not titles: the first title takes 1 and 2, the second 3 and 4.
    int inLot = 0;
    for (const ReturnedTitle& t : titles) {
        QString segmentT = record(QStringLiteral("0001"), u'3');
        put(segmentT, 9, number(++inLot, 5) + QStringLiteral("T ") + t.occurrence);
        QString ourNumber = t.ourNumber + t.checkDigit;
        // Itaú's number carries the carteira in front and is padded to 8 digits; for other banks
        // the digits are used as given.
        if (account.bank == slip::Bank::Itau)
            ourNumber = account.carteira + t.ourNumber.rightJustified(8, u'0') + t.checkDigit;
        put(segmentT, 38, ourNumber.leftJustified(20, u' '));
        put(segmentT, 59, t.document.leftJustified(15, u' '));
        put(segmentT, 74, date8(t.due));
        put(segmentT, 82, number(t.value, 15));
        put(segmentT, 106, t.payer.left(25));
        put(segmentT, 149, t.payer.leftJustified(40, u' '));
        QString segmentU = record(QStringLiteral("0001"), u'3');
        put(segmentU, 9, number(++inLot, 5) + QStringLiteral("U ") + t.occurrence);
        // Two fields in one write: interest at 18 to 32, discount at 33 to 47.
        put(segmentU, 18, number(t.interest, 15) + number(t.discount, 15));
        put(segmentU, 78, number(t.received, 15));
        put(segmentU, 138, date8(t.occurred) + date8(t.occurred));
        lines << segmentT << segmentU;
    }
    QString lotTrailer = record(QStringLiteral("0001"), u'5');
    // Adds the lot's header and this trailer to the segments: two titles give 4 + 2 = 6.
    put(lotTrailer, 18, number(inLot + 2, 6));
    lines << lotTrailer;
    QString trailer = record(QStringLiteral("9999"), u'9');
    // One lot, then the count of all records. The trailer is not in the list yet, hence the extra
    // 1: two titles give 7 + 1 = 8.
    put(trailer, 18, number(1, 6) + number(lines.size() + 1, 6));
    lines << trailer;
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace sliptest
