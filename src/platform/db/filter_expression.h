#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Expressions of client-dataset filters and aggregates:
//   USO=0   COD_CLI='12' and DATA_VEN>='01/03/24'   (A=1 OR B IS NULL) AND NOT C<>'X'
//   QTD*PRECO   (VALOR-DESCONTO)/2
// Keywords and field names are case-insensitive; texts are quoted '...' ('' for
// a quote); a quoted text compared with a number or date field is read as a
// number or a date (dd/mm/yy, dd/mm/yyyy). A comparison with a null side is false.
namespace db::expr {

struct Node {
    enum class Kind { Literal, Field, Unary, Binary, IsNull } kind = Kind::Literal;
    QString op; // "-", "NOT", "+", "-", "*", "/", "=", "<>", "<", ">", "<=", ">=", "AND", "OR"
    QVariant literal; // Literal
    QString fieldName; // Field
    int fieldIndex = -1; // set by bind()
    bool negated = false; // IS NOT NULL
    std::vector<std::unique_ptr<Node>> children;
};

// throws db::DataSetError with the position of a syntax error
std::unique_ptr<Node> parse(const QString& text);

// Resolves field names to indices; the resolver throws for an unknown name.
void bind(Node& node, const std::function<int(const QString& name)>& resolver);

// Field values by bound index (plain values: numbers, QString, QDate, ...).
using ValueOf = std::function<QVariant(int fieldIndex)>;
QVariant evaluate(const Node& node, const ValueOf& valueOf, bool caseInsensitive = false);
bool isTrue(const QVariant& v);

// Typed comparison: <0, 0, >0; nullopt when either side is null or they do
// not compare. caseInsensitive applies to texts.
std::optional<int> compare(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

} // namespace db::expr
