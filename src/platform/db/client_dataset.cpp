/*
 * Keeps the rows of a query in memory and lets callers browse, filter, sort, nest and edit them
 * while their changes stay pending. Rows are owned by a store, one per dataset or, in a detail,
 * one per master row; the view is a list of pointers into the current store in display order, and
 * cur is a position in that view. An edit works on a separate buffer, which post() moves into the
 * row and cancel() drops. Packets are read from the cursor as positions are asked for. Code that
 * changes the view has to renumber it, drop derived values and settle cur before it notifies,
 * because listeners read the dataset while being told.
 */
#include "platform/db/client_dataset_impl.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query_statement.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace db {

// ---------------------------------------------------------------- helpers

void ClientDataSet::Impl::fire(DataSetEvent event)
{
    // The callbacks are copied first because one may call on() or off(), which would change the
    // subscription list during the loop. A callback removed by an earlier one therefore still runs
    // in this round.
    std::vector<Callback> callbacks;
    for (const auto& s : subscriptions)
        if (s.event == event)
            callbacks.push_back(s.callback);
    for (const auto& cb : callbacks)
        cb(*q);
}

void ClientDataSet::Impl::refuseClosed()
{
    throw DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ClientDataSet::Impl::requireWritable() const
{
    requireActive();
    if (readOnly)
        throw DataSetError(QStringLiteral("Cannot modify a read-only dataset"));
}

void ClientDataSet::Impl::requireBrowse()
{
    requireActive();
    // Leaving a row posts its edit, so moving can throw when the post is refused; the position has
    // not changed by then.
    q->checkBrowseMode();
}

void ClientDataSet::Impl::refuseFieldIndex(int index)
{
    throw DataSetError(QStringLiteral("Field index %1 out of range").arg(index));
}

bool ClientDataSet::Impl::hasCalcFields() const
{
    return std::any_of(fields.begin(), fields.end(), [](const Field* f) { return f->kind() == FieldKind::Calculated; });
}

// Clears the calculated fields, then fires CalcFields with the context set to this row, so that
// handlers reading and writing fields through the dataset reach the given values and not the
// current record.
void ClientDataSet::Impl::calculate(Row* row, QVector<QVariant>* values)
{
    for (Field* f : fields)
        if (f->kind() == FieldKind::Calculated)
            (*values)[f->index()] = QVariant();
    // A filter predicate may have set ctxRow before one of its field reads leads here. The earlier
    // context is put back, on a throw as well, or later reads would go on answering for this row.
    Row* savedRow = ctxRow;
    QVector<QVariant>* savedValues = ctxValues;
    const bool savedCalc = inCalc;
    ctxRow = row;
    ctxValues = values;
    inCalc = true;
    try {
        fire(DataSetEvent::CalcFields);
    } catch (...) {
        ctxRow = savedRow, ctxValues = savedValues, inCalc = savedCalc;
        throw;
    }
    ctxRow = savedRow, ctxValues = savedValues, inCalc = savedCalc;
}

// Finds a field's value in the first place that holds it: the edit buffer for the row being
// edited, the decoded values, or the packed record. With readPosted set the buffer is passed over
// and the posted values are read. Stale calculated fields are computed before the lookup, but not
// from inside a calculation, which would recurse.
QVariant ClientDataSet::Impl::storedOf(Row* row, int index)
{
    const Field* f = fieldAt(index);
    const bool editing =
        row == editRow && !readPosted && (state == DataSetState::Edit || state == DataSetState::Insert);
    if (f->kind() == FieldKind::Calculated && !inCalc) {
        if (editing && bufferCalcStale) {
            bufferCalcStale = false;
            calculate(row, &buffer);
        } else if (!editing && row->calcGen != calcGen) {
            materialize(row);
            row->calcGen = calcGen;
            calculate(row, &row->values);
        }
    }
    if (editing)
        return std::as_const(buffer)[index];
    if (!row->values.isEmpty())
        return std::as_const(row->values)[index];
    const int column = fieldColumn[size_t(index)];
    if (column < 0 || !row->packed) // a new row not yet posted holds nothing
        return {};
    if (packer->isBlob(column)) {
        // Read once when asked, then kept with the row.
        materialize(row);
        return std::as_const(row->values)[index];
    }
    // A plain column is decoded on each read and not kept, so merely showing a row does not build
    // its list of values.
    return packer->decode(row->packed, column, {});
}

// Decodes the packed record into row->values once; an empty list marks a row not decoded yet.
// Blobs go through the reader passed in, or are read at once over the connection when there is
// none.
void ClientDataSet::Impl::materialize(Row* row, const detail::BlobReader& reader)
{
    if (!row->values.isEmpty())
        return;
    if (!row->packed) { // a new row not yet posted: its values are in the edit buffer
        row->values.resize(int(fields.size()));
        return;
    }
    QVector<QVariant> values(int(fields.size()));
    const detail::BlobReader readBlob =
        reader ? reader : [this](const ISC_QUAD& id) { return detail::readBlobNow(*connection, id); };
    for (size_t i = 0; i < fields.size(); ++i)
        if (fieldColumn[i] >= 0)
            values[int(i)] = packer->decode(row->packed, fieldColumn[i], readBlob);
    // Assigned only after the last column is decoded: if reading a blob throws, the row still
    // counts as undecoded and the next call starts again.
    row->values = std::move(values);
}

// Tells whether a row belongs in the view. The filter expression and the predicate must both
// accept it, and either may be absent.
bool ClientDataSet::Impl::passes(Row* row)
{
    if (!filtered)
        return true;
    if (filterNode) {
        const QVariant ok = expr::evaluate(
            *filterNode, [&](int index) { return fieldAt(index)->fromStorage(storedOf(row, index)); },
            filterCaseInsensitive);
        if (!expr::isTrue(ok))
            return false;
    }
    if (predicate) {
        Row* saved = ctxRow;
        // The predicate reads fields through the dataset itself, so ctxRow makes the tested row
        // answer in place of the current record.
        ctxRow = row;
        bool ok = false;
        try {
            ok = predicate(*q);
        } catch (...) {
            ctxRow = saved;
            throw;
        }
        ctxRow = saved;
        if (!ok)
            return false;
    }
    return true;
}

// Resolves the names in the filter to field indexes once, so that testing a row needs no lookup by
// name. It must run again whenever the fields or the expression change, and an unknown name throws
// here.
void ClientDataSet::Impl::rebindFilter()
{
    if (filterNode && active)
        expr::bind(*filterNode, [&](const QString& name) { return q->fieldByName(name)->index(); });
}

// Splits a list such as "CITY; NAME" at the semicolons, trims each name and returns the indexes in
// the same order. Empty parts are skipped and an unknown name throws.
std::vector<int> ClientDataSet::Impl::fieldIndexes(const QString& names) const
{
    std::vector<int> result;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.push_back(q->fieldByName(name.trimmed())->index());
    return result;
}

// Pairs each index field with its direction: fields "CITY;NAME" with descending "NAME" give CITY
// ascending, then NAME descending. A descending name that is a field but not an index field has no
// effect.
void ClientDataSet::Impl::rebuildSortKeys()
{
    sortKeys.clear();
    if (!active || indexFields.isEmpty())
        return;
    const auto descending = fieldIndexes(descendingFields);
    for (int index : fieldIndexes(indexFields))
        sortKeys.emplace_back(index, std::find(descending.begin(), descending.end(), index) != descending.end());
}

namespace {

const QCollator& textCollator()
{
    // Built on first use and then shared, since one sort calls it for a great many comparisons.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int compareForSort(const Field* f, const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? 1 : (b.isValid() ? -1 : 0); // nulls first
    if (a.metaType().id() == QMetaType::QString)
        return textCollator().compare(a.toString(), b.toString());
    // Values that cannot be compared count as equal here, which leaves the decision to the next
    // sort key.
    return expr::compare(f->fromStorage(a), f->fromStorage(b)).value_or(0);
}

} // namespace

bool ClientDataSet::Impl::lessThan(Row* a, Row* b) const
{
    // Reading a value may decode or calculate the row, which changes cached data only; hence the
    // cast in a const method.
    auto* self = const_cast<Impl*>(this);
    for (const auto& [index, descending] : sortKeys) {
        const int c = compareForSort(fields[size_t(index)], self->storedOf(a, index), self->storedOf(b, index));
        // Descending reverses the whole result, nulls included, so they come last there. Rows
        // equal on each key return false, as the sort requires of its ordering.
        if (c != 0)
            return descending ? c > 0 : c < 0;
    }
    return false;
}

// Restores viewPos, which must equal the row's index in the view. Callers pass the first position
// that shifted, as rows before it keep their numbers.
void ClientDataSet::Impl::renumber(int from)
{
    for (int i = std::max(0, from); i < int(view.size()); ++i)
        view[size_t(i)]->viewPos = i;
}

// Has to follow a change to the rows or their values; otherwise calculated fields and aggregates
// would keep serving old results.
void ClientDataSet::Impl::invalidateDerived()
{
    ++calcGen;
    for (auto& a : aggregates)
        a->invalidate();
}

void ClientDataSet::Impl::rebuildView()
{
    // A sort needs the complete result, since the last packet may hold the row that belongs first.
    // While sort keys exist fetchPacket() only adds rows to the store, and the loop below puts
    // them into the view.
    if (!sortKeys.empty() && !fetchedAll)
        while (fetchPacket()) {
        }
    // Views re-read the current record on the reset that follows: cur must
    // name a row of the new view, even when rows were dropped or put back.
    const Row* current = cur >= 0 && cur < int(view.size()) ? view[size_t(cur)] : nullptr;
    view.clear();
    view.reserve(store->rows.size());
    for (auto& row : store->rows) {
        row->viewPos = -1;
        // The row being edited stays visible even if the filter would refuse it; placeAfterPost()
        // tests it again once it is posted.
        if (row.get() == editRow || passes(row.get()))
            view.push_back(row.get());
    }
    if (!sortKeys.empty()) {
        // A sort compares each row many times: decode the rows once first.
        for (Row* row : view)
            materialize(row);
        std::stable_sort(view.begin(), view.end(), [this](Row* a, Row* b) { return lessThan(a, b); });
    }
    renumber(0);
    if (cur >= 0) {
        // The old row is looked up by address and never read, because cancelUpdates() may have
        // destroyed it already. If it is gone the position is clamped: 7 becomes 4 in a view of
        // five rows, and -1 in an empty one.
        const auto found = current ? std::find(view.begin(), view.end(), current) : view.end();
        cur = found != view.end() ? int(found - view.begin()) : std::min(cur, int(view.size()) - 1);
    }
    invalidateDerived();
}

// Its values come from the edit buffer when it is posted.
std::unique_ptr<Row> ClientDataSet::Impl::newRow()
{
    auto row = std::make_unique<Row>();
    // The id stays with the row for its lifetime. It serves as the bookmark and as the key of the
    // row's detail stores, neither of which could rest on a position.
    row->id = nextRowId++;
    return row;
}

// A new row at pos of the view and storePos of the store, put in edit as
// Insert, keyed to the master row when nested.
void ClientDataSet::Impl::startInsert(int pos, int storePos, bool quiet)
{
    auto row = newRow();
    Row* raw = row.get();
    // Store and view take the row at separate positions, as a filter or sort makes the two orders
    // differ. The store owns the row and the view only points to it.
    store->rows.insert(store->rows.begin() + storePos, std::move(row));
    view.insert(view.begin() + pos, raw);
    renumber(pos);
    invalidateDerived();
    editRow = raw;
    buffer = QVector<QVariant>(int(fields.size()));
    bufferCalcStale = true;
    modified = false;
    state = DataSetState::Insert;
    cur = pos;
    bof = eof = false;
    if (master) {
        // A new detail row takes the key of its master row.
        for (const auto& n : master->d->details)
            if (n.dataSet.get() == q)
                for (const auto& link : n.links) {
                    // The key is written straight into the buffer, past setCurrentStoredValue(),
                    // so a read-only field is filled as well and nothing is announced yet.
                    Field* mf = master->fieldByName(link.masterField);
                    Field* df = q->fieldByName(link.detailField);
                    buffer[df->index()] = master->currentStoredValue(mf->index());
                }
    }
    // A quiet insert only remembers that the views do not know the row yet; post() or tellUntold()
    // announces it later.
    if (quiet) {
        untold = raw;
    } else {
        notify([&] { emit q->rowsInserted(pos, pos); });
        notify([&] { emit q->currentRowChanged(pos); });
        notify([&] { emit q->stateChanged(state); });
    }
    syncDetails();
    fire(DataSetEvent::NewRecord);
    // Values that NewRecord handlers fill in as defaults do not count as changes, so the flag is
    // cleared again after them.
    modified = false;
    fire(DataSetEvent::AfterInsert);
}

void ClientDataSet::Impl::tellUntold()
{
    // The mark is cleared before the first listener runs, so a call made from inside one cannot
    // announce the row twice.
    Row* row = std::exchange(untold, nullptr);
    if (!row)
        return;
    const int pos = row->viewPos;
    notify([&] { emit q->rowsInserted(pos, pos); });
    notify([&] { emit q->currentRowChanged(cur); });
    notify([&] { emit q->stateChanged(state); });
}

int ClientDataSet::Impl::storeIndexOf(Row* row) const
{
    for (size_t i = 0; i < store->rows.size(); ++i)
        if (store->rows[i].get() == row)
            return int(i);
    return -1;
}

// Reads the next packet into the store and returns false only when nothing was left to read. True
// does not promise a new visible row, as the filter may refuse the whole packet; callers that need
// a row must loop.
bool ClientDataSet::Impl::fetchPacket()
{
    if (fetchedAll || !cursor)
        return false;
    const int first = int(view.size());
    // A count of -1 never reaches zero, so the loop then runs to the end of the cursor.
    int left = packetRecords > 0 ? packetRecords : -1;
    while (left != 0 && !cursor->eof()) {
        auto row = readRow(*cursor, *store);
        Row* raw = row.get();
        store->rows.push_back(std::move(row));
        if (sortKeys.empty() && passes(raw)) {
            raw->viewPos = int(view.size());
            view.push_back(raw);
        }
        cursor->next();
        if (left > 0)
            --left;
    }
    if (cursor->eof()) {
        cursor->close();
        cursor = nullptr;
        fetchedAll = true;
    }
    // Further rows change the totals but not the calculated values of rows already read, so only
    // the aggregates are dropped and calcGen stays.
    for (auto& a : aggregates)
        a->invalidate();
    // Only rows that entered the view are announced: with 50 rows shown and 20 of the packet
    // passing the filter, the range is 50 to 69.
    if (int(view.size()) > first)
        notify([&] { emit q->rowsInserted(first, int(view.size()) - 1); });
    return true;
}

// Fetches until the view reaches pos or the result ends. With packets of 50 and no filter, asking
// for position 100 reads the third packet, because two of them only fill positions 0 to 99.
bool ClientDataSet::Impl::ensureRow(int pos)
{
    while (pos >= int(view.size()) && fetchPacket()) {
    }
    return pos < int(view.size());
}

// Makes pos current, clamped to the view, or -1 when the view is empty. It leaves bof and eof
// alone, so callers set them afterwards.
void ClientDataSet::Impl::moveTo(int pos, bool events)
{
    if (events)
        fire(DataSetEvent::BeforeScroll);
    cur = view.empty() ? -1 : std::clamp(pos, 0, int(view.size()) - 1);
    notify([&] { emit q->currentRowChanged(cur); });
    // Details follow before AfterScroll fires, so its handlers already see the detail rows of the
    // new record.
    syncDetails();
    if (events)
        fire(DataSetEvent::AfterScroll);
}

// Puts a row whose values have changed where filter and sort now want it, and tells the views in
// the narrowest way that fits.
void ClientDataSet::Impl::placeAfterPost(Row* row)
{
    const int oldPos = row->viewPos;
    if (oldPos < 0)
        return;
    if (!passes(row)) {
        // A row the filter now refuses leaves the view only. The store still owns it, so its
        // pending change is not lost, and the row that followed becomes current.
        view.erase(view.begin() + oldPos);
        row->viewPos = -1;
        renumber(oldPos);
        cur = view.empty() ? -1 : std::min(oldPos, int(view.size()) - 1);
        notify([&] { emit q->rowsRemoved(oldPos, oldPos); });
        notify([&] { emit q->currentRowChanged(cur); });
        return;
    }
    if (sortKeys.empty()) {
        notify([&] { emit q->rowChanged(oldPos); });
        return;
    }
    // The row is taken out before the search, which needs the others in order. With keys 1, 3, 5
    // and the first changed to 4, the search over 3, 5 returns 1, so the view becomes 3, 4, 5 and
    // cur is 1.
    view.erase(view.begin() + oldPos);
    const auto at = std::upper_bound(view.begin(), view.end(), row, [this](Row* a, Row* b) { return lessThan(a, b); });
    const int newPos = int(at - view.begin());
    view.insert(at, row);
    renumber(std::min(oldPos, newPos));
    cur = newPos;
    if (newPos == oldPos) {
        notify([&] { emit q->rowChanged(oldPos); });
    } else {
        // A move shifts the rows between the old and the new place, so the views are told to read
        // everything again.
        notify([&] { emit q->dataReset(); });
        notify([&] { emit q->currentRowChanged(cur); });
    }
}

void ClientDataSet::Impl::resetRows()
{
    if (cursor)
        cursor->close();
    cursor = nullptr;
    // Without a cursor there is nothing to fetch, so the dataset counts as completely read.
    fetchedAll = true;
    // The arena's first block serves the next read unless a snapshot holds it.
    auto arena = std::move(ownStore.arena);
    ownStore = Store{};
    if (arena && arena.use_count() == 1) {
        arena->clear();
        ownStore.arena = std::move(arena);
    }
    detailStores.clear();
    // A detail has no rows of its own until its master stands on a record, so it starts on the
    // shared empty store.
    store = master ? &emptyStore : &ownStore;
    emptyStore = Store{};
    view.clear();
    cur = -1;
    editRow = nullptr;
    untold = nullptr;
    buffer.clear();
    invalidateDerived();
}

// Needed wherever the current row of a master may have become another one; details that are not
// open are left alone.
void ClientDataSet::Impl::syncDetails()
{
    if (details.empty())
        return;
    Row* masterRow = cur >= 0 ? view[size_t(cur)] : nullptr;
    for (auto& n : details)
        if (n.dataSet->d->active)
            n.dataSet->d->switchToMasterRow(masterRow);
}

void ClientDataSet::Impl::switchToMasterRow(Row* masterRow)
{
    // An edit in progress belongs to the store shown so far and is posted before another store
    // takes its place.
    q->checkBrowseMode();
    if (!masterRow) {
        emptyStore = Store{};
        store = &emptyStore;
    } else {
        // Each master row keeps a store of its own under its id. Coming back to that row shows its
        // details with their pending changes and runs no second query.
        Store& target = detailStores[masterRow->id];
        if (!target.fetched) {
            target.fetched = true;
            // A master row not yet applied has no details in the database, so its store starts
            // empty without a query.
            if (masterRow->status != Row::Status::Inserted)
                fetchStore(target, masterRow);
        }
        store = &target;
    }
    rebuildView();
    cur = view.empty() ? -1 : 0;
    notify([&] { emit q->dataReset(); });
    notify([&] { emit q->currentRowChanged(cur); });
    fire(DataSetEvent::AfterScroll);
}

// Counts rows waiting to be applied, nested details included. A detail adds up its stores for the
// different master rows, not just the one shown. Two modified rows, one inserted and one deleted
// make four; a row inserted and then deleted counts nothing, as it is in neither list.
int ClientDataSet::Impl::countChanges() const
{
    auto count = [](const Store& s) {
        int n = int(s.deleted.size());
        for (const auto& r : s.rows)
            n += r->status != Row::Status::Unchanged ? 1 : 0;
        return n;
    };
    int n = 0;
    if (master) {
        for (const auto& [id, s] : detailStores)
            n += count(s);
    } else {
        n = count(ownStore);
    }
    for (const auto& nested : details)
        n += nested.dataSet->d->countChanges();
    return n;
}

// ---------------------------------------------------------------- class

ClientDataSet::ClientDataSet(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

ClientDataSet::~ClientDataSet()
{
    // The cursor is closed here, before the statements are dropped.
    d->resetRows();
    d->forgetStatements();
}

void ClientDataSet::setConnection(Connection* connection)
{
    // Prepared statements belong to the connection they were made on, so a different one makes
    // them useless. Nested details are moved along below.
    if (connection != d->connection)
        d->forgetStatements();
    d->connection = connection;
    d->tableRead = false;
    d->selectTableKnown = false;
    for (auto& n : d->details)
        n.dataSet->setConnection(connection);
}
Connection* ClientDataSet::connection() const
{
    return d->connection;
}

void ClientDataSet::setCommandText(const QString& sql)
{
    if (sql == d->sql)
        return; // the same text stays prepared and keeps its parameters
    d->sql = sql;
    d->params.assignFromSql(sql);
    d->tableRead = false;
    d->selectTableKnown = false;
    d->forgetStatements();
}
QString ClientDataSet::commandText() const
{
    return d->sql;
}
Params& ClientDataSet::params()
{
    return d->params;
}
const Params& ClientDataSet::params() const
{
    return d->params;
}
void ClientDataSet::setParam(const QString& name, const QVariant& value)
{
    d->params.paramByName(name).setValue(value);
}
void ClientDataSet::setPacketRecords(int count)
{
    // Zero and -1 both ask for the whole result in one packet; only -1 is kept, so packetRecords()
    // returns that.
    d->packetRecords = count == 0 ? -1 : count;
}
int ClientDataSet::packetRecords() const
{
    return d->packetRecords;
}
void ClientDataSet::setUpdateMode(UpdateMode mode)
{
    d->updateMode = mode;
}
UpdateMode ClientDataSet::updateMode() const
{
    return d->updateMode;
}
void ClientDataSet::setUpdateTable(const QString& table)
{
    d->updateTable = table;
    d->tableRead = false;
    d->forgetStatements();
}
QString ClientDataSet::updateTable() const
{
    return d->effectiveUpdateTable();
}
void ClientDataSet::setKeyFields(const QString& fields)
{
    d->keyFields = fields;
    d->applyKeysKnown = false;
}
QString ClientDataSet::keyFields() const
{
    return d->keyFields;
}
void ClientDataSet::setReadOnly(bool on)
{
    d->readOnly = on;
}
bool ClientDataSet::isReadOnly() const
{
    return d->readOnly;
}

// ---------------------------------------------------------------- fields

Field* ClientDataSet::addField(const FieldDef& def)
{
    if (d->active)
        throw DataSetError(QStringLiteral("Cannot add field '%1' to an open dataset").arg(def.name));
    d->fieldsStale = true;
    // A field whose name matches, ignoring case, is redefined in place. Field pointers that
    // callers took earlier thus stay valid.
    for (auto& f : d->allFields)
        if (f->name().compare(def.name, Qt::CaseInsensitive) == 0) {
            f->def_ = def;
            return f.get();
        }
    d->allFields.push_back(std::unique_ptr<Field>(new Field(this, def)));
    return d->allFields.back().get();
}

Field* ClientDataSet::addCalculatedField(const QString& name, FieldType type, int size, int scale)
{
    return addField(FieldDef{name, type, size, scale, false, FieldKind::Calculated});
}

Field* ClientDataSet::addInternalField(const QString& name, FieldType type, int size, int scale)
{
    return addField(FieldDef{name, type, size, scale, false, FieldKind::Internal});
}

FieldDefs& ClientDataSet::fieldDefs()
{
    return d->fieldDefs;
}

// Opens the dataset in memory, without running a query, from the field definitions or from data
// fields added before. It throws when there are neither.
void ClientDataSet::createDataSet()
{
    if (d->active)
        close();
    if (d->fieldDefs.count() == 0 && std::none_of(d->allFields.begin(), d->allFields.end(), [](const auto& f) {
            return f->kind() == FieldKind::Data;
        }))
        throw DataSetError(QStringLiteral("Field definitions are missing"));
    d->fire(DataSetEvent::BeforeOpen);
    d->resetRows();
    d->buildFieldsFromDefs();
    // Must be set before the filter and sort keys are resolved, since both steps do nothing on a
    // closed dataset. They in turn come before rebuildView(), which uses the field indexes they
    // store.
    d->active = true;
    d->state = DataSetState::Browse;
    ++d->epoch;
    d->rebindFilter();
    d->rebuildSortKeys();
    d->rebuildView();
    d->notify([&] { emit dataReset(); });
    d->notify([&] { emit stateChanged(d->state); });
    d->fire(DataSetEvent::AfterOpen);
    d->moveTo(0);
}

int ClientDataSet::fieldCount() const
{
    return int(d->fields.size());
}
Field* ClientDataSet::field(int index) const
{
    return d->fieldAt(index);
}

Field* ClientDataSet::findField(const QString& name) const
{
    // Callers mostly spell the name as the column is: the exact match is a
    // length check and a memory compare, the case-blind one costs much more.
    for (Field* f : d->fields)
        if (f->name() == name)
            return f;
    for (Field* f : d->fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Field* ClientDataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw DataSetError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    for (const Field* f : d->fields)
        names << f->name();
    return names;
}

// ---------------------------------------------------------------- aggregates

Aggregate* ClientDataSet::addAggregate(const QString& name, const QString& expression)
{
    d->aggregates.push_back(std::unique_ptr<Aggregate>(new Aggregate(this, name, expression)));
    return d->aggregates.back().get();
}

Aggregate* ClientDataSet::findAggregate(const QString& name) const
{
    for (auto& a : d->aggregates)
        if (a->name().compare(name, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

Aggregate* ClientDataSet::aggregateByName(const QString& name) const
{
    if (Aggregate* a = findAggregate(name))
        return a;
    throw DataSetError(QStringLiteral("Aggregate '%1' not found").arg(name));
}

// ---------------------------------------------------------------- details

ClientDataSet* ClientDataSet::addNestedDetail(const QString& name, const QString& commandText,
                                              const std::vector<DetailLink>& links)
{
    auto detail = std::make_unique<ClientDataSet>();
    detail->d->master = this;
    // The constructor cannot know that this dataset will be a detail, so its store is redirected
    // here and it shows no rows until the master selects some.
    detail->d->store = &detail->d->emptyStore;
    detail->setConnection(d->connection);
    detail->setCommandText(commandText);
    detail->setObjectName(name);
    ClientDataSet* raw = detail.get();
    d->details.push_back(Impl::Nested{name, std::move(detail), links});
    return raw;
}

ClientDataSet* ClientDataSet::nestedDetail(const QString& name) const
{
    for (auto& n : d->details)
        if (n.name.compare(name, Qt::CaseInsensitive) == 0)
            return n.dataSet.get();
    throw DataSetError(QStringLiteral("Nested dataset '%1' not found").arg(name));
}

ClientDataSet* ClientDataSet::master() const
{
    return d->master;
}

// ---------------------------------------------------------------- state and navigation

bool ClientDataSet::isActive() const
{
    return d->active;
}
DataSetState ClientDataSet::state() const
{
    return d->state;
}
bool ClientDataSet::modified() const
{
    return d->modified;
}
bool ClientDataSet::eof() const
{
    // A closed or empty dataset is at its end and at its beginning at once, so a loop that runs
    // until eof() stops before its first step.
    return !d->active || d->eof || d->view.empty();
}
bool ClientDataSet::bof() const
{
    return !d->active || d->bof || d->view.empty();
}
bool ClientDataSet::isEmpty() const
{
    if (!d->active)
        return true;
    // An empty view may only mean that the packets read so far held no row passing the filter, so
    // reading goes on until one does or the result ends.
    if (d->view.empty())
        d->ensureRow(0);
    return d->view.empty();
}

void ClientDataSet::first()
{
    d->requireBrowse();
    d->moveTo(0);
    // Set after moveTo(), which does not touch it. An empty dataset has both flags raised.
    d->bof = true;
    d->eof = d->view.empty();
}

void ClientDataSet::last()
{
    d->requireBrowse();
    // The last row is unknown until the rest of the result has been read.
    fetchAll();
    d->moveTo(int(d->view.size()) - 1);
    d->eof = true;
    d->bof = d->view.empty();
}

// Steps forward, fetching when the view runs out. On the last of three rows it raises eof and
// stays on that row, so eof means that a step was tried beyond the end, not that the last row was
// reached.
void ClientDataSet::next()
{
    d->requireBrowse();
    if (d->ensureRow(d->cur + 1)) {
        d->moveTo(d->cur + 1);
        d->bof = false;
        d->eof = false;
    } else {
        d->eof = true;
    }
}

void ClientDataSet::prior()
{
    d->requireBrowse();
    // Landing on the first row leaves bof false; only another prior() from there raises it.
    if (d->cur > 0) {
        d->moveTo(d->cur - 1);
        d->bof = false;
        d->eof = false;
    } else {
        d->bof = true;
    }
}

// Returns the signed number of rows really passed. From record 2 of 5, moveBy(10) gives 3 and
// moveBy(-10) gives -1, because the step that merely raises eof or bof is not counted.
int ClientDataSet::moveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof()) {
        next();
        if (!eof()) {
            ++moved;
            --distance;
        }
    }
    while (distance < 0 && !bof()) {
        prior();
        if (!bof()) {
            --moved;
            ++distance;
        }
    }
    return moved;
}

int ClientDataSet::recNo() const
{
    if (!d->active)
        return -1;
    // While a filter or calculation is looking at a row, that row answers instead of the current
    // one. A row outside the view has no number and gives -1.
    if (d->ctxRow)
        return d->ctxRow->viewPos < 0 ? -1 : d->ctxRow->viewPos + 1;
    return d->cur < 0 ? -1 : d->cur + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    d->requireBrowse();
    // A number outside the result is ignored and the position stays, although looking for it may
    // have read the remaining packets.
    if (recNo < 1 || !d->ensureRow(recNo - 1))
        return;
    d->moveTo(recNo - 1);
    d->bof = d->eof = false;
}

int ClientDataSet::recordCount() const
{
    if (!d->active)
        return 0;
    // Counting reads the rest of the result, which can be slow on a large one. The number covers
    // rows that pass the filter; rowCount() gives those in the view without fetching.
    const_cast<ClientDataSet*>(this)->fetchAll();
    return int(d->view.size());
}

ClientDataSet::Bookmark ClientDataSet::bookmark() const
{
    // The row's id rather than its position, so it still finds the row after sorting or filtering.
    // Zero stands for no current row.
    return d->active && d->cur >= 0 ? d->view[size_t(d->cur)]->id : 0;
}

bool ClientDataSet::bookmarkValid(Bookmark bookmark) const
{
    if (!d->active || bookmark == 0)
        return false;
    return std::any_of(d->view.begin(), d->view.end(), [&](Row* r) { return r->id == bookmark; });
}

bool ClientDataSet::gotoBookmark(Bookmark bookmark)
{
    d->requireBrowse();
    // Searches only the rows already in the view and fetches nothing, so a row that is filtered
    // out is reported as not found.
    for (size_t i = 0; i < d->view.size(); ++i)
        if (d->view[i]->id == bookmark) {
            d->moveTo(int(i));
            d->bof = d->eof = false;
            return true;
        }
    return false;
}

bool ClientDataSet::locate(const QString& keyFields, const QVariant& value, LocateOptions options)
{
    return locate(keyFields, QVariantList{value}, options);
}

// Moves to the first row whose fields equal the values, reading packets as the search advances.
// When none matches the position stays as it was, and by then the whole result has been read.
bool ClientDataSet::locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    d->requireBrowse();
    const auto indexes = d->fieldIndexes(keyFields);
    if (indexes.size() != size_t(values.size()))
        throw DataSetError(QStringLiteral("Locate on \"%1\" needs %2 values").arg(keyFields).arg(indexes.size()));
    // The sought values in each field's own type; one that does not convert matches nothing.
    std::vector<QVariant> sought;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const Field* f = d->fields[size_t(indexes[i])];
        try {
            sought.push_back(f->fromStorage(f->toStorage(values[int(i)])));
        } catch (const DataSetError&) {
            return false;
        }
    }
    auto matches = [&](Row* row) {
        for (size_t i = 0; i < indexes.size(); ++i) {
            const Field* f = d->fields[size_t(indexes[i])];
            const QVariant have = f->fromStorage(d->storedOf(row, indexes[i]));
            const QVariant& want = sought[i];
            // A null matches a null and nothing else, even with a partial key.
            if (!want.isValid() || !have.isValid()) {
                if (want.isValid() != have.isValid())
                    return false;
                continue;
            }
            if (have.metaType().id() == QMetaType::QString) {
                const QString h = have.toString(), w = want.toString();
                const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // A partial key applies to text only: "Sil" finds "Silva", whereas a number must
                // match as a whole.
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
            } else if (expr::compare(have, want).value_or(1) != 0) {
                return false;
            }
        }
        return true;
    };
    for (int pos = 0; d->ensureRow(pos); ++pos) {
        if (matches(d->view[size_t(pos)])) {
            d->moveTo(pos);
            d->bof = d->eof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

QVariant ClientDataSet::currentStoredValue(int fieldIndex) const
{
    d->requireActive();
    if (d->ctxRow) {
        // During a calculation the list being filled is read directly, so a handler sees what an
        // earlier one has just set.
        if (d->inCalc)
            return (*d->ctxValues)[fieldIndex];
        return d->storedOf(d->ctxRow, fieldIndex);
    }
    // While a removed row is announced the current position may still point past the end.
    if (d->cur < 0 || size_t(d->cur) >= d->view.size()) {
        // Called only for its check: a wrong field index throws even when there is no row to read.
        d->fieldAt(fieldIndex);
        return {};
    }
    return d->storedOf(d->view[size_t(d->cur)], fieldIndex);
}

// Returns the value from before the pending changes, or null for a row still to be inserted. The
// edit buffer is not consulted, so typing does not alter the answer.
QVariant ClientDataSet::oldStoredValue(int fieldIndex) const
{
    d->requireActive();
    d->fieldAt(fieldIndex);
    if (d->cur < 0)
        return {};
    Row* row = d->view[size_t(d->cur)];
    if (row->status == Row::Status::Inserted)
        return {};
    d->materialize(row);
    // The original list is filled by the first post that changes data; while it is empty, the
    // row's values are still the old ones.
    return row->original.isEmpty() ? row->values[fieldIndex] : row->original[fieldIndex];
}

void ClientDataSet::setCurrentStoredValue(int fieldIndex, QVariant stored)
{
    d->requireActive();
    Field* f = d->fieldAt(fieldIndex);
    if (d->inCalc) {
        // Calculation handlers may fill calculated and internal fields, but a data field would
        // become a change nobody posted.
        if (f->kind() == FieldKind::Data)
            throw DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(f->name()));
        (*d->ctxValues)[fieldIndex] = stored;
        return;
    }
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        throw DataSetError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f->isReadOnly() || f->kind() == FieldKind::Calculated)
        throw DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(f->name()));
    const QVariant& current = std::as_const(d->buffer)[fieldIndex];
    // Writing an equal value, or null over null, does nothing: modified is not raised and no view
    // is told.
    if (current.isValid() == stored.isValid() && (!stored.isValid() || current == stored))
        return;
    d->buffer.data()[fieldIndex].swap(stored); // the old value leaves with the argument
    d->modified = true;
    d->bufferCalcStale = true;
    if (d->fieldHoldCount > 0) {
        // During a hold only the latest changed field is remembered, so filling many fields ends
        // in a single fieldChanged.
        d->heldField = f;
        return;
    }
    if (d->untold)
        return; // the views read the row when they hear of it
    d->notify([&] { emit fieldChanged(f); });
}

void ClientDataSet::holdFieldChanges()
{
    ++d->fieldHoldCount;
}

void ClientDataSet::releaseFieldChanges()
{
    // Holds nest, and only the outermost release announces anything. A release without a matching
    // hold is ignored.
    if (d->fieldHoldCount == 0 || --d->fieldHoldCount > 0)
        return;
    Field* f = std::exchange(d->heldField, nullptr);
    // A post or cancel inside the hold already told the views the row's final state.
    if (f && (d->state == DataSetState::Edit || d->state == DataSetState::Insert))
        d->notify([&] { emit fieldChanged(f); });
}

void ClientDataSet::insert()
{
    d->requireWritable();
    checkBrowseMode();
    d->fire(DataSetEvent::BeforeInsert);
    // The new row goes in front of the current one: at position 2 it takes 2 and the old row moves
    // to 3. In an empty view it goes to the end of the store, which may still hold rows that the
    // filter hides.
    const int pos = d->cur < 0 ? 0 : d->cur;
    const int storePos = d->cur < 0 ? int(d->store->rows.size()) : d->storeIndexOf(d->view[size_t(d->cur)]);
    d->startInsert(pos, std::max(0, storePos));
}

void ClientDataSet::Impl::appendRow(bool quiet)
{
    requireWritable();
    q->checkBrowseMode();
    // The remaining packets are read first, as rows fetched later would otherwise land behind the
    // appended one.
    q->fetchAll();
    cur = -1; // a new row at the end
    fire(DataSetEvent::BeforeInsert);
    startInsert(int(view.size()), int(store->rows.size()), quiet);
}

void ClientDataSet::append()
{
    d->appendRow(false);
}

void ClientDataSet::appendRecord(const std::function<void()>& fill)
{
    // Quiet where the posted row stays where it was appended: no sort to
    // move it, no filter to drop it, no details to follow it.
    const bool quiet = d->sortKeys.empty() && !d->filtered && d->details.empty();
    try {
        d->appendRow(quiet);
        const FieldChangesHeld held(*this);
        fill();
        post();
    } catch (...) {
        // A failed fill or post can leave the row in insert mode. The views must know it by then,
        // so that the caller can correct or cancel it.
        d->tellUntold();
        throw;
    }
}

void ClientDataSet::edit()
{
    d->requireWritable();
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert)
        return;
    if (isEmpty()) { // editing an empty dataset starts its first row
        insert();
        return;
    }
    d->fire(DataSetEvent::BeforeEdit);
    Row* row = d->view[size_t(d->cur)];
    d->materialize(row);
    d->editRow = row;
    // The edit works on a copy and the row keeps its posted values, which is why cancel() need
    // only drop the buffer.
    d->buffer = row->values;
    d->bufferCalcStale = true;
    d->modified = false;
    d->state = DataSetState::Edit;
    d->notify([&] { emit stateChanged(d->state); });
    d->fire(DataSetEvent::AfterEdit);
}

// Moves the buffer into the row, records what kind of change it is and then places the row by
// filter and sort. It does nothing outside edit and insert, and a throw from BeforePost or the
// required-field check leaves the edit open with its values.
void ClientDataSet::post()
{
    d->requireActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return;
    // Runs before the check on required fields, which gives handlers the chance to supply missing
    // values.
    d->fire(DataSetEvent::BeforePost);
    for (const Field* f : d->fields)
        if (f->isRequired() && f->kind() != FieldKind::Calculated && !std::as_const(d->buffer)[f->index()].isValid())
            throw DataSetError(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    Row* row = d->editRow;
    // A row no sort or filter moves is shown posted; else the views hear of
    // it as append() tells them, then of its post.
    const bool untold = row == d->untold && d->sortKeys.empty() && !d->filtered;
    if (!untold)
        d->tellUntold();
    d->untold = nullptr;
    if (d->state == DataSetState::Insert) {
        row->status = Row::Status::Inserted;
        row->changeSeq = ++d->changeSeq;
    } else {
        bool dataChanged = false;
        for (const Field* f : d->fields)
            if (f->kind() == FieldKind::Data) {
                const QVariant& a = std::as_const(d->buffer)[f->index()];
                const QVariant& b = std::as_const(row->values)[f->index()];
                dataChanged = dataChanged || a.isValid() != b.isValid() || a != b;
            }
        // Only an unchanged row takes a snapshot. A second edit thus keeps the first originals, a
        // row waiting to be inserted stays an insert, and an edit that altered no data field
        // leaves nothing to apply.
        if (dataChanged && row->status == Row::Status::Unchanged) {
            row->original = row->values;
            row->status = Row::Status::Modified;
            row->changeSeq = ++d->changeSeq;
        }
    }
    row->values = std::move(d->buffer); // leaves the buffer empty
    // Calculated values came along from the buffer and may be stale; resetting the generation has
    // them computed again on the next read.
    row->calcGen = 0;
    // Cleared before the row is placed: filter and sort would otherwise look for its values in the
    // buffer that has just been emptied.
    d->editRow = nullptr;
    d->modified = false;
    d->state = DataSetState::Browse;
    d->invalidateDerived();
    if (untold) {
        const int pos = row->viewPos;
        d->notify([&] { emit rowsInserted(pos, pos); });
        d->notify([&] { emit currentRowChanged(d->cur); });
    } else {
        d->placeAfterPost(row);
        d->notify([&] { emit stateChanged(d->state); });
    }
    d->fire(DataSetEvent::AfterPost);
}

// Gives up the edit in progress. An edited row shows its posted values again, while a row being
// inserted is removed from view and store.
void ClientDataSet::cancel()
{
    if (!d->active || (d->state != DataSetState::Edit && d->state != DataSetState::Insert))
        return;
    d->tellUntold(); // the views saw the row come before they see it go
    d->fire(DataSetEvent::BeforeCancel);
    Row* row = d->editRow;
    const bool wasInsert = d->state == DataSetState::Insert;
    d->editRow = nullptr;
    d->buffer.clear();
    d->modified = false;
    d->state = DataSetState::Browse;
    if (wasInsert) {
        // Read before the store erases the row, which destroys it and leaves the pointer unusable.
        const int pos = row->viewPos;
        d->view.erase(d->view.begin() + pos);
        d->renumber(pos);
        for (auto& n : d->details)
            n.dataSet->d->detailStores.erase(row->id);
        d->store->rows.erase(d->store->rows.begin() + d->storeIndexOf(row));
        d->invalidateDerived();
        // The current row moves before anyone is told: a listener reads it.
        d->cur = d->view.empty() ? -1 : std::min(pos, int(d->view.size()) - 1);
        d->notify([&] { emit rowsRemoved(pos, pos); });
        d->notify([&] { emit currentRowChanged(d->cur); });
        d->syncDetails();
    } else {
        d->notify([&] { emit rowChanged(row->viewPos); });
    }
    d->notify([&] { emit stateChanged(d->state); });
    d->fire(DataSetEvent::AfterCancel);
}

void ClientDataSet::checkBrowseMode()
{
    if (d->active && (d->state == DataSetState::Edit || d->state == DataSetState::Insert))
        post();
}

void ClientDataSet::deleteRecord()
{
    d->requireWritable();
    // A row still being inserted was never posted, so cancelling removes it completely and no
    // delete events fire.
    if (d->state == DataSetState::Insert) {
        cancel();
        return;
    }
    // The values typed are dropped, not posted, as the row is about to go; deleting then starts
    // from the posted row.
    if (d->state == DataSetState::Edit)
        cancel();
    if (isEmpty() || d->cur < 0)
        throw DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    d->fire(DataSetEvent::BeforeDelete);
    Row* row = d->view[size_t(d->cur)];
    const int pos = d->cur;

    // The rows of a deleted master go with it.
    for (auto& n : d->details) {
        Impl& dd = *n.dataSet->d;
        if (!dd.active)
            continue;
        Store& s = dd.detailStores[row->id];
        // Details never shown for this row are fetched now, as they have to be marked deleted
        // along with it. A master still to be inserted has none to fetch.
        if (!s.fetched) {
            s.fetched = true;
            if (row->status != Row::Status::Inserted)
                dd.fetchStore(s, row);
        }
        for (auto& detailRow : s.rows)
            if (detailRow->status != Row::Status::Inserted) {
                detailRow->changeSeq = ++dd.changeSeq;
                s.deleted.push_back(std::move(detailRow));
            }
        s.rows.clear();
    }

    const int storePos = d->storeIndexOf(row);
    if (row->status == Row::Status::Inserted) {
        for (auto& n : d->details)
            n.dataSet->d->detailStores.erase(row->id);
        d->store->rows.erase(d->store->rows.begin() + storePos);
    } else {
        // The store index is kept so that cancelUpdates() can put the row back, and the sequence
        // number so that it can do so in the right order.
        row->deletedAt = storePos;
        row->changeSeq = ++d->changeSeq;
        d->store->deleted.push_back(std::move(d->store->rows[size_t(storePos)]));
        d->store->rows.erase(d->store->rows.begin() + storePos);
    }
    d->view.erase(d->view.begin() + pos);
    d->renumber(pos);
    d->invalidateDerived();
    d->cur = d->view.empty() ? -1 : std::min(pos, int(d->view.size()) - 1);
    d->notify([&] { emit rowsRemoved(pos, pos); });
    // The row that follows may be in a packet not read yet. After deleting position 4 of five
    // rows, with nothing more to fetch, eof is raised and position 3 becomes current.
    d->ensureRow(pos);
    d->eof = pos >= int(d->view.size());
    d->moveTo(pos, false);
    d->fire(DataSetEvent::AfterDelete);
    d->fire(DataSetEvent::AfterScroll);
}

int ClientDataSet::changeCount() const
{
    return d->active ? d->countChanges() : 0;
}

void ClientDataSet::cancelUpdates()
{
    if (!d->active)
        return;
    cancel();
    // Undoes one store: pending inserts are dropped, modified rows get their originals back and
    // deleted rows return to their places.
    auto undo = [](Store& s) {
        std::vector<std::unique_ptr<Row>> kept;
        for (auto& r : s.rows) {
            if (r->status == Row::Status::Inserted)
                continue;
            if (r->status == Row::Status::Modified) {
                r->values = r->original;
                r->original.clear();
                r->status = Row::Status::Unchanged;
            }
            kept.push_back(std::move(r));
        }
        s.rows = std::move(kept);
        // The latest deletion is undone first, since each index was taken from the list as it
        // stood then. From A, B, C, deleting A and then B records 0 twice; putting B back at 0 and
        // then A at 0 restores the order.
        std::sort(s.deleted.begin(), s.deleted.end(),
                  [](const auto& a, const auto& b) { return a->changeSeq > b->changeSeq; });
        for (auto& r : s.deleted) {
            if (r->status == Row::Status::Modified) {
                r->values = r->original;
                r->original.clear();
                r->status = Row::Status::Unchanged;
            }
            // Dropping the inserted rows may have made the list shorter than the recorded index,
            // so that index is limited to its end.
            const int at = std::min(r->deletedAt, int(s.rows.size()));
            s.rows.insert(s.rows.begin() + at, std::move(r));
        }
        s.deleted.clear();
    };
    const Bookmark current = bookmark();
    if (d->master) {
        for (auto& [id, s] : d->detailStores)
            undo(s);
    } else {
        undo(d->ownStore);
    }
    for (auto& n : d->details)
        n.dataSet->d->detailStores.clear();
    d->rebuildView();
    d->notify([&] { emit dataReset(); });
    if (!gotoBookmark(current))
        d->moveTo(0);
    for (auto& n : d->details)
        if (n.dataSet->d->active)
            n.dataSet->cancelUpdates();
}

// Undoes the changes of the current record only: a modified row returns to its originals and a
// pending insert disappears. A deleted row cannot be current, so only cancelUpdates() brings it
// back.
void ClientDataSet::revertRecord()
{
    d->requireActive();
    cancel();
    if (d->cur < 0)
        return;
    Row* row = d->view[size_t(d->cur)];
    if (row->status == Row::Status::Modified) {
        row->values = row->original;
        row->original.clear();
        row->status = Row::Status::Unchanged;
        row->calcGen = 0;
        d->invalidateDerived();
        // The old values may sort elsewhere or fail the filter, so the row is placed again as
        // after a post.
        d->placeAfterPost(row);
    } else if (row->status == Row::Status::Inserted) {
        const int pos = d->cur;
        d->view.erase(d->view.begin() + pos);
        d->renumber(pos);
        for (auto& n : d->details)
            n.dataSet->d->detailStores.erase(row->id);
        d->store->rows.erase(d->store->rows.begin() + d->storeIndexOf(row));
        d->invalidateDerived();
        d->cur = d->view.empty() ? -1 : std::min(pos, int(d->view.size()) - 1);
        d->notify([&] { emit rowsRemoved(pos, pos); });
        d->moveTo(pos);
    }
}

// ---------------------------------------------------------------- filter and sort

void ClientDataSet::setFilter(const QString& expression)
{
    // Parsed before anything is stored, so a syntax error throws and leaves the previous filter in
    // force. Blank text means no expression.
    std::unique_ptr<expr::Node> node;
    if (!expression.trimmed().isEmpty())
        node = expr::parse(expression);
    d->filterText = expression;
    d->filterNode = std::move(node);
    // With filtering off the expression is only kept; setFiltered() resolves its fields when it is
    // switched on.
    if (d->active && d->filtered) {
        checkBrowseMode();
        d->rebindFilter();
        d->rebuildView();
        d->notify([&] { emit dataReset(); });
        d->moveTo(0);
    }
}

QString ClientDataSet::filter() const
{
    return d->filterText;
}

void ClientDataSet::setFilterPredicate(RecordPredicate predicate)
{
    d->predicate = std::move(predicate);
    if (d->active && d->filtered) {
        checkBrowseMode();
        d->rebuildView();
        d->notify([&] { emit dataReset(); });
        d->moveTo(0);
    }
}

void ClientDataSet::setFiltered(bool on)
{
    if (d->filtered == on)
        return;
    d->filtered = on;
    if (d->active) {
        checkBrowseMode();
        d->rebindFilter();
        const Bookmark current = bookmark();
        d->rebuildView();
        d->notify([&] { emit dataReset(); });
        // Switching the filter on starts at the first row. Switching it off returns to the record
        // that was current, now among more rows.
        if (on || !gotoBookmark(current))
            d->moveTo(0);
    }
}

bool ClientDataSet::isFiltered() const
{
    return d->filtered;
}

void ClientDataSet::setFilterCaseInsensitive(bool on)
{
    d->filterCaseInsensitive = on;
    if (d->active && d->filtered) {
        d->rebuildView();
        d->notify([&] { emit dataReset(); });
        d->moveTo(0);
    }
}

void ClientDataSet::setIndexFieldNames(const QString& fields, const QString& descendingFields)
{
    d->indexFields = fields;
    d->descendingFields = descendingFields;
    // The names are kept for later, because they cannot become sort keys before the dataset has
    // its fields.
    if (!d->active)
        return;
    checkBrowseMode();
    d->rebuildSortKeys();
    // Taken after the pending edit is posted, so that the same record stays current wherever the
    // new order puts it.
    const Bookmark current = bookmark();
    d->rebuildView();
    d->notify([&] { emit dataReset(); });
    if (!gotoBookmark(current))
        d->moveTo(0);
}

QString ClientDataSet::indexFieldNames() const
{
    return d->indexFields;
}

// ---------------------------------------------------------------- events and views

int ClientDataSet::on(DataSetEvent event, Callback callback)
{
    const int id = d->nextSubscriptionId++;
    d->subscriptions.push_back({id, event, std::move(callback)});
    return id;
}

void ClientDataSet::off(int id)
{
    std::erase_if(d->subscriptions, [id](const auto& s) { return s.id == id; });
}

void ClientDataSet::disableControls()
{
    ++d->disableCount;
}

void ClientDataSet::enableControls()
{
    if (d->disableCount == 0)
        return;
    // Calls nest, and only the last one tells the views. A full reset with the position and state
    // stands in for single announcements, and nothing is sent when the views are up to date.
    if (--d->disableCount == 0 && d->viewsOutdated) {
        d->viewsOutdated = false;
        d->untold = nullptr; // the reset shows the row as it is
        emit dataReset();
        emit currentRowChanged(d->cur);
        emit stateChanged(d->state);
    }
}

bool ClientDataSet::controlsDisabled() const
{
    return d->disableCount > 0;
}

int ClientDataSet::rowCount() const
{
    return d->active ? int(d->view.size()) : 0;
}
int ClientDataSet::currentRow() const
{
    return d->active ? d->cur : -1;
}

QVariant ClientDataSet::storedValueAt(int row, int fieldIndex) const
{
    d->requireActive();
    // A row outside the view reads as null instead of throwing, and no packet is fetched to reach
    // it.
    if (row < 0 || row >= int(d->view.size()))
        return {};
    return d->storedOf(d->view[size_t(row)], fieldIndex);
}

QVariant ClientDataSet::valueAt(int row, int fieldIndex) const
{
    return d->fieldAt(fieldIndex)->fromStorage(storedValueAt(row, fieldIndex));
}

QString ClientDataSet::displayTextAt(int row, int fieldIndex) const
{
    return d->fieldAt(fieldIndex)->displayTextOf(storedValueAt(row, fieldIndex));
}

// Adds up one field over the view's rows whose key equals the given stored value. Rows with key
// and value (7, 10.5), (8, 3) and (7, 2) give 12.5 for key 7. Packets not read yet are not
// included.
double ClientDataSet::sumWhereStored(int fieldIndex, int keyFieldIndex, const QVariant& storedKey) const
{
    d->requireActive();
    const Field* summed = d->fieldAt(fieldIndex);
    const Field* key = d->fieldAt(keyFieldIndex);
    // Rows held as values are read in place; the row being edited, packed
    // rows and calculated fields go through storedOf.
    const bool inPlace = summed->kind() != FieldKind::Calculated && key->kind() != FieldKind::Calculated;
    // Integer keys and double values, as most columns store them, are
    // compared and added without QVariant's general comparison and copy.
    const QMetaType keyType = storedKey.metaType(), doubleType = QMetaType::fromType<double>();
    const bool integerKey = keyType == QMetaType::fromType<qlonglong>();
    const qlonglong wanted = integerKey ? *static_cast<const qlonglong*>(storedKey.constData()) : 0;
    const auto sameKey = [&](const QVariant& k) {
        if (integerKey && k.metaType() == keyType)
            return *static_cast<const qlonglong*>(k.constData()) == wanted;
        return k == storedKey;
    };
    double sum = 0;
    QVariant keyRead, valueRead;
    for (Row* row : d->view) {
        const QVariant* k = &keyRead;
        const QVariant* v = &valueRead;
        // The row being edited is left out of the direct path because its current values are in
        // the buffer, where storedOf() finds them.
        if (inPlace && row != d->editRow && !row->values.isEmpty()) {
            k = &std::as_const(row->values)[keyFieldIndex];
            v = &std::as_const(row->values)[fieldIndex];
        } else {
            keyRead = d->storedOf(row, keyFieldIndex);
            valueRead = d->storedOf(row, fieldIndex);
        }
        if (sameKey(*k))
            sum += v->metaType() == doubleType ? *static_cast<const double*>(v->constData())
                                               : summed->fromStorage(*v).toDouble();
    }
    return sum;
}

bool ClientDataSet::canFetchMore() const
{
    // Not while the connection waits for its server: a grid painted
    // meanwhile would overtake the call waiting.
    return d->active && !d->fetchedAll && !(d->connection && d->connection->waitingForServer());
}
bool ClientDataSet::fetchMore()
{
    // True means that a packet was read, not that the view grew, since the filter may have refused
    // its rows.
    return d->active && d->fetchPacket();
}

void ClientDataSet::fetchAll()
{
    if (!d->active)
        return;
    // Neither posts an edit nor moves the position, so it can run in the middle of an edit.
    while (d->fetchPacket()) {
    }
}

bool ClientDataSet::allFetched() const
{
    return d->fetchedAll;
}

} // namespace db
