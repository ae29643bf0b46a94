// Plain cells painted by the grid's delegate are Qt's own pixels, and cells
// it cannot place exactly are left to Qt.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/plain_cell_delegate.h"
#include "support/cells_as_qt.h"

namespace {

struct Look {
    const char* name;
    bool wordWrap;
    bool selectRow; // row 1 selected
    bool active; // shown and active
    bool enabled;
    int rowPadding; // rows of odd and even heights centre text apart
};

class PlainCells : public ::testing::TestWithParam<Look> {};

QStandardItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QStandardItem(text);
    item->setData(QVariant::fromValue(alignment), Qt::TextAlignmentRole);
    return item;
}

// Every look a grid cell takes in the program: plain, right-aligned amounts,
// centred, styled colours and bold fonts, empty, null, and a text too long
// for its column.
void fill(QStandardItemModel& model)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont big = QApplication::font();
    big.setPointSize(14);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    model.setColumnCount(5);
    model.appendRow({cell("7891234567895"), cell("ARROZ TIPO 1 5KG"), cell("2,000", right), cell("12,50", right),
                     cell("UN", Qt::AlignCenter)});
    model.appendRow({cell("2"), cell("FEIJÃO CARIOCA"), cell("1,000", right), cell("8,90", right), cell("KG")});
    auto* red = cell("1.234,56", right);
    red->setForeground(QColor(Qt::red));
    red->setBackground(QColor(255, 255, 200));
    auto* heavy = cell("Cancelado");
    heavy->setFont(bold);
    auto* large = cell("Grande", Qt::AlignHCenter | Qt::AlignBottom);
    large->setFont(big);
    auto* null = new QStandardItem;
    model.appendRow({null, heavy, red, cell(""), large});
    QFont code = QApplication::font();
    code.setPointSize(13); // taller than the row
    code.setBold(true);
    for (const char* number : {"00002", "00003", "12345"}) {
        auto* item = cell(number, right);
        item->setFont(code);
        model.appendRow({item, cell("a")});
    }
    model.appendRow({cell("X"), cell("PRODUTOCOMNOMEMUITOCOMPRIDOSEMESPACOS"),
                     cell("NOME MUITO COMPRIDO PARA A COLUNA", right), cell("0,00", right), cell("top", Qt::AlignTop)});
}

TEST_P(PlainCells, PaintAsQtDoes)
{
    const Look look = GetParam();
    QStandardItemModel model;
    fill(model);
    QTableView view;
    view.setItemDelegate(new ui::PlainCellDelegate(&view));
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + look.rowPadding);
    view.setWordWrap(look.wordWrap);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setColumnWidth(1, 120);
    view.setColumnWidth(2, 90);
    view.setEnabled(look.enabled);
    view.resize(560, 160);
    if (look.selectRow)
        view.selectRow(1);
    if (look.active) {
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }
    const auto painted = qn::test::paintCellsAgainstQt(view);
    EXPECT_EQ(painted.differingPixels, 0);
    EXPECT_GE(painted.plainCells, 15);
    if (painted.differingPixels != 0) {
        painted.ours.save(QStringLiteral("/tmp/plain-cells-%1-ours.png").arg(look.name));
        painted.qts.save(QStringLiteral("/tmp/plain-cells-%1-qt.png").arg(look.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, PlainCells,
                         ::testing::Values(Look{"wrapped", true, false, false, true, 6},
                                           Look{"elided", false, false, false, true, 7},
                                           Look{"selected", true, true, true, true, 6},
                                           Look{"selectedInactive", false, true, false, true, 5},
                                           Look{"disabled", false, true, false, false, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check box, an icon, a focused cell and a cell under an editor go to Qt;
// the view stays the same to the pixel.
TEST(PlainCellsLeftToQt, CheckBoxesIconsFocusAndEditors)
{
    QStandardItemModel model(2, 3);
    auto* checked = new QStandardItem("S");
    checked->setCheckable(true);
    checked->setCheckState(Qt::Checked);
    model.setItem(0, 0, checked);
    auto* icon = new QStandardItem("com ícone");
    QPixmap picture(12, 12);
    picture.fill(Qt::blue);
    icon->setIcon(QIcon(picture));
    model.setItem(0, 1, icon);
    model.setItem(0, 2, new QStandardItem("linha 1\nlinha 2"));
    model.setItem(1, 0, new QStandardItem("foco"));
    model.setItem(1, 1, new QStandardItem("editando"));
    model.setItem(1, 2, new QStandardItem(" espaço "));
    QTableView view;
    auto* delegate = new ui::PlainCellDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(400, 120);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    view.setCurrentIndex(model.index(1, 0));
    ASSERT_TRUE(view.hasFocus());
    const auto focused = qn::test::paintCellsAgainstQt(view);
    EXPECT_EQ(focused.differingPixels, 0);
    EXPECT_EQ(focused.plainCells, 1); // the cell about to be edited

    view.setCurrentIndex(model.index(1, 1));
    view.edit(model.index(1, 1));
    ASSERT_TRUE(view.indexWidget(model.index(1, 1)) || view.viewport()->findChild<QLineEdit*>());
    const auto editing = qn::test::paintCellsAgainstQt(view);
    EXPECT_EQ(editing.differingPixels, 0);
    EXPECT_EQ(editing.plainCells, 1); // the cell that had the focus
}

// A style sheet with rules for items, set on the grid's window or on the
// program after the grid was painted, hands its cells to Qt from then on;
// taken away, the cells are plain again.
TEST(PlainCellsLeftToQt, ItemRulesSetAfterThePaint)
{
    QStandardItemModel model;
    fill(model);
    QWidget window;
    auto* view = new QTableView(&window);
    view->setItemDelegate(new ui::PlainCellDelegate(view));
    view->setModel(&model);
    view->resize(560, 160);
    window.resize(560, 160);
    const auto plain = [&] {
        const auto painted = qn::test::paintCellsAgainstQt(*view);
        EXPECT_EQ(painted.differingPixels, 0);
        return painted.plainCells;
    };
    EXPECT_GE(plain(), 15);
    window.setStyleSheet(QStringLiteral("QTableView::item { color: red; }"));
    EXPECT_EQ(plain(), 0);
    window.setStyleSheet(QStringLiteral("QWidget { color: black; }"));
    EXPECT_GE(plain(), 15);
    qApp->setStyleSheet(QStringLiteral("QTableView::item { padding-left: 4px; }"));
    EXPECT_EQ(plain(), 0);
    qApp->setStyleSheet(QString());
    EXPECT_GE(plain(), 15);
}

} // namespace
