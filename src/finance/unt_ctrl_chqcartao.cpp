/*
 * Builds the window for entering and changing received cheques, and hands the same window to the
 * card panel when it is opened for card receipts. Typing is governed by two members: editando_ is
 * set while a cheque is open for typing, and alterando_ holds the stored cheque when it is a
 * change, so saving updates if it is filled and inserts if it is empty. BTN_NOVOClick and
 * AlterarChequeClick open the fields; endTyping closes them after a save or a cancel. Customers
 * picked in the modal search come back through two subscriptions, and both end in E_CODCLIExit.
 * abrirCheques or abrirCartoes chooses the use, and formShow then acts on the part left visible.
 */
#include "finance/unt_ctrl_chqcartao.h"

#include "data/unt_mod.h"
#include "finance/card_panel.h"
#include "finance/cheque_card_sql.h"
#include "finance/cheque_store.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/unt_pesquisa.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kFieldOn = Qt::white;
const QColor kFieldOff(213, 214, 219);

// Changes just the Base role, the background behind the text, on a copy of the field's palette, so
// its other colours stay as they were.
void paint(QWidget* field, const QColor& colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

} // namespace

// The order of the build calls matters: chequePart_ is the parent of the widgets made by
// buildRegister, buildSearch and buildList, buildPopup connects to the grid from buildList, and
// mapKeys uses the card panel, the owner panel and the buttons. Ativa_campos and ativa_btn come
// last because they touch the finished register; they start the window in browse.
TForm_ctrl_chqcart::TForm_ctrl_chqcart(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_ctrl_chqcart"));
    setCaption(chequesCaption());
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    chequePart_ = new QWidget(this);
    auto* part = new QVBoxLayout(chequePart_);
    buildRegister(part);
    buildSearch(part);
    buildList(part);
    root->addWidget(chequePart_);
    PANEL_CARTAO = new finance::CardPanel(this);
    PANEL_CARTAO->hide();
    root->addWidget(PANEL_CARTAO);
    buildOwnerPanel();
    buildPopup();
    mapKeys();
    Ativa_campos(false);
    ativa_btn(0, 1);
    resize(1180, 640);

    // Setting the text from code does not make the field lose focus, so the exit handler is called
    // by hand to look the customer up.
    pickCheques_ = shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::C_CHEQUES),
                                          [this](const shell::pick::PickedRow& row) {
                                              E_CODCLI->setText(row.value(QStringLiteral("COD_CLI")));
                                              E_CODCLIExit();
                                          });
    // The second subscription serves the owner search. E_CODCLIExit may replace the picked name in
    // ED_CLIENTE with the one it looks up, and it empties the list, so the name is copied to
    // ED_PESQCLI only after it has run. The operator then confirms with OK to get the list.
    pickPesquisa_ = shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::C_CHEQUES_PESQ),
                                           [this](const shell::pick::PickedRow& row) {
                                               ED_CLIENTE->setText(row.value(QStringLiteral("NOME_CLI")));
                                               E_CODCLI->setText(row.value(QStringLiteral("COD_CLI")));
                                               E_CODCLIExit();
                                               // The owner search goes on with the customer's name.
                                               ED_PESQCLI->setText(ED_CLIENTE->text());
                                               Panel_pesqcli->show();
                                               ED_PESQCLI->setFocus();
                                           });
}

TForm_ctrl_chqcart::~TForm_ctrl_chqcart() = default;

QString TForm_ctrl_chqcart::chequesCaption()
{
    return QStringLiteral("QUIRANOVA - CONTROLE DE CHEQUES RECEBIDOS");
}

QString TForm_ctrl_chqcart::cartoesCaption()
{
    return QStringLiteral("QUIRANOVA - CONTROLE DE CARTÕES DE CRÉDITOS");
}

void TForm_ctrl_chqcart::buildRegister(QVBoxLayout* into)
{
    auto* box = new QGroupBox(QStringLiteral("CHEQUE"), chequePart_);
    auto* grid = new QGridLayout(box);
    CMB_TOTALCHQ = new QComboBox(box);
    // The number is padded to two digits, so 1 is shown as "01" and 18 as "18"; saving turns the
    // text back into a number, "03" giving 3. Index 0 therefore means one cheque.
    for (int n = 1; n <= 18; ++n)
        CMB_TOTALCHQ->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    E_CODCLI = finance::codeField(box);
    IMG_PESQCLI = finance::searchPicture(QStringLiteral("Pesquisar cliente (F7)"), box);
    ED_CLIENTE = new QLineEdit(box);
    ED_CLIENTE->setReadOnly(true);
    ED_CLIENTE->setFocusPolicy(Qt::NoFocus);
    E_FONE = new QLineEdit(box);
    E_FONE->setMaxLength(20);
    DBE_PEDIDO = new QLineEdit(box);
    ui::installNumericKeyFilter(DBE_PEDIDO);
    DBE_PROPRI = new QLineEdit(box);
    DBE_PROPRI->setMaxLength(60);
    ui::setUpperCase(DBE_PROPRI);
    DBE_VALOR = new ui::CurrencyEdit(box);
    CMB_BANCO = new QComboBox(box);
    // The operator can only pick a bank, not type one, which is why showCheque has to add a stored
    // bank that the list lacks.
    CMB_BANCO->setEditable(false);
    CMB_BANCO->setMinimumContentsLength(16);
    DBE_EMISSAO = new ui::DateEdit(box);
    DBE_BOMPARA = new ui::DateEdit(box);
    for (ui::DateEdit* date : {DBE_EMISSAO, DBE_BOMPARA})
        date->setMinimumWidth(130);
    DBE_NCHQ = new QLineEdit(box);
    DBE_NCHQ->setMaxLength(10);
    ui::installNumericKeyFilter(DBE_NCHQ);

    auto* cliente = new QHBoxLayout;
    cliente->addWidget(E_CODCLI);
    cliente->addWidget(IMG_PESQCLI);
    cliente->addWidget(ED_CLIENTE, 1);
    ui::addLabelled(grid, 0, 0, QStringLiteral("Total de Cheques"), CMB_TOTALCHQ);
    grid->addWidget(new QLabel(QStringLiteral("CLIENTE"), box), 0, 2);
    grid->addLayout(cliente, 0, 3, 1, 3);
    ui::addLabelled(grid, 0, 6, QStringLiteral("FONE"), E_FONE);
    ui::addLabelled(grid, 1, 0, QStringLiteral("PEDIDO"), DBE_PEDIDO);
    ui::addLabelled(grid, 1, 2, QStringLiteral("PROPRIETÁRIO DO CHEQUE"), DBE_PROPRI, 3);
    ui::addLabelled(grid, 1, 6, QStringLiteral("VLR. DO CHEQUE"), DBE_VALOR);
    ui::addLabelled(grid, 2, 0, QStringLiteral("B A N C O"), CMB_BANCO);
    ui::addLabelled(grid, 2, 2, QStringLiteral("EMISSÃO"), DBE_EMISSAO);
    ui::addLabelled(grid, 2, 4, QStringLiteral("BOM PARA *"), DBE_BOMPARA);
    ui::addLabelled(grid, 2, 6, QStringLiteral("Nº DO CHEQUE *"), DBE_NCHQ);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO (F4)"), box);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR (F5)"), box);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), box);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), box);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_CANCELAR})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 8, 3, 1);
    into->addWidget(box);

    // Enter goes from "Total de Cheques" through the fields to Save.
    setTabOrder(CMB_TOTALCHQ, E_CODCLI);
    setTabOrder(E_CODCLI, E_FONE);
    setTabOrder(E_FONE, DBE_PEDIDO);
    setTabOrder(DBE_PEDIDO, DBE_PROPRI);
    setTabOrder(DBE_PROPRI, DBE_VALOR);
    setTabOrder(DBE_VALOR, CMB_BANCO);
    // For the date fields the inner line edit is what takes the focus, so the chain names it and
    // not the date widget.
    setTabOrder(CMB_BANCO, DBE_EMISSAO->lineEdit());
    setTabOrder(DBE_EMISSAO->lineEdit(), DBE_BOMPARA->lineEdit());
    setTabOrder(DBE_BOMPARA->lineEdit(), DBE_NCHQ);
    setTabOrder(DBE_NCHQ, BTN_SALVAR);
    keys().enterGoesTo(DBE_NCHQ, BTN_SALVAR);

    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { BTN_SALVARClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { BTN_CANCELARClick(); });
    connect(IMG_PESQCLI, &QToolButton::clicked, this, [this] { IMG_PESQCLIClick(); });
    ui::onExit(E_CODCLI, [this] { E_CODCLIExit(); });
    ui::onExit(DBE_BOMPARA->lineEdit(), [this] { DBE_BOMPARAExit(); });
}

void TForm_ctrl_chqcart::mapKeys()
{
    finance::mapWindowKeys(*this);
    // Esc closes an open panel first, then the window.
    keys().map(Qt::Key_Escape, [this] {
        if (PANEL_CARTAO->Panel_incluir->isVisible())
            PANEL_CARTAO->BTN_CANCELARCARTAOClick();
        else if (Panel_pesqcli->isVisible())
            Panel_pesqcli->hide();
        else
            close();
    });
    keys().enterGoesTo(PANEL_CARTAO->ED_VALOR, PANEL_CARTAO->BTN_SALVARCARTAO);
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    // The second function is the condition: F7 opens the customer search just while the code field
    // has the focus.
    keys().map(
        Qt::Key_F7, [this] { IMG_PESQCLIClick(); }, [this] { return E_CODCLI->hasFocus(); });
    keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
}

// Prepares the cheque use but does not search; formShow does that when the window appears. The
// bank list is read afresh on each call, which also drops banks that showCheque added.
void TForm_ctrl_chqcart::abrirCheques()
{
    setCaption(chequesCaption());
    CMB_BANCO->clear();
    // A failed read is shown to the operator and the window still opens, with whatever banks were
    // added before the failure.
    try {
        db::SqlQuery banks(DM->CONEX, finance::bankNames().sql);
        for (banks.open(); !banks.eof(); banks.next())
            CMB_BANCO->addItem(banks.field(0).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // A combo box selects its first item when it is filled from empty, so the selection is taken
    // off again; otherwise a new cheque would seem to have a bank already.
    CMB_BANCO->setCurrentIndex(-1);
    DateEdit1->clear();
    DateEdit2->clear();
    PANEL_CARTAO->hide();
    chequePart_->show();
}

// Panel_pesqcli is a child of the form and not of chequePart_, so hiding the cheque part does not
// hide it and it needs its own call.
void TForm_ctrl_chqcart::abrirCartoes()
{
    setCaption(cartoesCaption());
    chequePart_->hide();
    Panel_pesqcli->hide();
    PANEL_CARTAO->move(0, 0);
    PANEL_CARTAO->show();
    PANEL_CARTAO->preparar();
    // Only the width is changed for the card use; the height stays as it was.
    resize(742, height());
}

void TForm_ctrl_chqcart::formShow()
{
    // isVisibleTo asks whether the panel would show along with this window, so the answer does not
    // depend on the window itself being on screen yet.
    if (PANEL_CARTAO->isVisibleTo(this)) {
        PANEL_CARTAO->setFocus();
        return;
    }
    // Only the search for today runs by itself. The search by dates needs two dates, and
    // abrirCheques has just emptied them, so it waits for the operator.
    if (RB_HOJE->isChecked())
        Pesquisa_chq();
    DBGrid1->setFocus();
}

// Edit wins if both arguments are 1, and (0, 0) leaves the buttons as they are. Save and Cancel
// are enabled exactly when New and Delete are not.
void TForm_ctrl_chqcart::ativa_btn(int edit, int browse)
{
    if (edit == 1) {
        BTN_NOVO->setEnabled(false);
        BTN_EXCLUIR->setEnabled(false);
        BTN_SALVAR->setEnabled(true);
        BTN_CANCELAR->setEnabled(true);
    } else if (browse == 1) {
        BTN_NOVO->setEnabled(true);
        BTN_EXCLUIR->setEnabled(true);
        BTN_SALVAR->setEnabled(false);
        BTN_CANCELAR->setEnabled(false);
    }
}

void TForm_ctrl_chqcart::Ativa_campos(bool on)
{
    // The list type is spelt out because the fields are of different classes, and a bare braced
    // list in a range loop needs one common type. ED_CLIENTE is left out: it is read-only in both
    // states.
    for (QWidget* field :
         std::initializer_list<QWidget*>{CMB_TOTALCHQ, E_CODCLI, E_FONE, DBE_PEDIDO, DBE_PROPRI, DBE_VALOR, CMB_BANCO,
                                         DBE_EMISSAO->lineEdit(), DBE_BOMPARA->lineEdit(), DBE_NCHQ})
        paint(field, on ? kFieldOn : kFieldOff);
    // The cast gives the currency field the same pointer type as the others, without which the
    // braced list would not compile.
    for (QLineEdit* edit : {E_CODCLI, E_FONE, DBE_PEDIDO, DBE_PROPRI, static_cast<QLineEdit*>(DBE_VALOR), DBE_NCHQ})
        edit->setReadOnly(!on);
    DBE_EMISSAO->setReadOnly(!on);
    DBE_BOMPARA->setReadOnly(!on);
    // A combo box has no read-only state, so the two combos are disabled instead, and so is the
    // search picture.
    CMB_TOTALCHQ->setEnabled(on);
    CMB_BANCO->setEnabled(on);
    IMG_PESQCLI->setEnabled(on);
}

void TForm_ctrl_chqcart::clearCheque()
{
    CMB_TOTALCHQ->setCurrentIndex(0);
    for (QLineEdit* edit : {E_CODCLI, ED_CLIENTE, E_FONE, DBE_PEDIDO, DBE_PROPRI, DBE_NCHQ})
        edit->clear();
    DBE_VALOR->clear();
    // With no current item currentText is empty, so a cheque saved without a pick carries an empty
    // bank.
    CMB_BANCO->setCurrentIndex(-1);
    DBE_EMISSAO->clear();
    DBE_BOMPARA->clear();
}

// Returns to browse after a save, a cancel or a refused change. It drops alterando_, so anything
// still needed from the stored cheque must be taken before the call.
void TForm_ctrl_chqcart::endTyping()
{
    editando_ = false;
    alterando_.reset();
    clearCheque();
    Ativa_campos(false);
    ativa_btn(0, 1);
}

// Reads the fields without checking them; finance::checkCheque does that on saving. An empty or
// non-numeric order or customer becomes 0, while the cheque number stays text, so "000123" keeps
// its zeros.
ledger::ChequeRow TForm_ctrl_chqcart::typedCheque() const
{
    ledger::ChequeRow c;
    c.order = DBE_PEDIDO->text().trimmed().toLongLong();
    c.issued = DBE_EMISSAO->date();
    c.owner = DBE_PROPRI->text().trimmed();
    c.goodFor = DBE_BOMPARA->date();
    c.value = DBE_VALOR->value();
    c.bank = CMB_BANCO->currentText();
    c.number = DBE_NCHQ->text().trimmed();
    c.customer = E_CODCLI->text().trimmed().toLongLong();
    c.phone = E_FONE->text().trimmed();
    return c;
}

// The reverse of typedCheque, except for ED_CLIENTE, which the caller fills. Order 0 is shown as
// an empty field, and customer 0 as "0", which E_CODCLIExit treats as no customer.
void TForm_ctrl_chqcart::showCheque(const ledger::StoredCheque& cheque)
{
    const ledger::ChequeRow& c = cheque.row;
    DBE_PEDIDO->setText(c.order ? QString::number(c.order) : QString());
    DBE_EMISSAO->setDate(c.issued);
    DBE_PROPRI->setText(c.owner);
    DBE_BOMPARA->setDate(c.goodFor);
    DBE_VALOR->setValue(c.value);
    // findText gives -1 when the bank is not in the list, and the match is exact, so a name that
    // differs only in capitals also counts as not found and is added below.
    CMB_BANCO->setCurrentIndex(CMB_BANCO->findText(c.bank));
    if (CMB_BANCO->currentIndex() < 0 && !c.bank.isEmpty()) {
        // A bank no longer in the register is still the cheque's.
        CMB_BANCO->addItem(c.bank);
        CMB_BANCO->setCurrentIndex(CMB_BANCO->count() - 1);
    }
    DBE_NCHQ->setText(c.number);
    E_FONE->setText(c.phone);
    E_CODCLI->setText(QString::number(c.customer));
}

void TForm_ctrl_chqcart::BTN_NOVOClick()
{
    // Emptying alterando_ makes the next save an insertion, even if a change was begun before.
    alterando_.reset();
    clearCheque();
    editando_ = true;
    DBE_EMISSAO->setDate(QDate::currentDate());
    Ativa_campos(true);
    ativa_btn(1, 0);
    // The focus is set after Ativa_campos because a disabled combo box cannot take it.
    CMB_TOTALCHQ->setFocus();
}

// Takes the field as an int, so the header need not know finance::Refusal. GoodFor and Number go
// to their own fields; a refusal for another field lands on the value.
void TForm_ctrl_chqcart::focusRefused(int field)
{
    using F = finance::Refusal::Field;
    switch (static_cast<F>(field)) {
    case F::GoodFor:
        DBE_BOMPARA->lineEdit()->setFocus();
        break;
    case F::Number:
        DBE_NCHQ->setFocus();
        break;
    default:
        DBE_VALOR->setFocus();
        break;
    }
}

// Typing ends only when the database has answered. After a refusal by checkCheque or an exception,
// the fields stay open with what was typed, so the operator can correct it and save again.
void TForm_ctrl_chqcart::BTN_SALVARClick()
{
    if (!editando_)
        return;
    const ledger::ChequeRow cheque = typedCheque();
    if (const auto refusal = finance::checkCheque(cheque)) {
        shell::showWarning(refusal->text);
        focusRefused(static_cast<int>(refusal->field));
        return;
    }
    qint64 keep = 0;
    try {
        // changeCheque gets the cheque as it was read beside the typed one. A false result is
        // taken as a change made at another terminal: the typing is dropped, the operator is told
        // and the list is read again.
        if (alterando_) {
            if (!finance::changeCheque(DM->CONEX, *alterando_, cheque)) {
                endTyping();
                avisarAlteradoEmOutroTerminal();
                procurarDeNovo();
                return;
            }
            // The id is kept here because endTyping empties alterando_. After an insertion keep
            // stays 0, which below leads to a search by the chosen radio button instead of a
            // repeat of the last one.
            keep = alterando_->id;
        } else {
            finance::insertCheques(DM->CONEX, cheque, CMB_TOTALCHQ->currentText().toInt());
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    endTyping();
    if (keep)
        procurarDeNovo(keep);
    else
        Pesquisa_chq();
    DBGrid1->setFocus();
}

void TForm_ctrl_chqcart::BTN_EXCLUIRClick()
{
    ExcluirChequeClick();
}

// What was typed is discarded without a question, and nothing is written to the database.
void TForm_ctrl_chqcart::BTN_CANCELARClick()
{
    endTyping();
    DBGrid1->setFocus();
}

// Runs when the code field loses the focus and, called by hand, after a customer is picked. An
// empty code or "0" means no customer and leaves the name, the phone and the list alone.
void TForm_ctrl_chqcart::E_CODCLIExit()
{
    const QString code = E_CODCLI->text().trimmed();
    if (code.isEmpty() || code == QLatin1String("0"))
        return;
    try {
        finance::CustomerLookup customer;
        if (finance::findCustomer(DM->CONEX, code.toInt(), customer)) {
            ED_CLIENTE->setText(customer.nome);
            E_FONE->setText(customer.fone);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // While a cheque is being typed, the customer is proposed as its owner, replacing what the
    // field held. The owner comes after the code in the tab order, so it can still be changed for
    // a cheque from someone else.
    if (editando_)
        DBE_PROPRI->setText(ED_CLIENTE->text());
    // With the list closed, selectedCheque finds nothing and the cheque actions of the pop-up menu
    // are disabled. ultimaPesquisa_ is kept, so procurarDeNovo can still bring the list back.
    CDS_CONSCHQ->close();
    LBL_TOTAL->setText(base::reais(0));
}

void TForm_ctrl_chqcart::DBE_BOMPARAExit()
{
    if (!editando_)
        return;
    const QDate date = DBE_BOMPARA->date();
    // A later date passes without a question. If today is 10 March, 11 March is accepted at once,
    // while 10 March must be confirmed.
    if (date.isValid() && date > QDate::currentDate())
        return;
    // No is the default answer, and any answer but Yes puts the focus back in the date field.
    if (ui::message(QStringLiteral("A data que você está informando é igual ou inferior a de Hoje... deseja realmente "
                                   "colocar o 1º cheque para essa Data?"),
                    shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        DBE_BOMPARA->lineEdit()->setFocus();
}

void TForm_ctrl_chqcart::IMG_PESQCLIClick()
{
    TForm_pesquisa* search = ensureFormPesquisa();
    // Table and origin must be set before the modal window runs. The origin is the one used for
    // the pickCheques_ tag, which brings the picked row to the register and not to the owner
    // search.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::C_CHEQUES;
    ui::showModal(search);
}

// Opens the selected cheque for a change. The pop-up menu offers this only in browse; the method
// does not test editando_ itself, so another caller must, as it replaces whatever is in the
// fields.
void TForm_ctrl_chqcart::AlterarChequeClick()
{
    const auto cheque = chequeSelecionado();
    if (!cheque)
        return;
    finance::CustomerLookup customer;
    bool registered = false;
    // The customer is looked up before any field is touched, so a database error leaves the
    // register as it was. A customer code of 0 or less skips the lookup.
    try {
        registered = cheque->row.customer > 0 && finance::findCustomer(DM->CONEX, int(cheque->row.customer), customer);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    clearCheque();
    showCheque(*cheque);
    // Without a registered customer, the cheque's owner stands in for the name.
    ED_CLIENTE->setText(registered ? customer.nome : cheque->row.owner);
    // This copy is what the save later hands to changeCheque as the state the operator started
    // from, so it must not follow the edits.
    alterando_ = cheque;
    editando_ = true;
    CMB_TOTALCHQ->setCurrentIndex(0);
    ativa_btn(1, 0);
    Ativa_campos(true);
    // A change is of one cheque.
    CMB_TOTALCHQ->setEnabled(false);
    DBE_PEDIDO->setFocus();
}

// The text says the list was updated, so each caller has to run procurarDeNovo right after this
// warning.
void TForm_ctrl_chqcart::avisarAlteradoEmOutroTerminal()
{
    shell::showWarning(QStringLiteral("Esse cheque foi alterado ou excluído em outro terminal. A lista foi "
                                      "atualizada: confira o cheque antes de repetir a operação."));
}
