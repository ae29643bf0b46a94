/*
 * Builds four panels inside one window and shows one at a time, each with its own entry method. An
 * entry method fills its panel first, then calls showPanel to reveal it and fit the window to it,
 * and then blocks in ui::showModal until the window is closed. The methods that look up data
 * report an empty or failed lookup themselves and return false without opening the window. The
 * comment panel alone writes: mostrarComentario stores the record key in lanc_, and Button2Click
 * saves the text under that key and sets gravado for the caller to read afterwards.
 */
#include "finance/unt_extra_infor.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The limit is also written out in the "Limite: 255 caracteres" label of the comment panel, so
// both have to change together.
constexpr int kCommentLength = 255;

} // namespace

// The two datasets have to exist before buildWindow runs, because the data sources created there
// take raw pointers to them. They are empty at this point; the method that shows each product list
// opens its own dataset on demand.
TForm_Extra_infor::TForm_Extra_infor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_Extra_infor"));
    setCaption(QStringLiteral("QUIRANOVA - Automação Comercial         ( F2-Fecha )"));
    CDS_PESQCOMPRA = finance::makeList(-1);
    CDS_PESQCOMPRA_EMP = finance::makeList(-1);
    buildWindow();
}

// Defined here and not in the header because the unique_ptr members need the full type of
// db::ClientDataSet to delete it, and the header only forward-declares that type.
TForm_Extra_infor::~TForm_Extra_infor() = default;

// Creates every panel once, at construction, and leaves all of them hidden. The labels that carry
// data start empty and are filled by the entry methods, while the fixed captions are anonymous
// labels owned by their panel.
void TForm_Extra_infor::buildWindow()
{
    // Comment on an instalment.
    PANEL_COM = new QWidget(this);
    LBL_CLIENTE = finance::boldLabel(QString(), PANEL_COM);
    LBL_PARC = new QLabel(PANEL_COM);
    LBL_VENC = new QLabel(PANEL_COM);
    LBL_VLR = new QLabel(PANEL_COM);
    RichEdit1 = new QPlainTextEdit(PANEL_COM);
    RichEdit1->setMinimumSize(440, 110);
    // Typing and pasting can both pass the limit, so the whole text is checked after each change.
    // A paste that brings it to 300 characters leaves the first 255. Replacing the text fires this
    // signal again, but the second pass finds exactly 255 and returns, so the recursion stops
    // there. The cursor goes to the end because setPlainText resets it to the start.
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = RichEdit1->toPlainText();
        if (text.size() <= kCommentLength)
            return;
        RichEdit1->setPlainText(text.left(kCommentLength));
        RichEdit1->moveCursor(QTextCursor::End);
    });
    Button2 = new QPushButton(QStringLiteral("Gravar"), PANEL_COM);
    // Without this, Enter in the window could press the button, as push buttons in a dialog are
    // auto-default in Qt.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* parcela = new QHBoxLayout;
    parcela->addWidget(new QLabel(QStringLiteral("Parc.:"), PANEL_COM));
    parcela->addWidget(LBL_PARC);
    parcela->addSpacing(12);
    parcela->addWidget(new QLabel(QStringLiteral("Vence:"), PANEL_COM));
    parcela->addWidget(LBL_VENC);
    parcela->addSpacing(12);
    parcela->addWidget(new QLabel(QStringLiteral("Vlr:"), PANEL_COM));
    parcela->addWidget(LBL_VLR);
    parcela->addStretch();
    auto* com = new QVBoxLayout(PANEL_COM);
    com->addWidget(finance::boldLabel(QStringLiteral("Informe a comunicação que houve com cliente sobre essa parcela"),
                                      PANEL_COM));
    com->addWidget(LBL_CLIENTE);
    com->addLayout(parcela);
    com->addWidget(RichEdit1, 1);
    auto* gravar = new QHBoxLayout;
    gravar->addWidget(new QLabel(QStringLiteral("Limite: 255 caracteres"), PANEL_COM));
    gravar->addStretch();
    gravar->addWidget(Button2);
    com->addLayout(gravar);

    // Customer card.
    PANEL_INFCLIENTE = new QWidget(this);
    RichEdit2 = new QPlainTextEdit(PANEL_INFCLIENTE);
    // The card is display only: mostrarCliente composes its text and nothing is read back from it.
    RichEdit2->setReadOnly(true);
    RichEdit2->setMinimumSize(560, 160);
    auto* inf = new QVBoxLayout(PANEL_INFCLIENTE);
    inf->addWidget(finance::boldLabel(QStringLiteral("INFORMAÇÕES DO CADASTRO DO CLIENTE"), PANEL_INFCLIENTE));
    inf->addWidget(RichEdit2, 1);

    // Products of a sale.
    Panel_mostrarProdutos = new QWidget(this);
    LBL_TOTALCOMPRA = finance::boldLabel(QString(), Panel_mostrarProdutos);
    lbl_data = new QLabel(Panel_mostrarProdutos);
    LBL_PEDIDOCOMPRA = new QLabel(Panel_mostrarProdutos);
    // The data source only borrows the dataset, which stays owned by the unique_ptr member. The
    // grid therefore follows whatever Mostrar_compra opens later without being wired again.
    auto* dsVenda = new ui::DataSource(CDS_PESQCOMPRA.get(), this);
    dsVenda->setAutoEdit(false);
    DBGrid3 = new ui::DBGrid(Panel_mostrarProdutos);
    DBGrid3->setDataSource(dsVenda);
    DBGrid3->setRowSelect(true);
    // The field names must match the columns returned by finance::saleProducts. Renaming one there
    // means renaming it here, and TOTAL_VD is also read by Mostrar_compra for the total.
    DBGrid3->setColumns({
        {.field = QStringLiteral("CODPROD_VD"),
         .title = QStringLiteral("CÓDIGO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("NOMEPROD_VD"), .title = QStringLiteral("PRODUTO"), .width = 280},
        {.field = QStringLiteral("QT_VD"), .title = QStringLiteral("QUANT"), .width = 55},
        {.field = QStringLiteral("VLR_VD"),
         .title = QStringLiteral("VLR. UNIT."),
         .displayFormat = QStringLiteral("#,##0.00"),
         .width = 80},
        {.field = QStringLiteral("TOTAL_VD"),
         .title = QStringLiteral("TOTAL"),
         .displayFormat = QStringLiteral("#,##0.00"),
         .width = 85},
    });
    DBGrid3->setMinimumSize(600, 220);
    auto* vendaHead = new QHBoxLayout;
    vendaHead->addWidget(new QLabel(QStringLiteral("Total da Compra:"), Panel_mostrarProdutos));
    vendaHead->addWidget(LBL_TOTALCOMPRA);
    vendaHead->addSpacing(16);
    vendaHead->addWidget(new QLabel(QStringLiteral("Data da Compra:"), Panel_mostrarProdutos));
    vendaHead->addWidget(lbl_data);
    vendaHead->addSpacing(16);
    vendaHead->addWidget(new QLabel(QStringLiteral("Pedido:"), Panel_mostrarProdutos));
    vendaHead->addWidget(LBL_PEDIDOCOMPRA);
    vendaHead->addStretch();
    auto* venda = new QVBoxLayout(Panel_mostrarProdutos);
    venda->addWidget(finance::boldLabel(QStringLiteral("Produtos comprados pelo Cliente"), Panel_mostrarProdutos));
    venda->addLayout(vendaHead);
    venda->addWidget(DBGrid3, 1);

    // Products of a purchase.
    Panel_mostrarProdutos_EMP = new QWidget(this);
    LBL_TOTAL_EMP = finance::boldLabel(QString(), Panel_mostrarProdutos_EMP);
    lbl_data_emp = new QLabel(Panel_mostrarProdutos_EMP);
    LBL_PEDIDO_EMP = new QLabel(Panel_mostrarProdutos_EMP);
    // Same arrangement as for the sale, on a separate dataset: the purchase query returns other
    // columns, so the two grids can't share one.
    auto* dsCompra = new ui::DataSource(CDS_PESQCOMPRA_EMP.get(), this);
    dsCompra->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(Panel_mostrarProdutos_EMP);
    DBGrid1->setDataSource(dsCompra);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({
        {.field = QStringLiteral("CODPROD_CD"),
         .title = QStringLiteral("CÓDIGO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("NOMEPROD_CD"), .title = QStringLiteral("PRODUTO"), .width = 280},
        {.field = QStringLiteral("QT_CD"), .title = QStringLiteral("QUANT"), .width = 55},
        {.field = QStringLiteral("CUSTF_CD"),
         .title = QStringLiteral("CUSTO FINAL"),
         .displayFormat = QStringLiteral("#,##0.00"),
         .width = 85},
        {.field = QStringLiteral("TOTAL_CUSTO"),
         .title = QStringLiteral("TOTAL"),
         .displayFormat = QStringLiteral("#,##0.00"),
         .width = 85},
    });
    DBGrid1->setMinimumSize(600, 220);
    auto* compraHead = new QHBoxLayout;
    compraHead->addWidget(new QLabel(QStringLiteral("Total da Compra:"), Panel_mostrarProdutos_EMP));
    compraHead->addWidget(LBL_TOTAL_EMP);
    compraHead->addSpacing(16);
    compraHead->addWidget(new QLabel(QStringLiteral("Data da Compra:"), Panel_mostrarProdutos_EMP));
    compraHead->addWidget(lbl_data_emp);
    compraHead->addSpacing(16);
    compraHead->addWidget(new QLabel(QStringLiteral("NF:"), Panel_mostrarProdutos_EMP));
    compraHead->addWidget(LBL_PEDIDO_EMP);
    compraHead->addStretch();
    auto* compra = new QVBoxLayout(Panel_mostrarProdutos_EMP);
    compra->addWidget(finance::boldLabel(QStringLiteral("Produtos comprados pela Empresa ref. a essa Duplicata"),
                                         Panel_mostrarProdutos_EMP));
    compra->addLayout(compraHead);
    compra->addWidget(DBGrid1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // All four panels sit in the same vertical layout. Hidden widgets take no room in a Qt layout,
    // so the single visible panel gets the whole window. A new panel has to be added to this list
    // and to the one in showPanel.
    for (QWidget* panel : {PANEL_COM, PANEL_INFCLIENTE, Panel_mostrarProdutos, Panel_mostrarProdutos_EMP}) {
        layout->addWidget(panel);
        panel->hide();
    }
    // Both keys close the window without saving. A comment typed but not confirmed with the button
    // is dropped, and gravado stays as it was.
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().enterTakenBy(RichEdit1);
}

// Makes the given panel the only visible one and fixes the window to its size. Call it after the
// labels are filled, since their text counts in the size, and before ui::showModal, which doesn't
// return until the window closes.
void TForm_Extra_infor::showPanel(QWidget* panel)
{
    for (QWidget* p : {PANEL_COM, PANEL_INFCLIENTE, Panel_mostrarProdutos, Panel_mostrarProdutos_EMP})
        p->setVisible(p == panel);
    // Visibility changes reach the layout through a posted event. Activating it here makes the new
    // arrangement take effect at once, so the size hint on the next line belongs to the panel just
    // shown.
    layout()->activate();
    setFixedSize(layout()->sizeHint());
}

void TForm_Extra_infor::mostrarComentario(const finance::InstalmentRow& row)
{
    // This key is the only link between the Gravar button and the instalment, because Button2Click
    // receives no row.
    lanc_ = row.lanc;
    // Filling the box also goes through the length check, so a stored comment above 255 characters
    // appears cut. The stored text itself changes only if the user saves.
    RichEdit1->setPlainText(row.comentario);
    LBL_CLIENTE->setText(row.nomeCliente);
    LBL_PARC->setText(row.parcela);
    LBL_VENC->setText(base::shortDate(row.vencimento));
    LBL_VLR->setText(base::formatFloat(QStringLiteral("#,##0.00"), row.valor));
    showPanel(PANEL_COM);
    RichEdit1->setFocus();
    // Blocks until the window closes. The method returns nothing, so the caller learns from
    // gravado whether a comment was saved.
    ui::showModal(this);
}

// Saves the box's text for lanc_ and closes the window. An empty box is passed on as an empty
// comment, with no question asked.
void TForm_Extra_infor::Button2Click()
{
    try {
        ledger::setComment(DM->CONEX, lanc_, RichEdit1->toPlainText());
    } catch (const std::exception& e) {
        // On failure the window stays open with the typed text intact, so the user can try again.
        // gravado is not touched.
        shell::showError(e);
        return;
    }
    // Set only once ledger::setComment has returned without throwing. It is not reset anywhere in
    // this class, so it describes the whole life of the window and not just the last comment
    // shown.
    gravado = true;
    if (avisaGravacao)
        ui::showMessage(QStringLiteral("Comentário gravado com sucesso!"));
    PANEL_COM->hide();
    close();
}

bool TForm_Extra_infor::Mostrar_compra(int venda, int cliente)
{
    // Zero stands for an instalment with no sale behind it, so it is answered without querying the
    // database.
    if (venda == 0) {
        ui::showMessage(QStringLiteral("Dados do produto comprado não foi encontrado!"));
        return false;
    }
    try {
        db::ClientDataSet& rows = *CDS_PESQCOMPRA;
        // Reopening the same dataset replaces the rows of an earlier call. The emptiness test must
        // follow directly, because the labels below read fields of the current row.
        customers::openWith(rows, finance::saleProducts(venda, cliente));
        if (rows.isEmpty()) {
            ui::showMessage(QStringLiteral("Dados não disponíveis!"));
            return false;
        }
        // The total is summed from the rows: two products of 10.00 and 25.50 show 35.50. Date and
        // order number are taken from a single row, which is enough because the list covers one
        // sale.
        LBL_TOTALCOMPRA->setText(base::reais(finance::columnSum(rows, QStringLiteral("TOTAL_VD"))));
        lbl_data->setText(base::shortDate(rows.fieldByName(QStringLiteral("DATA_VD"))->asDate()));
        // The format pads to five digits, so order 42 shows as 00042, while longer numbers are
        // shown whole.
        LBL_PEDIDOCOMPRA->setText(
            base::formatFloat(QStringLiteral("#00000"), rows.fieldByName(QStringLiteral("N_PED_VEN"))->asFloat()));
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    showPanel(Panel_mostrarProdutos);
    ui::showModal(this);
    // Reached only after the user has closed the window: true means the products were shown, not
    // that anything was changed.
    return true;
}

bool TForm_Extra_infor::mostrarCliente(int cliente, bool comNome)
{
    try {
        // The query object lives inside the try block, so it is destroyed before the modal window
        // opens and isn't held while the user reads the card.
        db::SqlQuery q(DM->CONEX,
                       QStringLiteral("SELECT NOME_CLI, END_CLI, BAIRRO_CLI, CIDADE_CLI, ESTADO_CLI,"
                                      " FONE1_CLI, FONE2_CLI, FONE3_CLI, CPFCNPJ_CLI, RG_INSC_CLI,"
                                      " DATANASC_CLI FROM CLIENTES WHERE COD_CLI = :CODIGO"));
        q.setInt(QStringLiteral("CODIGO"), cliente);
        q.open();
        // No row means the code is not in CLIENTES. A successful open stands on the first row, so
        // no further step is needed to read it.
        if (q.eof()) {
            ui::showMessage(QStringLiteral("Não foi possível localizar o registro de informações desse cliente"));
            return false;
        }
        const auto f = [&q](const char* name) { return q.field(QString::fromLatin1(name)).asString(); };
        QStringList lines;
        if (comNome)
            lines << QStringLiteral("NOME: ") + f("NOME_CLI");
        // A null birth date becomes an invalid QDate, which prints as nothing after "DATA NASC:"
        // further down. The null test comes first so that asDate is not called on an empty column.
        const QDate nascimento = q.field(QStringLiteral("DATANASC_CLI")).isNull()
            ? QDate()
            : q.field(QStringLiteral("DATANASC_CLI")).asDate();
        // The related phone numbers and documents share a line, so the card has six lines, or
        // seven when comNome adds the name.
        lines << QStringLiteral("ENDEREÇO: ") + f("END_CLI") << QStringLiteral("BAIRRO: ") + f("BAIRRO_CLI")
              << QStringLiteral("CIDADE: ") + f("CIDADE_CLI") << QStringLiteral("ESTADO: ") + f("ESTADO_CLI")
              << QStringLiteral("FONE 1: ") + f("FONE1_CLI") + QStringLiteral("   FONE 2: ") + f("FONE2_CLI")
                + QStringLiteral("   FONE 3: ") + f("FONE3_CLI")
              << QStringLiteral("CPF/CNPJ: ") + f("CPFCNPJ_CLI") + QStringLiteral("   RG/IE: ") + f("RG_INSC_CLI")
                + QStringLiteral("   DATA NASC: ") + (nascimento.isValid() ? base::shortDate(nascimento) : QString());
        RichEdit2->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    showPanel(PANEL_INFCLIENTE);
    ui::showModal(this);
    return true;
}

bool TForm_Extra_infor::mostrarCompraEmpresa(qint64 fornecedor, const QString& notaFiscal)
{
    // The invoice number of a purchase is a number: a document of any other
    // kind comes from no purchase.
    bool numero = false;
    // Surrounding spaces are ignored, so " 1234 " is searched as 1234. "NF-1234" and an empty text
    // fail the conversion and end with the message below, without a query. The 64-bit type admits
    // numbers beyond the range of int.
    const qint64 nf = notaFiscal.trimmed().toLongLong(&numero);
    if (!numero) {
        ui::showMessage(QStringLiteral("Dados não disponíveis!"));
        return false;
    }
    try {
        db::ClientDataSet& rows = *CDS_PESQCOMPRA_EMP;
        customers::openWith(rows, finance::purchaseProducts(fornecedor, nf));
        if (rows.isEmpty()) {
            ui::showMessage(QStringLiteral("Dados não disponíveis!"));
            return false;
        }
        // Unlike the sale panel, the total comes from the purchase record's own TOTAL_COM field
        // and is not summed from the TOTAL_CUSTO column of the grid. As the same value is read
        // from any row, the current one serves.
        LBL_TOTAL_EMP->setText(base::reais(rows.fieldByName(QStringLiteral("TOTAL_COM"))->asFloat()));
        lbl_data_emp->setText(base::shortDate(rows.fieldByName(QStringLiteral("DATAC_COM"))->asDate()));
        LBL_PEDIDO_EMP->setText(
            base::formatFloat(QStringLiteral("#00000"), rows.fieldByName(QStringLiteral("N_NF_COM"))->asFloat()));
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    showPanel(Panel_mostrarProdutos_EMP);
    ui::showModal(this);
    return true;
}
