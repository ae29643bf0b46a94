/*
 * Builds a mailing list from database searches or typed addresses and sends one text to it, as one
 * SMTP message per address or as a single mailto link. A search leaves its rows in resultado_ and
 * the name of its e-mail column in campoEmail_; the grid's menu reads both to fill CMB_LISTA,
 * which the two ways of sending take their addresses from. The sender comes from DM->CDS_CONTAEM,
 * read when the window is built or shown and after the account window is opened. Sending through
 * the account checks the whole list and the logins before the first message goes out.
 */
#include "tools/unt_email_massa.h"

#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/field.h"
#include "platform/mail/address.h"
#include "platform/mail/mail_client.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"
#include "tools/mail_account.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool pareceEmail(const QString& email)
{
    return email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

// Shared by the POP3 and the SMTP step of EnviarViaQuiranova, for a server that cannot be reached.
const QString kSemInternet =
    QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet.Conecte-se antes.");

// Replies that mean "this address is not taken here": the loop goes on.
bool enderecoRecusado(const mail::Outcome& outcome)
{
    // The mail client's own verdict is enough; the reply text is compared just for failures it
    // classed as something else.
    if (outcome.failure == mail::Failure::AddressRefused)
        return true;
    QString texto = outcome.text.trimmed();
    // "550 Sorry, no mailbox..." becomes "Sorry, no mailbox...". The size test comes first because
    // at(3) needs a fourth character. A reply with '-' after the code keeps its prefix and so
    // matches neither text below.
    if (texto.size() > 4 && texto.at(0).isDigit() && texto.at(3) == QLatin1Char(' '))
        texto = texto.mid(4).trimmed(); // the server's status code
    // Only the first 25 characters count, "Sorry, no mailbox here by", so a reply with another
    // ending or status number still matches. The comparison is case-sensitive.
    static const QString semCaixa = QStringLiteral("Sorry, no mailbox here by that name. (#5.1.1)");
    return texto == QLatin1String("refused mailfrom because return MX does not exist")
        || texto.left(25) == semCaixa.left(25);
}

} // namespace

// Returns a reference to the one stored function, so assigning to the result replaces the opener
// for every later call in the program. The default hands the link to the desktop.
std::function<bool(const QUrl&)>& TForm_email_massa::abrirLink()
{
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString TForm_email_massa::rodape()
{
    // Read at each call, so a changed setting shows in the next send; a blank one falls back to
    // the fixed site.
    QString site = shell::SystemSettings::readString(data::cfg::SITE_RODAPE_EMAIL).trimmed();
    if (site.isEmpty())
        site = QStringLiteral("www.quiranova.com.br");
    return QStringLiteral("Enviado via o Software Quiranova. Obtenha o seu em ") + site;
}

TForm_email_massa::TForm_email_massa(QWidget* parent)
    : ui::Form(parent), resultado_(std::make_unique<db::ClientDataSet>())
{
    setObjectName(QStringLiteral("Form_email_massa"));
    setCaption(shell::identity::systemCaption);
    // DM is dereferenced here and in carregaConta, so the data module must exist before this
    // window is built.
    resultado_->setConnection(&DM->CONEX);
    resultado_->setReadOnly(true);
    DS_RESULTADO = new ui::DataSource(resultado_.get(), this);

    auto* titulo = new QLabel(QStringLiteral("GERENCIADOR BÁSICO PARA ENVIO DE E-MAIL"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    titulo->setFont(fonte);

    Cmb_de = new QComboBox(this);
    Cmb_de->setEditable(false);
    CMB_LISTA = new QComboBox(this);
    CMB_LISTA->setEditable(true);
    // Pressing Enter in the box adds no entry: typed text stays in the edit line, and entries come
    // only from the code below. EnviarViaQuiranova and EnviarViaOutlook therefore handle a
    // typed-only address separately.
    CMB_LISTA->setInsertPolicy(QComboBox::NoInsert);
    CMB_LISTA->setContextMenuPolicy(Qt::CustomContextMenu);
    // Typing is turned to small letters. textEdited fires for the user's edits and not for
    // setText, so the handler does not call itself; setText moves the cursor to the end, hence the
    // saved position.
    connect(CMB_LISTA->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        if (lower != text) {
            const int cursor = CMB_LISTA->lineEdit()->cursorPosition();
            CMB_LISTA->lineEdit()->setText(lower);
            CMB_LISTA->lineEdit()->setCursorPosition(cursor);
        }
    });
    Ed_assunto = new QLineEdit(this);
    Ed_anexar = new QLineEdit(this);
    RichEdit2 = new QPlainTextEdit(this);

    BTN_CCO = new QPushButton(QStringLiteral("CCO"), this);
    BTN_CCO->setToolTip(QStringLiteral("Adiciona Cópia Carbono Oculta"));
    BTN_LIMPAR_LISTA = new QPushButton(QStringLiteral("Limpar Lista"), this);
    BTN_ANEXAR = new QPushButton(QStringLiteral("Anexar..."), this);
    BTN_ABRIR_TEXTO = new QPushButton(QStringLiteral("Abrir Texto..."), this);
    BTN_CRIAR_CONTA = new QPushButton(QStringLiteral("CRIAR CONTA"), this);
    BTN_ENVIAR = new QPushButton(QStringLiteral("Enviar via Quiranova"), this);
    BTN_OUTLOOK = new QPushButton(QStringLiteral("Usar o Outlook"), this);
    BTN_OUTLOOK->setToolTip(QStringLiteral("Enviar e-mail Via Outlook Express"));

    auto* mensagem = new QGridLayout;
    mensagem->addWidget(new QLabel(QStringLiteral("DE........:"), this), 0, 0);
    mensagem->addWidget(Cmb_de, 0, 1);
    mensagem->addWidget(BTN_CRIAR_CONTA, 0, 2);
    mensagem->addWidget(new QLabel(QStringLiteral("PARA....:"), this), 1, 0);
    mensagem->addWidget(CMB_LISTA, 1, 1);
    auto* listaBotoes = new QHBoxLayout;
    listaBotoes->addWidget(BTN_CCO);
    listaBotoes->addWidget(BTN_LIMPAR_LISTA);
    mensagem->addLayout(listaBotoes, 1, 2);
    mensagem->addWidget(new QLabel(QStringLiteral("ASSUNTO"), this), 2, 0);
    mensagem->addWidget(Ed_assunto, 2, 1, 1, 2);
    mensagem->addWidget(new QLabel(QStringLiteral("ANEXAR:"), this), 3, 0);
    mensagem->addWidget(Ed_anexar, 3, 1);
    mensagem->addWidget(BTN_ANEXAR, 3, 2);
    mensagem->addWidget(new QLabel(QStringLiteral("CONTEÚDO"), this), 4, 0);
    mensagem->addWidget(BTN_ABRIR_TEXTO, 4, 2);
    mensagem->addWidget(RichEdit2, 5, 0, 1, 3);
    mensagem->setColumnStretch(1, 1);

    cmb_grupo = new QComboBox(this);
    cmb_grupo->addItems(massmail::grupos());
    // Filling the box selects its first item; -1 undoes that, and Pesquisar refuses to run until a
    // group is chosen.
    cmb_grupo->setCurrentIndex(-1);
    cmb_campo = new QComboBox(this);
    LBL_COMECADO = new QLabel(QStringLiteral("Começado por..."), this);
    Edit5 = new QLineEdit(this);
    LBL_DE = new QLabel(QStringLiteral("De:"), this);
    LBL_ATE = new QLabel(QStringLiteral("Até:"), this);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit2 = new ui::DateEdit(this);
    BTN_PESQUISAR = new QPushButton(QStringLiteral("Pesquisar"), this);
    BTN_LIMPAR_PESQUISA = new QPushButton(QStringLiteral("Limpar Pesquisa"), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_RESULTADO);
    DBGrid1->setRowSelect(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The date range starts hidden; cmb_campoChange shows it for the birth date field.
    for (QWidget* w : std::initializer_list<QWidget*>{LBL_DE, LBL_ATE, DateEdit1, DateEdit2})
        w->setVisible(false);

    auto* busca = new QGroupBox(QStringLiteral("E-mail para grupo de:"), this);
    busca->setMinimumWidth(230);
    auto* buscaLayout = new QGridLayout(busca);
    buscaLayout->addWidget(cmb_grupo, 0, 0);
    buscaLayout->addWidget(new QLabel(QStringLiteral("Campo pesquisa:"), busca), 1, 0);
    buscaLayout->addWidget(cmb_campo, 2, 0);
    buscaLayout->addWidget(LBL_COMECADO, 3, 0);
    buscaLayout->addWidget(Edit5, 4, 0);
    auto* datas = new QHBoxLayout;
    datas->addWidget(LBL_DE);
    datas->addWidget(DateEdit1);
    datas->addWidget(LBL_ATE);
    datas->addWidget(DateEdit2);
    buscaLayout->addLayout(datas, 5, 0);
    buscaLayout->addWidget(BTN_PESQUISAR, 6, 0);
    buscaLayout->addWidget(BTN_LIMPAR_PESQUISA, 7, 0);
    buscaLayout->setRowStretch(8, 1);

    auto* resultadoLayout = new QVBoxLayout;
    resultadoLayout->addWidget(new QLabel(QStringLiteral("RESULTADO DA PESQUISA:"), this));
    resultadoLayout->addWidget(DBGrid1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(busca);
    baixo->addLayout(resultadoLayout, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    auto* envio = new QHBoxLayout;
    envio->addWidget(ProgressBar1, 1);
    envio->addWidget(BTN_ENVIAR);
    envio->addWidget(BTN_OUTLOOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(mensagem, 1);
    layout->addLayout(envio);
    layout->addLayout(baixo, 1);
    resize(1000, 700);

    PopupLista = new QMenu(this);
    PopupLista->addAction(QStringLiteral("Excluir da Lista de e-mail"), this, [this] { ExcluirDaLista(); });
    PopupGrade = new QMenu(this);
    // Disabled, so it serves as a heading in the menu and cannot be chosen.
    PopupGrade->addAction(QStringLiteral("***** OPÇÕES DE SELEÇÃO DE E-MAILS *****"))->setEnabled(false);
    PopupGrade->addAction(QStringLiteral("Adicionar o E-mail deste Registro Selecionado"), this,
                          [this] { AdicionarSelecionado(); });
    PopupGrade->addAction(QStringLiteral("Adicionar E-mails de Todos os Registros Pesquisados"), this,
                          [this] { AdicionarTodos(); });
    connect(CMB_LISTA, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupLista->popup(CMB_LISTA->mapToGlobal(at)); });
    // A scroll area reports this position relative to its viewport, so the viewport does the
    // mapping; the combo box above maps its own.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupGrade->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    // activated fires for the user's choice and not for changes made by code, so refilling
    // cmb_campo starts no search. Code that sets an index has to call the matching handler itself.
    connect(cmb_grupo, &QComboBox::activated, this, [this] { cmb_grupoChange(); });
    connect(cmb_campo, &QComboBox::activated, this, [this] { cmb_campoChange(); });
    connect(BTN_PESQUISAR, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(BTN_LIMPAR_PESQUISA, &QPushButton::clicked, this, [this] { LimparPesquisa(); });
    connect(BTN_CCO, &QPushButton::clicked, this, [this] { AdicionarCCO(); });
    connect(BTN_LIMPAR_LISTA, &QPushButton::clicked, this, [this] { LimparLista(); });
    connect(BTN_ANEXAR, &QPushButton::clicked, this, [this] { Anexar(); });
    connect(BTN_ABRIR_TEXTO, &QPushButton::clicked, this, [this] { AbrirTexto(); });
    connect(BTN_CRIAR_CONTA, &QPushButton::clicked, this, [this] { CriarConta(); });
    connect(BTN_ENVIAR, &QPushButton::clicked, this, [this] { EnviarViaQuiranova(); });
    connect(BTN_OUTLOOK, &QPushButton::clicked, this, [this] { EnviarViaOutlook(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().enterGoesTo(Edit5, BTN_PESQUISAR);

    carregaConta();
}

TForm_email_massa::~TForm_email_massa() = default;

void TForm_email_massa::formShow()
{
    carregaConta();
}

// Cmb_de holds at most one sender. It is cleared first, so with no account, or after a read error,
// it stays empty, and EnviarViaQuiranova takes that as "no account configured".
void TForm_email_massa::carregaConta()
{
    Cmb_de->clear();
    try {
        db::ClientDataSet& contas = *DM->CDS_CONTAEM;
        // An open dataset is refreshed to pick up changes saved since it was opened.
        if (contas.isActive())
            contas.refresh();
        else
            contas.open();
        if (tools::hasMailAccount(contas))
            Cmb_de->addItem(tools::readMailAccount(contas).email);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The box's position is cast straight to the enum, so massmail::grupos() must list the groups in
// the enum's order. With nothing chosen, -1 becomes 0; callers test the index first.
massmail::Grupo TForm_email_massa::grupo() const
{
    return static_cast<massmail::Grupo>(qMax(0, cmb_grupo->currentIndex()));
}

// The searchable fields depend on the group. None is preselected, so the user has to pick one
// again after each change of group.
void TForm_email_massa::cmb_grupoChange()
{
    cmb_campo->clear();
    if (cmb_grupo->currentIndex() >= 0)
        cmb_campo->addItems(massmail::campos(grupo()));
    cmb_campo->setCurrentIndex(-1);
}

// Fits the criteria to the field: two dates for the birth date, no input for "list all", and a
// starting text for the others.
void TForm_email_massa::cmb_campoChange()
{
    const QString campo = cmb_campo->currentText();
    const bool data = campo == massmail::kDataNascimento;
    const bool todos = campo == massmail::kListarTodos;
    for (QWidget* w : std::initializer_list<QWidget*>{LBL_DE, LBL_ATE, DateEdit1, DateEdit2})
        w->setVisible(data);
    LBL_COMECADO->setVisible(!data);
    Edit5->setVisible(!data && !todos);
    if (todos) {
        LBL_COMECADO->setText(QStringLiteral("Todos os foram listados"));
        // Listing all needs no criterion, so the search runs at once without the button. The
        // return keeps the focus off the hidden Edit5.
        Pesquisar();
        return;
    }
    LBL_COMECADO->setText(QStringLiteral("Começado por..."));
    if (data)
        DateEdit1->setFocus();
    else
        Edit5->setFocus();
}

void TForm_email_massa::Pesquisar()
{
    if (cmb_grupo->currentIndex() < 0 || cmb_campo->currentIndex() < 0) {
        shell::warn(QStringLiteral("Não foi especificado um Campo de Pesquisa"));
        return;
    }
    const massmail::Pesquisa p =
        massmail::pesquisa(grupo(), cmb_campo->currentText(), Edit5->text(), DateEdit1->date(), DateEdit2->date());
    // massmail::pesquisa judges whether the criteria are enough for the chosen field; a refusal
    // leaves the earlier result in the grid.
    if (!p.valida) {
        shell::warn(QStringLiteral("Não foi especificado um Campo de Pesquisa"));
        return;
    }
    try {
        // Declared inside the try, so it is gone before the catch shows its message.
        ui::WaitCursor ampulheta;
        // The order matters: the old result is closed before its SQL is replaced, and the
        // parameters belong to the new SQL, so they follow it.
        resultado_->close();
        resultado_->setCommandText(p.sql);
        for (const auto& [nome, valor] : p.parametros)
            resultado_->setParam(nome, valor);
        resultado_->open();
        DBGrid1->setColumns(p.colunas);
        // Set last, so it names the e-mail column of a result that really opened. The grid's menu
        // actions find the address through it.
        campoEmail_ = p.campoEmail;
    } catch (const std::exception& e) {
        shell::warn(QStringLiteral("Falha. Detalhe:") + db::describeError(e), ui::Icon::Error);
    }
}

// The empty campoEmail_ and the closed dataset both tell the menu actions that there is nothing to
// pick from.
void TForm_email_massa::LimparPesquisa()
{
    resultado_->close();
    resultado_->setCommandText(QString());
    campoEmail_.clear();
}

void TForm_email_massa::adicionaNaLista(const QString& email)
{
    CMB_LISTA->addItem(mail::stripLineBreaks(email).trimmed().toLower());
    CMB_LISTA->setCurrentIndex(0);
}

// Adds the address of the grid's current row and explains each refusal, unlike AdicionarTodos,
// which passes over unusable rows silently.
void TForm_email_massa::AdicionarSelecionado()
{
    // isActive is tested first, as the other questions make sense only on an open result.
    if (!resultado_->isActive() || resultado_->isEmpty() || campoEmail_.isEmpty()) {
        shell::warn(QStringLiteral("Não existe Resultado de Pesquisa na Grade para assim selecionar o e-mail!"));
        return;
    }
    const QString email = resultado_->fieldByName(campoEmail_)->asString().trimmed();
    if (email.isEmpty()) {
        shell::warn(QStringLiteral("Cancelado. Esse cliente não possue e-mail cadastrado"));
        return;
    }
    if (!pareceEmail(email)) {
        shell::warn(QStringLiteral("Este e-mail não parecer ser um e-mail válido, confira a digitação do mesmo!"));
        return;
    }
    adicionaNaLista(email);
}

// Replaces the list instead of adding to it: entries picked earlier are dropped, even when no
// search result is open.
void TForm_email_massa::AdicionarTodos()
{
    CMB_LISTA->clear();
    if (!resultado_->isActive() || campoEmail_.isEmpty())
        return;
    // The column is looked up once and the cells are read by row number, so the loop does not step
    // the dataset's current record.
    const int coluna = resultado_->fieldByName(campoEmail_)->index();
    // Comes before rowCount, so that the loop covers the whole result and not just the rows loaded
    // so far.
    resultado_->fetchAll();
    for (int row = 0; row < resultado_->rowCount(); ++row) {
        const QString email = mail::stripLineBreaks(resultado_->valueAt(row, coluna).toString());
        if (pareceEmail(email))
            CMB_LISTA->addItem(email);
    }
    if (CMB_LISTA->count() > 0)
        CMB_LISTA->setCurrentIndex(0);
}

// The address joins the same list as the others. A send through the shop's account makes one
// message per entry, so these recipients do not see each other.
void TForm_email_massa::AdicionarCCO()
{
    const QString email = ui::inputBox(QStringLiteral("Inclusão de E-mail CCO(Cópia Carbono Oculta)"),
                                       QStringLiteral("Informe um e-mail VÁLIDO: "))
                              .trimmed();
    if (email.isEmpty()) {
        shell::warn(QStringLiteral("Cancelado. E-mail não fôra informado"));
        return;
    }
    if (!pareceEmail(email)) {
        shell::warn(QStringLiteral("Este e-mail não parecer ser um e-mail válido, confira a digitação do mesmo!"));
        return;
    }
    adicionaNaLista(email);
}

void TForm_email_massa::ExcluirDaLista()
{
    const int index = CMB_LISTA->currentIndex();
    if (index < 0 || CMB_LISTA->count() == 0)
        return;
    CMB_LISTA->removeItem(index);
    // Goes back to the first entry, or to no selection when the last one was removed.
    CMB_LISTA->setCurrentIndex(CMB_LISTA->count() > 0 ? 0 : -1);
}

void TForm_email_massa::LimparLista()
{
    // Any answer but Yes keeps the list.
    if (ui::message(QStringLiteral("Deseja realmente limpar a Lista de E-mail criada?"),
                    QStringLiteral("LIMPAR LISTA DE E-MAIL"), ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        == ui::Answer::Yes)
        CMB_LISTA->clear();
}

void TForm_email_massa::Anexar()
{
    const QString arquivo = ui::openFile(QStringLiteral("Anexar arquivo"));
    if (!arquivo.isEmpty())
        Ed_anexar->setText(arquivo);
}

void TForm_email_massa::AbrirTexto()
{
    const QString arquivo = ui::openFile(QStringLiteral("Abrir texto"),
                                         QStringLiteral("Arquivos de texto (")
                                             + ui::anyCasePattern(QStringLiteral("*.txt")) + QStringLiteral(")"));
    if (arquivo.isEmpty())
        return;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        shell::warn(QStringLiteral("Não foi possível abrir o arquivo: ") + file.errorString(), ui::Icon::Error);
        return;
    }
    const QByteArray bytes = file.readAll();
    // UTF-8 is tried first. Bytes that are not valid UTF-8 decode to the replacement character,
    // which is the sign to read the same bytes again as Latin-1: "ação" saved with one byte per
    // letter takes this path.
    QString texto = QString::fromUtf8(bytes);
    if (texto.contains(QChar::ReplacementCharacter))
        texto = QString::fromLatin1(bytes); // older files in the Windows code page
    RichEdit2->setPlainText(texto);
}

void TForm_email_massa::CriarConta()
{
    shell::openWindow(QStringLiteral("ContadeEmail1Click"));
    // Reads the account again, so that one just created appears as sender.
    carregaConta();
}

// Works in stages: sender, list, account, POP3 login, SMTP connection, then the messages. A failed
// stage returns at once, so nothing is sent unless all the earlier ones passed.
void TForm_email_massa::EnviarViaQuiranova()
{
    if (Cmb_de->currentText().trimmed().isEmpty()) {
        shell::warn(
            QStringLiteral("Você precisa ter uma conta de e-mail devidade configurada. Click em CRIAR CONTA ou saia "
                           "desta tela e na tela principal do programa vá em MANUTENÇÃO/CONTA DE E-MAIL"));
        return;
    }
    const QString digitado = CMB_LISTA->currentText().trimmed();
    // Typed text counts only when the list has no entries; otherwise the entries alone are used.
    if (CMB_LISTA->count() == 0 && digitado.isEmpty()) {
        shell::warn(QStringLiteral("Envio cancelado. Você deve informar o destino no campo PARA:"));
        return;
    }
    QStringList lista;
    for (int i = 0; i < CMB_LISTA->count(); ++i)
        lista << CMB_LISTA->itemText(i);
    // A typed-only address is checked like a listed one.
    const bool soDigitado = lista.isEmpty();
    if (soDigitado)
        lista << digitado;
    // The whole list is checked before any connection is made, so one bad address in the middle
    // stops the job while nothing has gone out yet.
    for (const QString& entrada : lista) {
        if (!entrada.contains(QLatin1Char('@'))) {
            shell::warn(QStringLiteral("Envio Cancelado!!!\n\nO email:") + entrada
                        + QStringLiteral(" Não é um e-mail válido. Verifique atentamente a escrita do mesmo."));
            return;
        }
        if (!entrada.contains(QLatin1Char('.'))) {
            shell::warn(
                QStringLiteral("Envio Cancelado!!!\n\nO email:") + entrada
                + QStringLiteral(" Não parece ser um e-mail válido. Verifique atentamente a escrita do mesmo."));
            return;
        }
    }

    // Released by hand before the messages below, so that they do not appear under the hourglass.
    ui::WaitCursor ampulheta;
    tools::MailAccount conta;
    try {
        // The account is read from the dataset here; Cmb_de only showed that there is one. The
        // throw for a missing account lands in the catch just below, so it gives the same message
        // as a database error.
        db::ClientDataSet& contas = *DM->CDS_CONTAEM;
        if (!contas.isActive())
            contas.open();
        if (!tools::hasMailAccount(contas))
            throw std::runtime_error("no account");
        conta = tools::readMailAccount(contas);
    } catch (const std::exception&) {
        ampulheta.release();
        shell::warn(
            QStringLiteral("Houve um problema na solicitação de dados das contas de e-mail. Cancele o processo e "
                           "acesse o item Manutenção/Conta E-mail. Depois repita o proceso de envio."));
        return;
    }
    // Sealed on another terminal: asked again rather than tried empty against the server.
    if (conta.senhaNaoAberta && !tools::pedirSenhaNaoAberta(conta))
        return;

    // Some servers accept mail only after a POP3 login, so this step precedes SMTP and its failure
    // ends the send. An account without a POP3 server skips it.
    if (!conta.pop3.isEmpty()) {
        const mail::Outcome pop = mail::pop3Login(conta.pop3, conta.usuario, conta.senha, 2000);
        if (!pop.ok()) {
            ampulheta.release();
            if (pop.failure == mail::Failure::Unreachable)
                shell::warn(kSemInternet);
            else if (pop.failure == mail::Failure::AuthorizationDenied)
                shell::warn(QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estejam "
                                           "configurados incorretos."));
            else
                shell::warn(
                    QStringLiteral("Erro emitido: ") + pop.text.trimmed()
                    + QStringLiteral("\n\n- Confira os dados informados, eles precisam estar rigorosamente certos ou "
                                     "Verifique se o Micro já está conectado a Internet."));
            return;
        }
    }
    mail::SmtpClient smtp;
    // One connection serves the whole list. The braces fill the settings by position, so server,
    // user, password and authentication must keep this order.
    const mail::Outcome conexao = smtp.connect({conta.smtp, conta.usuario, conta.senha, conta.autentica}, 2000);
    if (!conexao.ok()) {
        ampulheta.release();
        if (conexao.failure == mail::Failure::Unreachable)
            shell::warn(kSemInternet);
        else if (conexao.failure == mail::Failure::AuthorizationDenied)
            shell::warn(
                QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estam incorretos."));
        else
            shell::warn(
                QStringLiteral("Erro emitido: ") + conexao.text.trimmed()
                + QStringLiteral("\n\n- Confira os dados informados, eles precisam estar rigorosamente certo ou "
                                 "Verifique se o Micro já está conectado a Internet."));
        return;
    }

    // The typed address becomes an entry while the send runs. The list was empty before, so the
    // clear() calls further down remove just this one.
    if (soDigitado)
        CMB_LISTA->addItem(digitado);
    // One step per entry, refused ones included: with three addresses and one refusal the bar
    // still reaches 3.
    ProgressBar1->setMaximum(int(lista.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Painted at once, because the loop below keeps this method busy and does not return to the
    // event loop.
    ProgressBar1->repaint();

    // Built once, since the text, the 68-character rule and the footer are the same for each
    // address.
    const QString corpo = RichEdit2->toPlainText() + QStringLiteral("\n\n") + QString(68, QLatin1Char('_'))
        + QStringLiteral("\n") + rodape();
    QString recusados;
    for (const QString& entrada : lista) {
        mail::Message mensagem;
        mensagem.fromAddress = conta.email;
        mensagem.fromName = conta.enviadoPor;
        // A single recipient per message, so no one sees the rest of the list.
        mensagem.to = {entrada};
        mensagem.subject = Ed_assunto->text();
        mensagem.body = corpo;
        mensagem.attachmentPath = Ed_anexar->text().trimmed();
        mail::Outcome enviado;
        try {
            enviado = smtp.send(mensagem);
        } catch (const mail::ComposeError& e) {
            // A message that could not be composed is turned into an ordinary failed outcome, so
            // it goes through the same handling as a server error.
            enviado = {mail::Failure::Other, QString::fromUtf8(e.what())};
        }
        if (!enviado.ok()) {
            // A refused address is noted and the loop goes on. Any other failure would likely hit
            // the following entries too, so it ends the job; messages already sent stay sent, and
            // the warning names the entry where it stopped.
            if (enderecoRecusado(enviado)) {
                recusados += entrada + QLatin1Char(';');
            } else {
                if (soDigitado)
                    CMB_LISTA->clear();
                smtp.disconnect();
                ampulheta.release();
                shell::warn(QStringLiteral("Erro emitido: ") + enviado.text.trimmed()
                                + QStringLiteral("\n\nO Sistema Parou o enviou de e-mails a parti do E-mail:")
                                + entrada,
                            ui::Icon::Error);
                ProgressBar1->setVisible(false);
                return;
            }
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    smtp.disconnect();
    ampulheta.release();
    if (!recusados.isEmpty())
        shell::warn(
            QStringLiteral("Alguns e-mail não puderam ser enviados por não serem reconhecidos pelo provedor: Veja "
                           "lista baixo:\n\n")
            + recusados);
    if (soDigitado)
        CMB_LISTA->clear();
    shell::warn(QStringLiteral("Mensagen(s) enviada(s) com sucesso!"), ui::Icon::Information);
    ProgressBar1->setVisible(false);
}

// Puts all addresses in one link, where the account send makes a message for each. Only the
// recipients and the subject travel in it, hence the notice about the text and the attachment.
void TForm_email_massa::EnviarViaOutlook()
{
    QStringList destinos;
    for (int i = 0; i < CMB_LISTA->count(); ++i)
        destinos << mail::stripLineBreaks(CMB_LISTA->itemText(i)).trimmed();
    QString para = destinos.join(QLatin1Char(';'));
    // As in EnviarViaQuiranova, typed text is used only when the list is empty.
    if (destinos.isEmpty())
        para = mail::stripLineBreaks(CMB_LISTA->currentText()).trimmed();
    if (para.isEmpty()) {
        shell::warn(QStringLiteral("Não foi especificado o destinatário do e-mail ,preencha o campo PARA:"));
        return;
    }
    shell::warn(QStringLiteral("O Conteúdo e o Anexo deverão ser colocados no próprio Outlook."),
                ui::Icon::Information);
    // Every part percent-encoded: a typed '?', '&' or line break cannot add fields to the link.
    const QByteArray link = "mailto:" + QUrl::toPercentEncoding(para, "@;")
        + "?Subject=" + QUrl::toPercentEncoding(mail::stripLineBreaks(Ed_assunto->text()));
    if (!abrirLink()(QUrl::fromEncoded(link, QUrl::StrictMode)))
        shell::warn(QStringLiteral("Não foi possível abrir o programa de e-mail do computador."), ui::Icon::Error);
}
