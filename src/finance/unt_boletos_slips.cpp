// The slip window's actions on slips: generation, printing, PDFs, the
// remittance, taking a slip back and handing one to the settlement.

#include "finance/unt_boletos.h"

#include "data/unt_mod.h"
#include "finance/instalment_row.h"
#include "finance/slip/bank_rules.h"
#include "finance/slip/remittance.h"
#include "finance/slip/slip_error.h"
#include "finance/slip/slip_report.h"
#include "finance/slip_folders.h"
#include "finance/slip_generation.h"
#include "finance/slip_remittance.h"
#include "finance/unt_formbaixa.h"
#include "platform/db/client_dataset.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/error_door.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include <map>

using finance::slips::SlipRow;

namespace {

// The remittance instructions in the order CMB_TIPOREMESSA lists them.
constexpr slip::Occurrence kInstructions[] = {
    slip::Occurrence::Registro,
    slip::Occurrence::Baixa,
    slip::Occurrence::ConcederAbatimento,
    slip::Occurrence::CancelarAbatimento,
    slip::Occurrence::AlterarVencimento,
    slip::Occurrence::ConcederDesconto,
    slip::Occurrence::CancelarDesconto,
    slip::Occurrence::Protestar,
    slip::Occurrence::CancelarInstrucaoProtesto,
    slip::Occurrence::AlterarNomeEnderecoSacado,
    slip::Occurrence::DispensarJuros,
};

// What the PDFs and prints carry as occurrence: it prints nowhere.
constexpr slip::Occurrence kPrinted = slip::Occurrence::Baixa;

// Keeps the order of the rows and does not drop duplicates; generation and remittance identify the
// instalments by these numbers.
std::vector<int> lancsOf(const std::vector<SlipRow>& rows)
{
    std::vector<int> lancs;
    for (const SlipRow& row : rows)
        lancs.push_back(row.lanc);
    return lancs;
}

// A slip::Error carries a text meant for the operator and is shown with the failure prefix; any
// other exception goes to the general error display. The pointer form of dynamic_cast yields null
// on a mismatch instead of throwing.
void tellFailure(const std::exception& e)
{
    if (const auto* refused = dynamic_cast<const slip::Error*>(&e))
        shell::tell(QStringLiteral("Falha, DETALHE: ") + refused->text(), ui::Icon::Error);
    else
        shell::showError(e);
}

} // namespace

// Returns true, after telling the operator, when the chosen account leaves numbering and printing
// to the bank. With no account chosen it returns false, so callers that need one must check that
// separately.
bool TForm_boletos::refusedForBank()
{
    if (!conta_ || conta_->ctrlViaBanco != QStringLiteral("SIM"))
        return false;
    shell::tell(
        QStringLiteral("O Controle de geração de Nosso Número, Impressão e entrega dos boletos dessa Conta, foi "
                       "defina para ser de CONTROLE DO BANCO, assim não será permitido Impressão!"),
        ui::Icon::Warning);
    return true;
}

// Generates slips for the marked rows, keeps their titles in titulos for the print and PDF
// buttons, then reloads the list. titulos is replaced only after generation succeeds, so a failure
// keeps the previous pack.
void TForm_boletos::BTN_GERARClick()
{
    if (!hasAccount())
        return;
    const std::vector<SlipRow> rows =
        markedRows(*dupl.cds, QStringLiteral("Favor marque as Duplicatas para gerar os Boletos!"));
    if (rows.empty())
        return;
    std::vector<finance::slips::Generated> generated;
    try {
        const slip::Beneficiary beneficiary = cedente();
        // The account's data must fit the bank's slip before any number is drawn.
        SlipRow probe = rows.front();
        // The probe needs a plausible number: the account's next one, or 1 when that is zero or
        // negative. It is set on a copy and uses up no number.
        probe.nossoNumero = QString::number(std::max(1, conta_->nsnProx));
        // The returned face is discarded; the call is made for the exception it throws when the
        // data does not fit, which ends the run before generateSlips.
        slip::slipFace(beneficiary, finance::slips::titleOf(probe, *conta_, runSettings(), kPrinted, hoje));
        generated = finance::slips::generateSlips(DM->CONEX, *conta_, beneficiary, lancsOf(rows));
    } catch (const std::exception& e) {
        tellFailure(e);
        return;
    }
    std::vector<SlipRow> slipped;
    // Matches each generated slip to its marked row by lanc and follows the order of generation.
    // The row is copied, so rows stays as marked, and rows that got no slip are left out of
    // titulos.
    for (const finance::slips::Generated& g : generated)
        for (SlipRow row : rows)
            if (row.lanc == g.lanc) {
                row.nossoNumero = g.sequence;
                slipped.push_back(row);
            }
    titulos = titlesOf(slipped, slip::Occurrence::Registro);
    refreshList(dupl);
    QString text = QStringLiteral("%1 boleto(s) gerado(s) com sucesso!").arg(slipped.size());
    // With 5 rows marked and 3 slips generated, the message reports 3 successes and 2 instalments
    // left as they were.
    if (slipped.size() < rows.size())
        text +=
            QStringLiteral("\n\n%1 duplicata(s) já tinham boleto, gerado em outro terminal, e ficaram como estavam.")
                .arg(rows.size() - slipped.size());
    shell::tell(text);
}

// Builds one report for all titles. With direct false it is handed to the common report window
// function; with direct true it goes straight to the printer. Exceptions from cedente() or the
// report are told here, so callers need no handler.
void TForm_boletos::printTitles(const std::vector<slip::Title>& titles, bool direct)
{
    try {
        ui::WaitCursor wait;
        auto slips = slip::slipReport(cedente(), titles, finance::slips::logoFolder());
        if (!direct) {
            registers::imprimirRelatorio(std::move(slips), QStringLiteral("Boletos"));
            return;
        }
        shell::usarImpressoraDeRelatorios(*slips);
        // The prepared report is held in a local variable because printReport works on a reference
        // to it.
        const report::PreparedReportPtr prepared = slips->prepare();
        const report::PrintResult result = report::printReport(*prepared);
        if (!result.ok)
            shell::showError(result.error);
        else
            report::tellSpooled(result, shell::identity::caption);
    } catch (const std::exception& e) {
        tellFailure(e);
    }
}

void TForm_boletos::BTN_IMPRIMIRClick()
{
    // On this page the marks are not consulted: what prints is titulos, as the last action that
    // filled it left it. Any handler that assigns titulos therefore changes what this button
    // prints.
    if (PageControl1->currentWidget() == Tab_dupl) {
        if (titulos.empty()) {
            shell::tell(QStringLiteral("Não existem boletos Gerados no momento para Imprimir!"), ui::Icon::Warning);
            return;
        }
        if (!refusedForBank())
            printTitles(titulos, false);
        return;
    }
    if (!hasAccount() || refusedForBank())
        return;
    const std::vector<SlipRow> rows = markedRows(*gerados.cds, QStringLiteral("Favor marque o Boleto para Imprimir!"));
    if (rows.empty())
        return;
    // On the other path the marked slips become the new pack, replacing the earlier one.
    titulos = titlesOf(rows, kPrinted);
    printTitles(titulos, false);
}

// Prints the list's current row without a dialog or marks. The active and empty checks come first
// because slipRowOf reads that row. titulos is left alone, so a second copy does not disturb the
// pack.
void TForm_boletos::SegundaVia1Click()
{
    db::ClientDataSet& list = *gerados.cds;
    if (!list.isActive() || list.isEmpty() || !hasAccount() || refusedForBank())
        return;
    printTitles(titlesOf({finance::slips::slipRowOf(list)}, kPrinted), true);
}

void TForm_boletos::BTN_PDFClick()
{
    Panel_PDF->show();
    BTN_PDF_CLIENTE->setFocus();
}

// Returns true only when the file was written. Failures are told to the operator here, so a caller
// just stops on false and must not report them again.
bool TForm_boletos::writePdf(const std::vector<slip::Title>& titles, const QString& path)
{
    try {
        ui::WaitCursor wait;
        const report::PreparedReportPtr prepared =
            slip::slipReport(cedente(), titles, finance::slips::logoFolder())->prepare();
        QString why;
        if (report::exportPdf(*prepared, path, &why))
            return true;
        shell::showError(
            QStringLiteral("Falha ao criar o arquivo PDF %1: %2").arg(QDir::toNativeSeparators(path), why));
    } catch (const std::exception& e) {
        tellFailure(e);
    }
    return false;
}

void TForm_boletos::CriarPDFPorCliente()
{
    if (!hasAccount() || refusedForBank())
        return;
    const std::vector<SlipRow> rows =
        markedRows(*gerados.cds, QStringLiteral("Favor marque o Boleto para iniciar a Criação em PDF!"));
    if (rows.empty())
        return;
    // One file per customer, whether or not the customer's rows are adjacent.
    std::vector<int> order;
    std::map<int, std::vector<SlipRow>> byCustomer;
    for (const SlipRow& row : rows) {
        if (!byCustomer.count(row.cliente))
            order.push_back(row.cliente);
        byCustomer[row.cliente].push_back(row);
    }
    for (const int customer : order) {
        const std::vector<SlipRow>& own = byCustomer[customer];
        // titulos is overwritten for each customer, so after the loop it holds only the last
        // customer's slips.
        titulos = titlesOf(own, kPrinted);
        // The first failure stops the run: files already written remain, and the marks and the
        // panel stay so the operator can try again.
        if (!writePdf(titulos, finance::slips::customerPdfPath(customer, own.front().nomeCliente)))
            return;
    }
    marcarTodas(false);
    Panel_PDF->hide();
    shell::tell(QStringLiteral("Processo concluído com sucesso. Os boletos estão na pasta DADOS\\BLT\\PDF dentro da "
                               "Pasta de Instalação do Quiranova")
                + QStringLiteral("\n\n") + QDir::toNativeSeparators(finance::slips::pdfFolder()));
}

// Writes one PDF for the whole pack. On the page of instalments without slips the pack is titulos
// as it stands; otherwise it is rebuilt from the marked rows, and that replacement remains even if
// the steps after it stop.
void TForm_boletos::CriarPDFAgrupandoTodos()
{
    if (PageControl1->currentWidget() == Tab_dupl) {
        if (titulos.empty()) {
            shell::tell(QStringLiteral("Não existem boletos Gerados no momento para Criar o PDF deles!"),
                        ui::Icon::Warning);
            return;
        }
    } else {
        if (!hasAccount())
            return;
        const std::vector<SlipRow> rows =
            markedRows(*gerados.cds, QStringLiteral("Favor marque o Boleto para iniciar a criação em PDF!"));
        if (rows.empty())
            return;
        titulos = titlesOf(rows, kPrinted);
    }
    // The first branch above does not check the account, and conta_ is dereferenced for the bank
    // number below, so this test must stay ahead of it.
    if (!conta_ || refusedForBank())
        return;
    Panel_PDF->hide();
    const QString typed =
        ui::inputBox(QStringLiteral("Definindo arquivo em PDF"),
                     QStringLiteral("Informe o Nome do Arquivo desejado para esse(s) boleto(s) gerados:"));
    const QString path = finance::slips::typedPdfPath(typed, conta_->numBanco);
    // An empty path means no usable file name came from the typed text; nothing is written.
    if (path.isEmpty()) {
        shell::showError(QStringLiteral("Favor informe um Nome de Arquivo para PDF a ser Gerado do(s) Boleto(s)"));
        return;
    }
    if (!writePdf(titulos, path))
        return;
    shell::tell(QStringLiteral("Os boletos estão disponível no arquivo[") + QFileInfo(path).fileName()
                + QStringLiteral(" ] na Pasta ") + QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// Checks the account's settings, asks for confirmation where needed, and sends the marked slips
// under the chosen instruction. The file is made inside sendRemittance, through the callback that
// supplies its content.
void TForm_boletos::BTN_INICIAR_REMESSAClick()
{
    // Both settings checks are skipped when no account is chosen; hasAccount() further down
    // handles that case.
    if (conta_ && conta_->ctrlViaBanco == QStringLiteral("SIM")) {
        refusedForBank();
        return;
    }
    if (conta_ && conta_->layoutRemessa.isEmpty()) {
        shell::tell(QStringLiteral("Essa CONTA BOLETO não tem definido o LAYOUT DE REMESSA, favor, acesseo o menu "
                                   "CADASTRAR/CONTA BOLETO e informe o Layout que o Banco Aceita!"),
                    ui::Icon::Warning);
        return;
    }
    // The combo's index picks the instruction by position, so its entries and kInstructions must
    // keep the same order. With nothing selected the index is -1, which the clamp turns into 0,
    // Registro. The upper bound 10 is the last of the 11 entries and must move when one is added.
    const slip::Occurrence occurrence = kInstructions[std::clamp(CMB_TIPOREMESSA->currentIndex(), 0, 10)];
    if (occurrence == slip::Occurrence::Baixa
        && !ui::confirm(QStringLiteral("Deseja realmente informar esses boletos como REMESSA PARA BAIXAR?"),
                        shell::identity::caption))
        return;
    if (!hasAccount())
        return;
    const std::vector<SlipRow> rows =
        markedRows(*remessa.cds, QStringLiteral("Favor marque o Boleto para iniciar a Remessa!"));
    if (rows.empty())
        return;
    // Taken once, so the file's name and its content carry the same moment.
    const QDateTime now = momentoRemessa.isValid() ? momentoRemessa : QDateTime::currentDateTime();
    QString path;
    try {
        const slip::Beneficiary beneficiary = cedente();
        const std::vector<slip::Title> titles = titlesOf(rows, occurrence);
        const QString folder = finance::slips::slipFolder();
        // Thrown inside the try so that it is reported like the other failures, before
        // sendRemittance is called.
        if (folder.isEmpty())
            throw slip::Error(QStringLiteral("Não foi possível criar a pasta dados/blt na pasta do programa."));
        path = QDir(folder).filePath(slip::remittanceFileName(beneficiary.bank, now));
        const slip::Layout layout = finance::slips::layoutOf(*conta_);
        // sendRemittance supplies the remittance number, so the content can only be written once
        // it calls back. The lambda captures locals by reference and relies on being called before
        // this block ends. The row numbers and titles come from the same rows and must stay
        // matched.
        finance::slips::sendRemittance(DM->CONEX, {conta_->autocod, lancsOf(rows), path}, [&](int number) {
            return slip::writeRemittance({beneficiary, layout, number, now, titles});
        });
        // Reached only when sending did not throw; a failed remittance leaves the earlier pack in
        // place.
        titulos = titles;
    } catch (const std::exception& e) {
        tellFailure(e);
        return;
    }
    refreshList(remessa);
    shell::tell(QStringLiteral("Remessa criada com Sucesso!\n\nNome do arquivo..:") + QDir::toNativeSeparators(path));
}

// Acts on the current row, not on the marked ones, and needs no chosen account. The list is
// reloaded only after a successful removal.
void TForm_boletos::RetirarBoleto1Click()
{
    db::ClientDataSet& list = *gerados.cds;
    if (!list.isActive() || list.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja realmente Retirar o Boleto Gerado para Essa Duplicata/Crediário?"),
                     shell::identity::caption)) {
        shell::tell(QStringLiteral("Processo cancelado!"));
        return;
    }
    try {
        finance::slips::removeSlip(DM->CONEX, list.fieldByName(QStringLiteral("LANC_REC"))->asInteger());
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    refreshList(gerados);
}

// Opens the settlement form for the current row. An empty row ends quietly, and one with any
// amount received is refused, even if only part was paid.
void TForm_boletos::DarBaixa1Click()
{
    const finance::InstalmentRow row = finance::currentInstalment(*gerados.cds);
    if (row.isEmpty())
        return;
    if (row.recebido > 0) {
        shell::tell(QStringLiteral("Esse Boleto já foi efetuado Baixa, não será possível chamá-la para esse fim. Caso "
                                   "queira retirar a Baixa, vá ao Contas a Receber e localize esse cliente e essa "
                                   "Parcela"),
                    ui::Icon::Warning);
        return;
    }
    TForm_baixarec baixa(this);
    baixa.preencher(row);
    ui::showModal(&baixa);
    // Reloaded however the dialog was closed, since its result is not examined.
    refreshList(gerados);
}
