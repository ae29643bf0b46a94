/*
 * Maintains the supplier register on the dataset CDS_FORNE of the shared data module, with three
 * representatives per supplier on tab pages. The base class RegisterWindow receives the dataset
 * and the standard buttons, and the overrides here supply this register's own rules: what blocks a
 * save or a deletion, what follows a save and what is logged. Supplier search goes through a
 * shared search window, and the chosen row comes back by a subscription made in the constructor.
 * The same window can instead show a panel for service technicians, which covers the supplier
 * fields; formShow prepares whichever of the two is visible.
 */
#include "registers/customers/unt_fornecedor.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/double_click.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/labelled.h"
#include "registers/common/usage_refusal.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/fornecedor_fiscal.h"
#include "registers/customers/panel_executor.h"
#include "registers/customers/supplier_fields.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/unt_pesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the data module's own dataset, not a copy. This window does not own it, so opening,
// closing or moving it affects any other user of the same dataset.
db::ClientDataSet& forne()
{
    return *DM->CDS_FORNE;
}

} // namespace

// Widgets come first, because setRegister is given the button pointers that buildWindow creates.
// BTN_LOCALIZAR is not among them, which is why ativa_btn below looks after it.
TForm_fornecedor::TForm_fornecedor(QWidget* parent) : shell::RegisterWindow(parent)
{
    setObjectName(QStringLiteral("Form_fornecedor"));
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DE FORNECEDORES/DISTRIBUIDORES/FABRICANTES/TRANSPORTADORAS"));
    buildWindow();
    setRegister(forne(), {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BitBtn_ajuda, nullptr, DBNavigator1});
    // When a supplier is picked, the dataset moves to the row with that AUTCOD_FOR. The
    // subscription is stored in a member so that it outlives the constructor, and the callback
    // captures nothing from the window.
    subscriptions_.push_back(shell::pick::subscribe(
        shell::pick::supplierTag(shell::pick::kind::FORNECEDOR_FOR), [](const shell::pick::PickedRow& row) {
            forne().locate(QStringLiteral("AUTCOD_FOR"), row.value(QStringLiteral("AUTCOD_FOR")));
        }));
}

TForm_fornecedor::~TForm_fornecedor() = default;

// Builds the bound fields, the representative pages, the grid, the focus order and the keys. Each
// edit is tied to its column by name through the binder, so a misspelt column name is not noticed
// by the compiler.
void TForm_fornecedor::buildWindow()
{
    DS_FORNE = new ui::DataSource(DM->CDS_FORNE.get(), this);
    const ui::Binder in(this, DS_FORNE);

    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO(F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR(F5)"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_LOCALIZAR = new QPushButton(QStringLiteral("&LOCALIZAR (F7)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BitBtn_ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    DBNavigator1 = new ui::DBNavigator(DS_FORNE, this);
    QHBoxLayout* buttons =
        ui::buttonRow({BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_CANCELAR, BitBtn_ajuda}, Qt::TabFocus);
    ui::addButtons(buttons, {DBNavigator1, nullptr});

    LBL_CODIGO = new QLabel(QStringLiteral("CODIGO"), this);
    ui::onDoubleClick(LBL_CODIGO, [this] { LBL_CODIGODblClick(); });
    DB_CODIGO = in.edit("AUTCOD_FOR", {.maxWidth = 90});
    // The key is given by the database, so the field can be neither typed in nor reached by the
    // keyboard.
    DB_CODIGO->setReadOnly(true);
    DB_CODIGO->setFocusPolicy(Qt::NoFocus);
    DB_NOME = in.edit("NOME_FOR", {.upperCase = true});
    DB_FANTASIA = in.edit("NOME_FAN", {.upperCase = true});
    DB_TIPO = in.combo(
        "TIPO_FOR",
        {QStringLiteral("FABRICANTE"), QStringLiteral("FORNECEDOR/DISTRIBUIDOR"), QStringLiteral("TRANSPORTADORA")});
    DB_RAMO = in.combo("RAMO_FOR",
                       {QStringLiteral("ALIMENTOS"),
                        QStringLiteral("AUTO PEÇAS"),
                        QStringLiteral("CALÇADOS"),
                        QStringLiteral("CELULAR"),
                        QStringLiteral("COLCHÕES"),
                        QStringLiteral("DISTRIBUIÇÃO"),
                        QStringLiteral("DIVERSOS"),
                        QStringLiteral("ELETROS"),
                        QStringLiteral("INFORMÁTICA"),
                        QStringLiteral("MÓVEIS"),
                        QStringLiteral("PEÇAS DE BICICLETAS"),
                        QStringLiteral("PEÇAS DE CAMINHÕES"),
                        QStringLiteral("PEÇAS DE CARROS"),
                        QStringLiteral("PEÇAS DE MOTOS"),
                        QStringLiteral("PEÇAS DE RÁDIO"),
                        QStringLiteral("PEÇAS DE TRATORES"),
                        QStringLiteral("PEÇAS DE TV"),
                        QStringLiteral("ROUPAS"),
                        QStringLiteral("TECIDOS"),
                        QStringLiteral("TRANSPORTES")});
    DB_END = in.edit("END_FOR", {.upperCase = true});
    DB_NUM = in.edit("NUM_FOR", {.upperCase = true, .maxWidth = 70});
    DB_COMPL = in.edit("COMPL_FOR", {.upperCase = true});
    DB_BAIRRO = in.edit("BAIRRO_FOR", {.upperCase = true});
    // Starts without items; carregarCidades fills the list each time the supplier side is shown.
    DB_CIDADE = in.combo("CIDADE_FOR", {}, true);
    DB_CIDADE->setUpperCase(true);
    DB_UF = in.combo("UF_FOR", suppliers::ufList());
    DB_CEP = in.edit("CEP_FOR", {.maxWidth = 110});
    DB_CNPJ = in.edit("CNPJ_FOR", {.maxWidth = 170});
    DB_INSC = in.edit("INSC_EST_FOR");
    DB_FONE1 = in.edit("FONE1_FOR");
    DB_FONE2 = in.edit("FONE2_FOR");
    DB_FONE3 = in.edit("FONE3_FOR");
    DB_EMAIL = in.edit("E_MAIL_FOR");
    DB_SITE = in.edit("SITE_FOR");
    DB_OBS = in.make<ui::DBMemo>("OBS_FOR");
    DB_OBS->setMaximumHeight(60);

    PageControl1 = new QTabWidget(this);
    // One row per representative, in the order name, first phone, second phone, e-mail, which the
    // indexes 0 to 3 below rely on. The first representative's columns carry no number: REPRES_FOR
    // is followed by REPRES2_FOR and REPRES3_FOR.
    const char* const columns[3][4] = {
        {"REPRES_FOR", "FONE1_REPR_FOR", "FONE2_REPR_FOR", "E_MAIL_REPR_FOR"},
        {"REPRES2_FOR", "FONE1_REPR2_FOR", "FONE2_REPR2_FOR", "E_MAIL_REPR2_FOR"},
        {"REPRES3_FOR", "FONE1_REPR3_FOR", "FONE2_REPR3_FOR", "E_MAIL_REPR3_FOR"},
    };
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(PageControl1);
        auto* grid = new QGridLayout(page);
        Representative& r = repres[i];
        // A binder for the same data source whose widgets belong to the tab page instead of the
        // window.
        const ui::Binder onPage = in.on(page);
        r.nome = onPage.edit(QString::fromLatin1(columns[i][0]), {.upperCase = true});
        r.fone1 = onPage.edit(QString::fromLatin1(columns[i][1]));
        r.fone2 = onPage.edit(QString::fromLatin1(columns[i][2]));
        r.email = onPage.edit(QString::fromLatin1(columns[i][3]));
        grid->addWidget(new QLabel(QStringLiteral("NOME:"), page), 0, 0);
        grid->addWidget(r.nome, 0, 1, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("FONE 1"), page), 1, 0);
        grid->addWidget(r.fone1, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("FONE 2"), page), 1, 2);
        grid->addWidget(r.fone2, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("E_MAIL"), page), 2, 0);
        grid->addWidget(r.email, 2, 1, 1, 3);
        PageControl1->addTab(page, QStringLiteral("Representante %1").arg(i + 1));
        // The index is captured by value, so each e-mail field reports its own page after the loop
        // has ended.
        ui::onExit(r.email, [this, i] { RepresEmailExit(i); });
        // Enter in the e-mail goes to Save when it is enabled, else to the next field.
        keys().enterGoesTo(r.email, BTN_SALVAR);
    }

    DB_COMPL->setMinimumWidth(200);
    DB_CEP->setMinimumWidth(110);
    DB_CIDADE->setMinimumWidth(220);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    ui::addLabelled(grid, 0, 0, LBL_CODIGO, DB_CODIGO);
    ui::addLabelled(grid, 0, 2, QStringLiteral("TIPO"), DB_TIPO);
    ui::addLabelled(grid, 0, 4, QStringLiteral("RAMO DE ATIVIDADE"), DB_RAMO);
    ui::addLabelled(grid, 1, 0, QStringLiteral("NOME ( Razão Social )"), DB_NOME, 3);
    ui::addLabelled(grid, 1, 4, QStringLiteral("Nome de Fantasia"), DB_FANTASIA, 3);
    ui::addLabelled(grid, 2, 0, QStringLiteral("ENDEREÇO"), DB_END, 3);
    ui::addLabelled(grid, 2, 4, QStringLiteral("Nº"), DB_NUM);
    ui::addLabelled(grid, 2, 6, QStringLiteral("COMPLEMENTO"), DB_COMPL);
    ui::addLabelled(grid, 3, 0, QStringLiteral("BAIRRO"), DB_BAIRRO);
    ui::addLabelled(grid, 3, 2, QStringLiteral("CIDADE"), DB_CIDADE);
    ui::addLabelled(grid, 3, 4, QStringLiteral("UF"), DB_UF);
    ui::addLabelled(grid, 3, 6, QStringLiteral("CEP"), DB_CEP);
    ui::addLabelled(grid, 4, 0, QStringLiteral("CNPJ"), DB_CNPJ);
    ui::addLabelled(grid, 4, 2, QStringLiteral("INSCR. ESTADUAL"), DB_INSC);
    ui::addLabelled(grid, 5, 0, QStringLiteral("FONE 1"), DB_FONE1);
    ui::addLabelled(grid, 5, 2, QStringLiteral("FONE 2"), DB_FONE2);
    ui::addLabelled(grid, 5, 4, QStringLiteral("FONE 3"), DB_FONE3);
    ui::addLabelled(grid, 6, 0, QStringLiteral("SITE"), DB_SITE, 3);
    ui::addLabelled(grid, 6, 4, QStringLiteral("E_MAIL"), DB_EMAIL, 3);
    ui::addLabelled(grid, 7, 0, QStringLiteral("OBSERVAÇÃO"), DB_OBS, 7);
    grid->addWidget(new QLabel(QStringLiteral("( Até 500 Caracteres )"), this), 8, 1);
    grid->addWidget(PageControl1, 9, 0, 1, 8);
    // Labels sit in the even columns and fields in the odd ones, so the spare width goes to
    // columns 1, 3, 5 and 7.
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addStretch();

    QWidget* order[] = {DB_TIPO,   DB_RAMO,   DB_NOME, DB_FANTASIA, DB_END,  DB_NUM,  DB_COMPL,
                        DB_BAIRRO, DB_CIDADE, DB_UF,   DB_CEP,      DB_CNPJ, DB_INSC, DB_FONE1,
                        DB_FONE2,  DB_FONE3,  DB_SITE, DB_EMAIL,    DB_OBS};
    // Chains neighbours pairwise, so the array order is the Tab order; a new field has to be
    // inserted at its place in the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Enter in the supplier's e-mail moves on to the name of the representative whose page is
    // open, not always the first.
    keys().onEnter(DB_EMAIL, [this] { repres[PageControl1->currentIndex()].nome->setFocus(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Qt reports index -1 when no page is left, which would fall outside repres. The
        // visibility test keeps a page change in a hidden window from moving the focus.
        if (index >= 0 && index < 3 && isVisible())
            repres[index].nome->setFocus();
    });

    ui::onEnter(DB_CNPJ, [this] { DB_CNPJEnter(); });
    ui::onExit(DB_CNPJ, [this] { DB_CNPJExit(); });
    ui::onExit(DB_CIDADE, [this] { DB_CIDADEExit(); });
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    keys().map(Qt::Key_F7, BTN_LOCALIZAR);
    // The shortcut acts only while the supplier's name has the focus.
    keys().map(
        Qt::CTRL | Qt::Key_F9, [] { suppliers::configurarBancoFiscal(); }, [this] { return focusWidget() == DB_NOME; });

    // Belongs to no layout: mostrarTecnicos lays it over the other widgets by hand, and until then
    // it stays hidden.
    Panel_executor = new TPanel_executor(this);
    Panel_executor->installKeys(keys());
    Panel_executor->hide();
    resize(1000, 600);
}

// Extends the base switching to the search button, which is usable only while browse is 1 and so
// not during an edit. The null test allows a call before the button exists.
void TForm_fornecedor::ativa_btn(int edit, int browse)
{
    shell::RegisterWindow::ativa_btn(edit, browse);
    if (BTN_LOCALIZAR)
        BTN_LOCALIZAR->setEnabled(browse == 1);
}

// Turns the window into the technicians register. The panel is stretched over the supplier fields
// and raised above them, and being visible it makes formShow take its other branch.
void TForm_fornecedor::mostrarTecnicos()
{
    setCaption(QStringLiteral("QUIRANOVA - CADASTRO DE TÉCNICOS EXECUTORES DE SERVIÇOS"));
    resize(width(), 460);
    Panel_executor->setGeometry(0, 0, width(), 460);
    Panel_executor->show();
    Panel_executor->raise();
    Panel_executor->abrir();
}

// Supplier side: the dataset is opened only if it is closed, so one already open keeps its current
// row. Technicians side: the panel is fitted to the size the window really got, and the supplier
// data is left alone.
void TForm_fornecedor::formShow()
{
    try {
        if (!Panel_executor->isVisible()) {
            if (!forne().isActive())
                forne().open();
            carregarCidades();
            DB_NOME->setFocus();
        } else {
            Panel_executor->setGeometry(0, 0, width(), height());
            Panel_executor->DB_NOME_TEC->setFocus();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The suggestions are the city names found for the table CLIENTES, so suppliers share the
// customers' spellings.
void TForm_fornecedor::carregarCidades()
{
    DB_CIDADE->setItems(customers::cityTexts(DM->CONEX, QStringLiteral("CLIENTES")));
}

void TForm_fornecedor::LBL_CODIGODblClick()
{
    try {
        suppliers::duplicarNoBancoFiscal(forne());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_fornecedor::fillNewRow()
{
    // The name, as in the product register: typing a new supplier starts there
    // (the type list takes no typed name).
    DB_NOME->setFocus();
}

// Returning true stops the save. TIPO_FOR is the one field required here, and a value made only of
// spaces counts as empty; the focus then goes to the type list.
bool TForm_fornecedor::refuseSave()
{
    if (!field("TIPO_FOR").asString().trimmed().isEmpty())
        return false;
    ui::showMessage(QStringLiteral("Informe o TIPO"));
    DB_TIPO->setFocus();
    return true;
}

void TForm_fornecedor::afterSave(bool wasNew)
{
    if (!wasNew)
        return;
    // The key the database gave shows at once.
    forne().close();
    forne().open();
    // Reopening loses the position, so the cursor goes to the end; this shows the new supplier as
    // long as the dataset lists new rows last.
    forne().last();
}

// Returning true stops the deletion. The check for use elsewhere runs first, so the user is not
// asked to confirm something that will be refused anyway.
bool TForm_fornecedor::refuseDelete()
{
    if (registers::usage::refused(
            [this] { return registers::usage::supplierRefusal(DM->CONEX, field("AUTCOD_FOR").asInt64()); }))
        return true;
    if (ui::confirm(QStringLiteral("Deseja excluir esse fornecedor?"), shell::identity::caption))
        return false;
    ui::showMessage(QStringLiteral("Tentativa cancelada!"));
    return true;
}

// Only deletions produce a log text; for other changes it is empty. Code and name come from the
// current row, so the text must be built while the deleted supplier is still that row. Supplier 12
// named LOJA ends the line with "12  LOJA".
QString TForm_fornecedor::logText(Change change) const
{
    if (change != Change::Delete)
        return {};
    return QStringLiteral("EFETUARAM A EXCLUSÃO DO FORNECEDOR: ") + field("AUTCOD_FOR").asString()
        + QStringLiteral("  ") + field("NOME_FOR").asString();
}

// Lifts the mask left by the previous exit, so the number can be typed or changed without its
// fixed pattern.
void TForm_fornecedor::DB_CNPJEnter()
{
    DB_CNPJ->setEditMask(QString());
}

// The check returns a mask to apply or nothing at all; with nothing, the field stays unmasked as
// DB_CNPJEnter left it.
void TForm_fornecedor::DB_CNPJExit()
{
    if (const std::optional<QString> mask = suppliers::conferirDocumento(DB_CNPJ->text(), DB_CNPJ))
        DB_CNPJ->setEditMask(*mask);
}

// Writes only while the row is being edited, so merely passing through the field leaves the
// supplier unchanged. UF_FOR is handed over together with the city.
void TForm_fornecedor::DB_CIDADEExit()
{
    if (isEditing())
        suppliers::gravarCidade(DB_CIDADE->currentText(), field("CIDADE_FOR"), field("UF_FOR"));
}

// The e-mail is checked on each exit, and a failed check brings the focus back. The exception is
// the first representative while Save is disabled: there the user may leave the field, whereas the
// second and third pages hold the focus in either case.
void TForm_fornecedor::RepresEmailExit(int index)
{
    ui::DBEdit* email = repres[index].email;
    if (!suppliers::conferirEmail(email->text()) && (index > 0 || BTN_SALVAR->isEnabled()))
        email->setFocus();
}

void TForm_fornecedor::BTN_LOCALIZARClick()
{
    shell::Session& session = shell::session();
    TForm_pesquisa* search = ensureFormPesquisa();
    // The comparison must come before the assignment below. If the last search was on another
    // table, the selection in ComboBox2 goes back to its first entry; after a supplier search it
    // is kept.
    if (session.pesq_tabela != shell::pick::kind::FORNECEDOR_FOR)
        search->ComboBox2->setCurrentIndex(0);
    session.pesq_tabela = shell::pick::kind::FORNECEDOR_FOR;
    // Nothing is read from the window on return, since the choice arrives through the subscription
    // made in the constructor.
    ui::showModal(search);
}
