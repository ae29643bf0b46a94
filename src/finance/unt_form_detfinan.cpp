/*
 * Shows how one sale was paid in three read-only grids side by side, each above its own total. The
 * constructor creates empty datasets and builds the window around them. The caller then passes the
 * sale to carregar, which fills the heading, opens the three lists and sums each one. formClose
 * releases the rows again while the dataset objects stay alive for the grids.
 */
#include "finance/unt_form_detfinan.h"

#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Creates an amount box that only displays. It takes no focus, so keyboard navigation passes over
// it, and its value is set solely from carregar. The parent owns it.
ui::CurrencyEdit* total(QWidget* parent)
{
    auto* edit = new ui::CurrencyEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

// The datasets are created before buildWindow because the data sources built there keep raw
// pointers to them.
TForm_DetFinanc::TForm_DetFinanc(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_DetFinanc"));
    setCaption(QStringLiteral("QUIRANOVA - Sistema Comercial"));
    CDS_RECEBER = finance::makeList(-1);
    CDS_CARTAO = finance::makeList(-1);
    CDS_CHEQUE = finance::makeList(-1);
    buildWindow();
}

// Kept out of the header because deleting the unique_ptr members requires the full definition of
// db::ClientDataSet, which is only forward-declared there.
TForm_DetFinanc::~TForm_DetFinanc() = default;

void TForm_DetFinanc::buildWindow()
{
    auto* title = new QLabel(QStringLiteral("DETALHAMENTO FINANCEIRO DA VENDA SELECIONADA"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    LBL_PED = new QLabel(this);
    LBL_CLI = new QLabel(this);
    LBL_CLI->setFont(bold);
    CurrencyEdit1 = total(this);

    // Builds a data source and a grid for one dataset, so the three lists behave alike. Both
    // objects belong to the form, while the dataset remains owned by its unique_ptr member and
    // must not be replaced afterwards, or the grid would point at a deleted object.
    const auto list = [this](db::ClientDataSet* rows, const std::vector<ui::GridColumn>& columns) {
        auto* source = new ui::DataSource(rows, this);
        source->setAutoEdit(false);
        auto* grid = new ui::DBGrid(this);
        grid->setDataSource(source);
        grid->setRowSelect(true);
        grid->setColumns(columns);
        grid->setMinimumSize(250, 180);
        return grid;
    };
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    // Field names are tied to the query each list is opened with in carregar. VLR_REC, VALOR_CCART
    // and VALOR_CHQ are also the columns summed there, so a rename has to be made in both places.
    DBGRID_CRED = list(
        CDS_RECEBER.get(),
        {{.field = QStringLiteral("N_PARC"), .title = QStringLiteral("PARC"), .width = 45},
         {.field = QStringLiteral("VLR_REC"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 85},
         {.field = QStringLiteral("VENC_REC"), .title = QStringLiteral("VENCE"), .displayFormat = date, .width = 75}});
    DBGRID_CART = list(CDS_CARTAO.get(),
                       {{.field = QStringLiteral("N_PARC_CCART"), .title = QStringLiteral("PARC"), .width = 45},
                        {.field = QStringLiteral("VALOR_CCART"),
                         .title = QStringLiteral("VALOR"),
                         .displayFormat = money,
                         .width = 85},
                        {.field = QStringLiteral("NOMECAR_CCART"), .title = QStringLiteral("CARTÃO"), .width = 110}});
    DBGRID_CHQ = list(
        CDS_CHEQUE.get(),
        {{.field = QStringLiteral("N_CHQ"), .title = QStringLiteral("Nº CHQ"), .width = 70},
         {.field = QStringLiteral("VALOR_CHQ"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 85},
         {.field = QStringLiteral("BOMPARA_CHQ"),
          .title = QStringLiteral("BOM PARA"),
          .displayFormat = date,
          .width = 75}});
    CURR_CRED = total(this);
    CURR_CARTAO = total(this);
    CURR_CHEQUE = total(this);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Ped.:"), this));
    head->addWidget(LBL_PED);
    head->addSpacing(16);
    head->addWidget(LBL_CLI, 1);
    head->addWidget(new QLabel(QStringLiteral("ENTRADA:"), this));
    head->addWidget(CurrencyEdit1);

    auto* lists = new QGridLayout;
    int column = 0;
    // Each tuple fills one column of the layout: heading in row 0, grid in row 1, total in row 2.
    // The grid and its total are matched only by standing in the same tuple. The widgets must
    // already exist here, as the tuples copy the pointers' present values.
    for (const auto& [name, grid, sum] : {std::tuple{QStringLiteral("CREDIÁRIO"), DBGRID_CRED, CURR_CRED},
                                          std::tuple{QStringLiteral("CARTÃO"), DBGRID_CART, CURR_CARTAO},
                                          std::tuple{QStringLiteral("CHEQUE"), DBGRID_CHQ, CURR_CHEQUE}}) {
        auto* label = new QLabel(name, this);
        label->setFont(bold);
        lists->addWidget(label, 0, column);
        lists->addWidget(grid, 1, column);
        auto* totalRow = new QHBoxLayout;
        totalRow->addStretch();
        totalRow->addWidget(new QLabel(QStringLiteral("TOTAL....:"), this));
        totalRow->addWidget(sum);
        lists->addLayout(totalRow, 2, column);
        ++column;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(head);
    layout->addLayout(lists, 1);
    finance::mapWindowKeys(*this);
}

// Replaces everything on display with the given sale and can be called again for another one.
// Exceptions are left to the caller. As the heading is written first, a query that throws leaves
// the new heading above lists and totals that were not all refreshed.
void TForm_DetFinanc::carregar(const Venda& venda)
{
    CurrencyEdit1->setValue(venda.entrada);
    LBL_PED->setText(base::formatFloat(QStringLiteral("#00000"), venda.pedido));
    LBL_CLI->setText(venda.cliente);
    // Instalments are looked up by the sale's key, cards and cheques by order number together with
    // date, so chave, pedido and data must all describe the same sale.
    customers::openWith(*CDS_RECEBER, finance::saleInstalments(venda.chave));
    customers::openWith(*CDS_CARTAO, finance::saleCards(venda.pedido, venda.data));
    customers::openWith(*CDS_CHEQUE, finance::saleCheques(venda.pedido, venda.data));
    // The sums read the rows just opened, so they have to come after all three queries.
    // Instalments of 100.00, 100.00 and 50.00 give 250.00. The down payment is not part of any of
    // these totals; it has its own box in the heading.
    CURR_CRED->setValue(finance::columnSum(*CDS_RECEBER, QStringLiteral("VLR_REC")));
    CURR_CARTAO->setValue(finance::columnSum(*CDS_CARTAO, QStringLiteral("VALOR_CCART")));
    CURR_CHEQUE->setValue(finance::columnSum(*CDS_CHEQUE, QStringLiteral("VALOR_CHQ")));
}

// Closes the datasets but does not destroy them, so the grids and data sources still hold valid
// pointers until the form itself is deleted.
void TForm_DetFinanc::formClose()
{
    CDS_CARTAO->close();
    CDS_RECEBER->close();
    CDS_CHEQUE->close();
}
