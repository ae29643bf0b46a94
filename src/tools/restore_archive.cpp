#include "tools/restore_archive.h"

#include "platform/archive/zip_archive.h"
#include "platform/db/services.h"
#include "platform/db/sql_query.h"
#include "tools/backup_archives.h"
#include "tools/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tools {

bool isImagesArchive(const QString& zipPath)
{
    return zipPath.contains(QLatin1String("_img"), Qt::CaseInsensitive);
}

QString checkArchive(const QString& zipPath, bool database)
{
    std::vector<archive::Entry> entries;
    try {
        entries = archive::listEntries(zipPath);
    } catch (const archive::Error& e) {
        throw RestoreError(RestoreError::Kind::BadArchive, QString::fromUtf8(e.what()));
    }
    if (entries.empty())
        throw RestoreError(RestoreError::Kind::Empty, QStringLiteral("Não há arquivos no zip no meio informado!"));
    QString found;
    for (const archive::Entry& entry : entries) {
        if (entry.isFolder || !archive::isBareName(entry.name))
            throw RestoreError(
                RestoreError::Kind::BadArchive,
                QStringLiteral("O arquivo de backup contém um nome não permitido: \"%1\".").arg(entry.name));
        if (entry.name.compare(QLatin1String(kDatabaseEntry), Qt::CaseInsensitive) == 0)
            found = entry.name;
    }
    if (database && found.isEmpty())
        throw RestoreError(RestoreError::Kind::NoDatabase,
                           QStringLiteral("O arquivo de backup não contém o banco de dados (CONTROLE.FDB). "
                                          "Nada foi alterado."));
    return database ? found : QString();
}

namespace {

// A sound database of another program (or an empty one) would leave the shop
// without its data and without a login: the file must hold our main tables.
bool holdsProgramTables(const db::ConnectionParams& params, const QString& file)
{
    db::ConnectionParams own = params;
    own.database = file;
    db::Connection connection;
    connection.open(own);
    int found = 0;
    {
        db::SqlQuery query(connection,
                           QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE "
                                          "RDB$RELATION_NAME IN ('OPERADOR', 'PRODUTOS', 'CLIENTES')"));
        query.open();
        found = query.field(QStringLiteral("N")).asInt();
    }
    connection.close();
    return found == 3;
}

} // namespace

void restoreDatabaseFile(const QString& zipPath, const QString& entry, const QString& databaseFile,
                         const db::ConnectionParams& params)
{
    const QFileInfo target(databaseFile);
    const QString temp = target.absoluteDir().filePath(target.fileName() + QStringLiteral(".qntmp-restore"));
    const auto failed = [&](const QString& why) {
        QFile::remove(temp);
        throw RestoreError(RestoreError::Kind::Failed, why);
    };
    try {
        archive::extractEntry(zipPath, entry, temp);
        // The restored file takes the place of the working one with its
        // permissions (a shop's 0660 for the server's group stays 0660).
        if (target.exists())
            QFile::setPermissions(temp, QFile::permissions(databaseFile));
        // A file the engine opens may still be cut short or damaged further
        // on: only a file read to its last page replaces the working one.
        db::validateApart(params, temp);
        if (!holdsProgramTables(params, temp))
            failed(QStringLiteral("O arquivo CONTROLE.FDB do backup não é um banco de dados do QUIRANOVA."));
    } catch (const RestoreError&) {
        throw;
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
    QString error;
    if (!swapIn(databaseFile, temp, target.absoluteDir().filePath(QLatin1String(kPreviousDatabase)), &error))
        failed(error);
}

} // namespace tools
