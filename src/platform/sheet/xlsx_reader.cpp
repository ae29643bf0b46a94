// .xlsx: a zip of XML parts. Only what the imports need: the first sheet,
// shared and inline strings, numbers, booleans, and date-formatted numbers.
// The sheet's XML is read as a stream straight from the zip, a row at a time.

#include "platform/sheet/row_reader.h"
#include "platform/sheet/utf8_text.h"
#include "platform/sheet/workbook.h"

#include <QIODevice>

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
        if (!stat(name, st, required))
            return {};
        const qint64 limit = std::min(kMaxPartSize, expansionLimit(st));
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > limit)
            damaged(QStringLiteral("a parte %1 declara um tamanho impossível").arg(name));

        zip_file_t* file = open(name);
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

    bool stat(const QString& name, zip_stat_t& st, bool required = true) const
    {
        zip_stat_init(&st);
        if (zip_stat(zip_.get(), name.toUtf8().constData(), 0, &st) == 0)
            return true;
        if (required)
            damaged(QStringLiteral("falta a parte %1").arg(name));
        return false;
    }

    // What the part's compressed bytes may expand to (zip bombs refused).
    qint64 expansionLimit(const zip_stat_t& st) const
    {
        qint64 compressed = fileSize_;
        if (st.valid & ZIP_STAT_COMP_SIZE)
            compressed = std::min<qint64>(compressed, qint64(st.comp_size));
        return std::max(kMinPartLimit, compressed * kMaxRatio);
    }

    zip_file_t* open(const QString& name) const
    {
        zip_file_t* file = zip_fopen(zip_.get(), name.toUtf8().constData(), 0);
        if (!file)
            damaged(QStringLiteral("a parte %1 não pode ser lida").arg(name));
        return file;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> zip_;
    qint64 fileSize_ = 0;
};

// A part read as it is uncompressed, for the XML reader: memory stays at one
// chunk whatever the part's size, and the expansion limit still holds.
class PartStream : public QIODevice {
public:
    PartStream(const Archive& archive, const QString& name) : name_(name)
    {
        zip_stat_t st;
        archive.stat(name, st);
        limit_ = archive.expansionLimit(st);
        if (st.valid & ZIP_STAT_SIZE) {
            if (qint64(st.size) > limit_)
                damaged(QStringLiteral("a parte %1 declara um tamanho impossível").arg(name));
            declared_ = qint64(st.size);
        }
        file_ = archive.open(name);
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~PartStream() override { zip_fclose(file_); }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_ && QIODevice::bytesAvailable() == 0; }
    double progress() const { return declared_ > 0 ? std::min(1.0, double(read_) / double(declared_)) : 0.0; }

    // After the XML reader stopped: a failure of the zip itself, if any.
    void checkEnd() const
    {
        if (exceeded_)
            damaged(QStringLiteral("a parte %1 expande além do possível").arg(name_));
        if (failed_ || (ended_ && declared_ >= 0 && read_ != declared_))
            damaged(QStringLiteral("a parte %1 está truncada").arg(name_));
    }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (ended_)
            return -1;
        if (max <= 0)
            return 0; // asked for nothing: not the end
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(max));
        if (n <= 0) {
            failed_ = n < 0;
            ended_ = true;
            return n < 0 ? -1 : 0;
        }
        read_ += n;
        if (read_ > limit_) {
            exceeded_ = ended_ = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QString name_;
    zip_file_t* file_ = nullptr;
    qint64 limit_ = 0;
    qint64 declared_ = -1;
    qint64 read_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    bool exceeded_ = false;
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

// The shared strings, kept as UTF-8 in one block: a big sheet's texts take
// little more than their own bytes.
class StringTable {
public:
    int size() const { return int(ends_.size()); }
    QString at(int i) const
    {
        const quint32 begin = i == 0 ? 0 : ends_[size_t(i - 1)];
        return utf8Text(QByteArrayView(bytes_.constData() + begin, qsizetype(ends_[size_t(i)] - begin)));
    }
    void add(const QString& text)
    {
        bytes_ += text.toUtf8();
        if (bytes_.size() > kMaxPartSize)
            damaged(QStringLiteral("textos compartilhados grandes demais"));
        ends_.push_back(quint32(bytes_.size()));
    }

private:
    QByteArray bytes_;
    std::vector<quint32> ends_;
};

StringTable sharedStrings(const Archive& archive)
{
    StringTable strings;
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    if (!archive.has(name))
        return strings;
    PartStream part(archive, name);
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.add(readRichText(xml, QStringLiteral("si")));
    }
    part.checkEnd();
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

// "A1:AD600001" -> 600001; 0 when it says nothing usable.
int dimensionLastRow(QStringView ref)
{
    const qsizetype colon = ref.indexOf(u':');
    int row = 0;
    int column = 0;
    try {
        if (!parseReference(colon < 0 ? ref : ref.mid(colon + 1), row, column))
            return 0;
    } catch (const OpenError&) {
        return 0; // a hint only
    }
    return row;
}

class XlsxRows : public RowReader {
public:
    explicit XlsxRows(const QString& path)
        : archive_(path),
          sheetPart_(firstSheetPart(archive_)),
          strings_(sharedStrings(archive_)),
          dates_(dateStyles(archive_)),
          stream_(archive_, sheetPart_),
          xml_(&stream_)
    {}

    int declaredLastRow() const override { return declaredLastRow_; }
    double progress() const override { return stream_.progress(); }

    bool next(SheetRow& out) override
    {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.name() == QLatin1String("row")) {
                if (row_.lastColumn() == 0)
                    continue;
                out = std::move(row_);
                row_ = SheetRow();
                row_.number = out.number;
                return true;
            }
            if (!xml_.isStartElement())
                continue;
            if (xml_.name() == QLatin1String("dimension"))
                declaredLastRow_ = dimensionLastRow(xml_.attributes().value(QLatin1String("ref")));
            else if (xml_.name() == QLatin1String("row"))
                startRow();
            else if (xml_.name() == QLatin1String("c"))
                readCell();
        }
        stream_.checkEnd();
        if (xml_.hasError())
            damaged(QStringLiteral("%1: %2").arg(sheetPart_, xml_.errorString()));
        return false;
    }

private:
    void startRow()
    {
        const auto r = xml_.attributes().value(QLatin1String("r"));
        const int previous = row_.number;
        row_ = SheetRow();
        row_.number = r.isEmpty() ? previous + 1 : r.toInt();
        if (row_.number < 1 || row_.number > kMaxRows)
            damaged(QStringLiteral("linha fora da planilha: %1").arg(r.toString()));
        // Rows come in order; one met again would be read as two.
        if (row_.number <= previous)
            damaged(QStringLiteral("linha fora de ordem: %1").arg(row_.number));
        column_ = 0;
    }

    void readCell()
    {
        const auto attributes = xml_.attributes();
        const auto ref = attributes.value(QLatin1String("r"));
        int row = row_.number;
        if (ref.isEmpty())
            ++column_;
        else if (!parseReference(ref, row, column_))
            damaged(QStringLiteral("referência de célula inválida: %1").arg(ref.left(20).toString()));
        if (column_ > kMaxColumns)
            damaged(QStringLiteral("coluna fora da planilha"));
        if (row != row_.number || row_.number == 0)
            damaged(QStringLiteral("célula fora da sua linha: %1").arg(ref.left(20).toString()));
        const QString type = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();

        QString raw;
        QString inlineText;
        bool hasInline = false;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement() && xml_.name() == QLatin1String("v")) {
                raw = xml_.readElementText();
            } else if (xml_.isStartElement() && xml_.name() == QLatin1String("is")) {
                inlineText = readRichText(xml_, QStringLiteral("is"));
                hasInline = true;
            } else if (xml_.isEndElement() && xml_.name() == QLatin1String("c")) {
                break;
            }
        }

        QVariant value;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = raw.toInt(&ok);
            if (!ok || i < 0 || i >= strings_.size())
                damaged(QStringLiteral("texto compartilhado inexistente: %1").arg(raw.left(20)));
            value = strings_.at(i);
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
            const QDateTime when = dates_.contains(style) ? fromSerial(n) : QDateTime();
            if (when.isValid())
                value = when.time() == QTime(0, 0) ? QVariant(when.date()) : QVariant(when);
            else
                value = n; // not a date, or one no calendar holds: kept as the number
        }
        if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            return;
        if (row_.cells.size() < size_t(column_))
            row_.cells.resize(size_t(column_));
        row_.cells[size_t(column_ - 1)] = value;
    }

    const Archive archive_;
    const QString sheetPart_;
    const StringTable strings_;
    const QSet<int> dates_;
    PartStream stream_;
    QXmlStreamReader xml_;
    SheetRow row_;
    int column_ = 0;
    int declaredLastRow_ = 0;
};

} // namespace

std::unique_ptr<RowReader> openXlsx(const QString& path)
{
    return std::make_unique<XlsxRows>(path);
}

} // namespace sheet::detail
