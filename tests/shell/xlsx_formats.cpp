#include "xlsx_formats.h"

#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <vector>

namespace {

QByteArray entry(zip_t* archive, const char* name)
{
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return {};
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        return {};
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    return bytes;
}

} // namespace

QString xlsxCellFormat(const QString& path, const QString& cellReference)
{
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return QStringLiteral("<no file>");
    const QByteArray sheet = entry(archive, "xl/worksheets/sheet1.xml");
    const QByteArray styles = entry(archive, "xl/styles.xml");
    zip_close(archive);

    int style = -1;
    for (QXmlStreamReader xml(sheet); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("c")
            && xml.attributes().value(QLatin1String("r")) == cellReference) {
            style = xml.attributes().value(QLatin1String("s")).toInt();
            break;
        }
    }
    if (style < 0)
        return QStringLiteral("<no cell>");

    QHash<int, QString> formats = {{0, QStringLiteral("General")},
                                   {1, QStringLiteral("0")},
                                   {2, QStringLiteral("0.00")},
                                   {3, QStringLiteral("#,##0")},
                                   {4, QStringLiteral("#,##0.00")}};
    std::vector<int> xfs;
    bool inCellXfs = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("numFmt"))
                formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1String("xf"))
                xfs.push_back(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (style >= int(xfs.size()))
        return QStringLiteral("<no style>");
    return formats.value(xfs[size_t(style)], QStringLiteral("<format %1>").arg(xfs[size_t(style)]));
}
