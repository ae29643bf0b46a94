#include "data/database_creation.h"

#include "data/schema/schema_scripts.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

void createWith(const QString& requestedPath, SchemaContent content)
{
    const QString path = QFileInfo(requestedPath).absoluteFilePath();
    if (QFileInfo::exists(path))
        throw CreationError(
            QStringLiteral("O arquivo %1 já existe e não foi alterado.").arg(path).toStdString());
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw CreationError(
            QStringLiteral("Não foi possível criar a pasta de %1.").arg(path).toStdString());

    const db::ConnectionParams params = db::ConnectionParams::fromEnvironment(path);
    bool created = false;
    try {
        db::Connection::createDatabase(path, params);
        created = true;
        db::Connection connection;
        connection.open(params);
        applySchema(connection, content);
        connection.close();
    } catch (const std::exception& e) {
        // Only a file this call made is removed; a file someone else put
        // there meanwhile stays.
        if (created)
            QFile::remove(path);
        throw CreationError(QStringLiteral("Falha ao criar o banco de dados %1: %2")
                                .arg(path, QString::fromUtf8(e.what()))
                                .toStdString());
    }
}

} // namespace

void createDatabase(const QString& path)
{
    createWith(path, SchemaContent::WithSeedRows);
}

void createFiscalDatabase(const QString& path)
{
    createWith(path, SchemaContent::SchemaOnly);
}

} // namespace data
