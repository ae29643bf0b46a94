/*
 * Seeds the window test's database with a supplier, a plain product and a product with two grade
 * rows, and runs the tests' SQL through dm->CONEX. The base SetUp runs before the inserts, which
 * use that connection. Values are bound by position, counted from 0.
 */
#include "purchase_fixture.h"

#include "data/unt_mod.h"
#include "platform/db/sql_query.h"

void PurchaseTest::SetUp()
{
    qn::test::WindowTest::SetUp();
    exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (?, 'DISTRIBUIDORA-NORTE')"),
         {kSupplier});
    exec(QStringLiteral(
             "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, CUST_PROD, CUSTF_PROD, IPI_PROD,"
             " FRETE_PROD, C_EXTRA_PROD, PV_VISTA_PROD, USA_GRADE) VALUES (?, 'PARAFUSO', 10, 4, 4, 0, 0, 0, 9, 'N')"),
         {kPlain});
    // The product and both its grade rows start at 0 in stock, so a quantity found later comes
    // from the purchase under test.
    exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, CUST_PROD, CUSTF_PROD, PV_VISTA_PROD,"
                        " USA_GRADE) VALUES (?, 'CAMISA', 0, 20, 20, 50, 'S')"),
         {kGraded});
    exec(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (1, ?, 'P', 0)"),
         {kGraded});
    exec(QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (2, ?, 'M', 0)"),
         {kGraded});
}

void PurchaseTest::exec(const QString& sql, const QVariantList& values)
{
    db::SqlQuery q(dm->CONEX, sql);
    for (int i = 0; i < values.size(); ++i)
        q.setParam(i, values[i]);
    q.execute();
}

// Returns the first column of the first row. No row gives -1, so a missing record is not mistaken
// for a stock or count of 0.
double PurchaseTest::number(const QString& sql, const QVariantList& values)
{
    db::SqlQuery q(dm->CONEX, sql);
    for (int i = 0; i < values.size(); ++i)
        q.setParam(i, values[i]);
    q.open();
    return q.eof() ? -1 : q.field(0).asDouble();
}
