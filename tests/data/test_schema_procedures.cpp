/*
 * Exercises the database's stored procedures and compares the rows they store or return, written
 * as text. The fixture obtains a project database in SetUp and offers four helpers: run for plain
 * statements, call for procedures that return no rows, and rows and fieldNames for queries,
 * including the procedures that are selected from. A test stores its starting rows, calls the
 * procedure, then reads the tables back through the same connection. The expected generated keys
 * and row lists rely on tables that hold nothing but the test's own rows.
 */
#include "support/project_database.h"

#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<QString, QVariant>>;

// Every helper goes through database_, so a derived fixture that overrides SetUp must call this
// one before it runs a statement.
class SchemaProceduresTest : public ::testing::Test {
protected:
    void SetUp() override { database_ = qn::test::projectDatabase(); }
    db::Connection& connection() { return database_->connection(); }

    // Binds each value by its parameter name, without the colon that the SQL text has. Anything
    // the statement returns is dropped; rows is the helper for reading.
    void run(const QString& sql, const Params& params = {})
    {
        db::SqlQuery query(connection(), sql);
        for (const auto& [name, value] : params)
            query.setParam(name, value);
        query.execute();
    }

    // Only the parameters a test names are set. Tests depend on this to show what a procedure does
    // when a caller leaves some of them out.
    void call(const QString& procedure, const Params& params)
    {
        db::StoredProc proc(connection(), procedure);
        for (const auto& [name, value] : params)
            proc.setParam(name, value);
        proc.execute();
    }

    // All rows of a query, each row as "v1|v2|..." of the columns asked.
    QStringList rows(const QString& sql, const QStringList& columns, const Params& params = {})
    {
        db::SqlQuery query(connection(), sql);
        for (const auto& [name, value] : params)
            query.setParam(name, value);
        QStringList result;
        // A query without rows gives an empty list, which the search tests compare with an empty
        // expectation.
        for (query.open(); !query.eof(); query.next()) {
            QStringList values;
            // A NULL is written as "<null>" so that it can't be mistaken for an empty string.
            // Trimming drops the padding of fixed-width columns, so the expected text needs no
            // trailing blanks. Numbers and dates take the form asString gives them, such as
            // "-120,5" and "02/05/2024".
            for (const QString& column : columns)
                values << (query.field(column).isNull() ? QStringLiteral("<null>")
                                                        : query.field(column).asString().trimmed());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    QStringList fieldNames(const QString& sql, const Params& params)
    {
        db::SqlQuery query(connection(), sql);
        for (const auto& [name, value] : params)
            query.setParam(name, value);
        // The query must be open before its columns are described. No row is read, so the answer
        // depends on the shape of the result and not on what the search finds.
        query.open();
        QStringList names;
        for (int i = 0; i < query.fieldCount(); ++i)
            names << query.fieldInfo(i).name;
        return names;
    }

    // Owns the database for one test. Both connection() and the second connection of the label
    // test come from it.
    std::unique_ptr<qn::test::TempDatabase> database_;
};

// Writers that callers run again for a stored row replace it by its key; a
// NULL key adds a row with a new key.
struct UpsertCase {
    const char* procedure;
    const char* table;
    // Also the sort column of the check, which decides where a generated key appears in the
    // result.
    const char* key;
    const char* column; // a column the second call changes
    // The key and the changing column must stay out of this list, since the test appends them on
    // each call.
    Params params; // besides the key and that column
};

// Each procedure is called three times: twice with key 900 and once with a NULL key. After the
// second call the table must hold the one row 900|B; after the third it must hold two rows, 1|C
// and 900|B.
TEST_F(SchemaProceduresTest, KeyedWritersReplaceTheRowWithTheirKey)
{
    const QDate day(2024, 3, 5);
    // Each case has a table of its own, so no case sees rows or used-up key values from another.
    const std::vector<UpsertCase> cases = {
        {"CAIXA_INS",
         "CAIXA",
         "SEQ",
         "DESCRICAO",
         {{"DT_CAIXA", day},
          {"COD_CLI", 0},
          {"VALOR", 10.0},
          {"TOTAL_PG", 10.0},
          {"ESPECIE", "Dinheiro"},
          {"CATEGORIA", 17},
          {"TIPO", "C"},
          {"COD_OPER", 1}}},
        {"VENDA_INS",
         "VENDAS",
         "AUTOCOD_VEN",
         "STATUS_VEN",
         {{"N_PED_VEN", 12}, {"DATA_VEN", day}, {"CODCLI_VEN", 0}, {"VLR_TOTAL_VEN", 99.5}}},
        {"VENDA_DET_INS",
         "VENDAS_DET",
         "AUTOCOD_VD",
         "DESCR_GRADE",
         {{"COD_VD", 1}, {"CODPROD_VD", 3}, {"QT_VD", 2.0}, {"N_ORDS", 0.0}, {"GRADE_VD", 0}}},
        {"COMPOSI_INS", "COMPOSI", "AUTCOD_COMP", "CODPROD_COMP", {{"COD_PROD_INC", 4}, {"QT_COMP", 2.0}}},
        {"ORCA_SERV_INS", "ORCA_SERV", "AUTOCOD", "N_ORDSV", {{"COD_SERV", 1}, {"QUT_SERV", 1.0}}},
        {"ORDEM_SERV_INS", "ORDEM_SERV", "AUTOCOD", "SOLUC_SERV", {{"CODCLI_ORD", 0}, {"CONCLUIDO", "NÃO"}}},
        {"ORDEM_CHECKLIST_INS", "ORDEM_CHECKLIST", "AUTOCOD", "VALOR_ITEM", {{"COD_ORDEM_ITEM", 5}}},
        {"CHEQUE_INS", "CHEQUES_PRE", "AUTCOD_CHQ", "N_CHQ", {{"VALOR_CHQ", 50.0}, {"BANCO", "BRADESCO"}}},
    };
    for (const UpsertCase& c : cases) {
        const QString procedure = QString::fromLatin1(c.procedure);
        const QString key = QString::fromLatin1(c.key);
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(c.procedure);
        // These two columns take numbers, so their cases use 1, 2 and 3 where the others use A, B
        // and C. A new case whose changing column is numeric has to be added to this condition.
        const bool numeric = column == QLatin1String("CODPROD_COMP") || column == QLatin1String("N_ORDSV");
        auto callWith = [&](const QVariant& keyValue, const QVariant& columnValue) {
            // Works on a copy, because appending to the case's own list would leave the key of an
            // earlier call in the next one.
            Params params = c.params;
            params.emplace_back(key, keyValue);
            params.emplace_back(column, columnValue);
            call(procedure, params);
        };
        callWith(900, numeric ? QVariant(1) : QVariant(QStringLiteral("A")));
        callWith(900, numeric ? QVariant(2) : QVariant(QStringLiteral("B")));
        // The key fills both places marked %1, so the rows come back in key order.
        const QString select =
            QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(key, column, QString::fromLatin1(c.table));
        // Comparing the whole list proves two things at once: the second call changed the value,
        // and it added no second row.
        EXPECT_EQ(rows(select, {key, column}), QStringList{numeric ? "900|2" : "900|B"});

        callWith(QVariant(), numeric ? QVariant(3) : QVariant(QStringLiteral("C")));
        const QStringList after = rows(select, {key, column});
        // An assertion that ends the test, because the next line reads the first element and needs
        // it to exist.
        ASSERT_EQ(after.size(), 2);
        EXPECT_EQ(after[0], numeric ? "1|3" : "1|C"); // the generator's first free value
    }
}

// The second save repeats CONCLUIDO but gives neither DATA_CON nor GARANTIA. Both must keep their
// stored values while SOLUC_SERV takes the new one, so a parameter left out must not blank these
// columns.
TEST_F(SchemaProceduresTest, SavingAConcludedOrderAgainKeepsItsConclusion)
{
    run(QStringLiteral("INSERT INTO ORDEM_SERV (AUTOCOD, CONCLUIDO, DATA_CON, GARANTIA) "
                       "VALUES (15, 'SIM', :DATA_CON, '90 DIAS')"),
        {{"DATA_CON", QDate(2024, 5, 2)}});
    call(QStringLiteral("ORDEM_SERV_INS"), {{"AUTOCOD", 15}, {"CONCLUIDO", "SIM"}, {"SOLUC_SERV", "TROCA DO CABO"}});
    EXPECT_EQ(rows(QStringLiteral("SELECT DATA_CON, GARANTIA, SOLUC_SERV FROM ORDEM_SERV"),
                   {"DATA_CON", "GARANTIA", "SOLUC_SERV"}),
              QStringList{"02/05/2024|90 DIAS|TROCA DO CABO"});
}

// The number goes in as the floating-point value 42.0 and must read back as plain "42", with no
// decimal part.
TEST_F(SchemaProceduresTest, SaleItemStoresTheOrderNumberAsInteger)
{
    call(QStringLiteral("VENDA_DET_INS"), {{"AUTOCOD_VD", 1}, {"COD_VD", 7}, {"N_ORDS", 42.0}});
    EXPECT_EQ(rows(QStringLiteral("SELECT N_ORDS FROM VENDAS_DET"), {"N_ORDS"}), QStringList{"42"});
}

TEST_F(SchemaProceduresTest, CreditArithmeticTreatsANullBalanceAsZero)
{
    run(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, SALDO_CRED) VALUES (1, NULL)"));
    run(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, SALDO_CRED) VALUES (2, 500)"));
    // The amount is subtracted from the balance. For customer 1 the NULL counts as 0, so 0 - 120.5
    // gives -120,5; without that rule the result would stay NULL. For customer 2 a negative amount
    // adds credit: 500 - (-50) gives 550.
    call(QStringLiteral("AT_SLDCRED"), {{"COD_CLI", 1}, {"VLR_DUPL", 120.5}});
    call(QStringLiteral("AT_SLDCRED"), {{"COD_CLI", 2}, {"VLR_DUPL", -50.0}});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COD_CLI, SALDO_CRED FROM CLIENTES ORDER BY COD_CLI"), {"COD_CLI", "SALDO_CRED"}),
        (QStringList{"1|-120,5", "2|550"}));
}

// Retail and wholesale promotions end only when their last day is before the
// given day; the other kind of promotion is left alone.
TEST_F(SchemaProceduresTest, PromotionProceduresEndExpiredPromotionsOnly)
{
    // The columns of one promotion kind: its price, the last day of that price, and the other
    // kind's price, which must come through unchanged.
    struct Kind {
        const char* procedure;
        const char* price;
        const char* until;
        const char* other;
    };
    const Kind kinds[] = {
        {"ATUAL_PROMO", "PROMOCAO", "VALIDADE_PROMO", "PROMOCAOAT"},
        {"ATUAL_PROMO_ATAC", "PROMOCAOAT", "VALIDADEAT_PROMO", "PROMOCAO"},
    };
    const QDate today(2024, 6, 10);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.procedure);
        // Both kinds insert products 1 to 4 into the same table, so the rows of the first pass
        // have to go before the second.
        run(QStringLiteral("DELETE FROM PRODUTOS"));
        // The kind under test gets price 5 and the other kind gets 7, so the two can be told apart
        // in the result.
        const QString insert =
            QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, %1, %2, %3) VALUES (:COD, 5, :ATE, 7)")
                .arg(QString::fromLatin1(kind.price), QString::fromLatin1(kind.until), QString::fromLatin1(kind.other));
        // The four rows cover the limits of the date test with 10 June as the given day: 9 June
        // has expired, 10 June is still valid on its last day, 11 June lies ahead, and a NULL date
        // never ends. Only product 1 loses its price.
        run(insert, {{"COD", 1}, {"ATE", today.addDays(-1)}});
        run(insert, {{"COD", 2}, {"ATE", today}});
        run(insert, {{"COD", 3}, {"ATE", today.addDays(1)}});
        run(insert, {{"COD", 4}, {"ATE", QVariant()}});
        call(QString::fromLatin1(kind.procedure),
             {{"PROMO", QVariant()}, {"VALI_PROMO", QVariant()}, {"DATA_ATUAL", today}});
        EXPECT_EQ(rows(QStringLiteral("SELECT COD_PROD, %1, %2 FROM PRODUTOS ORDER BY COD_PROD")
                           .arg(QString::fromLatin1(kind.price), QString::fromLatin1(kind.other)),
                       {"COD_PROD", kind.price, kind.other}),
                  (QStringList{"1|<null>|7", "2|5|7", "3|5|7", "4|5|7"}));
    }
}

// Adds one supplier and three products chosen to differ in letter case, accents, class, subclass
// and supplier, so that each search has something to find and something to pass over.
class ProductSearchTest : public SchemaProceduresTest {
protected:
    void SetUp() override
    {
        // Runs first because the inserts below need the connection it provides.
        SchemaProceduresTest::SetUp();
        run(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR, NOME_FAN) VALUES (1, :NOME, 'DISTRIB')"),
            {{"NOME", kLongSupplier}});
        run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, REF_PROD, CODFOR_PROD, CODCLASSE_PROD, "
                           "CODSUBCLA_PROD) VALUES (1, 'CAFÉ TORRADO', 'R-10', 1, 3, '3A')"));
        // Supplier 99 is not stored. The searches must still list this product, with a NULL
        // supplier name, so a missing supplier may not hide a product. The lower-case name serves
        // the case-insensitive searches.
        run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, REF_PROD, CODFOR_PROD, CODCLASSE_PROD, "
                           "CODSUBCLA_PROD) VALUES (2, 'café solúvel', 'X-20', 99, 31, '31B')"));
        // Has no reference, class or subclass, so only the name and supplier searches can find it.
        run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, CODFOR_PROD) VALUES (3, 'AÇÚCAR', 1)"));
    }
    // Longer than the 50 characters the search columns once had.
    const QString kLongSupplier =
        QStringLiteral("DISTRIBUIDORA DE ALIMENTOS E BEBIDAS DO VALE DO PARAÍBA LTDA - FILIAL SÃO JOSÉ");
};

TEST_F(ProductSearchTest, SearchesReturnTheProductListWithFullSupplierNames)
{
    // The order counts as well as the names, because the two lists are compared position by
    // position.
    const QStringList expectedColumns = {"COD_PROD",        "NOME_PROD",  "CODFOR_PROD",   "FOTO_PROD",
                                         "NOME_FOR",        "ESTOQ_PROD", "PV_VISTA_PROD", "PV_PRAZO_PROD",
                                         "PROMOCAO",        "CUST_PROD",  "USA_GRADE",     "PV_VISTAAT_PROD",
                                         "PV_PRAZOAT_PROD", "PROMOCAOAT", "REF_PROD",      "NOME_FAN"};
    EXPECT_EQ(fieldNames(QStringLiteral("SELECT * FROM CONSPROD_NOME (:PESQUISA)"), {{"PESQUISA", "CAF"}}),
              expectedColumns);

    struct Case {
        const char* procedure;
        const char* text;
        QStringList expected;
    };
    const QString supplier = kLongSupplier;
    // The case table keeps bare pointers, so this byte array must outlive it and stay unchanged
    // while the cases run.
    const QByteArray wholeSupplier = supplier.toUtf8();
    // Name, reference and supplier texts match from the start: "CAFÉ" finds both coffees, "CAFÉ S"
    // only the second. Supplier results come in product name order, so AÇÚCAR (3) precedes CAFÉ
    // (1). A class must match whole, so "3" does not find 31; blanks around it are ignored, and
    // "3A" finds nothing. A subclass matches by its beginning, so "3" finds both 3A and 31B.
    const std::vector<Case> cases = {
        {"CONSPROD_NOME", "CAFÉ", {"1|" + supplier, "2|<null>"}},
        {"CONSPROD_NOME", "AÇ", {"3|" + supplier}},
        {"CONSPROD_NOME", "CAFÉ S", {"2|<null>"}},
        {"CONSPROD_REF", "R-", {"1|" + supplier}},
        {"CONSPROD_FOR", "DISTRIBUIDORA DE ALIMENTOS", {"3|" + supplier, "1|" + supplier}},
        {"CONSPROD_FOR", wholeSupplier.constData(), {"3|" + supplier, "1|" + supplier}},
        {"CONSPROD_CLAS", "3", {"1|" + supplier}},
        {"CONSPROD_CLAS", " 31 ", {"2|<null>"}},
        {"CONSPROD_CLAS", "3A", {}},
        {"CONSPROD_SUBCLAS", "3A", {"1|" + supplier}},
        {"CONSPROD_SUBCLAS", "3", {"1|" + supplier, "2|<null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.text);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1 (:PESQUISA)").arg(QString::fromLatin1(c.procedure)),
                       {"COD_PROD", "NOME_FOR"}, {{"PESQUISA", QString::fromUtf8(c.text)}}),
                  c.expected);
    }
}

// CONSCLI_NOME matches the beginning of a name and CONSCLI_NOMEP any part of it, both without
// regard to letter case.
TEST_F(SchemaProceduresTest, CustomerSearchesMatchAccentsAndApostrophes)
{
    const char* names[] = {"JOÃO D'ÁVILA", "MARIA JOÃO", "joão lima", "CONSUMIDOR JOÃO"};
    // The first three names get codes 1 to 3 and the last gets 0. No search lists customer 0,
    // although CONSUMIDOR JOÃO contains the text "JOÃO".
    int code = 1;
    for (const char* name : names)
        run(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI) VALUES (:COD, :NOME)"),
            {{"COD", code < 4 ? code++ : 0}, {"NOME", QString::fromUtf8(name)}});

    EXPECT_EQ(fieldNames(QStringLiteral("SELECT * FROM CONSCLI_NOME (:PESQUISA)"), {{"PESQUISA", "J"}}),
              (QStringList{"COD_CLI", "NOME_CLI", "NOMEFANT_CLI", "END_CLI", "NUM_CLI", "BAIRRO_CLI", "CIDADE_CLI",
                           "ESTADO_CLI"}));
    struct Case {
        const char* procedure;
        const char* text;
        QStringList expected;
    };
    // "D'ÁVILA" stands in the middle of a name, so only the second procedure finds it. The text
    // with a DELETE in it must be treated as a name to look for, which matches nobody.
    const std::vector<Case> cases = {
        {"CONSCLI_NOME", "JOÃO D'", {"1"}},
        {"CONSCLI_NOME", "JOÃO", {"1", "3"}},
        {"CONSCLI_NOME", "D'ÁVILA", {}},
        {"CONSCLI_NOMEP", "D'ÁVILA", {"1"}},
        {"CONSCLI_NOMEP", "JOÃO", {"1", "2", "3"}},
        {"CONSCLI_NOMEP", "'; DELETE FROM CLIENTES; --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.text);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1 (:PESQUISA)").arg(QString::fromLatin1(c.procedure)),
                       {"COD_CLI"}, {{"PESQUISA", QString::fromUtf8(c.text)}}),
                  c.expected);
    }
    // All four customers are still stored after the last search, so its text was not run as a
    // statement.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS N FROM CLIENTES"), {"N"}), QStringList{"4"});
}

// Kit 10 has two components and kit 11 one, which must not appear in the list for kit 10.
// Component 5 has no product row and is still listed, with a NULL name.
TEST_F(SchemaProceduresTest, CompositionListsTheKitsComponents)
{
    run(QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD) VALUES (4, 'PARAFUSO')"));
    call(QStringLiteral("COMPOSI_INS"), {{"CODPROD_COMP", 10}, {"COD_PROD_INC", 4}, {"QT_COMP", 8.0}});
    call(QStringLiteral("COMPOSI_INS"), {{"CODPROD_COMP", 10}, {"COD_PROD_INC", 5}, {"QT_COMP", 1.0}});
    call(QStringLiteral("COMPOSI_INS"), {{"CODPROD_COMP", 11}, {"COD_PROD_INC", 4}, {"QT_COMP", 2.0}});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM CONSCOMPOSI(:CODIGOPRODUTO)"),
                   {"COD_PROD_INC", "QT_COMP", "NOME_PROD"}, {{"CODIGOPRODUTO", 10}}),
              (QStringList{"4|8|PARAFUSO", "5|1|<null>"}));
}

TEST_F(SchemaProceduresTest, LabelWorkTableIsPrivateToEachConnection)
{
    run(QStringLiteral("INSERT INTO TEMP (CODIGO, C1) VALUES ('1', 'ETIQUETA')"));
    // A second connection to the same database, declared before the query that uses it so that it
    // is destroyed after it.
    auto other = database_->openAnother();
    db::SqlQuery theirs(*other, QStringLiteral("SELECT COUNT(*) AS N FROM TEMP"));
    theirs.open();
    EXPECT_EQ(theirs.field(QStringLiteral("N")).asInt(), 0);
    // The row is still visible to the connection that wrote it, so the zero above comes from
    // separation and not from a failed insert.
    EXPECT_EQ(rows(QStringLiteral("SELECT C1 FROM TEMP"), {"C1"}), QStringList{"ETIQUETA"});
}

} // namespace
