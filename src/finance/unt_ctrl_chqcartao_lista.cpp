// The cheque list of TForm_ctrl_chqcart: its searches, the owner search
// panel, and the actions of its pop-up menu.

#include "finance/unt_ctrl_chqcartao.h"

#include "data/unt_mod.h"
#include "finance/cheque_card_reports.h"
#include "finance/cheque_card_sql.h"
#include "finance/cheque_store.h"
#include "finance/finance_window.h"
#include "finance/grid_columns.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/unt_pesquisa.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the aggregate; buildList creates it and listar reads it back by the same name.
const QString kTotal = QStringLiteral("TOTAL");
const QColor kNameBox(182, 223, 168);

} // namespace

// The two radio buttons share chequePart_ as parent, so Qt keeps just one of them checked. The
// captions in CMB_TIPODATA must be in the order of finance::ChequeDateKind, because Pesquisa_chq
// casts the chosen index straight to it.
void TForm_ctrl_chqcart::buildSearch(QVBoxLayout* into)
{
    RB_HOJE = new QRadioButton(QStringLiteral("Bom para Hoje"), chequePart_);
    RB_HOJE->setChecked(true);
    RB_DATAS = new QRadioButton(QStringLiteral("Pesquisar:"), chequePart_);
    CMB_TIPODATA = new QComboBox(chequePart_);
    CMB_TIPODATA->addItems(finance::chequeDateKindCaptions());
    DateEdit1 = new ui::DateEdit(chequePart_);
    DateEdit2 = new ui::DateEdit(chequePart_);
    BTN_PESQUISAR = new QPushButton(QStringLiteral("Pesquisar"), chequePart_);
    BTN_PESQCLIENTE = new QPushButton(QStringLiteral("Pesquisa Exclusiva a um Cliente"), chequePart_);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("Imprimir"), chequePart_);

    auto* row = new QHBoxLayout;
    row->addWidget(RB_HOJE);
    row->addSpacing(12);
    row->addWidget(RB_DATAS);
    row->addWidget(CMB_TIPODATA);
    row->addWidget(DateEdit1);
    row->addWidget(new QLabel(QStringLiteral("e"), chequePart_));
    row->addWidget(DateEdit2);
    row->addWidget(BTN_PESQUISAR);
    row->addStretch();
    row->addWidget(BTN_PESQCLIENTE);
    row->addWidget(BTN_IMPRIMIR);
    into->addLayout(row);

    // clicked is sent for the operator's action and not for setChecked, so RB_HOJEClick can set
    // the button again without calling itself.
    connect(RB_HOJE, &QRadioButton::clicked, this, [this] { RB_HOJEClick(); });
    connect(BTN_PESQUISAR, &QPushButton::clicked, this, [this] { BTN_PESQUISARClick(); });
    connect(BTN_PESQCLIENTE, &QPushButton::clicked, this, [this] { BTN_PESQCLIENTEClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    // Editing either date moves the choice to the search by dates, so the operator need not click
    // the radio button first.
    for (ui::DateEdit* date : {DateEdit1, DateEdit2})
        connect(date, &ui::DateEdit::dateEdited, this, [this] { RB_DATAS->setChecked(true); });
    keys().onEnter(DateEdit2->lineEdit(), [this] { BTN_PESQUISARClick(); });
}

// The panel belongs to the form but to no layout: it floats over the window where
// BTN_PESQCLIENTEClick puts it. Having their own parent, its radio buttons form a group apart from
// those of the date search.
void TForm_ctrl_chqcart::buildOwnerPanel()
{
    Panel_pesqcli = new QFrame(this);
    Panel_pesqcli->setFrameShape(QFrame::Panel);
    Panel_pesqcli->setFrameShadow(QFrame::Raised);
    Panel_pesqcli->setAutoFillBackground(true);
    ED_PESQCLI = new QLineEdit(Panel_pesqcli);
    ED_PESQCLI->setMaxLength(60);
    BTN_OK = new QPushButton(QStringLiteral("OK"), Panel_pesqcli);
    RB_CLIENTECAD = new QRadioButton(QStringLiteral("Pesquisa por Cliente Cadastrado"), Panel_pesqcli);
    RB_PROPRIETARIO = new QRadioButton(QStringLiteral("Pesquisa por Proprietário do Cheque"), Panel_pesqcli);
    RB_PROPRIETARIO->setChecked(true);
    IMG_FECHAPESQ = new QToolButton(Panel_pesqcli);
    IMG_FECHAPESQ->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    IMG_FECHAPESQ->setToolTip(QStringLiteral("Fechar"));
    auto* grid = new QGridLayout(Panel_pesqcli);
    grid->addWidget(new QLabel(QStringLiteral("Pesquisa Exclusiva a um Cliente"), Panel_pesqcli), 0, 0, 1, 2);
    grid->addWidget(IMG_FECHAPESQ, 0, 2, Qt::AlignRight);
    grid->addWidget(ED_PESQCLI, 1, 0, 1, 2);
    grid->addWidget(BTN_OK, 1, 2);
    grid->addWidget(RB_CLIENTECAD, 2, 0, 1, 3);
    grid->addWidget(RB_PROPRIETARIO, 3, 0, 1, 3);
    // No layout sizes the panel from outside, so it takes the size its own contents ask for.
    Panel_pesqcli->adjustSize();
    Panel_pesqcli->hide();

    connect(IMG_FECHAPESQ, &QToolButton::clicked, Panel_pesqcli, &QWidget::hide);
    connect(BTN_OK, &QPushButton::clicked, this, [this] { BTN_OKClick(); });
    keys().onEnter(ED_PESQCLI, [this] { BTN_OKClick(); });
}

void TForm_ctrl_chqcart::buildList(QVBoxLayout* into)
{
    CDS_CONSCHQ = finance::makeList(5000);
    // The dataset adds up VALOR_CHQ over its rows, so the total under the grid comes from the list
    // itself and needs no second query.
    CDS_CONSCHQ->addAggregate(kTotal, QStringLiteral("SUM(VALOR_CHQ)"));
    // The data source is given a plain pointer; CDS_CONSCHQ stays the owner of the dataset, which
    // is therefore opened and closed but not replaced.
    DS_CONSCHQ = new ui::DataSource(CDS_CONSCHQ.get(), this);
    DBGrid1 = new ui::DBGrid(chequePart_);
    DBGrid1->setDataSource(DS_CONSCHQ);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns(
        {finance::gridColumn("PROPRI_CHQ", "Proprietário do Cheque", 200),
         finance::gridColumn("PED_VEND_CHQ", "Nº Pedido", 70), finance::gridColumn("EMISSAO_CHQ", "Data Emissão", 90),
         finance::gridColumn("N_CHQ", "Nº do Cheque", 90), finance::gridColumn("VALOR_CHQ", "VALOR", 90, "#,##0.00"),
         finance::gridColumn("BOMPARA_CHQ", "BOM PARA", 85), finance::gridColumn("BANCO", "Banco", 140),
         finance::gridColumn("STATUS_CHQ", "STATUS", 100), finance::gridColumn("DATA_POSTADO", "Data Status", 85),
         finance::gridColumn("VEZ", "Vez", 40), finance::gridColumn("DATA_COMPEN", "Data Comp.", 85)});
    DBGrid1->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        const QString field = cell.gridColumn().field;
        // The good-for date and the clearing date stand out in bold blue; other columns keep the
        // grid's own style.
        if (field == QLatin1String("BOMPARA_CHQ") || field == QLatin1String("DATA_COMPEN")) {
            QFont bold;
            bold.setBold(true);
            style.font = bold;
            style.foreground = QColor(Qt::blue);
        }
    });
    into->addWidget(DBGrid1, 1);

    LBL_TOTAL = finance::boldLabel(base::reais(0), chequePart_);
    into->addLayout(finance::totalRow(QStringLiteral("TOTAL A RECEBER:"), LBL_TOTAL, chequePart_));
}

// Needs DBGrid1, so it must run after buildList. The four status actions share marcar and differ
// only in the move they pass.
void TForm_ctrl_chqcart::buildPopup()
{
    PopupMenu1 = new QMenu(this);
    AlterarCheque1 = PopupMenu1->addAction(QStringLiteral("Alterar Cheque"), this, [this] { AlterarChequeClick(); });
    PopupMenu1->addSeparator();
    MarcarDepositado1 = PopupMenu1->addAction(QStringLiteral("Marcar como Depositado no Banco"), this,
                                              [this] { marcar(ledger::ChequeMove::Deposit); });
    MarcarCompensado1 = PopupMenu1->addAction(QStringLiteral("Marcar como Compensado"), this,
                                              [this] { marcar(ledger::ChequeMove::Compensate); });
    MarcarDevolvido1 = PopupMenu1->addAction(QStringLiteral("Marcar como Devolvido"), this,
                                             [this] { marcar(ledger::ChequeMove::Return); });
    MarcarNaoCompensou1 = PopupMenu1->addAction(QStringLiteral("Marcar como Não Compensou ( Após Várias Devoluções )"),
                                                this, [this] { marcar(ledger::ChequeMove::NotCompensated); });
    PopupMenu1->addSeparator();
    ExcluirCheque1 =
        PopupMenu1->addAction(QStringLiteral("Excluir esse cheque"), this, [this] { ExcluirChequeClick(); });
    ExcluirTodos1 = PopupMenu1->addAction(QStringLiteral("Excluir todos os cheques( por nº pedido )"), this,
                                          [this] { ExcluirTodosClick(); });
    PopupMenu1->addSeparator();
    ObterTelefone1 =
        PopupMenu1->addAction(QStringLiteral("Obter Nº Telefone Cadastrado"), this, [this] { ObterTelefoneClick(); });
    ExportarExcel1 =
        PopupMenu1->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcelClick(); });
    // Without this policy the grid does not send customContextMenuRequested, and the menu would
    // not open.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions are enabled or disabled anew each time the menu opens, so no other code has to
    // keep them up to date. The Excel export is left out of the list below and stays available
    // while a cheque is being typed.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The actions on a cheque wait while one is being typed.
        const bool livre = !editando_ && selectedCheque().has_value();
        for (QAction* a : {AlterarCheque1, MarcarDepositado1, MarcarCompensado1, MarcarDevolvido1, MarcarNaoCompensou1,
                           ExcluirCheque1, ExcluirTodos1, ObterTelefone1})
            a->setEnabled(livre);
        // For a scrolling view the signal gives the position relative to the viewport, so it is
        // mapped from there and not from the grid's frame.
        PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(at));
    });
}

// Starts a search from the radio buttons, after emptying the customer's code, name and phone.
// Besides the statement it sets two texts that go with the list: ultimaDescricao_ for the printout
// and tituloExportacao_ for the spreadsheet.
void TForm_ctrl_chqcart::Pesquisa_chq()
{
    ED_CLIENTE->clear();
    QPalette palette = ED_CLIENTE->palette();
    palette.setColor(QPalette::Base, kNameBox);
    ED_CLIENTE->setPalette(palette);
    E_CODCLI->clear();
    E_FONE->clear();
    if (RB_HOJE->isChecked()) {
        ultimaDescricao_ = QStringLiteral("Bom para Hoje");
        tituloExportacao_ = QStringLiteral("Cheques Bom para Hoje");
        listar(finance::chequesGoodForToday(QDate::currentDate()));
        return;
    }
    // Tested before the texts are changed, so after a refusal the old list keeps the description
    // and title that belong to it. The focus target is the first date without a valid value.
    if (!DateEdit1->hasValidDate() || !DateEdit2->hasValidDate()) {
        shell::showWarning(QStringLiteral("Informe as duas datas da pesquisa!"),
                           DateEdit1->hasValidDate() ? DateEdit2->lineEdit() : DateEdit1->lineEdit());
        return;
    }
    ultimaDescricao_ =
        CMB_TIPODATA->currentText() + QLatin1Char(' ') + DateEdit1->text() + QStringLiteral(" e ") + DateEdit2->text();
    // The title names the spreadsheet file: its dates without slashes.
    const QString format = QStringLiteral("dd-MM-yyyy");
    // With 1 and 31 March 2024 the title ends in "entre 01-03-2024 e 31-03-2024". The printout's
    // description keeps the dates as the fields show them.
    tituloExportacao_ = QStringLiteral("Cheques ") + CMB_TIPODATA->currentText() + QStringLiteral(" entre ")
        + DateEdit1->date().toString(format) + QStringLiteral(" e ") + DateEdit2->date().toString(format);
    // The cast relies on the combo box and the enumeration having the same order; a new kind of
    // date must go into both at the same place.
    listar(finance::chequesBetween(static_cast<finance::ChequeDateKind>(CMB_TIPODATA->currentIndex()),
                                   DateEdit1->date(), DateEdit2->date()));
}

// Today's search uses no dates, so both are emptied. The button is checked again afterwards so
// that Pesquisa_chq takes the branch for today, also when this is called from code.
void TForm_ctrl_chqcart::RB_HOJEClick()
{
    DateEdit1->clear();
    DateEdit2->clear();
    RB_HOJE->setChecked(true);
    Pesquisa_chq();
}

// The button always means the search by dates, even if "Bom para Hoje" was checked until now.
void TForm_ctrl_chqcart::BTN_PESQUISARClick()
{
    RB_DATAS->setChecked(true);
    Pesquisa_chq();
}

void TForm_ctrl_chqcart::BTN_PESQCLIENTEClick()
{
    Panel_pesqcli->move(671, 34);
    // The panel is a sibling of the cheque part, so it is raised to lie above it.
    Panel_pesqcli->raise();
    Panel_pesqcli->show();
    ED_PESQCLI->setFocus();
}

// Lists the cheques of the typed name. The radio buttons matter only when the field is empty: then
// a registered customer is first picked in the general search, and a second OK runs with the name
// that the pick left here.
void TForm_ctrl_chqcart::BTN_OKClick()
{
    const QString text = ED_PESQCLI->text().trimmed();
    if (text.isEmpty()) {
        // With a registered customer to look for, the general search finds him first.
        if (RB_CLIENTECAD->isChecked()) {
            TForm_pesquisa* search = ensureFormPesquisa();
            shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
            // This origin brings the picked row to pickPesquisa_, which fills ED_PESQCLI;
            // C_CHEQUES would send it to the register alone.
            shell::session().pesq_origem = shell::pick::origin::C_CHEQUES_PESQ;
            ui::showModal(search);
        }
        return;
    }
    // Upper case is for the two texts only; the statement gets the name as typed, without the
    // spaces around it.
    ultimaDescricao_ = QStringLiteral("Proprietário: ") + text.toUpper();
    tituloExportacao_ = QStringLiteral("Cheques de ") + text.toUpper();
    listar(finance::chequesOfOwner(text));
}

void TForm_ctrl_chqcart::listar(const db::BoundStatement& statement, qint64 keep)
{
    // Remembered before it is opened, so a search that fails can be repeated by procurarDeNovo.
    // When called from there, the argument is the value inside ultimaPesquisa_ itself, so the
    // member must not be emptied before the statement has been used.
    ultimaPesquisa_ = statement;
    try {
        db::openWith(*CDS_CONSCHQ, statement);
        // An id of 0 means that no cheque is to be kept. The result of locate is not looked at: a
        // cheque that no longer fits the search is simply not found again.
        if (keep)
            CDS_CONSCHQ->locate(QStringLiteral("AUTCOD_CHQ"), keep);
        LBL_TOTAL->setText(base::reais(CDS_CONSCHQ->aggregateByName(kTotal)->asFloat()));
    } catch (const std::exception& e) {
        // After an error the list is closed and the total set to zero, so that no rows or sum of
        // an earlier search remain under the new description.
        CDS_CONSCHQ->close();
        LBL_TOTAL->setText(base::reais(0));
        shell::showError(e);
    }
}

// Repeats the last statement with the values bound to it then, whatever the radio buttons and
// dates say now. If nothing has been searched yet, Pesquisa_chq runs instead and keep has no
// effect.
void TForm_ctrl_chqcart::procurarDeNovo(qint64 keep)
{
    if (ultimaPesquisa_)
        listar(*ultimaPesquisa_, keep);
    else
        Pesquisa_chq();
}

// Takes the cheque as the list shows it, not as the database has it now. The status and VEZ go
// along with the id so that marcar can pass on what the operator saw. There is no result for a
// closed or empty list, or without a current row.
std::optional<ledger::ChequeState> TForm_ctrl_chqcart::selectedCheque() const
{
    db::ClientDataSet& rows = *CDS_CONSCHQ;
    if (!rows.isActive() || rows.isEmpty() || rows.recNo() < 1)
        return std::nullopt;
    ledger::ChequeState seen;
    seen.id = rows.fieldByName(QStringLiteral("AUTCOD_CHQ"))->asInt64();
    seen.status = rows.fieldByName(QStringLiteral("STATUS_CHQ"))->asString().trimmed();
    seen.vez = rows.fieldByName(QStringLiteral("VEZ"))->asString().trimmed();
    return seen;
}

// Moves the selected cheque to another status, dated today. It does nothing while a cheque is
// being typed or when none is selected.
void TForm_ctrl_chqcart::marcar(ledger::ChequeMove move)
{
    const auto seen = selectedCheque();
    if (!seen || editando_)
        return;
    bool moved = false;
    try {
        // The state seen in the list goes with the move. A false result is treated as a change
        // made at another terminal, and the cheque is then not moved from here.
        moved = finance::moveCheque(DM->CONEX, *seen, move, QDate::currentDate());
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (!moved)
        avisarAlteradoEmOutroTerminal();
    // The list is read again whether the move was made or not, with the same cheque selected if it
    // is still in the result. After an exception this is not reached, and the list stays as it
    // was.
    procurarDeNovo(seen->id);
}

void TForm_ctrl_chqcart::ExcluirChequeClick()
{
    const auto seen = selectedCheque();
    // The question is the last test, so the operator is asked only when there is a cheque to
    // delete and none is being typed.
    if (!seen || editando_ || !ui::confirm(QStringLiteral("DESEJA EXCLUIR ESSE CHEQUE?"), shell::identity::caption))
        return;
    try {
        finance::deleteCheque(DM->CONEX, seen->id);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // No id is passed on, since the row that was selected has just been deleted.
    procurarDeNovo();
}

// Deletes a group of cheques, with the selected row as the sample for it.
void TForm_ctrl_chqcart::ExcluirTodosClick()
{
    if (!selectedCheque() || editando_
        || !ui::confirm(QStringLiteral("DESEJA EXCLUIR TODOS OS CHEQUES DESSE PEDIDO/CLIENTE?"),
                        shell::identity::caption))
        return;
    const db::ClientDataSet& rows = *CDS_CONSCHQ;
    // The group is described by order, bank, owner and issue date together, not by the order
    // number alone. The values come from the list, so they must be read before procurarDeNovo
    // replaces its rows.
    ledger::ChequeGroup group;
    group.order = rows.fieldByName(QStringLiteral("PED_VEND_CHQ"))->asInt64();
    group.bank = rows.fieldByName(QStringLiteral("BANCO"))->asString();
    group.owner = rows.fieldByName(QStringLiteral("PROPRI_CHQ"))->asString();
    group.issued = rows.fieldByName(QStringLiteral("EMISSAO_CHQ"))->asDate();
    try {
        finance::deleteChequeGroup(DM->CONEX, group);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    procurarDeNovo();
    // Reached only if the deletion raised no error, and shown after the list has been read again.
    ui::message(QStringLiteral("Cheques exclusos com sucesso!"), shell::identity::caption, ui::Icon::Information);
}

std::optional<ledger::StoredCheque> TForm_ctrl_chqcart::chequeSelecionado()
{
    const auto seen = selectedCheque();
    if (!seen)
        return std::nullopt;
    std::optional<ledger::StoredCheque> cheque;
    // Only the id is taken from the list; the rest is read from the database, so that a change
    // starts from the current values.
    try {
        cheque = ledger::readCheque(DM->CONEX, seen->id);
    } catch (const std::exception& e) {
        shell::showError(e);
        return std::nullopt;
    }
    // No exception and no cheque means that it has been deleted in the meantime. The caller still
    // gets an empty result and has nothing more to tell the operator.
    if (!cheque) {
        avisarAlteradoEmOutroTerminal();
        procurarDeNovo();
    }
    return cheque;
}

// Shows the phone stored with the cheque, read afresh; the customer register is not consulted.
void TForm_ctrl_chqcart::ObterTelefoneClick()
{
    const auto cheque = chequeSelecionado();
    if (!cheque)
        return;
    ui::message(QStringLiteral("Telefone Cadastro [ ") + cheque->row.phone + QStringLiteral(" ]"),
                shell::identity::caption, ui::Icon::Information);
}

// Exports the rows now in the list under the title of the last search, and returns what
// shell::exportarExcel returns.
QString TForm_ctrl_chqcart::ExportarExcelClick()
{
    return shell::exportarExcel(*DBGrid1, *CDS_CONSCHQ, tituloExportacao_ + QStringLiteral(" - Quiranova"), nullptr,
                                this);
}

void TForm_ctrl_chqcart::BTN_IMPRIMIRClick()
{
    if (!CDS_CONSCHQ->isActive() || CDS_CONSCHQ->isEmpty()) {
        shell::showWarning(QStringLiteral("Não há cheques listados para imprimir!"));
        return;
    }
    try {
        // The report is made from the open list, with the description of its search and the total
        // exactly as shown on screen, so no new query can make the paper differ from the window.
        auto report = finance::chequeListReport(*CDS_CONSCHQ,
                                                {shell::company().nome_fant_emp, ultimaDescricao_, LBL_TOTAL->text()});
        // The printer has to be set first, because the next call takes over the report and it
        // cannot be used here afterwards.
        shell::usarImpressoraDeRelatorios(*report);
        shell::imprimirRelatorio(std::move(report), QStringLiteral("Controle de Cheques"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
