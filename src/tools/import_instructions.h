#pragma once
// The instruction panels of the import: the steps and the sheet's columns.

#include "tools/import_layouts.h"

namespace tools {

QString instructionTitle(ImportTarget target);
QString instructionText(ImportTarget target);

} // namespace tools
