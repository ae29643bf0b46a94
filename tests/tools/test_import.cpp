// "Importar dados": the five layouts from .xlsx and .xls files into a real
// database, the refusals before anything is written, and failures that leave
// the table as it was.

#include "sheet_builder.h"
#include "support/window/window_fixture.h"

#include "data/unt_mod.h"
#include "platform/base/process.h"
#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "tools/unt_form_importar.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

const QString kSucesso = QStringLiteral("Processo de importação concluído com sucesso!");

// An invalid QVariant stands for an empty cell, which is not the same as a cell with empty text.
QVariant none()
{
    return QVariant();
}
QVariant num(double v)
{
    return QVariant(v);
}
// Read as UTF-8, so that accents and other letters in the test data reach the workbook intact.
QVariant txt(const char* v)
{
    return QVariant(QString::fromUtf8(v));
}
QVariant date(int y, int m, int d)
{
    return QVariant(QDate(y, m, d));
}

// Each test writes a workbook into a temporary folder, runs the import window on it and reads the
// table back. An import needs its target table empty, so tests that import twice into one table
// also depend on the first run leaving nothing behind.
class ImportTest : public qn::test::WindowTest {
protected:
    // Opens a new window with the target table chosen. ComboBox1Select is called by hand after the
    // choice is set, as it takes no argument and has to find it in the combo.
    std::unique_ptr<TForm_importar> openFor(const QString& target)
    {
        auto form = openWindow<TForm_importar>();
        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(target));
        form->ComboBox1Select();
        return form;
    }
    // Runs one import in a window of its own and returns the last message shown, which tells
    // success from each kind of failure. The window is kept in lastForm so that its labels and
    // buttons can still be checked; the next call replaces and destroys it.
    QString importar(const QString& target, const QString& path)
    {
        auto form = openFor(target);
        form->E_ARQUIVO->setText(path);
        form->Button1Click();
        lastForm = std::move(form);
        return responder->lastMessage().text;
    }
    // One value of one row, as text.
    QString value(const QString& sql)
    {
        db::SqlQuery q(DM->CONEX, sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
    }
    // The query must find a row: this looks only at its first field and does not report a missing
    // row.
    bool isNull(const QString& sql)
    {
        db::SqlQuery q(DM->CONEX, sql);
        q.open();
        return q.field(0).isNull();
    }
    QString file(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    // Builds one row of the 30-column product layout. The parameters are the cells that the tests
    // vary: code, name and bought are columns 1 to 3, cost is 8, klass and subclass are 21 and 22,
    // expiry is 30. The other cells hold fixed values, many of them different, so that swapped
    // columns show.
    std::vector<QVariant> product(double code, QVariant name, QVariant bought, QVariant cost, QVariant klass,
                                  QVariant subclass, QVariant expiry)
    {
        std::vector<QVariant> row{num(code), name,      bought,       num(7),    txt("UN"),
                                  none(),    num(10.5), cost,         num(5),    num(1.5),
                                  num(2),    num(15.9), num(30),      num(20.5), num(22.9),
                                  num(25),   num(19),   num(21),      num(5),    num(3),
                                  klass,     subclass,  txt("REF-1"), num(2),    txt("7891234567890"),
                                  num(1.5),  num(2.5),  num(3.25),    num(4.75), expiry};
        return row;
    }

    std::unique_ptr<TForm_importar> lastForm;
};

TEST_F(ImportTest, ProductsFromXlsxWithTypedCellsSerialsAndEmptyCells)
{
    const QString path = file("produtos.xlsx");
    // Three products give the same kinds of data in different forms: a real date, a date as a
    // serial number and none; a cost as a number, as text with a decimal comma and as text with a
    // decimal point.
    qn::test::writeSheet(
        path, 30,
        {product(101, txt("ARROZ 5KG"), date(2026, 1, 15), num(12.34), none(), none(), none()),
         product(250, txt("FEIJÃO"), num(46081), txt("1.234,56"), num(3), txt("AB"), txt("31/12/2026")),
         product(300, txt("MILHO"), none(), txt("1,234.56"), none(), none(), none())});

    EXPECT_EQ(importar(QStringLiteral("PRODUTOS"), path), kSucesso);
    EXPECT_EQ(rowCount("PRODUTOS"), 3);
    EXPECT_EQ(value("SELECT DATAC_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("15/01/2026"));
    // The cell held the serial number 46081. Day 46023 is 1 January 2026, and 58 days later is 28
    // February.
    EXPECT_EQ(value("SELECT DATAC_PROD FROM PRODUTOS WHERE COD_PROD = 250"), QStringLiteral("28/02/2026"));
    // In "1.234,56" the point groups thousands and the comma marks the decimals.
    EXPECT_EQ(value("SELECT CUST_PROD FROM PRODUTOS WHERE COD_PROD = 250"), QStringLiteral("1234,56"));
    // A text written with the point as decimal separator reads the same amount.
    EXPECT_EQ(value("SELECT CUST_PROD FROM PRODUTOS WHERE COD_PROD = 300"), QStringLiteral("1234,56"));
    // Empty class and subclass cells give 0 and "0"; an empty date stores none.
    EXPECT_EQ(value("SELECT CODCLASSE_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("0"));
    // TRIM removes padding, so the comparison is on the code alone.
    EXPECT_EQ(value("SELECT TRIM(CODSUBCLA_PROD) FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("0"));
    EXPECT_EQ(value("SELECT TRIM(CODSUBCLA_PROD) FROM PRODUTOS WHERE COD_PROD = 250"), QStringLiteral("AB"));
    EXPECT_TRUE(isNull("SELECT DATA_VENC_PROD FROM PRODUTOS WHERE COD_PROD = 101"));
    EXPECT_EQ(value("SELECT DATA_VENC_PROD FROM PRODUTOS WHERE COD_PROD = 250"), QStringLiteral("31/12/2026"));
    // No cell of the row holds this "S"; the import sets it itself.
    EXPECT_EQ(value("SELECT USAR_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("S"));
    // The bar code is a text cell, so its 13 digits arrive unchanged instead of passing through a
    // number.
    EXPECT_EQ(value("SELECT CODBARRA_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("7891234567890"));
    // Columns 28 and 29 follow their titles: wholesale cash, then wholesale credit.
    EXPECT_EQ(value("SELECT COMISSAOAT_AV_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("3,25"));
    EXPECT_EQ(value("SELECT COMISSAOAT_AP_PROD FROM PRODUTOS WHERE COD_PROD = 101"), QStringLiteral("4,75"));
    // New products start past the imported codes.
    EXPECT_GE(db::generatorValue(DM->CONEX, QStringLiteral("COD_PRODUTO")), 300);
    // The counter includes the title row: three products and one row of titles make 4.
    EXPECT_EQ(lastForm->LBL_REGISTRO->text(), QStringLiteral("4/4"));
    // The delete and "imported" buttons are offered only now that the import has succeeded.
    EXPECT_FALSE(lastForm->BTN_EXCLUIR->isHidden());
    EXPECT_FALSE(lastForm->BTN_IMPORTADOS->isHidden());
}

TEST_F(ImportTest, CustomersActiveFlagAndFixedObservation)
{
    struct Case {
        const char* cell;
        const char* stored;
    };
    // "1", a capital "S" and an empty cell make the customer active; anything else here does not,
    // the small "s" included, so the comparison is case-sensitive.
    const std::vector<Case> cases{{"1", "S"}, {"S", "S"}, {"", "S"}, {"s", "N"}, {"0", "N"}};
    std::vector<std::vector<QVariant>> rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        // All 34 cells start empty and the index is one less than the column: row[31] is column
        // 32, the active flag.
        std::vector<QVariant> row(34);
        row[0] = num(double(i + 1));
        row[1] = txt("F");
        row[2] = date(2025, 6, 1);
        row[3] = QStringLiteral("CLIENTE %1").arg(i + 1);
        row[18] = num(2500.75);
        row[25] = num(1000);
        // For the empty case the cell is left out, so the import meets a missing value and not an
        // empty text.
        if (*cases[i].cell)
            row[31] = txt(cases[i].cell);
        row[33] = txt("ignorada");
        rows.push_back(row);
    }
    const QString path = file("clientes.xlsx");
    qn::test::writeSheet(path, 34, rows);

    EXPECT_EQ(importar(QStringLiteral("CLIENTES"), path), kSucesso);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(value(QStringLiteral("SELECT ATIVO_CLI FROM CLIENTES WHERE COD_CLI = %1").arg(i + 1)),
                  QString::fromLatin1(cases[i].stored))
            << "ATIVO cell \"" << cases[i].cell << "\"";
    // Column 34 held "ignorada", but the import stores the fixed text "NADA" in its place.
    EXPECT_EQ(value("SELECT OBS_CLI FROM CLIENTES WHERE COD_CLI = 1"), QStringLiteral("NADA"));
    EXPECT_EQ(value("SELECT RENDA_CLI FROM CLIENTES WHERE COD_CLI = 1"), QStringLiteral("2500,75"));
    // The five customers took the codes 1 to 5, so the generator must have reached at least 5 for
    // the next new customer not to collide.
    EXPECT_GE(db::generatorValue(DM->CONEX, QStringLiteral("GEN_CLIENTES_ID")), 5);
}

TEST_F(ImportTest, SuppliersReceivablesAndPayablesFromXls)
{
    // The .xls files are ready-made, and their path is resolved from the executable's folder, so
    // the test does not depend on the directory it is started from.
    EXPECT_EQ(importar(QStringLiteral("FORNECEDORES"),
                       base::fromExecutableFolder(QStringLiteral(QN_TOOLS_FIXTURES "/fornecedores.xls"))),
              kSucesso);
    EXPECT_EQ(rowCount("FORNECEDOR"), 2);
    // The apostrophe and the accents must survive both the old file format and the insert.
    EXPECT_EQ(value("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = 12"), QStringLiteral("FÁBRICA D'ÁVILA"));
    EXPECT_EQ(value("SELECT CEP_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = 12"), QStringLiteral("12345678"));
    EXPECT_EQ(value("SELECT END_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = 12"), QString());

    EXPECT_EQ(importar(QStringLiteral("CONTAS A RECEBER"),
                       base::fromExecutableFolder(QStringLiteral(QN_TOOLS_FIXTURES "/receber.xls"))),
              kSucesso);
    EXPECT_EQ(rowCount("RECEBER"), 2);
    EXPECT_EQ(value("SELECT VENC_REC FROM RECEBER WHERE LANC_REC = 41"), QStringLiteral("01/05/2026"));
    EXPECT_EQ(value("SELECT TOTAL_REC FROM RECEBER WHERE LANC_REC = 41"), QStringLiteral("152,75"));
    EXPECT_TRUE(isNull("SELECT DATAPAG_REC FROM RECEBER WHERE LANC_REC = 40"));

    EXPECT_EQ(importar(QStringLiteral("CONTAS A PAGAR"),
                       base::fromExecutableFolder(QStringLiteral(QN_TOOLS_FIXTURES "/pagar.xls"))),
              kSucesso);
    EXPECT_EQ(value("SELECT DESCR_PAG FROM PAGAR WHERE LANC_PAG = 90"), QStringLiteral("COMPRA DE AÇÚCAR"));
    EXPECT_EQ(value("SELECT VLR_PAG FROM PAGAR WHERE LANC_PAG = 90"), QStringLiteral("980,4"));
    // An amount that reads "0" is a stored zero, not a missing row.
    EXPECT_EQ(value("SELECT DESC_PAG FROM PAGAR WHERE LANC_PAG = 90"), QStringLiteral("0"));
    EXPECT_GE(db::generatorValue(DM->CONEX, QStringLiteral("GEN_PAGAR_ID")), 90);
}

TEST_F(ImportTest, RefusalsBeforeAnythingIsWritten)
{
    // The path starts in the user's home and must name a spreadsheet.
    auto fresh = openFor(QStringLiteral("CONTAS A PAGAR"));
    // The path ends in a slash, so the operator can type a file name straight after it. Left like
    // this it names no spreadsheet, which is the first refusal below.
    EXPECT_EQ(fresh->E_ARQUIVO->text(), QDir::homePath() + QLatin1Char('/'));
    fresh->Button2Click();
    ASSERT_FALSE(responder->fileRequests().empty());
    EXPECT_EQ(responder->fileRequests().back().dir, QDir::homePath());
    EXPECT_EQ(importar(QStringLiteral("CONTAS A PAGAR"), QDir::homePath() + QLatin1Char('/')),
              QStringLiteral("O arquivo informado deverá ser criado no software Microsoft Excel. Verifique se "
                             "você informou um arquivo correto!"));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);

    // A file that is no spreadsheet, and a missing one.
    const QString broken = file("quebrado.xlsx");
    // The file has the right extension and begins with the ZIP signature that a real .xlsx has, so
    // neither is enough to accept it: the content has to be opened.
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("PK\x03\x04 not really a zip");
    // Closed before the import so that its bytes are on disk when the file is read.
    junk.close();
    EXPECT_EQ(importar(QStringLiteral("CONTAS A PAGAR"), broken),
              QStringLiteral("O arquivo não é uma planilha válida ou está danificado (quebrado.xlsx)."));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);
    // The extension in capitals is accepted, as the answer is about a missing file and not about a
    // wrong kind of file.
    EXPECT_EQ(importar(QStringLiteral("CONTAS A PAGAR"), file("nao_existe.XLS")),
              QStringLiteral("Falha, arquivo não encontrado ou não criado pelo Microsoft EXCEL"));

    // A stray value one column to the right.
    const QString wide = file("largo.xlsx");
    // The sheet has 14 titles but only one value below them, so its width is not judged by the
    // filled data cells alone.
    qn::test::writeSheet(wide, 14, {{num(1)}});
    EXPECT_EQ(
        importar(QStringLiteral("CONTAS A PAGAR"), wide),
        QStringLiteral("O Sistema identificou que sua tabela possue 14 Colunas, e o correto é conter 13 colunas"));
    EXPECT_EQ(rowCount("PAGAR"), 0);

    // A table that holds one row is refused before the workbook is opened.
    db::SqlQuery(DM->CONEX, QStringLiteral("INSERT INTO PAGAR (LANC_PAG, DESCR_PAG) VALUES (1, 'ANTIGA')")).execute();
    // The damaged file is used again on purpose: a message about the existing accounts, not about
    // the damage, shows which check comes first.
    EXPECT_EQ(importar(QStringLiteral("CONTAS A PAGAR"), broken),
              QStringLiteral("Existem contas cadastrada na Tabela. Não é permitido a Importação com outras contas "
                             "já cadastrados, terá que excluí-los antes."));
}

TEST_F(ImportTest, AFailureMidwayRollsEveryRowBack)
{
    // Row 3 has letters in the money column 8.
    const QString path = file("produtos_ruins.xlsx");
    // The titles are row 1, so product 2 sits in row 3. Product 1 is valid and comes before it,
    // which leaves something to roll back.
    qn::test::writeSheet(path, 30,
                         {product(1, txt("A"), none(), num(1), none(), none(), none()),
                          product(2, txt("B"), none(), txt("abc"), none(), none(), none()),
                          product(3, txt("C"), none(), num(1), none(), none(), none())});
    const QString text = importar(QStringLiteral("PRODUTOS"), path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Falha da Importação. Favor verificar tipo Dados da COLUNA Nº 8 "
                                               "na tabela em Excel que você está importando.\n\nDetalhe do Erro: ")))
        << text.toStdString();
    EXPECT_EQ(rowCount("PRODUTOS"), 0);
    // After a failed run there is nothing to delete, so the button stays hidden.
    EXPECT_TRUE(lastForm->BTN_EXCLUIR->isHidden());

    // The database refusing a row (a repeated code) names no column.
    const QString twice = file("repetido.xlsx");
    // Every cell here is valid by itself; only the second insert fails, because code 5 is already
    // taken. The fault belongs to the row, so the message has no column number.
    qn::test::writeSheet(twice, 30,
                         {product(5, txt("A"), none(), num(1), none(), none(), none()),
                          product(5, txt("B"), none(), num(1), none(), none(), none())});
    EXPECT_TRUE(importar(QStringLiteral("PRODUTOS"), twice)
                    .startsWith(QStringLiteral("Falha da Importação!.\n\nDetalhe do Erro: ")));
    EXPECT_EQ(rowCount("PRODUTOS"), 0);
}

// Cells the database cannot hold are refused before they reach it, the
// column named and the reason in Portuguese; nothing of the run stays.
TEST_F(ImportTest, CellsTheDatabaseCannotHoldNameTheirColumn)
{
    // The column counts from 1, as in the message. The detail is a fragment to look for, not the
    // whole text.
    struct Case {
        const char* what;
        int column;
        QVariant cell;
        const char* detail;
    };
    // Only the first case spells out the refused characters; the direction mark and the byte order
    // mark are invisible, so their cases check just the start of the sentence. The last two cases
    // overflow a text column with 251 letters and a money column with 1e16.
    const Case cases[] = {
        {"japonês no nome", 2, txt("ARROZ 日本"), "O banco de dados não aceita os caracteres \"日本\"."},
        {"marca da direita para a esquerda", 2, QVariant(QStringLiteral("FEIJÃO") + QChar(0x200F)),
         "O banco de dados não aceita os caracteres"},
        {"BOM na referência", 23, QVariant(QChar(0xFEFF) + QStringLiteral("R1")),
         "O banco de dados não aceita os caracteres"},
        {"nome longo demais", 2, QVariant(QString(251, u'A')), "O texto informado é longo demais"},
        {"custo fora de escala", 8, num(1e16), "não é um valor monetário válido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QVariant> bad = product(2, txt("B"), none(), num(1), none(), none(), none());
        // Replaces one cell of a valid row, so it is the only possible cause; column 23 is index
        // 22.
        bad[size_t(c.column - 1)] = c.cell;
        const QString path = file("celulas.xlsx");
        // A valid row goes first, so that the empty table below proves a rollback and not merely a
        // refused insert.
        qn::test::writeSheet(path, 30, {product(1, txt("A"), none(), num(1), none(), none(), none()), bad});
        const QString text = importar(QStringLiteral("PRODUTOS"), path);
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Falha da Importação. Favor verificar tipo Dados da COLUNA Nº %1 ").arg(c.column)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.detail))) << text.toStdString();
        // The next case depends on this too: a row left behind would bring the refusal of a table
        // that is not empty.
        EXPECT_EQ(rowCount("PRODUTOS"), 0);
    }
}

// The layout is judged from the first rows; a row further down that reaches
// past the last column still stops the import with the same message.
TEST_F(ImportTest, AStrayColumnFarDownStopsTheStreamedImport)
{
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= 150; ++i)
        rows.push_back(product(i, txt("P"), none(), num(1), none(), none(), none()));
    // Only the last of the 150 products gets a 31st cell. With the title row it is row 151 of the
    // sheet, far below the rows that decide the layout.
    rows.back().push_back(txt("sobra"));
    const QString path = file("sobra.xlsx");
    qn::test::writeSheet(path, 30, rows);
    EXPECT_EQ(
        importar(QStringLiteral("PRODUTOS"), path),
        QStringLiteral("O Sistema identificou que sua tabela possue 31 Colunas, e o correto é conter 30 colunas"));
    // The 149 products before the wide row must be gone as well.
    EXPECT_EQ(rowCount("PRODUTOS"), 0);
}

// "Cancelar" while rows go in: the run is rolled back, nothing is written.
TEST_F(ImportTest, ACancelledImportWritesNothing)
{
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back(product(i, txt("P"), none(), num(1), none(), none(), none()));
    const QString path = file("cancelar.xlsx");
    qn::test::writeSheet(path, 30, rows);
    // The window is opened here and not through importar, because the progress bar has to be
    // connected before the import starts.
    auto form = openFor(QStringLiteral("PRODUTOS"));
    form->E_ARQUIVO->setText(path);
    // Also keeps the handler from acting twice: after the first press, later progress changes
    // return at once.
    bool cancelVisible = false;
    // The first progress shown: the operator presses "Cancelar".
    QObject::connect(form->Barra, &QProgressBar::valueChanged, form.get(), [&] {
        // Progress may change before the run has shown its cancel button; such changes are passed
        // over.
        if (form->BTN_CANCELAR->isHidden() || cancelVisible)
            return;
        cancelVisible = true;
        EXPECT_FALSE(form->Button1->isEnabled());
        // The click is handled inside the running Button1Click, since the signal is delivered
        // directly. The import therefore has to notice the request itself between rows.
        form->BTN_CANCELAR->click();
    });
    form->Button1Click();
    EXPECT_TRUE(cancelVisible);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Importação cancelada. Nenhum registro foi gravado."));
    EXPECT_EQ(rowCount("PRODUTOS"), 0);
    // Cancelling puts the window back as it was: import possible, no cancel button, and no delete
    // button, as nothing was imported.
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->BTN_CANCELAR->isHidden());
    EXPECT_TRUE(form->BTN_EXCLUIR->isHidden());
}

TEST_F(ImportTest, CtrlF5ThenDeleteEmptiesTheChosenTable)
{
    db::SqlQuery(DM->CONEX, QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (1, 'X')")).execute();
    auto form = openFor(QStringLiteral("FORNECEDORES"));
    EXPECT_TRUE(form->BTN_EXCLUIR->isHidden());
    // The delete button is hidden in a new window even when the table has rows; Ctrl+F5 brings it
    // up without an import.
    QTest::keyClick(form.get(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(form->BTN_EXCLUIR->isHidden());

    // Deleting asks first. No leaves the row in place, and the same button can be used again for
    // the Yes below.
    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(rowCount("FORNECEDOR"), 1);
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(rowCount("FORNECEDOR"), 0);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Todos os Dados foram excluídos com sucesso!"));
}

} // namespace
