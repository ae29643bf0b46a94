// The grid's lines against a plain table view painting the same rows with
// the same look: every pixel the same, painted whole or in part, scrolled or
// not, left to right and right to left.

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/plain_cell_delegate.h"
#include "support/event_counter.h"
#include "support/test_database.h"

namespace {

class GridLines : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("ui-grid-lines"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE LINHAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), VALOR NUMERIC(9,2));
                SET TERM ^ ;
                EXECUTE BLOCK AS DECLARE I INTEGER = 1;
                BEGIN WHILE (I <= 40) DO BEGIN
                  INSERT INTO LINHAS VALUES (:I, 'Linha ' || :I, :I * 1.5); I = I + 1; END END^
                SET TERM ; ^
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    void open(int rows)
    {
        rows_ = std::make_unique<db::ClientDataSet>();
        rows_->setConnection(&db_->connection());
        rows_->setCommandText(QStringLiteral("SELECT FIRST %1 * FROM LINHAS ORDER BY ID").arg(rows));
        rows_->open();
        source_.setDataSet(rows_.get());
    }

    static std::unique_ptr<qn::test::TempDatabase> db_;
    std::unique_ptr<db::ClientDataSet> rows_;
    ui::DataSource source_;
};

std::unique_ptr<qn::test::TempDatabase> GridLines::db_;

// The grid and a plain table view over the same rows, with the same look,
// side by side in one window: both active alike, neither focused.
struct SideBySide {
    QWidget window;
    ui::DBGrid grid{&window};
    QTableView plain{&window};

    SideBySide(ui::DataSource& source, int width, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        window.setLayoutDirection(direction);
        grid.setRowSelect(true);
        grid.setColumns({{.field = "ID"}, {.field = "NOME"}, {.field = "VALOR"}, {.field = "ID", .title = "N"}});
        grid.setDataSource(&source);
        grid.setGeometry(0, 0, width, 200);
        plain.setModel(grid.dataModel());
        plain.setItemDelegate(new ui::PlainCellDelegate(&plain));
        plain.setSelectionBehavior(QAbstractItemView::SelectRows);
        plain.horizontalHeader()->setHighlightSections(false);
        plain.verticalHeader()->hide();
        plain.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        plain.setGeometry(0, 210, width, 200);
        for (QTableView* view : views()) {
            view->setFocusPolicy(Qt::NoFocus);
            const int widths[] = {45, 130, 70, 25};
            for (int column = 0; column < 4; ++column)
                view->setColumnWidth(column, widths[column]);
        }
        window.resize(width, 410);
        window.show();
    }
    std::array<QTableView*, 2> views() { return {&grid, &plain}; }
};

// The viewport painted over a background of its own colour, only where the
// region asks, as an update of that region would paint it.
QImage painted(QTableView& view, const QRegion& region, qreal pixelRatio = 1)
{
    QImage image(view.viewport()->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::magenta);
    view.viewport()->render(&image, QPoint(), region);
    return image;
}

QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return QString();
}

void expectSamePixels(SideBySide& views, const QRegion& region, const char* what)
{
    const QImage ours = painted(views.grid, region);
    const QImage qts = painted(views.plain, region);
    EXPECT_TRUE(ours == qts) << what << ": " << firstDifference(ours, qts).toStdString();
}

TEST_F(GridLines, ArePaintedAsAPlainTableViewPaintsThem)
{
    struct Case {
        const char* name;
        int rows;
        int width;
        int tallRow = -1;
        int hiddenRow = -1;
        int hiddenColumn = -1;
        int scrolledRows = 0;
        int scrolledColumns = 0;
    };
    const Case cases[] = {
        {"few rows, the columns short of the edge", 3, 400},
        {"a column cut at the edge and a tall row", 40, 220, 2},
        {"a hidden column and a hidden row, scrolled down", 40, 300, -1, 12, 1, 10},
        {"scrolled right and down", 40, 160, 14, -1, -1, 8, 1},
    };
    for (const Case& c : cases) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(std::string(c.name) + (direction == Qt::RightToLeft ? ", right to left" : ""));
            open(c.rows);
            SideBySide views(source_, c.width, direction);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&views.window));
            QApplication::processEvents(); // the grid follows the dataset's row first
            for (QTableView* view : views.views()) {
                if (c.tallRow >= 0)
                    view->setRowHeight(c.tallRow, 3 * view->verticalHeader()->defaultSectionSize());
                if (c.hiddenRow >= 0)
                    view->setRowHidden(c.hiddenRow, true);
                if (c.hiddenColumn >= 0)
                    view->setColumnHidden(c.hiddenColumn, true);
                view->selectRow(std::min(c.scrolledRows + 1, c.rows - 1));
                QApplication::processEvents();
                view->verticalScrollBar()->setValue(c.scrolledRows);
                view->horizontalScrollBar()->setValue(c.scrolledColumns);
            }
            QApplication::processEvents();
            ui::DBGrid& grid = views.grid;
            ASSERT_EQ(grid.viewport()->size(), views.plain.viewport()->size());
            for (QTableView* view : views.views()) {
                ASSERT_EQ(view->verticalScrollBar()->value(), c.scrolledRows);
                ASSERT_EQ(view->horizontalScrollBar()->value(), c.scrolledColumns);
            }

            const QRect view = grid.viewport()->rect();
            const int row = grid.rowAt(view.height() / 3);
            expectSamePixels(views, QRegion(view), "whole");
            expectSamePixels(views, QRect(0, grid.rowViewportPosition(row), view.width(), grid.rowHeight(row)),
                             "one row");
            // Rectangles that cut through cells and lines, two of them side by side.
            QRegion pieces(3, 5, 30, 41);
            pieces += QRect(60, 12, 50, 19);
            pieces += QRect(20, 70, view.width() - 30, 9);
            pieces += QRect(0, 120, view.width(), view.height() - 120);
            expectSamePixels(views, pieces, "pieces");
            // Scaled, the lines are Qt's own.
            EXPECT_TRUE(painted(grid, view, 2) == painted(views.plain, view, 2));
            // Focused, in each view in turn: the current cell framed.
            views.window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&views.window));
            std::array<QImage, 2> focused;
            for (size_t i = 0; i < 2; ++i) {
                QTableView* v = views.views()[i];
                v->setFocusPolicy(Qt::StrongFocus);
                v->setFocus();
                ASSERT_TRUE(v->hasFocus());
                focused[i] = painted(*v, view);
            }
            EXPECT_TRUE(focused[0] == focused[1]) << firstDifference(focused[0], focused[1]).toStdString();
        }
    }
}

// The lines are drawn by the grid only while painting: the grid still
// answers what it was set to, its other looks are Qt's, and a paint asks
// for no other paint.
TEST_F(GridLines, KeepTheGridsSettingsAndAskForNoRepaint)
{
    open(10);
    SideBySide views(source_, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&views.window));
    QApplication::processEvents();
    ui::DBGrid& grid = views.grid;

    qn::test::EventCounter paints(QEvent::Paint);
    grid.viewport()->installEventFilter(&paints);
    grid.viewport()->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 5000));
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    EXPECT_EQ(paints.count, 1);
    EXPECT_TRUE(grid.showGrid());
    EXPECT_EQ(grid.gridStyle(), Qt::SolidLine);
    grid.viewport()->removeEventFilter(&paints);

    const QRegion whole(grid.viewport()->rect());
    views.plain.selectRow(grid.currentIndex().row());
    for (const Qt::PenStyle style : {Qt::DashLine, Qt::SolidLine}) {
        for (QTableView* view : views.views())
            view->setGridStyle(style);
        expectSamePixels(views, whole, style == Qt::DashLine ? "dashed" : "solid");
        EXPECT_EQ(grid.gridStyle(), style);
    }
    for (QTableView* view : views.views())
        view->setShowGrid(false);
    expectSamePixels(views, whole, "no grid");
    EXPECT_FALSE(grid.showGrid());
}

} // namespace
