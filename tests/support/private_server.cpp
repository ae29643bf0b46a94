#include "support/private_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace qn::test {

namespace {

// Where the distribution keeps the server's message file and plugin list.
const char* const kFirebirdRoots[] = {"/usr/lib/x86_64-linux-gnu/firebird/3.0",
                                      "/usr/lib/aarch64-linux-gnu/firebird/3.0", "/usr/lib/firebird/3.0"};

std::runtime_error failure(const QString& why)
{
    return std::runtime_error(("The private Firebird server cannot start: " + why).toStdString());
}

QString findProgram(const QString& name, const char* overrideVariable)
{
    const QString configured = qEnvironmentVariable(overrideVariable);
    if (!configured.isEmpty())
        return configured;
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (found.isEmpty())
        throw failure(name + " not found (install the firebird3.0-server and firebird3.0-utils packages)");
    return found;
}

QString distributionRoot()
{
    for (const char* root : kFirebirdRoots)
        if (QFile::exists(QString::fromLatin1(root) + "/firebird.msg"))
            return QString::fromLatin1(root);
    throw failure("Firebird's message file (firebird.msg) was not found");
}

int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw failure("no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(s);
    if (!ok)
        throw failure("no free loopback port");
    return ntohs(address.sin_port);
}

bool acceptsConnections(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

QString readTail(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    return QString::fromUtf8(all.right(2000)).trimmed();
}

std::unique_ptr<PrivateServer>& slot()
{
    static std::unique_ptr<PrivateServer> server;
    return server;
}

} // namespace

struct PrivateServer::Process {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/qn-fbserver-XXXXXX")};
    QProcess server;
};

bool PrivateServer::wanted()
{
    return qEnvironmentVariable("QN_TEST_DB_SERVER") == QLatin1String("1");
}

PrivateServer& PrivateServer::instance()
{
    std::unique_ptr<PrivateServer>& s = slot();
    if (!s)
        s.reset(new PrivateServer());
    return *s;
}

void PrivateServer::shutdown()
{
    std::unique_ptr<PrivateServer>& s = slot();
    if (!s)
        return;
    // Nothing of the server outlives the run (its folder goes with it), and a
    // server asked to stop waits for its cached security-database attachment
    // to time out (10 s) first: a short grace, then it is killed.
    s->stop(false, 500);
    s.reset();
}

PrivateServer::PrivateServer() : process_(std::make_unique<Process>())
{
    if (!process_->dir.isValid())
        throw failure("no temporary folder");
    root_ = process_->dir.path();
    for (const char* sub : {"lock", "tmp", "setup-lock"})
        QDir(root_).mkpath(QString::fromLatin1(sub));
    user_ = QStringLiteral("QNTEST");
    password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    linkDistribution();
    port_ = freeLoopbackPort();
    writeConfiguration();
    createSecurityDatabase();
    // The free port found may be taken by someone else before the server binds it.
    for (int attempt = 1;; ++attempt) {
        try {
            start();
            return;
        } catch (const std::runtime_error&) {
            if (attempt == 3)
                throw;
        }
        port_ = freeLoopbackPort();
        writeConfiguration();
    }
}

PrivateServer::~PrivateServer()
{
    stop(false);
}

void PrivateServer::linkDistribution()
{
    const QString distribution = distributionRoot();
    // Everything of the distribution's root but the configuration: messages,
    // plugins, character sets.
    const QStringList own = {QStringLiteral("firebird.conf"), QStringLiteral("databases.conf")};
    const QStringList entries = QDir(distribution).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& entry : entries) {
        if (own.contains(entry))
            continue;
        if (entry == QLatin1String("intl")) {
            // The character set module is refused from a linked folder: copy it.
            QDir(root_).mkdir(entry);
            const QDir intl(distribution + u'/' + entry);
            for (const QString& file : intl.entryList(QDir::Files))
                if (!QFile::copy(intl.filePath(file), root_ + u'/' + entry + u'/' + file))
                    throw failure("cannot copy " + file);
            continue;
        }
        if (!QFile::link(distribution + u'/' + entry, root_ + u'/' + entry))
            throw failure("cannot link " + entry);
    }
}

void PrivateServer::writeConfiguration()
{
    QFile conf(root_ + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        throw failure("cannot write firebird.conf");
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2/security.fdb\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n"
                              "WireCrypt = Required\n"
                              "ServerMode = Super\n")
                   .arg(port_)
                   .arg(root_)
                   .toUtf8());
}

void PrivateServer::createSecurityDatabase()
{
    // isql-fb on the embedded engine, with this server's configuration: the
    // user and its right to create databases go into the new security database.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root_);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root_ + QStringLiteral("/setup-lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root_ + QStringLiteral("/tmp"));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(findProgram(QStringLiteral("isql-fb"), "QN_ISQL"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!isql.waitForStarted(10000))
        throw failure("isql-fb did not start: " + isql.errorString());
    isql.write(QStringLiteral("CREATE DATABASE '%1/security.fdb';\n"
                              "CREATE USER %2 PASSWORD '%3' USING PLUGIN Srp;\n"
                              "GRANT CREATE DATABASE TO USER %2;\n"
                              "COMMIT;\n")
                   .arg(root_, user_, password_)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
        throw failure("the security database was not made: " + QString::fromUtf8(isql.readAll()));
}

void PrivateServer::start()
{
    if (isRunning())
        return;
    QProcess& p = process_->server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root_);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root_ + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root_ + QStringLiteral("/tmp"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(root_);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(root_ + QStringLiteral("/server.out"), QIODevice::Append);
    p.setStandardErrorFile(root_ + QStringLiteral("/server.out"), QIODevice::Append);
    p.start(findProgram(QStringLiteral("firebird"), "QN_FIREBIRD_SERVER"), {});
    if (!p.waitForStarted(10000))
        throw failure("the server binary did not start: " + p.errorString());
    waitUntilListening();
}

void PrivateServer::waitUntilListening()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (process_->server.state() != QProcess::Running)
            break;
        if (acceptsConnections(port_))
            return;
        if (process_->server.waitForFinished(20)) // also the pause between tries
            break;
    }
    const bool exited = process_->server.state() != QProcess::Running;
    process_->server.kill();
    process_->server.waitForFinished(5000);
    throw failure(
        QStringLiteral("%1 (port %2). Server output: %3")
            .arg(exited ? QStringLiteral("the server exited at once") : QStringLiteral("the server did not listen"))
            .arg(port_)
            .arg(readTail(root_ + QStringLiteral("/server.out"))));
}

void PrivateServer::stop(bool crash, int graceMs)
{
    QProcess& p = process_->server;
    if (p.state() == QProcess::NotRunning)
        return;
    thaw(); // a frozen server would not hear SIGTERM
    if (crash)
        p.kill();
    else
        p.terminate();
    if (!p.waitForFinished(graceMs)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

void PrivateServer::freeze()
{
    if (isRunning())
        ::kill(pid_t(process_->server.processId()), SIGSTOP);
}

void PrivateServer::thaw()
{
    if (isRunning())
        ::kill(pid_t(process_->server.processId()), SIGCONT);
}

bool PrivateServer::isRunning() const
{
    return process_->server.state() == QProcess::Running;
}

QString PrivateServer::databaseName(const QString& path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(path);
}

db::ConnectionParams PrivateServer::params(const QString& path) const
{
    db::ConnectionParams p;
    p.database = databaseName(path);
    p.user = user_;
    p.password = password_;
    // The tests' own attachments wait for the server to answer: on a loaded
    // machine it may take longer than a terminal's 8 s. The tests of that
    // timeout set theirs.
    p.connectTimeoutSeconds = 120;
    return p;
}

} // namespace qn::test
