/*
 * Runs the purchase-order window. The order lives in memory as header_ and lines_; BTN_NOVOClick
 * or abrirPedido opens one, BTN_INCLUIRClick turns the entry row into lines, and fillGrid redraws
 * them with the total. ativa_btn switches between browsing and editing, which decides what the
 * buttons accept and whether the window may close. BTN_SALVARClick reads the screen, settles a
 * copy of the header and stores it. The search and analysis panels keep result vectors row for row
 * beside their grids and open an order by its key. Picks from other windows arrive through
 * subscriptions made in the constructor.
 */
#include "purchasing/unt_pedidos.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "purchasing/entry_text.h"
#include "purchasing/grade_spread.h"
#include "purchasing/table_export.h"
#include "purchasing/unt_rel_analise.h"
#include "purchasing/unt_rel_pedidos.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace purchasing;

namespace {

// Used as the tag of the product subscription, as the value ProdutoPesquisa leaves in the session,
// and by formClose to recognise that value. The three uses must stay the same text.
const QString kProdutosPedidos = QStringLiteral("PRODUTOS_PEDIDOS");
// Marker that BTN_INCLUIRClick looks for in the notes. Notes loaded with an order may already hold
// it, so changing the text would make the cost block be written again for those orders.
const QString kIncluso = QStringLiteral("PRODUTOS INCLUSO");

double num(const QLineEdit* e)
{
    return base::parseAmount(e->text());
}

QTableWidget* grid(QWidget* parent, const QStringList& headers)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Fills a row that must already exist, because setItem does not add rows. The cells go in by
// position, so each caller lists them in the order of its grid's headings. The table takes
// ownership of the items.
void setRow(QTableWidget* g, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace

TForm_pedidos::TForm_pedidos(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - PEDIDOS DE COMPRAS ( Registro de Solicitações feitas ao Fornecedor )"));
    auto edit = [this] { return new QLineEdit(this); };
    auto cap = [this](const QString& t) { return new QLabel(t, this); };
    DB_DATA = edit();
    // The mask's slashes stay in text() even when no digit was typed, so a blank date is not an
    // empty string. The dates are read through readDate instead.
    DB_DATA->setInputMask(QStringLiteral("99/99/9999;_"));
    DB_NPED = edit();
    // Only digits and commas can be typed here. The validator is a child of the field and is
    // destroyed with it.
    DB_NPED->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), DB_NPED));
    DB_CODFOR = edit();
    Edit_nomefor = edit();
    DB_CHEGOU = edit();
    DB_CHEGOU->setInputMask(QStringLiteral("99/99/9999;_"));
    DB_ANOT = new QPlainTextEdit(this);
    DB_ANOT->setMaximumHeight(90);
    DB_NPARC = new QComboBox(this);
    // The blank first entry means that no instalment count was chosen, which BTN_SALVARClick
    // refuses. It also makes the index equal the count: index 3 is "3".
    DB_NPARC->addItem(QString());
    for (int i = 1; i <= 12; ++i)
        DB_NPARC->addItem(QString::number(i));
    Edit_desc = edit();
    Edit_desc->setMaxLength(70);
    Edit_cod = edit();
    // The product code cannot be typed. It is set by a product pick or by loading an existing line
    // into the entry row, and a blank code means a product described only by its text.
    Edit_cod->setReadOnly(true);
    Edit_qt = edit();
    Edit_custo = edit();
    Edit_ipi = edit();
    Edit_frete = edit();
    Edit_outros = edit();
    Edit_custof = edit();
    CheckBox1 = new QCheckBox(QStringLiteral("Detalhar custos"), this);
    LBL_TOTAL = cap(QStringLiteral("0,00"));
    // Seven headings, in the same order as the cells in fillGrid. The two lists are tied by
    // position alone.
    DBGrid1 = grid(this,
                   {QStringLiteral("DESCRIÇÃO DO PRODUTO"), QStringLiteral("CÓDIGO"), QStringLiteral("QUT"),
                    QStringLiteral("CUSTO UNIT"), QStringLiteral("FRETE"), QStringLiteral("CUSTO FINAL"),
                    QStringLiteral("TOTAL")});
    DBGrid1->setColumnWidth(0, 380);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu is built at each request, so the enabled state of "Alterar Produto" follows
        // BTN_INCLUIR at that moment.
        QMenu menu(this);
        menu.addAction(QStringLiteral("Alterar Produto"), this, [this] { AlterarProduto(); })
            ->setEnabled(BTN_INCLUIR->isEnabled());
        menu.addAction(QStringLiteral("Excluir Produto"), this, [this] { ExcluirProduto(); });
        menu.addAction(QStringLiteral("Duplicar produto"), this, [this] { DuplicarProduto(); });
        menu.addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(false); });
        // For a scroll area the requested point is relative to the viewport, not to the table with
        // its headers, so the viewport has to do the mapping.
        menu.exec(DBGrid1->viewport()->mapToGlobal(at));
    });

    auto button = [this](const QString& t) { return new QPushButton(t, this); };
    BTN_NOVO = button(QStringLiteral("NOVO (F4)"));
    BTN_SALVAR = button(QStringLiteral("SALVAR (F5)"));
    BTN_CANCELAR = button(QStringLiteral("CANCELAR"));
    BTN_EXCLUIR = button(QStringLiteral("EXCLUIR"));
    BTN_LOCALIZAR = button(QStringLiteral("LOCALIZAR"));
    BTN_ANALISE = button(QStringLiteral("ANÁLISE"));
    BTN_INCLUIR = button(QStringLiteral("INCLUIR"));
    BTN_SAIR = button(QStringLiteral("SAIR"));
    BTN_IMPRIMIR = button(QStringLiteral("IMPRIMIR"));

    auto* master = new QGridLayout;
    master->addWidget(cap(QStringLiteral("DATA:")), 0, 0);
    master->addWidget(DB_DATA, 1, 0);
    master->addWidget(cap(QStringLiteral("Nº DA FOLHA DE PEDIDO:")), 0, 1);
    master->addWidget(DB_NPED, 1, 1);
    master->addWidget(cap(QStringLiteral("CÓDIGO")), 0, 2);
    master->addWidget(DB_CODFOR, 1, 2);
    master->addWidget(cap(QStringLiteral("( Informe 0 para Fornec. não Cadastro)")), 2, 2);
    master->addWidget(cap(QStringLiteral("NOME DO FORNECEDOR")), 0, 3);
    master->addWidget(Edit_nomefor, 1, 3);
    master->addWidget(cap(QStringLiteral("Nº PARC")), 0, 4);
    master->addWidget(DB_NPARC, 1, 4);
    master->addWidget(cap(QStringLiteral("Data que Chegou")), 0, 5);
    master->addWidget(DB_CHEGOU, 1, 5);
    master->addWidget(cap(QStringLiteral("Só informar quando Chegar")), 2, 5);
    master->addWidget(cap(QStringLiteral("Anotações:")), 3, 0);
    master->addWidget(DB_ANOT, 4, 0, 1, 6);
    master->setColumnStretch(3, 3);

    auto* line = new QGridLayout;
    // Captions and fields are paired by index, eight of each. A column added to one list needs its
    // partner at the same position in the other.
    const QStringList captions = {QStringLiteral("DESCRIÇÃO DO PRODUTO"),
                                  QStringLiteral("CÓDIGO"),
                                  QStringLiteral("QUANT"),
                                  QStringLiteral("CUSTO"),
                                  QStringLiteral("% IPI"),
                                  QStringLiteral("% Frete"),
                                  QStringLiteral("Outros %"),
                                  QStringLiteral("CUSTO FINAL")};
    const QList<QLineEdit*> fields = {Edit_desc, Edit_cod,   Edit_qt,     Edit_custo,
                                      Edit_ipi,  Edit_frete, Edit_outros, Edit_custof};
    for (int i = 0; i < fields.size(); ++i) {
        auto* c = cap(captions[i]);
        line->addWidget(c, 0, i);
        line->addWidget(fields[i], 1, i);
        // Columns 4 to 7 (IPI, freight, other costs and final cost) start hidden. The "detail"
        // property set on caption and field is what Ativa_detalhecusto searches for, so a widget
        // without it would not follow the check box.
        if (i >= 4) {
            c->setVisible(false);
            fields[i]->setVisible(false);
            fields[i]->setProperty("detail", true);
            c->setProperty("detail", true);
        }
    }
    line->addWidget(cap(QStringLiteral("(F7 - Chama produto já existente )")), 2, 0);
    line->addWidget(CheckBox1, 2, 1, 1, 2);
    line->addWidget(BTN_INCLUIR, 1, int(fields.size()));
    line->setColumnStretch(0, 4);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b :
         {BTN_NOVO, BTN_SALVAR, BTN_CANCELAR, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_IMPRIMIR, BTN_ANALISE, BTN_SAIR})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(cap(QStringLiteral("TOTAL...:")));
    bottom->addWidget(LBL_TOTAL);

    // duplicate panel
    Panel_dup = new QWidget(this);
    Edit_novonome = new QLineEdit(Panel_dup);
    Edit_novonome->setMaxLength(70);
    Edit_dupqt = new QLineEdit(Panel_dup);
    auto* confirmarDup = new QPushButton(QStringLiteral("CONFIRMAR"), Panel_dup);
    auto* cancelarDup = new QPushButton(QStringLiteral("CANCELAR"), Panel_dup);
    auto* d = new QGridLayout(Panel_dup);
    d->addWidget(new QLabel(QStringLiteral("RECURSO DE DUPLICAÇÃO DE PRODUTO"), Panel_dup), 0, 0, 1, 4);
    auto* hint = new QLabel(QStringLiteral("Use esse recurso para duplicar produtos iguais mais que diferenciem apenas "
                                           "na cor ou com pequenas diferenças na descrição."),
                            Panel_dup);
    hint->setWordWrap(true);
    d->addWidget(hint, 1, 0, 1, 4);
    d->addWidget(Edit_novonome, 2, 0);
    d->addWidget(new QLabel(QStringLiteral("QUANTIDADE:"), Panel_dup), 2, 1);
    d->addWidget(Edit_dupqt, 2, 2);
    d->addWidget(confirmarDup, 2, 3);
    d->addWidget(cancelarDup, 2, 4);
    d->setColumnStretch(0, 1);
    // Whether this panel is visible is also state: BTN_INCLUIRClick reads it to decide if the new
    // name and quantity replace those of the entry row.
    Panel_dup->hide();
    connect(confirmarDup, &QPushButton::clicked, this, [this] { BTN_CONFIRMARDUPClick(); });
    connect(cancelarDup, &QPushButton::clicked, Panel_dup, &QWidget::hide);

    // search panel
    Panel_pesq = new QWidget(this);
    CMB_CAMPO = new QComboBox(Panel_pesq);
    CMB_CAMPO->addItems({QStringLiteral("NOME DO FORNECEDOR"), QStringLiteral("Nº DO PEDIDO")});
    Edit_pesq = new QLineEdit(Panel_pesq);
    auto* todos = new QPushButton(QStringLiteral("Mostrar Todos"), Panel_pesq);
    auto* fecharPesq = new QPushButton(QStringLiteral("X"), Panel_pesq);
    DBGrid_pesq = grid(Panel_pesq,
                       {QStringLiteral("DATA"), QStringLiteral("COD.FOR"), QStringLiteral("FORNECEDOR"),
                        QStringLiteral("Nº DO PEDIDO")});
    DBGrid_pesq->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* p = new QGridLayout(Panel_pesq);
    p->addWidget(new QLabel(QStringLiteral("Pesquisar Pedidos"), Panel_pesq), 0, 0);
    p->addWidget(fecharPesq, 0, 3);
    p->addWidget(new QLabel(QStringLiteral("Escolha o Campo Pesquisa:"), Panel_pesq), 1, 0);
    p->addWidget(CMB_CAMPO, 2, 0);
    p->addWidget(new QLabel(QStringLiteral("Digite as iniciais do campo pesquisa"), Panel_pesq), 1, 1);
    p->addWidget(Edit_pesq, 2, 1);
    p->addWidget(todos, 2, 2);
    p->addWidget(DBGrid_pesq, 3, 0, 1, 4);
    Panel_pesq->hide();

    // analysis panel
    Panel_analise = new QWidget(this);
    CMB_FORNEC = new QComboBox(Panel_analise);
    CMB_RELACIONAR = new QComboBox(Panel_analise);
    // BTN_CONSULTARClick turns these positions into an Arrival value: 1 is arrived, 2 is open,
    // anything else is all.
    CMB_RELACIONAR->addItems(
        {QStringLiteral("Todos"), QStringLiteral("Pedidos que chegaram"), QStringLiteral("Pedidos que não chegaram")});
    Edit_dt1 = new QLineEdit(Panel_analise);
    Edit_dt1->setInputMask(QStringLiteral("99/99/9999;_"));
    Edit_dt2 = new QLineEdit(Panel_analise);
    Edit_dt2->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* consultar = new QPushButton(QStringLiteral("CONSULTAR"), Panel_analise);
    auto* imprimirAnalise = new QPushButton(QStringLiteral("Imprimir"), Panel_analise);
    connect(imprimirAnalise, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRANALISEClick(); });
    auto* fecharAnalise = new QPushButton(QStringLiteral("X"), Panel_analise);
    // Nine headings, matched by position with the cells set in BTN_CONSULTARClick.
    DBGrid_analise = grid(Panel_analise,
                          {QStringLiteral("DATA"), QStringLiteral("PEDIDO"), QStringLiteral("FORNECEDOR"),
                           QStringLiteral("FRETE"), QStringLiteral("CUSTO FINAL"), QStringLiteral("PARC"),
                           QStringLiteral("Vlr.C/Frete"), QStringLiteral("Vlr.S/Frete"), QStringLiteral("DT. Chegou")});
    DBGrid_analise->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid_analise->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_analise, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(true); });
        menu.exec(DBGrid_analise->viewport()->mapToGlobal(at));
    });
    DBGrid_det = grid(Panel_analise,
                      {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("QUT"),
                       QStringLiteral("Frete"), QStringLiteral("Custo Final")});
    DBGrid_det->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    LBL_TOT = new QLabel(Panel_analise);
    LBL_TOTFRETE = new QLabel(Panel_analise);
    LBL_TOTCOMFRETE = new QLabel(Panel_analise);
    LBL_TOTSEMFRETE = new QLabel(Panel_analise);
    auto* a = new QGridLayout(Panel_analise);
    a->addWidget(new QLabel(QStringLiteral("ANÁLISE DE  PEDIDOS FEITO AOS FORNECEDORES"), Panel_analise), 0, 0, 1, 4);
    a->addWidget(fecharAnalise, 0, 5);
    a->addWidget(imprimirAnalise, 2, 5);
    a->addWidget(new QLabel(QStringLiteral("Fornecedor:"), Panel_analise), 1, 0);
    a->addWidget(CMB_FORNEC, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("Relacionar:"), Panel_analise), 1, 2);
    a->addWidget(CMB_RELACIONAR, 1, 3);
    a->addWidget(Edit_dt1, 2, 0);
    a->addWidget(Edit_dt2, 2, 1);
    a->addWidget(consultar, 2, 2);
    a->addWidget(new QLabel(QStringLiteral("Duplo Click[ Acessa cadastro do pedido ]"), Panel_analise), 2, 3);
    a->addWidget(DBGrid_analise, 3, 0, 1, 6);
    auto* tot = new QHBoxLayout;
    tot->addWidget(new QLabel(QStringLiteral("TOTAIS==>:"), Panel_analise));
    for (QLabel* l : {LBL_TOT, LBL_TOTFRETE, LBL_TOTCOMFRETE, LBL_TOTSEMFRETE})
        tot->addWidget(l);
    tot->addWidget(new QLabel(QStringLiteral("Valores das Parcelas a Pagar"), Panel_analise));
    a->addLayout(tot, 4, 0, 1, 6);
    a->addWidget(DBGrid_det, 5, 0, 1, 6);
    Panel_analise->hide();

    auto* root = new QVBoxLayout(this);
    root->addLayout(master);
    root->addLayout(line);
    root->addWidget(DBGrid1, 1);
    root->addWidget(Panel_dup);
    root->addWidget(Panel_pesq, 1);
    root->addWidget(Panel_analise, 2);
    root->addLayout(bottom);
    resize(1300, 700);

    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { BTN_SALVARClick(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { BTN_CANCELARClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    connect(BTN_ANALISE, &QPushButton::clicked, this, [this] { btn_listaClick(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_SAIR, &QPushButton::clicked, this, [this] { close(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { Ativa_detalhecusto(); });
    connect(todos, &QPushButton::clicked, this, [this] {
        // Signals are blocked so that clear() does not start a search of its own. The explicit
        // call then runs exactly one search, even when the box was already empty and clear() would
        // have emitted nothing.
        Edit_pesq->blockSignals(true);
        Edit_pesq->clear();
        Edit_pesq->blockSignals(false);
        Edit_pesqChange();
        if (DBGrid_pesq->rowCount() > 0)
            DBGrid_pesq->setCurrentCell(DBGrid_pesq->rowCount() - 1, 0);
    });
    connect(fecharPesq, &QPushButton::clicked, Panel_pesq, &QWidget::hide);
    connect(fecharAnalise, &QPushButton::clicked, Panel_analise, &QWidget::hide);
    connect(Edit_pesq, &QLineEdit::textChanged, this, [this] { Edit_pesqChange(); });
    connect(DBGrid_pesq, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // The grid row is the index into found_, which Edit_pesqChange fills in step with the
        // grid. The panel closes whether or not an order was opened.
        if (row >= 0 && row < int(found_.size()))
            abrirPedido(found_[size_t(row)]);
        Panel_pesq->hide();
    });
    connect(consultar, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    // Shows the items of the analysis row that became current. The grid reports row -1 when it
    // loses its current cell, so the old details are cleared before the range check returns.
    connect(DBGrid_analise, &QTableWidget::currentCellChanged, this, [this](int row) {
        DBGrid_det->setRowCount(0);
        if (row < 0 || row >= int(analysis_.size()))
            return;
        guarded([&] {
            db::SqlQuery q(DM->CONEX,
                           QStringLiteral("SELECT CODPROD_PED, DESCPROD_PED, QT_PED, VLR_FRETE_PED, CUSTF_PED"
                                          " FROM PEDIDOS WHERE ID_PEDM = :NUM_PEDIDO"));
            q.setInt(QStringLiteral("NUM_PEDIDO"), analysis_[size_t(row)].key);
            for (q.open(); !q.eof(); q.next()) {
                const int r = DBGrid_det->rowCount();
                DBGrid_det->insertRow(r);
                // A null product code is shown as a blank cell.
                setRow(DBGrid_det, r,
                       {q.field(0).isNull() ? QString() : q.field(0).asString(), q.field(1).asString(),
                        base::floatToStr(q.field(2).asDouble()), base::money(q.field(3).asDouble()),
                        base::money(q.field(4).asDouble())});
            }
        });
    });
    connect(DBGrid_analise, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < int(analysis_.size()))
            abrirPedido(analysis_[size_t(row)].key);
        Panel_analise->hide();
    });
    // typing into a shown order puts the window in edit mode
    const auto edited = [this] {
        // Acts once: after the first edit BTN_SALVAR is enabled and further typing changes
        // nothing. Without an open order there is nothing to put in edit mode.
        if (open_ && !BTN_SALVAR->isEnabled())
            ativa_btn(true, false);
    };
    // textEdited and activated fire for user input only. The setText calls in abrirPedido and
    // BTN_NOVOClick therefore do not count as edits, which textChanged would have reported.
    for (QLineEdit* e : {DB_DATA, DB_NPED, DB_CODFOR, Edit_nomefor, DB_CHEGOU})
        connect(e, &QLineEdit::textEdited, this, edited);
    connect(DB_NPARC, &QComboBox::activated, this, edited);
    ui::onExit(DB_CODFOR, [this] { DB_CODFORExit(); });
    // Leaving any of the three percentages recalculates the final cost. Edit_custo has no such
    // hook, so BTN_INCLUIRClick recalculates once more.
    for (QLineEdit* e : {Edit_ipi, Edit_frete, Edit_outros})
        ui::onExit(e, [this] { Calcula_custofinal(); });

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    // What F7 opens depends on the focus: the supplier search from the supplier code, the product
    // search from the description or supplier name. Elsewhere it does nothing.
    keys().map(Qt::Key_F7, [this] {
        if (DB_CODFOR->hasFocus()) {
            shell::session().pesq_tabela = shell::pick::kind::PEDIDOS;
            shell::openWindow(QStringLiteral("Form_pesquisa"));
        } else if (Edit_desc->hasFocus() || Edit_nomefor->hasFocus()) {
            ProdutoPesquisa();
        }
    });
    keys().map(
        Qt::Key_F8, [this] { DuplicarProduto(); }, [this] { return DBGrid1->hasFocus(); });
    // The action is empty, so this binding deletes no row while either grid has the focus.
    // Removing a product goes through ExcluirProduto, which asks first.
    keys().map(
        Qt::CTRL | Qt::Key_Delete, [] {}, [this] { return DBGrid1->hasFocus() || DBGrid_analise->hasFocus(); });

    pickSupplier_ = shell::pick::subscribe(shell::pick::supplierTag(shell::pick::kind::PEDIDOS),
                                           [this](const shell::pick::PickedRow& row) {
                                               // Setting the text from code is not leaving the
                                               // field, so the exit handler is called by hand to
                                               // look up the name and move the focus on.
                                               DB_CODFOR->setText(row.value(QStringLiteral("AUTCOD_FOR")));
                                               DB_CODFORExit();
                                           });
    pickProduct_ =
        shell::pick::subscribe(shell::pick::Tag{kProdutosPedidos, {}}, [this](const shell::pick::PickedRow& row) {
            Edit_cod->setText(row.value(QStringLiteral("COD_PROD")));
            Edit_desc->setText(row.value(QStringLiteral("NOME_PROD")));
            // The picked row gives the cost with a decimal point, which becomes a comma before
            // parsing: "12.50" reaches parseAmount as "12,50".
            Edit_custo->setText(base::money(
                base::parseAmount(row.value(QStringLiteral("CUST_PROD")).replace(QLatin1Char('.'), QLatin1Char(',')))));
            // Kept until the line is included or cleared. "S" makes BTN_INCLUIRClick split the
            // quantity over the product's grades.
            useGrade_ = row.value(QStringLiteral("USA_GRADE"));
            Edit_qt->setFocus();
        });
    ativa_btn(false, true);
}

TForm_pedidos::~TForm_pedidos() = default;

// Runs an action and shows any std::exception instead of letting it escape into Qt's event
// handling. The caller continues after it either way, so code that must stop on failure, such as
// saving or deleting the order, uses its own try block.
void TForm_pedidos::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Sets editing_ and the buttons together. BTN_INCLUIR also depends on open_, so open_ must have
// its new value before this is called; an open order accepts products even while browsing.
void TForm_pedidos::ativa_btn(bool edit, bool browse)
{
    editing_ = edit;
    for (QPushButton* b : {BTN_NOVO, BTN_EXCLUIR, BTN_LOCALIZAR, BTN_ANALISE})
        b->setEnabled(browse);
    for (QPushButton* b : {BTN_SALVAR, BTN_CANCELAR})
        b->setEnabled(edit);
    BTN_INCLUIR->setEnabled(edit || open_);
}

// Empties the entry row for the next product and ends any alteration in progress. The three
// percentages are left in place, so they apply to the next product as well.
void TForm_pedidos::clearLine()
{
    for (QLineEdit* e : {Edit_desc, Edit_cod, Edit_qt, Edit_custo, Edit_custof})
        e->clear();
    useGrade_.clear();
    altering_ = false;
}

// Starts an empty order in edit mode. A disabled button emits no click, but the method can also be
// called directly, hence the check; the other button handlers do the same.
void TForm_pedidos::BTN_NOVOClick()
{
    if (!BTN_NOVO->isEnabled())
        return;
    guarded([&] {
        header_ = OrderHeader{};
        // The key is drawn now, not at saving, so the order has its identity from the start. If
        // drawing fails, the exception skips the rest and edit mode is not entered.
        header_.key = drawOrderKey(DM->CONEX);
        header_.date = QDate::currentDate();
        lines_.clear();
        open_ = true;
        DB_DATA->setText(dateText(header_.date));
        for (QLineEdit* e : {DB_NPED, DB_CODFOR, Edit_nomefor, DB_CHEGOU})
            e->clear();
        DB_ANOT->clear();
        DB_NPARC->setCurrentIndex(0);
        clearLine();
        freightValue_ = 0;
        fillGrid();
        DB_NPED->setFocus();
        ativa_btn(true, false);
    });
}

// Looks up the supplier's name when the code is left. A blank code does nothing, and "0" stands
// for an unregistered supplier, so the focus goes to the name to be typed by hand.
void TForm_pedidos::DB_CODFORExit()
{
    const QString code = DB_CODFOR->text().trimmed();
    if (code.isEmpty())
        return;
    if (code == QStringLiteral("0")) {
        Edit_nomefor->setFocus();
        return;
    }
    guarded([&] {
        const auto name = supplierName(DM->CONEX, code.toInt());
        // An unknown code only warns: the name already on screen stays and the focus still moves
        // to the description.
        if (!name)
            ui::message(QStringLiteral("Fornecedor não existente"), shell::identity::caption, ui::Icon::Warning);
        else
            Edit_nomefor->setText(*name);
        Edit_desc->setFocus();
    });
}

void TForm_pedidos::Ativa_detalhecusto()
{
    const bool on = CheckBox1->isChecked();
    // findChildren searches the whole window, panels included. Widgets without the property yield
    // an invalid value that reads as false and are left alone.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("detail").toBool())
            w->setVisible(on);
    Edit_qt->setFocus();
}

// Recalculates the final cost from the unit cost and the three percentages. freightValue_ is reset
// first and set only when a freight percentage was entered, so no earlier product's freight
// carries over.
void TForm_pedidos::Calcula_custofinal()
{
    freightValue_ = 0;
    const OrderLineCost r = orderFinalCost(num(Edit_custo), num(Edit_ipi), num(Edit_frete), num(Edit_outros));
    if (!Edit_frete->text().trimmed().isEmpty())
        freightValue_ = r.freightValue;
    Edit_custof->setText(base::money(r.finalCost));
}

void TForm_pedidos::Calc_total()
{
    double total = 0;
    for (const OrderLine& l : lines_)
        total += l.total();
    LBL_TOTAL->setText(base::money(total));
}

// Rebuilds the grid from lines_ and then the total, keeping grid row and line index equal. The
// row-based actions rely on that. A product code of 0 is shown as blank.
void TForm_pedidos::fillGrid()
{
    DBGrid1->setRowCount(0);
    for (const OrderLine& l : lines_) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        setRow(DBGrid1, row,
               {l.description, l.product > 0 ? QString::number(l.product) : QString(), base::floatToStr(l.qt),
                base::money(l.cost), base::money(l.freightValue), base::money(l.finalCost), base::money(l.total())});
    }
    Calc_total();
}

// Checks the entry row, builds one line or one per grade, and either appends the result or puts it
// in place of the line being altered. Each failed check stops here with a warning and leaves
// lines_ as it was.
void TForm_pedidos::BTN_INCLUIRClick()
{
    if (!BTN_INCLUIR->isEnabled())
        return;
    // A blank quantity is turned into 0, so the next test catches both cases with the same
    // warning.
    if (Edit_qt->text().trimmed().isEmpty())
        Edit_qt->setText(QStringLiteral("0"));
    if (num(Edit_qt) == 0)
        return shell::showWarning(QStringLiteral("Favor, informe a quantidade de produtos!"), Edit_qt);
    if (Edit_desc->text().trimmed().isEmpty())
        return shell::showWarning(QStringLiteral("Favor, informe a Descrição do Produto!"), Edit_desc);
    if (num(Edit_custo) <= 0)
        return shell::showWarning(QStringLiteral("Favor, informe um valor de custo!"), Edit_custo);
    guarded([&] {
        // Brings Edit_custof and freightValue_ up to date in case the cost was changed after the
        // percentages were left.
        if (CheckBox1->isChecked())
            Calcula_custofinal();
        OrderLine l;
        l.product = Edit_cod->text().trimmed().toInt();
        l.description = Edit_desc->text();
        l.qt = num(Edit_qt);
        l.cost = num(Edit_custo);
        // Without the cost detail the freight % is hidden and is not part of the line.
        l.freightValue = CheckBox1->isChecked() && !Edit_frete->text().trimmed().isEmpty() ? freightValue_ : 0;
        // With the detail on, the final cost is read back from its field and so has the precision
        // base::money printed. With it off, a cost of 10 gives a final cost of 10 and no freight.
        l.finalCost = CheckBox1->isChecked() ? num(Edit_custof) : l.cost;
        // When confirming a duplicate, the entry row still holds the copied line's name and
        // quantity, so the panel's own values replace them here. Cost and freight stay as worked
        // out above.
        if (Panel_dup->isVisible() && useGrade_.isEmpty()) {
            l.description = Edit_novonome->text();
            l.qt = num(Edit_dupqt);
        }
        std::vector<OrderLine> added;
        // Spreads the quantity over the product's grades. If 10 were spread as 4, 6 and 0, two
        // lines would be added, each with its grade key and the grade's text appended to the
        // description.
        if (useGrade_ == QStringLiteral("S") && l.product > 0) {
            const auto rows = gradeRows(DM->CONEX, l.product);
            const auto spread = spreadGrade({l.product, l.qt, GradeUse::Order, rows});
            for (const GradeRow& g : rows) {
                // Walking rows rather than the spread keeps the lines in the order gradeRows
                // returned. Grades that got nothing are skipped.
                const auto it = spread.find(g.key);
                if (it == spread.end() || it->second <= 0)
                    continue;
                OrderLine gl = l;
                gl.description = l.description + g.description;
                gl.qt = it->second;
                gl.grade = g.key;
                added.push_back(gl);
            }
        } else {
            added.push_back(l);
        }
        if (altering_ && alterRow_ >= 0 && alterRow_ < int(lines_.size())) {
            lines_.erase(lines_.begin() + alterRow_);
            lines_.insert(lines_.begin() + alterRow_, added.begin(), added.end());
        } else {
            lines_.insert(lines_.end(), added.begin(), added.end());
        }
        header_.supplierName = Edit_nomefor->text().trimmed();
        // Writes the cost block only while the marker is absent, so later products of the same
        // order do not repeat it. The order's freight percentage is taken in the same step, from
        // the product that first caused the block.
        if (!DB_ANOT->toPlainText().contains(kIncluso)) {
            DB_ANOT->setPlainText(QStringLiteral("----------------------------------\n") + kIncluso
                                  + QStringLiteral(":\n") + Edit_ipi->text() + QStringLiteral("%  IPI\n")
                                  + Edit_frete->text() + QStringLiteral("%  FRETE\n") + Edit_outros->text()
                                  + QStringLiteral("%  OUTROS CUSTOS"));
            // the freight % noted belongs to this order
            if (!Edit_frete->text().trimmed().isEmpty())
                header_.freightPct = num(Edit_frete);
        }
        // Has to come after the insertion, because it resets altering_ and useGrade_, which were
        // still needed above.
        clearLine();
        fillGrid();
        Edit_desc->setFocus();
        // A product added while browsing makes lines_ differ from what is stored, so the window
        // enters edit mode and must be saved or cancelled before closing.
        if (!editing_)
            ativa_btn(true, false);
    });
}

// Loads the selected line into the entry row and remembers its index. The order itself does not
// change until BTN_INCLUIRClick puts the new version in its place.
void TForm_pedidos::AlterarProduto()
{
    const int row = DBGrid1->currentRow();
    if (!BTN_INCLUIR->isEnabled() || row < 0 || row >= int(lines_.size()))
        return;
    // A reference is enough here, as nothing in this method changes lines_.
    const OrderLine& l = lines_[size_t(row)];
    Edit_cod->setText(l.product > 0 ? QString::number(l.product) : QString());
    Edit_desc->setText(l.description);
    Edit_qt->setText(base::floatToStr(l.qt));
    Edit_custo->setText(base::money(l.cost));
    Edit_custof->setText(base::money(l.finalCost));
    altering_ = true;
    alterRow_ = row;
}

// Loads the selected line into the entry row and opens the duplicate panel with the same
// description to be changed. The copied values also satisfy the checks BTN_INCLUIRClick makes on
// the entry row.
void TForm_pedidos::DuplicarProduto()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(lines_.size()))
        return;
    const OrderLine& l = lines_[size_t(row)];
    Edit_cod->setText(l.product > 0 ? QString::number(l.product) : QString());
    Edit_desc->setText(l.description);
    Edit_qt->setText(base::floatToStr(l.qt));
    Edit_custo->setText(base::money(l.cost));
    Edit_custof->setText(base::money(l.finalCost));
    Edit_novonome->setText(l.description);
    // Left blank on purpose of the check in BTN_CONFIRMARDUPClick: the copied quantity is not
    // offered as a default.
    Edit_dupqt->clear();
    Panel_dup->show();
    Edit_novonome->setFocus();
}

void TForm_pedidos::BTN_CONFIRMARDUPClick()
{
    if (Edit_dupqt->text().trimmed().isEmpty())
        return shell::showWarning(QStringLiteral("Informe a quantidade!"), Edit_dupqt);
    Edit_cod->clear(); // a copy never carries the product code
    // Must run before the panel is hidden, because BTN_INCLUIRClick takes the new name and
    // quantity only while the panel is visible.
    BTN_INCLUIRClick();
    Panel_dup->hide();
}

// Removes the selected line after confirmation. In edit mode only memory changes and the database
// follows at saving; while browsing, the stored order is changed at once.
void TForm_pedidos::ExcluirProduto()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(lines_.size()))
        return;
    if (!ui::confirm(QStringLiteral("Deseja Excluir esse Produto do Pedido"), shell::identity::caption))
        return;
    const OrderLine l = lines_[size_t(row)];
    guarded([&] {
        // The monitoring entry is written before the removal and only in edit mode. If writing it
        // fails, the exception skips the removal and the line stays.
        if (shell::settings().monitora == 1 && editing_)
            DM->GravarMonit(QStringLiteral("EFETUARAM A EXCLUSÃO DO PRODUTO: ")
                                + (l.product > 0 ? QString::number(l.product) : QString()) + QStringLiteral("  ")
                                + l.description + QStringLiteral(" NA ÁREA DE PEDIDOS "),
                            shell::session().cod_oper);
        if (!editing_ && open_) {
            // in browse mode the deletion and the order's new totals are stored together
            deleteOrderItem(DM->CONEX, header_, lines_, row);
        } else {
            lines_.erase(lines_.begin() + row);
        }
        fillGrid();
    });
}

// Copies the screen into header_, the reverse of abrirPedido. The key, the stored mark and the
// freight percentage have no field here and keep their values. A blank supplier code becomes 0,
// the same value as an unregistered supplier.
void TForm_pedidos::readHeader()
{
    header_.date = readDate(DB_DATA->text());
    header_.number = DB_NPED->text().trimmed();
    header_.supplier = DB_CODFOR->text().trimmed().toInt();
    header_.supplierName = Edit_nomefor->text().trimmed();
    header_.instalments = DB_NPARC->currentText().toInt();
    header_.arrived = readDate(DB_CHEGOU->text());
    header_.notes = DB_ANOT->toPlainText();
}

// Stores the order and returns to browsing. The instalment count is required first, so readHeader
// does not produce 0 instalments here.
void TForm_pedidos::BTN_SALVARClick()
{
    if (!BTN_SALVAR->isEnabled())
        return;
    if (DB_NPARC->currentText().isEmpty())
        return shell::showWarning(QStringLiteral("Informe em quantas parcelas será pago as compras deste pedido!"),
                                  DB_NPARC);
    readHeader();
    // Settling and saving work on a copy. If either the save or the reload throws, header_ still
    // holds what was read from the screen, and the window stays in edit mode for another try.
    OrderHeader settled = header_;
    settleOrder(settled, lines_);
    try {
        saveOrder(DM->CONEX, settled, lines_);
        // the stored items got new keys
        loadOrder(DM->CONEX, settled.key, lines_);
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // Only now does the settled header become the current one. Its number is written back to the
    // field so the screen shows the number as it was settled.
    header_ = settled;
    header_.stored = true;
    DB_NPED->setText(header_.number);
    ativa_btn(false, true);
    ui::message(QStringLiteral("Pedido de compra concluído com sucesso!"), shell::identity::caption,
                ui::Icon::Information);
}

// Drops the order from memory without touching the database. A stored order is not reloaded: the
// window is left with none open, and it has to be located again.
void TForm_pedidos::BTN_CANCELARClick()
{
    if (!BTN_CANCELAR->isEnabled())
        return;
    lines_.clear();
    header_ = OrderHeader{};
    open_ = false;
    for (QLineEdit* e : {Edit_qt, Edit_custof, Edit_ipi, Edit_frete, Edit_outros, Edit_custo, Edit_nomefor, Edit_desc})
        e->clear();
    fillGrid();
    ativa_btn(false, true);
}

// Deletes the open order by its key after confirmation. On failure the method returns before
// clearing anything, so the order stays open on screen.
void TForm_pedidos::BTN_EXCLUIRClick()
{
    if (!BTN_EXCLUIR->isEnabled() || !open_)
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir esse Pedido de compra?"), shell::identity::caption)) {
        ui::message(QStringLiteral("Tentativa cancelada!"), shell::identity::caption, ui::Icon::Information);
        return;
    }
    try {
        deleteOrder(DM->CONEX, header_.key);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Falha ao tentar excluir"), shell::identity::caption, ui::Icon::Error);
        return;
    }
    lines_.clear();
    header_ = OrderHeader{};
    open_ = false;
    fillGrid();
    LBL_TOTAL->setText(base::money(0));
    ativa_btn(false, true);
}

// Shows the search panel in place of the analysis panel. The grid and found_ are emptied together,
// since one indexes the other.
void TForm_pedidos::BTN_LOCALIZARClick()
{
    if (!BTN_LOCALIZAR->isEnabled())
        return;
    Panel_analise->hide();
    Panel_pesq->show();
    DBGrid_pesq->setRowCount(0);
    found_.clear();
    Edit_pesq->setFocus();
}

// Searches orders whose supplier name or number begins with the typed text, again on each change.
// Only the key goes into found_; the order itself is read when a row is opened.
void TForm_pedidos::Edit_pesqChange()
{
    guarded([&] {
        // A column name cannot be a bound parameter, so one of two fixed names is joined into the
        // statement. The typed text is bound as :T.
        const QString column =
            CMB_CAMPO->currentIndex() == 1 ? QStringLiteral("N_PEDM") : QStringLiteral("NOMEFOR_PEDM");
        db::SqlQuery q(
            DM->CONEX,
            QStringLiteral("SELECT AUTOCOD_PEDM, DATA_PEDM, CODFOR_PEDM, NOMEFOR_PEDM, N_PEDM FROM PEDIDO_M WHERE ")
                + column + QStringLiteral(" STARTING WITH :T ORDER BY AUTOCOD_PEDM"));
        // no stored value is longer than its column: a longer text is matched on that much
        q.setString(QStringLiteral("T"),
                    Edit_pesq->text().trimmed().toUpper().left(CMB_CAMPO->currentIndex() == 1 ? 12 : 50));
        // Emptied only after the query text and its parameter are prepared; from here on each row
        // read adds one entry to the grid and one to found_.
        DBGrid_pesq->setRowCount(0);
        found_.clear();
        for (q.open(); !q.eof(); q.next()) {
            const int r = DBGrid_pesq->rowCount();
            DBGrid_pesq->insertRow(r);
            found_.push_back(q.field(0).asInt());
            setRow(
                DBGrid_pesq, r,
                {dateText(q.field(1).asDate()), q.field(2).asString(), q.field(3).asString(), q.field(4).asString()});
        }
    });
}

// Loads a stored order and shows it in browse mode. The lines go into a local vector first, so a
// missing order or a failed load leaves the current one untouched.
void TForm_pedidos::abrirPedido(int key)
{
    guarded([&] {
        std::vector<OrderLine> lines;
        const auto h = loadOrder(DM->CONEX, key, lines);
        if (!h)
            return;
        header_ = *h; // a loaded order keeps its own freight %
        lines_ = std::move(lines);
        open_ = true;
        DB_DATA->setText(dateText(header_.date));
        DB_NPED->setText(header_.number);
        DB_CODFOR->setText(QString::number(header_.supplier));
        Edit_nomefor->setText(header_.supplierName);
        // A count of 0 selects the blank first entry, so the order must be given a count before it
        // can be saved again.
        DB_NPARC->setCurrentText(header_.instalments > 0 ? QString::number(header_.instalments) : QString());
        DB_CHEGOU->setText(dateText(header_.arrived));
        DB_ANOT->setPlainText(header_.notes);
        fillGrid();
        ativa_btn(false, true);
    });
}

// Opens the analysis panel with a fresh supplier list and today as both ends of the period.
// Nothing is queried for orders until BTN_CONSULTARClick.
void TForm_pedidos::btn_listaClick()
{
    Panel_pesq->hide();
    Panel_analise->show();
    guarded([&] {
        CMB_FORNEC->clear();
        CMB_FORNEC->addItem(QStringLiteral(" Todos"));
        // the code travels as the entry's data, never cut out of its text
        for (const SupplierEntry& s : suppliers(DM->CONEX))
            CMB_FORNEC->addItem(s.name + QStringLiteral("-") + QString::number(s.code), s.code);
        CMB_FORNEC->setCurrentIndex(0);
    });
    // Outside the guarded action, so the dates are set even when reading the suppliers failed.
    Edit_dt1->setText(dateText(QDate::currentDate()));
    Edit_dt2->setText(dateText(QDate::currentDate()));
}

// Runs the analysis with the chosen filters and fills the grid and the total labels.
void TForm_pedidos::BTN_CONSULTARClick()
{
    guarded([&] {
        const Arrival arrival = CMB_RELACIONAR->currentIndex() == 1 ? Arrival::Arrived
            : CMB_RELACIONAR->currentIndex() == 2                   ? Arrival::Open
                                                                    : Arrival::All;
        std::optional<int> supplier;
        if (CMB_FORNEC->currentIndex() > 0)
            supplier = CMB_FORNEC->currentData().toInt();
        // Totals go into a local first. If the analysis throws, the assignments below do not
        // happen, and the grid, analysis_ and the totals still belong to the previous query.
        AnalysisTotals t;
        analysis_ =
            analyseOrders(DM->CONEX, readDate(Edit_dt1->text()), readDate(Edit_dt2->text()), arrival, supplier, &t);
        analysisTotals_ = t;
        // Keeps the period as it was for this query. The date fields may be edited afterwards, and
        // the printed report must name the period of the rows it lists.
        analysisPeriod_ = {Edit_dt1->text(), Edit_dt2->text()};
        // Blocked while refilling, so the table's currentCellChanged does not start a detail query
        // on a half-filled grid.
        DBGrid_analise->blockSignals(true);
        DBGrid_analise->setRowCount(0);
        for (const AnalysisRow& r : analysis_) {
            const int row = DBGrid_analise->rowCount();
            DBGrid_analise->insertRow(row);
            // When parcels.ok is false both instalment cells stay blank instead of showing an
            // amount.
            setRow(DBGrid_analise, row,
                   {dateText(r.date), r.number, r.supplierName, base::money(r.freight), base::money(r.total),
                    QString::number(r.instalments), r.parcels.ok ? base::money(r.parcels.withFreight) : QString(),
                    r.parcels.ok ? base::money(r.parcels.withoutFreight) : QString(), dateText(r.arrived)});
        }
        DBGrid_analise->blockSignals(false);
        LBL_TOT->setText(base::money(t.total));
        LBL_TOTFRETE->setText(base::money(t.freight));
        LBL_TOTCOMFRETE->setText(base::money(t.withFreight));
        LBL_TOTSEMFRETE->setText(base::money(t.withoutFreight));
        // With signals on again, selecting the last row loads its items into the detail grid
        // through the handler set in the constructor.
        if (!analysis_.empty())
            DBGrid_analise->setCurrentCell(int(analysis_.size()) - 1, 0);
        DBGrid_analise->setFocus();
    });
}

// Does nothing without an open order. The report is built from header_ and lines_, so lines not
// yet saved are printed too.
void TForm_pedidos::BTN_IMPRIMIRClick()
{
    if (!open_)
        return;
    guarded([&] {
        auto rel = relatorioPedido(header_, lines_, DB_NPARC->currentText());
        shell::imprimirRelatorio(std::move(rel), QStringLiteral("Relatório de Pedidos"));
    });
}

// Prints the rows, period and totals kept from the last query without asking the database again,
// so the paper matches the grid.
void TForm_pedidos::BTN_IMPRIMIRANALISEClick()
{
    guarded([&] {
        auto rel = relatorioAnalisePedidos(analysis_, analysisPeriod_.first, analysisPeriod_.second, analysisTotals_);
        shell::imprimirRelatorio(std::move(rel), QStringLiteral("Relatório de Análise de Pedidos"));
    });
}

// Leaves this window's mark in the session and opens the product window. The chosen product comes
// back later through the subscription made under the same tag, not as a return value.
void TForm_pedidos::ProdutoPesquisa()
{
    shell::session().pesq_tabela = kProdutosPedidos;
    shell::openWindow(QStringLiteral("Form_consprod"));
}

// Refuses to close while an order is being edited, so changes are either saved or cancelled
// explicitly.
bool TForm_pedidos::queryClose()
{
    if (editing_) {
        shell::showWarning(QStringLiteral(
            "Seu pedido está em edição, escolha entre Salvar o pedido atual ou cancelar antes de Sair!"));
        return false;
    }
    // With Tag at 1, the first attempt to close only hides the analysis panel. The next one finds
    // it hidden and goes on to the base class.
    if (Tag == 1 && Panel_analise->isVisible()) {
        Panel_analise->hide();
        return false;
    }
    return ui::Form::queryClose();
}

void TForm_pedidos::formClose()
{
    // Clears the mark only if it is still this window's own, as another window may have set a
    // different one in the meantime.
    if (shell::session().pesq_tabela == kProdutosPedidos)
        shell::session().pesq_tabela.clear();
}

// Exports the grid as shown, the analysis or the order lines, and passes on what exportTable
// returned. A failure is shown to the user and gives an empty string.
QString TForm_pedidos::ExportarExcel(bool analysis)
{
    try {
        if (analysis)
            return exportTable(*DBGrid_analise, QStringLiteral("Análise de Pedidos  - Quiranova"));
        return exportTable(*DBGrid1,
                           QStringLiteral("Pedidos ( ") + DB_CODFOR->text() + QStringLiteral(" ") + Edit_nomefor->text()
                               + QStringLiteral(" )  - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
        return {};
    }
}
