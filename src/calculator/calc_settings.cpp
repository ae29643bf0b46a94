/*
 * Keeps the calculator's options as named values under one settings key and converts them to the
 * types the program uses. writeDefaults fills in what is missing. The getters for font size and
 * colour also pass a default of their own, while those for the format and the window size do not.
 */
#include "calculator/calc_settings.h"

namespace calc {

const QString CalcSettings::kKeyPath = QStringLiteral("\\Control Panel\\NMR6");
const QString CalcSettings::kStoreName = QStringLiteral("numerilo");

namespace {
const QString kFormato = QStringLiteral("Formato");
const QString kFonteTela = QStringLiteral("FonteTela");
const QString kCorTela = QStringLiteral("CorTela");
const QString kTamanhoTela = QStringLiteral("TamanhoTela");
const QString kSCalc = QStringLiteral("SCalc");
constexpr int kWhite = 16777215;
} // namespace

CalcSettings::CalcSettings() : reg_(kKeyPath, kStoreName) {}

void CalcSettings::writeDefaults()
{
    reg_.createKey();
    // A value that exists is kept, even an empty one, so a choice already stored survives. The
    // sound setting below differs: it is also replaced when empty.
    if (!reg_.valueExists(kFormato))
        reg_.writeString(kFormato, QStringLiteral("#,##0.00"));
    if (!reg_.valueExists(kFonteTela))
        reg_.writeString(kFonteTela, QStringLiteral("9"));
    if (!reg_.valueExists(kCorTela))
        reg_.writeInteger(kCorTela, kWhite);
    if (!reg_.valueExists(kTamanhoTela))
        reg_.writeString(kTamanhoTela, QStringLiteral("Normal"));
    if (reg_.readString(kSCalc).isEmpty())
        reg_.writeString(kSCalc, QStringLiteral("True"));
}

QString CalcSettings::formato() const
{
    return reg_.readString(kFormato);
}
void CalcSettings::setFormato(const QString& mask)
{
    reg_.writeString(kFormato, mask);
}

int CalcSettings::fonteTela() const
{
    // toInt gives 0 for a text that is no number.
    return reg_.readString(kFonteTela, QStringLiteral("9")).toInt();
}
void CalcSettings::setFonteTela(int size)
{
    reg_.writeString(kFonteTela, QString::number(size));
}

int CalcSettings::corTela() const
{
    return reg_.readInteger(kCorTela, kWhite);
}
void CalcSettings::setCorTela(int windowsColor)
{
    reg_.writeInteger(kCorTela, windowsColor);
}

QString CalcSettings::tamanhoTela() const
{
    return reg_.readString(kTamanhoTela);
}
void CalcSettings::setTamanhoTela(const QString& size)
{
    reg_.writeString(kTamanhoTela, size);
}

bool CalcSettings::somLigado() const
{
    const QString text = reg_.readString(kSCalc).trimmed();
    // Sound is on unless the text is "false", in upper or lower case, or "0", so an empty value
    // means on.
    return !(text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"));
}

void CalcSettings::setSomLigado(bool on)
{
    reg_.writeString(kSCalc, on ? QStringLiteral("true") : QStringLiteral("false"));
}

QColor CalcSettings::windowsColor(int value)
{
    // Red sits in the lowest byte: 255 is pure red and 16711680 pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace calc
