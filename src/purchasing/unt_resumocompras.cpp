/*
 * Shows the purchases of a period in an upper grid and the products of the selected purchase in a
 * lower one. formShow sets the default dates and loads the supplier list; the query button turns
 * the filter boxes into a SummaryFilter, fills the upper grid and adds up its total. Selecting a
 * row there runs a second query by the key kept in the row's first cell. Export and printing take
 * the upper grid as their source, so the query has to come first. Exceptions from the queries go
 * to shell::showError and the form stays open.
 */
#include "purchasing/unt_resumocompras.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/report/report.h"
#include "purchasing/entry_text.h"
#include "purchasing/table_export.h"
#include "purchasing/table_report.h"
#include "shell/error_door.h"
#include "shell/print_door.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace purchasing;

namespace {

// Orders amounts and dates by value, the rest by text.
class SortItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Both texts have to be of the same kind, tried as dates first and then as amounts; a mixed
    // pair is compared as text. As text 05/02/24 would come before 10/01/24, but as dates the one
    // in January goes first.
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QString a = text(), b = other.text();
        const QDate da = QDate::fromString(a, QStringLiteral("dd/MM/yy")),
                    db = QDate::fromString(b, QStringLiteral("dd/MM/yy"));
        if (da.isValid() && db.isValid())
            return da < db;
        // Accepts an optional "R$ ", an optional minus, then digits, dots and commas, so
        // zero-padded codes match as well. By value R$ 900,00 comes before R$ 1.200,00, where text
        // order would put the 1 first.
        static const QRegularExpression amount(QStringLiteral("^(R\\$ )?-?[0-9.,]+$"));
        if (amount.match(a).hasMatch() && amount.match(b).hasMatch())
            return base::parseAmount(a) < base::parseAmount(b);
        return QTableWidgetItem::operator<(other);
    }
};

} // namespace

TFORM_RESCOMPRA::TFORM_RESCOMPRA(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - RESUMO DE COMPRAS"));
    DateEdit1 = new QLineEdit(this);
    DateEdit2 = new QLineEdit(this);
    // The mask leaves its slashes in text(), so a box nobody filled in reads "//" and not an empty
    // string.
    for (QLineEdit* e : {DateEdit1, DateEdit2})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    CMB_MES = new QComboBox(this);
    // The blank entry makes the index equal the month number, JANEIRO being 1, and leaves 0 for no
    // month chosen.
    CMB_MES->addItem(QString());
    CMB_MES->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                       QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"),
                       QStringLiteral("JULHO"), QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"),
                       QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")});
    SpinAno = new QSpinBox(this);
    SpinAno->setRange(1900, 2999);
    SpinAno->setValue(QDate::currentDate().year());
    CMB_CONDICAO = new QComboBox(this);
    // BTN_CONSULTARClick tests these by position, 1 as A PRAZO and 2 as A VISTA, so the order of
    // the entries matters.
    CMB_CONDICAO->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Somente a prazo"), QStringLiteral("Somente à vista")});
    CMB_MEIO = new QComboBox(this);
    // From index 1 on the label itself becomes the filter value, so rewording an entry changes
    // what is searched for.
    CMB_MEIO->addItems({QStringLiteral("Todos"), QStringLiteral("Dinheiro"), QStringLiteral("Cheque"),
                        QStringLiteral("Duplicata"), QStringLiteral("Cartão"), QStringLiteral("Promissórias")});
    CMB_FORNEC = new QComboBox(this);
    BTN_CONSULTAR = new QPushButton(QStringLiteral("Consultar"), this);
    BTN_IMPRIMIR = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    LBL_TOTAL = new QLabel(QStringLiteral("R$ 0,00"), this);
    DBGrid1 = new QTableWidget(0, 10, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("CÓD."), QStringLiteral("NOME DO FORNECEDOR/FABRICANTE"), QStringLiteral("DATA"),
         QStringLiteral("CONDIÇÃO"), QStringLiteral("MEIO PAGTO"), QStringLiteral("Nota Fiscal"),
         QStringLiteral("Nº PARC"), QStringLiteral("%"), QStringLiteral("Frete"), QStringLiteral("VLR. TOTAL")});
    // Hidden but still filled, so the cell list in BTN_CONSULTARClick keeps the same positions as
    // the headings.
    DBGrid1->setColumnHidden(6, true);
    DBGrid2 = new QTableWidget(0, 4, this);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO DO PRODUTO"),
                                        QStringLiteral("QUANT"), QStringLiteral("VLR UNIT")});
    for (QTableWidget* g : {DBGrid1, DBGrid2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // a click on a column title orders the list by that column
        g->horizontalHeader()->setSectionsClickable(true);
        // A second click on the same title does not reverse the order. Sorting moves whole rows,
        // so a grid row number need not match the position in rows_.
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g,
                [g](int column) { g->sortItems(column, Qt::AscendingOrder); });
    }

    auto* f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Pesqusiar por Período:"), this), 0, 0);
    f->addWidget(DateEdit1, 1, 0);
    f->addWidget(DateEdit2, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("ou Pesquisar por mês:"), this), 0, 2);
    f->addWidget(CMB_MES, 1, 2);
    f->addWidget(SpinAno, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Condição de Pagamento"), this), 0, 4);
    f->addWidget(CMB_CONDICAO, 1, 4);
    f->addWidget(new QLabel(QStringLiteral("Meio de Pagamento"), this), 0, 5);
    f->addWidget(CMB_MEIO, 1, 5);
    f->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 0, 6);
    f->addWidget(CMB_FORNEC, 1, 6);
    f->addWidget(BTN_CONSULTAR, 1, 7);
    f->addWidget(BTN_IMPRIMIR, 1, 8);
    auto* root = new QVBoxLayout(this);
    root->addLayout(f);
    root->addWidget(new QLabel(QStringLiteral("RESUMO DAS COMPRAS"), this));
    root->addWidget(DBGrid1, 2);
    auto* tot = new QHBoxLayout;
    tot->addWidget(new QLabel(
        QStringLiteral("Click em um dos resumo listado acima e\nobtenha abaixo os produtos comprados."), this));
    tot->addStretch();
    tot->addWidget(new QLabel(QStringLiteral("TOTAL....:"), this));
    tot->addWidget(LBL_TOTAL);
    root->addLayout(tot);
    root->addWidget(new QLabel(QStringLiteral("PRODUTOS"), this));
    root->addWidget(DBGrid2, 1);
    resize(1200, 660);

    connect(BTN_CONSULTAR, &QPushButton::clicked, this, [this] { BTN_CONSULTARClick(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIRClick(); });
    // Reacts to keyboard moves as well as clicks, and comes with row -1 when the grid loses its
    // current cell.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { listarProdutos(row); });
    keys().map(Qt::Key_F2, [this] { close(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, which is why the viewport and not the grid
    // maps it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Exportar para o Excel"), this, [this] { ExportarExcel(); });
        menu.exec(DBGrid1->viewport()->mapToGlobal(at));
    });
}

QString TFORM_RESCOMPRA::ExportarExcel()
{
    try {
        return exportTable(*DBGrid1,
                           QStringLiteral("Resumo de Compras - Período: ") + DateEdit1->text() + QStringLiteral(" e ")
                               + DateEdit2->text());
    } catch (const std::exception& e) {
        shell::showError(e);
        return {};
    }
}

void TFORM_RESCOMPRA::formShow()
{
    DateEdit1->setText(dateText(QDate::currentDate()));
    DateEdit2->setText(dateText(QDate::currentDate()));
    CMB_FORNEC->clear();
    CMB_FORNEC->addItem(QStringLiteral("Todos"));
    try {
        for (const SupplierEntry& s : suppliers(DM->CONEX))
            CMB_FORNEC->addItem(s.name);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    CMB_FORNEC->setCurrentIndex(0);
}

QDate TFORM_RESCOMPRA::MesPequisa() const
{
    return monthStart(CMB_MES->currentIndex(), SpinAno->value());
}

void TFORM_RESCOMPRA::BTN_CONSULTARClick()
{
    SummaryFilter filter;
    // A chosen month wins over the two date boxes, which are then not read for the filter.
    if (CMB_MES->currentIndex() > 0) {
        filter.from = MesPequisa();
        // Gives the last day whatever the month's length: 01/02/2024 plus a month is 01/03/2024,
        // less a day 29/02/2024.
        filter.to = filter.from.addMonths(1).addDays(-1);
    } else {
        filter.from = readDate(DateEdit1->text());
        filter.to = readDate(DateEdit2->text());
    }
    // In the three boxes below, position 0 leaves its filter field as SummaryFilter made it.
    if (CMB_CONDICAO->currentIndex() == 1)
        filter.condition = QStringLiteral("A PRAZO");
    if (CMB_CONDICAO->currentIndex() == 2)
        filter.condition = QStringLiteral("A VISTA");
    if (CMB_MEIO->currentIndex() > 0)
        filter.means = CMB_MEIO->currentText();
    if (CMB_FORNEC->currentIndex() > 0)
        filter.supplier = CMB_FORNEC->currentText();
    try {
        rows_ = purchaseSummary(DM->CONEX, filter);
    } catch (const std::exception& e) {
        shell::showError(e);
        // Leaves before the grids are touched, so a failed query keeps the previous list and total
        // on screen.
        return;
    }
    // Emptying and refilling the grid can change its current cell, and that would run
    // listarProdutos and its query in the middle of the filling. The block has to be lifted after
    // the loop, or selecting a row would no longer list its products.
    DBGrid1->blockSignals(true);
    DBGrid1->setRowCount(0);
    double total = 0;
    for (const SummaryRow& r : rows_) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        // The cells follow the order of the headings. Codes are padded with zeros: supplier 42
        // shows as 00042, invoice 1234 as 001234.
        const QStringList cells = {QStringLiteral("%1").arg(r.supplier, 5, 10, QLatin1Char('0')),
                                   r.supplierName,
                                   r.date.toString(QStringLiteral("dd/MM/yy")),
                                   r.condition,
                                   r.means,
                                   QStringLiteral("%1").arg(r.invoice, 6, 10, QLatin1Char('0')),
                                   QString::number(r.instalments),
                                   base::floatToStr(r.freightPct),
                                   base::reais(r.freightValue),
                                   base::reais(r.total)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(row, c, new SortItem(cells[c]));
        // The key travels with the cell when the grid is sorted, so listarProdutos finds the right
        // purchase from any position.
        DBGrid1->item(row, 0)->setData(Qt::UserRole, r.key);
        total += r.total;
    }
    DBGrid1->blockSignals(false);
    // Done by hand because listarProdutos could not run while signals were blocked; products of
    // the earlier list would otherwise remain.
    DBGrid2->setRowCount(0);
    LBL_TOTAL->setText(base::reais(total));
}

void TFORM_RESCOMPRA::listarProdutos(int row)
{
    DBGrid2->setRowCount(0);
    // The row is -1 when nothing is current. The old products are already gone at this point, so
    // the lower grid stays empty.
    if (row < 0 || row >= DBGrid1->rowCount() || !DBGrid1->item(row, 0))
        return;
    try {
        for (const SummaryProduct& p : purchaseProducts(DM->CONEX, DBGrid1->item(row, 0)->data(Qt::UserRole).toInt())) {
            const int r = DBGrid2->rowCount();
            DBGrid2->insertRow(r);
            const QStringList cells = {QStringLiteral("%1").arg(p.code, 6, 10, QLatin1Char('0')), p.name,
                                       base::floatToStr(p.qt), base::reais(p.finalCost)};
            // SortItem here too, so that a click on the title puts a quantity of 9 before 10.
            for (int c = 0; c < cells.size(); ++c)
                DBGrid2->setItem(r, c, new SortItem(cells[c]));
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TFORM_RESCOMPRA::BTN_IMPRIMIRClick()
{
    try {
        // Built from the grid and the total label rather than from rows_, so a new query has to be
        // run before changed filters show in the listed purchases.
        auto rel =
            tableReport(QStringLiteral("QRP_RESUMO_COMPRAS"), QStringLiteral("RESUMO DE COMPRAS"), *DBGrid1,
                        {QStringLiteral("Período: ") + DateEdit1->text() + QStringLiteral(" e ") + DateEdit2->text()},
                        {QStringLiteral("TOTAL....: ") + LBL_TOTAL->text()});
        // Ownership passes on here, so rel is not to be used after this call.
        shell::imprimirRelatorio(std::move(rel), QStringLiteral("Resumo de Compras"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
