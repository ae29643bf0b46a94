/*
 * Edits the TECNICOS table in a panel: one client dataset holds the rows, a data source ties the
 * edits and the navigator to it, and the buttons drive it. The panel is either browsing or
 * editing, and ativa_btn2 shows which by enabling one set of buttons and disabling the other. The
 * constructor leaves the list closed; abrir opens it, and a new record does so by itself. Changes
 * gather in the dataset until Save applies them in a transaction or Cancel drops them.
 */
#include "registers/customers/panel_executor.h"

#include "data/unt_mod.h"
#include "platform/db/apply_in_transaction.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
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
#include "platform/ui/key_preview.h"
#include "platform/ui/labelled.h"
#include "registers/customers/supplier_fields.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPanel_executor::TPanel_executor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_executor"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    // The dataset comes first because the data source, and through it each bound edit below, is
    // built on it.
    CDS_EXEC = std::make_unique<db::ClientDataSet>();
    CDS_EXEC->setConnection(&DM->CONEX);
    CDS_EXEC->setCommandText(QStringLiteral("select * from TECNICOS ORDER BY NOME_TEC"));
    // The select is for reading; changes are written back to this table, with the row found by the
    // key named next.
    CDS_EXEC->setUpdateTable(QStringLiteral("TECNICOS"));
    CDS_EXEC->setKeyFields(QStringLiteral("AUTOCOD_TEC"));
    DS_EXEC = new ui::DataSource(CDS_EXEC.get(), this);

    const ui::Binder in(this, DS_EXEC);
    DB_CODIGO_TEC = in.edit("AUTOCOD_TEC", {.maxWidth = 80});
    // The code is the key of the row, so it is shown but can be neither typed nor reached with
    // Tab.
    DB_CODIGO_TEC->setReadOnly(true);
    DB_CODIGO_TEC->setFocusPolicy(Qt::NoFocus);
    DB_CODIGO_TEC->setDisplayFormat(QStringLiteral("#000"));
    DB_NOME_TEC = in.edit("NOME_TEC", {.upperCase = true});
    DB_NASC_TEC = in.make<ui::DBDateEdit>("DT_NASC_TEC");
    DB_END_TEC = in.edit("END_TEC");
    DB_BAI_TEC = in.edit("BAI_TEC");
    DB_CID_TEC = in.edit("CID_TEC");
    DB_UF_TEC = in.combo("UF_TEC", suppliers::ufList());
    DB_CEP_TEC = in.edit("CEP_TEC", {.maxWidth = 110});
    DB_ESTCIVIL_TEC = in.combo("ESTCIVIL_TEC",
                               {QStringLiteral("Casado"), QStringLiteral("Solteiro"), QStringLiteral("Divorciado"),
                                QStringLiteral("Viúvo"), QStringLiteral("Outros")});
    DB_CPF_TEC = in.edit("CPF_TEC", {.maxWidth = 170});
    DB_RG_TEC = in.edit("RG_TEC");
    DB_DOCOUTRO_TEC = in.edit("DOCOUTRO_TEC");
    DB_FONE1_TEC = in.edit("FONE1_TEC");
    DB_FONE2_TEC = in.edit("FONE2_TEC");
    DB_FUNCAO_TEC = in.edit("FUNCAO_TEC");
    DB_COMISSAO_TEC = in.edit("COMISSAO_TEC", {.maxWidth = 80});
    ui::installNumericKeyFilter(DB_COMISSAO_TEC);
    DB_OBS_TEC = in.make<ui::DBMemo>("OBS_TEC");
    DB_OBS_TEC->setMaximumHeight(60);

    DBNavigator2 = new ui::DBNavigator(DS_EXEC, this);
    BTN_NOVO_TEC = new QPushButton(QStringLiteral("&NOVO"), this);
    BTN_SALVAR_TEC = new QPushButton(QStringLiteral("&SALVAR"), this);
    BTN_CANCELAR_TEC = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_EXCLUIR_TEC = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_AJUDA_TEC = new QPushButton(QStringLiteral("&Ajuda"), this);
    QHBoxLayout* buttons = ui::buttonRow(
        {BTN_NOVO_TEC, BTN_SALVAR_TEC, BTN_CANCELAR_TEC, BTN_EXCLUIR_TEC, BTN_AJUDA_TEC, DBNavigator2, nullptr});

    // Six columns in label and edit pairs. The last argument is the number of columns the edit
    // covers: the name starts at column 2 with 3, so its edit fills columns 3 to 5.
    auto* grid = new QGridLayout;
    ui::addLabelled(grid, 0, 0, QStringLiteral("CODIGO"), DB_CODIGO_TEC);
    ui::addLabelled(grid, 0, 2, QStringLiteral("NOME"), DB_NOME_TEC, 3);
    ui::addLabelled(grid, 1, 0, QStringLiteral("DATA NASC."), DB_NASC_TEC);
    ui::addLabelled(grid, 1, 2, QStringLiteral("ESTADO CIVIL"), DB_ESTCIVIL_TEC);
    ui::addLabelled(grid, 1, 4, QStringLiteral("CARGO/FUNÇÃO"), DB_FUNCAO_TEC);
    ui::addLabelled(grid, 2, 0, QStringLiteral("ENDEREÇO"), DB_END_TEC, 3);
    ui::addLabelled(grid, 2, 4, QStringLiteral("BAIRRO"), DB_BAI_TEC);
    ui::addLabelled(grid, 3, 0, QStringLiteral("CIDADE"), DB_CID_TEC);
    ui::addLabelled(grid, 3, 2, QStringLiteral("UF"), DB_UF_TEC);
    ui::addLabelled(grid, 3, 4, QStringLiteral("CEP"), DB_CEP_TEC);
    ui::addLabelled(grid, 4, 0, QStringLiteral("CPF"), DB_CPF_TEC);
    ui::addLabelled(grid, 4, 2, QStringLiteral("RG"), DB_RG_TEC);
    ui::addLabelled(grid, 4, 4, QStringLiteral("DOC. OUTROS..."), DB_DOCOUTRO_TEC);
    ui::addLabelled(grid, 5, 0, QStringLiteral("FONE 1"), DB_FONE1_TEC);
    ui::addLabelled(grid, 5, 2, QStringLiteral("FONE 2"), DB_FONE2_TEC);
    ui::addLabelled(grid, 6, 0, QStringLiteral("OBSERVAÇÃO:"), DB_OBS_TEC, 5);
    auto* commission = new QHBoxLayout;
    commission->addWidget(new QLabel(QStringLiteral("COMISSAO"), this));
    commission->addWidget(DB_COMISSAO_TEC);
    commission->addWidget(new QLabel(QStringLiteral("%"), this));
    commission->addWidget(new QLabel(QStringLiteral("( Comissão a pagar pela execução dos serviços )"), this));
    commission->addStretch();
    grid->addLayout(commission, 7, 0, 1, 6);
    // Columns 1, 3 and 5 hold the edits and share the spare width; the labels keep their natural
    // size.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);

    auto* title = new QLabel(QStringLiteral("TÉCNICOS EXECUTORES DE SERVIÇOS"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addStretch();

    connect(BTN_NOVO_TEC, &QPushButton::clicked, this, [this] { BTN_NOVO_TECClick(); });
    connect(BTN_SALVAR_TEC, &QPushButton::clicked, this, [this] { BTN_SALVAR_TECClick(); });
    connect(BTN_CANCELAR_TEC, &QPushButton::clicked, this, [this] { BTN_CANCELAR_TECClick(); });
    connect(BTN_EXCLUIR_TEC, &QPushButton::clicked, this, [this] { BTN_EXCLUIR_TECClick(); });
    ui::onEnter(DB_CPF_TEC, [this] { DB_CPF_TECEnter(); });
    ui::onExit(DB_CPF_TEC, [this] { DB_CPF_TECExit(); });
    // Typing into a bound edit can start an edit without any button, so the dataset's own event
    // switches the buttons. The subscription is declared after CDS_EXEC in the class and is
    // therefore destroyed before it.
    subscriptions_.push_back(
        db::subscribe(*CDS_EXEC, db::DataSetEvent::AfterEdit, [this](db::ClientDataSet&) { ativa_btn2(1, 0); }));
    // New is enabled although the list is still closed, because its handler opens the list first.
    ativa_btn2(0, 1);
}

// Defined here, where ClientDataSet is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TPanel_executor::~TPanel_executor() = default;

void TPanel_executor::installKeys(ui::KeyPreview& keys)
{
    // The commission stands in the last row of the form, so Enter there leads on to Save.
    keys.enterGoesTo(DB_COMISSAO_TEC, BTN_SALVAR_TEC);
}

// Only the value 1 enables a set. The calls here pass opposite values, (1, 0) for editing and (0,
// 1) for browsing, so that Save and Cancel are never offered together with New, Delete and the
// navigator.
void TPanel_executor::ativa_btn2(int edit, int browse)
{
    BTN_NOVO_TEC->setEnabled(browse == 1);
    BTN_EXCLUIR_TEC->setEnabled(browse == 1);
    DBNavigator2->setEnabled(browse == 1);
    BTN_SALVAR_TEC->setEnabled(edit == 1);
    BTN_CANCELAR_TEC->setEnabled(edit == 1);
}

bool TPanel_executor::isEditing() const
{
    // Covers only a row open for change. Changes already posted but not yet applied do not count,
    // which is why Cancel also calls cancelUpdates.
    const db::DataSetState state = CDS_EXEC->state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

void TPanel_executor::abrir()
{
    // An open list is not read again; only the buttons return to browsing.
    if (!CDS_EXEC->isActive())
        CDS_EXEC->open();
    ativa_btn2(0, 1);
}

void TPanel_executor::BTN_NOVO_TECClick()
{
    // Must come before the append, which needs an open dataset, and before ativa_btn2(1, 0), since
    // abrir sets the buttons to browsing.
    abrir();
    CDS_EXEC->append();
    // Today is only a starting value for the birth date, to be typed over.
    CDS_EXEC->fieldByName(QStringLiteral("DT_NASC_TEC"))->setAsDate(QDate::currentDate());
    ativa_btn2(1, 0);
    DB_NOME_TEC->setFocus();
}

// Returns true only once the changes are applied, so a caller can tell whether the record was
// saved; the button's own connection ignores the result.
bool TPanel_executor::BTN_SALVAR_TECClick()
{
    try {
        db::applyInTransaction(*CDS_EXEC);
    } catch (const std::exception&) {
        // The change stays pending and editable: Save again or Cancel.
        ui::showMessage(QStringLiteral("Falha ao gravar!"));
        ativa_btn2(1, 0);
        return false;
    }
    ui::showMessage(QStringLiteral("Dados gravados com sucesso!"));
    ativa_btn2(0, 1);
    return true;
}

void TPanel_executor::BTN_CANCELAR_TECClick()
{
    // First the open row is given up, then the changes held back from the database are dropped,
    // such as those left by a failed save. On a closed list only the buttons change.
    if (isEditing())
        CDS_EXEC->cancel();
    if (CDS_EXEC->isActive())
        CDS_EXEC->cancelUpdates();
    ativa_btn2(0, 1);
}

void TPanel_executor::BTN_EXCLUIR_TECClick()
{
    // The method is public and can run without the button, so it checks for itself that there is a
    // row and that none is being edited.
    if (!CDS_EXEC->isActive() || CDS_EXEC->isEmpty() || isEditing())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir esse Executor?"), shell::identity::caption)) {
        ui::showMessage(QStringLiteral("Tentativa cancelada!"));
        return;
    }
    try {
        // On failure the error is shown and the success message skipped. The buttons need no
        // change, as deleting starts and ends in browsing.
        db::deleteInTransaction(*CDS_EXEC);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    ui::showMessage(QStringLiteral("Executor Excluso com Sucesso!"));
}

void TPanel_executor::DB_CPF_TECEnter()
{
    // The mask is lifted while typing, so that one set for an earlier number does not limit the
    // new one.
    DB_CPF_TEC->setEditMask(QString());
}

void TPanel_executor::DB_CPF_TECExit()
{
    // The mask returns only for a number that passed the check; otherwise the edit stays without
    // one, as the enter handler left it.
    if (const std::optional<QString> mask = suppliers::conferirDocumento(DB_CPF_TEC->text(), DB_CPF_TEC))
        DB_CPF_TEC->setEditMask(*mask);
}
