#pragma once
// Lays a report's bands out into pages (used by Report::prepare and
// prepareComposite).

#include "platform/report/report.h"

#include <map>

namespace report {

class Engine {
public:
    Engine(PreparedReport& out, const PrepareOptions& options);
    void run(Report& report); // appends the report's pages
    void finish(); // fills in the page count

private:
    void walkRows(DataSource& source);
    void printDetail(DataSource* source);
    void printSubDetail(SubDetailBand& band);
    void printGroupFooters(DataSource& source, std::size_t fromLevel);
    void accumulate(const Band* master, DataSource* source);

    void printBand(Band& band, DataSource* source);
    void placeFullWidth(Band& band, DataSource* source, qreal height);
    void placeInColumn(Band& band, DataSource* source, qreal height);
    void renderBand(Band& band, DataSource* source, QPointF origin, qreal width, qreal height);
    void closeColumns();

    void newPage();
    void finishPage(bool last);
    RenderContext context(DataSource* source);
    bool isColumnBand(const Band& band) const;
    qreal bottomLimit() const;

    PreparedReport& out_;
    PrepareOptions options_;
    Report* report_ = nullptr;
    std::map<const Band*, std::vector<ExpressionText*>> aggregates_;
    std::vector<std::pair<std::size_t, std::size_t>> pageCountItems_;

    PreparedPage current_; // handed to the report when finished
    std::size_t lastPageItems_ = 0; // room made for the next page at once
    PreparedPage* page_ = nullptr;
    int pageNumber_ = 0; // across a composite
    int pagesOfReport_ = 0;
    qreal y_ = 0;
    bool pageFresh_ = true;
    bool inPageFrame_ = false; // printing the page header/footer
    int column_ = 0;
    qreal rowTop_ = 0, rowHeight_ = 0; // across-then-down
    qreal columnTop_ = 0, columnsBottom_ = 0; // down-then-across
};

} // namespace report
