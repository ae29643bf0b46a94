/*
 * Brings the stored program version up to date by walking a table of steps, telling the user about
 * some of them on the way.
 */
#include "shell/version_chain.h"

#include "platform/base/user_settings.h"

#include <array>

namespace shell {
namespace {

const QString kValue = QStringLiteral("VERSÃO");

// A row must stand after every row that leads to its from value, because the table is passed only
// once.
struct Step {
    const char* from;
    const char* to;
    bool announced;
};

// In order: one creation walks from any known value to the current one.
constexpr std::array<Step, 9> kSteps = {{
    {"2.0", "2.0.1", true},
    {"2.0.1", "2.0.2", true},
    {"2.0.2", "2.0.3", true},
    {"2.0.3", "2.0.4", false},
    {"2.0.4", "2.0.8", false},
    {"2.0.5", "2.0.8", false},
    {"2.0.8", "2.0.10", true},
    {"2.0.10", "2.2.0", true},
    {"2.0.11", "2.2.0", true},
}};

} // namespace

QString currentProgramVersion()
{
    return QStringLiteral("2.2.0");
}

void walkVersionChain(base::UserSettings& settings, const std::function<void(const QString&)>& notify)
{
    settings.createKey();
    if (!settings.valueExists(kValue)) {
        settings.writeString(kValue, currentProgramVersion());
        return;
    }
    for (const Step& step : kSteps) {
        // Re-reading lets one pass chain the steps: 2.0.3 goes silently to 2.0.4 and 2.0.8, skips
        // the 2.0.5 row, then announces 2.0.10 and 2.2.0.
        if (settings.readString(kValue) != QString::fromLatin1(step.from))
            continue;
        const QString to = QString::fromLatin1(step.to);
        if (step.announced && notify)
            notify(QStringLiteral("Sistema atualizado para versão ") + to);
        // Written after the notice, so if notify throws, the step is still pending next time.
        settings.writeString(kValue, to);
    }
}

} // namespace shell
