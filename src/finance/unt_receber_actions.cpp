// The register's row actions: its pop-up menu, double click and keys.

#include "finance/unt_receber.h"

#include "finance/recibo_da_parcela.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/unt_extra_infor.h"
#include "finance/unt_formbaixa.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"
#include "shell/juros_ate_hoje.h"
#include "shell/main_menu.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

// Builds the first list's pop-up menu and carries out its actions on the current row. Each handler
// takes a snapshot of that row from linhaAtual and passes it to a shared worker where one exists,
// so a worker depends on its arguments rather than on one grid. Workers leave quietly on an empty
// row. Deletion and reversal also need a nonzero alt_receber in the session and a confirmation.
// After a change the list is queried again, and some actions then locate the same LANC_REC to put
// the user back on the row.
void TForm_receber::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    Alterarlancamento1 =
        PopupMenu1->addAction(QStringLiteral("Alterar lançamento"), this, [this] { Alterarlancamento1Click(); });
    Excluirlancamento1 =
        PopupMenu1->addAction(QStringLiteral("Excluir lançamento"), this, [this] { Excluirlancamento1Click(); });
    PopupMenu1->addSeparator();
    ChamarBaixa1 =
        PopupMenu1->addAction(QStringLiteral("Chamar para dá BAIXA..."), this, [this] { ChamarBaixa1Click(); });
    RetirarBaixa1 =
        PopupMenu1->addAction(QStringLiteral("Retirar a Baixa dessa parcela"), this, [this] { RetirarBaixa1Click(); });
    PopupMenu1->addSeparator();
    CalcularJuros1 =
        PopupMenu1->addAction(QStringLiteral("Calcular Juros ( F9 )"), this, [this] { CalcularJuros1Click(); });
    TotalSelecionadas1 = PopupMenu1->addAction(QStringLiteral("Obter Total de Duplicatas Selecionadas (F3)"), this,
                                               [this] { TotalSelecionadas1Click(); });
    MediaAtraso1 =
        PopupMenu1->addAction(QStringLiteral("Média de atraso dos Pagamentos"), this, [this] { MediaAtraso1Click(); });
    PopupMenu1->addSeparator();
    Comentario1 = PopupMenu1->addAction(QStringLiteral("Inserir Comentário que houve sobre essa parcela"), this,
                                        [this] { Comentario1Click(); });
    InfoCliente1 = PopupMenu1->addAction(QStringLiteral("Obter informações do Cadastro do Cliente"), this,
                                         [this] { InfoCliente1Click(); });
    ProdutosComprados1 = PopupMenu1->addAction(QStringLiteral("Produtos comprados que gerou esta Parcela"), this,
                                               [this] { ProdutosComprados1Click(); });
    PopupMenu1->addSeparator();
    // The row and the customer's name are read when the item is clicked, not when the menu is
    // built, so the receipt follows the current selection.
    PopupMenu1->addAction(QStringLiteral("Emitir Recibo de Pagamento"), this,
                          [this] { finance::emitirRecibo(linhaAtual(), Label2->text(), true); });
    PopupMenu1->addAction(QStringLiteral("Emitir Carta ao Cliente"), this, [this] { EmitirCarta(false); });
    PopupMenu1->addAction(QStringLiteral("Enviar aviso de Cobrança via e-mail"), this,
                          [this] { AvisoCobranca(false); });
    PopupMenu1->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(false); });
    // Bank slips are made in the bank-slip window.
    PopupMenu1->addAction(QStringLiteral("Gerar Boleto(s)"))->setEnabled(false);

    // With the custom policy Qt only emits the signal, which leaves room to relabel the comment
    // item before the menu opens.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        // For a scrolling view the signal's position is relative to the viewport; mapping from the
        // grid itself would shift the menu by the headers.
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
}

void TForm_receber::PopupMenu1Popup()
{
    popupComentario(Comentario1, linhaAtual());
}

// Only the caption depends on the row: both wordings lead to the same handler. It must run before
// each opening, since the current row may have changed.
void TForm_receber::popupComentario(QAction* item, const finance::InstalmentRow& row)
{
    item->setText(!row.comentario.isEmpty() ? QStringLiteral("Ver Comentário que houve sobre essa parcela")
                                            : QStringLiteral("Inserir Comentário que houve sobre essa parcela"));
}

// An empty row ends this silently, before the permission check, so the refusal message appears
// only when there is something to delete.
void TForm_receber::Excluirlancamento1Click()
{
    const finance::InstalmentRow row = linhaAtual();
    if (row.isEmpty())
        return;
    if (shell::session().alt_receber == 0) {
        ui::message(QStringLiteral("O Acesso a esta Exlusão não está sendo permitido em seu Cadastro de operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir essa parcela"), shell::identity::caption))
        return;
    try {
        // The log entry is written only when the ledger reports a deletion. It uses the snapshot
        // taken before the question, as the row itself is gone by then.
        if (ledger::deleteReceivable(DM->CONEX, row.lanc))
            writeLog(QStringLiteral("EXCLUIRAM A PARCELA Nº: ") + row.parcela + QStringLiteral(" Pedido: ") + row.pedido
                     + QStringLiteral(" VALOR:  ") + base::floatToStr(row.valor) + QStringLiteral("  DO CLIENTE: ")
                     + QString::number(row.cliente) + QStringLiteral("  ") + row.nomeCliente);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Runs after a failure or a false result too, so the list shows what the database now holds.
    consulta_rec();
}

void TForm_receber::ChamarBaixa1Click()
{
    const finance::InstalmentRow row = linhaAtual();
    chamarBaixa(row, QStringLiteral("Essa parcela já foi efetuado Baixa, não será possível chamá-la para esse fim!"));
}

// The caller supplies the refusal text for a settled row; an empty row gets no message. The
// settlement window is modal, so the code after it runs once the user has closed it.
void TForm_receber::chamarBaixa(const finance::InstalmentRow& row, const QString& guard)
{
    if (row.isEmpty())
        return;
    if (row.settled()) {
        ui::showMessage(guard);
        return;
    }
    // The window lives on the stack and is filled before it is shown; it is destroyed when this
    // method returns.
    TForm_baixarec baixa(this);
    baixa.preencher(row);
    ui::showModal(&baixa);
    // What was settled there shows here at once, in either list.
    if (CDS_CONSLANC->isActive()) {
        // The query comes first and locate second, because a new query need not keep the current
        // row. This happens even if the user closed the window without settling.
        consulta_rec();
        CDS_CONSLANC->locate(QStringLiteral("LANC_REC"), row.lanc);
    }
    // Tested separately from the first list: both can be active at once, and one settlement may
    // concern a row in each.
    if (CDS_RECGERAL->isActive()) {
        BTN_CONSULTAGERALClick();
        CDS_RECGERAL->locate(QStringLiteral("LANC_REC"), row.lanc);
    }
}

void TForm_receber::RetirarBaixa1Click()
{
    const finance::InstalmentRow row = linhaAtual();
    // Both log lines are written only after a real reversal. A refusal, a "no", an open instalment
    // or an exception all come back as false.
    if (retirarBaixa(row)) {
        writeLog(QStringLiteral("RETIRAM A BAIXA DA PARCELA Nº: ") + row.parcela + QStringLiteral("Pedido: ")
                 + row.pedido + QStringLiteral("  DO CLIENTE: ") + QString::number(row.cliente) + QStringLiteral("  ")
                 + row.nomeCliente);
        writeLog(QStringLiteral("RETIRARAM A BAIXA DO LANÇAMETO: ") + row.descricao + QStringLiteral(" DE VALOR:  ")
                 + base::floatToStr(row.valor));
    }
    // The refresh does not depend on success, so an instalment changed elsewhere is shown as it
    // now stands.
    if (!row.isEmpty())
        consulta_rec();
}

// Checks run in order: row, permission, confirmation, then the ledger. Log and refresh are left to
// the caller, which knows which list it serves.
bool TForm_receber::retirarBaixa(const finance::InstalmentRow& row)
{
    if (row.isEmpty())
        return false;
    if (shell::session().alt_receber == 0) {
        ui::showMessage(QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Receber!"));
        return false;
    }
    // Any answer other than Yes leaves the settlement in place.
    if (ui::message(QStringLiteral("DESEJA RETIRAR ESSA BAIXA?"), QString(), ui::Icon::None, ui::Buttons::YesNo,
                    ui::Answer::No)
        != ui::Answer::Yes)
        return false;
    try {
        // The reversal is dated with hoje, the form's own day, and carries the operator's code
        // from the session.
        const ledger::ReverseResult result =
            ledger::reverseSettlement(DM->CONEX, {row.lanc, row.nomeCliente, hoje, shell::session().cod_oper});
        // The ledger decides whether the instalment is settled, not the row on screen, which may
        // be out of date. An open one gets a message and counts as no reversal.
        if (result.outcome == ledger::ReverseOutcome::NotSettled)
            ui::showMessage(QStringLiteral("Essa parcela está em aberto: não há baixa para retirar."));
        return result.outcome == ledger::ReverseOutcome::Reversed;
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    return false;
}

void TForm_receber::CalcularJuros1Click()
{
    calcularJuros(linhaAtual());
}

// Only calculates and shows; nothing is stored. The interest runs from the row's due date to hoje.
void TForm_receber::calcularJuros(const finance::InstalmentRow& row)
{
    if (row.isEmpty())
        return;
    ui::showMessage(shell::jurosAteHojeTexto(row.parcela, row.vencimento, row.valor,
                                             shell::jurosDaEmpresa(row.valor, row.vencimento, hoje)));
}

void TForm_receber::TotalSelecionadas1Click()
{
    totalSelecionadas(*DBGrid1, *CDS_CONSLANC);
}

// Sums the selected rows, not just the current one. With no selection or a closed list, the
// message still appears with the starting totals.
void TForm_receber::totalSelecionadas(ui::DBGrid& grid, const db::ClientDataSet& list)
{
    finance::SelectedTotals totals;
    if (list.isActive()) {
        // Column positions are looked up once, before the loop, and only for an active list. Going
        // by name keeps this independent of the column order.
        const auto column = [&list](const char* name) { return list.fieldByName(QString::fromLatin1(name))->index(); };
        const int valor = column("VLR_REC");
        const int juros = column("JUROS_REC");
        const int desconto = column("DESC_REC");
        const int recebido = column("TOTAL_REC");
        // selectedRows gives one index per fully selected row, so a row is not counted once per
        // column. Its row number is used directly as the data set's row, which requires grid and
        // data set to share the same numbering.
        for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
            const int r = index.row();
            totals.add(list.valueAt(r, valor).toDouble(), list.valueAt(r, juros).toDouble(),
                       list.valueAt(r, desconto).toDouble(), list.valueAt(r, recebido).toDouble());
        }
    }
    ui::showMessage(finance::selectedTotalsText(totals));
}

// Works only under the "Todas recebidas" filter; otherwise the user is told which option to
// choose. A closed or empty list ends without a message.
void TForm_receber::MediaAtraso1Click()
{
    if (filtro() != finance::Filtro::Recebidas) {
        ui::showMessage(QStringLiteral("Favor, click na opção de Pesquisa \" TODAS RECEBIDAS \", em seguida volte a "
                                       "solicitar essa Função de MÉDIA DE ATRASOS!"));
        return;
    }
    db::ClientDataSet& list = *CDS_CONSLANC;
    if (!list.isActive())
        return;
    // The loop below goes by rowCount, so all rows must be loaded first or the average would cover
    // only part of the list.
    list.fetchAll();
    // In the order of the query (by due date), whatever the grid's sort.
    std::vector<std::pair<std::pair<QDate, int>, int>> rows;
    const int venc = list.fieldByName(QStringLiteral("VENC_REC"))->index();
    const int atraso = list.fieldByName(QStringLiteral("ATRASO"))->index();
    const int lanc = list.fieldByName(QStringLiteral("LANC_REC"))->index();
    // Each entry is ((due date, LANC_REC), delay), so plain pair comparison sorts by date and then
    // by LANC_REC. For example, (10 May, 7) with delay 3 and (2 May, 9) with delay 5 give the
    // delays 5, 3.
    for (int r = 0; r < list.rowCount(); ++r)
        rows.push_back(
            {{list.valueAt(r, venc).toDate(), list.valueAt(r, lanc).toInt()}, list.valueAt(r, atraso).toInt()});
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    std::vector<int> atrasos;
    for (const auto& row : rows)
        atrasos.push_back(row.second);
    ui::showMessage(finance::averageDelayText(finance::averageDelay(atrasos)));
}

void TForm_receber::Comentario1Click()
{
    comentario(linhaAtual(), *CDS_CONSLANC, [this] { consulta_rec(); });
}

// The caller passes its own list and refresh action, so one method can serve either list. The
// refresh runs only if the details window reports gravado; the row is then located again by its
// LANC_REC.
void TForm_receber::comentario(const finance::InstalmentRow& row, db::ClientDataSet& list,
                               const std::function<void()>& refresh)
{
    if (row.isEmpty())
        return;
    TForm_Extra_infor details(this);
    details.origem = QStringLiteral("CONTAS_RECEBER");
    details.mostrarComentario(row);
    if (details.gravado) {
        refresh();
        list.locate(QStringLiteral("LANC_REC"), row.lanc);
    }
}

// Uses the code in the search field rather than the current row, so it also works when the list is
// empty.
void TForm_receber::InfoCliente1Click()
{
    if (!Edit1->text().trimmed().isEmpty())
        infoCliente(Edit1->text().trimmed().toInt());
}

void TForm_receber::infoCliente(int cliente)
{
    TForm_Extra_infor details(this);
    details.mostrarCliente(cliente, true);
}

void TForm_receber::ProdutosComprados1Click()
{
    produtosComprados(linhaAtual());
}

// The purchase is looked up by the row's venda together with its customer.
void TForm_receber::produtosComprados(const finance::InstalmentRow& row)
{
    if (row.isEmpty())
        return;
    TForm_Extra_infor details(this);
    details.Mostrar_compra(row.venda, row.cliente);
}
