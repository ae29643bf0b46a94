/*
 * Spells an amount of money in Portuguese words and keeps an attached label in step with it. Each
 * setter leaves early when nothing relevant changes; otherwise it stores the new value and calls
 * rebuild, which asks the virtual MontaExtenso for the text and pushes it to the label. The amount
 * is turned into whole cents first, then split into groups of three digits that small table-driven
 * helpers put into words. Refused amounts throw before any field is touched, so the previous text
 * stays.
 */
#include "valorpor.h"

#include <cmath>

#include <QLabel>
#include <QStringList>

#include "platform/base/format.h"

const QString TValorPorExtenso::kNegativeMessage = QStringLiteral("O valor deve ser sempre maior ou igual a 0,00");

const QString TValorPorExtenso::kTooLargeMessage =
    QStringLiteral("O valor deve ser menor que 1.000.000.000.000.000,00");

namespace {

constexpr double kLimit = 1e15;
// The same bound as kLimit, in cents: 10^15 * 100 = 10^17, which still fits a 64-bit integer.
constexpr long long kLimitCents = 100000000000000000LL;

// The amount in whole cents, rounded as "#,##0.00" shows it on the display
// (1,005 shows as 1,01; 1.005 * 100 in binary is just below 100,5).
long long centsOf(double value)
{
    // With the comma removed, the two decimals become the last two digits of the integer: 1234,56
    // reads as 123456.
    QString text = base::formatFloat(QStringLiteral("0.00"), value);
    text.remove(QLatin1Char(','));
    return text.toLongLong();
}

// Entry i holds the word for i + 1, so lookups subtract one and zero has no entry.
const char* const kUnits[] = {"UM",     "DOIS",      "TRES",      "QUATRO",  "CINCO",   "SEIS",  "SETE",
                              "OITO",   "NOVE",      "DEZ",       "ONZE",    "DOZE",    "TREZE", "CATORZE",
                              "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char* const kTens[] = {"DEZ",      "VINTE",   "TRINTA",  "QUARENTA", "CINQUENTA",
                             "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char* const kHundreds[] = {"CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS", "QUINHENTOS",
                                 "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// Takes 0 to 99. Zero gives an empty string, which lets callers append the result without a
// special case.
QString belowHundred(int n)
{
    if (n == 0)
        return {};
    if (n < 20)
        return QString::fromUtf8(kUnits[n - 1]);
    // 56 takes kTens[4], CINQUENTA, then kUnits[5], giving CINQUENTA E SEIS.
    QString text = QString::fromUtf8(kTens[n / 10 - 1]);
    if (n % 10 != 0)
        text += QStringLiteral(" E ") + QString::fromUtf8(kUnits[n % 10 - 1]);
    return text;
}

// Words of a group of up to three digits.
QString groupWords(int n)
{
    if (n < 100)
        return belowHundred(n);
    // Exactly one hundred is CEM; the table's CENTO serves 101 to 199, as in CENTO E UM.
    if (n == 100)
        return QStringLiteral("CEM");
    QString text = QString::fromUtf8(kHundreds[n / 100 - 1]);
    if (n % 100 != 0)
        text += QStringLiteral(" E ") + belowHundred(n % 100);
    return text;
}

} // namespace

TValorPorExtenso::TValorPorExtenso(QObject* owner) : QObject(owner) {}

void TValorPorExtenso::setValor(double value)
{
    if (value == valor_)
        return;
    if (value < 0)
        throw std::invalid_argument(kNegativeMessage.toStdString());
    // NaN fails every comparison, so the negated test catches it before centsOf runs. The second
    // test applies the limit to the rounded cents, the figure that gets spelled. Below the limit
    // there are fewer than 1000 thousands of billions, so no group exceeds three digits.
    if (!(value < kLimit) || centsOf(value) >= kLimitCents) // beyond the words of the lists (and NaN)
        throw std::invalid_argument(kTooLargeMessage.toStdString());
    valor_ = value;
    rebuild();
}

void TValorPorExtenso::setMoedaNoSingular(const QString& word)
{
    // Case is ignored because MontaExtenso folds the whole text to one case, so a change of case
    // alone could not alter the result.
    if (word.compare(singular_, Qt::CaseInsensitive) == 0)
        return;
    singular_ = word;
    rebuild();
}

void TValorPorExtenso::setMoedaNoPlural(const QString& word)
{
    if (word.compare(plural_, Qt::CaseInsensitive) == 0)
        return;
    plural_ = word;
    rebuild();
}

void TValorPorExtenso::setTipoDoTexto(TTipoTexto tipo)
{
    if (tipo == tipo_)
        return;
    tipo_ = tipo;
    rebuild();
}

void TValorPorExtenso::setLabelAssociado(QLabel* label)
{
    if (label == label_)
        return;
    // The new label gets the current text at once. A null label detaches, and the former label
    // keeps its last text.
    label_ = label;
    if (label_)
        label_->setText(texto_);
}

void TValorPorExtenso::rebuild()
{
    texto_ = MontaExtenso();
    if (label_)
        label_->setText(texto_);
}

QString TValorPorExtenso::MontaExtenso() const
{
    QString text;
    // The amount in whole cents, then cut into groups of three digits
    // (the same digits "#,##0.00" would show).
    const long long cents = centsOf(valor_);
    if (cents == 0) { // also an amount below half a cent, which shows as 0,00
        text = QStringLiteral("ZERO ") + plural_;
    } else {
        // For 1234,56 the cents are 123456: whole is 1234, centsGroup 56, units 234 and thousands
        // 1. The result is UM MIL E DUZENTOS E TRINTA E QUATRO REAIS, CINQUENTA E SEIS CENTAVOS.
        const long long whole = cents / 100; // the integer part as written
        const int centsGroup = static_cast<int>(cents % 100);
        const int units = static_cast<int>(whole % 1000);
        const int thousands = static_cast<int>(whole / 1000 % 1000);
        const int millions = static_cast<int>(whole / 1000000 % 1000);
        // Not reduced modulo 1000 like the lower groups, so it can reach 999999 and is split again
        // below.
        const long long billions = whole / 1000000000;

        if (billions > 0) {
            if (billions >= 1000) { // thousands of billions
                text += groupWords(static_cast<int>(billions / 1000)) + QStringLiteral(" MIL");
                if (billions % 1000 != 0)
                    text += QStringLiteral(" E ");
            }
            // With 2000 billions the remainder is 0 and groupWords adds nothing, leaving DOIS MIL
            // BILHOES.
            text += groupWords(static_cast<int>(billions % 1000))
                + (billions == 1 ? QStringLiteral(" BILHAO") : QStringLiteral(" BILHOES"));
        }
        if (millions != 0) {
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += groupWords(millions) + (millions == 1 ? QStringLiteral(" MILHAO") : QStringLiteral(" MILHOES"));
        }
        if (thousands != 0) {
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += groupWords(thousands) + QStringLiteral(" MIL");
        }
        if (units > 0) {
            if (!text.isEmpty())
                text += QStringLiteral(" E ");
            text += groupWords(units);
        }
        if (whole == 1)
            text += QLatin1Char(' ') + singular_;
        else if (whole == 1000000 || whole == 10000000 || whole == 100000000 || whole == 1000000000)
            text += QStringLiteral(" DE ") + plural_;
        else if (whole > 0)
            text += QLatin1Char(' ') + plural_;
        if (centsGroup != 0) {
            if (whole > 0)
                text += QStringLiteral(", ");
            text +=
                groupWords(centsGroup) + (centsGroup == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
            // Without a whole part the currency has not been named yet, so it follows the cents:
            // 0,01 gives UM CENTAVO DE REAL.
            if (whole == 0)
                text += QStringLiteral(" DE ") + singular_;
        }
    }
    return tipo_ == ttMaiuscula ? text.toUpper() : text.toLower();
}
