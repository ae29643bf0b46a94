/*
 * Serves three small registers, banks, cards and cities, from one window class. The constructor
 * creates all three datasets and panels, but hands only the chosen dataset and its buttons to the
 * inherited register logic through setRegister. abrir() then shows the matching panel and opens
 * the rows, so it has to be called before the window is shown. From there cadastro_ steers the
 * checks, the questions and the log text. Closing the card register also reloads the card list
 * held in the shared company data.
 */
#include "registers/staff/unt_form_cartbanco.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/bound.h"
#include "platform/ui/button_row.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "registers/common/usage_refusal.h"
#include "registers/staff/unt_funcionario.h"
#include "shell/company_data.h"
#include "shell/program_identity.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows in key order, so that the last row after a save is the new one.
std::unique_ptr<db::ClientDataSet> registerDataSet(const char* sql)
{
    // Returned closed. The window creates three of these, and abrir() opens just the one in use.
    auto dataSet = std::make_unique<db::ClientDataSet>();
    dataSet->setConnection(&DM->CONEX);
    dataSet->setCommandText(QString::fromLatin1(sql));
    dataSet->setPacketRecords(-1);
    return dataSet;
}

ui::DBEdit* codeBox(QWidget* parent, ui::DataSource* source, const char* column)
{
    auto* e = ui::boundEdit(parent, source, QString::fromLatin1(column), {.maxWidth = 80});
    // The code is the row's key and is not for typing. Disabling the box also keeps the focus out
    // of it, so entry starts at the next field.
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

// The panel's fields (and note) on top, its navigator and buttons at the foot.
void layOutPanel(QWidget* panel, QGridLayout* fields, QLabel* note, std::initializer_list<QWidget*> foot)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    // Only the bank panel passes a note here; the card panel places its own inside the grid, above
    // the fees.
    if (note)
        layout->addWidget(note);
    layout->addStretch();
    layout->addLayout(ui::buttonRow(foot));
}

} // namespace

TFORM_CART_BANCO::TFORM_CART_BANCO(Cadastro cadastro, QWidget* parent)
    : shell::RegisterWindow(parent), cadastro_(cadastro)
{
    setObjectName(QStringLiteral("FORM_CART_BANCO"));
    setCaption(shell::identity::caption);
    // The datasets come before the build methods, which pass their raw pointers to the data
    // sources.
    cds_banco = registerDataSet("SELECT * FROM BANCOS ORDER BY AUTCOD_BANCO");
    CDS_CARTAO = registerDataSet("SELECT * FROM CARTOES ORDER BY AUTCOD_CART");
    CDS_CIDADES = registerDataSet("SELECT * FROM CIDADES ORDER BY AUTCOD");
    buildBancos();
    buildCartoes();
    buildCidades();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel_banco);
    layout->addWidget(Panel_cartao);
    layout->addWidget(Panel_cidades);
    // The bank panel is the one left visible, which is why abrir() has nothing to swap for banks.
    Panel_cartao->hide();
    Panel_cidades->hide();

    switch (cadastro_) {
    case Cadastro::Bancos:
        // The buttons are matched by position: new, save, cancel, delete, two unused places, then
        // the navigator. Cancel comes before delete here, although delete stands first on the
        // panel, so swapping them would wire the wrong action.
        setRegister(*cds_banco, {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, nullptr, nullptr, DBNavigator1});
        break;
    case Cadastro::Cartoes:
        setRegister(*CDS_CARTAO, {BTN_NOVO2, BTN_SALVAR2, BTN_CANCELAR2, BTN_EXCLUIR2, nullptr, nullptr, DBNavigator2});
        break;
    case Cadastro::Cidades:
        setRegister(*CDS_CIDADES,
                    {BTN_NOVO3, BTN_SALVAR3, BTN_CANCELAR3, BTN_EXCLUIR3, nullptr, nullptr, DBNavigator3});
        // Only the city buttons carry F4 and F5 in their captions, so the keys are mapped in this
        // case alone.
        keys().map(Qt::Key_F4, BTN_NOVO3);
        keys().map(Qt::Key_F5, BTN_SALVAR3);
        break;
    }
    setMinimumSize(397, 229);
}

TFORM_CART_BANCO::~TFORM_CART_BANCO() = default;

void TFORM_CART_BANCO::buildBancos()
{
    Panel_banco = new QWidget(this);
    DS_BANCO = new ui::DataSource(cds_banco.get(), this);
    DBEdit1 = codeBox(Panel_banco, DS_BANCO, "AUTCOD_BANCO");
    // Binds the name to the dataset in upper case and limits it to 30 characters.
    DBEdit2 = ui::Binder(Panel_banco, DS_BANCO).edit("NOME_BANCO", {.upperCase = true, .maxLength = 30});
    DBNavigator1 = new ui::DBNavigator(DS_BANCO, Panel_banco);
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO"), Panel_banco);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR"), Panel_banco);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), Panel_banco);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), Panel_banco);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Código"), Panel_banco), 0, 0);
    grid->addWidget(DBEdit1, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("BANCO"), Panel_banco), 0, 1);
    grid->addWidget(DBEdit2, 1, 1);
    auto* nota =
        new QLabel(QStringLiteral("Bancos usados apenas para o Cadastro Contas a Pagar e de Cheques"), Panel_banco);
    nota->setWordWrap(true);
    layOutPanel(Panel_banco, grid, nota, {DBNavigator1, nullptr, BTN_NOVO, BTN_SALVAR, BTN_EXCLUIR, BTN_CANCELAR});
}

void TFORM_CART_BANCO::buildCartoes()
{
    Panel_cartao = new QFrame(this);
    Panel_cartao->setObjectName(QStringLiteral("Panel_cartao"));
    DS_CARTAO = new ui::DataSource(CDS_CARTAO.get(), this);
    DBEdit3 = codeBox(Panel_cartao, DS_CARTAO, "AUTCOD_CART");
    DBEdit3->setDisplayFormat(QStringLiteral("#0000"));
    const ui::Binder in(Panel_cartao, DS_CARTAO);
    DBEdit4 = in.edit("NOME_CART", {.upperCase = true, .maxLength = 30});
    DBE_DESC_NO_VENC = in.edit("DESC_NO_VENC", {.maxWidth = 80});
    DBE_DESC_NO_PARC = in.edit("DESC_NO_PARC", {.maxWidth = 80});
    DBE_DESC_NO_DEB = in.edit("DESC_NO_DEB", {.maxWidth = 80});
    // Filters what can be typed into the three percentages. It does not demand a value; refuseSave
    // turns away a blank one.
    for (ui::DBEdit* fee : {DBE_DESC_NO_VENC, DBE_DESC_NO_PARC, DBE_DESC_NO_DEB})
        ui::installNumericKeyFilter(fee);
    DBNavigator2 = new ui::DBNavigator(DS_CARTAO, Panel_cartao);
    BTN_NOVO2 = new QPushButton(QStringLiteral("&NOVO"), Panel_cartao);
    BTN_SALVAR2 = new QPushButton(QStringLiteral("&SALVAR"), Panel_cartao);
    BTN_EXCLUIR2 = new QPushButton(QStringLiteral("&EXCLUIR"), Panel_cartao);
    BTN_CANCELAR2 = new QPushButton(QStringLiteral("&CANCELAR"), Panel_cartao);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Código"), Panel_cartao), 0, 0);
    grid->addWidget(DBEdit3, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("CARTÃO"), Panel_cartao), 0, 1, 1, 2);
    grid->addWidget(DBEdit4, 1, 1, 1, 2);
    auto* nota =
        new QLabel(QStringLiteral("Veja qual o desconto sua Operadora de cartão cobra em cada venda"), Panel_cartao);
    nota->setWordWrap(true);
    grid->addWidget(nota, 2, 0, 1, 3);
    const std::pair<const char*, ui::DBEdit*> fees[] = {
        {"Desconto no vencimento.........:", DBE_DESC_NO_VENC},
        {"Desconto no parcelado...........:", DBE_DESC_NO_PARC},
        {"Desconto no Déb. Automático:", DBE_DESC_NO_DEB},
    };
    // Rows 0 to 2 hold the headings, the code and name, and the note, so the fees take rows 3, 4
    // and 5. Another row above them means raising this start.
    int row = 3;
    for (const auto& [caption, edit] : fees) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), Panel_cartao), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        line->addWidget(new QLabel(QStringLiteral("%"), Panel_cartao));
        line->addStretch();
        grid->addLayout(line, row, 1, 1, 2);
        ++row;
    }
    layOutPanel(Panel_cartao, grid, nullptr,
                {DBNavigator2, nullptr, BTN_NOVO2, BTN_SALVAR2, BTN_EXCLUIR2, BTN_CANCELAR2});
    // DBE_DESC_NO_DEB is the last field of the panel, so Enter moves on to the save button and a
    // card can be entered from the keyboard alone.
    keys().enterGoesTo(DBE_DESC_NO_DEB, BTN_SALVAR2);
}

void TFORM_CART_BANCO::buildCidades()
{
    Panel_cidades = new QFrame(this);
    Panel_cidades->setObjectName(QStringLiteral("Panel_cidades"));
    DS_CIDADES = new ui::DataSource(CDS_CIDADES.get(), this);
    DBEdit5 = codeBox(Panel_cidades, DS_CIDADES, "AUTCOD");
    DBEdit5->setDisplayFormat(QStringLiteral("#0000"));
    const ui::Binder in(Panel_cidades, DS_CIDADES);
    DBEdit6 = in.edit("CIDADE", {.upperCase = true, .maxLength = 60});
    // The list of states comes from the employee window, so a change there reaches this combo too.
    CMB_UF = in.combo("UF", TForm_funcionario::estados());
    CMB_USO = in.combo(
        "USO", {QStringLiteral("CLIENTES"), QStringLiteral("FORNECEDORES"), QStringLiteral("CLIENTES/FORNECEDORES")});
    DBNavigator3 = new ui::DBNavigator(DS_CIDADES, Panel_cidades);
    BTN_NOVO3 = new QPushButton(QStringLiteral("NOVO(F4)"), Panel_cidades);
    BTN_SALVAR3 = new QPushButton(QStringLiteral("SALVAR (F5)"), Panel_cidades);
    BTN_EXCLUIR3 = new QPushButton(QStringLiteral("&EXCLUIR"), Panel_cidades);
    BTN_CANCELAR3 = new QPushButton(QStringLiteral("&CANCELAR"), Panel_cidades);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Código"), Panel_cidades), 0, 0);
    grid->addWidget(DBEdit5, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("CIDADE"), Panel_cidades), 0, 1);
    grid->addWidget(DBEdit6, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("UF"), Panel_cidades), 0, 2);
    grid->addWidget(CMB_UF, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("PARA USO NO CADASTRADO DE:"), Panel_cidades), 2, 0, 1, 3);
    grid->addWidget(CMB_USO, 3, 0, 1, 3);
    layOutPanel(Panel_cidades, grid, nullptr,
                {DBNavigator3, nullptr, BTN_NOVO3, BTN_SALVAR3, BTN_EXCLUIR3, BTN_CANCELAR3});
    // As on the card panel, Enter on the last field leads to the save button.
    keys().enterGoesTo(CMB_USO, BTN_SALVAR3);
}

void TFORM_CART_BANCO::abrir()
{
    // Each case appends to the current caption, so a second call on the same window would add the
    // suffix twice. The panels are swapped relative to the constructor's starting state, with
    // banks visible.
    switch (cadastro_) {
    case Cadastro::Bancos:
        setCaption(caption() + QStringLiteral(" - Cadastro de Bancos"));
        break;
    case Cadastro::Cartoes:
        setCaption(caption() + QStringLiteral(" - Cadastro de Cartões"));
        Panel_banco->hide();
        Panel_cartao->show();
        break;
    case Cadastro::Cidades:
        setCaption(caption() + QStringLiteral(" - Cadastro de Cidades"));
        Panel_banco->hide();
        Panel_cidades->show();
        break;
    }
    // dataSet() is the dataset given to setRegister, so the other two stay closed.
    dataSet().open();
}

void TFORM_CART_BANCO::fillNewRow()
{
    // Sets no default values; it only puts the cursor in the name field, the first one that can be
    // edited beside the disabled code.
    switch (cadastro_) {
    case Cadastro::Bancos:
        DBEdit2->setFocus();
        break;
    case Cadastro::Cartoes:
        DBEdit4->setFocus();
        break;
    case Cadastro::Cidades:
        DBEdit6->setFocus();
        break;
    }
}

bool TFORM_CART_BANCO::refuseSave()
{
    // Shows the message and returns true, so a check can report and refuse in one return
    // statement.
    const auto refuse = [](const char* text) {
        ui::message(QString::fromUtf8(text), shell::identity::caption, ui::Icon::Error);
        return true;
    };
    // The checks stop at the first missing value, so the user sees one message at a time. Spaces
    // alone count as missing, while "0" is accepted as a fee. Banks have no check here and go
    // straight to the final false.
    if (cadastro_ == Cadastro::Cartoes) {
        if (DBE_DESC_NO_VENC->text().trimmed().isEmpty())
            return refuse("Favor informar o Valor do Desconto no Vencimento!");
        if (DBE_DESC_NO_PARC->text().trimmed().isEmpty())
            return refuse("Favor informar o Valor do Desconto no Parcelado!");
        if (DBE_DESC_NO_DEB->text().trimmed().isEmpty())
            return refuse("Favor informar o Valor do Déb. Automático!");
    } else if (cadastro_ == Cadastro::Cidades) {
        // A city needs both its use and its state; the use is asked for first, so with both blank
        // only that message appears.
        if (CMB_USO->currentText().isEmpty())
            return refuse("Favor informe para uso em qual Cadastro destina-se a Cidade Informada!");
        if (CMB_UF->currentText().isEmpty())
            return refuse("Favor informe qual o Estado!");
    }
    return false;
}

// Re-reads the rows after a change, optionally ending on the last one. A failed refresh is not
// reported, because the save or delete before it has already been done and an error here would
// suggest otherwise.
void TFORM_CART_BANCO::refreshAndStay(bool toLast)
{
    try {
        dataSet().refresh();
    } catch (const std::exception&) {
        // The rows stay as they were shown.
    }
    // Runs even when the refresh failed. After an insert this relies on the ORDER BY on the key in
    // the dataset's statement: change that order and the window may stop on a different row.
    if (toLast)
        dataSet().last();
}

void TFORM_CART_BANCO::afterSave(bool wasNew)
{
    // An edited row keeps its place, so only an insert re-reads the rows and moves to the end. The
    // success message appears in both cases.
    if (wasNew)
        refreshAndStay(true);
    ui::showMessage(QStringLiteral("Dados Gravados com Sucesso!"));
}

bool TFORM_CART_BANCO::refuseDelete()
{
    // The && skips the usage query for banks and cities, for which the answer is simply false. For
    // a card, its key is checked against the connection and a refusal stops the delete.
    return cadastro_ == Cadastro::Cartoes && registers::usage::refused([this] {
               return registers::usage::cardRefusal(DM->CONEX, field("AUTCOD_CART").asInt64());
           });
}

QString TFORM_CART_BANCO::deleteQuestion() const
{
    switch (cadastro_) {
    case Cadastro::Bancos:
        return QStringLiteral("Deseja realmente excluir esse banco?");
    case Cadastro::Cartoes:
        return QStringLiteral("Deseja realmente excluir esse cartão?");
    case Cadastro::Cidades:
        // The city's name comes from the current row, so this question depends on the dataset
        // still standing on the row to be deleted.
        return QStringLiteral("Deseja realmente excluir a cidade ") + field("CIDADE").asString() + QStringLiteral("?");
    }
    return {};
}

void TFORM_CART_BANCO::afterDelete()
{
    // Passes false so the rows are re-read without jumping to the last one, as an insert would.
    refreshAndStay(false);
}

QString TFORM_CART_BANCO::logText(Change change) const
{
    // Only the deletion of a card yields a text; every other register or kind of change returns an
    // empty one.
    if (cadastro_ != Cadastro::Cartoes || change != Change::Delete)
        return {};
    return QStringLiteral("EFETUARAM A EXCLUSÃO DO CARTÃO: ") + field("NOME_CART").asString();
}

void TFORM_CART_BANCO::formClose()
{
    shell::RegisterWindow::formClose();
    // Banks and cities do not touch the company's card list. The DM test guards the dereference
    // below for a window that closes when the data module no longer exists.
    if (cadastro_ != Cadastro::Cartoes || !DM)
        return;
    // The sale closing offers the table's cards: a deleted card must not stay
    // in an entry beyond the new count.
    shell::CompanyData& company = shell::company();
    // A copy, not a reference, because the entries are cleared on the next line and may have to be
    // put back.
    const auto before = company.cartoes;
    company.cartoes.fill({});
    try {
        company.loadCards(*DM);
    } catch (const std::exception&) {
        // If reading the cards fails, the earlier entries return, so the sale closing is not left
        // with an emptied list.
        company.cartoes = before;
    }
}
