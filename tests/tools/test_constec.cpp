// "Consultas Técnicas": what a typed statement may do, a saved query printed
// with twelve columns and its totals, and the window's guards.

#include "support/window/window_fixture.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/test_responder.h"
#include "shell/company_data.h"
#include "shell/print_door.h"
#include "tools/constec_query.h"
#include "tools/unt_constec.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the query window on a database with three known banks. Tests either call executarConsulta
// directly or press the window's buttons, and then read the tables back with value() and
// rowCount(). Many expected counts and totals below rest on these three rows.
class ConstecTest : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Both %1 marks take the same number, which gives the rows 1 "BANCO 1", 2 "BANCO 2" and 3
        // "BANCO 3".
        for (int i = 1; i <= 3; ++i)
            db::SqlQuery(DM->CONEX,
                         QStringLiteral("INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (%1, 'BANCO %1')").arg(i))
                .execute();
    }
    void TearDown() override
    {
        // The hook is shared and may hold a lambda that refers to locals of the finished test, so
        // it must be gone before another test can print.
        shell::printDialog() = nullptr;
        WindowTest::TearDown();
    }
    // Starts a new query with the given title and statement, and leaves its row in edit, not yet
    // saved. The title is queued first because the button asks for it during the click. The
    // statement goes into both the editor and the SQL field of the row, so that the two agree
    // whichever one is read.
    std::unique_ptr<TForm_constec> criar(const QString& titulo, const QString& sql)
    {
        auto form = openWindow<TForm_constec>();
        responder->inputs({titulo});
        form->BTN_CRIARClick();
        form->M_SQL->setPlainText(sql);
        form->CDS_CONSGRAV->fieldByName(QStringLiteral("SQL"))->setAsString(sql);
        return form;
    }
    QString value(const QString& sql)
    {
        db::SqlQuery q(DM->CONEX, sql);
        q.open();
        // The marker keeps a missing row apart from a row with an empty value.
        return q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
    }
};

TEST_F(ConstecTest, OnlySelectRunsUntilUnlockedAndOtherKindsNever)
{
    auto form = openWindow<TForm_constec>();
    db::ClientDataSet rows;
    // The flag tells whether the statement is expected to run, which executarConsulta reports by
    // an empty refusal.
    struct Case {
        const char* sql;
        bool runs;
    };
    // A selectable procedure that moves a generator, and a view over it.
    db::SqlQuery(DM->CONEX,
                 QStringLiteral("CREATE PROCEDURE SP_AVANCA RETURNS (N BIGINT) AS BEGIN "
                                "N = GEN_ID(GEN_PAGAR_ID, 1); SUSPEND; END"))
        .execute();
    db::SqlQuery(DM->CONEX, QStringLiteral("CREATE VIEW V_AVANCA (N) AS SELECT N FROM SP_AVANCA")).execute();
    // A step of zero returns the current value without moving the generator, so the test can read
    // it before and after. For the same reason this form is on the list of allowed statements.
    const QString generator = QStringLiteral("SELECT GEN_ID(GEN_PAGAR_ID, 0) FROM RDB$DATABASE");
    const QString before = value(generator);
    // Locked: only selects, and none that moves a generator.
    for (const Case& c :
         {Case{"SELECT NOME_BANCO FROM BANCOS", true}, Case{"SELECT GEN_ID(GEN_PAGAR_ID, 0) FROM RDB$DATABASE", true},
          Case{"SELECT 'GEN_ID(GEN_PAGAR_ID, 5)' FROM RDB$DATABASE -- NEXT VALUE FOR", true},
          Case{"UPDATE BANCOS SET NOME_BANCO = 'X'", false}, Case{"DELETE FROM BANCOS", false},
          Case{"CREATE TABLE INTRUSA (A INTEGER)", false},
          Case{"EXECUTE BLOCK AS BEGIN DELETE FROM BANCOS; END", false},
          Case{"SET GENERATOR GEN_BANCOS_ID TO 1000", false},
          Case{"SELECT GEN_ID(GEN_PAGAR_ID, 1000000) FROM RDB$DATABASE", false},
          Case{"select gen_id(gen_pagar_id, -5) from rdb$database", false},
          Case{"SELECT NEXT VALUE FOR GEN_PAGAR_ID FROM RDB$DATABASE", false}, Case{"SELECT * FROM sp_avanca", false},
          Case{"SELECT N FROM \"V_AVANCA\"", false},
          Case{"MERGE INTO BANCOS B USING RDB$DATABASE ON B.AUTCOD_BANCO = 1 "
               "WHEN MATCHED THEN UPDATE SET NOME_BANCO = 'M'",
               false},
          Case{"UPDATE OR INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (9, 'U') "
               "MATCHING (AUTCOD_BANCO)",
               false}}) {
        // The third argument is the unlock flag, false here. The list mixes statements that must
        // be told apart by more than their words: a generator call inside a string literal or
        // behind a comment mark is harmless, while a plain select from SP_AVANCA or V_AVANCA moves
        // the generator without naming it.
        const tools::ConsultaResult result =
            tools::executarConsulta(DM->CONEX, QString::fromLatin1(c.sql), false, rows);
        EXPECT_EQ(result.refusal.isEmpty(), c.runs) << c.sql;
    }
    // A refusal must also mean that the statement was not run. The generator, the number of rows
    // and the name of the first bank together would show any that slipped through.
    EXPECT_EQ(value(generator), before);
    EXPECT_EQ(rowCount("BANCOS"), 3);
    EXPECT_EQ(value("SELECT NOME_BANCO FROM BANCOS WHERE AUTCOD_BANCO = 1"), QStringLiteral("BANCO 1"));

    // Unlocked, MERGE and UPDATE OR INSERT are the writes they are.
    for (const char* sql : {"MERGE INTO BANCOS B USING RDB$DATABASE ON B.AUTCOD_BANCO = 1 "
                            "WHEN MATCHED THEN UPDATE SET NOME_BANCO = 'M'",
                            "UPDATE OR INSERT INTO BANCOS (AUTCOD_BANCO, NOME_BANCO) VALUES (9, 'U') "
                            "MATCHING (AUTCOD_BANCO)"})
        EXPECT_TRUE(tools::executarConsulta(DM->CONEX, QString::fromLatin1(sql), true, rows).refusal.isEmpty()) << sql;
    EXPECT_EQ(value("SELECT NOME_BANCO FROM BANCOS WHERE AUTCOD_BANCO = 1"), QStringLiteral("M"));
    // MERGE renamed bank 1, and UPDATE OR INSERT found no bank 9 and added it, so three rows
    // became four.
    EXPECT_EQ(rowCount("BANCOS"), 4);
    // Puts the three starting rows back, because the checks through the window below count them
    // again.
    db::SqlQuery(DM->CONEX, QStringLiteral("UPDATE BANCOS SET NOME_BANCO = 'BANCO 1' WHERE AUTCOD_BANCO = 1"))
        .execute();
    db::SqlQuery(DM->CONEX, QStringLiteral("DELETE FROM BANCOS WHERE AUTCOD_BANCO = 9")).execute();
    EXPECT_EQ(rowCount("BANCOS"), 3);
    EXPECT_EQ(value("SELECT NOME_BANCO FROM BANCOS WHERE AUTCOD_BANCO = 1"), QStringLiteral("BANCO 1"));

    // Unlocked through the window's Ctrl+Space: writes run, DDL and blocks still do not.
    QTest::keyClick(form->M_SQL, Qt::Key_Space, Qt::ControlModifier);
    // The key press reaches the editor but unlocks the whole window, which keeps that state in
    // Tag.
    EXPECT_EQ(form->Tag, 1);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Liberação de Executação para comandos SQL tipo: SELECT, INSERT, DELETE E UPDATE"));
    // The title for the new query is queued before the click that asks for it.
    responder->inputs({QStringLiteral("LIMPA")});
    form->BTN_CRIARClick();
    form->M_SQL->setPlainText(QStringLiteral("UPDATE BANCOS SET NOME_BANCO = 'NOVO' WHERE AUTCOD_BANCO = 2"));
    form->BTN_GERARClick();
    EXPECT_EQ(value("SELECT NOME_BANCO FROM BANCOS WHERE AUTCOD_BANCO = 2"), QStringLiteral("NOVO"));
    form->M_SQL->setPlainText(QStringLiteral("DROP TABLE BANCOS"));
    form->BTN_GERARClick();
    // Counting the rows also proves that the table is still there, since the count would fail on a
    // dropped one.
    EXPECT_EQ(rowCount("BANCOS"), 3);
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("não é permitido")));
    form->BTN_CRIARClick(); // Cancelar
}

TEST_F(ConstecTest, ASelectReadsButNeverWrites)
{
    // A selectable procedure cannot sneak a write through a select.
    db::SqlQuery(DM->CONEX,
                 QStringLiteral("CREATE PROCEDURE SP_ESCREVE RETURNS (N INTEGER) AS BEGIN "
                                "DELETE FROM BANCOS; N = 1; SUSPEND; END"))
        .execute();
    db::ClientDataSet rows;
    // The unlock flag is true here, so the lock is not what stops the write. The statement counts
    // as a select, and the write inside the procedure ends in an exception instead of a refusal
    // text.
    EXPECT_ANY_THROW(tools::executarConsulta(DM->CONEX, QStringLiteral("SELECT N FROM SP_ESCREVE"), true, rows));
    // The DELETE stood before SUSPEND, so it was reached first; three rows show that none of its
    // work remained.
    EXPECT_EQ(rowCount("BANCOS"), 3);
}

TEST_F(ConstecTest, SavedQueryWithTwelveColumnsAndTotalsIsPrinted)
{
    // The company name is shared data that the report prints in its heading, where it is looked
    // for below.
    shell::company().nome_fant_emp = QStringLiteral("LOJA DO TESTE");
    // The twelve columns match the twelve report fields. C3 gives 2, 4 and 6, and C12 gives 1.50,
    // 3.00 and 4.50; the other columns fill the layout.
    const QString sql = QStringLiteral(
        "SELECT AUTCOD_BANCO AS C1, NOME_BANCO AS C2, AUTCOD_BANCO * 2 AS C3, AUTCOD_BANCO * 3 AS C4, 'E' AS C5, 'F' "
        "AS C6, "
        "'G' AS C7, 'H' AS C8, 'I' AS C9, 'J' AS C10, 'K' AS C11, CAST(AUTCOD_BANCO * 1.5 AS NUMERIC(9,2)) AS C12 "
        "FROM BANCOS ORDER BY AUTCOD_BANCO");
    auto form = criar(QStringLiteral("BANCOS EM DOZE"), sql);
    form->BTN_GERARClick();
    // The number of rows is shown with at least two digits.
    EXPECT_EQ(form->LBL_TOTALREG->text(), QStringLiteral("03"));
    // The combo boxes offer the columns of the result, so they can be set only after the query has
    // run.
    form->CMB_TOTAL[0]->setCurrentIndex(form->CMB_TOTAL[0]->findText(QStringLiteral("C3")));
    form->CMB_TOTAL[1]->setCurrentIndex(form->CMB_TOTAL[1]->findText(QStringLiteral("C12")));
    // The sum of C3 is 2 + 4 + 6 = 12, and that of C12 is 1.5 + 3 + 4.5 = 9. A slot with no column
    // chosen shows zero.
    EXPECT_EQ(form->LBL_TOTAL[0]->text(), QStringLiteral("12,00"));
    EXPECT_EQ(form->LBL_TOTAL[1]->text(), QStringLiteral("9,00"));
    EXPECT_EQ(form->LBL_TOTAL[2]->text(), QStringLiteral("0,00"));

    form->BTN_RELATORIOClick();
    ASSERT_TRUE(form->Panel_relatorio->isVisible());
    db::ClientDataSet& row = *form->CDS_CONSGRAV;
    // The test has set no layout yet, so these values are the ones the panel fills in when it
    // opens for a new query.
    EXPECT_EQ(row.fieldByName(QStringLiteral("POS_CAMPO_REL10"))->asInteger(), 540);
    EXPECT_EQ(row.fieldByName(QStringLiteral("TAM_CAMPO_REL12"))->asInteger(), 40);
    row.fieldByName(QStringLiteral("TITULO_GERAL_REL"))->setAsString(QStringLiteral("BANCOS E DOBROS"));
    // The report fields are numbered from 1. Every column gets its own title, T1 to T12, so each
    // can be found on the page.
    for (int i = 1; i <= 12; ++i) {
        row.fieldByName(QStringLiteral("CAMPO_REL%1").arg(i))->setAsString(QStringLiteral("C%1").arg(i));
        row.fieldByName(QStringLiteral("TIT_CAMPO_REL%1").arg(i))->setAsString(QStringLiteral("T%1").arg(i));
    }
    row.fieldByName(QStringLiteral("ALINHA_CAMPO_REL12"))->setAsString(QStringLiteral("D"));
    row.fieldByName(QStringLiteral("TIT_TOTAL1"))->setAsString(QStringLiteral("SOMA DOS DOBROS"));
    // This button only closes the panel and keeps the layout in the row; the row reaches the table
    // with BTN_SALVAR.
    form->BTN_SALVAR_RELClick();
    EXPECT_FALSE(form->Panel_relatorio->isVisible());
    form->BTN_SALVARClick();
    EXPECT_EQ(rowCount("CONSTEC"), 1);
    // The columns chosen for the totals are saved with the query, which the reopened window relies
    // on below.
    EXPECT_EQ(value("SELECT CAMPOTOTAL1 FROM CONSTEC"), QStringLiteral("C3"));
    EXPECT_EQ(value("SELECT CAMPO_REL12 FROM CONSTEC"), QStringLiteral("C12"));

    std::unique_ptr<report::Report> printed;
    QString subtitle;
    // Stands in for the print dialog and takes over the report, so it can be examined after the
    // click has returned. Both variables are captured by reference and have to outlive that click.
    shell::printDialog() = [&](std::unique_ptr<report::Report> r, const QString& s) {
        printed = std::move(r);
        subtitle = s;
    };
    form->BTN_IMPRMIRClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(subtitle, QStringLiteral("Relatório Personalizado de Consulta"));
    const auto pages = printed->prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    // Pages are numbered from 1.
    const QStringList texts = pages->page(1).texts();
    // One text from each part of the page: heading, title, first and last column title, cells and
    // totals. The cell "4,5" is 3 * 1.5 without its trailing zero, while the totals keep two
    // decimals.
    for (const char* expected :
         {"LOJA DO TESTE", "BANCOS E DOBROS", "T1", "T12", "BANCO 3", "K", "4,5", "SOMA DOS DOBROS", "12,00", "9,00"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                   << texts.join(QLatin1Char('|')).toStdString();

    // Reopened, the saved query brings back its totals after it runs.
    form.reset();
    // A new window has to load the query from the table, so nothing can remain from the first one.
    auto again = openWindow<TForm_constec>();
    ASSERT_EQ(again->CMB_CONSULTAGRAVADA->count(), 1);
    again->CMB_CONSULTAGRAVADA->setCurrentIndex(0);
    again->CMB_CONSULTAGRAVADASelect();
    again->BTN_GERARClick();
    // The saved choice can be applied only when the result has its columns, hence the run before
    // this check.
    EXPECT_EQ(again->CMB_TOTAL[0]->currentText(), QStringLiteral("C3"));
    EXPECT_EQ(again->LBL_TOTAL[0]->text(), QStringLiteral("12,00"));
}

TEST_F(ConstecTest, FieldDoubleClicksBuildTheStatement)
{
    // An entry of the field list holds the name, some spaces and the kind. Only the name goes into
    // the statement, and an empty statement gets its SELECT first.
    EXPECT_EQ(tools::adicionarCampo(QString(), QStringLiteral("NOME   String")), QStringLiteral("SELECT NOME "));
    // A field after another one is set off with a comma; after "where" in the next case it is
    // added without one, whatever the case of the keyword.
    EXPECT_EQ(tools::adicionarCampo(QStringLiteral("SELECT NOME "), QStringLiteral("CODIGO  Inteiro")),
              QStringLiteral("SELECT NOME ,CODIGO "));
    EXPECT_EQ(tools::adicionarCampo(QStringLiteral("select a from t where "), QStringLiteral("B  Inteiro")),
              QStringLiteral("select a from t where B "));

    // A saved query the operator has not chosen is not the one a field goes into.
    db::SqlQuery(DM->CONEX,
                 QStringLiteral("INSERT INTO CONSTEC (AUTCOD_CT, TITULO_SQL, SQL) "
                                "VALUES (7, 'GUARDADA', 'SELECT NOME_BANCO FROM BANCOS')"))
        .execute();
    auto form = openWindow<TForm_constec>();
    form->CMB_TABELA->setCurrentIndex(form->CMB_TABELA->findText(QStringLiteral("BANCOS")));
    form->CMB_TABELASelect();
    // item(0) is null on an empty list, so the test stops here before it is used.
    ASSERT_GT(form->ListBox1->count(), 0);
    EXPECT_TRUE(form->ListBox1->item(0)->text().startsWith(QStringLiteral("AUTCOD_BANCO ")));
    EXPECT_TRUE(form->ListBox1->item(0)->text().endsWith(QStringLiteral("Inteiro")));
    form->ListBox1->setCurrentRow(0);
    form->ListBox1DblClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Você tem que clicar em CRIAR CONSULTA antes ou selecionar alguma já criada!"));
    // The dataset already stands on the saved row although the combo box shows no choice. The
    // double click must therefore neither put that row into edit nor change its statement.
    EXPECT_EQ(form->CDS_CONSGRAV->state(), db::DataSetState::Browse);
    EXPECT_EQ(form->CDS_CONSGRAV->fieldByName(QStringLiteral("SQL"))->asString(),
              QStringLiteral("SELECT NOME_BANCO FROM BANCOS"));

    // The entry is found by the key of the saved query, not by its position or title.
    form->CMB_CONSULTAGRAVADA->setCurrentIndex(form->CMB_CONSULTAGRAVADA->findData(7));
    form->CMB_CONSULTAGRAVADASelect();
    form->ListBox1DblClick();
    EXPECT_EQ(form->CDS_CONSGRAV->fieldByName(QStringLiteral("SQL"))->asString(),
              QStringLiteral("SELECT NOME_BANCO FROM BANCOS,AUTCOD_BANCO "));
    form->BTN_CRIARClick(); // Cancelar

    responder->inputs({QStringLiteral("NOVA")});
    form->BTN_CRIARClick();
    // The same button starts a query and gives it up, and its caption tells which of the two the
    // next click does.
    EXPECT_EQ(form->BTN_CRIAR->text(), QStringLiteral("Cancelar"));
    form->ListBox1DblClick();
    EXPECT_EQ(form->CDS_CONSGRAV->fieldByName(QStringLiteral("SQL"))->asString(),
              QStringLiteral("SELECT AUTCOD_BANCO "));

    // Closing while the row is being typed is refused.
    form->close();
    // A closed window is only hidden, since the test owns it. That is why it can still be asked
    // whether it is visible.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Há dados da geração da consulta que não foram gravados.")));
    // Giving up the new query takes the row out of edit, and after that the window may close.
    form->BTN_CRIARClick();
    EXPECT_EQ(form->BTN_CRIAR->text(), QStringLiteral("Criar Consulta"));
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ConstecTest, ExcluirDeletesOnlyTheQueryChosen)
{
    for (const char* sql :
         {"INSERT INTO CONSTEC (AUTCOD_CT, TITULO_SQL, SQL) VALUES (7, 'SETE', 'SELECT 7 FROM RDB$DATABASE')",
          "INSERT INTO CONSTEC (AUTCOD_CT, TITULO_SQL, SQL) VALUES (8, 'OITO', 'SELECT 8 FROM RDB$DATABASE')"})
        db::SqlQuery(DM->CONEX, QString::fromLatin1(sql)).execute();
    auto form = openWindow<TForm_constec>();
    // Query 7 is the one chosen; query 8 is there to show whether a later press deletes a row that
    // merely happens to be current.
    form->CMB_CONSULTAGRAVADA->setCurrentIndex(form->CMB_CONSULTAGRAVADA->findData(7));
    form->CMB_CONSULTAGRAVADASelect();
    // The answers are queued ahead, so the deletion is not held up by a confirmation.
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    form->BTN_EXCLUIR->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM CONSTEC WHERE AUTCOD_CT = 7"), QStringLiteral("0"));
    // The list now shows none chosen: a second press deletes nothing.
    form->BTN_EXCLUIR->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM CONSTEC WHERE AUTCOD_CT = 8"), QStringLiteral("1"));

    // Nor does one after a new query is given up.
    responder->inputs({QStringLiteral("NOVA")});
    // Starting and giving up a query moves the dataset, which must not leave a saved row behind as
    // the chosen one.
    form->BTN_CRIARClick();
    form->BTN_CRIARClick(); // Cancelar
    // A Yes is waiting, so row 8 survives because no query is chosen and not because a question
    // was declined.
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIR->click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM CONSTEC WHERE AUTCOD_CT = 8"), QStringLiteral("1"));
}

TEST_F(ConstecTest, ReportPanelNeedsRowsAndKeepsASavedLayout)
{
    // The banks have the keys 1 to 3, so this query is valid but returns no rows.
    auto form = criar(QStringLiteral("VAZIA"), QStringLiteral("SELECT * FROM BANCOS WHERE AUTCOD_BANCO < 0"));
    form->BTN_RELATORIOClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não existe Consultas geradas!"));
    // Now a result exists but is empty, which brings a different message from the one for no
    // result at all.
    form->BTN_GERARClick();
    form->BTN_RELATORIOClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não será possível montar um Relatório sem ter consulta gerada"));
    EXPECT_FALSE(form->Panel_relatorio->isVisible());

    db::ClientDataSet& row = *form->CDS_CONSGRAV;
    // The row and the editor are changed together, as criar() does, so that the run uses the new
    // statement.
    row.fieldByName(QStringLiteral("SQL"))->setAsString(QStringLiteral("SELECT * FROM BANCOS"));
    form->M_SQL->setPlainText(QStringLiteral("SELECT * FROM BANCOS"));
    // A title and one position are enough to count as a layout of the operator's own.
    row.fieldByName(QStringLiteral("TITULO_GERAL_REL"))->setAsString(QStringLiteral("JA TEM"));
    row.fieldByName(QStringLiteral("POS_CAMPO_REL1"))->setAsInteger(100);
    form->BTN_GERARClick();
    form->BTN_RELATORIOClick();
    EXPECT_TRUE(form->Panel_relatorio->isVisible());
    // The position stays at 100 and the empty field stays empty: the values filled in for a new
    // query must not be mixed into an existing layout.
    EXPECT_EQ(row.fieldByName(QStringLiteral("POS_CAMPO_REL1"))->asInteger(), 100);
    EXPECT_TRUE(row.fieldByName(QStringLiteral("TAM_CAMPO_REL1"))->asString().isEmpty());
    // Gives up the unsaved row before the window goes.
    form->BTN_CRIARClick();
}

} // namespace

// Needs neither a window nor a database, because obterTipo only maps a field type to the name
// shown in the field list.
TEST(ConstecFieldKinds, NamesOfTheDataKinds)
{
    struct Case {
        db::FieldType type;
        const char* name;
    };
    // BigInt has no name of its own and shows up as "Desconhecido", so that text is expected here
    // and does not mean that the lookup failed.
    const Case cases[] = {{db::FieldType::VarChar, "String"},  {db::FieldType::SmallInt, "Smallint"},
                          {db::FieldType::Integer, "Inteiro"}, {db::FieldType::Double, "Float"},
                          {db::FieldType::Date, "Date"},       {db::FieldType::Timestamp, "DateTime"},
                          {db::FieldType::Blob, "Blob"},       {db::FieldType::TextBlob, "Memo"},
                          {db::FieldType::Numeric, "Numeric"}, {db::FieldType::BigInt, "Desconhecido"}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::obterTipo(c.type), QString::fromLatin1(c.name)) << c.name;
}
