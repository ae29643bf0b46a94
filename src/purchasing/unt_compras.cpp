/*
 * Runs the goods receipt window, where the lines of a new purchase gather in memory until it is
 * concluded. header_ and lines_ hold the purchase on screen; entering_ marks a new one being
 * typed, shown_ a stored one on display, and altering_ the product whose lines are being edited.
 * BTN_NOVOClick starts entry, Edit1Exit loads a product into the entry fields, BTN_INCLUIRClick
 * turns them into lines, and BTN_CONCLUIRClick stores the purchase directly or through the
 * payables dialog. Concluding, cancelling and deleting a whole purchase end in
 * resetAfterConclusion, which returns the window to browsing.
 */
#include "purchasing/unt_compras.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "purchasing/entry_text.h"
#include "purchasing/grade_spread.h"
#include "purchasing/table_export.h"
#include "purchasing/unt_concluirc.h"
#include "purchasing/unt_consultacompra.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace purchasing;

namespace {

// Serves both as the tag of the product subscription and as the value put in pesq_tabela before
// the search opens, so the two uses must stay the same text.
const QString kProdutosCompras = QStringLiteral("PRODUTOS_COMPRAS");
// BTN_CONCLUIRClick recognises this choice by its text, while other code selects it as index 2.
// Changing the wording here is enough, but moving the entry in the list is not.
const QString kNaoIncluir = QStringLiteral("3-Não Incluir no Contas a Pagar");

void digitsOnly(QLineEdit* edit)
{
    // Accepts digits and commas, so neither a minus sign nor a thousands dot can be typed. The
    // field owns the validator and deletes it with itself.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit));
}

double num(const QLineEdit* e)
{
    return base::parseAmount(e->text());
}

} // namespace

TForm_compras::TForm_compras(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - CONTROLE COMPRAS ( Entrada de Mercadorias Via Nota Fiscal ou Pedidos )"));
    auto edit = [this] { return new QLineEdit(this); };
    DBEdit_lanc = edit();
    DBEdit_lanc->setReadOnly(true);
    DBEdit_data = edit();
    DBEdit_pedido = edit();
    DBEdit_nf = edit();
    DBEdit6 = edit();
    DBEdit_nome = edit();
    DBEdit_fretevlr = edit();
    DBEdit_freteind = edit();
    DBCombo_cond = new QComboBox(this);
    // The blank first entry stands for "not chosen yet". BTN_NOVOClick returns the three master
    // lists to it, and BTN_CONCLUIRClick refuses to go on while one of them still shows it.
    DBCombo_cond->addItems({QString(), QStringLiteral("A PRAZO"), QStringLiteral("A VISTA")});
    DBCombo_frete = new QComboBox(this);
    DBCombo_frete->addItems({QString(), QStringLiteral("FOB"), QStringLiteral("CIF")});
    DBCombo_meio = new QComboBox(this);
    DBCombo_meio->addItems({QString(), QStringLiteral("Nenhum"), QStringLiteral("Duplicata"), QStringLiteral("Cheque"),
                            QStringLiteral("Dinheiro"), QStringLiteral("Cartão"), QStringLiteral("Promissórias")});
    ComboBox_pagar = new QComboBox(this);
    ComboBox_pagar->addItems({QStringLiteral("1-Incluir no Contas a Pagar"),
                              QStringLiteral("2-Incluir no Contas a Pagar S/Frete"), kNaoIncluir});
    ComboBox_pagar->setCurrentIndex(2);

    Edit1 = edit();
    Edit1->setToolTip(QStringLiteral("[F7-Pesquisa]"));
    Edit_desc = edit();
    Edit_desc->setReadOnly(true);
    Edit_qt = edit();
    Edit_custo = edit();
    Edit_ipi = edit();
    Edit_frete = edit();
    Edit_outros = edit();
    Edit_outros->setToolTip(QStringLiteral("Poderá informar neste campo, outros impostos ou custos extras"));
    Edit_custof = edit();
    Edit_venc = edit();
    // With this mask an untouched field still returns its slashes, so an isEmpty test on the text
    // would not detect a missing date. The value is therefore read through readDate.
    Edit_venc->setInputMask(QStringLiteral("99/99/9999;_"));
    Edit_lote = edit();
    Edit_lote->setMaxLength(12);
    for (QLineEdit* e : {Edit1, Edit_qt, DBEdit6, Edit_ipi, Edit_frete, Edit_outros})
        digitsOnly(e);

    auto button = [this](const QString& text) { return new QPushButton(text, this); };
    BTN_NOVO = button(QStringLiteral("&NOVO(F4)"));
    BTN_CANCELAR = button(QStringLiteral("&CANCELAR(F5)"));
    BTN_LOCALIZAR = button(QStringLiteral("&LOCALIZAR (F6)"));
    BTN_EXCLUIR = button(QStringLiteral("EXCLUIR"));
    BTN_CONCLUIR = button(QStringLiteral("&Concluir (F10)"));
    BTN_INCLUIR = button(QStringLiteral("INCLUIR"));
    BTN_CANCELALINHA = button(QStringLiteral("Cancelar"));
    BTN_SAIR = button(QStringLiteral("SAIR"));
    LBL_TOTPROD = new QLabel(QStringLiteral("0,00"), this);
    LBL_TOTCUSTOF = new QLabel(QStringLiteral("0,00"), this);
    LBL_TOTNOTA = new QLabel(QStringLiteral("0,00"), this);

    // The column order is shared with the cells built in fillGrid, with the red columns 4 to 6
    // there, and with columns 9 and 10, which are hidden when expiry dates are not in use.
    DBGrid1 = new QTableWidget(0, 11, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO DO PRODUTO"), QStringLiteral("QUANT"),
         QStringLiteral("CUSTO"), QStringLiteral("IPI"), QStringLiteral("FRETE"), QStringLiteral("OUTROS"),
         QStringLiteral("CUSTO FINAL"), QStringLiteral("TOTAL"), QStringLiteral("VENCE"), QStringLiteral("LOTE")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnWidth(1, 300);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        // A disabled entry that acts as the menu's heading.
        menu.addAction(QStringLiteral("O QUE DESEJA:"))->setEnabled(false);
        menu.addAction(QStringLiteral("Alterar Produto"), this, [this] { AlterarProduto(); });
        menu.addAction(QStringLiteral("Excluir Produto"), this, [this] { ExcluirProduto(); });
        menu.addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(); });
        // The signal of a scroll area gives the point in viewport coordinates, hence the mapping
        // through viewport(). exec() waits for the choice, so the menu can live on the stack.
        menu.exec(DBGrid1->viewport()->mapToGlobal(at));
    });

    auto* master = new QGroupBox(this);
    auto* m = new QGridLayout(master);
    auto cap = [this](const QString& t) { return new QLabel(t, this); };
    m->addWidget(cap(QStringLiteral("Lançamento")), 0, 0);
    m->addWidget(DBEdit_lanc, 1, 0);
    m->addWidget(cap(QStringLiteral("DATA CHEGADA")), 0, 1);
    m->addWidget(DBEdit_data, 1, 1);
    m->addWidget(cap(QStringLiteral("PEDIDO")), 0, 2);
    m->addWidget(DBEdit_pedido, 1, 2);
    m->addWidget(cap(QStringLiteral("Nº DOC.(NF/Outros)")), 0, 3);
    m->addWidget(DBEdit_nf, 1, 3);
    m->addWidget(cap(QStringLiteral("CONDIÇÃO DE PAGTO")), 0, 4);
    m->addWidget(DBCombo_cond, 1, 4);
    m->addWidget(cap(QStringLiteral("CÓDIGO")), 2, 0);
    m->addWidget(DBEdit6, 3, 0);
    m->addWidget(cap(QStringLiteral("Fornecedor/Distribuidor ou Fabricante")), 2, 1, 1, 3);
    m->addWidget(DBEdit_nome, 3, 1, 1, 3);
    m->addWidget(cap(QStringLiteral("MEIO PAGTO:")), 2, 4);
    m->addWidget(DBCombo_meio, 3, 4);
    m->addWidget(cap(QStringLiteral("FRETE  TIPO")), 4, 0);
    m->addWidget(DBCombo_frete, 5, 0);
    m->addWidget(cap(QStringLiteral("VALOR")), 4, 1);
    m->addWidget(DBEdit_fretevlr, 5, 1);
    m->addWidget(cap(QStringLiteral("OU  %")), 4, 2);
    m->addWidget(DBEdit_freteind, 5, 2);
    auto* note =
        cap(QStringLiteral("O TIPO é obrigatório. Os demais, caso já informados no cadastro dos produtos, não são!"));
    note->setWordWrap(true);
    m->addWidget(note, 4, 3, 2, 2);

    auto* line = new QGridLayout;
    const QStringList captions = {
        QStringLiteral("Código ou C.Barra"), QStringLiteral("DESCRIÇÃO"),   QStringLiteral("QT"),
        QStringLiteral("CUSTO UNT"),         QStringLiteral("% IPI"),       QStringLiteral("% Frete"),
        QStringLiteral("% Outros"),          QStringLiteral("CUSTO FINAL"), QStringLiteral("Vencimento *"),
        QStringLiteral("Nº do Lote")};
    // Runs in parallel with captions: entry i of both lists shares column i of the layout.
    // Positions 8 and 9, expiry and batch, are addressed by number below.
    const QList<QLineEdit*> fields = {Edit1,      Edit_desc,   Edit_qt,     Edit_custo, Edit_ipi,
                                      Edit_frete, Edit_outros, Edit_custof, Edit_venc,  Edit_lote};
    for (int i = 0; i < fields.size(); ++i) {
        line->addWidget(cap(captions[i]), 0, i);
        line->addWidget(fields[i], 1, i);
    }
    line->setColumnStretch(1, 4);
    line->addWidget(BTN_INCLUIR, 1, int(fields.size()));
    line->addWidget(BTN_CANCELALINHA, 1, int(fields.size()) + 1);
    // Hiding the table columns also keeps them out of the spreadsheet, because exportTable skips
    // hidden columns.
    if (!useExpiry()) {
        for (QWidget* w : {static_cast<QWidget*>(Edit_venc), static_cast<QWidget*>(Edit_lote)})
            w->hide();
        line->itemAtPosition(0, 8)->widget()->hide();
        line->itemAtPosition(0, 9)->widget()->hide();
        DBGrid1->setColumnHidden(9, true);
        DBGrid1->setColumnHidden(10, true);
    }

    auto* dicas = cap(QStringLiteral("<a href=\"#\">Dicas...</a>"));
    connect(dicas, &QLabel::linkActivated, this, [] {
        ui::message(
            QStringLiteral("Só informe aqui o FABRICANTE, caso você esteja comprando essa mercadoria Direto da Fábrica "
                           "e Não através dos Distribuidores ou Fornecedores.\n\n"
                           "Lembrando que é necessário Cadastrar Fabricantes e Distribuidores ou Fornecedores antes de "
                           "Cadastrar produtos e Efetuar suas Entradas(compras) via Notas Fiscais ou Pedidos"),
            shell::identity::caption, ui::Icon::Information);
    });
    m->addWidget(dicas, 2, 5);
    auto* clickAqui = cap(QStringLiteral("Se o Produto não Estiver Cadastrado, <a href=\"#\">CLICK AQUI...</a>"));
    // The menu's item, with its right to the products.
    connect(clickAqui, &QLabel::linkActivated, this, [] { shell::executarItem(QStringLiteral("PRODUTO1Click")); });
    line->addWidget(clickAqui, 2, 0, 1, 4);

    auto* totals = new QHBoxLayout;
    totals->addWidget(cap(QStringLiteral("Controle no Contas a Pagar:")));
    totals->addWidget(ComboBox_pagar);
    totals->addStretch();
    totals->addWidget(cap(QStringLiteral("Total Produtos")));
    totals->addWidget(LBL_TOTPROD);
    totals->addWidget(cap(QStringLiteral("Total Custo Final")));
    totals->addWidget(LBL_TOTCUSTOF);
    totals->addWidget(cap(QStringLiteral("Total Nota")));
    totals->addWidget(LBL_TOTNOTA);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BTN_NOVO, BTN_CANCELAR, BTN_LOCALIZAR, BTN_EXCLUIR, BTN_CONCLUIR, BTN_SAIR})
        buttons->addWidget(b);

    auto* root = new QVBoxLayout(this);
    root->addWidget(master);
    root->addLayout(line);
    root->addWidget(DBGrid1, 1);
    root->addLayout(totals);
    root->addLayout(buttons);
    resize(1300, 680);

    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { BTN_CANCELARClick(); });
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_CONCLUIR, &QPushButton::clicked, this, [this] { BTN_CONCLUIRClick(); });
    connect(BTN_INCLUIR, &QPushButton::clicked, this, [this] { BTN_INCLUIRClick(); });
    connect(BTN_CANCELALINHA, &QPushButton::clicked, this, [this] { CancelarLinha(); });
    connect(BTN_SAIR, &QPushButton::clicked, this, [this] { close(); });
    // The freight type decides the payables choice, whichever of the two lists changed.
    const auto pagarPeloFrete = [this] {
        // FOB selects the second choice, and any other type, blank included, the first. This
        // replaces whatever the user had picked before.
        ComboBox_pagar->setCurrentIndex(DBCombo_frete->currentText() == QStringLiteral("FOB") ? 1 : 0);
    };
    // Connected after the lists are filled, so the starting choice of index 2 stands until the
    // freight type or the condition changes for the first time.
    connect(DBCombo_frete, &QComboBox::currentTextChanged, this, pagarPeloFrete);
    connect(DBCombo_cond, &QComboBox::currentTextChanged, this, pagarPeloFrete);
    // Entering the blank list proposes "Nenhum". If it is left that way, the exit hook below
    // switches the purchase to no payables, so tabbing through the field is enough to get there.
    ui::onEnter(DBCombo_meio, [this] {
        if (DBCombo_meio->currentText().isEmpty())
            DBCombo_meio->setCurrentIndex(1);
    });
    // Acts on leaving the field, so a later change of freight type or condition sets the payables
    // choice anew through pagarPeloFrete.
    ui::onExit(DBCombo_meio, [this] {
        if (DBCombo_meio->currentText() == QStringLiteral("Nenhum"))
            ComboBox_pagar->setCurrentIndex(2);
    });
    // Blank fields are filled in during entry only; without the entering_ test, passing through
    // the window while browsing would put values into it.
    ui::onExit(DBEdit_data, [this] {
        if (DBEdit_data->text().trimmed().isEmpty() && entering_)
            DBEdit_data->setText(dateText(QDate::currentDate()));
    });
    ui::onExit(DBEdit_pedido, [this] {
        if (DBEdit_pedido->text().trimmed().isEmpty() && entering_)
            DBEdit_pedido->setText(QStringLiteral("0"));
    });
    ui::onExit(DBEdit_nf, [this] {
        if (DBEdit_nf->text().trimmed().isEmpty() && entering_)
            DBEdit_nf->setText(QStringLiteral("0"));
    });
    ui::onExit(DBEdit6, [this] { DBEdit6Exit(); });
    ui::onExit(Edit1, [this] { Edit1Exit(); });
    // A blank percentage becomes 0 before the final cost is worked out again. The field pointer is
    // captured by value because the hook outlives the loop.
    for (QLineEdit* e : {Edit_ipi, Edit_frete, Edit_outros})
        ui::onExit(e, [this, e] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
            Calcula_custofinal();
        });
    ui::onExit(Edit_custo, [this] { Calcula_custofinal(); });
    ui::onEnter(Edit_custof, [this] { Calcula_custofinal(); });
    // A final cost typed by hand survives only when receiptFinalCost reports no change; otherwise
    // leaving the field writes the calculated cost over it.
    ui::onExit(Edit_custof, [this] { Calcula_custofinal(); });

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_CANCELAR);
    keys().map(Qt::Key_F6, BTN_LOCALIZAR);
    keys().map(
        Qt::Key_F10, [this] { BTN_CONCLUIRClick(); }, [this] { return BTN_CONCLUIR->isEnabled() && entering_; });
    // The focused field decides which search opens. From the supplier code it is the general
    // search, from product code, quantity or cost the product search; elsewhere the key does
    // nothing. The picked row comes back through the subscriptions made below.
    keys().map(Qt::Key_F7, [this] {
        if (DBEdit6->hasFocus()) {
            shell::session().pesq_tabela = shell::pick::kind::COMPRAS_FOR;
            shell::openWindow(QStringLiteral("Form_pesquisa"));
        } else if (Edit1->hasFocus() || Edit_qt->hasFocus() || Edit_custo->hasFocus()) {
            ProdutoPesquisa();
        }
    });
    keys().map(
        Qt::Key_Escape, [this] { DBCombo_meio->setFocus(); }, [this] { return Edit1->hasFocus(); });
    keys().enterGoesTo(Edit_lote, BTN_INCLUIR);
    keys().enterGoesTo(Edit_outros, Edit_venc); // moves on as usual when expiry dates are not in use
    keys().enterGoesTo(ComboBox_pagar, BTN_CONCLUIR);
    // With CIF, Enter jumps to the supplier code from either list, otherwise it follows the focus
    // chain. The freight type is read when the key is pressed, so the latest choice counts.
    for (QWidget* w : {static_cast<QWidget*>(DBCombo_frete), static_cast<QWidget*>(DBCombo_cond)})
        keys().onEnter(w, [this, w] {
            if (DBCombo_frete->currentText() == QStringLiteral("CIF"))
                DBEdit6->setFocus();
            else
                w->nextInFocusChain()->setFocus();
        });

    // Setting the text from code does not run the field's exit hook, so the lookup of the
    // supplier's name is called directly.
    pickSupplier_ = shell::pick::subscribe(shell::pick::supplierTag(shell::pick::kind::COMPRAS_FOR),
                                           [this](const shell::pick::PickedRow& row) {
                                               DBEdit6->setText(row.value(QStringLiteral("AUTCOD_FOR")));
                                               DBEdit6Exit();
                                           });
    pickProduct_ =
        shell::pick::subscribe(shell::pick::Tag{kProdutosCompras, {}}, [this](const shell::pick::PickedRow& row) {
            Edit1->setText(row.value(QStringLiteral("COD_PROD")));
            // The search may have been started from the quantity or the cost. Edit1 then loses no
            // focus and its exit hook does not run, which is why Edit1Exit is called explicitly
            // afterwards.
            Edit_qt->setFocus();
            Edit1Exit();
        });
    // Has to come last, since it enables and disables widgets that must exist by then.
    browseState();
}

TForm_compras::~TForm_compras() = default;

// Read from the settings at each call, whereas the expiry fields and columns are hidden once in
// the constructor. A changed setting therefore reaches the layout only with the next window.
bool TForm_compras::useExpiry() const
{
    return shell::settings().usar_venc == 1;
}

// Shows a std::exception as an error message instead of letting it leave the handler. A return
// inside the action leaves just the action: code after the guarded call runs in any case, also
// after a failure, so steps that depend on success belong inside.
void TForm_compras::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Switches off entry and a pending alteration and sets the buttons to match. It touches neither
// lines_ nor header_; resetAfterConclusion empties those before calling it.
void TForm_compras::browseState()
{
    entering_ = false;
    altering_ = 0;
    BTN_NOVO->setEnabled(true);
    BTN_LOCALIZAR->setEnabled(true);
    BTN_EXCLUIR->setEnabled(true);
    BTN_CANCELAR->setEnabled(false);
    BTN_CONCLUIR->setEnabled(false);
    BTN_INCLUIR->setEnabled(false);
    BTN_CANCELALINHA->setEnabled(false);
    DBEdit_data->setEnabled(false);
}

// Starts an empty purchase without drawing a key; that waits for the first line. The three
// percentage fields are cleared here because Limpar_campos leaves them alone, and BTN_CONCLUIR
// stays disabled until a line has been included.
void TForm_compras::BTN_NOVOClick()
{
    header_ = PurchaseHeader{};
    lines_.clear();
    shown_ = false;
    for (QLineEdit* e : {DBEdit_lanc, DBEdit_data, DBEdit_pedido, DBEdit_nf, DBEdit6, DBEdit_nome, DBEdit_fretevlr,
                         DBEdit_freteind, Edit_ipi, Edit_frete, Edit_outros})
        e->clear();
    for (QComboBox* c : {DBCombo_cond, DBCombo_frete, DBCombo_meio})
        c->setCurrentIndex(0);
    Limpar_campos();
    fillGrid();
    entering_ = true;
    BTN_NOVO->setEnabled(false);
    BTN_LOCALIZAR->setEnabled(false);
    BTN_EXCLUIR->setEnabled(false);
    BTN_CANCELAR->setEnabled(true);
    BTN_INCLUIR->setEnabled(true);
    // Enabled before the focus is set, because a disabled field does not take it.
    DBEdit_data->setEnabled(true);
    DBEdit_data->setFocus();
}

// Looks up the supplier's name for the typed code and moves on to the product. A blank code passes
// without a lookup, and an unknown one leaves the name field as it was. Text that toInt cannot
// read, such as "1,5", is looked up as 0.
void TForm_compras::DBEdit6Exit()
{
    const QString code = DBEdit6->text().trimmed();
    if (code.isEmpty())
        return;
    guarded([&] {
        const auto name = supplierName(DM->CONEX, code.toInt());
        if (!name)
            return shell::showWarning(QStringLiteral("Fornecedor não existente"), DBEdit6);
        DBEdit_nome->setText(*name);
        Edit1->setFocus();
    });
}

// Fills the entry line from the product's stored values and keeps the record in product_, where
// Calcula_custofinal finds the freight base and BTN_INCLUIRClick the grade flag. A supplier must
// have been entered first; without one the product code is cleared again.
void TForm_compras::Edit1Exit()
{
    const QString code = Edit1->text().trimmed();
    if (code.isEmpty())
        return;
    if (DBEdit6->text().trimmed().isEmpty()) {
        Edit1->clear();
        return shell::showWarning(QStringLiteral("Favor informe um Fornecedor ao qual pertecence esse produto!"),
                                  Edit_ipi);
    }
    guarded([&] {
        product_ = readProduct(DM->CONEX, code.toInt());
        if (!product_) {
            for (QLineEdit* e : {Edit1, Edit_desc, Edit_ipi, Edit_frete, Edit_outros})
                e->clear();
            Edit_custo->setText(QStringLiteral("0"));
            Edit_qt->setText(QStringLiteral("0"));
            return shell::showWarning(QStringLiteral("Não existe produto com esse código"), Edit1);
        }
        // A freight percentage typed in the master fields takes precedence over the product's own:
        // with 5 there and 3 on the product, the line gets 5. The test is for blank text, so a
        // typed 0 counts too.
        const bool masterFreight = !DBEdit_freteind->text().trimmed().isEmpty();
        Edit_desc->setText(product_->name);
        Edit_ipi->setText(base::floatToStr(product_->ipi));
        Edit_frete->setText(masterFreight ? DBEdit_freteind->text().trimmed() : base::floatToStr(product_->freight));
        // Overwrites only with a positive value. Since Limpar_campos keeps this field, a product
        // without such a percentage inherits the one from the line before.
        if (product_->other > 0)
            Edit_outros->setText(base::floatToStr(product_->other));
        if (product_->cost > 0)
            Edit_custo->setText(base::money(product_->cost));
        // The stored final cost is not taken over when the master freight applies, as it need not
        // include that percentage; Calcula_custofinal then supplies the figure.
        if (product_->finalCost > 0 && !masterFreight)
            Edit_custof->setText(costText(product_->finalCost));
    });
}

// Works out the final cost from the unit cost and the three percentages and writes it only when
// receiptFinalCost reports a change. Without a loaded product the freight is not put on the IPI
// base.
void TForm_compras::Calcula_custofinal()
{
    const ReceiptLineCost r = receiptFinalCost(num(Edit_custo), num(Edit_ipi), num(Edit_frete), num(Edit_outros),
                                               product_ && product_->freightOnIpiBase);
    if (r.changed)
        Edit_custof->setText(costText(r.finalCost));
}

// Sums lines_ with the same receiptTotals call that BTN_CONCLUIRClick uses, so the amount proposed
// in the payables dialog agrees with the labels shown here. The note's total is rounded to two
// decimals before it is formatted.
void TForm_compras::Calcula_totais()
{
    const ReceiptTotals t = receiptTotals(receiptItems(lines_));
    LBL_TOTPROD->setText(costText(t.products));
    LBL_TOTCUSTOF->setText(costText(t.finalCost));
    LBL_TOTNOTA->setText(base::money(base::arredondaPorDecimal(t.note(), 2)));
}

// Empties the entry line but keeps IPI, freight and other percentages for the next one. product_
// is dropped as well, so that the grade flag and freight base of the last product do not affect a
// different one.
void TForm_compras::Limpar_campos()
{
    for (QLineEdit* e : {Edit1, Edit_desc, Edit_qt, Edit_custo, Edit_custof, Edit_venc, Edit_lote})
        e->clear();
    BTN_INCLUIR->setText(QStringLiteral("INCLUIR"));
    BTN_CANCELALINHA->setEnabled(false);
    product_.reset();
}

// Rebuilds the table so that row i shows lines_[i]. AlterarProduto and ExcluirProduto use the
// current row as an index into lines_, so sorting or filtering the table on its own would make
// them act on the wrong line.
void TForm_compras::fillGrid()
{
    DBGrid1->setRowCount(0);
    for (const PurchaseLine& l : lines_) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        // Product 42 appears as 00042, and the leading zeros make exportTable keep it as text.
        const QStringList cells = {QStringLiteral("%1").arg(l.product, 5, 10, QLatin1Char('0')),
                                   l.name,
                                   base::floatToStr(l.qt),
                                   base::money(l.cost),
                                   base::floatToStr(l.ipiPct),
                                   base::floatToStr(l.freightPct),
                                   base::floatToStr(l.otherPct),
                                   base::money(l.finalCost),
                                   base::money(l.qt * l.finalCost),
                                   dateText(l.expiry),
                                   l.batch};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 4 && c <= 6)
                item->setForeground(Qt::red);
            DBGrid1->setItem(row, c, item);
        }
    }
    // An empty list leaves the total labels as they are. ExcluirProduto therefore calls
    // Calcula_totais itself after the last line is gone, and resetAfterConclusion writes the
    // zeros.
    if (!lines_.empty())
        Calcula_totais();
}

// Turns the entry fields into one line, or into one line per grade, and puts them in lines_. The
// order matters: the checks come before the key is drawn and before lines_ changes, so a refused
// entry leaves the list untouched. Nothing but the key involves a database write here; the
// purchase itself is stored at conclusion.
void TForm_compras::BTN_INCLUIRClick()
{
    if (!BTN_INCLUIR->isEnabled())
        return;
    guarded([&] {
        const int code = Edit1->text().trimmed().toInt();
        std::map<int, double> spread;
        std::vector<GradeRow> grades;
        // For a product with grade, the typed quantity is divided first; spread maps the key of a
        // grade to its share. If the product has no grade rows, grades stays empty and a single
        // plain line is added further down.
        if (product_ && product_->useGrade == QStringLiteral("S")) {
            grades = gradeRows(DM->CONEX, code);
            spread = spreadGrade({code, num(Edit_qt), GradeUse::Receipt, grades});
        }
        if (Edit1->text().trimmed().isEmpty())
            return shell::showWarning(QStringLiteral("Informe o PRODUTO!"), Edit1);
        // Altering keeps its own product; another one already listed is a duplicate as for a new line.
        if (code != altering_
            && std::any_of(lines_.begin(), lines_.end(), [&](const PurchaseLine& l) { return l.product == code; }))
            return shell::showWarning(QStringLiteral("Esse produto já está na lista de compras"), Edit1);
        if (num(Edit_qt) == 0)
            return shell::showWarning(QStringLiteral("Você não informou a quantidade!"), Edit_qt);
        if (num(Edit_custof) == 0)
            return shell::showWarning(QStringLiteral("Você não informou o custo final desse produto!"), Edit_custo);
        for (QLineEdit* e : {Edit_ipi, Edit_frete, Edit_outros})
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
        // Drawn once, with the first line, and kept for the rest of the purchase. An entry dropped
        // before that uses up no key, and 123 is shown as 0000123.
        if (altering_ == 0 && header_.key == 0) {
            header_.key = drawPurchaseKey(DM->CONEX);
            DBEdit_lanc->setText(QStringLiteral("%1").arg(header_.key, 7, 10, QLatin1Char('0')));
        }
        PurchaseLine l;
        l.product = code;
        l.name = Edit_desc->text();
        l.qt = num(Edit_qt);
        l.cost = num(Edit_custo);
        l.finalCost = num(Edit_custof);
        l.ipiPct = num(Edit_ipi);
        l.freightPct = num(Edit_frete);
        l.otherPct = num(Edit_outros);
        l.batch = Edit_lote->text().trimmed();
        if (useExpiry())
            l.expiry = readDate(Edit_venc->text());
        std::vector<PurchaseLine> added;
        if (grades.empty()) {
            added.push_back(l);
        } else {
            for (const GradeRow& g : grades) {
                // Grades without a positive share produce no line. A quantity of 10 divided as 4,
                // 0 and 6 gives two lines, with 4 and 6, which share cost and percentages and
                // carry the grade's description after the name.
                const auto it = spread.find(g.key);
                if (it == spread.end() || it->second <= 0)
                    continue;
                PurchaseLine gl = l;
                gl.name = l.name + QStringLiteral(" ") + g.description;
                gl.qt = it->second;
                gl.grade = g.key;
                added.push_back(gl);
            }
        }
        // altering replaces every row of the product (all its grade rows)
        auto at = lines_.end();
        if (altering_ != 0) {
            at = std::find_if(lines_.begin(), lines_.end(),
                              [&](const PurchaseLine& x) { return x.product == altering_; });
            // The position is kept as a number because erase_if invalidates iterators. With
            // products 7, 9, 9, 4 and 9 being altered, it is 1; erasing leaves 7, 4, and the new
            // lines go in between them, where the old ones stood.
            const auto pos = at - lines_.begin();
            std::erase_if(lines_, [&](const PurchaseLine& x) { return x.product == altering_; });
            at = lines_.begin() + std::min<std::ptrdiff_t>(pos, std::ptrdiff_t(lines_.size()));
        }
        lines_.insert(at, added.begin(), added.end());
        altering_ = 0;
        Limpar_campos();
        fillGrid();
        Edit1->setFocus();
        BTN_CONCLUIR->setEnabled(!lines_.empty());
    });
}

// Copies the selected line back into the entry fields. lines_ stays unchanged until
// BTN_INCLUIRClick replaces the product's rows, so the alteration can still be dropped.
void TForm_compras::AlterarProduto()
{
    // BTN_INCLUIR is enabled only while a new purchase is being entered, so its state tells a
    // purchase in memory from a stored one.
    if (!BTN_INCLUIR->isEnabled())
        return shell::showWarning(
            QStringLiteral("Esse pedido já foi concluído, você só poderá excluir algum produto e se for necessário "
                           "colocar outro, você terá que abrir um Novo Pedido"));
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(lines_.size()))
        return;
    const PurchaseLine& l = lines_[size_t(row)];
    // Read again because the line keeps neither the grade flag nor the freight base, and both are
    // needed when it is included anew.
    guarded([&] { product_ = readProduct(DM->CONEX, l.product); });
    Edit1->setText(QString::number(l.product));
    // A grade line's name ends with the grade's description, as in "CAMISA M". Starting from the
    // product's plain name keeps the description from being appended twice.
    Edit_desc->setText(product_ && l.grade > 0 ? product_->name : l.name);
    // This is the quantity of the selected row alone, but inclusion replaces the product's rows
    // together. For a product with grade, the figure left here is what spreadGrade divides among
    // them.
    Edit_qt->setText(base::floatToStr(l.qt));
    Edit_ipi->setText(base::floatToStr(l.ipiPct));
    Edit_frete->setText(base::floatToStr(l.freightPct));
    Edit_venc->setText(dateText(l.expiry));
    Edit_lote->setText(l.batch);
    Edit_outros->setText(base::floatToStr(l.otherPct));
    Edit_custo->setText(base::money(l.cost));
    Edit_custof->setText(costText(l.finalCost));
    BTN_INCLUIR->setText(QStringLiteral("ALTERAR"));
    BTN_CANCELALINHA->setEnabled(true);
    // Blocks BTN_CONCLUIRClick until the alteration is included or cancelled.
    altering_ = l.product;
}

void TForm_compras::CancelarLinha()
{
    altering_ = 0;
    Limpar_campos();
}

// Removes the selected line in one of two ways. During entry it leaves memory only; for a stored
// purchase deleteStoredItem removes it from the database, and with the last item the purchase goes
// too.
void TForm_compras::ExcluirProduto()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(lines_.size()))
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir esse Produto?"), shell::identity::caption))
        return;
    if (entering_) {
        lines_.erase(lines_.begin() + row);
        fillGrid();
        if (lines_.empty())
            Calcula_totais();
        BTN_CONCLUIR->setEnabled(!lines_.empty());
        ui::message(QStringLiteral("Produto Excluso com sucesso!"), shell::identity::caption, ui::Icon::Information);
        return;
    }
    if (!shown_)
        return;
    // A copy, because deleteStoredItem changes lines_ while the log entry below still needs the
    // item's key and name.
    const PurchaseLine deleted = lines_[size_t(row)];
    bool gone = false;
    try {
        deleteStoredItem(DM->CONEX, header_, lines_, row, gone);
    } catch (const AlreadyDeleted& e) {
        // its stock went back with that deletion: show what is stored now
        ui::message(QString::fromUtf8(e.what()), shell::identity::caption, ui::Icon::Warning);
        // Saved first, since resetAfterConclusion clears header_. If the purchase itself is gone,
        // showPurchase finds nothing and the window stays empty.
        const int key = header_.key;
        resetAfterConclusion();
        showPurchase(key);
        return;
    } catch (const std::exception&) {
        ui::message(QStringLiteral("Houve falha na atualização do Saldo no estoque desse produto... favor tente fazer "
                                   "a atualização manualmente"),
                    QStringLiteral("CONTROLE DE VENDAS"), ui::Icon::Warning);
        return;
    }
    if (gone) {
        // The deletion is already committed at this point. Guarding the log entry on its own lets
        // the screen update and the message follow even when writing the log fails.
        if (shell::settings().monitora == 1)
            guarded([&] {
                DM->GravarMonit(QStringLiteral("EFETUARAM A EXCLUSÃO DA ENTRADA DO PRODUTO: ")
                                    + QString::number(deleted.itemKey) + QStringLiteral("  ") + deleted.name
                                    + QStringLiteral(" NF Nº") + QString::number(header_.docNo),
                                shell::session().cod_oper);
            });
        // Without this, a further deletion could be tried on a purchase that is no longer stored.
        shown_ = false;
        fillGrid();
        Calcula_totais();
        ui::message(QStringLiteral("Produto excluso com sucesso!\n\nO produto teve seu saldo no estoque atualizado com "
                                   "sucesso!\n\nTODA NOTA TAMBÉM FOI EXCLUSA, JÁ QUE NÃO RESTARAM PRODUTOS!"),
                    shell::identity::caption, ui::Icon::Information);
        return;
    }
    fillGrid();
    ui::message(
        QStringLiteral("Produto excluso com sucesso!\n\nO produto teve seu saldo no estoque atualizado com sucesso"),
        shell::identity::caption, ui::Icon::Information);
}

// Copies the master fields into header_. The key is left alone, as it was drawn with the first
// line, and so are total and instalment count, which do not come from these fields.
void TForm_compras::readHeader()
{
    header_.arrival = readDate(DBEdit_data->text());
    header_.orderNo = DBEdit_pedido->text().trimmed().toInt();
    header_.docNo = DBEdit_nf->text().trimmed().toInt();
    header_.condition = DBCombo_cond->currentText();
    header_.means = DBCombo_meio->currentText();
    header_.supplier = DBEdit6->text().trimmed().toInt();
    header_.supplierName = DBEdit_nome->text().trimmed();
    header_.freightType = DBCombo_frete->currentText();
    header_.freightValue = num(DBEdit_fretevlr);
    header_.freightPct = num(DBEdit_freteind);
}

// Checks the entry one field at a time and stops at the first gap, then reads the master fields
// and stores. Depending on the payables choice it stores directly or leaves that to the dialog.
void TForm_compras::BTN_CONCLUIRClick()
{
    if (!entering_ || !BTN_CONCLUIR->isEnabled())
        return;
    if (!readDate(DBEdit_data->text()).isValid())
        return shell::showWarning(QStringLiteral("Favor, informe a Data da Chegada!"), DBEdit_data);
    if (DBCombo_frete->currentText().isEmpty())
        return shell::showWarning(QStringLiteral("Favor informe o Tipo de FRETE!"), DBCombo_frete);
    if (DBCombo_meio->currentText().isEmpty())
        return shell::showWarning(QStringLiteral("O Meio de Pagamento não foi informado"), DBCombo_meio);
    // The edited values are not in lines_ yet, so concluding now would store the line as it was
    // before the alteration.
    if (altering_ != 0)
        return shell::showWarning(
            QStringLiteral(
                "Tem um produto que iniciou uma alteração, favor click em INCLUIR para Concluir essa edição de dados"),
            BTN_INCLUIR);
    if (DBCombo_cond->currentText().isEmpty())
        return shell::showWarning(QStringLiteral("Favor Condição de Pagamento desejada!"), DBCombo_cond);
    if (lines_.empty())
        return shell::showWarning(QStringLiteral("Ainda não foi lançado produtos na Lista"), Edit1);
    readHeader();
    guarded([&] {
        const auto report = [](const QString& m) { ui::message(m, shell::identity::caption, ui::Icon::Error); };
        if (ComboBox_pagar->currentText() == kNaoIncluir) {
            // False means a rollback. The entry then stays open with its lines and key, so the
            // user can correct something and conclude again.
            if (!concludeDirect(DM->CONEX, header_, lines_, useExpiry(), report)) {
                ui::message(
                    QStringLiteral("A compra não foi concluída: nada foi alterado no estoque nem nos produtos."),
                    shell::identity::caption, ui::Icon::Error);
                return;
            }
            resetAfterConclusion();
            ui::message(QStringLiteral("Compras concluída com sucesso!"), shell::identity::caption,
                        ui::Icon::Information);
            return;
        }
        const ReceiptTotals t = receiptTotals(receiptItems(lines_));
        TForm_concluirC dialog(header_, lines_, useExpiry(), this);
        // The first payables choice proposes the final cost total, the second the note's total
        // rounded to two decimals, the same figure as in LBL_TOTNOTA.
        dialog.Edit_total->setText(
            base::money(ComboBox_pagar->currentIndex() == 0 ? t.finalCost : base::arredondaPorDecimal(t.note(), 2)));
        QStringList banks;
        db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT NOME_BANCO FROM BANCOS"));
        for (q.open(); !q.eof(); q.next())
            banks << q.field(0).asString();
        // Closed before the dialog opens, so the query does not stay open while the user fills it
        // in.
        q.close();
        dialog.setBanks(banks);
        ui::showModal(&dialog);
        // Read after showModal returns. If the dialog was left without concluding, the entry goes
        // on with its lines intact.
        if (dialog.concluded())
            resetAfterConclusion();
    });
}

// Drops the purchase held in memory and returns to browsing. The master fields keep their text
// until BTN_NOVOClick or showPurchase overwrites them. The labels are zeroed here because fillGrid
// does not update them for an empty list.
void TForm_compras::resetAfterConclusion()
{
    lines_.clear();
    header_ = PurchaseHeader{};
    shown_ = false;
    Limpar_campos();
    fillGrid();
    for (QLabel* l : {LBL_TOTPROD, LBL_TOTCUSTOF, LBL_TOTNOTA})
        l->setText(QStringLiteral("0"));
    browseState();
}

// Discards the lines entered so far without asking. Stock and products need no undoing, as they
// change only at conclusion.
void TForm_compras::BTN_CANCELARClick()
{
    if (!BTN_CANCELAR->isEnabled())
        return;
    resetAfterConclusion();
}

// The button is disabled during entry, which keeps a picked purchase from replacing lines that
// have not been stored.
void TForm_compras::BTN_LOCALIZARClick()
{
    if (!BTN_LOCALIZAR->isEnabled())
        return;
    guarded([&] {
        TForm_consultacompras search(this);
        search.onPick = [this](int key) { showPurchase(key); };
        ui::showModal(&search);
    });
}

// Puts a stored purchase on display. It is loaded into local variables first, so an error or a
// missing key leaves header_ and lines_ as they were.
void TForm_compras::showPurchase(int key)
{
    guarded([&] {
        std::vector<PurchaseLine> lines;
        const auto h = loadPurchase(DM->CONEX, key, lines);
        if (!h)
            return;
        header_ = *h;
        lines_ = std::move(lines);
        shown_ = true;
        DBEdit_lanc->setText(QStringLiteral("%1").arg(header_.key, 6, 10, QLatin1Char('0')));
        DBEdit_data->setText(dateText(header_.arrival));
        DBEdit_pedido->setText(QStringLiteral("%1").arg(header_.orderNo, 5, 10, QLatin1Char('0')));
        DBEdit_nf->setText(QString::number(header_.docNo));
        DBCombo_cond->setCurrentText(header_.condition);
        DBCombo_meio->setCurrentText(header_.means);
        DBCombo_frete->setCurrentText(header_.freightType);
        DBEdit6->setText(QString::number(header_.supplier));
        DBEdit_nome->setText(header_.supplierName);
        DBEdit_fretevlr->setText(base::money(header_.freightValue));
        DBEdit_freteind->setText(base::floatToStr(header_.freightPct));
        fillGrid();
        Calcula_totais();
        // Stored purchases take no new lines; AlterarProduto also relies on this to refuse
        // changes.
        BTN_INCLUIR->setEnabled(false);
    });
}

void TForm_compras::BTN_EXCLUIRClick()
{
    if (!BTN_EXCLUIR->isEnabled() || !shown_)
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir esse Pedido de Compra completo?"), shell::identity::caption)) {
        ui::message(QStringLiteral("Tentativa cancelada!"), shell::identity::caption, ui::Icon::Information);
        return;
    }
    guarded([&] {
        const bool ok = deletePurchase(DM->CONEX, header_, [](const QString& m) {
            ui::message(m, shell::identity::caption, ui::Icon::Error);
        });
        // Logged only once the deletion has been committed, and before the reset, which clears the
        // number and supplier name used in the text.
        if (ok && shell::settings().monitora == 1)
            DM->GravarMonit(QStringLiteral("EFETUARAM A EXCLUSÃO DA NOTA DE ENTRADA Nº: ")
                                + QString::number(header_.docNo) + QStringLiteral(" DO FORNECEDOR  ")
                                + header_.supplierName,
                            shell::session().cod_oper);
        if (ok)
            resetAfterConclusion();
        LBL_TOTNOTA->setText(QStringLiteral("0"));
        LBL_TOTCUSTOF->setText(QStringLiteral("0"));
    });
}

// Refuses to close during entry, even before the first line, because a purchase being typed exists
// only in this window and would be lost.
bool TForm_compras::queryClose()
{
    if (entering_) {
        shell::showWarning(QStringLiteral("Você está com uma Compra em Edição. Salve ou Cancele antes de Sair!"));
        return false;
    }
    return ui::Form::queryClose();
}

void TForm_compras::formClose()
{
    // Cleared only if it still holds this window's own value, so that a search kind set elsewhere
    // is left alone.
    if (shell::session().pesq_tabela == kProdutosCompras)
        shell::session().pesq_tabela.clear();
}

// Opens the product search during entry. The chosen product does not return from this call but
// arrives through the subscription in pickProduct_, which listens for the same text.
void TForm_compras::ProdutoPesquisa()
{
    if (!entering_)
        return;
    shell::session().pesq_tabela = kProdutosCompras;
    shell::openWindow(QStringLiteral("Form_consprod"));
}

// Catches errors itself instead of using guarded because it has a path to return; an empty string
// tells the caller that no file was written.
QString TForm_compras::ExportarExcel()
{
    try {
        return exportTable(*DBGrid1,
                           QStringLiteral("Compras ( ") + DBEdit6->text() + QStringLiteral(" ") + DBEdit_nome->text()
                               + QStringLiteral(" ) - Quiranova"));
    } catch (const std::exception& e) {
        shell::showError(e);
        return {};
    }
}
