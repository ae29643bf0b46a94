#pragma once

// The prepared statement behind db::SqlQuery (not public).

#include "platform/db/connection_state.h"
#include "platform/db/packed_row.h"
#include "platform/db/sql_query_message.h"
#include "platform/db/sql_query_params.h"
#include "platform/db/value.h"

#include <firebird/Interface.h>

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace db::detail {

struct ConnectionState;

class Statement {
public:
    explicit Statement(Connection& connection);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }

    int paramCount() const { return int(parsed_.names.size()); }
    QString paramName(int index) const { return parsed_.names.value(index); }
    int paramIndex(const QString& name) const; // -1 when missing
    void setParam(int index, const Value& value);
    void clearParams();

    void prepare();
    unsigned type()
    {
        ensurePrepared();
        return type_;
    }
    void setReadOnly(bool on) { readOnly_ = on; }
    void open();
    bool next();
    // Throws while the cursor is lost with its server connection (until the
    // next open() or close()): an unread rest is not an end of the rows.
    bool eof() const;
    bool isOpen() const { return cursor_ != nullptr; }
    void close();
    int execute();
    int rowsAffected() const { return rowsAffected_; }
    // An INSERT ... VALUES writes its one row or fails: execute() then counts
    // one without asking the engine (a call of its own on every row).
    void setWritesOneRow(bool on) { writesOneRow_ = on; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const;
    const std::vector<Value>& row() const { return row_; }

    // For client datasets: rows fetched by a cursor stay undecoded in the
    // output message (row() stays empty) for the caller to copy.
    void setDecodeRows(bool on) { decodeRows_ = on; }
    const unsigned char* message() const { return outputBuffer_.data(); }
    const std::vector<Slot>& outputSlots() const { return outputSlots_; }
    const Slot& outputSlot(int index) const; // throws when out of range
    // One column of the row now in the message, as a full decode makes it.
    Value decodeCurrent(int index);
    const std::vector<FieldType>& outputTypes() const { return outputTypes_; }
    // The packed-row layout of the output, made once per prepare and shared
    // by every dataset that reads through this statement.
    std::shared_ptr<const RowPacker> rowLayout();
    bool isDdl() const;
    // Reads a blob of the row now in the message, in the transaction its cursor runs in.
    QByteArray readRowBlob(const ISC_QUAD& id);

    // Called by the connection.
    void release(); // before detaching: drop the prepared statement and cursor
    void transactionEnding(Firebird::ITransaction* transaction);
    void forgetConnection() { connection_ = nullptr; }
    // The server connection went away under an open cursor.
    void connectionLost() { cursorLost_ = cursorLost_ || cursor_ != nullptr; }
    Connection* connection() const { return connection_; }

private:
    ConnectionState& state() const;
    // detail::call through the connection's gate (ConnectionState::call).
    template <typename F>
    auto engine(F&& f, CallKind kind = CallKind::Plain)
    {
        if (!connection_)
            return detail::call(std::forward<F>(f));
        return state().call(std::forward<F>(f), kind);
    }
    void ensurePrepared();
    bool isCursorStatement() const;
    // Every parameter value against what its parameter can store (ValueDoesNotFit).
    void checkInputs() const;
    void bindInputs(Firebird::ThrowStatusWrapper* st, Firebird::ITransaction* transaction);
    void runExecute(Firebird::ITransaction* transaction);
    void openOn(Firebird::ITransaction* transaction);
    void decodeRow(Firebird::ITransaction* transaction);
    void closeCursor(bool commitOwned);
    void finishOwnedTransaction(bool commit);
    template <typename F>
    void retryOnConflict(F&& f);

    Connection* connection_;
    QString sql_;
    ParsedSql parsed_;
    std::vector<Value> params_;

    Firebird::IStatement* statement_ = nullptr;
    unsigned type_ = 0;
    Firebird::IMessageMetadata* inputMeta_ = nullptr; // as prepared
    std::vector<Slot> inputTargets_;
    Firebird::IMessageMetadata* inputMessage_ = nullptr; // as sent
    std::vector<Slot> inputSlots_;
    std::vector<Slot> wantedSlots_; // scratch for bindInputs
    std::vector<unsigned char> inputBuffer_;

    Firebird::IMessageMetadata* outputMeta_ = nullptr;
    std::vector<Slot> outputSlots_;
    std::vector<FieldType> outputTypes_;
    std::vector<FieldInfo> fields_;
    QHash<QString, int> fieldIndex_;
    std::vector<unsigned char> outputBuffer_;
    std::shared_ptr<const RowPacker> rowLayout_;

    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::ITransaction* cursorTransaction_ = nullptr;
    Firebird::ITransaction* ownedTransaction_ = nullptr; // a select that writes, outside a guard
    std::vector<Value> row_;
    bool eof_ = true;
    bool cursorLost_ = false;
    bool decodeRows_ = true;
    bool readOnly_ = false;
    bool writesOneRow_ = false;
    int rowsAffected_ = 0;
};

// Reads a blob in the transaction a read on this connection joins now.
QByteArray readBlobNow(Connection& connection, const ISC_QUAD& id);

} // namespace db::detail
