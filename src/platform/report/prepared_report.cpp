/*
 * Gives access to the pages of a report wherever its store keeps them. Pages held in memory are
 * returned and changed in place; others are decoded on request, get their pending text
 * replacements, and stay in a short list of recently used pages. Adding pages can switch the
 * report from the memory store to a temporary file, which resets that list and the pending
 * replacements. The rest converts fonts and describes pages as text.
 */
#include "platform/report/prepared_report.h"

#include "platform/report/page_store.h"
#include "platform/report/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace report {

QFont FontSpec::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

FontSpec FontSpec::fromQFont(const QFont& font, qreal deviceDpi)
{
    FontSpec spec;
    spec.family = font.family();
    // A QFont sized in pixels reports a point size of -1, so the pixels are converted: 20 px at 96
    // dpi is 20 * 72 / 96 = 15 pt.
    spec.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / deviceDpi;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}

QSizeF PageFormat::orientedSize() const
{
    return orientation == QPageLayout::Landscape ? paperSize.transposed() : paperSize;
}

namespace {

QString number(qreal value)
{
    return QString::number(value, 'f', 1);
}
QString rectText(const QRectF& r)
{
    return number(r.x()) + "," + number(r.y()) + " " + number(r.width()) + "x" + number(r.height());
}

// Visitor with one overload per primitive: a type added to the Primitive variant needs its own
// here, or dump() does not compile.
struct DumpLine {
    QString operator()(const TextRun& t) const { return "text " + rectText(t.rect) + " \"" + t.text + "\""; }
    QString operator()(const LineRun& l) const
    {
        return "line " + number(l.line.x1()) + "," + number(l.line.y1()) + " " + number(l.line.x2()) + ","
            + number(l.line.y2());
    }
    QString operator()(const RectRun& r) const { return "rect " + rectText(r.rect); }
    QString operator()(const EllipseRun& e) const { return "ellipse " + rectText(e.rect); }
    QString operator()(const ImageRun& i) const
    {
        return "image " + rectText(i.rect) + " " + QString::number(i.data.size()) + " bytes";
    }
    QString operator()(const BarsRun& b) const
    {
        return "bars " + number(b.origin.x()) + "," + number(b.origin.y()) + " " + QString::number(b.bars.size())
            + " bars";
    }
};

} // namespace

qreal barModulePixels(qreal moduleWidthMm, qreal dotsPerMm)
{
    // A 0.2646 mm module at 600 dpi (23.62 dots per mm) is 6.25 dots and becomes 6; at low
    // resolutions the result would round to 0 and the bars would vanish, hence the minimum of 1.
    return std::max<qreal>(1, std::round(moduleWidthMm * dotsPerMm));
}

QString PreparedPage::dump() const
{
    QStringList lines;
    for (const auto& item : items)
        lines << std::visit(DumpLine{}, item);
    return lines.join('\n');
}

QStringList PreparedPage::texts() const
{
    QStringList result;
    for (const auto& item : items)
        if (const auto* text = std::get_if<TextRun>(&item))
            result << text->text;
    return result;
}

PreparedReport::PreparedReport() : store_(std::make_shared<MemoryPageStore>()) {}
PreparedReport::~PreparedReport() = default;
// A copy points to the same store but has its own pending replacements and its own list of decoded
// pages.
PreparedReport::PreparedReport(const PreparedReport&) = default;
PreparedReport& PreparedReport::operator=(const PreparedReport&) = default;

int PreparedReport::pageCount() const
{
    return store_->count();
}

const PreparedPage& PreparedReport::page(int number) const
{
    if (number < 1 || number > pageCount())
        throw std::out_of_range("page out of range");
    const int index = number - 1;
    // No patch is needed here: replaceInTexts has already changed pages held in memory.
    if (const PreparedPage* held = store_->inMemory(index))
        return *held;
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
        if (it->first == index) {
            // Moves the hit to the back and shifts the newer entries forward, so the front is the
            // page unused for longest, the one dropped below when the list is full.
            std::rotate(it, it + 1, decoded_.end()); // now the newest
            return *decoded_.back().second;
        }
    // The list holds pointers, so a page stays at its address while entries are rotated or the
    // vector grows, and references given out earlier remain good.
    auto decoded = std::make_shared<PreparedPage>(store_->read(index));
    patch(index, *decoded);
    if (int(decoded_.size()) >= kDecodedPages)
        decoded_.erase(decoded_.begin());
    decoded_.emplace_back(index, decoded);
    return *decoded;
}

void PreparedReport::addPage(PreparedPage page)
{
    // With spilling on from the start, the 17th page triggers the move of the first 16. A store
    // that returns null for page 0 does not hold its pages in memory and is left as it is.
    if (spill_ && pageCount() >= kPagesInMemory && store_->inMemory(0)) {
        // Cleared before the attempt, so when no temporary file can be made it is not tried again
        // for every later page.
        spill_ = false;
        if (std::shared_ptr<PageStore> spilled = SpillPageStore::create()) {
            for (int index = 0; index < pageCount(); ++index)
                spilled->append(std::move(*store_->inMemory(index)));
            // Only now does pageCount() refer to the new store; the loop above still needed the
            // old one.
            setPageStore(std::move(spilled));
        }
    }
    store_->append(std::move(page));
}

void PreparedReport::setPageStore(std::shared_ptr<PageStore> store)
{
    store_ = std::move(store);
    // Both are keyed by page index in the former store and would be applied to the wrong pages.
    pendingTexts_.clear();
    decoded_.clear();
}

void PreparedReport::patch(int index, PreparedPage& page) const
{
    const auto found = pendingTexts_.find(index);
    if (found == pendingTexts_.end())
        return;
    for (const std::size_t item : found->second)
        if (item < page.items.size())
            if (auto* text = std::get_if<TextRun>(&page.items[item]))
                text->text.replace(token_, replacement_);
}

void PreparedReport::replaceInTexts(const std::vector<std::pair<std::size_t, std::size_t>>& items, const QString& token,
                                    const QString& text)
{
    token_ = token;
    replacement_ = text;
    pendingTexts_.clear();
    // Pages decoded earlier carry the old text; dropping them makes page() decode and patch them
    // again.
    decoded_.clear();
    for (const auto& [page, item] : items) {
        if (page >= std::size_t(pageCount()))
            continue;
        if (PreparedPage* held = store_->inMemory(int(page))) {
            if (item < held->items.size())
                if (auto* run = std::get_if<TextRun>(&held->items[item]))
                    run->text.replace(token, text);
        } else {
            // The stored bytes stay unchanged; patch() makes the replacement each time the page is
            // decoded.
            pendingTexts_[int(page)].push_back(item);
        }
    }
}

bool PreparedReport::samePages(const PreparedReport& other) const
{
    // Equal counts are checked first, as page() throws for a number the other report does not
    // have.
    if (title != other.title || !(format == other.format) || pageCount() != other.pageCount())
        return false;
    for (int p = 1; p <= pageCount(); ++p)
        if (!(page(p) == other.page(p)))
            return false;
    return true;
}

} // namespace report
