/*
 * Runs a dataset's select and turns its result into fields and rows, for opening, refreshing and
 * closing. runQuery chooses the statement, binds its parameters, maps result columns to fields and
 * leaves an open cursor for fetchPacket. A nested detail runs there only to learn its columns; its
 * rows come through fetchStore, for one master row at a time. The packer, the column maps and
 * lazyBlobs describe the current result, so they must be set before readRow stores a row.
 */
#include "platform/db/client_dataset_impl.h"

#include "platform/db/client_dataset_cache.h"
#include "platform/db/connection.h"
#include "platform/db/sql_query_statement.h"

namespace db {

namespace {
const QString dbKeyColumnName = QStringLiteral("QN$DB_KEY");
}

// A quoted name loses its quotes and keeps its case, while an unquoted one is uppercased, as
// Firebird stores it: "Orders" in quotes gives Orders, plain orders gives ORDERS. With no
// updateTable set, the select's own table is used.
QString ClientDataSet::Impl::effectiveUpdateTable() const
{
    if (!updateTable.isEmpty())
        return updateTable.startsWith(u'"') ? updateTable.mid(1, updateTable.size() - 2) : updateTable.toUpper();
    return selectTable();
}

// The parsed name is kept until selectTableKnown is cleared, so code that changes sql must clear
// it. Without a connection there is no shared cache, and the text is parsed directly.
const QString& ClientDataSet::Impl::selectTable() const
{
    if (!selectTableKnown) {
        selectTableName = connection ? detail::cachedTableOfSelect(*connection, sql) : tableOfSelect(sql);
        selectTableKnown = true;
    }
    return selectTableName;
}

void ClientDataSet::Impl::ensureTableInfo()
{
    if (tableRead)
        return;
    table = TableInfo{};
    // Both depend on the table's columns and keys, so they are dropped together with the old
    // metadata.
    updatable.clear();
    applyKeysKnown = false;
    const QString name = effectiveUpdateTable();
    if (!name.isEmpty() && connection)
        table = detail::cachedTableInfo(*connection, name);
    // Set even when no name or connection was found, so the empty result stands until tableRead is
    // cleared.
    tableRead = true;
}

// Keeps the prepared select as long as its text is unchanged and it is not marked stale; otherwise
// the old one goes back to the connection and another is taken.
SqlQuery& ClientDataSet::Impl::selectQuery()
{
    const QString text = statementToRun();
    if (select && (selectStale || select->sql() != text))
        releaseSelect();
    if (!select) {
        select = detail::takeStatement(*connection, text);
        // The new statement may have other columns, so the field mapping has to be rebuilt from
        // it.
        fieldsStale = true;
    }
    // readRow packs the raw message itself, so decoding values here would be wasted work.
    select->statement().setDecodeRows(false);
    return *select;
}

void ClientDataSet::Impl::releaseSelect()
{
    // cursor is a plain pointer to the same statement and must not outlive this dataset's hold on
    // it.
    if (cursor == select.get())
        cursor = nullptr;
    detail::giveStatement(std::move(select));
    selectStale = false;
}

void ClientDataSet::Impl::forgetStatements()
{
    // A cursor still being read keeps its statement until the rows are reset.
    if (cursor && cursor == select.get())
        selectStale = true;
    else
        releaseSelect();
    statements.clear();
    plans.clear();
}

QString ClientDataSet::Impl::statementToRun()
{
    ensureTableInfo();
    // The text runs unchanged when rows can be identified by a key, when they are never written
    // back, or when there is no table to write to.
    if (!table.exists() || !table.keyColumns.isEmpty() || !keyFields.isEmpty() || readOnly)
        return sql;
    // Without a primary key, rows are found again by their RDB$DB_KEY.
    QString alias;
    if (tableOfSelect(sql, &alias).isEmpty())
        return sql;
    return withDbKeyColumn(sql, alias, dbKeyColumnName);
}

// Fills the parameters for one run. For a nested detail, a field of masterRow with the parameter's
// name takes precedence over the value in params; with a null masterRow the values come from
// params alone.
void ClientDataSet::Impl::bindParams(SqlQuery& query, Row* masterRow)
{
    // Where each parameter sits in the statement, found by name once.
    const QString text = query.sql();
    // The address alone does not identify a statement, since a new one may be allocated where an
    // old one was; the text and the number of parameters are compared too.
    if (paramSlotsOf != &query || paramSlotsSql != text || int(paramSlots.size()) != params.count()) {
        paramSlots.clear();
        for (int i = 0; i < params.count(); ++i)
            paramSlots.push_back(query.statement().paramIndex(params.at(i).name()));
        paramSlotsOf = &query;
        paramSlotsSql = text;
    }
    for (int i = 0; i < params.count(); ++i) {
        const Param& p = params.at(i);
        if (master && masterRow) {
            if (Field* mf = master->findField(p.name())) {
                // storedOf reads from the given row, which need not be the master's current one.
                query.setParam(p.name(), mf->toDbValue(master->d->storedOf(masterRow, mf->index())));
                continue;
            }
        }
        if (paramSlots[size_t(i)] >= 0)
            query.setParam(paramSlots[size_t(i)], p.value());
        else
            query.setParam(p.name(), p.value());
    }
}

// Completes the field list: data fields come first in the caller's order, then the calculated and
// other non-data ones. The list is moved into fields, so the caller must not use it afterwards.
void ClientDataSet::Impl::attachExtraFields(std::vector<Field*>& list)
{
    for (auto& f : allFields)
        if (f->kind() != FieldKind::Data)
            list.push_back(f.get());
    // Fields left out of this result keep -1, which is why the reset covers allFields before the
    // new numbering.
    for (auto& f : allFields)
        f->index_ = -1;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->index_ = int(i);
    fields = std::move(list);
    updatable.clear();
    applyKeysKnown = false;
    // Apply plans hold Field pointers and were built for the previous list.
    plans.clear();
}

// Matches result columns to fields by name, ignoring case, and reuses existing Field objects so
// that pointers to them stay valid across a reopen. For example, with the columns db key, ID, NAME
// and one calculated field, columnToField becomes -1, 0, 1 and fieldColumn becomes 1, 2, -1.
void ClientDataSet::Impl::buildFields(const SqlQuery& query)
{
    std::vector<Field*> list;
    const int n = query.fieldCount();
    list.reserve(size_t(n) + allFields.size());
    allFields.reserve(allFields.size() + size_t(n));
    columnToField.assign(size_t(n), -1);
    dbKeyColumn = -1;
    detail::Statement& statement = query.statement();
    packer = statement.rowLayout();
    const auto& infos = statement.fields();
    for (int i = 0; i < n; ++i) {
        const FieldInfo& info = infos[size_t(i)];
        // The added key column gets no field; readRow copies it into the row's dbKey.
        if (info.name.compare(dbKeyColumnName, Qt::CaseInsensitive) == 0) {
            dbKeyColumn = i;
            continue;
        }
        Field* f = nullptr;
        for (auto& existing : allFields)
            if (existing->kind() == FieldKind::Data && existing->def_.name.size() == info.name.size()
                && existing->def_.name.compare(info.name, Qt::CaseInsensitive) == 0)
                f = existing.get();
        if (!f) {
            allFields.push_back(std::unique_ptr<Field>(new Field(q, FieldDef{info.name})));
            f = allFields.back().get();
        }
        // Only what the statement reports is overwritten; other settings of the definition, such
        // as required, survive.
        f->def_.type = info.type;
        f->def_.size = info.size;
        f->def_.scale = info.scale;
        f->originTable_ = info.relation;
        f->originColumn_ = info.fieldName;
        columnToField[size_t(i)] = int(list.size());
        list.push_back(f);
    }
    attachExtraFields(list);
    fieldColumn.assign(fields.size(), -1);
    for (size_t i = 0; i < columnToField.size(); ++i)
        if (columnToField[i] >= 0)
            fieldColumn[size_t(columnToField[i])] = int(i);
    fieldsStale = false;
}

// Blobs wait until a field asks for them only when they are columns of the
// dataset's table read outside a transaction: those stay readable by id.
// Blobs made by an expression or a procedure, or read inside a transaction,
// go with the transaction that read them.
bool ClientDataSet::Impl::blobsCanWait(const SqlQuery& query) const
{
    const auto& infos = query.statement().fields();
    bool blobs = false;
    for (int i = 0; i < packer->columnCount(); ++i) {
        if (!packer->isBlob(i))
            continue;
        blobs = true;
        const FieldInfo& info = infos[size_t(i)];
        // An expression or a column of a joined table fails this test, and one such blob makes the
        // whole result load its blobs at once.
        if (!table.exists() || info.relation != table.name || !table.columns.contains(info.fieldName))
            return false;
    }
    // Without blob columns the answer is true even inside a transaction, so rows can stay packed.
    return !blobs || !connection->inTransaction();
}

// Builds the fields without a statement, reusing data fields of the same name. There are no result
// columns, so the packer is dropped and no field maps to a column.
void ClientDataSet::Impl::buildFieldsFromDefs()
{
    std::vector<Field*> list;
    auto adopt = [&](const FieldDef& def) {
        for (auto& existing : allFields)
            if (existing->kind() == FieldKind::Data && existing->name().compare(def.name, Qt::CaseInsensitive) == 0) {
                // The definition is copied over whole, so a required flag set on either side has
                // to be merged first.
                const bool required = existing->isRequired() || def.required;
                existing->def_ = def;
                existing->def_.required = required;
                return existing.get();
            }
        allFields.push_back(std::unique_ptr<Field>(new Field(q, def)));
        return allFields.back().get();
    };
    for (int i = 0; i < fieldDefs.count(); ++i)
        list.push_back(adopt(fieldDefs.at(i)));
    if (fieldDefs.count() == 0) // persistent data fields stand for the definitions
        for (auto& f : allFields)
            if (f->kind() == FieldKind::Data)
                list.push_back(f.get());
    columnToField.clear();
    dbKeyColumn = -1;
    attachExtraFields(list);
    packer.reset();
    fieldColumn.assign(fields.size(), -1);
    // Makes the next query rebuild the mapping against its real columns.
    fieldsStale = true;
}

// Stores the cursor's current row in packed form. The bytes live in the target's arena, so the
// arena must be kept as long as a row still points into it.
std::unique_ptr<Row> ClientDataSet::Impl::readRow(const SqlQuery& query, Store& target)
{
    if (!target.arena)
        target.arena = std::make_shared<detail::PackedArena>();
    auto row = std::make_unique<Row>();
    row->id = nextRowId++;
    row->packed = packer->pack(query.statement().message(), *target.arena);
    if (dbKeyColumn >= 0)
        row->dbKey = packer->bytes(row->packed, dbKeyColumn);
    if (!lazyBlobs) {
        // In the cursor's own transaction, as the blobs may live only as long as it.
        detail::Statement& statement = query.statement();
        materialize(row.get(), [&statement](const ISC_QUAD& id) { return statement.readRowBlob(id); });
    }
    return row;
}

// Reads the rows of one master row to the end in a single pass and appends them to target. Closing
// the query ends the cursor but keeps the statement prepared for the next master row.
void ClientDataSet::Impl::fetchStore(Store& target, Row* masterRow)
{
    SqlQuery& query = statement(statementToRun());
    query.statement().setDecodeRows(false);
    bindParams(query, masterRow);
    query.open();
    if (fieldsStale || fields.empty() || columnToField.size() != size_t(query.fieldCount()))
        buildFields(query);
    lazyBlobs = blobsCanWait(query);
    while (!query.eof()) {
        target.rows.push_back(readRow(query, target));
        query.next();
    }
    query.close();
}

void ClientDataSet::Impl::runQuery()
{
    // Checked before resetRows, so a missing connection leaves the rows in place.
    if (!connection)
        throw DataSetError(QStringLiteral("Missing data provider or data packet"));
    resetRows();
    if (master) {
        // The rows come per master row; the statement runs once now for its columns.
        SqlQuery& query = statement(statementToRun());
        query.statement().setDecodeRows(false);
        bindParams(query, master->d->cur >= 0 ? master->d->view[size_t(master->d->cur)] : nullptr);
        query.open();
        buildFields(query);
        query.close();
        return;
    }
    SqlQuery& query = selectQuery();
    bindParams(query, nullptr);
    query.open();
    if (fieldsStale || fields.empty() || columnToField.size() != size_t(query.fieldCount()))
        buildFields(query);
    lazyBlobs = blobsCanWait(query);
    // The cursor stays open from here; fetchPacket reads from it as rows are needed.
    cursor = &query;
    fetchedAll = false;
}

void ClientDataSet::open()
{
    if (d->active)
        return;
    if (d->master && !d->master->isActive())
        throw DataSetError(QStringLiteral("Cannot open a nested dataset before its master"));
    d->fire(DataSetEvent::BeforeOpen);
    d->runQuery();
    // Set only after runQuery has returned, so a failing statement leaves the dataset inactive.
    d->active = true;
    d->state = DataSetState::Browse;
    ++d->epoch;
    d->rebindFilter();
    d->rebuildSortKeys();
    if (d->master) {
        const auto& m = *d->master->d;
        Row* masterRow = m.cur >= 0 ? m.view[size_t(m.cur)] : nullptr;
        // For a detail, AfterOpen fires before the rows of the master row are brought in; for a
        // dataset without a master it fires once the first rows are in the view.
        d->fire(DataSetEvent::AfterOpen);
        d->switchToMasterRow(masterRow);
        d->notify([&] { emit stateChanged(d->state); });
        return;
    }
    // Inside a transaction the cursor would end with it: read everything now.
    if (d->packetRecords < 0 || d->connection->inTransaction() || !d->sortKeys.empty())
        fetchAll();
    else
        d->fetchPacket();
    d->rebuildView();
    d->notify([&] { emit dataReset(); });
    d->notify([&] { emit stateChanged(d->state); });
    // Details refuse to open before their master is active, so they follow it here.
    for (auto& n : d->details)
        n.dataSet->open();
    d->fire(DataSetEvent::AfterOpen);
    d->moveTo(0);
    // Set after moveTo, so that an open dataset starts at the beginning; with no rows both flags
    // are true.
    d->bof = true;
    d->eof = d->view.empty();
}

void ClientDataSet::close()
{
    if (!d->active)
        return;
    d->tellUntold();
    d->fire(DataSetEvent::BeforeClose);
    for (auto& n : d->details)
        n.dataSet->close();
    // A pending edit is dropped, not posted. editRow is cleared before resetRows because it points
    // to a row of the store.
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert) {
        d->state = DataSetState::Browse;
        d->editRow = nullptr;
    }
    d->resetRows();
    d->active = false;
    d->state = DataSetState::Inactive;
    d->modified = false;
    ++d->epoch;
    d->notify([&] { emit dataReset(); });
    d->notify([&] { emit stateChanged(d->state); });
    d->fire(DataSetEvent::AfterClose);
}

// Gives the fields that identify a row: keyFields if set, else those matching the table's primary
// key columns. If one key column has no field the result is empty, since part of a key could match
// several rows.
QStringList ClientDataSet::Impl::keyFieldNames()
{
    if (!keyFields.isEmpty())
        return keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ensureTableInfo();
    QStringList names;
    for (const QString& column : table.keyColumns) {
        const Field* found = nullptr;
        for (const Field* f : fields)
            if (f->kind() == FieldKind::Data && columnOf(f) == column
                && (f->originTable_.isEmpty() || f->originTable_ == table.name))
                found = f;
        if (!found)
            return {};
        names << found->name();
    }
    return names;
}

void ClientDataSet::refresh()
{
    d->requireActive();
    checkBrowseMode();
    // Reading again replaces the rows, and unapplied changes would be lost with them.
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("Must apply updates before refreshing data"));
    if (d->master) {
        const auto& m = *d->master->d;
        Row* masterRow = m.cur >= 0 ? m.view[size_t(m.cur)] : nullptr;
        // Dropping the stored rows first keeps the switch from showing them again; those of other
        // master rows stay.
        if (masterRow)
            d->detailStores.erase(masterRow->id);
        d->switchToMasterRow(masterRow);
        d->fire(DataSetEvent::AfterRefresh);
        return;
    }
    // The key values must be read before runQuery, which discards the current row.
    const QStringList keys = d->keyFieldNames();
    QVariantList keyValues;
    if (d->cur >= 0)
        for (const QString& k : keys)
            keyValues << fieldByName(k)->value();
    const int oldPos = d->cur;

    d->runQuery();
    d->rebindFilter();
    d->rebuildSortKeys();
    if (d->packetRecords < 0 || d->connection->inTransaction() || !d->sortKeys.empty())
        while (d->fetchPacket()) {
        }
    else
        d->fetchPacket();
    d->rebuildView();
    for (auto& n : d->details)
        n.dataSet->d->detailStores.clear();
    d->notify([&] { emit dataReset(); });

    bool placed = false;
    if (!keys.isEmpty() && !keyValues.isEmpty()) {
        // Keeps the views from following the search; they hear of the final position below.
        disableControls();
        placed = locate(keys.join(QLatin1Char(';')), keyValues);
        enableControls();
    }
    if (!placed) {
        // Without a key, or when the row is gone, the old position is used: 7 fetches until the
        // view has position 7 and moves there, while -1 moves to 0.
        d->ensureRow(oldPos);
        d->moveTo(oldPos < 0 ? 0 : oldPos);
    } else {
        d->notify([&] { emit currentRowChanged(d->cur); });
    }
    d->bof = d->cur <= 0;
    d->eof = d->view.empty();
    d->fire(DataSetEvent::AfterRefresh);
}

// Drops the rows in memory and sends nothing to the database. Recorded deletions are discarded
// too, so they will not be applied.
void ClientDataSet::emptyDataSet()
{
    d->requireActive();
    // Ends a pending edit while its row still exists.
    cancel();
    if (d->cursor)
        d->cursor->close();
    d->cursor = nullptr;
    // Stops further fetching; the select itself stays prepared.
    d->fetchedAll = true;
    d->store->rows.clear();
    d->store->deleted.clear();
    for (auto& n : d->details)
        n.dataSet->d->detailStores.clear();
    // The view holds plain pointers to the rows just freed, so it is emptied before views are
    // notified.
    d->view.clear();
    d->invalidateDerived();
    d->notify([&] { emit dataReset(); });
    d->moveTo(0);
    d->eof = d->bof = true;
}

} // namespace db
