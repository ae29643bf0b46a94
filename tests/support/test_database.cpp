#include "support/test_database.h"

#include "platform/db/error.h"
#include "platform/db/script.h"
#include "support/private_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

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

void buildTemplate(const QString& file, const TempDatabase::Builder& builder)
{
    const db::ConnectionParams created = paramsFor(file);
    db::Connection::createDatabase(created.database, created);
    db::Connection connection;
    connection.open(paramsFor(file));
    builder(connection);
    connection.close(); // the copy must see a closed, complete file
}

// This executable's identity: a rebuilt executable may build its templates
// differently (schema, builder code), so it never takes an older one.
QString executableStamp()
{
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QFileInfo target(exe.symLinkTarget());
    const QByteArray identity = target.absoluteFilePath().toUtf8() + '|' + QByteArray::number(target.size()) + '|'
        + QByteArray::number(target.lastModified().toMSecsSinceEpoch());
    return target.completeBaseName() + u'-'
        + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(12));
}

// With QN_TEST_TEMPLATE_DIR set (ctest sets it to the build tree), a template is
// built once for all the processes of one executable: ctest runs every case in
// a process of its own, several at a time. The first process builds it under a
// lock, into a private name renamed into place when complete; the others wait
// for the lock and copy the finished file.
QString sharedTemplate(const QString& root, const QString& name, const TempDatabase::Builder& builder)
{
    if (!QDir().mkpath(root))
        throw db::Error(QStringLiteral("Cannot make the template folder %1").arg(root));
    const QString stamp = executableStamp();
    // Files made through the private server belong to its user, not SYSDBA:
    // the two kinds of run keep templates of their own.
    const QString kind = PrivateServer::wanted() ? QStringLiteral("server-") : QString();
    const QString file = QDir(root).filePath(name + u'-' + kind + stamp + QStringLiteral(".fdb"));

    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a slow build is not stale; only a dead owner is
    if (!lock.lock())
        throw db::Error(QStringLiteral("Cannot lock the template %1").arg(file));
    if (QFileInfo::exists(file))
        return file;

    const QString part = file + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    try {
        buildTemplate(part, builder);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        throw db::Error(QStringLiteral("Cannot move the template into place: %1").arg(file));
    }
    // Templates of earlier builds of this executable are of no further use.
    const QString suffix = u'-' + kind + stamp.section(u'-', 0, -2) + QStringLiteral("-*.fdb");
    for (const QFileInfo& old : QDir(root).entryInfoList({name + suffix}, QDir::Files))
        if (old.absoluteFilePath() != QFileInfo(file).absoluteFilePath())
            QFile::remove(old.absoluteFilePath());
    return file;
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
            const QString shared = qEnvironmentVariable("QN_TEST_TEMPLATE_DIR");
            if (!shared.isEmpty()) {
                file = sharedTemplate(shared, name, builder);
            } else {
                if (!c.dir) {
                    c.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qn-templates-XXXXXX"));
                    if (!c.dir->isValid())
                        throw db::Error(QStringLiteral("Cannot make the template folder"));
                }
                file = c.dir->filePath(name + QStringLiteral(".fdb"));
                buildTemplate(file, builder);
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
