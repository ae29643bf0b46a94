#include "platform/db/connection_attach.h"

#include "platform/db/connection_firebird.h"

#include <ibase.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace db::detail {

using namespace Firebird;

namespace {

std::atomic<quint64> g_networkFailures{0};

constexpr long kNetworkFamily[] = {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                                   isc_att_shutdown,  isc_shutdown,     isc_conn_lost,     isc_net_server_shutdown};
constexpr long kConnectFamily[] = {isc_net_connect_err, isc_net_connect_listen_err, isc_net_lookup_err,
                                   isc_net_init_error};
constexpr long kLockFamily[] = {isc_lock_timeout, isc_deadlock, isc_update_conflict, isc_lock_conflict};

template <std::size_t N>
bool hasAny(const Error& e, const long (&codes)[N])
{
    for (long code : codes)
        if (e.hasCode(code))
            return true;
    return false;
}

QByteArray clientConfig(const ConnectionParams& params)
{
    // Per-attachment client settings: SRP only (the legacy method would send a
    // password hash in the clear), the wire encrypted, the connect timeout.
    return QStringLiteral("AuthClient = Srp256, Srp\nWireCrypt = %1\nConnectTimeout = %2\n")
        .arg(params.wireEncryption ? QStringLiteral("Required") : QStringLiteral("Enabled"))
        .arg(std::max(1, params.connectTimeoutSeconds))
        .toUtf8();
}

Error connectFailure(const Error& e)
{
    if (e.hasCode(isc_net_connect_err) || !hasAny(e, kNetworkFamily))
        return e;
    std::vector<long> codes{e.gdscode(), isc_net_connect_err};
    Error tagged(e.message(), e.sqlcode(), e.gdscode());
    tagged.setCodes(std::move(codes));
    return tagged;
}

// One attempt on its own thread, so the caller can stop waiting. An attempt
// that finishes after the caller gave up detaches what it got.
struct PendingAttach {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    IAttachment* attachment = nullptr;
    std::optional<Error> error;
};

IAttachment* attachDirect(const QByteArray& name, const std::vector<unsigned char>& dpb)
{
    return call([&](ThrowStatusWrapper* st) {
        return provider()->attachDatabase(st, name.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
    });
}

std::vector<unsigned char> dpbBytes(const ConnectionParams& params)
{
    return call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = buildDpb(st, params);
        std::vector<unsigned char> bytes;
        try {
            const unsigned char* buffer = dpb->getBuffer(st);
            bytes.assign(buffer, buffer + dpb->getBufferLength(st));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return bytes;
    });
}

// Whether host:port takes a TCP connection within the time left. fbclient
// itself would wait minutes for a host that is off or cut off, and such an
// attempt also holds up the program's exit; asked first, it is never made.
bool tcpReachable(const QString& database, std::chrono::steady_clock::time_point deadline)
{
    const QString server = database.section(QLatin1Char(':'), 0, 0);
    QString host = server.section(QLatin1Char('/'), 0, 0);
    QString port = server.section(QLatin1Char('/'), 1);
    if (port.isEmpty())
        port = QStringLiteral("3050");
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &hints, &found) != 0)
        return true; // let fbclient report the name it cannot resolve
    bool reached = false;
    for (addrinfo* a = found; a && !reached; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            reached = true;
        } else if (errno == EINPROGRESS) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{s, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            reached = left.count() > 0 && ::poll(&p, 1, int(left.count())) == 1
                && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        ::close(s);
    }
    ::freeaddrinfo(found);
    return reached;
}

Error unreachable(const ConnectionParams& params, std::chrono::seconds timeout)
{
    Error e(QStringLiteral("Unable to complete network request to %1: no connection within %2 s")
                .arg(params.database.section(QLatin1Char(':'), 0, 0))
                .arg(timeout.count()),
            -902, isc_network_error);
    e.setCodes({isc_network_error, isc_net_connect_err});
    return e;
}

} // namespace

bool isRemote(const QString& database)
{
    const int colon = database.indexOf(QLatin1Char(':'));
    return colon > 1 && !database.startsWith(QLatin1Char('/'));
}

IXpbBuilder* buildDpb(ThrowStatusWrapper* st, const ConnectionParams& params)
{
    const bool remote = isRemote(params.database);
    IXpbBuilder* dpb = util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    try {
        dpb->insertTag(st, isc_dpb_utf8_filename);
        dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        // The embedded engine trusts the name it is given: one fixed user for
        // every OS account keeps the database's objects and rights the same
        // whoever runs the program, and opens files made elsewhere.
        const QString user = remote ? params.user : QString::fromLatin1(kEmbeddedUser);
        if (!user.isEmpty())
            dpb->insertString(st, isc_dpb_user_name, user.toUtf8().constData());
        if (remote && !params.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
        if (!params.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
        if (remote) {
            const QByteArray config = clientConfig(params);
            dpb->insertString(st, isc_dpb_config, config.constData());
        }
    } catch (...) {
        dpb->dispose();
        throw;
    }
    return dpb;
}

IAttachment* attach(const ConnectionParams& params)
{
    const QByteArray name = params.database.toUtf8();
    const std::vector<unsigned char> dpb = dpbBytes(params);
    if (!isRemote(params.database))
        return attachDirect(name, dpb);

    const auto timeout = std::chrono::seconds(std::max(1, params.connectTimeoutSeconds));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pending = std::make_shared<PendingAttach>();
    std::thread([pending, name, dpb, database = params.database, deadline,
                 unreachableError = unreachable(params, timeout)] {
        IAttachment* attachment = nullptr;
        std::optional<Error> error;
        try {
            if (tcpReachable(database, deadline))
                attachment = attachDirect(name, dpb);
            else
                error = unreachableError;
        } catch (const Error& e) {
            error = e;
        } catch (const std::exception& e) {
            error = Error(QString::fromUtf8(e.what()));
        }
        std::unique_lock lock(pending->mutex);
        if (pending->abandoned) {
            lock.unlock();
            if (attachment) {
                try {
                    call([&](ThrowStatusWrapper* st) { attachment->detach(st); });
                } catch (const Error&) {
                    attachment->release();
                }
            }
            return;
        }
        pending->attachment = attachment;
        pending->error = std::move(error);
        pending->finished = true;
        pending->done.notify_all();
    }).detach();

    std::unique_lock lock(pending->mutex);
    // A little past the deadline: an unreachable host is reported by the probe itself.
    if (!pending->done.wait_until(lock, deadline + std::chrono::milliseconds(200), [&] { return pending->finished; })) {
        pending->abandoned = true;
        noteNetworkFailure();
        throw unreachable(params, timeout);
    }
    if (pending->error)
        throw connectFailure(*pending->error);
    return pending->attachment;
}

bool isConnectFailure(const Error& e)
{
    return hasAny(e, kConnectFamily);
}

bool isLostConnection(const Error& e)
{
    return !isConnectFailure(e) && hasAny(e, kNetworkFamily);
}

bool isLockConflict(const Error& e)
{
    return hasAny(e, kLockFamily);
}

quint64 networkFailures()
{
    return g_networkFailures.load(std::memory_order_relaxed);
}

void noteNetworkFailure()
{
    g_networkFailures.fetch_add(1, std::memory_order_relaxed);
}

Error lostConnectionError()
{
    Error e(QStringLiteral("Connection lost to database"), -902, isc_lost_db_connection);
    e.setCodes({isc_lost_db_connection});
    return e;
}

} // namespace db::detail
