/*
 * Searches stored purchases and lists them with their total. The search combo decides whether the
 * text box or the date box with its button is on screen; each search resets the total label,
 * queries through DM->CONEX and passes the result to show, which fills rows_ and the grid
 * together. A grid row is therefore an index into rows_, and that is how a double click or Enter
 * finds the key it gives to onPick.
 */
#include "purchasing/unt_consultacompra.h"

#include "data/unt_mod.h"
#include "platform/base/money.h"
#include "purchasing/entry_text.h"
#include "shell/error_door.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace purchasing;

TForm_consultacompras::TForm_consultacompras(QWidget* parent) : ui::Form(parent)
{
    setCaption(QStringLiteral("QUIRANOVA - CONSULTA PEDIDO DE COMPRAS"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems(
        {QStringLiteral("Nome do Fornecedor"), QStringLiteral("Nº da Nota Fiscal"), QStringLiteral("Data da Compra")});
    Edit1 = new QLineEdit(this);
    DateEdit1 = new QLineEdit(this);
    // With a mask set, text() still returns the two slashes when nothing was typed, so an isEmpty
    // test does not detect a blank date.
    DateEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    BTN_DATA = new QPushButton(QStringLiteral("Consultar data"), this);
    BTN_TODOS = new QPushButton(QStringLiteral("Mostrar Todos"), this);
    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("COD.VENDA"), QStringLiteral("NOTA FISCAL"),
                                        QStringLiteral("D A T A"), QStringLiteral("CODIGO"),
                                        QStringLiteral("FORNECEDOR"), QStringLiteral("T O T A L")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 4 is the supplier name, which takes the spare width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    LBL_TOTAL = new QLabel(QStringLiteral("R$ 0,00"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("PESQUIAR POR:"), this));
    top->addWidget(ComboBox1);
    top->addWidget(Edit1, 1);
    top->addWidget(DateEdit1);
    top->addWidget(BTN_DATA);
    top->addWidget(BTN_TODOS);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total de Compras:"), this));
    bottom->addWidget(LBL_TOTAL);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBGrid1, 1);
    root->addLayout(bottom);
    resize(900, 520);
    DateEdit1->hide();
    BTN_DATA->hide();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(BTN_TODOS, &QPushButton::clicked, this, [this] { BTN_TODOSClick(); });
    connect(BTN_DATA, &QPushButton::clicked, this, [this] { BTN_DATAClick(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().onEnter(DBGrid1, [this] { DBGrid1DblClick(); });
    keys().map(
        Qt::Key_Down, [this] { DBGrid1->setFocus(); }, [this] { return Edit1->hasFocus(); });
}

void TForm_consultacompras::formShow()
{
    Edit1->setFocus();
}

void TForm_consultacompras::ComboBox1Change()
{
    // Index 2 is "Data da Compra". The order of the combo entries matters here, in Edit1Change and
    // in BTN_DATAClick.
    const bool byDate = ComboBox1->currentIndex() == 2;
    Edit1->setVisible(!byDate);
    DateEdit1->setVisible(byDate);
    BTN_DATA->setVisible(byDate);
}

// Copies the result into rows_ and draws one grid row per entry in the same order. Sorting the
// grid without rows_ would make DBGrid1DblClick pick the wrong key.
void TForm_consultacompras::show(const std::vector<FoundPurchase>& rows)
{
    rows_ = rows;
    DBGrid1->setRowCount(0);
    for (const FoundPurchase& r : rows_) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        const QStringList cells = {QString::number(r.key), QString::number(r.invoice),
                                   dateText(r.date),       QString::number(r.supplier),
                                   r.supplierName,         base::money(r.total)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    const double total = sumOf(rows_);
    // A total of zero leaves the label alone, so callers set it to "R$ 0,00" before calling;
    // otherwise an empty result would keep showing the previous sum.
    if (total > 0)
        LBL_TOTAL->setText(base::reais(total));
}

// Runs a query on each change of the text, typed or set by code. Index 1 searches by invoice, any
// other index by supplier name.
void TForm_consultacompras::Edit1Change()
{
    LBL_TOTAL->setText(QStringLiteral("R$ 0,00"));
    try {
        show(searchPurchases(DM->CONEX,
                             ComboBox1->currentIndex() == 1 ? SearchField::Invoice : SearchField::SupplierName,
                             Edit1->text()));
    } catch (const std::exception& e) {
        shell::showSearchError(e);
    }
}

void TForm_consultacompras::BTN_TODOSClick()
{
    LBL_TOTAL->setText(QStringLiteral("R$ 0,00"));
    try {
        show(allPurchases(DM->CONEX));
        // Selects the last row, so a long list opens at its end. The empty check keeps the index
        // from becoming -1.
        if (!rows_.empty())
            DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_consultacompras::BTN_DATAClick()
{
    if (ComboBox1->currentIndex() != 2)
        return;
    LBL_TOTAL->setText(QStringLiteral("R$ 0,00"));
    try {
        show(purchasesOn(DM->CONEX, readDate(DateEdit1->text())));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Hands over the key before closing. With no current row currentRow() is -1 and the window stays
// open; with onPick unset it simply closes.
void TForm_consultacompras::DBGrid1DblClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(rows_.size()))
        return;
    if (onPick)
        onPick(rows_[size_t(row)].key);
    close();
}
