/*
 * Lists the product batches that expire within a chosen number of days, prints that list and runs
 * a stock cleaning when the window closes. The constructor ties one dataset to the grid through a
 * data source, and the other methods share that dataset. consultar closes and reopens it with the
 * days picked in the combo box, and imprimir lays the open rows out on an A4 report. The
 * constructor leaves the dataset closed, so a search has to come before printing.
 */
#include "registers/products/unt_formctrl_venc.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/report.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "registers/products/expiry_control.h"
#include "shell/error_door.h"
#include "shell/help_door.h"
#include "shell/program_identity.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm_ctrl_venc::TForm_ctrl_venc(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_ctrl_venc"));
    setCaption(shell::identity::caption);
    CDS_VENCPROD = std::make_unique<db::ClientDataSet>();
    CDS_VENCPROD->setConnection(&DM->CONEX);
    CDS_VENCPROD->setPacketRecords(-1);
    // The statement takes a DIAS parameter, which consultar fills before each open; no rows are
    // requested here.
    CDS_VENCPROD->setCommandText(expiry::listStatement());
    DS_VENCPROD = new ui::DataSource(CDS_VENCPROD.get(), this);

    Panel_venc = new QFrame(this);
    Panel_venc->setFrameShape(QFrame::StyledPanel);
    auto* heading = new QLabel(QStringLiteral("CONTROLE DE VALIDADE DE PRODUTOS"), Panel_venc);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    ComboBox3 = new QComboBox(Panel_venc);
    // Each entry has to stay a bare number, because consultar turns the current text back into an
    // int. An entry such as "7 dias" would become 0 there.
    for (int days : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 25, 30, 45, 60, 75, 90, 120})
        ComboBox3->addItem(QString::number(days));
    // Index 2 is the third entry, so the window starts on 3 days. The position decides, not the
    // value: a new number placed before the 3 would shift the default.
    ComboBox3->setCurrentIndex(2);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), Panel_venc);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), Panel_venc);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Pesquisar Produtos que Faltam até:"), Panel_venc));
    row->addWidget(ComboBox3);
    row->addWidget(new QLabel(QStringLiteral("Dias para vencer"), Panel_venc));
    row->addWidget(BTN_CONSULTAR);
    row->addWidget(BTN_IMPRIMIR);
    row->addStretch();
    auto* text = new QLabel(
        QStringLiteral("O estoque de uma empresa, custuma ser formado por Produtos Novos misturado com Produtos "
                       "Antigos que não venceram, portanto se houver\nao menos 1 produto no estoque, irão aparecer "
                       "nesta lista mostrando detalhe de qual quantidade comprada e quando vencem."),
        Panel_venc);
    DBGrid1 = new ui::DBGrid(Panel_venc);
    DBGrid1->setDataSource(DS_VENCPROD);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("COD_PROD_CV"), QStringLiteral("CÓDIGO"), QStringLiteral("#00000"), 60},
                         {QStringLiteral("NOME_PROD"), QStringLiteral("NOME DO PRODUTO"), {}, 300},
                         {QStringLiteral("NOME_FOR"), QStringLiteral("FORNECEDOR"), {}, 200},
                         {QStringLiteral("DATACOMPRA_CV"), QStringLiteral("COMPRADO"), {}, 85},
                         {QStringLiteral("QTCOMPRADA_CV"), QStringLiteral("QT"), {}, 50},
                         {QStringLiteral("NF_CV"), QStringLiteral("N. FISCAL"), {}, 80},
                         {QStringLiteral("LOTE_CV"), QStringLiteral("Nº DO LOTE"), {}, 90},
                         {QStringLiteral("N_DIAS"), QStringLiteral("FALTAM *"), {}, 70},
                         {QStringLiteral("VENCPROD_CV"), QStringLiteral("LOTE VENCE"), {}, 85}});
    auto* panelLayout = new QVBoxLayout(Panel_venc);
    panelLayout->addWidget(heading);
    panelLayout->addLayout(row);
    panelLayout->addWidget(text);
    // The stretch of 1 gives the grid the spare height when the window grows, while the heading,
    // the button row and the text keep theirs.
    panelLayout->addWidget(DBGrid1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel_venc);
    resize(1100, 560);

    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { consultar(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { imprimir(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_F1, [] { shell::openHelp(); });
}

// Defaulted here and not in the header, which only forward-declares db::ClientDataSet; the
// unique_ptr needs the complete type to delete it.
TForm_ctrl_venc::~TForm_ctrl_venc() = default;

// Runs the search again from scratch: the dataset is closed, gets the new number of days and is
// reopened, so a changed choice in the combo box takes effect only through this method.
void TForm_ctrl_venc::consultar()
{
    try {
        // Declared inside the try block, so it is already destroyed when the catch block shows an
        // error.
        ui::WaitCursor wait;
        CDS_VENCPROD->close();
        CDS_VENCPROD->setParam(QStringLiteral("DIAS"), ComboBox3->currentText().toInt());
        CDS_VENCPROD->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kColumns[] = {
    {"CÓDIGO", "COD_PROD_CV", 0, 15, "#00000"}, {"NOME DO PRODUTO", "NOME_PROD", 16, 62},
    {"FORNECEDOR", "NOME_FOR", 79, 38},         {"QT", "QTCOMPRADA_CV", 118, 10, "", true},
    {"Nº DO LOTE", "LOTE_CV", 130, 22},         {"FALTAM", "N_DIAS", 153, 14, "", true},
    {"VENCE", "VENCPROD_CV", 169, 21},
};

} // namespace

void TForm_ctrl_venc::imprimir()
{
    // An open dataset is the only condition. A search that found no rows passes this test and
    // still goes on to the report.
    if (!CDS_VENCPROD->isActive()) {
        ui::message(QStringLiteral("Não há dados pesquisados!"), shell::identity::caption, ui::Icon::Information);
        return;
    }
    try {
        auto r = std::make_unique<report::Report>(QStringLiteral("QRP_VENCPROD"));
        r->page().setPaper(report::Paper::A4);
        r->page().setMargins(10, 10, 10, 10);
        r->setDataSource(std::make_shared<report::ClientDataSetSource>(*CDS_VENCPROD));
        // The parts of the header fill its 24 mm: the column headings start at 17, and the line
        // sits at 22 with a height of 2.
        report::Band& header = r->addBand(report::BandType::PageHeader, 24);
        header.addLabel(QStringLiteral("QRL_EMPRESA"), registers::nomeEmpresa(), {0, 0, 130, 6}).setBold(true);
        // The box starts at 140 and is 50 wide, so the right-aligned date ends at 190, the edge of
        // the printable width.
        header
            .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                           QStringLiteral("Emissão: "))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto& title = header.addLabel(QStringLiteral("QRL_TITULO"),
                                      QStringLiteral("CONTROLE DE VALIDADE DE PRODUTOS - vencem em até ")
                                          + ComboBox3->currentText() + QStringLiteral(" dias"),
                                      {0, 8, 190, 6});
        title.setBold(true);
        title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Headings and detail cells are both placed from kColumns, which keeps them in line. The
        // last column ends at 169 + 21 = 190, so widening one column means taking the space from
        // another.
        report::addColumnHeadings(header, kColumns, 17);
        header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 22, 190, 2});
        report::addColumnData(r->addBand(report::BandType::Detail, 5), kColumns);
        // Ownership of the report passes on here; r is empty afterwards and must not be used.
        registers::imprimirRelatorio(std::move(r), QStringLiteral("Controle de Validade de Produtos"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Closes the list before the cleaning, so the rows on screen are not kept over deleted ones, and
// imprimir reports no data until the next search. An error is shown and goes no further, so
// formClose returns normally.
void TForm_ctrl_venc::limparSemEstoque()
{
    try {
        ui::WaitCursor wait;
        CDS_VENCPROD->close();
        expiry::cleanOutOfStock(DM->CONEX);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_ctrl_venc::formClose()
{
    limparSemEstoque();
}
