// appendRecord against append(), the fields set under FieldChangesHeld and
// post(): the same rows, change log and callbacks; the views hear of a plain
// row once, posted, and of anything else exactly what the long way tells them.

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using db::ClientDataSet;
using db::DataSetEvent;
using db::DataSetState;

// The state's number indexes the table, so the names must follow the order of the enumerators, and
// a new state needs an entry here.
QString stateName(DataSetState s)
{
    static const char* const names[] = {"Inactive", "Browse", "Edit", "Insert"};
    return QString::fromLatin1(names[int(s)]);
}

// Three rows (ID, NOME, a calculated DOBRO), every signal a view hears and
// every callback logged with what a listener reads at that moment.
struct Items {
    std::unique_ptr<ClientDataSet> ds = std::make_unique<ClientDataSet>();
    QStringList views, callbacks;

    // Fills the rows, then runs setUp, then connects the listeners, so that both logs start empty
    // and hold only what the test itself does. The listeners keep this object's address, so an
    // Items must stay where it was built.
    explicit Items(const std::function<void(ClientDataSet&)>& setUp = {})
    {
        ds->fieldDefs().add(QStringLiteral("ID"), db::FieldType::Integer);
        ds->fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 10, 0, true);
        ds->addCalculatedField(QStringLiteral("DOBRO"), db::FieldType::Integer);
        // DOBRO is twice the ID: 14 for a row with ID 7.
        ds->on(DataSetEvent::CalcFields,
               [](ClientDataSet& d) { d.field(2)->setAsInteger(2 * d.field(0)->asInteger()); });
        ds->createDataSet();
        // Out of order on purpose, so that sorting by ID really moves rows.
        for (int id : {3, 1, 2}) {
            ds->append();
            ds->field(0)->setAsInteger(id);
            ds->field(1)->setAsString(QStringLiteral("R%1").arg(id));
            ds->post();
        }
        // A handler registered here runs alongside the logging one added below for the same event;
        // the NewRecord defaults rely on both being called.
        if (setUp)
            setUp(*ds);
        ClientDataSet* d = ds.get();
        // A row read while it is being inserted shows the edit buffer: only
        // a posted row is read out.
        const auto row = [d](int r) {
            // Listeners may be given a row number outside the rows, so the range is checked before
            // any text is read.
            if (r < 0 || r >= d->rowCount())
                return QStringLiteral("-");
            if (d->state() != DataSetState::Browse)
                return QStringLiteral("editing");
            return QStringLiteral("%1 %2 %3")
                .arg(d->displayTextAt(r, 0), d->displayTextAt(r, 1), d->displayTextAt(r, 2));
        };
        // State and row count at the moment of the signal, such as Browse/4. Two logs then differ
        // if a signal comes at another point of the append, even when its arguments are the same.
        const auto now = [d] { return QStringLiteral("%1/%2").arg(stateName(d->state())).arg(d->rowCount()); };
        QObject::connect(d, &ClientDataSet::rowsInserted, [=, this](int f, int l) {
            views << QStringLiteral("+%1-%2 [%3] %4").arg(f).arg(l).arg(row(f), now());
        });
        QObject::connect(d, &ClientDataSet::rowsRemoved,
                         [=, this](int f, int l) { views << QStringLiteral("-%1-%2 %3").arg(f).arg(l).arg(now()); });
        QObject::connect(d, &ClientDataSet::rowChanged,
                         [=, this](int r) { views << QStringLiteral("~%1 [%2] %3").arg(r).arg(row(r), now()); });
        QObject::connect(d, &ClientDataSet::currentRowChanged,
                         [=, this](int r) { views << QStringLiteral("@%1 [%2] %3").arg(r).arg(row(r), now()); });
        QObject::connect(d, &ClientDataSet::stateChanged,
                         [=, this](DataSetState s) { views << QStringLiteral("state %1").arg(stateName(s)); });
        QObject::connect(d, &ClientDataSet::fieldChanged,
                         [=, this](db::Field* f) { views << QStringLiteral("field %1 %2").arg(f->name(), now()); });
        QObject::connect(d, &ClientDataSet::dataReset, [=, this] { views << QStringLiteral("reset ") + now(); });
        const std::pair<DataSetEvent, const char*> events[] = {
            {DataSetEvent::BeforeInsert, "BeforeInsert"}, {DataSetEvent::NewRecord, "NewRecord"},
            {DataSetEvent::AfterInsert, "AfterInsert"},   {DataSetEvent::BeforePost, "BeforePost"},
            {DataSetEvent::AfterPost, "AfterPost"},       {DataSetEvent::BeforeCancel, "BeforeCancel"},
            {DataSetEvent::AfterCancel, "AfterCancel"}};
        for (const auto& [event, name] : events)
            ds->on(event, [this, name = QString::fromLatin1(name)](ClientDataSet& d) {
                // Reads the state and the first two fields as they stand at the call, so a
                // callback that runs before or after the fill shows up as a different line.
                callbacks << QStringLiteral("%1 %2 %3 %4")
                                 .arg(name, stateName(d.state()), d.field(0)->asString(), d.field(1)->asString());
            });
    }

    QStringList rows() const
    {
        QStringList all;
        for (int r = 0; r < ds->rowCount(); ++r)
            all << QStringLiteral("%1 %2 %3")
                       .arg(ds->displayTextAt(r, 0), ds->displayTextAt(r, 1), ds->displayTextAt(r, 2));
        return all;
    }
};

// Both ways of adding a row; what escapes is caught and named.
QString appendLongWay(ClientDataSet& ds, const std::function<void()>& fill)
{
    // The hold ends when the try block is left, by post() or by an exception, and so before the
    // error text is returned. A failed row is not cancelled here: the dataset keeps whatever state
    // the failure left, and the caller compares it.
    try {
        ds.append();
        const db::FieldChangesHeld held(ds);
        fill();
        ds.post();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Counterpart of appendLongWay with the same way of reporting: an empty result means success,
// otherwise the text of the exception.
QString appendRecord(ClientDataSet& ds, const std::function<void()>& fill)
{
    try {
        ds.appendRecord(fill);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Compares everything except the view logs, which may rightly differ for a plain row; callers
// check those themselves. Both datasets must be open.
void expectSameOutcome(Items& longWay, Items& record)
{
    EXPECT_EQ(record.rows(), longWay.rows());
    EXPECT_EQ(record.callbacks, longWay.callbacks);
    EXPECT_EQ(record.ds->state(), longWay.ds->state());
    EXPECT_EQ(record.ds->recNo(), longWay.ds->recNo());
    EXPECT_EQ(record.ds->changeCount(), longWay.ds->changeCount());
}

TEST(ClientDataSetAppendRecord, ViewsHearOfAPlainRowOncePostedAndCallbacksRunAsForAppend)
{
    // A default from NewRecord that the fill keeps, one it overwrites.
    const auto defaults = [](ClientDataSet& ds) {
        // The fill sets only the ID, so 99 gives way to 7 while NOVO stays, and the row ends as 7
        // NOVO 14.
        ds.on(DataSetEvent::NewRecord, [](ClientDataSet& d) {
            d.field(0)->setAsInteger(99);
            d.field(1)->setAsString(QStringLiteral("NOVO"));
        });
    };
    Items longWay(defaults), record(defaults);
    const auto fill = [](Items& items) { return [&items] { items.ds->field(0)->setAsInteger(7); }; };
    ASSERT_EQ(appendLongWay(*longWay.ds, fill(longWay)), QString());
    ASSERT_EQ(appendRecord(*record.ds, fill(record)), QString());

    expectSameOutcome(longWay, record);
    EXPECT_EQ(record.rows().last(), QStringLiteral("7 NOVO 14"));
    // Just two signals, the row at index 3 and then the move to it. Both already read the posted
    // values in Browse state, with no word of the insert state or of single fields.
    EXPECT_EQ(record.views,
              (QStringList{QStringLiteral("+3-3 [7 NOVO 14] Browse/4"), QStringLiteral("@3 [7 NOVO 14] Browse/4")}));
    EXPECT_EQ(record.ds->changeCount(), 4); // every row of an in-memory dataset is new

    // The row is an ordinary one afterwards: edited, cancelled, deleted alike.
    for (Items* items : {&longWay, &record}) {
        // The append told the two sets of views different things, so their logs restart here. The
        // callbacks are not cleared and are compared over the whole run.
        items->views.clear();
        items->ds->edit();
        items->ds->field(1)->setAsString(QStringLiteral("OUTRO"));
        items->ds->cancel();
        items->ds->deleteRecord();
    }
    EXPECT_EQ(record.views, longWay.views);
    expectSameOutcome(longWay, record);
}

// Where a sort, a filter or a failure is in play the views hear what the
// long way tells them, in the same order, with the same values read.
TEST(ClientDataSetAppendRecord, ViewsHearWhatTheLongWayTellsWhereTheRowMovesFailsOrGoes)
{
    // Among the IDs 3, 1 and 2, a new 0 sorts to the top and a new 9 stays at the end, which
    // covers both outcomes of a sort.
    const auto sorted = [](ClientDataSet& ds) { ds.setIndexFieldNames(QStringLiteral("ID")); };
    const auto filtered = [](ClientDataSet& ds) {
        // Rows 3 and 2 pass the filter. A new 5 passes too, while a new 0 drops out of sight as
        // soon as it is posted.
        ds.setFilter(QStringLiteral("ID > 1"));
        ds.setFiltered(true);
    };
    // The after step of this case enables the controls again, so the comparison takes in what the
    // views are told at that point.
    const auto disabled = [](ClientDataSet& ds) { ds.disableControls(); };
    struct Case {
        const char* name;
        std::function<void(ClientDataSet&)> setUp;
        std::function<void(ClientDataSet&)> fill;
        std::function<void(ClientDataSet&)> after; // once more, on what is left
    };
    const auto set = [](int id, const char* nome) {
        return [=](ClientDataSet& ds) {
            ds.field(0)->setAsInteger(id);
            ds.field(1)->setAsString(QString::fromLatin1(nome));
        };
    };
    // For cases whose failure leaves the new row still being inserted: cancelling it must also
    // look the same to the views either way.
    const auto cancelAfter = [](ClientDataSet& ds) { ds.cancel(); };
    const std::vector<Case> cases = {
        {"sorted, the row moving up", sorted, set(0, "A"), {}},
        {"sorted, the row staying last", sorted, set(9, "Z"), {}},
        {"filtered, the row kept", filtered, set(5, "A"), {}},
        {"filtered, the row dropped", filtered, set(0, "A"), {}},
        {"a value that does not fit",
         {},
         [](ClientDataSet& ds) {
             // A good value goes in first, so the failure strikes when one field has already
             // changed and that change is still held.
             ds.field(1)->setAsString(QStringLiteral("A"));
             ds.field(0)->setAsString(QStringLiteral("doze"));
         },
         cancelAfter},
        {"a required value missing at the post", {}, set(4, ""), cancelAfter},
        {"a failure before any field", {}, [](ClientDataSet&) { throw std::runtime_error("falhou"); }, {}},
        {"the fill cancelling",
         {},
         [](ClientDataSet& ds) {
             ds.field(0)->setAsInteger(8);
             // The long way goes on to post() with no row being inserted any more; appendRecord
             // has to end with the same error text, or with none.
             ds.cancel();
         },
         {}},
        {"the fill closing the dataset", {}, [](ClientDataSet& ds) { ds.close(); }, {}},
        {"controls disabled", disabled, set(6, "F"), [](ClientDataSet& ds) { ds.enableControls(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two separate datasets from the same setUp, so neither way of adding can disturb the
        // other.
        Items longWay(c.setUp), record(c.setUp);
        const QString failed = appendLongWay(*longWay.ds, [&] { c.fill(*longWay.ds); });
        // The long way's result is the expectation, so a case need not state whether it fails or
        // with what message.
        EXPECT_EQ(appendRecord(*record.ds, [&] { c.fill(*record.ds); }), failed);
        if (c.after) {
            c.after(*longWay.ds);
            c.after(*record.ds);
        }
        EXPECT_EQ(record.views, longWay.views);
        // The case that closes the dataset leaves no rows to read, so there only the error text
        // and the view logs are compared.
        if (record.ds->isActive())
            expectSameOutcome(longWay, record);
    }
}

} // namespace
