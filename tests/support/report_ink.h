#pragma once
// Where a printed page's texts really sit, to find texts that cover each other.

#include <QStringList>

namespace report {
struct PreparedPage;
}

namespace qn::test {

// "first / second" for each pair of non-empty texts of the page whose ink
// overlaps; empty when none do.
QStringList overlappingTexts(const report::PreparedPage& page);

} // namespace qn::test
