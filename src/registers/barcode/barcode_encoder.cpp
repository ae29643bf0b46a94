/*
 * Turns a text and a symbology into a Symbol: black and white modules, a parallel string marking
 * guard bars, and the legend pieces to print. encode() picks one builder per symbology, which
 * reduces the text to what it can encode, adds the framing patterns and any check value, and looks
 * up each pattern in the tables. Modules and guards grow only through appendWidths and
 * appendModules, which keeps both strings the same length.
 */
#include "registers/barcode/barcode_encoder.h"

#include "registers/barcode/barcode_tables.h"
#include "registers/barcode/digito_ean13.h"

namespace barcode {
namespace {

namespace t = tables;

// Appends bar/space widths, starting with a bar.
void appendWidths(Symbol& s, std::string_view widths, bool guard = false)
{
    // Colour restarts at black on each call, which fits Code 128 because its six-element patterns
    // end on a space. The stop widths 2331112 become 1100011101011.
    bool black = true;
    for (char w : widths) {
        s.modules.append(std::size_t(w - '0'), black ? '1' : '0');
        s.guards.append(std::size_t(w - '0'), guard ? '1' : '0');
        black = !black;
    }
}

void appendModules(Symbol& s, std::string_view modules, bool guard = false)
{
    s.modules.append(modules);
    s.guards.append(modules.size(), guard ? '1' : '0');
}

// Only ASCII digits pass, so the narrowing to char loses nothing and later table lookups by digit
// stay within 0 to 9.
std::string digitsOf(const QString& texto)
{
    std::string digits;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digits.push_back(char(c.unicode()));
    return digits;
}

// First `count` digits, or padded on the left with zeros to `count`.
std::string fixedDigits(const QString& texto, std::size_t count)
{
    std::string digits = digitsOf(texto);
    if (digits.size() >= count)
        return digits.substr(0, count);
    // With count 7, "123" becomes "0000123", and a text without digits becomes seven zeros.
    return std::string(count - digits.size(), '0') + digits;
}

QString latin(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

Symbol code128(int start, const std::vector<int>& data, const QString& legend)
{
    Symbol s;
    s.values.push_back(start);
    int sum = start;
    for (std::size_t i = 0; i < data.size(); ++i) {
        s.values.push_back(data[i]);
        // Each value is weighted by its 1-based position, while the start counts once: "123" in
        // set C gives 105 + 12*1 + 100*2 + 19*3 = 374, and 374 % 103 = 65.
        sum += data[i] * int(i + 1);
    }
    s.check = sum % 103;
    s.values.push_back(s.check);
    for (int v : s.values)
        appendWidths(s, t::kCode128Widths[std::size_t(v)]);
    appendWidths(s, t::kCode128StopWidths);
    s.legend.push_back({LegendAnchor::LegendaPos, 0, 0, legend});
    return s;
}

// Set A shares the set B table up to '_'; the characters after it would scan as
// control characters under start A, so A drops them like any other unencodable one.
Symbol code128AB(const QString& texto, bool setA)
{
    // Values are offsets from the space, so 'A' is 65 - 32 = 33. Dropped characters still show in
    // the legend, which gets the whole text.
    std::vector<int> data;
    const char16_t last = setA ? u'_' : u'~';
    for (QChar c : texto)
        if (c >= u' ' && c <= last)
            data.push_back(c.unicode() - u' ');
    return code128(setA ? t::kCode128StartA : t::kCode128StartB, data, texto);
}

// Pairs from the left; an odd last digit goes out in set B, so the scanned value
// equals the input.
Symbol code128C(const QString& texto)
{
    const std::string digits = digitsOf(texto);
    std::vector<int> data;
    std::size_t i = 0;
    for (; i + 1 < digits.size(); i += 2)
        data.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
    // A set C value stands for two digits, so the last one needs the switch; in set B '3' is 51 -
    // 32 = 19.
    if (i < digits.size()) {
        data.push_back(t::kCode128CodeB);
        data.push_back(digits[i] - ' ');
    }
    return code128(t::kCode128StartC, data, latin(digits));
}

void appendCode39(Symbol& s, std::size_t index)
{
    const std::uint16_t elements = t::kCode39Elements[index];
    appendModules(s, "0");
    bool black = true;
    // Bits alternate bar and space, starting and ending on a bar, so the white module added at
    // either side keeps neighbouring characters apart.
    for (int bit = 8; bit >= 0; --bit) {
        const std::size_t width = (elements >> bit) & 1 ? 3 : 1;
        appendModules(s, std::string(width, black ? '1' : '0'));
        black = !black;
    }
    appendModules(s, "0");
}

Symbol code39(const QString& texto)
{
    Symbol s;
    const std::size_t star = t::kCode39Chars.find('*');
    appendCode39(s, star);
    for (QChar c : texto) {
        // Without this test U+0141 would narrow to 0x41 and be drawn as 'A'.
        if (c.unicode() > 0x7f)
            continue;
        const std::size_t index = t::kCode39Chars.find(char(c.unicode()));
        if (index != std::string_view::npos)
            appendCode39(s, index);
    }
    appendCode39(s, star);
    s.legend.push_back({LegendAnchor::LegendaPos, 0, 0, texto});
    return s;
}

// "101", left digits, "01010", right digits in set C, "101".
void appendEanBody(Symbol& s, std::string_view left, std::string_view leftSets, std::string_view right)
{
    appendModules(s, "101", true);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const auto& set = leftSets[i] == 'A' ? t::kEanSetA : t::kEanSetB;
        appendModules(s, set[std::size_t(left[i] - '0')]);
    }
    appendModules(s, "01010", true);
    for (char d : right)
        appendModules(s, t::kEanSetC[std::size_t(d - '0')]);
    appendModules(s, "101", true);
}

// The first `count` digits of the text and their check digit, which the
// symbol keeps too.
std::string withEanCheck(Symbol& s, const QString& texto, std::size_t count)
{
    std::string digits = fixedDigits(texto, count);
    s.check = eanCheckDigit(digits);
    digits.push_back(char('0' + s.check));
    return digits;
}

Symbol ean13(const QString& texto)
{
    Symbol s;
    const std::string digits = withEanCheck(s, texto, 12);
    const std::string_view d = digits;
    // The first digit has no bars of its own; it selects the sets of the next six. 789001000001
    // gets check digit 4, so 7 picks the parity, 890010 goes left and 000014 right.
    appendEanBody(s, d.substr(1, 6), t::kEan13Parity[std::size_t(d[0] - '0')], d.substr(7, 6));
    s.legend = {{LegendAnchor::LegendaPos, 0, 0, latin(d.substr(0, 1))},
                {LegendAnchor::Module, 3, 3, latin(d.substr(1, 6))},
                {LegendAnchor::Module, 50, 2, latin(d.substr(7, 6))}};
    return s;
}

Symbol ean8(const QString& texto)
{
    Symbol s;
    const std::string digits = withEanCheck(s, texto, 7);
    const std::string_view d = digits;
    appendEanBody(s, d.substr(0, 4), "AAAA", d.substr(4, 4));
    // The right digits begin after 3 + 4 * 7 + 5 = 36 modules, hence the second anchor.
    s.legend = {{LegendAnchor::Module, 3, 3, latin(d.substr(0, 4))},
                {LegendAnchor::Module, 36, 2, latin(d.substr(4, 4))}};
    return s;
}

Symbol upcA(const QString& texto)
{
    Symbol s;
    const std::string digits = withEanCheck(s, texto, 11);
    const std::string_view d = digits;
    appendEanBody(s, d.substr(0, 6), "AAAAAA", d.substr(6, 6));
    // The first digit and the check digit have bars like the rest, but their text is placed apart
    // from the two groups of five.
    s.legend = {{LegendAnchor::LegendaPos, 0, 0, latin(d.substr(0, 1))},
                {LegendAnchor::Module, 3, 3, latin(d.substr(1, 5))},
                {LegendAnchor::Module, 50, 2, latin(d.substr(6, 5))},
                {LegendAnchor::AfterSymbol, 0, 1, latin(d.substr(11, 1))}};
    return s;
}

Symbol interleaved2of5(const QString& texto)
{
    const std::string given = digitsOf(texto);
    // Digits are drawn in pairs, so an odd count gets a leading zero: "123" goes out as 01 and 23,
    // while the legend keeps 123.
    const std::string digits = given.size() % 2 ? "0" + given : given;
    Symbol s;
    appendModules(s, "1010");
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const auto bars = t::kInterleavedElements[std::size_t(digits[i] - '0')];
        const auto spaces = t::kInterleavedElements[std::size_t(digits[i + 1] - '0')];
        // The first digit of the pair sets the five bars and the second the five spaces between
        // them.
        for (std::size_t j = 0; j < 5; ++j) {
            appendModules(s, std::string(bars[j] == 'w' ? 3 : 1, '1'));
            appendModules(s, std::string(spaces[j] == 'w' ? 3 : 1, '0'));
        }
    }
    appendModules(s, "11101");
    s.legend.push_back({LegendAnchor::Interleaved, 0, 0, latin(given)});
    return s;
}

} // namespace

Symbol encode(TBarCodeTipo tipo, const QString& texto)
{
    switch (tipo) {
    case btCode128A:
        return code128AB(texto, true);
    case btCode128B:
        return code128AB(texto, false);
    case btCode128C:
        return code128C(texto);
    case btCode39:
        return code39(texto);
    case btCodeEAN13:
        return ean13(texto);
    case btCode2e5I:
        return interleaved2of5(texto);
    case btCodeEAN8:
        return ean8(texto);
    case btCodeUPCA:
        return upcA(texto);
    }
    // Reached only when tipo holds a number outside the enumerators; the text is then drawn as
    // Code 128 A.
    return code128AB(texto, true);
}

} // namespace barcode
