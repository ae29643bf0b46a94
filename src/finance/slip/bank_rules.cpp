/*
 * Works out, bank by bank, the slip's own number with its check digit, the free field and the
 * printed beneficiary code. The public functions find the bank's row in banks() and call the
 * functions stored in it, so a bank is added by writing those functions and a row. ourNumber has
 * to run before freeField, which reuses its digits and must get the same account and due date.
 * Every free field adds up to 25 characters when its parts have their set lengths. A sequence that
 * is malformed or too long raises Error.
 */
#include "finance/slip/bank_rules.h"

#include "finance/slip/check_digits.h"
#include "finance/slip/slip_error.h"

namespace slip {

// "00120" gives "120", and a text of zeros only gives an empty string.
QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

// Lets numbers be compared whatever their padding: "0000123" and "123" share the key "123".
QString OurNumber::key() const
{
    return withoutLeadingZeros(digits);
}

namespace {

QString agencia(const Beneficiary& b)
{
    return zeroFilled(b.agencia, 4, QStringLiteral("A agência"));
}

QString conta(const Beneficiary& b, int length)
{
    return zeroFilled(b.conta, length, QStringLiteral("A conta"));
}

// Pads on the left, so 123 with length 8 becomes 00000123. A longer number throws instead of being
// cut, since a cut one could equal the number of another slip.
QString sequence(qint64 value, int length)
{
    const QString text = QString::number(value);
    if (text.size() > length)
        throw Error(
            QStringLiteral("O nosso número %1 passou de %2 dígitos, o máximo deste banco.").arg(text).arg(length));
    return text.rightJustified(length, u'0');
}

// An empty digit also drops the dash, so an agency without a digit prints as the bare number.
QString withDigit(const QString& text, const QString& digit)
{
    return digit.isEmpty() ? text : text + u'-' + digit;
}

QString agencyWithDigit(const Beneficiary& b)
{
    return withDigit(agencia(b), b.agenciaDigito.trimmed());
}

// 11 less the remainder of the weighted sum; remainders 0 and 1 give 0.
QString digitElevenLess(const QString& digits, int maxWeight = 9)
{
    const int remainder = modulo11Remainder(digits, maxWeight);
    // A remainder of 4 gives 7. Remainders 0 and 1 would give 11 and 10, which do not fit in one
    // digit.
    return QString::number(remainder <= 1 ? 0 : 11 - remainder);
}

// --- Banco do Brasil --------------------------------------------------------
// Agreements of 4 and 6 digits: the agreement and the sequence make 11 digits
// with a modulo-11 digit (10 is "X"); 7 digits: 17 digits without a digit.

QString convenio(const Beneficiary& b)
{
    // The length is checked early because it decides the whole layout: how many digits the
    // sequence gets, whether there is a check digit, and which free field is used.
    const QString digits = digitsOf(b.convenio);
    if (digits.size() != 4 && digits.size() != 6 && digits.size() != 7)
        throw Error(QStringLiteral("O convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos."));
    return digits;
}

// The subtraction yields 1 to 11: remainder 4 gives 7, remainder 1 gives 10 and so X, remainder 0
// gives 11 and so 0.
QString bbDigit(const QString& digits)
{
    const int remainder = modulo11Remainder(digits);
    const int digit = 11 - remainder;
    return digit == 10 ? QStringLiteral("X") : QString::number(digit == 11 ? 0 : digit);
}

OurNumber bbOurNumber(const Beneficiary& b, qint64 value, const QDate&)
{
    const QString agreement = convenio(b);
    OurNumber n;
    // The sequence gets 7 digits after a 4-digit agreement, 5 after a 6-digit one and 10 after a
    // 7-digit one. Agreement 1234 with value 56 gives 12340000056. With 6 digits the sequence ends
    // at 99999, and the next value throws.
    n.digits = agreement + sequence(value, agreement.size() == 7 ? 10 : 11 - agreement.size());
    if (agreement.size() != 7)
        n.checkDigit = bbDigit(n.digits);
    n.printed = withDigit(n.digits, n.checkDigit);
    return n;
}

QString bbFreeField(const Beneficiary& b, const OurNumber& n, const QDate&)
{
    const QString wallet = zeroFilled(b.carteira, 2, QStringLiteral("A carteira"));
    // Seventeen digits occur only with a 7-digit agreement. That form leaves out agency and
    // account: 6 + 17 + 2 = 25. The other form is 11 + 4 + 8 + 2 = 25.
    if (n.digits.size() == 17)
        return QStringLiteral("000000") + n.digits + wallet;
    return n.digits + agencia(b) + conta(b, 8) + wallet;
}

QString bbCode(const Beneficiary& b)
{
    return agencyWithDigit(b) + QStringLiteral(" / ") + withDigit(conta(b, 8), b.contaDigito.trimmed());
}

// --- Bradesco ---------------------------------------------------------------
// The wallet (two digits) and 11 digits, modulo 11 with weights 2 to 7: a
// remainder of 1 gives "P".

QString bradescoWallet(const Beneficiary& b)
{
    // Keeps the last two digits, so "104" becomes "04" and "9" becomes "09".
    return digitsOf(b.carteira).right(2).rightJustified(2, u'0');
}

OurNumber bradescoOurNumber(const Beneficiary& b, qint64 value, const QDate&)
{
    OurNumber n;
    n.digits = sequence(value, 11);
    // The wallet takes part in the sum, so the same number can get a different digit in another
    // wallet. It is not part of n.digits, and the printed form and the free field add it
    // themselves.
    const int remainder = modulo11Remainder(bradescoWallet(b) + n.digits, 7);
    n.checkDigit = remainder == 0 ? QStringLiteral("0")
        : remainder == 1          ? QStringLiteral("P")
                                  : QString::number(11 - remainder);
    n.printed = bradescoWallet(b) + u'/' + withDigit(n.digits, n.checkDigit);
    return n;
}

QString bradescoFreeField(const Beneficiary& b, const OurNumber& n, const QDate&)
{
    // 4 + 2 + 11 + 7 + 1 = 25. The check digit of the number is not carried here.
    return agencia(b) + bradescoWallet(b) + n.digits + conta(b, 7) + u'0';
}

QString bradescoCode(const Beneficiary& b)
{
    return agencyWithDigit(b) + QStringLiteral(" / ") + withDigit(conta(b, 7), b.contaDigito.trimmed());
}

// --- Itaú -------------------------------------------------------------------
// Wallet (3), 8 digits and a modulo-10 digit over agency, account, wallet and
// number (wallet and number alone for 126, 131, 146, 150 and 168).

QString itauWallet(const Beneficiary& b)
{
    return zeroFilled(b.carteira, 3, QStringLiteral("A carteira"));
}

OurNumber itauOurNumber(const Beneficiary& b, qint64 value, const QDate&)
{
    OurNumber n;
    n.digits = sequence(value, 8);
    const QString wallet = itauWallet(b);
    // Wallet 126 sums over 3 + 8 = 11 digits, wallet 112 over 4 + 5 + 3 + 8 = 20.
    n.checkDigit = QString::number(
        modulo10(itauWalletWithoutAccount(wallet) ? wallet + n.digits : agencia(b) + conta(b, 5) + wallet + n.digits));
    n.printed = wallet + u'/' + withDigit(n.digits, n.checkDigit);
    return n;
}

QString itauFreeField(const Beneficiary& b, const OurNumber& n, const QDate&)
{
    // The digit after agency and account is calculated, not read from contaDigito, and itauCode
    // does the same, so the printed code and the free field agree. The lengths are 3 + 8 + 1 + 9 +
    // 1 + 3 = 25.
    const QString agencyAccount = agencia(b) + conta(b, 5);
    return itauWallet(b) + n.digits + n.checkDigit + agencyAccount + QString::number(modulo10(agencyAccount))
        + QStringLiteral("000");
}

QString itauCode(const Beneficiary& b)
{
    const QString agencyAccount = agencia(b) + conta(b, 5);
    return agencia(b) + QStringLiteral(" / ") + conta(b, 5) + u'-' + QString::number(modulo10(agencyAccount));
}

// --- HSBC -------------------------------------------------------------------
// CNR (not registered): 13 digits, then a digit, the kind 4 and a second digit
// over the number, the beneficiary code and the due date; the free field
// carries the due date as day of the year and the year's last digit.
// CSB (registered): 10 digits and a modulo-11 digit with weights 2 to 7.

bool hsbcCnr(const Beneficiary& b)
{
    // Any wallet other than CNR, a blank one included, follows the registered rules.
    return b.carteira.trimmed().toUpper() == QStringLiteral("CNR");
}

QString hsbcCedente(const Beneficiary& b)
{
    return zeroFilled(b.codigoCedente, 7, QStringLiteral("O código do cedente"));
}

OurNumber hsbcOurNumber(const Beneficiary& b, qint64 value, const QDate& due)
{
    OurNumber n;
    if (!hsbcCnr(b)) {
        n.digits = sequence(value, 10);
        n.checkDigit = digitElevenLess(n.digits, 7);
        n.printed = withDigit(n.digits, n.checkDigit);
        return n;
    }
    n.digits = sequence(value, 13);
    // Thirteen digits, the first check digit and the 4 make 15 digits, which fit in a qint64 for
    // the sum below.
    const QString first = n.digits + digitElevenLess(n.digits) + u'4';
    // The date enters as a plain number: 4 July 2008 is 040708 and adds 40708. Without a valid
    // date it adds nothing.
    const qint64 dueNumber = due.isValid() ? due.toString(QStringLiteral("ddMMyy")).toLongLong() : 0;
    const qint64 sum = first.toLongLong() + hsbcCedente(b).toLongLong() + dueNumber;
    // Characters 14 and 15 of first are the first digit and the 4, so checkDigit holds three
    // characters here, not one. The second digit depends on the first, which is why it is
    // calculated last.
    n.checkDigit = first.mid(13) + digitElevenLess(QString::number(sum));
    n.printed = n.digits + n.checkDigit;
    return n;
}

QString hsbcFreeField(const Beneficiary& b, const OurNumber& n, const QDate& due)
{
    // The registered form is 10 + 1 + 4 + 7 + 3 = 25 and ignores the due date.
    if (!hsbcCnr(b))
        return n.digits + n.checkDigit + agencia(b) + conta(b, 7) + QStringLiteral("001");
    // 5 February 2013 is day 36, so it becomes 0363. An invalid date gives 0000, which keeps the
    // field at 7 + 13 + 4 + 1 = 25.
    const QString julian = due.isValid()
        ? QString::number(due.dayOfYear()).rightJustified(3, u'0') + QString::number(due.year() % 10)
        : QStringLiteral("0000");
    return hsbcCedente(b) + n.digits + julian + u'2';
}

QString hsbcCode(const Beneficiary& b)
{
    return hsbcCnr(b) ? hsbcCedente(b) : agencia(b) + QStringLiteral(" / ") + conta(b, 7);
}

// --- Caixa ------------------------------------------------------------------
// 17 digits: the kind (1 registered, 2 not), 4 (issued by the beneficiary) and
// 15 of sequence; the free field spreads it around the beneficiary code.

QString caixaCedente(const Beneficiary& b)
{
    return zeroFilled(b.codigoCedente, 6, QStringLiteral("O código do beneficiário"));
}

QString caixaDigit(const QString& digits)
{
    // Remainder 2 gives 9; remainders 1 and 0 give 10 and 11, which both turn into 0.
    const int digit = 11 - modulo11Remainder(digits);
    return QString::number(digit > 9 ? 0 : digit);
}

OurNumber caixaOurNumber(const Beneficiary& b, qint64 value, const QDate&)
{
    // Only SR means not registered; any other wallet, even a blank one, counts as registered.
    const bool registered = b.carteira.trimmed().toUpper() != QStringLiteral("SR");
    OurNumber n;
    // Value 123 in a registered wallet gives 14 followed by 000000000000123, printed as
    // 14/000000000000123 and its digit.
    n.digits = QString(registered ? u'1' : u'2') + u'4' + sequence(value, 15);
    n.checkDigit = caixaDigit(n.digits);
    n.printed = n.digits.left(2) + u'/' + withDigit(n.digits.mid(2), n.checkDigit);
    return n;
}

QString caixaFreeField(const Beneficiary& b, const OurNumber& n, const QDate&)
{
    // The 15 sequence digits are split 3, 3 and 9, with the kind after the first group and the 4
    // after the second. Together with the code and its digit that makes 24 characters. The last
    // digit covers all of them, so it must be calculated once the rest is in place.
    const QString code = caixaCedente(b);
    const QString field = code + caixaDigit(code) + n.digits.mid(2, 3) + n.digits.at(0) + n.digits.mid(5, 3)
        + n.digits.at(1) + n.digits.mid(8, 9);
    return field + caixaDigit(field);
}

QString caixaCode(const Beneficiary& b)
{
    const QString code = caixaCedente(b);
    return agencia(b) + QStringLiteral(" / ") + code + u'-' + caixaDigit(code);
}

// --- Santander --------------------------------------------------------------
// 12 digits and a modulo-11 digit: remainders 0 and 1 give 0, 10 gives 1.

OurNumber santanderOurNumber(const Beneficiary&, qint64 value, const QDate&)
{
    OurNumber n;
    n.digits = sequence(value, 12);
    const int remainder = modulo11Remainder(n.digits);
    // Remainder 3 gives 8. Remainders 0 and 1 need their own case because the subtraction would
    // give 11 and 10.
    n.checkDigit = QString::number(remainder == 10 ? 1 : remainder <= 1 ? 0 : 11 - remainder);
    n.printed = withDigit(n.digits, n.checkDigit);
    return n;
}

QString santanderFreeField(const Beneficiary& b, const OurNumber& n, const QDate&)
{
    // 1 + 7 + 12 + 1 + 1 + 3 = 25, with the check digit of the number included.
    return u'9' + zeroFilled(b.codigoCedente, 7, QStringLiteral("O código do beneficiário")) + n.digits + n.checkDigit
        + u'0' + zeroFilled(b.carteira, 3, QStringLiteral("A carteira"));
}

QString santanderCode(const Beneficiary& b)
{
    return agencia(b) + QStringLiteral(" / ")
        + zeroFilled(b.codigoCedente, 7, QStringLiteral("O código do beneficiário"));
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

} // namespace

// The match is on exact text after trimming. itauOurNumber passes the wallet already filled to
// three digits.
bool itauWalletWithoutAccount(const QString& carteira)
{
    static const QStringList wallets = list({"126", "131", "146", "150", "168"});
    return wallets.contains(carteira.trimmed());
}

// Built on the first call and kept until the program ends, so references into it stay valid. The
// values in a row must follow the field order of BankInfo. The first row also serves as the
// fallback of bankInfo, so reordering the rows changes that fallback.
const std::vector<BankInfo>& banks()
{
    static const std::vector<BankInfo> table = {
        {Bank::BancoDoBrasil,
         QStringLiteral("BANCO DO BRASIL"),
         QStringLiteral("001"),
         9,
         QStringLiteral("BANCO DO BRASIL"),
         list({"11", "16", "17", "18", "31"}),
         list({"c400", "c240"}),
         {},
         bbOurNumber,
         bbFreeField,
         bbCode},
        {Bank::Bradesco, QStringLiteral("BRADESCO"), QStringLiteral("237"), 2, QStringLiteral("BRADESCO"),
         list({"104", "160", "170", "180", "310"}), list({"c400"}),
         QStringLiteral("Pagável preferencialmente em qualquer Agência Bradesco"), bradescoOurNumber, bradescoFreeField,
         bradescoCode},
        {Bank::Itau,
         QStringLiteral("ITAÚ"),
         QStringLiteral("341"),
         7,
         QStringLiteral("BANCO ITAU SA"),
         list({"112", "126", "131", "146", "150", "168"}),
         list({"c400", "c240"}),
         {},
         itauOurNumber,
         itauFreeField,
         itauCode},
        {Bank::Hsbc,
         QStringLiteral("HSBC"),
         QStringLiteral("399"),
         9,
         QStringLiteral("HSBC"),
         list({"CSB", "CNR"}),
         list({"c400"}),
         {},
         hsbcOurNumber,
         hsbcFreeField,
         hsbcCode},
        {Bank::Caixa, QStringLiteral("CAIXA ECONÔMICA FEDERAL"), QStringLiteral("104"), 0,
         QStringLiteral("CAIXA ECONOMICA FEDERAL"), list({"SR", "RG"}), list({"c240"}),
         QStringLiteral("Pagável preferencialmente nas casas lotéricas até o vencimento, após somente na Caixa"),
         caixaOurNumber, caixaFreeField, caixaCode},
        {Bank::Santander,
         QStringLiteral("SANTANDER"),
         QStringLiteral("033"),
         7,
         QStringLiteral("SANTANDER"),
         list({"101", "102", "201"}),
         list({"c400"}),
         {},
         santanderOurNumber,
         santanderFreeField,
         santanderCode},
    };
    return table;
}

// Never fails: a bank without a row gets the first one, Banco do Brasil. A new Bank value
// therefore needs its row, or its slips would follow the wrong rules.
const BankInfo& bankInfo(Bank bank)
{
    for (const BankInfo& info : banks())
        if (info.bank == bank)
            return info;
    return banks().front();
}

// Case and outer spaces do not matter, but accents do: "itaú" is found, while "ITAU" gives
// nullopt.
std::optional<Bank> bankNamed(const QString& name)
{
    const QString wanted = name.trimmed().toUpper();
    for (const BankInfo& info : banks())
        if (info.name == wanted)
            return info.bank;
    return std::nullopt;
}

// Banco do Brasil gives 001-9 and Caixa gives 104-0.
QString bankNumberWithDigit(Bank bank)
{
    const BankInfo& info = bankInfo(bank);
    return info.code + u'-' + QString::number(info.digit);
}

// "000123" gives 123. Empty text, letters, zero, negative numbers and values beyond 64 bits all
// throw, so the bank functions receive only positive numbers.
qint64 sequenceOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        throw Error(QStringLiteral("Nosso número inválido: %1").arg(text.trimmed()));
    return value;
}

// The text is the bare sequence, without wallet or check digit, as these are added by the bank's
// function. Of the banks here, only the CNR wallet of HSBC uses the due date.
OurNumber ourNumber(const Beneficiary& account, const QString& text, const QDate& due)
{
    return bankInfo(account.bank).ourNumber(account, sequenceOf(text), due);
}

// number has to come from ourNumber for this same account: the functions take its length and
// digits as given, and Banco do Brasil even picks its layout by that length.
QString freeField(const Beneficiary& account, const OurNumber& number, const QDate& due)
{
    return bankInfo(account.bank).freeField(account, number, due);
}

} // namespace slip
