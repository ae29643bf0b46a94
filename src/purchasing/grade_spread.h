#pragma once
// How the quantity of a grade product is spread over its rows: the product
// module's grade picker, replaceable through setGradeSpreader (tests).

#include "purchasing/purchase_store.h"

#include <functional>
#include <map>

namespace purchasing {

enum class GradeUse {
    Order, // purchase order: any quantity per row
    Receipt, // goods receipt: no stock column, any quantity per row
};

struct GradeAsk {
    int product = 0;
    double quantity = 0;
    GradeUse use = GradeUse::Receipt;
    std::vector<GradeRow> rows;
};

// Grade key -> quantity typed (rows left at 0 are absent).
using GradeSpreader = std::function<std::map<int, double>(const GradeAsk&)>;
void setGradeSpreader(GradeSpreader spreader); // empty: back to the grade picker
std::map<int, double> spreadGrade(const GradeAsk& ask);

} // namespace purchasing
