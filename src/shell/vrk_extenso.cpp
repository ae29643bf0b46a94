/*
 * Spells an amount of money in Portuguese capitals. valorPorExtenso() rounds to whole cents,
 * splits them into millions, thousands, units and cents, and has grupo() word each part before
 * joining them with "E" and the currency name. TVrkExtenso keeps the amount and both currency
 * words and recomputes Extenso whenever one is set.
 */
#include "shell/vrk_extenso.h"

#include <array>
#include <cmath>

namespace {

// Each word carries its own trailing blank so the pieces can simply be appended; index 0 is empty
// because a zero digit is not spoken.
constexpr std::array<const char*, 10> kUnidades = {"",       "UM ",   "DOIS ", "TRES ", "QUATRO ",
                                                   "CINCO ", "SEIS ", "SETE ", "OITO ", "NOVE "};
constexpr std::array<const char*, 10> kDezenas = {"",           "DEZ ",      "VINTE ",   "TRINTA ",  "QUARENTA ",
                                                  "CINQUENTA ", "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
constexpr std::array<const char*, 10> kDezADezenove = {"DEZ ",    "ONZE ",      "DOZE ",     "TREZE ",   "QUATORZE ",
                                                       "QUINZE ", "DEZESSEIS ", "DEZESETE ", "DEZOITO ", "DEZENOVE "};
constexpr std::array<const char*, 10> kCentenas = {"",
                                                   "CENTO ",
                                                   "DUZENTOS ",
                                                   "TREZENTOS ",
                                                   "QUATROCENTOS ",
                                                   "QUINHENTOS ",
                                                   "SEISCENTOS ",
                                                   "SETECENTOS ",
                                                   "OITOCENTOS ",
                                                   "NOVECENTOS "};

QString word(const char* text)
{
    return QString::fromLatin1(text);
}

// One group of three digits (1..999), each word followed by a blank.
QString grupo(int n)
{
    const int h = n / 100;
    const int du = n % 100;
    const int d = du / 10;
    const int u = n % 10;
    // 10 to 19 are single words, so the tens and units branches are both skipped: 115 gives "CENTO
    // E QUINZE ".
    const bool dezenove = du >= 10 && du <= 19;
    QString text;
    // Exactly 100 is "CEM "; 101 is "CENTO E UM ".
    if (h != 0)
        text += h == 1 && du == 0 ? QStringLiteral("CEM ") : word(kCentenas[size_t(h)]);
    if (dezenove)
        text += (h != 0 ? QStringLiteral("E ") : QString()) + word(kDezADezenove[size_t(du - 10)]);
    if (d >= 2)
        text += (h != 0 ? QStringLiteral("E ") : QString()) + word(kDezenas[size_t(d)]);
    if (u != 0 && !dezenove)
        text += (h != 0 || d != 0 ? QStringLiteral("E ") : QString()) + word(kUnidades[size_t(u)]);
    return text;
}

} // namespace

namespace shell {

QString valorPorExtenso(double valor, const QString& moedaSingular, const QString& moedaPlural)
{
    // Written as a negation so that NaN is refused along with negative amounts.
    if (!(valor >= 0) || valor >= 1e9)
        return {};
    // Whole cents, rounded as the amount is shown.
    const long long cents = std::llround(valor * 100);
    // Rounding can still reach the limit: 999999999.996 passes the first test but becomes
    // 100000000000 cents, whose millions would no longer fit a three-digit group.
    if (cents >= 100000000000LL)
        return {};
    const long long inteiro = cents / 100;
    const int m = int(inteiro / 1000000);
    const int t = int(inteiro / 1000 % 1000);
    const int u = int(inteiro % 1000);
    const int c = int(cents % 100);

    QString text;
    if (m != 0) {
        text += grupo(m) + (m == 1 ? QStringLiteral("MILHAO ") : QStringLiteral("MILHOES "));
        // "E" follows the millions when the rest is short or round: 1,200,000 gives "UM MILHAO E
        // DUZENTOS MIL ", while 1,250,000 has no "E" after "MILHAO".
        if (!(t == 0 && u == 0) && (t <= 100 || (t % 100 == 0 && u == 0)))
            text += QStringLiteral("E ");
    }
    if (t != 0)
        text += grupo(t) + QStringLiteral("MIL ");
    if (t != 0 && u != 0)
        text += QStringLiteral("E ");
    if (u != 0) {
        // Singular covers 1.00 to 1.99, as cents do not make the unit plural; 1,001 has 100100
        // cents and takes the plural.
        text += grupo(u) + (cents < 200 ? moedaSingular : moedaPlural);
    } else if (m != 0 && t == 0) {
        // Whole millions need "DE" before the currency: "UM MILHAO DE " and the plural word.
        text += QStringLiteral("DE ") + moedaPlural;
    } else if (m != 0 || t != 0) {
        text += moedaPlural;
    }
    if (c != 0) {
        // The leading blank separates the currency word, which is expected without one of its own.
        // Below one unit there is nothing to join, so 0.50 is just "CINQUENTA CENTAVOS".
        if (inteiro > 0)
            text += QStringLiteral(" E ");
        text += grupo(c) + (c == 1 ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS"));
    }
    if (text.startsWith(QLatin1String("E ")))
        text.remove(0, 2);
    return text;
}

} // namespace shell

void TVrkExtenso::SetValor(double valor)
{
    valor_ = valor;
    rebuild();
}

void TVrkExtenso::SetMoedaSingular(const QString& word)
{
    singular_ = word;
    rebuild();
}

void TVrkExtenso::SetMoedaPlural(const QString& word)
{
    plural_ = word;
    rebuild();
}

// Run by each setter, so the setters may be called in any order. Zero or a refused amount leaves
// Extenso empty.
void TVrkExtenso::rebuild()
{
    Extenso = shell::valorPorExtenso(valor_, singular_, plural_);
}
