/*
 * Answers from a fixed table which mail providers are offered and which server belongs to a
 * provider and protocol.
 */
#include "tools/mail_presets.h"

#include <array>

namespace tools {
namespace {

struct Preset {
    const char* provedor;
    const char* pop3;
    const char* smtp;
};

// The rows are in list order. The 8 has to match them: a larger number would leave entries with
// null pointers.
constexpr std::array<Preset, 8> kPresets = {{
    {"UOL", "pop3.uol.com.br", "smtp.uol.com.br"},
    {"BOL", "pop3.bol.com.br", "smtp.bol.com.br"},
    {"INFONET", "mail.infonet.com.br", "mail.infonet.com.br"},
    {"CLICK21", "pop3.click21.com.br", "smtp.click21.com.br"},
    {"YAHOO", "pop.mail.yahoo.com", "smtp.mail.yahoo.com"},
    {"IBEST", "pop.ibest.com.br", "smtp.ibest.com.br"},
    {"GLOBO", "pop3.globo.com", "smtp.globo.com"},
    {"TERRA", "pop.terra.com.br", "smtp.terra.com.br"},
}};

} // namespace

QStringList provedoresEmail()
{
    QStringList out;
    for (const Preset& preset : kPresets)
        out << QString::fromLatin1(preset.provedor);
    return out;
}

// Both comparisons are exact, case included: "SMTP" with "UOL" gives smtp.uol.com.br, while "uol"
// finds nothing.
QString TipoConfig(const QString& tipo, const QString& provedor)
{
    for (const Preset& preset : kPresets) {
        if (provedor != QLatin1String(preset.provedor))
            continue;
        if (tipo == QLatin1String("POP3"))
            return QString::fromLatin1(preset.pop3);
        if (tipo == QLatin1String("SMTP"))
            return QString::fromLatin1(preset.smtp);
    }
    return {};
}

} // namespace tools
