/*
 * Exercises the data module TDM against a real project database: its dataset chains and stored
 * procedures, the activity log, sale items held in memory, writes through the providers, event
 * subscriptions and start-up. Most tests share a fixture that names a fresh database in
 * config.ini, starts the module, and then checks results over a second attachment, so that what is
 * compared is what the database holds. The start-up tests build the module themselves, because
 * they vary what config.ini and the program folder contain before DataModuleCreate runs.
 */
#include "data/unt_mod.h"
#include "test_mod_fixture.h"

#include "platform/db/subscribe.h"

#include "platform/base/cp1252.h"
#include "platform/base/ini_file.h"
#include "platform/db/error.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "support/project_database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

namespace {

// A data module connected to a fresh project database through config.ini.
class DataModuleTest : public ::testing::Test {
protected:
    // The order matters: config.ini must name the database before DataModuleCreate looks for it,
    // and the callback must be in place because a failing start would call it. FAIL() returns only
    // from the lambda, so it marks the test as failed without stopping DataModuleCreate.
    void SetUp() override
    {
        database_ = qn::test::projectDatabase();
        folder_.writeConfig(QStringLiteral("[BANCO]\nTIPO_SYS=1\nCAMINHO_BD_MAQ=%1\n").arg(database_->path()).toUtf8());
        dm_ = std::make_unique<TDM>();
        dm_->abrirFormConfig = [] { FAIL() << "the configuration window opened"; };
        dm_->DataModuleCreate();
    }

    // A statement on the test's own attachment, outside the data module.
    db::SqlQuery run(const QString& sql) { return db::SqlQuery(database_->connection(), sql); }
    // Reads the first field without testing eof, so it needs a statement that yields a row even
    // when nothing matches, as SELECT COUNT(*) does.
    int count(const QString& sql)
    {
        db::SqlQuery q(database_->connection(), sql);
        q.open();
        return q.field(0).asInt();
    }

    // Declaration order is also lifetime order: the folder redirects the environment before SetUp
    // runs, and on the way out the data module goes first, then the database it was connected to,
    // then the folder.
    ProgramFolder folder_;
    std::unique_ptr<qn::test::TempDatabase> database_;
    std::unique_ptr<TDM> dm_;
};

// Opening a dataset makes the engine check its statement against the schema, so a renamed or
// missing column shows up here, not in a window.
TEST_F(DataModuleTest, EveryChainStatementAndProcedureFitsTheSchema)
{
    EXPECT_TRUE(dm_->CONEX.isOpen());
    EXPECT_TRUE(dm_->CDS_SUBCLASSE->isActive());

    db::ClientDataSet* chains[] = {
        dm_->CDS_LOJA.get(),         dm_->CDS_FORNE.get(),   dm_->CDS_PRODUTOS.get(),    dm_->CDS_CLASSE.get(),
        dm_->CDS_CLIENTE.get(),      dm_->CDS_RECEBER.get(), dm_->CDS_FUNCIONARIO.get(), dm_->CDS_PAGAR.get(),
        dm_->CDS_CAT.get(),          dm_->CDS_OPER.get(),    dm_->CDS_CHEQUE.get(),      dm_->CDS_CARTAO.get(),
        dm_->CDS_PAR_VENDAS.get(),   dm_->CDS_CAIXA.get(),   dm_->CDS_ETIQUETAS.get(),   dm_->CDS_CONTAEM.get(),
        dm_->CDS_VENDASMESTRE.get(), dm_->CDS_VENDASR.get(), dm_->CDS_MONITORA.get(),
    };
    // EXPECT rather than ASSERT, with the dataset's name in the message, so one run reports all
    // the chains that fail.
    for (db::ClientDataSet* chain : chains) {
        EXPECT_NO_THROW(chain->open()) << chain->objectName().toStdString();
        EXPECT_TRUE(chain->isActive()) << chain->objectName().toStdString();
    }
    EXPECT_TRUE(dm_->CDS_VENDASR->isEmpty());
    EXPECT_TRUE(dm_->CDS_VENDASMESTRE->isEmpty());
    // The test does not open these two itself: they are nested in CDS_PRODUTOS and became active
    // when the loop opened it.
    EXPECT_TRUE(dm_->SQL_GRADE()->isActive());
    EXPECT_TRUE(dm_->SQL_COMPOSI()->isActive());
    // Prepared but not executed, which tests the statements without changing any payment rows.
    EXPECT_NO_THROW(dm_->SQL_RETIRABAIXAPAG->prepare());
    EXPECT_NO_THROW(dm_->SQL_RETIRABAIXAREC->prepare());

    db::StoredProc* procs[] = {dm_->SQL_ATUAL_SLD_CRED.get(), dm_->SP_IDCAIXA.get(), dm_->SP_CAIXA.get(),
                               dm_->STORE_INC_VENDA.get(), dm_->STORE_INC_VENDADET.get()};
    // Asks for the parameter names only. Executing these procedures here would change balances and
    // sales.
    for (db::StoredProc* proc : procs)
        EXPECT_NO_THROW(proc->inputNames()) << proc->name().toStdString();
    // The list comparison fixes the order of the two inputs as well as their names.
    EXPECT_EQ(dm_->SQL_ATUAL_SLD_CRED->inputNames(),
              (QStringList{QStringLiteral("COD_CLI"), QStringLiteral("VLR_DUPL")}));
    dm_->SP_IDCAIXA->execute();
    EXPECT_GT(dm_->SP_IDCAIXA->output(QStringLiteral("ID")).asInt(), 0);
}

// --- activity log ------------------------------------------------------------

struct MonitRow {
    int key;
    QDate logged;
    // Stays an invalid date for as long as the row is open.
    QDate closed;
    // Decoded from the cp1252 bytes of RASTREIO_MON, so it can be compared with ordinary string
    // literals.
    QString text;
};

// Adds helpers that read an operator's MONIT rows back and compare their text without depending on
// the clock.
class ActivityLogTest : public DataModuleTest {
protected:
    // Rows come in key order, so rows[0] is the oldest. The query uses the test's own attachment
    // and therefore sees only what the data module has committed.
    std::vector<MonitRow> rowsOf(int operatorCode)
    {
        db::SqlQuery q(database_->connection(),
                       QStringLiteral("SELECT * FROM MONIT WHERE CODUSU_MON=:C ORDER BY AUTOCOD_MON"));
        q.setInt(QStringLiteral("C"), operatorCode);
        std::vector<MonitRow> rows;
        for (q.open(); !q.eof(); q.next())
            rows.push_back({q.field("AUTOCOD_MON").asInt(), q.field("DATALOG_MON").asDate(),
                            q.field("DATAOFF_MON").asDate(), base::fromCp1252(q.field("RASTREIO_MON").asBytes())});
        return rows;
    }

    // The time is matched by shape only and the message literally, thanks to escape(). For "UM"
    // the pattern accepts "ÀS 09:05:07  UM" followed by CR LF, with two spaces after the time.
    static QString linePattern(const QString& message)
    {
        return QStringLiteral("ÀS \\d\\d:\\d\\d:\\d\\d  ") + QRegularExpression::escape(message)
            + QStringLiteral("\r\n");
    }
    // The pattern is anchored at both ends, so the text must consist of exactly these lines in
    // this order. A missing, extra or repeated line makes it fail.
    static bool matches(const QString& text, const QStringList& messages)
    {
        QString pattern;
        for (const QString& m : messages)
            pattern += linePattern(m);
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
    }
};

// Follows one operator's row through its life: created by the first line, extended by the second,
// extended and closed by the third once Tag is 1, then followed by a new row.
TEST_F(ActivityLogTest, LinesGoToTheOpenRowUntilTagClosesIt)
{
    const QDate today = QDate::currentDate();
    // Must come before the first line: without an operator the log's statement finds no open row,
    // and the second line would start a row of its own, as the next test shows.
    dm_->setActivityLogOperator(7);

    dm_->GravarMonit(QStringLiteral("ENTROU NO PROGRAMA"), 7);
    auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(matches(rows[0].text, {QStringLiteral("ENTROU NO PROGRAMA")})) << rows[0].text.toStdString();
    EXPECT_EQ(rows[0].logged, today);
    EXPECT_FALSE(rows[0].closed.isValid());

    dm_->GravarMonit(QStringLiteral("EFETUARAM A EXCLUSÃO DO CARTÃO: VISA"), 7);
    // With Tag at 1 the next line is still appended to the open row, and that same write fills in
    // the closing date.
    dm_->Tag = 1;
    dm_->GravarMonit(QStringLiteral("SAIU DO PROGRAMA"), 7);
    rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(matches(rows[0].text,
                        {QStringLiteral("ENTROU NO PROGRAMA"), QStringLiteral("EFETUARAM A EXCLUSÃO DO CARTÃO: VISA"),
                         QStringLiteral("SAIU DO PROGRAMA")}))
        << rows[0].text.toStdString();
    EXPECT_EQ(rows[0].closed, today);

    // The closed row is left alone: the next line starts a new one (closed too while Tag is 1).
    dm_->GravarMonit(QStringLiteral("Saiu do Programa"), 7);
    rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(matches(rows[1].text, {QStringLiteral("Saiu do Programa")}));
    EXPECT_EQ(rows[1].closed, today);
    // Lines logged for operator 7 must not create anything under another code.
    EXPECT_TRUE(rowsOf(8).empty());
}

TEST_F(ActivityLogTest, StoredAsCp1252AndErrorsAreSwallowed)
{
    dm_->setActivityLogOperator(3);
    dm_->GravarMonit(QStringLiteral("AÇÃO"), 3);
    db::SqlQuery q(database_->connection(), QStringLiteral("SELECT RASTREIO_MON FROM MONIT WHERE CODUSU_MON=3"));
    q.open();
    // In cp1252 À is the single byte C0, while UTF-8 would store two bytes. The letters after the
    // escapes, S here and O below, are not hex digits, so the escapes end where intended.
    EXPECT_TRUE(q.field(0).asBytes().startsWith(QByteArray("\xC0S ")));
    EXPECT_TRUE(q.field(0).asBytes().contains(QByteArray("A\xC7\xC3O\r\n")));

    // Before any login the design statement finds no row: each line makes its own.
    dm_->CDS_MONITORA->setCommandText(QStringLiteral("select * from monit where codusu_mon=-10"));
    dm_->GravarMonit(QStringLiteral("UM"), 4);
    dm_->GravarMonit(QStringLiteral("DOIS"), 4);
    EXPECT_EQ(rowsOf(4).size(), 2u);

    // With the connection closed the line cannot be stored. It is lost, and the caller must not
    // notice: logging may not interrupt the work being logged.
    dm_->CONEX.close();
    EXPECT_NO_THROW(dm_->GravarMonit(QStringLiteral("PERDIDA"), 3));
}

// --- sale items -----------------------------------------------------------------

TEST_F(DataModuleTest, SaleItemsNumberThemselvesAndKeepTheirSums)
{
    // Nothing is applied to the database here; numbering and sums are worked out on the rows held
    // in the dataset.
    db::ClientDataSet& items = *dm_->CDS_VENDASR;
    items.open();
    // Leaves ITEM unset on purpose, since the dataset has to number the row itself.
    auto addItem = [&](int product, double total, double comiAv) {
        items.append();
        items.fieldByName(QStringLiteral("CODPROD_VD"))->setAsInteger(product);
        items.fieldByName(QStringLiteral("TOTAL_VD"))->setAsFloat(total);
        items.fieldByName(QStringLiteral("Virtual_comi_av"))->setAsFloat(comiAv);
        items.post();
    };
    db::Aggregate* subTotal = items.aggregateByName(QStringLiteral("SUB_TOTAL"));
    // With no rows the aggregate is null, not zero.
    EXPECT_TRUE(subTotal->isNull());

    addItem(10, 5.5, 0.5);
    addItem(11, 4.0, 0.25);
    addItem(12, 10.0, 1.0);
    std::vector<int> numbers;
    for (items.first(); !items.eof(); items.next())
        numbers.push_back(items.fieldByName(QStringLiteral("ITEM"))->asInteger());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // Reaching eof leaves the cursor on the last row, so this is product 12, shown padded to five
    // digits.
    EXPECT_EQ(items.fieldByName(QStringLiteral("CODPROD_VD"))->displayText(), QStringLiteral("00012"));
    // 5.5 + 4.0 + 10.0 = 19.5, and for the commissions below 0.5 + 0.25 + 1.0 = 1.75.
    EXPECT_DOUBLE_EQ(subTotal->asFloat(), 19.5);
    EXPECT_DOUBLE_EQ(items.aggregateByName(QStringLiteral("Total_comi_virtual_av"))->asFloat(), 1.75);

    // Record numbers start at 1, so this is product 11. Its total goes from 4.0 to 6.0 and the sum
    // from 19.5 to 21.5.
    items.setRecNo(2);
    items.edit();
    items.fieldByName(QStringLiteral("TOTAL_VD"))->setAsFloat(6.0);
    items.post();
    EXPECT_DOUBLE_EQ(subTotal->asFloat(), 21.5);

    // Removing product 10 takes its 5.5 off, leaving 6.0 + 10.0 = 16.0. The remaining items are
    // renumbered, so product 11 moves from item 2 to item 1.
    items.setRecNo(1);
    items.deleteRecord();
    EXPECT_DOUBLE_EQ(subTotal->asFloat(), 16.0);
    items.first();
    EXPECT_EQ(items.fieldByName(QStringLiteral("ITEM"))->asInteger(), 1);
    EXPECT_EQ(items.fieldByName(QStringLiteral("CODPROD_VD"))->asInteger(), 11);
}

// --- chains write through their providers ----------------------------------------

TEST_F(DataModuleTest, KeyFilledByTheDatabaseAllowsDeletingTheRowJustSaved)
{
    db::ClientDataSet& cat = *dm_->CDS_CAT;
    cat.open();
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_DESP"));
    // AUTOCOD is not set: the database assigns it during applyUpdates, and the value has to find
    // its way back into this row.
    cat.append();
    cat.fieldByName(QStringLiteral("NOME_CAT"))->setAsString(QStringLiteral("ÁGUA E LUZ"));
    cat.post();
    EXPECT_EQ(cat.applyUpdates(0), 0);
    const int key = cat.fieldByName(QStringLiteral("AUTOCOD"))->asInteger();
    EXPECT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_DESP WHERE AUTOCOD=%1").arg(key)), 1);

    // Deletes without reopening the dataset. This works only if the row in memory already carries
    // the generated key, since that key identifies the record to delete.
    cat.deleteRecord();
    EXPECT_EQ(cat.applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_DESP")), before);
}

// The dataset still holds R1 when it saves the new name. Writing back all columns would undo R2,
// and matching the row on its old REF_PROD would find nothing, so the update may involve only the
// changed column and what identifies the row.
TEST_F(DataModuleTest, ProductChangeLeavesAConcurrentChangeOfAnotherColumn)
{
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, REF_PROD) VALUES (901, 'CANETA', 'R1')")).execute();
    db::ClientDataSet& products = *dm_->CDS_PRODUTOS;
    products.open();
    ASSERT_TRUE(products.locate(QStringLiteral("COD_PROD"), 901));
    // Has to run after the dataset has read the row and before it applies its own change;
    // otherwise there is no stale value to test.
    run(QStringLiteral("UPDATE PRODUTOS SET REF_PROD='R2' WHERE COD_PROD=901")).execute();

    products.edit();
    products.fieldByName(QStringLiteral("NOME_PROD"))->setAsString(QStringLiteral("CANETA AZUL"));
    products.post();
    EXPECT_EQ(products.applyUpdates(0), 0);

    db::SqlQuery q = run(QStringLiteral("SELECT NOME_PROD, REF_PROD FROM PRODUTOS WHERE COD_PROD=901"));
    q.open();
    EXPECT_EQ(q.field("NOME_PROD").asString(), QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(q.field("REF_PROD").asString(), QStringLiteral("R2"));
}

TEST_F(DataModuleTest, ProductGradeRowsAreNestedAndAppliedWithTheProduct)
{
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (902, 'CAMISA')")).execute();
    run(QStringLiteral("INSERT INTO GRADE (CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (902, 'P', 2)")).execute();
    db::ClientDataSet& products = *dm_->CDS_PRODUTOS;
    products.open();
    ASSERT_TRUE(products.locate(QStringLiteral("COD_PROD"), 902));
    db::ClientDataSet& grade = *dm_->SQL_GRADE();
    EXPECT_EQ(grade.recordCount(), 1);

    // CODPROD_GD is not filled in here. The count of 2 for product 902 at the end shows that the
    // new row took its key from the product it is nested in.
    grade.append();
    grade.fieldByName(QStringLiteral("DESCRICAO_GD"))->setAsString(QStringLiteral("M"));
    grade.fieldByName(QStringLiteral("QT_GD"))->setAsFloat(3);
    grade.post();
    // The grade has no applyUpdates call of its own: its new row is sent along with the product's,
    // although no product field changed.
    EXPECT_EQ(products.applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GRADE WHERE CODPROD_GD=902")), 2);
}

// The register's composition tab lists each component with its name; removing
// one deletes its COMPOSI row only, never the component product.
TEST_F(DataModuleTest, KitComponentsShowTheirNamesAndAreRemovedWithTheProduct)
{
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (903, 'KIT ESCOLAR')")).execute();
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (904, 'LÁPIS')")).execute();
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (905, 'BORRACHA')")).execute();
    run(QStringLiteral("INSERT INTO COMPOSI (CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (903, 904, 2)")).execute();
    run(QStringLiteral("INSERT INTO COMPOSI (CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (903, 905, 1)")).execute();
    db::ClientDataSet& products = *dm_->CDS_PRODUTOS;
    products.open();
    ASSERT_TRUE(products.locate(QStringLiteral("COD_PROD"), 903));
    db::ClientDataSet& components = *dm_->SQL_COMPOSI();
    ASSERT_EQ(components.recordCount(), 2);
    ASSERT_TRUE(components.locate(QStringLiteral("COD_PROD_INC"), 904));
    // The name belongs to PRODUTOS, as the COMPOSI row holds only the code 904. That makes the row
    // a mix of two tables, and the delete below must touch just one of them.
    EXPECT_EQ(components.fieldByName(QStringLiteral("NOME_PROD"))->asString(), QStringLiteral("LÁPIS"));

    components.deleteRecord();
    EXPECT_EQ(products.applyUpdates(0), 0);
    // What remains is the row for component 905.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMPOSI WHERE CODPROD_COMP=903")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE COD_PROD=904")), 1);
}

// --- events reach only the windows that are open -----------------------------------

TEST_F(DataModuleTest, EditEventsReachSubscribedWindowsOnly)
{
    // Gives both tables a row, so that edit() below has something to work on.
    run(QStringLiteral("INSERT INTO FORNECEDOR (NOME_FOR) VALUES ('ACME')")).execute();
    run(QStringLiteral("INSERT INTO CAIXA (DESCRICAO) VALUES ('X')")).execute();
    std::vector<std::pair<int, int>> calls;
    {
        // The supplier window follows CDS_FORNE and CDS_PESQG while it exists.
        std::vector<base::Subscription> window;
        // The subscriptions live in the vector, so leaving the block ends them just as closing a
        // window would.
        for (db::ClientDataSet* ds : {dm_->CDS_FORNE.get(), dm_->CDS_PESQG.get()})
            window.push_back(
                db::subscribe(*ds, db::DataSetEvent::AfterEdit, [&](db::ClientDataSet&) { calls.emplace_back(1, 0); }));
        dm_->CDS_FORNE->open();
        dm_->CDS_FORNE->edit();
        dm_->CDS_PESQG->setCommandText(QStringLiteral("select * from FORNECEDOR"));
        dm_->CDS_PESQG->open();
        dm_->CDS_PESQG->edit();
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
        // Leaves edit mode while the window still exists, so that the edit() after the block is a
        // new change of state and would be reported if a subscription had survived.
        dm_->CDS_FORNE->cancel();
        dm_->CDS_PESQG->cancel();
    }
    dm_->CDS_FORNE->edit(); // window gone: nothing happens
    EXPECT_EQ(calls.size(), 2u);

    // The cash book does not put the hidden customer window into edit mode.
    int clienteCalls = 0;
    // Must stay a named variable: a discarded subscription would end at once, and the count would
    // be zero for the wrong reason.
    const base::Subscription cliente =
        db::subscribe(*dm_->CDS_CLIENTE, db::DataSetEvent::AfterEdit, [&](db::ClientDataSet&) { ++clienteCalls; });
    dm_->CDS_CAIXA->open();
    dm_->CDS_CAIXA->edit();
    EXPECT_EQ(clienteCalls, 0);
}

TEST_F(DataModuleTest, SubscriptionOutlivingItsDataModuleIsHarmless)
{
    int calls = 0;
    base::Subscription late =
        db::subscribe(*dm_->CDS_OPER, db::DataSetEvent::AfterOpen, [&](db::ClientDataSet&) { ++calls; });
    dm_->CDS_OPER->open();
    EXPECT_EQ(calls, 1);
    // Destroys the datasets while the subscription to one of them is still held.
    dm_.reset();
    // Clears the global pointer too, so nothing can follow it to the destroyed module.
    DM = nullptr;
    late.reset(); // the dataset went first: nothing to remove, no crash
    EXPECT_FALSE(late);
}

TEST_F(DataModuleTest, ProductScrollShowsThePhotoWhenTheFileExists)
{
    // On disk the file is imagem/12.JPG. The lookup has to return this real path, not the spelling
    // stored in FOTO_PROD.
    const QString photo = folder_.touch(QStringLiteral("imagem/12.JPG"));
    db::SqlQuery insert =
        run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, FOTO_PROD) VALUES (12, 'A', :F)"));
    insert.setString(QStringLiteral("F"),
                     folder_.path() + QStringLiteral("\\IMAGEM\\12.jpg")); // case and separators of another machine
    insert.execute();
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, FOTO_PROD) VALUES (13, 'B', '  ')")).execute();
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, FOTO_PROD) VALUES (14, 'C', '/sem/foto.jpg')"))
        .execute();

    QStringList shown;
    // The handler runs once the cursor is on the new row, so fotoDoProduto answers for the product
    // just reached. It writes to the list by reference, which is why the list is declared first
    // and outlives the subscription.
    const base::Subscription photoShown =
        db::subscribe(*dm_->CDS_PRODUTOS, db::DataSetEvent::AfterScroll,
                      [&](db::ClientDataSet&) { shown << dm_->fotoDoProduto(QString()); });
    db::ClientDataSet& products = *dm_->CDS_PRODUTOS;
    products.open();
    // Returns to product 12 between the two others, so both the blank path and the missing file
    // are reached from a product with a photo, and an old photo left standing would show.
    const std::pair<int, QString> expected[] = {{12, photo}, {13, QString()}, {12, photo}, {14, QString()}};
    for (const auto& [code, file] : expected) {
        // Drops what open() or the previous step recorded. Comparing with a list of one then also
        // demands exactly one scroll event for the move.
        shown.clear();
        ASSERT_TRUE(products.locate(QStringLiteral("COD_PROD"), code));
        EXPECT_EQ(shown, QStringList{file}) << code;
    }
}

// --- start-up without a usable database ---------------------------------------------

TEST(DataModuleStart, NoDatabaseOpensTheConfigurationAndEndsTheStart)
{
    // The folder starts out empty: neither config.ini nor a database to adopt.
    ProgramFolder folder;
    TDM dm;
    int opened = 0;
    dm.abrirFormConfig = [&] { ++opened; };
    EXPECT_THROW(dm.DataModuleCreate(), TDM::StartFailure);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(dm.CONEX.isOpen());
    // The test wrote no config.ini, so the failed start itself must have left one behind.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("config.ini"))));

    // Without the configuration window the operator is told why the program stops.
    ui::test::Responder responder;
    // abrirFormConfig is left unset here, which is the case that leads to a message instead of the
    // window.
    TDM plain;
    EXPECT_THROW(plain.DataModuleCreate(), TDM::StartFailure);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.contains(QStringLiteral("Nenhum banco de dados configurado")));
}

TEST(DataModuleStart, FirstStartAdoptsTheDeliveredDatabaseAndConnects)
{
    ProgramFolder folder;
    {
        auto source = qn::test::projectDatabase();
        // The file is copied only after its attachment is closed, so the copy does not catch the
        // database in use.
        source->connection().close();
        // QFile::copy does not create folders, so DADOS must exist first.
        QDir().mkpath(folder.file(QStringLiteral("DADOS")));
        ASSERT_TRUE(QFile::copy(source->path(), folder.file(QStringLiteral("DADOS/CONTROLE.FDB"))));
    }
    TDM dm;
    dm.abrirFormConfig = [] { FAIL() << "the configuration window opened"; };
    dm.DataModuleCreate();
    EXPECT_TRUE(dm.CONEX.isOpen());
    // No config.ini was written, so this path can only come from finding the file in the program
    // folder.
    EXPECT_EQ(dm.conexDatabase, folder.file(QStringLiteral("DADOS/CONTROLE.FDB")));
    dm.CONEX.close();
}

// A stored path naming a file that is no database: the error is shown, then
// the configuration window, and the path saved there is opened.
TEST(DataModuleStart, AnUnopenableDatabaseOffersTheConfiguration)
{
    // Two kinds of unusable file: an empty one, and 500 lines of text, which at 27 bytes a line in
    // UTF-8 makes 13500 bytes. The size in the trace tells which round failed.
    for (const QByteArray& content : {QByteArray(), QByteArray("não sou um banco de dados\n").repeated(500)}) {
        SCOPED_TRACE(content.size());
        ProgramFolder folder;
        const QString bad = folder.file(QStringLiteral("RUIM.FDB"));
        {
            // The inner block closes the file, and so flushes it, before the data module tries to
            // open it.
            QFile f(bad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        folder.writeConfig("[BANCO]\r\nTIPO_SYS=1\r\nCAMINHO_BD_MAQ=" + QFile::encodeName(bad) + "\r\n");

        ui::test::Responder responder;
        TDM left;
        int opened = 0;
        // Only counts and leaves config.ini as it was, like an operator who closes the window
        // without choosing another database.
        left.abrirFormConfig = [&] { ++opened; };
        // The path is still the bad one after the window, so the engine's own error comes out, not
        // the StartFailure used when no database is configured. The window is offered once, not in
        // a loop.
        EXPECT_THROW(left.DataModuleCreate(), db::Error);
        EXPECT_EQ(opened, 1);
        ASSERT_FALSE(responder.messages().empty());
        EXPECT_TRUE(responder.messages()[0].text.contains(bad));
        // The engine's words are for the technician, behind "Detalhes".
        EXPECT_FALSE(responder.messages()[0].details.isEmpty());

        const QString good = folder.file(QStringLiteral("BOM.FDB"));
        {
            auto source = qn::test::projectDatabase();
            source->connection().close();
            ASSERT_TRUE(QFile::copy(source->path(), good));
        }
        TDM fixed;
        // config.ini still names the bad file when this start begins. The callback saves the good
        // path while DataModuleCreate is running, so the start succeeds only if the setting is
        // read again afterwards.
        fixed.abrirFormConfig = [&] {
            base::IniFile(folder.file(QStringLiteral("config.ini"))).writeString("BANCO", "CAMINHO_BD_MAQ", good);
        };
        fixed.DataModuleCreate();
        EXPECT_TRUE(fixed.CONEX.isOpen());
        fixed.CONEX.close();
    }
}

} // namespace
