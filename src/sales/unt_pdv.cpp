/*
 * Runs a full-screen sales till. A code typed, scanned or picked in the search is looked up by
 * C_CODIGOKeyPress, and IncluirProduto appends it to the shared sale datasets and adds it to
 * subtotal_; an item that needs a price or weight waits until the operator leaves the quantity
 * field. The text of LBL_CAIXALIVRE is the state of the till and is read back by other methods.
 * Confirming opens the closing window, which takes the amounts through handOver, and a committed
 * sale comes back through a subscription that resets the screen. The widgets have to be built
 * before keys and signals are attached to them.
 */
#include "sales/unt_pdv.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/user_settings.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/quiet_updates.h"
#include "registers/products/product_search_sql.h"
#include "sales/code_column_switch.h"
#include "sales/grade_request.h"
#include "sales/item_inclusion.h"
#include "sales/kit_check.h"
#include "sales/pdv_rules.h"
#include "sales/presale_fetch.h"
#include "sales/product_register_view.h"
#include "sales/sale_commit.h"
#include "sales/sale_datasets.h"
#include "sales/sale_items.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"
#include "sales/unt_formtroca.h"
#include "shell/authorization_door.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using base::Currency;
namespace pdv = sales::pdv;

namespace {

const QString kTituloVendasPdv = QStringLiteral("CONTROLE DE VENDAS");
const QString kAbrirFecharPdv = QStringLiteral("Abrir_Fechar_pdv");
const QString kFonteChave = QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F\\COMPONENTES");
const QString kFonteValor = QStringLiteral("FONTE_EMP");
const QString kAmarelo = QStringLiteral("#ffff80"); // light yellow: red 255, green 255, blue 128
// C_CODIGOKeyPress writes this text as the quantity and IncluirProduto compares with it, so the
// usual scan of one unit needs no number parsing.
const QString kUm = QStringLiteral("1");
constexpr QSize kPainel(1340, 720);

const QColor kAzulPainel(0x0b, 0x25, 0x45); // inside the central panel's border

// The central panel's blue with its border, painted rather than styled: a
// style sheet here would send every widget on the screen through Qt's
// style-sheet style on each of its paints and measures.
class PainelCentral : public QFrame {
public:
    explicit PainelCentral(QWidget* parent) : QFrame(parent)
    {
        // A layout stays inside the contents margins, so no child widget can cover the 2 pixel
        // border painted below.
        setContentsMargins(2, 2, 2, 2);
        // It fills its whole rectangle: the window's black and the gradient
        // behind it need not be painted under each change on the panel.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The lighter colour fills everything and the dark blue then covers all but 2 pixels on
        // each side. For the 1340 x 720 panel that leaves 1336 x 716 of blue with the border
        // around it.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x3d, 0x6a, 0x9e));
        painter.fillRect(rect().adjusted(2, 2, -2, -2), kAzulPainel);
    }
};

// A label on a background that it fills itself: whatever lies behind it (the
// panel's blue, the window's black) need not be painted under each change of
// its text. A label on the panel fills the panel's own blue. A style-sheet
// background would be left out by Qt on an opaque widget.
class RotuloOpaco : public QLabel {
public:
    RotuloOpaco(const QBrush& fundo, QWidget* parent) : QLabel(parent), fundo_(fundo)
    {
        // The attribute promises Qt that each paint covers the whole widget, so paintEvent has to
        // fill the full rectangle. Without that fill, old text would remain under the new.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The painter is a temporary that ends with this statement. QLabel::paintEvent opens its
        // own painter on the same widget, and Qt allows only one active at a time.
        QPainter(this).fillRect(rect(), fundo_);
        QLabel::paintEvent(event);
    }

private:
    QBrush fundo_;
};

const QColor kFundoRotulo(0x06, 0x16, 0x29);

// Black at the top left to dark blue at the bottom right, over the whole window.
QBrush gradienteFundo()
{
    // The points are fractions of the shape being filled, not pixels, because of
    // ObjectBoundingMode. One brush therefore runs from corner to corner at whatever size the
    // window takes.
    QLinearGradient gradiente(0, 0, 1, 1);
    gradiente.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradiente.setColorAt(0, QColor(0x00, 0x00, 0x00));
    gradiente.setColorAt(1, QColor(0x0b, 0x1d, 0x33));
    return gradiente;
}

QLabel* rotuloPdv(const QString& text, QWidget* parent, int size = 11)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #d8e2f0; font-size: %1pt;").arg(size));
    return label;
}

} // namespace

TForm_PDV::TForm_PDV(QWidget* parent) : ui::Form(parent), campos_(sales::itensDaVenda())
{
    setCaption(QStringLiteral("QUIRANOVA - PDV"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    setCentredOnMainWindow(false);
    // Creates the widgets that the key maps and connections below receive as pointers, so it has
    // to come before them.
    buildLayout();

    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    // Escape leads towards closing the sale. Focus on ED_DESC clears a "0" there, and that text
    // change puts the till in the kConcluindoVenda state through the handler further down, unless
    // the till is free or closed.
    keys().map(Qt::Key_Escape, [this] {
        ED_DESC->setFocus();
        LimparProduto();
    });
    keys().map(
        Qt::Key_F3,
        [this] {
            // A second F3, pressed while already in the quantity, does the same as Enter there:
            // back to the code, including an item that was waiting for its price or weight.
            if (focusWidget() == C_QUANT) {
                quantidadeVolta();
                return;
            }
            C_QUANT->setFocus();
            C_QUANT->clear();
            fundoAmarelo(C_QUANT, true);
        },
        // The price field too: a kilo item waits there, and F3 takes its weight.
        [this] { return focusWidget() == C_QUANT || focusWidget() == C_CODIGO || focusWidget() == C_PRECO; });
    keys().map(Qt::Key_F4, [this] { cancelarVenda(); });
    keys().map(Qt::Key_F5, [this] { abrirFecharCaixa(); });
    keys().map(Qt::CTRL | Qt::Key_F5, [this] { autorizar(); });
    keys().map(Qt::Key_F7, [this] { pesquisarProduto(); });
    keys().map(Qt::Key_F8, [this] { Btn_confirmarClick(); });
    keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
    keys().map(Qt::Key_F9, [this] { sales::abrirEnderecoEntrega(this); });
    keys().map(Qt::Key_F10, [this] { obterPrevenda(); });
    keys().map(Qt::Key_F12, [this] { alternarAtacado(); });
    keys().onEnter(C_CODIGO, [this] { C_CODIGOKeyPress(); });
    keys().onEnter(C_QUANT, [this] { quantidadeVolta(); });
    keys().onEnter(C_PRECO, [this] { C_QUANT->setFocus(); });
    keys().onEnter(ED_DESC, [this] { C_DESCONTO->setFocus(); });
    // An emptied discount counts as "0". Focus then goes to the confirm button, but only when
    // there is a sale to confirm; otherwise it stays here.
    keys().onEnter(C_DESCONTO, [this] {
        if (C_DESCONTO->text().isEmpty())
            C_DESCONTO->setText(QStringLiteral("0"));
        if (Btn_confirmar->isEnabled())
            Btn_confirmar->setFocus();
    });

    // textEdited fires for the operator's typing and not for setText. IncluirProduto can therefore
    // empty the code after an item while the product stays on show and its countdown runs; the
    // first key of the next code clears the product and stops the countdown.
    connect(C_CODIGO, &QLineEdit::textEdited, this, [this] {
        LimparProduto();
        contador = -1;
    });
    connect(C_QUANT, &QLineEdit::textEdited, this, [this] { C_QUANTChange(); });
    connect(C_PRECO, &QLineEdit::textEdited, this, [this] { C_PRECOChange(); });
    // Entering the quantity with no code pending removes what is left of the previous product. The
    // check on entrada_preco spares an item that is still waiting for its price.
    ui::onEnter(C_QUANT, [this] {
        if (C_CODIGO->text().trimmed().isEmpty() && !entrada_preco)
            LimparProduto();
    });
    ui::onExit(C_QUANT, [this] { fundoAmarelo(C_QUANT, false); });
    ui::onEnter(ED_DESC, [this] {
        if (ED_DESC->text() == QLatin1String("0"))
            ED_DESC->clear();
    });
    // Puts back the "0" that entering the field removed, so the percentage is not left blank
    // during a sale. While the till is free it may stay empty.
    ui::onExit(ED_DESC, [this] {
        if (ED_DESC->text().isEmpty() && LBL_CAIXALIVRE->text() != pdv::kCaixaLivre)
            ED_DESC->setText(QStringLiteral("0"));
    });
    // textChanged also fires when the program writes the percentage, so a plain reset to "0" can
    // switch the state to kConcluindoVenda. Code that resets ED_DESC and wants another state has
    // to call setState afterwards, as cancelarVenda and carregarPrevenda do.
    connect(ED_DESC, &QLineEdit::textChanged, this, [this] {
        if (LBL_CAIXALIVRE->text() != pdv::kCaixaLivre && !caixaFechado())
            setState(pdv::kConcluindoVenda, kAmarelo);
    });
    connect(Btn_confirmar, &QPushButton::clicked, this, [this] { Btn_confirmarClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
    connect(CMB_FONTE_EMP, &QComboBox::currentTextChanged, this, [this] { CMB_FONTE_EMPChange(); });
    connect(Btn_fonte_confirmar, &QPushButton::clicked, this, [this] { Btn_fonte_confirmarClick(); });
    connect(Btn_fonte_fechar, &QPushButton::clicked, Panel_Fonte, &QWidget::hide);

    subscriptions_.push_back(shell::pick::subscribe(shell::pick::Tag{product_search::tag::PDV, {}},
                                                    [this](const shell::pick::PickedRow& row) {
                                                        // The search is gone by now: the lookup runs as the Enter in
                                                        // the code field does.
                                                        C_CODIGO->setText(row.value(QStringLiteral("COD_PROD")));
                                                        C_CODIGO->setFocus();
                                                        C_CODIGOKeyPress();
                                                    }));
    // The closing window asks for the amounts through this caller. The commit notice below is
    // acted on only while venda_pdv is set, as Fechar_venda does, so sales committed without that
    // mark leave this screen alone.
    subscriptions_.push_back(sales::provideClosingCaller([this] { return handOver(); }));
    subscriptions_.push_back(sales::subscribeSaleCommitted([this] {
        if (!shell::session().venda_pdv.isEmpty())
            vendaConcluida();
    }));
}

TForm_PDV::~TForm_PDV()
{
    // An authorization lent during the session at this till ends with the window.
    shell::session().clearAuthorization();
}

// --- layout -------------------------------------------------------------------

void TForm_PDV::buildLayout()
{
    img_fundo = new RotuloOpaco(gradienteFundo(), this);
    img_fundo->lower();

    Panel_central = new PainelCentral(this);
    Panel_central->setObjectName(QStringLiteral("Panel_central"));
    Panel_central->setFixedSize(kPainel);
    auto* root = new QVBoxLayout(Panel_central);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(6);

    auto* topo = new QHBoxLayout;
    LBL_NOME_EMPRESA = new QLabel(shell::company().nome_fant_emp, Panel_central);
    LBL_NOME_EMPRESA->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    QFont empresa = LBL_NOME_EMPRESA->font();
    empresa.setPointSize(26);
    LBL_NOME_EMPRESA->setFont(empresa);
    LBL_NOME_EMPRESA->setMinimumWidth(200);
    // QLabel has no double-click signal, so the event is caught in eventFilter, which opens the
    // font panel.
    LBL_NOME_EMPRESA->installEventFilter(this);
    topo->addWidget(LBL_NOME_EMPRESA, 1);
    auto* relogio = new QGridLayout;
    LBL_DATA = rotuloPdv({}, Panel_central, 13);
    LBL_HORA = rotuloPdv({}, Panel_central, 13);
    LBL_OPERADOR = rotuloPdv({}, Panel_central, 13);
    relogio->addWidget(rotuloPdv(QStringLiteral("Data:"), Panel_central), 0, 0);
    relogio->addWidget(LBL_DATA, 0, 1);
    relogio->addWidget(rotuloPdv(QStringLiteral("Hora:"), Panel_central), 0, 2);
    relogio->addWidget(LBL_HORA, 0, 3);
    relogio->addWidget(rotuloPdv(QStringLiteral("Operador:"), Panel_central), 1, 0);
    relogio->addWidget(LBL_OPERADOR, 1, 1, 1, 3);
    topo->addLayout(relogio);
    root->addLayout(topo);

    LBL_NOMEPROD = new RotuloOpaco(kFundoRotulo, Panel_central);
    LBL_NOMEPROD->setFixedHeight(86);
    LBL_NOMEPROD->setStyleSheet(QStringLiteral("color: #ffff80; font-weight: bold;"));
    LBL_NOMEPROD->setMinimumWidth(200);
    root->addWidget(LBL_NOMEPROD);

    auto* meio = new QHBoxLayout;
    meio->addWidget(buildEntry());
    auto* lista = new QVBoxLayout;
    auto* listaTopo = new QHBoxLayout;
    listaTopo->addWidget(rotuloPdv(QStringLiteral("ITENS DA VENDA"), Panel_central, 12));
    listaTopo->addStretch(1);
    LBL_ATACADO = new QLabel(QStringLiteral("ATACADO"), Panel_central);
    LBL_ATACADO->setStyleSheet(QStringLiteral("color: #ff8080; font-size: 14pt; font-weight: bold;"));
    LBL_ATACADO->hide();
    listaTopo->addWidget(LBL_ATACADO);
    UpDown1 = new sales::CodeColumnSwitch(Panel_central);
    UpDown1->setToolTip(QStringLiteral("Muda entre Código ou Código de Barra"));
    UpDown1->setFocusPolicy(Qt::NoFocus);
    listaTopo->addWidget(UpDown1);
    lista->addLayout(listaTopo);
    DTS_VENDASR = new ui::DataSource(DM->CDS_VENDASR.get(), this);
    DBGrid1 = new ui::DBGrid(Panel_central);
    DBGrid1->setDataSource(DTS_VENDASR);
    DBGrid1->setColumns({
        {QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), {}, 110},
        {QStringLiteral("NOMEPROD_VD"), QStringLiteral("DESCRIÇÃO"), {}, 300},
        {QStringLiteral("QT_VD"), QStringLiteral("QUANT."), QStringLiteral("0.###"), 70},
        {QStringLiteral("UND_PROD"), QStringLiteral("UND"), {}, 45},
        {QStringLiteral("VLR_VD"), QStringLiteral("PREÇO"), QStringLiteral("#,##0.00"), 85},
        {QStringLiteral("TOTAL_VD"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 95},
    });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("E x c l u i r"), this, [this] { ExcluirProduto1Click(); });
    PopupMenu1->addAction(QStringLiteral("Ver Cadastro desse Produto"), this, [this] { VerCadastroProduto1Click(); });
    PopupMenu1->addAction(QStringLiteral("Ver Cadastro Geral de Produtos"), this,
                          [] { shell::executarItem(QStringLiteral("PRODUTO1Click")); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    lista->addWidget(DBGrid1, 1);
    meio->addLayout(lista, 1);
    root->addLayout(meio, 1);

    auto* baixo = new QHBoxLayout;
    LBL_CAIXALIVRE = new RotuloOpaco(kAzulPainel, Panel_central);
    setState(pdv::kCaixaLivre, kAmarelo); // the default black hardly shows on the dark panel
    LBL_CAIXALIVRE->setMinimumWidth(440);
    LBL_CAIXALIVRE->setAlignment(Qt::AlignCenter);
    QFont estado = LBL_CAIXALIVRE->font();
    estado.setPointSize(28);
    estado.setBold(true);
    LBL_CAIXALIVRE->setFont(estado);
    baixo->addWidget(LBL_CAIXALIVRE);
    baixo->addWidget(buildTotals(), 1);
    root->addLayout(baixo);

    auto* teclas = new QHBoxLayout;
    // The hints are narrow literals with accented letters, so they are converted explicitly from
    // UTF-8.
    for (const char* t : {"F2-Sair", "F3-Quantidade", "F4-Cancelar", "F5-Fechar/Abrir Caixa", "F7-Pesquisa",
                          "F9-End. Entrega", "F10-Obter Pré-Venda", "F12-Varejo/Atacado", "ESQ-Finalizar Venda"})
        teclas->addWidget(rotuloPdv(QString::fromUtf8(t), Panel_central, 10));
    teclas->addStretch(1);
    teclas->addWidget(rotuloPdv(QStringLiteral("Software [ QUIRANOVA ]"), Panel_central, 10));
    root->addLayout(teclas);

    // Belongs to no layout: centrarPainel gives it its place over the entry column whenever it is
    // on show.
    IMG_FUNDO_FECHADO = new RotuloOpaco(kFundoRotulo, Panel_central);
    IMG_FUNDO_FECHADO->setText(QStringLiteral("CAIXA FECHADO\n\nF5 - Abrir o Caixa"));
    IMG_FUNDO_FECHADO->setAlignment(Qt::AlignCenter);
    IMG_FUNDO_FECHADO->setStyleSheet(QStringLiteral("color: #ff5050; font-size: 26pt; font-weight: bold;"));
    IMG_FUNDO_FECHADO->hide();

    // The cast holds because buildFontPanel creates a QFrame and returns it as a QWidget. It has
    // to be changed together with that method.
    Panel_Fonte = static_cast<QFrame*>(buildFontPanel());
    // Never shown; it holds the number of the sale in progress. It is filled when the first item
    // starts a sale or a pre-sale is loaded, then read for each item row and by handOver, and
    // emptied when the sale ends.
    E_COD_VENDA = new QLineEdit(this);
    E_COD_VENDA->hide();
    Timer1 = new QTimer(this);
    // One tick a second, which makes contador a count of seconds. The timer runs from formShow to
    // formClose.
    Timer1->setInterval(1000);
    setMinimumSize(kPainel);
    resize(1366, 768);
}

QWidget* TForm_PDV::buildEntry()
{
    auto* entrada = new QWidget(Panel_central);
    entrada->setFixedWidth(470);
    auto* g = new QGridLayout(entrada);
    g->setContentsMargins(0, 0, 0, 0);
    img_foto = new QLabel(entrada);
    img_foto->setFixedSize(150, 150);
    img_foto->setScaledContents(true);
    img_foto->setStyleSheet(QStringLiteral("background: #061629; border: 1px solid #3d6a9e;"));
    LBL_UNIDADE = rotuloPdv({}, entrada, 18);
    const auto campo = [entrada](int size) {
        auto* e = new QLineEdit(entrada);
        QFont f = e->font();
        f.setPointSize(size);
        f.setBold(true);
        e->setFont(ui::figuresOnly(f)); // codes and numbers: no text shaping where it looks the same
        ui::inputMethodOncePerChange(e);
        return e;
    };
    C_CODIGO = campo(22);
    C_QUANT = campo(22);
    C_QUANT->setAlignment(Qt::AlignCenter);
    C_QUANT->setText(QStringLiteral("0"));
    C_PRECO = campo(22);
    C_PRECO->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : {C_CODIGO, C_QUANT, C_PRECO})
        ui::installNumericKeyFilter(e);
    LBL_TOTALPROD = new RotuloOpaco(kAzulPainel, entrada);
    LBL_TOTALPROD->setTextFormat(Qt::PlainText); // an amount: no guessing at rich text per scan
    LBL_TOTALPROD->setStyleSheet(QStringLiteral("color: #80ff80; font-size: 24pt; font-weight: bold;"));
    LBL_TOTALPROD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(img_foto, 0, 0, 3, 1);
    g->addWidget(rotuloPdv(QStringLiteral("UNIDADE"), entrada), 0, 1);
    g->addWidget(LBL_UNIDADE, 1, 1);
    g->setRowStretch(2, 1);
    g->addWidget(rotuloPdv(QStringLiteral("CÓDIGO / CÓD. BARRA"), entrada, 12), 3, 0, 1, 2);
    g->addWidget(C_CODIGO, 4, 0, 1, 2);
    g->addWidget(rotuloPdv(QStringLiteral("( Digite o código ou cód. barra e tecle Enter )"), entrada, 10), 5, 0, 1, 2);
    g->addWidget(rotuloPdv(QStringLiteral("QUANTIDADE"), entrada, 12), 6, 0);
    g->addWidget(rotuloPdv(QStringLiteral("PREÇO R$"), entrada, 12), 6, 1);
    g->addWidget(C_QUANT, 7, 0);
    g->addWidget(C_PRECO, 7, 1);
    g->addWidget(rotuloPdv(QStringLiteral("TOTAL DO ITEM"), entrada, 12), 8, 0, 1, 2);
    g->addWidget(LBL_TOTALPROD, 9, 0, 1, 2);
    return entrada;
}

QWidget* TForm_PDV::buildTotals()
{
    auto* totais = new QWidget(Panel_central);
    auto* g = new QGridLayout(totais);
    g->setContentsMargins(0, 0, 0, 0);
    const auto valorGrande = [](QWidget* campo) {
        QFont f = campo->font();
        f.setPointSize(14);
        campo->setFont(ui::figuresOnly(f));
    };
    const auto leitura = [totais, valorGrande] {
        auto* e = new QLineEdit(totais);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        valorGrande(e);
        e->setAlignment(Qt::AlignRight);
        ui::inputMethodOncePerChange(e);
        return e;
    };
    C_SUBTOTAL = new ui::ValueField(totais);
    valorGrande(C_SUBTOTAL);
    C_SUBTOTAL->setAlignment(Qt::AlignRight);
    ED_DESC = leitura();
    ED_DESC->setFocusPolicy(Qt::StrongFocus);
    C_DESCONTO = leitura();
    C_DESCONTO->setFocusPolicy(Qt::StrongFocus);
    LBL_TOTAL = new RotuloOpaco(kAzulPainel, totais);
    LBL_TOTAL->setTextFormat(Qt::PlainText);
    LBL_TOTAL->setStyleSheet(QStringLiteral("color: #ffff80; font-size: 30pt; font-weight: bold;"));
    LBL_TOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBL_TOTAL->setMinimumWidth(300);
    ComboBox1 = new QComboBox(totais);
    ComboBox1->addItems({QStringLiteral("0-Dinheiro"), QStringLiteral("1-Crediário"), QStringLiteral("2-Cartão"),
                         QStringLiteral("3-Cheque"), QStringLiteral("4-Cred-Rotativo"),
                         QStringLiteral("5-Multiplos Pagto"), QStringLiteral("6-Vale Compra")});
    ComboBox1->setEnabled(false);
    Btn_confirmar = new QPushButton(QStringLiteral("Confirmar (F8)"), totais);
    Btn_confirmar->setEnabled(false);
    Btn_confirmar->setMinimumHeight(40);
    g->addWidget(rotuloPdv(QStringLiteral("SUB-TOTAL"), totais), 0, 0);
    g->addWidget(rotuloPdv(QStringLiteral("DESC. %"), totais), 0, 1);
    g->addWidget(rotuloPdv(QStringLiteral("DESCONTO R$"), totais), 0, 2);
    g->addWidget(rotuloPdv(QStringLiteral("PAGAMENTO"), totais), 0, 3);
    g->addWidget(C_SUBTOTAL, 1, 0);
    g->addWidget(ED_DESC, 1, 1);
    g->addWidget(C_DESCONTO, 1, 2);
    g->addWidget(ComboBox1, 1, 3);
    g->addWidget(rotuloPdv(QStringLiteral("TOTAL A PAGAR"), totais, 12), 2, 0);
    g->addWidget(LBL_TOTAL, 2, 1, 1, 2);
    g->addWidget(Btn_confirmar, 2, 3);
    // Also writes the item total through mostrarTotalItem, whose label comes from buildEntry.
    // buildLayout therefore has to call buildEntry before this method.
    zerarTotais();
    return totais;
}

QWidget* TForm_PDV::buildFontPanel()
{
    auto* painel = new QFrame(this);
    painel->setFrameShape(QFrame::Box);
    painel->setAutoFillBackground(true);
    auto* g = new QGridLayout(painel);
    g->addWidget(new QLabel(QStringLiteral("Tamanho da Fonte do Nome da Empresa"), painel), 0, 0, 1, 3);
    CMB_FONTE_EMP = new QComboBox(painel);
    CMB_FONTE_EMP->setEditable(true);
    CMB_FONTE_EMP->addItems(pdv::fontSizes());
    Btn_fonte_confirmar = new QPushButton(QStringLiteral("Confirmar"), painel);
    Btn_fonte_fechar = new QPushButton(QStringLiteral("X"), painel);
    Btn_fonte_fechar->setToolTip(QStringLiteral("Fechar"));
    g->addWidget(CMB_FONTE_EMP, 1, 0);
    g->addWidget(Btn_fonte_confirmar, 1, 1);
    g->addWidget(Btn_fonte_fechar, 1, 2);
    painel->adjustSize();
    painel->hide();
    return painel;
}

void TForm_PDV::centrarPainel()
{
    // Half of the spare space goes on each side: in a 1920 x 1080 window the panel lands at 290,
    // 180. The cover of the closed till is placed in panel coordinates, and only while it is
    // shown, so it has to be shown before this call. Its height is 720 - 280 = 440.
    Panel_central->move((width() - Panel_central->width()) / 2, (height() - Panel_central->height()) / 2);
    img_fundo->setGeometry(rect());
    if (IMG_FUNDO_FECHADO->isVisibleTo(this))
        IMG_FUNDO_FECHADO->setGeometry(12, 150, 470, kPainel.height() - 280);
}

void TForm_PDV::prenderRotulos()
{
    // A scan repaints these without laying the screen out again.
    caixas_.hold(Panel_central, {LBL_NOMEPROD, LBL_UNIDADE, LBL_TOTALPROD, LBL_TOTAL, LBL_CAIXALIVRE});
}

// Black behind the background picture (and where it is hidden).
void TForm_PDV::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void TForm_PDV::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    centrarPainel();
}

bool TForm_PDV::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here; every other event continues to the base class.
    if (watched == LBL_NOME_EMPRESA && event->type() == QEvent::MouseButtonDblClick) {
        LBL_NOME_EMPRESADblClick();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// --- opening ------------------------------------------------------------------

void TForm_PDV::formShow()
{
    auto& session = shell::session();
    // Mode 1 selects the bar code column and any other value selects the product code. The direct
    // call that follows is needed because a spin box sends no signal when the value it is given
    // equals the one it has.
    UpDown1->setValue(session.modo_codigo == 1 ? 1 : 2);
    UpDown1Click();
    LBL_NOME_EMPRESA->setText(shell::company().nome_fant_emp);
    // Fills the date and time at once; otherwise they would stay blank until the first tick a
    // second later.
    Timer1Timer();
    LBL_OPERADOR->setText(session.nome_oper);
    centrarPainel();
    base::UserSettings registro(kFonteChave);
    registro.createKey();
    // A stored text that gives no size is ignored, and the label keeps the font it already has, 26
    // points when first built.
    if (const auto tamanho = pdv::fontSize(registro.readString(kFonteValor))) {
        QFont f = LBL_NOME_EMPRESA->font();
        f.setPointSize(*tamanho);
        LBL_NOME_EMPRESA->setFont(f);
    }
    ComboBox1->setCurrentIndex(0);
    C_QUANT->setText(QStringLiteral("0"));
    session.venda_concluida = 0;
    sales::resetSaleItems(sales::itensDaVenda());
    lerDireitos();
    Timer1->start();
    C_CODIGO->setFocus();
    if (!caixaFechado())
        prenderRotulos();
}

void TForm_PDV::lerDireitos()
{
    // Starts from no right, so an operator without a row or a failed query leaves the price
    // locked. The price opens when either source grants it: a permission of 0 with a temporary
    // authorization of 1 is enough. Has to run again after each login or authorization, since the
    // field keeps its last setting.
    perm_alt_vend = 0;
    try {
        db::SqlQuery q(DM->CONEX, sales::sql::operatorRights());
        q.setInt(QStringLiteral("COD_OPERADOR"), shell::session().cod_oper);
        q.open();
        if (!q.eof())
            perm_alt_vend = q.field(QStringLiteral("PERM_ALT_VEND")).asInt();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // A temporary authorization lends the right too.
    C_PRECO->setReadOnly(perm_alt_vend == 0 && shell::session().aut_alt_vend == 0);
}

// --- the product line ---------------------------------------------------------

void TForm_PDV::setPreco(Currency value)
{
    // The same price as the last product's, still on show: nothing to format.
    if (value == precoValor_ && !precoEscrito_.isEmpty() && C_PRECO->text() == precoEscrito_)
        return;
    // While this flag is set, C_QUANTChange and C_PRECOChange return without converting. In kilo
    // mode each of the two fields is worked out from the other, and a value written by the program
    // must not start the conversion back.
    updating_ = true;
    const QString texto = value.format();
    ui::showText(C_PRECO, texto);
    updating_ = false;
    // Whole cents are shown exactly: the item reads them back without parsing the text.
    precoEscrito_ = value.isWholeCents() ? texto : QString();
    // precoValor_ and precoEscrito_ form a pair: the amount and the exact text written for it. An
    // amount that is not in whole cents leaves the text empty, which makes precoDigitado read the
    // field instead.
    precoValor_ = value;
}

Currency TForm_PDV::precoDigitado() const
{
    // If the text is still the one setPreco wrote, the stored amount is returned without parsing.
    // Once the operator changes it, or the amount had fractions of a cent, the text itself is
    // parsed, so the item is charged what the field shows.
    const QString texto = C_PRECO->text();
    if (!precoEscrito_.isEmpty() && texto == precoEscrito_)
        return precoValor_;
    return Currency::fromDouble(base::parseAmount(texto));
}

void TForm_PDV::setState(const QString& text, const QString& colour)
{
    // This text is the state itself and not only a message: caixaFechado, the discount handlers
    // and Btn_confirmarClick compare or pass it on. Use the pdv constants, since a reworded
    // literal here would not match their checks.
    ui::showText(LBL_CAIXALIVRE, text);
    // A new style sheet polishes the label again: only when its colour changes.
    if (colour != corEstado_) {
        corEstado_ = colour;
        LBL_CAIXALIVRE->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    }
}

void TForm_PDV::fundoAmarelo(QLineEdit* edit, bool yellow)
{
    ui::showColour(edit, QPalette::Base, yellow ? QColor(Qt::yellow) : QColor(Qt::white));
}

void TForm_PDV::LimparProduto()
{
    setPreco({});
    // The quantity returns to 0 only when a product was on show. With an empty screen, a 3 typed
    // before the code survives this call and is used for the product that follows. The name must
    // therefore be tested here, before it is cleared below.
    if (C_QUANT->text() != QLatin1String("0") && !LBL_NOMEPROD->text().isEmpty()) {
        updating_ = true;
        C_QUANT->setText(QStringLiteral("0"));
        updating_ = false;
    }
    LBL_NOMEPROD->clear();
    mostrarTotalItem({});
    img_foto->clear();
}

void TForm_PDV::mostrarFoto(const QString& foto)
{
    // A product without a picture leaves the frame blank, and so does a path where no file exists.
    // The frame is cleared only when it holds a picture, so a run of products without one does not
    // repaint it.
    if (foto.trimmed().isEmpty()) {
        if (!img_foto->pixmap().isNull())
            img_foto->clear();
        return;
    }
    const QString servidor = shell::settings().caminho_servidor.trimmed();
    const QString caminho = servidor + TDM::AcertoCaminhoFoto(foto, servidor);
    if (QFileInfo::exists(caminho))
        img_foto->setPixmap(QPixmap(caminho));
    else if (!img_foto->pixmap().isNull())
        img_foto->clear(); // not the last product's picture
}

bool TForm_PDV::atacado() const
{
    // The label is the only place where the wholesale mode is kept. isHidden gives the label's own
    // setting, whereas isVisible would also be false whenever the window around it is not on
    // screen.
    return !LBL_ATACADO->isHidden();
}

bool TForm_PDV::caixaFechado() const
{
    return LBL_CAIXALIVRE->text() == pdv::kCaixaFechado;
}

bool TForm_PDV::kilo() const
{
    // Needs a product that passed the lookup as well as a kilo price. preco_kg is cleared at the
    // start of each lookup and after each inclusion, which ends the mode.
    return produto_ && pdv::kiloMode(produto_->und, preco_kg);
}

void TForm_PDV::C_CODIGOKeyPress()
{
    // The last product stays on screen while the code is looked up: cleared
    // only when no product replaces it (each field is drawn once per scan).
    const bool mostrado = !LBL_NOMEPROD->text().isEmpty();
    const auto semProduto = [&] {
        if (mostrado)
            LimparProduto();
    };
    const QString codigo = C_CODIGO->text().trimmed();
    if (codigo.isEmpty()) {
        semProduto();
        return;
    }
    // Dropped before the lookup, so a code that is refused leaves no product behind and
    // IncluirProduto returns false instead of adding the previous one again.
    produto_.reset();
    entrada_preco = false;
    preco_kg = {};
    try {
        // Created at the first code and kept for the later ones.
        if (!lookup_)
            lookup_ = std::make_unique<sales::ProductLookup>(DM->CONEX);
        const auto achado = lookup_->find(codigo);
        if (!achado) {
            semProduto();
            ui::message(QStringLiteral("Não existe produto com esse código"), shell::identity::caption,
                        ui::Icon::Error);
            C_CODIGO->clear();
            LBL_NOMEPROD->clear();
            setPreco({});
            C_CODIGO->setFocus();
            return;
        }
        const auto escolha = sales::choosePrice(achado->prices, atacado(), false, shell::settings().vd_pesqavap);
        setPreco(escolha.price);
        ui::showColour(C_PRECO, QPalette::Text, escolha.red ? QColor(Qt::red) : QColor(Qt::black));
        comissao_av = escolha.comissaoAv;
        comissao_ap = escolha.comissaoAp;
        ui::showText(LBL_UNIDADE, achado->und);
        if (achado->usar == QLatin1String("N")) {
            semProduto();
            setPreco({});
            ui::message(sales::inactiveProductText(), kTituloVendasPdv, ui::Icon::Error);
            C_CODIGO->setFocus();
            return;
        }
        // Zero and negative stock are treated alike: a stock of -3 is held as 0. What follows
        // depends on est_zero: with 1 the operator gets a message and the sale goes on, with any
        // other value the product is refused.
        if (achado->estoque > 0) {
            estoque_produto = achado->estoque;
            estoque_minimo = achado->estoqueMinimo;
        } else {
            estoque_produto = 0;
            estoque_minimo = 0;
            const bool semEstoque = shell::settings().est_zero == 1;
            if (!semEstoque) {
                semProduto();
                setPreco({});
            }
            ui::message(sales::noStockText(semEstoque), kTituloVendasPdv, ui::Icon::Warning);
            if (!semEstoque) {
                C_CODIGO->setFocus();
                return;
            }
        }
        // Set only after every refusal above, so a product held here has been found, is active,
        // and has stock or may be sold without it.
        produto_ = achado;
        const bool kg = achado->und == QLatin1String("KG");
        // A priced item not sold by the kilo goes straight into the sale and the code field stays
        // ready for the next scan. An item priced 0, or one in KG, waits in the price field: KG at
        // 30.00 sets preco_kg to 30.00, while a unit item at 0 leaves preco_kg at 0 and its price
        // is typed.
        if (escolha.price > Currency() && !kg) {
            C_CODIGO->setFocus();
        } else {
            entrada_preco = true;
            C_PRECO->setFocus();
            fundoAmarelo(C_PRECO, true);
            if (kg)
                preco_kg = escolha.price; // 0 leaves the kilo mode off: the price is typed
        }
        mostrarFoto(achado->foto);
        ui::showPointSize(LBL_NOMEPROD, pdv::nameFontSize(int(achado->nome.size())));
        LBL_NOMEPROD->setText(achado->nome);
        // A product already on screen gives way with the quantity back at 1.
        const QString quant = C_QUANT->text().trimmed();
        // A quantity typed ahead with no product on show is kept: 3 and then a code sells 3. When
        // another product was still displayed, its quantity must not carry over, so the new one
        // starts at 1.
        if (mostrado || quant.isEmpty() || quant == QLatin1String("0")) {
            updating_ = true;
            ui::showText(C_QUANT, kUm);
            updating_ = false;
        }
        // While an item waits for its price, or was not included, the item total shows zero. A
        // successful inclusion has already shown its own total.
        if (entrada_preco || !IncluirProduto())
            mostrarTotalItem({});
    } catch (const std::exception& e) {
        semProduto();
        shell::showError(e);
    }
}

void TForm_PDV::C_QUANTChange()
{
    // In kilo mode the price field holds the amount for the whole weight, not the price of a kilo,
    // which stays in preco_kg. Outside that mode the quantity leaves the price alone.
    if (updating_ || !kilo())
        return;
    // An emptied quantity prices 0 and stays empty for the digits that follow.
    setPreco(pdv::kiloPrice(C_QUANT->text(), preco_kg));
}

void TForm_PDV::C_PRECOChange()
{
    // Yellow marks the quantity as the next field while an item waits. This comes before the kilo
    // check, so it also applies to unit items whose price is typed.
    fundoAmarelo(C_QUANT, entrada_preco);
    if (updating_ || !kilo())
        return;
    // The reverse of C_QUANTChange: the amount typed gives the weight, worked out from preco_kg.
    // The flag keeps the written weight from being converted back into a price.
    updating_ = true;
    C_QUANT->setText(pdv::kiloQuantity(C_PRECO->text(), preco_kg));
    updating_ = false;
}

void TForm_PDV::quantidadeVolta()
{
    // Focus moves first because IncluirProduto may send it elsewhere, for instance back to an
    // empty quantity. An item is included only if one is waiting; otherwise the quantity is just
    // kept for the next code. A successful inclusion clears entrada_preco, so pressing Enter again
    // does not add the item twice.
    C_CODIGO->setFocus();
    if (entrada_preco && !C_CODIGO->text().trimmed().isEmpty())
        IncluirProduto();
}

// --- inclusion ----------------------------------------------------------------

bool TForm_PDV::IncluirProduto()
{
    // Returns true only once the item has been written and the line made ready for the next code.
    // A false result means nothing was included by the checks below, and the caller then blanks
    // the item total.
    if (C_CODIGO->text().trimmed().isEmpty())
        return false;
    try {
        if (!sales::itensDaVenda().isActive())
            sales::itensDaVenda().open();
        // Each inclusion enables the confirm button and Btn_confirmarClick disables it for the
        // closing. Items present with the button disabled therefore mean a sale being closed,
        // which must not grow.
        if (!sales::itensDaVenda().isEmpty() && !Btn_confirmar->isEnabled()) {
            ui::message(QStringLiteral("Você está tentando incluir um produto em um cupom de compra que já foi "
                                       "finalizado, isso não é permito. Saia da tela CAIXA RÁPIDO e inicie uma nova "
                                       "operação"),
                        shell::identity::caption, ui::Icon::Warning);
            return false;
        }
        if (!produto_)
            return false; // the lookup refused the code and said why
        // A copy, so the product stays the same through the messages and the grade window opened
        // below, whatever happens to produto_ meanwhile.
        const sales::LookedUpProduct produto = *produto_;
        const QString quantTexto = C_QUANT->text().trimmed();
        // "1" is what a scan writes: no parsing for it.
        const double quant = quantTexto == kUm ? 1.0 : base::parseAmount(quantTexto);
        if (quantTexto.isEmpty() || quantTexto == QLatin1String("0") || quant <= 0) {
            ui::message(QStringLiteral("Favor informe a quantidade!"), shell::identity::caption, ui::Icon::Warning);
            C_QUANT->setFocus();
            return false;
        }
        const bool semEstoque = shell::settings().est_zero == 1;
        const QString& tipoVenda = shell::session().tipo_venda;
        const auto recusa = [this](const QString& texto) {
            ui::message(texto, shell::identity::caption, ui::Icon::Warning);
            C_CODIGO->setFocus();
            LimparProduto();
        };
        // A refusal ends the inclusion here, whereas the minimum stock check after it only warns
        // and lets the item through. Both receive tipo_venda, which is why Fechar_venda empties it
        // when the closing window returns.
        if (const QString m = sales::stockRefusal(quant, estoque_produto, semEstoque, tipoVenda); !m.isEmpty()) {
            recusa(m);
            return false;
        }
        if (const QString m = sales::minimumStockWarning(estoque_produto, quant, estoque_minimo, tipoVenda);
            !m.isEmpty())
            ui::message(m, shell::identity::caption, ui::Icon::Warning);
        if (produto.usaCompos == QLatin1String("S") && sales::kitRefused(produto.cod, quant, C_CODIGO)) {
            C_CODIGO->setFocus();
            LimparProduto();
            return false;
        }
        if (!sales::mestreDaVenda().isActive())
            sales::mestreDaVenda().open();
        // The first item starts the sale and receives its number. If the master record is already
        // being edited while the list is empty, as after an error between this step and the first
        // row, the sale and number already there are used again.
        if (sales::itensDaVenda().isEmpty() && !sales::mestreEmEdicao())
            E_COD_VENDA->setText(QString::number(sales::startSale(DM->CONEX, sales::mestreDaVenda(), atacado())));
        const sales::ItemFields& campos = campos_.get();
        if (const QString m = sales::repeatedProductInSale(sales::itensDaVenda(), campos, produto.cod, quant,
                                                           estoque_produto, semEstoque);
            !m.isEmpty()) {
            ui::message(m, shell::identity::caption, ui::Icon::Warning);
            C_QUANT->setText(QStringLiteral("0"));
            C_CODIGO->setFocus();
            return false;
        }
        const auto grades = produto.usaGrade == QLatin1String("S")
            ? sales::askGrade(produto.cod, C_QUANT->text(), kGradeTag)
            : std::nullopt;
        // The mode, the price and the kilo price are taken before any row is written, and the
        // resets after the loop clear the fields they come from.
        const bool porKilo = kilo();
        const Currency preco = precoDigitado();
        const Currency valor = porKilo ? preco_kg : preco;
        if (sales::itensDaVenda().isEmpty())
            subtotal_ = {}; // a new sale, whoever emptied the last one
        std::optional<Currency> ultimoTotal; // of the row posted last, the current one
        const auto gravar = [&](double q, int grade, const QString& descrGrade) {
            // A kilo item without a grade takes the price field as its total and preco_kg as its
            // unit price: with 30.00 a kilo and 15.00 in the field, the row is stored with price
            // 30.00 and total 15.00. All other rows get their total from quantity and unit price.
            const Currency total = porKilo && grade == 0 ? preco : sales::lineTotal(q, valor);
            sales::appendItem(sales::itensDaVenda(), campos,
                              {E_COD_VENDA->text().toLongLong(), produto.cod, LBL_NOMEPROD->text(), LBL_UNIDADE->text(),
                               produto.usaCompos, produto.codBarra, q, valor, total, comissao_av, comissao_ap, grade,
                               descrGrade});
            subtotal_ += total;
            ultimoTotal = total;
        };
        for (const sales::GradeShare& l : sales::itemShares(grades, quant))
            gravar(l.quant, l.grade, l.descricao);
        mostrarTotais();
        // Shares all of quantity 0 add no row: the current one's total stays.
        mostrarTotalItem(ultimoTotal ? *ultimoTotal : Currency::fromDouble(campos.total->asFloat()));
        // Each new item takes back a discount given earlier, in money and in percent. The total
        // just shown is the plain sum of the items and would not agree with a discount left in the
        // fields.
        ui::showText(C_DESCONTO, sales::zeroAmountText());
        ui::showText(ED_DESC, QStringLiteral("0"));
        estoque_produto = 0;
        estoque_minimo = 0;
        preco_kg = {};
        entrada_preco = false;
        fundoAmarelo(C_PRECO, false);
        Btn_confirmar->setEnabled(true);
        setState(pdv::kProximoProduto, kAmarelo);
        // Starts the countdown after which Timer1Timer wipes the product from the screen.
        contador = 0;
        // Not clear(): that selects the code first and tells every listener of the selection.
        C_CODIGO->setText(QString());
        C_CODIGO->setFocus();
        return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

void TForm_PDV::mostrarTotais()
{
    // Shows the sum of the items as the total as well, with no discount taken off. That is right
    // for its caller, which resets the discount immediately afterwards.
    const QString valor = subtotal_.format();
    C_SUBTOTAL->setText(valor);
    // The same digits after the currency sign; a negative sum puts its sign first.
    ui::showText(LBL_TOTAL, subtotal_ < Currency() ? sales::reais(subtotal_) : QStringLiteral("R$ ") + valor);
}

void TForm_PDV::mostrarTotalItem(Currency valor)
{
    // Compared as amounts: the same total one item after another is not formatted again.
    if (totalItemNaTela_ == valor)
        return;
    // Holds the amount on the label. LBL_TOTALPROD must be written only through this method, or a
    // later call could take the screen for up to date and skip the change.
    totalItemNaTela_ = valor;
    LBL_TOTALPROD->setText(sales::reais(valor));
}

void TForm_PDV::zerarTotais()
{
    // Resets only what is displayed. The running sum in subtotal_ is not touched; limparVenda
    // clears it, and IncluirProduto does so when the item list is empty.
    C_DESCONTO->setText(sales::zeroAmountText());
    ED_DESC->setText(QStringLiteral("0"));
    C_SUBTOTAL->setText(sales::zeroAmountText());
    LBL_TOTAL->setText(sales::reais(Currency()));
    mostrarTotalItem({});
    ComboBox1->setCurrentIndex(0);
}

void TForm_PDV::Timer1Timer()
{
    const QDateTime agora = QDateTime::currentDateTime();
    LBL_DATA->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    LBL_HORA->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    // A negative count means no countdown is running; the clock above has been refreshed all the
    // same.
    if (contador < 0)
        return;
    ++contador;
    if (!pdv::countdownExpired(contador))
        return;
    // Only the product line is wiped. The sale, its items and its totals stay, and the count goes
    // back to -1 so this happens once per item.
    LBL_NOMEPROD->clear();
    setPreco({});
    updating_ = true;
    C_QUANT->setText(QStringLiteral("0"));
    updating_ = false;
    mostrarTotalItem({});
    img_foto->clear();
    contador = -1;
}

// --- removal, confirmation, cancel ----------------------------------------------

void TForm_PDV::ExcluirProduto1Click()
{
    if (ui::message(QStringLiteral("Deseja realmente Excluir Esse Produto?"), shell::identity::caption,
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (!sales::itensDaVenda().isActive()) {
        ui::message(QStringLiteral("Não existe produto a excluir"), shell::identity::caption, ui::Icon::Warning);
        return;
    }
    if (sales::itensDaVenda().isEmpty())
        return;
    // The total is read before the deletion, because afterwards the current row is another one or
    // none.
    const Currency tirado =
        Currency::fromDouble(sales::itensDaVenda().fieldByName(QStringLiteral("TOTAL_VD"))->asFloat());
    sales::itensDaVenda().deleteRecord();
    subtotal_ -= tirado;
    if (sales::itensDaVenda().isEmpty()) {
        // Nothing of this sale is left: the next item starts a sale of its own.
        limparVenda();
        zerarTotais();
        setState(pdv::kCaixaLivre, kAmarelo);
    } else {
        const auto t = pdv::totalsAfterRemoval(subtotal_, ED_DESC->text(),
                                               Currency::fromDouble(base::parseAmount(C_DESCONTO->text())));
        C_SUBTOTAL->setText(t.subtotal.format());
        // The discount keeps up to four decimals, since handOver later reads this text back as the
        // amount: 1.2345 would lose its last digits with a two-decimal format.
        C_DESCONTO->setText(t.desconto.format(QStringLiteral("#,##0.00##")));
        LBL_TOTAL->setText(sales::reais(t.total));
    }
    C_CODIGO->setFocus();
}

void TForm_PDV::VerCadastroProduto1Click()
{
    const auto& session = shell::session();
    // Either the operator's own permission or a temporary authorization opens the register; the
    // message appears when both are missing.
    if (session.ac_cadprod != 1 && session.aut_acesso != 1) {
        ui::message(QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    if (!sales::itensDaVenda().isActive() || sales::itensDaVenda().isEmpty())
        return;
    sales::abrirCadastroDoProduto(this, sales::itensDaVenda().fieldByName(QStringLiteral("CODPROD_VD"))->asInt64());
}

void TForm_PDV::Btn_confirmarClick()
{
    // F8 calls this method directly, and a disabled button does not stop that, so the check is
    // repeated here.
    if (!Btn_confirmar->isEnabled())
        return;
    if (ED_DESC->text().trimmed().isEmpty())
        ED_DESC->setText(QStringLiteral("0"));
    const auto& s = shell::session();
    // The decision uses the texts on the screen: the state, the percentage and the total. Both the
    // operator's discount limit and the one lent by an authorization are passed in.
    switch (pdv::confirmationOf(LBL_CAIXALIVRE->text(), ED_DESC->text(), s.limite_desc, s.aut_limite_desc,
                                LBL_TOTAL->text())) {
    case pdv::Confirmation::Ignored:
        return;
    case pdv::Confirmation::DiscountRefused:
        ui::message(sales::discountRefusal(ED_DESC->text()), shell::identity::caption, ui::Icon::Warning);
        C_CODIGO->setFocus();
        return;
    case pdv::Confirmation::NoValue:
        ui::message(QStringLiteral("Não há valor definido da venda!"), shell::identity::caption, ui::Icon::Warning);
        C_CODIGO->setFocus();
        return;
    case pdv::Confirmation::Confirmed:
        break;
    }
    // Disabled for as long as the closing window is open, so a second F8 is ignored and
    // IncluirProduto refuses new items.
    Btn_confirmar->setEnabled(false);
    C_CODIGO->setFocus();
    Fechar_venda();
    // The closing left without a sale: the sale stays on the screen to be closed again or cancelled.
    if (sales::itensDaVenda().isActive() && !sales::itensDaVenda().isEmpty())
        Btn_confirmar->setEnabled(true);
}

void TForm_PDV::Fechar_venda()
{
    // tipo_venda applies only while the closing window is open and is emptied after it, also when
    // opening fails. venda_pdv stays set, because the commit subscription uses it to recognise a
    // sale of this screen.
    shell::session().tipo_venda = QStringLiteral("Produtos");
    shell::session().venda_pdv = QStringLiteral("SIM");
    try {
        shell::openWindow(QStringLiteral("Form_fechaVenda"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Left without a sale: items added now are checked against the stock again.
    shell::session().tipo_venda.clear();
}

void TForm_PDV::UpDown1Click()
{
    const bool barra = UpDown1->value() == 1;
    sales::showCodeColumn(*DBGrid1, barra,
                          barra ? sales::CodeColumnLook{10, 10, 150} : sales::CodeColumnLook{11, 11, 110});
}

sales::ClosingHandOver TForm_PDV::handOver()
{
    // The amounts are read back from the fields, so the closing works with what the operator sees.
    // LBL_TOTAL carries "R$ " in front of its digits, and a change to the formats written there
    // has to stay readable for parseAmount.
    sales::ClosingHandOver h;
    h.sub_total = base::parseAmount(C_SUBTOTAL->text());
    h.vlr_desconto = base::parseAmount(C_DESCONTO->text());
    h.ind_desconto = ED_DESC->text();
    h.cod_venda = E_COD_VENDA->text();
    h.total = base::parseAmount(LBL_TOTAL->text());
    h.pagamento = ComboBox1->currentText();
    h.atacado = atacado();
    // Captures this form, so it may be called only while the form exists.
    h.limparPdv = [this] {
        LimparProduto();
        setState(pdv::kCaixaLivre, kAmarelo);
        C_CODIGO->setFocus();
    };
    return h;
}

void TForm_PDV::vendaConcluida()
{
    // Runs after the commit, so no dataset is cancelled here. subtotal_ keeps its old value until
    // IncluirProduto finds an empty item list and starts again from zero.
    estoque_produto = 0;
    estoque_minimo = 0;
    zerarTotais();
    E_COD_VENDA->clear();
    Btn_confirmar->setEnabled(false);
    C_CODIGO->setFocus();
}

void TForm_PDV::limparVenda()
{
    // The edit in progress is cancelled first, then the changes still pending are dropped and the
    // dataset closed. The next item finds no master record in edit and no items, and so starts a
    // new sale with its own number. The amounts and the state on screen are left to the callers.
    if (sales::mestreEmEdicao())
        sales::mestreDaVenda().cancel();
    sales::mestreDaVenda().cancelUpdates();
    sales::mestreDaVenda().close();
    sales::resetSaleItems(sales::itensDaVenda());
    subtotal_ = {};
    E_COD_VENDA->clear();
    Btn_confirmar->setEnabled(false);
}

void TForm_PDV::cancelarVenda()
{
    if (!sales::itensDaVenda().isActive())
        return;
    if (ui::message(QStringLiteral("Deseja CANCELAR essa Venda Completa?"), shell::identity::caption,
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (sales::itensDaVenda().isEmpty())
        return;
    limparVenda();
    zerarTotais();
    setState(pdv::kCaixaLivre, kAmarelo);
    C_CODIGO->setFocus();
}

// --- pre-sale -----------------------------------------------------------------

void TForm_PDV::obterPrevenda()
{
    shell::session().venda_pdv = QStringLiteral("SIM");
    try {
        // The subscription lives only inside this block, so a pre-sale picked is taken while the
        // window opened below is at work and not afterwards. The inner handler shows a loading
        // error here instead of passing it through the window that sent the row.
        const auto escolha =
            shell::pick::subscribe(sales::presale::fetchTag(true), [this](const shell::pick::PickedRow& row) {
                try {
                    carregarPrevenda(row.value(QStringLiteral("AUTOCOD_VEN")).toLongLong());
                } catch (const std::exception& e) {
                    shell::showError(e);
                }
            });
        shell::openWindow(QStringLiteral("Form_prevenda"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Reached after success and after an error alike, since both handlers above end normally.
    shell::session().venda_pdv.clear();
}

void TForm_PDV::carregarPrevenda(qint64 autocodVen)
{
    // When nothing is loaded the screen stays as it was.
    if (!sales::presale::carregarDados(autocodVen))
        return;
    auto m = [](const char* name) { return DM->CDS_VENDASMESTRE->fieldByName(QString::fromLatin1(name)); };
    if (m("STATUS_VEN")->asString() != QLatin1String("PRE-VENDA")) {
        // Concluded meanwhile at another till: taking its money again would count the sale twice.
        limparVenda();
        ui::message(QStringLiteral("Esta pré-venda já foi concluída!"), shell::identity::caption, ui::Icon::Warning);
        return;
    }
    LimparProduto();
    // Total and discount come from the stored record as they were agreed, while subtotal_ is
    // summed again from the items, so products added or removed from here on continue from the
    // right amount.
    LBL_TOTAL->setText(sales::reais(Currency::fromDouble(m("VLR_TOTAL_VEN")->asFloat())));
    C_DESCONTO->setText(Currency::fromDouble(m("VLR_DES_VEN")->asFloat()).format());
    ED_DESC->setText(base::floatToStr(m("IND_DESC_VEN")->asFloat()));
    E_COD_VENDA->setText(m("AUTOCOD_VEN")->asString());
    subtotal_ = sales::saleSubtotal(sales::itensDaVenda());
    C_SUBTOTAL->setText(subtotal_.format());
    // Has to be enabled with the items loaded; IncluirProduto would otherwise take the pre-sale
    // for one already closed and refuse further products.
    Btn_confirmar->setEnabled(true);
    setState(pdv::kProximoProduto, kAmarelo);
    C_CODIGO->setFocus();
}

// --- cash drawer --------------------------------------------------------------

void TForm_PDV::Ocultar_campos(bool visible)
{
    // The closed screen lays the labels out again without the hidden fields.
    caixas_.release();
    // Despite the method's name, true shows the fields and false hides them.
    for (QWidget* w : std::initializer_list<QWidget*>{C_CODIGO, C_QUANT, C_PRECO, C_DESCONTO, ComboBox1, ED_DESC})
        w->setVisible(visible);
    if (visible)
        prenderRotulos();
}

void TForm_PDV::abrirFecharCaixa()
{
    // The till cannot be closed over a sale in progress; it has to be concluded or cancelled
    // first.
    if (sales::mestreDaVenda().isActive() && !sales::mestreDaVenda().isEmpty()) {
        ui::message(QStringLiteral("Existe dados de compras na Tela. Não será possível Fechar"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    auto& session = shell::session();
    if (!caixaFechado()) {
        setState(pdv::kCaixaFechado, QStringLiteral("red"));
        // Shown before centrarPainel, which positions the cover only while it is visible.
        IMG_FUNDO_FECHADO->show();
        IMG_FUNDO_FECHADO->raise();
        centrarPainel();
        img_fundo->hide();
        // With the operator set to 0, a login that is cancelled can be told from one that
        // succeeded: if the code is still 0 on the way back, the till stays closed.
        session.cod_oper = 0;
        session.clearAuthorization();
        LBL_OPERADOR->clear();
        Ocultar_campos(false);
        return;
    }
    DM->acao = kAbrirFecharPdv;
    shell::openOperatorLogin();
    if (session.cod_oper == 0)
        return;
    IMG_FUNDO_FECHADO->hide();
    img_fundo->show();
    img_fundo->lower();
    setState(pdv::kCaixaLivre, kAmarelo);
    LBL_OPERADOR->setText(session.nome_oper);
    Ocultar_campos(true);
    // Another operator may have opened the cash: his rights, not the last one's.
    lerDireitos();
    C_CODIGO->setFocus();
}

void TForm_PDV::autorizar()
{
    // The rights are read again straight afterwards, so an authorization to change prices unlocks
    // the price field at once.
    shell::openTemporaryAuthorization();
    lerDireitos();
}

// --- other keys ---------------------------------------------------------------

void TForm_PDV::pesquisarProduto()
{
    // Names this screen as the one searching. The pick subscription made in the constructor uses
    // the same tag, and the chosen code arrives there as if typed.
    shell::session().pesq_tabela = product_search::tag::PDV;
    try {
        shell::openWindow(QStringLiteral("Form_consprod"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_PDV::alternarAtacado()
{
    // The mode is fixed once there are items, because their prices were chosen by it and the sale
    // was started with it.
    if (sales::itensDaVenda().isActive() && !sales::itensDaVenda().isEmpty())
        ui::message(QStringLiteral("Não é Permitido mudar de VAREJO para ATACADO ou vice-versa após iniciado a "
                                   "inclusão de produtos!"),
                    shell::identity::caption, ui::Icon::Warning);
    else
        LBL_ATACADO->setVisible(!atacado());
    C_CODIGO->setFocus();
}

// --- company-name font ----------------------------------------------------------

void TForm_PDV::LBL_NOME_EMPRESADblClick()
{
    ui::message(QStringLiteral("Controle de Tamanho da Fonte do Nome da Empresa no Terminal PDV"),
                shell::identity::caption);
    Panel_Fonte->move(4, 107);
    const base::UserSettings registro(kFonteChave);
    // Writing a different size into the box also runs CMB_FONTE_EMPChange, so the stored size is
    // applied to the label as the panel opens.
    if (registro.valueExists(kFonteValor))
        CMB_FONTE_EMP->setCurrentText(registro.readString(kFonteValor));
    Panel_Fonte->show();
    Panel_Fonte->raise();
    CMB_FONTE_EMP->setFocus();
}

void TForm_PDV::CMB_FONTE_EMPChange()
{
    const auto tamanho = pdv::fontSize(CMB_FONTE_EMP->currentText());
    if (!tamanho) {
        if (CMB_FONTE_EMP->currentText().isEmpty())
            return; // still being typed
        // Writing "26" changes the text and so runs this handler again with that value, which is
        // the size buildLayout gives the label.
        ui::message(QStringLiteral("Falha no tamanho informado!"), shell::identity::caption, ui::Icon::Error);
        CMB_FONTE_EMP->setCurrentText(QStringLiteral("26"));
        return;
    }
    QFont f = LBL_NOME_EMPRESA->font();
    f.setPointSize(*tamanho);
    // Only a preview: nothing is stored until Btn_fonte_confirmarClick. Closing the panel with X
    // leaves the size on the label for now, and the next formShow reads the stored one.
    LBL_NOME_EMPRESA->setFont(f);
}

void TForm_PDV::Btn_fonte_confirmarClick()
{
    base::UserSettings registro(kFonteChave);
    registro.createKey();
    // The text is stored as it stands in the box; formShow converts it again and ignores it if it
    // gives no size.
    if (!registro.writeString(kFonteValor, CMB_FONTE_EMP->currentText()))
        shell::showError(QStringLiteral("Não foi possível gravar o tamanho da fonte."));
    Panel_Fonte->hide();
}

// --- leaving ------------------------------------------------------------------

bool TForm_PDV::queryClose()
{
    // A closed till can be left only after a login. If the operator code is still 0 afterwards,
    // the window stays open.
    if (caixaFechado()) {
        ui::message(QStringLiteral("O PDV ENCONTRA-SE COM STATUS DE \"CAIXA FECHADO\"... Será preciso LOGAR no "
                                   "Sistema com Usuário e Senha para Sair esse PDV"),
                    shell::identity::caption, ui::Icon::Error);
        DM->acao = kAbrirFecharPdv;
        shell::openOperatorLogin();
        if (shell::session().cod_oper == 0)
            return false;
    }
    // The question appears only while the master record is being edited, and any answer but Yes
    // keeps the window open. The cancelling it announces is done in formClose.
    if (sales::mestreEmEdicao()
        && ui::message(QStringLiteral("ATENÇÃO...\n\nEste Pedido de Venda encontra-se em Edição. O fechamento desta "
                                      "Tela cancelará o Pedido. Mesmo assim, deseja Fechar e Cancelar?"),
                       shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return false;
    return ui::Form::queryClose();
}

void TForm_PDV::formClose()
{
    Timer1->stop();
    // Drops what was not concluded, so the shared datasets and the session marks cleared below
    // carry nothing of this till into other windows. pesq_tabela is cleared only if it still names
    // this screen.
    limparVenda();
    auto& session = shell::session();
    session.tipo_venda.clear();
    session.venda_pdv.clear();
    session.venda_concluida = 0;
    if (session.pesq_tabela == product_search::tag::PDV)
        session.pesq_tabela.clear();
}
