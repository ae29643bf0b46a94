/*
 * Compares the database in use with the path last remembered in the user's settings, and shows a
 * warning only when the two differ.
 */
#include "shell/database_elsewhere.h"

#include "platform/base/user_settings.h"
#include "platform/ui/dialogs.h"
#include "shell/program_identity.h"

namespace shell {

namespace {

// Per-user: the database in use last pointed out.
const QString kAvisado = QStringLiteral("BANCO_FORA_DA_PASTA");

} // namespace

void avisarBancoForaDaPasta(const QString& inUse, const QString& inFolder)
{
    if (inFolder.isEmpty())
        return;
    base::UserSettings registry(identity::registryKey);
    // Only the latest path is kept: starting with A, then B, then A again warns three times, once
    // at each change.
    if (registry.readString(kAvisado) == inUse)
        return;
    ui::message(QStringLiteral("O QUIRANOVA está usando o banco de dados\n%1\nque fica fora da pasta do programa, "
                               "e a pasta do programa tem outro banco de dados:\n%2\n\n"
                               "Se o programa foi copiado ou movido, confira o banco de dados em MANUTENÇÃO > "
                               "SISTEMA. Backup, restauração e manutenção trabalham sempre no banco de dados em uso.")
                    .arg(inUse, inFolder),
                identity::caption, ui::Icon::Warning);
    // Stored only after the message call returns, so a run that ends before then warns again next
    // time.
    registry.createKey();
    registry.writeString(kAvisado, inUse);
}

} // namespace shell
