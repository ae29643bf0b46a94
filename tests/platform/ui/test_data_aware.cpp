// Data-aware widgets and the grid over a real embedded database.

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/ui/bound.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_choice.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_value_edits.h"
#include "platform/ui/test_responder.h"
#include "support/on_screen.h"
#include "support/test_database.h"

namespace {

// Collects the region a watched widget paints.
struct PaintLog : QObject {
    QRegion& region;
    explicit PaintLog(QRegion& r) : region(r) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Pixels of the grid's window where what the event loop left on screen is
// not what a whole paint shows, within the grid.
int pixelsOffScreen(const qn::test::ScreenAgainstFresh& shown, const QWidget& grid)
{
    const QRect area(grid.mapTo(grid.window(), QPoint(0, 0)), grid.size());
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differing += shown.onScreen.pixel(x, y) != shown.fresh.pixel(x, y);
    return differing;
}

class DataAware : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::TempDatabase::fromTemplate(QStringLiteral("ui-data-aware"), [](db::Connection& c) {
            db::executeScript(c, QStringLiteral(R"(
                CREATE TABLE CLI (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), ATIVO CHAR(1),
                                  LIMITE NUMERIC(15,2), NASC DATE, CIDADE INTEGER);
                CREATE TABLE CIDADES (AUTCOD INTEGER NOT NULL PRIMARY KEY, CIDADE VARCHAR(60));
                CREATE TABLE BIG (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));
                CREATE TABLE TAXAS (ID INTEGER NOT NULL PRIMARY KEY, TAXA NUMERIC(4,2), COMISSAO NUMERIC(9,2),
                                    QTD SMALLINT, FATOR DOUBLE PRECISION);
                INSERT INTO TAXAS VALUES (1, 17.5, 10, 3, 1.5);
                SET TERM ^ ;
                EXECUTE BLOCK AS DECLARE I INTEGER = 1;
                BEGIN WHILE (I <= 100000) DO BEGIN
                  INSERT INTO BIG VALUES (:I, 'Nome ' || :I); I = I + 1; END END^
                SET TERM ; ^
                INSERT INTO CIDADES VALUES (1, 'RECIFE');
                INSERT INTO CIDADES VALUES (2, 'NATAL');
            )"));
        });
    }
    static void TearDownTestSuite() { db_.reset(); }

    void SetUp() override
    {
        exec("DELETE FROM CLI");
        exec("INSERT INTO CLI VALUES (1, 'ANA', 'S', 100.00, '2000-01-31', 1)");
        exec("INSERT INTO CLI VALUES (2, 'BRUNO', 'N', 20.50, NULL, 2)");
        exec("INSERT INTO CLI VALUES (3, 'CARLA', 'S', NULL, NULL, NULL)");
        clientes = dataSet("SELECT * FROM CLI ORDER BY COD");
        clientes->on(db::DataSetEvent::AfterEdit, [this](db::ClientDataSet&) { ++afterEdits; });
        clientes->open();
        source.setDataSet(clientes.get());
    }

    static void exec(const char* sql) { db::SqlQuery(db_->connection(), QString::fromUtf8(sql)).execute(); }
    static std::unique_ptr<db::ClientDataSet> dataSet(const QString& sql)
    {
        auto ds = std::make_unique<db::ClientDataSet>();
        ds->setConnection(&db_->connection());
        ds->setCommandText(sql);
        return ds;
    }
    QString cli(const char* name) const { return clientes->fieldByName(QString::fromUtf8(name))->asString(); }
    // Appends a customer; the grid follows it on the next turn of the event loop.
    void append(int cod)
    {
        clientes->append();
        clientes->fieldByName("COD")->setAsInteger(cod);
        clientes->post();
    }

    static std::unique_ptr<qn::test::TempDatabase> db_;
    std::unique_ptr<db::ClientDataSet> clientes;
    ui::DataSource source;
    int afterEdits = 0;
};

std::unique_ptr<qn::test::TempDatabase> DataAware::db_;

TEST_F(DataAware, TypingInAnEditStartsTheEditWritesBackAndFollowsScrolling)
{
    ui::DBEdit nome;
    nome.setUpperCase(true);
    nome.bind(&source, "NOME");
    nome.show();
    EXPECT_EQ(nome.text(), "ANA");

    nome.setFocus();
    nome.selectAll();
    QTest::keyClicks(&nome, "maria");
    EXPECT_EQ(clientes->state(), db::DataSetState::Edit);
    EXPECT_EQ(afterEdits, 1);
    EXPECT_EQ(cli("NOME"), "MARIA");
    EXPECT_EQ(nome.text(), "MARIA");

    clientes->post();
    clientes->next();
    EXPECT_EQ(nome.text(), "BRUNO");
    clientes->prior();
    EXPECT_EQ(nome.text(), "MARIA");
    clientes->cancelUpdates();
    EXPECT_EQ(nome.text(), "ANA");
}

// Typing stops at the column's size, in one-line and multi-line edits alike:
// what the window shows is what the database keeps.
TEST_F(DataAware, EditsTakeNoMoreTextThanTheColumnHolds)
{
    ui::DBEdit nome, ativo;
    ui::DBMemo memo;
    nome.bind(&source, "NOME"); // VARCHAR(40)
    ativo.bind(&source, "ATIVO"); // CHAR(1)
    memo.bind(&source, "NOME");
    EXPECT_EQ(nome.maxLength(), 40);
    EXPECT_EQ(ativo.maxLength(), 1);

    const QString typed = QStringLiteral("ÁLVARO ").repeated(9); // 63 characters, accents included
    nome.show();
    nome.setFocus();
    nome.selectAll();
    QTest::keyClicks(&nome, typed);
    EXPECT_EQ(cli("NOME"), typed.left(40));
    ativo.show();
    ativo.setFocus();
    ativo.selectAll();
    QTest::keyClicks(&ativo, "SN");
    EXPECT_EQ(cli("ATIVO"), "S");
    clientes->post();
    clientes->applyUpdates(0);

    clientes->next();
    memo.show();
    memo.setFocus();
    memo.selectAll();
    QTest::keyClicks(&memo, typed);
    EXPECT_EQ(memo.toPlainText(), typed.left(40));
    EXPECT_EQ(cli("NOME"), typed.left(40));
    clientes->post();
    clientes->applyUpdates(0);

    db::SqlQuery stored(db_->connection(),
                        QStringLiteral("SELECT NOME, ATIVO FROM CLI WHERE COD IN (1, 2) ORDER BY COD"));
    stored.open();
    EXPECT_EQ(stored.field(0).asString(), typed.left(40));
    EXPECT_EQ(stored.field(1).asString(), "S");
    stored.next();
    EXPECT_EQ(stored.field(0).asString(), typed.left(40));

    // A smaller limit the window sets itself stays; a larger one yields to the column.
    ui::DBEdit curto, largo;
    curto.setMaxLength(10);
    curto.bind(&source, "NOME");
    largo.bind(&source, "NOME");
    largo.setMaxLength(60);
    clientes->next();
    EXPECT_EQ(curto.maxLength(), 10);
    EXPECT_EQ(largo.maxLength(), 40);

    // A field with no text limit leaves the edit unbounded.
    ui::DBEdit limite;
    limite.bind(&source, "LIMITE");
    EXPECT_EQ(limite.maxLength(), 32767);
}

TEST_F(DataAware, NumericEditsTakeTheirRangeFromPrecisionAndScale)
{
    auto taxas = dataSet(QStringLiteral("SELECT * FROM TAXAS"));
    taxas->open();
    ui::DataSource taxasSource;
    taxasSource.setDataSet(taxas.get());
    ui::DBEdit taxa, qtd, fator;
    ui::DBCurrencyEdit comissao;
    taxa.bind(&taxasSource, "TAXA"); // NUMERIC(4,2)
    qtd.bind(&taxasSource, "QTD"); // SMALLINT
    fator.bind(&taxasSource, "FATOR"); // DOUBLE PRECISION: no fixed range
    comissao.bind(&taxasSource, "COMISSAO"); // NUMERIC(9,2)
    const auto type = [](QLineEdit& edit, const char* keys) {
        edit.show();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(keys));
    };
    type(taxa, "99999999999");
    EXPECT_EQ(taxa.text(), "99");
    type(taxa, "17,555");
    EXPECT_EQ(taxa.text(), "17,55");
    type(qtd, "99999");
    EXPECT_EQ(qtd.text(), "9999");
    type(qtd, "3,5");
    EXPECT_EQ(qtd.text(), "35");
    type(comissao, "123456789,99");
    EXPECT_EQ(comissao.text(), "1234567,99");
    type(fator, "99999999999");
    EXPECT_EQ(fator.text(), "99999999999");
    taxas->post();
    ASSERT_NO_THROW(taxas->applyUpdates(0)); // nothing the columns cannot hold
    db::SqlQuery stored(db_->connection(), QStringLiteral("SELECT TAXA, QTD, COMISSAO FROM TAXAS"));
    stored.open();
    EXPECT_DOUBLE_EQ(stored.field(0).asDouble(), 17.55);
    EXPECT_EQ(stored.field(1).asInt(), 35);
    EXPECT_DOUBLE_EQ(stored.field(2).asDouble(), 1234567.99);
}

TEST_F(DataAware, ReadOnlyEditRefusesTypingAndLeavesTheDataSetBrowsing)
{
    ui::DBEdit cod;
    cod.setReadOnly(true);
    cod.bind(&source, "COD");
    cod.show();
    cod.setFocus();
    QTest::keyClicks(&cod, "9");
    EXPECT_EQ(cod.text(), "1");
    EXPECT_EQ(clientes->state(), db::DataSetState::Browse);
}

TEST_F(DataAware, CheckBoxComboDateAndMoneyWriteTheirValues)
{
    ui::DBCheckBox ativo("Cliente Ativo:");
    ativo.setValues("S", "N");
    ativo.bind(&source, "ATIVO");
    ui::DBComboBox tipo;
    tipo.setItems({"S", "N"});
    tipo.bind(&source, "ATIVO");
    ui::DBDateEdit nasc;
    nasc.bind(&source, "NASC");
    ui::DBCurrencyEdit limite;
    limite.bind(&source, "LIMITE");
    for (QWidget* w : std::initializer_list<QWidget*>{&ativo, &tipo, &nasc, &limite})
        w->show();

    EXPECT_TRUE(ativo.isChecked());
    EXPECT_EQ(tipo.currentText(), "S");
    EXPECT_EQ(nasc.date(), QDate(2000, 1, 31));
    EXPECT_DOUBLE_EQ(limite.value(), 100.0);

    QTest::mouseClick(&ativo, Qt::LeftButton);
    EXPECT_EQ(cli("ATIVO"), "N");
    EXPECT_EQ(tipo.currentText(), "N"); // the other control follows the field
    EXPECT_EQ(afterEdits, 1);

    nasc.lineEdit()->setFocus();
    nasc.lineEdit()->selectAll();
    QTest::keyClick(nasc.lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(clientes->fieldByName("NASC")->isNull());

    limite.setFocus();
    limite.selectAll();
    QTest::keyClicks(&limite, "1500,5");
    EXPECT_DOUBLE_EQ(clientes->fieldByName("LIMITE")->asFloat(), 1500.5);

    clientes->next(); // posts; BRUNO has no birth date
    EXPECT_TRUE(nasc.isNull());
    EXPECT_FALSE(ativo.isChecked());
}

// An impossible date is told and the focus stays in its field to be corrected.
TEST_F(DataAware, AnImpossibleDateKeepsTheFocusInItsField)
{
    ui::test::Responder responder;
    QWidget window;
    auto* nasc = new ui::DBDateEdit(&window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(nasc);
    layout->addWidget(next);
    nasc->bind(&source, "NASC");
    window.show();
    QApplication::setActiveWindow(&window);
    nasc->lineEdit()->setFocus();
    nasc->lineEdit()->selectAll();
    QTest::keyClicks(nasc->lineEdit(), "31021990");
    QTest::keyClick(nasc->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(responder.lastMessage().text.endsWith(QStringLiteral("não é um valor válido.")))
        << responder.lastMessage().text.toStdString();
    EXPECT_TRUE(nasc->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == nasc);
    EXPECT_EQ(clientes->fieldByName("NASC")->asDate(), QDate(2000, 1, 31)) << "the stored date is kept";
}

TEST_F(DataAware, BoundWidgetsFollowTheirColumnWithTheLookAsked)
{
    QWidget window;
    const ui::Binder in(&window, &source);
    ui::DBEdit* nome = in.edit("NOME", {.upperCase = true, .maxWidth = 90, .maxLength = 5});
    ui::DBComboBox* ativo = in.combo("ATIVO", {"S", "N"}, true);
    auto* nasc = in.make<ui::DBDateEdit>("NASC");
    window.show();
    EXPECT_EQ(nome->parentWidget(), &window);
    EXPECT_EQ(nome->text(), "ANA");
    EXPECT_EQ(nome->maximumWidth(), 90);
    EXPECT_EQ(ativo->currentText(), "S");
    EXPECT_TRUE(ativo->isEditable());
    EXPECT_EQ(nasc->date(), QDate(2000, 1, 31));

    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, "roberto");
    EXPECT_EQ(cli("NOME"), "ROBER");
    clientes->next();
    EXPECT_EQ(ativo->currentText(), "N");
}

TEST_F(DataAware, LookupComboShowsTheListFieldAndStoresTheKey)
{
    auto cidades = dataSet("SELECT * FROM CIDADES ORDER BY AUTCOD");
    cidades->open();
    ui::DBLookupComboBox cidade;
    cidade.setListSource(cidades.get(), "AUTCOD", "CIDADE");
    cidade.bind(&source, "CIDADE");
    cidade.show();
    EXPECT_EQ(cidade.currentText(), "RECIFE");

    cidade.setFocus();
    QTest::keyClick(&cidade, Qt::Key_Down);
    EXPECT_EQ(clientes->fieldByName("CIDADE")->asInteger(), 2);
    clientes->post();
    clientes->last(); // no city
    EXPECT_EQ(cidade.currentIndex(), -1);
}

TEST_F(DataAware, NavigatorEnablesByPosition)
{
    ui::DBNavigator nav;
    nav.setDataSource(&source);
    EXPECT_FALSE(nav.button(ui::DBNavigator::Prior)->isEnabled());
    EXPECT_TRUE(nav.button(ui::DBNavigator::Next)->isEnabled());
    nav.clickButton(ui::DBNavigator::Last);
    EXPECT_EQ(clientes->recNo(), 3);
    EXPECT_FALSE(nav.button(ui::DBNavigator::Next)->isEnabled());
    EXPECT_TRUE(nav.button(ui::DBNavigator::First)->isEnabled());
}

TEST_F(DataAware, GridFollowsTheDataSetPicksOnEnterAndSwallowsCtrlDel)
{
    ui::DBGrid grid;
    grid.setRowSelect(true);
    grid.setColumns({{.field = "COD", .title = "CÓDIGO"},
                     {.field = "NOME", .title = "NOME DO CLIENTE"},
                     {.field = "LIMITE", .displayFormat = "#,##0.00"}});
    grid.setDataSource(&source);
    grid.resize(400, 300);
    grid.show();
    auto* model = grid.dataModel();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NOME DO CLIENTE");
    EXPECT_EQ(model->data(model->index(0, 2), Qt::DisplayRole).toString(), "100,00");

    clientes->next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    grid.setCurrentIndex(model->index(2, 0));
    EXPECT_EQ(clientes->recNo(), 3);

    QSignalSpy picked(&grid, &ui::DBGrid::picked);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(picked.count(), 1);

    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(clientes->recordCount(), 3);
    EXPECT_EQ(clientes->changeCount(), 0);

    // A field swapped at run time.
    grid.setColumnField(1, "ATIVO", "ATIVO");
    EXPECT_EQ(model->data(model->index(1, 1), Qt::DisplayRole).toString(), "N");

    // A row that comes in is followed once the event loop turns.
    clientes->append();
    clientes->fieldByName("COD")->setAsInteger(9);
    clientes->post();
    const int novo = clientes->currentRow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.currentIndex().row() == novo; }, 5000));
    EXPECT_EQ(model->data(model->index(novo, 0), Qt::DisplayRole).toString(), "9");
}

// A grid laid out again for its rows alone, row after row, must end where
// Qt's whole layout of the same rows ends: the same bar, the new row current
// and scrolled to as Qt's own scroll to it leaves it, and the screen after
// each turn of the event loop what a whole paint shows (the bar too, from the
// turn it appears in). Rows of the default height, a taller row, a hidden
// row and a current column cut at the right edge take different paths; the
// dataset moving back onto an earlier row now and then too.
TEST_F(DataAware, GridGainingAndLosingRowsMatchesAWholeLayout)
{
    struct Case {
        const char* name;
        int tallRow; // -1: none
        int hiddenRow; // -1: none
        int width;
        int column; // the current column
    };
    const Case cases[] = {
        {"default rows", -1, -1, 300, 0},
        {"a tall row", 1, -1, 300, 0},
        {"a hidden row", -1, 2, 300, 1},
        {"a column cut at the edge", -1, -1, 150, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window; // both views active alike, neither focused
        ui::DBGrid grid(&window);
        grid.setRowSelect(true);
        grid.setColumns({{.field = "COD"}, {.field = "NOME"}});
        grid.setDataSource(&source);
        grid.setGeometry(0, 0, c.width, 160);
        QTableView plain(&window); // Qt's own layout and scroll, over the same rows
        plain.setModel(grid.dataModel());
        plain.setSelectionBehavior(QAbstractItemView::SelectRows);
        plain.horizontalHeader()->setHighlightSections(false);
        plain.verticalHeader()->hide();
        plain.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        plain.setGeometry(0, 170, c.width, 160);
        for (QTableView* view : {static_cast<QTableView*>(&grid), &plain}) {
            view->setFocusPolicy(Qt::NoFocus);
            if (c.tallRow >= 0)
                view->setRowHeight(c.tallRow, 3 * view->verticalHeader()->defaultSectionSize());
            if (c.hiddenRow >= 0)
                view->setRowHidden(c.hiddenRow, true);
            view->setColumnWidth(0, 100);
            view->setColumnWidth(1, 100);
        }
        window.resize(c.width, 330);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        clientes->first();
        grid.setCurrentIndex(grid.dataModel()->index(0, c.column));

        auto sameAsPlain = [&](const char* step) {
            SCOPED_TRACE(step);
            QApplication::processEvents();
            QScrollBar* ours = grid.verticalScrollBar();
            QScrollBar* qts = plain.verticalScrollBar();
            EXPECT_EQ(ours->maximum(), qts->maximum());
            EXPECT_EQ(ours->pageStep(), qts->pageStep());
            EXPECT_EQ(ours->isVisible(), qts->isVisible());
            EXPECT_EQ(grid.viewport()->size(), plain.viewport()->size());
        };
        sameAsPlain("opened");
        for (int cod = 10; cod < 40; ++cod) {
            append(cod); // one turn of the event loop follows the row and paints
            EXPECT_EQ(pixelsOffScreen(qn::test::screenAgainstFresh(window), grid), 0) << cod;
            ASSERT_EQ(grid.currentIndex().row(), clientes->currentRow()) << cod;
            sameAsPlain("appended");
            const QModelIndex current = grid.currentIndex();
            EXPECT_EQ(current.column(), c.column) << cod;
            plain.selectionModel()->setCurrentIndex(current,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            EXPECT_EQ(grid.verticalScrollBar()->value(), plain.verticalScrollBar()->value()) << cod;
            EXPECT_EQ(grid.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value()) << cod;
            EXPECT_EQ(grid.visualRect(current), plain.visualRect(current)) << cod;
            EXPECT_EQ(grid.grab().toImage(), plain.grab().toImage()) << cod;
            if (cod % 7 == 0) {
                clientes->setRecNo(clientes->recordCount() - 2);
                EXPECT_EQ(pixelsOffScreen(qn::test::screenAgainstFresh(window), grid), 0) << cod;
                EXPECT_EQ(grid.currentIndex().row(), clientes->recordCount() - 3) << cod;
            }
        }
        EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);

        // Back to the first rows: the bar goes as the rows go.
        while (clientes->recordCount() > 3) {
            clientes->last();
            clientes->deleteRecord();
            sameAsPlain("deleted");
        }
        EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
        clientes->first();
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.currentIndex().row() == 0; }, 5000));
        clientes->cancelUpdates();
    }
}

// A row that comes in is followed: the selection must still be the current
// row's (or cell's) alone, the row in view, the screen what a whole paint
// shows though the rows that stayed were not painted again (they scrolled),
// and the keys must go on from there.
TEST_F(DataAware, GridFollowingRowsThatComeInKeepsSelectionPaintAndKeys)
{
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "cells");
        ui::DBGrid grid;
        grid.setRowSelect(rows);
        grid.setColumns({{.field = "COD"}, {.field = "NOME"}});
        grid.setDataSource(&source);
        grid.resize(300, 160);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        clientes->first();
        grid.setCurrentIndex(grid.dataModel()->index(0, 1));
        QApplication::processEvents();

        QRegion painted;
        PaintLog log(painted);
        grid.viewport()->installEventFilter(&log);
        int scrolled = 0;
        for (int cod = 10; cod < 22; ++cod) {
            const bool barShown = grid.verticalScrollBar()->isVisible();
            painted = QRegion();
            append(cod);
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            const QRegion repainted = painted; // before the whole paint compared with
            EXPECT_EQ(pixelsOffScreen(qn::test::screenAgainstFresh(grid), grid), 0) << cod;
            const int row = clientes->currentRow();
            ASSERT_EQ(grid.currentIndex().row(), row) << cod;
            EXPECT_EQ(grid.currentIndex().column(), 1);
            const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
            EXPECT_EQ(selected.size(), rows ? 2 : 1) << cod;
            for (const QModelIndex& i : selected)
                EXPECT_EQ(i.row(), row) << cod;
            EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex()))) << cod;
            if (barShown) {
                const QRect top = grid.visualRect(grid.dataModel()->index(grid.rowAt(0), 0));
                EXPECT_FALSE(repainted.intersects(top)) << cod;
                ++scrolled;
            }
        }
        EXPECT_GT(scrolled, 3);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Up);
        EXPECT_EQ(grid.currentIndex().row(), clientes->recordCount() - 2);
        EXPECT_EQ(clientes->currentRow(), clientes->recordCount() - 2);
        EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), rows ? 2 : 1);
        grid.viewport()->removeEventFilter(&log);
        clientes->cancelUpdates();
    }
}

// The titles' height is kept between layouts: it must still follow a larger
// font and titles that grow a line, or the titles would be cut.
TEST_F(DataAware, GridTitlesMeasureAgainWhenTheirFontOrTextChanges)
{
    ui::DBGrid grid;
    grid.setColumns({{.field = "COD", .title = "CÓDIGO"}, {.field = "NOME", .title = "NOME"}});
    grid.setDataSource(&source);
    grid.show();
    QHeaderView* titles = grid.horizontalHeader();
    const int before = titles->sizeHint().height();

    clientes->append();
    clientes->fieldByName("COD")->setAsInteger(9);
    clientes->post();
    EXPECT_EQ(titles->sizeHint().height(), before);

    // The dataset emptied and read again (as a new sale does): the same titles.
    clientes->close();
    clientes->open();
    EXPECT_EQ(titles->sizeHint().height(), before);

    grid.setColumnTitle(1, "NOME DO\nCLIENTE");
    const int twoLines = titles->sizeHint().height();
    EXPECT_GT(twoLines, before);

    QFont big = titles->font();
    big.setPointSize(big.pointSize() * 3);
    // The same texts in a bigger font of their own, through new columns.
    grid.setColumns(
        {{.field = "COD", .title = "CÓDIGO", .titleFont = big}, {.field = "NOME", .title = "NOME DO\nCLIENTE"}});
    const int bigTitle = titles->sizeHint().height();
    EXPECT_GT(bigTitle, twoLines);

    titles->setFont(big);
    EXPECT_GT(titles->sizeHint().height(), bigTitle);
}

TEST_F(DataAware, GridTitleClickSortsByTheColumnAndAgainDescending)
{
    ui::DBGrid grid;
    grid.setDataSource(&source); // no columns: one per field
    grid.show();
    const int nome = grid.dataModel()->viewColumnOf("NOME");
    ASSERT_GE(nome, 0);
    auto firstName = [&] { return grid.dataModel()->data(grid.dataModel()->index(0, nome), Qt::DisplayRole); };

    exec("UPDATE CLI SET NOME = 'ZECA' WHERE COD = 1");
    clientes->refresh();
    grid.horizontalHeader()->sectionClicked(nome);
    EXPECT_EQ(clientes->indexFieldNames(), "NOME");
    EXPECT_EQ(firstName().toString(), "BRUNO");
    grid.horizontalHeader()->sectionClicked(nome);
    EXPECT_EQ(firstName().toString(), "ZECA");
}

TEST_F(DataAware, GridCellStylerColoursRowsFromTheirOwnValues)
{
    ui::DBGrid grid;
    grid.setColumns({{.field = "NOME"},
                     {.field = "ATIVO", .kind = ui::GridColumn::CheckBox, .checkedValue = "S", .uncheckedValue = "N"}});
    grid.setCellStyler([](const ui::CellContext& cell, ui::CellStyle& style) {
        if (cell.value("ATIVO").toString() == "N")
            style.foreground = QColor(Qt::red);
    });
    grid.setDataSource(&source);
    auto* model = grid.dataModel();
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(model->data(model->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(model->data(model->index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(model->index(1, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    grid.setInlineEditing(true);
    EXPECT_TRUE(model->setData(model->index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(clientes->recNo(), 2);
    EXPECT_EQ(cli("ATIVO"), "S");
}

TEST_F(DataAware, GridOverABigTableFetchesOnlyWhatItShows)
{
    auto big = dataSet("SELECT * FROM BIG ORDER BY ID");
    big->setPacketRecords(100);
    big->open();
    ui::DataSource bigSource(big.get());
    ui::DBGrid grid;
    grid.setDataSource(&bigSource);
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
    EXPECT_LE(big->rowCount(), 200);
    EXPECT_FALSE(big->allFetched());

    grid.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(big->rowCount(), 100);
    EXPECT_EQ(grid.dataModel()->rowCount(), big->rowCount());
    EXPECT_FALSE(big->allFetched());
}

} // namespace
