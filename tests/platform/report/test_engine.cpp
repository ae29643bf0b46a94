/*
 * Drives the report engine from band definitions to prepared pages. The tests add bands to a
 * Report, mostly over a MemorySource, call prepare() or prepareComposite(), and compare the texts,
 * positions and sizes that come out. Positions are millimetres from the page's top left corner, so
 * expected values include the margins, which are 10 mm where a test sets none. Data sources are
 * handed over by pointer and must outlive the prepare() call that reads them.
 */
#include "report_fixtures.h"

#include "platform/report/page_painter.h"

#include <gtest/gtest.h>

using namespace report;
using qn::test::countOf;

namespace {

// Returns the first run whose whole text matches, so "ITEM 1" does not find "ITEM 10", or nullptr
// if there is none. The pointer leads into the page, so the prepared report has to stay alive
// while it is used.
const TextRun* findText(const PreparedPage& page, const QString& text)
{
    for (const auto& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text)
            return run;
    return nullptr;
}

} // namespace

TEST(ReportPages, BreaksWithHeaderAndFooterOnEveryPageAndRestoresPosition)
{
    MemorySource rows = qn::test::numberedRows(50);
    rows.first();
    rows.next();
    rows.next(); // the caller's position: row 3
    Report r("Lista");
    qn::test::buildList(r, &rows);

    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 3); // 24 + 24 + 2
    for (int p = 1; p <= 3; ++p) {
        const QStringList texts = prepared->page(p).texts();
        EXPECT_EQ(texts.first(), "LISTA DE ITENS") << p;
        // Page 1 must already carry the total of 3, which is known only once the last page has
        // been laid out.
        EXPECT_EQ(texts.last(), QStringLiteral("Pág.:%1 / 3").arg(p));
    }
    EXPECT_EQ(countOf(prepared->page(1).texts(), "ITEM "), 24);
    EXPECT_EQ(countOf(prepared->page(3).texts(), "ITEM "), 2);
    EXPECT_EQ(prepared->page(2).texts()[1], "ITEM 25");
    // The footer sits at the bottom edge: 297 - 10 - 15 + 5.
    EXPECT_DOUBLE_EQ(findText(prepared->page(3), "Pág.:3 / 3")->rect.top(), 277.0);
    // prepare() walks all 50 rows with this same source, so it has to put the cursor back
    // afterwards.
    EXPECT_EQ(rows.recordNumber(), 3);
}

TEST(ReportPages, FirstPageHeaderAndLastPageFooterOptions)
{
    // Thirty rows need two pages, so one page is first but not last and the other last but not
    // first. Each option is thus seen both suppressing its band and letting it print.
    MemorySource rows = qn::test::numberedRows(30);
    Report r;
    qn::test::buildList(r, &rows);
    r.band(BandType::PageHeader)->setPrintOnFirstPage(false);
    r.band(BandType::PageFooter)->setPrintOnLastPage(false);
    // Added after the other bands and still expected at the top of page 1: the band type decides
    // the place, not the order of the addBand calls.
    auto& title = r.addBand(BandType::Title, 8);
    title.addLabel("TIT", "TITULO", {0, 0, 50, 5});

    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 2);
    const QStringList first = prepared->page(1).texts();
    const QStringList last = prepared->page(2).texts();
    EXPECT_EQ(first.first(), "TITULO");
    EXPECT_FALSE(first.contains("LISTA DE ITENS"));
    EXPECT_EQ(first.last(), "Pág.:1 / 2");
    EXPECT_EQ(last.first(), "LISTA DE ITENS");
    EXPECT_FALSE(last.contains("TITULO"));
    EXPECT_EQ(countOf(last, "Pág.:"), 0);
}

TEST(ReportPages, StretchingMemoPushesTheNextBandDown)
{
    Report r;
    auto& detail = r.addBand(BandType::Detail, 10);
    auto& memo = detail.add<Memo>("OBS");
    memo.setGeometry({0, 2, 40, 5});
    memo.setLines({"uma linha", "outra linha", "mais uma", "e a quarta", "quinta"});
    r.addBand(BandType::Summary, 5).addLabel("FIM", "FIM", {0, 0, 20, 5});

    auto prepared = r.prepare();
    // The memo becomes a single run with its lines joined by newlines, so the search needs the
    // full text.
    const TextRun* memoRun = findText(prepared->page(1), "uma linha\noutra linha\nmais uma\ne a quarta\nquinta");
    const TextRun* end = findText(prepared->page(1), "FIM");
    ASSERT_TRUE(memoRun && end);
    EXPECT_GT(memoRun->rect.height(), 15.0); // five lines of 10 pt
    // The band grows down to the memo's bottom edge. Had it kept its 10 mm, FIM would print at 20
    // mm, on top of the memo text that starts at 12 mm.
    EXPECT_NEAR(end->rect.top(), memoRun->rect.bottom(), 0.01);
}

TEST(ReportPages, RollPaperIsOnePageAsLongAsItsContent)
{
    MemorySource rows = qn::test::numberedRows(40);
    Report r;
    r.page().setRoll(80);
    // The order is left, top, right, bottom; only the 3 and the 4 count towards the page length
    // below.
    r.page().setMargins(2, 3, 2, 4);
    r.setDataSource(&rows);
    r.addBand(BandType::PageHeader, 10).addLabel("H", "LOJA", {0, 0, 70, 5});
    r.addBand(BandType::Detail, 5).addDataText("NOME", "NOME", {0, 0, 70, 5});
    r.addBand(BandType::PageFooter, 6).addLabel("F", "OBRIGADO", {0, 0, 70, 5});

    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 1);
    EXPECT_DOUBLE_EQ(prepared->page(1).size.width(), 80.0);
    // Top margin, header, 40 details, footer and bottom margin make 223 mm.
    EXPECT_DOUBLE_EQ(prepared->page(1).size.height(), 3 + 10 + 40 * 5 + 6 + 4);
    // On a roll the footer follows the last detail, here at 213 mm, as there is no fixed bottom
    // edge to hold it.
    EXPECT_DOUBLE_EQ(findText(prepared->page(1), "OBRIGADO")->rect.top(), 3 + 10 + 200);
}

TEST(ReportGroups, SubTotalsPerDayAndPeriodTotal)
{
    const QDate d1(2024, 3, 4), d2(2024, 3, 5);
    MemorySource sales = qn::test::salesRows({{d1, 1, 10.0, 1.0}, {d1, 2, 20.0, 0.0}, {d2, 3, 1000.5, 0.5}});
    Report r;
    r.setDataSource(&sales);
    auto& day = r.addGroup("DATA", 6);
    day.addLabel("DIA", "DIA:", {0, 0, 10, 5});
    day.addDataText("DIA_V", "DATA", {10, 0, 30, 5});
    r.addBand(BandType::Detail, 5).addDataText("PED", "PEDIDO", {0, 0, 20, 5});
    auto& footer = day.footer(6);
    footer.addDataText("ULTIMO", "PEDIDO", {0, 0, 20, 5}); // the group's last row, not the next one
    // SUM takes an expression evaluated row by row: the first day gives (1 + 10) + (0 + 20) = 31.
    for (auto [name, expression] : {std::pair{"SUB", "SUM(DESCONTO + TOTAL)"}, std::pair{"DESC", "SUM(DESCONTO)"},
                                    std::pair{"TOT", "SUM(TOTAL)"}}) {
        auto& e = footer.addExpression(name, expression, {30, 0, 30, 5});
        // In the mask the comma marks thousands and the point decimals, whereas the printed text
        // uses the opposite signs, as in 1.001,00.
        e.setMask("R$ #,##0.00");
        // Starts every day from zero. PERIODO in the summary has no reset and runs over the whole
        // period: 10 + 20 + 1000.5 = 1030.5.
        e.setResetAfterPrint(true);
    }
    auto& summary = r.addBand(BandType::Summary, 6);
    summary.addExpression("PERIODO", "SUM(TOTAL)", {30, 0, 40, 5}).setMask("R$ #,##0.00");
    summary.addExpression("LINHAS", "COUNT", {80, 0, 40, 5});

    const QStringList texts = r.prepare()->page(1).texts();
    const QStringList expected{"DIA:",        "04/03/2024", "1",           "2",           "2", "R$ 31,00",
                               "R$ 1,00",     "R$ 30,00",   "DIA:",        "05/03/2024",  "3", "3",
                               "R$ 1.001,00", "R$ 0,50",    "R$ 1.000,50", "R$ 1.030,50", "3"};
    EXPECT_EQ(texts, expected);
}

// A break in the outer group closes the inner one first and then opens both again, even if the
// inner value has not changed. B is 2 in rows 3 and 4, but A goes from x to y, so "/b1 /x3" is
// followed by "y b2".
TEST(ReportGroups, NestedGroupsOpenAndCloseInOrder)
{
    MemorySource rows({"A", "B"});
    for (auto [a, b] : {std::pair{"x", 1}, {"x", 1}, {"x", 2}, {"y", 2}})
        rows.addRow({QString::fromLatin1(a), b});
    Report r;
    r.setDataSource(&rows);
    auto& outer = r.addGroup("A", 5);
    outer.addDataText("HA", "A", {0, 0, 10, 5});
    auto& inner = r.addGroup("B", 5);
    inner.addExpression("HB", "'b' + B", {0, 0, 10, 5});
    r.addBand(BandType::Detail, 5).addExpression("D", "'d' + RECNO", {0, 0, 10, 5});
    // Each footer keeps its own count and clears it when printed: the inner one gives 2, 1, 1 and
    // the outer one 3, 1. RECNO has no such reset and runs from d1 to d4 across the groups.
    inner.footer(5).addExpression("FB", "'/b' + COUNT", {0, 0, 10, 5}).setResetAfterPrint(true);
    outer.footer(5).addExpression("FA", "'/' + A + COUNT", {0, 0, 10, 5}).setResetAfterPrint(true);

    EXPECT_EQ(r.prepare()->page(1).texts().join(' '), "x b1 d1 d2 /b2 b2 d3 /b1 /x3 y b2 d4 /b1 /y1");
}

TEST(ReportEmpty, PrintIfEmptyAndReportsWithoutData)
{
    MemorySource none({"NOME"});
    Report r;
    r.setDataSource(&none);
    r.addBand(BandType::Title, 5).addLabel("T", "TITULO", {0, 0, 30, 5});
    r.addBand(BandType::Detail, 5).addDataText("N", "NOME", {0, 0, 30, 5});
    auto& group = r.addGroup("NOME", 5);
    group.addLabel("G", "GRUPO", {0, 0, 30, 5});
    r.addBand(BandType::Summary, 5).addExpression("S", "COUNT", {0, 0, 30, 5});
    r.addBand(BandType::PageFooter, 5).addLabel("F", "RODAPE", {0, 0, 30, 5});

    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 1);
    // With no rows neither the group header nor the detail prints, while the title, the summary
    // with a COUNT of 0 and the page footer still do.
    EXPECT_EQ(prepared->page(1).texts(), (QStringList{"TITULO", "0", "RODAPE"}));

    r.setPrintIfEmpty(false);
    // The result is a report with zero pages, not a null pointer, so callers have to check the
    // page count.
    EXPECT_EQ(r.prepare()->pageCount(), 0);

    // Without a data source the detail band prints once (receipt boxes).
    r.setDataSource(nullptr);
    // setPrintIfEmpty(false) is still in force here, so having no data source must not be treated
    // like having an empty one. N is switched off because its field no longer has a source.
    r.band(BandType::Detail)->element("N")->setEnabled(false);
    r.band(BandType::Detail)->addLabel("CAIXA", "RECIBO", {0, 0, 30, 5});
    EXPECT_EQ(countOf(r.prepare()->page(1).texts(), "RECIBO"), 1);
}

TEST(ReportRunTime, DisabledBandAndMovedLabel)
{
    Report r;
    auto& title = r.addBand(BandType::Title, 20);
    title.addLabel("SEGUNDA_VIA", "RECIBO (2ª via)", {0, 0, 50, 5});
    auto& detail = r.addBand(BandType::Detail, 20);
    detail.addLabel("QRL_PAGO_ROT", "VLR. PAGO:", {10, 15, 30, 5});
    detail.addLabel("QRL_TOTALCHEQ", "NO CHEQUE:", {10, 5, 30, 5});

    auto before = r.prepare();
    EXPECT_TRUE(findText(before->page(1), "RECIBO (2ª via)"));
    // The title's 20 mm, the top margin of 10 and the label's own 15 within its band.
    EXPECT_DOUBLE_EQ(findText(before->page(1), "VLR. PAGO:")->rect.top(), 20 + 10 + 15);

    r.band(BandType::Title)->setEnabled(false);
    Label* paid = r.label("QRL_PAGO_ROT");
    // Element geometry is relative to the band, so copying the other label's top of 5 mm puts this
    // one on the same line. The second prepare() has to pick up all of these changes from the same
    // Report object.
    paid->setTop(r.label("QRL_TOTALCHEQ")->geometry().top());
    paid->setLeft(100);
    paid->setCaption("ROTATIVO........:");
    r.label("QRL_TOTALCHEQ")->setEnabled(false);

    auto after = r.prepare();
    EXPECT_EQ(after->page(1).texts(), QStringList{"ROTATIVO........:"});
    const TextRun* moved = findText(after->page(1), "ROTATIVO........:");
    EXPECT_DOUBLE_EQ(moved->rect.top(), 10 + 5); // no title band above any more
    EXPECT_DOUBLE_EQ(moved->rect.left(), 10 + 100);
}

TEST(ReportRunTime, BeforePrintSkipsABandForSomeRows)
{
    MemorySource rows = qn::test::numberedRows(5);
    Report r;
    r.setDataSource(&rows);
    auto& detail = r.addBand(BandType::Detail, 5);
    detail.addDataText("N", "NOME", {0, 0, 30, 5});
    // Returning false drops the band for that row and leaves no gap in the texts. The callback
    // reads the field through the source, so the cursor must already stand on the row about to
    // print.
    detail.setBeforePrint([&rows](Band&) { return rows.value("N").toInt() % 2 == 1; });
    EXPECT_EQ(r.prepare()->page(1).texts(), (QStringList{"ITEM 1", "ITEM 3", "ITEM 5"}));
}

// One fill order with the cells expected for it; columns and rows count from 0.
struct ColumnCase {
    FillOrder order;
    std::vector<std::pair<int, int>> cells; // (column, row) of labels 1..7
};

class LabelColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(LabelColumns, FillSheetInOrder)
{
    // 3 columns of 65 mm with 2 mm between; labels 30 mm high, 3 rows per page.
    MemorySource rows = qn::test::numberedRows(7);
    Report r;
    r.setDataSource(&rows);
    // Between the top and bottom margins 110 - 12 - 8 = 90 mm remain, exactly three labels of 30
    // mm.
    r.page().setCustomSize(210, 110);
    r.page().setMargins(5, 12, 7, 8);
    r.page().setColumns(3, 2, GetParam().order);
    auto& detail = r.addBand(BandType::Detail, 30);
    detail.setWidth(65);
    detail.addDataText("C1", "NOME", {1, 1, 60, 5});

    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 1);
    const auto& cells = GetParam().cells;
    for (int i = 0; i < 7; ++i) {
        const TextRun* run = findText(prepared->page(1), QStringLiteral("ITEM %1").arg(i + 1));
        ASSERT_TRUE(run);
        // The column step is 65 + 2 = 67 mm and the text is inset by 1 mm, so a label in column 1
        // starts at 5 + 67 + 1 = 73 mm.
        EXPECT_DOUBLE_EQ(run->rect.left(), 5 + cells[i].first * 67 + 1) << i + 1;
        EXPECT_DOUBLE_EQ(run->rect.top(), 12 + cells[i].second * 30 + 1) << i + 1;
    }
}

// ITEM 4 shows the difference: it opens the second row when filling across and the second column
// when filling down.
INSTANTIATE_TEST_SUITE_P(
    Orders, LabelColumns,
    testing::Values(ColumnCase{FillOrder::AcrossThenDown, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
                    ColumnCase{FillOrder::DownThenAcross, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}}));

TEST(ReportComposite, PagesFollowAndNumbersRunOn)
{
    // Thirty rows take two pages (24 + 6) and three rows take one, so the second report starts on
    // page 3.
    MemorySource first = qn::test::numberedRows(30), second = qn::test::numberedRows(3);
    Report a, b;
    qn::test::buildList(a, &first);
    qn::test::buildList(b, &second);
    b.page().setOrientation(QPageLayout::Landscape);

    auto prepared = prepareComposite({&a, &b});
    ASSERT_EQ(prepared->pageCount(), 3);
    // Both the number and the total cover the whole composite; prepared alone, this report would
    // say 1 / 1.
    EXPECT_EQ(prepared->page(3).texts().last(), "Pág.:3 / 3");
    // Each page keeps the paper of the report it came from, so turning b to landscape leaves the
    // pages of a upright.
    EXPECT_EQ(prepared->page(3).size, QSizeF(297, 210));
    EXPECT_EQ(prepared->page(1).size, QSizeF(210, 297));
}

TEST(ReportSubDetail, ItemsUnderEachSale)
{
    MemorySource sales({"PEDIDO"}), items({"PEDIDO", "PRODUTO"});
    sales.addRow({1});
    sales.addRow({2});
    items.addRow({1, "CANETA"});
    items.addRow({1, "LAPIS"});
    items.addRow({2, "BORRACHA"});
    Report r;
    r.setDataSource(&sales);
    r.addBand(BandType::Detail, 5).addExpression("P", "'Pedido ' + PEDIDO", {0, 0, 30, 5});
    auto& sub = r.addSubDetail(&items, 5);
    // Has to run after the sales cursor has moved and before the items are walked. The order
    // number is copied into the filter, which therefore does not depend on where the sales cursor
    // goes later.
    sub.setMasterLink([&] {
        const int order = sales.value("PEDIDO").toInt();
        items.setFilter([order](const MemorySource& s, int row) { return s.valueAt(row, "PEDIDO").toInt() == order; });
    });
    sub.addDataText("I", "PRODUTO", {5, 0, 30, 5});
    auto& total = sub.footer(5).addExpression("Q", "COUNT", {5, 0, 30, 5});
    // Makes COUNT follow the item rows under each sale, 2 and then 1, and not the sales
    // themselves.
    total.setMaster(&sub);
    total.setResetAfterPrint(true);

    EXPECT_EQ(r.prepare()->page(1).texts().join('|'), "Pedido 1|CANETA|LAPIS|2|Pedido 2|BORRACHA|1");
}

TEST(ReportCustomDrawn, BarsLandOnWholeDotsOfTheTargetResolution)
{
    const qreal dpi = 300;
    qreal seenDpi = 0;
    QVariant seenValue;
    MemorySource rows({"C3"});
    rows.addRow({"789"});
    Report r;
    r.setDataSource(&rows);
    r.page().setMargins(0, 0, 0, 0);
    auto& detail = r.addBand(BandType::Detail, 20);
    auto& bars =
        detail.add<CustomDrawn>("BAR", "C3", [&](const QVariant& value, QPainter* p, const QRectF& rect, qreal d) {
            seenDpi = d;
            seenValue = value;
            // The callback draws in dots of the target device, not in millimetres, which is what
            // lets bar widths be whole dots.
            p->fillRect(QRectF(rect.left() + 6, 0, 3, 40), Qt::black); // 3 dots wide at dot 6
            p->fillRect(QRectF(rect.left() + 12, 0, 1, 40), Qt::black); // 1 dot wide at dot 12
        });
    bars.setGeometry({10, 5, 40, 10});

    PrepareOptions options;
    options.deviceDpi = dpi;
    auto prepared = r.prepare(options);
    EXPECT_EQ(seenDpi, dpi);
    EXPECT_EQ(seenValue.toString(), "789");
    // What the callback paints is kept as primitives in millimetres, not as pixels: two fillRect
    // calls become two RectRuns.
    const auto& items = prepared->page(1).items;
    ASSERT_EQ(items.size(), 2u);
    const auto& wide = std::get<RectRun>(items[0]);
    // 10 mm at 300 dpi is 118.11 dots; the element snaps to dot 118, so the bar starts at dot 124.
    // Without the rounding its edges would fall between dots.
    EXPECT_NEAR(wide.rect.left(), dotsToMm(std::round(mmToDots(10, dpi)) + 6, dpi), 1e-9);
    EXPECT_NEAR(wide.rect.width(), dotsToMm(3, dpi), 1e-9);

    // Replayed at the same resolution, every bar dot is black and the gaps white.
    const QImage image = renderPage(prepared->page(1), dpi);
    // Samples 1 mm below the element's top; the bars are 40 dots high, about 3.4 mm, so this row
    // crosses both.
    const int y = int(mmToDots(5 + 1, dpi));
    const int x0 = int(std::round(mmToDots(10, dpi)));
    QString row;
    // Covers dots 4 to 14 of the element: black is expected at 6, 7, 8 and at 12.
    for (int x = x0 + 4; x < x0 + 15; ++x)
        row += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
    EXPECT_EQ(row, "..###...#..");
}

TEST(ReportElements, TextAutoSizeAlignmentAndFrames)
{
    Report r;
    auto& detail = r.addBand(BandType::Detail, 10);
    auto& right = detail.addLabel("R", "1.234,50", {100, 0, 40, 5});
    // Auto size shrinks the box to its text, and with right alignment it is the left edge that
    // moves.
    right.setAutoSize(true);
    right.setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& boxed = detail.addLabel("B", "[          ]", {0, 0, 30, 5});
    boxed.setFrame(Frame::all());
    auto prepared = r.prepare();
    const TextRun* run = findText(prepared->page(1), "1.234,50");
    ASSERT_TRUE(run);
    EXPECT_DOUBLE_EQ(run->rect.right(), 10 + 140); // the right edge stays
    EXPECT_LT(run->rect.width(), 40);
    // Only B has a frame, and each of its sides is a LineRun of its own.
    EXPECT_EQ(std::count_if(prepared->page(1).items.begin(), prepared->page(1).items.end(),
                            [](const Primitive& p) { return std::holds_alternative<LineRun>(p); }),
              4);
}
