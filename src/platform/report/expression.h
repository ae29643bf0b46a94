#pragma once
// Report expressions: fields, numbers, 'strings', + - * /, comparisons
// (= <> < > <= >=), AND OR NOT, IF(cond, a, b), and the aggregates
// SUM(x), COUNT / COUNT(x), AVG(x), MIN(x), MAX(x). Field names are matched
// case-insensitively and may carry a dataset prefix ("CDS.FIELD": the prefix
// is ignored). RECNO is the current record number.
//
// Aggregates accumulate when the engine calls accumulate() (once per row of
// their master band) and start again on reset().

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace report {

class ExpressionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct ExpressionScope {
    std::function<QVariant(const QString& field)> field;
    int recordNumber = 0;
};

class Expression {
public:
    Expression();
    explicit Expression(const QString& text); // throws ExpressionError
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const QString& text() const { return text_; }
    bool isEmpty() const { return !root_; }
    bool hasAggregates() const;

    QVariant evaluate(const ExpressionScope& scope) const;
    void accumulate(const ExpressionScope& scope);
    void reset();

    struct Node;

private:
    QString text_;
    std::unique_ptr<Node> root_;
};

} // namespace report
