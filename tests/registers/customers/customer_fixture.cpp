/*
 * Gives the customer tests a database to fill and a way to see what would be printed. The base
 * fixture is set up first; then the shared print hook is replaced by one that records titles and
 * keeps the latest report instead of showing a dialog. The insert helpers build their SQL from
 * column names and bind the values as parameters, and scalar reads a single value back.
 */
#include "customer_fixture.h"

#include "platform/db/sql_query.h"
#include "platform/report/report.h"
#include "shell/print_door.h"

#include <QStringList>

namespace qn::test {

void CustomerTest::SetUp()
{
    WindowTest::SetUp();
    capturePrints();
}

void CustomerTest::TearDown()
{
    // The hook captures this fixture, so it must be cleared before the fixture goes away.
    shell::printDialog() = nullptr;
    lastReport.reset();
    WindowTest::TearDown();
}

void CustomerTest::capturePrints()
{
    shell::printDialog() = [this](std::unique_ptr<report::Report> r, const QString&) {
        // The title is read before the move, which leaves r empty. A later print replaces the kept
        // report, while the titles add up.
        printed << r->title();
        lastReport = std::move(r);
    };
}

// Table and column names go into the SQL as they are, and each column doubles as its parameter
// name, as in INSERT INTO T (A) VALUES (:A). At least one value is needed for a valid statement.
void CustomerTest::insertRow(const char* table, Values values)
{
    QStringList columns, params;
    for (const auto& [column, value] : values) {
        columns << QString::fromLatin1(column);
        params << u':' + QString::fromLatin1(column);
    }
    db::SqlQuery insert(dm->CONEX,
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromLatin1(table), columns.join(u','), params.join(u',')));
    for (const auto& [column, value] : values)
        insert.setParam(QString::fromLatin1(column), value);
    insert.execute();
}

void CustomerTest::addCustomer(int code, const QString& name, Values extra)
{
    QStringList columns = {QStringLiteral("COD_CLI"), QStringLiteral("NOME_CLI"), QStringLiteral("TIPO_CLI"),
                           QStringLiteral("ATIVO_CLI")};
    QVariantList values = {code, name, QStringLiteral("F"), QStringLiteral("S")};
    for (const auto& [column, value] : extra) {
        // An extra value for a column already listed replaces the default, because a column may
        // appear only once in an INSERT. Passing TIPO_CLI changes "F" at index 2; a new column is
        // appended to both lists, which must stay the same length and order.
        const qsizetype at = columns.indexOf(QString::fromLatin1(column));
        if (at >= 0) {
            values[at] = value;
        } else {
            columns << QString::fromLatin1(column);
            values << value;
        }
    }
    QStringList params;
    for (const QString& c : columns)
        params << u':' + c;
    db::SqlQuery insert(
        dm->CONEX, QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)").arg(columns.join(u','), params.join(u',')));
    for (qsizetype i = 0; i < columns.size(); ++i)
        insert.setParam(columns[i], values[i]);
    insert.execute();
}

void CustomerTest::addInstalment(int lanc, int customer, double value, const QDate& due, const QVariant& paidOn,
                                 double received)
{
    insertRow("RECEBER",
              {{"LANC_REC", lanc},
               {"CODCLI_REC", customer},
               {"VLR_REC", value},
               {"VENC_REC", due},
               {"DATAPAG_REC", paidOn},
               {"TOTAL_REC", received},
               {"N_PARC", QStringLiteral("1")},
               {"DESCR_REC", QStringLiteral("PARCELA")}});
}

QVariant CustomerTest::scalar(const QString& sql)
{
    db::SqlQuery query(dm->CONEX, sql);
    query.open();
    // No row and a NULL both come back as an invalid QVariant, so callers cannot tell them apart.
    // Other values arrive as text, numbers included.
    if (query.eof() || query.field(0).isNull())
        return {};
    return query.field(0).asString();
}

} // namespace qn::test
