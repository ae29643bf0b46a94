/*
 * Builds the bands of a report layout and works out their printed height. The typed adders create
 * an element through add, which passes ownership to adopt, then place it and return a reference.
 * That reference stays valid as more elements are added, since the list holds pointers. Group and
 * sub-detail bands create their headers and footers when first asked for.
 */
#include "platform/report/band.h"

namespace report {

Band::Band(BandType type, qreal heightMm) : type_(type), height_(heightMm) {}
Band::~Band() = default;

// Without a handler the band prints. A handler receives the band itself and may change it before
// answering.
bool Band::runBeforePrint()
{
    return !beforePrint_ || beforePrint_(*this);
}

void Band::adopt(std::unique_ptr<Element> element)
{
    elements_.push_back(std::move(element));
}

Label& Band::addLabel(const QString& name, const QString& caption, const QRectF& mm)
{
    auto& label = add<Label>(name, caption);
    label.setGeometry(mm);
    return label;
}

DataText& Band::addDataText(const QString& name, const QString& field, const QRectF& mm, DataSource* source)
{
    auto& text = add<DataText>(name, field, source);
    text.setGeometry(mm);
    return text;
}

ExpressionText& Band::addExpression(const QString& name, const QString& expression, const QRectF& mm)
{
    auto& text = add<ExpressionText>(name, expression);
    text.setGeometry(mm);
    return text;
}

SystemData& Band::addSystemData(const QString& name, SystemDataKind kind, const QRectF& mm, const QString& prefix)
{
    auto& data = add<SystemData>(name, kind, prefix);
    data.setGeometry(mm);
    return data;
}

Shape& Band::addShape(const QString& name, ShapeKind kind, const QRectF& mm)
{
    auto& shape = add<Shape>(name, kind);
    shape.setGeometry(mm);
    return shape;
}

// Ignores case and returns the first match in the order added, or null; the band keeps ownership.
Element* Band::element(const QString& name) const
{
    for (const auto& element : elements_)
        if (element->name().compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

// A second call destroys the earlier child, and references to it end there.
Band& Band::addChild(qreal heightMm)
{
    child_ = std::make_unique<Band>(BandType::Child, heightMm);
    return *child_;
}

qreal Band::heightFor(const RenderContext& context) const
{
    qreal height = height_;
    // The design height is the minimum. With a height of 10, a stretching element at top 6 with
    // content 9 gives 15; with content 3 it reaches 9, and 10 stays.
    for (const auto& element : elements_)
        if (element->isEnabled() && element->stretches())
            height = std::max(height, element->geometry().top() + element->contentHeight(context));
    return height;
}

GroupBand::GroupBand(const QString& keyExpression, qreal heightMm)
    : Band(BandType::GroupHeader, heightMm), key_(keyExpression)
{}

void GroupBand::setKey(const QString& keyExpression)
{
    // The new Expression is built before the assignment, so if its construction throws, the old
    // key remains.
    key_ = Expression(keyExpression);
}

Band& GroupBand::footer(qreal heightMm)
{
    // The first call creates the footer even with height 0. Later, footer() only returns it, while
    // footer(5) also sets its height to 5.
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, heightMm);
    else if (heightMm > 0) {
        footer_->setHeight(heightMm);
    }
    return *footer_;
}

// source is kept as a plain pointer and not owned, so it must outlive its use by the band.
SubDetailBand::SubDetailBand(DataSource* source, qreal heightMm) : Band(BandType::SubDetail, heightMm), source_(source)
{}

Band& SubDetailBand::header(qreal heightMm)
{
    // Calling this creates the band, after which headerIfAny is no longer null; use headerIfAny
    // just to look.
    if (!header_)
        header_ = std::make_unique<Band>(BandType::SubDetailHeader, heightMm);
    else if (heightMm > 0)
        header_->setHeight(heightMm);
    return *header_;
}

Band& SubDetailBand::footer(qreal heightMm)
{
    // Same rule as for the header: a height of 0 leaves an existing footer as it is.
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::SubDetailFooter, heightMm);
    else if (heightMm > 0)
        footer_->setHeight(heightMm);
    return *footer_;
}

} // namespace report
