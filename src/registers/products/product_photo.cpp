/*
 * Finds, stores and deletes the photo files of products. folder() decides the directory anew on
 * each call, and the other functions build on it, so a changed setting takes effect at once but
 * does not move existing files. Files are named after the product code, which gives a product one
 * photo.
 */
#include "registers/products/product_photo.h"

#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/base/paths.h"
#include "shell/pasta_banco.h"
#include "shell/system_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace photo {

QString folder()
{
    const QString configured = shell::SystemSettings::readString(data::cfg::PASTA_FOTOS).trimmed();
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    // DM may still be null. The name kept in DM is tried first, then the open connection's, and
    // the program folder is the last resort.
    QString database = DM ? DM->conexDatabase : QString();
    if (database.isEmpty() && DM && DM->CONEX.isOpen())
        database = DM->CONEX.params().database;
    if (database.isEmpty())
        return QDir(base::programFolder()).filePath(QStringLiteral("imagem"));
    // The local file of a "server:path" name; photos sit beside it.
    const int colon = database.indexOf(QLatin1Char(':'));
    // A colon at index 1 is a drive letter and stays. "srv:C:\db\x.fdb" has its first colon at 3
    // and becomes "C:\db\x.fdb", which puts the photos in the imagem folder under C:\db.
    if (colon > 1)
        database = database.mid(colon + 1);
    const QString dbFolder = QFileInfo(QDir::fromNativeSeparators(database)).absolutePath();
    return QDir(dbFolder).filePath(QStringLiteral("imagem"));
}

QString fileFor(qint64 code)
{
    return QDir(folder()).filePath(QString::number(code) + QStringLiteral(".JPG"));
}

QString resolveStored(const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A path with a backslash skips this test and is searched by name: "C:\fotos\12.JPG" becomes
    // 12.JPG in the current photo folder.
    if (!trimmed.contains(QLatin1Char('\\')) && QFileInfo::exists(trimmed))
        return trimmed;
    QString name = trimmed;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return {};
    const QString found = base::resolvePath(folder(), name);
    return QFileInfo::exists(found) ? found : QString();
}

QString store(const QString& source, qint64 code)
{
    const QString target = fileFor(code);
    base::ensureFolder(folder());
    // Copy beside the target first: a failed copy leaves the old photo alone.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a leftover partial file would make every later copy
    // fail.
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        throw std::runtime_error("Falha ao copiar a foto do produto.");
    // QFile::rename does not overwrite either, so the old photo has to go first. By now the copy
    // is complete, which lets source be the target file itself.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw std::runtime_error("Falha ao copiar a foto do produto.");
    }
    return target;
}

bool remove(qint64 code)
{
    const QString file = base::resolvePath(folder(), QString::number(code) + QStringLiteral(".JPG"));
    // Also false when the file exists but cannot be deleted.
    return QFile::exists(file) && QFile::remove(file);
}

} // namespace photo
