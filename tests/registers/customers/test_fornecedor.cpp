// Suppliers with their representatives, the technicians, and the copy of a
// supplier into the fiscal database.

#include "customer_fixture.h"

#include "data/config_keys.h"
#include "data/database_creation.h"
#include "platform/db/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/sql_query.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "registers/customers/fornecedor_fiscal.h"
#include "registers/customers/panel_executor.h"
#include "registers/customers/unt_fornecedor.h"
#include "shell/system_settings.h"
#include "support/test_database.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Works like the customer tests, on the supplier data set: the form and field() share its current
// record. No operator is set up here, so a test that depends on the level or the log does it
// itself.
class FornecedorTest : public qn::test::CustomerTest {
protected:
    // The data set is read again before the window is made, so the window starts on the rows the
    // test has inserted.
    std::unique_ptr<TForm_fornecedor> open()
    {
        dm->CDS_FORNE->close();
        dm->CDS_FORNE->open();
        return openWindow<TForm_fornecedor>();
    }
    db::Field& field(const char* name) { return *dm->CDS_FORNE->fieldByName(QString::fromLatin1(name)); }
};

// First a save without a type, which must be refused and write nothing, then the same record
// completed. The three representatives are columns of the one supplier row.
TEST_F(FornecedorTest, SavesWithThreeRepresentativesAndShowsTheNewCode)
{
    auto form = open();
    form->BTN_NOVOClick();
    field("NOME_FOR").setAsString(QStringLiteral("DISTRIBUIDORA NORTE"));
    form->BTN_SALVARClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe o TIPO"));
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    EXPECT_EQ(rowCount("FORNECEDOR"), 0);
    field("TIPO_FOR").setAsString(QStringLiteral("FORNECEDOR/DISTRIBUIDOR"));
    // The first representative's column has no number in its name, so the names are listed instead
    // of being built from the counter.
    const char* names[] = {"REPRES_FOR", "REPRES2_FOR", "REPRES3_FOR"};
    for (int i = 0; i < 3; ++i)
        field(names[i]).setAsString(QStringLiteral("REP %1").arg(i + 1));
    field("E_MAIL_REPR3_FOR").setAsString(QStringLiteral("rep3@norte.com.br"));
    form->BTN_SALVARClick();
    EXPECT_FALSE(field("AUTCOD_FOR").isNull());
    // The code in the data set must be the one in the table, so the window shows it without being
    // read again.
    EXPECT_EQ(field("AUTCOD_FOR").asString(), scalar(QStringLiteral("SELECT AUTCOD_FOR FROM FORNECEDOR")).toString());
    // In SQL, joining with a null gives null, so this one comparison fails if either the name or
    // the e-mail was not stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPRES3_FOR || E_MAIL_REPR3_FOR FROM FORNECEDOR")).toString(),
              QStringLiteral("REP 3rep3@norte.com.br"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPRES2_FOR FROM FORNECEDOR")).toString(), QStringLiteral("REP 2"));
}

// No must leave the row alone and Yes must remove it. The log entry is checked last and has to
// carry the code and name of the deleted supplier.
TEST_F(FornecedorTest, DeleteAsksAndLogsAfterwards)
{
    const int admin = addOperator(QStringLiteral("ADMIN"), QStringLiteral("adm"), 1);
    setActivityLog(true);
    workAs(admin, QStringLiteral("ADMIN"), 1);
    insertRow("FORNECEDOR",
              {{"AUTCOD_FOR", 4}, {"NOME_FOR", QStringLiteral("SUL")}, {"TIPO_FOR", QStringLiteral("FABRICANTE")}});
    auto form = open();
    responder->answers({ui::Answer::No});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));
    EXPECT_EQ(rowCount("FORNECEDOR"), 1);
    responder->answers({ui::Answer::Yes});
    form->BTN_EXCLUIRClick();
    EXPECT_EQ(rowCount("FORNECEDOR"), 0);
    EXPECT_TRUE(activityLog(admin).contains(QStringLiteral("EFETUARAM A EXCLUSÃO DO FORNECEDOR: 4  SUL")));
}

// Uses real key and mouse events instead of calling the handler, because the place of the focus
// afterwards is what is tested.
TEST_F(FornecedorTest, NovoPutsTheFocusOnTheRecordsFirstField)
{
    auto form = open();
    form->activateWindow();
    // Qt reports a focus widget only for an active window, so the test waits for that and stops if
    // it never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F4);
    ASSERT_FALSE(form->BTN_NOVO->isEnabled());
    // The keys go to whichever widget has the focus, not to a named one. SUL can reach NOME_FOR
    // only if F4 moved the focus to the right field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SUL"));
    EXPECT_EQ(dm->CDS_FORNE->fieldByName(QStringLiteral("NOME_FOR"))->asString(), QStringLiteral("SUL"))
        << "typing is not lost";
    // And by the mouse.
    form->BTN_CANCELARClick();
    // A click can put the focus on the button itself, so the handler has to move it on to the
    // name.
    QTest::mouseClick(form->BTN_NOVO, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form->DB_NOME);
}

// Three rules of the supplier window: which cities are offered, which documents pass, and how a
// bad e-mail of a representative is told.
TEST_F(FornecedorTest, DocumentEmailAndCityRules)
{
    insertRow("CIDADES",
              {{"AUTCOD", 1},
               {"CIDADE", QStringLiteral("CAMPINAS")},
               {"UF", QStringLiteral("SP")},
               {"USO", QStringLiteral("CLIENTES")}});
    insertRow("CIDADES",
              {{"AUTCOD", 2},
               {"CIDADE", QStringLiteral("RECIFE")},
               {"UF", QStringLiteral("PE")},
               {"USO", QStringLiteral("FORNECEDORES")}});
    // USO can name both registers in one text, so it has to be searched for FORNECEDORES;
    // comparing it for equality would lose NATAL.
    insertRow("CIDADES",
              {{"AUTCOD", 3},
               {"CIDADE", QStringLiteral("NATAL")},
               {"UF", QStringLiteral("RN")},
               {"USO", QStringLiteral("CLIENTES/FORNECEDORES")}});
    auto form = open();
    form->carregarCidades();
    QStringList cities;
    for (int i = 0; i < form->DB_CIDADE->count(); ++i)
        cities << form->DB_CIDADE->itemText(i);
    // Sorted so that the comparison does not depend on the order in which the list was filled.
    cities.sort();
    EXPECT_EQ(cities, (QStringList{QStringLiteral("NATAL-RN"), QStringLiteral("RECIFE-PE")}));

    struct Case {
        const char* typed;
        const char* message;
    };
    // A CPF of 11 digits passes in this field too. The punctuated number has the right digits but
    // is refused, since the check takes the text as typed.
    const Case cases[] = {{"52998224725", ""},
                          {"112223330001", "CNPJ inválido"},
                          {"11.222.333/0001-81", "CNPJ inválido"},
                          {"11222333000181", ""}};
    form->BTN_NOVOClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        responder->clearMessages();
        form->DB_CNPJEnter();
        form->DB_CNPJ->setText(QString::fromLatin1(c.typed));
        form->DB_CNPJExit();
        // No message is turned into an empty text, so one comparison covers both the accepted and
        // the refused numbers.
        EXPECT_EQ(responder->messages().empty() ? QString() : responder->lastMessage().text,
                  QString::fromUtf8(c.message));
    }
    // Representative 1's e-mail takes the focus back only while editing.
    form->repres[0].email->setText(QStringLiteral("semarroba"));
    // The index counts from 0, so this is representative 1.
    form->RepresEmailExit(0);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Esse e-mail está inválido!"));
    form->BTN_CANCELARClick();
}

// The technicians use a panel of the supplier window with its own data set and buttons. After a
// good save, a second one is made to fail by removing the row underneath it.
TEST_F(FornecedorTest, TechniciansSaveAndAFailedSaveStaysEditable)
{
    auto form = openWindow<TForm_fornecedor>();
    form->mostrarTecnicos();
    TPanel_executor& panel = *form->Panel_executor;
    EXPECT_EQ(form->caption(), QStringLiteral("QUIRANOVA - CADASTRO DE TÉCNICOS EXECUTORES DE SERVIÇOS"));
    panel.BTN_NOVO_TECClick();
    db::ClientDataSet& exec = *panel.CDS_EXEC;
    EXPECT_EQ(exec.fieldByName(QStringLiteral("DT_NASC_TEC"))->value().toDate(), QDate::currentDate());
    exec.fieldByName(QStringLiteral("NOME_TEC"))->setAsString(QStringLiteral("JOAO"));
    exec.fieldByName(QStringLiteral("COMISSAO_TEC"))->setAsFloat(5.5);
    // The handler returns whether the save worked, so both the result and the message are checked.
    EXPECT_TRUE(panel.BTN_SALVAR_TECClick());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados gravados com sucesso!"));
    EXPECT_EQ(rowCount("TECNICOS"), 1);

    // Another terminal removes the row under the panel: the save fails.
    exec.edit();
    exec.fieldByName(QStringLiteral("NOME_TEC"))->setAsString(QStringLiteral("JOAO DA SILVA"));
    // Deletes through a separate statement while the panel's record is in edit state. The data set
    // knows nothing of it, and its update finds no row to change.
    db::SqlQuery(dm->CONEX, QStringLiteral("DELETE FROM TECNICOS")).execute();
    EXPECT_FALSE(panel.BTN_SALVAR_TECClick());
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Falha ao gravar!"));
    // Both buttons stay enabled after the failure, so the user can try again or give up.
    EXPECT_TRUE(panel.BTN_SALVAR_TEC->isEnabled());
    EXPECT_TRUE(panel.BTN_CANCELAR_TEC->isEnabled());
    panel.BTN_CANCELAR_TECClick();
    EXPECT_TRUE(panel.BTN_NOVO_TEC->isEnabled());
    // Cancelling drops the edit in the panel but does not bring back the row deleted elsewhere.
    EXPECT_EQ(rowCount("TECNICOS"), 0);
}

// Adds a second database beside the test's own. The supplier is in the main one with code 7, and
// the copy is read back from the other through CONEX_TF.
class FiscalCopyTest : public FornecedorTest {
protected:
    void SetUp() override
    {
        FornecedorTest::SetUp();
        fiscalPath = programFile(QStringLiteral("fiscal.fdb"));
        data::createFiscalDatabase(fiscalPath);
        // The form is never given the path; the copy has to find it in this setting, so it is
        // stored before a test starts.
        shell::SystemSettings::write(data::cfg::CAMINHOF_BD_MAQ, fiscalPath);
        // Carries a second representative only to show that this column is not copied.
        insertRow("FORNECEDOR",
                  {{"AUTCOD_FOR", 7},
                   {"NOME_FOR", QStringLiteral("NORTE")},
                   {"TIPO_FOR", QStringLiteral("FABRICANTE")},
                   {"REPRES2_FOR", QStringLiteral("NAO VAI")}});
    }
    // The fiscal connection is closed before the base takes the test down, since its file was made
    // for this test alone.
    void TearDown() override
    {
        dm->CONEX_TF.close();
        FornecedorTest::TearDown();
    }
    // Gives an empty QVariant both for no row and for a null column, testing for the end first so
    // that no field is read without a row. Other values come back as text, which toInt() converts.
    // It does not open the connection itself.
    QVariant fiscalScalar(const QString& sql)
    {
        db::SqlQuery query(dm->CONEX_TF, sql);
        query.open();
        return query.eof() || query.field(0).isNull() ? QVariant() : QVariant(query.field(0).asString());
    }
    QString fiscalPath;
};

// Three copies of the same supplier. The first finds code 7 free and keeps it; the second and
// third find it taken and ask once more.
TEST_F(FiscalCopyTest, AFreeCodeIsKeptATakenOneGetsTheNextFree)
{
    auto form = open();
    responder->answers({ui::Answer::Yes});
    form->LBL_CODIGODblClick();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Fornecedor Duplicado no Banco de dados Fiscal com SUCESSO!"));
    EXPECT_EQ(fiscalScalar(QStringLiteral("SELECT NOME_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = 7")).toString(),
              QStringLiteral("NORTE"));
    // The line above has proved that the row exists, so an empty result here means that the column
    // is null.
    EXPECT_TRUE(fiscalScalar(QStringLiteral("SELECT REPRES2_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = 7")).isNull());

    // Taken now: No cancels and nothing is written.
    responder->answers({ui::Answer::Yes, ui::Answer::No});
    // Two answers are used now: the first starts the copy, the second decides about the taken
    // code.
    form->LBL_CODIGODblClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo de Duplicação Cancelado!"));
    EXPECT_EQ(fiscalScalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
    // Yes: a new code from the suppliers' generator there.
    responder->answers({ui::Answer::Yes, ui::Answer::Yes});
    form->LBL_CODIGODblClick();
    EXPECT_EQ(fiscalScalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE NOME_FOR = 'NORTE'")).toInt(), 2);
    // The copy's generator there was never moved: its first value, free.
    EXPECT_EQ(fiscalScalar(QStringLiteral("SELECT MIN(AUTCOD_FOR) FROM FORNECEDOR")).toInt(), 1);
}

// The three ways to stop before anything is copied: No to the question, no path given, and a path
// that is not there.
TEST_F(FiscalCopyTest, NoAnswersCancelsAndAMissingFolderIsTold)
{
    auto form = open();
    responder->answers({ui::Answer::No});
    form->LBL_CODIGODblClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo Cancelado!"));
    // Ends with the configuration's own message, which differs from the copy's only in the small c
    // of cancelado.
    responder->inputs({QString()});
    suppliers::configurarBancoFiscal();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Processo cancelado!"));
    // A place below the test's own folder that the test does not create, so it is missing wherever
    // the test runs.
    responder->inputs({folder.path() + QStringLiteral("/nada")});
    suppliers::configurarBancoFiscal();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("Não foi possível localizar o Banco de dados CONTROLE.FDB neste caminho informado:")));
}

} // namespace
