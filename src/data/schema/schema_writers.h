#pragma once

#include <QString>

namespace data {

// The plain row writers (<TABLE>_INS and PROD_IMPORT) as a script: each takes
// one parameter per column it writes, typed as the column. Writers with a key
// replace the row with that key (a NULL key inserts, the insert trigger drawing
// it); the others always insert. Writers with their own rules live in
// 07_writers.sql.
QString rowWritersScript();

} // namespace data
