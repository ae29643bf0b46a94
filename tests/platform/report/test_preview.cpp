/*
 * Feeds prepared reports to a PreviewWidget and checks navigation, zoom modes and the signals they
 * send. Before setReport the current page is 0; afterwards pages count from 1.
 */
#include "report_fixtures.h"

#include "platform/report/preview_widget.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace report;

TEST(PreviewWidget, NavigatesPagesAndRefusesOutsideThem)
{
    MemorySource rows = qn::test::numberedRows(60);
    Report r;
    qn::test::buildList(r, &rows);
    PreviewWidget preview;
    preview.resize(800, 600);
    QSignalSpy pages(&preview, &PreviewWidget::pageChanged);

    EXPECT_EQ(preview.currentPage(), 0);
    preview.setReport(r.prepare());
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    // The return value tells whether the page changed, so both ends refuse to go further.
    EXPECT_FALSE(preview.priorPage());
    EXPECT_TRUE(preview.lastPage());
    EXPECT_FALSE(preview.nextPage());
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_TRUE(preview.setCurrentPage(2));
    // setReport, lastPage and setCurrentPage each change the page; the refused moves need not
    // signal. The arguments are the page and the page count.
    ASSERT_GE(pages.count(), 3);
    EXPECT_EQ(pages.last().at(0).toInt(), 2);
    EXPECT_EQ(pages.last().at(1).toInt(), 3);
}

TEST(PreviewWidget, ZoomModesFollowTheView)
{
    Report r;
    r.addBand(BandType::Detail, 10).addLabel("L", "x", {0, 0, 10, 5});
    PreviewWidget preview;
    preview.resize(900, 500);
    preview.show();
    preview.setReport(r.prepare());
    // Created after setReport, so the three signals counted below belong to setZoom, zoomToWidth
    // and zoomToFit.
    QSignalSpy zooms(&preview, &PreviewWidget::zoomChanged);

    preview.setZoom(155);
    EXPECT_EQ(preview.zoom(), 155);
    preview.zoomToWidth();
    const int width = preview.zoom();
    preview.zoomToFit();
    const int page = preview.zoom();
    EXPECT_LT(page, width); // a portrait page in a wide view
    EXPECT_LE(preview.pageRectOnScreen().height(), preview.viewport()->height());
    EXPECT_EQ(zooms.count(), 3);

    preview.resize(1200, 500); // fit modes follow a resize
    EXPECT_EQ(preview.zoomMode(), PreviewWidget::ZoomMode::FitPage);
    // The page fit is limited by the height, 500 before and after, while the width fit gains from
    // 900 growing to 1200.
    EXPECT_EQ(preview.zoom(), page); // height bound: unchanged
    preview.zoomToWidth();
    EXPECT_GT(preview.zoom(), width);
}
