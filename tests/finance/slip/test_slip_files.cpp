// Remittance files written per bank and layout, return files read back, and
// return files from outside that are wrong or damaged.

#include "finance/slip/cnab_layouts.h"
#include "finance/slip/remittance.h"
#include "finance/slip/return_file.h"
#include "return_builder.h"
#include "slip_accounts.h"

#include <gtest/gtest.h>

#include <random>

using namespace sliptest;

namespace {

// One remittance to write and the place where its our number must land. Positions count from 1, so
// the test takes 1 off before calling mid(). For CNAB 240 the expected text is padded with spaces
// to 20 characters because the whole field is compared; for CNAB 400 only the text's own length
// is.
struct FileCase {
    const char* name;
    slip::Beneficiary account;
    slip::Layout layout;
    int ourNumberStart; // where a detail (CNAB 400) or segment P (240) carries the our number
    const char* firstOurNumber; // as it stands there for sequence 42
};

// Sequence 42 takes another form per bank and layout. Banco do Brasil puts the agreement first:
// 1234567 + 0000000042 with seven digits, 123456 + 00042 + check digit 4 with six. Itaú sends the
// bare 00000042 in CNAB 400, but wallet 112, number and digit 4 in CNAB 240.
std::vector<FileCase> fileCases()
{
    using L = slip::Layout;
    return {
        {"Banco do Brasil 400, convênio 7", bancoDoBrasil(), L::Cnab400, 64, "12345670000000042"},
        {"Banco do Brasil 400, convênio 6", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), L::Cnab400,
         63, "123456000424"},
        {"Banco do Brasil 240", bancoDoBrasil(), L::Cnab240, 38, "12345670000000042   "},
        {"Bradesco 400", bradesco(), L::Cnab400, 71, "000000000429"},
        {"Itaú 400", itau(), L::Cnab400, 63, "00000042"},
        {"Itaú 240", itau(), L::Cnab240, 38, "112000000424        "},
        {"HSBC 400", hsbc(), L::Cnab400, 63, "00000000426"},
        {"Caixa 240", caixa(), L::Cnab240, 38, "14000000000000042   "},
        {"Santander 400", santander(), L::Cnab400, 63, "00000426"},
    };
}

// The first title carries fine, interest and protest; the second has the largest value ten digits
// hold and more accented letters. Together they total 15075 + 9999999999 = 10000015074 cents, the
// sum the trailers are checked against.
std::vector<slip::Title> twoTitles()
{
    slip::Title first = title(QStringLiteral("42"), QDate(2025, 3, 10), 15075);
    first.numeroDocumento = QStringLiteral("123/10");
    first.percentualMulta = 2;
    // Raw 500 is 0,05, so the file must show 5 cents a day.
    first.valorMoraJuros = base::Currency::fromRaw(500);
    first.dataProtesto = QDate(2025, 3, 15);
    slip::Title second = title(QStringLiteral("43"), QDate(2025, 4, 10), 9999999999LL);
    second.numeroDocumento = QStringLiteral("123/20");
    second.sacado.nome = QStringLiteral("00012-MARIA JOSÉ DE ASSUNÇÃO");
    return {first, second};
}

// Latin-1 turns each byte into one character, so string offsets are byte offsets in the file. The
// split leaves an empty piece after the last CR LF, which is dropped; without that final line
// break a real record would be dropped instead, hence the check first.
QStringList recordsOf(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

// Writes the same two titles for each case and checks fields by absolute position. The offset
// given to mid() is the layout position less 1: mid(394, 6) covers positions 395 to 400, the
// record's sequence number. The remittance number 7 and the time are fixed, so the expected texts
// are constants.
TEST(SlipRemittance, EveryBankAndLayoutWritesWholeRecordsInSequenceWithTheirTotals)
{
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        slip::Remittance r{c.account, c.layout, 7, QDateTime(QDate(2025, 3, 5), QTime(14, 32, 10)), twoTitles()};
        const QStringList lines = recordsOf(slip::writeRemittance(r));
        const int width = c.layout == slip::Layout::Cnab400 ? 400 : 240;
        for (const QString& line : lines) {
            EXPECT_EQ(line.size(), width);
            // Only printable ASCII may remain although the names and addresses hold accents: the
            // writer has to fold them without changing the record's width.
            for (const QChar ch : line)
                ASSERT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7F) << line.toStdString();
        }
        if (c.layout == slip::Layout::Cnab400) {
            // Header, one detail per title, trailer. A wrong count ends the test here, before the
            // lines are indexed.
            ASSERT_EQ(lines.size(), 4);
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("01REMESSA01COBRANCA")));
            EXPECT_EQ(lines[0].mid(76, 3), slip::bankInfo(c.account.bank).code);
            EXPECT_EQ(lines[0].mid(94, 6), QStringLiteral("050325"));
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(lines[i].mid(394, 6), QString::number(i + 1).rightJustified(6, u'0'));
            EXPECT_EQ(lines[1].mid(c.ourNumberStart - 1, int(strlen(c.firstOurNumber))),
                      QString::fromLatin1(c.firstOurNumber));
            EXPECT_EQ(lines[1].mid(108, 2), QStringLiteral("01")); // registration
            EXPECT_EQ(lines[1].mid(110, 10), QStringLiteral("123/10    "));
            EXPECT_EQ(lines[1].mid(120, 6), QStringLiteral("100325"));
            EXPECT_EQ(lines[1].mid(126, 13), QStringLiteral("0000000015075"));
            EXPECT_EQ(lines[1].mid(160, 13), QStringLiteral("0000000000005")); // interest a day
            EXPECT_EQ(lines[2].mid(126, 13), QStringLiteral("0009999999999"));
            EXPECT_EQ(lines[2].mid(110, 10), QStringLiteral("123/20    "));
            EXPECT_TRUE(lines[2].mid(234, 40).startsWith(QStringLiteral("00012-MARIA JOSE DE ASSUNCAO")));
            EXPECT_TRUE(lines[3].startsWith(u'9'));
        } else {
            ASSERT_EQ(lines.size(), 10); // file and lot headers, P Q R twice, lot and file trailers
            EXPECT_EQ(lines[0].mid(7, 1), QStringLiteral("0"));
            EXPECT_EQ(lines[0].mid(142, 1), QStringLiteral("1"));
            EXPECT_EQ(lines[0].mid(143, 8), QStringLiteral("05032025"));
            EXPECT_EQ(lines[0].mid(157, 6), QStringLiteral("000007"));
            EXPECT_EQ(lines[1].mid(7, 2), QStringLiteral("1R"));
            const QString segments = QStringLiteral("PQRPQR");
            for (int i = 0; i < 6; ++i) {
                const QString& line = lines[2 + i];
                EXPECT_EQ(line.left(3), slip::bankInfo(c.account.bank).code);
                EXPECT_EQ(line.mid(7, 1), QStringLiteral("3"));
                EXPECT_EQ(line.mid(8, 5), QString::number(i + 1).rightJustified(5, u'0'));
                EXPECT_EQ(line.at(13), segments.at(i));
            }
            EXPECT_EQ(lines[2].mid(c.ourNumberStart - 1, 20), QString::fromLatin1(c.firstOurNumber));
            EXPECT_EQ(lines[2].mid(77, 8), QStringLiteral("10032025"));
            EXPECT_EQ(lines[2].mid(85, 15), QStringLiteral("000000000015075"));
            EXPECT_EQ(lines[4].mid(65, 1), QStringLiteral("2")); // a fine in percent
            // 2 percent with two decimals: 2,00 is written as 200.
            EXPECT_EQ(lines[4].mid(74, 15), QStringLiteral("000000000000200"));
            EXPECT_EQ(lines[8].mid(7, 1), QStringLiteral("5"));
            // The lot counts its own header and trailer: 1 + 6 segments + 1 = 8. The file trailer
            // below adds the two file records and gives 10.
            EXPECT_EQ(lines[8].mid(17, 6), QStringLiteral("000008"));
            EXPECT_EQ(lines[8].mid(23, 6), QStringLiteral("000002"));
            EXPECT_EQ(lines[8].mid(29, 17), QStringLiteral("00000010000015074"));
            EXPECT_EQ(lines[9].mid(7, 1), QStringLiteral("9"));
            EXPECT_EQ(lines[9].mid(23, 6), QStringLiteral("000010"));
        }
    }
}

// Besides the sequence number, this trailer holds the record count with header and trailer
// included (2 + 2 = 4) and the total of the titles in cents.
TEST(SlipRemittance, SantanderTrailerCountsTheRecordsAndTheTotal)
{
    slip::Remittance r{santander(), slip::Layout::Cnab400, 1, QDateTime(QDate(2025, 3, 5), QTime(9, 0)), twoTitles()};
    const QStringList lines = recordsOf(slip::writeRemittance(r));
    EXPECT_EQ(lines[3].mid(1, 6), QStringLiteral("000004"));
    EXPECT_EQ(lines[3].mid(7, 13), QStringLiteral("0010000015074"));
}

// The refusal must come as slip::Error. HSBC is refused for its wallet, not its layout: with CSB
// the same CNAB 400 file is written.
TEST(SlipRemittance, ALayoutTheBankHasNotOrAWalletWithoutRemittanceIsRefused)
{
    for (const auto& [account, layout] :
         {std::pair{bradesco(), slip::Layout::Cnab240}, std::pair{caixa(), slip::Layout::Cnab400},
          std::pair{hsbc(QStringLiteral("CNR")), slip::Layout::Cnab400}}) {
        slip::Remittance r{account, layout, 1, QDateTime::currentDateTime(), twoTitles()};
        EXPECT_THROW(slip::writeRemittance(r), slip::Error) << slip::bankInfo(account.bank).name.toStdString();
    }
}

TEST(SlipRemittance, FileNameOfBankDayAndTime)
{
    EXPECT_EQ(slip::remittanceFileName(slip::Bank::Bradesco, QDateTime(QDate(2025, 3, 5), QTime(14, 32, 10))),
              QStringLiteral("Remessa237_05032025_143210.REM"));
}

// Counts how many fields claim each position of a record. Zero is a gap and two an overlap, where
// one field would write over another; both would otherwise show only as a wrong record for some
// bank.
TEST(SlipLayouts, EveryRemittanceRecordFillsEachPositionOnce)
{
    std::vector<std::pair<std::string, slip::cnab::Spec>> specs;
    for (const FileCase& c : fileCases())
        if (c.layout == slip::Layout::Cnab400) {
            const auto layout = slip::cnab::bankFiles(c.account.bank).cnab400(c.account);
            ASSERT_TRUE(layout);
            specs.push_back({std::string(c.name) + " header", layout->header});
            specs.push_back({std::string(c.name) + " detail", layout->detail});
            specs.push_back({std::string(c.name) + " trailer", layout->trailer});
        }
    const slip::cnab::Cnab240Layout& c240 = slip::cnab::cnab240();
    for (const auto& [name, spec] :
         {std::pair{"file header", c240.fileHeader}, std::pair{"lot header", c240.lotHeader},
          std::pair{"P", c240.segmentP}, std::pair{"Q", c240.segmentQ}, std::pair{"R", c240.segmentR},
          std::pair{"lot trailer", c240.lotTrailer}, std::pair{"file trailer", c240.fileTrailer}})
        specs.push_back({std::string("240 ") + name, spec});
    for (const auto& [name, spec] : specs) {
        SCOPED_TRACE(name);
        const int width = name.find("240") == 0 ? 240 : 400;
        std::vector<int> uses(size_t(width) + 1, 0);
        for (const slip::cnab::Field& f : spec)
            for (int p = f.start; p < f.start + f.length; ++p)
                ++uses[size_t(std::min(p, width))];
        for (int p = 1; p <= width; ++p)
            EXPECT_EQ(uses[size_t(p)], 1) << "position " << p;
        EXPECT_EQ(spec.back().start + spec.back().length - 1, width);
    }
}

namespace {

// A settled title and a rejected one, with amounts in cents. The settled one balances: 15075 + 150
// interest - 25 discount = 15200 received. The rejected one is given neither an occurrence date
// nor a received amount, and the reader must accept that.
std::vector<ReturnedTitle> paidAndRefused()
{
    ReturnedTitle paid;
    paid.ourNumber = QStringLiteral("42");
    paid.payer = QStringLiteral("00007-JOAO DA SILVA");
    paid.occurred = QDate(2025, 3, 11);
    paid.document = QStringLiteral("123/1");
    paid.due = QDate(2025, 3, 10);
    paid.value = 15075;
    paid.interest = 150;
    paid.discount = 25;
    paid.received = 15200;
    ReturnedTitle refused;
    refused.ourNumber = QStringLiteral("43");
    refused.payer = QStringLiteral("00012-MARIA");
    refused.occurrence = QStringLiteral("03");
    refused.document = QStringLiteral("123/2");
    refused.value = 5000;
    return {paid, refused};
}

// One return file to build and read back. `c240` picks the builder; `checkDigit` is empty where
// the case hands it no separate digit, as with the seven-digit agreement, whose number has none.
struct ReturnCase {
    const char* name;
    slip::Beneficiary account;
    bool c240;
    QString ourNumber; // what the bank writes for sequence 42 (and 43 after it)
    QString checkDigit;
};

// The order matters: other tests take entry 3 as the Bradesco CNAB 400 file and read it with the
// bradesco() account.
std::vector<ReturnCase> returnCases()
{
    return {
        {"Banco do Brasil 400, convênio 7", bancoDoBrasil(), false, QStringLiteral("12345670000000042"), {}},
        {"Banco do Brasil 400, convênio 6", bancoDoBrasil(QStringLiteral("123456"), QStringLiteral("18")), false,
         QStringLiteral("12345600042"), QStringLiteral("4")},
        {"Banco do Brasil 240", bancoDoBrasil(), true, QStringLiteral("12345670000000042"), {}},
        {"Bradesco 400", bradesco(), false, QStringLiteral("42"), QStringLiteral("9")},
        {"Itaú 400", itau(), false, QStringLiteral("42"), {}},
        {"Itaú 240", itau(), true, QStringLiteral("42"), QStringLiteral("4")},
        {"HSBC 400", hsbc(), false, QStringLiteral("42"), QStringLiteral("6")},
        {"Caixa 240", caixa(), true, QStringLiteral("14000000000000042"), {}},
        {"Santander 400", santander(), false, QStringLiteral("42"), QStringLiteral("6")},
    };
}

QByteArray returnFile(const ReturnCase& c)
{
    std::vector<ReturnedTitle> titles = paidAndRefused();
    titles[0].ourNumber = c.ourNumber;
    titles[0].checkDigit = c.checkDigit;
    // The next number comes from arithmetic: 12345600042 gives 12345600043. This holds because no
    // case starts with a zero, which the conversion would drop, and the longest has 17 digits,
    // which fit in 64 bits.
    titles[1].ourNumber = QString::number(c.ourNumber.toLongLong() + 1);
    return c.c240 ? cnab240Return(c.account, titles) : cnab400Return(c.account, titles);
}

} // namespace

// The builder takes cents and the reader gives Currency, so 15075 comes back as raw 1507500. The
// test supplies no description of the occurrence: the reader has to find it from the codes 06 and
// 03.
TEST(SlipReturn, EveryBankAndLayoutIsReadBack)
{
    for (const ReturnCase& c : returnCases()) {
        SCOPED_TRACE(c.name);
        std::vector<slip::ReturnTitle> titles;
        try {
            titles = slip::readReturn(c.account, returnFile(c));
        } catch (const slip::ReturnRefused& e) {
            FAIL() << e.text().toStdString();
        }
        ASSERT_EQ(titles.size(), 2u);
        const slip::ReturnTitle& paid = titles[0];
        EXPECT_EQ(paid.nossoNumero, c.ourNumber);
        EXPECT_EQ(paid.sacado, QStringLiteral("00007-JOAO DA SILVA"));
        EXPECT_EQ(paid.documento, QStringLiteral("123/1"));
        EXPECT_EQ(paid.valor, base::Currency::fromRaw(1507500));
        EXPECT_EQ(paid.vencimento, QDate(2025, 3, 10));
        EXPECT_EQ(paid.moraJuros, base::Currency::fromRaw(15000));
        EXPECT_EQ(paid.desconto, base::Currency::fromRaw(2500));
        EXPECT_EQ(paid.recebido, base::Currency::fromRaw(1520000));
        EXPECT_EQ(paid.dataOcorrencia, QDate(2025, 3, 11));
        EXPECT_EQ(paid.ocorrencia, QStringLiteral("06"));
        EXPECT_EQ(paid.descricaoOcorrencia, QStringLiteral("Liquidação Normal"));
        const slip::ReturnTitle& refused = titles[1];
        EXPECT_EQ(refused.nossoNumero, QString::number(c.ourNumber.toLongLong() + 1));
        EXPECT_TRUE(refused.recebido.isZero());
        EXPECT_FALSE(refused.dataOcorrencia.isValid());
        EXPECT_EQ(refused.descricaoOcorrencia, QStringLiteral("Entrada Rejeitada"));
    }
}

// Settling a payment without its date would write the amount and leave the
// instalment open, to be settled again by the next reading.
TEST(SlipReturn, AnAmountReceivedWithoutItsPaymentDateIsRefused)
{
    for (const ReturnCase& c : returnCases()) {
        SCOPED_TRACE(c.name);
        std::vector<ReturnedTitle> titles = paidAndRefused();
        titles[0].ourNumber = c.ourNumber;
        titles[0].checkDigit = c.checkDigit;
        // Only the paid title loses its date. The rejected one has none either, yet exactly one
        // problem is expected, because the date is required only where an amount was received.
        titles[0].occurred = QDate();
        titles[1].ourNumber = QString::number(c.ourNumber.toLongLong() + 1);
        const QByteArray bytes = c.c240 ? cnab240Return(c.account, titles) : cnab400Return(c.account, titles);
        try {
            slip::readReturn(c.account, bytes);
            ADD_FAILURE() << "a payment without its date was read";
        } catch (const slip::ReturnRefused& e) {
            ASSERT_EQ(e.problems().size(), 1) << e.text().toStdString();
            EXPECT_TRUE(e.problems()[0].contains(QStringLiteral("data do pagamento"))) << e.text().toStdString();
        }
    }
}

// Bradesco ends its files with the end-of-file character (hex 1A).
TEST(SlipReturn, AnEndOfFileCharacterAfterTheLastRecordIsNoRecord)
{
    for (const ReturnCase& c : returnCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = returnFile(c);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // The character may stand after the last line break, in its place, or on a line of its
        // own; each form must still give two titles.
        for (const QByteArray& file : {bytes + '\x1a', bytes.chopped(2) + '\x1a', bytes + "\x1a\r\n"}) {
            try {
                EXPECT_EQ(slip::readReturn(c.account, file).size(), 2u);
            } catch (const slip::ReturnRefused& e) {
                ADD_FAILURE() << e.text().toStdString();
            }
        }
    }
    // Anywhere else it is still a damaged record.
    QByteArray inside = returnFile(returnCases()[3]);
    // 400 characters and the CR LF skip the header, so the character lands at the eleventh
    // position of the first detail, which also grows to 401 characters.
    inside.insert(400 + 2 + 10, '\x1a');
    EXPECT_THROW(slip::readReturn(bradesco(), inside), slip::ReturnRefused);
}

// A wrong bank, a wrong layout, a file without records and one a byte over the size limit all end
// in ReturnRefused, so a caller has one type to catch.
TEST(SlipReturn, AFileOfAnotherBankOrLayoutIsRefused)
{
    const QByteArray bradescoFile = returnFile(returnCases()[3]);
    EXPECT_THROW(slip::readReturn(itau(), bradescoFile), slip::ReturnRefused);
    EXPECT_THROW(slip::readReturn(caixa(), bradescoFile), slip::ReturnRefused); // Caixa has no CNAB 400
    EXPECT_THROW(slip::readReturn(bradesco(), cnab240Return(bradesco(), paidAndRefused())), slip::ReturnRefused);
    EXPECT_THROW(slip::readReturn(bradesco(), QByteArray()), slip::ReturnRefused);
    EXPECT_THROW(slip::readReturn(bradesco(), QByteArray("\r\n\r\n")), slip::ReturnRefused);
    EXPECT_THROW(slip::readReturn(bradesco(), QByteArray(slip::kMaxReturnFileSize + 1, '0')), slip::ReturnRefused);
}

// Each replacement keeps the record's width, so it causes just the problem meant. After the
// insertion there are five lines: header, detail with the bad value, detail with the bad date and
// sequence, its 399-character copy, and the trailer.
TEST(SlipReturn, AMalformedFileIsReportedLineByLine)
{
    QStringList lines = QString::fromLatin1(returnFile(returnCases()[3])).split(QStringLiteral("\r\n"));
    lines.removeLast();
    ASSERT_EQ(lines.size(), 4);
    lines[1].replace(152, 3, QStringLiteral("1X3")); // value with a letter
    lines[2].replace(146, 6, QStringLiteral("310225")); // 31/02 is no date
    lines[2].replace(394, 6, QStringLiteral("000009")); // out of sequence
    lines.insert(3, lines[2].left(399)); // a record cut short
    try {
        slip::readReturn(bradesco(), lines.join(QStringLiteral("\r\n")).toLatin1());
        FAIL() << "a damaged file was read";
    } catch (const slip::ReturnRefused& e) {
        const QStringList& p = e.problems();
        ASSERT_EQ(p.size(), 5) << p.join(u'\n').toStdString();
        EXPECT_TRUE(p[0].startsWith(QStringLiteral("Linha 4: tem 399 caracteres")));
        EXPECT_TRUE(p[1].startsWith(QStringLiteral("Linha 2: o campo VALOR (\"1X30000015075\")")));
        EXPECT_TRUE(p[2].startsWith(QStringLiteral("Linha 3: o número sequencial do registro é 000009")));
        EXPECT_TRUE(p[3].startsWith(QStringLiteral("Linha 3: a data 310225")));
        EXPECT_TRUE(p[4].startsWith(QStringLiteral("Linha 5: o número sequencial do registro é 000004")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("Linha 3: a data 310225")));
    }
}

TEST(SlipReturn, AThousandMutatedFilesAreRefusedOrReadWithoutACrash)
{
    // The C++ standard fixes this generator's output, so the seed gives the same random numbers on
    // each run and a failure can be reproduced. Taking remainders instead of a standard
    // distribution keeps that true across libraries.
    std::mt19937 random(20250222);
    const std::vector<ReturnCase> cases = returnCases();
    int read = 0;
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        const ReturnCase& c = cases[size_t(i) % cases.size()];
        QByteArray bytes = returnFile(c);
        const int mutations = 1 + int(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = qsizetype(random() % quint32(std::max<qsizetype>(1, bytes.size())));
            switch (random() % 6) {
            case 0:
                bytes[at] = char(random() % 256);
                break;
            // A digit in place of another leaves the record well formed, so such a file may be
            // read with other values. That is why the check below asks only that no received
            // amount is negative.
            case 1:
                bytes[at] = char('0' + random() % 10);
                break;
            case 2:
                bytes.remove(at, qsizetype(random() % 500));
                break;
            case 3:
                bytes.insert(at, random() % 2 ? "\n" : "\r\n");
                break;
            case 4:
                bytes.insert(at, bytes.mid(at, qsizetype(random() % 600)));
                break;
            default:
                bytes.truncate(at);
                break;
            }
        }
        try {
            for (const slip::ReturnTitle& t : slip::readReturn(c.account, bytes))
                EXPECT_GE(t.recebido.raw(), 0);
            ++read;
        } catch (const slip::ReturnRefused& e) {
            EXPECT_FALSE(e.text().isEmpty());
            ++refused;
        }
    }
    EXPECT_EQ(read + refused, 1000);
    // Keeps the test meaningful: if the mutations seldom did real damage, or the reader let most
    // of it through, this count would stay low.
    EXPECT_GT(refused, 500);
}
