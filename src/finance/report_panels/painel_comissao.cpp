/*
 * Lets the user choose a seller and a period, loads that seller's sales into one client dataset
 * and prints them. The dataset is the shared state: the grid shows it through a data source,
 * Button3Click reopens and totals it, and Button2Click hands it to the report. Printing runs the
 * consultation first, so the paper and the grid come from the same query run. The seller list must
 * be filled before either button can get past its first check, which mostrarComissao does before
 * it shows the panel.
 */
#include "finance/report_panels/painel_comissao.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/report_panels/rel_comissao.h"
#include "finance/report_panels/report_panel_sql.h"
#include "finance/unt_carne.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/elements.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/print_door.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

PainelComissao::PainelComissao(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_comissao"));
    setFrameShape(QFrame::Panel);
    CDS_COMISSAO = std::make_unique<db::ClientDataSet>();
    CDS_COMISSAO->setObjectName(QStringLiteral("CDS_COMISSAO"));
    CDS_COMISSAO->setConnection(&DM->CONEX);
    CDS_COMISSAO->setReadOnly(true);
    CDS_COMISSAO->setPacketRecords(-1);
    DS_COMISSAO = new ui::DataSource(CDS_COMISSAO.get(), this);
    DS_COMISSAO->setAutoEdit(false);

    auto* titulo = finance::boldLabel(QStringLiteral("COMISSÃO DE VENDAS GERAL"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Qt shows this text while no entry is current, which is the state carregarVendedores leaves
    // the list in.
    ComboBox1->setPlaceholderText(QStringLiteral("LISTA DE VENDEDORES"));
    ComboBox1->setMinimumWidth(300);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    Button3 = new QPushButton(QStringLiteral("Consultar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DS_COMISSAO);
    DBGrid2->setRowSelect(true);
    const QString money = QStringLiteral("#,##0.00");
    DBGrid2->setColumns({
        {.field = QStringLiteral("N_PED_VEN"),
         .title = QStringLiteral("PEDIDO"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 60},
        {.field = QStringLiteral("DATA_VD"),
         .title = QStringLiteral("DATA"),
         .displayFormat = QStringLiteral("dd/mm/yyyy"),
         .width = 85},
        {.field = QStringLiteral("TOTALVENDIDO"),
         .title = QStringLiteral("TOTAL"),
         .displayFormat = money,
         .width = 80},
        {.field = QStringLiteral("TOTALCOMISSAO"),
         .title = QStringLiteral("COMISSÃO"),
         .displayFormat = money,
         .width = 80},
        {.field = QStringLiteral("FORM_PG_VEN"), .title = QStringLiteral("FORMA PAGTO"), .width = 100},
        {.field = QStringLiteral("MEIO_PAGTO_VEN"), .title = QStringLiteral("MEIO PAGTO"), .width = 120},
        {.field = QStringLiteral("MODO"), .title = QStringLiteral("MODO"), .width = 70},
    });
    // Every column in sight: their widths, the frame and a vertical scroll bar.
    DBGrid2->setMinimumWidth(60 + 85 + 80 + 80 + 100 + 120 + 70 + 30);
    Label10 = new QLabel(QStringLiteral("00"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    E_TOTALPAGO = new QLineEdit(base::reais(0), this);
    E_TOTALPAGO->setObjectName(QStringLiteral("E_TOTALPAGO"));
    E_TOTALPAGO->setReadOnly(true);
    E_TOTALPAGO->setAlignment(Qt::AlignRight);
    E_TOTALPAGO->setMaximumWidth(140);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 0, 0);
    filtros->addWidget(ComboBox1, 0, 1, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("PERÍODO DE:"), this), 1, 0);
    filtros->addWidget(DateEdit1, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("ATÉ"), this), 1, 2);
    filtros->addWidget(DateEdit2, 1, 3);
    filtros->addWidget(Button3, 1, 4);
    // Column 5 holds no widget; it takes the spare width, so the filters stay together on the left
    // when the window grows.
    filtros->setColumnStretch(5, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(Label10);
    totais->addWidget(new QLabel(QStringLiteral("Venda(s)"), this));
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Total Comissão..:"), this));
    totais->addWidget(E_TOTALPAGO);
    totais->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(totais);

    // The lambda drops the result of Button3Click, which matters only to Button2Click.
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

PainelComissao::~PainelComissao() = default;

// Clears the list before filling it, so a second call doesn't double the sellers. Database errors
// are not caught here; they reach the caller.
void PainelComissao::carregarVendedores()
{
    ComboBox1->clear();
    db::SqlQuery query(DM->CONEX, relatorios::vendedoresComissionados().sql);
    query.open();
    for (; !query.eof(); query.next()) {
        const int codigo = query.field(QStringLiteral("AUTCOD_VDD")).asInt();
        // Code 12 with the name VENDEDOR is shown as "VENDEDOR-12" and carries 12 as its data.
        // Button2Click cuts the name back out by length, so the code must stay last, after a
        // separator of exactly one character.
        ComboBox1->addItem(query.field(QStringLiteral("NOME_VDD")).asString() + u'-' + QString::number(codigo), codigo);
    }
    // No seller is preselected, so Button3Click asks for one instead of consulting the first in
    // the list.
    ComboBox1->setCurrentIndex(-1);
}

// Returns true once the dataset is open and the count and total are written. A query that fails
// also gives false, after its error has been shown, so the caller needs no message of its own.
bool PainelComissao::Button3Click()
{
    if (ComboBox1->currentIndex() < 0) {
        ui::showMessage(QStringLiteral("Informe o vendedor"));
        ComboBox1->setFocus();
        return false;
    }
    if (!DateEdit1->hasValidDate() || !DateEdit2->hasValidDate()) {
        ui::showMessage(QStringLiteral("Favor informe as Datas do Período de vendas!"));
        DateEdit1->setFocus();
        return false;
    }
    try {
        ui::WaitCursor wait;
        db::openWith(
            *CDS_COMISSAO,
            relatorios::comissaoDoVendedor(ComboBox1->currentData().toInt(), DateEdit1->date(), DateEdit2->date()));
        // Adds up the commission by walking the dataset that the grid shows: rows of 10.50 and
        // 4.25 give 14.75, and an empty result leaves 0.
        double total = 0;
        for (CDS_COMISSAO->first(); !CDS_COMISSAO->eof(); CDS_COMISSAO->next())
            total += CDS_COMISSAO->fieldByName(QStringLiteral("TOTALCOMISSAO"))->asFloat();
        // The loop above ends past the last row; this puts the grid back on the first sale.
        CDS_COMISSAO->first();
        // Pads to at least two digits, in line with the "00" the label starts with: 7 sales give
        // "07", none give "00", and 123 stays "123".
        Label10->setText(QString::number(CDS_COMISSAO->recordCount()).rightJustified(2, u'0'));
        E_TOTALPAGO->setText(base::reais(total));
        return true;
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
}

// Prints the sales of the chosen seller. It stops when the consultation returns false, since the
// reason is already on the screen by then.
void PainelComissao::Button2Click()
{
    // What is printed is what the grid shows for the seller and dates chosen.
    if (!Button3Click())
        return;
    try {
        // Declared outside the inner block because it must outlive rel and the wait cursor; both
        // are gone when printing starts.
        std::unique_ptr<report::Report> report;
        {
            ui::WaitCursor wait;
            TRel_comissao rel(*CDS_COMISSAO);
            rel.QRL_NOMELOJA_COMISSAO->setCaption(shell::company().nome_fant_emp);
            rel.QRP_DATA1->setCaption(DateEdit1->text());
            rel.QRP_DATA2->setCaption(DateEdit2->text());
            const QString entrada = ComboBox1->currentText();
            // The same number that was appended to the list entry, as text; its length tells where
            // the name ends.
            const QString codigo = ComboBox1->currentData().toString();
            rel.QRL_CODVENDEDOR->setCaption(codigo);
            // "VENDEDOR-12" has 11 characters and the code "12" has 2, so the first 11 - 2 - 1 = 8
            // are kept: "VENDEDOR". Counting from the end keeps names that contain a hyphen
            // themselves whole.
            rel.QRL_VENDEDOR->setCaption(entrada.left(entrada.size() - codigo.size() - 1));
            // Takes the report away from rel, which is destroyed at the end of this block. The
            // captions must be set before this, while the code still works through rel.
            report = std::move(rel.QRP_COMISSAO);
            shell::usarImpressoraDeRelatorios(*report);
        }
        shell::imprimirRelatorio(std::move(report), QStringLiteral("Relatório de Comissão"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Puts a new panel in the window and returns it. The sellers are loaded before the panel is shown,
// and the focus goes to the seller list last, once the panel is in place.
PainelComissao* mostrarComissao(TForm_carne& window)
{
    window.setCaption(QStringLiteral("QUIRANOVA - COMISSÃO DE VENDAS"));
    auto* panel = new PainelComissao;
    try {
        // A failed load is reported but doesn't stop the panel from opening; the code after the
        // catch runs either way.
        panel->carregarVendedores();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    window.mostrarPainel(panel, 502, 368);
    panel->ComboBox1->setFocus();
    return panel;
}

} // namespace finance
