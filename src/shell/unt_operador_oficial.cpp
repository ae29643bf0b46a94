/*
 * Maintains the operators with their level, rights, discount limit and password, through the
 * shared DM->CDS_OPER dataset. The buttons call the base window's actions, and the overrides here
 * fill a new row, refuse a bad save or deletion, and bring the screen up to date afterwards. The
 * password is not bound: it is typed in DBEdit3, marked by senha_alterada, repeated in
 * MASK_REPSENHA and stored as a hash by beforeSave. Moving to another row drops a half-typed
 * password. On closing, the rights of the operator at work are copied into the session. While
 * mostrandoRecibo() is true, showing and closing skip the register's steps.
 */
#include "shell/unt_operador_oficial.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/subscribe.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/mask_edit.h"
#include "shell/operator_password.h"
#include "shell/operator_row.h"
#include "shell/password_echo.h"
#include "shell/program_identity.h"
#include "shell/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Level {
    const char* caption;
    const char* description;
};

// The position gives the level number: entry 0 is level 1, so level 2 reads index 1, "Gerente
// Geral". Reordering the entries would change what each stored level means on screen.
const std::array<Level, 4> kLevels = {{
    {"Administrador Diretor/Presidente",
     "Terá acesso a todos os módulos do sistemas com permissões totais, e fornece Autorização "
     "Temporária para usuários sem Poder de Execução em deteminadas ações"},
    {"Gerente Geral",
     "Terá acesso a todos os módulos do sistemas com permissões totais, exceto no Cadastro de "
     "Operadores. Também fornece Autorização Temporária para usuários sem Poder de Execução em "
     "deteminadas ações"},
    {"Gerente Técnico",
     "Terá acesso aos módulos Principais do sistema, com a mesma limitação do nível 2, mas sem "
     "acesso a conhecimento administrativo e outras limitações"},
    {"Operador/Digitador",
     "Terá acesso aos módulos de Vendas, compras, pedidos e orçamentos com as mesmas limitações do "
     "nível 3 acrescido do não acesso à maioria dos cadastros fundamentais!"},
}};

// Rights of the first group box; the rest go to "CONTINUA...".
constexpr int kFirstGroupRights = 8;

// Has a fixed length, so it tells nothing about the real password. It is set as placeholder, not
// as text, and so cannot be saved by mistake.
const QString kPasswordPlaceholder = QStringLiteral("********");

db::ClientDataSet& oper()
{
    return *DM->CDS_OPER;
}
// Reads and writes the row the dataset stands on, so a pointer kept across a move shows another
// operator's value.
db::Field* operField(const char* name)
{
    return oper().fieldByName(QString::fromLatin1(name));
}

} // namespace

// Gives an empty text outside 1 to 4, which also keeps the index within kLevels.
QString TForm_operador::levelCaption(int level)
{
    return level >= 1 && level <= 4 ? QString::fromUtf8(kLevels[size_t(level - 1)].caption) : QString();
}

// Same range rule as levelCaption. showLevel relies on it when it passes 0 for a row without a
// level.
QString TForm_operador::levelDescription(int level)
{
    return level >= 1 && level <= 4 ? QString::fromUtf8(kLevels[size_t(level - 1)].description) : QString();
}

TForm_operador::TForm_operador(QWidget* parent) : shell::RegisterWindow(parent)
{
    setCentredOnMainWindow(true);
    for (int level = 1; level <= 4; ++level)
        rotulos_nivel[size_t(level - 1)] = levelCaption(level);
    // Must run before setRegister, which is given the buttons created there.
    buildWindow();
    setRegister(oper(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BitBtn4, nullptr, DBNavigator2});
    // Opening and scrolling share one handler, so the first row is treated like any row reached
    // later.
    const auto levelShown = [this](db::ClientDataSet&) { CDS_OPERAfterScroll(); };
    subscriptions_.push_back(db::subscribe(oper(), db::DataSetEvent::AfterOpen, levelShown));
    subscriptions_.push_back(db::subscribe(oper(), db::DataSetEvent::AfterScroll, levelShown));
}

TForm_operador::~TForm_operador() = default;

void TForm_operador::buildWindow()
{
    setObjectName(QStringLiteral("Form_operador"));
    DS_OPER = new ui::DataSource(DM->CDS_OPER.get(), this);

    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->bind(DS_OPER, QStringLiteral("CODIGO"));
    // The code is displayed only: it cannot be typed over, and Tab and clicks pass it by.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit2 = new ui::DBEdit(this);
    DBEdit2->bind(DS_OPER, QStringLiteral("USUARIO"));
    DBEdit2->setMaxLength(30);
    // An unbound edit, so a typed password stays out of the row until beforeSave has hashed it.
    DBEdit3 = new ui::MaskEdit(this);
    shell::setPasswordEcho(DBEdit3);
    LBL_REPSENHA = new QLabel(QStringLiteral("Repita a Senha"), this);
    MASK_REPSENHA = new ui::MaskEdit(this);
    shell::setPasswordEcho(MASK_REPSENHA);
    DBComboBox1 = new ui::DBComboBox(this);
    DBComboBox1->setItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBComboBox1->bind(DS_OPER, QStringLiteral("NIVEL"));
    LBL_NOMEOPERADOR = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setMaximumHeight(70);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    fields->addWidget(DBEdit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Usuário"), this), 1, 0);
    fields->addWidget(DBEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
    fields->addWidget(DBEdit3, 2, 1);
    fields->addWidget(LBL_REPSENHA, 3, 0);
    fields->addWidget(MASK_REPSENHA, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Nível"), this), 4, 0);
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(DBComboBox1);
    levelRow->addWidget(LBL_NOMEOPERADOR, 1);
    fields->addLayout(levelRow, 4, 1);
    fields->addWidget(Memo1, 5, 0, 1, 2);

    auto* extras = new QGroupBox(QStringLiteral("OPÇÕES EXTRAS DE ACESSO"), this);
    auto* extrasLayout = new QVBoxLayout(extras);
    auto* more = new QGroupBox(QStringLiteral("CONTINUA..."), this);
    auto* moreLayout = new QVBoxLayout(more);
    // Created before the loop because it shares a line with one of the check boxes placed there.
    DBEdit4 = new ui::DBEdit(this);
    DBEdit4->bind(DS_OPER, QStringLiteral("LIMITE_DESC"));
    DBEdit4->setMaximumWidth(70);
    const auto& rights = shell::operatorRights();
    // The order of operatorRights() decides the layout: indexes 0 to 7 go into the first group, 8
    // and above into "CONTINUA...". rightBoxes uses the same indexes.
    for (size_t i = 0; i < rights.size(); ++i) {
        const QString column = QString::fromLatin1(rights[i].column);
        auto* box = new ui::DBCheckBox(QString::fromUtf8(rights[i].caption), this);
        // rightBox() finds the check box by this name.
        box->setObjectName(column);
        // The same "1" and "0" are written by DBComboBox1Change and compared in refuseSave, so the
        // three places must agree.
        box->setValues(QStringLiteral("1"), QStringLiteral("0"));
        box->bind(DS_OPER, column);
        rightBoxes[i] = box;
        // This right goes into the first group whatever its index, together with the edit for its
        // limit.
        if (column == QLatin1String("PASS_LIMETE_DESC")) {
            auto* row = new QHBoxLayout;
            row->addWidget(box);
            row->addWidget(DBEdit4);
            row->addStretch();
            extrasLayout->addLayout(row);
        } else {
            (int(i) < kFirstGroupRights ? extrasLayout : moreLayout)->addWidget(box);
        }
    }
    moreLayout->addStretch();

    DBNavigator2 = new ui::DBNavigator(this);
    DBNavigator2->setDataSource(DS_OPER);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BitBtn4 = new QPushButton(QStringLiteral("&Ajuda"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator2);
    buttons->addStretch();
    for (QPushButton* b : {BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BitBtn4, BTN_CANCELAR}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* groups = new QHBoxLayout;
    groups->addWidget(extras);
    groups->addWidget(more);
    Panel_cadastro = new QWidget(this);
    auto* cadastro = new QVBoxLayout(Panel_cadastro);
    cadastro->setContentsMargins(0, 0, 0, 0);
    cadastro->addLayout(fields);
    cadastro->addLayout(groups);
    cadastro->addLayout(buttons);
    // Has to come before the main layout, which takes Panel_recibo.
    buildReciboPanel();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel_cadastro);
    layout->addWidget(Panel_recibo);

    // The repeat field keeps its room while hidden: the window must not grow
    // (and its buttons slide off a small screen) when it appears.
    for (QWidget* repeat : std::initializer_list<QWidget*>{LBL_REPSENHA, MASK_REPSENHA}) {
        QSizePolicy policy = repeat->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        repeat->setSizePolicy(policy);
    }
    // Order: name, password, repeat, level. Qt passes over the repeat field while it is hidden.
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, MASK_REPSENHA);
    setTabOrder(MASK_REPSENHA, DBComboBox1);
    hideRepeat();

    connect(DBComboBox1, &ui::DBComboBox::valueEdited, this, [this] { DBComboBox1Change(); });
    // textEdited is sent for typing only. Clearing the field in code therefore does not mark the
    // password as changed.
    connect(DBEdit3, &QLineEdit::textEdited, this, [this] { DBEdit3Change(); });
    ui::onExit(DBEdit3, [this] { DBEdit3Exit(); });
    ui::onExit(MASK_REPSENHA, [this] { MASK_REPSENHAExit(); });

    keys().enterGoesTo(MASK_REPSENHA, DBComboBox1);
    keys().enterGoesTo(DBEdit4, BTN_SALVAR);
}

// Ignores case and returns null when no right has that column, so the caller has to check the
// result.
ui::DBCheckBox* TForm_operador::rightBox(const QString& column) const
{
    for (ui::DBCheckBox* box : rightBoxes)
        if (box->objectName().compare(column, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

void TForm_operador::formShow()
{
    // In this mode the operators are not opened at all. An amount already above zero is handled as
    // if the user had just left the field.
    if (mostrandoRecibo()) {
        if (CurrencyEdit1->value() > 0)
            CurrencyEdit1Exit();
        CurrencyEdit1->setFocus();
        return;
    }
    if (!oper().isActive())
        oper().open();
    // Called directly because a dataset that was already open sends no AfterOpen here.
    CDS_OPERAfterScroll();
}

// Brings the unbound parts of the window in line with the current row. Besides the dataset events,
// it is called after a new row, a save, a cancel and a deletion. A closed or empty dataset, or a
// null level, shows as level 0, that is, blank.
void TForm_operador::CDS_OPERAfterScroll()
{
    resetPasswordFields();
    const db::Field* nivel = oper().isActive() && !oper().isEmpty() ? operField("NIVEL") : nullptr;
    showLevel(nivel && !nivel->isNull() ? nivel->asInteger() : 0);
}

// Changes only the label and the memo, never the row, so it may be called for a level that is
// merely displayed.
void TForm_operador::showLevel(int level)
{
    const bool known = level >= 1 && level <= 4;
    LBL_NOMEOPERADOR->setText(known ? rotulos_nivel[size_t(level - 1)] : QString());
    Memo1->setPlainText(levelDescription(level));
}

void TForm_operador::resetPasswordFields()
{
    // The stored value is a hash: it is never shown, only whether there is one.
    const bool stored = oper().isActive() && !oper().isEmpty() && !operField("SENHA")->asString().isEmpty();
    // Emptying both password fields and zeroing senha_alterada belongs together: a password typed
    // for one operator must not be saved into the next one.
    DBEdit3->clear();
    DBEdit3->setPlaceholderText(stored ? kPasswordPlaceholder : QString());
    senha_alterada = 0;
    hideRepeat();
}

// Also empties the repeat field, so an old repetition cannot match a password typed later.
void TForm_operador::hideRepeat()
{
    LBL_REPSENHA->hide();
    MASK_REPSENHA->hide();
    MASK_REPSENHA->clear();
}

// Choosing a level resets the individual rights: level 1 switches all of them on, levels 2 to 4
// switch all of them off. Rights ticked by hand before the choice are lost, so the level should be
// chosen first.
void TForm_operador::DBComboBox1Change()
{
    const int level = DBComboBox1->currentText().toInt();
    // Done before the edit is tried, so the description follows the list even if the row cannot be
    // changed.
    Memo1->setPlainText(levelDescription(level));
    if (!DS_OPER->edit())
        return;
    if (level >= 1 && level <= 4) {
        const QString flag = level == 1 ? QStringLiteral("1") : QStringLiteral("0");
        for (const shell::OperatorRight& right : shell::operatorRights())
            operField(right.column)->setAsString(flag);
        db::Field* limit = operField("LIMITE_DESC");
        // Levels 2 to 4 always get limit 0. Level 1 gets 100 only in place of 0: a limit of 25
        // stays 25.
        if (level > 1)
            limit->setAsFloat(0);
        else if (limit->asFloat() == 0)
            limit->setAsFloat(100);
    }
    showLevel(level);
}

void TForm_operador::DBEdit3Change()
{
    // The password edit is not bound, so typing in it would not put the row into edit state by
    // itself.
    DS_OPER->edit();
    senha_alterada = 1;
}

void TForm_operador::DBEdit3Exit()
{
    // Asks for the repetition only after typing, and not again once the two texts match. If the
    // typed text was erased, both fields are empty and equal; refuseSave then stops the save.
    if (senha_alterada != 1 || DBEdit3->text() == MASK_REPSENHA->text())
        return;
    LBL_REPSENHA->show();
    MASK_REPSENHA->show();
    MASK_REPSENHA->clear();
    MASK_REPSENHA->setFocus();
}

void TForm_operador::MASK_REPSENHAExit()
{
    // Hiding the field while it has focus makes it lose focus and can bring control back here, so
    // a hidden field is ignored.
    if (MASK_REPSENHA->isHidden())
        return;
    if (MASK_REPSENHA->text().isEmpty()) {
        // Typing cancelled: the stored password stays.
        hideRepeat();
        DBEdit3->clear();
        senha_alterada = 0;
        DBEdit3->setFocus();
        return;
    }
    // The typed password is kept and only the repetition is emptied, so the user can try again or
    // leave it empty to cancel.
    if (MASK_REPSENHA->text() != DBEdit3->text()) {
        ui::showMessage(QStringLiteral("Senhas não confere. Redigite ou limpe para Cancelar o processo de Digitação"));
        MASK_REPSENHA->clear();
        MASK_REPSENHA->setFocus();
        return;
    }
    // Hidden but not emptied, unlike in hideRepeat(): refuseSave still compares this text with
    // DBEdit3 and would reject the save if it were gone.
    LBL_REPSENHA->hide();
    MASK_REPSENHA->hide();
    DBComboBox1->setFocus();
}

void TForm_operador::BTN_NOVOClick()
{
    novo();
}

// Starts a new operator without rights and with limit 0. The level is left unset, and refuseSave
// insists on one.
void TForm_operador::fillNewRow()
{
    for (const shell::OperatorRight& right : shell::operatorRights())
        operField(right.column)->setAsInteger(0);
    operField("LIMITE_DESC")->setAsFloat(0);
    CDS_OPERAfterScroll();
    DBEdit2->setFocus();
}

// Returns true to stop the save. The checks run in the order level, password, repetition, discount
// limit, and the first failure is the only one reported.
bool TForm_operador::refuseSave()
{
    const db::Field* nivel = operField("NIVEL");
    if (nivel->isNull() || nivel->asString().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Favor informe o NÍVEL!"));
        return true;
    }
    // After typing, the typed text counts; otherwise the stored hash does. An operator whose
    // password was not touched therefore passes without retyping it.
    const bool noPassword = senha_alterada == 1 ? DBEdit3->text().isEmpty() : operField("SENHA")->asString().isEmpty();
    if (noPassword) {
        ui::showMessage(QStringLiteral("Favor informe uma SENHA!"));
        return true;
    }
    // A typed password is saved only once it was repeated: a typo would lock the operator out.
    if (senha_alterada == 1 && MASK_REPSENHA->text() != DBEdit3->text()) {
        ui::showMessage(QStringLiteral("Senhas não confere. Redigite ou limpe para Cancelar o processo de Digitação"));
        // The repeat field may be hidden at this point, for example when saving without leaving
        // the password field, so it is shown again.
        LBL_REPSENHA->show();
        MASK_REPSENHA->show();
        MASK_REPSENHA->clear();
        MASK_REPSENHA->setFocus();
        return true;
    }
    // A ticked discount right needs a limit: null and 0 are both refused.
    const db::Field* limit = operField("LIMITE_DESC");
    if (operField("PASS_LIMETE_DESC")->asString() == QStringLiteral("1")
        && (limit->isNull() || limit->asFloat() == 0)) {
        ui::showMessage(QStringLiteral("Favor, informe o limite de desconto!"));
        DBEdit4->setFocus();
        return true;
    }
    return false;
}

void TForm_operador::BTN_SALVARClick()
{
    salvar();
}

void TForm_operador::beforeSave()
{
    // Runs only for a newly typed password. Without the flag the stored hash stays untouched and
    // is not hashed again.
    if (senha_alterada == 1) {
        DS_OPER->edit();
        operField("SENHA")->setAsString(shell::hashPassword(DBEdit3->text()));
    }
}

QString TForm_operador::duplicateText() const
{
    return QStringLiteral("Já existe um operador com esse nome.");
}

QString TForm_operador::logText(Change change) const
{
    // Only changes to an existing operator get a text: code 5 and user ANA end it with "5  ANA".
    // Other kinds of change return an empty one.
    if (change != Change::Edit)
        return {};
    return QStringLiteral("ALTERARAM INFORMAÇÕES NO CADASTRO DO OPERADOR: ") + operField("CODIGO")->asString()
        + QStringLiteral("  ") + operField("USUARIO")->asString();
}

void TForm_operador::afterSave(bool wasNew)
{
    const db::Field* codigo = operField("CODIGO");
    shell::Session& session = shell::session();
    // If the operator at work was renamed, the session takes the new name. This comes before the
    // refresh and last() below, which can move away from the saved row.
    if (!codigo->isNull() && codigo->asInteger() == session.cod_oper)
        session.nome_oper = operField("USUARIO")->asString();
    if (wasNew) {
        // The row is already saved here, so a failed refresh is passed over and the success
        // message still appears.
        try {
            oper().refresh();
        } catch (...) {
        }
        oper().last();
        ui::showMessage(QStringLiteral("Cadastro realizado com sucesso!"));
    } else {
        ui::showMessage(QStringLiteral("Cadastro Alterado com sucesso!"));
    }
    senha_alterada = 0;
    // Empties the typed password, which by now is stored as a hash, and shows the placeholder
    // instead.
    CDS_OPERAfterScroll();
}

void TForm_operador::BTN_CANCELARClick()
{
    cancelar();
}

// Restores the level texts and drops a typed password, since neither is bound to the row.
void TForm_operador::afterCancel()
{
    CDS_OPERAfterScroll();
}

bool TForm_operador::isOnlyLevelOne(int codigo) const
{
    // RDB$DATABASE is Firebird's one-row system table, so the two subqueries come back together in
    // one row. With operator 1 at level 1 and operator 2 at level 3, code 1 gives NIVEL 1 and
    // OUTROS 0, hence true; code 2 gives NIVEL 3, hence false. The database is asked, not the
    // dataset, so a level changed but not saved does not count.
    db::SqlQuery query(DM->CONEX,
                       QStringLiteral("SELECT (SELECT NIVEL FROM OPERADOR WHERE CODIGO = :CODIGO) AS NIVEL,"
                                      " (SELECT COUNT(*) FROM OPERADOR WHERE NIVEL = 1 AND CODIGO <> :CODIGO)"
                                      " AS OUTROS FROM RDB$DATABASE"));
    query.setInt(QStringLiteral("CODIGO"), codigo);
    query.open();
    return query.field(QStringLiteral("NIVEL")).asInt() == 1 && query.field(QStringLiteral("OUTROS")).asInt() == 0;
}

void TForm_operador::BTN_EXCLUIRClick()
{
    excluir();
}

// Returns true to stop the deletion when it would leave no operator of level 1.
bool TForm_operador::refuseDelete()
{
    if (!isOnlyLevelOne(operField("CODIGO")->asInteger()))
        return false;
    ui::message(QStringLiteral("Não é permitido excluir o único Operador de nível 1 do Sistema!"),
                shell::identity::caption, ui::Icon::Warning);
    return true;
}

QString TForm_operador::deleteQuestion() const
{
    return QStringLiteral("Deseja realmente excluir o Operador ") + operField("USUARIO")->asString()
        + QStringLiteral("?");
}

// Another row, or none, is current after the deletion, so the unbound fields are set again.
void TForm_operador::afterDelete()
{
    CDS_OPERAfterScroll();
}

void TForm_operador::BitBtn4Click()
{
    ajuda();
}

// Keeps the window open while no stored operator has level 1. refuseSave does not look at this, so
// lowering the last one is caught here. The base window's own check comes afterwards.
bool TForm_operador::queryClose()
{
    if (mostrandoRecibo())
        return true;
    db::SqlQuery& pesq = *DM->SQL_PESQ;
    // SQL_PESQ is shared through the data module, so it is closed before its text is replaced and
    // again after the answer is read.
    pesq.close();
    pesq.setSql(QStringLiteral("Select NIVEL from operador where NIVEL=1"));
    pesq.open();
    const bool none = pesq.eof();
    pesq.close();
    if (none) {
        ui::showMessage(QStringLiteral(
            "O Sistema está sem nenhum Operador com nível 1 e isso não é permitido. Favor, escolha algum "
            "operador para possuir o nível Máximo que é o NÍVEL 01"));
        return false;
    }
    return shell::RegisterWindow::queryClose();
}

void TForm_operador::formClose()
{
    if (mostrandoRecibo())
        return;
    // The base finishes its own closing first; the row is read for the session after that.
    shell::RegisterWindow::formClose();
    // The operator at work changed his own rights: they apply at once.
    shell::Session& session = shell::session();
    if (!oper().isActive() || oper().isEmpty())
        return;
    const shell::OperatorRow row = shell::OperatorRow::fromDataSet(oper());
    // Only the row current at closing is looked at, and it is used only if it belongs to the
    // operator at work.
    if (row.codigo != session.cod_oper)
        return;
    session.alt_sld_estoq = row.altSldEstoq;
    session.alt_receber = row.altReceber;
    session.alt_pagar = row.altPagar;
    session.movg_pg = row.movgPg;
    session.movg_rc = row.movgRc;
    session.ac_cadprod = row.acCadprod;
    session.ac_caixa = row.acCaixa;
    session.perm_movcaixaoutro = row.permMovcaixaoutro;
}
