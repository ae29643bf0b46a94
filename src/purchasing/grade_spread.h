#pragma once
// How the quantity of a grade product is spread over its rows: a small
// window of its own, replaceable (the grade picker of the product module
// can take its place through setGradeSpreader).

#include "purchasing/purchase_store.h"

#include <functional>
#include <map>

namespace purchasing {

// Grade key -> quantity typed (rows left at 0 are absent).
using GradeSpreader = std::function<std::map<int, double>(const std::vector<GradeRow>&, double quantity)>;
void setGradeSpreader(GradeSpreader spreader);  // empty: back to the built-in window
std::map<int, double> spreadGrade(const std::vector<GradeRow>& rows, double quantity);

}  // namespace purchasing
