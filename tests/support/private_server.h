#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <memory>

namespace qn::test {

// A Firebird 3 server of this test process alone: the distribution's server
// binary run in the foreground on a free loopback port, with its own
// firebird.conf, security database, lock and temporary folders under a
// temporary folder, and a user (SRP) with a password made up for the run.
//
// QN_TEST_DB_SERVER=1 puts the test databases (TempDatabase) under it; the
// server-mode ctest entries set it.
class PrivateServer {
public:
    // True when the tests of this run go through the server.
    static bool wanted();
    // The running server, started on first use. Throws std::runtime_error
    // with the reason when it cannot start.
    static PrivateServer& instance();
    // Stops the server if one was started (end of the run).
    static void shutdown();

    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    int port() const { return port_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    // Firebird's name of a file under this server: "127.0.0.1/port:path".
    QString databaseName(const QString& path) const;
    // Parameters of the run's user for a file under this server.
    db::ConnectionParams params(const QString& path) const;

    // For tests of lost connections: stop (SIGKILL when crash, else SIGTERM,
    // and SIGKILL when still running after graceMs) and start again on the
    // same port.
    void stop(bool crash = false, int graceMs = 15000);
    void start();
    bool isRunning() const;
    // For tests of a silent server: the process stops answering (SIGSTOP)
    // while its connections stay open, and goes on (SIGCONT).
    void freeze();
    void thaw();

private:
    PrivateServer();
    void linkDistribution();
    void writeConfiguration();
    void createSecurityDatabase();
    void waitUntilListening();

    struct Process;
    std::unique_ptr<Process> process_;
    QString root_; // the temporary folder (removed with the object)
    int port_ = 0;
    QString user_;
    QString password_;
};

} // namespace qn::test
