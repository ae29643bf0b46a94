/*
 * Turns numbers into pt-BR text and typed text into numbers. For a masked format the value first
 * becomes decimal digits, the mask is then split into sections and compiled (or found in a
 * per-thread cache), and the chosen section sets the rounding and lays the digits out. Rounding
 * works on decimal digits, not on the binary double, so 1.005 with two places gives "1,01". In the
 * other direction parseAmount strips currency sign, blanks and sign, splitAmount settles which
 * mark is the decimal one, and from_chars reads the result without regard to the C locale.
 */
#include "platform/base/decimal_digits.h"
#include "platform/base/format.h"
#include "platform/base/money.h"

#include <QHash>
#include <QRegularExpression>

#include <charconv>
#include <limits>
#include <memory>
#include <vector>

namespace base {
namespace {

using detail::DecimalDigits;

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandSeparator = u'.';

// Splits "positive;negative;zero" at the semicolons outside quoted text.
QStringList splitSections(const QString& mask)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        // Quotes stay in the section, since NumberMask needs them to tell literal text from
        // placeholders.
        sections.last() += c;
    }
    return sections;
}

// One section of a mask, read once and laid out for a value.
class NumberMask {
public:
    // Reads "#,##0.00" as four integer places with the first 0 at index 3, two decimals, both
    // required, and the thousands flag. A comma only sets that flag, wherever it stands.
    explicit NumberMask(const QString& section)
    {
        for (qsizetype i = 0; i < section.size(); ++i) {
            const QChar c = section.at(i);
            if (c == u'"' || c == u'\'') {
                const qsizetype close = section.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? section.size() : close;
                addLiteral(section.mid(i + 1, end - i - 1));
                // The loop's own step then passes the closing quote.
                i = end;
            } else if (c == u'0' || c == u'#') {
                const bool inFraction = m_seenPoint;
                m_tokens.push_back({inFraction ? Kind::FractionDigit : Kind::IntegerDigit, c == u'0', {}});
                if (inFraction) {
                    // The last 0 sets the minimum, whatever stands before it: "0.0#" requires one
                    // decimal, "0.#0" two.
                    if (c == u'0')
                        m_minFraction = m_fractionPlaces + 1;
                    ++m_fractionPlaces;
                } else {
                    if (c == u'0' && m_firstIntegerZero < 0)
                        m_firstIntegerZero = m_integerPlaces;
                    ++m_integerPlaces;
                }
            } else if (c == u'.') {
                // Only the first point counts; digits after a second one are still decimals.
                if (!m_seenPoint)
                    m_tokens.push_back({Kind::Point, false, {}});
                m_seenPoint = true;
            } else if (c == u',') {
                m_thousands = true;
            } else {
                addLiteral(QString(c));
            }
        }
    }

    int fractionPlaces() const { return m_fractionPlaces; }

    // Written straight into the text: a report lays out a value on every row.
    QString layOut(const DecimalDigits& value, bool withMinus) const
    {
        // Places from the first 0 on are always filled: "#,##0" requires one digit and "#0#" two,
        // while "#" writes nothing for a value below 1.
        const int minInteger = m_firstIntegerZero < 0 ? 0 : m_integerPlaces - m_firstIntegerZero;
        const int valueInteger = std::max(value.exponent, 0);
        const int count = std::max(valueInteger, minInteger);
        const int leadingZeros = count - valueInteger;
        // Expects a value already rounded to fractionPlaces(): further digits would be cut off
        // here. "0.0##" shows one decimal for 2 and two for 1.25.
        const int shownFraction = std::min(m_fractionPlaces, std::max(m_minFraction, value.fractionLength()));
        // Positions run from the left over all count digits. Before the value's first digit they
        // are padding zeros; past the stored digits they are the trimmed zeros of, say, 1200, kept
        // as "12" with exponent 4.
        auto integerDigit = [&](int position) {
            const int index = position - leadingZeros;
            return index >= 0 && index < static_cast<int>(value.digits.size()) ? value.digits[index] : '0';
        };

        // An upper bound: sign, literals, integer digits, their separators, decimal mark and
        // decimals. Nothing checks p against the end, so whatever else is written below must be
        // added here.
        QString out(1 + m_literalLength + count + count / 3 + 1 + m_fractionPlaces, Qt::Uninitialized);
        char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
        char16_t* p = begin;
        if (withMinus)
            *p++ = u'-';
        auto emitInteger = [&](int position) {
            *p++ = char16_t(integerDigit(position));
            // Counts the digits still to come: in 1234567 a separator follows the 1 (six left) and
            // the 4 (three left).
            const int after = count - position - 1;
            if (m_thousands && after > 0 && after % 3 == 0)
                *p++ = kThousandSeparator.unicode();
        };
        int integerPlace = 0;
        int fractionPlace = 0;
        bool integerDone = false;
        auto emitRemainingInteger = [&] {
            // Digits beyond the placeholders go where the first placeholder is.
            if (!integerDone)
                for (int position = 0; position < count - m_integerPlaces; ++position)
                    emitInteger(position);
            integerDone = true;
        };
        for (const Token& token : m_tokens) {
            switch (token.kind) {
            case Kind::Literal:
                p = std::copy(token.text.utf16(), token.text.utf16() + token.text.size(), p);
                break;
            case Kind::IntegerDigit: {
                emitRemainingInteger();
                // With more places than digits the first positions are negative and write nothing:
                // 5 in "#,##0" gives -3, -2, -1, then 0. With 1234567 the first placeholder has
                // already written three digits, and its own position is 3.
                const int position = integerPlace++ + count - m_integerPlaces;
                if (position >= 0)
                    emitInteger(position);
                break;
            }
            case Kind::Point:
                // A mask such as ".00" has no integer placeholder, so the whole integer part is
                // written here: 12.5 gives "12,50".
                emitRemainingInteger();
                // Without decimals the mark goes too: 3 in "0.##" is "3".
                if (shownFraction > 0)
                    *p++ = kDecimalSeparator.unicode();
                break;
            case Kind::FractionDigit:
                if (fractionPlace < shownFraction)
                    *p++ = char16_t(value.fractionDigit(fractionPlace));
                ++fractionPlace;
                break;
            }
        }
        out.truncate(p - begin);
        return out;
    }

private:
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit };
    struct Token {
        Kind kind;
        bool zero;
        QString text;
    };

    void addLiteral(const QString& text)
    {
        // Part of layOut's buffer size, so literal text must enter through here.
        m_literalLength += int(text.size());
        if (!m_tokens.empty() && m_tokens.back().kind == Kind::Literal)
            m_tokens.back().text += text;
        else
            m_tokens.push_back({Kind::Literal, false, text});
    }

    std::vector<Token> m_tokens;
    int m_integerPlaces = 0;
    int m_fractionPlaces = 0;
    // Counted among the integer places only; -1 when they hold no 0.
    int m_firstIntegerZero = -1;
    int m_minFraction = 0;
    int m_literalLength = 0;
    bool m_seenPoint = false;
    bool m_thousands = false;
};

// A mask's sections, read once.
struct CompiledMask {
    explicit CompiledMask(const QStringList& sections)
        : positive(section(sections, 0)),
          negative(section(sections, 1)),
          zero(section(sections, 2)),
          hasNegative(!section(sections, 1).isEmpty()),
          hasZero(!section(sections, 2).isEmpty())
    {}
    static QString section(const QStringList& sections, int index)
    {
        // A missing section and an empty one look the same, so in "0.00;;-" negative values use
        // the positive section.
        return index < sections.size() ? sections.at(index) : QString();
    }
    NumberMask positive, negative, zero;
    bool hasNegative, hasZero;
};

// A report formats every row with one of a few masks: each is read once.
const CompiledMask& compiledMask(const QString& mask)
{
    constexpr qsizetype kKeptMasks = 64;
    // One table per thread needs no lock. The reference returned lasts until a later call on the
    // same thread clears the table, so it must not be kept.
    thread_local QHash<QString, std::shared_ptr<const CompiledMask>> known;
    if (const auto found = known.constFind(mask); found != known.cend())
        return **found;
    if (known.size() >= kKeptMasks)
        known.clear();
    return **known.insert(mask, std::make_shared<const CompiledMask>(splitSections(mask)));
}

QString formatDigits(const QString& mask, const DecimalDigits& value)
{
    const CompiledMask& compiled = compiledMask(mask);
    if (!value.isZero()) {
        const bool useNegative = value.negative && compiled.hasNegative;
        const NumberMask& chosen = useNegative ? compiled.negative : compiled.positive;
        // Each section may have its own number of decimals, so the section is chosen first, by the
        // unrounded sign.
        DecimalDigits rounded = value;
        rounded.roundToDecimals(chosen.fractionPlaces());
        if (!rounded.isZero())
            return chosen.layOut(rounded, value.negative && !useNegative);
        // Shows as zero: laid out as zero, never "-0,00".
    }
    return (compiled.hasZero ? compiled.zero : compiled.positive).layOut(DecimalDigits{}, false);
}

// Integer, fraction and sign of "1.234,56"-like text; false when it is not a number.
bool splitAmount(const QString& text, QString* integer, QString* fraction)
{
    // Matches "1.500" and "1.234.567" but not "10.5" or "1234.56".
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression plain(QStringLiteral("^\\d*$"));
    const qsizetype comma = text.indexOf(kDecimalSeparator);
    QString whole = comma < 0 ? text : text.left(comma);
    QString part = comma < 0 ? QString() : text.mid(comma + 1);
    if (comma < 0 && whole.count(u'.') == 1 && !grouped.match(whole).hasMatch()) {
        // "10.5": a point that cannot be a thousands separator is the decimal point.
        part = whole.mid(whole.indexOf(u'.') + 1);
        whole = whole.left(whole.indexOf(u'.'));
    }
    if (grouped.match(whole).hasMatch())
        whole.remove(u'.');
    // Leftover marks fail here: "1,234.56" keeps a point in the fraction, and "1.23.456" keeps
    // both of its points.
    if (!plain.match(whole).hasMatch() || !plain.match(part).hasMatch())
        return false;
    // A lone "," is no number, though ",5" and "5," are.
    if (whole.isEmpty() && part.isEmpty())
        return false;
    *integer = whole;
    *fraction = part;
    return true;
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    if (mask.isEmpty())
        return floatToStr(value);
    return formatDigits(mask, DecimalDigits::fromDouble(value));
}

QString formatFloat(const QString& mask, const Currency& value)
{
    if (mask.isEmpty())
        return floatToStr(value.toDouble());
    // The raw value counts ten-thousandths: 12345 is 1.2345.
    return formatDigits(mask, DecimalDigits::fromScaled(value.raw(), 4));
}

QString floatToStr(double value)
{
    const DecimalDigits d = DecimalDigits::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(d.digits);
    // Fixed notation runs from 0,0001 (exponent -3) to 15 integer digits; 0.00001 gives "1E-5" and
    // 1e15 gives "1E15".
    if (d.exponent > 15 || d.exponent < -3) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += kDecimalSeparator + digits.mid(1);
        return out + u'E' + QString::number(d.exponent - 1);
    }
    // 0.05 is "5" with exponent -1: one zero goes between the mark and the digits.
    if (d.exponent <= 0)
        return out + u'0' + kDecimalSeparator + QString(-d.exponent, u'0') + digits;
    out += QString::fromStdString(d.integerDigits());
    if (digits.size() > d.exponent)
        out += kDecimalSeparator + digits.mid(d.exponent);
    return out;
}

double parseAmount(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    QString t = text;
    if (t.contains(u'$'))
        t.remove(QStringLiteral("R$"), Qt::CaseInsensitive);
    // ASCII blanks dropped by hand: amounts are parsed on every keystroke and scan.
    t.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    });
    bool negative = false;
    // Read after the currency sign and blanks are gone, so "R$ -10" and "-R$ 10" are both -10.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    QString integer, fraction;
    if (!splitAmount(t, &integer, &fraction))
        return 0.0;
    const std::string plain = (integer.isEmpty() ? QStringLiteral("0") : integer).toStdString()
        + (fraction.isEmpty() ? std::string() : "." + fraction.toStdString());
    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number beyond the range of a double is refused as well.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return 0.0;
    if (ok)
        *ok = true;
    return negative ? -value : value;
}

int strToIntDef(const QString& text, int defaultValue)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // toLongLong accepts a sign of its own, so without this test "--5" would come out as 5.
    if (t.isEmpty() || !t.at(0).isLetterOrNumber())
        return defaultValue;
    bool ok = false;
    const qlonglong magnitude = t.toLongLong(&ok, base);
    const qlonglong value = negative ? -magnitude : magnitude;
    // The range is tested in 64 bits before narrowing: -2147483648 passes and 2147483648 gives the
    // default.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

} // namespace base
