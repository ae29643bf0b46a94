/*
 * Attaches to a database, either directly in the embedded engine or on a worker thread when a
 * server is involved, and sorts errors into connect failures, lost connections and lock conflicts.
 * For a server, attach() starts a detached thread that first probes the TCP port and only then
 * calls the client library, while the caller waits with a deadline. The two share a PendingAttach
 * whose mutex settles who takes care of the attachment. Process-wide atomics count network
 * failures and abandoned attempts and remember whether the engine has loaded.
 */
#include "platform/db/connection_attach.h"

#include "platform/base/ending_signals.h"

#include "platform/db/connection_firebird.h"
#include "platform/db/server_wait.h"

#include <ibase.h>

#include <netdb.h>
#include <poll.h>
#include <pthread.h>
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

// A timeout below one second is raised to 1: with 0 and wireEncryption true the text asks for
// WireCrypt = Required and ConnectTimeout = 1.
QByteArray clientConfig(const ConnectionParams& params)
{
    // Per-attachment client settings: SRP only (the legacy method would send a
    // password hash in the clear), the wire encrypted, the connect timeout.
    return QStringLiteral("AuthClient = Srp256, Srp\nWireCrypt = %1\nConnectTimeout = %2\n")
        .arg(params.wireEncryption ? QStringLiteral("Required") : QStringLiteral("Enabled"))
        .arg(std::max(1, params.connectTimeoutSeconds))
        .toUtf8();
}

// A network error met while attaching, such as isc_net_read_err, is rebuilt with
// isc_net_connect_err added, so isConnectFailure() accepts it and isLostConnection() does not.
// Errors already tagged, and those outside the network family, pass unchanged.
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
struct PendingAttach final : PendingCall {
    // Guards every field below; mutable because the const wait methods must lock it.
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    bool finished = false;
    // Set by the caller when it gives up. Whichever of finished and abandoned is set first under
    // the mutex decides whether the caller or the worker must deal with the attachment.
    bool abandoned = false;
    IAttachment* attachment = nullptr;
    std::optional<Error> error;

    bool answered() const override
    {
        std::lock_guard lock(mutex);
        return finished;
    }
    // Returns at the deadline even without a result. The predicate covers spurious wake-ups and an
    // attempt that finished before the wait began.
    void waitUntil(WaitClock::time_point deadline) const override
    {
        std::unique_lock lock(mutex);
        done.wait_until(lock, deadline, [this] { return finished; });
    }
};

std::function<void()> g_engineLoadedHook;
std::atomic<bool> g_engineLoaded{false};

// Attempts given up and still running: the client library's own ending at
// exit would wait for each (minutes, for a server that took the connection
// and froze).
std::atomic<int> g_abandonedAttempts{0};

IAttachment* attachDirect(const QByteArray& name, const std::vector<unsigned char>& dpb)
{
    return call([&](ThrowStatusWrapper* st) {
        return provider()->attachDatabase(st, name.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
    });
}

// Copies the parameter block out of its builder, so the builder can be disposed here and the
// worker thread can keep bytes of its own.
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
enum class Reach { Reached, Refused, Silent };

struct ServerAddress {
    QString host;
    QString port;
};

// "host/port:path" or "host:path"; no port (or an empty one) is Firebird's 3050.
ServerAddress serverAddress(const QString& database)
{
    // For "srv/3051:/data/a.fdb" the part before the first colon is "srv/3051", giving host "srv"
    // and port "3051". The port stays text, as getaddrinfo() expects.
    const QString server = database.section(QLatin1Char(':'), 0, 0);
    ServerAddress address{server.section(QLatin1Char('/'), 0, 0), server.section(QLatin1Char('/'), 1)};
    if (address.port.isEmpty())
        address.port = QStringLiteral("3050");
    return address;
}

// Tries each resolved address in turn until one accepts, all within the same deadline. A refusal
// leaves the result as it was, so one address that timed out makes the answer Silent even if the
// others refused.
Reach probeServer(const QString& database, std::chrono::steady_clock::time_point deadline)
{
    const ServerAddress address = serverAddress(database);
    QString host = address.host;
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // The zeroed family means unspecified, so both IPv4 and IPv6 addresses may come back.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), address.port.toUtf8().constData(), &hints, &found) != 0)
        return Reach::Reached; // let fbclient report the name it cannot resolve
    Reach reach = Reach::Refused;
    for (addrinfo* a = found; a && reach != Reach::Reached; a = a->ai_next) {
        // Non-blocking, so connect() returns at once with EINPROGRESS and the wait can be bounded
        // by poll().
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        int error = 0;
        if (::connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // Recomputed for each address: with 8 seconds in all and 5 spent on the first, the
                // second gets about 3000 ms.
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                pollfd p{s, POLLOUT, 0};
                socklen_t length = sizeof error;
                // The check for zero or less matters because poll() takes a negative timeout as
                // "wait forever". A ready socket may also have failed, so SO_ERROR tells success
                // (0) from the real cause.
                if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) != 1)
                    error = ETIMEDOUT;
                else if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            }
        }
        ::close(s);
        if (error == 0)
            reach = Reach::Reached;
        else if (error != ECONNREFUSED)
            reach = Reach::Silent;
    }
    ::freeaddrinfo(found);
    return reach;
}

// Our own words for the technician: what the probe or the wait really saw.
Error unreachable(const ConnectionParams& params, std::chrono::seconds timeout, Reach reach)
{
    const auto [host, port] = serverAddress(params.database);
    const QString text = reach == Reach::Refused
        ? QStringLiteral("O computador %1 recusou a conexão na porta %2: nenhum servidor de banco de dados atende nela "
                         "(servidor parado ou porta errada).")
              .arg(host, port)
        : QStringLiteral("O servidor %1 (porta %2) não respondeu em %3 segundos (desligado, fora da rede ou travado).")
              .arg(host, port)
              .arg(timeout.count());
    // Carries isc_net_connect_err as well as the general network code, so callers see a connect
    // failure and not a lost connection.
    Error e(text, -902, isc_network_error);
    e.setCodes({isc_network_error, isc_net_connect_err});
    return e;
}

} // namespace

// The colon must be at index 2 or later: "C:/a.fdb" has it at 1 and stays local, "srv:/a.fdb" has
// it at 3 and is remote. A leading slash means local even if a colon follows, and no colon gives
// -1, also local.
bool isRemote(const QString& database)
{
    const int colon = database.indexOf(QLatin1Char(':'));
    return colon > 1 && !database.startsWith(QLatin1Char('/'));
}

// The caller owns the returned builder and must dispose it; if an insert throws, it is disposed
// here first.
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
    if (!isRemote(params.database)) {
        // Lives until attachDirect() has returned or thrown, so the hook runs after a failed load
        // too.
        const EngineUse use;
        return attachDirect(name, dpb);
    }

    const auto timeout = std::chrono::seconds(std::max(1, params.connectTimeoutSeconds));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Shared ownership, because the worker may still run long after this call has thrown.
    auto pending = std::make_shared<PendingAttach>();
    // Everything is captured by value, since the caller's params may be gone before the thread
    // ends.
    std::thread([pending, name, dpb, params, timeout, deadline] {
        IAttachment* attachment = nullptr;
        std::optional<Error> error;
        try {
            const Reach reach = probeServer(params.database, deadline);
            if (reach == Reach::Reached)
                attachment = attachDirect(name, dpb);
            else
                error = unreachable(params, timeout, reach);
        } catch (const Error& e) {
            // Kept for the caller to rethrow; an exception leaving the thread function would
            // terminate the program.
            error = e;
        } catch (const std::exception& e) {
            error = Error(QString::fromUtf8(e.what()));
        }
        std::unique_lock lock(pending->mutex);
        if (pending->abandoned) {
            // Released first, as the detach talks to the server and needs none of the shared
            // fields.
            lock.unlock();
            if (attachment) {
                try {
                    call([&](ThrowStatusWrapper* st) { attachment->detach(st); });
                } catch (const Error&) {
                    attachment->release();
                }
            }
            // Lowered only after the detach, so the count still covers an attempt busy giving back
            // its attachment.
            g_abandonedAttempts.fetch_sub(1);
            return;
        }
        pending->attachment = attachment;
        pending->error = std::move(error);
        pending->finished = true;
        pending->done.notify_all();
    }).detach();

    // A little past the deadline: an unreachable host is reported by the probe itself.
    serverWait().wait(*pending, deadline + std::chrono::milliseconds(200));
    // finished is read again under the lock, so an answer that arrived just after the wait ended
    // is still used.
    std::unique_lock lock(pending->mutex);
    if (!pending->finished) {
        pending->abandoned = true;
        // Raised while the mutex is held: the worker must take it to see abandoned, so it cannot
        // lower the count first.
        g_abandonedAttempts.fetch_add(1);
        // No Firebird status passed through toError() on this path, so the failure is counted by
        // hand.
        noteNetworkFailure();
        throw unreachable(params, timeout, Reach::Silent);
    }
    if (pending->error)
        throw connectFailure(*pending->error);
    return pending->attachment;
}

// Once the engine has loaded this does nothing: holding_ stays false and the destructor leaves the
// signal mask alone.
EngineUse::EngineUse()
{
    if (g_engineLoaded.load())
        return;
    sigset_t ending;
    sigemptyset(&ending);
    for (const int number : base::kEndingSignals)
        sigaddset(&ending, number);
    holding_ = pthread_sigmask(SIG_BLOCK, &ending, &before_) == 0;
}

EngineUse::~EngineUse()
{
    // exchange() lets just one EngineUse run the hook, even with several threads loading at once.
    // It must run before the mask is restored, or a pending signal would meet the engine's
    // handlers.
    if (!g_engineLoaded.exchange(true) && g_engineLoadedHook)
        g_engineLoadedHook();
    if (holding_)
        pthread_sigmask(SIG_SETMASK, &before_, nullptr); // a signal that came meanwhile is delivered now
}

// Must be called before the first EngineUse ends; a hook set later is not run.
void setEngineLoadedHook(std::function<void()> hook)
{
    g_engineLoadedHook = std::move(hook);
}

int abandonedAttempts()
{
    return g_abandonedAttempts.load();
}

bool isConnectFailure(const Error& e)
{
    return hasAny(e, kConnectFamily);
}

// Connect failures are ruled out first because an error can carry codes of both families, as those
// from unreachable() do.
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

// Relaxed order is enough: the counter is compared as a number and publishes no other data.
void noteNetworkFailure()
{
    g_networkFailures.fetch_add(1, std::memory_order_relaxed);
}

// Builds the error without a Firebird status; the code list is set explicitly so that
// isLostConnection() recognises it. It does not raise the failure counter.
Error lostConnectionError()
{
    Error e(QStringLiteral("Connection lost to database"), -902, isc_lost_db_connection);
    e.setCodes({isc_lost_db_connection});
    return e;
}

} // namespace db::detail
