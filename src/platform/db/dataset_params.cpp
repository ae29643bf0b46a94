/*
 * Keeps the parameters of a statement, found by scanning its text for :NAME markers. assignFromSql
 * gets the names from namesInSql, which remembers parseNames results per thread, and rebuilds the
 * list with the old values carried over. Lookups go through indexOf, which ignores case and
 * returns -1 for an unknown name.
 */
#include "platform/db/dataset_params.h"

#include "platform/db/dataset_error.h"
#include "platform/db/sql_query_params.h"

#include <QHash>

namespace db {

int Params::indexOf(const QString& name) const
{
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Param& Params::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw DataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param& Params::paramByName(const QString& name) const
{
    // The cast only reuses the lookup, which modifies nothing.
    return const_cast<Params*>(this)->paramByName(name);
}

Param* Params::findParam(const QString& name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &params_[size_t(i)];
}

void Params::clearValues()
{
    for (auto& p : params_)
        p.clear();
}

void Params::assignFromSql(const QString& sql)
{
    std::vector<Param> rebuilt;
    for (const QString& name : namesInSql(sql)) {
        Param p(name);
        // Searches the old list, which stays in place until the new one is complete.
        if (const Param* old = findParam(name))
            p.setValue(old->value());
        rebuilt.push_back(p);
    }
    params_ = std::move(rebuilt);
}

QStringList Params::namesInSql(const QString& sql)
{
    // Windows open the same few statements again and again.
    thread_local QHash<QString, QStringList> known;
    if (const auto found = known.constFind(sql); found != known.constEnd())
        return found.value();
    // The whole cache is emptied once it holds more than 512 statements, which bounds its memory
    // without tracking use.
    if (known.size() > 512)
        known.clear();
    QStringList names = parseNames(sql);
    known.insert(sql, names);
    return names;
}

QStringList Params::parseNames(const QString& sql)
{
    QStringList names;
    const int n = int(sql.size());
    int i = 0;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql[i];
        const int skipped = detail::skipInert(sql, i); // literal, quoted identifier, comment
        if (skipped != i) {
            i = skipped;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            // A colon at the end or before another character is passed over. For "A = :ID OR B =
            // :id" the result is just ID, the first spelling.
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            for (const QString& existing : names)
                seen = seen || existing.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace db
