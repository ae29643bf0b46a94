/*
 * Sends the pending inserts, changes and deletions of a dataset and its nested details to the
 * database inside one transaction. applyUpdates gathers the changed rows into an ordered list,
 * takes a snapshot and hands each row to applyChange, which builds or reuses a statement, runs it
 * and clears the row's mark in the change log. Since rows are altered as their statements run,
 * restore uses the snapshot to put the change log back when too many rows fail, the commit fails
 * or an enclosing transaction is rolled back later. Statements are cached by the shape of a
 * change, so rows that touch the same columns share one.
 */
#include "platform/db/client_dataset_impl.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query_statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <exception>

namespace db {

// One row waiting to be written. owner is the Impl whose fields, table and cached plans apply,
// which for a detail row is the detail's own. The pointers serve a single applyUpdates run:
// applying a Delete destroys the row.
struct ClientDataSet::Impl::Change {
    enum class Kind { Insert, Modify, Delete };
    Impl* owner;
    Store* store;
    Row* row;
    Kind kind;
};

// The fallback to the field's name matters for key fields, which go into WHERE without passing
// isUpdatable and so may have no origin column.
QString ClientDataSet::Impl::columnOf(const Field* field) const
{
    return field->originColumn_.isEmpty() ? field->name() : field->originColumn_;
}

// Keeps calculated and internal fields, and columns a join brings in from other tables, out of the
// written columns. With table.name "A", a field whose origin table is "B" is shown but not sent.
bool ClientDataSet::Impl::isUpdatable(const Field* field)
{
    return field->kind() == FieldKind::Data && !field->originColumn_.isEmpty() && field->originTable_ == table.name
        && table.columns.contains(field->originColumn_);
}

// Keeps one query per exact SQL text. The map holds pointers, so a returned reference stays good
// while further texts are added. If construction throws, the slot stays null and the next call
// tries again.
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
    throw DataSetError(QStringLiteral("O registro não foi encontrado ou foi alterado em outro terminal. Nada foi "
                                      "gravado: abra o registro novamente e refaça a alteração."));
}

// An invalid QVariant stands for null. Two nulls are equal, while null and a real value differ, so
// changing null to 0 counts as a change and is written.
bool sameStored(const QVariant& a, const QVariant& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

} // namespace

// Writes one row. The status is reset only after the statement succeeded, so a row whose statement
// throws is still in the change log for a later call.
void ClientDataSet::Impl::applyChange(const Change& change)
{
    ensureTableInfo();
    if (!table.exists())
        throw DataSetError(QStringLiteral("Unable to resolve the table to update"));
    Row* row = change.row;
    materialize(row);

    // An empty key list is a legitimate result, meaning the row is found by RDB$DB_KEY, so a
    // separate flag records that the lookup was done. It is set last: if a key field is missing
    // and fieldByName throws, the next row starts the lookup afresh.
    if (!applyKeysKnown) {
        applyKeys.clear();
        for (const QString& name : keyFieldNames())
            applyKeys.push_back(q->fieldByName(name));
        applyKeysKnown = true;
    }
    const std::vector<const Field*>& keys = applyKeys;
    const bool byDbKey = keys.empty();
    // An insert is let through because it has no database key yet; it receives one through
    // RETURNING.
    if (byDbKey && change.kind != Change::Kind::Insert && row->dbKey.isEmpty())
        throw DataSetError(QStringLiteral("Unable to find record. No key specified"));
    // One flag per field, looked up by Field::index(), which saves repeating the name comparisons
    // for each row. Rebuilt when its size no longer matches the field list.
    if (updatable.size() != fields.size()) {
        updatable.clear();
        for (const Field* f : fields)
            updatable.push_back(isUpdatable(f));
    }
    auto canWrite = [&](const Field* f) { return updatable[size_t(f->index())] != 0; };

    // Terms store pointers to values, not copies, so this local has to outlive their last use, the
    // parameter binding below.
    const QVariant dbKey = row->dbKey;
    using Term = ApplyTerm;
    // Roles: P is a value to write, K a key column, W another column compared with its old value,
    // D the database key. P terms are added before the WHERE terms, matching the order of the
    // markers in an UPDATE.
    std::vector<Term>& terms = applyTerms; // kept: no allocation per row
    terms.clear();
    // Searches by the values as read, not as edited: a key changed from 5 to 7 gives SET key = 7
    // WHERE key = 5. A row without saved originals, such as one deleted unedited, uses its current
    // values. Key columns are skipped in the WhereAll part because they are already there.
    auto where = [&] {
        const QVector<QVariant>& old = row->original.isEmpty() ? row->values : row->original;
        if (byDbKey)
            terms.push_back({'D', nullptr, &dbKey});
        for (const Field* f : keys)
            terms.push_back({'K', f, &old[f->index()]});
        if (updateMode == UpdateMode::WhereAll)
            for (const Field* f : fields)
                if (canWrite(f) && !f->isBlob() && !table.blobColumns.contains(columnOf(f))
                    && std::find(keys.begin(), keys.end(), f) == keys.end())
                    terms.push_back({'W', f, &old[f->index()]});
    };
    switch (change.kind) {
    case Change::Kind::Insert:
        // Null columns are left out instead of being sent as NULL, so that the database can fill
        // in its defaults; those that are not blobs are read back through RETURNING.
        for (const Field* f : fields)
            if (canWrite(f) && row->values[f->index()].isValid())
                terms.push_back({'P', f, &row->values[f->index()]});
        break;
    case Change::Kind::Modify:
        for (const Field* f : fields)
            if (canWrite(f) && !sameStored(row->values[f->index()], row->original[f->index()]))
                terms.push_back({'P', f, &row->values[f->index()]});
        // Either the values were edited back to what they were or only fields that are not written
        // differ. There is nothing to send, so the row leaves the change log without a statement.
        if (terms.empty()) {
            row->status = Row::Status::Unchanged;
            row->original.clear();
            row->changeSeq = 0;
            return;
        }
        where();
        break;
    case Change::Kind::Delete:
        where();
        break;
    }

    // The cache key is the kind followed by four bytes per term: role, low and high byte of the
    // field index, and whether the value is present. An update writing field 2 by key field 0
    // takes 1 + 2 * 4 = 9 bytes. Presence has to be part of it because a null in WHERE changes the
    // SQL text.
    QByteArray& shape = applyShape; // keeps its room from row to row
    shape.resize(qsizetype(1 + terms.size() * 4));
    char* out = shape.data();
    *out++ = char('0' + int(change.kind));
    for (const Term& t : terms) {
        // 0xffff marks the database key term, which has no field.
        const int index = t.field ? t.field->index() : 0xffff;
        *out++ = t.role;
        *out++ = char(index & 0xff);
        *out++ = char(index >> 8);
        *out++ = t.value->isValid() ? '1' : '0';
    }
    auto& plan = plans[shape];
    if (!plan) {
        plan = std::make_unique<ApplyPlan>();
        const QString tableName = quotedIdentifier(table.name);
        QStringList sets, whereTerms, columns, marks, returning;
        for (const Term& t : terms) {
            const QString column = t.field ? quotedIdentifier(columnOf(t.field)) : QStringLiteral("RDB$DB_KEY");
            if (t.role == 'P') {
                columns << column;
                marks << QStringLiteral("?");
                sets << column + QStringLiteral(" = ?");
            } else {
                // In SQL "= NULL" matches no row, so a null old value needs IS NULL. That form has
                // no marker, and the binding loop below skips the same terms.
                whereTerms << (t.value->isValid() ? column + QStringLiteral(" = ?")
                                                  : column + QStringLiteral(" IS NULL"));
            }
        }
        QString text;
        switch (change.kind) {
        case Change::Kind::Insert:
            // The columns to return are those missing from the P terms. They follow from the shape
            // alone, so the list stored in the plan fits each later row that reuses it.
            for (const Field* f : fields)
                if (canWrite(f) && !f->isBlob() && !row->values[f->index()].isValid()) {
                    returning << quotedIdentifier(columnOf(f));
                    plan->returned.push_back(f);
                }
            // Goes last in the RETURNING list; the result is read at index returned.size().
            if (byDbKey) {
                returning << QStringLiteral("RDB$DB_KEY");
                plan->returnsDbKey = true;
            }
            // An insert with no value set has no column list, which needs the DEFAULT VALUES form.
            text = QStringLiteral("INSERT INTO ") + tableName
                + (columns.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                     : QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
            if (!returning.isEmpty())
                text += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
            break;
        case Change::Kind::Modify:
            text = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                + QStringLiteral(" WHERE ") + whereTerms.join(QStringLiteral(" AND "));
            break;
        case Change::Kind::Delete:
            text = QStringLiteral("DELETE FROM ") + tableName + QStringLiteral(" WHERE ")
                + whereTerms.join(QStringLiteral(" AND "));
            break;
        }
        plan->query = std::make_unique<SqlQuery>(*connection, text);
        plan->query->statement().setWritesOneRow(change.kind == Change::Kind::Insert);
    }

    SqlQuery& st = *plan->query;
    // Counts markers, not terms. For a written value, a null key and a non-null old value, the
    // markers are 0 and 1 and the middle term takes none.
    int position = 0;
    for (const Term& t : terms) {
        if (t.role == 'D')
            st.setParam(position++, Value(FieldType::Char, row->dbKey));
        else if (t.role == 'P' || t.value->isValid())
            st.setParam(position++, t.field->toDbValue(*t.value));
    }
    st.execute();

    switch (change.kind) {
    case Change::Kind::Insert: {
        // Keys and defaults filled by the database, so the row can be changed or deleted next.
        for (size_t i = 0; i < plan->returned.size(); ++i) {
            const Value& v = st.field(int(i));
            row->values[plan->returned[i]->index()] = v.isNull() ? QVariant() : v.raw();
        }
        if (plan->returnsDbKey)
            row->dbKey = st.field(int(plan->returned.size())).asBytes();
        row->calcGen = 0;
        // Detail rows waiting for this master's key receive it now.
        for (auto& n : details) {
            // Detail stores are keyed by the master row's id, not by its key value, so they are
            // found even though the key has only just arrived. applyUpdates runs master inserts
            // before the details, so the detail statements already carry the copied key. Detail
            // rows read from the database are left alone.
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
    case Change::Kind::Modify:
        // No row matched: the record is gone or, with WhereAll, one of the compared columns holds
        // another value by now.
        if (st.rowsAffected() == 0)
            rowChangedElsewhere();
        break;
    case Change::Kind::Delete: {
        if (st.rowsAffected() == 0)
            rowChangedElsewhere();
        auto& deleted = change.store->deleted;
        // Erasing destroys the row, so this case returns at once; the shared ending below would
        // write to freed memory.
        deleted.erase(std::find_if(deleted.begin(), deleted.end(), [&](const auto& r) { return r.get() == row; }));
        return;
    }
    }
    // With original empty, the current values become the "as read" values for the next change of
    // this row.
    row->status = Row::Status::Unchanged;
    row->original.clear();
    row->changeSeq = 0;
}

// ---------------------------------------------------------------- snapshots

namespace {

// Copies rows by value, because a Store owns its rows through unique_ptr and cannot simply be
// copied.
StoreCopy copyOf(const Store& s)
{
    StoreCopy c;
    c.fetched = s.fetched;
    c.arena = s.arena;
    for (const auto& r : s.rows)
        c.rows.push_back(*r);
    for (const auto& r : s.deleted)
        c.deleted.push_back(*r);
    return c;
}

// Allocates new Row objects, so pointers to the rows of the earlier store do not carry over to the
// result.
Store fromCopy(const StoreCopy& c)
{
    Store s;
    s.fetched = c.fetched;
    s.arena = c.arena;
    for (const Row& r : c.rows)
        s.rows.push_back(std::make_unique<Row>(r));
    for (const Row& r : c.deleted)
        s.deleted.push_back(std::make_unique<Row>(r));
    return s;
}

} // namespace

// Own rows are saved sparingly: for live rows only the change-log data, not their values, since an
// apply alters just the values the database returns. Deleted rows are copied whole because
// applying destroys them, and so are the detail stores.
Snapshot ClientDataSet::Impl::takeSnapshot()
{
    Snapshot snap;
    snap.epoch = epoch;
    // Only the rows an apply can touch; the others stay as they are.
    snap.own.rows.reserve(size_t(std::count_if(ownStore.rows.begin(), ownStore.rows.end(),
                                               [](const auto& r) { return r->status != Row::Status::Unchanged; })));
    for (const auto& r : ownStore.rows) {
        if (r->status == Row::Status::Unchanged)
            continue;
        SavedRow saved{r->id, r->status, r->changeSeq, r->original, r->dbKey, {}};
        // Remembers which columns of a new row were null. If columns 0 and 3 were, restore empties
        // both again, so a key generated by an undone insert is not sent on the retry.
        if (r->status == Row::Status::Inserted)
            for (int i = 0; i < r->values.size(); ++i)
                if (!r->values[i].isValid())
                    saved.unset.push_back(i);
        snap.own.rows.push_back(std::move(saved));
    }
    for (const auto& r : ownStore.deleted) {
        materialize(r.get());
        snap.own.deleted.push_back(*r);
    }
    for (const auto& n : details) {
        std::map<quint64, StoreCopy> stores;
        for (const auto& [id, s] : n.dataSet->d->detailStores)
            stores.emplace(id, copyOf(s));
        snap.details.push_back(std::move(stores));
    }
    return snap;
}

// May run long after the apply, when an enclosing transaction rolls back, so the user may have
// edited or deleted rows since. It does nothing if the dataset was closed or its epoch has
// changed.
void ClientDataSet::Impl::restore(const Snapshot& snap)
{
    if (snap.epoch != epoch || !active)
        return;
    // Gives up any edit in progress first, since the rows below are altered in place and the
    // detail rows are replaced altogether.
    q->cancel();
    for (auto& n : details)
        n.dataSet->cancel();
    const Bookmark current = q->bookmark();

    // The changed rows go back to their state before the apply, in place.
    auto& rows = ownStore.rows;
    auto& deleted = ownStore.deleted;
    auto findIn = [](std::vector<std::unique_ptr<Row>>& list, quint64 id) {
        return std::find_if(list.begin(), list.end(), [id](const auto& r) { return r->id == id; });
    };
    auto putBack = [](Row& row, const SavedRow& saved) {
        row.status = saved.status;
        row.changeSeq = saved.changeSeq;
        row.original = saved.original;
        row.dbKey = saved.dbKey;
        for (int i : saved.unset)
            if (i < row.values.size())
                row.values[i] = QVariant(); // filled by the database, which undid it
    };
    for (const SavedRow& saved : snap.own.rows) {
        if (auto at = findIn(rows, saved.id); at != rows.end()) {
            putBack(**at, saved);
        } else if (auto gone = findIn(deleted, saved.id); gone != deleted.end()) {
            // Deleted after it was saved: the deletion goes, the row comes back unsaved.
            auto row = std::move(*gone);
            deleted.erase(gone);
            putBack(*row, saved);
            // The list may be shorter than when the row was deleted, so the position is capped: a
            // deletedAt of 8 in a list of 5 rows puts it at the end.
            rows.insert(rows.begin() + std::min<qsizetype>(row->deletedAt, qsizetype(rows.size())), std::move(row));
        }
    }
    // Brings back deletions whose rows the apply had dropped. A live row with the same id is
    // removed first, so that no id ends up in both lists.
    for (const Row& saved : snap.own.deleted) {
        if (auto at = findIn(deleted, saved.id); at != deleted.end()) {
            **at = saved;
        } else {
            if (auto live = findIn(rows, saved.id); live != rows.end())
                rows.erase(live);
            deleted.push_back(std::make_unique<Row>(saved));
        }
    }
    for (auto& r : rows)
        r->calcGen = 0;
    store = &ownStore;

    for (size_t i = 0; i < details.size() && i < snap.details.size(); ++i) {
        Impl& dd = *details[i].dataSet->d;
        dd.detailStores.clear();
        for (const auto& [id, c] : snap.details[i])
            dd.detailStores.emplace(id, fromCopy(c));
        // Clearing detailStores destroys the store the detail may be showing, so it is pointed at
        // the empty one, without rows or a current row, before the view is rebuilt.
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
    // Details are applied only through the master, which settles the order of the statements and
    // supplies keys the database has yet to generate.
    if (d->master)
        return d->master->applyUpdates(maxErrors);
    d->requireActive();
    // Posts pending edits of the master and the details before counting; otherwise they would be
    // missing from the change log.
    checkBrowseMode();
    for (auto& n : d->details)
        n.dataSet->checkBrowseMode();
    if (changeCount() == 0)
        return 0;
    if (!d->connection)
        throw DataSetError(QStringLiteral("Missing data provider or data packet"));

    using Change = Impl::Change;
    // Writes and deletes go to separate lists for the master. For a detail the caller passes the
    // same list twice, so that both kinds can be sorted together.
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
    // Restores the order in which the changes were made; the stable sort leaves entries with equal
    // numbers as collected.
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
    // Deletions mix with writes here, so deleting key 5 and then inserting a new row with key 5
    // reaches the database in that order. With details, master deletions wait until the detail
    // rows that refer to them have been dealt with.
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

    // Must come before the first statement, as applyChange modifies rows while it goes. It is
    // shared because the callback registered below may need it after this call has returned.
    auto snapshot = std::make_shared<Snapshot>(d->takeSnapshot());
    // Read before the Transaction below begins, so that it tells only whether the caller had one
    // active.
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
                // With maxErrors 0 the first failure undoes everything, with 2 the third does, and
                // with -1 none does. Below the limit the loop goes on with the next row.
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
            // By now the applied rows are marked unchanged, so a failed commit has to return them
            // to the change log.
            d->restore(*snapshot);
            throw;
        }
    }

    if (enclosed) {
        // Final only when the enclosing transaction commits; a rollback puts the
        // changes back so that a retried save applies them again.
        if (!d->alive)
            d->alive = std::make_shared<int>(0);
        // The callback holds a raw Impl pointer and may run after the dataset is destroyed. The
        // token is owned by the Impl, so an expired weak_ptr means the pointer must not be used.
        std::weak_ptr<int> alive = d->alive;
        Impl* impl = d.get();
        d->connection->whenTransactionEnds([alive, impl, snapshot](bool committed) {
            if (!committed && !alive.expired())
                impl->restore(*snapshot);
        });
    }

    d->invalidateDerived();
    d->notify([&] { emit dataReset(); });
    // Details get their own reset, since their rows may have received master keys and values
    // returned by the database.
    for (auto& n : d->details) {
        Impl& dd = *n.dataSet->d;
        dd.invalidateDerived();
        dd.notify([&] { emit n.dataSet->dataReset(); });
    }
    // Failures within the limit are reported only by this count; the stored exception is not
    // thrown.
    return errors;
}

} // namespace db
