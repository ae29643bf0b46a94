/*
 * Edits the single mail account the program sends with, held in the first row of a dataset shared
 * through DM. The form is either browsing, with its inputs disabled, or editing, and the dataset's
 * own state decides which. The inputs are plain widgets, not bound to data: mostraConta copies the
 * row into them, and contaDosCampos collects them again when saving. Saving and deleting change
 * the dataset first and then pass through gravar, which applies the change to the database. After
 * a completed action the inputs and buttons are set back for browsing.
 */
#include "tools/unt_contaemail.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "tools/mail_presets.h"
#include "tools/mail_sender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dataset belongs to DM, not to this form, so its open state, current row and pending changes
// outlive the form. DM must exist before the form is built, as the constructor already gets here
// through abrirConta.
db::ClientDataSet& contas()
{
    return *DM->CDS_CONTAEM;
}

// Posts and applies in one transaction; on failure the change stays pending.
bool gravar(db::ClientDataSet& ds)
{
    // Errors are shown here and turned into false, so callers only decide what becomes of the
    // pending change: saving leaves it in place, deleting undoes it with cancelUpdates.
    try {
        db::applyInTransaction(ds);
        return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

QComboBox* listaProvedores(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The blank first entry is what the list shows at the start, so no provider looks chosen
    // before the user picks one.
    combo->addItem(QString());
    combo->addItems(tools::provedoresEmail());
    combo->setToolTip(QStringLiteral("De alguns provedores"));
    return combo;
}

} // namespace

TForm_Contaemail::TForm_Contaemail(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_Contaemail"));
    setCaption(QStringLiteral("Configurando Conta de E-mail para envio Via QUIRANOVA"));

    DBEdit_pop3 = new QLineEdit(this);
    DBEdit_smtp = new QLineEdit(this);
    DBEdit_usuario = new QLineEdit(this);
    DBEdit_senha = new QLineEdit(this);
    DBEdit_senha->setEchoMode(QLineEdit::Password);
    DBEdit_email = new QLineEdit(this);
    DBEdit_enviadopor = new QLineEdit(this);
    // The two server boxes take up to 80 characters, the user name and e-mail up to 120.
    for (QLineEdit* edit : {DBEdit_pop3, DBEdit_smtp, DBEdit_usuario, DBEdit_email})
        edit->setMaxLength(edit == DBEdit_pop3 || edit == DBEdit_smtp ? 80 : 120);
    DBEdit_senha->setMaxLength(120);
    DBEdit_enviadopor->setMaxLength(60);
    CHK_AUTENTICA = new QCheckBox(QStringLiteral("Meu provedor requer autenticação"), this);
    CMB_PROVEDOR_POP3 = listaProvedores(this);
    CMB_PROVEDOR_SMTP = listaProvedores(this);
    LBL_INSERIR = new QLabel(QStringLiteral("inserir.."), this);
    LBL_INSERIR->setVisible(false);

    BTN_ALTERAR = new QPushButton(QStringLiteral("Alterar"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&Salvar"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("Cancelar"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("Excluir"), this);
    BTN_TESTAR = new QPushButton(QStringLiteral("Testar Envio"), this);
    BTN_FECHAR = new QPushButton(QStringLiteral("Fechar"), this);

    auto* fields = new QGridLayout;
    int row = 0;
    // Captures row by reference and moves it on after adding a line. The note and the check box
    // are placed directly with row++, so the same counter must serve both ways: POP3 gets row 0,
    // SMTP 1, user 2, the note 3, password 4, e-mail 5, sender name 6 and the check box 7.
    auto addRow = [&](const QString& caption, QWidget* field, QWidget* side = nullptr) {
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(field, row, 1);
        if (side) {
            auto* box = new QVBoxLayout;
            box->setSpacing(0);
            box->addWidget(new QLabel(QStringLiteral("De alguns provedores"), this));
            box->addWidget(side);
            fields->addLayout(box, row, 2);
        }
        ++row;
    };
    addRow(QStringLiteral("POP3 de seu provedor"), DBEdit_pop3, CMB_PROVEDOR_POP3);
    addRow(QStringLiteral("SMTP de seu provedor"), DBEdit_smtp, CMB_PROVEDOR_SMTP);
    addRow(QStringLiteral("Usuário/Login"), DBEdit_usuario);
    auto* nota =
        new QLabel(QStringLiteral("Geralmente é o nome do email todo ou tudo que houver antes do sinal de @."), this);
    nota->setWordWrap(true);
    fields->addWidget(nota, row++, 1, 1, 2);
    addRow(QStringLiteral("Senha"), DBEdit_senha);
    addRow(QStringLiteral("E-mail"), DBEdit_email);
    addRow(QStringLiteral("Nome a aparecer em Enviado Por"), DBEdit_enviadopor);
    fields->addWidget(CHK_AUTENTICA, row++, 1, 1, 2);
    fields->setColumnMinimumWidth(1, 320);

    auto* ajuda = new QLabel(
        QStringLiteral("Os dados da conta (servidores POP3 e SMTP, usuário e senha) são fornecidos pelo seu "
                       "provedor de e-mail. Depois de salvar, use \"Testar Envio\" para mandar uma mensagem de "
                       "exemplo e confirmar que está tudo certo."),
        this);
    ajuda->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BTN_ALTERAR, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BTN_TESTAR, BTN_FECHAR})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LBL_INSERIR);
    layout->addLayout(fields);
    layout->addWidget(ajuda);
    layout->addLayout(buttons);
    // Wrapped texts get the lines they need at the window's smallest width.
    setMinimumWidth(680);
    // Room for two text lines plus 4 pixels, and three lines for the help text: with a line
    // spacing of 16 that makes 36 and 52 pixels. Longer wording needs a larger factor.
    nota->setMinimumHeight(nota->fontMetrics().lineSpacing() * 2 + 4);
    ajuda->setMinimumHeight(ajuda->fontMetrics().lineSpacing() * 3 + 4);

    connect(BTN_ALTERAR, &QPushButton::clicked, this, [this] { BTN_ALTERARClick(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { BTN_SALVARClick(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { BTN_CANCELARClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_TESTAR, &QPushButton::clicked, this, [this] { BTN_TESTARClick(); });
    connect(BTN_FECHAR, &QPushButton::clicked, this, [this] { close(); });
    // activated fires only when the user picks an entry, even the one already shown, so choosing
    // the same provider again refills the server box. Changes made from code do not trigger it.
    connect(CMB_PROVEDOR_POP3, &QComboBox::activated, this, [this] { CMB_PROVEDOR_POP3Change(); });
    connect(CMB_PROVEDOR_SMTP, &QComboBox::activated, this, [this] { CMB_PROVEDOR_SMTPChange(); });

    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    // Enter walks through the text boxes in this order and the chain ends at the sender name; a
    // new box has to be linked in here too.
    keys().enterGoesTo(DBEdit_pop3, DBEdit_smtp);
    keys().enterGoesTo(DBEdit_smtp, DBEdit_usuario);
    keys().enterGoesTo(DBEdit_usuario, DBEdit_senha);
    keys().enterGoesTo(DBEdit_senha, DBEdit_email);
    keys().enterGoesTo(DBEdit_email, DBEdit_enviadopor);

    // Must come last, because it fills and disables widgets and sets buttons created above.
    abrirConta();
}

TForm_Contaemail::~TForm_Contaemail() = default;

void TForm_Contaemail::abrirConta()
{
    // A failed open is reported but does not stop the form: the steps below still run, so the
    // inputs end up disabled and the buttons get a defined state.
    try {
        if (!contas().isActive())
            contas().open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    mostraConta();
    Ativa_campos(false);
    botoesNavegacao();
}

void TForm_Contaemail::formShow()
{
    // Reloading during an edit would overwrite typed values that are not in the dataset yet, so a
    // form shown again in the middle of an edit is left as it is.
    if (!editando())
        abrirConta();
}

void TForm_Contaemail::formClose()
{
    // A change left unsaved is dropped, as "Cancelar" would.
    if (editando()) {
        // cancel ends the open edit or insert, and cancelUpdates then drops changes the dataset
        // still holds unapplied. Without this the shared dataset would stay in edit state after
        // the form closes.
        contas().cancel();
        contas().cancelUpdates();
    }
}

bool TForm_Contaemail::editando() const
{
    // Insert counts as editing as well, since creating the first account goes through append
    // instead of edit.
    const db::DataSetState state = DM->CDS_CONTAEM->state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

void TForm_Contaemail::mostraConta()
{
    // If the read throws, this default account is what gets displayed, so the boxes never keep
    // values from an earlier load.
    tools::MailAccount conta;
    try {
        conta = tools::readMailAccount(contas());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    DBEdit_pop3->setText(conta.pop3);
    DBEdit_smtp->setText(conta.smtp);
    DBEdit_usuario->setText(conta.usuario);
    DBEdit_senha->setText(conta.senha);
    DBEdit_email->setText(conta.email);
    DBEdit_enviadopor->setText(conta.enviadoPor);
    CHK_AUTENTICA->setChecked(conta.autentica);
    // The password box stays empty; "Alterar" takes it again, sealed with this terminal's key.
    if (conta.senhaNaoAberta && !senhaAvisada_) {
        // mostraConta runs again after opening, cancelling and deleting; the flag limits the
        // warning to once for the lifetime of the form.
        senhaAvisada_ = true;
        shell::tell(tools::kSenhaNaoAberta, ui::Icon::Warning);
    }
}

void TForm_Contaemail::botoesNavegacao()
{
    // Whether an account exists decides both the caption of the first button, which creates or
    // changes, and whether there is anything to delete.
    const bool existe = tools::hasMailAccount(contas());
    BTN_ALTERAR->setText(existe ? QStringLiteral("Alterar") : QStringLiteral("CRIAR"));
    BTN_ALTERAR->setEnabled(true);
    BTN_EXCLUIR->setEnabled(existe);
    BTN_SALVAR->setEnabled(false);
    BTN_CANCELAR->setEnabled(false);
    LBL_INSERIR->setVisible(false);
}

// Switches the inputs only. The buttons are handled separately by botoesNavegacao and
// BTN_ALTERARClick, so a change of mode needs both parts.
void TForm_Contaemail::Ativa_campos(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit_pop3, DBEdit_smtp, DBEdit_usuario, DBEdit_senha, DBEdit_email,
                                         DBEdit_enviadopor, CHK_AUTENTICA, CMB_PROVEDOR_POP3, CMB_PROVEDOR_SMTP})
        w->setEnabled(on);
}

QString TForm_Contaemail::TipoConfig(const QString& tipo, const QString& provedor)
{
    return tools::TipoConfig(tipo, provedor);
}

void TForm_Contaemail::CMB_PROVEDOR_POP3Change()
{
    DBEdit_pop3->setFocus();
    // Replaces whatever was typed in the box with the server looked up for the chosen provider.
    // Nothing reaches the dataset until saving.
    DBEdit_pop3->setText(TipoConfig(QStringLiteral("POP3"), CMB_PROVEDOR_POP3->currentText()));
}

void TForm_Contaemail::CMB_PROVEDOR_SMTPChange()
{
    DBEdit_smtp->setFocus();
    DBEdit_smtp->setText(TipoConfig(QStringLiteral("SMTP"), CMB_PROVEDOR_SMTP->currentText()));
}

void TForm_Contaemail::BTN_ALTERARClick()
{
    try {
        if (!contas().isActive())
            contas().open();
        // Decided before append, because afterwards the dataset is no longer empty. The flag also
        // selects the success text in BTN_SALVARClick.
        criando_ = contas().isEmpty();
        if (criando_) {
            contas().append();
            LBL_INSERIR->setVisible(true);
        } else {
            // The account is the first row, so the cursor is moved there before the edit starts.
            contas().first();
            contas().edit();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        // Leaves before any input is enabled, so the user cannot type into a form whose dataset
        // did not enter edit or insert state.
        return;
    }
    Ativa_campos(true);
    DBEdit_pop3->setFocus();
    BTN_SALVAR->setEnabled(true);
    BTN_CANCELAR->setEnabled(true);
    BTN_ALTERAR->setEnabled(false);
    BTN_EXCLUIR->setEnabled(false);
    CHK_AUTENTICA->setChecked(false);
    if (criando_)
        shell::tell(QStringLiteral(
            "Agora você poderá criar sua Conta de E-mail, necessário para enviar e-mails pelo QUIRANOVA"));
}

tools::MailAccount TForm_Contaemail::contaDosCampos() const
{
    tools::MailAccount conta;
    conta.pop3 = DBEdit_pop3->text().trimmed();
    conta.smtp = DBEdit_smtp->text().trimmed();
    conta.usuario = DBEdit_usuario->text().trimmed();
    // The password is the one text taken untrimmed, because spaces may be part of it. An e-mail
    // typed as " a@b " becomes "a@b", while a password " x " keeps both spaces.
    conta.senha = DBEdit_senha->text();
    conta.email = DBEdit_email->text().trimmed();
    conta.enviadoPor = DBEdit_enviadopor->text().trimmed();
    conta.autentica = CHK_AUTENTICA->isChecked();
    return conta;
}

void TForm_Contaemail::BTN_SALVARClick()
{
    if (!editando())
        return;
    const tools::MailAccount conta = contaDosCampos();
    // Works on the trimmed values, so a server box holding only spaces counts as empty. The sender
    // name may stay blank and is not checked.
    if (conta.pop3.isEmpty() || conta.smtp.isEmpty() || conta.usuario.isEmpty() || conta.senha.isEmpty()
        || conta.email.isEmpty()) {
        shell::tell(QStringLiteral("Existe campos sem preencher. Confira!"), ui::Icon::Warning);
        DBEdit_pop3->setFocus();
        return;
    }
    try {
        tools::writeMailAccount(contas(), conta);
    } catch (const std::exception& e) {
        shell::showError(e);
        // The inputs stay enabled with their text, so the user can correct the values and save
        // again.
        return;
    }
    // The success message only once the row is in the database.
    if (!gravar(contas()))
        return;
    // The message depends on criando_, so the flag may only be cleared after this line.
    shell::tell(criando_ ? QStringLiteral("Conta criada com sucesso!") : QStringLiteral("Conta alterada com sucesso!"));
    criando_ = false;
    Ativa_campos(false);
    botoesNavegacao();
}

void TForm_Contaemail::BTN_CANCELARClick()
{
    // The dataset has to be restored before mostraConta reads it; otherwise the boxes would be
    // filled from the abandoned edit.
    contas().cancel();
    contas().cancelUpdates();
    criando_ = false;
    mostraConta();
    Ativa_campos(false);
    botoesNavegacao();
    BTN_EXCLUIR->setEnabled(true);
}

void TForm_Contaemail::BTN_EXCLUIRClick()
{
    // Deleting is refused during an edit, so a half-typed change is never mixed with a deletion.
    if (editando() || !tools::hasMailAccount(contas()))
        return;
    // No is the preset answer, and any result other than Yes leaves the account alone.
    if (ui::message(QStringLiteral("Exclusão de Conta?"), QStringLiteral("Deseja realmente excluir esta conta"),
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    try {
        contas().first();
        contas().deleteRecord();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    if (!gravar(contas())) {
        // The row is already gone from the dataset but not from the database; undoing the pending
        // deletion brings the two back in line. The boxes still show the account, so they need no
        // reload.
        contas().cancelUpdates();
        return;
    }
    shell::tell(QStringLiteral("Conta Excluída com Sucesso!"));
    mostraConta();
    botoesNavegacao();
}

void TForm_Contaemail::BTN_TESTARClick()
{
    const QString destino =
        ui::inputBox(QStringLiteral("Teste de envio de e-mail"), QStringLiteral("Informe um e-mail VÁLIDO: "));
    // Sends with the values on screen instead of the stored row, so during an edit new settings
    // can be tried before they are saved. The check box travels as the text "1" or "0".
    EnviarEmail(DBEdit_email->text(), DBEdit_pop3->text(), DBEdit_smtp->text(), DBEdit_usuario->text(),
                DBEdit_senha->text(), CHK_AUTENTICA->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                destino, shell::company().nome_fant_emp, QStringLiteral("Testando envio de mensagem pelo Quiranova"),
                QStringLiteral("Essa mensagem é um teste de envio de e-mails pelo Quiranova. Se ela foi recebida "
                               "corretamente, então está tudo pronto!"),
                QStringLiteral("N"));
}

bool TForm_Contaemail::EnviarEmail(const QString& remetente, const QString& pop3, const QString& smtp,
                                   const QString& usuario, const QString& senha, const QString& autentica,
                                   const QString& anexo, const QString& destinatario, const QString& nomeRemetente,
                                   const QString& assunto, const QString& corpo, const QString& confirmaLeitura)
{
    // The braces fill the argument by position. All twelve values are QString, so two swapped
    // entries would still compile; a change in the order here must match the type that
    // tools::enviarEmail takes.
    return tools::enviarEmail({remetente, pop3, smtp, usuario, senha, autentica, anexo, destinatario, nomeRemetente,
                               assunto, corpo, confirmaLeitura});
}

void TForm_Contaemail::mousePressEvent(QMouseEvent* event)
{
    // Remembers where inside the window the drag began. With the window at (100, 50) and a press
    // at (130, 70), arrasto_ is (30, 20); moving the mouse to (200, 90) then puts the window at
    // (170, 70).
    if (event->button() == Qt::LeftButton)
        arrasto_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    ui::Form::mousePressEvent(event);
}

void TForm_Contaemail::mouseMoveEvent(QMouseEvent* event)
{
    // Tests buttons(), the set held down during the move, because button() reports no button for
    // move events.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - arrasto_);
    ui::Form::mouseMoveEvent(event);
}
