// "Exportar para o Excel": the grid's shown columns, typed cells read back from
// the file, where the file went, and the failures that write nothing.

#include "shell_fixture.h"
#include "xlsx_formats.h"

#include "platform/db/client_dataset.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "shell/export_progress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// Builds a small grid and stands in for the desktop, so that an export runs in full without
// starting a program.
class ExportTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // desktopOpener() hands out a reference to a shared function, so the old one is kept for
        // TearDown(). The replacement captures this fixture and must not outlive it.
        previousOpener = TForm1::desktopOpener();
        // The path is recorded even when `opens` is false, which plays a desktop that could not
        // open the file.
        TForm1::desktopOpener() = [this](const QString& path) {
            openedFiles << path;
            return opens;
        };
    }
    void TearDown() override
    {
        TForm1::desktopOpener() = previousOpener;
        ShellTest::TearDown();
    }

    // A grid over an in-memory dataset of the given rows; CODIGO is hidden.
    void makeGrid(int rows)
    {
        // The types matter to the export: VALOR is a NUMERIC with two decimals, while QUANT and
        // CUSTO are both plain doubles that differ only in the display format set below.
        data.fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 20);
        data.fieldDefs().add(QStringLiteral("VALOR"), db::FieldType::Numeric, 15, 2);
        data.fieldDefs().add(QStringLiteral("VENC"), db::FieldType::Date);
        data.fieldDefs().add(QStringLiteral("QUANT"), db::FieldType::Double);
        data.fieldDefs().add(QStringLiteral("CUSTO"), db::FieldType::Double);
        data.fieldDefs().add(QStringLiteral("CODIGO"), db::FieldType::Integer);
        data.createDataSet();
        // Set after createDataSet(), once the field exists to carry it.
        data.fieldByName(QStringLiteral("CUSTO"))->setDisplayFormat(QStringLiteral("R$ #,##0.00"));
        // Row i holds VALOR 1234.5 + i, and only the first row gets a VENC, so the others test a
        // blank date.
        for (int i = 0; i < rows; ++i) {
            data.append();
            data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Cliente %1").arg(i + 1));
            data.fieldByName(QStringLiteral("VALOR"))->setAsFloat(1234.5 + i);
            if (i == 0)
                data.fieldByName(QStringLiteral("VENC"))->setAsDate(QDate(2026, 9, 4));
            data.fieldByName(QStringLiteral("QUANT"))->setAsFloat(2.5);
            data.fieldByName(QStringLiteral("CUSTO"))->setAsFloat(10.25);
            data.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(i + 1);
            data.post();
        }
        source.setDataSet(&data);
        grid.setDataSource(&source);
        // The hidden column sits second, so skipping it must move VALOR up to column B rather than
        // leave a gap.
        ui::GridColumn hidden{QStringLiteral("CODIGO"), QStringLiteral("Código")};
        hidden.visible = false;
        grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome")},
                         hidden,
                         {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                         {QStringLiteral("VENC"), QStringLiteral("Vencimento")},
                         {QStringLiteral("QUANT"), QStringLiteral("Quantidade")},
                         {QStringLiteral("CUSTO"), QStringLiteral("Custo")}});
    }
    QString exportFolder() const { return QDir(folder.path()).filePath(QStringLiteral("exportados")); }
    // Hidden entries and folders are listed too, so a leftover partial file shows up whatever its
    // name. A folder that does not exist gives an empty list.
    QStringList filesUnder(const QString& path) const
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::function<bool(const QString&)> previousOpener;
    bool opens = true;
    // Members are destroyed in reverse order: the grid goes before its source, and the source
    // before the dataset.
    db::ClientDataSet data;
    ui::DataSource source;
    ui::DBGrid grid;
    QStringList openedFiles;
};

TEST_F(ExportTest, ShownColumnsGoBelowTheTitlesAsTypedCellsAndTheOperatorIsToldWhere)
{
    makeGrid(3);
    // Leaves the cursor on the last row, so the export has to go back to the first by itself.
    data.last();
    // The slash in the title cannot be part of a file name; the file must still land directly in
    // the export folder.
    const QString path = form1->ExportarExcel(grid, data, QStringLiteral("Clientes / Maio"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(exportFolder() + u'/'));
    EXPECT_EQ(filesUnder(exportFolder()), QStringList{QFileInfo(path).fileName()}) << "no partial file left";
    EXPECT_EQ(openedFiles, QStringList{path});
    EXPECT_FALSE(data.controlsDisabled());
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Planilha gravada em:\n") + path);
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));

    const sheet::Workbook book = sheet::Workbook::open(path);
    // One title row and three records make four rows, so record n stands in sheet row n + 1.
    EXPECT_EQ(book.lastRow(), 4);
    EXPECT_EQ(book.lastColumn(), 5) << "the hidden column is not exported";
    const QStringList titles = {QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Vencimento"),
                                QStringLiteral("Quantidade"), QStringLiteral("Custo")};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(book.text(1, c), titles[c - 1]);
    EXPECT_EQ(book.text(2, 1), QStringLiteral("Cliente 1"));
    EXPECT_EQ(book.cell(2, 3), QVariant(QDate(2026, 9, 4))) << "a date cell, not US-ordered text";
    EXPECT_FALSE(book.cell(3, 3).isValid()) << "a blank date writes nothing";
    EXPECT_EQ(book.text(4, 1), QStringLiteral("Cliente 3"));

    struct Cell {
        const char* ref;
        double value;
        const char* format;
    };
    // The references must all be in row 2 and have a single column letter, because the loop reads
    // row 2 and turns the letter into a number: 'B' - 'A' + 1 is 2.
    const Cell typed[] = {
        {"B2", 1234.5, "#,##0.00"}, // NUMERIC(15,2): money
        {"D2", 2.5, "General"}, // a quantity is a plain number
        {"E2", 10.25, "#,##0.00"}, // money by its display format
    };
    for (const Cell& cell : typed) {
        const int column = cell.ref[0] - 'A' + 1;
        EXPECT_DOUBLE_EQ(book.cell(2, column).toDouble(), cell.value) << cell.ref;
        EXPECT_EQ(xlsxCellFormat(path, QString::fromLatin1(cell.ref)), QString::fromLatin1(cell.format)) << cell.ref;
    }
    EXPECT_EQ(xlsxCellFormat(path, QStringLiteral("C2")), QStringLiteral("dd/mm/yyyy"));
}

TEST_F(ExportTest, EmptyDatasetWritesOnlyTitlesAndAClosedOneFails)
{
    // With no records the titles alone make up the sheet, and Valor is still second because the
    // hidden column is skipped.
    makeGrid(0);
    const QString path = form1->ExportarExcel(grid, data, QStringLiteral("Vazio"));
    const sheet::Workbook book = sheet::Workbook::open(path);
    EXPECT_EQ(book.lastRow(), 1);
    EXPECT_EQ(book.text(1, 2), QStringLiteral("Valor"));

    // A closed dataset differs from an empty one: no path comes back and the operator is told of
    // the failure.
    data.close();
    EXPECT_TRUE(form1->ExportarExcel(grid, data, QStringLiteral("Fechado")).isEmpty());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Falha. Não houve comunicação com a Tabela de Dados para Exportação"));
}

TEST_F(ExportTest, WithNoSpreadsheetProgramTheMessageStillSaysWhereTheFileIs)
{
    makeGrid(1);
    opens = false;
    const QString path = form1->ExportarExcel(grid, data, QStringLiteral("Sem programa"));
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(responder->messages().size(), 1u);
    // The line break after the path is part of the check: more text must follow the place of the
    // file.
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Planilha gravada em:\n") + path + u'\n'));
}

TEST_F(ExportTest, AFolderThatCannotBeMadeWritesNothingAnywhere)
{
    makeGrid(2);
    QFile blocker(exportFolder()); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Taken after the blocking file is made, so that file counts as present before and after.
    const QStringList before = filesUnder(folder.path());
    // The root is compared too, because a path built from an empty folder name would begin there.
    const QStringList rootBefore = filesUnder(QStringLiteral("/"));

    EXPECT_TRUE(form1->ExportarExcel(grid, data, QStringLiteral("Clientes")).isEmpty());
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não foi possível criar a pasta")));
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_EQ(filesUnder(folder.path()), before);
    EXPECT_EQ(filesUnder(QStringLiteral("/")), rootBefore);
    EXPECT_TRUE(openedFiles.isEmpty());
    EXPECT_FALSE(data.controlsDisabled());
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    makeGrid(2);
    // A folder no one may write in, the superuser included.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/fdinfo"), exportFolder()));

    // The link makes the export folder exist, so unlike the test above the failure comes at the
    // writing of the file.
    EXPECT_TRUE(form1->ExportarExcel(grid, data, QStringLiteral("Clientes")).isEmpty());
    ASSERT_EQ(responder->messages().size(), 1u);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não foi possível gravar a planilha")))
        << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("\nDetalhes: ")));
    EXPECT_TRUE(openedFiles.isEmpty());
    EXPECT_FALSE(data.controlsDisabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window is gone";
}

TEST_F(ExportTest, WhileExportingOnlyTheProgressWindowTakesInput)
{
    makeGrid(3);
    QStringList seen;
    // The hook fires as the cursor moves, which gives a look inside the running export. A scroll
    // while the progress window is not the active modal one, or while the dataset's controls are
    // enabled, is noted as "open".
    const int hook = data.on(db::DataSetEvent::AfterScroll, [&seen](db::ClientDataSet& rows) {
        QWidget* modal = QApplication::activeModalWidget();
        const bool held = qobject_cast<shell::ExportProgress*>(modal) && rows.controlsDisabled();
        seen << (held ? QStringLiteral("modal") : QStringLiteral("open"));
    });
    form1->ExportarExcel(grid, data, QStringLiteral("Clientes"));
    // The hook writes to a local list, so it is taken off before the test ends.
    data.off(hook);
    // Without this an export that never moved the cursor would pass the count below as 0 equal to
    // 0.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.count(QStringLiteral("modal")), seen.size()) << seen.join(u',').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ExportProgressWindow, EscAndCloseDoNotEndIt)
{
    shell::ExportProgress progress(QStringLiteral("Clientes"), 10);
    QStringList texts;
    for (const QLabel* label : progress.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Exportando..."))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Exportação de Dados para o Excel"))) << texts.join(u'|').toStdString();
    progress.show();
    // reject() is what Esc calls in a QDialog, and close() is what the title bar button does. If
    // either hid the window, the main window would take input again in the middle of an export.
    progress.reject();
    progress.close();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.isModal() || progress.windowModality() == Qt::ApplicationModal);
}

} // namespace
