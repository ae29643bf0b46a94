/*
 * Shows the sales, purchases and stock of one product, class, subclass or supplier, with totals
 * under each grid. The choice in ComboBox1 decides which value field is visible and how consultar
 * reads it; consultar then fills three datasets with the same value and adds up their columns.
 * Printing, export and the customer panel work on those datasets, so they depend on an earlier
 * search. The numbers 1, 2 and 3 stand for sold, bought and stock in both the export and the print
 * path. A product code can also arrive from the product search window, through a tag shared in the
 * session.
 */
#include "registers/products/unt_histprod.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/products/history_sql.h"
#include "registers/products/unt_rel_histprod.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString quantity(double value)
{
    if (value == std::floor(value))
        return base::formatFloat(QStringLiteral("00"), value);
    return base::formatFloat(QStringLiteral("#,##0.00"), value);
}

// Adds up one column by walking the dataset itself, so the current row moves; the final first()
// puts the cursor back at the top and not where it was before. The dataset must be open. With no
// rows the loop is skipped and the result is 0.
double sum(db::ClientDataSet& rows, const QString& field)
{
    double total = 0;
    rows.first();
    while (!rows.eof()) {
        total += rows.fieldByName(field)->asFloat();
        rows.next();
    }
    rows.first();
    return total;
}

// Gives back a closed dataset without a command text; consultar sets the statement and opens it.
// The caller owns the result.
std::unique_ptr<db::ClientDataSet> makeList()
{
    auto rows = std::make_unique<db::ClientDataSet>();
    rows->setConnection(&DM->CONEX);
    rows->setPacketRecords(-1);
    return rows;
}

} // namespace

// The three datasets have to exist before buildWindow, which dereferences them to connect the
// grids.
TForm_HistProd::TForm_HistProd(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_HistProd"));
    setCaption(QStringLiteral("QUIRANOVA - HISTÓRICO DE PRODUTOS"));
    CDS_VENDIDOS = makeList();
    CDS_COMPRADOS = makeList();
    CDS_SALDO = makeList();
    buildWindow();
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    // Receives the product picked in the search that pesquisarProduto starts under the same tag.
    // It fills in the code and nothing more; the user still has to press Consultar.
    pickProduto_ = shell::pick::subscribe(shell::pick::Tag{kTag, {}}, [this](const shell::pick::PickedRow& row) {
        Edit1->setText(row.value(QStringLiteral("COD_PROD")));
    });
}

TForm_HistProd::~TForm_HistProd() = default;

void TForm_HistProd::buildWindow()
{
    DateEdit1 = new ui::DateEdit(this);
    DateEdit2 = new ui::DateEdit(this);
    ComboBox1 = new QComboBox(this);
    // The position of each entry is cast to history::Kind in ComboBox1Select and consultar, so
    // this order must match the enumerators. A new entry in the middle would make the later ones
    // search for the wrong thing.
    ComboBox1->addItems({QStringLiteral("Produto"), QStringLiteral("Classe"), QStringLiteral("Subclasse"),
                         QStringLiteral("Fornecedor")});
    // Starts with no kind chosen, which consultar refuses. Both value fields and the product
    // button stay hidden until ComboBox1Select shows the ones that fit.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setMinimumWidth(280);
    ComboBox2->hide();
    Edit1 = new QLineEdit(this);
    Edit1->setMaximumWidth(110);
    ui::installNumericKeyFilter(Edit1);
    Edit1->hide();
    BTN_PESQPROD = new QPushButton(QStringLiteral("Pesquisar Produto"), this);
    BTN_PESQPROD->hide();
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    PopupImprimir = new QMenu(this);
    // The numbers passed here choose the dataset, the total and the subtitle in imprime_historico.
    PopupImprimir->addAction(QStringLiteral("Imprimir Produtos Vendidos"), this, [this] { imprime_historico(1); });
    PopupImprimir->addAction(QStringLiteral("Imprimir Produtos Comprados"), this, [this] { imprime_historico(2); });
    PopupImprimir->addAction(QStringLiteral("Imprimir em Estoque"), this, [this] { imprime_historico(3); });
    BTN_IMPRIMIR->setMenu(PopupImprimir);

    auto* choice = new QGridLayout;
    choice->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(DateEdit1);
    dates->addWidget(new QLabel(QStringLiteral("E"), this));
    dates->addWidget(DateEdit2);
    dates->addWidget(new QLabel(QStringLiteral("( ou não informe para qualquer período )"), this));
    dates->addStretch();
    choice->addLayout(dates, 0, 1);
    choice->addWidget(new QLabel(QStringLiteral("Pesquisar Por:"), this), 1, 0);
    auto* value = new QHBoxLayout;
    value->addWidget(ComboBox1);
    value->addWidget(ComboBox2);
    value->addWidget(Edit1);
    value->addWidget(BTN_PESQPROD);
    value->addWidget(BTN_CONSULTAR);
    value->addWidget(BTN_IMPRIMIR);
    value->addStretch();
    value->addWidget(new QLabel(QStringLiteral("[ Botão Direito ver cliente ]"), this));
    choice->addLayout(value, 1, 1);

    // Builds one grid with its own data source, which is a child of the grid and is deleted with
    // it. The datasets passed in are the members, since the source keeps working on them long
    // after this call.
    const auto grid = [this](db::ClientDataSet& rows, std::vector<ui::GridColumn> columns) {
        auto* g = new ui::DBGrid(this);
        g->setDataSource(new ui::DataSource(&rows, g));
        g->setRowSelect(true);
        g->setTitleSort(true);
        g->setColumns(columns);
        // With this policy Qt builds the right-click menu from the actions added to the grid, so
        // the addAction calls below are all the menu needs.
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        return g;
    };
    DBGrid_vendidos =
        grid(*CDS_VENDIDOS,
             {{QStringLiteral("DATA_VEN"), QStringLiteral("DATA"), {}, 80},
              {QStringLiteral("N_PED_VEN"), QStringLiteral("PEDIDO"), QStringLiteral("#00000"), 65},
              {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
              {QStringLiteral("NOMEPROD_VD"), QStringLiteral("NOME DO PRODUTO"), {}, 260},
              {QStringLiteral("QT_VD"), QStringLiteral("QTE"), {}, 50},
              {QStringLiteral("VALOR_VENDIDO"), QStringLiteral("VLR. VENDIDO"), QStringLiteral("#,##0.00"), 90},
              {QStringLiteral("TOTAL_VENDIDO"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 90}});
    DBGrid_comprados =
        grid(*CDS_COMPRADOS,
             {{QStringLiteral("DATAC_COM"), QStringLiteral("DATA"), {}, 80},
              {QStringLiteral("NOMFOR_COM"), QStringLiteral("FORNECEDOR"), {}, 160},
              {QStringLiteral("CODPROD_CD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
              {QStringLiteral("NOMEPROD_CD"), QStringLiteral("NOME DO PRODUTO"), {}, 200},
              {QStringLiteral("QT_CD"), QStringLiteral("QTE"), {}, 50},
              {QStringLiteral("CUSTF_CD"), QStringLiteral("CUSTO FINAL"), QStringLiteral("#,##0.00"), 90},
              {QStringLiteral("TOTAL_CALC"), QStringLiteral("TOTAL"), QStringLiteral("R$ #,##0.00"), 90}});
    DBGrid_saldo = grid(*CDS_SALDO,
                        {{QStringLiteral("COD_PROD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
                         {QStringLiteral("NOME_PROD"), QStringLiteral("NOME DO PRODUTO"), {}, 260},
                         {QStringLiteral("ESTOQ_PROD"), QStringLiteral("ESTOQUE"), {}, 70}});
    // Added to the sold grid alone, because obterCliente looks the customer up from a row of the
    // sales list.
    auto* cliente = new QAction(QStringLiteral("Obter Informações do Cliente que Comprou!"), DBGrid_vendidos);
    connect(cliente, &QAction::triggered, this, [this] { obterCliente(); });
    DBGrid_vendidos->addAction(cliente);
    int kind = 1;
    // The order of the grids here sets the number each export action passes on: sold 1, bought 2,
    // stock 3. It must agree with the switch in exportar.
    for (ui::DBGrid* g : {DBGrid_vendidos, DBGrid_comprados, DBGrid_saldo}) {
        auto* exportItem = new QAction(QStringLiteral("Exportar para o Excel"), g);
        // kind is captured by value, so each action keeps its own number. A reference would point
        // to a local variable that is gone once buildWindow returns.
        connect(exportItem, &QAction::triggered, this, [this, kind] { exportar(kind); });
        g->addAction(exportItem);
        ++kind;
    }

    LBL_TOTALVEND = new QLabel(this);
    LBL_TOTALCOMPR = new QLabel(this);
    LBL_T_VENDIDO = new QLabel(this);
    LBL_T_COMPRADO = new QLabel(this);
    LBL_T_ESTOQ = new QLabel(this);
    // Writes to all five labels, so it has to come after the last of them is created.
    clearTotals();

    // Stacks a bold title, the grid and its footer. The layout comes back without a parent, and
    // the caller has to add it to another layout, which then owns it.
    const auto titled = [this](const QString& title, QWidget* body, QLayout* footer) {
        auto* box = new QVBoxLayout;
        auto* heading = new QLabel(title, this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        box->addWidget(heading);
        box->addWidget(body, 1);
        box->addLayout(footer);
        return box;
    };
    auto* soldFooter = new QHBoxLayout;
    soldFooter->addWidget(new QLabel(QStringLiteral("Vendidos:"), this));
    soldFooter->addWidget(LBL_T_VENDIDO);
    soldFooter->addStretch();
    soldFooter->addWidget(LBL_TOTALVEND);
    auto* boughtFooter = new QHBoxLayout;
    boughtFooter->addWidget(new QLabel(QStringLiteral("Comprados:"), this));
    boughtFooter->addWidget(LBL_T_COMPRADO);
    boughtFooter->addStretch();
    boughtFooter->addWidget(LBL_TOTALCOMPR);
    auto* stockFooter = new QHBoxLayout;
    stockFooter->addWidget(new QLabel(QStringLiteral("Saldo em Estoque:"), this));
    stockFooter->addWidget(LBL_T_ESTOQ);
    stockFooter->addStretch();

    auto* top = new QHBoxLayout;
    // The stretch factors share the spare width 3 to 2 between the sold and the stock grids.
    top->addLayout(titled(QStringLiteral("PRODUTOS VENDIDOS"), DBGrid_vendidos, soldFooter), 3);
    top->addLayout(titled(QStringLiteral("EM ESTOQUE"), DBGrid_saldo, stockFooter), 2);

    // This panel is in no layout: it floats over the grids at a fixed place and stays hidden until
    // a customer is found. The filled background keeps the grids from showing through.
    Panel_CLIENTE = new QFrame(this);
    Panel_CLIENTE->setFrameShape(QFrame::Box);
    Panel_CLIENTE->setAutoFillBackground(true);
    LBL_CLIENTE = new QLabel(Panel_CLIENTE);
    Memo1 = new QPlainTextEdit(Panel_CLIENTE);
    Memo1->setReadOnly(true);
    auto* fechar = new QPushButton(QStringLiteral("X"), Panel_CLIENTE);
    fechar->setFixedWidth(30);
    connect(fechar, &QPushButton::clicked, this, [this] { fecharCliente(); });
    auto* panelLayout = new QVBoxLayout(Panel_CLIENTE);
    auto* panelTitle = new QHBoxLayout;
    panelTitle->addWidget(
        new QLabel(QStringLiteral("INFORMAÇÕES SOBRE O CLIENTE QUE COMPROU ESSE PRODUTO"), Panel_CLIENTE));
    panelTitle->addStretch();
    panelTitle->addWidget(fechar);
    panelLayout->addLayout(panelTitle);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("CLIENTE:"), Panel_CLIENTE));
    nameRow->addWidget(LBL_CLIENTE, 1);
    panelLayout->addLayout(nameRow);
    panelLayout->addWidget(Memo1);
    Panel_CLIENTE->setGeometry(7, 273, 640, 200);
    Panel_CLIENTE->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(top, 1);
    layout->addLayout(titled(QStringLiteral("PRODUTOS COMPRADOS"), DBGrid_comprados, boughtFooter), 1);
    resize(1200, 680);

    // activated fires for a choice made by the user, even when the same entry is picked again, and
    // not when code sets the index. Picking the same kind twice therefore reloads its list.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    connect(BTN_PESQPROD, &QPushButton::clicked, this, [this] { pesquisarProduto(); });
    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { consultar(); });
}

void TForm_HistProd::clearTotals()
{
    LBL_TOTALVEND->setText(QStringLiteral("R$ 0,00"));
    LBL_TOTALCOMPR->setText(QStringLiteral("R$ 0,00"));
    LBL_T_VENDIDO->setText(QStringLiteral("00"));
    LBL_T_COMPRADO->setText(QStringLiteral("00"));
    LBL_T_ESTOQ->setText(QStringLiteral("00"));
}

// Swaps the value field to suit the chosen kind: a typed code for a product, a list read from the
// database for the others. The old list is cleared first, because its codes belong to the previous
// kind.
void TForm_HistProd::ComboBox1Select()
{
    const auto kind = static_cast<history::Kind>(ComboBox1->currentIndex());
    const bool product = kind == history::Kind::Produto;
    // imprime_historico also reads this visibility to decide which field supplies the value in the
    // report heading.
    Edit1->setVisible(product);
    BTN_PESQPROD->setVisible(product);
    ComboBox2->setVisible(!product);
    ComboBox2->clear();
    if (product) {
        Edit1->setFocus();
        return;
    }
    QString sql;
    switch (kind) {
    case history::Kind::Classe:
        sql = QStringLiteral("SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE ORDER BY NOME_CLA");
        break;
    case history::Kind::Subclasse:
        sql = QStringLiteral("SELECT COD_SUBCLA, NOME_SUB FROM SUBCLASSE ORDER BY NOME_SUB");
        break;
    default:
        // Serves the supplier choice, as a product has already returned above.
        sql = QStringLiteral("SELECT AUTCOD_FOR, NOME_FOR FROM FORNECEDOR ORDER BY NOME_FOR");
        break;
    }
    try {
        db::SqlQuery query(DM->CONEX, sql);
        // Column 1, the name, is what the user sees; column 0, the code, is kept as text in the
        // item data for consultar. Each SELECT above must therefore list the code first and the
        // name second.
        for (query.open(); !query.eof(); query.next())
            ComboBox2->addItem(query.field(1).asString(), query.field(0).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // A QComboBox selects its first item when it is filled from empty. Setting -1 undoes that, so
    // consultar can tell that nothing was chosen and no search runs on the first name by accident.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setFocus();
}

// The tag is stored before the search window opens, so it is in place from the start. It matches
// the subscription made in the constructor, which puts the picked code into Edit1.
void TForm_HistProd::pesquisarProduto()
{
    shell::session().pesq_tabela = kTag;
    shell::openWindow(QStringLiteral("Form_consprod"));
}

// Checks the choice, turns it into one parameter value, runs the three statements and then fills
// the totals. Each failed check puts the focus on the field to complete and returns before
// anything is closed, so the previous results stay on screen.
void TForm_HistProd::consultar()
{
    if (ComboBox1->currentIndex() < 0) {
        ui::message(QStringLiteral("Escolha no campo Pesquisar Por como deseja consultar o histórico."),
                    shell::identity::caption, ui::Icon::Information);
        ComboBox1->setFocus();
        return;
    }
    const auto kind = static_cast<history::Kind>(ComboBox1->currentIndex());
    QVariant value;
    if (kind == history::Kind::Produto) {
        bool ok = false;
        // The conversion covers empty text as well: it fails, ok stays false and the user is asked
        // for a code. Leading zeros are harmless, so 00042 searches for 42.
        const qlonglong code = Edit1->text().trimmed().toLongLong(&ok);
        if (!ok) {
            ui::message(QStringLiteral("Informe o código do produto."), shell::identity::caption,
                        ui::Icon::Information);
            Edit1->setFocus();
            return;
        }
        value = code;
    } else {
        if (ComboBox2->currentIndex() < 0) {
            ui::message(QStringLiteral("Escolha na lista o que deseja consultar."), shell::identity::caption,
                        ui::Icon::Information);
            ComboBox2->setFocus();
            return;
        }
        value = ComboBox2->currentData();
        // The item data is text. Class and supplier codes become numbers, while a subclass code is
        // passed on as it is, so "007" would stay "007" and not turn into 7.
        if (kind != history::Kind::Subclasse)
            value = value.toLongLong();
    }
    // The parameter name depends on the kind and has to match the one used in the three statements
    // from history_sql.
    const QString name = kind == history::Kind::Produto ? QStringLiteral("CODIGOPROD") : QStringLiteral("VALOR");
    const QDateTime from(history::periodStart(DateEdit1->date()), QTime(0, 0));
    const QDateTime to(history::periodEnd(DateEdit2->date()), QTime(23, 59, 59));
    try {
        ui::WaitCursor wait;
        // Totals are reset before the queries and written only after all three have opened. If the
        // second one fails, the labels show zeros and not the sums of an earlier search.
        clearTotals();
        // Keeps the order each dataset needs: close it, set the new statement, give that statement
        // its parameters, then open. The lambda shares name, value and the period with all three
        // calls.
        const auto run = [&](db::ClientDataSet& rows, const QString& sql, bool period) {
            rows.close();
            rows.setCommandText(sql);
            rows.setParam(name, value);
            if (period) {
                rows.setParam(QStringLiteral("DATA1"), from.date());
                rows.setParam(QStringLiteral("DATA2"), to.date());
            }
            rows.open();
        };
        run(*CDS_VENDIDOS, history::soldStatement(kind), true);
        run(*CDS_COMPRADOS, history::boughtStatement(kind), true);
        // The stock list is a current balance with no period, so DATA1 and DATA2 are left out for
        // it.
        run(*CDS_SALDO, history::stockStatement(kind), false);
        // Every sum walks its dataset and ends on the first row, so the grids start at the top
        // after a search.
        LBL_TOTALVEND->setText(base::reais(sum(*CDS_VENDIDOS, QStringLiteral("TOTAL_VENDIDO"))));
        LBL_T_VENDIDO->setText(quantity(sum(*CDS_VENDIDOS, QStringLiteral("QT_VD"))));
        LBL_TOTALCOMPR->setText(base::reais(sum(*CDS_COMPRADOS, QStringLiteral("TOTAL_CALC"))));
        LBL_T_COMPRADO->setText(quantity(sum(*CDS_COMPRADOS, QStringLiteral("QT_CD"))));
        LBL_T_ESTOQ->setText(quantity(sum(*CDS_SALDO, QStringLiteral("ESTOQ_PROD"))));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Looks up the buyer for the current row of the sold grid, using AUTOCOD_VEN, a field the
// statement must return although the grid has no column for it. Without an open list or a row it
// does nothing.
void TForm_HistProd::obterCliente()
{
    if (!CDS_VENDIDOS->isActive() || CDS_VENDIDOS->isEmpty())
        return;
    Memo1->clear();
    LBL_CLIENTE->clear();
    try {
        db::SqlQuery query(DM->CONEX, history::customerStatement());
        query.setInt(QStringLiteral("VENDA"), CDS_VENDIDOS->fieldByName(QStringLiteral("AUTOCOD_VEN"))->asInteger());
        query.open();
        // When the sale has no matching customer, the panel is not brought up; both fields have
        // already been emptied above.
        if (query.eof())
            return;
        // Reads from the query by reference, so it works only while the query is open on this row.
        const auto f = [&](const char* column) { return query.field(QLatin1String(column)).asString(); };
        Panel_CLIENTE->move(7, 273);
        Panel_CLIENTE->show();
        // Raised because the panel overlaps the grids and has to be on top to be read.
        Panel_CLIENTE->raise();
        LBL_CLIENTE->setText(f("NOMECLI_VEN"));
        Memo1->setPlainText(QStringLiteral("ENDEREÇO: ") + f("END_CLI") + QStringLiteral(" - ") + f("COMPL_CLI")
                            + QStringLiteral("\nBAIRRO: ") + f("BAIRRO_CLI") + QStringLiteral(" CIDADE: ")
                            + f("CIDADE_CLI") + QStringLiteral(" UF: ") + f("ESTADO_CLI") + QStringLiteral("\nCPF: ")
                            + f("CPFCNPJ_CLI") + QStringLiteral("\nFONE 1: ") + f("FONE1_CLI")
                            + QStringLiteral(" FONE 2: ") + f("FONE2_CLI") + QStringLiteral(" FONE 3: ")
                            + f("FONE3_CLI"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Empties the fields as well as hiding the panel, so no customer details are left in it.
void TForm_HistProd::fecharCliente()
{
    Panel_CLIENTE->hide();
    Memo1->clear();
    LBL_CLIENTE->clear();
}

void TForm_HistProd::exportar(int kind)
{
    try {
        switch (kind) {
        case 1:
            registers::exportarExcel(*DBGrid_vendidos, *CDS_VENDIDOS,
                                     QStringLiteral("Histórico de Produtos Vendidos - Quiranova"));
            break;
        case 2:
            registers::exportarExcel(*DBGrid_comprados, *CDS_COMPRADOS,
                                     QStringLiteral("Histórico de Produtos Comprados - Quiranova"));
            break;
        default:
            registers::exportarExcel(*DBGrid_saldo, *CDS_SALDO,
                                     QStringLiteral("Histórico de Produtos Em Estoque - Quiranova"));
            break;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Prints the rows from the last search without querying again. For kind, 1 is sold and 2 is
// bought; any other number falls through to stock, in the dataset, the total and the subtitle
// alike.
void TForm_HistProd::imprime_historico(int kind)
{
    db::ClientDataSet& rows = kind == 1 ? *CDS_VENDIDOS : kind == 2 ? *CDS_COMPRADOS : *CDS_SALDO;
    if (!rows.isActive()) {
        ui::message(QStringLiteral("Não há dados pesquisados!"), shell::identity::caption, ui::Icon::Information);
        return;
    }
    try {
        ui::WaitCursor wait;
        hist_report::Captions captions;
        captions.empresa = registers::nomeEmpresa();
        captions.pesquisaPor = ComboBox1->currentText();
        // isVisibleTo tells whether the field would show if the form did, so the answer follows
        // ComboBox1Select and not the state of the window. A product code is padded to five
        // digits, 42 becoming 00042; other kinds print the chosen name.
        captions.valor = Edit1->isVisibleTo(this)
            ? QStringLiteral("Cód. Produto: ") + base::formatFloat(QStringLiteral("00000"), Edit1->text().toDouble())
            : ComboBox2->currentText();
        captions.data1 = DateEdit1->text();
        captions.data2 = DateEdit2->text();
        // Sold and bought pass an amount in money, while stock passes a quantity.
        captions.total = kind == 1 ? LBL_TOTALVEND->text() : kind == 2 ? LBL_TOTALCOMPR->text() : LBL_T_ESTOQ->text();
        auto report = hist_report::build(kind, rows, captions);
        const QString subtitle = kind == 1 ? QStringLiteral("Histórico de produtos Vendido")
            : kind == 2                    ? QStringLiteral("Histórico de produtos Comprado")
                                           : QStringLiteral("Histórico de produtos em Estoque");
        registers::imprimirRelatorio(std::move(report), subtitle);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Clears the tag only while it is still this window's own, so a search started by another window
// keeps its target.
void TForm_HistProd::formClose()
{
    // a later search from the main menu must not write into a closed window
    if (shell::session().pesq_tabela == kTag)
        shell::session().pesq_tabela.clear();
}
