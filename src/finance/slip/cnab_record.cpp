/*
 * Lays values into fixed-width records and reads such records back, both driven by a table of
 * fields. writeRecord puts each field's text over a line of blanks and throws when a value is
 * missing or a number is too long. LineReader doesn't throw for bad content: it adds a message to
 * the caller's list and returns an empty value, so that one pass can report several problems.
 */
#include "finance/slip/cnab_record.h"

#include "finance/slip/slip_error.h"

#include <cstring>

namespace slip::cnab {

QString plainText(const QString& text)
{
    // Decomposing splits an accented letter into its base and a mark, and the loop drops the mark:
    // "São nº 5" becomes "SAO N  5", as the ordinal sign has no such split and turns into a blank.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        out.append(u >= 0x20 && u < 0x7F ? QChar(u).toUpper() : QChar(u' '));
    }
    return out;
}

namespace {

QString dateText(const QVariant& value, bool longYear)
{
    const QDate date = value.toDate();
    if (!date.isValid())
        return QString(longYear ? 8 : 6, u'0');
    return date.toString(longYear ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
}

QString numberText(const Field& f, const QString& digits)
{
    // Too long a number throws instead of being cut, since a lost digit would make it another
    // number; 123 in six positions gives 000123.
    if (digits.size() > f.length)
        throw Error(QStringLiteral("O valor %1 não cabe nas %2 posições do campo %3 do arquivo.")
                        .arg(digits)
                        .arg(f.length)
                        .arg(QString::fromUtf8(f.name)));
    return digits.rightJustified(f.length, u'0');
}

QString fieldText(const Field& f, const Values& values)
{
    // These kinds take nothing from the values, so they are settled before the lookup that throws
    // for a name without an entry.
    switch (f.kind) {
    case Kind::Blank:
        return QString(f.length, u' ');
    case Kind::Zeros:
        return QString(f.length, u'0');
    case Kind::Literal:
        return QString::fromUtf8(f.name).leftJustified(f.length, u' ', true);
    default:
        break;
    }
    const auto it = values.constFind(QString::fromUtf8(f.name));
    if (it == values.constEnd())
        throw Error(QStringLiteral("O campo %1 do arquivo não tem valor.").arg(QString::fromUtf8(f.name)));
    switch (f.kind) {
    case Kind::Num:
        return numberText(f, it->toString());
    case Kind::Money:
        return numberText(f, QString::number(std::max<qint64>(0, it->toLongLong())));
    case Kind::Date6:
        return dateText(*it, false);
    case Kind::Date8:
        return dateText(*it, true);
    default:
        return plainText(it->toString()).leftJustified(f.length, u' ', true);
    }
}

} // namespace

QString writeRecord(Spec spec, const Values& values, int width)
{
    QString record(width, u' ');
    // Each text must be exactly f.length long or the later columns shift; dates give 6 or 8
    // characters whatever f.length says.
    for (const Field& f : spec)
        record.replace(f.start - 1, f.length, fieldText(f, values));
    return record;
}

// Keeps references to the line and the list, so both must outlive the reader.
LineReader::LineReader(const QString& line, int lineNumber, Spec spec, QStringList& problems)
    : line_(line), lineNumber_(lineNumber), spec_(spec), problems_(problems)
{}

const Field* LineReader::field(const char* name) const
{
    for (const Field& f : spec_)
        if (std::strcmp(f.name, name) == 0)
            return &f;
    return nullptr;
}

QString LineReader::raw(const char* name) const
{
    const Field* f = field(name);
    // A name the layout lacks reads as empty without a problem; money() then gives zero and date()
    // no date.
    return f ? line_.mid(f->start - 1, f->length) : QString();
}

void LineReader::problem(const QString& text) const
{
    problems_ << QStringLiteral("Linha %1: %2").arg(lineNumber_).arg(text);
}

QString LineReader::text(const char* name) const
{
    return raw(name).trimmed();
}

QString LineReader::digits(const char* name) const
{
    // Not trimmed, so a blank or blank-padded field counts as a problem.
    const QString value = raw(name);
    for (const QChar c : value)
        if (c < u'0' || c > u'9') {
            problem(QStringLiteral("o campo %1 (\"%2\") deveria ter só algarismos.")
                        .arg(QString::fromUtf8(name), value.trimmed()));
            return QString();
        }
    return value;
}

QDate LineReader::date(const char* name) const
{
    const QString value = digits(name);
    if (value.isEmpty() || value.count(u'0') == value.size())
        return {};
    // Two-digit years parse as 19xx; the added century makes 25 mean 2025.
    const QDate date = value.size() == 8 ? QDate::fromString(value, QStringLiteral("ddMMyyyy"))
                                         : QDate::fromString(value, QStringLiteral("ddMMyy")).addYears(100);
    if (!date.isValid())
        problem(QStringLiteral("a data %1 do campo %2 não existe.").arg(value, QString::fromUtf8(name)));
    return date;
}

base::Currency LineReader::money(const char* name) const
{
    const QString value = digits(name);
    // 12345 in the file becomes a raw 1234500.
    return base::Currency::fromRaw(value.isEmpty() ? 0 : value.toLongLong() * 100);
}

} // namespace slip::cnab
