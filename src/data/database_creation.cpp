#include "data/database_creation.h"

#include "data/schema/schema_scripts.h"
#include "platform/base/stale_temporaries.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace data {

namespace {

void createWith(const QString& requestedPath, SchemaContent content)
{
    const QString path = QFileInfo(requestedPath).absoluteFilePath();
    if (QFileInfo::exists(path))
        throw CreationError(QStringLiteral("O arquivo %1 já existe e não foi alterado.").arg(path).toStdString());
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw CreationError(QStringLiteral("Não foi possível criar a pasta de %1.").arg(path).toStdString());
    // What a killed creation left here goes now, as at the program's start.
    base::sweepStaleFiles({QFileInfo(path).absolutePath()});

    // Built under a name of its own and moved to the final path only when
    // complete: a run killed part-way never leaves a half-built database
    // where the program would adopt it.
    const QString building =
        path + QLatin1String(base::kBuildTempMarker) + QString::number(QRandomGenerator::global()->generate64(), 36);
    const db::ConnectionParams params = db::ConnectionParams::fromEnvironment(building);
    bool created = false;
    try {
        db::Connection::createDatabase(building, params);
        created = true;
        db::Connection connection;
        connection.open(params);
        applySchema(connection, content);
        connection.close();
        // link() refuses an existing name: a file someone put at the final
        // path meanwhile stays as it is.
        if (::link(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0)
            throw std::runtime_error(std::strerror(errno));
        QFile::remove(building);
    } catch (const std::exception& e) {
        if (created)
            QFile::remove(building);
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
