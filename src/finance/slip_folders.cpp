/*
 * Finds the slip folders through the base path helpers and builds the PDF paths inside them.
 */
#include "finance/slip_folders.h"

#include "platform/base/paths.h"

#include <QDir>

namespace finance::slips {

QString slipFolder()
{
    return base::ensureFolder(QStringLiteral("dados/blt"));
}

QString pdfFolder()
{
    return base::ensureFolder(QStringLiteral("dados/blt/pdf"));
}

QString logoFolder()
{
    return base::resolvePath(QStringLiteral("DADOS/BLT/LOG_IMG"));
}

QString customerPdfPath(int customer, const QString& name)
{
    QString plain = name;
    // Slashes become dashes before the name is joined, so "A/B" of customer 7 goes on as
    // "7-A-B.pdf".
    plain.replace(u'/', u'-').replace(u'\\', u'-');
    return QDir(pdfFolder())
        .filePath(base::plainFileName(QString::number(customer) + u'-' + plain + QStringLiteral(".pdf")));
}

QString typedPdfPath(const QString& typed, const QString& bankNumber)
{
    const QString name = base::plainFileName(typed);
    // Tested before the bank number is added, because afterwards the name would no longer be
    // empty.
    if (name.isEmpty())
        return {};
    return QDir(pdfFolder()).filePath(base::plainFileName(name + bankNumber + QStringLiteral(".pdf")));
}

} // namespace finance::slips
