/*
 * Lists products for repricing and rewrites their retail prices. searchStatement gives the SQL for
 * the list, whose rows come back to run as Row values. run picks a margin and discount for each
 * row, has compute turn them into prices and stores the result, all within one transaction.
 */
#include "registers/products/price_update.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "registers/products/product_prices.h"

#include <cmath>

namespace price_update {

namespace {

const char* const kColumns[] = {"COD_PROD",      "CODFOR_PROD",          "NOME_PROD",         "ML_PRAZO_PROD",
                                "DESC_MAX_PROD", "PV_PRAZO_PROD",        "PV_VISTA_PROD",     "CUSTF_PROD",
                                "ESTOQ_PROD",    "DATA_ULT_COMPRA_PROD", "DATA_ATUAL_PC_PROD"};

// The joined searches pass "P." to match their table alias; the single-table ones pass an empty
// prefix.
QString columns(const QString& prefix)
{
    QStringList list;
    for (const char* column : kColumns)
        list << prefix + QLatin1String(column);
    return list.join(QLatin1Char(','));
}

double four(double value)
{
    // Halves go away from zero here, unlike R2, which sends them to the even cent: 12.34567
    // becomes 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace

QString searchStatement(const Search& search)
{
    // The values in search are not read here; only the choice of conditions depends on it. The
    // caller must bind exactly the parameters that end up in the text.
    QString sql;
    QString datePrefix;
    QStringList where;
    switch (search.kind) {
    case Kind::Fornecedor:
        sql = QStringLiteral("SELECT ") + columns({}) + QStringLiteral(" FROM PRODUTOS");
        // With all suppliers and no period the list of conditions stays empty, and no WHERE is
        // added below.
        if (!search.allSuppliers)
            where << QStringLiteral("CODFOR_PROD=:VALOR");
        break;
    case Kind::Classe:
        sql = QStringLiteral("SELECT ") + columns(QStringLiteral("P."))
            + QStringLiteral(",C.NOME_CLA FROM PRODUTOS P JOIN CLASSE C ON P.CODCLASSE_PROD=C.AUTCOD_CLA");
        where << QStringLiteral("C.NOME_CLA=:VALOR");
        datePrefix = QStringLiteral("P.");
        break;
    case Kind::Subclasse:
        sql = QStringLiteral("SELECT ") + columns(QStringLiteral("P."))
            + QStringLiteral(",SC.NOME_SUB FROM PRODUTOS P JOIN SUBCLASSE SC ON P.CODSUBCLA_PROD=SC.COD_SUBCLA");
        where << QStringLiteral("P.CODSUBCLA_PROD=:VALOR");
        datePrefix = QStringLiteral("P.");
        break;
    case Kind::Produto:
        sql = QStringLiteral("SELECT ") + columns({}) + QStringLiteral(" FROM PRODUTOS");
        where << QStringLiteral("COD_PROD=:VALOR");
        break;
    case Kind::None:
        // Leaves before the period conditions are added, so no choice gives an empty statement,
        // not a broken one.
        return {};
    }
    if (search.period) {
        where << datePrefix + QStringLiteral("DATA_ULT_COMPRA_PROD>=:DE")
              << datePrefix + QStringLiteral("DATA_ULT_COMPRA_PROD<=:ATE");
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

Prices compute(double finalCost, double margin, double discount)
{
    Prices prices;
    // Cost 10, margin 35.5 and discount 5 give a term price of 13.55. The discount is 0.6775,
    // rounded to 0.68 before it is subtracted, so the cash price is 12.87.
    prices.term = prices::R2(four(finalCost) * (1.0 + four(margin) / 100.0));
    prices.cash = prices.term - prices::R2(prices.term * four(discount) / 100.0);
    prices.cash = std::round(prices.cash * 100.0) / 100.0; // cents less cents: drop the binary residue
    return prices;
}

Outcome run(db::Connection& connection, const std::vector<Row>& rows, const Typed& typed, const QDate& today,
            const std::function<void(int)>& progress, int* reached)
{
    Outcome outcome;
    // Cleared before anything can throw, so a caller that catches a failure never reads an old
    // count.
    if (reached)
        *reached = 0;
    db::Transaction transaction(connection);
    db::SqlQuery update(connection,
                        QStringLiteral("UPDATE PRODUTOS SET PV_PRAZO_PROD=:C1,PV_VISTA_PROD=:C2,ML_PRAZO_PROD=:C3,"
                                       "DESC_MAX_PROD=:C4,DATA_ATUAL_PC_PROD=:C5 WHERE COD_PROD=:COD"));
    for (const Row& row : rows) {
        // A skipped product keeps its stored prices and does not report progress.
        if (row.finalCost == 0) {
            ++outcome.skipped;
            continue;
        }
        // Margin and discount are chosen separately. A typed margin of 40 with a discount of 0
        // applies 40 together with the product's own discount.
        const double margin = typed.use && typed.margin != 0 ? typed.margin : row.margin;
        const double discount = typed.use && typed.discount != 0 ? typed.discount : row.discount;
        const Prices prices = compute(row.finalCost, margin, discount);
        update.setDouble(QStringLiteral("C1"), prices.term);
        update.setDouble(QStringLiteral("C2"), prices.cash);
        // The chosen percentages are stored as they are; the four-decimal rounding stays inside
        // compute.
        update.setDouble(QStringLiteral("C3"), margin);
        update.setDouble(QStringLiteral("C4"), discount);
        update.setDate(QStringLiteral("C5"), today);
        update.setInt(QStringLiteral("COD"), row.code);
        update.execute();
        ++outcome.updated;
        // Set after the statement succeeds: if the third update fails this holds 2, even though
        // those two are rolled back as well.
        if (reached)
            *reached = outcome.updated;
        // Runs before the commit, so an exception thrown by the callback also undoes the whole
        // update.
        if (progress)
            progress(outcome.updated);
    }
    transaction.commit();
    return outcome;
}

} // namespace price_update
