/*
 * Edits the bank slip accounts of conta_boleto, one row at a time, through controls bound to a
 * dataset. The constructor builds the controls first, then hands the dataset and the buttons to
 * the base register window, whose overridden hooks fill, check and report on a row. Wallet and
 * layout lists depend on the row's bank, so they are refilled both when the dataset scrolls and
 * when the user picks another bank. The account checks live in finance::slips: typed() collects
 * the row for them, and refuse() takes a refusal back to the control it concerns.
 */
#include "finance/unt_contaboleto.h"

#include "data/unt_mod.h"
#include "finance/slip/bank_rules.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using finance::slips::AccountField;

namespace {

// The names serve as keys as well as captions: the chosen text is what goes to
// finance::slips::bankChoice. A bank listed here that bankChoice doesn't know can be picked, but
// then fills nothing.
QStringList bankNames()
{
    QStringList names;
    for (const slip::BankInfo& bank : slip::banks())
        names << bank.name;
    return names;
}

// Runs day by day from 2 to 10, then in wider steps up to 60. The combo works with texts, so 2 is
// offered as "2", without padding.
QStringList protestDays()
{
    QStringList days;
    for (int d : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 20, 25, 30, 35, 40, 45, 50, 60})
        days << QString::number(d);
    return days;
}

// Makes a wrapping label, so that a long explanation grows downwards instead of forcing the window
// wide.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order matters: the dataset exists before buildWindow() attaches a data source to it, and
// buildWindow() creates the buttons and the navigator before setRegister() receives their
// pointers. Called earlier, setRegister() would be given nulls.
TForm_contaboleto::TForm_contaboleto(QWidget* parent)
    : shell::RegisterWindow(parent), CDS_CONTABOLETO(std::make_unique<db::ClientDataSet>())
{
    setObjectName(QStringLiteral("Form_contaboleto"));
    setCaption(QStringLiteral("QUIRANOVA - CRIAR CONTA BOLETO"));
    CDS_CONTABOLETO->setConnection(&DM->CONEX);
    CDS_CONTABOLETO->setCommandText(QStringLiteral("select * from conta_boleto"));
    buildWindow();
    setRegister(*CDS_CONTABOLETO, {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
    // The text tells the user to save or cancel before leaving, which matches the Refuse rule: a
    // pending edit is not dropped by closing.
    setCloseRule(CloseRule::Refuse, QStringLiteral("O cadastro está em EDIÇÃO. Favor Salve ou Cancele antes de Sair"));
    // These keys must agree with the captions set in buildWindow(), "NOVO(F4)" and "CANCELAR(F5)".
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_CANCELAR);
    // Moving to another row changes the bank without any edit in CMB_BANCO, so its change handler
    // can't be relied on to refresh the lists. The subscription is kept in a member so that it
    // lasts as long as the window.
    subscriptions_.push_back(
        db::subscribe(*CDS_CONTABOLETO, db::DataSetEvent::AfterScroll, [this](db::ClientDataSet&) { followBank(); }));
}

TForm_contaboleto::~TForm_contaboleto() = default;

// Creates the bound controls first, then places them, and connects the handlers last, when every
// control they use exists. Nothing here reads a row; the dataset is opened in formShow().
void TForm_contaboleto::buildWindow()
{
    DS_CONTABOLETO = new ui::DataSource(CDS_CONTABOLETO.get(), this);
    const ui::Binder in(this, DS_CONTABOLETO);
    DBE_AUTOCOD = in.edit(QStringLiteral("AUTOCOD"), {.maxWidth = 70});
    DBE_AUTOCOD->setDisplayFormat(QStringLiteral("#0000"));
    DBE_NOMECONTA = in.edit(QStringLiteral("NOMECONTA"));
    // Neither field is typed by the user. NOMECONTA is composed from bank and wallet by the two
    // combo handlers, so a typed name would be overwritten at the next choice.
    for (ui::DBEdit* e : {DBE_AUTOCOD, DBE_NOMECONTA}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    CMB_BANCO = in.combo(QStringLiteral("BANCO"), bankNames());
    DBE_NUM_BANCO = in.edit(QStringLiteral("NUM_BANCO"), {.maxWidth = 60});
    // Filled by CMB_BANCOChange() from the chosen bank. Without focus it is also skipped when
    // tabbing from the bank to the agency.
    DBE_NUM_BANCO->setReadOnly(true);
    DBE_NUM_BANCO->setFocusPolicy(Qt::NoFocus);
    DBE_AGENCIA = in.edit(QStringLiteral("AGENCIA"), {.maxWidth = 90});
    DBE_DIG_AGENCIA = in.edit(QStringLiteral("DIG_AGENCIA"), {.upperCase = true, .maxWidth = 30});
    DBE_NUM_CONTA = in.edit(QStringLiteral("NUM_CONTA"), {.maxWidth = 110});
    DBE_DIG_CONTA = in.edit(QStringLiteral("DIG_CONTA"), {.upperCase = true, .maxWidth = 30});
    // Starts with an empty list, as CMB_LAYOUTREMSSA does below, because the choices depend on the
    // bank; followBank() and CMB_BANCOChange() supply them.
    CMB_CARTEIRA = in.combo(QStringLiteral("CARTEIRA"), {}, true);
    CMB_CARTEIRA->setUpperCase(true);
    DBE_COD_CEDENTE = in.edit(QStringLiteral("COD_CEDENTE"));
    DBE_CONVENIO = in.edit(QStringLiteral("CONVENIO"), {.maxLength = 7});
    DBE_VARIACAO = in.edit(QStringLiteral("VARIACAO"), {.maxWidth = 70});
    // The empty third entry lets the user leave the currency blank.
    CMB_MOEDA = in.combo(QStringLiteral("MOEDA"), {QStringLiteral("R$"), QStringLiteral("$"), QString()});
    DBE_MULTA = in.edit(QStringLiteral("MULTA"), {.maxWidth = 80});
    DBE_JUROS = in.edit(QStringLiteral("JUROS"), {.maxWidth = 80});
    DBE_DESCONTO = in.edit(QStringLiteral("DESCONTO"), {.maxWidth = 80});
    // The check digits are left out of this filter on purpose of their content: they are
    // upper-cased instead, so a letter can be entered there.
    for (ui::DBEdit* e : {DBE_AGENCIA, DBE_NUM_CONTA, DBE_MULTA, DBE_JUROS, DBE_DESCONTO})
        ui::installNumericKeyFilter(e);
    CMB_LAYOUTREMSSA = in.combo(QStringLiteral("LAYOUTREMSSA"), {});
    CMB_ACEITE = in.combo(QStringLiteral("ACEITE"), {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    DBE_ESPECIE = in.edit(QStringLiteral("ESPECIE"), {.upperCase = true, .maxWidth = 70});
    CMB_DIAS_PROTESTO = in.combo(QStringLiteral("DIAS_PROTESTO"), protestDays());
    DBE_LOCAL_PAGTO = in.edit(QStringLiteral("LOCAL_PAGTO"));
    DBM_MENSAGEM = in.make<ui::DBMemo>(QStringLiteral("MENSAGEM"));
    DBM_MENSAGEM->setMinimumHeight(54);
    DBM_MENSAGEM->setMaximumHeight(70);

    auto* header = new QLabel(QStringLiteral("BOLETOS BANCÁRIOS"), this);
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    header->setFont(bold);

    // The grid has eight columns, captions in the even ones and controls in the odd ones. A new
    // field has to keep to these pairs, since the stretch set further down goes to columns 1, 3, 5
    // and 7.
    auto* grid = new QGridLayout;
    int row = 0;
    ui::addLabelled(grid, row, 0, QStringLiteral("AUTOCOD"), DBE_AUTOCOD);
    ui::addLabelled(grid, row, 2, QStringLiteral("NOMECONTA"), DBE_NOMECONTA, 5);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("BANCO"), CMB_BANCO, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("Nº BANCO"), DBE_NUM_BANCO);
    ui::addLabelled(grid, row, 6, QStringLiteral("Layout Remessa"), CMB_LAYOUTREMSSA);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("AGENCIA"), DBE_AGENCIA);
    ui::addLabelled(grid, row, 2, QStringLiteral("DG"), DBE_DIG_AGENCIA);
    ui::addLabelled(grid, row, 4, QStringLiteral("Nº CONTA"), DBE_NUM_CONTA);
    ui::addLabelled(grid, row, 6, QStringLiteral("DG"), DBE_DIG_CONTA);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("CARTEIRA"), CMB_CARTEIRA);
    ui::addLabelled(grid, row, 2, QStringLiteral("Cód. do Cedente"), DBE_COD_CEDENTE, 3);
    ui::addLabelled(grid, row, 6, QStringLiteral("Convênio"), DBE_CONVENIO);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Variação"), DBE_VARIACAO);
    ui::addLabelled(grid, row, 2, QStringLiteral("Moeda"), CMB_MOEDA);
    ui::addLabelled(grid, row, 4, QStringLiteral("Aceite:"), CMB_ACEITE);
    ui::addLabelled(grid, row, 6, QStringLiteral("Especie:"), DBE_ESPECIE);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Multa (%)"), DBE_MULTA);
    // Interest is placed by hand because its cell holds two widgets, the edit and the "Ao mês"
    // label. They share column 3 through a nested layout, with the caption in column 2 like the
    // others.
    auto* juros = new QHBoxLayout;
    juros->addWidget(DBE_JUROS);
    juros->addWidget(new QLabel(QStringLiteral("Ao mês"), this));
    grid->addWidget(new QLabel(QStringLiteral("Juros (%)"), this), row, 2);
    grid->addLayout(juros, row, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("Descto (%)"), DBE_DESCONTO);
    ui::addLabelled(grid, row, 6, QStringLiteral("Dias p/ Protesto:"), CMB_DIAS_PROTESTO);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("LOCAL PAGAMENTO:"), DBE_LOCAL_PAGTO, 7);
    ++row;
    grid->addWidget(
        note(QStringLiteral("Caso o sistema não tenha preenchido, sugerimos digitar: Pagável "
                            "preferencialmente no banco XXX até o Vencimento. Após, somente no banco yyyyy"),
             this),
        row, 1, 1, 7);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("MENSAGEM ( complemente se necessário )"), this), row, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("(Até 300 caracteres )"), this), row, 4, 1, 4, Qt::AlignRight);
    ++row;
    grid->addWidget(DBM_MENSAGEM, row, 0, 1, 8);
    for (int column : {1, 3, 5, 7})
        grid->setColumnStretch(column, 1);

    PageControl1 = new QTabWidget(this);
    auto* viaQuiranova = new QWidget(PageControl1);
    // The same data source, but with the tab page as parent. That parentage is what refuse() tests
    // to know that the tab must be brought forward.
    const ui::Binder onQuiranova = in.on(viaQuiranova);
    DBE_NSN_INICIAL = onQuiranova.edit(QStringLiteral("NSN_INICIAL"), {.maxWidth = 110});
    DBE_NSN_FINAL = onQuiranova.edit(QStringLiteral("NSN_FINAL"), {.maxWidth = 110});
    DBE_NSN_PROX = onQuiranova.edit(QStringLiteral("NSN_PROX"), {.maxWidth = 110});
    for (ui::DBEdit* e : {DBE_NSN_INICIAL, DBE_NSN_FINAL, DBE_NSN_PROX}) {
        e->setDisplayFormat(QStringLiteral("#0000"));
        ui::installNumericKeyFilter(e);
    }
    // The layout is installed on the page itself, so these three edits belong to the first tab,
    // index 0, the one refuse() switches to.
    auto* nsn = new QGridLayout(viaQuiranova);
    ui::addLabelled(nsn, 0, 0, QStringLiteral("Iniciar Nosso Número a partir de:"), DBE_NSN_INICIAL);
    ui::addLabelled(nsn, 1, 0, QStringLiteral("Parar Nosso Número ao chegar..:"), DBE_NSN_FINAL);
    ui::addLabelled(nsn, 2, 0, QStringLiteral("Próximo Nosso Número será......:"), DBE_NSN_PROX);
    nsn->setColumnStretch(2, 1);
    PageControl1->addTab(viaQuiranova, QStringLiteral("Controle Via Quiranova"));
    auto* viaBanco = new QWidget(PageControl1);
    CMB_CTRL_VIABANCO =
        in.on(viaBanco).combo(QStringLiteral("CTRL_VIABANCO"), {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    auto* banco = new QVBoxLayout(viaBanco);
    banco->addWidget(note(QStringLiteral("A Impressão e Geração do Boleto Será feita pelo Banco Conveniado, usarei "
                                         "essa Conta Boleto, apenas para Transformar minhas Duplicastas/Crediário em "
                                         "Boletos para controle Interno. Aceitar esse Controle?"),
                          viaBanco));
    banco->addWidget(CMB_CTRL_VIABANCO, 0, Qt::AlignLeft);
    PageControl1->addTab(viaBanco, QStringLiteral("Controle Via Banco"));

    // Bound to the row but placed in no layout. It has to be hidden explicitly, or it would be
    // drawn over the window's top left corner.
    DBE_CONT_REMESSA = in.edit(QStringLiteral("CONT_REMESSA"));
    DBE_CONT_REMESSA->hide();

    auto* importante = new QGroupBox(QStringLiteral("IMPORTANTE"), this);
    auto* importanteText = new QVBoxLayout(importante);
    importanteText->addWidget(note(
        QStringLiteral("Procure o seu banco e pergunte como usar boletos: a aprovação do banco exige boletos de teste "
                       "e os dados desta conta. Mesmo seguindo as regras mínimas comuns, os bancos diferem entre si, "
                       "e a remessa e o retorno podem não coincidir por completo. Nem toda carteira de cada banco é "
                       "oferecida aqui."),
        importante));

    auto* lower = new QHBoxLayout;
    lower->addWidget(PageControl1, 1);
    lower->addWidget(importante, 1);

    DBNavigator1 = new ui::DBNavigator(DS_CONTABOLETO, this);
    BTN_NOVO = new QPushButton(QStringLiteral("NOVO(F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("SALVAR"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("CANCELAR(F5)"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("EXCLUIR"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grid);
    layout->addLayout(lower);
    layout->addLayout(ui::buttonRow({DBNavigator1, nullptr, BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR}));

    // Connected to valueEdited, so the handlers answer the user's choice; row movement is served
    // by followBank() instead.
    connect(CMB_BANCO, &ui::DBComboBox::valueEdited, this, [this] { CMB_BANCOChange(); });
    connect(CMB_CARTEIRA, &ui::DBComboBox::valueEdited, this, [this] { CMB_CARTEIRAChange(); });
    ui::onExit(DBE_LOCAL_PAGTO, [this] { DBE_LOCAL_PAGTOExit(); });
    ui::onExit(DBE_NSN_FINAL, [this] { DBE_NSN_FINALExit(); });
    ui::onExit(DBE_NSN_PROX, [this] { DBE_NSN_PROXExit(); });
    // The message may run over several lines, so the memo keeps the Enter key for itself.
    keys().enterTakenBy(DBM_MENSAGEM);
    // The next number is the last edit on its tab, so Enter there leads on to saving.
    keys().enterGoesTo(DBE_NSN_PROX, BTN_SALVAR);
}

// Opens the dataset on the first show and leaves it open for later ones. The lists are then filled
// explicitly, which also covers a show where nothing was opened. If opening throws, the error is
// shown, followBank() is skipped and the window still appears with the focus on the bank.
void TForm_contaboleto::formShow()
{
    try {
        if (!CDS_CONTABOLETO->isActive())
            CDS_CONTABOLETO->open();
        followBank();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    CMB_BANCO->setFocus();
}

// Changes the two lists and no field, so browsing doesn't alter a row. An unknown or blank bank
// empties both lists, which keeps the previous row's wallets from being offered here. With the
// dataset closed there is no row to read, hence the early return.
void TForm_contaboleto::followBank()
{
    if (!CDS_CONTABOLETO->isActive())
        return;
    const auto choice = finance::slips::bankChoice(field("BANCO").asString());
    CMB_CARTEIRA->setItems(choice ? choice->wallets : QStringList());
    CMB_LAYOUTREMSSA->setItems(choice ? choice->layouts : QStringList());
}

// Unlike followBank(), this writes to the row: bank number, bank digit, place of payment and
// account name follow the choice. A bank that bankChoice() doesn't know changes nothing, not even
// the lists.
void TForm_contaboleto::CMB_BANCOChange()
{
    // The bank is taken from the combo that was just edited, while the wallet further down comes
    // from the row. CMB_CARTEIRAChange() does it the other way round.
    const auto choice = finance::slips::bankChoice(CMB_BANCO->value());
    if (!choice)
        return;
    CMB_CARTEIRA->setItems(choice->wallets);
    CMB_LAYOUTREMSSA->setItems(choice->layouts);
    field("NUM_BANCO").setAsString(choice->numBanco);
    // No control on this window shows DIG_BANCO, so this is where it gets its value here.
    field("DIG_BANCO").setAsInteger(choice->digBanco);
    // A bank without a standard text leaves LOCAL_PAGTO as it was, so what the user typed there
    // isn't blanked.
    if (!choice->localPagto.isEmpty())
        field("LOCAL_PAGTO").setAsString(choice->localPagto);
    field("NOMECONTA").setAsString(finance::slips::accountName(CMB_BANCO->value(), field("CARTEIRA").asString()));
    DBE_AGENCIA->setFocus();
}

// The wallet is part of the account name, so the name is composed again with the wallet just
// chosen and the row's bank. The focus then moves to the next field to fill.
void TForm_contaboleto::CMB_CARTEIRAChange()
{
    field("NOMECONTA").setAsString(finance::slips::accountName(field("BANCO").asString(), CMB_CARTEIRA->value()));
    DBE_COD_CEDENTE->setFocus();
}

// The values are matched to AccountFields by position, so this order must follow its declaration.
// Note that NSN_PROX comes before NSN_FINAL, unlike on the screen. As they are all read as text, a
// swapped pair would compile and be checked against the wrong rule.
finance::slips::AccountFields TForm_contaboleto::typed() const
{
    const auto text = [this](const char* name) { return field(name).asString(); };
    return {text("BANCO"),       text("AGENCIA"),  text("DIG_AGENCIA"), text("NUM_CONTA"),
            text("DIG_CONTA"),   text("CARTEIRA"), text("LOCAL_PAGTO"), text("CONVENIO"),
            text("NSN_INICIAL"), text("NSN_PROX"), text("NSN_FINAL")};
}

// Maps the field named in a refusal to its control. A new AccountField needs a case here,
// otherwise the focus goes to the bank.
QWidget* TForm_contaboleto::editOf(AccountField f) const
{
    switch (f) {
    case AccountField::Banco:
        return CMB_BANCO;
    case AccountField::Agencia:
        return DBE_AGENCIA;
    case AccountField::DigAgencia:
        return DBE_DIG_AGENCIA;
    case AccountField::Conta:
        return DBE_NUM_CONTA;
    case AccountField::DigConta:
        return DBE_DIG_CONTA;
    case AccountField::Carteira:
        return CMB_CARTEIRA;
    case AccountField::LocalPagto:
        return DBE_LOCAL_PAGTO;
    case AccountField::Convenio:
        return DBE_CONVENIO;
    case AccountField::NsnInicial:
        return DBE_NSN_INICIAL;
    case AccountField::NsnProx:
        return DBE_NSN_PROX;
    case AccountField::NsnFinal:
        return DBE_NSN_FINAL;
    }
    // Reached for a value without a case above; the result is never null, which refuse() depends
    // on.
    return CMB_BANCO;
}

// Puts the user on the field at fault before the message appears. asError selects an error, used
// for saving and the number range, or a mere warning, used for the place of payment.
void TForm_contaboleto::refuse(const finance::slips::Refusal& refusal, bool asError)
{
    QWidget* edit = editOf(refusal.field);
    // A control on a tab page that isn't showing can't take the focus, so the page comes first.
    // The number edits that editOf() can return are on the first page, hence index 0.
    if (PageControl1->isAncestorOf(edit))
        PageControl1->setCurrentIndex(0);
    edit->setFocus();
    if (asError)
        shell::showError(refusal.text);
    else
        shell::tell(refusal.text, ui::Icon::Warning);
}

// Checked while a row is being edited; otherwise simply tabbing through a stored account would
// raise the warning and pull the focus back.
void TForm_contaboleto::DBE_LOCAL_PAGTOExit()
{
    if (isEditing())
        if (const auto refusal = finance::slips::localPagtoRefusal(field("LOCAL_PAGTO").asString()))
            refuse(*refusal, false);
}

// The whole row is passed because the end of the range is judged together with other fields, and
// the refusal itself says which field gets the focus.
void TForm_contaboleto::DBE_NSN_FINALExit()
{
    if (isEditing())
        if (const auto refusal = finance::slips::finalRefusal(typed()))
            refuse(*refusal, true);
}

void TForm_contaboleto::DBE_NSN_PROXExit()
{
    if (isEditing())
        if (const auto refusal = finance::slips::nextRefusal(typed()))
            refuse(*refusal, true);
}

// A new account starts with the range 1 to 9999 and 1 as the next number, so the next number
// begins at the start of the range.
void TForm_contaboleto::fillNewRow()
{
    field("NSN_INICIAL").setAsInteger(1);
    field("NSN_FINAL").setAsInteger(9999);
    field("NSN_PROX").setAsInteger(1);
    CMB_BANCO->setFocus();
}

// Returns true to stop the save, after the reason has been shown and the focus moved. The exit
// checks can be passed by without leaving those edits, so the row is checked here too.
bool TForm_contaboleto::refuseSave()
{
    const auto refusal = finance::slips::saveRefusal(typed());
    if (!refusal)
        return false;
    refuse(*refusal, true);
    return true;
}

// A new row is reread and the cursor moved to the last row; a changed row stays where it is.
void TForm_contaboleto::afterSave(bool wasNew)
{
    if (wasNew) {
        // The catch covers the reread alone: if it fails, the error is shown and the success
        // message still follows, since the row has been saved by then.
        try {
            CDS_CONTABOLETO->refresh();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
        CDS_CONTABOLETO->last();
        shell::tell(QStringLiteral("Conta Criada com Sucesso!"));
    } else {
        shell::tell(QStringLiteral("Conta Alterada com Sucesso!"));
    }
}

QString TForm_contaboleto::deleteQuestion() const
{
    return QStringLiteral("Tem certeza que deseja Excluir essa Conta?");
}

void TForm_contaboleto::afterDelete()
{
    shell::tell(QStringLiteral("Conta Excluída com Sucesso!"));
}

// Identifies the account by code and name, two spaces apart: code 7 named "X" gives "7  X" after
// the action's text. A new account yields an empty text.
QString TForm_contaboleto::logText(Change change) const
{
    const QString account = field("AUTOCOD").asString() + QStringLiteral("  ") + field("NOMECONTA").asString();
    switch (change) {
    case Change::Edit:
        return QStringLiteral("ALTERARAM DADOS DA CONTA BOLETO : ") + account;
    case Change::Delete:
        return QStringLiteral("EXCLUÍRAM A CONTA BOLETO : ") + account;
    case Change::New:
        break;
    }
    return {};
}
