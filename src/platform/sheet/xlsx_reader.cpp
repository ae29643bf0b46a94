// .xlsx: a zip of XML parts. Only what the imports need: the first sheet,
// shared and inline strings, numbers, booleans, and date-formatted numbers.

#include "platform/sheet/workbook.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sheet::detail {

namespace {

// The largest sheet the format allows.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// A part expands to at most this many times its compressed bytes (plain
// spreadsheet XML stays far below; zip bombs go far above), with a floor for
// tiny parts and a ceiling for any part.
constexpr qint64 kMaxRatio = 200;
constexpr qint64 kMinPartLimit = 1 << 20;
constexpr qint64 kMaxPartSize = qint64(256) << 20;

[[noreturn]] void damaged(const QString& why)
{
    throw OpenError(
        QStringLiteral("O arquivo não é uma planilha válida ou está danificado (%1).").arg(why).toStdString());
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

class Archive {
public:
    explicit Archive(const QString& path)
    {
        int error = 0;
        zip_.reset(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!zip_)
            damaged(QStringLiteral("não é um arquivo zip íntegro"));
        fileSize_ = QFileInfo(path).size();
    }

    bool has(const QString& name) const
    {
        zip_stat_t st;
        return zip_stat(zip_.get(), name.toUtf8().constData(), 0, &st) == 0;
    }

    // The part's bytes; empty when an optional part is absent. Sizes declared
    // in the archive are not trusted: reading stops at what the compressed
    // bytes really held can expand to, and a short or failed read refuses
    // the file.
    QByteArray part(const QString& name, bool required = true) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        const QByteArray entry = name.toUtf8();
        if (zip_stat(zip_.get(), entry.constData(), 0, &st) != 0) {
            if (required)
                damaged(QStringLiteral("falta a parte %1").arg(name));
            return {};
        }
        qint64 compressed = fileSize_;
        if (st.valid & ZIP_STAT_COMP_SIZE)
            compressed = std::min<qint64>(compressed, qint64(st.comp_size));
        const qint64 limit = std::min(kMaxPartSize, std::max(kMinPartLimit, compressed * kMaxRatio));
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > limit)
            damaged(QStringLiteral("a parte %1 declara um tamanho impossível").arg(name));

        zip_file_t* file = zip_fopen(zip_.get(), entry.constData(), 0);
        if (!file)
            damaged(QStringLiteral("a parte %1 não pode ser lida").arg(name));
        QByteArray data;
        char chunk[65536];
        zip_int64_t read = 0;
        while ((read = zip_fread(file, chunk, sizeof chunk)) > 0) {
            if (data.size() + read > limit) {
                zip_fclose(file);
                damaged(QStringLiteral("a parte %1 expande além do possível").arg(name));
            }
            data.append(chunk, qsizetype(read));
        }
        zip_fclose(file);
        if (read < 0 || ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) != data.size()))
            damaged(QStringLiteral("a parte %1 está truncada").arg(name));
        return data;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
    qint64 fileSize_ = 0;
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
    if (book.hasError())
        damaged(QStringLiteral("xl/workbook.xml: %1").arg(book.errorString()));
    if (relationId.isEmpty())
        damaged(QStringLiteral("pasta de trabalho sem planilhas"));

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
    if (rels.hasError())
        damaged(QStringLiteral("xl/_rels/workbook.xml.rels: %1").arg(rels.errorString()));
    damaged(QStringLiteral("a planilha não foi encontrada"));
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
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    if (!archive.has(name))
        return strings;
    QXmlStreamReader xml(archive.part(name));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << readRichText(xml, QStringLiteral("si"));
    }
    if (xml.hasError())
        damaged(QStringLiteral("%1: %2").arg(name, xml.errorString()));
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
    const QString name = QStringLiteral("xl/styles.xml");
    if (!archive.has(name))
        return styles;
    QXmlStreamReader xml(archive.part(name));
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
    // A damaged styles part would silently turn dates into numbers.
    if (xml.hasError())
        damaged(QStringLiteral("%1: %2").arg(name, xml.errorString()));
    return styles;
}

// "BC12" -> row 12, column 55.
bool parseReference(QStringView ref, int& row, int& column)
{
    int col = 0;
    qsizetype i = 0;
    while (i < ref.size() && i < 4 && ref[i] >= u'A' && ref[i] <= u'Z') {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (col == 0 || !ok)
        return false;
    if (col > kMaxColumns || r < 1 || r > kMaxRows)
        damaged(QStringLiteral("referência de célula fora da planilha: %1").arg(ref.toString()));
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
            if (row < 1 || row > kMaxRows)
                damaged(QStringLiteral("linha fora da planilha: %1").arg(r.toString()));
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const auto attributes = xml.attributes();
            const auto ref = attributes.value(QLatin1String("r"));
            if (ref.isEmpty())
                ++column;
            else if (!parseReference(ref, row, column))
                damaged(QStringLiteral("referência de célula inválida: %1").arg(ref.left(20).toString()));
            if (column > kMaxColumns)
                damaged(QStringLiteral("coluna fora da planilha"));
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
                bool ok = false;
                const int i = raw.toInt(&ok);
                if (!ok || i < 0 || i >= strings.size())
                    damaged(QStringLiteral("texto compartilhado inexistente: %1").arg(raw));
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
                bool ok = false;
                const double n = raw.toDouble(&ok);
                if (!ok || !std::isfinite(n))
                    damaged(QStringLiteral("número inválido: %1").arg(raw.left(40)));
                const QDateTime when = dates.contains(style) ? fromSerial(n) : QDateTime();
                if (when.isValid())
                    value = when.time() == QTime(0, 0) ? QVariant(when.date()) : QVariant(when);
                else
                    value = n; // not a date, or one no calendar holds: kept as the number
            }
            into.setCell(cellRow, cellColumn, value);
        }
    }
    if (xml.hasError())
        damaged(QStringLiteral("%1: %2").arg(sheetPart, xml.errorString()));
}

} // namespace sheet::detail
