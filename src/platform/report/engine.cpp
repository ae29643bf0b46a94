/*
 * Lays out a report band by band into pages that finishPage() hands to the PreparedReport. run()
 * opens a page, prints title and headings, lets walkRows() place group bands around the detail
 * rows, and ends with the summary. printBand() measures a band and chooses full-width or column
 * placement, and both end in renderBand(). They share y_, the next free height on the page, and
 * the column fields, which newPage() resets. Page numbers and deferred page counts carry on from
 * one run() to the next, so finish() has to follow the last one.
 */
#include "platform/report/engine.h"

#include "platform/report/data_source.h"

#include <limits>

namespace report {

namespace {

// Every band the report holds, children included.
template <class F>
void forEachBand(Report& report, F&& f)
{
    // A lambda cannot name itself, so it receives itself as self to follow the chain of children.
    auto visit = [&](Band* band, auto& self) -> void {
        if (!band)
            return;
        f(*band);
        self(band->child(), self);
    };
    for (auto type : {BandType::PageHeader, BandType::Title, BandType::ColumnHeader, BandType::Detail,
                      BandType::Summary, BandType::PageFooter})
        visit(report.band(type), visit);
    for (const auto& group : report.groups()) {
        visit(group.get(), visit);
        visit(group->footerIfAny(), visit);
    }
    for (const auto& sub : report.subDetails()) {
        visit(sub.get(), visit);
        visit(sub->headerIfAny(), visit);
        visit(sub->footerIfAny(), visit);
    }
}

} // namespace

Engine::Engine(PreparedReport& out, const PrepareOptions& options) : out_(out), options_(options)
{
    out_.deviceDpi = options.deviceDpi;
}

RenderContext Engine::context(DataSource* source)
{
    RenderContext ctx;
    ctx.source = source;
    ctx.pageNumber = pageNumber_;
    // 0 means there is no current row: no source, or one past its end.
    ctx.recordNumber = source && !source->eof() ? source->recordNumber() : 0;
    ctx.deviceDpi = options_.deviceDpi;
    ctx.now = options_.now;
    ctx.reportTitle = report_->title();
    ctx.out = &page_->items;
    // A page joins out_ only in finishPage(), so the count is the index the open page will get:
    // with 3 pages stored, this one becomes index 3.
    const std::size_t pageIndex = std::size_t(out_.pageCount()); // the page being laid out
    ctx.deferPageCount = [this, pageIndex](std::size_t item) { pageCountItems_.emplace_back(pageIndex, item); };
    return ctx;
}

bool Engine::isColumnBand(const Band& band) const
{
    return report_->page().columns() > 1 && (band.type() == BandType::Detail || band.type() == BandType::SubDetail);
}

// Lowest y a band may reach: a 297 mm page with a 10 mm bottom margin and a 15 mm footer gives
// 272. The footer's room is kept on every page, because it is not yet known which one is the last.
// A roll never runs out of height.
qreal Engine::bottomLimit() const
{
    const PageSetup& setup = report_->page();
    if (setup.isRoll())
        return std::numeric_limits<qreal>::max();
    qreal limit = setup.pageSize().height() - setup.margins().bottom();
    if (Band* footer = report_->band(BandType::PageFooter); footer && footer->isEnabled())
        limit -= footer->height();
    return limit;
}

void Engine::run(Report& report)
{
    report_ = &report;
    pagesOfReport_ = 0;
    page_ = nullptr;
    aggregates_.clear();
    const Band* detail = report.band(BandType::Detail);
    forEachBand(report, [&](Band& band) {
        for (const auto& element : band.elements())
            if (auto* expression = dynamic_cast<ExpressionText*>(element.get());
                expression && expression->expression().hasAggregates()) {
                expression->resetTotals(); // nothing left from a previous run
                // Without a master the expression counts detail rows. If there is no detail band
                // the key is null, the same null that printDetail() passes to accumulate(), so
                // these totals still add up.
                aggregates_[expression->master() ? expression->master() : detail].push_back(expression);
            }
    });

    // Reports can share one output. The first to store a page settles these settings; one that
    // printed nothing is overwritten by the next.
    if (out_.pageCount() == 0) {
        out_.title = report.title();
        out_.format = report.page().format();
        out_.printSettings = report.printSettings();
    }

    DataSource* source = report.dataSource();
    // Taken before isEmpty(), which moves the source to its first row.
    const QVariant bookmark = source ? source->bookmark() : QVariant();
    const bool empty = source && source->isEmpty();
    if (empty && !report.printIfEmpty()) {
        source->gotoBookmark(bookmark);
        return;
    }

    newPage();
    if (Band* title = report.band(BandType::Title))
        printBand(*title, source);
    if (Band* header = report.band(BandType::ColumnHeader))
        printBand(*header, source);

    // Without a source the detail prints once. An empty source allowed to print gets title,
    // headings and summary, but no detail.
    if (!source)
        printDetail(nullptr);
    else if (!empty)
        walkRows(*source);

    if (Band* summary = report.band(BandType::Summary))
        printBand(*summary, source);
    // Needed when no summary printed: open columns would otherwise leave y_ short, and a roll page
    // takes its height from y_.
    closeColumns();
    finishPage(true);
    if (source)
        source->gotoBookmark(bookmark);
}

void Engine::walkRows(DataSource& source)
{
    const auto& groups = report_->groups();
    std::vector<QVariant> keys(groups.size());
    auto keyScope = [&source] {
        ExpressionScope scope;
        scope.field = [&source](const QString& field) { return source.value(field); };
        scope.recordNumber = source.recordNumber();
        return scope;
    };
    std::size_t changed = 0; // first group level whose header is due
    for (source.first(); !source.eof();) {
        // Opening a level reopens every level inside it. With groups by state and city, a new
        // state sets changed to 0 and prints both headers, even if the city value is the same.
        for (std::size_t level = changed; level < groups.size(); ++level) {
            keys[level] = groups[level]->key().evaluate(keyScope());
            printBand(*groups[level], &source);
        }
        printDetail(&source);

        source.next();
        changed = groups.size();
        if (!source.eof()) {
            for (std::size_t level = 0; level < groups.size(); ++level)
                if (groups[level]->key().evaluate(keyScope()) != keys[level]) {
                    changed = level;
                    break;
                }
        } else {
            // After the last row every group ends. Without groups, 0 equals groups.size() and the
            // footer step is skipped.
            changed = 0;
        }
        if (changed < groups.size()) {
            // The footers show the group's last row, so step back to it.
            source.prior();
            printGroupFooters(source, changed);
            // Returns to the first row of the new group, or past the end again, which stops the
            // loop.
            source.next();
        }
    }
}

void Engine::printGroupFooters(DataSource& source, std::size_t fromLevel)
{
    const auto& groups = report_->groups();
    // Innermost first: with 3 levels and fromLevel 1, footer 2 prints before footer 1. At
    // fromLevel 0 the test fails once level is 0, so the wrapped unsigned value is never used as
    // an index.
    for (std::size_t level = groups.size(); level-- > fromLevel;)
        if (Band* footer = groups[level]->footerIfAny())
            printBand(*footer, &source);
}

void Engine::accumulate(const Band* master, DataSource* source)
{
    auto it = aggregates_.find(master);
    if (it == aggregates_.end())
        return;
    ExpressionScope scope;
    if (source) {
        scope.field = [source](const QString& field) { return source->value(field); };
        scope.recordNumber = source->recordNumber();
    }
    for (auto* expression : it->second)
        expression->accumulate(scope);
}

void Engine::printDetail(DataSource* source)
{
    Band* detail = report_->band(BandType::Detail);
    // Counted before printing, so a running total in the detail band includes its own row. A
    // missing or disabled detail band does not stop the count.
    accumulate(detail, source);
    if (detail)
        printBand(*detail, source);
    for (const auto& sub : report_->subDetails())
        printSubDetail(*sub);
}

void Engine::printSubDetail(SubDetailBand& band)
{
    DataSource* source = band.source();
    if (!band.isEnabled() || !source)
        return;
    // Linked before the empty test, which has to judge the rows belonging to the current master
    // row.
    band.linkToMaster();
    const bool empty = source->isEmpty();
    if (empty && !band.printIfEmpty())
        return;
    if (Band* header = band.headerIfAny())
        printBand(*header, source);
    for (source->first(); !source->eof(); source->next()) {
        accumulate(&band, source);
        printBand(band, source);
    }
    if (Band* footer = band.footerIfAny())
        printBand(*footer, source);
}

void Engine::printBand(Band& band, DataSource* source)
{
    // A band dropped here takes its children with it. runBeforePrint() comes before measuring, so
    // what it changes in the band counts in the height.
    if (!band.isEnabled() || !band.runBeforePrint())
        return;
    // pageFresh_ prevents a blank page when nothing has printed yet. It also stays true while
    // newPage() prints the headers, so a header that forces a page cannot start another one.
    if (band.forceNewPage() && !pageFresh_) {
        closeColumns();
        newPage();
    }
    RenderContext ctx = context(source);
    const qreal height = band.heightFor(ctx);
    if (isColumnBand(band))
        placeInColumn(band, source, height);
    else
        placeFullWidth(band, source, height);
    if (Band* child = band.child())
        printBand(*child, source);
}

void Engine::placeFullWidth(Band& band, DataSource* source, qreal height)
{
    closeColumns();
    // On a fresh page a band that is too tall prints anyway, since another page would offer no
    // more room.
    if (!inPageFrame_ && !pageFresh_ && y_ + height > bottomLimit())
        newPage();
    const PageSetup& setup = report_->page();
    const qreal width = band.width() > 0 ? band.width() : setup.contentWidth();
    renderBand(band, source, {setup.margins().left(), y_}, width, height);
    y_ += height;
}

void Engine::placeInColumn(Band& band, DataSource* source, qreal height)
{
    const PageSetup& setup = report_->page();
    const qreal width = band.width() > 0 ? band.width() : setup.columnWidth();
    const qreal pitch = width + setup.columnGap();
    const qreal left = setup.margins().left();
    if (setup.fillOrder() == FillOrder::AcrossThenDown) {
        // Only the first cell of a row may break the page; the others stay on its line. With left
        // margin 10, width 60 and gap 5, the cells start at 10, 75 and 140.
        if (column_ == 0) {
            if (!pageFresh_ && y_ + height > bottomLimit())
                newPage();
            rowTop_ = y_;
            rowHeight_ = 0;
        }
        renderBand(band, source, {left + column_ * pitch, rowTop_}, width, height);
        rowHeight_ = std::max(rowHeight_, height);
        if (++column_ == setup.columns()) {
            column_ = 0;
            y_ = rowTop_ + rowHeight_;
        }
        return;
    }
    // columnsBottom_ below columnTop_ means no column block is open, so one starts at the current
    // height.
    if (column_ == 0 && columnsBottom_ < columnTop_) {
        columnTop_ = y_;
        columnsBottom_ = y_;
    }
    // A band at the very top of a column stays there even if too tall; moving on would only leave
    // that column empty.
    if (y_ + height > bottomLimit() && y_ > columnTop_) {
        if (column_ + 1 < setup.columns()) {
            ++column_;
            y_ = columnTop_;
        } else {
            newPage();
            // newPage() cleared the block, so it is reopened below the headers just printed.
            columnTop_ = columnsBottom_ = y_;
        }
    }
    renderBand(band, source, {left + column_ * pitch, y_}, width, height);
    y_ += height;
    columnsBottom_ = std::max(columnsBottom_, y_);
}

// Ends the column block so that the next band starts below all of it. If two columns filled
// downwards end at 250 and 120, y_ becomes 250. The reset values mark the block as closed, so
// calling this again leaves y_ alone.
void Engine::closeColumns()
{
    if (report_->page().fillOrder() == FillOrder::AcrossThenDown) {
        if (column_ > 0)
            y_ = rowTop_ + rowHeight_;
    } else if (columnsBottom_ >= columnTop_ && columnsBottom_ > 0) {
        y_ = std::max(y_, columnsBottom_);
    }
    column_ = 0;
    columnTop_ = 0;
    columnsBottom_ = -1;
}

void Engine::renderBand(Band& band, DataSource* source, QPointF origin, qreal width, qreal height)
{
    // Built anew, because placement may have opened a page since printBand() measured, changing
    // the page number and index.
    RenderContext ctx = context(source);
    const QRectF bandRect(origin, QSizeF(width, height));
    if (band.background().isValid() && band.background().alpha() > 0)
        page_->items.push_back(RectRun{bandRect, ShapeStyle{0, Qt::black, Qt::SolidLine, band.background()}});
    for (const auto& element : band.elements()) {
        if (!element->isEnabled())
            continue;
        QRectF rect = element->geometry().translated(origin);
        if (element->stretches())
            rect.setHeight(element->contentHeight(ctx));
        element->render(ctx, rect);
    }
    const Frame& frame = band.frame();
    auto line = [&](QPointF a, QPointF b) {
        page_->items.push_back(LineRun{QLineF(a, b), frame.width, frame.color, frame.style});
    };
    if (frame.top)
        line(bandRect.topLeft(), bandRect.topRight());
    if (frame.bottom)
        line(bandRect.bottomLeft(), bandRect.bottomRight());
    if (frame.left)
        line(bandRect.topLeft(), bandRect.bottomLeft());
    if (frame.right)
        line(bandRect.topRight(), bandRect.bottomRight());
    // Disabled elements are told too, so totals that reset after printing restart even when
    // hidden. A band that was skipped never gets here and its totals run on.
    for (const auto& element : band.elements())
        element->afterPrint();
    if (!inPageFrame_)
        pageFresh_ = false;
}

void Engine::newPage()
{
    // The old page's footer has to print before pageNumber_ moves on.
    if (page_)
        finishPage(false);
    const PageSetup& setup = report_->page();
    current_ = PreparedPage{};
    current_.size = setup.pageSize();
    current_.orientation = setup.orientation();
    current_.items.reserve(lastPageItems_);
    page_ = &current_;
    ++pageNumber_;
    ++pagesOfReport_;
    y_ = setup.margins().top();
    column_ = 0;
    columnTop_ = 0;
    columnsBottom_ = -1;
    pageFresh_ = true;

    // While set, header bands neither trigger a page break nor mark the page as used.
    inPageFrame_ = true;
    Band* header = report_->band(BandType::PageHeader);
    if (header && (pagesOfReport_ > 1 || header->printOnFirstPage()))
        printBand(*header, report_->dataSource());
    // On the first page run() prints this band itself, after the title.
    if (Band* columns = report_->band(BandType::ColumnHeader); columns && pagesOfReport_ > 1)
        printBand(*columns, report_->dataSource());
    inPageFrame_ = false;
}

void Engine::finishPage(bool last)
{
    const PageSetup& setup = report_->page();
    Band* footer = report_->band(BandType::PageFooter);
    const bool printFooter = footer && footer->isEnabled() && (!last || footer->printOnLastPage());
    if (setup.isRoll()) {
        const qreal footerHeight = printFooter ? footer->height() : 0;
        // A roll page gets its height only now: content, footer and bottom margin.
        page_->size.setHeight(y_ + footerHeight + setup.margins().bottom());
    }
    if (printFooter) {
        inPageFrame_ = true;
        // Uses the fixed height() that bottomLimit() reserved, not a measured one, so the footer
        // ends exactly at the bottom margin.
        y_ = setup.isRoll() ? y_ : setup.pageSize().height() - setup.margins().bottom() - footer->height();
        const qreal saved = y_;
        DataSource* source = report_->dataSource();
        if (footer->runBeforePrint())
            renderBand(*footer, source, {setup.margins().left(), saved}, setup.contentWidth(), footer->height());
        inPageFrame_ = false;
    }
    // Kept as the capacity newPage() reserves for the next page; it must be read before current_
    // is moved away.
    lastPageItems_ = current_.items.size();
    out_.addPage(std::move(current_));
    page_ = nullptr;
}

void Engine::finish()
{
    // Only now is the total known, so the tokens in the recorded text runs are replaced with it.
    out_.replaceInTexts(pageCountItems_, kPageCountToken, QString::number(pageNumber_));
}

} // namespace report
