// The selling screens' product lookup: by code first, then by bar code, over
// the same two statements from scan to scan.

#include "platform/db/sql_query.h"
#include "product_row.h"
#include "sales/product_lookup.h"
#include "support/project_database.h"

#include <gtest/gtest.h>

namespace {

using base::Currency;

// Both tests only read the database, so it is built once for the suite and their order does not
// matter.
class ProductLookupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = qn::test::projectDatabase();
        db::Connection& c = db_->connection();
        // After the name come the stock and the prices vista, prazo, vistaAt and prazoAt, as the
        // column test below reads them back. No unit is given here, and the same test expects UN.
        salestest::addProduct(c, {1, QStringLiteral("CADERNO"), 10, 12.5, 13, 11, 12, QStringLiteral("7891234567895")});
        // Its bar code is another product's code.
        salestest::addProduct(
            c, {2, QStringLiteral("LÁPIS"), 0, 2, 2.5, 1.8, 2.2, QStringLiteral("1"), QStringLiteral("KG")});
        salestest::addProduct(c, {3, QStringLiteral("BORRACHA"), 5, 1, 1, 1, 1, QStringLiteral("123")});
        // Only product 1 gets these columns. Product 2 has to stay without them, since the column
        // test uses it for the nulls.
        db::SqlQuery(c,
                     QStringLiteral("UPDATE PRODUTOS SET ESTOQ_MIN_PROD = 2, FOTO_PROD = 'c.jpg',"
                                    " COMISSAO_AV_PROD = 1.25, COMISSAOAT_AP_PROD = 3, PROMOCAO = 9.99,"
                                    " USA_COMPOSI_PROD = 'S' WHERE COD_PROD = 1"))
            .execute();
    }
    // The pointer is static, so without this the database would stay open until the program ends.
    static void TearDownTestSuite() { db_.reset(); }
    static inline std::unique_ptr<qn::test::TempDatabase> db_;
};

TEST_F(ProductLookupTest, ByCodeThenByBarcode)
{
    sales::ProductLookup lookup(db_->connection());
    struct Case {
        const char* typed;
        qint64 cod; // 0: none
        bool byBarcode;
    } cases[] = {
        {"1", 1, false},
        {" 7891234567895 ", 1, true},
        {"123", 3, true}, // no product 123
        {"3", 3, false},
        {"999", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"78912345678951234567890", 0, false}, // longer than any bar code
    };
    // One lookup object serves the whole table, so a scan that finds nothing is followed by others
    // on the same statements. Typing "1" fits product 1 by code and product 2 by bar code, and the
    // code has to win. "123" is no product's code, so it falls through to the bar code of product
    // 3.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const auto p = lookup.find(QString::fromLatin1(k.typed));
        ASSERT_EQ(p.has_value(), k.cod != 0);
        if (p) {
            EXPECT_EQ(p->cod, k.cod);
            EXPECT_EQ(p->byBarcode, k.byBarcode);
        }
    }
}

TEST_F(ProductLookupTest, EveryColumnReadAndNullsReadZero)
{
    sales::ProductLookup lookup(db_->connection());
    const auto p = lookup.find(QStringLiteral("1"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codBarra, QStringLiteral("7891234567895"));
    EXPECT_EQ(p->nome, QStringLiteral("CADERNO"));
    EXPECT_EQ(p->und, QStringLiteral("UN"));
    EXPECT_EQ(p->foto, QStringLiteral("c.jpg"));
    EXPECT_EQ(p->usar, QStringLiteral("S"));
    EXPECT_EQ(p->usaGrade, QStringLiteral("N"));
    EXPECT_EQ(p->usaCompos, QStringLiteral("S"));
    EXPECT_EQ(p->estoque, 10);
    EXPECT_EQ(p->estoqueMinimo, 2);
    EXPECT_EQ(p->prices.vista, Currency::fromDouble(12.5));
    EXPECT_EQ(p->prices.prazo, Currency::fromDouble(13));
    EXPECT_EQ(p->prices.vistaAt, Currency::fromDouble(11));
    EXPECT_EQ(p->prices.prazoAt, Currency::fromDouble(12));
    EXPECT_EQ(p->prices.promocao, Currency::fromDouble(9.99));
    EXPECT_EQ(p->prices.comissaoAv, 1.25);
    EXPECT_EQ(p->prices.comissaoAtAp, 3);

    // The next scan reads its own row, accents and nulls included.
    const auto q = lookup.find(QStringLiteral("2"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->nome, QStringLiteral("LÁPIS"));
    EXPECT_EQ(q->und, QStringLiteral("KG"));
    // p was read through the same lookup object just before, so a value left over from product 1
    // would show here as c.jpg, 2, 1.25 or 9.99.
    EXPECT_EQ(q->foto, QString());
    EXPECT_EQ(q->estoqueMinimo, 0);
    EXPECT_EQ(q->prices.comissaoAv, 0);
    EXPECT_EQ(q->prices.promocao, Currency());
}

} // namespace
