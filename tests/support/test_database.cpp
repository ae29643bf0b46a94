#include "support/test_database.h"

#include "platform/db/error.h"
#include "platform/db/script.h"
#include "support/private_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <mutex>

namespace qn::test {

namespace {

constexpr auto kFileName = "test.fdb";

db::ConnectionParams paramsFor(const QString& path)
{
    if (PrivateServer::wanted())
        return PrivateServer::instance().params(path);
    db::ConnectionParams p = db::ConnectionParams::fromEnvironment(path);
    if (p.user.isEmpty())
        p.user = QStringLiteral("SYSDBA");
    return p;
}

// Built templates of this process, by name. The folder lives until exit.
struct TemplateCache {
    std::mutex mutex;
    std::unique_ptr<QTemporaryDir> dir;
    QHash<QString, QString> files;
};

TemplateCache& cache()
{
    static TemplateCache instance;
    return instance;
}

QString templateRoot()
{
    const QString configured = qEnvironmentVariable("QN_TEST_TEMPLATE_DIR");
    return configured.isEmpty() ? QDir::tempPath() : configured;
}

} // namespace

TempDatabase::TempDatabase(const QString& script)
{
    if (!dir_.isValid())
        throw db::Error(QStringLiteral("Cannot make a temporary folder"));
    path_ = dir_.filePath(QString::fromLatin1(kFileName));
    const db::ConnectionParams created = paramsFor(path_);
    db::Connection::createDatabase(created.database, created);
    connection_ = std::make_unique<db::Connection>();
    connection_->open(params());
    if (!script.isEmpty())
        db::executeScript(*connection_, script);
}

TempDatabase::TempDatabase(FromFile, const QString& sourceFile)
{
    if (!dir_.isValid())
        throw db::Error(QStringLiteral("Cannot make a temporary folder"));
    path_ = dir_.filePath(QString::fromLatin1(kFileName));
    if (!QFile::copy(sourceFile, path_))
        throw db::Error(QStringLiteral("Cannot copy template database %1").arg(sourceFile));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    connection_ = std::make_unique<db::Connection>();
    connection_->open(params());
}

std::unique_ptr<TempDatabase> TempDatabase::fromTemplate(const QString& name, const Builder& builder)
{
    TemplateCache& c = cache();
    QString file;
    {
        std::lock_guard lock(c.mutex);
        file = c.files.value(name);
        if (file.isEmpty()) {
            if (!c.dir) {
                c.dir = std::make_unique<QTemporaryDir>(templateRoot() + QStringLiteral("/qn-templates-XXXXXX"));
                if (!c.dir->isValid())
                    throw db::Error(QStringLiteral("Cannot make the template folder"));
            }
            file = c.dir->filePath(name + QStringLiteral(".fdb"));
            const db::ConnectionParams created = paramsFor(file);
            db::Connection::createDatabase(created.database, created);
            {
                db::Connection connection;
                connection.open(paramsFor(file));
                builder(connection);
                connection.close();  // the copy must see a closed, complete file
            }
            c.files.insert(name, file);
        }
    }
    return std::unique_ptr<TempDatabase>(new TempDatabase(FromFile{}, file));
}

TempDatabase::~TempDatabase()
{
    if (connection_)
        connection_->close();
}

db::ConnectionParams TempDatabase::params() const
{
    return paramsFor(path_);
}

std::unique_ptr<db::Connection> TempDatabase::openAnother() const
{
    auto connection = std::make_unique<db::Connection>();
    connection->open(params());
    return connection;
}

} // namespace qn::test
