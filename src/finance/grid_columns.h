#pragma once
// A list column of the finance windows: field, title, width in pixels and
// display format.

#include "platform/ui/dataset_model.h"

namespace finance {

inline ui::GridColumn gridColumn(const char* field, const char* title, int width, const char* format = "")
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.displayFormat = QString::fromLatin1(format);
    return c;
}

} // namespace finance
