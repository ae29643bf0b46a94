// The cash book's window: its controls, the day and operator, the list with
// its totals, and the writes of its entries.

#include "finance/unt_caixa.h"

#include "data/unt_mod.h"
#include "finance/cash_book_rules.h"
#include "finance/expense_categories.h"
#include "finance/finance_window.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/button_row.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "shell/authorization_door.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The data set belongs to DM, not to this window, and it is the same one DS_CAIXA feeds to the
// grid. Closing, reopening or moving it here therefore changes what the grid shows and which row
// loadCurrent reads.
db::ClientDataSet& caixa()
{
    return *DM->CDS_CAIXA;
}

// No is the preset answer, and only an explicit Yes lets the caller go on. The function does not
// compare dates itself, so callers test the day against hoje first.
bool confirmaOutroDia()
{
    return ui::message(QStringLiteral("A Data de MOVIMENTO DO DIA não é a mesma de hoje, deseja continuar?"),
                       shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No)
        == ui::Answer::Yes;
}

} // namespace

// DM must already exist, because both the connection and the list's data set are taken from it.
// The totals reader is created once here and reused by each TOTALIZAR.
TForm_caixa::TForm_caixa(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_caixa"));
    setCaption(QStringLiteral("QUIRANOVA [ CAIXA ]"));
    CDS_RELCAIXA = std::make_unique<db::ClientDataSet>();
    CDS_RELCAIXA->setConnection(&DM->CONEX);
    CDS_RELCAIXA->setReadOnly(true);
    CDS_RELCAIXA->setPacketRecords(-1);
    totais_ = std::make_unique<ledger::CashDayReader>(DM->CONEX);
    buildWindow();
}

TForm_caixa::~TForm_caixa() = default;

// The order matters: buildTotals and buildEntry create the labels, fields and BTN_INCLUIR, so both
// have to run before the connections and key mappings below that use those pointers.
// buildPopupMenu needs DBGrid1 in the same way.
void TForm_caixa::buildWindow()
{
    DateEdit1 = new ui::DateEdit(this);
    LBL_DATA = finance::boldLabel(QString(), this);
    CMB_OPERADOR = new QComboBox(this);
    CMB_OPERADOR->setMinimumWidth(200);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("MOVIMENTO DO DIA:"), this));
    top->addWidget(DateEdit1);
    top->addWidget(LBL_DATA, 1);
    top->addWidget(new QLabel(QStringLiteral("OPERADOR:"), this));
    top->addWidget(CMB_OPERADOR);

    DS_CAIXA = new ui::DataSource(DM->CDS_CAIXA.get(), this);
    // Typing in the grid must not put the shared data set into edit mode. Changes go through the
    // ledger calls, and TOTALIZAR then reads the list again.
    DS_CAIXA->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_CAIXA);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({
        {.field = QStringLiteral("DESCRICAO"), .title = QStringLiteral("DESCRIÇÃO DO LANÇAMENTO"), .width = 420},
        {.field = QStringLiteral("TOTAL_PG"),
         .title = QStringLiteral("VALOR"),
         .displayFormat = QStringLiteral("#,##0.00"),
         .width = 100},
        {.field = QStringLiteral("TIPO"), .title = QStringLiteral("TIPO"), .width = 45},
        {.field = QStringLiteral("ESPECIE"), .title = QStringLiteral("ESPÉCIE"), .width = 110},
        {.field = QStringLiteral("NOME_CAT"), .title = QStringLiteral("CATEGORIA"), .width = 190},
    });
    // Both branches set the colour, so no row depends on what the style held before. Whatever
    // directionOf does not read as a debit is drawn black.
    DBGrid1->setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        if (ledger::directionOf(cell.text(QStringLiteral("TIPO"))) == ledger::Direction::Debit)
            style.foreground = Qt::red;
        else
            style.foreground = Qt::black;
    });
    ui::ignoreCtrlDelete(DBGrid1);
    connect(DBGrid1, &ui::DBGrid::titleClicked, this, [] { ui::WaitCursor wait; });

    BTN_SALDOANT = new QPushButton(QStringLiteral("Incluir Saldo Anterior"), this);
    Button1 = new QPushButton(QStringLiteral("Relatórios"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildTotals(), 1);
    auto* side = new QVBoxLayout;
    ui::addButtons(side, {BTN_SALDOANT, Button1, nullptr});
    bottom->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildEntry());
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(940, 640);

    buildMovePanel();
    buildPopupMenu();

    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_SALDOANT, &QPushButton::clicked, this, [this] { BTN_SALDOANTClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // activated is emitted for the user's choice only, not for setCurrentIndex. That lets formShow
    // preselect an operator, and CMB_OPERADORChange put a refused choice back, without calling the
    // handler again.
    connect(CMB_OPERADOR, &QComboBox::activated, this, [this] { CMB_OPERADORChange(); });
    // An incomplete or invalid date is ignored, so the day label, list and totals keep the last
    // valid day until the new one can be read.
    connect(DateEdit1, &ui::DateEdit::dateEdited, this, [this](const QDate& d) {
        if (d.isValid())
            DateEdit1Change();
    });
    // textEdited reports typing but not setText or clear, so the reset in ConcluirLancamento keeps
    // its resting colours until the user starts a description.
    connect(ED_DESCRICAO, &QLineEdit::textEdited, this, [this] { restColours(false); });

    finance::mapWindowKeys(*this);
    keys().map(QKeyCombination(Qt::CTRL, Qt::Key_F5), [] { shell::openTemporaryAuthorization(); });
    keys().enterGoesTo(CMB_CATEGORIA, BTN_INCLUIR);
}

// Builds the entry row and its tab order, which follows the visual order from description to
// button. The fields are children of the returned frame, so they live as long as it does.
QWidget* TForm_caixa::buildEntry()
{
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    ED_DESCRICAO = new QLineEdit(box);
    // The limit also applies to setText, so a longer stored description is cut to 75 characters
    // when iniciarAlteracao loads it. Moving an entry to another date uses the copy in alterando_
    // instead of this field.
    ED_DESCRICAO->setMaxLength(75);
    ED_VALOR = new ui::CurrencyEdit(box);
    ED_VALOR->setMaximumWidth(110);
    CMB_TIPO = new QComboBox(box);
    // iniciarAlteracao selects an item by the text of ledger::directionCode, and a combo box that
    // is not editable ignores a text missing from its list. These items must therefore stay equal
    // to those codes.
    CMB_TIPO->addItems({QStringLiteral("C"), QStringLiteral("D")});
    // Starting without a selection makes currentText empty, so the direction of an entry is a
    // deliberate choice and not a silent default.
    CMB_TIPO->setCurrentIndex(-1);
    CMB_ESPECIE = new QComboBox(box);
    CMB_ESPECIE->addItems(finance::cashKinds());
    CMB_CATEGORIA = new QComboBox(box);
    CMB_CATEGORIA->setMinimumWidth(180);
    BTN_INCLUIR = new QPushButton(QStringLiteral("INCLUIR"), box);
    BTN_INCLUIR->setMinimumWidth(100);

    auto* grid = new QGridLayout(box);
    // The captions hold accented letters as plain char literals, hence fromUtf8 in the loop. The
    // array order fixes the grid columns.
    const std::pair<const char*, QWidget*> fields[] = {{"DESCRIÇÃO DO LANÇAMENTO", ED_DESCRICAO},
                                                       {"VALOR", ED_VALOR},
                                                       {"TIPO", CMB_TIPO},
                                                       {"ESPÉCIE", CMB_ESPECIE},
                                                       {"CATEGORIA", CMB_CATEGORIA}};
    int column = 0;
    for (const auto& [caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), box), 0, column);
        grid->addWidget(field, 1, column++);
    }
    // After five fields column is 5, so the button lands to the right of the category, in the
    // field row and with no caption above it.
    grid->addWidget(BTN_INCLUIR, 1, column);
    grid->setColumnStretch(0, 1);
    setTabOrder(ED_DESCRICAO, ED_VALOR);
    setTabOrder(ED_VALOR, CMB_TIPO);
    setTabOrder(CMB_TIPO, CMB_ESPECIE);
    setTabOrder(CMB_ESPECIE, CMB_CATEGORIA);
    setTabOrder(CMB_CATEGORIA, BTN_INCLUIR);
    return box;
}

QWidget* TForm_caixa::buildTotals()
{
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    LBL_CREDITO = finance::boldLabel(QString(), box);
    LBL_DEBITO = finance::boldLabel(QString(), box);
    LBL_SALDO_OPER = finance::boldLabel(QString(), box);
    LBL_SALDO_OUTROS = finance::boldLabel(QString(), box);
    LBL_SALDO_TOTAL = finance::boldLabel(QString(), box);
    const std::pair<const char*, QLabel*> rows[] = {{"Total de Crédito:", LBL_CREDITO},
                                                    {"Total de Débito.:", LBL_DEBITO},
                                                    {" Saldo Cx. Operador atual.....: ", LBL_SALDO_OPER},
                                                    {"Saldo Cx. Outros Operadores: ", LBL_SALDO_OUTROS},
                                                    {"SALDO CAIXA TOTAL.........:", LBL_SALDO_TOTAL}};
    auto* grid = new QGridLayout(box);
    // The bound has to match the number of entries in rows. The row and column arithmetic below
    // also relies on the first two being credit and debit.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(rows[i].first), box);
        rows[i].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows[i].second->setMinimumWidth(120);
        // Credits and debits on the left, the balances on the right.
        const int row = i < 2 ? i : i - 2;
        // For example, i = 1 (debit) gives row 1 with its caption in column 0 and value in column
        // 1, while i = 3 (other operators) gives row 1 with columns 2 and 3.
        const int column = i < 2 ? 0 : 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(rows[i].second, row, column + 1);
    }
    QFont big = LBL_SALDO_TOTAL->font();
    big.setPointSize(big.pointSize() + 2);
    LBL_SALDO_TOTAL->setFont(big);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

// The panel is a child of the window but is in none of its layouts, so it floats over the list at
// a fixed place and does not push other controls aside when shown.
void TForm_caixa::buildMovePanel()
{
    Panel_trocadata = new QFrame(this);
    Panel_trocadata->setFrameShape(QFrame::Box);
    // Without a filled background the controls under the floating panel would show through it.
    Panel_trocadata->setAutoFillBackground(true);
    LBL_DESCR_TROCA = new QLabel(Panel_trocadata);
    LBL_DESCR_TROCA->setWordWrap(true);
    DateEdit2 = new ui::DateEdit(Panel_trocadata);
    BTN_CANCELAR_TROCA = new QPushButton(QStringLiteral("Cancelar"), Panel_trocadata);
    BTN_CONFIRMAR_TROCA = new QPushButton(QStringLiteral("Confirmar"), Panel_trocadata);
    auto* layout = new QVBoxLayout(Panel_trocadata);
    layout->addWidget(finance::boldLabel(QStringLiteral("TROCAR DATA DO LANÇAMENTO"), Panel_trocadata), 0,
                      Qt::AlignHCenter);
    layout->addWidget(LBL_DESCR_TROCA);
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Nova data:"), Panel_trocadata));
    date->addWidget(DateEdit2);
    date->addStretch();
    layout->addLayout(date);
    layout->addLayout(ui::buttonRow({nullptr, BTN_CANCELAR_TROCA, BTN_CONFIRMAR_TROCA}));
    Panel_trocadata->setFixedSize(440, 150);
    Panel_trocadata->move(226, 280);
    Panel_trocadata->hide();
    connect(BTN_CANCELAR_TROCA, &QPushButton::clicked, this, [this] { BTN_CANCELAR_TROCAClick(); });
    connect(BTN_CONFIRMAR_TROCA, &QPushButton::clicked, this, [this] { BTN_CONFIRMAR_TROCAClick(); });
    keys().enterGoesTo(DateEdit2->lineEdit(), BTN_CONFIRMAR_TROCA);
}

void TForm_caixa::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    AlterarLancamento1 = PopupMenu1->addAction(QStringLiteral("Alterar Lançamento"));
    ExcluirLancamento1 = PopupMenu1->addAction(QStringLiteral("Excluir Lançamento"));
    LancaloemoutraData1 = PopupMenu1->addAction(QStringLiteral("Lancá-lo em outra Data"));
    PopupMenu1->addSeparator();
    ExportarparaoExcel1 = PopupMenu1->addAction(QStringLiteral("Exportar para o Excel"));
    // Qt emits customContextMenuRequested only under this policy. For a scroll area the reported
    // point is relative to the viewport, which is why the viewport does the mapping to screen
    // coordinates.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(AlterarLancamento1, &QAction::triggered, this, [this] { AlterarLancamento1Click(); });
    connect(ExcluirLancamento1, &QAction::triggered, this, [this] { ExcluirLancamento1Click(); });
    connect(LancaloemoutraData1, &QAction::triggered, this, [this] { LancaloemoutraData1Click(); });
    connect(ExportarparaoExcel1, &QAction::triggered, this, [this] { ExportarparaoExcel1Click(); });
}

// --- opening, day and operator ----------------------------------------------

void TForm_caixa::formShow()
{
    // Clears whatever an earlier use left in the fields and leaves alteration mode, so a reopened
    // window starts ready for a new entry.
    ConcluirLancamento();
    Panel_trocadata->hide();
    DateEdit1->setDate(hoje);
    setDayLabel();
    // A failure while filling the boxes is shown but does not stop the opening: TOTALIZAR still
    // runs with whatever the boxes then hold.
    try {
        CMB_OPERADOR->clear();
        CMB_OPERADOR->addItems(finance::operatorItems(DM->CONEX));
        // Item 0 is kept when no item carries the session's user name, so the search starts at 1
        // and stops at the first match. The index is stored because CMB_OPERADORChange returns to
        // it when another choice is refused.
        indice_operador = 0;
        for (int i = 1; i < CMB_OPERADOR->count(); ++i) {
            if (finance::operatorUserOf(CMB_OPERADOR->itemText(i)) == shell::session().nome_oper) {
                indice_operador = i;
                break;
            }
        }
        CMB_OPERADOR->setCurrentIndex(indice_operador);
        CMB_CATEGORIA->clear();
        CMB_CATEGORIA->addItems(finance::categoryNames(DM->CONEX, finance::CategoryUse::CashBook));
        CMB_CATEGORIA->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    TOTALIZAR();
    ED_DESCRICAO->setFocus();
}

// Closing the list makes loadCurrent and the delete handler find nothing to act on until TOTALIZAR
// opens it again.
void TForm_caixa::formClose()
{
    caixa().close();
}

QDate TForm_caixa::diaMostrado() const
{
    return DateEdit1->date();
}

// The code is taken from the text of the chosen item. TOTALIZAR treats 0 as a special case for the
// totals, and mayWriteSelected compares the code with the session's own.
qint64 TForm_caixa::operadorSelecionado() const
{
    return finance::operatorCodeOf(CMB_OPERADOR->currentText());
}

void TForm_caixa::setDayLabel()
{
    LBL_DATA->setText(base::longDate(diaMostrado()));
}

void TForm_caixa::DateEdit1Change()
{
    setDayLabel();
    TOTALIZAR();
}

void TForm_caixa::CMB_OPERADORChange()
{
    // Returning to the session's own item needs no right. With indice_operador at 2, a refused
    // choice of item 4 puts the box back to 2 and returns before TOTALIZAR, so list and totals
    // stay as they were.
    if (CMB_OPERADOR->currentIndex() != indice_operador && !finance::maySeeOthersCash(shell::session())) {
        CMB_OPERADOR->setCurrentIndex(indice_operador);
        shell::tell(finance::otherOperatorsViewRefusal());
        return;
    }
    TOTALIZAR();
    ED_DESCRICAO->setFocus();
}

void TForm_caixa::TOTALIZAR()
{
    // Reads the day and operator from the controls, so callers set those first. An invalid day
    // leaves list and labels untouched.
    const QDate dia = diaMostrado();
    if (!dia.isValid())
        return;
    const qint64 operador = operadorSelecionado();
    // One flag chooses both the statement and its parameters, so the two cannot disagree.
    const bool todos = finance::listsAllOperators(shell::session(), operador);
    try {
        db::ClientDataSet& list = caixa();
        // The open list still belongs to the previous statement, so it is closed before the text
        // and parameters change. Reopening also gives up the current row, and code that needs a
        // particular entry afterwards must locate it by SEQ.
        list.close();
        list.setCommandText(ledger::cashDayListStatement(todos));
        list.setParam(QStringLiteral("DIA"), dia);
        // OPER is bound only when the statement is the one for a single operator.
        if (!todos)
            list.setParam(QStringLiteral("OPER"), operador);
        list.open();
        // The totals come from their own reader and are not summed from the grid rows. They are
        // fetched before the first label is set, so if the reading fails all five labels keep
        // their former values.
        const finance::CashTotalsView view = finance::totalsView(totais_->totals(dia, operador), operador == 0);
        LBL_CREDITO->setText(view.credit);
        LBL_DEBITO->setText(view.debit);
        LBL_SALDO_OPER->setText(view.operatorBalance);
        LBL_SALDO_OUTROS->setText(view.othersBalance);
        LBL_SALDO_TOTAL->setText(view.total);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Paints the entry fields cream while the form waits for a new entry and white once typing begins.
// CMB_TIPO keeps its normal look in both states.
void TForm_caixa::restColours(bool resting)
{
    const QString colour =
        resting ? QStringLiteral("background: rgb(253, 255, 225);") : QStringLiteral("background: white;");
    ED_DESCRICAO->setStyleSheet(colour);
    ED_VALOR->setStyleSheet(colour);
    CMB_ESPECIE->setStyleSheet(colour);
    CMB_CATEGORIA->setStyleSheet(colour);
}

void TForm_caixa::ConcluirLancamento()
{
    // The message appears only when the window is already visible, so the same routine can serve
    // as a plain reset on a hidden window.
    if (isVisible())
        shell::tell(QStringLiteral("Lançamento Concluído com sucesso!"));
    ED_DESCRICAO->clear();
    ED_VALOR->setValue(0);
    CMB_TIPO->setCurrentIndex(-1);
    CMB_CATEGORIA->setCurrentIndex(-1);
    CMB_ESPECIE->setCurrentIndex(0);
    BTN_INCLUIR->setText(QStringLiteral("INCLUIR"));
    // Flag and button caption change together. If the flag stayed set, the next click on
    // BTN_INCLUIR would rewrite the entry in alterando_ instead of adding a new one.
    modo_alteracao = false;
    restColours(true);
    ED_DESCRICAO->setFocus();
}

// --- writes ------------------------------------------------------------------

bool TForm_caixa::mayWriteSelected() const
{
    // The operator chosen in the box decides: the session's own cash needs no further right, and
    // any other choice needs maysWriteOthersCash to agree.
    return operadorSelecionado() == shell::session().cod_oper || finance::mayWriteOthersCash(shell::session());
}

// Checks run from the right to write, through the fields, to the day. The question about another
// day comes last, so the user is asked only about an entry that has passed everything else.
bool TForm_caixa::entryAccepted()
{
    if (!mayWriteSelected()) {
        ui::message(finance::otherOperatorRefusal(), shell::identity::caption, ui::Icon::Warning);
        return false;
    }
    const finance::CashEntryInput input{ED_DESCRICAO->text(), ED_VALOR->value(), CMB_CATEGORIA->currentText(),
                                        CMB_TIPO->currentText()};
    const finance::EntryCheck check = finance::checkEntry(input);
    // Ignored ends the attempt without a message, unlike the other refusals.
    if (check == finance::EntryCheck::Ignored)
        return false;
    if (check != finance::EntryCheck::Ok) {
        // The focus goes to the category when that is what is missing, and to the type for the
        // remaining refusals.
        shell::tell(finance::entryCheckText(check));
        (check == finance::EntryCheck::NoCategory ? static_cast<QWidget*>(CMB_CATEGORIA) : CMB_TIPO)->setFocus();
        return false;
    }
    return diaMostrado() == hoje || confirmaOutroDia();
}

// One button serves two modes: modo_alteracao decides whether the fields rewrite the entry in
// alterando_ or become a new one. Each early return leaves fields and mode as they are, so the
// user can correct and try again.
void TForm_caixa::BTN_INCLUIRClick()
{
    if (!entryAccepted())
        return;
    try {
        const QString categoria = CMB_CATEGORIA->currentText();
        // Entries are stored with the category's key, so the chosen name is looked up first and an
        // unknown name stops the write.
        const std::optional<int> key = finance::categoryKey(DM->CONEX, categoria);
        if (!key) {
            shell::tell(QStringLiteral("Não existe no sistema essa categoria informada!"));
            CMB_CATEGORIA->setFocus();
            return;
        }
        const ledger::Direction direction = ledger::directionOf(CMB_TIPO->currentText());
        // An entry of the carried-balance category is the day's carried balance,
        // which the next carry replaces rather than repeats.
        const QString origin =
            categoria == QStringLiteral("SALDO ANTERIOR") ? ledger::kCarriedBalanceOrigin : QString();
        // Only the sequence number comes from alterando_; the other values are those now on
        // screen. The entry thus takes the day shown in DateEdit1 and the code of the operator in
        // session.
        if (modo_alteracao) {
            if (!rewrite({alterando_.seq, diaMostrado(), ED_DESCRICAO->text(), ED_VALOR->value(),
                          CMB_ESPECIE->currentText(), key, direction, shell::session().cod_oper, origin}))
                return;
            // Reached only after rewrite has succeeded, so a vanished entry is not reported as
            // altered.
            finance::gravarMonit(QStringLiteral("CONCLUÍRAM UMA ALTERARAÇÃO PASSANDO A DESCRIÇÃO PARA : ")
                                 + ED_DESCRICAO->text() + QStringLiteral(" E O VALOR PARA:  ")
                                 + base::money(ED_VALOR->value()));
        } else {
            // An entry typed here has no customer, and its day and movement date are the same.
            // Value and total are equal too: 50.00 typed gives 50.00 in both.
            ledger::CashEntry e;
            e.day = diaMostrado();
            e.movement = e.day;
            e.customer = 0;
            e.description = ED_DESCRICAO->text();
            e.origin = origin;
            e.value = ED_VALOR->value();
            e.total = e.value;
            e.kind = CMB_ESPECIE->currentText();
            e.category = key;
            e.direction = direction;
            e.operatorCode = shell::session().cod_oper;
            ledger::addCashEntry(DM->CONEX, e);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // The list is reloaded before the success message, so the entry and the new totals are already
    // in place when the user reads it.
    TOTALIZAR();
    ConcluirLancamento();
}

// A false result means the entry was not there to rewrite. The user has then been told and the
// list reloaded, so callers just return. Exceptions are not caught here and reach the caller's own
// handler.
bool TForm_caixa::rewrite(const ledger::CashRewrite& rewrite)
{
    if (ledger::rewriteCashEntry(DM->CONEX, rewrite))
        return true;
    shell::tell(QStringLiteral("Esse lançamento não existe mais: foi excluído em outro terminal."));
    TOTALIZAR();
    ConcluirLancamento();
    return false;
}

// Copies the current row out of the list, because the copy has to outlive the next reload or a
// click on another row. A closed or empty list gives nullopt, which callers treat as nothing to
// do.
std::optional<TForm_caixa::Loaded> TForm_caixa::loadCurrent()
{
    db::ClientDataSet& list = caixa();
    if (!list.isActive() || list.isEmpty())
        return std::nullopt;
    Loaded row;
    row.seq = list.fieldByName(QStringLiteral("SEQ"))->asInt64();
    row.description = list.fieldByName(QStringLiteral("DESCRICAO"))->asString();
    // The amount is read from TOTAL_PG, the same column the grid shows under VALOR.
    row.amount = list.fieldByName(QStringLiteral("TOTAL_PG"))->asFloat();
    row.direction = ledger::directionOf(list.fieldByName(QStringLiteral("TIPO"))->asString());
    row.kind = list.fieldByName(QStringLiteral("ESPECIE"))->asString();
    return row;
}

void TForm_caixa::AlterarLancamento1Click()
{
    iniciarAlteracao();
}

// Puts the selected entry into the fields and switches BTN_INCLUIR to alteration. A false result
// means the right was refused or no row was there, and in both cases fields and mode are
// unchanged.
bool TForm_caixa::iniciarAlteracao()
{
    if (!mayWriteSelected()) {
        ui::message(finance::otherOperatorRefusal(), shell::identity::caption, ui::Icon::Warning);
        return false;
    }
    const std::optional<Loaded> row = loadCurrent();
    if (!row)
        return false;
    alterando_ = *row;
    ED_DESCRICAO->setText(row->description);
    ED_VALOR->setValue(row->amount);
    CMB_TIPO->setCurrentText(ledger::directionCode(row->direction));
    CMB_ESPECIE->setCurrentText(row->kind);
    // Loaded carries no category, so the box is emptied rather than left showing the choice made
    // for some earlier entry.
    CMB_CATEGORIA->setCurrentIndex(-1);
    BTN_INCLUIR->setText(QStringLiteral("ALTERAR"));
    modo_alteracao = true;
    // This is recorded at the start, before anything is stored, so an alteration the user gives up
    // also leaves its mark.
    finance::gravarMonit(QStringLiteral("INICIARAM A ALTERARAÇÃO NO LANÇAMENTO : ") + row->description
                         + QStringLiteral(" DE VALOR:  ") + base::money(row->amount));
    return true;
}

void TForm_caixa::LancaloemoutraData1Click()
{
    const std::optional<Loaded> row = loadCurrent();
    if (!row)
        return;
    // Only the entry is remembered here. The right to change it is checked on confirmation, when
    // iniciarAlteracao runs.
    alterando_ = *row;
    LBL_DESCR_TROCA->setText(row->description);
    DateEdit2->clear();
    // The panel overlaps its sibling controls, so it must be lifted above them to be seen and
    // used.
    Panel_trocadata->raise();
    Panel_trocadata->show();
    DateEdit2->lineEdit()->setFocus();
}

void TForm_caixa::BTN_CANCELAR_TROCAClick()
{
    Panel_trocadata->hide();
    DateEdit2->clear();
}

void TForm_caixa::BTN_CONFIRMAR_TROCAClick()
{
    const QDate novaData = DateEdit2->date();
    if (!novaData.isValid()) {
        shell::tell(QStringLiteral("Informe a nova data do lançamento!"));
        DateEdit2->lineEdit()->setFocus();
        return;
    }
    // The entry the panel was opened for, wherever the list was clicked since.
    if (!caixa().locate(QStringLiteral("SEQ"), alterando_.seq)) {
        BTN_CANCELAR_TROCAClick();
        return;
    }
    // Besides checking the right, this reads alterando_ afresh from the located row, so the
    // rewrite below uses the values of the list as last loaded.
    if (!iniciarAlteracao())
        return;
    try {
        // Only the date is new; description, amount, kind and direction go back as loaded. No
        // category is passed, and the omitted origin takes the default of CashRewrite.
        if (!rewrite({alterando_.seq, novaData, alterando_.description, alterando_.amount, alterando_.kind,
                      std::nullopt, alterando_.direction, shell::session().cod_oper}))
            return;
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    Panel_trocadata->hide();
    TOTALIZAR();
    // Also ends the alteration mode that iniciarAlteracao switched on, so the next click on
    // BTN_INCLUIR adds an entry again.
    ConcluirLancamento();
    DateEdit2->clear();
}

void TForm_caixa::ExcluirLancamento1Click()
{
    // Deleting has a right of its own, separate from mayWriteSelected, and it is checked before
    // the list is looked at.
    if (!finance::mayDeleteCashEntries(shell::session())) {
        shell::tell(finance::deleteRefusal());
        return;
    }
    db::ClientDataSet& list = caixa();
    if (!list.isActive() || list.isEmpty())
        return;
    const qint64 seq = list.fieldByName(QStringLiteral("SEQ"))->asInt64();
    finance::gravarMonit(QStringLiteral("EXCLUÍRAM DO CAIXA O LANÇAMENTO : ")
                         + list.fieldByName(QStringLiteral("DESCRICAO"))->asString() + QStringLiteral(" NO DE VALOR:  ")
                         + base::floatToStr(list.fieldByName(QStringLiteral("VALOR"))->asFloat()));
    try {
        ledger::deleteCashEntry(DM->CONEX, seq);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Runs after a failed delete as well, so the grid shows what the database holds in either
    // case.
    TOTALIZAR();
}

// The balance is carried into the day on display under the session's operator, whichever operator
// is chosen in CMB_OPERADOR.
void TForm_caixa::BTN_SALDOANTClick()
{
    if (diaMostrado() != hoje && !confirmaOutroDia())
        return;
    ledger::CarryResult result;
    try {
        result = ledger::carryPreviousBalance(DM->CONEX, diaMostrado(), shell::session().cod_oper);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // NoHistory and Zero return at once and leave the list alone. Inserted and Replaced break out
    // of the switch to reach the reload, since the day's entries have changed.
    switch (result.outcome) {
    case ledger::CarryOutcome::NoHistory:
        shell::tell(QStringLiteral("Não há registro de movimentações no caixa ainda"));
        return;
    case ledger::CarryOutcome::Zero:
        shell::tell(QStringLiteral("O Saldo anterior é 0 ( Zero ). Se for preciso, veja o Saldo do último Movimento do "
                                   "Caixa e Inclua Manualmente. O TIPO deve ser SALDO ANTERIOR."));
        return;
    case ledger::CarryOutcome::Inserted:
        shell::tell(QStringLiteral("Saldo Anterior incluso nesta movimentação com sucesso!"));
        break;
    case ledger::CarryOutcome::Replaced:
        shell::tell(QStringLiteral("Já existe um Saldo Anterior incluso nesta movimentação, o mesmo foi incluso por!")
                    + QString::number(result.replacedOperator) + QStringLiteral("\n\nO Saldo foi atualizado!"));
        break;
    }
    TOTALIZAR();
}

void TForm_caixa::ExportarparaoExcel1Click()
{
    // The export receives the grid and data set on screen, so it follows the day and operator last
    // loaded by TOTALIZAR.
    shell::exportarExcel(*DBGrid1, caixa(), QStringLiteral("Movimento de Caixa - Quiranova"), nullptr, this);
}
