// The service order window's controls, their layout, signals and keys.

#include "sales/services/unt_ordem.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/button_row.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "sales/field_row.h"
#include "sales/services/order_sql.h"
#include "sales/services/order_values.h"
#include "shell/authorization_door.h"
#include "shell/help_door.h"
#include "shell/main_window_door.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

using sales::layout::comLupa;
using sales::layout::linhaDeCampos;
using sales::layout::lupa;

using sales::services::kProdutosServicos;
using sales::services::kSomenteServicos;

// Builds a detail dataset for one order without opening it: ORDEM starts at -1 as a placeholder
// until an order number is bound. It takes the address of the shared connection, so DM must exist
// before the window is built. The caller owns the result.
std::unique_ptr<db::ClientDataSet> ordemDataSet(const QString& sql)
{
    auto dataSet = std::make_unique<db::ClientDataSet>();
    dataSet->setConnection(&DM->CONEX);
    dataSet->setCommandText(sql);
    dataSet->setPacketRecords(-1);
    dataSet->setParam(QStringLiteral("ORDEM"), -1);
    return dataSet;
}

// A maxLength of 0 leaves Qt's own limit (32767) in place, which suits the display fields that
// code fills; a width of 0 lets the layout stretch the field. The width is a maximum, not a fixed
// size, so a field may still shrink in a narrow window.
QLineEdit* ordemEdit(QWidget* parent, int maxLength, int width = 0)
{
    auto* e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (width > 0)
        e->setMaximumWidth(width);
    return e;
}

// The limit of 110 pixels suits the totals lines. The price fields of the entry lines lower it to
// 90 after the call, so the order of those two steps matters.
ui::CurrencyEdit* ordemValor(QWidget* parent, bool readOnly)
{
    auto* e = new ui::CurrencyEdit(parent);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(110);
    return e;
}

QLabel* rotulo(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The code column's switch: its arrows step between the two columns it names.
class CodigoColuna : public QSpinBox {
public:
    // The text is a caption and not a number, so typing in it is blocked and the value moves by
    // steps instead.
    explicit CodigoColuna(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }

protected:
    // The spin box holds 1 or 2 and shows a column name in its place: 1 gives "CÓD.BARRA", 2 gives
    // "CÓDIGO". This must stay the inverse of valueFromText, because QSpinBox can turn its shown
    // text back into a value.
    QString textFromValue(int value) const override
    {
        return value == 1 ? QStringLiteral("CÓD.BARRA") : QStringLiteral("CÓDIGO");
    }
    // Both captions begin with "CÓD", so the test reaches to the dot and the B: "CÓD.BARRA" gives
    // 1, "CÓDIGO" falls through to 2. A caption changed in textFromValue has to be changed here
    // too.
    int valueFromText(const QString& text) const override { return text.startsWith(QStringLiteral("CÓD.B")) ? 1 : 2; }
    // QSpinBox's own check expects digits and would refuse both captions, so the text is accepted
    // as it stands.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

// An area of the order: its entry line, its list and its totals.
void areaLayout(QWidget* area, QLayout* entrada, QWidget* lista, QLayout* totais)
{
    // Passing the area to the constructor installs the layout on it, and addLayout takes over the
    // two lines handed in. The list alone has a stretch factor, so extra window height goes to its
    // rows and not to the entry or totals lines.
    auto* layout = new QVBoxLayout(area);
    layout->setSpacing(3);
    layout->addLayout(entrada);
    layout->addWidget(lista, 1);
    layout->addLayout(totais);
}

} // namespace

// Creates the head's controls first and then places them on a grid of four rows and ten columns,
// labels in the even columns and fields in the odd ones. Like the other build methods it must run
// before connectSignals and mapKeys, which use the control pointers directly.
void TForm_ordem::buildHead()
{
    Panel_cabecalho = new QGroupBox(QStringLiteral("DADOS DA ORDEM DE SERVIÇO"), this);
    QWidget* p = Panel_cabecalho;
    // Nine digits at most: the largest number that can be typed is 999,999,999, which still fits a
    // 32-bit integer.
    DBEdit1 = ordemEdit(p, 9, 90);
    ui::installNumericKeyFilter(DBEdit1);
    Data_abertura = new ui::DateEdit(p);
    DBComboBox1 = new QComboBox(p);
    // The entries come from the shared constants because the type is later compared by its text:
    // connectSignals tests the chosen entry against kSomenteServicos to decide on the products
    // area.
    DBComboBox1->addItems({kProdutosServicos, kSomenteServicos});
    DB_ID_ORDEM = ordemEdit(p, 25);
    DBEdit2 = ordemEdit(p, 9, 80);
    ui::installNumericKeyFilter(DBEdit2);
    Image_cliente = lupa(p, QStringLiteral("Pesquisar Cliente (F7)"));
    ED_NOMECLI = ordemEdit(p, 60);
    // The name is read-only but can still take the focus, unlike the product and service
    // descriptions, since it has a place in the tab chain and in the Enter routing of mapKeys.
    ED_NOMECLI->setReadOnly(true);
    DBC_VISITA = new QComboBox(p);
    // The visit number is one more than the list index: index 0 reads "É A 1ª VISITA" and index 19
    // "É A 20ª VISITA". "VISITA >20" then takes index 20 and a blank entry index 21, so inserting
    // an entry shifts whatever follows it.
    for (int i = 1; i <= 20; ++i)
        DBC_VISITA->addItem(QStringLiteral("É A %1ª VISITA").arg(i));
    DBC_VISITA->addItems({QStringLiteral("VISITA >20"), QString()});
    DBC_MARCA = new QComboBox(p);
    // A brand outside the list can be typed. This has to come before the length limit below,
    // because a combo box has no line edit until it is editable and lineEdit() would return null.
    DBC_MARCA->setEditable(true);
    DBC_MARCA->lineEdit()->setMaxLength(20);
    DBEdit3 = ordemEdit(p, 15);
    DBEdit4 = ordemEdit(p, 40);
    DBEdit5 = ordemEdit(p, 40);
    DBMemo1 = new QPlainTextEdit(p);
    DBMemo2 = new QPlainTextEdit(p);
    for (QPlainTextEdit* memo : {DBMemo1, DBMemo2}) {
        memo->setFixedHeight(46);
        // Without this, Tab would insert a tab character into the memo and the operator could not
        // move on along the chain set in mapKeys.
        memo->setTabChangesFocus(true);
    }

    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(QStringLiteral("Nº Ordem:"), p), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Abertura:"), p), 0, 2);
    g->addWidget(Data_abertura, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Tipo:"), p), 0, 4);
    g->addWidget(DBComboBox1, 0, 5);
    g->addWidget(rotulo(QStringLiteral("ID (Placa, Nº Série):"), p), 0, 6);
    g->addWidget(DB_ID_ORDEM, 0, 7);
    g->addWidget(rotulo(QStringLiteral("Visita:"), p), 0, 8);
    g->addWidget(DBC_VISITA, 0, 9);
    // Code, search button and name share one nested row, so the three count as a single field of
    // the grid; the name takes the spare width.
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(DBEdit2);
    cliente->addWidget(Image_cliente);
    cliente->addWidget(ED_NOMECLI, 1);
    g->addWidget(rotulo(QStringLiteral("Cliente:"), p), 1, 0);
    // Starts at column 1 and spans five columns, so it ends at column 5, below the type combo box.
    // The item and problem fields in the rows below use the same span and line up with it.
    g->addLayout(cliente, 1, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Marca:"), p), 1, 6);
    g->addWidget(DBC_MARCA, 1, 7);
    g->addWidget(rotulo(QStringLiteral("Ano/Modelo:"), p), 1, 8);
    g->addWidget(DBEdit3, 1, 9);
    g->addWidget(rotulo(QStringLiteral("Produto c/ Problema:"), p), 2, 0);
    g->addWidget(DBEdit4, 2, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Outras Informações:"), p), 2, 6);
    g->addWidget(DBEdit5, 2, 7, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Problema:"), p), 3, 0);
    g->addWidget(DBMemo1, 3, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Solução:"), p), 3, 6);
    g->addWidget(DBMemo2, 3, 7, 1, 3);
    // Columns 5 and 7 share the spare width equally; the other columns stay near the size their
    // contents ask for.
    g->setColumnStretch(5, 1);
    g->setColumnStretch(7, 1);
}

// Builds the area from the data upwards: dataset, then the data source over it, then the grid over
// the source. The dataset is left closed, so the list has no rows until an order's items are
// loaded.
void TForm_ordem::buildProducts()
{
    Panel_produtos = new QGroupBox(QStringLiteral("PRODUTOS USADOS NA ORDEM"), this);
    QWidget* p = Panel_produtos;
    // Twenty characters, against nine for a service code, because this field takes bar codes as
    // well as product codes.
    E_CODPROD = ordemEdit(p, 20, 120);
    ui::installNumericKeyFilter(E_CODPROD);
    Image_produto = lupa(p, QStringLiteral("Pesquisar Produto (F7)"));
    E_DESC = ordemEdit(p, 0);
    E_DESC->setReadOnly(true);
    // The description is filled by code, so neither Tab nor a click stops on it. The stock field
    // and the sale number are treated the same way.
    E_DESC->setFocusPolicy(Qt::NoFocus);
    E_QUANT = ordemEdit(p, 10, 60);
    ui::installNumericKeyFilter(E_QUANT);
    CURR_PRECO = ordemValor(p, false);
    CURR_PRECO->setMaximumWidth(90);
    ED_SALDO = ordemEdit(p, 0, 60);
    ED_SALDO->setReadOnly(true);
    ED_SALDO->setFocusPolicy(Qt::NoFocus);
    Button2 = new QPushButton(QStringLiteral("INCLUIR"), p);
    UpDown1 = new CodigoColuna(p);
    // Raising the minimum moves the spin box from its default 0 to 1. No signal is connected at
    // this point, so UpDown1Click does not run for that change.
    UpDown1->setRange(1, 2);
    UpDown1->setToolTip(QStringLiteral("Muda entre Código ou Código de Barra"));
    CDS_PRODSERV = ordemDataSet(sales::services::order_sql::products());
    // The sum of TOTAL_VD over the loaded rows is kept by the dataset under this name; with rows
    // of 10.00 and 25.50 it holds 35.50. Code that reads the subtotal has to use the same name.
    CDS_PRODSERV->addAggregate(QStringLiteral("TOTALGERAL"), QStringLiteral("SUM(TOTAL_VD)"));
    // The source borrows the dataset; ownership stays with the window's unique_ptr, while the
    // source itself is a child of the window.
    DS_PRODSERV = new ui::DataSource(CDS_PRODSERV.get(), this);
    DBGrid1 = new ui::DBGrid(p);
    DBGrid1->setDataSource(DS_PRODSERV);
    // The first item of each column is a field name that the products() query must return; the
    // others are caption, format and width. Renaming a field in the query means renaming it here
    // and in the aggregate above.
    DBGrid1->setColumns({{QStringLiteral("CODPROD_VD"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 90},
                         {QStringLiteral("NOME_PROD_VD"), QStringLiteral("PRODUTO"), {}, 230},
                         {QStringLiteral("QT_VD"), QStringLiteral("QTE"), {}, 50},
                         {QStringLiteral("VLR_VD"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 80},
                         {QStringLiteral("TOTAL_VD"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 85}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setMinimumHeight(120);
    PopupMenu1 = new QMenu(this);
    EXCLUIR1 = PopupMenu1->addAction(QStringLiteral("            E X C L U I R"));
    EfetuarTroca1 = PopupMenu1->addAction(QStringLiteral("Efetuar Troca de Produto..."));
    // Subtotal and total are read-only because they are results. The two discount fields between
    // them, percentage and amount, are open to typing, and each has its own handler in
    // connectSignals.
    CURR_SUBPROD = ordemValor(p, true);
    IDDESC_PROD = ordemEdit(p, 6, 55);
    ui::installNumericKeyFilter(IDDESC_PROD);
    VLR_DESCPROD = ordemValor(p, false);
    CURR_TOTALPROD = ordemValor(p, true);
    E_COD_VENDA = ordemEdit(p, 0, 80);
    E_COD_VENDA->setReadOnly(true);
    E_COD_VENDA->setFocusPolicy(Qt::NoFocus);

    // The column switch sits at the end of the totals line and not in the entry line, since it
    // serves the list above it.
    areaLayout(p,
               linhaDeCampos(p,
                             {{QStringLiteral("Código (F10):"), comLupa(p, E_CODPROD, Image_produto)},
                              {QStringLiteral("Descrição:"), E_DESC, 1},
                              {QStringLiteral("Quant.:"), E_QUANT},
                              {QStringLiteral("Preço:"), CURR_PRECO},
                              {QStringLiteral("Estoque:"), ED_SALDO},
                              {QString(), Button2}}),
               DBGrid1,
               linhaDeCampos(p,
                             {{QStringLiteral("Sub-Total:"), CURR_SUBPROD},
                              {QStringLiteral("Desc. %:"), IDDESC_PROD},
                              {QStringLiteral("Desconto:"), VLR_DESCPROD},
                              {QStringLiteral("Total Produtos:"), CURR_TOTALPROD},
                              {QStringLiteral("Venda Nº:"), E_COD_VENDA},
                              {QString(), UpDown1}}));
}

// Follows the same steps as the products area, with a technician for each service in place of the
// stock, the sale number and the column switch.
void TForm_ordem::buildServices()
{
    Panel_servicos = new QGroupBox(QStringLiteral("SERVIÇOS EXECUTADOS"), this);
    QWidget* p = Panel_servicos;
    E_CODSERV = ordemEdit(p, 9, 80);
    ui::installNumericKeyFilter(E_CODSERV);
    Image_servico = lupa(p, QStringLiteral("Pesquisar Serviço (F7)"));
    E_DESCSERV = ordemEdit(p, 0);
    E_DESCSERV->setReadOnly(true);
    E_DESCSERV->setFocusPolicy(Qt::NoFocus);
    E_QUTSERV = ordemEdit(p, 10, 55);
    ui::installNumericKeyFilter(E_QUTSERV);
    CURR_PRECOSERV = ordemValor(p, false);
    CURR_PRECOSERV->setMaximumWidth(90);
    ComboBox1 = new QComboBox(p);
    // The technicians are not filled in here. The minimum width keeps the empty box from
    // collapsing and holds its place in the entry line.
    ComboBox1->setMinimumWidth(130);
    Button1 = new QPushButton(QStringLiteral("INCLUIR"), p);
    CDS_SERVICO = ordemDataSet(sales::services::order_sql::services());
    // Sums TOTAL_SERV over the loaded services, separately from the products' TOTALGERAL, so that
    // each area can carry its own subtotal and discount.
    CDS_SERVICO->addAggregate(QStringLiteral("TOTALGERALSERV"), QStringLiteral("SUM(TOTAL_SERV)"));
    DS_SERVICO = new ui::DataSource(CDS_SERVICO.get(), this);
    DBGrid2 = new ui::DBGrid(p);
    DBGrid2->setDataSource(DS_SERVICO);
    DBGrid2->setColumns({{QStringLiteral("COD_SERV"), QStringLiteral("CÓDIGO"), QStringLiteral("#0000"), 60},
                         {QStringLiteral("DESC_SERV"), QStringLiteral("SERVIÇO"), {}, 190},
                         {QStringLiteral("NOME_TEC"), QStringLiteral("TÉCNICO"), {}, 110},
                         {QStringLiteral("QUT_SERV"), QStringLiteral("QTE"), {}, 45},
                         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), 75},
                         {QStringLiteral("TOTAL_SERV"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), 80}});
    DBGrid2->setRowSelect(true);
    DBGrid2->setMinimumHeight(120);
    PopupMenu2 = new QMenu(this);
    ExcluirServico1 = PopupMenu2->addAction(QStringLiteral("Excluir Serviço"));
    CURR_SUBSERV = ordemValor(p, true);
    IDDESC_SERV = ordemEdit(p, 6, 55);
    ui::installNumericKeyFilter(IDDESC_SERV);
    VLR_DESCSERV = ordemValor(p, false);
    CURR_TOTALSERV = ordemValor(p, true);

    areaLayout(p,
               linhaDeCampos(p,
                             {{QStringLiteral("Código:"), comLupa(p, E_CODSERV, Image_servico)},
                              {QStringLiteral("Descrição:"), E_DESCSERV, 1},
                              {QStringLiteral("Quant.:"), E_QUTSERV},
                              {QStringLiteral("Preço:"), CURR_PRECOSERV},
                              {QStringLiteral("Técnico:"), ComboBox1},
                              {QString(), Button1}}),
               DBGrid2,
               linhaDeCampos(p,
                             {{QStringLiteral("Sub-Total:"), CURR_SUBSERV},
                              {QStringLiteral("Desc. %:"), IDDESC_SERV},
                              {QStringLiteral("Desconto:"), VLR_DESCSERV},
                              {QStringLiteral("Total Serviços:"), CURR_TOTALSERV}}));
}

void TForm_ordem::buildPayment()
{
    Panel_pagto = new QGroupBox(QStringLiteral("PAGAMENTO E POSIÇÃO DA ORDEM"), this);
    QWidget* p = Panel_pagto;
    CMB_PAGTO = new QComboBox(p);
    // The digit at the start of each entry equals its list index: "2-Cartão" is index 2 and
    // "5-Vale Compra" index 5. A new entry belongs at the end, with the next digit, to keep the
    // two in step.
    CMB_PAGTO->addItems({QStringLiteral("0-Dinheiro"), QStringLiteral("1-Crediário"), QStringLiteral("2-Cartão"),
                         QStringLiteral("3-Cheque"), QStringLiteral("4-Multiplos Pagto"),
                         QStringLiteral("5-Vale Compra")});
    // Adding entries to an empty combo box selects the first one. Clearing the selection keeps
    // "0-Dinheiro" from standing as the payment before the operator has chosen one.
    CMB_PAGTO->setCurrentIndex(-1);
    ED_APOIOPAGARCOM = ordemEdit(p, 0, 120);
    ED_APOIOPAGARCOM->setReadOnly(true);
    // A hidden widget takes no room in a row layout, so the payment button stands right beside the
    // combo box until this field is shown.
    ED_APOIOPAGARCOM->hide();
    btn_pagar = new QPushButton(QStringLiteral("P A G A R"), p);
    btn_pagar->setStyleSheet(QStringLiteral("font-weight: bold"));
    CMB_CONCLUIDO = new QComboBox(p);
    // Being the first entry, kAberta is the one selected after this call, so the box starts on an
    // open order.
    CMB_CONCLUIDO->addItems({sales::services::kAberta, sales::services::kConcluida});
    DATA_CONCLUSAO = new ui::DateEdit(p);
    DATA_CONCLUSAO->setReadOnly(true);
    DATA_CONCLUSAO->setMaximumWidth(130);
    cmb_garantia = new QComboBox(p);
    cmb_garantia->setMinimumWidth(260);
    cmb_garantia->setMaximumWidth(360);
    // Sizes the box from its minimum contents length and not from the longest entry, so a long
    // warranty description cannot widen the whole row; the box stays between 260 and 360 pixels.
    cmb_garantia->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PopupMenu3 = new QMenu(this);
    DefinirPadrao1 = PopupMenu3->addAction(QStringLiteral("Definir esta Descrição como PADRÃO"));
    LBL_STATUS_PAGTO = new QLabel(QStringLiteral("-"), p);
    LBL_STATUS_PAGTO->setObjectName(QStringLiteral("LBL_STATUS_PAGTO"));
    LBL_STATUS_PAGTO->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000"));
    // Reserves room so that the controls to the right do not shift when the dash gives way to a
    // short status text.
    LBL_STATUS_PAGTO->setMinimumWidth(70);

    auto* row = new QHBoxLayout(p);
    row->addWidget(rotulo(QStringLiteral("Forma de Pagamento (F8):"), p));
    row->addWidget(CMB_PAGTO);
    row->addWidget(ED_APOIOPAGARCOM);
    row->addWidget(btn_pagar);
    row->addWidget(LBL_STATUS_PAGTO);
    row->addSpacing(12);
    row->addWidget(rotulo(QStringLiteral("Concluído:"), p));
    row->addWidget(CMB_CONCLUIDO);
    row->addWidget(DATA_CONCLUSAO);
    row->addWidget(rotulo(QStringLiteral("Garantia:"), p));
    row->addWidget(cmb_garantia, 1);
}

// Creates the command buttons and the print menu as children of the window without placing them in
// a layout, and prepares two floating panels that stay hidden until needed. The keys named in the
// captions are plain text; the working shortcuts are set in mapKeys, so the two must be changed
// together.
void TForm_ordem::buildButtons()
{
    BTN_NOVO = new QPushButton(QStringLiteral("&NOVO (F4)"), this);
    BTN_SALVAR = new QPushButton(QStringLiteral("&SALVAR (F5)"), this);
    BTN_EXCLUIR = new QPushButton(QStringLiteral("&EXCLUIR"), this);
    BTN_LOCALIZAR = new QPushButton(QStringLiteral("LOCALIZAR (F6)"), this);
    BTN_CANCELAR = new QPushButton(QStringLiteral("&CANCELAR"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR ORDEM"), this);
    BTN_CHECKLIST = new QPushButton(QStringLiteral("CHECK LIST (F3)"), this);
    PopupMenu4 = new QMenu(this);
    QAction* titulo = PopupMenu4->addAction(QStringLiteral("   **** OPÇÕES DE IMPRESSÃO****"));
    // A disabled action serves as the menu's heading: it is shown but cannot be chosen.
    titulo->setEnabled(false);
    PopupMenu4->addSeparator();
    ImprimirAbertura1 = PopupMenu4->addAction(QStringLiteral("Imprimir Ordem de abertura (CTRL+A)"));
    PopupMenu4->addSeparator();
    ImprimirConcluida1 = PopupMenu4->addAction(QStringLiteral("Imprimir Ordem já Concluida (CTRL+P)"));

    Panel_concluirTroca = new QFrame(this);
    Panel_concluirTroca->setFrameShape(QFrame::Box);
    // The panel floats over other controls, so it has to paint its own background or they would
    // show through. The same holds for the reprint panel.
    Panel_concluirTroca->setAutoFillBackground(true);
    Button20 = new QPushButton(QStringLiteral("CONCLUIR TROCA"), Panel_concluirTroca);
    Button20->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000"));
    (new QHBoxLayout(Panel_concluirTroca))->addWidget(Button20);
    // No layout sizes this panel from outside, so it takes its size from its content; that is why
    // the call comes after the button has been added.
    Panel_concluirTroca->adjustSize();
    Panel_concluirTroca->hide();

    panel_reimprimir = new QFrame(this);
    panel_reimprimir->setFrameShape(QFrame::Box);
    panel_reimprimir->setAutoFillBackground(true);
    Button11 = new QPushButton(QStringLiteral("&REIMPRIMIR"), panel_reimprimir);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), panel_reimprimir);
    auto* r = new QHBoxLayout(panel_reimprimir);
    r->addWidget(Button11);
    r->addWidget(fechar);
    panel_reimprimir->adjustSize();
    panel_reimprimir->hide();
    // Closing only hides the panel, so the next F11 shows the same widget again.
    connect(fechar, &QPushButton::clicked, panel_reimprimir, &QWidget::hide);
}

// Runs after the build methods, since every sender must exist. Most edit hooks use signals that Qt
// sends for the operator's actions alone (textEdited, activated), so filling the screen from code
// does not turn the order into an edited one. The hooks on signals that also fire for code need a
// guard of their own.
void TForm_ordem::connectSignals()
{
    ui::onExit(DBEdit1, [this] { DBEdit1Exit(); });
    ui::onExit(DBEdit2, [this] { DBEdit2Exit(); });
    ui::onExit(E_CODPROD, [this] { E_CODPRODExit(); });
    ui::onExit(E_CODSERV, [this] { E_CODSERVExit(); });
    // A lone "0" is cleared on entry so the operator can type straight away, and an empty field
    // gets its "0" back on exit; a value such as "05" is left alone. clear and setText do not send
    // textEdited, so passing through the field does not run the discount handler.
    ui::onEnter(IDDESC_PROD, [this] {
        if (IDDESC_PROD->text() == QLatin1String("0"))
            IDDESC_PROD->clear();
    });
    ui::onExit(IDDESC_PROD, [this] {
        if (IDDESC_PROD->text().trimmed().isEmpty())
            IDDESC_PROD->setText(QStringLiteral("0"));
    });
    ui::onEnter(IDDESC_SERV, [this] {
        if (IDDESC_SERV->text() == QLatin1String("0"))
            IDDESC_SERV->clear();
    });
    ui::onExit(IDDESC_SERV, [this] {
        if (IDDESC_SERV->text().trimmed().isEmpty())
            IDDESC_SERV->setText(QStringLiteral("0"));
    });
    connect(Image_cliente, &QToolButton::clicked, this, [this] { pesquisarCliente(); });
    connect(Image_produto, &QToolButton::clicked, this, [this] { pesquisarProduto(); });
    connect(Image_servico, &QToolButton::clicked, this, [this] { pesquisarServico(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    // valueChanged also fires when code sets a different value, not just when the operator uses
    // the arrows.
    connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpDown1Click(); });
    // textEdited does not fire for setText, so code that writes the percentage, for example after
    // an amount was typed, does not come back through this handler.
    connect(IDDESC_PROD, &QLineEdit::textEdited, this, [this] { IDDESC_PRODChange(); });
    connect(VLR_DESCPROD, &ui::CurrencyEdit::valueEdited, this, [this] { VLR_DESCPRODChange(); });
    connect(IDDESC_SERV, &QLineEdit::textEdited, this, [this] { IDDESC_SERVChange(); });
    connect(VLR_DESCSERV, &ui::CurrencyEdit::valueEdited, this, [this] { VLR_DESCSERVChange(); });
    // activated is not sent for a type set by code, so whatever puts a stored order on screen has
    // to call ativa_venda_produtos itself.
    connect(DBComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
        ativa_venda_produtos(DBComboBox1->currentText() != kSomenteServicos);
        editar();
    });
    connect(CMB_CONCLUIDO, qOverload<int>(&QComboBox::activated), this, [this] { CMB_CONCLUIDOChange(); });
    // A warranty picked by hand also counts as a change to the conclusion, so the flag is set
    // before the order goes into edit state.
    connect(cmb_garantia, qOverload<int>(&QComboBox::activated), this, [this] {
        conclusaoAlterada_ = true;
        editar();
    });

    // Typing in the head is a change of the order.
    for (QLineEdit* e : {DB_ID_ORDEM, DBEdit2, ED_NOMECLI, DBEdit3, DBEdit4, DBEdit5})
        connect(e, &QLineEdit::textEdited, this, [this] { editar(); });
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { editar(); });
    connect(Data_abertura, &ui::DateEdit::dateEdited, this, [this] { editar(); });
    connect(DBC_VISITA, qOverload<int>(&QComboBox::activated), this, [this] { editar(); });
    // editTextChanged fires for text set by code too, and the focus test tells typing apart from
    // loading. An editable combo box is the focus proxy of its line edit, so hasFocus() on the box
    // is true while the operator types in it.
    connect(DBC_MARCA, &QComboBox::editTextChanged, this, [this] {
        if (DBC_MARCA->hasFocus())
            editar();
    });
    for (QPlainTextEdit* memo : {DBMemo1, DBMemo2})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            // QPlainTextEdit has no signal for typing alone: textChanged also fires when code
            // fills the memo. Code that loads an order must therefore hold updating_ true
            // meanwhile, or the order would enter edit state at once.
            if (!updating_)
                editar();
        });

    // Grids: scrolling shows the aggregate as the subtotal.
    connect(CDS_PRODSERV.get(), &db::ClientDataSet::dataReset, this, [this] { atualizarTotaisProdutos(); });
    // The totals follow the dataset's own reset signal, so they are brought up to date from one
    // place whichever step caused the reset.
    connect(CDS_SERVICO.get(), &db::ClientDataSet::dataReset, this, [this] { atualizarTotaisServicos(); });
    // customContextMenuRequested is sent only under this policy. A scroll area reports the point
    // relative to its viewport, so the handler maps it from there; mapping from the grid itself
    // would shift the menu by the frame and header.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(EXCLUIR1, &QAction::triggered, this, [this] { EXCLUIR1Click(); });
    connect(EfetuarTroca1, &QAction::triggered, this, [this] { EfetuarTroca1Click(); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(at)); });
    connect(ExcluirServico1, &QAction::triggered, this, [this] { ExcluirServico1Click(); });
    // A combo box is not a scroll area and reports the point in its own coordinates, so here the
    // widget maps it directly.
    cmb_garantia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmb_garantia, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(cmb_garantia->mapToGlobal(at)); });
    connect(DefinirPadrao1, &QAction::triggered, this, [this] { DefinirPadrao1Click(); });

    connect(BTN_NOVO, &QPushButton::clicked, this, [this] { BTN_NOVOClick(); });
    connect(BTN_SALVAR, &QPushButton::clicked, this, [this] { BTN_SALVARClick(); });
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, [this] { BTN_EXCLUIRClick(); });
    connect(BTN_LOCALIZAR, &QPushButton::clicked, this, [this] { BTN_LOCALIZARClick(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, [this] { BTN_CANCELARClick(); });
    connect(BTN_CHECKLIST, &QPushButton::clicked, this, [this] { BTN_CHECKLISTClick(); });
    // The menu opens at the mouse pointer, even when the button was pressed from the keyboard.
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { PopupMenu4->popup(QCursor::pos()); });
    connect(ImprimirAbertura1, &QAction::triggered, this, [this] { ImprimirAberturaClick(); });
    connect(ImprimirConcluida1, &QAction::triggered, this, [this] { ImprimirConcluidaClick(); });
    connect(btn_pagar, &QPushButton::clicked, this, [this] { btn_pagarClick(); });
    connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
}

// Sets four kinds of movement: the Tab chain, the function keys, the Esc jumps to the discounts
// and the Enter steps that are given explicitly. It needs every control built, buttons included.
void TForm_ordem::mapKeys()
{
    // The order the operator fills the head in, then the services and the products.
    const QList<QWidget*> ordem = {DBEdit1,     Data_abertura, DBComboBox1, DB_ID_ORDEM,    DBEdit2,     ED_NOMECLI,
                                   DBC_VISITA,  DBMemo1,       DBEdit4,     DBC_MARCA,      DBEdit3,     DBEdit5,
                                   DBMemo2,     E_CODSERV,     E_QUTSERV,   CURR_PRECOSERV, ComboBox1,   Button1,
                                   E_CODPROD,   E_QUANT,       CURR_PRECO,  Button2,        IDDESC_SERV, VLR_DESCSERV,
                                   IDDESC_PROD, VLR_DESCPROD,  CMB_PAGTO,   btn_pagar};
    // Links each widget to the one before it, 27 pairs for the 28 listed. The pairs have to go
    // from front to back, because each call places the second widget after the first; a new field
    // needs just its place in the list.
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    keys().map(Qt::CTRL | Qt::Key_F5, [] { shell::openTemporaryAuthorization(); });
    keys().map(Qt::CTRL | Qt::Key_F8, [] { shell::executarItem(QStringLiteral("CalculadoraContamira1Click")); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F3, BTN_CHECKLIST);
    keys().map(Qt::Key_F4, BTN_NOVO);
    keys().map(Qt::Key_F5, BTN_SALVAR);
    keys().map(Qt::Key_F6, BTN_LOCALIZAR);
    // The key does nothing while the payment box is disabled; F10 below treats the product code
    // the same way.
    keys().map(Qt::Key_F8, [this] {
        if (CMB_PAGTO->isEnabled())
            CMB_PAGTO->setFocus();
    });
    keys().map(Qt::Key_F10, [this] {
        if (E_CODPROD->isEnabled())
            E_CODPROD->setFocus();
    });
    keys().map(Qt::Key_F11, [this] {
        // The position is fixed in window coordinates, as no layout manages the panel. raise() is
        // needed to bring it above the controls that share that spot.
        panel_reimprimir->move(152, 269);
        panel_reimprimir->show();
        panel_reimprimir->raise();
    });
    keys().map(Qt::CTRL | Qt::Key_A, [this] { ImprimirAberturaClick(); });
    // A second key for the opening print; the menu caption names Ctrl+A alone.
    keys().map(Qt::CTRL | Qt::Key_F, [this] { ImprimirAberturaClick(); });
    keys().map(Qt::CTRL | Qt::Key_P, [this] { ImprimirConcluidaClick(); });
    // F7 is mapped three times, each with a focus condition. Only one field can hold the focus, so
    // at most one search opens, and with the focus elsewhere none of the three applies.
    keys().map(
        Qt::Key_F7, [this] { pesquisarCliente(); }, [this] { return DBEdit2->hasFocus(); });
    keys().map(
        Qt::Key_F7, [this] { pesquisarServico(); }, [this] { return E_CODSERV->hasFocus(); });
    keys().map(
        Qt::Key_F7, [this] { pesquisarProduto(); }, [this] { return E_CODPROD->hasFocus(); });
    // Esc from the head and the services goes to the services discount; from
    // there and the products, to the products discount.
    const auto focoEm = [this](std::initializer_list<QWidget*> campos) {
        // The focus may sit on a widget inside a composite control, such as an inner line edit, so
        // a field also matches when it is an ancestor of the focused widget.
        QWidget* foco = focusWidget();
        for (QWidget* c : campos)
            if (foco == c || (c && c->isAncestorOf(foco)))
                return true;
        return false;
    };
    // The two Esc mappings have no field in common, so their order does not matter. From the order
    // number, one Esc leads to the services discount and a second to the products discount, where
    // neither condition holds any longer.
    keys().map(
        Qt::Key_Escape, [this] { IDDESC_SERV->setFocus(); },
        [this, focoEm] {
            return focoEm({DBEdit1, Data_abertura, DBComboBox1, DB_ID_ORDEM, DBEdit2, ED_NOMECLI, DBC_VISITA, DBC_MARCA,
                           DBEdit3, DBEdit4, DBEdit5, DBMemo1, DBMemo2, E_CODSERV, CURR_PRECOSERV});
        });
    keys().map(
        Qt::Key_Escape, [this] { IDDESC_PROD->setFocus(); },
        [this, focoEm] {
            return focoEm({IDDESC_SERV, VLR_DESCSERV, E_CODPROD, E_QUANT, CURR_PRECO, E_QUTSERV});
        });

    keys().enterGoesTo(DBComboBox1, DB_ID_ORDEM);
    keys().enterGoesTo(DBC_VISITA, DBMemo1);
    keys().enterGoesTo(ED_NOMECLI, DBC_VISITA);
    keys().enterGoesTo(CURR_PRECO, Button2);
    // Enter goes from the price straight to the button and passes over the technician, whereas Tab
    // stops there. Likewise, Enter on the products discount amount goes to saving, while Tab goes
    // on to the payment.
    keys().enterGoesTo(CURR_PRECOSERV, Button1);
    keys().enterGoesTo(VLR_DESCPROD, BTN_SALVAR);
    // A read-only price has nothing to type, so Enter goes on to the button. The state is read at
    // the moment of the key press, so a later change to the price field's read-only state is
    // respected without mapping the key again.
    keys().onEnter(E_QUANT, [this] {
        if (CURR_PRECO->isReadOnly())
            Button2->setFocus();
        else
            CURR_PRECO->setFocus();
    });
    keys().onEnter(E_QUTSERV, [this] {
        if (CURR_PRECOSERV->isReadOnly())
            Button1->setFocus();
        else
            CURR_PRECOSERV->setFocus();
    });
}
