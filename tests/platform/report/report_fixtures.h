#pragma once
// Small reports and data shared by the report tests.

#include "platform/report/memory_source.h"
#include "platform/report/report.h"

#include <QDate>
#include <QTemporaryDir>

namespace qn::test {

// Sales rows: (DATA, PEDIDO, TOTAL, DESCONTO), several per day.
inline report::MemorySource salesRows(const std::vector<std::tuple<QDate, int, double, double>>& rows)
{
    report::MemorySource source({"DATA", "PEDIDO", "TOTAL", "DESCONTO"});
    for (const auto& [date, order, total, discount] : rows)
        source.addRow({date, order, total, discount});
    return source;
}

inline report::MemorySource numberedRows(int count)
{
    report::MemorySource source({"N", "NOME"});
    for (int i = 1; i <= count; ++i)
        source.addRow({i, QStringLiteral("ITEM %1").arg(i)});
    return source;
}

// A4 list: page header 20 mm, detail 10 mm, page footer 15 mm, margins 10 mm.
// 297 - 20 - 20 - 15 = 242 mm for details: 24 rows per page.
inline void buildList(report::Report& r, report::DataSource* source)
{
    using namespace report;
    r.setDataSource(source);
    r.page().setMargins(10, 10, 10, 10);
    r.addBand(BandType::PageHeader, 20).addLabel("CAB", "LISTA DE ITENS", {0, 0, 100, 6});
    r.addBand(BandType::Detail, 10).addDataText("NOME", "NOME", {0, 0, 80, 5});
    r.addBand(BandType::PageFooter, 15)
        .addSystemData("PAG", SystemDataKind::PageNumberOfCount, {150, 5, 40, 5}, QStringLiteral("Pág.:"));
}

inline int countOf(const QStringList& texts, const QString& prefix)
{
    int n = 0;
    for (const auto& t : texts)
        n += t.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace qn::test
