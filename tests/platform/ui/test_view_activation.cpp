// A grid over a window that loses and regains the activation (a dialog opened
// and closed over it) repaints only when it then looks different, and its
// titles do not repaint for a moved selection they do not show.

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "support/event_counter.h"
#include "support/test_database.h"

namespace {

// Shows a two-column grid on a small temporary table beside a second window, moves the activation
// between them and counts the paint events of the rows and of the titles. The database is built
// once for the suite, while the dataset, source, grid and second window are new for each test. A
// test calls open first, sets the palette or selection, settles, and only then measures, so paints
// from the setup are not counted. Pictures taken with rendered() back the counts by showing
// whether the look really changed.
class ViewActivation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("ui-view-activation"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE LINHAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));
                INSERT INTO LINHAS VALUES (1, 'Primeira');
                INSERT INTO LINHAS VALUES (2, 'Segunda');
                INSERT INTO LINHAS VALUES (3, 'Terceira');
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    // Loads the first rows by ID, up to the number asked for, and ends with the grid as the active
    // window and its pending events handled.
    void open(int rows)
    {
        rows_.setConnection(&db_->connection());
        rows_.setCommandText(QStringLiteral("SELECT FIRST %1 * FROM LINHAS ORDER BY ID").arg(rows));
        rows_.open();
        source_.setDataSet(&rows_);
        grid_.setRowSelect(true);
        // The operator types elsewhere (the code field): the grid never has the focus.
        grid_.setFocusPolicy(Qt::NoFocus);
        grid_.setColumns({{.field = "ID"}, {.field = "NOME"}});
        grid_.setDataSource(&source_);
        grid_.resize(300, 150);
        grid_.show();
        other_.resize(100, 100);
        other_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other_));
        activate(grid_);
    }

    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
    }
    // Handling one event can post another, such as a layout that asks for an update, so three
    // rounds are run; a paint left over from one step would otherwise fall into the next count.
    static void settle()
    {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    // The header draws its sections on its viewport, so paints are watched and pictures taken
    // there.
    QWidget* titles() { return grid_.horizontalHeader()->viewport(); }

    static std::unique_ptr<qn::test::TempDatabase> db_;
    db::ClientDataSet rows_;
    ui::DataSource source_;
    ui::DBGrid grid_;
    QWidget other_;
};

std::unique_ptr<qn::test::TempDatabase> ViewActivation::db_;

// Draws the widget into a fresh image. The magenta ground gives areas the widget leaves unpainted
// a fixed colour, so two pictures can be compared pixel by pixel.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

TEST_F(ViewActivation, RepaintsOnlyWhenTheInactiveColoursDiffer)
{
    open(3);
    grid_.selectRow(1);
    struct Case {
        const char* name;
        bool inactiveDiffers;
    };
    for (const Case& c : {Case{"same colours", false}, Case{"inactive selection red", true}}) {
        SCOPED_TRACE(c.name);
        QPalette palette = QApplication::palette();
        if (c.inactiveDiffers)
            palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::red);
        grid_.setPalette(palette);
        settle();
        const QImage activeRows = rendered(grid_.viewport());
        const QImage activeTitles = rendered(titles());

        qn::test::EventCounter rowPaints(QEvent::Paint);
        qn::test::EventCounter titlePaints(QEvent::Paint);
        grid_.viewport()->installEventFilter(&rowPaints);
        titles()->installEventFilter(&titlePaints);
        activate(other_);
        activate(grid_);
        // The counters come off before the next pictures, because render() delivers a paint event
        // of its own to the widget and would be counted.
        grid_.viewport()->removeEventFilter(&rowPaints);
        titles()->removeEventFilter(&titlePaints);
        // The premise: with the same colours an inactive grid looks the same.
        activate(other_);
        if (!c.inactiveDiffers)
            EXPECT_TRUE(rendered(grid_.viewport()) == activeRows);
        // This holds in both cases: the palette change touches only the inactive selection colour,
        // which the titles do not show.
        EXPECT_TRUE(rendered(titles()) == activeTitles);
        activate(grid_);

        if (c.inactiveDiffers) {
            // One paint for losing the activation and one for regaining it; the window system may
            // add more, so this is a lower bound.
            EXPECT_GE(rowPaints.count, 2);
        } else {
            EXPECT_EQ(rowPaints.count, 0);
            EXPECT_EQ(titlePaints.count, 0);
        }
    }
}

// One row: selecting it selects every column whole, which a header that
// highlighted sections would show.
TEST_F(ViewActivation, TitlesIgnoreTheSelectionUnlessTheyHighlightIt)
{
    open(1);
    grid_.clearSelection();
    settle();
    const QImage unselected = rendered(titles());

    qn::test::EventCounter paints(QEvent::Paint);
    titles()->installEventFilter(&paints);
    grid_.selectRow(0);
    settle();
    EXPECT_EQ(paints.count, 0);
    titles()->removeEventFilter(&paints);
    EXPECT_TRUE(rendered(titles()) == unselected);
    titles()->installEventFilter(&paints);

    grid_.clearSelection();
    grid_.horizontalHeader()->setHighlightSections(true);
    settle();
    // The counter also ran while the selection was cleared and the highlighting switched on, so
    // those paints are dropped before the step that is measured.
    paints.count = 0;
    grid_.selectRow(0);
    settle();
    titles()->removeEventFilter(&paints);
    // The same selection now has to paint, which shows that the 0 above did not come from a
    // counter that sees nothing.
    EXPECT_GE(paints.count, 1);
}

} // namespace
