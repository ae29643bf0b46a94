/*
 * Builds the window that edits employee rows on the data module's CDS_FUNCIONARIO through bound
 * editors. The constructor makes the widgets first, then hands the dataset and buttons to
 * shell::RegisterWindow, whose new, save, cancel and delete operations call back into the
 * overrides here for the employee steps. A search started by BTN_LOC comes back as a picked row
 * through a subscription, which moves the dataset's cursor. Exit hooks check the CPF and the
 * e-mail and pull the focus back when a value is refused.
 */
#include "registers/staff/unt_funcionario.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_value_edits.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "registers/customers/supplier_fields.h"
#include "registers/staff/unt_eliminar.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/tax_number.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dereferences DM on every call, so the data module and its dataset must exist before this window
// is built. The window works on DM's own object and not on a copy, so moving the cursor here moves
// it for DM as well.
db::ClientDataSet& funcionario()
{
    return *DM->CDS_FUNCIONARIO;
}

// A failed re-read leaves the rows as they were.
void refreshQuietly()
{
    // The exception stops here so that afterSave still reaches last() and its success message when
    // the re-read fails.
    try {
        funcionario().refresh();
    } catch (const std::exception&) {
    }
}

} // namespace

// The list is built on the first call and then lives until the program ends, so callers may hold
// the returned reference.
const QStringList& TForm_funcionario::estados()
{
    static const QStringList list = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return list;
}

TForm_funcionario::TForm_funcionario(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_funcionario"));
    setCaption(QStringLiteral("QUIRANOVA - CONTROLE COMERCIAL"));
    buildWindow();
    // buildWindow has to come first: the pointers in this positional list are null until it has
    // run. BTN_LOC is not in the list, which is why it gets its own connection below and its own
    // switch in ativa_btn.
    setRegister(funcionario(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BitBtn_ajuda, nullptr, DBNavigator1});
    connect(BTN_LOC, &QPushButton::clicked, this, [this] { BTN_LOCClick(); });
    // The tag is the one BTN_LOCClick gives the search, so the two must change together. The
    // subscription is kept in a member because its callback captures this.
    subscriptions_.push_back(shell::pick::subscribe(
        shell::pick::Tag{pesq_funcionario::FORM_FUNCIONARIO, {}}, [this](const shell::pick::PickedRow& row) {
            const QString codigo = row.value(QStringLiteral("AUTCOD_VDD"));
            // Without a code or an open dataset the cursor stays where it is and only the focus
            // moves.
            if (!codigo.isEmpty() && funcionario().isActive())
                funcionario().locate(QStringLiteral("AUTCOD_VDD"), codigo.toInt());
            DBE_NOME->setFocus();
        }));
}

TForm_funcionario::~TForm_funcionario() = default;

void TForm_funcionario::buildWindow()
{
    // Needed before the Binder, which ties every editor below to this data source.
    DS_FUNCIONARIO = new ui::DataSource(DM->CDS_FUNCIONARIO.get(), this);
    const ui::Binder in(this, DS_FUNCIONARIO);
    DBE_AUTCOD = in.edit("AUTCOD_VDD", {.maxWidth = 80});
    // The key is for display: it can't be typed over, and NoFocus keeps both Tab and the mouse
    // from entering it.
    DBE_AUTCOD->setReadOnly(true);
    DBE_AUTCOD->setFocusPolicy(Qt::NoFocus);
    DBE_NOME = in.edit("NOME_VDD", {.maxLength = 50});
    DBE_END = in.edit("END_VDD", {.maxLength = 50});
    DBE_BAIRRO = in.edit("BAIRRO_VDD", {.maxLength = 35});
    DBE_COMPL = in.edit("COMPL_VDD", {.maxLength = 30});
    DBE_CIDADE = in.edit("CIDADE_VDD", {.maxLength = 35});
    CMB_ESTADO = in.combo("ESTADO_VDD", estados());
    DBE_CEP = in.edit("CEP_VDD", {.maxLength = 10});
    CMB_EST_CIVIL = in.combo("EST_CIVIL_VDD",
                             {QStringLiteral("CASADO"), QStringLiteral("DIVORCIADO"), QStringLiteral("OUTROS"),
                              QStringLiteral("SOLTEIRO"), QStringLiteral("VIÚVO")});
    DBE_DATANAS = in.make<ui::DBDateEdit>("DATANAS_VDD");
    DBE_CPF = in.edit("CPF_VDD", {.maxLength = 14});
    DBE_RG = in.edit("RG_VDD", {.maxLength = 20});
    DBE_CART_TRAB = in.edit("N_CART_TRAB_VDD", {.maxLength = 25});
    DBE_FONE1 = in.edit("FONE1_VDD", {.maxLength = 14});
    DBE_FONE2 = in.edit("FONE2_VDD", {.maxLength = 14});
    DBE_EMAIL = in.edit("E_MAIL_VDD", {.maxLength = 90});
    // The empty last entry lets the user leave the job blank; the other fixed lists in this window
    // have no such entry.
    CMB_CARGO = in.combo("CARGO_VDD",
                         {QStringLiteral("Vendedor"), QStringLiteral("Gerente"), QStringLiteral("Diretor"),
                          QStringLiteral("Coordenador"), QStringLiteral("Mecânico"), QStringLiteral("Representante"),
                          QStringLiteral("Serviços Gerais"), QStringLiteral("Supervisor"), QStringLiteral("Técnico"),
                          QString()});
    DBE_DATA_ADM = in.make<ui::DBDateEdit>("DATA_ADM_VDD");
    DBE_DATA_DEM = in.make<ui::DBDateEdit>("DATA_DEM_VDD");
    DBE_SALARIO = in.make<ui::DBCurrencyEdit>("SALARIO_VDD");
    DBE_SALARIO->setDisplayFormat(QStringLiteral("R$ #,##0.00"));
    CMB_COMISSAO = in.combo("CTRL_COMISSAO_VDD", {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    DBE_COMIS_AV = in.edit("COMIS_AV_VDD");
    DBE_COMIS_AP = in.edit("COMIS_AP_VDD");
    DBE_COMISAT_AV = in.edit("COMISAT_AV_VDD");
    DBE_COMISAT_AP = in.edit("COMISAT_AP_VDD");
    DBE_LIMIT_DESC = in.edit("LIMIT_DESC_VDD");
    for (QWidget* w : {static_cast<QWidget*>(DBE_COMIS_AV), static_cast<QWidget*>(DBE_COMIS_AP),
                       static_cast<QWidget*>(DBE_COMISAT_AP), static_cast<QWidget*>(DBE_LIMIT_DESC)})
        ui::installNumericKeyFilter(w);

    auto* nota = new QLabel(
        QStringLiteral("Aqui você poderá cadastrar: Vendedores, Gerentes, Diretores, todo corpo de funcionários."),
        this);
    nota->setWordWrap(true);

    auto* grid = new QGridLayout;
    // Labels take columns 0, 2 and 4 and their editors the column to the right. The last argument
    // widens an editor: the name starts at label column 2 with 3, so it fills columns 3 to 5.
    int row = 0;
    ui::addLabelled(grid, row, 0, QStringLiteral("AUTOCÓDIGO"), DBE_AUTCOD);
    ui::addLabelled(grid, row, 2, QStringLiteral("NOME DO FUNCIONÁRIO"), DBE_NOME, 3);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("ENDEREÇO"), DBE_END, 3);
    ui::addLabelled(grid, row, 4, QStringLiteral("BAIRRO"), DBE_BAIRRO);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("COMPLEMENTO"), DBE_COMPL);
    ui::addLabelled(grid, row, 2, QStringLiteral("CIDADE"), DBE_CIDADE);
    ui::addLabelled(grid, row, 4, QStringLiteral("UF"), CMB_ESTADO);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("CEP"), DBE_CEP);
    ui::addLabelled(grid, row, 2, QStringLiteral("ESTADO CIVIL"), CMB_EST_CIVIL);
    ui::addLabelled(grid, row, 4, QStringLiteral("DATA NASCIMENTO"), DBE_DATANAS);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("CPF"), DBE_CPF);
    ui::addLabelled(grid, row, 2, QStringLiteral("RG"), DBE_RG);
    ui::addLabelled(grid, row, 4, QStringLiteral("Nº DA CARTEIRA DE TRABALHO"), DBE_CART_TRAB);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("FONE 1"), DBE_FONE1);
    ui::addLabelled(grid, row, 2, QStringLiteral("FONE 2"), DBE_FONE2);
    ui::addLabelled(grid, row, 4, QStringLiteral("E-mail:"), DBE_EMAIL);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Cargo/Função"), CMB_CARGO);
    ui::addLabelled(grid, row, 2, QStringLiteral("Data Ademissão:"), DBE_DATA_ADM);
    ui::addLabelled(grid, row, 4, QStringLiteral("Data Demissão:"), DBE_DATA_DEM);
    ++row;
    ui::addLabelled(grid, row, 0, QStringLiteral("Salário:"), DBE_SALARIO);
    ui::addLabelled(grid, row, 2, QStringLiteral("Terá Comissão em Vendas:"), CMB_COMISSAO);
    ui::addLabelled(grid, row, 4, QStringLiteral("Limite de Desconto:"), DBE_LIMIT_DESC);
    // Only the editor columns grow with the window; the labels keep their natural width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    // The casts give the braced list a single element type, which can't be deduced from a mix of
    // DBDateEdit and DBCurrencyEdit pointers.
    for (QWidget* w : {static_cast<QWidget*>(DBE_DATANAS), static_cast<QWidget*>(DBE_DATA_ADM),
                       static_cast<QWidget*>(DBE_DATA_DEM), static_cast<QWidget*>(DBE_SALARIO)})
        w->setMinimumWidth(130);

    // The four rates form a table: retail and wholesale sales as rows, cash and term payment as
    // columns. Qt makes the group box the parent of each editor when it joins this layout.
    auto* comissao = new QGroupBox(this);
    auto* cgrid = new QGridLayout(comissao);
    cgrid->addWidget(new QLabel(QStringLiteral("Comissão À Vista:"), comissao), 0, 1);
    cgrid->addWidget(new QLabel(QStringLiteral("Comissão A Prazo"), comissao), 0, 2);
    cgrid->addWidget(new QLabel(QStringLiteral("Vendas no Varejo...:"), comissao), 1, 0);
    cgrid->addWidget(DBE_COMIS_AV, 1, 1);
    cgrid->addWidget(DBE_COMIS_AP, 1, 2);
    cgrid->addWidget(new QLabel(QStringLiteral("Vendas no Atacado:"), comissao), 2, 0);
    cgrid->addWidget(DBE_COMISAT_AV, 2, 1);
    cgrid->addWidget(DBE_COMISAT_AP, 2, 2);

    DBNavigator1 = new ui::DBNavigator(DS_FUNCIONARIO, this);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_LOC = new QPushButton(QStringLiteral("&LOCALIZAR"), this);
    BitBtn_ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    QHBoxLayout* buttons =
        ui::buttonRow({DBNavigator1, nullptr, BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BTN_LOC, BitBtn_ajuda});

    // The grid and the button row join this layout here, and through it the window owns them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nota);
    layout->addLayout(grid);
    layout->addWidget(comissao);
    layout->addLayout(buttons);

    // Entering the CPF strips its mask and leaving it checks the number and puts a mask back, so
    // these two hooks work as a pair.
    ui::onEnter(DBE_CPF, [this] { DBE_CPFEnter(); });
    ui::onExit(DBE_CPF, [this] { DBE_CPFExit(); });
    ui::onExit(DBE_EMAIL, [this] { DBE_EMAILExit(); });
    keys().enterGoesTo(DBE_COMISAT_AP, BTN_SALVAR);
}

void TForm_funcionario::formShow()
{
    if (funcionario().isActive())
        DBE_NOME->setFocus();
}

// Runs the base switch first and then adds BTN_LOC. Search is enabled only when browse is 1, so it
// can't be started while the buttons are in their editing state. The pointer is null until
// buildWindow has made the button, hence the test.
void TForm_funcionario::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    if (BTN_LOC)
        BTN_LOC->setEnabled(browse == 1);
}

void TForm_funcionario::fillNewRow()
{
    // The text must match an item of CMB_COMISSAO exactly, accents and case included.
    field("CTRL_COMISSAO_VDD").setAsString(QStringLiteral("SIM"));
    DBE_NOME->setFocus();
}

void TForm_funcionario::afterSave(bool wasNew)
{
    // A new row is re-read and the cursor sent to the end, which shows that row only as long as
    // the dataset's order puts it last. After an edit both steps are skipped, so the cursor stays
    // on the edited row.
    if (wasNew) {
        refreshQuietly();
        funcionario().last();
    }
    ui::showMessage(QStringLiteral("Dados Cadastrados com sucesso!"));
}

QString TForm_funcionario::deleteQuestion() const
{
    return QStringLiteral("Deseja realmente excluir esse Funcionário?");
}

void TForm_funcionario::afterDelete()
{
    refreshQuietly();
}

// Only opens the search and takes no result from it; the chosen employee arrives later in the
// constructor's pick callback.
void TForm_funcionario::BTN_LOCClick()
{
    TForm_eliminar::abrirPesquisa(pesq_funcionario::FORM_FUNCIONARIO,
                                  QStringLiteral("QUIRANOVA - Pesquisa Funcionários"), true);
}

void TForm_funcionario::DBE_CPFEnter()
{
    // Bare digits while typing.
    if (funcionario().isActive())
        funcionario().fieldByName(QStringLiteral("CPF_VDD"))->setEditMask(QString());
    // The editor's mask goes even when the dataset is closed, whereas the field can be reached
    // only while it is open.
    DBE_CPF->setEditMask(QString());
}

// There are three outcomes. An untested text leaves the mask empty, an invalid number brings the
// user back, and a valid one gets the mask that the check chose for it.
void TForm_funcionario::DBE_CPFExit()
{
    const shell::TaxNumberCheck check = shell::checkTaxNumberField(DBE_CPF->text());
    if (!check.tested)
        return;
    if (!check.valid) {
        // Going back into the field runs DBE_CPFEnter, so the user corrects the number without a
        // mask.
        DBE_CPF->setFocus();
        ui::message(check.error, shell::identity::caption);
        return;
    }
    if (funcionario().isActive())
        funcionario().fieldByName(QStringLiteral("CPF_VDD"))->setEditMask(check.editMask);
    DBE_CPF->setEditMask(check.editMask);
}

// What counts as acceptable, an empty text included, is decided by the rule shared with the
// supplier register; this handler only reacts to a refusal.
void TForm_funcionario::DBE_EMAILExit()
{
    if (suppliers::emailAceito(DBE_EMAIL->text()))
        return;
    DBE_EMAIL->setFocus();
    ui::message(QStringLiteral("Esse e-mail está inválido!"), shell::identity::caption);
}
