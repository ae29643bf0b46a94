/*
 * Turns the program's arguments into a CommandLine, testing the first for a report file and the
 * second for the print switch, each independently of the other.
 */
#include "viewer/command_line.h"

namespace viewer {

namespace {

// Removes one pair of quotes, only when both are there; the size test keeps a lone quote from
// counting as both.
QString unquoted(QString text)
{
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

} // namespace

QString fileExtension(const QString& path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
    if (dot < 0 || dot < separator)
        return {};
    return path.mid(dot);
}

bool isReportFile(const QString& path)
{
    return fileExtension(path).toUpper() == QStringLiteral(".QRP");
}

CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine result;
    if (!args.isEmpty())
        result.firstArgument = unquoted(args.at(0));
    if (!result.firstArgument.isEmpty() && isReportFile(result.firstArgument))
        result.reportFile = result.firstArgument;
    // May be true while reportFile is empty.
    result.printAtOnce = args.size() >= 2 && args.at(1).toUpper() == QStringLiteral("/P");
    return result;
}

} // namespace viewer
