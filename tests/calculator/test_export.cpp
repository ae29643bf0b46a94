// Export lines and files of the naming table, read back.

#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calculator/table_export.h"

using calc::ExportKind;
using calc::NamingTable;

namespace {

// One row of the naming table, split into its three columns, with the exact line expected for it.
// The first field only labels a failure.
struct LineCase {
    const char* what;
    QString name;
    QString value;
    QString op;
    QString line;
};

TEST(Export, RowLines)
{
    const QString n25 = QString(25, QLatin1Char('n'));
    // A short name is filled up with blanks: "Aluguel" has 7 characters and gets 19, so the amount
    // starts after 26. A name of exactly 25 gets one blank; a longer one is cut to 25 and the
    // amount follows directly. Amounts are cut from the right, so "1.234.567,89" keeps its first
    // nine characters, "1.234.567".
    const LineCase cases[] = {
        {"short name", "Aluguel", "   800,00", "+", "Aluguel" + QString(19, ' ') + "   800,00" + "  " + "+"},
        {"24 characters", QString(24, 'a'), "     5,00", "<", QString(24, 'a') + "   " + "     5,00  <"},
        {"exactly 25: one blank", n25, "     5,00", "<", n25 + " " + "     5,00  <"},
        {"longer: cut, no blank", n25 + "xyz", "     5,00", "<", n25 + "     5,00  <"},
        {"long value cut to 9", "", "1.234.567,89", "=", QString(26, ' ') + "1.234.567  ="},
        {"empty row", "", "", "", QString(26 + 9, ' ')},
        {"items row", "Itens.........:", "    3", "", "Itens.........:" + QString(11, ' ') + "    3" + QString(6, ' ')},
    };
    // A failed comparison does not stop the loop, so one run reports every wrong case by its
    // label.
    for (const LineCase& c : cases)
        EXPECT_EQ(calc::exportRowLine({c.name, c.value, c.op}), c.line) << c.what;
}

TEST(Export, FileNameStaysInTheProgramFolder)
{
    EXPECT_EQ(calc::exportFilePath("/p", "contas", ExportKind::Texto), "/p/contas.txt");
    EXPECT_EQ(calc::exportFilePath("/p", "contas", ExportKind::Word), "/p/contas.DOC");
    // Only the last part of a typed path is used, so "../../etc/contas" still lands in the given
    // folder. From ".." no usable name remains, and the result is an empty path.
    EXPECT_EQ(calc::exportFilePath("/p", "../../etc/contas", ExportKind::Texto), "/p/contas.txt");
    EXPECT_TRUE(calc::exportFilePath("/p", "..", ExportKind::Texto).isEmpty());
}

// Each test gets its own temporary folder, removed with the fixture, so files of one test cannot
// be seen by another.
class ExportFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<NamingTable::Row> rows{
        {"Aluguel", "   800,00", "<"}, {"Luz", "    95,50", "+"}, {"Total...........:", "   895,50", "="}};

    QByteArray read(const QString& path)
    {
        QFile f(path);
        // This function returns a value, and a fatal assertion works only in functions returning
        // void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(ExportFile, TextReadsBackLineByLineAndReplacesOldFile)
{
    const QString path = dir.filePath("contas.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new export, so any part of the old content left behind would show up as
        // extra text.
        old.write(QByteArray(5000, 'x'));
    }
    calc::writeExport(path, ExportKind::Texto, "Contas de casa", rows);
    const QStringList lines = QString::fromUtf8(read(path)).split("\r\n");
    // Lines end in CR LF, and so does the last one, which is why the split yields a final empty
    // entry.
    const QStringList expected = {"Contas de casa",
                                  " ",
                                  QString(39, '_'),
                                  "DESCRIÇÃO              |    VALOR     |",
                                  QString(39, QChar(0xAF)),
                                  calc::exportRowLine(rows[0]),
                                  calc::exportRowLine(rows[1]),
                                  calc::exportRowLine(rows[2]),
                                  ""};
    EXPECT_EQ(lines, expected);
}

TEST_F(ExportFile, WordIsRichTextWithTitleHeadAndRows)
{
    const QString path = dir.filePath("contas.DOC");
    calc::writeExport(path, ExportKind::Word, "Casa {maio}", rows);
    // Latin-1 turns each byte into one character, so the raw RTF codes can be searched without
    // decoding errors.
    const QString rtf = QString::fromLatin1(read(path));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith("}"));
    // Braces open and close groups in RTF. Left unescaped, those of the title would break the
    // structure of the document.
    EXPECT_TRUE(rtf.contains("\\b\\ul Casa \\{maio\\}\\b0")); // bold underlined, braces escaped
    EXPECT_TRUE(rtf.contains("DESCRI\\'c7\\'c3O" + QString(52, ' ') + "|       VALOR      |\\par"));
    EXPECT_TRUE(rtf.contains(QString(50, ' ').replace(' ', "\\'af")));
    // The rows use the same line layout as the text export. This row is plain ASCII, so it appears
    // without escapes.
    EXPECT_TRUE(rtf.contains("\\f1\\fs20\\cf2 " + calc::exportRowLine(rows[1]) + "\\par"));
}

TEST_F(ExportFile, UnwritableFileThrows)
{
    // The folder "missing" does not exist, so the file cannot be created.
    EXPECT_THROW(calc::writeExport(dir.filePath("missing/x.txt"), ExportKind::Texto, "t", rows), std::runtime_error);
}

} // namespace
