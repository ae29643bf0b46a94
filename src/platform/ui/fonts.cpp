#include "platform/ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {
namespace {

QString firstInstalled(std::initializer_list<const char*> candidates)
{
    const QStringList families = QFontDatabase::families();
    for (const char* name : candidates) {
        const QString family = QString::fromLatin1(name);
        if (families.contains(family, Qt::CaseInsensitive))
            return family;
    }
    // With none installed the first candidate is still returned, leaving the substitution to Qt;
    // the list must therefore not be empty.
    return QString::fromLatin1(*candidates.begin());
}

bool oneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString sansFamily()
{
    static const QString family = firstInstalled({"Liberation Sans", "DejaVu Sans"});
    return family;
}

QString fixedFamily()
{
    static const QString family = firstInstalled({"Liberation Mono", "DejaVu Sans Mono"});
    return family;
}

QString serifFamily()
{
    static const QString family = firstInstalled({"Liberation Serif", "DejaVu Serif"});
    return family;
}

QString familyFor(const QString& windowsFamily)
{
    // Spaces around the name do not matter: " courier new " gives the fixed family.
    const QString name = windowsFamily.trimmed();
    if (oneOf(name,
              {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal", "Fixed", "Monospace"}))
        return fixedFamily();
    if (oneOf(name, {"Times New Roman", "Times", "Georgia", "Serif"}))
        return serifFamily();
    if (oneOf(name,
              {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Verdana", "Segoe UI", "System", "Sans",
               "Sans Serif", "Calibri"})
        || name.isEmpty())
        return sansFamily();
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return name;
    return sansFamily();
}

QFont windowsFont(const QString& windowsFamily, int pointSize, bool bold, bool italic, bool underline)
{
    QFont font(familyFor(windowsFamily));
    // QFont accepts only sizes above 0, so 0 or a negative size becomes 8.
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // The hint steers Qt towards another fixed-pitch font if the family is missing, so columns
    // still line up.
    if (familyFor(windowsFamily) == fixedFamily())
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont defaultFont()
{
    return windowsFont(QStringLiteral("MS Sans Serif"), 8);
}

} // namespace ui
