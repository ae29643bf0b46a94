// The CPF/CNPJ check digits and the customer statements, without windows.

#include "platform/db/like_pattern.h"
#include "registers/customers/customer_sql.h"
#include "shell/tax_number.h"

#include <gtest/gtest.h>

namespace {

// The last two characters are check digits, worked out from those before them. For 123456789 the
// weights 10 to 2 give 210, which leaves 1 modulo 11 and makes the first digit 0; weights 11 to 2
// with that 0 give 255, which leaves 2 and makes the second 11 - 2 = 9. So 09 passes and 00 fails.
TEST(ValidaCPFCNPJ, ChecksBothDigitsOfCpfAndCnpj)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Only lengths 11 and 14 can pass, and they choose the rule. Eleven ones fit as a CPF while
    // fourteen ones do not fit as a CNPJ.
    const Case cases[] = {
        {"12345678909", true}, // CPF
        {"12345678900", false},
        {"52998224725", true},
        {"00000000000", true}, // one repeated digit passes when the digits fit
        {"11111111111", true},
        {"11222333000181", true}, // CNPJ
        {"11222333000180", false},
        {"00000000000000", true},
        {"11111111111111", false},
        {"12ABC34501DE35", true}, // alphanumeric CNPJ
        {"12ABC34501DE36", false},
        {"12abc34501DE35", false}, // small letters are not part of it
        {"1234567890", false}, // 10 characters
        {"123456789012", false}, // 12
        {"1234567890123", false}, // 13
        {"", false},
        {"A2345678909", false}, // letters only in a CNPJ
        {"12ABC34501DEA5", false}, // check digits are digits
        {"123.456.789-09", false}, // punctuation is not removed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shell::ValidaCPFCNPJ(QString::fromLatin1(c.text)), c.valid);
    }
}

// The typed text must reach the database as a parameter and never as part of the statement. The
// field chooses the column, and the match chooses the operator and where the % goes.
TEST(CustomerList, BuildsTheConditionWithTheTypedValueBound)
{
    using customers::ListField;
    using customers::ListMatch;
    struct Case {
        ListField field;
        ListMatch match;
        const char* text;
        const char* condition;
        QVariant value;
    };
    // The value is put in capitals to suit UPPER() on the column. Contains puts % on both sides
    // and StartsWith only at the end. Typed 50%_a becomes %50\%\_A%, where only the outer signs
    // are wildcards, and the statement then needs its ESCAPE clause.
    const Case cases[] = {
        {ListField::Cidade, ListMatch::Equal, "sao paulo", "where UPPER(CIDADE_CLI) = :VALOR", "SAO PAULO"},
        {ListField::Bairro, ListMatch::Contains, "centro", "where UPPER(BAIRRO_CLI) LIKE :VALOR", "%CENTRO%"},
        {ListField::Endereco, ListMatch::StartsWith, "rua d'a", "where UPPER(END_CLI) LIKE :VALOR", "RUA D'A%"},
        {ListField::TipoComercial, ListMatch::Equal, "j", "where UPPER(TIPO_CLI) = :VALOR", "J"},
        // Typed wildcards are searched as themselves.
        {ListField::Bairro, ListMatch::Contains, "50%_a", "where UPPER(BAIRRO_CLI) LIKE :VALOR ESCAPE", "%50\\%\\_A%"},
        {ListField::Bairro, ListMatch::StartsWith, "a\\", "where UPPER(BAIRRO_CLI) LIKE :VALOR ESCAPE", "A\\\\%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const customers::Statement st = customers::customerList({c.field, c.match, QString::fromUtf8(c.text)});
        EXPECT_TRUE(st.sql.contains(QString::fromLatin1(c.condition))) << st.sql.toStdString();
        // No quote but the fixed escape clause's.
        EXPECT_FALSE(QString(st.sql).remove(QLatin1String(db::kLikeEscape)).contains(u'\''));
        // Stops before the first parameter is read if there is none. With the apostrophe of d'a,
        // this and the check above show that the text went into the value.
        ASSERT_EQ(st.params.size(), 1u);
        EXPECT_EQ(st.params[0].second, c.value);
        EXPECT_TRUE(st.sql.endsWith(QStringLiteral("order by COD_CLI")));
    }
    customers::ListFilter limit{ListField::LimiteCredito};
    // An operator cannot be bound like a value and has to stand in the statement itself. Text that
    // is not a known operator gives way to =, while >= is kept.
    limit.limitOperator = QStringLiteral(">= 0 OR 1=1 --");
    limit.amount = 1000;
    EXPECT_TRUE(customers::customerList(limit).sql.contains(QStringLiteral("LIMITECRED_CLI = :VALOR")));
    limit.limitOperator = QStringLiteral(">=");
    EXPECT_TRUE(customers::customerList(limit).sql.contains(QStringLiteral("LIMITECRED_CLI >= :VALOR")));
    EXPECT_FALSE(customers::customerList({ListField::Todos}).sql.contains(QStringLiteral("where")));
    EXPECT_THROW(customers::customerList({ListField::None}), std::invalid_argument);
}

// An empty list gives 0 instead of a division by zero. A zero counts as an entry: 0, 10 and 5 give
// 15 / 3 = 5. Halves go up, so 1 and 2 give 2.
TEST(CustomerHistory, AverageDays)
{
    EXPECT_EQ(customers::averageDays({}), 0);
    EXPECT_EQ(customers::averageDays({0, 10, 5}), 5);
    EXPECT_EQ(customers::averageDays({1, 2}), 2);
}

// The result tells whether there was a hyphen; city and state are filled through the references.
// With several hyphens the first one divides, so the rest, GUACU-SP, lands in the state.
TEST(CityText, SplitsAtTheFirstHyphen)
{
    QString city, state;
    EXPECT_FALSE(customers::splitCity(QStringLiteral("CAMPINAS"), city, state));
    ASSERT_TRUE(customers::splitCity(QStringLiteral("CAMPINAS-SP"), city, state));
    EXPECT_EQ(city, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(state, QStringLiteral("SP"));
    ASSERT_TRUE(customers::splitCity(QStringLiteral("EMBU-GUACU-SP"), city, state));
    EXPECT_EQ(city, QStringLiteral("EMBU"));
    EXPECT_EQ(state, QStringLiteral("GUACU-SP"));
}

} // namespace
