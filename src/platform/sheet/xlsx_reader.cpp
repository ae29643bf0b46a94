// .xlsx: a zip of XML parts. Only what the imports need: the first sheet,
// shared and inline strings, numbers, booleans, and date-formatted numbers.

#include "platform/sheet/workbook.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <zip.h>

#include <memory>

namespace sheet::detail {

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

class Archive {
public:
    explicit Archive(const QString& path)
    {
        int error = 0;
        zip_.reset(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
        if (!zip_)
            throw OpenError("cannot open workbook " + path.toStdString());
    }

    // Empty when the part is absent.
    QByteArray part(const QString& name) const
    {
        zip_stat_t st;
        const QByteArray entry = name.toUtf8();
        if (zip_stat(zip_.get(), entry.constData(), 0, &st) != 0)
            return {};
        zip_file_t* file = zip_fopen(zip_.get(), entry.constData(), 0);
        if (!file)
            return {};
        QByteArray data;
        data.resize(qsizetype(st.size));
        const zip_int64_t read = zip_fread(file, data.data(), st.size);
        zip_fclose(file);
        if (read < 0)
            return {};
        data.resize(qsizetype(read));
        return data;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
};

QString firstSheetPart(const Archive& archive)
{
    QString relationId;
    QXmlStreamReader book(archive.part(QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd() && relationId.isEmpty()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet")) {
            for (const auto& attribute : book.attributes())
                if (attribute.name() == QLatin1String("id"))
                    relationId = attribute.value().toString();
        }
    }
    if (relationId.isEmpty())
        throw OpenError("workbook without sheets");

    QXmlStreamReader rels(archive.part(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QLatin1String("Id")) == relationId) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    throw OpenError("workbook sheet part not found");
}

// Text of an <si> or <is> element: its <t> runs, phonetic hints left out.
QString readRichText(QXmlStreamReader& xml, const QString& endElement)
{
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endElement)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const Archive& archive)
{
    QStringList strings;
    QXmlStreamReader xml(archive.part(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << readRichText(xml, QStringLiteral("si"));
    }
    return strings;
}

bool isDateFormatCode(QString code)
{
    // Drop quoted literals, escapes and colour/condition brackets before looking for date letters.
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]")));
    return code.contains(QRegularExpression(QStringLiteral("[dDyY]|[mM](?![^;]*[hHsS])")));
}

// Style indexes (cellXfs positions) whose number format shows a date.
QSet<int> dateStyles(const Archive& archive)
{
    QSet<int> dateFormats = {14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57};
    QSet<int> styles;
    QXmlStreamReader xml(archive.part(QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    int index = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                if (isDateFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()))
                    dateFormats.insert(id);
                else
                    dateFormats.remove(id);
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                if (dateFormats.contains(xml.attributes().value(QLatin1String("numFmtId")).toInt()))
                    styles.insert(index);
                ++index;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// "BC12" -> row 12, column 55.
bool parseReference(QStringView ref, int& row, int& column)
{
    int col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (col == 0 || !ok)
        return false;
    row = r;
    column = col;
    return true;
}

} // namespace

void readXlsx(const QString& path, Workbook& into)
{
    const Archive archive(path);
    const QString sheetPart = firstSheetPart(archive);
    const QStringList strings = sharedStrings(archive);
    const QSet<int> dates = dateStyles(archive);

    QXmlStreamReader xml(archive.part(sheetPart));
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toInt();
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const auto attributes = xml.attributes();
            const auto ref = attributes.value(QLatin1String("r"));
            if (ref.isEmpty() || !parseReference(ref, row, column))
                ++column;
            const QString type = attributes.value(QLatin1String("t")).toString();
            const int style = attributes.value(QLatin1String("s")).toInt();
            const int cellRow = row;
            const int cellColumn = column;

            QString raw;
            QString inlineText;
            bool hasInline = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                    raw = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                    inlineText = readRichText(xml, QStringLiteral("is"));
                    hasInline = true;
                } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                    break;
                }
            }

            QVariant value;
            if (type == QLatin1String("s")) {
                const int i = raw.toInt();
                if (i >= 0 && i < strings.size())
                    value = strings[i];
            } else if (type == QLatin1String("inlineStr") || hasInline) {
                value = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                value = raw;
            } else if (type == QLatin1String("b")) {
                if (!raw.isEmpty())
                    value = raw == QLatin1String("1");
            } else if (type == QLatin1String("d")) {
                value = QDateTime::fromString(raw, Qt::ISODate);
            } else if (!raw.isEmpty()) {
                const double n = raw.toDouble();
                if (dates.contains(style)) {
                    const QDateTime when = fromSerial(n);
                    value = when.time() == QTime(0, 0) ? QVariant(when.date()) : QVariant(when);
                } else {
                    value = n;
                }
            }
            into.setCell(cellRow, cellColumn, value);
        }
    }
    if (xml.hasError())
        throw OpenError("damaged worksheet: " + xml.errorString().toStdString());
}

} // namespace sheet::detail
