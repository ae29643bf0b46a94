#include "shell/unt_configsis.h"

#include "data/config_ini.h"
#include "data/config_keys.h"
#include "data/connection_params.h"
#include "data/unt_mod.h"
#include "platform/base/ini_file.h"
#include "platform/base/paths.h"
#include "platform/base/user_settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/report/printing.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "shell/help_door.h"
#include "shell/printer_positions.h"
#include "shell/program_end.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

bool TForm_configsis::falha_conexao = false;
std::function<QStringList()> TForm_configsis::systemPrinters = [] { return report::availablePrinters(); };
// The program cannot work without its database: the run ends the orderly way.
std::function<void()> TForm_configsis::encerraPrograma = [] { shell::encerrarPrograma(); };

namespace {

namespace cfg = data::cfg;

const QString kSalvaComSucesso = QStringLiteral("Configuração Salva com Sucesso!");
const QString kSemBanco =
    QStringLiteral("Não houve identificação do Banco de dados no Caminho Especificado. O sistema será encerrado!");

base::IniFile configIni()
{
    return base::IniFile(data::configIniPath());
}

// The config.ini writes of one save. The save is reported as done only when
// every write reached the file (a read-only file or folder, a full disk).
class ConfigWrites {
public:
    bool writeString(const QString& section, const QString& key, const QString& value)
    {
        const bool written = m_ini.writeString(section, key, value);
        m_failed = m_failed || !written;
        return written;
    }
    bool write(const cfg::Key& key, const QString& value)
    {
        const bool written = cfg::write(m_ini, key, value);
        m_failed = m_failed || !written;
        return written;
    }
    QString readString(const QString& section, const QString& key) const { return m_ini.readString(section, key); }
    int readInteger(const QString& section, const QString& key, int defaultValue) const
    {
        return m_ini.readInteger(section, key, defaultValue);
    }
    const base::IniFile& file() const { return m_ini; }
    // Shows the failure when a write was lost; true when all were written.
    bool saved() const
    {
        if (m_failed)
            ui::message(QStringLiteral("Não foi possível gravar a configuração no arquivo \"%1\".\n\n"
                                       "Verifique se o arquivo e a pasta do programa permitem gravação e se há "
                                       "espaço em disco. A configuração não foi salva.")
                            .arg(m_ini.path()),
                        QString(), ui::Icon::Error);
        return !m_failed;
    }

private:
    base::IniFile m_ini = configIni();
    bool m_failed = false;
};

QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
int flagValue(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

bool databaseFileExists(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(base::resolvePath(path)).isFile();
}

// A whole number as the settings fields take it; nothing for any other text.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void conversionError(const QString& text)
{
    ui::message(QStringLiteral("'%1' não é um valor inteiro válido").arg(text), shell::identity::caption,
                ui::Icon::Error);
}

QComboBox* makeList(QWidget* parent, const QStringList& items, bool editable)
{
    auto* list = new QComboBox(parent);
    list->addItems(items);
    list->setEditable(editable);
    return list;
}

// A non-editable list shows the stored text when it is one of its items, else nothing.
void showListText(QComboBox* list, const QString& text)
{
    if (list->isEditable())
        list->setEditText(text);
    else
        list->setCurrentIndex(list->findText(text));
}

} // namespace

TForm_configsis::TForm_configsis(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_configsis"));
    setCaption(QStringLiteral("QUIRANOVA - CONFIGURAÇÃO DO SISTEMA"));

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(
        QStringLiteral("INFORME ABAIXO DETALHES DE COMO DESEJA QUE O QUIRANOVA FUNCIONE NESTA MÁQUINA"), this);
    header->setWordWrap(true);
    layout->addWidget(header);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    buildDatabaseTab();
    TabImpressao = new QWidget;
    auto* printLayout = new QVBoxLayout(TabImpressao);
    PageControl2 = new QTabWidget(TabImpressao);
    printLayout->addWidget(PageControl2);
    auto* receipts = new QWidget;
    auto* printers = new QWidget;
    buildReceiptTab(receipts);
    buildPrinterTab(printers);
    PageControl2->addTab(receipts, QStringLiteral("Comprovantes"));
    PageControl2->addTab(printers, QStringLiteral("Definir Impressoras"));
    PageControl1->addTab(TabImpressao, QStringLiteral("Impressão"));
    buildExtrasTabs();
    setFixedSize(sizeHint().expandedTo(QSize(640, 460)));

    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

TForm_configsis::~TForm_configsis() = default;

// --- building ---------------------------------------------------------------

void TForm_configsis::buildDatabaseTab()
{
    TabBanco = new QWidget;
    auto* grid = new QGridLayout(TabBanco);
    RadioButton1 = new QRadioButton(
        QStringLiteral("Meu QUIRANOVA funcionará como Servidor nesta máquina, sem depender de outra."), TabBanco);
    RadioButton2 = new QRadioButton(QStringLiteral("Meu QUIRANOVA funcionará como Cliente nesta máquina."), TabBanco);
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    LBL_CAMMAQ = new QLabel(QStringLiteral("Caminho do Banco de dados nesta máquina:"), TabBanco);
    grid->addWidget(LBL_CAMMAQ, 1, 0, 1, 3);
    ED_CAMMAQ = new QLineEdit(TabBanco);
    BitBtn2 = new QPushButton(QStringLiteral("..."), TabBanco);
    Button3 = new QPushButton(QStringLiteral("Testar"), TabBanco);
    grid->addWidget(ED_CAMMAQ, 2, 0);
    grid->addWidget(BitBtn2, 2, 1);
    grid->addWidget(Button3, 2, 2);

    grid->addWidget(RadioButton2, 3, 0, 1, 3);
    LBL_SERVIDOR =
        new QLabel(QStringLiteral("Digite o Endereço IP da Máquina Servidora ou o Nome dela na Rede."), TabBanco);
    grid->addWidget(LBL_SERVIDOR, 4, 0, 1, 3);
    Edit1 = new QLineEdit(QStringLiteral("192.168.0.1"), TabBanco);
    grid->addWidget(Edit1, 5, 0);
    LBL_CAMSERV = new QLabel(
        QStringLiteral("Informe aqui, o caminho do Banco do dados no servidor (Ex.: C:\\pasta\\controle.fdb )"),
        TabBanco);
    grid->addWidget(LBL_CAMSERV, 6, 0, 1, 3);
    ED_CAMSERV = new QLineEdit(TabBanco);
    Button2 = new QPushButton(QStringLiteral("Testar"), TabBanco);
    grid->addWidget(ED_CAMSERV, 7, 0);
    grid->addWidget(Button2, 7, 2);
    btn_salvar1 = new QPushButton(QStringLiteral("Salvar"), TabBanco);
    grid->addWidget(btn_salvar1, 8, 2);
    grid->setRowStretch(9, 1);
    PageControl1->addTab(TabBanco, QStringLiteral("Banco de dados"));

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1MouseUp(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2MouseUp(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btn_salvar1, &QPushButton::clicked, this, [this] { btn_salvar1Click(); });
}

void TForm_configsis::buildReceiptTab(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    CheckBox1 = new QCheckBox(QStringLiteral("Emitir Comprovante de impressão nas Vendas"), page);
    grid->addWidget(CheckBox1, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Tipo de Comprovante"), page), 1, 0);
    CMB_COMPRO = makeList(
        page,
        {QStringLiteral("BOBINA"), QStringLiteral("PAPEL A5"), QStringLiteral("PAPEL A4"), QStringLiteral("NENHUM")},
        false);
    grid->addWidget(CMB_COMPRO, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vias"), page), 1, 2);
    CMB_VIAS = makeList(page, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true);
    grid->addWidget(CMB_VIAS, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Esquerda"), page), 2, 0);
    E_MARG_E_NOR = new QLineEdit(page);
    grid->addWidget(E_MARG_E_NOR, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Superior"), page), 2, 2);
    E_MARG_S_NOR = new QLineEdit(page);
    grid->addWidget(E_MARG_S_NOR, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Fonte"), page), 3, 0);
    cmb_fontbob = makeList(page,
                           {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                            QStringLiteral("12"), QStringLiteral("14")},
                           true);
    grid->addWidget(cmb_fontbob, 3, 1);
    CheckBox4 = new QCheckBox(QStringLiteral("Imprimir Endereço do Cliente no Comprovante"), page);
    grid->addWidget(CheckBox4, 4, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Mensagem"), page), 5, 0);
    Memo1 = new QPlainTextEdit(page);
    Memo1->setMaximumHeight(70);
    grid->addWidget(Memo1, 6, 0, 1, 4);
    btn_salvar2 = new QPushButton(QStringLiteral("Salvar"), page);
    grid->addWidget(btn_salvar2, 7, 3);

    // Margins take digits, the comma, Backspace, Tab and Enter only.
    ui::installNumericKeyFilter(E_MARG_E_NOR);
    ui::installNumericKeyFilter(E_MARG_S_NOR);
    connect(btn_salvar2, &QPushButton::clicked, this, [this] { btn_salvar2Click(); });
}

void TForm_configsis::buildPrinterTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto addList = [&](const QString& caption) {
        layout->addWidget(new QLabel(caption, page));
        auto* list = makeList(page, {}, true);
        layout->addWidget(list);
        return list;
    };
    ComboBox1 = addList(QStringLiteral("IMPRESSORA PARA COMPROVANTES"));
    ComboBox2 = addList(QStringLiteral("IMPRESSORA PARA CARNÊS"));
    ComboBox3 = addList(QStringLiteral("IMPRESSORA PARA RELATÓRIOS"));
    auto* notice =
        new QLabel(QStringLiteral("ATENÇÃO:  Se uma outra impressora for instalada, seja Local ou em Rede, talvez seja "
                                  "necesário redefinir as Impressoras para cada função."),
                   page);
    notice->setWordWrap(true);
    layout->addWidget(notice);
    Button5 = new QPushButton(QStringLiteral("Salvar"), page);
    layout->addWidget(Button5, 0, Qt::AlignRight);
    layout->addStretch();
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

void TForm_configsis::buildExtrasTabs()
{
    TabExtras1 = new QWidget;
    auto* grid = new QGridLayout(TabExtras1);
    check_contaspag = new QCheckBox(
        QStringLiteral("Emitir Aviso de contas a pagar e cheques a depositar na Abertura do Sistema."), TabExtras1);
    grid->addWidget(check_contaspag, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vendas Só no Cartão deverão ser consideradas..:"), TabExtras1), 1, 0);
    CMB_TIPOVCART = makeList(TabExtras1, {QStringLiteral("A PRAZO"), QStringLiteral("A VISTA")}, false);
    grid->addWidget(CMB_TIPOVCART, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vendas Só no cheque deverão ser consideradas:"), TabExtras1), 2, 0);
    CMB_TIPOVCHEQ = makeList(TabExtras1, {QStringLiteral("A PRAZO"), QStringLiteral("A VISTA")}, false);
    grid->addWidget(CMB_TIPOVCHEQ, 2, 1);
    cheq_vendedor = new QCheckBox(QStringLiteral("Não permitir vendas sem informar o Vendedor"), TabExtras1);
    grid->addWidget(cheq_vendedor, 3, 0, 1, 2);
    check_estoqzero = new QCheckBox(QStringLiteral("Permitir vendas com Estoque Zero do Produto."), TabExtras1);
    grid->addWidget(check_estoqzero, 4, 0, 1, 2);
    Check_pcvendavista =
        new QCheckBox(QStringLiteral("Ao vender na Tela de Vendas Rápida, trazer preço de venda:"), TabExtras1);
    grid->addWidget(Check_pcvendavista, 5, 0);
    ComboBox4 = makeList(TabExtras1, {QStringLiteral("A Prazo"), QStringLiteral("A Vista")}, false);
    grid->addWidget(ComboBox4, 5, 1);
    Check_control_venc =
        new QCheckBox(QStringLiteral("Irei precisar de controle de Vencimento/Validade para os Produtos"), TabExtras1);
    grid->addWidget(Check_control_venc, 6, 0, 1, 2);
    Button1 = new QPushButton(QStringLiteral("Salvar"), TabExtras1);
    grid->addWidget(Button1, 7, 1);
    grid->setRowStretch(8, 1);
    PageControl1->addTab(TabExtras1, QStringLiteral("Extras I"));

    TabExtras2 = new QWidget;
    auto* layout = new QVBoxLayout(TabExtras2);
    Check_id_clientesempre =
        new QCheckBox(QStringLiteral("Usar sempre os campos de identificacão do Cliente nas Vendas."), TabExtras2);
    Check_cartao_em_caixa =
        new QCheckBox(QStringLiteral("Incluir Valores à  Cartão no Controle de Caixa."), TabExtras2);
    Check_end_entrega = new QCheckBox(
        QStringLiteral("Perguntar pelo endereço de Entrega, caso não exista no Cadastro do Cliente."), TabExtras2);
    Check_monitora = new QCheckBox(
        QStringLiteral("Ativar recurso do programa que monitora ações do Operador do Programa"), TabExtras2);
    for (QCheckBox* box : {Check_id_clientesempre, Check_cartao_em_caixa, Check_end_entrega, Check_monitora})
        layout->addWidget(box);
    Button7 = new QPushButton(QStringLiteral("Salvar"), TabExtras2);
    layout->addWidget(Button7, 0, Qt::AlignRight);
    layout->addStretch();
    PageControl1->addTab(TabExtras2, QStringLiteral("Estras II"));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Check_end_entrega, &QCheckBox::clicked, this, [this] { Check_end_entregaMouseUp(); });
}

void TForm_configsis::hideTabsForFirstStart()
{
    PageControl1->removeTab(PageControl1->indexOf(TabImpressao));
    PageControl1->removeTab(PageControl1->indexOf(TabExtras1));
}

void TForm_configsis::setCompositionPanel(QWidget* panel)
{
    PANEL_COMPOSI = panel;
    if (panel) {
        panel->setParent(this);
        panel->hide();
    }
}

// --- showing ----------------------------------------------------------------

void TForm_configsis::formShow()
{
    if (PANEL_COMPOSI && !PANEL_COMPOSI->isHidden()) {
        PANEL_COMPOSI->setFocus();
        return;
    }
    PageControl1->setCurrentIndex(0);
    fillFromConfig();
    fillPrinterLists();
}

void TForm_configsis::fillFromConfig()
{
    const base::IniFile ini = configIni();
    auto text = [&](const cfg::Key& key) { return cfg::read(ini, key); };
    auto ticked = [&](const cfg::Key& key) { return text(key) == u'1'; };

    if (text(cfg::TIPO_SYS) == u'1') {
        ED_CAMMAQ->setText(text(cfg::CAMINHO_BD_MAQ));
        RadioButton1->setChecked(true);
        setStandaloneFields(true);
    } else {
        ED_CAMSERV->setText(text(cfg::CAMINHO_BD_SERV));
        Edit1->setText(text(cfg::SERVIDOR));
        RadioButton2->setChecked(true);
        setStandaloneFields(false);
        // The server name becomes editable when the operator chooses the client option.
        Edit1->setEnabled(false);
    }

    CheckBox1->setChecked(ticked(cfg::USAR_IMPRI));
    showListText(CMB_VIAS, text(cfg::IMPRI_VIAS));
    E_MARG_E_NOR->setText(text(cfg::LIMITE_ESQ));
    E_MARG_S_NOR->setText(text(cfg::LIMITE_SUP));
    showListText(cmb_fontbob, text(cfg::TAM_FONTE));
    const int kind = CMB_COMPRO->findText(text(cfg::TIPO_PAPEL));
    CMB_COMPRO->setCurrentIndex(kind >= 0 ? kind : CMB_COMPRO->findText(QStringLiteral("NENHUM")));
    CheckBox4->setChecked(ticked(cfg::IMPRI_END));
    Memo1->setPlainText(text(cfg::MENSAGEM));

    check_contaspag->setChecked(ticked(cfg::AVISO_APAGAR));
    showListText(CMB_TIPOVCART, text(cfg::TIPOVCARTAO));
    showListText(CMB_TIPOVCHEQ, text(cfg::TIPOVCHEQUE));
    cheq_vendedor->setChecked(cfg::readInt(ini, cfg::VD) == 1);
    check_estoqzero->setChecked(cfg::readInt(ini, cfg::EST_ZERO) == 1);
    const QString avap = text(cfg::VD_PESQAVAP);
    if (!avap.isEmpty()) {
        shell::settings().vd_pesqavap = avap;
        Check_pcvendavista->setChecked(true);
        if (avap == QStringLiteral("AV"))
            ComboBox4->setCurrentIndex(ComboBox4->findText(QStringLiteral("A Vista")));
        else if (avap == QStringLiteral("AP"))
            ComboBox4->setCurrentIndex(ComboBox4->findText(QStringLiteral("A Prazo")));
    }
    Check_control_venc->setChecked(ticked(cfg::USAR_VENC));

    Check_id_clientesempre->setChecked(ticked(cfg::ID_CLIENTE));
    Check_cartao_em_caixa->setChecked(ticked(cfg::CARTAO_EM_CX));
    Check_end_entrega->setChecked(ticked(cfg::END_ENTREGA_SEMPRE));
    Check_monitora->setChecked(ticked(cfg::MON));
}

void TForm_configsis::fillPrinterLists()
{
    const QStringList printers = systemPrinters();
    const base::IniFile ini = configIni();
    const std::pair<QComboBox*, cfg::Key> lists[] = {{ComboBox1, cfg::IMPRESSORA_COMPROVANTE},
                                                     {ComboBox2, cfg::IMPRESSORA_CARNE},
                                                     {ComboBox3, cfg::IMPRESSORA_RELATORIO}};
    for (const auto& [list, key] : lists) {
        list->clear();
        list->addItems(printers);
        list->setEditText(cfg::read(ini, key));
    }
}

// --- database location ------------------------------------------------------

void TForm_configsis::setStandaloneFields(bool standalone)
{
    LBL_CAMSERV->setEnabled(!standalone);
    ED_CAMSERV->setEnabled(!standalone);
    LBL_SERVIDOR->setEnabled(!standalone);
    Edit1->setEnabled(!standalone);
    LBL_CAMMAQ->setEnabled(standalone);
    ED_CAMMAQ->setEnabled(standalone);
}

void TForm_configsis::RadioButton1MouseUp()
{
    setStandaloneFields(true);
}
void TForm_configsis::RadioButton2MouseUp()
{
    setStandaloneFields(false);
}

void TForm_configsis::BitBtn2Click()
{
    const QString chosen = ui::openFile(
        QStringLiteral("Abrir"), QStringLiteral("CONTROLE.FDB|") + ui::anyCasePattern(QStringLiteral("CONTROLE.FDB")),
        ED_CAMMAQ->text());
    if (!chosen.isEmpty())
        ED_CAMMAQ->setText(chosen);
}

TForm_configsis::TestResult TForm_configsis::testConnection(QLineEdit* checkedPath, bool serverButton)
{
    falha_conexao = false;
    if (!checkedPath->text().toUpper().contains(QStringLiteral("CONTROLE.FDB"))) {
        ui::message(QStringLiteral("Você deve informar no final do CAMINHO DO BANCO DE DADOS o nome do banco que "
                                   "é CONTROLE.FDB.\n\nO caminho segue isso: "
                                   "UNIDADE:\\PASTA_DO_BANCO\\CONTROLE.FDB"));
        checkedPath->setFocus();
        return TestResult::BadFileName;
    }
    // The option selected decides what is opened, whichever button was pressed.
    const QString database = RadioButton1->isChecked() ? base::resolvePath(ED_CAMMAQ->text())
                                                       : data::clientDatabaseName(Edit1->text(), ED_CAMSERV->text());
    const db::ConnectionParams params = data::connectionParamsFor(database);
    if (data::missingCredentials(params)) {
        falha_conexao = true;
        ui::message(data::missingCredentialsText());
        return TestResult::Refused;
    }
    try {
        db::Connection SQLCON_TESTE;
        SQLCON_TESTE.open(params);
        SQLCON_TESTE.close();
    } catch (const std::exception& error) {
        falha_conexao = true;
        ui::message(QStringLiteral("HOUVE FALHA NO TESTE DE CONEXÃO COM O BANCO DE DADOS\n\n")
                    + data::connectionFailureText(error, params));
        const auto* dbError = dynamic_cast<const db::Error*>(&error);
        return dbError && db::errorKind(*dbError) == db::ErrorKind::LoginRefused ? TestResult::Refused
                                                                                 : TestResult::Failed;
    }
    QString success = QStringLiteral("Banco de dados configurado com sucesso!");
    if (serverButton)
        success += QStringLiteral("\n\nEm caso de troca de Servidor/Cliente haverá a necessidade de Sair do "
                                  "Programa e Reabrí-lo");
    ui::message(success);
    return TestResult::Connected;
}

void TForm_configsis::Button3Click()
{
    testConnection(ED_CAMMAQ, false);
}
void TForm_configsis::Button2Click()
{
    testConnection(ED_CAMSERV, true);
}

void TForm_configsis::btn_salvar1Click()
{
    base::UserSettings registry(shell::identity::registryKey);
    registry.createKey();
    ConfigWrites ini;

    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        ui::message(QStringLiteral("FAVOR, INFORME UMA OPÇÃO DE FUNCIONAMENTO DO SEU BANCO DE DADOS"));
        return;
    }
    if (RadioButton1->isChecked()) {
        if (!databaseFileExists(ED_CAMMAQ->text())) {
            ui::message(QStringLiteral("O Sistema não conseguiu identificar o banco de dados no caminho "
                                       "especificado!\n\n Salvamento das informações Cancelada!"));
            return;
        }
        ini.write(cfg::TIPO_SYS, QStringLiteral("1"));
        ini.write(cfg::CAMINHO_BD_MAQ, ED_CAMMAQ->text());
        ini.write(cfg::CAMINHO_BD_SERV, QString());
        ini.write(cfg::SERVIDOR, QString());
        registry.writeString(QStringLiteral("SVDOR"), QStringLiteral("SIM"));
        if (!ini.saved())
            return;
        ui::message(kSalvaComSucesso);
        close();
        return;
    }

    const TestResult test = testConnection(ED_CAMSERV, true);
    // A login refused or missing is no fault of the path: its box said what to do.
    if (test == TestResult::BadFileName || test == TestResult::Refused)
        return;
    if (test == TestResult::Failed) {
        ui::message(QStringLiteral("O Sistema não conseguiu identificar o banco de dados no caminho "
                                   "especificado.!\n\n Salvamento das informações Cancelada!"));
        return;
    }
    ini.write(cfg::TIPO_SYS, QStringLiteral("0"));
    ini.write(cfg::CAMINHO_BD_SERV, ED_CAMSERV->text());
    ini.write(cfg::CAMINHO_BD_MAQ, QString());
    ini.write(cfg::SERVIDOR, Edit1->text());
    registry.writeString(QStringLiteral("SVDOR"), QStringLiteral("NÃO"));
    if (!ini.saved())
        return;
    if (Check_monitora->isChecked() && DM && shell::session().loggedIn())
        DM->setActivityLogOperator(shell::session().cod_oper);
    logChange(QStringLiteral("ALTERARAM A CONFIGURAÇÃO DO CAMINHO DO BANCO DE DADOS "));
    ui::message(kSalvaComSucesso);
    close();
}

// --- receipts, printers, extras ---------------------------------------------

void TForm_configsis::btn_salvar2Click()
{
    ConfigWrites ini;
    ini.write(cfg::USAR_IMPRI, flag(CheckBox1));
    if (CheckBox1->isChecked() && CMB_COMPRO->currentText() == QStringLiteral("NENHUM")) {
        ui::message(QStringLiteral("Você ativou a Emissão de Comprovante de Impressão nas Vendas mas não definiu o "
                                   "TIPO DE COMPROVANTE!"));
        return;
    }
    ini.write(cfg::IMPRI_END, flag(CheckBox4));
    shell::settings().impri_end = flagValue(CheckBox4);
    ini.write(cfg::LIMITE_ESQ, E_MARG_E_NOR->text());
    ini.write(cfg::LIMITE_SUP, E_MARG_S_NOR->text());
    ini.write(cfg::TAM_FONTE, cmb_fontbob->currentText());
    ini.write(cfg::TIPO_PAPEL, CMB_COMPRO->currentText());
    ini.write(cfg::IMPRI_VIAS, CMB_VIAS->currentText());
    ini.write(cfg::MENSAGEM, Memo1->toPlainText());
    if (!ini.saved())
        return;

    // Read back in order into the main window's fields; a value that is no
    // whole number stops there, after it was written (the fields before it are
    // already taken), without the success message.
    auto readBack = [&](const cfg::Key& key, int* field) {
        const QString stored = cfg::read(ini.file(), key);
        const auto value = wholeNumber(stored);
        if (!value) {
            conversionError(stored);
            return false;
        }
        if (field)
            *field = *value;
        return true;
    };
    auto mainField = [](int shell::SystemSettings::*field) { return &(shell::settings().*field); };
    if (!readBack(cfg::LIMITE_SUP, mainField(&shell::SystemSettings::limite_sup))
        || !readBack(cfg::LIMITE_ESQ, mainField(&shell::SystemSettings::limite_esq))
        || !readBack(cfg::TAM_FONTE, mainField(&shell::SystemSettings::tam_fonte)))
        return;
    shell::settings().tipo_papel = cfg::read(ini.file(), cfg::TIPO_PAPEL);
    if (!readBack(cfg::USAR_IMPRI, mainField(&shell::SystemSettings::usar_impri))
        || !readBack(cfg::IMPRI_VIAS, mainField(&shell::SystemSettings::impri_vias)))
        return;
    logChange(QStringLiteral("ALTERARAM A CONFIGURAÇÃO DE COMPROVANTES DE IMPRESSÃO "));
    ui::message(kSalvaComSucesso);
}

void TForm_configsis::Button5Click()
{
    ConfigWrites ini;
    ini.write(cfg::IMPRESSORA_COMPROVANTE, ComboBox1->currentText());
    ini.write(cfg::IMPRESSORA_CARNE, ComboBox2->currentText());
    ini.write(cfg::IMPRESSORA_RELATORIO, ComboBox3->currentText());
    if (!ini.saved())
        return;
    {
        shell::SystemSettings& settings = shell::settings();
        const QStringList printers = systemPrinters();
        const std::pair<QComboBox*, QString*> lists[] = {{ComboBox1, &settings.impr_comprovante},
                                                         {ComboBox2, &settings.impr_carne},
                                                         {ComboBox3, &settings.impr_relatorio}};
        for (const auto& [list, position] : lists) {
            const int found = shell::printerPosition(printers, list->currentText());
            if (found >= 0)
                *position = QString::number(found);
            if (position->isEmpty())
                *position = settings.impr_padrao;
        }
    }
    logChange(QStringLiteral("ALTERARAM AS DEFINIÇÕES DE IMPRESSORA DO SISTEMA "));
    ui::message(QStringLiteral("Salvo!"));
}

void TForm_configsis::Button1Click()
{
    ConfigWrites ini;
    auto save = [&](const cfg::Key& key, QCheckBox* box, int shell::SystemSettings::*field) {
        ini.write(key, flag(box));
        if (field)
            shell::settings().*field = flagValue(box);
    };
    save(cfg::AVISO_APAGAR, check_contaspag, nullptr);
    save(cfg::VD, cheq_vendedor, &shell::SystemSettings::vd);
    save(cfg::EST_ZERO, check_estoqzero, &shell::SystemSettings::est_zero);
    QString avap;
    if (Check_pcvendavista->isChecked())
        avap = ComboBox4->currentText() == QStringLiteral("A Vista") ? QStringLiteral("AV") : QStringLiteral("AP");
    ini.write(cfg::VD_PESQAVAP, avap);
    shell::settings().vd_pesqavap = avap;
    save(cfg::USAR_VENC, Check_control_venc, &shell::SystemSettings::usar_venc);
    save(cfg::ID_CLIENTE, Check_id_clientesempre, &shell::SystemSettings::id_cliente);
    save(cfg::CARTAO_EM_CX, Check_cartao_em_caixa, &shell::SystemSettings::cartao_em_cx);
    save(cfg::END_ENTREGA_SEMPRE, Check_end_entrega, &shell::SystemSettings::end_entrega_sempre);
    save(cfg::MON, Check_monitora, &shell::SystemSettings::monitora);
    ini.write(cfg::TIPOVCARTAO, CMB_TIPOVCART->currentText());
    ini.write(cfg::TIPOVCHEQUE, CMB_TIPOVCHEQ->currentText());
    if (!ini.saved())
        return;
    shell::settings().aviso_apagar = cfg::readInt(ini.file(), cfg::AVISO_APAGAR);
    shell::settings().tipovcartao = CMB_TIPOVCART->currentText();
    shell::settings().tipovcheque = CMB_TIPOVCHEQ->currentText();
    // The log switch was just set: switching it on records this line.
    logChange(QStringLiteral("ALTERARAM A CONFIGURAÇÃO DE CAMPOS EXTRAS NA TELA DE CONFIGURAÇÃO DE SISTEMAS "));
    ui::message(QStringLiteral("Configuração Salva com sucesso!"));
}

void TForm_configsis::Check_end_entregaMouseUp()
{
    if (CheckBox1->isChecked())
        return;
    Check_end_entrega->setChecked(false);
    ui::message(QStringLiteral("Para ativar essa condição, é preciso ativar também a opção: EMITIR COMPROVANTE "
                               "DE IMPRESSÃO NAS VENDAS!"));
}

void TForm_configsis::logChange(const QString& text)
{
    if (DM && shell::settings().monitora == 1)
        DM->GravarMonit(text, shell::session().cod_oper);
}

// --- closing ----------------------------------------------------------------

void TForm_configsis::formClose()
{
    if (PANEL_COMPOSI && !PANEL_COMPOSI->isHidden())
        return;
    // The program cannot work without a database.
    const bool semOpcao = !RadioButton1->isChecked() && !RadioButton2->isChecked();
    const bool semBanco = (RadioButton1->isChecked() && !databaseFileExists(ED_CAMMAQ->text()))
        || (RadioButton2->isChecked() && falha_conexao);
    if ((!semOpcao && !semBanco) || runningDatabaseAnswers())
        return;
    ui::message(semOpcao ? QStringLiteral("VOCÊ NÃO INFORMOU NENHUM CAMINHO DO BANCO DE DADOS DO QUIRANOVA, NÃO "
                                          "SERÁ POSSÍVEL AINDA EXECUTAR A APLICAÇÃO CORRETAMENTE")
                         : kSemBanco);
    encerraPrograma();
}

bool TForm_configsis::runningDatabaseAnswers()
{
    if (!DM || !DM->CONEX.isOpen())
        return false;
    // A connection lost meanwhile attaches again with the saved location.
    try {
        db::SqlQuery ping(DM->CONEX, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        ping.open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
