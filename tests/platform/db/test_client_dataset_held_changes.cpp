// A record filled field by field under FieldChangesHeld: its listeners hear
// once, at the end, and read the whole record then.

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"

#include <gtest/gtest.h>

namespace {

struct Heard {
    int times = 0;
    QStringList values; // ID and NOME as read by the listener
};

std::unique_ptr<db::ClientDataSet> twoColumns(Heard& heard)
{
    auto ds = std::make_unique<db::ClientDataSet>();
    ds->fieldDefs().add(QStringLiteral("ID"), db::FieldType::Integer);
    ds->fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 20);
    ds->createDataSet();
    db::ClientDataSet* p = ds.get();
    QObject::connect(p, &db::ClientDataSet::fieldChanged, [p, &heard] {
        ++heard.times;
        heard.values = {p->fieldByName(QStringLiteral("ID"))->asString(),
                        p->fieldByName(QStringLiteral("NOME"))->asString()};
    });
    return ds;
}

TEST(ClientDataSetHeldChanges, OneSignalAtTheOuterEndWithTheWholeRecord)
{
    Heard heard;
    auto ds = twoColumns(heard);
    ds->append();
    {
        const db::FieldChangesHeld outer(*ds);
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(7);
        {
            const db::FieldChangesHeld inner(*ds);
            ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("SABAO"));
        }
        EXPECT_EQ(heard.times, 0);
    }
    EXPECT_EQ(heard.times, 1);
    EXPECT_EQ(heard.values, (QStringList{QStringLiteral("7"), QStringLiteral("SABAO")}));

    // Unheld, every change is heard again.
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("SAL"));
    EXPECT_EQ(heard.times, 2);
}

TEST(ClientDataSetHeldChanges, NothingHeardWhenNothingChangedOrTheRowWasPostedInside)
{
    Heard heard;
    auto ds = twoColumns(heard);
    ds->append();
    ds->fieldByName(QStringLiteral("ID"))->setAsInteger(1);
    heard.times = 0;
    {
        const db::FieldChangesHeld held(*ds);
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(1); // same value
    }
    EXPECT_EQ(heard.times, 0);

    int rowsTold = 0;
    QObject::connect(ds.get(), &db::ClientDataSet::stateChanged, [&] { ++rowsTold; });
    {
        const db::FieldChangesHeld held(*ds);
        ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("A"));
        ds->post(); // the post tells the views the final row
    }
    EXPECT_EQ(heard.times, 0);
    EXPECT_EQ(rowsTold, 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("A"));
}

} // namespace
