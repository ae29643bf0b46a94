#pragma once

// Private parts of db::ClientDataSet, shared by its source files.

#include "platform/db/client_dataset.h"
#include "platform/db/dataset_table_info.h"
#include "platform/db/filter_expression.h"
#include "platform/db/packed_row.h"
#include "platform/db/sql_query.h"

#include <QVector>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

struct Row {
    enum class Status { Unchanged, Inserted, Modified };
    quint64 id = 0;
    const unsigned char* packed = nullptr; // the row as read, in its store's arena
    QVector<QVariant> values; // stored form, one per field; empty while only packed
    QVector<QVariant> original; // as read or last applied; set once a row is modified
    Status status = Status::Unchanged;
    quint64 changeSeq = 0; // order of the change in the log
    QByteArray dbKey; // RDB$DB_KEY for tables without a primary key
    quint64 calcGen = 0; // calculated fields are current when equal to the dataset's
    int viewPos = -1;
    int deletedAt = 0; // position in the store when deleted, for cancelUpdates
};

struct Store {
    std::vector<std::unique_ptr<Row>> rows; // fetch (natural) order
    std::vector<std::unique_ptr<Row>> deleted; // deletions not yet applied
    bool fetched = false; // nested details: rows were read
    std::shared_ptr<detail::PackedArena> arena; // packed rows live here
};

struct StoreCopy {
    std::vector<Row> rows;
    std::vector<Row> deleted;
    bool fetched = false;
    std::shared_ptr<detail::PackedArena> arena;
};

// What an apply changes in an inserted or modified row: its place in the
// change log, and for a new row the values the database may fill.
struct SavedRow {
    quint64 id = 0;
    Row::Status status = Row::Status::Unchanged;
    quint64 changeSeq = 0;
    QVector<QVariant> original;
    QByteArray dbKey;
    std::vector<int> unset; // new rows: fields without a value
};

// The rows an apply may change, as they were before it.
struct ChangedRows {
    std::vector<SavedRow> rows; // inserted and modified rows
    std::vector<Row> deleted; // an applied deletion drops the row: kept whole
};

struct Snapshot {
    ChangedRows own;
    std::vector<std::map<quint64, StoreCopy>> details; // per nested detail, by master row
    quint64 epoch = 0;
};

struct ClientDataSet::Impl {
    explicit Impl(ClientDataSet* q) : q(q) {}

    ClientDataSet* q;
    Connection* connection = nullptr;
    QString sql;
    Params params;
    int packetRecords = -1;
    UpdateMode updateMode = UpdateMode::WhereAll;
    QString updateTable;
    QString keyFields;
    bool readOnly = false;

    // fields
    std::vector<std::unique_ptr<Field>> allFields; // never freed while the dataset lives
    std::vector<Field*> fields; // those of the open dataset
    FieldDefs fieldDefs;
    std::vector<std::unique_ptr<Aggregate>> aggregates;

    // nested details
    struct Nested {
        QString name;
        std::unique_ptr<ClientDataSet> dataSet;
        std::vector<DetailLink> links;
    };
    std::vector<Nested> details;
    ClientDataSet* master = nullptr;
    std::map<quint64, Store> detailStores; // a detail's rows by master row id
    Store emptyStore;

    // rows
    Store ownStore;
    Store* store = &ownStore;
    std::vector<Row*> view;
    int cur = -1;
    bool eof = true;
    bool bof = true;
    bool active = false;
    DataSetState state = DataSetState::Inactive;
    quint64 nextRowId = 1;
    quint64 changeSeq = 0;
    quint64 calcGen = 1;
    quint64 epoch = 0; // grows with every open and close

    // editing
    Row* editRow = nullptr;
    Row* untold = nullptr; // appended by appendRecord, not yet shown to the views
    QVector<QVariant> buffer;
    bool bufferCalcStale = true;
    bool modified = false;

    // a record other than the current one being read (calc, filter)
    Row* ctxRow = nullptr;
    QVector<QVariant>* ctxValues = nullptr;
    bool inCalc = false;
    bool readPosted = false; // aggregates see posted values, not a pending edit

    // reading from the database
    std::unique_ptr<SqlQuery> select; // kept prepared across close and open
    SqlQuery* cursor = nullptr; // select while its cursor has rows to read
    std::shared_ptr<const detail::RowPacker> packer; // the select's, kept while rows use it
    std::vector<int> fieldColumn; // result column of each field, -1 for none
    bool lazyBlobs = false; // blobs are read when a field asks
    bool fieldsStale = true;
    bool selectStale = false;
    std::vector<int> paramSlots; // statement parameter of each of params
    const SqlQuery* paramSlotsOf = nullptr;
    QString paramSlotsSql;
    mutable QString selectTableName; // first table after FROM of sql
    mutable bool selectTableKnown = false; // text or connection changed while a cursor was open
    bool fetchedAll = true;
    int dbKeyColumn = -1; // result column holding RDB$DB_KEY
    std::vector<int> columnToField;
    TableInfo table;
    bool tableRead = false;
    std::map<QString, std::unique_ptr<SqlQuery>> statements; // detail selects by text
    // One statement per shape of change (kind, columns written, key and
    // compared columns that are null); rows of a shape bind by position.
    struct ApplyPlan {
        std::unique_ptr<SqlQuery> query;
        std::vector<const Field*> returned; // filled by the database on insert
        bool returnsDbKey = false;
    };
    std::map<QByteArray, std::unique_ptr<ApplyPlan>> plans; // apply statements by shape
    // A piece of an apply statement: a value written, a key or compared
    // column, or the row's RDB$DB_KEY. A null value makes a comparison IS NULL.
    struct ApplyTerm {
        char role; // 'P' written, 'K' key, 'W' compared, 'D' db key
        const Field* field; // nullptr for 'D'
        const QVariant* value;
    };
    std::vector<ApplyTerm> applyTerms; // scratch of the row being applied
    QByteArray applyShape; // scratch: the shape of its statement
    std::vector<char> updatable; // per field: written by apply (while open)
    std::vector<const Field*> applyKeys; // key fields of apply (while open)
    bool applyKeysKnown = false;

    // filter and sort
    QString filterText;
    std::unique_ptr<expr::Node> filterNode;
    RecordPredicate predicate;
    bool filtered = false;
    bool filterCaseInsensitive = false;
    QString indexFields;
    QString descendingFields;
    std::vector<std::pair<int, bool>> sortKeys; // field index, descending

    // events and views
    struct Subscription {
        int id;
        DataSetEvent event;
        Callback callback;
    };
    std::vector<Subscription> subscriptions;
    int nextSubscriptionId = 1;
    int disableCount = 0;
    bool viewsOutdated = false;
    int fieldHoldCount = 0;
    Field* heldField = nullptr; // the last field changed while held
    std::shared_ptr<int> alive; // made when a transaction callback needs to know the dataset lives

    // --- helpers (client_dataset.cpp) ---
    void fire(DataSetEvent event);
    template <typename Emit>
    void notify(Emit emitSignal)
    {
        if (untold) // anything else the views hear comes after the row
            tellUntold();
        if (disableCount > 0)
            viewsOutdated = true;
        else
            emitSignal();
    }
    // Inline: every field read and write checks these.
    void requireActive() const
    {
        if (!active)
            refuseClosed();
    }
    [[noreturn]] static void refuseClosed();
    void requireBrowse();
    void requireWritable() const;
    Field* fieldAt(int index) const
    {
        if (index < 0 || index >= int(fields.size()))
            refuseFieldIndex(index);
        return fields[size_t(index)];
    }
    [[noreturn]] static void refuseFieldIndex(int index);
    QVariant storedOf(Row* row, int index);
    void calculate(Row* row, QVector<QVariant>* values);
    bool hasCalcFields() const;
    bool passes(Row* row);
    void rebindFilter();
    void rebuildSortKeys();
    bool lessThan(Row* a, Row* b) const;
    void rebuildView();
    void renumber(int from);
    void invalidateDerived(); // aggregates and recNo-based calculations
    void moveTo(int pos, bool events = true);
    bool fetchPacket();
    bool ensureRow(int pos); // fetches until view has pos
    int storeIndexOf(Row* row) const;
    std::unique_ptr<Row> newRow();
    // Decodes a packed row into values; blobs through reader, or read now.
    void materialize(Row* row, const detail::BlobReader& reader = {});
    void appendRow(bool quiet);
    // quiet: the views hear of the row when it is posted (or tellUntold).
    void startInsert(int pos, int storePos, bool quiet = false);
    void tellUntold(); // what startInsert leaves untold
    void placeAfterPost(Row* row);
    void resetRows();
    void syncDetails();
    void switchToMasterRow(Row* masterRow);
    std::vector<int> fieldIndexes(const QString& names) const;
    int countChanges() const;

    // --- reading (client_dataset_open.cpp) ---
    void ensureTableInfo();
    QString effectiveUpdateTable() const;
    const QString& selectTable() const;
    QString statementToRun();
    void bindParams(SqlQuery& query, Row* masterRow);
    void runQuery();
    void buildFields(const SqlQuery& query);
    bool blobsCanWait(const SqlQuery& query) const;
    void buildFieldsFromDefs();
    void attachExtraFields(std::vector<Field*>& list);
    SqlQuery& selectQuery();
    void releaseSelect();
    std::unique_ptr<Row> readRow(const SqlQuery& query, Store& target);
    void fetchStore(Store& target, Row* masterRow);
    QStringList keyFieldNames();

    // --- writing (client_dataset_apply.cpp) ---
    struct Change;
    void applyChange(const Change& change);
    bool isUpdatable(const Field* field);
    QString columnOf(const Field* field) const;
    SqlQuery& statement(const QString& text);
    void forgetStatements();
    Snapshot takeSnapshot();
    void restore(const Snapshot& snapshot);
};

} // namespace db
