#pragma once

#include "support/test_database.h"

#include <memory>

namespace qn::test {

// A fresh copy of the project's database (whole schema and the rows it comes
// with), built once per test process. Link qn_data to use it.
std::unique_ptr<TempDatabase> projectDatabase();

} // namespace qn::test
