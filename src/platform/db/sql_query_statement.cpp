/*
 * Runs one SQL statement against Firebird, from named parameters to decoded rows. setSql() parses
 * the text and drops the old handles; the server prepares it on the first prepare(), execute() or
 * open(). Values are then checked against the described inputs and encoded into a message buffer
 * that is kept between runs. Cursor statements fetch into one output buffer, row by row, while
 * other statements run through execute(). Work goes to the connection's open write transaction if
 * there is one, otherwise to its shared read transaction or to a write transaction that is started
 * here and also ended here.
 */
#include "platform/db/sql_query_statement.h"

#include "platform/db/connection.h"
#include "platform/db/connection_attach.h"
#include "platform/db/connection_firebird.h"
#include "platform/db/connection_state.h"

#include <ibase.h>

#include <chrono>

#include <algorithm>

namespace db::detail {

using namespace Firebird;

namespace {

// A write that met a concurrent change waits for it, then meets
// "update conflicts" once the other side commits; running the statement again
// in the same read-committed transaction then sees the committed row.
constexpr int kConflictRetries = 10;
// Size of the buffer for reading a blob and upper limit for each piece written to one.
constexpr unsigned kMaxSegment = 32768;

// Takes the pointer by reference and nulls it, so a second call does nothing.
template <typename T>
void releaseInterface(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Collects the blob piece by piece until the server reports no more data. A segment longer than
// the buffer arrives in several pieces, which are simply appended.
QByteArray readBlob(ConnectionState& cs, ITransaction* transaction, ISC_QUAD id)
{
    IAttachment* attachment = cs.requireAttachment();
    return cs.call([&](ThrowStatusWrapper* st) {
        QByteArray bytes;
        IBlob* blob = attachment->openBlob(st, transaction, &id, 0, nullptr);
        try {
            char chunk[kMaxSegment];
            for (;;) {
                unsigned got = 0;
                const int result = blob->getSegment(st, sizeof chunk, chunk, &got);
                if (result == IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(chunk, static_cast<qsizetype>(got));
            }
            blob->close(st);
        } catch (...) {
            // A successful close() gives up the interface itself; only when something threw before
            // that does it have to be released here.
            blob->release();
            throw;
        }
        return bytes;
    });
}

// Creates a blob inside the given transaction and returns its id for use in a message. 70000 bytes
// go out as 32768, 32768 and 4464; empty input makes a blob without segments.
ISC_QUAD writeBlob(ConnectionState& cs, ITransaction* transaction, const QByteArray& bytes)
{
    IAttachment* attachment = cs.requireAttachment();
    return cs.call([&](ThrowStatusWrapper* st) {
        ISC_QUAD id{};
        IBlob* blob = attachment->createBlob(st, transaction, &id, 0, nullptr);
        try {
            for (qsizetype at = 0; at < bytes.size(); at += kMaxSegment) {
                const unsigned size = static_cast<unsigned>(std::min<qsizetype>(kMaxSegment, bytes.size() - at));
                blob->putSegment(st, size, bytes.constData() + at);
            }
            blob->close(st);
        } catch (...) {
            blob->cancel(st);
            throw;
        }
        return id;
    });
}

} // namespace

// Registers the statement in the connection's list; the destructor takes it out again, so the list
// holds no pointer to a destroyed statement.
Statement::Statement(Connection& connection) : connection_(&connection)
{
    connection.state().statements.push_back(this);
}

Statement::~Statement()
{
    release();
    if (connection_) {
        auto& list = connection_->state().statements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Access to the connection goes through here, so a statement whose connection_ is null throws an
// Error instead of following the pointer.
ConnectionState& Statement::state() const
{
    if (!connection_)
        throw Error(QStringLiteral("The query's connection no longer exists"));
    return connection_->state();
}

void Statement::setSql(const QString& sql)
{
    if (sql == sql_ && statement_) {
        close(); // same text: stays prepared, keeps its parameters
        return;
    }
    // New text invalidates the handles, the current row and the field list together. The
    // parameters start over as default Values, one per distinct name rather than one per marker.
    release();
    sql_ = sql;
    writesOneRow_ = false;
    parsed_ = parseNamedParams(sql);
    params_.assign(parsed_.names.size(), Value());
    row_.clear();
    fields_.clear();
    fieldIndex_.clear();
}

// Takes the name in any case, with or without its colon. An unknown name gives -1, which
// setParam() then refuses.
int Statement::paramIndex(const QString& name) const
{
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return int(parsed_.names.indexOf(key));
}

// index counts distinct names, so one call supplies every marker that repeats the name.
void Statement::setParam(int index, const Value& value)
{
    if (index < 0 || index >= int(params_.size()))
        throw Error(QStringLiteral("Parameter %1 does not exist in: %2").arg(index).arg(sql_));
    params_[static_cast<size_t>(index)] = value;
}

void Statement::clearParams()
{
    params_.assign(parsed_.names.size(), Value());
}

void Statement::prepare()
{
    ensurePrepared();
}

void Statement::ensurePrepared()
{
    state().ensureAlive(); // may drop a lost attachment and this statement with it
    if (statement_)
        return;
    // Fetched only after ensureAlive(), which may have replaced the attachment.
    ConnectionState& cs = state();
    IAttachment* attachment = cs.requireAttachment();
    if (sql_.trimmed().isEmpty())
        throw Error(QStringLiteral("The query has no SQL text"));
    try {
        engine([&](ThrowStatusWrapper* st) {
            // The length passed to prepare() is in UTF-8 bytes, which can exceed the number of
            // characters in the QString.
            const QByteArray text = parsed_.sql.toUtf8();
            statement_ = attachment->prepare(st, cs.readTx(), static_cast<unsigned>(text.size()), text.constData(),
                                             SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
            type_ = statement_->getType(st);
            inputMeta_ = statement_->getInputMetadata(st);
            inputTargets_ = describeSlots(st, inputMeta_);
            outputMeta_ = statement_->getOutputMetadata(st);
            outputSlots_ = describeSlots(st, outputMeta_);
            // One buffer holds one output message; every fetch overwrites it.
            outputBuffer_.assign(outputMeta_->getMessageLength(st), 0);
            outputTypes_.clear();
            fields_.clear();
            fieldIndex_.clear();
            for (unsigned i = 0; i < outputSlots_.size(); ++i) {
                const FieldInfo info = describeField(st, outputMeta_, i, outputSlots_[i]);
                outputTypes_.push_back(info.type);
                fieldIndex_.insert(info.name.toUpper(), int(i));
                fields_.push_back(info);
            }
        });
    } catch (const Error& e) {
        // A failure halfway leaves some handles set. release() drops them all, so the next call
        // prepares from scratch.
        release();
        throw e.withStatement(sql_);
    }
    // Targets and markers are matched by position, and checkInputs() and bindInputs() index
    // markers by target, so the counts must agree. Two uses of :x make two markers and two targets
    // but one name.
    if (inputTargets_.size() != parsed_.markers.size()) {
        release();
        throw Error(QStringLiteral("The statement has %1 parameters, the text names %2")
                        .arg(inputTargets_.size())
                        .arg(parsed_.markers.size()),
                    0, 0, sql_);
    }
    inputSlots_.clear();
}

bool Statement::isCursorStatement() const
{
    return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
}

// Runs before any write transaction is started or blob written, so a value that does not fit costs
// nothing to undo.
void Statement::checkInputs() const
{
    for (size_t i = 0; i < inputTargets_.size(); ++i)
        checkFits(params_[static_cast<size_t>(parsed_.markers[i])], inputTargets_[i], parsed_.markers[i]);
}

// Fills the input message for one run. The message layout is rebuilt only when a value needs
// another type, length, scale or character set than last time; otherwise the same buffer is simply
// overwritten.
void Statement::bindInputs(ThrowStatusWrapper* st, ITransaction* transaction)
{
    if (inputTargets_.empty())
        return;
    std::vector<Slot>& wanted = wantedSlots_;
    wanted.clear();
    for (size_t i = 0; i < inputTargets_.size(); ++i)
        wanted.push_back(inputSlotFor(params_[static_cast<size_t>(parsed_.markers[i])], inputTargets_[i]));

    // Slot's comparison ignores the offsets, since they are known only once the message has been
    // laid out.
    if (!inputMessage_ || wanted != inputSlots_) {
        IMetadataBuilder* builder = inputMeta_->getBuilder(st);
        try {
            for (unsigned i = 0; i < wanted.size(); ++i) {
                const Slot& s = wanted[i];
                // The low bit marks the parameter as nullable, so a null can be sent whatever the
                // statement declared.
                builder->setType(st, i, s.type | 1);
                builder->setSubType(st, i, s.subType);
                builder->setLength(st, i, s.length);
                builder->setCharSet(st, i, s.charSet);
                builder->setScale(st, i, s.scale);
            }
            IMessageMetadata* message = builder->getMetadata(st);
            // The old message goes only after the new one exists. If the builder throws,
            // inputMessage_, inputSlots_ and the buffer still belong together.
            releaseInterface(inputMessage_);
            inputMessage_ = message;
        } catch (...) {
            builder->release();
            throw;
        }
        builder->release();
        std::vector<Slot> placed = describeSlots(st, inputMessage_);
        for (size_t i = 0; i < placed.size(); ++i) {
            // The builder decides where each value sits; encodeValue() needs these positions to
            // write into the buffer.
            wanted[i].offset = placed[i].offset;
            wanted[i].nullOffset = placed[i].nullOffset;
        }
        inputSlots_ = wanted;
        inputBuffer_.assign(inputMessage_->getMessageLength(st), 0);
    }

    ConnectionState& cs = state();
    // Blobs are created in the transaction that runs the statement, since a new blob's id is only
    // usable there until it is stored.
    const BlobWriter blobWriter = [&](const QByteArray& bytes, bool) { return writeBlob(cs, transaction, bytes); };
    for (size_t i = 0; i < inputSlots_.size(); ++i)
        encodeValue(inputBuffer_.data(), inputSlots_[i], params_[static_cast<size_t>(parsed_.markers[i])], blobWriter);
}

template <typename F>
void Statement::retryOnConflict(F&& f)
{
    // A conflict after the lock wait ran out reads the same as one after the
    // other writer committed; an attempt that lasted the whole wait met a row
    // still held: give up instead of waiting again.
    using Clock = std::chrono::steady_clock;
    // With a lock timeout of 10 seconds the limit is 9.9: a conflict after 2 seconds is tried
    // again, one after 10 is passed on. At most eleven runs happen, the first and ten repeats.
    const auto wholeWait = std::chrono::seconds(state().params.lockTimeoutSeconds) - std::chrono::milliseconds(100);
    for (int attempt = 0;; ++attempt) {
        const auto started = Clock::now();
        try {
            f();
            return;
        } catch (const Error& e) {
            if (!isUpdateConflict(e) || attempt >= kConflictRetries || Clock::now() - started >= wholeWait)
                throw;
        }
    }
}

// Turns the output buffer into Values in row_, reading blobs through the transaction that produced
// the row.
void Statement::decodeRow(ITransaction* transaction)
{
    ConnectionState& cs = state();
    const BlobReader blobReader = [&](const ISC_QUAD& id) { return readBlob(cs, transaction, id); };
    row_.resize(outputSlots_.size());
    for (size_t i = 0; i < outputSlots_.size(); ++i)
        row_[i] = decodeValue(outputBuffer_.data(), outputSlots_[i], outputTypes_[i], blobReader);
}

// The range check also covers outputTypes_, which has one entry per slot.
const Slot& Statement::outputSlot(int index) const
{
    if (index < 0 || index >= int(outputSlots_.size()))
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    return outputSlots_[static_cast<size_t>(index)];
}

// Decodes a single column straight from the buffer and leaves row_ alone, so it works when next()
// does not decode rows. The result reflects the latest fetch.
Value Statement::decodeCurrent(int index)
{
    const Slot& slot = outputSlot(index);
    return decodeValue(outputBuffer_.data(), slot, outputTypes_[static_cast<size_t>(index)],
                       [this](const ISC_QUAD& id) { return readRowBlob(id); });
}

void Statement::runExecute(ITransaction* transaction)
{
    retryOnConflict([&] {
        engine([&](ThrowStatusWrapper* st) {
            // Binding belongs inside the retried part: each attempt encodes the values again and
            // writes its blobs anew.
            bindInputs(st, transaction);
            const bool hasOutput = !outputSlots_.empty();
            statement_->execute(st, transaction, inputMessage_, inputBuffer_.empty() ? nullptr : inputBuffer_.data(),
                                hasOutput ? outputMeta_ : nullptr, hasOutput ? outputBuffer_.data() : nullptr);
            rowsAffected_ = writesOneRow_ ? 1 : static_cast<int>(statement_->getAffectedRecords(st));
        });
    });
    // Decoding waits until the attempts are over, so row_ is filled only from a run that
    // succeeded.
    if (!outputSlots_.empty())
        decodeRow(transaction);
}

// Picks the transaction in order: the open write transaction, the read transaction for a select or
// a read-only procedure, else a write transaction of its own that is committed before returning. A
// select refused for writing falls through to that last case.
int Statement::execute()
{
    closeCursor(true);
    ensurePrepared();
    checkInputs();
    ConnectionState& cs = state();
    if (type_ == isc_info_sql_stmt_ddl) {
        cs.dataSetCache.reset(); // table layouts and kept statements may no longer hold
        cs.keptShelf.reset();
    }
    rowsAffected_ = 0;
    row_.clear();
    try {
        if (cs.writeTransaction) {
            runExecute(cs.writeTransaction);
            return rowsAffected_;
        }
        if (type_ == isc_info_sql_stmt_select) {
            try {
                runExecute(cs.readTx());
                return rowsAffected_;
            } catch (const Error& e) {
                // A select from a procedure that writes: run it as a write below.
                if (!e.hasCode(kReadOnlyTransaction))
                    throw;
            }
        }
        // A procedure that only reads (a key drawn from a generator) needs no
        // write transaction and no commit.
        if (readOnly_ && type_ == isc_info_sql_stmt_exec_procedure) {
            runExecute(cs.readTx());
            return rowsAffected_;
        }
        // Outside a transaction a write commits on its own.
        ITransaction* transaction = cs.startWriteTransaction();
        try {
            runExecute(transaction);
            engine([&](ThrowStatusWrapper* st) { transaction->commit(st); }, CallKind::Commit);
        } catch (...) {
            // The rollback has its own try block, so a failure in it cannot replace the error that
            // is rethrown below. If it fails, the handle is at least released.
            try {
                engine([&](ThrowStatusWrapper* st) { transaction->rollback(st); });
            } catch (const Error&) {
                transaction->release();
            }
            throw;
        }
    } catch (const Error& e) {
        // An error that already carries SQL text, as those from ensurePrepared() do, is passed on
        // unchanged.
        throw e.statement().isEmpty() ? e.withStatement(sql_) : e;
    }
    return rowsAffected_;
}

// Also fetches the first row, so after open() the statement stands on a row or at the end. Errors
// that the server raises only on the first fetch therefore still reach the handlers in open().
void Statement::openOn(ITransaction* transaction)
{
    engine([&](ThrowStatusWrapper* st) {
        bindInputs(st, transaction);
        cursor_ = statement_->openCursor(st, transaction, inputMessage_,
                                         inputBuffer_.empty() ? nullptr : inputBuffer_.data(), outputMeta_, 0);
    });
    // Must be set before next(), which decodes the row's blobs through it.
    cursorTransaction_ = transaction;
    eof_ = false;
    next();
}

void Statement::open()
{
    cursorLost_ = false;
    closeCursor(true);
    ensurePrepared();
    checkInputs();
    row_.clear();
    rowsAffected_ = 0;
    // No cursor exists on this path, so the first next() after it reports the end.
    if (!isCursorStatement()) {
        // EXECUTE PROCEDURE or a write with RETURNING: its outputs are the one row.
        execute();
        eof_ = row_.empty();
        return;
    }
    ConnectionState& cs = state();
    try {
        // An open write transaction comes first, so the cursor sees its uncommitted changes.
        // ownedTransaction_ is set only for one started here, which ends together with the cursor.
        ITransaction* transaction = cs.writeTransaction;
        if (!transaction && type_ == isc_info_sql_stmt_select_for_upd && !readOnly_)
            transaction = ownedTransaction_ = cs.startWriteTransaction();
        if (!transaction)
            transaction = cs.readTx();
        try {
            openOn(transaction);
        } catch (const Error& e) {
            // A select from a procedure that writes cannot run read-only.
            if (readOnly_ || transaction != cs.readTransaction || !e.hasCode(kReadOnlyTransaction))
                throw;
            // Clears away a cursor that opened but failed on its first fetch, before the second
            // try on a write transaction.
            closeCursor(false);
            ownedTransaction_ = cs.startWriteTransaction();
            openOn(ownedTransaction_);
        }
    } catch (const Error& e) {
        closeCursor(false);
        eof_ = true;
        throw e.statement().isEmpty() ? e.withStatement(sql_) : e;
    }
}

// Throws after a lost connection, so a reading loop cannot take the break for the end of the data.
bool Statement::eof() const
{
    if (cursorLost_)
        throw lostConnectionError();
    return eof_;
}

// Moves to the next row and returns false at the end. Repeated calls after that stay false, as the
// cursor is gone by then.
bool Statement::next()
{
    if (!cursor_) {
        eof_ = true;
        if (cursorLost_)
            throw lostConnectionError();
        return false;
    }
    int result = 0;
    try {
        result = engine([&](ThrowStatusWrapper* st) { return cursor_->fetchNext(st, outputBuffer_.data()); });
    } catch (const Error& e) {
        cursorLost_ = isLostConnection(e); // the row at hand is stale: no reading it again
        throw;
    }
    if (result != IStatus::RESULT_OK) {
        // Reading to the end closes the cursor and commits an owned transaction, without waiting
        // for close().
        closeCursor(true);
        eof_ = true;
        return false;
    }
    if (decodeRows_)
        decodeRow(cursorTransaction_);
    return true;
}

void Statement::close()
{
    cursorLost_ = false;
    closeCursor(true);
    eof_ = true;
}

// Closes the cursor first and then ends the owned transaction, if there is one; commitOwned
// chooses between commit and rollback. Without either it does nothing, so callers need not check.
void Statement::closeCursor(bool commitOwned)
{
    if (cursor_) {
        IResultSet* cursor = cursor_;
        // The members are cleared before the server is called, so they never refer to a cursor
        // that is being closed.
        cursor_ = nullptr;
        cursorTransaction_ = nullptr;
        try {
            engine([&](ThrowStatusWrapper* st) { cursor->close(st); });
        } catch (const Error&) {
            cursor->release();
        }
    }
    finishOwnedTransaction(commitOwned);
}

void Statement::finishOwnedTransaction(bool commit)
{
    if (!ownedTransaction_)
        return;
    ITransaction* transaction = ownedTransaction_;
    ownedTransaction_ = nullptr;
    if (commit) {
        try {
            engine([&](ThrowStatusWrapper* st) { transaction->commit(st); }, CallKind::Commit);
            return;
        } catch (const Error&) {
            // fall through to undo
        }
    }
    try {
        engine([&](ThrowStatusWrapper* st) { transaction->rollback(st); });
    } catch (const Error&) {
        transaction->release();
    }
}

// Closes the cursor only if it was opened on the transaction that is ending; cursors on another
// one carry on.
void Statement::transactionEnding(ITransaction* transaction)
{
    if (cursor_ && cursorTransaction_ == transaction) {
        closeCursor(false);
        eof_ = true;
    }
}

// Drops everything that came from the server but keeps the SQL text, the parsed markers and the
// parameter values, so ensurePrepared() can prepare the same query again.
void Statement::release()
{
    closeCursor(false);
    eof_ = true;
    releaseInterface(inputMessage_);
    releaseInterface(inputMeta_);
    releaseInterface(outputMeta_);
    inputSlots_.clear();
    rowLayout_.reset();
    if (statement_) {
        IStatement* statement = statement_;
        statement_ = nullptr;
        try {
            engine([&](ThrowStatusWrapper* st) { statement->free(st); });
        } catch (const Error&) {
            statement->release();
        }
    }
}

// Built on first request and kept until release(). Being shared, a layout already handed out
// outlives a new prepare.
std::shared_ptr<const RowPacker> Statement::rowLayout()
{
    if (!rowLayout_)
        rowLayout_ = std::make_shared<const RowPacker>(outputSlots_, outputTypes_);
    return rowLayout_;
}

// type_ keeps its old value after release(), hence the test for a live statement.
bool Statement::isDdl() const
{
    return statement_ && type_ == isc_info_sql_stmt_ddl;
}

QByteArray Statement::readRowBlob(const ISC_QUAD& id)
{
    ConnectionState& cs = state();
    // The cursor's transaction comes first because the row was read in it. Without a cursor, an
    // open write transaction is preferred, since a blob it has not committed is invisible to
    // others.
    ITransaction* transaction = cursorTransaction_ ? cursorTransaction_
        : cs.writeTransaction                      ? cs.writeTransaction
                                                   : cs.readTx();
    return readBlob(cs, transaction, id);
}

// Does the same for an id kept apart from a statement, so there is no cursor transaction to
// consider.
QByteArray readBlobNow(Connection& connection, const ISC_QUAD& id)
{
    ConnectionState& cs = connection.state();
    ITransaction* transaction = cs.writeTransaction ? cs.writeTransaction : cs.readTx();
    return readBlob(cs, transaction, id);
}

// Gives -1 for an unknown name, which outputSlot() rejects as out of range.
int Statement::fieldIndex(const QString& name) const
{
    // Names are mostly asked for in capitals, as kept: no upper-cased copy then.
    if (const auto it = fieldIndex_.constFind(name); it != fieldIndex_.cend())
        return it.value();
    return fieldIndex_.value(name.toUpper(), -1);
}

} // namespace db::detail
