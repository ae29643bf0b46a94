#include "registers/customers/unt_cliente.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_value_edits.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "platform/ui/mask_edit.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/customers/cliente_inativos_panel.h"
#include "registers/customers/cliente_lucro_panel.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/supplier_fields.h"
#include "registers/customers/unt_formhistcli.h"
#include "registers/customers/unt_rel_ficha_cliente.h"
#include "shell/error_door.h"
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
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

TForm_cliente* Form_cliente = nullptr;

namespace {

const QString kCaption = QStringLiteral("QUIRANOVA - CADASTRO DE CLIENTES");
const QColor kGrey(213, 214, 219);

db::ClientDataSet& clientes()
{
    return *DM->CDS_CLIENTE;
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

TForm_cliente* ensureFormCliente()
{
    if (!Form_cliente)
        Form_cliente = new TForm_cliente(registers::mainWindow());
    return Form_cliente;
}

TForm_cliente::TForm_cliente(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_cliente"));
    setCaption(kCaption);
    buildWindow();
    setRegister(clientes(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
    setCloseRule(
        CloseRule::Refuse,
        QStringLiteral("Esse cadastrado está sendo EDITADO, favor Salve ou Cancele a Edição antes de fechar!"));
    const auto tipo = [this](db::ClientDataSet&) { Ajusta_campos_tipo(); };
    subscriptions_.push_back(db::subscribe(clientes(), db::DataSetEvent::AfterScroll, tipo));
    subscriptions_.push_back(db::subscribe(clientes(), db::DataSetEvent::AfterOpen, tipo));
    subscriptions_.push_back(shell::pick::subscribe(
        shell::pick::customerTag(shell::pick::origin::CLIENTES), [](const shell::pick::PickedRow& row) {
            clientes().locate(QStringLiteral("COD_CLI"), row.value(QStringLiteral("COD_CLI")));
        }));
}

TForm_cliente::~TForm_cliente()
{
    if (Form_cliente == this)
        Form_cliente = nullptr;
}

void TForm_cliente::buildWindow()
{
    DS_CLIENTE = new ui::DataSource(DM->CDS_CLIENTE.get(), this);
    const ui::Binder in(this, DS_CLIENTE);

    // The buttons come first in the panel at the top.
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO(F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR(F5)"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_LOCALIZAR = new QPushButton(QStringLiteral("&LOCALIZAR (F7)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    DBNavigator1 = new ui::DBNavigator(DS_CLIENTE, this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("&IMPRIMIR"), this);
    BTN_IMPRIMIR->setToolTip(QStringLiteral("Imprime uma Ficha do Cadastro do Cliente"));
    BTN_HISTORICO = new QPushButton(QStringLiteral("&HISTÓRICO"), this);
    QHBoxLayout* buttons =
        ui::buttonRow({BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_CANCELAR}, Qt::TabFocus);
    ui::addButtons(buttons, {DBNavigator1, BTN_IMPRIMIR, BTN_HISTORICO, nullptr});

    DB_CODIGO = in.edit("COD_CLI", {.maxWidth = 90});
    DB_TIPO = in.combo("TIPO_CLI", {QStringLiteral("F"), QStringLiteral("J")});
    DB_DATACAD = in.make<ui::DBDateEdit>("DATACAD_CLI");
    DB_NOME = in.edit("NOME_CLI", {.upperCase = true});
    DB_FANTASIA = in.edit("NOMEFANT_CLI", {.upperCase = true});
    DB_DIRETOR = in.edit("DIRPRES_CLI", {.upperCase = true});
    DB_GERENTE = in.edit("GERENTE_CLI", {.upperCase = true});
    DB_END = in.edit("END_CLI", {.upperCase = true});
    DB_NUM = in.edit("NUM_CLI", {.maxWidth = 70});
    DB_COMPL = in.edit("COMPL_CLI", {.upperCase = true});
    DB_BAIRRO = in.edit("BAIRRO_CLI", {.upperCase = true, .maxLength = 45});
    DB_CIDADE = in.combo("CIDADE_CLI", {}, true);
    DB_CIDADE->setUpperCase(true);
    DB_UF = in.combo("ESTADO_CLI", suppliers::ufList());
    DB_CEP = in.edit("CEP_CLI", {.maxWidth = 110});
    DB_DATANASC = in.make<ui::DBDateEdit>("DATANASC_CLI");
    DB_CPFCNPJ = in.edit("CPFCNPJ_CLI", {.maxWidth = 170});
    // Digits, and the capital letters of an alphanumeric CNPJ.
    ui::installNumericKeyFilter(DB_CPFCNPJ, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DB_CPFCNPJ->setUpperCase(true);
    DB_RG = in.edit("RG_INSC_CLI");
    DB_OUTRODOC = in.edit("OUTRODOC_CLI");
    DB_ESTADOCIVIL = in.combo("ESTCIVIL_CLI",
                              {QStringLiteral("CASADO"), QStringLiteral("DIVORCIADO"), QStringLiteral("OUTROS"),
                               QStringLiteral("SOLTEIRO"), QStringLiteral("VIÚVO")});
    DB_NOMEPAI = in.edit("PAI_CLI", {.upperCase = true});
    DB_NOMEMAE = in.edit("MAE_CLI", {.upperCase = true});
    DB_CONJ = in.edit("CONJ_CLI");
    DB_FONE1CONJ = in.edit("FONE1CONJ_CLI");
    DB_FONE2CONJ = in.edit("FONE2CONJ_CLI");
    DB_PROFISSAO = in.edit("PROF_CLI", {.upperCase = true});
    DB_ONDETRABALHA = in.edit("TRAB_CLI", {.upperCase = true});
    DB_RENDA = in.edit("RENDA_CLI");
    DB_FONETRAB = in.edit("FONETRAB_CLI");
    DB_TEMPOTRAB = in.edit("TEMPOTRAB_CLI");
    DB_EMAIL = in.edit("E_MAIL_CLI");
    DB_FONE1 = in.edit("FONE1_CLI");
    DB_FONE2 = in.edit("FONE2_CLI");
    DB_FONE3 = in.edit("FONE3_CLI");
    DB_VENCROT = in.combo("VENC_ROT_CLI", [] {
        QStringList days;
        for (int d = 1; d <= 30; ++d)
            days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        return days;
    }());
    DB_LIMITE = in.edit("LIMITECRED_CLI");
    DB_LIMITE->setDisplayFormat(QStringLiteral("#,##0.00"));
    DB_SALDO = in.edit("SALDO_CRED");
    DB_SALDO->setDisplayFormat(QStringLiteral("#,##0.00"));
    DB_ATIVO = in.combo("ATIVO_CLI", {QStringLiteral("S"), QStringLiteral("N")});
    DB_QUALIF =
        in.combo("QUALIF_CLI",
                 {QStringLiteral("CLIENTE BOM"), QStringLiteral("CLIENTE ÓTIMO"), QStringLiteral("CLIENTE REGULAR"),
                  QStringLiteral("CLIENTE RUIM"), QStringLiteral("NÃO DEFINIDA")});
    DB_OBS = in.make<ui::DBMemo>("OBS_CLI");
    DB_OBS->setMaximumHeight(60);
    DB_REFCOM = in.edit("REF_COM1_CLI", {.upperCase = true});
    DB_REFCOM_FONE = in.edit("REF_COM1_FONE_CLI");
    DB_REFPES = in.edit("REF_PES1_CLI", {.upperCase = true});
    DB_REFPES_FONE = in.edit("REF_PES1_FONE_CLI");

    for (QWidget* w : {static_cast<QWidget*>(DB_DATACAD), static_cast<QWidget*>(DB_DATANASC)})
        w->setMinimumWidth(130);
    DB_CIDADE->setMinimumWidth(220);
    for (QWidget* w : {static_cast<QWidget*>(DB_UF), static_cast<QWidget*>(DB_VENCROT), static_cast<QWidget*>(DB_NUM)})
        w->setMinimumWidth(70);
    DB_CEP->setMinimumWidth(110);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    int row = 0;
    ui::addLabelled(grid, row, 0, QStringLiteral("Auto-Código"), DB_CODIGO);
    ui::addLabelled(grid, row, 2, QStringLiteral("Física/Jurídica"), DB_TIPO);
    ui::addLabelled(grid, row, 4, QStringLiteral("Data Cadastro"), DB_DATACAD);
    ui::addLabelled(grid, row, 6, QStringLiteral("Cliente Ativo:"), DB_ATIVO);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("NOME / RAZÃO SOCIAL"), DB_NOME, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("APELIDO/NOME DE FANTASIA"), DB_FANTASIA, 3);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("DIRETOR/PRESIDENTE"), DB_DIRETOR, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("GERENTE P/CONTATO"), DB_GERENTE, 3);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("ENDEREÇO"), DB_END, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("Nº"), DB_NUM);
    ui::addLabelled(grid, row, 6, QStringLiteral("COMPLEMENTO"), DB_COMPL);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("BAIRRO"), DB_BAIRRO);
    ui::addLabelled(grid, row, 2, QStringLiteral("CIDADE"), DB_CIDADE);
    ui::addLabelled(grid, row, 4, QStringLiteral("UF"), DB_UF);
    ui::addLabelled(grid, row, 6, QStringLiteral("CEP"), DB_CEP);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("DATA NASC."), DB_DATANASC);
    ui::addLabelled(grid, row, 2, QStringLiteral("CPF/CNPJ"), DB_CPFCNPJ);
    ui::addLabelled(grid, row, 4, QStringLiteral("RG/INSC.ESTADUAL"), DB_RG);
    ui::addLabelled(grid, row, 6, QStringLiteral("Outro Documento"), DB_OUTRODOC);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("ESTADO. CIVIL"), DB_ESTADOCIVIL);
    ui::addLabelled(grid, row, 2, QStringLiteral("NOME DO PAI"), DB_NOMEPAI);
    ui::addLabelled(grid, row, 4, QStringLiteral("NOME DA MÃE"), DB_NOMEMAE, 3);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("CÔNJUGE:"), DB_CONJ, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("FONE 1"), DB_FONE1CONJ);
    ui::addLabelled(grid, row, 6, QStringLiteral("FONE 2"), DB_FONE2CONJ);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("PROFISSÃO"), DB_PROFISSAO);
    ui::addLabelled(grid, row, 2, QStringLiteral("ONDE TRABALHA:"), DB_ONDETRABALHA);
    ui::addLabelled(grid, row, 4, QStringLiteral("FONE TRABALHO:"), DB_FONETRAB);
    ui::addLabelled(grid, row, 6, QStringLiteral("TEMPO DE TRABALHO"), DB_TEMPOTRAB);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("RENDA"), DB_RENDA);
    ui::addLabelled(grid, row, 2, QStringLiteral("E-MAIL"), DB_EMAIL, 3);
    ui::addLabelled(grid, row, 6, QStringLiteral("QUALIFIQUE ESSE CLIENTE:"), DB_QUALIF);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("FONE 1"), DB_FONE1);
    ui::addLabelled(grid, row, 2, QStringLiteral("FONE 2"), DB_FONE2);
    ui::addLabelled(grid, row, 4, QStringLiteral("FONE 3"), DB_FONE3);
    ++row;
    auto* credit = new QGroupBox(QStringLiteral("CRÉDITO"), this);
    auto* creditLayout = new QGridLayout(credit);
    creditLayout->addWidget(new QLabel(QStringLiteral("Limite de Crédito"), credit), 0, 0);
    creditLayout->addWidget(DB_LIMITE, 0, 1);
    creditLayout->addWidget(new QLabel(QStringLiteral("Cred. Disponível"), credit), 0, 2);
    creditLayout->addWidget(DB_SALDO, 0, 3);
    creditLayout->addWidget(new QLabel(QStringLiteral("SISTEMA ROTATIV0 DE COMPRA"), credit), 0, 4);
    creditLayout->addWidget(DB_VENCROT, 0, 5);
    grid->addWidget(credit, row, 0, 1, 8);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Observação"), DB_OBS, 7);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Referência Comercial"), DB_REFCOM, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("Fone"), DB_REFCOM_FONE);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Referência Pessoal"), DB_REFPES, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("Fone"), DB_REFPES_FONE);
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addStretch();

    // Tab order follows the reading order; the limit before the available credit.
    QWidget* order[] = {DB_CODIGO,     DB_TIPO,        DB_DATACAD,      DB_ATIVO,    DB_NOME,        DB_FANTASIA,
                        DB_DIRETOR,    DB_GERENTE,     DB_END,          DB_NUM,      DB_COMPL,       DB_BAIRRO,
                        DB_CIDADE,     DB_UF,          DB_CEP,          DB_DATANASC, DB_CPFCNPJ,     DB_RG,
                        DB_OUTRODOC,   DB_ESTADOCIVIL, DB_NOMEPAI,      DB_NOMEMAE,  DB_CONJ,        DB_FONE1CONJ,
                        DB_FONE2CONJ,  DB_PROFISSAO,   DB_ONDETRABALHA, DB_FONETRAB, DB_TEMPOTRAB,   DB_RENDA,
                        DB_EMAIL,      DB_QUALIF,      DB_FONE1,        DB_FONE2,    DB_FONE3,       DB_LIMITE,
                        DB_SALDO,      DB_VENCROT,     DB_OBS,          DB_REFCOM,   DB_REFCOM_FONE, DB_REFPES,
                        DB_REFPES_FONE};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    keys().enterGoesTo(DB_REFPES_FONE, BTN_SALVAR);

    connect(DB_TIPO, &ui::DBComboBox::valueEdited, this, [this] { Ajusta_campos_tipo(); });
    connect(DB_LIMITE, &QLineEdit::textEdited, this, [this] { limiteEditado_ = true; });
    ui::onEnter(DB_CPFCNPJ, [this] { DB_CPFCNPJEnter(); });
    ui::onExit(DB_CPFCNPJ, [this] { DB_CPFCNPJExit(); });
    ui::onEnter(DB_LIMITE, [this] { DB_LIMITEEnter(); });
    ui::onExit(DB_LIMITE, [this] { DB_LIMITEExit(); });
    ui::onExit(DB_SALDO, [this] { DB_SALDOExit(); });
    ui::onExit(DB_EMAIL, [this] { DB_EMAILExit(); });
    ui::onExit(DB_CIDADE, [this] { DB_CIDADEExit(); });
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(BTN_HISTORICO, &QPushButton::clicked, this, [this] { BTN_HISTORICOClick(); });

    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    keys().map(Qt::Key_F7, BTN_LOCALIZAR);
    keys().map(Qt::Key_F6, [this] { PesquisaPorCodigo(); });
    keys().map(Qt::Key_F9, [this] { MostrarPadrao(); });
    keys().map(
        Qt::Key_F8, [this] { UsarPadrao(); },
        [this] {
            QWidget* f = focusWidget();
            return f && (f == DB_BAIRRO || f == DB_CEP || f == DB_CIDADE || DB_CIDADE->isAncestorOf(f));
        });

    buildDefaultsPanel();
    Panel_lucro = new TPanel_lucro(this);
    Panel_lucro->hide();
    Panel_INATIVOS = new TPanel_inativos(this);
    Panel_INATIVOS->hide();
    resize(1100, 640);
}

void TForm_cliente::buildDefaultsPanel()
{
    Panel_padrao = new QFrame(this);
    Panel_padrao->setFrameShape(QFrame::Box);
    Panel_padrao->setAutoFillBackground(true);
    auto* layout = new QGridLayout(Panel_padrao);
    auto* title = new QLabel(QStringLiteral("DEFINIR NOVA PADRONIZAÇÃO TEMPORÁRIA"), Panel_padrao);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 2);
    ED_BAIRRO_PADRAO = new ui::MaskEdit(Panel_padrao);
    ED_CIDADE_PADRAO = new ui::MaskEdit(Panel_padrao);
    CMB_UF_PADRAO = new QComboBox(Panel_padrao);
    CMB_UF_PADRAO->setEditable(true);
    CMB_UF_PADRAO->addItems({QStringLiteral("AC"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                             QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("SE")});
    ED_CEP_PADRAO = new ui::MaskEdit(QStringLiteral("99.999-999;1;_"), Panel_padrao);
    layout->addWidget(new QLabel(QStringLiteral("Bairro"), Panel_padrao), 1, 0);
    layout->addWidget(ED_BAIRRO_PADRAO, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Cidade"), Panel_padrao), 2, 0);
    layout->addWidget(ED_CIDADE_PADRAO, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Estado(UF)"), Panel_padrao), 3, 0);
    layout->addWidget(CMB_UF_PADRAO, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("CEP"), Panel_padrao), 4, 0);
    layout->addWidget(ED_CEP_PADRAO, 4, 1);
    auto* note = new QLabel(
        QStringLiteral(
            "O uso dessa Padronização Temporária será apenas enquanto não for alterada ou o pragrama ainda estever "
            "aberto. Se encerrado, volta a Padronização Definida no Formulário de Cadastro da Loja."),
        Panel_padrao);
    note->setWordWrap(true);
    layout->addWidget(note, 5, 0, 1, 2);
    BTN_CONFIRMAR_PADRAO = new QPushButton(QStringLiteral("Confirmar"), Panel_padrao);
    BTN_CANCELAR_PADRAO = new QPushButton(QStringLiteral("Cancelar"), Panel_padrao);
    auto* row = new QHBoxLayout;
    row->addWidget(BTN_CONFIRMAR_PADRAO);
    row->addWidget(BTN_CANCELAR_PADRAO);
    layout->addLayout(row, 6, 0, 1, 2);
    connect(BTN_CONFIRMAR_PADRAO, &QPushButton::clicked, this, [this] { BTN_CONFIRMAR_PADRAOClick(); });
    connect(BTN_CANCELAR_PADRAO, &QPushButton::clicked, Panel_padrao, &QWidget::hide);
    Panel_padrao->setFixedSize(420, 250);
    Panel_padrao->move(160, 104);
    Panel_padrao->hide();
}

void TForm_cliente::resizeEvent(QResizeEvent* event)
{
    shell::RegisterWindow::resizeEvent(event);
    fitPanels();
}

void TForm_cliente::fitPanels()
{
    for (QWidget* panel : {static_cast<QWidget*>(Panel_lucro), static_cast<QWidget*>(Panel_INATIVOS)})
        if (panel)
            panel->setGeometry(0, 0, width(), height());
}

// --- buttons and state --------------------------------------------------------

void TForm_cliente::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    if (BTN_LOCALIZAR)
        BTN_LOCALIZAR->setEnabled(browse == 1);
}

void TForm_cliente::Ajusta_campos_tipo()
{
    const bool pessoa = clientes().isActive() && !clientes().isEmpty()
        ? field("TIPO_CLI").asString().trimmed() == QLatin1String("F")
        : DB_TIPO->currentText() == QLatin1String("F");
    const auto look = [](QWidget* w, bool on) {
        w->setEnabled(on);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, kGrey);
        w->setPalette(palette);
    };
    for (QWidget* w : {static_cast<QWidget*>(DB_DIRETOR), static_cast<QWidget*>(DB_GERENTE)})
        look(w, !pessoa);
    for (QWidget* w :
         {static_cast<QWidget*>(DB_ESTADOCIVIL), static_cast<QWidget*>(DB_NOMEPAI), static_cast<QWidget*>(DB_NOMEMAE),
          static_cast<QWidget*>(DB_PROFISSAO), static_cast<QWidget*>(DB_ONDETRABALHA), static_cast<QWidget*>(DB_CONJ),
          static_cast<QWidget*>(DB_FONE1CONJ), static_cast<QWidget*>(DB_FONE2CONJ)})
        look(w, pessoa);
}

void TForm_cliente::formShow()
{
    // Temporary defaults last until the window is shown again.
    bairro_padrao.clear();
    cidade_padrao.clear();
    uf_padrao.clear();
    if (!Panel_lucro->isVisible())
        setCaption(kCaption);
    try {
        carregarCidades();
        if (!clientes().isActive())
            clientes().open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    fitPanels();
    ativa_btn(isEditing() ? 1 : 0, isEditing() ? 0 : 1);
    Ajusta_campos_tipo();
}

void TForm_cliente::carregarCidades()
{
    const QStringList cities = customers::cityTexts(DM->CONEX, QStringLiteral("FORNECEDORES"));
    DB_CIDADE->setItems(cities);
}

void TForm_cliente::formClose()
{
    shell::RegisterWindow::formClose();
    Panel_lucro->hide();
    Panel_INATIVOS->hide();
    Panel_padrao->hide();
}

void TForm_cliente::mostrarCadastro()
{
    Panel_lucro->hide();
    Panel_INATIVOS->hide();
    Panel_padrao->hide();
}

void TForm_cliente::mostrarPainelLucro()
{
    setCaption(shell::identity::systemCaption);
    Panel_INATIVOS->hide();
    Panel_lucro->reset();
    Panel_lucro->setGeometry(0, 0, width(), height());
    Panel_lucro->show();
    Panel_lucro->raise();
}

void TForm_cliente::mostrarPainelInativos()
{
    setCaption(shell::identity::systemCaption);
    Panel_lucro->hide();
    Panel_INATIVOS->reset();
    Panel_INATIVOS->setGeometry(0, 0, width(), height());
    Panel_INATIVOS->show();
    Panel_INATIVOS->raise();
}

// --- new, save, delete ----------------------------------------------------------

void TForm_cliente::fillNewRow()
{
    field("DATACAD_CLI").setAsDate(QDate::currentDate());
    if (bairro_padrao.isEmpty()) {
        const customers::Defaults d = customers::companyDefaults(DM->CONEX);
        bairro_padrao = d.bairro;
        cidade_padrao = d.cidade;
        uf_padrao = d.uf;
        cep_padrao = d.cep;
    }
    field("ATIVO_CLI").setAsString(QStringLiteral("S"));
    Ajusta_campos_tipo();
    DB_NOME->setFocus();
}

bool TForm_cliente::refuseSave()
{
    if (!field("TIPO_CLI").asString().trimmed().isEmpty())
        return false;
    ui::showMessage(QStringLiteral("Favor informe se o cliente é Pessoa Física ou Jurídica"));
    DB_TIPO->setFocus();
    return true;
}

void TForm_cliente::beforeSave()
{
    if (clientes().state() != db::DataSetState::Insert)
        return;
    db::Field& codigo = field("COD_CLI");
    if (!codigo.isNull() && !codigo.asString().trimmed().isEmpty()) {
        // A typed code at or above the highest moves the generator past it.
        const int typed = codigo.asInteger();
        const int max = customers::maxCustomerCode(DM->CONEX);
        if (typed >= max && max > 0)
            customers::setCustomerGenerator(DM->CONEX, typed);
    } else {
        codigo.setAsInteger(customers::nextCustomerCode(DM->CONEX));
    }
    field("ATIVO_CLI").setAsString(QStringLiteral("S"));
}

QString TForm_cliente::duplicateText() const
{
    return QStringLiteral("Falha na gravação dos dados do Cliente! Já existe um cliente com esse código.");
}

void TForm_cliente::afterSave(bool)
{
    ui::showMessage(QStringLiteral("Dados do Cliente gravados com Sucesso!"));
}

void TForm_cliente::afterCancel()
{
    Ajusta_campos_tipo();
}

bool TForm_cliente::refuseDelete()
{
    if (shell::session().nivel_oper >= 3) {
        ui::message(customers::levelRefusal(), shell::identity::caption);
        return true;
    }
    if (!ui::confirm(QStringLiteral("Deseja excluir esse cliente?"), shell::identity::caption)) {
        ui::showMessage(QStringLiteral("Tentativa cancelada!"));
        return true;
    }
    const int unpaid = customers::unpaidInstalments(DM->CONEX, field("COD_CLI").asInteger());
    if (unpaid > 0) {
        ui::showMessage(customers::unpaidRefusal(unpaid));
        return true;
    }
    return false;
}

QString TForm_cliente::logText(Change change) const
{
    if (change != Change::Delete)
        return {};
    return QStringLiteral("EXCLUIRAM O CLIENTE : ") + field("COD_CLI").asString() + QStringLiteral("  ")
        + field("NOME_CLI").asString();
}

void TForm_cliente::afterDelete()
{
    ui::showMessage(QStringLiteral("Cliente Excluso com Sucesso!"));
    Ajusta_campos_tipo();
}

// --- field rules ------------------------------------------------------------------

void TForm_cliente::DB_CPFCNPJEnter()
{
    DB_CPFCNPJ->setEditMask(QString());
}

void TForm_cliente::DB_CPFCNPJExit()
{
    const QString typed = DB_CPFCNPJ->text();
    if (const std::optional<QString> mask = suppliers::conferirDocumento(typed, DB_CPFCNPJ))
        DB_CPFCNPJ->setEditMask(hasLetter(typed) ? QStringLiteral("AA.AAA.AAA/AAAA-99;0;") : *mask);
}

void TForm_cliente::DB_LIMITEEnter()
{
    limite_anterior = clientes().isActive() && !clientes().isEmpty() ? field("LIMITECRED_CLI").asFloat() : 0;
    limiteEditado_ = false;
}

void TForm_cliente::DB_LIMITEExit()
{
    if (!limiteEditado_ || !isEditing())
        return;
    limiteEditado_ = false;
    const double novo = field("LIMITECRED_CLI").asFloat();
    const double disponivel = field("SALDO_CRED").asFloat();
    field("SALDO_CRED").setAsFloat(novo > disponivel ? disponivel + (novo - limite_anterior) : novo);
    limite_anterior = novo;
}

void TForm_cliente::DB_SALDOExit()
{
    if (!clientes().isActive() || clientes().isEmpty())
        return;
    if (field("SALDO_CRED").asFloat() > field("LIMITECRED_CLI").asFloat()) {
        ui::showMessage(QStringLiteral("O valor do Crédito disponível não pode ser superior ao LIMITE DE CRÉDITO"));
        DB_SALDO->setFocus();
    }
}

void TForm_cliente::DB_EMAILExit()
{
    if (!suppliers::conferirEmail(DB_EMAIL->text()))
        DB_EMAIL->setFocus();
}

void TForm_cliente::DB_CIDADEExit()
{
    if (isEditing())
        suppliers::gravarCidade(DB_CIDADE->currentText(), field("CIDADE_CLI"), field("ESTADO_CLI"));
}

// --- keys and panels ---------------------------------------------------------------

void TForm_cliente::UsarPadrao()
{
    if (BTN_NOVO->isEnabled()) {
        ui::showMessage(
            QStringLiteral("Esse cadastro precisa está em Edição ( Alterando ou Incluíindo ), para usar esse recurso"));
        return;
    }
    if (field("BAIRRO_CLI").asString().trimmed().isEmpty())
        field("BAIRRO_CLI").setAsString(bairro_padrao);
    field("CIDADE_CLI").setAsString(cidade_padrao);
    field("ESTADO_CLI").setAsString(uf_padrao);
    field("CEP_CLI").setAsString(cep_padrao);
    DB_DATANASC->setFocus();
}

void TForm_cliente::MostrarPadrao()
{
    ED_BAIRRO_PADRAO->setText(bairro_padrao);
    ED_CIDADE_PADRAO->setText(cidade_padrao);
    CMB_UF_PADRAO->setCurrentText(uf_padrao);
    ED_CEP_PADRAO->setText(cep_padrao);
    Panel_padrao->move(160, 104);
    Panel_padrao->show();
    Panel_padrao->raise();
    ED_BAIRRO_PADRAO->setFocus();
}

void TForm_cliente::BTN_CONFIRMAR_PADRAOClick()
{
    bairro_padrao = ED_BAIRRO_PADRAO->text();
    cidade_padrao = ED_CIDADE_PADRAO->text();
    uf_padrao = CMB_UF_PADRAO->currentText();
    cep_padrao = ED_CEP_PADRAO->editText();
    Panel_padrao->hide();
}

void TForm_cliente::PesquisaPorCodigo()
{
    QString typed;
    if (!ui::inputQuery(QStringLiteral("PESQUISA POR CÓDIGO"), QStringLiteral("Informe o Código do Cliente:"), typed)
        || typed.trimmed().isEmpty())
        return;
    try {
        if (!clientes().isActive())
            clientes().open();
        const QString before = clientes().isEmpty() ? QString() : field("COD_CLI").asString();
        bool number = false;
        const int code = typed.trimmed().toInt(&number);
        // Asked of the database first: a missing code does not read the whole register.
        if (number && customers::customerExists(DM->CONEX, code))
            clientes().locate(QStringLiteral("COD_CLI"), code);
        const QString after = clientes().isEmpty() ? QString() : field("COD_CLI").asString();
        if (after == before && typed.trimmed() != before)
            ui::showMessage(QStringLiteral("Código inexistente"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_cliente::BTN_LOCALIZARClick()
{
    shell::Session& session = shell::session();
    TForm_pesquisa* search = ensureFormPesquisa();
    if (session.pesq_tabela != shell::pick::kind::CLIENTES)
        search->ComboBox2->setCurrentIndex(0);
    session.pesq_tabela = shell::pick::kind::CLIENTES;
    session.pesq_origem = shell::pick::origin::CLIENTES;
    ui::showModal(search);
}

void TForm_cliente::BTN_IMPRIMIRClick()
{
    try {
        ui::WaitCursor wait;
        if (!clientes().isActive() || clientes().isEmpty()) {
            ui::showMessage(QStringLiteral("Não há cliente com dados gravados!"));
            return;
        }
        // The sheet takes the shown customer only; the register stays as it is.
        TRel_fichacli sheet(clientes());
        sheet.QRL_EMPRESACLI->setCaption(registers::nomeEmpresa());
        registers::imprimirRelatorio(std::move(sheet.QRP_FICHACLI), QStringLiteral("Ficha do Cliente"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_cliente::BTN_HISTORICOClick()
{
    if (!clientes().isActive() || clientes().isEmpty())
        return;
    auto history = std::make_unique<TForm_histcli>(this);
    history->ED_CODCLI->setText(field("COD_CLI").asString());
    history->setCaption(field("NOME_CLI").asString());
    ui::showModal(history.get());
}
