#include "sales/services/unt_servico.h"
#include "sales/services/headed_panel.h"
#include "sales/services/stored_row.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_value_edits.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/services/catalogue_sql.h"
#include "shell/background_panel.h"
#include "shell/error_door.h"
#include "shell/main_menu.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/search_rows.h"
#include "shell/session.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace csql = sales::services::catalogue_sql;

namespace {

std::unique_ptr<db::ClientDataSet> servicoDataSet(const QString& sql)
{
    auto dataSet = std::make_unique<db::ClientDataSet>();
    dataSet->setConnection(&DM->CONEX);
    dataSet->setCommandText(sql);
    dataSet->setPacketRecords(-1);
    return dataSet;
}

// Down arrow in a search text goes to its results.
class DownToResults : public QObject {
public:
    DownToResults(QWidget* field, QWidget* results) : QObject(field), results_(results)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            results_->setFocus();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* results_;
};

} // namespace

TForm_Servico::TForm_Servico(Painel painel, QWidget* parent) : shell::RegisterWindow(parent), painel_(painel)
{
    setObjectName(QStringLiteral("Form_Servico"));
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DE SERVIÇOS"));
    CDS_SERVICO = servicoDataSet(csql::catalogue());
    CDS_PESQSERVICO = servicoDataSet(csql::search());
    CDS_PESQUISA = servicoDataSet(csql::locate(csql::Locate::EmAberto, {}, {}).sql);
    auto* layout = new QVBoxLayout(this);
    switch (painel_) {
    case Painel::Cadastro:
        buildCadastro();
        layout->addWidget(Panel_cadastro);
        break;
    case Painel::PesqServico:
        setCaption(QStringLiteral("QUIRANOVA - Localizando Serviços"));
        buildPesquisa();
        layout->addWidget(Panel_PesqServico);
        break;
    case Painel::Localizar:
        buildLocalizar();
        layout->addWidget(Panel_localizar);
        break;
    case Painel::ImgFundo:
        setCaption(QStringLiteral("QUIRANOVA - Troca de Plano de Fundo"));
        buildImgFundo();
        layout->addWidget(Panel_imgfundo);
        break;
    }
}

TForm_Servico::~TForm_Servico() = default;

// --- register ------------------------------------------------------------------

void TForm_Servico::buildCadastro()
{
    Panel_cadastro =
        sales::services::headedPanel(this, QStringLiteral("CADASTRO DE SERVIÇOS"), QStringLiteral("Panel_cadastro"));
    DS_SERVICO = new ui::DataSource(CDS_SERVICO.get(), this);
    ui::Binder in(Panel_cadastro, DS_SERVICO);
    DBEdit1 = in.edit(QStringLiteral("AUTOCOD"), {.maxWidth = 90});
    DBEdit1->setReadOnly(true);
    DBEdit1->setEnabled(false);
    DBEdit2 = in.edit(QStringLiteral("DESC_SERV"), {.maxLength = 100});
    DBEdit2->setMinimumWidth(360);
    RxDBCalcEdit1 = in.make<ui::DBCurrencyEdit>(QStringLiteral("VALOR"));
    RxDBCalcEdit1->setMaximumWidth(140);
    DBNavigator1 = new ui::DBNavigator(DS_SERVICO, Panel_cadastro);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO (F4)"), Panel_cadastro);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR (F5)"), Panel_cadastro);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), Panel_cadastro);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), Panel_cadastro);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Código:"), Panel_cadastro), 0, 0);
    fields->addWidget(DBEdit1, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Descrição do Serviço:"), Panel_cadastro), 0, 1);
    fields->addWidget(DBEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Valor Padrão R$:"), Panel_cadastro), 0, 2);
    fields->addWidget(RxDBCalcEdit1, 1, 2);
    auto* layout = static_cast<QVBoxLayout*>(Panel_cadastro->layout());
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(ui::buttonRow({DBNavigator1, nullptr, BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR}));

    setRegister(*CDS_SERVICO, {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, nullptr, nullptr, nullptr, DBNavigator1});
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    keys().enterGoesTo(RxDBCalcEdit1, BTN_SALVAR);
    ativa_btn(0, 1);
}

void TForm_Servico::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    if (BTN_EXCLUIR)
        BTN_EXCLUIR->setEnabled(browse == 1);
}

void TForm_Servico::fillNewRow()
{
    DBEdit2->setFocus();
}

bool TForm_Servico::refuseSave()
{
    if (field("VALOR").asFloat() != 0)
        return false;
    shell::warn(QStringLiteral("É obrigatório informar um valor padrão do Serviço, maslembre-se que ele pode ser "
                               "alterado para o valor que deseja na hora que estiver efetivando esse Serviço na "
                               "Ordem."));
    RxDBCalcEdit1->setFocus();
    return true;
}

void TForm_Servico::afterSave(bool wasNew)
{
    sales::services::showStoredRow(*CDS_SERVICO, wasNew, QStringLiteral("Dados gravados com sucesso!"));
}

bool TForm_Servico::refuseDelete()
{
    // Orders and the commission list name the service by its code: it stays while one uses it.
    db::SqlQuery used(DM->CONEX, csql::usedInOrders());
    used.setInt(QStringLiteral("AUTOCOD"), field("AUTOCOD").asInteger());
    used.open();
    if (used.eof())
        return false;
    shell::warn(QStringLiteral("Esse Serviço já foi usado em Ordens de Serviço e não pode ser excluído!"));
    return true;
}

QString TForm_Servico::logText(Change change) const
{
    if (change != Change::Delete)
        return {};
    return QStringLiteral("EXCLUIRAM O SERVIÇO DO CADASTRO: ") + field("AUTOCOD").asString() + QStringLiteral("  ")
        + field("DESC_SERV").asString();
}

void TForm_Servico::BTN_EXCLUIRClick()
{
    if (!CDS_SERVICO->isActive() || CDS_SERVICO->isEmpty() || isEditing())
        return;
    if (ui::message(QStringLiteral("Deseja excluir esse Serviço?"), shell::identity::caption, ui::Icon::Question,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        shell::tell(QStringLiteral("Tentativa cancelada!"));
        return;
    }
    try {
        if (excluir())
            shell::tell(QStringLiteral("Serviço Excluso com Sucesso!"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- service search ------------------------------------------------------------

void TForm_Servico::buildPesquisa()
{
    Panel_PesqServico =
        sales::services::headedPanel(this, QStringLiteral("PESQUISA SERVIÇOS"), QStringLiteral("Panel_PesqServico"));
    E_PESQSERV = new QLineEdit(Panel_PesqServico);
    E_PESQSERV->setMaxLength(100);
    DBGrid2 = new ui::DBGrid(Panel_PesqServico);
    DBGrid2->setDataSource(new ui::DataSource(CDS_PESQSERVICO.get(), this));
    DBGrid2->setColumns({{QStringLiteral("AUTOCOD"), QStringLiteral("CÓDIGO"), QStringLiteral("#0000"), 70},
                         {QStringLiteral("DESC_SERV"), QStringLiteral("DESCRIÇÃO DO SERVIÇO"), {}, 380},
                         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100}});
    DBGrid2->setRowSelect(true);
    DBGrid2->setMinimumSize(600, 300);
    BTN_NOVOSERV = new QPushButton(QStringLiteral("NOVO"), Panel_PesqServico);
    auto* layout = static_cast<QVBoxLayout*>(Panel_PesqServico->layout());
    layout->addWidget(new QLabel(QStringLiteral("Digite as iniciais..."), Panel_PesqServico));
    layout->addWidget(E_PESQSERV);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(
        ui::buttonRow({new QLabel(QStringLiteral("( ESQ - Fechar )"), Panel_PesqServico), nullptr, BTN_NOVOSERV}));

    new DownToResults(E_PESQSERV, DBGrid2);
    // Enter in the text goes to the results too: Enter there picks.
    keys().onEnter(E_PESQSERV, [this] { DBGrid2->setFocus(); });
    connect(E_PESQSERV, &QLineEdit::textChanged, this, [this] { E_PESQSERVChange(); });
    connect(DBGrid2, &ui::DBGrid::picked, this, [this] { DBGrid2DblClick(); });
    connect(BTN_NOVOSERV, &QPushButton::clicked, this, [this] { BTN_NOVOSERVClick(); });
}

void TForm_Servico::E_PESQSERVChange()
{
    try {
        CDS_PESQSERVICO->close();
        CDS_PESQSERVICO->setParam(QStringLiteral("TEXTO"), E_PESQSERV->text());
        shell::search::openFirstScreen(*CDS_PESQSERVICO);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_Servico::DBGrid2DblClick()
{
    if (!CDS_PESQSERVICO->isActive() || CDS_PESQSERVICO->isEmpty())
        return;
    const QString codigo = CDS_PESQSERVICO->fieldByName(QStringLiteral("AUTOCOD"))->asString();
    close();
    shell::pick::deliver(shell::pick::Tag{Tag == 1 ? kServicoOrcamento : kServicoOrdem, {}},
                         shell::pick::PickedRow({{QStringLiteral("AUTOCOD"), codigo}}));
}

void TForm_Servico::BTN_NOVOSERVClick()
{
    close();
    sales::services::abrirCadastroServicos(parentWidget());
}

// --- order locator -----------------------------------------------------------------

void TForm_Servico::buildLocalizar()
{
    Panel_localizar = sales::services::headedPanel(this, QStringLiteral("LOCALIZAÇÃO DE ORDEM DE SERVIÇOS"),
                                                   QStringLiteral("Panel_localizar"));
    ComboBox1 = new QComboBox(Panel_localizar);
    ComboBox1->addItems(csql::locateCaptions());
    E_PESQUISA = new QLineEdit(Panel_localizar);
    E_PESQUISA->setMaxLength(60);
    E_PESQUISA->setMinimumWidth(240);
    DateEdit1 = new ui::DateEdit(Panel_localizar);
    DateEdit1->hide();
    BTN_CONSULTAR = new QPushButton(QStringLiteral("&Consultar"), Panel_localizar);
    DBGrid1 = new ui::DBGrid(Panel_localizar);
    DBGrid1->setDataSource(new ui::DataSource(CDS_PESQUISA.get(), this));
    DBGrid1->setColumns({{QStringLiteral("AUTOCOD"), QStringLiteral("ORDEM"), QStringLiteral("#00000"), 70},
                         {QStringLiteral("CODCLI_ORD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 70},
                         {QStringLiteral("NOME_CLIENTE"), QStringLiteral("CLIENTE"), {}, 300},
                         {QStringLiteral("DATA_ABR"), QStringLiteral("ABERTURA"), {}, 90},
                         {QStringLiteral("CONCLUIDO"), QStringLiteral("CONCLUÍDO"), {}, 80}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumSize(640, 300);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Campo Pesquisa:"), Panel_localizar));
    row->addWidget(ComboBox1);
    row->addWidget(E_PESQUISA, 1);
    row->addWidget(DateEdit1);
    row->addWidget(BTN_CONSULTAR);
    auto* layout = static_cast<QVBoxLayout*>(Panel_localizar->layout());
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Digite e tecle ENTER"), Panel_localizar));
    layout->addWidget(DBGrid1, 1);
    BTN_CONSULTAR->setAutoDefault(false);

    new DownToResults(E_PESQUISA, DBGrid1);
    new DownToResults(BTN_CONSULTAR, DBGrid1);
    keys().onEnter(E_PESQUISA, [this] { BTN_CONSULTARClick(); });
    keys().onEnter(DateEdit1, [this] { BTN_CONSULTARClick(); });
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });
}

void TForm_Servico::ComboBox1Change()
{
    const auto kind = static_cast<csql::Locate>(ComboBox1->currentIndex());
    const bool data = kind == csql::Locate::DataAbertura;
    DateEdit1->setVisible(data);
    E_PESQUISA->setVisible(!data);
    if (data) {
        DateEdit1->setDate(QDate::currentDate());
        DateEdit1->setFocus();
    } else {
        E_PESQUISA->setFocus();
    }
    if (kind == csql::Locate::EmAberto)
        BTN_CONSULTARClick();
}

void TForm_Servico::BTN_CONSULTARClick()
{
    const auto kind = static_cast<csql::Locate>(std::max(0, ComboBox1->currentIndex()));
    if (csql::needsText(kind) && E_PESQUISA->text().trimmed().isEmpty()) {
        shell::warn(QStringLiteral("Favor informe os dados para a pesquisa!"));
        E_PESQUISA->setFocus();
        return;
    }
    try {
        ui::WaitCursor wait;
        const csql::Statement s = csql::locate(kind, E_PESQUISA->text(), DateEdit1->date());
        CDS_PESQUISA->close();
        CDS_PESQUISA->setCommandText(s.sql);
        CDS_PESQUISA->setParam(QStringLiteral("VALOR"), s.value);
        CDS_PESQUISA->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_Servico::DBGrid1DblClick()
{
    if (!CDS_PESQUISA->isActive() || CDS_PESQUISA->isEmpty())
        return;
    const QString numero = CDS_PESQUISA->fieldByName(QStringLiteral("AUTOCOD"))->asString();
    close();
    ui::WaitCursor wait;
    shell::pick::deliver(shell::pick::Tag{kOrdemLocalizada, {}},
                         shell::pick::PickedRow({{QStringLiteral("AUTOCOD"), numero}}));
}

// --- background picture ------------------------------------------------------------

void TForm_Servico::buildImgFundo()
{
    Panel_imgfundo = new shell::BackgroundPanel(this, [](const QString& file, bool stretch) {
        if (shell::backgroundApplier())
            shell::backgroundApplier()(file, stretch);
    });
    Panel_imgfundo->loadCurrent();
}

// --- all panels ----------------------------------------------------------------------

void TForm_Servico::formShow()
{
    switch (painel_) {
    case Painel::Cadastro:
        try {
            if (!CDS_SERVICO->isActive())
                CDS_SERVICO->open();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
        DBEdit2->setFocus();
        break;
    case Painel::PesqServico:
        E_PESQSERVChange();
        E_PESQSERV->setFocus();
        break;
    case Painel::Localizar:
        E_PESQUISA->setFocus();
        break;
    case Painel::ImgFundo:
        break;
    }
}

namespace sales::services {

void abrirCadastroServicos(QWidget* parent)
{
    const int nivel = shell::session().nivel_oper;
    if (nivel == 3 || nivel == 4) {
        ui::message(shell::levelRefusalText(), shell::identity::caption, ui::Icon::Warning);
        return;
    }
    TForm_Servico window(TForm_Servico::Painel::Cadastro, parent);
    ui::showModal(&window);
}

void pesquisarServico(QWidget* parent, const QString& tag)
{
    TForm_Servico window(TForm_Servico::Painel::PesqServico, parent);
    window.Tag = tag == TForm_Servico::kServicoOrcamento ? 1 : 0;
    ui::showModal(&window);
}

void localizarOrdem(QWidget* parent)
{
    TForm_Servico window(TForm_Servico::Painel::Localizar, parent);
    ui::showModal(&window);
}

} // namespace sales::services
