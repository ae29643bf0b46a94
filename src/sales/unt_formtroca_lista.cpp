// The list of exchanges made ("Trocas Realizadas").
#include "sales/unt_formtroca.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/exchange.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Guard for both deletions: operator level 1 passes, any other level gets the message and false.
// The callers test it first, before they look at the list or ask for confirmation.
bool somenteAdministrador()
{
    if (shell::session().nivel_oper == 1)
        return true;
    ui::message(QStringLiteral("Somente o Administrador tem permissão para eliminar Registros de Trocas!"),
                shell::identity::caption, ui::Icon::Warning);
    return false;
}

// The mask belongs to base::formatDateTime, where the month is written mm. QDate::toString wants
// MM for the month, so the mask can't be carried over to it unchanged.
QString dataTexto(const QDate& d)
{
    return base::formatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

} // namespace

// Builds the list panel hidden and prepares its dataset without opening it: the grid stays empty
// until Button3Click supplies the period. DM must already exist, since the address of its
// connection is taken here.
void TForm_troca::montarLista()
{
    CDS_LISTA_TROCA = std::make_unique<db::ClientDataSet>();
    CDS_LISTA_TROCA->setConnection(&DM->CONEX);
    // The grid is for viewing. Deletions go through sales::troca on the connection itself, and the
    // dataset is refreshed afterwards.
    CDS_LISTA_TROCA->setReadOnly(true);
    CDS_LISTA_TROCA->setPacketRecords(-1);
    // The query has to keep the parameters D1 and D2, set in Button3Click, and the column names
    // used by the grid, by the two memos and, for AUTCOD, by EliminarRegistro1Click.
    CDS_LISTA_TROCA->setCommandText(sales::troca::listaSql());
    // The source receives a bare pointer while CDS_LISTA_TROCA keeps ownership, so the dataset
    // object must not be replaced while the window is in use. Closing and reopening the same
    // object is fine.
    DS_LISTA_TROCA = new ui::DataSource(CDS_LISTA_TROCA.get(), this);

    Panel_ListaTroca = new QFrame(this);
    auto* painel = new QVBoxLayout(Panel_ListaTroca);
    auto* titulo = new QLabel(QStringLiteral("LISTA DE TROCAS REALIZADAS"), Panel_ListaTroca);
    titulo->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold"));
    painel->addWidget(titulo);
    auto* periodo = new QHBoxLayout;
    DateEdit1 = new ui::DateEdit(Panel_ListaTroca);
    DateEdit2 = new ui::DateEdit(Panel_ListaTroca);
    // Both ends start at today, so pressing "Consultar" straight away asks for today's exchanges.
    DateEdit1->setDate(QDate::currentDate());
    DateEdit2->setDate(QDate::currentDate());
    Button3 = new QPushButton(QStringLiteral("Consultar"), Panel_ListaTroca);
    periodo->addWidget(new QLabel(QStringLiteral("ESCOLHA O PERÍODO..."), Panel_ListaTroca));
    periodo->addWidget(DateEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), Panel_ListaTroca));
    periodo->addWidget(DateEdit2);
    periodo->addWidget(Button3);
    periodo->addStretch();
    painel->addLayout(periodo);

    DBGrid1 = new ui::DBGrid(Panel_ListaTroca);
    DBGrid1->setDataSource(DS_LISTA_TROCA);
    DBGrid1->setColumns({
        {QStringLiteral("AUTCOD"), QStringLiteral("CÓDIGO"), {}, 60},
        {QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), {}, 70},
        {QStringLiteral("DATA_COMPRA"), QStringLiteral("DATA COMPRA"), {}, 95},
        {QStringLiteral("DATA_TROCA"), QStringLiteral("DATA TROCA"), {}, 95},
        {QStringLiteral("OPERADOR"), QStringLiteral("OPERADOR"), {}, 75},
        {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}, 70},
        {QStringLiteral("NOME_CLI"), QStringLiteral("NOME DO CLIENTE"), {}, 260},
    });
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumHeight(150);
    painel->addWidget(DBGrid1, 1);

    auto* memos = new QGridLayout;
    DBMemo1 = new ui::DBMemo(Panel_ListaTroca);
    DBMemo2 = new ui::DBMemo(Panel_ListaTroca);
    // The memos use the same data source as the grid, so they show the goods of its current row
    // and need no code of their own to follow the selection.
    DBMemo1->bind(DS_LISTA_TROCA, QStringLiteral("PROD_TROCADO"));
    DBMemo2->bind(DS_LISTA_TROCA, QStringLiteral("PROD_INCLUSO"));
    for (ui::DBMemo* m : {DBMemo1, DBMemo2}) {
        m->setReadOnly(true);
        m->setMinimumHeight(70);
    }
    memos->addWidget(new QLabel(QStringLiteral("Produtos Trocados:"), Panel_ListaTroca), 0, 0);
    memos->addWidget(new QLabel(QStringLiteral("Produtos que Substituiram os Trocados"), Panel_ListaTroca), 0, 1);
    memos->addWidget(DBMemo1, 1, 0);
    memos->addWidget(DBMemo2, 1, 1);
    painel->addLayout(memos);
    layout()->addWidget(Panel_ListaTroca);
    Panel_ListaTroca->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Eliminar Registro Selecionado da Troca"), this,
                          [this] { EliminarRegistro1Click(); });
    PopupMenu1->addAction(QStringLiteral("Eliminar Todos os Registros Listados"), this,
                          [this] { EliminarTodos1Click(); });
    PopupMenu1->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel1Click(); });
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself.
    // The signal carries a local position, while popup() expects screen coordinates, hence
    // mapToGlobal.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Swaps the panels and sets the window size, but runs no query; the operator starts that with
// "Consultar".
void TForm_troca::mostrarListaTrocas()
{
    Panel_end_entrega->hide();
    Panel_avisofinancTroca->hide();
    Panel_ListaTroca->move(0, 0);
    Panel_ListaTroca->show();
    resize(860, 469);
}

void TForm_troca::Button3Click()
{
    if (!DateEdit1->hasValidDate() || !DateEdit2->hasValidDate()) {
        ui::message(QStringLiteral("Informe o período da consulta!"), shell::identity::caption, ui::Icon::Warning);
        DateEdit1->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        // Closed before the parameters change, so that open() runs the query again for the new
        // period.
        CDS_LISTA_TROCA->close();
        CDS_LISTA_TROCA->setParam(QStringLiteral("D1"), DateEdit1->date());
        CDS_LISTA_TROCA->setParam(QStringLiteral("D2"), DateEdit2->date());
        CDS_LISTA_TROCA->open();
        // Stored only once open() has succeeded. If it throws, the dataset was already closed
        // above, and EliminarTodos1Click stops at its isActive() test instead of deleting by an
        // older period.
        periodoListado_ = std::make_pair(DateEdit1->date(), DateEdit2->date());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Deletes the exchange on the grid's current row, identified by AUTCOD. The empty test comes
// before the question because without a row there is no AUTCOD to read. After the deletion the
// dataset is refreshed so that the row leaves the grid.
void TForm_troca::EliminarRegistro1Click()
{
    if (!somenteAdministrador())
        return;
    if (!CDS_LISTA_TROCA->isActive() || CDS_LISTA_TROCA->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir essa informação selecionada de Troca?"),
                     shell::identity::caption))
        return;
    try {
        sales::troca::excluir(DM->CONEX, CDS_LISTA_TROCA->fieldByName(QStringLiteral("AUTCOD"))->asInteger());
        CDS_LISTA_TROCA->refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Works from the period that was loaded, not from what the date fields hold now. If the list was
// loaded for 1 to 5 March and the fields were then changed to January, 1 to 5 March is still what
// gets deleted. The deletion receives two dates rather than the row keys, so it goes by period and
// not by the rows on screen.
void TForm_troca::EliminarTodos1Click()
{
    if (!somenteAdministrador())
        return;
    if (!periodoListado_ || !CDS_LISTA_TROCA->isActive())
        return;
    if (!ui::confirm(QStringLiteral("Deseja realmente excluir TODAS AS INFORMAÇÕES LISTADAS NESSE PERÍODO SOBRE AS "
                                    "TROCAS?"),
                     shell::identity::caption))
        return;
    try {
        sales::troca::excluirPeriodo(DM->CONEX, periodoListado_->first, periodoListado_->second);
        if (CDS_LISTA_TROCA->isActive())
            CDS_LISTA_TROCA->refresh();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Needs a list that has been opened. Unlike the deletion of a single record, it does not turn away
// an empty result.
void TForm_troca::ExportarExcel1Click()
{
    if (!CDS_LISTA_TROCA->isActive())
        return;
    shell::exportarExcel(*DBGrid1, *CDS_LISTA_TROCA,
                         QStringLiteral("Lista de Trocas entre: ") + dataTexto(DateEdit1->date())
                             + QStringLiteral(" e ") + dataTexto(DateEdit2->date()) + QStringLiteral(" - Quiranova"),
                         nullptr, this);
}

namespace sales {

// The form is a local object, so it is destroyed when the modal display returns. Its construction
// is inside the try as well, so a failure while building the panels is also shown to the operator.
void abrirTrocasRealizadas(QWidget* parent)
{
    try {
        TForm_troca troca(parent);
        troca.mostrarListaTrocas();
        ui::showModal(&troca);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

} // namespace sales
