/*
 * Holds the structure of a report and starts its layout. Plain bands, groups and sub-details live
 * in separate lists of owned pointers, so references returned by the add methods stay valid while
 * the lists grow. Preparing a single report is the composite case with one entry.
 */
#include "platform/report/report.h"

#include "platform/report/engine.h"

#include <stdexcept>

namespace report {

Report::Report(QString title) : title_(std::move(title)) {}
Report::~Report() = default;

Band& Report::addBand(BandType type, qreal heightMm)
{
    // These types are kept in other lists or hang from another band; stored in bands_ they would
    // escape that structure.
    switch (type) {
    case BandType::GroupHeader:
    case BandType::GroupFooter:
    case BandType::SubDetail:
    case BandType::SubDetailHeader:
    case BandType::SubDetailFooter:
    case BandType::Child:
        throw std::invalid_argument("use addGroup, addSubDetail or addChild for this band");
    default:
        break;
    }
    // A second call for the same type changes only the height: the band and the elements already
    // on it stay.
    if (Band* existing = band(type)) {
        existing->setHeight(heightMm);
        return *existing;
    }
    bands_.push_back(std::make_unique<Band>(type, heightMm));
    return *bands_.back();
}

Band* Report::band(BandType type) const
{
    for (const auto& band : bands_)
        if (band->type() == type)
            return band.get();
    return nullptr;
}

GroupBand& Report::addGroup(const QString& keyExpression, qreal headerHeightMm)
{
    groups_.push_back(std::make_unique<GroupBand>(keyExpression, headerHeightMm));
    return *groups_.back();
}

SubDetailBand& Report::addSubDetail(DataSource* source, qreal heightMm)
{
    subDetails_.push_back(std::make_unique<SubDetailBand>(source, heightMm));
    return *subDetails_.back();
}

// The first match wins, in the order plain bands, groups, sub-details, with a header before its
// footer and each band followed by its chain of children. Once found is set, the remaining
// searches end at once, so a duplicate name further on is never reached.
Element* Report::element(const QString& name) const
{
    Element* found = nullptr;
    auto search = [&](const Band* band, auto& self) -> void {
        for (; band && !found; band = band->child())
            if ((found = band->element(name)))
                return;
        (void)self;
    };
    for (const auto& band : bands_)
        search(band.get(), search);
    for (const auto& group : groups_) {
        search(group.get(), search);
        search(group->footerIfAny(), search);
    }
    for (const auto& sub : subDetails_) {
        search(sub.get(), search);
        search(sub->headerIfAny(), search);
        search(sub->footerIfAny(), search);
    }
    return found;
}

PreparedReportPtr Report::prepare(const PrepareOptions& options)
{
    return prepareComposite({this}, options);
}

PreparedReportPtr prepareComposite(const std::vector<Report*>& reports, const PrepareOptions& options)
{
    auto prepared = std::make_shared<PreparedReport>();
    prepared->spillPages();
    // One engine serves all the reports, and finish() comes once, after the last of them. The
    // pointers are dereferenced unchecked and must not be null.
    Engine engine(*prepared, options);
    for (Report* report : reports)
        engine.run(*report);
    engine.finish();
    return prepared;
}

} // namespace report
