#pragma once

#include "platform/db/connection.h"
#include "support/qt_print.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace qn::test {

// A fresh database file in its own temporary folder, removed with the object.
// connection() is open on it: embedded, or through the private server when the
// run asks for it (PrivateServer::wanted()).
class TempDatabase {
public:
    using Builder = std::function<void(db::Connection&)>;

    // Empty database, then the script (db::executeScript) when given.
    explicit TempDatabase(const QString& script = {});

    // Copy of a template database built by builder once per process, or once
    // per build of the executable for all its processes when
    // QN_TEST_TEMPLATE_DIR names a folder to keep it in (ctest sets it).
    // name tells templates apart.
    static std::unique_ptr<TempDatabase> fromTemplate(const QString& name, const Builder& builder);

    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    db::ConnectionParams params() const;
    db::Connection& connection() { return *connection_; }
    // Another attachment to the same file (for concurrency tests).
    std::unique_ptr<db::Connection> openAnother() const;

private:
    struct FromFile {};
    TempDatabase(FromFile, const QString& sourceFile);

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Connection> connection_;
};

} // namespace qn::test
