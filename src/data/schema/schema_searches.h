#pragma once

#include <QString>

namespace data {

// The selectable searches (CONSPROD_*, CONSCLI_*) as a script: each takes
// PESQUISA VARCHAR(250) and lists the rows of its list that match, in the
// list's order. Runs after the view the product searches read.
QString searchProceduresScript();

} // namespace data
