#pragma once

#include "platform/db/aggregate.h"
#include "platform/db/dataset_error.h"
#include "platform/db/dataset_params.h"
#include "platform/db/field.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// How applyUpdates finds the database row of a changed record.
enum class UpdateMode {
    WhereAll, // key plus every non-blob column as read: a concurrent change is a conflict
    WhereKeyOnly, // primary key only: only the columns changed here are written
};

enum class DataSetEvent {
    BeforeOpen,
    AfterOpen,
    BeforeClose,
    AfterClose,
    BeforeInsert,
    AfterInsert,
    BeforeEdit,
    AfterEdit,
    BeforePost,
    AfterPost,
    BeforeCancel,
    AfterCancel,
    BeforeDelete,
    AfterDelete,
    BeforeScroll,
    AfterScroll,
    AfterRefresh,
    NewRecord, // a new row was just inserted or appended: fill its defaults here
    CalcFields, // fill the calculated fields of the current record
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // texts: the record's value starts with the one sought
};

// How a nested detail's rows hang on its master: the detail statement's
// parameter named after masterField receives the master's value, and a new
// detail row gets it in detailField.
struct DetailLink {
    QString detailField;
    QString masterField;
};

// A client dataset: rows cached from a query (or defined in code), edited in
// memory and written back with applyUpdates.
//
// Reading: open() runs the statement with params() and fetches the first
// packetRecords rows (-1: all); moving past them, recordCount(), last(), a sort
// or an aggregate fetch the rest. A statement opened while the connection has
// a db::Transaction active is read whole at once (its cursor ends with the
// transaction).
//
// Writing: insert/append/edit/post/cancel/deleteRecord keep a change log that
// applyUpdates(maxErrors) sends to the update table (the first table after
// FROM, or setUpdateTable) by primary key (read from the database, or
// setKeyFields), or by RDB$DB_KEY for a table without one. Keys and defaults
// filled by the database come back through RETURNING. Inside an active
// db::Transaction the changes become final when it commits; a rollback puts
// them back in the change log.
//
// Views (grids, edits) follow the Qt signals; disableControls() holds them
// back until the matching enableControls(), which sends one reset.
// Callbacks registered with on() run whether controls are disabled or not.
class ClientDataSet : public QObject {
    Q_OBJECT

public:
    explicit ClientDataSet(QObject* parent = nullptr);
    ~ClientDataSet() override;

    // --- source ---------------------------------------------------------
    void setConnection(Connection* connection);
    Connection* connection() const;
    void setCommandText(const QString& sql); // keeps parameter values by name
    QString commandText() const;
    Params& params();
    const Params& params() const;
    void setParam(const QString& name, const QVariant& value); // params().paramByName(name).setValue
    void setPacketRecords(int count); // -1 = all
    int packetRecords() const;
    void setUpdateMode(UpdateMode mode);
    UpdateMode updateMode() const;
    void setUpdateTable(const QString& table); // default: first table after FROM
    QString updateTable() const;
    void setKeyFields(const QString& fields); // "A;B"; default: the table's primary key
    QString keyFields() const;
    void setReadOnly(bool on); // refuses insert, edit and delete
    bool isReadOnly() const;

    // --- fields ---------------------------------------------------------
    // Persistent fields, declared before open: a Data field gives display
    // settings to a column of the query (its type comes from the query);
    // Calculated and Internal fields are added after the query's columns.
    Field* addField(const FieldDef& def);
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0, int scale = 0);
    Field* addInternalField(const QString& name, FieldType type, int size = 0, int scale = 0);
    FieldDefs& fieldDefs(); // in-memory datasets: the columns createDataSet makes
    void createDataSet(); // opens an empty in-memory dataset from fieldDefs()

    int fieldCount() const;
    Field* field(int index) const;
    Field* fieldByName(const QString& name) const; // case-insensitive; throws DataSetError
    Field* findField(const QString& name) const; // nullptr when absent
    QStringList fieldNames() const;

    // --- aggregates -----------------------------------------------------
    Aggregate* addAggregate(const QString& name, const QString& expression); // throws on a bad expression
    Aggregate* aggregateByName(const QString& name) const; // throws DataSetError
    Aggregate* findAggregate(const QString& name) const;

    // --- nested details -------------------------------------------------
    // A detail dataset owned by this one; it shows the rows of the current
    // master row, is edited freely, and its changes are applied by the
    // master's applyUpdates (master inserts and changes first, then the
    // details, master deletions last). A master key filled by the database is
    // copied into the detail rows before they are applied.
    ClientDataSet* addNestedDetail(const QString& name, const QString& commandText,
                                   const std::vector<DetailLink>& links);
    ClientDataSet* nestedDetail(const QString& name) const; // throws DataSetError
    ClientDataSet* master() const; // for a nested detail, else nullptr

    // --- open / close ---------------------------------------------------
    void open(); // throws db::Error (statement) or DataSetError
    void close();
    bool isActive() const;
    void setActive(bool on) { on ? open() : close(); }
    // Reads the rows again, keeping the current row (by key) when it is still
    // there. Refuses with unapplied changes. A nested detail refreshes the
    // current master row's details only.
    void refresh();
    void emptyDataSet(); // removes every row without logging deletions
    bool fetchMore(); // next packet; false when everything was read
    void fetchAll();
    bool allFetched() const;

    // --- state and navigation -------------------------------------------
    DataSetState state() const;
    bool modified() const; // the record being edited has changed values
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // returns the distance moved
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recNo() const; // 1-based; -1 without a current record
    void setRecNo(int recNo);
    int recordCount() const; // every row the filter lets through (fetches the rest)

    using Bookmark = quint64; // 0 is no record
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    bool gotoBookmark(Bookmark bookmark); // false when the row is gone or filtered out

    // One field ("A") or several ("A;B" with as many values). Moves to the
    // first match and returns true; stays put when nothing matches.
    bool locate(const QString& keyFields, const QVariant& value, LocateOptions options = {});
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});

    // --- editing --------------------------------------------------------
    void insert(); // new row before the current one
    void append(); // new row at the end
    // append(), fill() setting the new row's fields, then post(), with the
    // same callbacks, fieldChanged held as by FieldChangesHeld. Views hear of
    // the row once, posted (rowsInserted, currentRowChanged), unless a sort,
    // filter or nested detail may move it; a throw, a cancel or any other
    // signal first tells them of the row in insert state, as append() does.
    void appendRecord(const std::function<void()>& fill);
    void edit();
    void post(); // throws DataSetError for a missing required value
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts a pending edit or insert

    // Sends the change log to the database and returns how many rows failed.
    // Rows that failed stay in the change log. When more than maxErrors fail
    // (maxErrors -1: no limit) nothing of this call is kept and the first
    // failure is thrown (db::Error, or DataSetError for a row changed or
    // deleted by another user).
    int applyUpdates(int maxErrors = 0);
    void cancelUpdates(); // drops every unapplied change
    void revertRecord(); // drops the unapplied change of the current row
    int changeCount() const;

    // Filling a record field by field: fieldChanged is held back until the
    // last matching release, then sent once for the last field changed.
    // FieldChangesHeld is the scoped form.
    void holdFieldChanges();
    void releaseFieldChanges();

    // --- filter and sort ------------------------------------------------
    void setFilter(const QString& expression); // throws DataSetError on bad syntax
    QString filter() const;
    using RecordPredicate = std::function<bool(ClientDataSet&)>; // the tested row is current
    void setFilterPredicate(RecordPredicate predicate);
    void setFiltered(bool on);
    bool isFiltered() const;
    void setFilterCaseInsensitive(bool on);
    // "A;B"; fields named in descendingFields sort from high to low. Empty: the
    // order of the query.
    void setIndexFieldNames(const QString& fields, const QString& descendingFields = {});
    QString indexFieldNames() const;

    // --- events ---------------------------------------------------------
    using Callback = std::function<void(ClientDataSet&)>;
    int on(DataSetEvent event, Callback callback); // returns an id for off()
    void off(int id);

    // --- attached views ---------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // Row access without moving (rows of the current view, 0-based; only rows
    // already fetched — see canFetchMore / fetchMore).
    int rowCount() const;
    int currentRow() const; // -1 without a current record
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;
    bool canFetchMore() const;
    // Sum of a field's values (null as 0) over the rows of the view whose
    // keyField is stored as storedKey (Field::toStorage), as valueAt reads
    // them, without a value made per row.
    double sumWhereStored(int fieldIndex, int keyFieldIndex, const QVariant& storedKey) const;

    // Internal entry points for Field and Aggregate.
    QVariant currentStoredValue(int fieldIndex) const;
    QVariant oldStoredValue(int fieldIndex) const;
    void setCurrentStoredValue(int fieldIndex, QVariant stored);
    QVariant storedValueAt(int row, int fieldIndex) const;

signals:
    void dataReset(); // open, close, refresh, filter, sort, enableControls
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(db::DataSetState state);
    void fieldChanged(db::Field* field); // a value of the current record changed while editing

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend struct Impl;
    friend class Aggregate;
};

class FieldChangesHeld {
public:
    explicit FieldChangesHeld(ClientDataSet& dataSet) : dataSet_(dataSet) { dataSet_.holdFieldChanges(); }
    ~FieldChangesHeld() { dataSet_.releaseFieldChanges(); }
    FieldChangesHeld(const FieldChangesHeld&) = delete;
    FieldChangesHeld& operator=(const FieldChangesHeld&) = delete;

private:
    ClientDataSet& dataSet_;
};

} // namespace db
