/*
 * Builds and runs a panel with two searchable lists: the card sales of a month, shown from the
 * shared CDS_CARTAO, and the card instalments to be received in a month, shown from a list of the
 * panel's own whose amounts are calculated row by row. A floating form adds a sale by hand. DM has
 * to exist before the panel is constructed, because the sales grid binds to its dataset; the
 * constructor runs no search, so preparar has to be called to fill the card lists and load both
 * grids. Saving and deleting act on the database through DM->CONEX and then repeat the sales
 * search, while the receivables list waits for its own search.
 */
#include "finance/card_panel.h"

#include "data/unt_mod.h"
#include "finance/card_receipts.h"
#include "finance/cheque_card_sql.h"
#include "finance/cheque_store.h"
#include "finance/finance_window.h"
#include "finance/grid_columns.h"
#include "finance/payable_rules.h"
#include "finance/unt_rel_rec_cartao.h"
#include "finance/unt_rel_vendacartao.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/elements.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/labelled.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/grid_export.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace finance {

namespace {

// First entry of both filter lists. The code recognises it by its position, not by this text.
const QString kTodos = QStringLiteral("TODOS");
// Shared by the definition of the sum and the code that reads it, so the two names cannot drift
// apart.
const QString kTotalLiquido = QStringLiteral("TOTAL_LIQUIDO");

QSpinBox* yearBox(QWidget* parent)
{
    // The arrows add and take away one year.
    auto* year = new QSpinBox(parent);
    // The range has to come before the value: a new spin box stops at 99, and the current year
    // would be cut down to that.
    year->setRange(1990, 2999);
    year->setValue(QDate::currentDate().year());
    return year;
}

QComboBox* monthBox(QWidget* parent)
{
    auto* month = new QComboBox(parent);
    month->addItems(monthNames());
    // QDate counts months from 1 and the list from 0, so March, month 3, selects index 2. The
    // searches add the 1 back, which requires monthNames to be in calendar order.
    month->setCurrentIndex(QDate::currentDate().month() - 1);
    return month;
}

} // namespace

CardPanel::CardPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PANEL_CARTAO"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildSales(), 1);
    root->addWidget(buildReceivables(), 1);
    // This form is not added to the layout; it floats over the lists, and BTN_INCLUIRClick places
    // it.
    buildInclusion();
}

CardPanel::~CardPanel() = default;

QWidget* CardPanel::buildSales()
{
    auto* box = new QGroupBox(QStringLiteral("VENDAS A CARTÃO"), this);
    SPIN_ANOVENDAS = yearBox(box);
    CMB_MESVENDAS = monthBox(box);
    CMB_CARTAOVENDAS = new QComboBox(box);
    CMB_CARTAOVENDAS->setMinimumContentsLength(14);
    BTN_PESQVENDAS = new QPushButton(QStringLiteral("Pesquisar"), box);
    BTN_INCLUIR = new QPushButton(QStringLiteral("INCLUIR"), box);
    BTN_IMPRIMEVENDAS = new QPushButton(QStringLiteral("Imprimir"), box);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ano:"), box));
    search->addWidget(SPIN_ANOVENDAS);
    search->addWidget(new QLabel(QStringLiteral("Mês:"), box));
    search->addWidget(CMB_MESVENDAS);
    search->addWidget(new QLabel(QStringLiteral("Cartão:"), box));
    search->addWidget(CMB_CARTAOVENDAS, 1);
    search->addWidget(BTN_PESQVENDAS);
    search->addWidget(BTN_INCLUIR);
    search->addWidget(BTN_IMPRIMEVENDAS);

    // The dataset belongs to the data module, so whatever else reopens or filters CDS_CARTAO also
    // changes what this grid shows.
    DS_CARTAO = new ui::DataSource(DM->CDS_CARTAO.get(), this);
    DBGrid_vendas = new ui::DBGrid(box);
    DBGrid_vendas->setDataSource(DS_CARTAO);
    DBGrid_vendas->setRowSelect(true);
    DBGrid_vendas->setColumns({gridColumn("NOMECAR_CCART", "NOME DO CARTÃO", 190), gridColumn("TIPO_CCART", "TIPO", 45),
                               gridColumn("EMISSAO_CCART", "EMITIU EM", 90),
                               gridColumn("VALOR_CCART", "VALOR TOTAL", 100, "#,##0.00"),
                               gridColumn("N_PARC_CCART", "Nº PARC", 60), gridColumn("PED_VEND_CCART", "PEDIDO", 70)});
    LBL_TOTALVENDAS = boldLabel(base::reais(0), box);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(search);
    layout->addWidget(DBGrid_vendas, 1);
    layout->addLayout(totalRow(QStringLiteral("TOTAL..:"), LBL_TOTALVENDAS, box));

    // The menu hangs on the grid, and its delete actions check for themselves that there are rows,
    // since it also opens over an empty list.
    PopupVendas = new QMenu(this);
    PopupVendas->addAction(QStringLiteral("Excluir esse registro"), this, [this] { ExcluirRegistroClick(); });
    PopupVendas->addAction(QStringLiteral("Excluir todos do mês Pesquisado"), this,
                           [this] { ExcluirTodosDoMesClick(); });
    PopupVendas->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarVendasClick(); });
    DBGrid_vendas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the grid's viewport, not of its frame or headers,
    // so it is mapped from the viewport; otherwise the menu would open beside the pointer.
    connect(DBGrid_vendas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupVendas->exec(DBGrid_vendas->viewport()->mapToGlobal(at)); });
    connect(BTN_PESQVENDAS, &QPushButton::clicked, this, [this] { pesquisarVendas(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_IMPRIMEVENDAS, &QPushButton::clicked, this, [this] { imprimirVendas(); });
    return box;
}

QWidget* CardPanel::buildReceivables()
{
    auto* box = new QGroupBox(QStringLiteral("PARCELAMENTOS A RECEBER:"), this);
    SPIN_ANO = yearBox(box);
    CMB_MES = monthBox(box);
    CMB_CARTAO = new QComboBox(box);
    CMB_CARTAO->setMinimumContentsLength(14);
    CMB_TIPO = new QComboBox(box);
    // The order matters: pesquisarRecebimentos reads index 1 as debit.
    CMB_TIPO->addItems({QStringLiteral("Crédito"), QStringLiteral("Débito")});
    BTN_PESQRECEBER = new QPushButton(QStringLiteral("Pesquisar"), box);
    BTN_IMPRIMERECEBER = new QPushButton(QStringLiteral("Imprimir"), box);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ano:"), box));
    search->addWidget(SPIN_ANO);
    search->addWidget(new QLabel(QStringLiteral("Mês:"), box));
    search->addWidget(CMB_MES);
    search->addWidget(new QLabel(QStringLiteral("Cartão:"), box));
    search->addWidget(CMB_CARTAO, 1);
    search->addWidget(CMB_TIPO);
    search->addWidget(BTN_PESQRECEBER);
    search->addWidget(BTN_IMPRIMERECEBER);

    // Unlike the sales list, this dataset is owned by the panel. Its calculated fields, its sum
    // and its handler are all attached before the first search opens it.
    CDS_CONSCARTAO = makeList(-1);
    // The amounts keep four decimal places in the field while the grid shows two.
    for (const QString& money : {QStringLiteral("VlrLiquido"), QStringLiteral("VLR_PARC_BRUTA")})
        CDS_CONSCARTAO->addCalculatedField(money, db::FieldType::Numeric, 18, 4)
            ->setDisplayFormat(QStringLiteral("#,##0.00"));
    CDS_CONSCARTAO->addCalculatedField(QStringLiteral("PARC"), db::FieldType::VarChar, 10);
    CDS_CONSCARTAO->addCalculatedField(QStringLiteral("Entra_em"), db::FieldType::Date);
    // Adds up a calculated field, so the total depends on CDS_CONSCARTAOCalcFields having filled
    // each row.
    CDS_CONSCARTAO->addAggregate(kTotalLiquido, QStringLiteral("SUM(VlrLiquido)"));
    CDS_CONSCARTAO->on(db::DataSetEvent::CalcFields,
                       [this](db::ClientDataSet& rows) { CDS_CONSCARTAOCalcFields(rows); });
    DS_CONSCARTAO = new ui::DataSource(CDS_CONSCARTAO.get(), this);
    DBGrid_receber = new ui::DBGrid(box);
    DBGrid_receber->setDataSource(DS_CONSCARTAO);
    DBGrid_receber->setRowSelect(true);
    // Four of these columns, Entra_em, PARC, VLR_PARC_BRUTA and VlrLiquido, come from the handler
    // and not from the query; their names have to match the fields added above.
    DBGrid_receber->setColumns(
        {gridColumn("NOMECAR_CCART", "NOME DO CARTÃO", 160), gridColumn("Entra_em", "RECEBE EM", 90),
         gridColumn("PED_VEND_CCART", "PEDIDO", 65), gridColumn("PARC", " - PARC -", 65),
         gridColumn("VLR_PARC_BRUTA", "VLR. BRUTO", 90, "#,##0.00"),
         gridColumn("VlrLiquido", "VLR. LÍQUIDO", 90, "#,##0.00"), gridColumn("EMISSAO_CCART", "EMITIU EM", 90)});
    LBL_TOTALLIQ = boldLabel(base::reais(0), box);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(search);
    layout->addWidget(DBGrid_receber, 1);
    layout->addLayout(totalRow(QStringLiteral("RECEBER LÍQUIDO NO PERÍODO:"), LBL_TOTALLIQ, box));

    PopupReceber = new QMenu(this);
    PopupReceber->addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarRecebimentosClick(); });
    DBGrid_receber->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_receber, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupReceber->exec(DBGrid_receber->viewport()->mapToGlobal(at)); });
    connect(BTN_PESQRECEBER, &QPushButton::clicked, this, [this] { pesquisarRecebimentos(); });
    connect(BTN_IMPRIMERECEBER, &QPushButton::clicked, this, [this] { imprimirRecebimentos(); });
    return box;
}

// Builds the entry form once and leaves it hidden. BTN_INCLUIRClick clears and shows the same
// widgets each time.
void CardPanel::buildInclusion()
{
    Panel_incluir = new QFrame(this);
    Panel_incluir->setFrameShape(QFrame::Panel);
    Panel_incluir->setFrameShadow(QFrame::Raised);
    // A child widget does not paint a background of its own by default, so without this the lists
    // beneath would show through the form.
    Panel_incluir->setAutoFillBackground(true);
    ED_PEDIDO = new QLineEdit(Panel_incluir);
    ui::installNumericKeyFilter(ED_PEDIDO);
    ED_PROPRIETARIO = new QLineEdit(Panel_incluir);
    ED_PROPRIETARIO->setMaxLength(40);
    ui::setUpperCase(ED_PROPRIETARIO);
    ED_VALOR = new ui::CurrencyEdit(Panel_incluir);
    CMB_ESCOLHACARTAO = new QComboBox(Panel_incluir);
    CMB_NPARC = new QComboBox(Panel_incluir);
    // DB takes index 0, which makes the index of every other entry equal to its number of
    // instalments: 1 is at index 1 and 18 at index 18. BTN_INCLUIRClick and BTN_SALVARCARTAOClick
    // rely on this.
    CMB_NPARC->addItem(QStringLiteral("DB"));
    for (int n = 1; n <= 18; ++n)
        CMB_NPARC->addItem(QString::number(n));
    ED_EMISSAO = new ui::DateEdit(Panel_incluir);
    BTN_SALVARCARTAO = new QPushButton(QStringLiteral("Salvar"), Panel_incluir);
    BTN_CANCELARCARTAO = new QPushButton(QStringLiteral("Cancelar"), Panel_incluir);

    auto* grid = new QGridLayout(Panel_incluir);
    grid->addWidget(boldLabel(QStringLiteral("INCLUIR"), Panel_incluir), 0, 0, 1, 4);
    ui::addLabelled(grid, 1, 0, QStringLiteral("Nº DO PEDIDO"), ED_PEDIDO);
    ui::addLabelled(grid, 1, 2, QStringLiteral("DATA EMISSÃO"), ED_EMISSAO);
    ui::addLabelled(grid, 2, 0, QStringLiteral("PROPRIETÁRIO DO CARTÃO"), ED_PROPRIETARIO, 3);
    ui::addLabelled(grid, 3, 0, QStringLiteral("Escolha o Cartão"), CMB_ESCOLHACARTAO);
    ui::addLabelled(grid, 3, 2, QStringLiteral("Nº PARC."), CMB_NPARC);
    ui::addLabelled(grid, 4, 0, QStringLiteral("VALOR TOTAL"), ED_VALOR);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BTN_SALVARCARTAO);
    buttons->addWidget(BTN_CANCELARCARTAO);
    grid->addLayout(buttons, 5, 0, 1, 4);
    // Tab order otherwise follows the order of creation, which differs from the order on the form.
    // For the date, the chain has to name the inner line edit, the widget that is typed into.
    setTabOrder(ED_PEDIDO, ED_EMISSAO->lineEdit());
    setTabOrder(ED_EMISSAO->lineEdit(), ED_PROPRIETARIO);
    setTabOrder(ED_PROPRIETARIO, CMB_ESCOLHACARTAO);
    setTabOrder(CMB_ESCOLHACARTAO, CMB_NPARC);
    setTabOrder(CMB_NPARC, ED_VALOR);
    setTabOrder(ED_VALOR, BTN_SALVARCARTAO);
    Panel_incluir->adjustSize();
    Panel_incluir->hide();

    connect(BTN_SALVARCARTAO, &QPushButton::clicked, this, [this] { BTN_SALVARCARTAOClick(); });
    connect(BTN_CANCELARCARTAO, &QPushButton::clicked, this, [this] { BTN_CANCELARCARTAOClick(); });
}

void CardPanel::preparar()
{
    // The card lists come first because both searches read them. Calling this again puts both card
    // filters back to the first entry, while year, month and kind stay as chosen.
    fillCards();
    pesquisarVendas();
    pesquisarRecebimentos();
}

void CardPanel::fillCards()
{
    for (QComboBox* list : {CMB_CARTAOVENDAS, CMB_CARTAO, CMB_ESCOLHACARTAO})
        list->clear();
    // Added outside the try, so both filters still offer the unrestricted search when the cards
    // cannot be read. The entry form's list does not get it, since a sale needs one particular
    // card.
    CMB_CARTAOVENDAS->addItem(kTodos);
    CMB_CARTAO->addItem(kTodos);
    try {
        db::SqlQuery cards(DM->CONEX, registeredCards().sql);
        for (cards.open(); !cards.eof(); cards.next()) {
            // The query's first column is the card's code and its second the name.
            const QString name = cards.field(1).asString();
            CMB_CARTAOVENDAS->addItem(name);
            CMB_CARTAO->addItem(name);
            // Only this list carries the code as item data, for the sale to be saved; the two
            // filters work by name.
            CMB_ESCOLHACARTAO->addItem(name, cards.field(0).asInt64());
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // A combo box selects its first item by itself when it is filled. Clearing the selection makes
    // the operator choose a card.
    CMB_ESCOLHACARTAO->setCurrentIndex(-1);
}

QString CardPanel::cardOf(const QComboBox* list) const
{
    // Index 0 is the entry for all cards and -1 means nothing is selected; both give an empty
    // name, which the searches take as no card chosen.
    return list->currentIndex() <= 0 ? QString() : list->currentText();
}

void CardPanel::pesquisarVendas()
{
    db::ClientDataSet& rows = *DM->CDS_CARTAO;
    try {
        // The month list counts from 0 and the search from 1, so index 2 asks for month 3.
        db::openWith(rows,
                     cardSalesOf(SPIN_ANOVENDAS->value(), CMB_MESVENDAS->currentIndex() + 1, cardOf(CMB_CARTAOVENDAS)));
        LBL_TOTALVENDAS->setText(base::reais(rows.aggregateByName(QStringLiteral("TOTAL_VENDAS"))->asFloat()));
    } catch (const std::exception& e) {
        // Closing the dataset and zeroing the total keep the previous search's figures from
        // standing under the new filter.
        rows.close();
        LBL_TOTALVENDAS->setText(base::reais(0));
        shell::showError(e);
    }
}

void CardPanel::pesquisarRecebimentos()
{
    // Stored before the dataset opens, because CDS_CONSCARTAOCalcFields uses them while rows are
    // being calculated. They are kept apart from the widgets so that changing the year or month
    // without searching does not alter rows already listed.
    anoPesquisado_ = SPIN_ANO->value();
    mesPesquisado_ = CMB_MES->currentIndex() + 1;
    // Anything other than index 1 counts as credit, including no selection.
    const CardKindFilter kind = CMB_TIPO->currentIndex() == 1 ? CardKindFilter::Debit : CardKindFilter::Credit;
    try {
        db::openWith(*CDS_CONSCARTAO, cardReceivablesOf(anoPesquisado_, mesPesquisado_, cardOf(CMB_CARTAO), kind));
        LBL_TOTALLIQ->setText(base::reais(CDS_CONSCARTAO->aggregateByName(kTotalLiquido)->asFloat()));
    } catch (const std::exception& e) {
        CDS_CONSCARTAO->close();
        LBL_TOTALLIQ->setText(base::reais(0));
        shell::showError(e);
    }
}

// Derives a row's amounts, label and credit date from the sale, the card's rates and the month
// searched. The same sale therefore gives other values when another month is searched, and none of
// them is stored.
void CardPanel::CDS_CONSCARTAOCalcFields(db::ClientDataSet& rows)
{
    auto number = [&rows](const char* name) { return rows.fieldByName(QString::fromLatin1(name))->asFloat(); };
    CardSale sale;
    sale.issued = rows.fieldByName(QStringLiteral("EMISSAO_CCART"))->asDate();
    sale.value = rows.fieldByName(QStringLiteral("VALOR_CCART"))->asCurrency();
    sale.instalments = rows.fieldByName(QStringLiteral("N_PARC_CCART"))->asInteger();
    // Trimmed because a fixed-width column comes back padded with blanks. Any value other than D
    // is treated as credit.
    sale.debit = rows.fieldByName(QStringLiteral("TIPO_CCART"))->asString().trimmed() == QLatin1String("D");
    // Without an issue date there is nothing to count the instalments from, so the calculated
    // fields stay unfilled for this row.
    if (!sale.issued.isValid())
        return;
    // The rates are read from the row itself, so the query has to return these three columns along
    // with the sale.
    const CardFees fees{number("DESC_NO_VENC"), number("DESC_NO_PARC"), number("DESC_NO_DEB")};
    const CardReceipt receipt = cardReceipt(sale, fees, anoPesquisado_, mesPesquisado_);
    rows.fieldByName(QStringLiteral("VlrLiquido"))->setAsCurrency(receipt.net);
    rows.fieldByName(QStringLiteral("VLR_PARC_BRUTA"))->setAsCurrency(receipt.gross);
    rows.fieldByName(QStringLiteral("PARC"))->setAsString(receipt.label);
    rows.fieldByName(QStringLiteral("Entra_em"))->setAsDate(receipt.creditedOn);
}

void CardPanel::ExcluirRegistroClick()
{
    db::ClientDataSet& rows = *DM->CDS_CARTAO;
    // The tests run from left to right, so the operator is asked only when there is a current row
    // to delete.
    if (!rows.isActive() || rows.isEmpty()
        || !ui::confirm(QStringLiteral("DESEJA EXCLUIR ESSE REGISTRO?"), shell::identity::caption))
        return;
    try {
        // The key is read from the grid's current row. A single deletion goes through the same
        // routine as a whole list, here with one key.
        deleteCardSales(DM->CONEX, {rows.fieldByName(QStringLiteral("AUTCOD_CCART"))->asInt64()});
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // The list is refreshed before the message, so the deleted row is already gone while the
    // dialog is open.
    pesquisarVendas();
    ui::message(QStringLiteral("Registro excluído com sucesso!"), shell::identity::caption, ui::Icon::Information);
}

void CardPanel::ExcluirTodosDoMesClick()
{
    db::ClientDataSet& rows = *DM->CDS_CARTAO;
    if (!rows.isActive() || rows.isEmpty()
        || !ui::confirm(QStringLiteral("DESEJA EXCLUIR TODOS OS REGISTRO?"), shell::identity::caption))
        return;
    // The rows listed, not the month as it may be now on another terminal.
    std::vector<qint64> keys;
    // Looked up once; valueAt then reads each row by number without moving the grid's current row.
    const int key = rows.fieldByName(QStringLiteral("AUTCOD_CCART"))->index();
    // CDS_CARTAO loads its rows in packets of 1000. With 1500 sales listed, rowCount could still
    // be 1000 here, and the remaining 500 would be left undeleted.
    rows.fetchAll();
    for (int row = 0; row < rows.rowCount(); ++row)
        keys.push_back(rows.valueAt(row, key).toLongLong());
    try {
        // The keys come from the rows listed, so with a card chosen in the filter only that card's
        // sales are deleted, not the whole month's.
        deleteCardSales(DM->CONEX, keys);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    pesquisarVendas();
}

QString CardPanel::ExportarVendasClick()
{
    return shell::exportarExcel(*DBGrid_vendas, *DM->CDS_CARTAO,
                                QStringLiteral("Cartão ") + CMB_CARTAOVENDAS->currentText() + QStringLiteral(" Mês: ")
                                    + CMB_MESVENDAS->currentText() + QStringLiteral(" Ano: ")
                                    + QString::number(SPIN_ANOVENDAS->value()) + QStringLiteral(" - Quiranova"),
                                nullptr, this);
}

QString CardPanel::ExportarRecebimentosClick()
{
    // Exports the panel's own list, and the returned text is whatever the shared export gives
    // back.
    return shell::exportarExcel(*DBGrid_receber, *CDS_CONSCARTAO,
                                QStringLiteral("Recebimento de Cartão ") + CMB_CARTAO->currentText()
                                    + QStringLiteral(" Mês: ") + CMB_MES->currentText() + QStringLiteral(" Ano: ")
                                    + QString::number(SPIN_ANO->value()) + QStringLiteral(" - Quiranova"),
                                nullptr, this);
}

QString CardPanel::mesAno(const QComboBox* month, const QSpinBox* year)
{
    // Uses the month's text, not its number, because the result is a report heading: the name, a
    // slash and the year.
    return month->currentText() + QLatin1Char('/') + QString::number(year->value());
}

void CardPanel::imprimirVendas()
{
    db::ClientDataSet& rows = *DM->CDS_CARTAO;
    // A dataset closed by a failed search is treated like an empty one: a warning and no report.
    if (!rows.isActive() || rows.isEmpty()) {
        shell::showWarning(QStringLiteral("Não há vendas a cartão listadas para imprimir!"));
        return;
    }
    try {
        TRel_vendacartao rel(rows);
        rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
        rel.QRL_MES->setCaption(mesAno(CMB_MESVENDAS, SPIN_ANOVENDAS));
        // Has to come before the next line, which moves the report out of rel and leaves
        // QRP_VENDACARTAO empty.
        shell::usarImpressoraDeRelatorios(*rel.QRP_VENDACARTAO);
        // Ownership of the report passes to the printing routine, so rel can be destroyed at the
        // end of this block.
        shell::imprimirRelatorio(std::move(rel.QRP_VENDACARTAO), QStringLiteral("Vendas a Cartão"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void CardPanel::imprimirRecebimentos()
{
    if (!CDS_CONSCARTAO->isActive() || CDS_CONSCARTAO->isEmpty()) {
        shell::showWarning(QStringLiteral("Não há parcelamentos listados para imprimir!"));
        return;
    }
    try {
        // The report works on the list already searched, so its amounts belong to the month stored
        // by pesquisarRecebimentos.
        TRel_rec_cartao rel(*CDS_CONSCARTAO);
        rel.QRL_EMPRESA->setCaption(shell::company().nome_fant_emp);
        rel.QRL_MES->setCaption(mesAno(CMB_MES, SPIN_ANO));
        shell::usarImpressoraDeRelatorios(*rel.QRP_REC_CARTAO);
        // The report is handed over here and rel must not use it afterwards; captions and printer
        // are therefore set first.
        shell::imprimirRelatorio(std::move(rel.QRP_REC_CARTAO), QStringLiteral("Valores a Receber de Cartão"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void CardPanel::BTN_INCLUIRClick()
{
    ED_PEDIDO->clear();
    ED_PROPRIETARIO->clear();
    ED_VALOR->clear();
    CMB_ESCOLHACARTAO->setCurrentIndex(-1);
    // Index 1 is a credit sale in one instalment; index 0 would preselect debit.
    CMB_NPARC->setCurrentIndex(1);
    ED_EMISSAO->setDate(QDate::currentDate());
    // The size is settled first because the centring below uses the width.
    Panel_incluir->adjustSize();
    // Centred across the panel, with its top at the top of the sales grid: a panel 900 wide and a
    // form 500 wide give x = 200. The grid sits inside a group box, so its position is mapped to
    // this panel's coordinates.
    Panel_incluir->move((width() - Panel_incluir->width()) / 2, DBGrid_vendas->mapTo(this, QPoint(0, 0)).y());
    // Brings the form above its sibling widgets, which could otherwise cover it.
    Panel_incluir->raise();
    Panel_incluir->show();
    ED_PEDIDO->setFocus();
}

void CardPanel::BTN_SALVARCARTAOClick()
{
    ledger::CardSlip slip;
    // Empty or unreadable text converts to 0, so a sale entered without an order number carries
    // order 0.
    slip.order = ED_PEDIDO->text().trimmed().toLongLong();
    slip.issued = ED_EMISSAO->date();
    slip.card = CMB_ESCOLHACARTAO->currentText();
    // With no card selected the item data is empty and the code becomes 0, with an empty name;
    // checkCardSale sees both.
    slip.cardCode = CMB_ESCOLHACARTAO->currentData().toLongLong();
    slip.value = ED_VALOR->value();
    slip.holder = ED_PROPRIETARIO->text().trimmed();
    const bool debito = CMB_NPARC->currentIndex() == 0;
    slip.kind = debito ? ledger::CardKind::Debit : ledger::CardKind::Credit;
    // A debit sale counts as one instalment, since its entry reads DB and would convert to 0. For
    // credit the text is the number: 3 gives 3.
    slip.instalments = debito ? 1 : CMB_NPARC->currentText().toInt();
    if (const auto refusal = checkCardSale(slip)) {
        // Sends the focus to the field the refusal names, with the amount as the fallback for any
        // other. The casts give the branches one common pointer type, which the conditional
        // operator requires.
        QWidget* focus = refusal->field == Refusal::Field::Card ? static_cast<QWidget*>(CMB_ESCOLHACARTAO)
            : refusal->field == Refusal::Field::Issued          ? ED_EMISSAO->lineEdit()
            : refusal->field == Refusal::Field::Instalments     ? static_cast<QWidget*>(CMB_NPARC)
                                                                : static_cast<QWidget*>(ED_VALOR);
        shell::showWarning(refusal->text, focus);
        // The form stays open with what was typed, so the operator can correct one field and save
        // again; a database error below does the same.
        return;
    }
    try {
        insertCardSale(DM->CONEX, slip);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    Panel_incluir->hide();
    // The new sale appears only if it matches the year, month and card still chosen in the filter.
    pesquisarVendas();
    DBGrid_vendas->setFocus();
}

void CardPanel::BTN_CANCELARCARTAOClick()
{
    // What was typed is not cleared here; BTN_INCLUIRClick resets the fields when the form is next
    // opened.
    Panel_incluir->hide();
    DBGrid_vendas->setFocus();
}

} // namespace finance
