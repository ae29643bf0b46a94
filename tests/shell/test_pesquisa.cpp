// The general search: search kinds and options, the pick protocol, the stock
// position and its report.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/db_grid.h"
#include "shell/company_data.h"
#include "shell/config_openers.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/unt_pesquisa.h"
#include "shell/unt_rel_posicao_estoq.h"
#include "shell/window_openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

struct Cliente {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cidade;
    const char* tipo;
};
// Apostrophes, hyphens and accents stand at the start, in the middle and near the end of the
// names, so both search modes meet them. One customer is of type J and three are F, and two cities
// are shared or begin alike.
const Cliente kClientes[] = {
    {1, "D'ÁVILA E FILHOS", "DAVILA", "SÃO JOSÉ", "J"},
    {2, "JOÃO-PEDRO SOUZA", "JP", "CURITIBA", "F"},
    {3, "MARIA D'AJUDA", "MARIA", "SÃO PAULO", "F"},
    {4, "ANA LÚCIA", "ANA-LU", "CURITIBA", "F"},
};

// Suppliers live in another table with other column names, so the search has to choose table and
// columns by kind.
struct Fornecedor {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cidade;
};
const Fornecedor kFornecedores[] = {
    {10, "AÇO-FORTE LTDA", "ACO", "JOINVILLE"},
    {11, "O'NEIL TINTAS", "ONEIL", "SÃO PAULO"},
    {12, "DISTRIBUIDORA SUL", "SUL-DIST", "CURITIBA"},
};

// Fills the customer and supplier tables and keeps one search form for the whole test. Tests call
// ask to show it, choose to search and listed to read the result. As the form is reused, its text
// and column can carry over from one showing to the next.
class PesquisaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const Cliente& c : kClientes) {
            // Values go in as parameters, so names such as D'ÁVILA need no quoting here.
            db::SqlQuery q(
                database->connection(),
                QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, NOMEFANT_CLI, CIDADE_CLI, TIPO_CLI) "
                               "VALUES (:C, :N, :F, :CI, :T)"));
            q.setInt(QStringLiteral("C"), c.codigo);
            q.setString(QStringLiteral("N"), QString::fromUtf8(c.nome));
            q.setString(QStringLiteral("F"), QString::fromUtf8(c.fantasia));
            q.setString(QStringLiteral("CI"), QString::fromUtf8(c.cidade));
            q.setString(QStringLiteral("T"), QString::fromUtf8(c.tipo));
            q.execute();
        }
        for (const Fornecedor& f : kFornecedores) {
            db::SqlQuery q(database->connection(),
                           QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR, NOME_FAN, CIDADE_FOR) "
                                          "VALUES (:C, :N, :F, :CI)"));
            q.setInt(QStringLiteral("C"), f.codigo);
            q.setString(QStringLiteral("N"), QString::fromUtf8(f.nome));
            q.setString(QStringLiteral("F"), QString::fromUtf8(f.fantasia));
            q.setString(QStringLiteral("CI"), QString::fromUtf8(f.cidade));
            q.execute();
        }
        form = std::make_unique<TForm_pesquisa>();
    }
    void TearDown() override
    {
        // The form works with the data module's datasets, so it goes before the base fixture is
        // taken down.
        form.reset();
        ShellTest::TearDown();
    }

    void run(const QString& sql)
    {
        db::SqlQuery q(database->connection(), sql);
        q.execute();
    }

    // Shows the search as an asking window does and acts on it.
    void ask(const QString& kind, const QString& origin, const std::function<void()>& act)
    {
        // Kind and origin are handed over through form1 and must be set before the form is shown,
        // since the form picks its table, titles and receiver by them. The action is queued first
        // because showModal returns only after the dialog is done.
        form1->pesq_tabela = kind;
        form1->pesq_origem = origin;
        responder->onModal([&](QDialog*) { act(); });
        ui::showModal(form.get());
    }

    // Column and mode are set before the text because changing the text starts the search; the
    // other way round it would run with the old settings. ComboBox2Select is called by hand, as
    // setting the index in code is not a user's choice.
    void choose(int entry, bool anywhere, const QString& text)
    {
        form->ComboBox2->setCurrentIndex(entry);
        form->ComboBox2Select();
        (anywhere ? form->RadioButton2 : form->RadioButton1)->setChecked(true);
        form->Edit1->setText(text);
    }

    // Reads one column over all rows and goes back to the first, where the grid started. A closed
    // list counts as empty, so callers need not tell "no hits" from "no search".
    QStringList listed(const char* column)
    {
        QStringList values;
        db::ClientDataSet& rows = *dm->CDS_PESQG;
        if (!rows.isActive())
            return values;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(QString::fromLatin1(column))->asString();
        rows.first();
        return values;
    }

    std::unique_ptr<TForm_pesquisa> form;
};

TEST_F(PesquisaTest, SearchKindsAndOptionsTakeApostrophesAccentsAndHyphensAsData)
{
    // The index in the column list, whether the text may stand anywhere or must begin the value,
    // the text typed, and the names expected in their order.
    struct Case {
        const char* kind;
        int entry;
        bool anywhere;
        const char* typed;
        const char* column;
        QStringList expected;
    };
    // Case is ignored and accents are kept: "d'á" finds D'ÁVILA. Spaces around the text are
    // dropped, so " são " finds two cities that begin with SÃO. Anywhere, "D'" also reaches MARIA
    // D'AJUDA. Text shaped like SQL is looked for literally and finds nobody.
    const Case cases[] = {
        {"CLIENTES", 0, false, "d'á", "NOME_CLI", {QStringLiteral("D'ÁVILA E FILHOS")}},
        {"CLIENTES", 0, true, "D'", "NOME_CLI", {QStringLiteral("D'ÁVILA E FILHOS"), QStringLiteral("MARIA D'AJUDA")}},
        {"CLIENTES", 0, true, "-PEDRO", "NOME_CLI", {QStringLiteral("JOÃO-PEDRO SOUZA")}},
        {"CLIENTES", 0, false, "' OR 1=1 --", "NOME_CLI", {}},
        {"CLIENTES", 1, true, "-lu", "NOME_CLI", {QStringLiteral("ANA LÚCIA")}},
        {"CLIENTES",
         4,
         false,
         " são ",
         "NOME_CLI",
         {QStringLiteral("D'ÁVILA E FILHOS"), QStringLiteral("MARIA D'AJUDA")}},
        {"CLIENTES", 7, false, "j", "NOME_CLI", {QStringLiteral("D'ÁVILA E FILHOS")}},
        {"PEDIDOS", 0, false, "o'n", "NOME_FOR", {QStringLiteral("O'NEIL TINTAS")}},
        {"APAGAR", 0, true, "-forte", "NOME_FOR", {QStringLiteral("AÇO-FORTE LTDA")}},
        {"COMPRAS_FOR", 1, true, "-", "NOME_FOR", {QStringLiteral("DISTRIBUIDORA SUL")}},
        {"BAIXA_PAG", 4, false, "são", "NOME_FOR", {QStringLiteral("O'NEIL TINTAS")}},
        {"FORNECEDOR_FOR", 0, false, "' OR ''='", "NOME_FOR", {}},
        // Wildcards typed are searched as themselves.
        {"PEDIDOS", 0, false, "%", "NOME_FOR", {}},
        {"PEDIDOS", 0, true, "_", "NOME_FOR", {}},
        {"CLIENTES", 4, true, "%", "NOME_CLI", {}},
        {"APAGAR", 0, false, "O_NEIL", "NOME_FOR", {}},
        {"APAGAR", 0, false, "O'NEIL\\", "NOME_FOR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.typed);
        ask(QString::fromLatin1(c.kind), shell::pick::origin::C_RECEBER, [&] {
            choose(c.entry, c.anywhere, QString::fromUtf8(c.typed));
            EXPECT_EQ(listed(c.column), c.expected);
            // The total shown must agree with the rows listed, zero included.
            EXPECT_EQ(form->LBL_TOTAL->text(), QString::number(c.expected.size()));
        });
    }
    // Grid titles follow the kind.
    EXPECT_EQ(form->DBGrid1->columns().at(1).title, QStringLiteral("NOME DO FORNECEDOR (Razão)"));
}

// Text the parameter or the code page cannot take is refused with a message,
// never sent to fail in the database.
TEST_F(PesquisaTest, OverlongOrUnconvertibleTextIsRefused)
{
    struct Case {
        const char* kind;
        int entry;
        bool anywhere;
        QString typed;
        const char* refusal;
    };
    // The limit depends on the kind: 251 letters are too many for customers, 249 for suppliers.
    // The 130 percent signs are refused far below that, so a wildcard takes more room than a
    // letter. The last two cases are short but hold characters the database text can't store, and
    // the message names them.
    const Case cases[] = {
        {"CLIENTES", 0, true, QString(251, u'A'), "longo demais"},
        {"PEDIDOS", 0, true, QString(249, u'A'), "longo demais"},
        {"PEDIDOS", 0, false, QString(130, u'%'), "longo demais"},
        {"CLIENTES", 0, false, QStringLiteral("MARIA 中"), "não aceita os caracteres \"中\""},
        {"PEDIDOS", 0, true, QStringLiteral("O'NEIL 😀"), "não aceita os caracteres \"😀\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + std::to_string(c.typed.size()));
        ask(QString::fromLatin1(c.kind), shell::pick::origin::C_RECEBER, [&] {
            // Messages add up across the cases, so the count taken here proves that this text
            // caused a new one. The assert matters too, since lastMessage is read right after it.
            const size_t before = responder->messages().size();
            choose(c.entry, c.anywhere, c.typed);
            ASSERT_GT(responder->messages().size(), before);
            EXPECT_TRUE(responder->lastMessage().text.contains(QString::fromUtf8(c.refusal)))
                << responder->lastMessage().text.toStdString();
            EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("0"));
        });
    }
    // The longest text that fits still searches.
    ask(QStringLiteral("PEDIDOS"), shell::pick::origin::C_RECEBER, [&] {
        // With 248 letters the supplier search runs without a message, one letter below the
        // refused 249. The list is open even though nobody has such a name.
        const size_t before = responder->messages().size();
        choose(0, true, QString(248, u'A'));
        EXPECT_EQ(responder->messages().size(), before);
        EXPECT_TRUE(dm->CDS_PESQG->isActive());
    });
}

TEST_F(PesquisaTest, ErasingTheTextClosesTheListAndShowsZero)
{
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        // Two letters are enough to open the list, with no button pressed. Two spaces then count
        // as an empty text and close it again, where a search for everything would have listed the
        // whole table.
        form->Edit1->setText(QStringLiteral("MA"));
        EXPECT_TRUE(dm->CDS_PESQG->isActive());
        form->Edit1->setText(QStringLiteral("  "));
        EXPECT_FALSE(dm->CDS_PESQG->isActive());
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("0"));
    });
}

TEST_F(PesquisaTest, ChangingKindReturnsToTheNameColumnAndSuppliersRefuseCustomerOnlyColumns)
{
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        // Leaves the form on the city column with a text in it, so the next showing has something
        // to reset.
        choose(4, false, QStringLiteral("CURI"));
        EXPECT_EQ(form->campoPesquisa(), QStringLiteral("CIDADE_CLI"));
    });
    // Another kind than last time: the text is emptied and the column goes back to the name, now
    // the supplier's. The kind is remembered in pesq_anterior, which is what the next showing is
    // compared with.
    ask(shell::pick::kind::PEDIDOS, QString(), [&] {
        EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
        EXPECT_EQ(form->Edit1->text(), QString());
        EXPECT_EQ(form->campoPesquisa(), QStringLiteral("NOME_FOR"));
        EXPECT_EQ(form1->pesq_anterior, shell::pick::kind::PEDIDOS);
        EXPECT_EQ(form->caption(), QStringLiteral("QUIRANOVA - PESQUISA GERAL"));

        form->Edit1->setText(QStringLiteral("X"));
        // Marital status exists for customers alone. The form explains this, empties the text and
        // returns to the name column, so the search is never left on a column the supplier table
        // lacks.
        form->ComboBox2->setCurrentIndex(8);
        form->ComboBox2Select();
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("Estado Civil não é um campo pesquisa para Fornecedor, apenas para CLIENTES!"));
        EXPECT_EQ(form->Edit1->text(), QString());
        EXPECT_EQ(form->ComboBox2->currentIndex(), 0);
        EXPECT_EQ(form->campoPesquisa(), QStringLiteral("NOME_FOR"));
        // Entry 7 is the customer type, which the customer search above accepts. For suppliers it
        // is refused with a message of its own.
        form->ComboBox2->setCurrentIndex(7);
        form->ComboBox2Select();
        EXPECT_EQ(responder->lastMessage().text,
                  QStringLiteral("TIPO não é um campo pesquisa para Fornecedor, apenas para CLIENTES!"));
        // Left in place on purpose: the next showing is of the same kind and must still have it.
        form->Edit1->setText(QStringLiteral("SUL"));
    });
    // Same kind again: the text and column are kept.
    ask(shell::pick::kind::PEDIDOS, QString(), [&] { EXPECT_EQ(form->Edit1->text(), QStringLiteral("SUL")); });
}

// An asking window of the receivables kind: code field and exit handler.
struct AskingWindow {
    QLineEdit Edit1;
    QString nameShown;
    int exits = 0;
    QString codeAtExit;
};

// Follows a pick from the keyboard to the window that asked. The handler is found by a tag made
// from the origin, so the search form needs to know nothing about the window that receives the
// row.
TEST_F(PesquisaTest, PickWritesIntoTheRegisteredCallerAndRunsItsExitHandler)
{
    AskingWindow receber;
    // The registration lasts as long as this object, so it must stay alive during both searches
    // below.
    shell::pick::ScopedHandler registration(
        shell::pick::customerTag(shell::pick::origin::C_RECEBER), [&](const shell::pick::PickedRow& row) {
            // The handler closes and refills the dataset the picked row came from. The code is
            // taken from the row first, and the form must cope with its own list being replaced
            // while the pick is still under way.
            receber.Edit1.setText(row.value(QStringLiteral("COD_CLI")));
            // The exit handler reuses the scratch datasets at once.
            dm->CDS_PESQG->close();
            dm->CDS_PESQG->setCommandText(QStringLiteral("SELECT NOME_CLI FROM CLIENTES WHERE COD_CLI = :C"));
            dm->CDS_PESQG->setParam(QStringLiteral("C"), receber.Edit1.text().toInt());
            dm->CDS_PESQG->open();
            receber.nameShown = dm->CDS_PESQG->fieldByName(QStringLiteral("NOME_CLI"))->asString();
            ++receber.exits;
        });
    // Starts as true so that the check fails if the action never runs. It is read straight after
    // Enter, when the form must already be hidden, and not after the dialog has ended.
    bool stillShown = true;
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        // Matches JOÃO-PEDRO SOUZA alone, so the first row of the grid is customer 2.
        choose(0, true, QStringLiteral("-PEDRO"));
        QTest::keyClick(form->Edit1, Qt::Key_Down); // arrow down moves to the grid
        EXPECT_EQ(form->focusWidget(), form->DBGrid1);
        QTest::keyClick(form->DBGrid1, Qt::Key_Return); // Enter in the grid picks
        stillShown = form->isVisible();
    });
    EXPECT_EQ(receber.Edit1.text(), QStringLiteral("2"));
    EXPECT_EQ(receber.nameShown, QStringLiteral("JOÃO-PEDRO SOUZA"));
    EXPECT_EQ(receber.exits, 1);
    EXPECT_FALSE(stillShown);

    // An origin nobody registered only closes the search.
    ask(shell::pick::kind::CLIENTES, QString(), [&] {
        form->Edit1->setText(QStringLiteral("ANA"));
        form->DBGrid1DblClick();
        EXPECT_FALSE(form->isVisible());
    });
    // Still one: the handler is registered for C_RECEBER, and a pick with an empty origin does not
    // reach it.
    EXPECT_EQ(receber.exits, 1);
}

// Enter in the text field depends on the number of hits: none keeps the form open, several move to
// the grid, and exactly one is picked at once.
TEST_F(PesquisaTest, EnterInTheTextPicksTheOnlyRowOrMovesToTheGrid)
{
    AskingWindow receber;
    shell::pick::ScopedHandler registration(
        shell::pick::customerTag(shell::pick::origin::C_RECEBER),
        [&](const shell::pick::PickedRow& row) { receber.Edit1.setText(row.value(QStringLiteral("COD_CLI"))); });
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        // The key hint shows the arrow keys as pictures in its gap.
        const auto* up = form->findChild<QLabel*>(QStringLiteral("arrowUp"));
        const auto* down = form->findChild<QLabel*>(QStringLiteral("arrowDown"));
        // Both labels are read through their pointers next, so the test stops if either is
        // missing.
        ASSERT_TRUE(up && down);
        EXPECT_FALSE(up->pixmap().isNull());
        EXPECT_FALSE(down->pixmap().isNull());

        form->Edit1->setFocus();
        choose(0, false, QStringLiteral("ZZZ")); // nothing found: Enter stays
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        EXPECT_TRUE(form->isVisible());
        // All four customer names contain an A, so Enter can't know which is meant and must not
        // pick the first.
        choose(0, true, QStringLiteral("A")); // several: Enter goes to the grid to choose
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), form->DBGrid1);
        EXPECT_TRUE(form->isVisible());
        // The step before left the focus in the grid. It goes back to the text, so that Enter is
        // again pressed where a search is typed.
        form->Edit1->setFocus();
        choose(0, false, QStringLiteral("MARIA")); // one: Enter picks it
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
    });
    // MARIA D'AJUDA is customer 3, and the earlier Enters wrote nothing that remained.
    EXPECT_EQ(receber.Edit1.text(), QStringLiteral("3"));
}

TEST_F(PesquisaTest, SupplierPickAndEmptyListHandEmptyValues)
{
    // Counts the picks separately from the values, because an empty code alone can't tell a pick
    // without a row from no pick at all.
    int picks = 0;
    QString code, name;
    // Supplier handlers are found by the kind of search and not by an origin, which is why the
    // searches below pass an empty one.
    shell::pick::ScopedHandler registration(shell::pick::supplierTag(shell::pick::kind::APAGAR),
                                            [&](const shell::pick::PickedRow& row) {
                                                ++picks;
                                                code = row.value(QStringLiteral("AUTCOD_FOR"));
                                                name = row.value(QStringLiteral("NOME_FOR"));
                                            });
    ask(shell::pick::kind::APAGAR, QString(), [&] {
        form->Edit1->setText(QStringLiteral("O'N"));
        form->DBGrid1DblClick();
    });
    EXPECT_EQ(code, QStringLiteral("11"));
    EXPECT_EQ(name, QStringLiteral("O'NEIL TINTAS"));

    // A search without hits still leaves a list open, so the pick reaches the handler with empty
    // values. The code 11 from before is wiped, and the asking window learns that nothing was
    // chosen.
    ask(shell::pick::kind::APAGAR, QString(), [&] {
        form->Edit1->setText(QStringLiteral("NINGUEM"));
        form->DBGrid1DblClick();
    });
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(code, QString());

    // No list open: the pick only closes.
    ask(shell::pick::kind::APAGAR, QString(), [&] {
        // The same kind kept NINGUEM from the showing before. Clearing it closes the list, and
        // without an open list the handler is not called: the count stays at 2.
        form->Edit1->clear();
        form->DBGrid1DblClick();
    });
    EXPECT_EQ(picks, 2);

    // A window that closed took its registration with it.
    {
        // Registered inside a block of its own, so that leaving the block removes the handler
        // while the test goes on.
        shell::pick::ScopedHandler other(shell::pick::supplierTag(shell::pick::kind::BAIXA_PAG),
                                         [](const shell::pick::PickedRow&) {});
        EXPECT_TRUE(shell::pick::hasHandler(shell::pick::supplierTag(shell::pick::kind::BAIXA_PAG)));
    }
    EXPECT_FALSE(shell::pick::hasHandler(shell::pick::supplierTag(shell::pick::kind::BAIXA_PAG)));
}

// This kind has no receiver: the pick moves the register's own dataset to the chosen supplier
// instead of handing values to a handler.
TEST_F(PesquisaTest, RegisterLocatesOnTheDataModuleDataset)
{
    // Opened beforehand, as the pick looks for the supplier among the rows of this dataset.
    dm->CDS_FORNE->open();
    ask(shell::pick::kind::FORNECEDOR_FOR, QString(), [&] {
        // The search button with no text lists the whole table, all three suppliers, whereas
        // erasing the text by hand closes the list.
        form->PesquisarClick();
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("3"));
        // Moves to a row other than the first, so that a register merely left on its first
        // supplier would not pass.
        dm->CDS_PESQG->locate(QStringLiteral("AUTCOD_FOR"), 12);
        form->DBGrid1DblClick();
    });
    EXPECT_EQ(dm->CDS_FORNE->fieldByName(QStringLiteral("AUTCOD_FOR"))->asInteger(), 12);
}

TEST_F(PesquisaTest, NovoOpensTheRegisterOnlyForItsKinds)
{
    int suppliers = 0;
    // Stands in for the supplier window and counts the calls. The two searches differ only in
    // kind: APAGAR must not open it, PEDIDOS must.
    shell::registerOpener(QStringLiteral("FORNECEDOR1Click"), [&] { ++suppliers; });
    form1->nivel_oper = 1;
    ask(shell::pick::kind::APAGAR, QString(), [&] { form->BTN_NOVO_PESQClick(); });
    EXPECT_EQ(suppliers, 0);
    ask(shell::pick::kind::PEDIDOS, QString(), [&] { form->BTN_NOVO_PESQClick(); });
    EXPECT_EQ(suppliers, 1);
    // The opener holds a reference to a local of this test, so it is taken out of the register
    // before that local goes away.
    shell::registerOpener(QStringLiteral("FORNECEDOR1Click"), nullptr);
}

// A large register: the grid gets its first packet, the database counts the rest.
TEST_F(PesquisaTest, SearchOverALargeRegisterDoesNotLoadIt)
{
    // The rows are made inside the database by a single statement, which is far quicker than 12000
    // separate inserts. Codes start at 1001 to stay clear of the four customers, and the
    // zero-padded numbers make name order equal number order.
    run(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                       "WHILE (I <= 12000) DO BEGIN "
                       "INSERT INTO CLIENTES (COD_CLI, NOME_CLI) VALUES (1000 + :I, 'CLIENTE ' || LPAD(:I, 5, '0')); "
                       "I = I + 1; END END"));
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        form->Edit1->setText(QStringLiteral("cliente"));
        // The total can't come from the rows in memory, since the next checks show that fewer than
        // 12000 were read. The first one must still be the first by name, so the order is settled
        // by the database and not among the rows fetched.
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("12000"));
        EXPECT_FALSE(dm->CDS_PESQG->allFetched());
        EXPECT_LT(dm->CDS_PESQG->rowCount(), 12000);
        EXPECT_EQ(dm->CDS_PESQG->fieldByName(QStringLiteral("NOME_CLI"))->asString(), QStringLiteral("CLIENTE 00001"));
    });
}

// A list longer than a screen: the grid reads a screen, the count is the
// database's, and scrolling, Page Down, Ctrl+End, sorting and the pick reach
// the rows not read at first.
TEST_F(PesquisaTest, ListLongerThanAScreenIsReachedByScrollingKeysAndSorting)
{
    // More rows than the grid reads at once, yet few enough to walk through to the end by keys. It
    // also limits both loops below.
    constexpr int kRows = 100;
    run(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO CLIENTES (COD_CLI, NOME_CLI) VALUES (500 + :I, 'CLIENTE ' || LPAD(:I, 3, '0')); "
                       "I = I + 1; END END")
            .arg(kRows));
    QString picked;
    shell::pick::ScopedHandler registration(
        shell::pick::customerTag(shell::pick::origin::C_RECEBER),
        [&](const shell::pick::PickedRow& row) { picked = row.value(QStringLiteral("NOME_CLI")); });
    db::ClientDataSet& rows = *dm->CDS_PESQG;
    ui::DBGrid* grid = form->DBGrid1;
    // Starts each part again with a list read only in part. The text is cleared first because
    // setting a Qt line edit to the text it already has sends no change signal, and so no search
    // would run.
    auto search = [&] {
        form->Edit1->clear();
        form->Edit1->setText(QStringLiteral("cliente"));
        grid->setFocus();
    };
    auto currentName = [&] { return rows.fieldByName(QStringLiteral("NOME_CLI"))->asString(); };
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        search();
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("100"));
        // Together these two checks make sure there are rows left to fetch. Without them the parts
        // below would prove nothing.
        EXPECT_LT(rows.rowCount(), kRows);
        EXPECT_TRUE(rows.canFetchMore());

        // The scroll bar at its end fetches the next rows, up to the last.
        for (int step = 0; step < kRows && rows.canFetchMore(); ++step)
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // The loop above ends after kRows steps at the latest, so a grid that stopped fetching
        // shows up here as a failure and not as a hang.
        EXPECT_EQ(grid->model()->rowCount(), kRows);

        // Page Down walks to the last row.
        search();
        // Gives Page Down a defined start, the first row in the name column.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        for (int press = 0; press < kRows && currentName() != QStringLiteral("CLIENTE 100"); ++press)
            QTest::keyClick(grid, Qt::Key_PageDown);
        // The dataset and the grid keep positions of their own, so both are checked: the current
        // record is the last name and the current row is index 99.
        EXPECT_EQ(currentName(), QStringLiteral("CLIENTE 100"));
        EXPECT_EQ(grid->currentIndex().row(), kRows - 1);

        // Ctrl+End goes to the last row.
        search();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->currentIndex().row(), kRows - 1);
        EXPECT_EQ(currentName(), QStringLiteral("CLIENTE 100"));

        // Sorting a title sorts every row, not only those read; Enter picks
        // the last row of the new order.
        search();
        // The first click on the name title sorts upwards and the second downwards, so CLIENTE 100
        // must come first. Sorting just the rows already read would put a smaller number there.
        emit grid->horizontalHeader()->sectionClicked(1);
        emit grid->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("CLIENTE 100"));
        EXPECT_EQ(form->LBL_TOTAL->text(), QStringLiteral("100"));
        // In the reversed order the last row is CLIENTE 001, which had been first before the sort.
        // Picking it shows that the keys follow the new order.
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(picked, QStringLiteral("CLIENTE 001"));
}

// --- stock position -----------------------------------------------------------

class PosicaoEstoqueTest : public PesquisaTest {
protected:
    void SetUp() override
    {
        PesquisaTest::SetUp();
        // Two classes and one subclass, P01, which belongs to the first class. The products below
        // refer to them by these codes.
        run(QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (1, 'FERRAGENS')"));
        run(QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (2, 'TINTAS')"));
        run(QStringLiteral(
            "INSERT INTO SUBCLASSE (AUTCOD_SUB, COD_CLA, NOME_SUB, COD_SUBCLA) VALUES (1, 1, 'PARAFUSOS', 'P01')"));
        // Supplier 10 has products 1 and 2, the second with no stock and no purchase date. Product
        // 3 belongs to supplier 11 and to no subclass. Product 4 names supplier 99, who does not
        // exist, so it stays out of the listings.
        const char* products[] = {
            "(1, 'PARAFUSO 3MM', 10, 1, 'P01', 5, 1.5, '2024-03-01')",
            "(2, 'PREGO', 10, 1, 'P01', 0, 0.5, NULL)",
            "(3, 'TINTA AZUL', 11, 2, NULL, 3, 20, '2024-02-10')",
            "(4, 'SEM FORNECEDOR', 99, 1, 'P01', 7, 1, NULL)",
        };
        for (const char* values : products)
            run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD, CODCLASSE_PROD, "
                               "CODSUBCLA_PROD, ESTOQ_PROD, CUSTF_PROD, DATA_ULT_COMPRA_PROD) VALUES ")
                + QString::fromLatin1(values));
    }

    // The listing is chosen first because the items offered in ComboBox4 depend on it; an item
    // looked up earlier would be searched in the old list. An empty item leaves nothing selected.
    // The comparison is an index into the signs given in the Case struct below.
    void consult(int listing, const QString& item, int comparison, const QString& value, bool excludeZero)
    {
        form->ComboBox3->setCurrentIndex(listing);
        form->ComboBox3Select();
        form->ComboBox4->setCurrentIndex(item.isEmpty() ? -1 : form->ComboBox4->findText(item));
        form->ComboBox1->setCurrentIndex(comparison);
        form->VLR_POSI->setText(value);
        form->CheckBox1->setChecked(excludeZero);
        form->Button2Click();
    }

    // Walks the result in its own order, so callers check the sorting along with the products.
    QStringList codes()
    {
        QStringList list;
        for (form->CDS_POSI->first(); !form->CDS_POSI->eof(); form->CDS_POSI->next())
            list << form->CDS_POSI->fieldByName(QStringLiteral("COD_PROD"))->asString();
        return list;
    }
};

TEST_F(PosicaoEstoqueTest, ListingsComparisonsAndTotals)
{
    struct Case {
        const char* name;
        int listing;
        const char* item;
        int comparison; // 0 =, 1 <=, 2 >=, 3 <, 4 >
        const char* value;
        bool excludeZero;
        QStringList codes;
        const char* total;
    };
    // Everything adds up to 5 + 0 + 3 = 8, without product 4. Supplier items end in the code, so
    // in "AÇO-FORTE LTDA-10" it follows the last hyphen and not the first; class and subclass
    // items begin with it. "2,5" is read with a decimal comma, so a stock of 3 is above it. An
    // empty result and a sum of nothing both show 0.
    const Case cases[] = {
        {"everything", 0, "", 2, "0", false, {"1", "2", "3"}, "8"},
        {"default: equal to 1", 0, "", 0, "1", false, {}, "0"},
        {"supplier whose name holds a hyphen", 1, "AÇO-FORTE LTDA-10", 2, "0", false, {"1", "2"}, "5"},
        {"same without zero stock", 1, "AÇO-FORTE LTDA-10", 2, "0", true, {"1"}, "5"},
        {"class", 2, "2-TINTAS", 4, "2,5", false, {"3"}, "3"},
        {"subclass summing to zero", 3, "P01-PARAFUSOS", 3, "1", false, {"2"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        consult(c.listing, QString::fromUtf8(c.item), c.comparison, QString::fromLatin1(c.value), c.excludeZero);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(form->LBL_NPROD->text(), QString::number(c.codes.size()));
        EXPECT_EQ(form->LBL_TOTALESTOQ->text(), QString::fromLatin1(c.total));
    }
    // The last case listed by subclass, so the prompt beside the item list must have followed that
    // choice.
    EXPECT_EQ(form->LBL_ETIQPESQ->text(), QStringLiteral("Informe a Subclasse:"));
}

TEST_F(PosicaoEstoqueTest, ConsultWithoutTheListedItemAsksForIt)
{
    // Listing by class with no class chosen: the query is not run at all, so no list of other
    // classes' products can be taken for the answer.
    consult(2, QString(), 2, QStringLiteral("0"), false);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Você deverá informar os dados da Listagem!"));
    EXPECT_FALSE(form->CDS_POSI->isActive());
}

TEST_F(PosicaoEstoqueTest, ReportIsPreparedWithTheRowsAndTotals)
{
    // The report heading takes the company name from this shared record, so it is set before the
    // report is built.
    shell::company().nome_fant_emp = QStringLiteral("LOJA DA ESQUINA");
    consult(1, QStringLiteral("AÇO-FORTE LTDA-10"), 2, QStringLiteral("0"), false);
    auto rel = form->prepareStockReport();
    auto prepared = rel->QRP_POSICAO_ESTOQ->prepare();
    // Page 1 is read next, so the test stops if there is none. Pages are numbered from 1.
    ASSERT_EQ(prepared->pageCount(), 1);
    const QStringList texts = prepared->page(1).texts();
    // Values are looked for as printed: the code padded to five digits, the date as day, month and
    // year, and the cost with a comma and two decimals.
    for (const QString& expected :
         {QStringLiteral("LOJA DA ESQUINA"), QStringLiteral("RELATÓRIO DA POSIÇÃO DE ESTOQUE ATUAL"),
          QStringLiteral("Fornecedor: "), QStringLiteral("AÇO-FORTE LTDA-10"), QStringLiteral("00001"),
          QStringLiteral("PARAFUSO 3MM"), QStringLiteral("01/03/2024"), QStringLiteral("1,50"), QStringLiteral("00002"),
          QStringLiteral("TOTAL DE ÍTENS:"), QStringLiteral("TOTAL NO ESTOQUE:")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // A total is printed right after its label, so it is found as the next text. Products 1 and 2
    // make 2 items, with a stock of 5 + 0 = 5.
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("TOTAL DE ÍTENS:")) + 1), QStringLiteral("2"));
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("TOTAL NO ESTOQUE:")) + 1), QStringLiteral("5"));
    EXPECT_FALSE(texts.contains(QStringLiteral("TINTA AZUL")));

    // An empty list prints an empty report.
    consult(0, QString(), 0, QStringLiteral("99"), false);
    // No product has a stock of 99. The report still gets a page with its heading for the full
    // listing and a total of 0.
    auto empty = form->prepareStockReport();
    const QStringList emptyTexts = empty->QRP_POSICAO_ESTOQ->prepare()->page(1).texts();
    EXPECT_TRUE(emptyTexts.contains(QStringLiteral("Todos os Produtos")));
    EXPECT_EQ(emptyTexts.at(emptyTexts.indexOf(QStringLiteral("TOTAL NO ESTOQUE:")) + 1), QStringLiteral("0"));
}

// Column headings and values each keep to their own place: no two texts of a
// page overlap, each taken whole (a text cut at its rectangle is as wrong as
// one running into its neighbour).
TEST_F(PosicaoEstoqueTest, NoTwoTextsOfTheReportOverlap)
{
    shell::company().nome_fant_emp = QStringLiteral("LOJA DA ESQUINA");
    // The full listing prints all three listed products, among them one without a purchase date.
    consult(0, QString(), 2, QStringLiteral("0"), false);
    auto rel = form->prepareStockReport();
    auto prepared = rel->QRP_POSICAO_ESTOQ->prepare();
    for (int p = 1; p <= prepared->pageCount(); ++p) {
        std::vector<std::pair<QString, QRectF>> inks;
        for (const auto& item : prepared->page(p).items)
            if (const auto* text = std::get_if<report::TextRun>(&item); text && !text->text.trimmed().isEmpty()) {
                // The copy has clipping turned off so that the text is measured at its full
                // length. A clipped text would keep to its rectangle and hide that it is too long.
                report::TextRun whole = *text;
                whole.clip = false;
                inks.emplace_back(text->text, report::textInkRect(whole));
            }
        // A page with hardly any text would have no pairs to compare and would pass for nothing.
        ASSERT_GT(inks.size(), 10u);
        for (std::size_t a = 0; a < inks.size(); ++a)
            for (std::size_t b = a + 1; b < inks.size(); ++b) {
                const QRectF both = inks[a].second.intersected(inks[b].second);
                // Texts may touch: up to 0.05 in either direction is put down to rounding. Two
                // texts on one line share their height and must therefore be apart in width; two
                // in one column must be apart in height.
                EXPECT_TRUE(both.width() < 0.05 || both.height() < 0.05)
                    << "page " << p << ": \"" << inks[a].first.toStdString() << "\" and \""
                    << inks[b].first.toStdString() << "\"";
            }
    }
}

TEST_F(PosicaoEstoqueTest, PrintHandsTheReportToThePrintPathOnTheReportPrinter)
{
    consult(0, QString(), 2, QStringLiteral("0"), false);
    // The printer number is kept as text in form1 and must arrive in the print settings as the
    // number 2.
    form1->impr_relatorio = QStringLiteral("2");
    QString subtitle;
    // A start value that no printer has, so a print step that never ran can't look like a right
    // one.
    int printer = -99;
    QStringList texts;
    // The print step is a function shared by the whole program. It is put back after the click
    // because its replacement refers to locals of this test.
    const auto previous = shell::printDialog();
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString& subtitulo) {
        subtitle = subtitulo;
        printer = report->printSettings().printerIndex;
        // The report is handed over for good and destroyed when this function ends, so its texts
        // are copied out here.
        texts = report->prepare()->page(1).texts();
    };
    form->Button1Click();
    shell::printDialog() = previous;
    EXPECT_EQ(subtitle, QStringLiteral("Relatório da Posição do Estoque"));
    EXPECT_EQ(printer, 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("Listar Tudo: ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TINTA AZUL")));
}

// IMPRIMIR before CONSULTAR: the empty report, and the report outlives the
// window's container that built it.
TEST_F(PosicaoEstoqueTest, PrintBeforeAnySearchPrintsTheEmptyReport)
{
    ASSERT_FALSE(form->CDS_POSI->isActive());
    // Declared outside the print step so that the report can be kept and prepared after the click
    // has returned.
    std::unique_ptr<report::Report> kept;
    const auto previous = shell::printDialog();
    shell::printDialog() = [&](std::unique_ptr<report::Report> report, const QString&) { kept = std::move(report); };
    form->Button1Click();
    shell::printDialog() = previous;
    ASSERT_NE(kept, nullptr);
    // Prepared only now, when Button1Click is over, so the report must not rely on anything that
    // lived only during the click.
    const QStringList texts = kept->prepare()->page(1).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("RELATÓRIO DA POSIÇÃO DE ESTOQUE ATUAL")));
    // Printing without a search is allowed, so the operator is neither warned nor asked for
    // anything.
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(PosicaoEstoqueTest, MenuShowsThePanelAndTheNextShowingIsASearch)
{
    bool panel = false;
    QString caption;
    // The menu shows this same form, so the action can look at it directly. It closes the form
    // itself to end the showing.
    responder->onModal([&](QDialog*) {
        panel = !form->Panel_pos_estoq->isHidden();
        caption = form->caption();
        form->close();
    });
    shell::abrirPosicaoEstoque();
    EXPECT_TRUE(panel);
    EXPECT_EQ(caption, QStringLiteral("QUIRANOVA"));

    // The form was last used for the stock position. A search must hide the panel and bring its
    // own caption back, or the operator would find the stock panel where a search was asked for.
    ask(shell::pick::kind::CLIENTES, shell::pick::origin::C_RECEBER, [&] {
        panel = !form->Panel_pos_estoq->isHidden();
        caption = form->caption();
    });
    EXPECT_FALSE(panel);
    EXPECT_EQ(caption, QStringLiteral("QUIRANOVA - PESQUISA GERAL"));
}

} // namespace
