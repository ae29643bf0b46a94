/*
 * Opens, closes and re-opens one Firebird attachment and creates new databases. The
 * ConnectionState owned here holds the attachment, its parameters and the open transaction levels,
 * and the other classes of this layer reach it through state(). open() closes first and then
 * attaches through that state, while close() releases what depends on the attachment before
 * detaching it. createDatabase() needs no Connection and talks to the provider directly.
 */
#include "platform/db/connection.h"

#include "platform/db/connection_attach.h"
#include "platform/db/connection_firebird.h"
#include "platform/db/connection_state.h"
#include "platform/db/sql_query_statement.h"

#include <QFileInfo>

#include <ibase.h>

#include <algorithm>
#include <optional>

namespace db {

using namespace Firebird;

ConnectionParams ConnectionParams::fromEnvironment(const QString& database)
{
    ConnectionParams p;
    p.database = database;
    p.user = qEnvironmentVariable("ISC_USER");
    p.password = qEnvironmentVariable("ISC_PASSWORD");
    return p;
}

bool isThroughServer(const QString& database)
{
    return detail::isRemote(database);
}

Connection::Connection() : state_(std::make_unique<detail::ConnectionState>()) {}

// A destructor must not throw, so a failed close is swallowed. Statements still registered are
// told to forget the connection while state_ exists, since they would otherwise keep pointing at
// it.
Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
    for (detail::Statement* s : state_->statements)
        s->forgetConnection();
}

void Connection::open(const ConnectionParams& params)
{
    close();
    state_->params = params;
    state_->writeTpb.clear();
    state_->lost = false;
    state_->reattach = false;
    // Only a server connection has a gate; a gate left from an earlier server connection is kept,
    // and a plain path drops it.
    if (!detail::isRemote(params.database))
        state_->gate.reset();
    else if (!state_->gate)
        state_->gate = std::make_unique<detail::EngineGate>();
    state_->attachNow();
    // Read after the attach, so failures counted up to now are not news to the fresh attachment.
    state_->seenNetworkFailures = detail::networkFailures();
}

void Connection::close()
{
    // Cleared before the early return: a lost connection waiting to attach again has no
    // attachment, and isOpen() would otherwise stay true after a close.
    state_->reattach = false;
    if (!state_->attachment)
        return;
    state_->releaseAll();
    IAttachment* attachment = state_->attachment;
    try {
        state_->call([&](ThrowStatusWrapper* st) { attachment->detach(st); });
    } catch (const Error&) {
        // The attachment goes away regardless; a dead server must not stop a close.
        attachment->release();
    }
    state_->attachment = nullptr;
}

bool Connection::isOpen() const
{
    // A lost server connection waiting to attach again still counts as open.
    return state_->attachment != nullptr || state_->reattach;
}

void Connection::reconnect()
{
    // Copied because open() assigns to state_->params, which a reference would alias.
    const ConnectionParams params = state_->params;
    close();
    open(params);
}

const ConnectionParams& Connection::params() const
{
    return state_->params;
}

void Connection::createDatabase(const QString& path, const ConnectionParams& params, int pageSize)
{
    if (pageSize != 8192 && pageSize != 16384)
        throw Error(QStringLiteral("Unsupported page size %1 (use 8192 or 16384)").arg(pageSize));
    // Only a local path can be checked from here; a server's files are not visible to this
    // process.
    if (!detail::isRemote(path) && QFileInfo::exists(path))
        throw Error(QStringLiteral("Cannot create database \"%1\": the file already exists").arg(path));
    const bool local = !detail::isRemote(path);
    std::optional<detail::EngineUse> use;
    if (local)
        use.emplace();
    detail::call([&](ThrowStatusWrapper* st) {
        ConnectionParams created = params;
        // buildDpb() chooses between embedded and server settings by the database field, so it
        // must hold the path being created, whatever params held.
        created.database = path;
        IXpbBuilder* dpb = detail::buildDpb(st, created);
        IAttachment* attachment = nullptr;
        try {
            dpb->insertInt(st, isc_dpb_page_size, pageSize);
            dpb->insertString(st, isc_dpb_set_db_charset, "WIN1252");
            dpb->insertInt(st, isc_dpb_set_db_sql_dialect, 3);
            attachment = detail::provider()->createDatabase(st, path.toUtf8().constData(), dpb->getBufferLength(st),
                                                            dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        attachment->detach(st);
    });
}

bool Connection::inTransaction() const
{
    return state_->inTransaction();
}

bool Connection::waitingForServer() const
{
    return state_->waiting;
}

int Connection::abandonedAttempts()
{
    return detail::abandonedAttempts();
}

void Connection::setEngineLoadedHook(std::function<void()> hook)
{
    detail::setEngineLoadedHook(std::move(hook));
}

void Connection::whenTransactionEnds(std::function<void(bool committed)> callback)
{
    if (state_->levels.empty()) {
        callback(true);
        return;
    }
    state_->levels.back().callbacks.push_back(std::move(callback));
}

detail::ConnectionState& Connection::state() const
{
    return *state_;
}

} // namespace db
