/*
 * Builds a printable list from a table widget. tableReport copies the cell texts into a
 * TableSource, then lays out a page header, a detail band and a summary, whose data texts ask the
 * source for fields named after the table's column numbers. Since the rows are copied, the report
 * does not read the table again after it is built.
 */
#include "purchasing/table_report.h"

#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "shell/company_data.h"

#include <QTableWidget>

namespace purchasing {

namespace {

// The rows as the table shows them; fields are named C0, C1, ... by column.
class TableSource : public report::DataSource {
public:
    explicit TableSource(std::vector<QStringList> rows) : rows_(std::move(rows)) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    void prior() override { at_ = std::max(0, at_ - 1); }
    // next() may step past the last row, so the end is tested with >=; an empty list is at its end
    // from the start.
    bool eof() const override { return at_ >= int(rows_.size()); }
    int recordNumber() const override { return at_ + 1; }
    bool hasField(const QString& field) const override { return bareFieldName(field).startsWith(u'C'); }
    QVariant value(const QString& field) const override
    {
        if (eof())
            return {};
        // "C12" gives column 12. A column beyond the row's cells yields an empty text, whereas a
        // read past the last row yields a null value.
        const int column = bareFieldName(field).mid(1).toInt();
        const QStringList& row = rows_[size_t(at_)];
        return column < row.size() ? row[column] : QString();
    }
    QVariant bookmark() const override { return at_; }
    void gotoBookmark(const QVariant& bookmark) override { at_ = bookmark.toInt(); }

private:
    std::vector<QStringList> rows_;
    int at_ = 0;
};

} // namespace

std::unique_ptr<report::Report> tableReport(const QString& name, const QString& title, const QTableWidget& table,
                                            const QStringList& headerLines, const QStringList& footerLines)
{
    std::vector<int> columns;
    int widthPx = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        if (!table.isColumnHidden(c)) {
            columns.push_back(c);
            // The same 40 pixel minimum is applied when the printed widths are worked out; both
            // must agree or the columns no longer fill the page.
            widthPx += std::max(40, table.columnWidth(c));
        }
    std::vector<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        // Hidden columns are copied too, so that the number in a field name stays equal to the
        // table's column index.
        for (int c = 0; c < table.columnCount(); ++c)
            row << (table.item(r, c) ? table.item(r, c)->text() : QString());
        rows.push_back(row);
    }
    auto rel = std::make_unique<report::Report>(name);
    report::Report& r = *rel;
    r.page().setPaper(report::Paper::A4);
    r.page().setOrientation(QPageLayout::Landscape);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<TableSource>(std::move(rows)));
    // The long side of A4, 297, less the two margins of 10.
    const qreal pageWidth = 277;
    // With two header lines this is 36: the lines end at 25 and the column headings start at 30.
    const qreal headerHeight = 20 + 5 * headerLines.size() + 6;

    report::Band& header = r.addBand(report::BandType::PageHeader, headerHeight);
    header.addLabel(QStringLiteral("QRL_EMPRESA"), shell::company().nome_fant_emp, {0, 0, pageWidth, 6}).setBold(true);
    auto& t = header.addLabel(QStringLiteral("QRL_TITULO"), title, {0, 8, pageWidth, 6});
    t.setBold(true);
    t.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < headerLines.size(); ++i)
        header.addLabel(QStringLiteral("QRL_CAB%1").arg(i), headerLines[i], {0, 15.0 + 5 * i, pageWidth, 5});
    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    qreal left = 0;
    for (int c : columns) {
        // Shares the page by pixel width: visible columns of 100 and 300 pixels get 69.25 and
        // 207.75. One unit of each is left blank as a gap.
        const qreal width = pageWidth * std::max(40, table.columnWidth(c)) / std::max(1, widthPx);
        const QTableWidgetItem* head = table.horizontalHeaderItem(c);
        header
            .addLabel(QStringLiteral("QRL_H%1").arg(c), head ? head->text() : QString(),
                      {left, headerHeight - 6, width - 1, 5})
            .setBold(true);
        detail.addDataText(QStringLiteral("QRD_%1").arg(c), QStringLiteral("C%1").arg(c), {left, 0, width - 1, 5});
        left += width;
    }
    report::Band& summary = r.addBand(report::BandType::Summary, 4 + 5 * footerLines.size());
    for (int i = 0; i < footerLines.size(); ++i)
        summary.addLabel(QStringLiteral("QRL_ROD%1").arg(i), footerLines[i], {0, 2.0 + 5 * i, pageWidth, 5})
            .setBold(true);
    return rel;
}

} // namespace purchasing
