// In-memory client datasets: filters, sort, navigation, aggregates, events.

#include "platform/db/client_dataset.h"

#include <gtest/gtest.h>

namespace {

// One fixture row. The text is a narrow UTF-8 literal, decoded with fromUtf8 when the row is
// written, and an invalid date stands for a null one.
struct Item {
    int id;
    const char* nome;
    int uso;
    double valor;
    QDate data;
};

// Five rows that the filter table below picks from.
std::unique_ptr<db::ClientDataSet> makeItems()
{
    // The columns are declared first, because createDataSet builds the dataset from fieldDefs.
    // Other tests depend on the exact ids, amounts and dates below, so changing a row changes
    // expected sums, orders and filter results further down.
    auto ds = std::make_unique<db::ClientDataSet>();
    ds->fieldDefs().add(QStringLiteral("ID"), db::FieldType::Integer);
    ds->fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 20);
    ds->fieldDefs().add(QStringLiteral("USO"), db::FieldType::Integer);
    ds->fieldDefs().add(QStringLiteral("VALOR"), db::FieldType::Numeric, 0, 2);
    ds->fieldDefs().add(QStringLiteral("DATA"), db::FieldType::Date);
    ds->createDataSet();
    const Item items[] = {
        {1, "Pão", 0, 10.50, QDate(2024, 3, 1)},
        {2, "arroz", 1, 2.25, QDate(2024, 3, 15)},
        {3, "Feijão", 0, 7.00, QDate(2023, 12, 31)},
        {4, "açúcar", 1, 0.10, QDate()},
        {5, "Arroz integral", 0, 12.30, QDate(2024, 3, 15)},
    };
    // Rows go in through append, set and post, the same calls that the tests exercise, so they
    // stay in insertion order 1 to 5 until a test sets a sort.
    for (const Item& it : items) {
        ds->append();
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(it.id);
        ds->fieldByName(QStringLiteral("NOME"))->setAsString(QString::fromUtf8(it.nome));
        ds->fieldByName(QStringLiteral("USO"))->setAsInteger(it.uso);
        ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(it.valor);
        // Row 4 has no date and skips this call, which leaves its DATA null. The IS NULL filters,
        // COUNT(DATA) and the nulls-first sort rest on that row.
        if (it.data.isValid())
            ds->fieldByName(QStringLiteral("DATA"))->setAsDate(it.data);
        ds->post();
    }
    // The last post leaves the cursor on row 5. Callers expect to start on row 1, for example the
    // check of bof() right after creation.
    ds->first();
    return ds;
}

// Collects the ids in view order, so one comparison checks both which rows are visible and how
// they are sorted. It leaves the cursor at the end, so a test that needs a certain row afterwards
// must locate it again.
QList<int> ids(db::ClientDataSet& ds)
{
    QList<int> result;
    for (ds.first(); !ds.eof(); ds.next())
        result << ds.fieldByName(QStringLiteral("ID"))->asInteger();
    return result;
}

// A filter text in UTF-8 and the ids it must leave visible, in insertion order because no sort is
// set.
struct FilterCase {
    const char* expression;
    QList<int> expected;
};

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

// The filter is set while filtering is still off and takes effect with setFiltered(true). Both the
// walk and recordCount must agree, so the count is that of the visible rows and not the five
// stored ones.
TEST_P(FilterTable, SelectsTheExpectedRows)
{
    auto ds = makeItems();
    ds->setFilter(QString::fromUtf8(GetParam().expression));
    ds->setFiltered(true);
    EXPECT_EQ(ids(*ds), GetParam().expected) << GetParam().expression;
    EXPECT_EQ(ds->recordCount(), GetParam().expected.size());
}

// Each text runs as a test of its own against the five rows. In "(USO=1 OR ID=1) AND NOT ID=4" the
// bracket gives 1, 2 and 4, and NOT applies to the comparison ID=4 alone, leaving 1 and 2.
// "VALOR*2 > 20" compares 21.00, 4.50, 14.00, 0.20 and 24.60, so 1 and 5 pass. The doubled quote
// in 'O''Brien' is one quote inside the text: the filter is valid and simply matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterTable,
    ::testing::Values(FilterCase{"USO=0", {1, 3, 5}}, FilterCase{"uso = 1 and ID > 2", {4}},
                      FilterCase{"USO=1 OR ID=1", {1, 2, 4}}, FilterCase{"(USO=1 OR ID=1) AND NOT ID=4", {1, 2}},
                      FilterCase{"ID='3'", {3}}, // quoted number against an integer column
                      FilterCase{"VALOR >= 7", {1, 3, 5}}, FilterCase{"VALOR<2.25", {4}},
                      FilterCase{"VALOR<='2,25'", {2, 4}}, // pt-BR decimal in a quoted text
                      FilterCase{"NOME='arroz'", {2}}, // texts compare case-sensitively
                      FilterCase{"NOME<>'arroz'", {1, 3, 4, 5}},
                      FilterCase{"DATA='15/03/24'", {2, 5}}, // two-digit year
                      FilterCase{"DATA>='01/01/2024'", {1, 2, 5}}, // null date matches no comparison
                      FilterCase{"DATA IS NULL", {4}}, FilterCase{"DATA IS NOT NULL AND USO=1", {2}},
                      FilterCase{"VALOR*2 > 20", {1, 5}}, FilterCase{"NOME='O''Brien'", {}}));

// Errors surface at two moments. A text that cannot be parsed throws in setFilter, even with
// filtering off, while an unknown field name throws when the filter is turned on.
TEST(ClientDataSetFilter, BadExpressionsAreRefused)
{
    auto ds = makeItems();
    for (const char* bad : {"USO=", "(USO=0", "USO=0 AND", "NOME='x", "USO # 1"})
        EXPECT_THROW(ds->setFilter(QString::fromLatin1(bad)), db::DataSetError) << bad;
    // This text is well formed, so setFilter must accept it; only the field is missing.
    ds->setFilter(QStringLiteral("NAO_EXISTE=1"));
    EXPECT_THROW(ds->setFiltered(true), db::DataSetError);
}

TEST(ClientDataSetFilter, PredicateAndOnOffKeepTheCurrentRow)
{
    auto ds = makeItems();
    // A predicate does the work of a filter text. Amounts above 5 are 10.50, 7.00 and 12.30, hence
    // rows 1, 3 and 5.
    ds->setFilterPredicate([](db::ClientDataSet& d) { return d.fieldByName(QStringLiteral("VALOR"))->asFloat() > 5; });
    ds->setFiltered(true);
    EXPECT_EQ(ids(*ds), (QList<int>{1, 3, 5}));
    // ids() has left the cursor at the end, so a row is chosen again before the filter goes off.
    // The cursor must stay on that record, although its position in the view changes from 2 to 3.
    ds->locate(QStringLiteral("ID"), 3);
    ds->setFiltered(false);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), 3);
    EXPECT_EQ(ds->recordCount(), 5);

    // A posted row that no longer passes leaves the view.
    ds->setFiltered(true);
    // Row 3 passes with 7.00 and fails with 1, and the filter is applied to it again on post
    // without setFiltered being called.
    ds->locate(QStringLiteral("ID"), 3);
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(1);
    ds->post();
    EXPECT_EQ(ids(*ds), (QList<int>{1, 5}));
}

TEST(ClientDataSetSort, OneOrSeveralFieldsAndDescending)
{
    auto ds = makeItems();
    // A plain comparison of character codes would put the capitals first and give 5, 3, 1, 2, 4.
    // The expected order is açúcar, arroz, Arroz integral, Feijão, Pão.
    ds->setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(ids(*ds), (QList<int>{4, 2, 5, 3, 1})); // accents and case sort as a shop expects
    // The second argument names the fields that sort downwards. USO rises, and within USO 0 the
    // amounts fall 12.30, 10.50, 7.00, then within USO 1 they fall 2.25, 0.10.
    ds->setIndexFieldNames(QStringLiteral("USO;VALOR"), QStringLiteral("VALOR"));
    EXPECT_EQ(ids(*ds), (QList<int>{5, 1, 3, 2, 4}));
    ds->setIndexFieldNames(QStringLiteral("DATA"));
    EXPECT_EQ(ids(*ds).first(), 4); // nulls first

    // A posted row moves to its sorted place.
    ds->setIndexFieldNames(QStringLiteral("ID"), QStringLiteral("ID"));
    // The view is 5, 4, 3, 2, 1 at this point. The new 3 goes behind the old 3 to position 4, and
    // the cursor moves with it.
    ds->append();
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(3);
    ds->post();
    EXPECT_EQ(ds->recNo(), 4); // after the equal key already there
    EXPECT_EQ(ids(*ds), (QList<int>{5, 4, 3, 3, 2, 1}));
}

TEST(ClientDataSetNavigation, BookmarksLocateAndEdges)
{
    auto ds = makeItems();
    EXPECT_TRUE(ds->bof());
    // Moving past either end keeps the cursor on the edge row and does not throw or wrap, so recNo
    // stays 1 here and 5 after the next() below.
    ds->prior();
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);
    ds->last();
    EXPECT_TRUE(ds->eof());
    ds->next();
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->recNo(), 5);

    ds->setRecNo(2);
    // The bookmark belongs to the record with ID 2, not to position 2. It is used again at the end
    // of the test, once that record is deleted.
    const auto mark = ds->bookmark();
    ds->first();
    EXPECT_TRUE(ds->gotoBookmark(mark));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), 2);

    // One locate call: field names separated by semicolons, with one value for each. The two
    // options are, in order, ignoring case and accepting a match on the beginning of the text.
    struct LocateCase {
        const char* fields;
        QVariantList values;
        db::LocateOptions options;
        int expectedId; // 0: not found, position unchanged
    };
    // "ARROZ" finds row 2 only when case is ignored, and "arroz i" reaches "Arroz integral"
    // because the beginning is enough. For USO;DATA, row 2 has the date but USO 1, so row 5 is the
    // match. The text "5" is converted for the integer column, while "abc" cannot be and counts as
    // not found instead of throwing.
    const LocateCase cases[] = {
        {"ID", {4}, {}, 4},
        {"id", {QStringLiteral("5")}, {}, 5},
        {"NOME", {QStringLiteral("ARROZ")}, {}, 0},
        {"NOME", {QStringLiteral("ARROZ")}, {true, false}, 2},
        {"NOME", {QStringLiteral("arroz i")}, {true, true}, 5},
        {"NOME", {QStringLiteral("Arr")}, {false, false}, 0},
        {"USO;DATA", {0, QDate(2024, 3, 15)}, {}, 5},
        {"ID", {QStringLiteral("abc")}, {}, 0},
    };
    for (const auto& c : cases) {
        // Starting from row 1 makes a failed search visible: the cursor must still be on ID 1
        // afterwards. No case expects ID 1 as a hit, so the two outcomes cannot be confused.
        ds->setRecNo(1);
        const bool found = ds->locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields;
        EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), c.expectedId ? c.expectedId : 1) << c.fields;
    }

    ds->locate(QStringLiteral("ID"), 2);
    // Deleting the bookmarked record makes the bookmark invalid. gotoBookmark then returns false
    // and leaves the cursor where it is.
    ds->deleteRecord();
    EXPECT_FALSE(ds->bookmarkValid(mark));
    EXPECT_FALSE(ds->gotoBookmark(mark));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), 3); // the next row becomes current
}

TEST(ClientDataSetAggregates, FollowInsertEditDeleteAndFilter)
{
    auto ds = makeItems();
    // The aggregates are added once, after the rows exist, and the same pointers are read
    // throughout, so each value must follow the data without being asked for again. SUM(VALOR) is
    // 10.50 + 2.25 + 7.00 + 0.10 + 12.30 = 32.15, and VALOR*USO keeps only 2.25 + 0.10 = 2.35.
    auto* sum = ds->addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(VALOR)"));
    auto* weighted = ds->addAggregate(QStringLiteral("PESADO"), QStringLiteral("sum(VALOR*USO)"));
    auto* count = ds->addAggregate(QStringLiteral("N"), QStringLiteral("COUNT(DATA)"));
    auto* lowest = ds->addAggregate(QStringLiteral("MENOR"), QStringLiteral("MIN(DATA)"));
    auto* average = ds->addAggregate(QStringLiteral("MEDIA"), QStringLiteral("AVG(VALOR)"));
    // The pattern uses the comma for grouping and the point for decimals, while the text it
    // produces is Brazilian: 32.15 becomes "R$ 32,15".
    sum->setDisplayFormat(QStringLiteral("R$ #,##0.00"));

    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 32.15);
    EXPECT_EQ(sum->displayText(), QStringLiteral("R$ 32,15"));
    EXPECT_DOUBLE_EQ(weighted->value().toDouble(), 2.35);
    EXPECT_EQ(count->value().toLongLong(), 4); // nulls are skipped
    EXPECT_EQ(lowest->value().toDate(), QDate(2023, 12, 31));
    EXPECT_DOUBLE_EQ(average->value().toDouble(), 32.15 / 5);

    // This row gets an amount and nothing else. Its USO stays null, so it does not pass the USO=1
    // filter below.
    ds->append();
    ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(100);
    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 32.15); // not before the post
    ds->post();
    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 132.15);

    // The row goes from 10.50 to 0.50, which takes 10.00 off the total: 132.15 becomes 122.15.
    // Deleting it then takes off the remaining 0.50.
    ds->locate(QStringLiteral("ID"), 1);
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(0.5);
    ds->post();
    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 122.15);

    ds->deleteRecord();
    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 121.65);

    ds->setFilter(QStringLiteral("USO=1"));
    ds->setFiltered(true);
    EXPECT_DOUBLE_EQ(sum->value().toDouble(), 2.35);

    // A new text applies at once while filtering is on. With no visible row even COUNT has no
    // value, rather than 0, and the display text is empty, so callers must expect an invalid
    // QVariant.
    ds->setFilter(QStringLiteral("ID=99"));
    EXPECT_FALSE(sum->value().isValid());
    EXPECT_FALSE(count->value().isValid());
    EXPECT_EQ(sum->displayText(), QString());

    EXPECT_THROW(ds->addAggregate(QStringLiteral("X"), QStringLiteral("MEDIAN(VALOR)")), db::DataSetError);
}

TEST(ClientDataSetFields, CalculatedAndInternalFieldsFollowTheRecord)
{
    // Calculated and internal fields, the handler and the aggregate are all declared before
    // createDataSet. The internal field is written by the caller like a stored one, while the
    // calculated ones are filled by the CalcFields handler.
    db::ClientDataSet ds;
    ds.fieldDefs().add(QStringLiteral("QTD"), db::FieldType::Double);
    ds.fieldDefs().add(QStringLiteral("PRECO"), db::FieldType::Numeric, 0, 2);
    ds.addCalculatedField(QStringLiteral("ITEM"), db::FieldType::Integer);
    ds.addCalculatedField(QStringLiteral("TOTAL"), db::FieldType::Double);
    ds.addInternalField(QStringLiteral("Virtual_comi"), db::FieldType::Double);
    // The handler may set calculated fields, which ordinary code cannot do even in edit state, as
    // the checks at the end show. ITEM takes the row number, so it numbers the rows 1, 2, 3.
    ds.on(db::DataSetEvent::CalcFields, [](db::ClientDataSet& d) {
        d.fieldByName(QStringLiteral("ITEM"))->setAsInteger(d.recNo());
        d.fieldByName(QStringLiteral("TOTAL"))
            ->setAsFloat(d.fieldByName(QStringLiteral("QTD"))->asFloat()
                         * d.fieldByName(QStringLiteral("PRECO"))->asFloat());
    });
    auto* comi = ds.addAggregate(QStringLiteral("COMI"), QStringLiteral("SUM(Virtual_comi)"));
    ds.createDataSet();
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("QTD"))->setAsFloat(i);
        ds.fieldByName(QStringLiteral("PRECO"))->setAsString(QStringLiteral("1,50"));
        ds.fieldByName(QStringLiteral("virtual_comi"))->setAsFloat(i * 0.1);
        ds.post();
    }
    QList<int> items;
    for (ds.first(); !ds.eof(); ds.next())
        items << ds.fieldByName(QStringLiteral("ITEM"))->asInteger();
    EXPECT_EQ(items, (QList<int>{1, 2, 3}));
    // The last row has 3 × 1.50 = 4.50, and the aggregate over the internal field gives 0.1 + 0.2
    // + 0.3 = 0.6. The change count is 3, one for each inserted row; filling in calculated fields
    // adds none.
    ds.last();
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("TOTAL"))->asFloat(), 4.5);
    EXPECT_DOUBLE_EQ(comi->value().toDouble(), 0.6);
    EXPECT_EQ(ds.changeCount(), 3);

    EXPECT_THROW(ds.fieldByName(QStringLiteral("QTD"))->setAsFloat(1), db::DataSetError); // browsing
    ds.edit();
    EXPECT_THROW(ds.fieldByName(QStringLiteral("TOTAL"))->setAsFloat(1), db::DataSetError);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("QTD"))->setAsString(QStringLiteral("dez")), db::DataSetError);
    ds.cancel();
}

TEST(ClientDataSetFields, ConversionsDisplayAndRequired)
{
    db::ClientDataSet ds;
    // The last argument makes COD required, which is checked at post and not when the row is
    // started.
    ds.fieldDefs().add(QStringLiteral("COD"), db::FieldType::Integer, 0, 0, true);
    ds.fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 5);
    ds.fieldDefs().add(QStringLiteral("PRECO"), db::FieldType::Numeric, 0, 2);
    ds.fieldDefs().add(QStringLiteral("DIA"), db::FieldType::Date);
    ds.createDataSet();
    ds.fieldByName(QStringLiteral("COD"))->setDisplayFormat(QStringLiteral("#00000"));
    ds.fieldByName(QStringLiteral("PRECO"))->setDisplayFormat(QStringLiteral("#,##0.00"));

    ds.append();
    // Text longer than the column is cut to its size without an error: "abcdefgh" is read back as
    // "abcde".
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("abcdefgh"));
    EXPECT_THROW(ds.post(), db::DataSetError); // COD is required
    // The refused post leaves the row in insert state with its values kept, so the missing field
    // can be filled in and the same row posted.
    ds.fieldByName(QStringLiteral("cod"))->setAsString(QStringLiteral("42"));
    // Brazilian text: the point groups thousands and the comma marks decimals. 1234.565 is rounded
    // to the column's two decimals, 1234.57, which asCurrency holds in ten-thousandths as
    // 12345700.
    ds.fieldByName(QStringLiteral("PRECO"))->setAsString(QStringLiteral("1.234,565"));
    ds.fieldByName(QStringLiteral("DIA"))->setAsString(QStringLiteral("05/03/2024"));
    ds.post();

    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("abcde"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("COD"))->displayText(), QStringLiteral("00042"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PRECO"))->displayText(), QStringLiteral("1.234,57"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PRECO"))->asCurrency().raw(), 12345700);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DIA"))->asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DIA"))->asString(), QStringLiteral("05/03/2024"));
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NAO_HA")), db::DataSetError);

    ds.edit();
    // A cleared number shows as empty text, not as "0,00", even though the field has a display
    // format.
    ds.fieldByName(QStringLiteral("PRECO"))->clear();
    ds.post();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("PRECO"))->isNull());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PRECO"))->displayText(), QString());
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("PRECO"))->oldValue().toDouble(), 0); // a new row has no old value
}

TEST(ClientDataSetEditing, CancelEmptyEditAndChangeLog)
{
    auto ds = makeItems();
    ds->locate(QStringLiteral("ID"), 2);
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("x"));
    ds->cancel();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("arroz"));

    // insert() opens the new row at position 2 and pushes the current one down. Cancelling removes
    // it and returns to the record with ID 2.
    ds->insert(); // before the current row
    EXPECT_EQ(ds->state(), db::DataSetState::Insert);
    EXPECT_EQ(ds->recNo(), 2);
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID"))->asInteger(), 2);

    ds->emptyDataSet();
    EXPECT_TRUE(ds->isEmpty());
    ds->edit(); // editing an empty dataset starts a new row
    EXPECT_EQ(ds->state(), db::DataSetState::Insert);
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(9);
    ds->next(); // moving posts
    EXPECT_EQ(ds->state(), db::DataSetState::Browse);
    EXPECT_EQ(ds->recordCount(), 1);
}

TEST(ClientDataSetEvents, CallbacksRunAndViewsWaitForEnableControls)
{
    auto ds = makeItems();
    QStringList seen;
    // on() returns a handle that off() takes later. This is the only handler the test removes, so
    // its handle is the only one kept.
    const int a = ds->on(db::DataSetEvent::AfterScroll, [&](db::ClientDataSet&) { seen << QStringLiteral("scroll"); });
    ds->on(db::DataSetEvent::AfterEdit, [&](db::ClientDataSet&) { seen << QStringLiteral("edit"); });
    ds->on(db::DataSetEvent::NewRecord, [&](db::ClientDataSet& d) {
        d.fieldByName(QStringLiteral("USO"))->setAsInteger(7);
        seen << QStringLiteral("new");
    });
    ds->on(db::DataSetEvent::AfterPost, [&](db::ClientDataSet&) { seen << QStringLiteral("post"); });
    ds->on(db::DataSetEvent::AfterDelete, [&](db::ClientDataSet&) { seen << QStringLiteral("delete"); });
    ds->next();
    ds->edit();
    ds->post();
    // From here on the scroll handler is silent, so the moves caused by append and delete do not
    // show up in the list.
    ds->off(a);
    ds->append();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("USO"))->asInteger(), 7);
    ds->post();
    ds->deleteRecord();
    // The order is next, edit and post, then append and post, then delete. The post after edit()
    // counts although no field was changed, and NewRecord has already set USO to 7 when append()
    // returns.
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("scroll"), QStringLiteral("edit"), QStringLiteral("post"),
                           QStringLiteral("new"), QStringLiteral("post"), QStringLiteral("delete")}));

    int resets = 0, moves = 0;
    QObject::connect(ds.get(), &db::ClientDataSet::dataReset, [&] { ++resets; });
    QObject::connect(ds.get(), &db::ClientDataSet::currentRowChanged, [&] { ++moves; });
    // The calls nest: two disables need two enables. The walk and the new sort send no signal in
    // between, and the last enable sends one reset and one row change for all of them.
    ds->disableControls();
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
    }
    ds->setIndexFieldNames(QStringLiteral("NOME"));
    ds->enableControls();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(moves, 0);
    ds->enableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(moves, 1);
}

} // namespace
