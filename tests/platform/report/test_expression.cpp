/*
 * Tests the report expression language without a report around it. Plain expressions are evaluated
 * directly against a scope that supplies fields and the record number. Aggregates work in two
 * steps: accumulate() takes in one row at a time, then evaluate() answers from the stored state
 * until reset() clears it.
 */
#include "platform/report/expression.h"

#include <QDate>

#include <gtest/gtest.h>

using report::Expression;
using report::ExpressionScope;

namespace {

// Builds a scope for one row. The map is copied into the callback, so the scope may outlive it.
// Names are upper-cased before the lookup, so the keys must be in capitals; an unknown field gives
// an invalid QVariant.
ExpressionScope row(const QVariantMap& fields, int recno = 1)
{
    ExpressionScope scope;
    scope.field = [fields](const QString& name) { return fields.value(name.toUpper()); };
    scope.recordNumber = recno;
    return scope;
}

} // namespace

TEST(ReportExpression, EvaluatesOperatorsFieldsAndIf)
{
    const auto scope =
        row({{"QT_CD", 3}, {"CUSTF_CD", 2.5}, {"TIPO", "C"}, {"NOME", "Ana"}, {"DATA", QDate(2024, 1, 2)}});
    // The field callback does not strip prefixes, so cds_compras.qt_cd finds QT_CD only if
    // Expression drops the dataset name itself. Division by zero is defined as 0 and not as an
    // error.
    const std::vector<std::pair<QString, QVariant>> cases{
        {"2 + 3 * 4", 14.0},
        {"(2 + 3) * 4", 20.0},
        {"-QT_CD + 1", -2.0},
        {"QT_CD * CUSTF_CD", 7.5},
        {"cds_compras.qt_cd * 2", 6.0},
        {"10 / 0", 0.0},
        {"IF(TIPO = 'C', 'CRÉDITO', 'DÉBITO')", "CRÉDITO"},
        {"IF(TIPO <> 'C', 'CRÉDITO', 'DÉBITO')", "DÉBITO"},
        {"'Sr. ' + NOME", "Sr. Ana"},
        {"QT_CD >= 3 AND NOT (CUSTF_CD > 5)", true},
        {"DATA < DATA", false},
        {"RECNO", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Expression(text).evaluate(scope), expected) << text.toStdString();
}

TEST(ReportExpression, AggregatesAccumulateAndReset)
{
    Expression sum("SUM(QT * VLR)"), count("COUNT"), avg("AVG(QT)"), low("MIN(QT)"), high("MAX(QT)"),
        counted("COUNT(OBS)");
    const std::vector<QVariantMap> rows{{{"QT", 2}, {"VLR", 10.0}, {"OBS", "x"}},
                                        {{"QT", 5}, {"VLR", 1.0}, {"OBS", QVariant()}},
                                        {{"QT", 1}, {"VLR", 4.0}, {"OBS", "y"}}};
    for (auto* e : {&sum, &count, &avg, &low, &high, &counted})
        for (const auto& r : rows)
            e->accumulate(row(r));
    // An empty scope is enough, as the values come from the accumulated rows: the sum is 2 * 10 +
    // 5 * 1 + 1 * 4 = 29.
    const ExpressionScope none;
    EXPECT_EQ(sum.evaluate(none).toDouble(), 29.0);
    EXPECT_EQ(count.evaluate(none).toInt(), 3);
    EXPECT_NEAR(avg.evaluate(none).toDouble(), 8.0 / 3, 1e-12);
    EXPECT_EQ(low.evaluate(none).toInt(), 1);
    EXPECT_EQ(high.evaluate(none).toInt(), 5);
    EXPECT_EQ(counted.evaluate(none).toInt(), 2); // NULL is not counted
    sum.reset();
    avg.reset();
    EXPECT_EQ(sum.evaluate(none).toDouble(), 0.0);
    EXPECT_EQ(avg.evaluate(none).toDouble(), 0.0); // no rows: 0, not a division by zero
}

TEST(ReportExpression, RejectsMalformedText)
{
    // The constructor parses, so a bad text is refused before any row is read.
    for (const char* text : {"SUM(", "1 +", "'open", "IF(1, 2)", "FOO(1)", "2 3", "SUM()"})
        EXPECT_THROW(Expression{QString::fromLatin1(text)}, report::ExpressionError) << text;
}
