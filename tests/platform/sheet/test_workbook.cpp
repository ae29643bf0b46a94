#include "platform/base/process.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xlsx_writer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sheet::Workbook;

TEST(Xlsx, WrittenCellsReadBackTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grade.xlsx");
    {
        sheet::XlsxWriter writer(path);
        writer.setTitle("Pesquisa - Quiranova");
        writer.setText(1, 1, "CÓDIGO");
        writer.setText(1, 2, "NOME");
        writer.setText(1, 3, "VALOR");
        writer.setText(1, 4, "VENCIMENTO");
        writer.setNumber(2, 1, 7);
        writer.setText(2, 2, "PÃO D'ÁGUA - AÇÃO");
        writer.setCurrency(2, 3, 1234.56);
        writer.setDate(2, 4, QDate(2026, 2, 28));
        writer.setText(3, 4, "03/15/2026"); // the export writes dates as month-first text
        writer.close();
    }

    const Workbook book = Workbook::open(path);
    EXPECT_EQ(book.lastRow(), 3);
    EXPECT_EQ(book.lastColumn(), 4);
    EXPECT_EQ(book.text(1, 1), QStringLiteral("CÓDIGO"));
    EXPECT_EQ(book.cell(2, 1).toDouble(), 7.0);
    EXPECT_EQ(book.text(2, 1), QStringLiteral("7"));
    EXPECT_EQ(book.text(2, 2), QStringLiteral("PÃO D'ÁGUA - AÇÃO"));
    EXPECT_DOUBLE_EQ(book.number(2, 3), 1234.56);
    EXPECT_EQ(book.text(2, 3), QStringLiteral("1234,56"));
    EXPECT_EQ(book.cell(2, 4).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(book.date(2, 4), QDate(2026, 2, 28));
    EXPECT_EQ(book.text(3, 4), QStringLiteral("03/15/2026"));
    EXPECT_FALSE(book.cell(3, 1).isValid());
    EXPECT_EQ(book.number(3, 1), 0.0);
    EXPECT_EQ(book.text(3, 1), QStringLiteral(""));
}

TEST(Xls, OldFormatReadThroughFreexl)
{
    const Workbook book = Workbook::open(base::fromExecutableFolder(QStringLiteral(QN_SHEET_FIXTURES "/sample.xls")));
    EXPECT_EQ(book.lastRow(), 3);
    EXPECT_EQ(book.lastColumn(), 4);
    EXPECT_EQ(book.text(1, 1), QStringLiteral("CÓDIGO"));
    EXPECT_EQ(book.number(2, 1), 1.0);
    EXPECT_EQ(book.text(2, 2), QStringLiteral("PÃO DE AÇÚCAR"));
    EXPECT_DOUBLE_EQ(book.number(3, 3), 1234.56);
    EXPECT_EQ(book.text(3, 2), QStringLiteral("D'ÁVILA - LTDA"));
    EXPECT_EQ(book.date(2, 4), QDate(2026, 3, 15));
    EXPECT_FALSE(book.date(3, 4).isValid());
}

// The old format is read in a child process: truncated and mutated files are
// read or refused there, and whatever the library does with them never
// reaches this process.
TEST(Xls, DamagedFilesAreReadOrRefusedInTheChild)
{
    QFile sample(base::fromExecutableFolder(QStringLiteral(QN_SHEET_FIXTURES "/sample.xls")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath("mutante.xls");
    QRandomGenerator random(20260339);
    int refused = 0;
    for (int i = 0; i < 60; ++i) {
        QByteArray mutated = i < 10 ? bytes.left(bytes.size() * i / 10 + 8) : bytes;
        for (int k = 0; i >= 10 && k < 1 + int(random.bounded(16)); ++k)
            mutated[random.bounded(int(mutated.size()))] = char(random.bounded(256));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mutated);
        out.close();
        try {
            const Workbook book = Workbook::open(path);
            EXPECT_LE(book.lastRow(), 65536);
        } catch (const sheet::OpenError& e) {
            ++refused;
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("O arquivo não é uma planilha válida ou está danificado")))
                << e.what();
        }
    }
    EXPECT_GE(refused, 9) << "every truncation but the whole file is refused";
}

TEST(Workbook, RefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    EXPECT_THROW(Workbook::open(dir.filePath("none.xlsx")), sheet::OpenError);
    QFile text(dir.filePath("notes.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text, not a workbook");
    text.close();
    EXPECT_THROW(Workbook::open(text.fileName()), sheet::OpenError);
}

TEST(Workbook, DateSerials)
{
    struct Case {
        double serial;
        QDate date;
    };
    for (const Case& c :
         {Case{1.0, QDate(1899, 12, 31)}, Case{45000.0, QDate(2023, 3, 15)}, Case{46081.75, QDate(2026, 2, 28)}}) {
        EXPECT_EQ(sheet::fromSerial(c.serial).date(), c.date) << c.serial;
        EXPECT_EQ(sheet::toSerial(c.date), std::floor(c.serial));
    }
    EXPECT_EQ(sheet::fromSerial(46081.75).time(), QTime(18, 0));
}
