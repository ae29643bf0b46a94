// Cancelling a new row: whoever hears about the removed row reads the row the
// dataset is on afterwards, never a row past the end.

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientDataSetCancel, ListenersOfTheRemovedNewRowReadAValidRow)
{
    db::ClientDataSet ds;
    ds.fieldDefs().add(QStringLiteral("ID"), db::FieldType::Integer);
    ds.fieldDefs().add(QStringLiteral("NOME"), db::FieldType::VarChar, 20);
    ds.createDataSet();
    for (int id = 1; id <= 2; ++id) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(id);
        ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("N%1").arg(id));
        ds.post();
    }
    QStringList seen;
    QObject::connect(&ds, &db::ClientDataSet::rowsRemoved,
                     [&] { seen << ds.fieldByName(QStringLiteral("NOME"))->asString(); });
    ds.append(); // at the end
    ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOVO"));
    ds.cancel();
    EXPECT_EQ(seen, QStringList{QStringLiteral("N2")});
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID"))->asInteger(), 2);
}

} // namespace
