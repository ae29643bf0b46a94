/*
 * Runs a sales counter screen: a typed or scanned code becomes a priced line in the items dataset,
 * and the totals, the discount and the payment follow from those lines. E_CODPRODExit looks the
 * code up and fills produto_, BitBtn2Click checks the line and appends it, and limparEntrada
 * readies the fields for the next code. A scanned code usually skips the fields: its values wait
 * in adiada_ and mostrarEntrada writes them out when something stops the inclusion. The sub-total
 * is cached in subtotal_ and dropped when the items change. Confirming opens a separate closing
 * window, which reads this screen through handOver and reports back through vendaConcluida. The
 * session's venda_concluida tells a finished sale, loaded by carregarVenda, from one that can
 * still change.
 */
#include "sales/unt_vendar.h"
#include "sales/closing_caller.h"
#include "sales/code_column_switch.h"
#include "sales/item_inclusion.h"
#include "sales/product_register_view.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/quiet_updates.h"
#include "platform/ui/wait_cursor.h"
#include "registers/products/product_sql.h"
#include "registers/products/unt_produtos.h"
#include "sales/grade_request.h"
#include "sales/kit_check.h"
#include "sales/presale_fetch.h"
#include "sales/presale_save.h"
#include "sales/sale_commit.h"
#include "sales/sale_datasets.h"
#include "sales/sale_items.h"
#include "sales/sale_lookup_sql.h"
#include "sales/sale_sql.h"
#include "sales/unt_consultavenda.h"
#include "sales/unt_formtroca.h"
#include "shell/authorization_door.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using base::Currency;

namespace {

const QString kVendas = QStringLiteral("CONTROLE DE VENDAS");
// The standing text of the removal question. ExcluirProduto1Click puts it back into
// pergunta_exclusao after asking, so a different wording set there serves for one question.
const QString kPergunta = QStringLiteral("Deseja excluir esse Produto?");

db::ClientDataSet& itens()
{
    return sales::itensDaVenda();
}
db::ClientDataSet& mestre()
{
    return sales::mestreDaVenda();
}

// What an amount field reads back once it shows the amount ("#,##0.00").
Currency comoMostrado(Currency valor)
{
    // An amount in whole cents survives the two-decimal format unchanged, so the trip through text
    // and back is skipped.
    if (valor.isWholeCents())
        return valor;
    // Anything finer than a cent loses its tail here: 2.344 shows with two decimals and comes back
    // as 2.34. Sums made with this value agree with the text on the screen.
    return Currency::fromDouble(base::parseAmount(valor.format()));
}

// What the stock label reads back once it shows the stock.
double saldoComoMostrado(double estoque)
{
    // Below 1e15 a whole number has at most 15 digits. A stock of 37 is returned as it is, while
    // 2.5 goes through the text below, so that any rounding the text makes is in the result too.
    if (std::abs(estoque) < 1e15 && std::trunc(estoque) == estoque)
        return estoque; // a whole number shows all its digits
    return base::parseAmount(base::floatToStr(estoque));
}

// The payment list: keys and the wheel on the closed list only walk it (Enter
// then goes to Confirmar); a choice made in the open list confirms at once.
class ListaPagamento : public QComboBox {
public:
    using QComboBox::QComboBox;
    // True just while a key or wheel event is being handled. QComboBox emits activated from inside
    // that handling, so the slot in the constructor can ask here how the choice was made.
    bool percorrendo() const { return percorrendo_; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The rollback puts the old value back on every way out, an exception included. A choice
        // made later with the mouse in the open list therefore finds the flag false and confirms.
        const QScopedValueRollback<bool> andando(percorrendo_, true);
        QComboBox::keyPressEvent(e);
    }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* e) override
    {
        const QScopedValueRollback<bool> andando(percorrendo_, true);
        QComboBox::wheelEvent(e);
    }
#endif

private:
    bool percorrendo_ = false;
};

} // namespace

// Builds the widgets and ties each hook, signal, key and subscription to its handler. Nothing is
// read from the database here for the operator; that waits for formShow.
TForm_vendaR::TForm_vendaR(QWidget* parent) : ui::Form(parent), campos_(itens())
{
    setCaption(QStringLiteral("QUIRANOVA - VENDA BALCÃO ( RÁPIDA / COMPLETA )"));
    setCentredOnMainWindow(true);
    // The widgets have to exist before the hooks, connections and key maps below take their
    // pointers.
    buildLayout();
    montarTroca();

    ui::onExit(E_CODPROD, [this] { E_CODPRODExit(); });
    ui::onExit(E_QUANT, [this] { E_QUANTExit(); });
    // A lone zero is taken away on entry so that typing 5 gives "5" and not "05". The exit hook
    // below puts the zero back if the field is left empty.
    ui::onEnter(ED_DESC, [this] {
        if (ED_DESC->text() == QLatin1String("0"))
            ED_DESC->clear();
    });
    ui::onExit(ED_DESC, [this] {
        if (ED_DESC->text().isEmpty())
            ED_DESC->setText(QStringLiteral("0"));
    });
    // textEdited fires for the operator's typing and not for setText. Amounts written by setPreco,
    // limparEntrada or carregarVenda therefore do not come back in as if they had been typed.
    connect(ED_DESC, &QLineEdit::textEdited, this, [this] { ED_DESCChange(); });
    connect(C_DESCONTO, &QLineEdit::textEdited, this, [this] { C_DESCONTOChange(); });
    connect(E_QUANT, &QLineEdit::textEdited, this, [this] { E_QUANTChange(); });
    connect(C_PRECO, &QLineEdit::textEdited, this, [this] { C_PRECOChange(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Btn_confirmar, &QPushButton::clicked, this, [this] { Btn_confirmarClick(); });
    // activated also fires when the entry already selected is chosen again, so picking
    // "0-Dinheiro" while it is current still confirms. The cast holds because buildLayout creates
    // ComboBox1 as a ListaPagamento.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!static_cast<ListaPagamento*>(ComboBox1)->percorrendo())
            ComboBox1CloseUp();
    });
    // A QTimer repeats unless told otherwise, so the slot stops it itself. BitBtn2Click relies on
    // isActive() being false again before it starts the next countdown.
    connect(Timer_foto, &QTimer::timeout, this, [this] {
        Panel_foto->hide();
        Timer_foto->stop();
    });

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F4, [this] { cancelarVenda(); });
    keys().map(Qt::Key_F6, [this] { Local_pedido(); });
    keys().map(Qt::Key_F7, [this] {
        // From the description, the include button or the grid F7 also looks up a sale order.
        QWidget* foco = focusWidget();
        // The focus is read before the search window opens, since a new window can take it away.
        // isAncestorOf covers the grid's inner widgets, which may hold the focus in place of the
        // grid itself.
        const bool pedido =
            foco && (foco == Edit2 || foco == BitBtn2 || foco == DBGrid1 || DBGrid1->isAncestorOf(foco));
        pesquisarProduto();
        if (pedido)
            Local_pedido();
    });
    keys().map(Qt::Key_F8, [this] { Btn_confirmarClick(); });
    keys().map(Qt::Key_F12, [this] { alternarAtacado(); });
    keys().map(Qt::Key_F9, [this] { sales::abrirEnderecoEntrega(this); });
    const auto mostrarReimpressao = [this] {
        panel_reimprimir->show();
        panel_reimprimir->raise();
    };
    keys().map(Qt::Key_F11, mostrarReimpressao);
    keys().map(Qt::Key_F17, mostrarReimpressao, [this] { return Edit2->hasFocus(); });
    // The second function is the condition for the key: F10 counts while an opener for the
    // pre-sale window is registered.
    keys().map(
        Qt::Key_F10, [this] { abrirPrevendas(); }, [] { return shell::hasOpener(kPrevendaOpener); });
    keys().map(Qt::CTRL | Qt::Key_F5, [this] { autorizar(); });
    keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
    // Empties the entry line and moves on to the payment, or to the discount when no service order
    // is shown. The code is cleared before the focus moves, so the exit hook finds an empty field
    // and looks nothing up, and BitBtn2Click also returns on an empty code.
    keys().map(Qt::Key_Escape, [this] {
        E_CODPROD->clear();
        Edit2->clear();
        LBL_SALDO->clear();
        E_QUANT->clear();
        setPreco(Currency());
        if (Panel_ProdServ->isVisibleTo(this))
            ComboBox1->setFocus();
        else
            ED_DESC->setFocus();
    });
    // A scanner's code is looked up where it was read: the item goes in and the
    // field waits for the next code, without the focus leaving it and coming back.
    const auto codigoLido = [this] { return codigoLidoNoCampo(); };
    const auto lerCodigo = [this] {
        {
            // While this is set, E_CODPRODExit knows that the window took the Enter. If the lookup
            // throws, it has to move the focus itself, because the key will not do it.
            const QScopedValueRollback<bool> tecla(lidoNoCampo_, true);
            E_CODPRODExit();
        }
        // If the field still has the focus after the inclusion, the release of this same Enter
        // will arrive there. The flag tells eventFilter to swallow that one release.
        soltarEnter_ = E_CODPROD->hasFocus();
    };
    keys().map(Qt::Key_Return, lerCodigo, codigoLido);
    keys().map(Qt::Key_Enter, lerCodigo, codigoLido);
    keys().onEnter(BitBtn2, [this] { BitBtn2Click(); });
    // With the price locked by travarPreco there is nothing to type in it, so Enter goes straight
    // to the include button.
    keys().onEnter(E_QUANT, [this] {
        if (C_PRECO->isReadOnly())
            BitBtn2->setFocus();
        else
            C_PRECO->setFocus();
    });
    keys().onEnter(C_DESCONTO, [this] {
        if (ComboBox1->isEnabled())
            ComboBox1->setFocus();
        else if (Btn_confirmar->isEnabled())
            Btn_confirmar->setFocus();
    });
    keys().enterGoesTo(ComboBox1, Btn_confirmar);
    // The service-order totals only show: Enter there does nothing.
    keys().enterTakenBy(CURR_TOTALPROD);
    keys().enterTakenBy(CURR_TOTALSERV);

    // A product picked in the search window takes the same path as a typed code, so the price
    // choice, the stock check and the photo apply to it alike. The tag matches the one
    // pesquisarProduto puts into the session.
    subscriptions_.push_back(
        shell::pick::subscribe(shell::pick::Tag{kSearchTag, {}}, [this](const shell::pick::PickedRow& row) {
            E_CODPROD->setText(row.value(QStringLiteral("COD_PROD")));
            E_CODPRODExit();
        }));
    // Openers can come and go while the screen is open, and the confirm button depends on the
    // closing window having one.
    subscriptions_.push_back(shell::subscribeOpeners([this] { ativaConfirmar(); }));
    // The sale closing reads this screen's totals when it opens.
    subscriptions_.push_back(sales::provideClosingCaller([this] { return handOver(); }));
    subscriptions_.push_back(sales::subscribeSaleCommitted([this] { vendaConcluida(); }));

    // Drops the cached sub-total when the items change by any route but the inclusion. There
    // gravar in BitBtn2Click works out the new value itself, by adding the line to the old sum.
    const auto somarDeNovo = [this] {
        if (!incluindo_)
            subtotal_.reset();
    };
    db::ClientDataSet* vendidos = &itens();
    connect(vendidos, &db::ClientDataSet::dataReset, this, somarDeNovo);
    connect(vendidos, &db::ClientDataSet::rowsInserted, this, somarDeNovo);
    connect(vendidos, &db::ClientDataSet::rowsRemoved, this, somarDeNovo);
    connect(vendidos, &db::ClientDataSet::rowChanged, this, somarDeNovo);
}

// Runs when the closing window has committed the sale and makes the screen ready for the next
// customer. The payment list is enabled again because loading a finished sale or an exchange may
// have left it disabled.
void TForm_vendaR::vendaConcluida()
{
    limparVenda();
    Panel_caixalivre->show();
    encerrarTroca();
    ED_APOIOPAGARCOM->clear();
    ED_APOIOPAGARCOM->hide();
    Btn_confirmar->setEnabled(false);
    ComboBox1->setEnabled(true);
    E_CODPROD->setFocus();
}

// Copies what the screen shows at the moment the closing window opens. The amounts come from the
// shown values and not from a new sum over the items, so the closing starts from the same figures
// the operator confirmed. The payment goes over as its list text, such as "1-Crediário".
sales::ClosingHandOver TForm_vendaR::handOver() const
{
    sales::ClosingHandOver h;
    h.sub_total = subtotalNaTela().toDouble();
    h.vlr_desconto = base::parseAmount(C_DESCONTO->text());
    h.ind_desconto = ED_DESC->text();
    h.cod_venda = E_COD_VENDA->text();
    h.total = totalNaTela().toDouble();
    h.pagamento = ComboBox1->currentText();
    h.atacado = atacado();
    h.em_troca = em_troca == 1;
    h.credito_troca = credito_troca.toDouble();
    h.cliente_troca = cliente_troca;
    h.nome_cliente_troca = nome_cliente_troca;
    h.pedido_troca = pedido_troca;
    h.vendedor_troca = vendedor_troca;
    h.meio_pagto_troca = meio_pagto_troca;
    h.forma_pagto_troca = forma_pagto_troca;
    h.id_troca = id_troca;
    return h;
}

TForm_vendaR::~TForm_vendaR()
{
    // The session outlives this window, so a right lent for a sale must be withdrawn here or it
    // would pass to whatever is opened next.
    shell::session().clearAuthorization();
}

// Creates the child widgets and their places, with the constructor as its caller. The panel for
// reprinting is the exception and is made in formShow.
void TForm_vendaR::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    auto* entrada = new QGridLayout;
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    E_CODPROD = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    E_QUANT = new QLineEdit(this);
    C_PRECO = new QLineEdit(this);
    LBL_SALDO = new QLabel(this);
    LBL_UNIDADE = new QLabel(QStringLiteral("..."), this);
    LBL_PCVENDA_PESQ = new QLabel(this);
    LBL_ATACADO = new QLabel(QStringLiteral("(ATACADO)"), this);
    LBL_ATACADO->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LBL_ATACADO->setVisible(false);
    BitBtn2 = new QPushButton(QStringLiteral("&INCLUIR"), this);
    for (QLineEdit* e : {E_CODPROD, E_QUANT})
        ui::installNumericKeyFilter(e);
    // Installed after the numeric filter so that it sees "v" first.
    E_CODPROD->installEventFilter(this);
    entrada->addWidget(label(QStringLiteral("CÓDIGO")), 0, 0);
    entrada->addWidget(label(QStringLiteral("DESCRIÇÃO DO PRODUTO")), 0, 1);
    entrada->addWidget(label(QStringLiteral("QUANT.")), 0, 2);
    entrada->addWidget(LBL_PCVENDA_PESQ, 0, 3);
    entrada->addWidget(LBL_ATACADO, 0, 4);
    entrada->addWidget(E_CODPROD, 1, 0);
    entrada->addWidget(Edit2, 1, 1);
    entrada->addWidget(E_QUANT, 1, 2);
    entrada->addWidget(C_PRECO, 1, 3);
    entrada->addWidget(BitBtn2, 1, 4);
    entrada->addWidget(label(QStringLiteral("ESTOQUE:")), 2, 0);
    entrada->addWidget(LBL_SALDO, 2, 1);
    entrada->addWidget(LBL_UNIDADE, 2, 2);
    entrada->setColumnStretch(1, 1);
    // These texts change on every scan: in boxes of a fixed size, setting them
    // lays nothing out again.
    const auto caixaFixa = [](QLabel* l, std::initializer_list<QString> maiores) {
        const QFontMetrics fm = l->fontMetrics();
        int largura = 0;
        for (const QString& t : maiores)
            largura = std::max(largura, fm.horizontalAdvance(t));
        l->setFixedSize(largura + fm.averageCharWidth(), fm.height());
    };
    caixaFixa(LBL_SALDO, {QStringLiteral("-999.999.999,999")});
    caixaFixa(LBL_UNIDADE, {QStringLiteral("WWW"), QStringLiteral("...")});
    caixaFixa(
        LBL_PCVENDA_PESQ,
        {QStringLiteral("PROMOÇÃO"), QStringLiteral("Promoção"), QStringLiteral("à vista"), QStringLiteral("a prazo")});
    root->addLayout(entrada);

    Panel_caixalivre = new QLabel(QStringLiteral("CAIXA LIVRE"), this);
    Panel_caixalivre->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: #1f5f9f"));
    static_cast<QLabel*>(Panel_caixalivre)->setAlignment(Qt::AlignCenter);
    root->addWidget(Panel_caixalivre);

    // The grid is bound to the data module's dataset here, so DM must exist before this form is
    // constructed.
    DTS_VENDASR = new ui::DataSource(DM->CDS_VENDASR.get(), this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DTS_VENDASR);
    DBGrid1->setColumns({
        {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), {}, 110},
        {QStringLiteral("NOMEPROD_VD"), QStringLiteral("DESCRIÇÃO"), {}, 420},
        {QStringLiteral("UND_PROD"), QStringLiteral("UND"), {}, 50},
        {QStringLiteral("QT_VD"), QStringLiteral("QUANT."), QStringLiteral("0.###"), 80},
        {QStringLiteral("VLR_VD"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 100},
        {QStringLiteral("TOTAL_VD"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 110},
    });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    ExcluirProduto1 = PopupMenu1->addAction(QStringLiteral("E x c l u i r"), this, [this] { ExcluirProduto1Click(); });
    ExcluirtodaaVenda1 =
        PopupMenu1->addAction(QStringLiteral("Excluir Toda a Venda"), this, [this] { ExcluirtodaaVenda1Click(); });
    // The handler ends in a catch because an exception must not travel out through Qt's event
    // loop.
    EfeturartrocadeProduto1 = PopupMenu1->addAction(QStringLiteral("Efetuar Troca de Produto..."), this, [this] {
        try {
            EfeturartrocadeProduto1Click();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    });
    PopupMenu1->addAction(QStringLiteral("Ver Cadastro desse Produto"), this, [this] { VerCadastroProduto1Click(); });
    auto* cadastroGeral = PopupMenu1->addAction(QStringLiteral("Ver Cadastro Geral de Produtos"), this, [] {
        try {
            shell::executarItem(QStringLiteral("PRODUTO1Click")); // the menu's right to the products
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    });
    // Whether the product window can be opened is asked each time the menu is about to show, since
    // the answer can change after the menu was built.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [cadastroGeral] { cadastroGeral->setEnabled(shell::hasOpener(QStringLiteral("PRODUTO1Click"))); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    UpDown1 = new sales::CodeColumnSwitch(this);
    UpDown1->setToolTip(QStringLiteral("Primeira coluna: código de barras ou código do produto"));
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
    entrada->addWidget(UpDown1, 2, 4);
    root->addWidget(DBGrid1, 1);

    // The photo floats over the items, outside the layout: showing it moves nothing.
    auto* fotoMoldura = new QFrame(this);
    fotoMoldura->setFrameShape(QFrame::Box);
    fotoMoldura->setAutoFillBackground(true);
    Panel_foto = fotoMoldura;
    auto* fotoLayout = new QVBoxLayout(Panel_foto);
    Img_foto = new QLabel(Panel_foto);
    // The picture is stretched to this square without keeping its proportions, because
    // setScaledContents fills the whole label.
    Img_foto->setFixedSize(220, 220);
    Img_foto->setScaledContents(true);
    fotoLayout->addWidget(Img_foto);
    Panel_foto->adjustSize();
    Panel_foto->hide();
    // A click on the photo puts it away.
    Panel_foto->installEventFilter(this);
    Img_foto->installEventFilter(this);
    Timer_foto = new QTimer(this);

    auto* totais = new QGridLayout;
    C_SUBTOTAL = new ui::ValueField(this);
    ED_DESC = new QLineEdit(QStringLiteral("0"), this);
    ui::installNumericKeyFilter(ED_DESC);
    C_DESCONTO = new QLineEdit(QStringLiteral("0,00"), this);
    ui::installNumericKeyFilter(C_DESCONTO);
    C_TOTAL = new ui::ValueField(this);
    ComboBox1 = new ListaPagamento(this);
    // The order and the texts are relied on elsewhere: index 6 and index 7 are tested in
    // Btn_confirmarClick, "7-Pre-Venda" is compared as text in ExcluirProduto1Click, and
    // ComboBox1CloseUp cuts the first two characters. A new entry must go at the end and keep the
    // digit and dash in front.
    ComboBox1->addItems({QStringLiteral("0-Dinheiro"), QStringLiteral("1-Crediário"), QStringLiteral("2-Cartão"),
                         QStringLiteral("3-Cheque"), QStringLiteral("4-Cred-Rotativo"),
                         QStringLiteral("5-Multiplos Pagto"), QStringLiteral("6-Vale Compra"),
                         QStringLiteral("7-Pre-Venda")});
    Btn_confirmar = new QPushButton(QStringLiteral("Confirmar (F8)"), this);
    // Never shown; it holds the number of the current sale as text. abrirVenda and carregarVenda
    // fill it, gravar writes it into each item and handOver passes it on.
    E_COD_VENDA = new QLineEdit(this);
    E_COD_VENDA->hide();
    // More than a display: its text is also state. "TROCA" sends the confirmation to the exchange
    // settlement, and "PRE-VENDA" marks a loaded pre-sale whose payment has yet to be chosen.
    ED_APOIOPAGARCOM = new QLineEdit(this);
    ED_APOIOPAGARCOM->hide();
    ED_APOIOPAGARCOM->setReadOnly(true);
    // Hidden holder of the customer number of a loaded sale, "0" when the sale has no customer.
    COD_CLI_DO_ROTATIVO = new QLineEdit(this);
    COD_CLI_DO_ROTATIVO->hide();
    // Its visibility is read as a state as well: Escape goes to the payment and the receipt
    // reprint is refused while it shows.
    Panel_ProdServ = new QWidget(this);
    auto* os = new QGridLayout(Panel_ProdServ);
    CURR_TOTALPROD = new QLineEdit(Panel_ProdServ);
    CURR_TOTALSERV = new QLineEdit(Panel_ProdServ);
    CURR_TOTALPROD->setReadOnly(true);
    CURR_TOTALSERV->setReadOnly(true);
    os->addWidget(new QLabel(QStringLiteral("ORDEM DE SERVIÇO"), Panel_ProdServ), 0, 0, 1, 2);
    os->addWidget(new QLabel(QStringLiteral("Total em Produtos"), Panel_ProdServ), 1, 0);
    os->addWidget(CURR_TOTALPROD, 1, 1);
    os->addWidget(new QLabel(QStringLiteral("Total em Serviços"), Panel_ProdServ), 2, 0);
    os->addWidget(CURR_TOTALSERV, 2, 1);
    Panel_ProdServ->hide();
    totais->addWidget(label(QStringLiteral("SUB-TOTAL")), 0, 0);
    totais->addWidget(label(QStringLiteral("DESC. %")), 0, 1);
    totais->addWidget(label(QStringLiteral("DESCONTO R$")), 0, 2);
    totais->addWidget(label(QStringLiteral("TOTAL A PAGAR")), 0, 3);
    totais->addWidget(label(QStringLiteral("PAGAMENTO")), 0, 4);
    totais->addWidget(C_SUBTOTAL, 1, 0);
    totais->addWidget(ED_DESC, 1, 1);
    totais->addWidget(C_DESCONTO, 1, 2);
    totais->addWidget(C_TOTAL, 1, 3);
    totais->addWidget(ComboBox1, 1, 4);
    totais->addWidget(Btn_confirmar, 1, 5);
    totais->addWidget(ED_APOIOPAGARCOM, 2, 4);
    auto* baixo = new QHBoxLayout;
    baixo->addLayout(totais, 1);
    baixo->addWidget(Panel_ProdServ);
    // A taller service-order panel beside them leaves the totals' labels on their fields.
    totais->setRowStretch(3, 1);
    root->addLayout(baixo);
    auto* legenda = label(QStringLiteral(
        "F2 Sair   F4 Cancelar venda   F6 Consultar pedido   F7 Pesquisar produto   F8 Confirmar   F9 Entrega   "
        "F10 Pré-venda   F11 Reimprimir   F12 Varejo/Atacado   Ctrl+F5 Autorização"));
    legenda->setWordWrap(true);
    root->addWidget(legenda);
    // Codes and amounts: laid out without shaping on every scan.
    for (QLineEdit* campo : {E_CODPROD, E_QUANT, C_PRECO, ED_DESC, C_DESCONTO}) {
        ui::figuresOnly(campo);
        ui::inputMethodOncePerChange(campo);
    }
    for (ui::ValueField* campo : {C_SUBTOTAL, C_TOTAL})
        ui::figuresOnly(campo);
    ui::inputMethodOncePerChange(Edit2);
    setPreco(Currency());
    // The sub-total comes first, because mostrarTotal copies its text when both amounts are equal.
    mostrarSubtotal(Currency());
    mostrarTotal(Currency());
    resize(1120, 620);
}

void TForm_vendaR::formShow()
{
    const int modo = shell::session().modo_codigo;
    // A session mode of 1 starts the grid with the bar code column, and any other value starts it
    // with the product code. UpDown1Click is then called outright, since setValue emits no signal
    // when the value does not change.
    UpDown1->setValue(modo == 1 ? 1 : 2);
    UpDown1Click();
    // Kept as the base of later captions: abrirVenda appends the sale number to it and limparVenda
    // restores it.
    titulo_tela = windowTitle();
    shell::session().venda_concluida = 0;
    sales::resetSaleItems(itens());
    try {
        // Reads the operator's standing rights. If no row comes back or the query fails, the three
        // members keep the values they had, and the screen still opens.
        db::SqlQuery q(DM->CONEX, sales::sql::operatorRights());
        q.setInt(QStringLiteral("COD_OPERADOR"), shell::session().cod_oper);
        q.open();
        if (!q.eof()) {
            perm_alt_vend = q.field(QStringLiteral("PERM_ALT_VEND")).asInt();
            perm_exc_trocar = q.field(QStringLiteral("PERM_EXC_TROCAR")).asInt();
            perm_vale = q.field(QStringLiteral("PERM_VALE")).asInt();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Reprint of a loaded sale's receipt: a small panel over the screen.
    panel_reimprimir = new QFrame(this);
    panel_reimprimir->setFrameShape(QFrame::Box);
    panel_reimprimir->setAutoFillBackground(true);
    auto* reimprimirCaixa = new QVBoxLayout(panel_reimprimir);
    auto* reimprimirTitulo = new QLabel(QStringLiteral("REIMPRESSÃO DO COMPROVANTE"), panel_reimprimir);
    reimprimirTitulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    reimprimirCaixa->addWidget(reimprimirTitulo);
    auto* reimprimir = new QHBoxLayout;
    reimprimirCaixa->addLayout(reimprimir);
    Button11 = new QPushButton(QStringLiteral("&REIMPRIMIR"), panel_reimprimir);
    Image3 = new QPushButton(QStringLiteral("Fechar"), panel_reimprimir);
    for (QPushButton* b : {Button11, Image3})
        b->setMinimumWidth(b->sizeHint().width() + 24);
    reimprimir->addWidget(Button11);
    reimprimir->addWidget(Image3);
    panel_reimprimir->adjustSize();
    panel_reimprimir->move(240, 208);
    panel_reimprimir->hide();
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Image3, &QPushButton::clicked, panel_reimprimir, &QWidget::hide);
    ComboBox1->setCurrentIndex(0);
    // The removal question starts from its standing text on every showing.
    pergunta_exclusao = kPergunta;
    ED_APOIOPAGARCOM->hide();
    ativaConfirmar();
    E_CODPROD->setFocus();
}

void TForm_vendaR::UpDown1Click()
{
    // A value of 1 means bar codes in the first column; the other position means product codes.
    const bool barra = UpDown1->value() == 1;
    // A 13-digit bar code shows whole.
    sales::showCodeColumn(*DBGrid1, barra,
                          barra ? sales::CodeColumnLook{10, 11, 150} : sales::CodeColumnLook{12, 13, 110});
}

bool TForm_vendaR::codigoLidoNoCampo() const
{
    // These are the terms of incluirJa in E_CODPRODExit plus the focus: a code that looks scanned
    // and no quantity typed yet. With a quantity already there, Enter keeps its ordinary meaning.
    // If one test changes, the other must change with it, or the window would take an Enter that
    // includes nothing.
    return E_CODPROD->hasFocus() && sales::isScannedCode(E_CODPROD->text().trimmed())
        && E_QUANT->text().trimmed().isEmpty();
}

// Watches the code field and the photo. Returning true ends the event here; what is not handled
// goes on to the base form.
bool TForm_vendaR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == E_CODPROD && event->type() == QEvent::KeyRelease && soltarEnter_) {
        // The release of the Enter that included a scanned code: the press was
        // the window's, so the field has nothing to do with it.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            soltarEnter_ = false;
            return true;
        }
    }
    // A new press means the awaited release is over or will not come, so the flag is dropped and
    // cannot swallow a later one. The event is not consumed, and the test for "v" below still sees
    // it.
    if (watched == E_CODPROD && event->type() == QEvent::KeyPress)
        soltarEnter_ = false;
    if (watched == E_CODPROD && event->type() == QEvent::ShortcutOverride) {
        // The Enter on a scanned code is the window's own key (no shortcut here
        // takes Enter): the field's editing shortcuts need not be looked through.
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries a keypad modifier, which is masked out so that both Enter
        // keys count as plain. With Shift, Ctrl or Alt held the key is left alone.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && codigoLidoNoCampo()) {
            event->accept();
            return true;
        }
    }
    if ((watched == Panel_foto || watched == Img_foto) && event->type() == QEvent::MouseButtonPress) {
        Panel_foto->hide();
        return true;
    }
    // The letter v typed in the code field opens the product search and is consumed, so it does
    // not land in the code.
    if (watched == E_CODPROD && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QStringLiteral("v")) {
        pesquisarProduto();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

std::function<void(TForm_vendaR&)>& TForm_vendaR::reimpressao()
{
    // One function shared by all instances of the form, empty until something is assigned through
    // the returned reference. Button11Click therefore tests it before the call.
    static std::function<void(TForm_vendaR&)> print;
    return print;
}

void TForm_vendaR::Button11Click()
{
    // isHidden asks for the panel's own flag, and carregarVenda shows the panel when the loaded
    // sale has services in it.
    if (!Panel_ProdServ->isHidden()) {
        ui::message(QStringLiteral("Esse pedido veio de um ORDEM DE SERVIÇO. Para reimprimir comprovante, você terá "
                                   "que abrí-la na Tela de Ordem de Serviço!"),
                    shell::identity::caption);
        return;
    }
    ui::WaitCursor wait;
    E_CODPROD->setFocus();
    // The flag is set to 1 by carregarVenda for a stored sale that is not a pre-sale. Without such
    // a sale loaded there is nothing to print again.
    if (shell::session().venda_concluida != 1) {
        ui::message(QStringLiteral("Você não tem nenhuma consulta de vendas na tela no momento para solicitar "
                                   "Reimpressão!"),
                    shell::identity::caption);
        return;
    }
    try {
        if (reimpressao())
            reimpressao()(*this);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_vendaR::abrirPrevendas()
{
    shell::session().venda_pdv.clear();
    try {
        // The subscription sits in a local variable and so belongs to this one call of the window.
        // It has to be made before openWindow, or a row picked there would find no listener.
        const auto escolha =
            shell::pick::subscribe(sales::presale::fetchTag(false), [this](const shell::pick::PickedRow& row) {
                // A failure while loading is shown right here, so that it does not unwind through
                // the window that reported the pick.
                try {
                    sales::presale::carregarNoBalcao(*this, row.value(QStringLiteral("AUTOCOD_VEN")).toLongLong());
                } catch (const std::exception& e) {
                    shell::showError(e);
                }
            });
        shell::openWindow(kPrevendaOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_vendaR::Prevenda()
{
    sales::presale::salvar(*this);
}

void TForm_vendaR::VerCadastroProduto1Click()
{
    const auto& session = shell::session();
    // Either the operator's own right or a lent authorization is enough.
    if (session.ac_cadprod != 1 && session.aut_acesso != 1) {
        ui::message(QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    // fieldByName below reads the current row, so there has to be one.
    if (!itens().isActive() || itens().isEmpty())
        return;
    sales::abrirCadastroDoProduto(this, itens().fieldByName(QStringLiteral("CODPROD_VD"))->asInt64());
}

bool TForm_vendaR::atacado() const
{
    // The label is itself the retail or wholesale switch. isHidden looks at its own flag, whereas
    // isVisible would also be false while the whole window is off screen.
    return !LBL_ATACADO->isHidden();
}

Currency TForm_vendaR::preco() const
{
    // This and the two readers below are the one way to ask for the entry line's values: from
    // adiada_ while the entry is deferred, otherwise from the fields. Reading the fields directly
    // during a deferred entry would give what the previous product left there.
    return adiada_ ? adiada_->preco : Currency::fromDouble(base::parseAmount(C_PRECO->text()));
}

QString TForm_vendaR::quantidadeNaLinha() const
{
    return adiada_ ? QStringLiteral("1") : E_QUANT->text().trimmed();
}

double TForm_vendaR::saldoNaLinha() const
{
    return adiada_ ? adiada_->saldo : base::parseAmount(LBL_SALDO->text());
}

void TForm_vendaR::mostrarEntrada()
{
    // Does nothing when no entry is deferred, so it can be called before any message or dialog.
    if (!adiada_ || !produto_)
        return;
    // adiada_ is emptied first, so from here on preco(), quantidadeNaLinha() and saldoNaLinha()
    // read the fields being filled below.
    const EntradaAdiada a = *std::exchange(adiada_, std::nullopt);
    Edit2->setText(produto_->nome);
    LBL_SALDO->setText(base::floatToStr(produto_->estoque));
    LBL_UNIDADE->setText(produto_->und);
    setPreco(a.precoEscolhido);
    E_QUANT->setFocus();
    E_QUANT->setText(QStringLiteral("1"));
    // The inclusion had already decided to replace the bar code with the product's own number, and
    // just noted it while the entry was deferred.
    if (a.codigoDoProduto)
        E_CODPROD->setText(QString::number(produto_->cod));
}

// Writes the price without C_PRECOChange treating it as typed. It leaves updating_ false whatever
// it was before, so call it outside any block that needs the flag to stay set, as limparEntrada
// does.
void TForm_vendaR::setPreco(Currency value)
{
    updating_ = true;
    ui::showText(C_PRECO, value == Currency() ? sales::zeroAmountText() : value.format());
    updating_ = false;
}

Currency TForm_vendaR::subtotal() const
{
    // Summed on the first request and kept until the items change. Callers may ask as often as
    // they like without walking the dataset again.
    if (!subtotal_)
        subtotal_ = sales::saleSubtotal(itens());
    return *subtotal_;
}

Currency TForm_vendaR::subtotalNaTela() const
{
    // Zero until an amount has been shown for the first time.
    return subtotalNaTela_.value_or(Currency());
}

Currency TForm_vendaR::totalNaTela() const
{
    return totalNaTela_.value_or(Currency());
}

// Both keep the amount as its text reads back: what is read is what is shown.
void TForm_vendaR::mostrarSubtotal(Currency valor)
{
    valor = comoMostrado(valor);
    // Repeating the amount already shown costs no repaint. The comparison is made after the
    // rounding, so differences below a cent do not count as a change.
    if (subtotalNaTela_ == valor)
        return;
    subtotalNaTela_ = valor;
    C_SUBTOTAL->setText(valor.format());
}

void TForm_vendaR::mostrarTotal(Currency valor)
{
    valor = comoMostrado(valor);
    if (totalNaTela_ == valor)
        return;
    totalNaTela_ = valor;
    // With no discount the total is the sub-total: its text is made once.
    C_TOTAL->setText(valor == subtotalNaTela_ ? C_SUBTOTAL->text() : valor.format());
}

void TForm_vendaR::warn(const QString& text, const QString& title)
{
    // The operator must see the product the message is about, so a deferred entry is written into
    // the fields before the window opens.
    mostrarEntrada();
    ui::message(text, title, ui::Icon::Warning);
}

void TForm_vendaR::ativaConfirmar()
{
    // The closing is a window of its own; without it there is nothing to confirm into.
    const bool fechamento = shell::hasOpener(kClosingOpener);
    // A finished sale may not be confirmed twice, and an empty one has nothing to confirm.
    // Anything that changes the items, the openers or venda_concluida has to call this again.
    Btn_confirmar->setEnabled(fechamento && shell::session().venda_concluida != 1 && itens().isActive()
                              && !itens().isEmpty());
}

// --- lookup -----------------------------------------------------------------

void TForm_vendaR::E_CODPRODExit()
{
    const QString codigo = E_CODPROD->text().trimmed();
    // Messages and focus changes made during a lookup can fire the exit hook again. The flag turns
    // such a nested call away.
    if (codigo.isEmpty() || consultando_)
        return;
    consultando_ = true;
    // Clears the flag on every way out, early returns and exceptions included. Without it one
    // failed lookup would block all later ones.
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{consultando_};
    Panel_foto->hide();
    // The previous product is forgotten before anything can fail. BitBtn2Click returns when
    // produto_ is empty, so a refused code cannot be included with the data of the one before.
    produto_.reset();
    adiada_.reset();
    try {
        // Made at the first lookup and then reused for the life of the form.
        if (!lookup_)
            lookup_ = std::make_unique<sales::ProductLookup>(DM->CONEX);
        const auto achado = lookup_->find(codigo);
        if (!achado) {
            ui::message(QStringLiteral("Não existe produto com esse código"), kVendas, ui::Icon::Warning);
            E_CODPROD->clear();
            Edit2->clear();
            setPreco(Currency());
            E_CODPROD->setFocus();
            return;
        }
        const double estoque = achado->estoque;
        const bool kg = achado->und == QLatin1String("KG");
        const auto escolha =
            sales::choosePrice(achado->prices, atacado(), achado->byBarcode, shell::settings().vd_pesqavap);
        // A scanned code with no quantity typed stands for one unit and goes in without waiting
        // for the operator.
        const bool incluirJa = sales::isScannedCode(codigo) && E_QUANT->text().trimmed().isEmpty();
        // Deferring is for the case where nothing is expected to need the fields: a product that
        // is active, in stock and not sold by weight. The fields are then left untouched, which
        // saves painting texts that would be cleared a moment later.
        const bool adiar = incluirJa && !kg && estoque > 0 && achado->usar != QLatin1String("N");
        if (adiar) {
            EntradaAdiada a;
            // Two prices are kept. precoEscolhido is what setPreco will format if the line has to
            // be shown, and preco is what the field would read back, so the item gets the same
            // price on both routes: 2.344 is charged as 2.34 either way.
            a.precoEscolhido = escolha.price;
            a.preco = comoMostrado(escolha.price);
            a.saldo = saldoComoMostrado(estoque);
            adiada_ = std::move(a);
        } else {
            Edit2->setText(achado->nome);
            LBL_SALDO->setText(base::floatToStr(estoque));
            LBL_UNIDADE->setText(achado->und);
            setPreco(escolha.price);
        }
        precoVermelho(escolha.red);
        ui::showText(LBL_PCVENDA_PESQ, escolha.label);
        comissao_av = escolha.comissaoAv;
        comissao_ap = escolha.comissaoAp;

        // Returns before produto_ is set, so the name and price stay visible but the product
        // cannot be included.
        if (achado->usar == QLatin1String("N")) {
            ui::message(sales::inactiveProductText(), kVendas, ui::Icon::Error);
            E_CODPROD->setFocus();
            return;
        }
        if (estoque > 0) {
            estoque_produto = estoque;
            estoque_minimo = achado->estoqueMinimo;
        } else {
            // Zero or negative stock is counted as zero. With est_zero at 1 the operator is warned
            // and goes on; with any other value the lookup ends here, again before produto_ is
            // set.
            estoque_produto = 0;
            estoque_minimo = 0;
            const bool semEstoque = shell::settings().est_zero == 1;
            warn(sales::noStockText(semEstoque), kVendas);
            if (!semEstoque) {
                E_CODPROD->setFocus();
                return;
            }
        }
        // From this point on the line counts as includable.
        produto_ = achado;
        if (!adiar)
            E_QUANT->setFocus();
        Panel_caixalivre->hide();
        mostrarFoto(achado->foto);
        // The price per kilo is kept apart because for "KG" products the price field holds the
        // amount of the whole line, as E_QUANTChange and C_PRECOChange show.
        preco_kg = kg ? escolha.price : Currency();
        // Price lock: the operator's own right or an authorization that grants it.
        // Once locked the price stays locked while the screen is open, "KG" items included.
        if (perm_alt_vend == 0 && shell::session().aut_alt_vend == 0) {
            if (!kg)
                travarPreco(true);
        } else {
            travarPreco(false);
        }
        if (adiar) {
            consultando_ = false;
            BitBtn2Click();
            // After a successful inclusion limparEntrada has already reset adiada_, and this call
            // does nothing.
            mostrarEntrada(); // the inclusion stopped with the line filled
        } else if (incluirJa) {
            // Reached when the scan could not be deferred. A product sold without stock still goes
            // in at once, while one in "KG" stops with a quantity of 1 for the operator to put in
            // the weight or the amount.
            E_QUANT->setText(QStringLiteral("1"));
            if (!kg) {
                consultando_ = false;
                BitBtn2Click();
            }
        }
    } catch (const std::exception& e) {
        if (lidoNoCampo_)
            focusNextChild(); // where the Enter would have gone
        mostrarEntrada();
        shell::showError(e);
    }
}

void TForm_vendaR::travarPreco(bool on)
{
    // The read-only flag also steers the keys: Enter on the quantity skips a locked price.
    C_PRECO->setReadOnly(on);
    ui::showColour(C_PRECO, QPalette::Base,
                   on ? QColor(0xEE, 0xEE, 0xEE) : palette().color(QPalette::Base)); // 15724782
}

void TForm_vendaR::precoVermelho(bool on)
{
    // A palette, not a style sheet: a scan should not re-polish the field.
    ui::showColour(C_PRECO, QPalette::Text, on ? QColor(Qt::red) : palette().color(QPalette::Text));
}

void TForm_vendaR::mostrarFoto(const QString& fotoProd)
{
    // No photo recorded: the panel stays hidden, as E_CODPRODExit hid it before the lookup.
    if (fotoProd.trimmed().isEmpty())
        return;
    const QString servidor = shell::settings().caminho_servidor.trimmed();
    const QString caminho = servidor + TDM::AcertoCaminhoFoto(fotoProd, servidor);
    if (QFileInfo::exists(caminho)) {
        Img_foto->setPixmap(QPixmap(caminho));
        // Worked out at each showing because the window may have been resized. A form 1120 wide
        // and a panel 240 wide give 1120 - 240 - 24 = 856 as the left edge.
        Panel_foto->move(width() - Panel_foto->width() - 24, DBGrid1->geometry().top() + 32);
        Panel_foto->show();
        Panel_foto->raise();
    } else {
        Img_foto->clear();
    }
}

bool TForm_vendaR::E_QUANTExit()
{
    const double saldo = base::parseAmount(LBL_SALDO->text());
    const double quant = base::parseAmount(E_QUANT->text());
    // Asks just when the shown stock is positive and the quantity goes beyond it: with 5 in stock,
    // 8 asks and 5 does not. Stock of zero or less was already dealt with in the lookup.
    if (saldo > 0 && quant > saldo) {
        const bool sim = ui::confirm(
            QStringLiteral("A quantidade informada é Superior ao Disponível no Estoque. Se o Quiranova foi configurado "
                           "para aceitar estoque Negatico é que será Aceito essa Venda. Deseja continuar?"),
            QStringLiteral("AVISO DE ESTOQUE!"));
        if (!sim) {
            E_QUANT->setFocus();
            return false;
        }
    }
    return true;
}

void TForm_vendaR::E_QUANTChange()
{
    // Applies to products by weight. For the others the price is per unit and does not depend on
    // the quantity.
    if (updating_ || !produto_ || produto_->und != QLatin1String("KG"))
        return;
    if (E_QUANT->text().isEmpty()) {
        E_QUANT->setText(QStringLiteral("0"));
        setPreco(Currency());
        return;
    }
    // The price field takes the amount for the weight: 0.5 kg at 20.00 per kilo shows 10.00.
    setPreco(sales::lineTotal(base::parseAmount(E_QUANT->text()), preco_kg));
}

void TForm_vendaR::C_PRECOChange()
{
    if (updating_ || !produto_ || produto_->und != QLatin1String("KG"))
        return;
    const Currency valor = preco();
    // The opposite direction of E_QUANTChange: the amount typed gives the weight, so 10.00 at
    // 20.00 per kilo sets 0.5. The guard keeps the quantity written here from being worked back
    // into a price under the operator's typing.
    updating_ = true;
    E_QUANT->setText(C_PRECO->text().isEmpty() ? QStringLiteral("0")
                                               : base::floatToStr(sales::kgQuantity(valor, preco_kg)));
    updating_ = false;
}

// --- inclusion --------------------------------------------------------------

bool TForm_vendaR::abrirVenda()
{
    if (!mestre().isActive())
        mestre().open();
    // A fetched pre-sale keeps its number for the items added to it.
    const bool prevendaNaTela = mestre().isActive() && !mestre().isEmpty() && !sales::mestreEmEdicao()
        && mestre().fieldByName(QStringLiteral("STATUS_VEN"))->asString() == QLatin1String("PRE-VENDA");
    // Items are already there and belong to the sale under way or to the loaded pre-sale, so its
    // number stays in use.
    if (!itens().isEmpty() && (sales::mestreEmEdicao() || prevendaNaTela))
        return true;
    if (!sales::mestreEmEdicao()) {
        panel_reimprimir->hide(); // a new sale: the last one's reprint is gone
        // The new number goes into the hidden field at once, because gravar reads it from there
        // for every item.
        E_COD_VENDA->setText(QString::number(sales::startSale(DM->CONEX, mestre(), atacado())));
    }
    if (em_troca == 1)
        setCaption(titulo_tela + QStringLiteral("  [ Pedido de Venda(Troca) Nº ") + pedido_troca
                   + QStringLiteral(" ]"));
    else
        setCaption(titulo_tela + QStringLiteral("  [ Pedido de Venda Nº ") + E_COD_VENDA->text()
                   + QStringLiteral(" ]"));
    return true;
}

// Includes the current line in the sale. The checks that can refuse it come first, then the
// questions that need the operator, and the items are written last. Whoever adds a step that shows
// a window or reads the fields must call mostrarEntrada or warn before it, since the entry may
// still be deferred.
void TForm_vendaR::BitBtn2Click()
{
    if (E_CODPROD->text().trimmed().isEmpty())
        return;
    if (Panel_concluirTroca->isVisibleTo(this)) {
        warn(
            QStringLiteral("Você está em um processo de TROCA DE PRODUTO. Portanto, para incluir NOVOS PRODUTOS deverá "
                           "clicar no botão CONCLUIR TROCA para depois iniciar as Inclusões dos Novos Produtos que "
                           "substiuem os Trocados!"),
            shell::identity::caption);
        E_CODPROD->setFocus();
        return;
    }
    try {
        if (!itens().isActive())
            itens().open();
        // A finished sale on the screen is there to be consulted. An exchange is let through,
        // because it works from a sale that is already finished.
        if (shell::session().venda_concluida == 1 && !Btn_confirmar->isEnabled() && em_troca == 0) {
            warn(QStringLiteral("Você está tentando incluir um produto em um cupom de compra que já foi finalizado, "
                                "isso não é permito. Saia da tela CAIXA RÁPIDO e inicie uma nova operação"),
                 shell::identity::caption);
            return;
        }
        if (!produto_)
            return; // the lookup refused the code and said why
        // A reference into produto_, so it is valid until limparEntrada resets that member near
        // the end.
        const sales::LookedUpProduct& produto = *produto_;
        // Taken as text because an empty field and a zero are both answered with the request for a
        // quantity. A deferred entry stands for exactly one unit and needs no parsing.
        const QString quantTexto = quantidadeNaLinha();
        const double quant = adiada_ ? 1.0 : base::parseAmount(quantTexto);
        if (quantTexto.isEmpty() || quantTexto == QLatin1String("0") || quant <= 0) {
            warn(QStringLiteral("Favor informe a quantidade!"), shell::identity::caption);
            E_QUANT->setFocus();
            return;
        }
        const bool semEstoque = shell::settings().est_zero == 1;
        const QString& tipoVenda = shell::session().tipo_venda;
        if (const QString m = sales::stockRefusal(quant, estoque_produto, semEstoque, tipoVenda); !m.isEmpty()) {
            warn(m, shell::identity::caption);
            E_QUANT->setFocus();
            return;
        }
        const double saldo = saldoNaLinha();
        // Falling to the minimum stock is a warning and does not stop the sale, unlike the refusal
        // above.
        if (const QString m = sales::minimumStockWarning(saldo, quant, estoque_minimo, tipoVenda); !m.isEmpty())
            warn(m, shell::identity::caption);
        // The line goes on under the product's own number in place of the bar code. When the entry
        // is deferred the field is left alone and the change is noted for mostrarEntrada.
        if (sales::isBarcodeText(E_CODPROD->text())) {
            if (adiada_)
                adiada_->codigoDoProduto = true;
            else
                E_CODPROD->setText(QString::number(produto.cod));
        }
        if (produto.usaCompos == QLatin1String("S")) {
            mostrarEntrada();
            if (sales::kitRefused(produto.cod, quant, E_CODPROD))
                return;
        }
        // Placed after the stock and kit checks, so a product refused by them does not start a
        // sale and use up a number. It must come before gravar, which needs that number.
        abrirVenda();

        std::optional<std::vector<sales::GradeShare>> grades;
        // askGrade is given the text of E_QUANT, which a deferred entry leaves empty, so the
        // fields are filled first.
        if (produto.usaGrade == QLatin1String("S")) {
            mostrarEntrada();
            grades = sales::askGrade(produto.cod, E_QUANT->text(), kGradeTag);
        }
        if (const QString m =
                sales::repeatedProductInSale(itens(), campos_.get(), produto.cod, quant, saldo, semEstoque);
            !m.isEmpty()) {
            warn(m, shell::identity::caption);
            E_CODPROD->setFocus();
            return;
        }
        const bool kg = produto.und == QLatin1String("KG");
        const Currency valor = preco();
        auto gravar = [&](double q, int grade, const QString& descrGrade) {
            // For a weighed line the field already holds the amount and is taken as it is: 0.5 kg
            // showing 10.00 is stored with 20.00 as unit price and 10.00 as total. Otherwise the
            // total comes from quantity and price, so 3 at 4.50 make 13.50.
            const Currency linha = kg && grade == 0 ? valor : sales::lineTotal(q, valor);
            // The old sum must be read before the reset on the next line, or the new item would be
            // counted twice after being added below.
            const Currency antes = subtotal();
            subtotal_.reset(); // a failed inclusion leaves the items to be summed again
            {
                const QScopedValueRollback<bool> propria(incluindo_, true);
                sales::appendItem(itens(), campos_.get(),
                                  {E_COD_VENDA->text().toLongLong(), produto.cod, produto.nome, produto.und,
                                   produto.usaCompos, produto.codBarra, q, kg ? preco_kg : valor, linha, comissao_av,
                                   comissao_ap, grade, descrGrade});
            }
            subtotal_ = antes + linha;
            atualizarTotais();
        };
        // Each share becomes an item of its own, with its own quantity and grade, all at the same
        // price.
        for (const sales::GradeShare& l : sales::itemShares(grades, quant))
            gravar(l.quant, l.grade, l.descricao);
        // Resets produto_, so the reference taken above may not be used after this call.
        limparEntrada();
        // The photo stays for two more seconds after the inclusion. A countdown already running is
        // left to finish.
        if (!Timer_foto->isActive() && Panel_foto->isVisible())
            Timer_foto->start(2000);
    } catch (const std::exception& e) {
        mostrarEntrada();
        shell::showError(e);
    }
}

void TForm_vendaR::atualizarTotais()
{
    // No discount is taken off here: including an item cancels it, and limparEntrada sets both
    // discount fields back to zero right afterwards.
    const Currency sub = subtotal();
    mostrarSubtotal(sub);
    mostrarTotal(sub);
}

void TForm_vendaR::limparEntrada()
{
    // Puts the entry line back to its empty state, both the fields and the members behind them.
    // The sale itself stays.
    updating_ = true;
    ui::showText(C_DESCONTO, sales::zeroAmountText());
    ui::showText(ED_DESC, QStringLiteral("0"));
    ui::clearText(E_CODPROD);
    ui::clearText(Edit2);
    ui::clearText(E_QUANT);
    updating_ = false;
    adiada_.reset();
    setPreco(Currency());
    // The discount was just cleared, so the total goes back to the sub-total.
    mostrarTotal(subtotal());
    estoque_produto = 0;
    preco_kg = Currency();
    produto_.reset();
    ui::showText(LBL_UNIDADE, QStringLiteral("..."));
    ui::clearText(LBL_SALDO);
    // The code is already empty at this point, so neither this move nor a later exit starts a
    // lookup.
    E_CODPROD->setFocus();
    ativaConfirmar();
    if (!ComboBox1->isEnabled() && em_troca == 0)
        ComboBox1->setEnabled(true);
}

// --- removal ----------------------------------------------------------------

void TForm_vendaR::limparVenda()
{
    // A row still being edited is abandoned first, and then the changes held locally by the
    // dataset are dropped.
    if (sales::mestreEmEdicao())
        mestre().cancel();
    mestre().cancelUpdates();
    sales::resetSaleItems(itens());
    shell::session().venda_concluida = 0;
    // Lent rights hold for one sale and end with it.
    shell::session().clearAuthorization();
    panel_reimprimir->hide(); // its sale has left the screen
    shell::session().clearDelivery();
    updating_ = true;
    C_DESCONTO->setText(sales::zeroAmountText());
    ED_DESC->setText(QStringLiteral("0"));
    updating_ = false;
    mostrarSubtotal(Currency());
    mostrarTotal(Currency());
    ComboBox1->setCurrentIndex(0);
    E_COD_VENDA->clear();
    setCaption(titulo_tela);
    // Comes last because it reads the items and venda_concluida, both reset above.
    ativaConfirmar();
}

void TForm_vendaR::ExcluirProduto1Click()
{
    // Items of a finished sale are removed by a routine of their own. With the payment at
    // "7-Pre-Venda" the ordinary removal below is used.
    if (shell::session().venda_concluida == 1 && ComboBox1->currentText() != QLatin1String("7-Pre-Venda")) {
        try {
            excluirProdutoConcluido();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
        return;
    }
    if (!itens().isActive() || itens().isEmpty()) {
        warn(QStringLiteral("Não existe produto a excluir"), shell::identity::caption);
        return;
    }
    if (shell::session().tipo_venda == QLatin1String("Prod/Serv")) {
        ui::message(
            QStringLiteral("Os produtos deste pedido foram gerado em uma ORDEM DE SERVIÇOS. Para excluir deverá "
                           "ir ao Formulário de ORDEM DE SERVIÇO!"),
            QStringLiteral("QUIRANOVA - EXCLUSÃO DE PEDIDO"), ui::Icon::Error);
        return;
    }
    const bool sim = ui::confirm(pergunta_exclusao, shell::identity::caption);
    // Restored before the answer is looked at, so a special wording does not survive a refusal.
    pergunta_exclusao = kPergunta;
    if (!sim)
        return;
    // Read before the deletion, since afterwards the current row is another one or none; the
    // activity log needs both texts.
    const QString cod = itens().fieldByName(QStringLiteral("CODPROD_VD"))->asString();
    const QString nome = itens().fieldByName(QStringLiteral("NOMEPROD_VD"))->asString();
    itens().deleteRecord();
    if (shell::settings().activityLog())
        DM->GravarMonit(QStringLiteral("Excluiram o Produto: ") + cod + QStringLiteral("  ") + nome,
                        shell::session().cod_oper);
    // Removing the last item ends the whole sale. The items are opened again so that the next
    // inclusion finds them ready.
    if (itens().isEmpty()) {
        limparVenda();
        itens().open();
        return;
    }
    const Currency sub = subtotal();
    mostrarSubtotal(sub);
    const QString pct = ED_DESC->text().trimmed();
    if (!pct.isEmpty() && pct != QLatin1String("0")) {
        // The percentage is kept and the amount follows the smaller sub-total: 10 percent on 80.00
        // left in the sale gives 8.00 off and 72.00 to pay.
        const Currency desconto = sales::discountFromPercent(sub, base::parseAmount(pct));
        C_DESCONTO->setText(desconto.format());
        mostrarTotal(sub - desconto);
    } else {
        mostrarTotal(sub);
    }
    setCaption(titulo_tela);
    ativaConfirmar();
}

void TForm_vendaR::ExcluirtodaaVenda1Click()
{
    if (shell::session().venda_concluida == 1) {
        try {
            excluirVendaConcluida();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja excluir esse PEDIDO DE VENDA COMPLETO?"), shell::identity::caption))
        return;
    limparVenda();
    // limparVenda leaves the service-order panel and the payment text alone, so they are put away
    // here.
    Panel_ProdServ->hide();
    ED_APOIOPAGARCOM->clear();
    ui::message(QStringLiteral("Todo o pedido foi cancelado!"), shell::identity::caption);
}

void TForm_vendaR::cancelarVenda()
{
    if (!ui::confirm(QStringLiteral("Deseja CANCELAR essa Venda Completa?"), shell::identity::caption))
        return;
    // With no items there is nothing to undo, and just the focus returns to the code.
    if (itens().isActive() && !itens().isEmpty())
        limparVenda();
    E_CODPROD->setFocus();
}

// --- discount and confirmation ----------------------------------------------

void TForm_vendaR::ED_DESCChange()
{
    if (updating_)
        return;
    const Currency sub = subtotal();
    // The percentage gives the amount: 5 on a sub-total of 200.00 writes 10.00 into the discount
    // and 190.00 into the total.
    const Currency desconto = sales::discountFromPercent(sub, base::parseAmount(ED_DESC->text()));
    updating_ = true;
    C_DESCONTO->setText(desconto.format());
    updating_ = false;
    mostrarTotal(sub - desconto);
}

void TForm_vendaR::C_DESCONTOChange()
{
    if (updating_)
        return;
    if (C_DESCONTO->text().isEmpty())
        C_DESCONTO->setText(QStringLiteral("0"));
    const Currency sub = subtotal();
    const Currency desconto = Currency::fromDouble(base::parseAmount(C_DESCONTO->text()));
    updating_ = true;
    // The reverse of ED_DESCChange: 10.00 off 200.00 shows as 5 percent. The total below uses the
    // amount typed and not this percentage, so 10.00 off 30.00 leaves exactly 20.00 although the
    // percentage has no finite form.
    ED_DESC->setText(sales::percentText(sales::percentFromDiscount(sub, desconto)));
    updating_ = false;
    mostrarTotal(sub - desconto);
}

void TForm_vendaR::Btn_confirmarClick()
{
    // F8 and the payment list call this directly, without going through the button, so its state
    // has to be checked here.
    if (!Btn_confirmar->isEnabled())
        return;
    if (ED_DESC->text().trimmed().isEmpty())
        ED_DESC->setText(QStringLiteral("0"));
    const auto& s = shell::session();
    // The limit is on the percentage, and a discount typed as an amount is covered because
    // C_DESCONTOChange writes its percentage into the same field.
    if (sales::discountRefused(base::parseAmount(ED_DESC->text()), s.limite_desc, s.aut_limite_desc)) {
        warn(sales::discountRefusal(ED_DESC->text()), shell::identity::caption);
        return;
    }
    const int pagto = ComboBox1->currentIndex();
    // Index 6, the purchase voucher, is allowed with nothing to pay; the other payments need a
    // total above zero.
    if (!(totalNaTela() > Currency()) && pagto != 6) {
        warn(QStringLiteral("Não há valor definido da venda!"), shell::identity::caption);
        E_CODPROD->setFocus();
        return;
    }
    if (pagto == 6 && perm_vale != 1 && s.aut_vale != 1) {
        warn(QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!"),
             shell::identity::caption);
        return;
    }
    // Both signs are needed: the exchange flag and the text set in the support field. The
    // settlement then replaces the payment choice, which may stay empty.
    const bool trocando = em_troca == 1 && ED_APOIOPAGARCOM->text() == QLatin1String("TROCA");
    if (ComboBox1->currentText().isEmpty() && !trocando) {
        warn(QStringLiteral("Favor, informe como será feito o Pagamento!"), shell::identity::caption);
        return;
    }
    if (trocando) {
        abrirAcertoTroca();
        return;
    }
    // A pre-sale is saved and does not go through the closing window.
    if (pagto == 7) {
        Prevenda();
        return;
    }
    Fechar_venda();
}

void TForm_vendaR::ComboBox1CloseUp()
{
    // A pre-sale loaded by the order lookup shows the payment chosen for it.
    if (ED_APOIOPAGARCOM->text() == QLatin1String("PRE-VENDA"))
        ED_APOIOPAGARCOM->setText(ComboBox1->currentText().mid(2));
    // Choosing the pre-sale in the list does not save it at once; the operator still has to press
    // the confirm button or F8.
    if (ComboBox1->currentIndex() != 7)
        Btn_confirmarClick();
}

// tipo_venda is set for as long as the closing window runs. Clearing it stands outside the try
// block, so a window that fails to open does not leave the stock checks switched off.
void TForm_vendaR::Fechar_venda()
{
    shell::session().tipo_venda = QStringLiteral("Produtos");
    shell::session().venda_pdv.clear();
    try {
        shell::openWindow(kClosingOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Left without a sale: items added now are checked against the stock again.
    shell::session().tipo_venda.clear();
}

// --- keys -------------------------------------------------------------------

void TForm_vendaR::alternarAtacado()
{
    // Items already in the sale were priced under the current mode, and a code in the field may
    // have been too. The switch is therefore allowed on an empty screen alone.
    if (itens().isActive() && !itens().isEmpty()) {
        warn(QStringLiteral("Não é Permitido mudar de VAREJO para ATACADO ou vice-versa após iniciado a inclusão de "
                            "produtos!"),
             shell::identity::caption);
    } else if (!E_CODPROD->text().isEmpty()) {
        warn(QStringLiteral("Para mudar entre Varejo/Atacado é preciso não ter CÓDIGO DE PRODUTO DIGITADO, o campo de "
                            "Código, precisa estar Vazio"),
             shell::identity::caption);
    } else {
        LBL_ATACADO->setVisible(!atacado());
    }
    E_CODPROD->setFocus();
}

void TForm_vendaR::pesquisarProduto()
{
    // Marks who is asking. The picked row comes back through the subscription made in the
    // constructor under the same tag.
    shell::session().pesq_tabela = kSearchTag;
    try {
        shell::openWindow(kSearchOpener);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_vendaR::autorizar()
{
    shell::openTemporaryAuthorization();
    // A price-change right lent for this sale opens the price at once, as
    // the discount limit lent applies at once.
    if (shell::session().aut_alt_vend == 1)
        travarPreco(false);
}

bool TForm_vendaR::queryClose()
{
    // A sale in progress needs an explicit yes, with No as the default answer. An exchange is
    // asked about by its own rule, and in either case a false here keeps the window open.
    if (sales::mestreEmEdicao() && !itens().isEmpty()) {
        const auto r = ui::message(QStringLiteral("ATENÇÃO...\n\nEste Pedido de Venda encontra-se em Edição. O "
                                                  "fechamento desta Tela cancelará o Pedido. Mesmo assim, deseja "
                                                  "Fechar e Cancelar?"),
                                   shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No);
        if (r != ui::Answer::Yes)
            return false;
    } else if (em_troca == 1 && !trocaPodeFechar()) {
        return false;
    }
    return ui::Form::queryClose();
}

void TForm_vendaR::formClose()
{
    Btn_confirmar->setEnabled(false);
    // The pending edit is cancelled before the dataset's changes are dropped, and closing comes
    // after both. What is cleared further down lives in the session and would otherwise be seen by
    // the next window.
    if (sales::mestreEmEdicao())
        mestre().cancel();
    mestre().cancelUpdates();
    mestre().close();
    sales::resetSaleItems(itens());
    DM->CDS_PAR_VENDAS->close();
    shell::session().tipo_venda.clear();
    shell::session().venda_concluida = 0;
    shell::session().clearAuthorization();
    // Cleared just when the mark is this screen's own; another search may have put its tag there
    // since.
    if (shell::session().pesq_tabela == kSearchTag)
        shell::session().pesq_tabela.clear();
}

// --- sale-order lookup -------------------------------------------------------

void TForm_vendaR::Local_pedido()
{
    // Loading a sale closes the master dataset, which would throw away the one being entered.
    if (sales::mestreEmEdicao()) {
        warn(QStringLiteral("Você está com um pedido em andamento, para consultar, feche essa tela e reabra!"),
             shell::identity::caption);
        return;
    }
    try {
        auto consulta = std::make_unique<TForm_consultavendas>(this);
        consulta->CDS_PESQVENDAS->close();
        shell::session().consvenda_origem = QStringLiteral("VENDA_BALCAO");
        // Set before the modal run, because the choice is reported while that window is still
        // open.
        consulta->aoEscolher = [this](qint64 venda) { carregarVenda(venda); };
        ui::showModal(consulta.get());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_vendaR::carregarVenda(qint64 autocodVen)
{
    // Replaces the sale on the screen with a stored one. The master dataset is closed before its
    // command and parameter change and then opened again.
    mestre().close();
    mestre().setCommandText(sales::lookup::saleMaster());
    mestre().setParam(QStringLiteral("AUTOCOD_VEN"), autocodVen);
    mestre().open();
    // No such sale: the fields, the items and the session stay as they were.
    if (mestre().isEmpty())
        return;
    auto m = [](const char* name) { return DM->CDS_VENDASMESTRE->fieldByName(QString::fromLatin1(name)); };
    const Currency total = Currency::fromDouble(m("VLR_TOTAL_VEN")->asFloat());
    // The total is the stored one and is not worked out again from the items and the discount.
    mostrarTotal(total);
    // Both discount fields are filled from the stored record, and neither may recompute the other.
    updating_ = true;
    ED_DESC->setText(base::floatToStr(m("IND_DESC_VEN")->asFloat()));
    C_DESCONTO->setText(Currency::fromDouble(m("VLR_DES_VEN")->asFloat()).format());
    updating_ = false;
    E_COD_VENDA->setText(m("AUTOCOD_VEN")->asString());
    const qint64 cliente = m("CODCLI_VEN")->isNull() ? 0 : m("CODCLI_VEN")->asInteger();
    COD_CLI_DO_ROTATIVO->setText(QString::number(cliente));
    ED_APOIOPAGARCOM->setText(m("MEIO_PAGTO_VEN")->asString());
    ED_APOIOPAGARCOM->show();
    const QString tipo = m("TIPO_VEN")->asString();
    // Not for a products sale: the counter skips its stock checks for any kind set.
    if (tipo.compare(QLatin1String("PRODUTOS"), Qt::CaseInsensitive) != 0)
        shell::session().tipo_venda = tipo;

    QString nome;
    // The address of the sale loaded before must not remain when this one has no customer.
    shell::session().clearDelivery();
    if (cliente != 0) {
        db::SqlQuery c(DM->CONEX, sales::lookup::customerOfSale());
        c.setInt(QStringLiteral("COD_CLI"), cliente);
        c.open();
        // Gives an empty text for each column when the customer is not found, so the lines below
        // still build without reading past the end.
        auto v = [&c](const char* name) { return c.eof() ? QString() : c.field(QString::fromLatin1(name)).asString(); };
        auto& s = shell::session();
        s.entrega_end = v("END_CLI") + QLatin1Char('-') + v("COMPL_CLI");
        s.entrega_bairro = QStringLiteral("Bairro: ") + v("BAIRRO_CLI");
        s.entrega_cidade = QStringLiteral("Cidade: ") + v("CIDADE_CLI") + QLatin1Char('-') + v("ESTADO_CLI");
        s.entrega_contato = QStringLiteral("Contato: ") + v("FONE1_CLI") + QStringLiteral(" - ") + v("FONE2_CLI");
        nome = v("NOME_CLI");
    }
    // The free-typed name counts when the sale has no registered customer: number 0 formats to
    // "00000", while 42 gives "00042" and keeps the registered name.
    const QString avulso = m("CLIENTE_AVULSO_VEN")->asString();
    if (!avulso.trimmed().isEmpty()
        && base::formatFloat(QStringLiteral("00000"), double(cliente)) == QLatin1String("00000"))
        nome = avulso;
    setCaption(QStringLiteral("QUIRANOVA - VENDA RÁPIDA / COMPLETA [ Pedido ") + m("N_PED_VEN")->asString()
               + QStringLiteral("]  ") + nome + QStringLiteral("  EM ")
               + base::formatDateTime(QStringLiteral("dd/mm/yyyy"), m("DATA_VEN")->asDate()));

    itens().close();
    itens().setCommandText(sales::sql::saleItems());
    itens().setParam(QStringLiteral("COD_VD"), autocodVen);
    itens().open();
    if (itens().isEmpty())
        itens().close();
    else
        mostrarSubtotal(subtotal());

    const double servicos = m("TOTAL_SERV")->isNull() ? 0 : m("TOTAL_SERV")->asFloat();
    if (servicos > 0) {
        // The stored total covers both parts, so the products are what remains: 150.00 with 50.00
        // in services leaves 100.00.
        CURR_TOTALPROD->setText((total - Currency::fromDouble(servicos)).format());
        CURR_TOTALSERV->setText(Currency::fromDouble(servicos).format());
        Panel_ProdServ->show();
    } else {
        CURR_TOTALPROD->setText(Currency().format());
        CURR_TOTALSERV->setText(Currency().format());
        Panel_ProdServ->hide();
    }
    // Any status but pre-sale makes the loaded sale read-only here: it can be consulted and
    // reprinted, with confirmation and payment blocked.
    if (m("STATUS_VEN")->asString() != QLatin1String("PRE-VENDA")) {
        shell::session().venda_concluida = 1;
        Btn_confirmar->setEnabled(false);
        ComboBox1->setEnabled(false);
    } else {
        // A pre-sale stays open to change. Setting the list to it from code does not emit
        // activated, so nothing is confirmed by loading.
        shell::session().venda_concluida = 0;
        ComboBox1->setEnabled(true);
        ComboBox1->setCurrentIndex(7);
        ativaConfirmar();
    }
    Panel_caixalivre->hide();
}
