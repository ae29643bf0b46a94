/*
 * Joins an operator's sentence and its technical details into one string, takes them apart again,
 * and appends such pairs to a log file. The path override lives in one function-local string
 * shared by setFailureLogPath and failureLogPath. logFailure asks for the path on each call, so a
 * change takes effect from the next entry on.
 */
#include "platform/base/failure_report.h"

#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace base {

namespace {

constexpr qint64 kLogLimit = 1024 * 1024;

QString& configuredPath()
{
    static QString path;
    return path;
}

} // namespace

QString withDetails(const QString& text, const QString& details)
{
    return details.isEmpty() ? text : text + kDetailsMark + details;
}

FailureText splitDetails(const QString& text)
{
    const qsizetype mark = text.indexOf(kDetailsMark);
    if (mark < 0)
        return {text, {}};
    QString details = text.mid(mark + 1);
    details.replace(kDetailsMark, QLatin1Char('\n'));
    return {text.left(mark), details};
}

void setFailureLogPath(const QString& path)
{
    configuredPath() = path;
}

QString failureLogPath()
{
    if (!configuredPath().isEmpty())
        return configuredPath();
    return userDataFolder(QCoreApplication::applicationName()) + QStringLiteral("/erros.log");
}

void logFailure(const FailureText& failure)
{
    const QString path = failureLogPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // The size is checked before the append, so the file may pass the limit by one entry. The old
    // copy goes first because QFile::rename refuses to overwrite an existing file.
    if (QFileInfo(path).size() > kLogLimit) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile log(path);
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\n'
        + failure.text.trimmed() + u'\n';
    if (!failure.details.isEmpty())
        entry += QStringLiteral("Detalhes:\n") + failure.details.trimmed() + u'\n';
    log.write((entry + QLatin1String(kFailureLogSeparator) + u'\n').toUtf8());
}

} // namespace base
