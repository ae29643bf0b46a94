/*
 * Builds the warranty list from an ini file in a fixed order and stores which entry is the
 * default.
 */
#include "sales/services/warranty_texts.h"

#include "platform/base/ini_file.h"
#include "platform/base/paths.h"

namespace sales::services::warranty {

namespace {
const QString kSection = QStringLiteral("TEXTO_GARANTIA");
}

QString filePath()
{
    return base::resolvePath(QStringLiteral("os.ini"));
}

Texts read()
{
    Texts t;
    t.itens = {QStringLiteral("Sem garantias"), QStringLiteral("N/D")};
    const base::IniFile ini(filePath());
    t.arquivo = ini.exists();
    if (!t.arquivo)
        return t;
    for (int i = 1; i <= 50; ++i)
        t.itens << ini.readString(kSection, QStringLiteral("T%1").arg(i));
    bool ok = false;
    const int tp = ini.readString(kSection, QStringLiteral("TP")).trimmed().toInt(&ok);
    // TP counts from 0 with the two fixed entries included: 2 selects T1 and 51 selects T50, while
    // 52 leaves padrao unset.
    if (ok && tp >= -1 && tp < t.itens.size())
        t.padrao = tp;
    return t;
}

bool writeDefault(int index)
{
    base::IniFile ini(filePath());
    return ini.writeInteger(kSection, QStringLiteral("TP"), index);
}

} // namespace sales::services::warranty
