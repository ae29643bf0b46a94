#pragma once
// A band: a horizontal strip printed at a moment of the report (page header,
// each row, group change, end...), holding elements.

#include "platform/report/elements.h"
#include "platform/report/expression.h"

#include <memory>
#include <vector>

namespace report {

class DataSource;

enum class BandType {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    SubDetailHeader,
    SubDetailFooter,
    GroupFooter,
    Child,
    Summary,
    PageFooter
};

class Band {
public:
    Band(BandType type, qreal heightMm);
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    qreal height() const { return height_; }
    void setHeight(qreal mm) { height_ = mm; }
    // Width of detail bands in page columns (labels); 0 = the column width.
    qreal width() const { return width_; }
    void setWidth(qreal mm) { width_ = mm; }

    // A disabled band prints nothing, nor its child.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Page header: print on the first page too. Page footer: print on the last page too.
    void setPrintOnFirstPage(bool print) { printOnFirstPage_ = print; }
    bool printOnFirstPage() const { return printOnFirstPage_; }
    void setPrintOnLastPage(bool print) { printOnLastPage_ = print; }
    bool printOnLastPage() const { return printOnLastPage_; }
    // Start a new page before this band (not at the top of a fresh page).
    void setForceNewPage(bool force) { forceNewPage_ = force; }
    bool forceNewPage() const { return forceNewPage_; }

    void setFrame(const Frame& frame) { frame_ = frame; }
    const Frame& frame() const { return frame_; }
    void setBackground(const QColor& color) { background_ = color; }
    const QColor& background() const { return background_; }

    // Run before the band prints for a row; returning false skips it this time.
    void setBeforePrint(std::function<bool(Band&)> handler) { beforePrint_ = std::move(handler); }
    bool runBeforePrint();

    // Elements. The band owns them; names are unique within the report.
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *element;
        adopt(std::move(element));
        return result;
    }
    Label& addLabel(const QString& name, const QString& caption, const QRectF& mm);
    DataText& addDataText(const QString& name, const QString& field, const QRectF& mm, DataSource* source = nullptr);
    ExpressionText& addExpression(const QString& name, const QString& expression, const QRectF& mm);
    SystemData& addSystemData(const QString& name, SystemDataKind kind, const QRectF& mm, const QString& prefix = {});
    Shape& addShape(const QString& name, ShapeKind kind, const QRectF& mm);
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* element(const QString& name) const;

    // The child band printed right after this one.
    Band& addChild(qreal heightMm);
    Band* child() const { return child_.get(); }

    // Height for the current row: the design height, grown by stretching elements.
    qreal heightFor(const RenderContext& context) const;

protected:
    void adopt(std::unique_ptr<Element> element);

private:
    BandType type_;
    QString name_;
    qreal height_;
    qreal width_ = 0;
    bool enabled_ = true;
    bool printOnFirstPage_ = true;
    bool printOnLastPage_ = true;
    bool forceNewPage_ = false;
    Frame frame_;
    QColor background_;
    std::function<bool(Band&)> beforePrint_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::unique_ptr<Band> child_;
};

// Group header: prints when the key (a field name or an expression) changes.
// Groups nest in the order they were added to the report (outermost first).
class GroupBand : public Band {
public:
    GroupBand(const QString& keyExpression, qreal heightMm); // throws ExpressionError
    const Expression& key() const { return key_; }
    void setKey(const QString& keyExpression);
    // The footer, printed after the group's last row; created on first use.
    Band& footer(qreal heightMm = 0);
    Band* footerIfAny() const { return footer_.get(); }

private:
    Expression key_;
    std::unique_ptr<Band> footer_;
};

// Rows of a second data source, printed after every row of the detail band
// (master/detail). Before each walk the link callback may re-point the
// source at the master's current row.
class SubDetailBand : public Band {
public:
    SubDetailBand(DataSource* source, qreal heightMm);
    DataSource* source() const { return source_; }
    void setSource(DataSource* source) { source_ = source; }
    void setMasterLink(std::function<void()> link) { link_ = std::move(link); }
    void linkToMaster()
    {
        if (link_)
            link_();
    }
    Band& header(qreal heightMm = 0); // printed before the first sub-row
    Band& footer(qreal heightMm = 0); // printed after the last sub-row
    Band* headerIfAny() const { return header_.get(); }
    Band* footerIfAny() const { return footer_.get(); }
    // Print header/footer even when the master row has no sub-rows.
    void setPrintIfEmpty(bool print) { printIfEmpty_ = print; }
    bool printIfEmpty() const { return printIfEmpty_; }

private:
    DataSource* source_;
    std::function<void()> link_;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
    bool printIfEmpty_ = false;
};

} // namespace report
