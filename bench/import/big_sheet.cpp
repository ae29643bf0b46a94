/*
 * Makes a minimal workbook out of three fixed texts and one generated sheet. The sheet is a libzip
 * source whose state, a SheetSource, holds one piece of XML at a time. Nothing is generated while
 * the entries are being added: zip_close pulls the bytes through sheetCallback, which calls refill
 * whenever a piece is used up. Cell values come from the same public functions the bare insert
 * calls, so both sides store equal data.
 */
#include "big_sheet.h"

#include <QByteArray>
#include <QFile>
#include <zip.h>

#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

// The bare insert fills 30 cells a row on its own account, so a change here has to be made there
// too.
constexpr int kColumns = 30;

// Letters have no zero digit, hence the c - 1 in both steps. Column 30 gives 29 % 26 = 3, D, then
// 29 / 26 = 1, A, so AD; column 26 stops after Z.
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

// Texts go into the XML unescaped, so productText must not return markup characters such as & or
// <. Numbers are printed with 15 significant digits, which hides binary rounding tails.
QByteArray rowXml(int row)
{
    QByteArray xml = "<row r=\"" + QByteArray::number(row) + "\">";
    for (int c = 1; c <= kColumns; ++c) {
        const QByteArray ref = columnName(c) + QByteArray::number(row);
        if (row == 1)
            xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>C" + QByteArray::number(c) + "</t></is></c>";
        else if (isTextColumn(c))
            xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + productText(row, c).toUtf8() + "</t></is></c>";
        else
            xml += "<c r=\"" + ref + "\"><v>" + QByteArray::number(productNumber(row, c), 'g', 15) + "</v></c>";
    }
    return xml + "</row>";
}

// The sheet part, made a row at a time as libzip asks for bytes.
struct SheetSource {
    // Data rows only; the title row comes on top.
    int rows = 0;
    int next = 0; // next row to make; rows + 2 when the closing tags went out
    QByteArray pending;
    // Bytes of pending already handed out; a piece may be spread over several reads.
    qsizetype at = 0;

    bool refill()
    {
        // With rows = 2, next 0 makes the head, 1 to 3 the title and data rows, 4 the closing
        // tags; at 5 there is nothing left.
        if (next > rows + 2)
            return false;
        if (next == 0)
            pending = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet><dimension ref=\"A1:" + columnName(kColumns)
                + QByteArray::number(rows + 1) + "\"/><sheetData>";
        else if (next <= rows + 1)
            pending = rowXml(next);
        else
            pending = "</sheetData></worksheet>";
        ++next;
        at = 0;
        return true;
    }
};

zip_int64_t sheetCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<SheetSource*>(state);
    switch (command) {
    // Rewinds everything, so each opening yields the sheet from its head.
    case ZIP_SOURCE_OPEN:
        source->next = 0;
        source->pending.clear();
        source->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t written = 0;
        auto* out = static_cast<char*>(data);
        // Fills the buffer across as many pieces as fit. A count of 0, once refill has no more,
        // tells libzip the data has ended.
        while (written < length) {
            if (source->at >= source->pending.size() && !source->refill())
                break;
            // A piece larger than the room left is cut: with 2000 bytes pending and room for 500,
            // 500 go out and the next read resumes after them.
            const zip_uint64_t n =
                std::min<zip_uint64_t>(length - written, zip_uint64_t(source->pending.size() - source->at));
            std::memcpy(out + written, source->pending.constData() + source->at, n);
            source->at += qsizetype(n);
            written += n;
        }
        return zip_int64_t(written);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        // No field is marked valid, so no size is announced; it is not known before the rows are
        // made.
        zip_stat_init(st);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(nullptr, data, length);
    // libzip owns the state once the source exists, and this is where it is released.
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

void add(zip_t* zip, const char* name, zip_source_t* source)
{
    if (!source || zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) < 0)
        throw std::runtime_error(std::string("cannot add ") + name);
}

// With the last argument 0 libzip neither copies nor frees the text, so it must stay alive until
// zip_close; string literals do.
void addText(zip_t* zip, const char* name, const char* text)
{
    add(zip, name, zip_source_buffer(zip, text, std::strlen(text), 0));
}

} // namespace

// Has to agree with productText. Column 6 counts as text although its text is empty.
bool isTextColumn(int column)
{
    return column == 2 || column == 5 || column == 6 || column == 22 || column == 23 || column == 25;
}

QString productText(int row, int column)
{
    switch (column) {
    case 2:
        return QStringLiteral("PRODUTO %1").arg(row);
    case 5:
        return QStringLiteral("UN");
    case 22:
        return QStringLiteral("A1");
    case 23:
        return QStringLiteral("REF%1").arg(row);
    case 25:
        return QStringLiteral("789%1").arg(row, 10, 10, QLatin1Char('0'));
    default:
        return {};
    }
}

double productNumber(int row, int column)
{
    if (column == 1)
        return row;
    if (column == 3 || column == 30)
        return 46000 + row % 300; // date serials
    if (column == 21 || column == 24)
        return 1;
    return (row % 97) + column / 10.0;
}

void writeProductSheet(const QString& path, int rows)
{
    QFile::remove(path);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create the workbook");
    addText(zip, "[Content_Types].xml",
            "<?xml version=\"1.0\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    addText(zip, "xl/workbook.xml",
            "<?xml version=\"1.0\"?><workbook xmlns:r=\"r\"><sheets><sheet name=\"Plan1\" sheetId=\"1\" "
            "r:id=\"rId1\"/></sheets></workbook>");
    // The Id must match the r:id in workbook.xml, and the Target, relative to xl/, must match the
    // sheet's entry name below.
    addText(zip, "xl/_rels/workbook.xml.rels",
            "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" "
            "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    auto* sheet = new SheetSource;
    sheet->rows = rows;
    zip_source_t* source = zip_source_function(zip, sheetCallback, sheet);
    // Without a source no callback will ever free the state, so it is deleted here; add then
    // throws on the null source.
    if (!source)
        delete sheet;
    add(zip, "xl/worksheets/sheet1.xml", source);
    // The rows are generated and compressed during this call. When it fails the archive is still
    // open and has to be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write the workbook");
    }
}

} // namespace bench
