/*
 * Leads the operator through the database rebuild: a chain of refusals comes first, each ending
 * the command with its own message, and only then is the file touched. Other attachments are
 * counted through the open dm.CONEX, so that check has to precede the ConnectionPause around
 * rebuildDatabase. An expected failure comes back as false with a text, while exceptions from the
 * checks or the pause end in the handler at the bottom.
 */
#include "tools/maintenance_command.h"

#include "data/unt_mod.h"
#include "platform/base/failure_report.h"
#include "platform/db/services.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "tools/local_database.h"
#include "tools/maintenance.h"

namespace tools {

namespace {

const QString kFalha = QStringLiteral(
    "Houve uma falha na operação... verfique se você está executando esse procedimento direto do SERVIDOR e que "
    "nenhuma outra máquina esteja com o Quiranova acessando esse servidor.");

} // namespace

void EfetuarMelhoraemDesempenho(TDM& dm)
{
    // Level 4 is the one level turned away; every other value goes on to the question.
    if (shell::session().nivel_oper == 4) {
        shell::showWarning(QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"));
        return;
    }
    const ui::Answer answer = ui::message(
        QStringLiteral("Essa operação irá organizar e ajustar melhor seu Banco de Dados... EFETUE ESSA OPERAÇÃO "
                       "SOMENTE SE ESTIVER NO SERVIDOR, COM O PROGRAMA NAS DEMAIS MÁQUINAS CLIENTES FORA DE USO E "
                       "EFETUE UM BACKUP ANTES"),
        shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No);
    if (answer != ui::Answer::Yes) {
        ui::message(QStringLiteral("Processo CANCELADO"), shell::identity::caption);
        return;
    }
    try {
        const QString databaseFile = localDatabaseFile(dm);
        if (databaseFile.isEmpty()) {
            shell::showWarning(clientModeText());
            return;
        }
        // A renamed file stays open under Linux: whoever still had it would
        // go on writing into the old copy.
        if (dm.CONEX.isOpen() && db::otherAttachments(dm.CONEX) > 0) {
            shell::showWarning(otherAttachmentsText());
            return;
        }
        const db::ConnectionParams params = serviceParams(dm);
        bool done = false;
        QString error;
        {
            // This block ends before a message box opens, so the wait cursor is gone by then; done
            // and error are declared outside to carry the result out.
            ui::WaitCursor wait;
            ConnectionPause pause(dm);
            done = rebuildDatabase(params, databaseFile, &error);
            // Called inside the try instead of being left to the destructor: an exception thrown
            // here reaches the handler below, and no success message follows.
            pause.resume();
        }
        if (!done) {
            ui::message(base::withDetails(kFalha, error), shell::identity::caption, ui::Icon::Error);
            return;
        }
        ui::message(QStringLiteral("Processo concluído com Sucesso!"), shell::identity::caption, ui::Icon::Information);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

} // namespace tools
