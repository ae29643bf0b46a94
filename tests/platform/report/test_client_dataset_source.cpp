/*
 * Runs a report over an in-memory ClientDataSet through ClientDataSetSource, checking group
 * breaks, footer values, the restored cursor and field lookup by qualified name.
 */
#include "platform/db/client_dataset.h"
#include "platform/report/client_dataset_source.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ClientDataSetSource, GroupsOverAFilteredDataSetAndKeepsItsPosition)
{
    db::ClientDataSet cds;
    cds.fieldDefs().add("TIPO", db::FieldType::VarChar, 1);
    cds.fieldDefs().add("VALOR", db::FieldType::Double);
    cds.createDataSet();
    for (auto [tipo, valor] : {std::pair{"C", 10.0}, {"C", 5.0}, {"D", 2.0}, {"X", 99.0}}) {
        cds.append();
        cds.fieldByName("TIPO")->setValue(QString::fromLatin1(tipo));
        cds.fieldByName("VALOR")->setValue(valor);
        cds.post();
    }
    cds.first();
    cds.next();
    // The second of four rows, so a cursor left at either end by prepare() would be noticed.
    const auto mark = cds.bookmark();

    ClientDataSetSource source(cds);
    Report r;
    r.setDataSource(&source);
    auto& group = r.addGroup("TIPO", 5);
    group.addExpression("G", "IF(TIPO = 'C', 'CRÉDITO', 'DÉBITO')", {0, 0, 30, 5});
    r.addBand(BandType::Detail, 5).addDataText("V", "VALOR", {0, 0, 30, 5}).setMask("#,##0.00");
    auto& sub = group.footer(5).addExpression("S", "SUM(VALOR)", {0, 0, 30, 5});
    sub.setMask("#,##0.00");
    // Without the reset the second footer would show 17,00, that is 15 + 2, and not 2,00.
    sub.setResetAfterPrint(true);
    group.footer().addDataText("ULT", "TIPO", {40, 0, 10, 5});

    // The break is on TIPO, not on the header text: D and X both print DÉBITO but stay separate
    // groups. Each footer shows its own group's TIPO, although the next group is found only by
    // reading past the last row.
    EXPECT_EQ(r.prepare()->page(1).texts().join('|'),
              "CRÉDITO|10,00|5,00|15,00|C|DÉBITO|2,00|2,00|D|DÉBITO|99,00|99,00|X");
    EXPECT_EQ(cds.bookmark(), mark);
}

// A field named with its dataset is found by every lookup, as in MemorySource.
TEST(ClientDataSetSource, FindsAFieldNamedWithItsDataSet)
{
    db::ClientDataSet cds;
    cds.fieldDefs().add("TIPO", db::FieldType::VarChar, 1);
    cds.createDataSet();
    cds.append();
    cds.fieldByName("TIPO")->setValue(QStringLiteral("C"));
    cds.post();

    ClientDataSetSource source(cds);
    source.first();
    // Nothing here calls the dataset Q, so the lookup has to go by the part after the dot.
    EXPECT_TRUE(source.hasField("Q.TIPO"));
    EXPECT_EQ(source.value("Q.TIPO").toString(), "C");
    EXPECT_EQ(source.displayText("Q.TIPO"), "C");
    EXPECT_FALSE(source.hasField("Q.VALOR"));
}
