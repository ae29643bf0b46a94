#include "platform/db/client_dataset_impl.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QSet>

#include <algorithm>
#include <exception>

namespace db {

struct ClientDataSet::Impl::Change {
    enum class Kind { Insert, Modify, Delete };
    Impl* owner;
    Store* store;
    Row* row;
    Kind kind;
};

QString ClientDataSet::Impl::columnOf(const Field* field) const
{
    return field->originColumn_.isEmpty() ? field->name() : field->originColumn_;
}

bool ClientDataSet::Impl::isUpdatable(const Field* field)
{
    return field->kind() == FieldKind::Data && !field->originColumn_.isEmpty()
        && field->originTable_ == table.name && table.columns.contains(field->originColumn_);
}

SqlQuery& ClientDataSet::Impl::statement(const QString& text)
{
    auto& slot = statements[text];
    if (!slot)
        slot = std::make_unique<SqlQuery>(*connection, text);
    return *slot;
}

namespace {

[[noreturn]] void rowChangedElsewhere()
{
    throw DataSetError(QStringLiteral("Record not found or changed by another user"));
}

bool sameStored(const QVariant& a, const QVariant& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

} // namespace

void ClientDataSet::Impl::applyChange(const Change& change)
{
    ensureTableInfo();
    if (!table.exists())
        throw DataSetError(QStringLiteral("Unable to resolve the table to update"));
    Row* row = change.row;
    const QString tableName = quotedIdentifier(table.name);

    std::vector<const Field*> keys;
    for (const QString& name : keyFieldNames())
        keys.push_back(q->fieldByName(name));
    const bool byDbKey = keys.empty();
    if (byDbKey && change.kind != Change::Kind::Insert && row->dbKey.isEmpty())
        throw DataSetError(QStringLiteral("Unable to find record. No key specified"));

    std::vector<std::pair<QString, Value>> binds;
    auto param = [&](const QString& prefix, const Field* f, const QVariant& stored) {
        const QString name = prefix + QString::number(binds.size());
        binds.emplace_back(name, f->toDbValue(stored));
        return QLatin1Char(':') + name;
    };

    auto whereClause = [&]() {
        const QVector<QVariant>& old = row->original.isEmpty() ? row->values : row->original;
        QStringList terms;
        if (byDbKey) {
            const QString name = QStringLiteral("K") + QString::number(binds.size());
            binds.emplace_back(name, Value(FieldType::Char, row->dbKey));
            terms << QStringLiteral("RDB$DB_KEY = :") + name;
        }
        for (const Field* f : keys) {
            const QVariant& v = old[f->index()];
            terms << (v.isValid() ? quotedIdentifier(columnOf(f)) + QStringLiteral(" = ") + param(QStringLiteral("K"), f, v)
                                  : quotedIdentifier(columnOf(f)) + QStringLiteral(" IS NULL"));
        }
        if (updateMode == UpdateMode::WhereAll) {
            for (const Field* f : fields) {
                if (!isUpdatable(f) || f->isBlob() || table.blobColumns.contains(columnOf(f))
                    || std::find(keys.begin(), keys.end(), f) != keys.end())
                    continue;
                const QVariant& v = old[f->index()];
                terms << (v.isValid() ? quotedIdentifier(columnOf(f)) + QStringLiteral(" = ") + param(QStringLiteral("W"), f, v)
                                      : quotedIdentifier(columnOf(f)) + QStringLiteral(" IS NULL"));
            }
        }
        return terms.join(QStringLiteral(" AND "));
    };

    auto run = [&](const QString& text) -> SqlQuery& {
        SqlQuery& st = statement(text);
        st.clearParams();
        for (const auto& [name, value] : binds)
            st.setParam(name, value);
        st.execute();
        return st;
    };

    switch (change.kind) {
    case Change::Kind::Insert: {
        QStringList columns, values, returning;
        std::vector<const Field*> returned;
        for (const Field* f : fields) {
            if (!isUpdatable(f))
                continue;
            if (row->values[f->index()].isValid()) {
                columns << quotedIdentifier(columnOf(f));
                values << param(QStringLiteral("P"), f, row->values[f->index()]);
            }
            if (!f->isBlob()) {
                returning << quotedIdentifier(columnOf(f));
                returned.push_back(f);
            }
        }
        if (byDbKey)
            returning << QStringLiteral("RDB$DB_KEY");
        QString text = QStringLiteral("INSERT INTO ") + tableName
            + (columns.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                 : QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                       + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!returning.isEmpty())
            text += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
        SqlQuery& st = run(text);
        // Keys and defaults filled by the database, so the row can be changed or deleted next.
        for (size_t i = 0; i < returned.size(); ++i) {
            const Value& v = st.field(int(i));
            row->values[returned[i]->index()] = v.isNull() ? QVariant() : v.raw();
        }
        if (byDbKey)
            row->dbKey = st.field(int(returned.size())).asBytes();
        row->calcGen = 0;
        // Detail rows waiting for this master's key receive it now.
        for (auto& n : details) {
            auto found = n.dataSet->d->detailStores.find(row->id);
            if (found == n.dataSet->d->detailStores.end())
                continue;
            for (const auto& link : n.links) {
                const Field* mf = q->fieldByName(link.masterField);
                const Field* df = n.dataSet->fieldByName(link.detailField);
                for (auto& detailRow : found->second.rows)
                    if (detailRow->status == Row::Status::Inserted)
                        detailRow->values[df->index()] = row->values[mf->index()];
            }
        }
        break;
    }
    case Change::Kind::Modify: {
        QStringList sets;
        for (const Field* f : fields)
            if (isUpdatable(f) && !sameStored(row->values[f->index()], row->original[f->index()]))
                sets << quotedIdentifier(columnOf(f)) + QStringLiteral(" = ")
                        + param(QStringLiteral("P"), f, row->values[f->index()]);
        if (sets.isEmpty())
            break;
        const QString text = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ")
            + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + whereClause();
        if (run(text).rowsAffected() == 0)
            rowChangedElsewhere();
        break;
    }
    case Change::Kind::Delete: {
        const QString text = QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE ") + whereClause();
        if (run(text).rowsAffected() == 0)
            rowChangedElsewhere();
        auto& deleted = change.store->deleted;
        deleted.erase(std::find_if(deleted.begin(), deleted.end(), [&](const auto& r) { return r.get() == row; }));
        return;
    }
    }
    row->status = Row::Status::Unchanged;
    row->original.clear();
    row->changeSeq = 0;
}

// ---------------------------------------------------------------- snapshots

namespace {

StoreCopy copyOf(const Store& s)
{
    StoreCopy c;
    c.fetched = s.fetched;
    for (const auto& r : s.rows)
        c.rows.push_back(*r);
    for (const auto& r : s.deleted)
        c.deleted.push_back(*r);
    return c;
}

Store fromCopy(const StoreCopy& c)
{
    Store s;
    s.fetched = c.fetched;
    for (const Row& r : c.rows)
        s.rows.push_back(std::make_unique<Row>(r));
    for (const Row& r : c.deleted)
        s.deleted.push_back(std::make_unique<Row>(r));
    return s;
}

} // namespace

Snapshot ClientDataSet::Impl::takeSnapshot() const
{
    Snapshot snap;
    snap.epoch = epoch;
    snap.own = copyOf(ownStore);
    for (const auto& n : details) {
        std::map<quint64, StoreCopy> stores;
        for (const auto& [id, s] : n.dataSet->d->detailStores)
            stores.emplace(id, copyOf(s));
        snap.details.push_back(std::move(stores));
    }
    return snap;
}

void ClientDataSet::Impl::restore(const Snapshot& snap)
{
    if (snap.epoch != epoch || !active)
        return;
    q->cancel();
    for (auto& n : details)
        n.dataSet->cancel();
    const Bookmark current = q->bookmark();

    // Rows fetched since the snapshot stay.
    QSet<quint64> known;
    for (const Row& r : snap.own.rows)
        known.insert(r.id);
    for (const Row& r : snap.own.deleted)
        known.insert(r.id);
    Store restored = fromCopy(snap.own);
    for (auto& r : ownStore.rows)
        if (!known.contains(r->id) && r->status == Row::Status::Unchanged)
            restored.rows.push_back(std::move(r));
    ownStore = std::move(restored);
    store = &ownStore;

    for (size_t i = 0; i < details.size() && i < snap.details.size(); ++i) {
        Impl& dd = *details[i].dataSet->d;
        dd.detailStores.clear();
        for (const auto& [id, c] : snap.details[i])
            dd.detailStores.emplace(id, fromCopy(c));
        dd.store = &dd.emptyStore;
        dd.view.clear();
        dd.cur = -1;
    }
    rebuildView();
    notify([&] { emit q->dataReset(); });
    if (!q->gotoBookmark(current))
        moveTo(0);
}

// ---------------------------------------------------------------- apply

int ClientDataSet::applyUpdates(int maxErrors)
{
    if (d->master)
        return d->master->applyUpdates(maxErrors);
    d->requireActive();
    checkBrowseMode();
    for (auto& n : d->details)
        n.dataSet->checkBrowseMode();
    if (changeCount() == 0)
        return 0;
    if (!d->connection)
        throw DataSetError(QStringLiteral("Missing data provider or data packet"));

    using Change = Impl::Change;
    auto collect = [](Impl& owner, Store& s, std::vector<Change>& writes, std::vector<Change>& deletes) {
        for (auto& r : s.rows) {
            if (r->status == Row::Status::Inserted)
                writes.push_back({&owner, &s, r.get(), Change::Kind::Insert});
            else if (r->status == Row::Status::Modified)
                writes.push_back({&owner, &s, r.get(), Change::Kind::Modify});
        }
        for (auto& r : s.deleted)
            deletes.push_back({&owner, &s, r.get(), Change::Kind::Delete});
    };
    auto bySequence = [](std::vector<Change>& list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Change& a, const Change& b) { return a.row->changeSeq < b.row->changeSeq; });
    };

    // Master inserts and changes first, then the details, master deletions last;
    // without details the log keeps its own order.
    std::vector<Change> masterWrites, masterDeletes, detailChanges;
    collect(*d, d->ownStore, masterWrites, masterDeletes);
    for (auto& n : d->details) {
        Impl& dd = *n.dataSet->d;
        std::vector<Change> changes;
        for (auto& [id, s] : dd.detailStores)
            collect(dd, s, changes, changes);
        bySequence(changes);
        detailChanges.insert(detailChanges.end(), changes.begin(), changes.end());
    }
    std::vector<Change> ordered;
    if (d->details.empty()) {
        ordered = masterWrites;
        ordered.insert(ordered.end(), masterDeletes.begin(), masterDeletes.end());
        bySequence(ordered);
    } else {
        bySequence(masterWrites);
        bySequence(masterDeletes);
        ordered = masterWrites;
        ordered.insert(ordered.end(), detailChanges.begin(), detailChanges.end());
        ordered.insert(ordered.end(), masterDeletes.begin(), masterDeletes.end());
    }

    auto snapshot = std::make_shared<Snapshot>(d->takeSnapshot());
    const bool enclosed = d->connection->inTransaction();
    int errors = 0;
    std::exception_ptr firstFailure;
    {
        // Inside an enclosing transaction this is a savepoint of it.
        Transaction transaction(*d->connection);
        for (const Change& change : ordered) {
            try {
                change.owner->applyChange(change);
            } catch (...) {
                ++errors;
                if (!firstFailure)
                    firstFailure = std::current_exception();
                if (maxErrors >= 0 && errors > maxErrors) {
                    transaction.rollback();
                    d->restore(*snapshot);
                    std::rethrow_exception(firstFailure);
                }
            }
        }
        try {
            transaction.commit();
        } catch (...) {
            d->restore(*snapshot);
            throw;
        }
    }

    if (enclosed) {
        // Final only when the enclosing transaction commits; a rollback puts the
        // changes back so that a retried save applies them again.
        std::weak_ptr<int> alive = d->alive;
        Impl* impl = d.get();
        d->connection->whenTransactionEnds([alive, impl, snapshot](bool committed) {
            if (!committed && !alive.expired())
                impl->restore(*snapshot);
        });
    }

    d->invalidateDerived();
    d->notify([&] { emit dataReset(); });
    for (auto& n : d->details) {
        Impl& dd = *n.dataSet->d;
        dd.invalidateDerived();
        dd.notify([&] { emit n.dataSet->dataReset(); });
    }
    return errors;
}

} // namespace db
