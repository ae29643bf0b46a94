/*
 * Computes the contents of three per-user files that tie .qrp files to this program and writes
 * those that differ from what is on disk. registerFileType runs the steps in order and stops at
 * the first failure, leaving files already written in place. Two files are built whole, while
 * mimeapps.list is read and edited because it also holds the user's other choices. The same MIME
 * type and desktop file name go into the generated texts, since the entries refer to each other
 * through them.
 */
#include "viewer/file_association.h"

#include "platform/base/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace viewer {

namespace {

// The variable counts only when it holds an absolute path; empty or relative values fall back to
// the home folder. cleanPath drops a trailing slash, so "/data/" becomes "/data" and callers can
// append "/applications/".
QString xdgFolder(const char* variable, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + u'/' + fallbackUnderHome;
}

// An unreadable file gives the same empty result as an empty one, so callers that must tell them
// apart need their own check.
QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes only when the file does not already hold `content`: a start that
// finds everything in place touches nothing. *written tells which it was.
bool writeFile(const QString& path, const QByteArray& content, QString* error, bool* written = nullptr)
{
    if (written)
        *written = false;
    // The exists() test is needed because a missing file also reads as empty and would match empty
    // content.
    if (QFileInfo::exists(path) && readAllOf(path) == content)
        return true;
    // Set before the attempt, so it is also true when the write then fails; it means something
    // only together with a true result.
    if (written)
        *written = true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QString why;
    if (!base::writeFileSafely(path, content, &why)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(why);
        return false;
    }
    return true;
}

// A value of a .desktop file: backslashes doubled, line breaks escaped.
QString desktopValue(QString text)
{
    // Backslashes go first; in the other order the backslash of each new \n escape would be
    // doubled too.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

QByteArray desktopEntry(const QString& programPath)
{
    const QString open = desktopExecLine(programPath, QStringLiteral("%f"));
    const QString print = desktopExecLine(programPath, QStringLiteral("%f /p"));
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Repvisor\n");
    text += QStringLiteral("Comment=Report viewer\n");
    // Two layers of escaping apply: the path /opt/a$b leaves desktopExecLine as "/opt/a\$b" and is
    // stored here as "/opt/a\\$b", which a reader undoes in reverse order.
    text += QStringLiteral("Exec=") + desktopValue(open) + u'\n';
    text += QStringLiteral("Icon=x-office-document\n");
    text += QStringLiteral("MimeType=") + QLatin1String(kReportMimeType) + QStringLiteral(";\n");
    text += QStringLiteral("Terminal=false\n");
    // The identifier must match the group name "Desktop Action Print" below, or the action is not
    // found.
    text += QStringLiteral("Actions=Print;\n");
    text += QStringLiteral("\n[Desktop Action Print]\n");
    text += QStringLiteral("Name=Print\n");
    text += QStringLiteral("Exec=") + desktopValue(print) + u'\n';
    return text.toUtf8();
}

// The type is recognised by file name alone, in upper or lower case; the package holds no rule
// about file content.
QByteArray mimePackage()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"")
        + kReportMimeType
        + QByteArrayLiteral("\">\n"
                            "    <comment>Repvisor report</comment>\n"
                            "    <glob pattern=\"*.qrp\" case-sensitive=\"false\"/>\n"
                            "  </mime-type>\n"
                            "</mime-info>\n");
}

// mimeapps.list with our default-application line set; every other line kept.
QByteArray mimeAppsWithDefault(const QByteArray& existing)
{
    const QByteArray section = "[Default Applications]";
    const QByteArray key = QByteArray(kReportMimeType) + '=';
    const QByteArray entry = key + kDesktopFileName;

    QList<QByteArray> lines = existing.split('\n');
    // split() gives an empty last piece for text ending in a line break, and one empty piece for
    // empty text. Dropping it keeps the final join from adding a blank line at every rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    qsizetype sectionStart = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == section) {
            sectionStart = i;
            break;
        }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(section);
        lines.append(entry);
    } else {
        // end becomes the index just past the section: the next header, or the end of the file.
        qsizetype end = sectionStart + 1;
        while (end < lines.size() && !lines[end].trimmed().startsWith('['))
            ++end;
        bool replaced = false;
        for (qsizetype i = sectionStart + 1; i < end; ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.startsWith(key) || line.startsWith(QByteArray(kReportMimeType) + " =")) {
                // The first match is replaced whole, including other programs it listed. Later
                // matches are blanked instead of removed, so the indexes up to end stay valid.
                if (!replaced)
                    lines[i] = entry;
                else
                    lines[i].clear();
                replaced = true;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line.
            qsizetype at = end;
            // With the header at 0, "x=y" at 1, a blank at 2 and the next header at 3, at moves
            // from 3 to 2 and the blank line still separates the sections.
            while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return lines.join('\n') + '\n';
}

// True when the default-application section already names us for the type
// (alone, or first in a list).
bool hasDefaultEntry(const QByteArray& existing)
{
    const QByteArray key = QByteArray(kReportMimeType);
    bool inSection = false;
    int ours = 0, others = 0;
    for (const QByteArray& raw : existing.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inSection = line == "[Default Applications]";
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != key)
            continue;
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (value == kDesktopFileName || value.startsWith(QByteArray(kDesktopFileName) + ';'))
            ++ours;
        else
            ++others;
    }
    // Exactly one line must name us first: no line, a duplicate or a line led by another program
    // all give false and cause a rewrite.
    return ours == 1 && others == 0;
}

// Blocks the caller while the tool runs, but for a limited time: 2 s to start, 10 s to finish,
// then a kill and up to 1 s more.
void refreshMimeDatabase(const QString& mimeFolder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {mimeFolder});
    if (process.waitForStarted(2000))
        process.waitForFinished(10000);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
}

} // namespace

AssociationFiles associationFiles()
{
    const QString data = xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
    const QString config = xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
    return {data + QStringLiteral("/applications/") + QLatin1String(kDesktopFileName),
            data + QStringLiteral("/mime/packages/repvisor-qrp.xml"), config + QStringLiteral("/mimeapps.list")};
}

QString desktopExecLine(const QString& programPath, const QString& trailingArguments)
{
    QString quoted = programPath;
    // The backslash must stay first in this list, or the backslashes added for the other
    // characters would be escaped again.
    for (const QChar reserved : {u'\\', u'"', u'`', u'$'})
        quoted.replace(reserved, QString(u'\\') + reserved);
    return u'"' + quoted + QStringLiteral("\" ") + trailingArguments;
}

bool registerFileType(const QString& programPath, QString* error)
{
    const AssociationFiles files = associationFiles();
    if (!writeFile(files.desktopFile, desktopEntry(programPath), error))
        return false;
    bool packageWritten = false;
    if (!writeFile(files.mimePackage, mimePackage(), error, &packageWritten))
        return false;

    QByteArray existing;
    QFile current(files.mimeAppsList);
    if (current.exists()) {
        // An existing list that cannot be read is a failure, not an empty list: going on would
        // replace the user's other lines with ours alone.
        if (!current.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("cannot read %1").arg(files.mimeAppsList);
            return false;
        }
        existing = current.readAll();
        current.close();
    }
    // The user's own list is rewritten only when our line is missing or wrong.
    if (!hasDefaultEntry(existing) && !writeFile(files.mimeAppsList, mimeAppsWithDefault(existing), error))
        return false;

    const QString mimeFolder = QDir::cleanPath(QFileInfo(files.mimePackage).absolutePath() + QStringLiteral("/.."));
    // The MIME type contains a slash, so this looks for application/x-repvisor-report.xml under
    // the mime folder, a file the tool generates. While it is missing, each start tries again,
    // even with the package unchanged.
    if (packageWritten
        || !QFileInfo::exists(mimeFolder + QStringLiteral("/") + QLatin1String(kReportMimeType)
                              + QStringLiteral(".xml")))
        refreshMimeDatabase(mimeFolder);
    return true;
}

} // namespace viewer
