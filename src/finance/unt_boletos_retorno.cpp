// The slip window's page "LER RETORNO": a return file read, settled, printed
// and exported.

#include "finance/unt_boletos.h"

#include "data/unt_mod.h"
#include "finance/slip/return_file.h"
#include "finance/slip_folders.h"
#include "finance/slip_return.h"
#include "finance/unt_rel_boletos.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// The problems a refusal lists, at most this many.
constexpr int kShownProblems = 20;

// Builds the operator's message for a refused file. A refusal without a problem list falls back to
// its own text; otherwise the problems are listed one per line up to the cap.
QString refusalText(const QString& path, const slip::ReturnRefused& refused)
{
    QString text =
        QStringLiteral("O arquivo %1 foi recusado e nada dele foi lido.\n\n").arg(QDir::toNativeSeparators(path));
    const QStringList& problems = refused.problems();
    if (problems.isEmpty())
        return text + refused.text();
    text += problems.mid(0, kShownProblems).join(u'\n');
    // With 25 problems, 20 are listed and the last line says 5 more; with exactly 20, no such line
    // is added.
    if (problems.size() > kShownProblems)
        text += QStringLiteral("\n... e mais %1 problema(s).").arg(problems.size() - kShownProblems);
    return text;
}

} // namespace

void TForm_boletos::BTN_OBTER_ARQUIVOClick()
{
    if (!hasAccount())
        return;
    // A file chosen in another folder is read from where it was chosen.
    const QString path =
        ui::openFile(QStringLiteral("Abrir"), QStringLiteral("Arquivos .rem, .ret, .txt|*.ret;*.rem;*.txt|Todos|*.*"),
                     finance::slips::slipFolder());
    // An empty path means no file was chosen: the list already read stays, and only its count is
    // shown again.
    if (path.isEmpty()) {
        LBL_TOTALBOLETOS->setText(QString::number(CDS_RETORNO->recordCount()));
        return;
    }
    lerRetorno(path);
}

// Reads and parses the whole file into a local vector before touching the window, so a refusal or
// an open failure leaves the previous list, file name and settlement account as they were.
void TForm_boletos::lerRetorno(const QString& path)
{
    if (!hasAccount())
        return;
    std::vector<slip::ReturnTitle> titles;
    try {
        ui::WaitCursor wait;
        QFile file(path);
        // A missing file has size 0 and passes this check; it is then reported by the failed open
        // below.
        if (file.size() > slip::kMaxReturnFileSize)
            throw slip::ReturnRefused(QStringLiteral("O arquivo é grande demais para um retorno de boletos."), {});
        if (!file.open(QIODevice::ReadOnly))
            throw slip::Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
        // The read is capped at one byte past the limit, so memory stays bounded even if the file
        // grows after the size check.
        titles = slip::readReturn(cedente(), file.read(slip::kMaxReturnFileSize + 1));
    } catch (const slip::ReturnRefused& refused) {
        shell::tell(refusalText(path, refused), ui::Icon::Error);
        return;
    } catch (const slip::Error& e) {
        shell::tell(e.text(), ui::Icon::Error);
        return;
    }
    LBL_NOMEARQUIVO->setText(QDir::toNativeSeparators(path));
    finance::slips::fillReturnList(*CDS_RETORNO, titles);
    // Remembered together with the list, because the operator may choose another account before
    // settling. Change the two together, or slips would be settled against the wrong account.
    contaRetorno_ = conta_->autocod;
    LBL_TOTALBOLETOS->setText(QString::number(CDS_RETORNO->recordCount()));
}

// Settles the list against contaRetorno_, the account it was read for, not the one now chosen;
// hasAccount() only requires that some account is chosen.
void TForm_boletos::BTN_EFETUAR_BAIXAClick()
{
    if (!hasAccount())
        return;
    try {
        const finance::slips::ReturnSettlement result =
            finance::slips::settleReturnList(DM->CONEX, *CDS_RETORNO, contaRetorno_, hoje);
        // Counted again from the list after the settlement has worked on it.
        LBL_TOTALBOLETOS->setText(QString::number(CDS_RETORNO->recordCount()));
        shell::tell(finance::slips::settlementText(result));
    } catch (const std::exception& e) {
        shell::tell(db::describeErrorWithin(QStringLiteral("Falha, no momento de gravar a baixa, DETALHE:"), e, {}),
                    ui::Icon::Error);
    }
}

void TForm_boletos::BTN_IMPRIMIR_RETORNOClick()
{
    // Declared outside the inner block so that the wait cursor ends before the report is handed
    // over, while the form that built the report lives until that call returns.
    std::unique_ptr<TRel_boletos> rel;
    {
        ui::WaitCursor wait;
        rel = std::make_unique<TRel_boletos>(*CDS_RETORNO);
        rel->QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel->QRL_CONTABOLETO->setCaption(CMB_CONTABOLETO->currentText());
        rel->QRL_DATA1->setCaption(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    }
    registers::imprimirRelatorio(std::move(rel->QRP_RETORNOBOLETOS), QStringLiteral("Retorno de Boletos"));
}

void TForm_boletos::ExportarExcel1Click()
{
    registers::exportarExcel(*DBGrid_retorno, *CDS_RETORNO, QStringLiteral("Retorno de Boletos"));
}
