/*
 * Edits the component list of one kit, a product made up of others, and the flag in PRODUTOS that
 * marks it as such. The panel loads the saved components into a dataset; ED_CODPRODExit looks up a
 * typed or picked code, and BTN_INCLUIRClick checks it and adds a row in memory. The panel writes
 * to the database only in BTN_CONFIRMARClick, which sends the rows and the flag in one
 * transaction, so cancelling drops its changes. The composicao functions work on the tables
 * directly, without the panel: they delete one component or the whole list and clear the flag once
 * no component is left.
 */
#include "registers/products/unt_painel_composi.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kList = QStringLiteral(
    "SELECT C.AUTCOD_COMP,C.CODPROD_COMP,C.COD_PROD_INC, P.NOME_PROD, C.QT_COMP, C.PC_VENDACOMP from PRODUTOS P, "
    "COMPOSI C WHERE C.COD_PROD_INC=P.COD_PROD AND C.CODPROD_COMP=:KIT");
const QString kFlag = QStringLiteral("UPDATE PRODUTOS SET USA_COMPOSI_PROD=:USA_COMPOS WHERE COD_PROD=:KIT");

// Opens no transaction of its own; excluirTodos and BTN_CONFIRMARClick call it inside theirs.
// ED_CODPRODExit reads S as the mark of a product that has components.
void setFlag(db::Connection& connection, qint64 kit, const QString& value)
{
    db::SqlQuery flag(connection, kFlag);
    if (value.isEmpty())
        flag.setString(QStringLiteral("USA_COMPOS"), QString());
    else
        flag.setString(QStringLiteral("USA_COMPOS"), value);
    flag.setInt(QStringLiteral("KIT"), kit);
    flag.execute();
}

} // namespace

namespace composicao {

// Reports failure by returning false. Rows and flag go in one transaction: with the rows gone but
// the flag still S, BTN_INCLUIRClick would go on refusing the product as a component.
bool excluirTodos(db::Connection& connection, qint64 kit)
{
    try {
        db::Transaction transaction(connection);
        try {
            db::SqlQuery remove(connection, QStringLiteral("DELETE FROM COMPOSI WHERE CODPROD_COMP=:KIT"));
            remove.setInt(QStringLiteral("KIT"), kit);
            remove.execute();
            setFlag(connection, kit, QString());
        } catch (const std::exception&) {
            transaction.rollback();
            return false;
        }
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Unlike excluirTodos, this lets errors through to the caller and starts no transaction, so a
// caller that needs the delete and the flag to stand or fall together has to hold one.
void excluirUm(db::Connection& connection, qint64 kit, qint64 autcod)
{
    // The kit is part of the condition, so a key that belongs to another kit deletes nothing.
    db::SqlQuery remove(connection, QStringLiteral("DELETE FROM COMPOSI WHERE AUTCOD_COMP=:K AND CODPROD_COMP=:KIT"));
    remove.setInt(QStringLiteral("K"), autcod);
    remove.setInt(QStringLiteral("KIT"), kit);
    remove.execute();
    db::SqlQuery left(connection, QStringLiteral("SELECT COUNT(*) FROM COMPOSI WHERE CODPROD_COMP=:KIT"));
    left.setInt(QStringLiteral("KIT"), kit);
    left.open();
    // With two components, the first removal leaves a count of 1 and the flag stays; the second
    // leaves 0 and clears it.
    if (left.field(0).toVariant().toLongLong() == 0)
        setFlag(connection, kit, QString());
}

} // namespace composicao

TPanel_composi::TPanel_composi(qint64 kit, double custoFinal, QWidget* parent)
    : ui::Form(parent), kit_(kit), custoFinal_(custoFinal)
{
    setObjectName(QStringLiteral("PANEL_COMPOSI"));
    setCaption(QStringLiteral("QUIRANOVA - COMPOSIÇÃO DE PRODUTO"));
    CDS_COMPOSICAO = std::make_unique<db::ClientDataSet>();
    CDS_COMPOSICAO->setConnection(&DM->CONEX);
    CDS_COMPOSICAO->setCommandText(kList);
    // BTN_CONFIRMARClick sums and writes by rowCount, so the full list has to be loaded, not just
    // a first packet.
    CDS_COMPOSICAO->setPacketRecords(-1);
    CDS_COMPOSICAO->setParam(QStringLiteral("KIT"), kit);
    CDS_COMPOSICAO->open();
    // Rows added by BTN_INCLUIRClick have no key yet; a required AUTCOD_COMP would stand in the
    // way of their post.
    CDS_COMPOSICAO->fieldByName(QStringLiteral("AUTCOD_COMP"))->setRequired(false);
    CDS_COMPOSICAO->fieldByName(QStringLiteral("COD_PROD_INC"))->setDisplayFormat(QStringLiteral("#00000"));

    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("CÓDIGO"), this), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO"), this), 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("QT"), this), 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("PREÇO"), this), 0, 4);
    ED_CODPROD = new QLineEdit(this);
    ED_DESCRICAO = new QLineEdit(this);
    ED_DESCRICAO->setReadOnly(true);
    ED_QUANT = new QLineEdit(this);
    ED_PRECO = new QLineEdit(this);
    ui::installNumericKeyFilter(ED_CODPROD);
    ui::installNumericKeyFilter(ED_QUANT);
    ui::installNumericKeyFilter(ED_PRECO);
    IMG_PESQPROD = new QPushButton(QStringLiteral("..."), this);
    IMG_PESQPROD->setAutoDefault(false);
    IMG_PESQPROD->setEnabled(shell::hasOpener(QStringLiteral("Form_consprod")));
    entry->addWidget(ED_CODPROD, 1, 0);
    entry->addWidget(IMG_PESQPROD, 1, 1);
    entry->addWidget(ED_DESCRICAO, 1, 2);
    entry->addWidget(ED_QUANT, 1, 3);
    entry->addWidget(ED_PRECO, 1, 4);
    BTN_INCLUIR = new QPushButton(QStringLiteral("INCLUIR"), this);
    entry->addWidget(BTN_INCLUIR, 1, 5);
    layout->addLayout(entry);
    layout->addWidget(new QLabel(QStringLiteral("PRODUTOS A COMPOR:"), this));
    DS_COMPOSICAO = new ui::DataSource(CDS_COMPOSICAO.get(), this);
    DBGrid_composicao = new ui::DBGrid(this);
    DBGrid_composicao->setDataSource(DS_COMPOSICAO);
    DBGrid_composicao->setInlineEditing(true);
    // Only quantity and price are corrected in the grid.
    DBGrid_composicao->setColumns(
        {{QStringLiteral("COD_PROD_INC"), QStringLiteral("CÓDIGO"), {}, 70, {}, true, true},
         {QStringLiteral("NOME_PROD"), QStringLiteral("NOME DO PRODUTO"), {}, 320, {}, true, true},
         {QStringLiteral("QT_COMP"), QStringLiteral("QUANT"), {}, 70},
         {QStringLiteral("PC_VENDACOMP"), QStringLiteral("PREÇO"), QStringLiteral("#,##0.00"), 90}});
    layout->addWidget(DBGrid_composicao, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BTN_CONFIRMAR = new QPushButton(QStringLiteral("&CONFIRMAR"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("CANCELAR"), this);
    buttons->addWidget(BTN_CONFIRMAR);
    buttons->addWidget(BTN_CANCELAR);
    layout->addLayout(buttons);

    ui::onExit(ED_CODPROD, [this] {
        // Leaving the field empty is no error; without this test ED_CODPRODExit would warn that
        // the product does not exist.
        if (!ED_CODPROD->text().trimmed().isEmpty())
            ED_CODPRODExit();
    });
    connect(IMG_PESQPROD, &QPushButton::clicked, this, [this] { IMG_PESQPRODClick(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_CONFIRMAR, &QPushButton::clicked, this, [this] {
        // The panel closes only on a successful save; after a failure or a declined question the
        // rows stay for another try.
        if (BTN_CONFIRMARClick())
            accept();
    });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { reject(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { reject(); });
    keys().map(Qt::Key_Escape, [this] { reject(); });
    // Receives the product chosen in the window that IMG_PESQPRODClick opens, matched by the same
    // tag. The lookup is called directly because setting the text does not move the focus out of
    // the field.
    pick_ = shell::pick::subscribe(shell::pick::Tag{composicao::kTag, {}}, [this](const shell::pick::PickedRow& row) {
        ED_CODPROD->setText(row.value(QStringLiteral("COD_PROD")));
        ED_CODPRODExit();
        ED_QUANT->setFocus();
    });
    ED_CODPROD->setFocus();
    resize(760, 420);
}

TPanel_composi::~TPanel_composi() = default;

// Fills in name and price for the code and notes in lastIsKit_ whether that product is itself a
// kit. BTN_INCLUIRClick relies on that note, so this has to run for a new code first. Only a found
// product returns early; a code that is not a number or has no row goes on to the warning.
void TPanel_composi::ED_CODPRODExit()
{
    // Reset first, so that a code that is not found does not inherit the answer for the previous
    // one.
    lastIsKit_ = false;
    bool isNumber = false;
    const qlonglong code = ED_CODPROD->text().trimmed().toLongLong(&isNumber);
    try {
        if (isNumber) {
            db::SqlQuery q(
                DM->CONEX,
                QStringLiteral("SELECT USA_COMPOSI_PROD, NOME_PROD, PV_PRAZO_PROD FROM PRODUTOS WHERE COD_PROD=:COD"));
            q.setInt(QStringLiteral("COD"), code);
            q.open();
            if (!q.eof()) {
                lastIsKit_ = q.field(0).toVariant().toString().trimmed() == QStringLiteral("S");
                ED_DESCRICAO->setText(q.field(1).toVariant().toString());
                ED_PRECO->setText(base::formatFloat(QStringLiteral("0.00"), q.field(2).toVariant().toDouble()));
                return;
            }
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    shell::showWarning(QStringLiteral("Código de Produto não existe!"));
    ED_CODPROD->clear();
    ED_DESCRICAO->clear();
    ED_PRECO->setText(QStringLiteral("0"));
}

void TPanel_composi::IMG_PESQPRODClick()
{
    shell::session().pesq_tabela = composicao::kTag;
    try {
        shell::openWindow(QStringLiteral("Form_consprod"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Adds the typed product as a row in memory. The checks that need only the panel's own state come
// before the one that queries, and a refusal leaves the typed fields as they are.
void TPanel_composi::BTN_INCLUIRClick()
{
    if (ED_QUANT->text().trimmed().isEmpty()) {
        shell::showWarning(QStringLiteral("Favor informe a quantidade!"));
        ED_QUANT->setFocus();
        return;
    }
    if (ED_CODPROD->text().trimmed().isEmpty()) {
        shell::showWarning(QStringLiteral("Favor informe o Código do Produto!"));
        ED_CODPROD->setFocus();
        return;
    }
    // One half of the rule against nesting: the component must not be a kit. The query further
    // down covers the other half.
    if (lastIsKit_) {
        ui::message(QStringLiteral("Esse produto não pode compor outro,já que o mesmo possue outros produtos que o "
                                   "compõem!"),
                    shell::identity::caption, ui::Icon::Error);
        ED_CODPROD->setFocus();
        return;
    }
    const qlonglong code = ED_CODPROD->text().trimmed().toLongLong();
    if (code == kit_) {
        shell::showWarning(
            QStringLiteral("Você está informando um produto igual ao que está sendo Composto, isso não é "
                           "permitido!"));
        ED_CODPROD->setFocus();
        return;
    }
    // Kits are not nested: a product another kit is made of takes no components.
    try {
        // One row is enough to refuse. If kit 5 is saved with product 10 in it, the panel for
        // product 10 finds kit 5 here and adds nothing.
        db::SqlQuery outer(DM->CONEX,
                           QStringLiteral("SELECT FIRST 1 CODPROD_COMP FROM COMPOSI WHERE COD_PROD_INC=:KIT"));
        outer.setInt(QStringLiteral("KIT"), kit_);
        outer.open();
        if (!outer.eof()) {
            shell::showWarning(
                QStringLiteral("Esse produto já compõe outro e por isso não pode ser composto por outros!"));
            ED_CODPROD->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    db::ClientDataSet& rows = *CDS_COMPOSICAO;
    try {
        rows.append();
        rows.fieldByName(QStringLiteral("CODPROD_COMP"))->setAsInteger(kit_);
        rows.fieldByName(QStringLiteral("COD_PROD_INC"))->setAsInteger(code);
        rows.fieldByName(QStringLiteral("QT_COMP"))->setAsFloat(base::parseAmount(ED_QUANT->text()));
        rows.fieldByName(QStringLiteral("NOME_PROD"))->setAsString(ED_DESCRICAO->text());
        rows.fieldByName(QStringLiteral("PC_VENDACOMP"))->setAsFloat(base::parseAmount(ED_PRECO->text()));
        rows.post();
    } catch (const std::exception& e) {
        // A row that could not be posted is taken off the list again, while the typed fields stay
        // for another try.
        if (rows.state() != db::DataSetState::Browse)
            rows.cancel();
        shell::showError(e);
        return;
    }
    for (QLineEdit* e : {ED_CODPROD, ED_DESCRICAO, ED_QUANT, ED_PRECO})
        e->clear();
    // Clearing the fields does not run the lookup, so its last answer is dropped by hand.
    lastIsKit_ = false;
    ED_CODPROD->setFocus();
}

bool TPanel_composi::BTN_CONFIRMARClick()
{
    db::ClientDataSet& rows = *CDS_COMPOSICAO;
    // A cell still being edited in the grid is settled first, since the loops below read the
    // stored rows.
    try {
        rows.checkBrowseMode();
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    const int key = rows.fieldByName(QStringLiteral("AUTCOD_COMP"))->index();
    const int inc = rows.fieldByName(QStringLiteral("COD_PROD_INC"))->index();
    const int qt = rows.fieldByName(QStringLiteral("QT_COMP"))->index();
    const int pc = rows.fieldByName(QStringLiteral("PC_VENDACOMP"))->index();
    // Fixed point, four places, as the kit's final cost.
    qint64 sum = 0;
    // Each row adds quantity times price in ten-thousandths: 2 at 3.50 and 1 at 5.25 give 70000 +
    // 52500 = 122500, which matches a cost of 12.25. Whole numbers compare exactly, where sums of
    // doubles may not.
    for (int row = 0; row < rows.rowCount(); ++row)
        sum += std::llround(rows.valueAt(row, qt).toDouble() * rows.valueAt(row, pc).toDouble() * 10000.0);
    // A difference does not forbid saving: the user may go on, and declining stops here, before
    // anything is written.
    if (sum != std::llround(custoFinal_ * 10000.0)
        && !ui::confirm(QStringLiteral("O Soma da quantidade de produtos x Preços informados, não equivalente ao "
                                       "preço de 1 unidade do produto que está compondo, deseja continuar?"),
                        shell::identity::caption))
        return false;

    bool failed = false;
    try {
        db::Transaction transaction(DM->CONEX);
        try {
            // Every row is sent, changed or not. Loaded rows carry their AUTCOD_COMP, rows added
            // in the panel go without one, and the kit comes from kit_, not from the row.
            for (int row = 0; row < rows.rowCount(); ++row) {
                db::StoredProc writer(DM->CONEX, QStringLiteral("COMPOSI_INS"));
                writer.setParam(QStringLiteral("AUTCOD_COMP"), rows.valueAt(row, key));
                writer.setParam(QStringLiteral("CODPROD_COMP"), kit_);
                writer.setParam(QStringLiteral("COD_PROD_INC"), rows.valueAt(row, inc));
                writer.setParam(QStringLiteral("QT_COMP"), rows.valueAt(row, qt));
                writer.setParam(QStringLiteral("PC_VENDACOMP"), rows.valueAt(row, pc));
                writer.execute();
            }
            // Set in the same transaction as the rows, so one failed row also leaves the flag as
            // it was.
            setFlag(DM->CONEX, kit_, QStringLiteral("S"));
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed)
            transaction.rollback();
        else
            transaction.commit();
    } catch (const std::exception&) {
        // A failed commit ends here too, so success is told only after the commit went through.
        failed = true;
    }
    if (failed) {
        shell::showWarning(QStringLiteral("Processo Cancelado!"));
        return false;
    }
    shell::tell(QStringLiteral("Composição Gravada com Sucesso!"));
    return true;
}
