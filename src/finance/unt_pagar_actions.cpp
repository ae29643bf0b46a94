// The payables window's row actions: delete, remove a settlement, sums of
// the selected rows, export, and the printed supplier list.

#include "finance/unt_pagar.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/payable_row.h"
#include "finance/receivable_rules.h"
#include "finance/unt_baixapag.h"
#include "finance/unt_extra_infor.h"
#include "finance/unt_rel_rec_pag.h"
#include "ledger/payable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace {

// Reads the data set's current row, so the callers first make sure that the list is open and not
// empty.
QString fieldText(const db::ClientDataSet& cds, const char* name)
{
    return cds.fieldByName(QString::fromLatin1(name))->asString();
}

// Who an activity-log line names: the instalment, its document and supplier.
QString describe(const db::ClientDataSet& cds, const QString& supplierName, const char* docCaption)
{
    // With " Doc. de Nº: ", instalment 2 of document 1234 from supplier 15 gives "2 Doc. de Nº:
    // 1234  DO FORNECEDOR: 15  " and the name. The caption decides the spacing before the document
    // number. The name is passed in because the supplier list takes it from Label2 and the general
    // list from its own row.
    return fieldText(cds, "N_PARC_PAG") + QString::fromUtf8(docCaption) + fieldText(cds, "N_DOC_PAG")
        + QStringLiteral("  DO FORNECEDOR: ") + fieldText(cds, "COD_FOR_PAG") + QStringLiteral("  ") + supplierName;
}

} // namespace

// Needs DBGrid1 and DBGrid2 to exist already, since the menus are attached to them here. The
// window is the parent of both menus and frees them.
void TForm_pagar::buildPopupMenus()
{
    PopupMenu1 = new QMenu(this);
    Alterarlancamento1 = PopupMenu1->addAction(QStringLiteral("Alterar lançamento"));
    Excluirlancamento1 = PopupMenu1->addAction(QStringLiteral("Excluir lançamento"));
    PopupMenu1->addSeparator();
    ChamarBaixa1 = PopupMenu1->addAction(QStringLiteral("Chamar para dá BAIXA..."));
    RetirarBaixa1 = PopupMenu1->addAction(QStringLiteral("Retirar a Baixa dessa Duplicata"));
    PopupMenu1->addSeparator();
    TotalSelecionadas1 = PopupMenu1->addAction(QStringLiteral("Obter Total de Duplicatas Selecionado (F3)"));
    ProdutosComprados1 = PopupMenu1->addAction(QStringLiteral("Produtos Comprados dessa duplicata"));
    ExportarExcel1 = PopupMenu1->addAction(QStringLiteral("Exportar para o Excel"));

    PopupMenu2 = new QMenu(this);
    ChamarBaixa2 = PopupMenu2->addAction(QStringLiteral("Chamar para dá baixa..."));
    RetirarBaixa2 = PopupMenu2->addAction(QStringLiteral("Retirar a Baixa dessa Duplicata"));
    PopupMenu2->addSeparator();
    TotalSelecionadas2 = PopupMenu2->addAction(QStringLiteral("Obter Total de Duplicatas Selecionadas (F3)"));
    ProdutosComprados2 = PopupMenu2->addAction(QStringLiteral("Produtos Comprados dessa duplicata"));
    PopupMenu2->addSeparator();
    ResumoPagas1 = PopupMenu2->addAction(QStringLiteral("Resumo: Já Pagas por Meio Pagto"));
    ResumoAPagar1 = PopupMenu2->addAction(QStringLiteral("Resumo: A Pagar por Meio de Pagto"));
    ExportarExcel2 = PopupMenu2->addAction(QStringLiteral("Exportar para o Excel"));

    // Qt reports the requested position in the coordinates of a scroll area's viewport, so it is
    // mapped to the screen through the viewport and not through the grid, whose header and frame
    // would shift the menu.
    for (auto [grid, menu] : {std::pair{DBGrid1, PopupMenu1}, std::pair{DBGrid2, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }
    connect(Alterarlancamento1, &QAction::triggered, this, [this] { Alterarlancamento1Click(); });
    connect(Excluirlancamento1, &QAction::triggered, this, [this] { Excluirlancamento1Click(); });
    // One handler serves both lists, told apart by the flag. The lambdas capture it by value
    // because the loop variable no longer exists when an action is triggered.
    for (bool general : {false, true}) {
        connect(general ? ChamarBaixa2 : ChamarBaixa1, &QAction::triggered, this,
                [this, general] { ChamarBaixaClick(general); });
        connect(general ? RetirarBaixa2 : RetirarBaixa1, &QAction::triggered, this,
                [this, general] { RetirarBaixaClick(general); });
        connect(general ? TotalSelecionadas2 : TotalSelecionadas1, &QAction::triggered, this,
                [this, general] { TotalSelecionadasClick(general); });
        connect(general ? ProdutosComprados2 : ProdutosComprados1, &QAction::triggered, this,
                [this, general] { ProdutosCompradosClick(general); });
        connect(general ? ExportarExcel2 : ExportarExcel1, &QAction::triggered, this,
                [this, general] { ExportarExcelClick(general); });
    }
    connect(ResumoPagas1, &QAction::triggered, this, [this] { ResumoPorMeio(true); });
    connect(ResumoAPagar1, &QAction::triggered, this, [this] { ResumoPorMeio(false); });
}

// Deletes the current row of the supplier list. An operator whose alt_pagar is anything but 1 is
// turned away before the list is looked at, and any answer other than Yes leaves the instalment
// alone.
void TForm_pagar::Excluirlancamento1Click()
{
    if (shell::session().alt_pagar != 1) {
        ui::message(QStringLiteral("O Acesso a esta Exclusão não está sendo permitido em seu Cadastro de operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    db::ClientDataSet& cds = *CDS_CONSPAG;
    if (!cds.isActive() || cds.isEmpty())
        return;
    if (ui::message(QStringLiteral("Deseja realmente excluir essa parcela"), QStringLiteral("QUIRANOVA 1.0"),
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // The line is written once the row is gone, so a failed deletion leaves none.
    const QString linha = QStringLiteral("EXCLUIRAM UMA DUPLICATA/BOLETO DO CONTAS A PAGAR, PARCELA Nº: ")
        + describe(cds, Label2->text(), " Doc. de Nº: ");
    try {
        // The activity log gets its line only when deletePayable reports true; an exception skips
        // both the log and the reopening below.
        if (ledger::deletePayable(DM->CONEX, cds.fieldByName(QStringLiteral("LANC_PAG"))->asInt64()))
            finance::gravarMonit(linha);
        // Closing and reopening rereads the rows even when nothing was deleted, so an instalment
        // that has meanwhile disappeared also leaves the grid.
        cds.close();
        cds.open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Removes the settlement of the current row in either list. The flag picks the data set, the
// wording of the messages and the log line, and the query that is run again at the end.
void TForm_pagar::RetirarBaixaClick(bool general)
{
    if (shell::session().alt_pagar != 1) {
        ui::message(general ? QStringLiteral("Você não tem permissão para retirar Baixas do Contas a pagar!")
                            : QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Pagar!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    db::ClientDataSet& cds = list(general);
    if (!cds.isActive() || cds.isEmpty())
        return;
    if (ui::message(QStringLiteral("DESEJA RETIRAR ESSA BAIXA?"), general ? QString() : shell::identity::caption,
                    ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // Built while the row is still the current one, and before the settlement is removed, because
    // the refresh at the end replaces the rows it reads from.
    const QString linha = general ? QStringLiteral("RETIRAM A BAIXA DE DUPLICATA, PARCELA Nº: ")
            + describe(cds, fieldText(cds, "NOME_FOR"), "DOC. Nº: ")
                                  : QStringLiteral("RETIRARAM UMA BAIXA DO CONTAS A PAGAR, PARCELA Nº: ")
            + describe(cds, Label2->text(), "Doc. de Nº: ");
    try {
        if (ledger::removePayableSettlement(DM->CONEX, cds.fieldByName(QStringLiteral("LANC_PAG"))->asInt64()))
            finance::gravarMonit(linha);
    } catch (const std::exception& e) {
        // After a failure the method stops here, so the list keeps its rows and its position and
        // nothing is logged.
        shell::showError(e);
        return;
    }
    // The tab's whole query runs again instead of a mere reopening, since an instalment without
    // its settlement may no longer belong under the chosen filter and the totals change with it.
    if (general)
        BTN_CONSULTARClick();
    else
        consulta_pag();
}

// Adds up value, interest, discount and amount paid of the selected rows. With an open list and no
// selection the loop does not run and the message shows the totals as they start out.
void TForm_pagar::TotalSelecionadasClick(bool general)
{
    ui::DBGrid& grid = general ? *DBGrid2 : *DBGrid1;
    db::ClientDataSet& cds = list(general);
    if (!cds.isActive())
        return;
    // The column positions are looked up by name once, so the loop can address each cell by row
    // and column number without going through the data set's current row.
    const auto column = [&cds](const char* name) { return cds.fieldByName(QString::fromLatin1(name))->index(); };
    const int valor = column("VLR_PAG");
    const int juros = column("JUROS_PAG");
    const int desconto = column("DESC_PAG");
    const int pago = column("TOTAL_PAG");
    finance::SelectedTotals totals;
    // selectedRows gives one index per fully selected row, so a row is not counted once per cell.
    // Its row number is used directly on the data set, which requires the grid to show the rows in
    // the data set's own order.
    for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
        const int row = index.row();
        totals.add(cds.valueAt(row, valor).toDouble(), cds.valueAt(row, juros).toDouble(),
                   cds.valueAt(row, desconto).toDouble(), cds.valueAt(row, pago).toDouble());
    }
    ui::showMessage(finance::selectedTotalsText(totals));
}

// Only a closed list stops the export; an open one without rows is still passed on. The supplier's
// code and name go into the title for the supplier list, while the general list has a fixed title
// because it covers many suppliers.
void TForm_pagar::ExportarExcelClick(bool general)
{
    if (!list(general).isActive())
        return;
    const QString titulo = general
        ? QStringLiteral("Contas a Pagar - Quiranova")
        : QStringLiteral("Contas a Pagar: ") + Edit1->text().trimmed() + QLatin1Char(' ') + Label2->text();
    shell::exportarExcel(general ? *DBGrid2 : *DBGrid1, list(general), titulo, nullptr, this);
}

// Prints the supplier list as it stands on screen: the filter chooses the layout, and the totals
// are copied from the window's labels instead of being computed again, so paper and screen agree.
void TForm_pagar::BTN_IMPRIMIRClick()
{
    db::ClientDataSet& cds = *CDS_CONSPAG;
    if (!cds.isActive()) {
        shell::tell(QStringLiteral("Informe um código de Fornecedor!"));
        Edit1->setFocus();
        return;
    }
    try {
        std::unique_ptr<report::Report> relatorio;
        QString tipo;
        {
            // The inner block ends the wait cursor and destroys the report form before printing
            // starts. The chosen report outlives that form because it is moved out into relatorio.
            ui::WaitCursor wait;
            TForm_rel_rec_pag rel(cds);
            // Each layout has its own total labels, so they are filled per case: overdue, falling
            // due and their sum for open instalments, payable and paid for all movement, and only
            // the paid total for settled ones. The labels set after the switch must exist in all
            // three layouts.
            switch (filtro()) {
            case finance::FiltroPagar::AVencerVencidas:
                relatorio = std::move(rel.QRP_PAGAR_VEN_VENCI);
                tipo = QStringLiteral("TODAS A VENCER/VENCIDAS");
                relatorio->label(QStringLiteral("QRL_VENCIDO"))->setCaption(LBL_TOTALPAG1->text());
                relatorio->label(QStringLiteral("QRL_AVENCER"))->setCaption(LBL_TOTALPAG2->text());
                relatorio->label(QStringLiteral("QRL_TOTALGERAL"))->setCaption(TOTAL_VENC_E_VENCIDA->text());
                break;
            case finance::FiltroPagar::TodaMovimentacao:
                relatorio = std::move(rel.QRP_PAGAR_TODA);
                tipo = QStringLiteral("TODA MOVIMENTAÇÃO");
                relatorio->label(QStringLiteral("QRL_APAGAR"))->setCaption(LBL_TOTALPAG1->text());
                relatorio->label(QStringLiteral("QRL_PAGO"))->setCaption(LBL_TOTALPAG2->text());
                break;
            case finance::FiltroPagar::TodasPagas:
                relatorio = std::move(rel.QRP_PAGAR_PAGO);
                tipo = QStringLiteral("TODAS PAGAS");
                relatorio->label(QStringLiteral("QRL_PAGO"))->setCaption(LBL_TOTALPAG2->text());
                break;
            }
            relatorio->label(QStringLiteral("QRL_EMPRESA"))->setCaption(registers::nomeEmpresa());
            // The mask pads the code to at least five digits: 42 is printed as 00042, while 123456
            // keeps its six digits.
            relatorio->label(QStringLiteral("QRL_CODFOR"))
                ->setCaption(base::formatFloat(QStringLiteral("#00000"), Edit1->text().trimmed().toDouble()));
            relatorio->label(QStringLiteral("QRL_NOMEFOR"))->setCaption(Label2->text());
            relatorio->label(QStringLiteral("QRL_TIPO"))->setCaption(tipo);
            relatorio->label(QStringLiteral("QRL_RAZAO"))->setCaption(shell::company().razao_emp);
        }
        // Ownership of the report passes on here, so relatorio must not be used afterwards.
        registers::imprimirRelatorio(std::move(relatorio), QStringLiteral("CONTAS A PAGAR - ") + tipo);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Opens the settlement dialog for the current row of either list; an empty row from currentPayable
// ends the call without a message.
void TForm_pagar::ChamarBaixaClick(bool general)
{
    finance::PayableRow row = finance::currentPayable(list(general));
    if (row.isEmpty())
        return;
    // In the supplier list the name comes from the window's label, since all its rows belong to
    // that one supplier.
    if (!general)
        row.nomeFornecedor = Label2->text();
    {
        // The block destroys the dialog before the list is queried again. It works with this
        // window's idea of today, so a day set by a test applies there too.
        TForm_baixaPag baixa(this);
        baixa.hoje = hoje;
        baixa.preencher(row);
        ui::showModal(&baixa);
    }
    // The result of the dialog is not examined, so the list is refreshed even when the operator
    // closes it without settling.
    if (general)
        BTN_CONSULTARClick();
    else
        consulta_pag();
}

// The purchase is looked up by supplier and document number, not by instalment, so all instalments
// of one document lead to the same purchase.
void TForm_pagar::ProdutosCompradosClick(bool general)
{
    const finance::PayableRow row = finance::currentPayable(list(general));
    if (row.isEmpty())
        return;
    TForm_Extra_infor details(this);
    details.mostrarCompraEmpresa(row.fornecedor, row.documento);
}
