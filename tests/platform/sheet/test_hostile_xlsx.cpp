// Spreadsheets from outside: crafted and damaged .xlsx files are refused with
// one message, never a crash, a hang or a runaway allocation.

#include "platform/sheet/row_reader.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using sheet::Workbook;

namespace {

using Parts = std::map<QString, QByteArray>;

const QByteArray kContentTypes =
    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
// The sheet is found in two steps: r:id "rId1" here is looked up in kRels, whose target is
// relative to the xl folder and so leads to xl/worksheets/sheet1.xml.
const QByteArray kWorkbook =
    "<?xml version=\"1.0\"?><workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/>"
    "</sheets></workbook>";
const QByteArray kRels =
    "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
    "</Relationships>";
// A cell's s attribute is a zero-based index into cellXfs. s="1" picks numFmtId 14, a built-in
// date format, so that cell's number is read as a date.
const QByteArray kStyles =
    "<?xml version=\"1.0\"?><styleSheet><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
    "</cellXfs></styleSheet>";
// Cells with t="s" hold a zero-based index into this table: 0 is NOME, 1 is ANA, and anything from
// 2 on is past its end.
const QByteArray kStrings = "<?xml version=\"1.0\"?><sst><si><t>NOME</t></si><si><t>ANA</t></si></sst>";

// The cells go in unescaped and unchecked, so a case can pass broken markup, such as a trailing
// "<row".
QByteArray sheetXml(const QByteArray& cells)
{
    return "<?xml version=\"1.0\"?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
}

// The parts are keyed by their name in the archive, so a test can damage one by assigning to its
// key, or drop it with erase, and leave the rest sound.
Parts validParts(const QByteArray& cells)
{
    return {{"[Content_Types].xml", kContentTypes}, {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kRels},  {"xl/styles.xml", kStyles},
            {"xl/sharedStrings.xml", kStrings},     {"xl/worksheets/sheet1.xml", sheetXml(cells)}};
}

void writeZip(const QString& path, const Parts& parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The last argument, 0, leaves the buffer owned by the caller. libzip reads it only in
        // zip_close, so the parts must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written to disk here, so a failure to write shows up in this call and not in
    // the additions above.
    ASSERT_EQ(zip_close(zip), 0);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens what may be hostile: either refused with the reader's message, or a
// sheet whose extent its real cells justify.
void openOrRefuse(const QString& path)
{
    // Only sheet::OpenError counts as a refusal. Any other exception leaves this function and
    // fails the test that called it.
    try {
        const Workbook book = Workbook::open(path);
        EXPECT_LE(book.lastRow(), 1048576);
        EXPECT_LE(book.lastColumn(), 16384);
        // A single cell may lie far down or far to the right, so at most 50 by 20 cells are
        // visited. Each is asked for both a date and a text, whatever it holds, to put damaged
        // values through both conversions.
        for (int r = 1; r <= std::min(book.lastRow(), 50); ++r)
            for (int c = 1; c <= std::min(book.lastColumn(), 20); ++c)
                (void)book.date(r, c), (void)book.text(r, c);
    } catch (const sheet::OpenError& e) {
        EXPECT_NE(std::string(e.what()), std::string());
    }
}

} // namespace

TEST(HostileXlsx, CraftedFilesAreRefusedOrReadSoundly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hostil.xlsx");

    // The well-formed fixture reads: text, a number and a date.
    writeZip(path,
             validParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\"><v>7.5</v></c>"
                        "<c r=\"C2\" s=\"1\"><v>45000</v></c></row>"));
    const Workbook good = Workbook::open(path);
    EXPECT_EQ(good.text(2, 1), "ANA");
    EXPECT_EQ(good.lastRow(), 2);
    EXPECT_EQ(good.lastColumn(), 3);
    // Serial dates count days from 30 December 1899 for modern dates: 1 January 2023 is 44927, and
    // 73 days later is 15 March.
    EXPECT_EQ(good.date(2, 3), QDate(2023, 3, 15));

    struct Refused {
        const char* what;
        Parts parts;
    };
    Parts truncatedStyles = validParts("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45000</v></c></row>");
    // The two closing tags take 23 characters, so cutting 30 also removes the last 7 of the second
    // xf and the part ends inside that tag, at "numFmtId".
    truncatedStyles["xl/styles.xml"] = kStyles.left(kStyles.size() - 30);
    Parts brokenStrings = validParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    // The cell uses string 0, which is complete; the file must be refused all the same because the
    // table breaks off later.
    brokenStrings["xl/sharedStrings.xml"] = "<sst><si><t>NOME</t></si><si><t>AN";
    Parts brokenWorkbook = validParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // Sixty characters end inside the sheet element, before its name and relationship id are
    // given.
    brokenWorkbook["xl/workbook.xml"] = kWorkbook.left(60);
    Parts noRels = validParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    noRels.erase("xl/_rels/workbook.xml.rels");
    Parts bomb = validParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // Blanks deflate to very little, so the archive stays small while this part unpacks to
    // 20,971,520 bytes. The XML is well formed and no cell uses the table, which leaves its size
    // as the reason to refuse.
    bomb["xl/sharedStrings.xml"] = "<sst>" + QByteArray(20 << 20, ' ') + "</sst>"; // 20 MB of blanks

    // XFD is column 16384, the last one. XFE is 24 * 676 + 6 * 26 + 5 = 16385, the first column
    // past the limit.
    const Refused refused[] = {
        {"row past the sheet", validParts("<row r=\"1\"><c r=\"A2147483647\"><v>1</v></c></row>")},
        {"row attribute past the sheet", validParts("<row r=\"2147483647\"><c><v>1</v></c></row>")},
        {"long column name", validParts("<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAA1\"><v>1</v></c></row>")},
        {"column past XFD", validParts("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")},
        {"string index past the table", validParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>")},
        {"number that is no number", validParts("<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>")},
        {"infinite number", validParts("<row r=\"1\"><c r=\"A1\"><v>inf</v></c></row>")},
        {"truncated worksheet", validParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row")},
        {"truncated styles", truncatedStyles},
        {"truncated shared strings", brokenStrings},
        {"truncated workbook part", brokenWorkbook},
        {"missing relationships", noRels},
        {"zip bomb", bomb},
        // Read as a stream: rows come in order, cells inside their row.
        {"rows out of order",
         validParts("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>"
                    "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")},
        {"row met twice",
         validParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                    "<row r=\"1\"><c r=\"B1\"><v>1</v></c></row>")},
        {"cell outside its row", validParts("<row r=\"1\"><c r=\"A7\"><v>1</v></c></row>")},
        {"cell before any row", validParts("<c r=\"A1\"><v>1</v></c>")},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        writeZip(path, c.parts);
        try {
            Workbook::open(path);
            // Reached only if open did not throw. The failure is recorded without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const sheet::OpenError& e) {
            // Only the start of the message is fixed, which lets details follow it.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("O arquivo não é uma planilha válida ou está danificado")))
                << e.what();
        }
    }

    // A date far past any calendar stays the number it is.
    writeZip(path, validParts("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1e300</v></c></row>"));
    // 1e300 is finite, so unlike "inf" above it is accepted as a number even though the cell has a
    // date style.
    const Workbook huge = Workbook::open(path);
    EXPECT_EQ(huge.cell(1, 1).toDouble(), 1e300);
    EXPECT_FALSE(huge.date(1, 1).isValid());
}

// Every truncation of a real workbook and a few thousand seeded mutations, of
// the file and of its sheet's XML: each is refused or read, never a crash.
TEST(HostileXlsx, TruncationsAndMutationsNeverCrash)
{
    // Thousands of small files: in memory when the machine offers it.
    QTemporaryDir dir((QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                      + QStringLiteral("/qn-sheet-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString original = dir.filePath("grade.xlsx");
    {
        sheet::XlsxWriter writer(original);
        writer.setText(1, 1, "NOME");
        writer.setText(1, 2, "VENCIMENTO");
        for (int r = 2; r <= 6; ++r) {
            writer.setText(r, 1, QStringLiteral("CLIENTE %1").arg(r));
            writer.setDate(r, 2, QDate(2026, 1, r));
            writer.setCurrency(r, 3, r * 10.5);
        }
        // The file must be finished before its bytes are read below; they are the basis of every
        // truncation and mutation.
        writer.close();
    }
    const QByteArray bytes = readBytes(original);
    ASSERT_GT(bytes.size(), 1000);
    const QString path = dir.filePath("mutante.xlsx");

    // The full length is left out, so each file lacks at least its last byte. One file is written
    // per length.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        writeBytes(path, bytes.left(length));
        openOrRefuse(path);
    }

    QRandomGenerator random(20260217);
    for (int i = 0; i < 2000; ++i) {
        QByteArray mutated = bytes;
        const int changes = 1 + int(random.bounded(8));
        for (int k = 0; k < changes; ++k)
            mutated[random.bounded(int(mutated.size()))] = char(random.bounded(256));
        writeBytes(path, mutated);
        openOrRefuse(path);
    }

    // Inside the zip, where the XML readers see the damage.
    const QByteArray sheet =
        sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45000</v></c>"
                 "</row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"C2\"><v>12.5</v></c>"
                 "</row>");
    // Markup characters, digits and letters used in tags and references keep the damage close to
    // real XML, so it can reach values as well as syntax. The "- 1" below leaves out the
    // terminating null.
    const char alphabet[] = "<>/=\"0123456789AZrcvst.-eE ";
    for (int i = 0; i < 2000; ++i) {
        Parts parts = validParts({});
        const QString target = i % 3 == 0 ? QStringLiteral("xl/styles.xml")
            : i % 3 == 1                  ? QStringLiteral("xl/sharedStrings.xml")
                                          : QStringLiteral("xl/worksheets/sheet1.xml");
        // validParts({}) has a sheet without cells, so the worksheet to damage is taken from the
        // filled one above.
        QByteArray xml = target.endsWith(QLatin1String("sheet1.xml")) ? sheet : parts[target];
        const int changes = 1 + int(random.bounded(4));
        for (int k = 0; k < changes; ++k)
            xml[random.bounded(int(xml.size()))] = alphabet[random.bounded(int(sizeof alphabet - 1))];
        parts[target] = xml;
        // When styles or strings are damaged, the intact filled sheet goes in, because its cells
        // refer to both: A1 and A2 use strings 0 and 1, and B1 uses style 1.
        if (!target.endsWith(QLatin1String("sheet1.xml")))
            parts["xl/worksheets/sheet1.xml"] = sheet;
        writeZip(path, parts);
        openOrRefuse(path);
    }
}

// A big sheet is read a row at a time: the declared extent is a hint, the
// progress reaches the end, and a row comes whole with its cells.
TEST(HostileXlsx, RowsStreamInOrderWithProgress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("linhas.xlsx");
    QByteArray rows;
    // Only odd rows are written, 1 to 2999, which makes 1500, and each skips column B. The reader
    // thus meets gaps in both directions.
    for (int r = 1; r <= 3000; r += 2)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>"
            + QByteArray::number(r) + "</v></c><c r=\"C" + QByteArray::number(r) + "\" t=\"s\"><v>1</v></c></row>";
    Parts parts = validParts({});
    parts["xl/worksheets/sheet1.xml"] = "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:C2999\"/><sheetData>"
        + rows + "</sheetData></worksheet>";
    writeZip(path, parts);
    const auto reader = sheet::RowReader::open(path);
    sheet::SheetRow row;
    int count = 0;
    int last = 0;
    // The same row object is filled again on each pass, so whatever must outlast the pass, such as
    // the last number, is copied out.
    while (reader->next(row)) {
        ++count;
        EXPECT_GT(row.number, last);
        last = row.number;
        // Two cells are stored but the row spans three columns. The check must stop the test on
        // failure, since cells 0 to 2 are indexed below.
        ASSERT_EQ(row.lastColumn(), 3);
        EXPECT_EQ(row.cells[0].toDouble(), row.number);
        // The missing B cell keeps its place as an invalid value, so an index always matches its
        // column: 0 for A, 2 for C.
        EXPECT_FALSE(row.cells[1].isValid());
        EXPECT_EQ(row.cells[2].toString(), QStringLiteral("ANA"));
    }
    // Skipped even rows are not delivered as empty ones: 1500 rows come out although the declared
    // last row is 2999.
    EXPECT_EQ(count, 1500);
    EXPECT_EQ(reader->declaredLastRow(), 2999);
    EXPECT_DOUBLE_EQ(reader->progress(), 1.0);
}
