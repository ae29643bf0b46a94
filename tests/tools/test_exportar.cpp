// "Exportar Dados": a whole table into a workbook, read back from the file.

#include "support/window/window_fixture.h"

#include "data/unt_mod.h"
#include "platform/db/sql_query.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/test_responder.h"
#include "shell/unt_form1.h"
#include "tools/unt_exportar.h"

#include <QComboBox>

namespace {

class ExportarTest : public qn::test::WindowTest {
protected:
    // Swaps the application's desktop opener for one that reports success and does nothing, so an
    // export cannot start a program on the test machine. The old one is kept because the hook is
    // shared with other tests.
    void SetUp() override
    {
        WindowTest::SetUp();
        previous = TForm1::desktopOpener();
        TForm1::desktopOpener() = [](const QString&) { return true; };
    }
    void TearDown() override
    {
        TForm1::desktopOpener() = previous;
        WindowTest::TearDown();
    }
    // Adds a product with a fixed date, which the test later looks for in the workbook. The name
    // is read as UTF-8 to keep its accents.
    void addProduct(int code, const char* name, double price)
    {
        db::SqlQuery q(DM->CONEX,
                       QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, PV_VISTA_PROD, "
                                      "DATAC_PROD) VALUES (:C, :N, :P, :D)"));
        q.setInt(QStringLiteral("C"), code);
        q.setString(QStringLiteral("N"), QString::fromUtf8(name));
        q.setDouble(QStringLiteral("P"), price);
        q.setDate(QStringLiteral("D"), QDate(2026, 5, 4));
        q.execute();
    }
    std::function<bool(const QString&)> previous;
};

TEST_F(ExportarTest, WholeTableEveryColumnAndReloadedEachTime)
{
    addProduct(1, "PÃO", 2.5);
    addProduct(2, "LEITE", 4.99);
    auto form = openWindow<TForm_exportar>();
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QStringLiteral("PRODUTOS")));
    form->Button1Click();
    ASSERT_FALSE(form->ultimoArquivo.isEmpty()) << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(form->ultimoArquivo.contains(QStringLiteral("Tabela de PRODUTOS - Quiranova")))
        << form->ultimoArquivo.toStdString();

    // Prepared but not opened: the column count and positions are known without fetching a row,
    // and they follow the table if it gains columns.
    db::SqlQuery columns(DM->CONEX, QStringLiteral("SELECT * FROM PRODUTOS"));
    columns.prepare();
    sheet::Workbook book = sheet::Workbook::open(form->ultimoArquivo);
    EXPECT_EQ(book.lastColumn(), columns.fieldCount());
    // One title row and two products.
    EXPECT_EQ(book.lastRow(), 3);
    // Fields count from 0 and workbook columns from 1, so field 0 is column 1.
    const int name = columns.fieldIndex(QStringLiteral("NOME_PROD")) + 1;
    const int price = columns.fieldIndex(QStringLiteral("PV_VISTA_PROD")) + 1;
    const int bought = columns.fieldIndex(QStringLiteral("DATAC_PROD")) + 1;
    EXPECT_EQ(book.text(1, name), QStringLiteral("NOME_PROD"));
    EXPECT_EQ(book.text(2, name), QStringLiteral("PÃO"));
    // Row 1 holds the titles, so the second product is in row 3.
    EXPECT_DOUBLE_EQ(book.number(3, price), 4.99);
    EXPECT_EQ(book.date(2, bought), QDate(2026, 5, 4));

    // A row added meanwhile goes with the next export.
    addProduct(3, "CAFÉ", 12);
    // The window is still open from the first export, so the fourth row appears only if the table
    // is read again. The path is also taken anew from ultimoArquivo.
    form->Button1Click();
    EXPECT_EQ(sheet::Workbook::open(form->ultimoArquivo).lastRow(), 4);
}

// With no table chosen, the export ends with a message and ultimoArquivo stays empty, which is how
// a caller can tell that no file was made.
TEST_F(ExportarTest, NothingChosenReportsTheClosedTable)
{
    auto form = openWindow<TForm_exportar>();
    form->Button1Click();
    EXPECT_TRUE(form->ultimoArquivo.isEmpty());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Falha. Não houve comunicação com a Tabela de Dados para Exportação"));
}

} // namespace
