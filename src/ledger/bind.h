#pragma once
// Binding the ledger's optional values: none writes null.

#include "platform/db/sql_query.h"

#include <QDate>

#include <optional>
#include <type_traits>

namespace ledger::detail {

template <class T>
void bindOptional(db::SqlQuery& q, const QString& name, const std::optional<T>& value)
{
    if (!value)
        q.setNull(name);
    else if constexpr (std::is_floating_point_v<T>)
        q.setDouble(name, *value);
    else
        q.setInt(name, *value);
}

// An invalid date writes null.
inline void bindDate(db::SqlQuery& q, const QString& name, const QDate& date)
{
    if (date.isValid())
        q.setDate(name, date);
    else
        q.setNull(name);
}

// An empty text writes null.
inline void bindText(db::SqlQuery& q, const QString& name, const QString& text)
{
    if (text.isEmpty())
        q.setNull(name);
    else
        q.setString(name, text);
}

} // namespace ledger::detail
