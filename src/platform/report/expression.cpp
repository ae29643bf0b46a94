/*
 * Turns expression text into a tree of nodes and computes values from it. The parser has one
 * method per precedence level, from OR as the loosest down to a single value, and throws
 * ExpressionError when the text doesn't fit. Evaluation walks the tree without changing it, while
 * accumulation feeds one row into the aggregate nodes, which hold their running state themselves.
 * An aggregate therefore shows what was accumulated since the last reset, whatever row is being
 * evaluated.
 */
#include "platform/report/expression.h"

#include "platform/base/format.h"

#include <QDateTime>

#include <cmath>
#include <vector>

namespace report {

// Which members matter depends on kind; args holds the operands in reading order. Running totals
// live in the node itself, so one Expression can't serve two independent totals at the same time.
struct Expression::Node {
    enum Kind { Constant, Field, RecNo, Unary, Binary, If, Aggregate } kind = Constant;
    QVariant constant;
    QString name; // field, operator or aggregate function
    std::vector<std::unique_ptr<Node>> args;
    // aggregate state
    double sum = 0;
    // With an argument, only rows whose value isn't null are counted, which also makes this the
    // divisor for AVG.
    qint64 count = 0;
    // Null until the first value arrives; accumulateNode then takes that value without comparing.
    QVariant minimum, maximum;
};

namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isTemporal(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Text may use a comma or a point as the decimal sign: " 1,5 " gives 1.5. Text that isn't a number
// gives 0, and so does "1.234,5", which ends up with two points.
double toNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString text = v.toString().trimmed();
        text.replace(',', '.');
        return text.toDouble();
    }
    return v.toDouble();
}

// Text is true when it isn't empty, whatever it spells. Numbers are true when they aren't 0, and
// other types, such as dates, when they aren't null.
bool toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return !v.toString().isEmpty();
    return isNumber(v) ? v.toDouble() != 0 : !v.isNull();
}

// Returns a negative, zero or positive result, like QString::compare. The order of the tests
// decides the meaning: two dates compare in time, then one number is enough to make both sides
// numbers, and the rest compares as case-sensitive text. So the text "10" against the number 9 is
// greater, but against the text "9" it is smaller.
int compare(const QVariant& a, const QVariant& b)
{
    if (isTemporal(a) && isTemporal(b)) {
        QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (isNumber(a) || isNumber(b)) {
        double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString());
}

class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    NodePtr parse()
    {
        NodePtr node = parseOr();
        skip();
        // Text left over after a complete expression is an error. This is what rejects "1 2",
        // where parseOr() stops happily after the 1.
        if (pos_ < s_.size())
            fail("unexpected text");
        return node;
    }

private:
    [[noreturn]] void fail(const char* what) const
    {
        throw ExpressionError(QStringLiteral("expression \"%1\": %2 at %3")
                                  .arg(s_, QString::fromLatin1(what))
                                  .arg(pos_ + 1)
                                  .toStdString());
    }
    void skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    // Matches a plain prefix after blanks, so of two tokens with the same start the longer must be
    // tried first. At the end of the text mid() gives an empty string, which matches no token. On
    // failure only blanks have been consumed.
    bool accept(const QString& token)
    {
        skip();
        if (s_.mid(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }
    bool acceptWord(const QString& word)
    {
        skip();
        if (s_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The word must end here: without this test a name such as ORDER would be read as OR
        // followed by DER.
        const qsizetype end = pos_ + word.size();
        if (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == '_'))
            return false;
        pos_ = end;
        return true;
    }
    static NodePtr binary(const QString& op, NodePtr left, NodePtr right)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Binary;
        node->name = op;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return node;
    }
    static NodePtr unary(const QString& op, NodePtr operand)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Unary;
        node->name = op;
        node->args.push_back(std::move(operand));
        return node;
    }

    NodePtr parseOr()
    {
        // Looping, instead of recursing on the right, groups operators of one level from the left;
        // the levels below do the same, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
        NodePtr left = parseAnd();
        while (acceptWord("OR"))
            left = binary("OR", std::move(left), parseAnd());
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (acceptWord("AND"))
            left = binary("AND", std::move(left), parseNot());
        return left;
    }
    // Sits above the comparisons, so NOT a = b means NOT (a = b).
    NodePtr parseNot()
    {
        if (acceptWord("NOT"))
            return unary("NOT", parseNot());
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        // The two-character operators come first, as "<" would otherwise match the start of "<="
        // and leave "=" behind. One comparison at most is taken: in a = b = c the second "=" is
        // left over and parse() rejects it.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (accept(QString::fromLatin1(op)))
                return binary(QString::fromLatin1(op), std::move(left), parseAdditive());
        return left;
    }
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        for (;;) {
            // The right operand is read one level tighter, so in 2 + 3 * 4 it is the whole product
            // and the result is 14.
            if (accept("+"))
                left = binary("+", std::move(left), parseMultiplicative());
            else if (accept("-"))
                left = binary("-", std::move(left), parseMultiplicative());
            else
                return left;
        }
    }
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        for (;;) {
            if (accept("*"))
                left = binary("*", std::move(left), parseUnary());
            else if (accept("/"))
                left = binary("/", std::move(left), parseUnary());
            else
                return left;
        }
    }
    // A sign binds tighter than * and /, and minus may be repeated: --2 gives 2. A leading plus is
    // dropped without making a node.
    NodePtr parseUnary()
    {
        if (accept("-"))
            return unary("-", parseUnary());
        accept("+");
        return parsePrimary();
    }
    // Expects the opening parenthesis to be consumed already, and consumes the closing one. Each
    // argument is a full expression, so it may hold comparisons and AND or OR.
    std::vector<NodePtr> parseArguments()
    {
        std::vector<NodePtr> args;
        if (accept(")"))
            return args;
        do
            args.push_back(parseOr());
        while (accept(","));
        if (!accept(")"))
            fail("')' expected");
        return args;
    }
    NodePtr parsePrimary()
    {
        skip();
        if (pos_ >= s_.size())
            fail("value expected");
        auto node = std::make_unique<Node>();
        // Read before accept() can move pos_; the tests below rely on it being the first character
        // of the value.
        const QChar c = s_[pos_];
        if (accept("(")) {
            node = parseOr();
            if (!accept(")"))
                fail("')' expected");
            return node;
        }
        if (c == '\'' || c == '"') {
            // The text runs to the next quote of the same kind and there is no escape, so a single
            // quote can only appear inside double quotes and the other way round.
            const qsizetype end = s_.indexOf(c, pos_ + 1);
            if (end < 0)
                fail("unterminated text");
            node->constant = s_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return node;
        }
        if (c.isDigit() || c == '.') {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == '.'))
                ++pos_;
            bool ok = false;
            node->constant = s_.mid(start, pos_ - start).toDouble(&ok);
            if (!ok)
                fail("bad number");
            return node;
        }
        if (!(c.isLetter() || c == '_'))
            fail("value expected");
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == '_' || s_[pos_] == '.'))
            ++pos_;
        const QString word = s_.mid(start, pos_ - start);
        const QString upper = word.toUpper();
        static const QStringList aggregates{"SUM", "COUNT", "AVG", "MIN", "MAX"};
        // A parenthesis after the word makes it a function, so a field can't be followed by one.
        // The word is compared in upper case, so function names work in any case.
        if (accept("(")) {
            std::vector<NodePtr> args = parseArguments();
            if (upper == "IF") {
                if (args.size() != 3)
                    fail("IF takes three arguments");
                node->kind = Node::If;
            } else if (aggregates.contains(upper)) {
                // COUNT alone may go without an argument; it then counts rows instead of values.
                if (args.size() > 1 || (args.empty() && upper != "COUNT"))
                    fail("aggregate takes one argument");
                node->kind = Node::Aggregate;
            } else if (upper == "RECNO" && args.empty()) {
                node->kind = Node::RecNo;
            } else {
                fail("unknown function");
            }
            // Stored in upper case because aggregateValue() and accumulateNode() compare it
            // exactly.
            node->name = upper;
            node->args = std::move(args);
            return node;
        }
        if (upper == "COUNT") {
            node->kind = Node::Aggregate;
            node->name = upper;
        } else if (upper == "RECNO") {
            node->kind = Node::RecNo;
        } else if (upper == "TRUE" || upper == "FALSE") {
            node->constant = upper == "TRUE";
        } else {
            node->kind = Node::Field;
            // Without a point lastIndexOf() gives -1, so mid(0) keeps the whole word.
            node->name = word.mid(word.lastIndexOf('.') + 1); // "CDS.FIELD": the dataset is the row's
        }
        return node;
    }

    QString s_;
    qsizetype pos_ = 0;
};

QVariant evaluateNode(const Node& node, const ExpressionScope& scope);

// A value joined to a text: numbers as the shop reads them ("1,5").
QString asText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return base::floatToStr(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return base::shortDate(v.toDate());
    return v.toString();
}

QVariant aggregateValue(const Node& node)
{
    if (node.name == "SUM")
        return node.sum;
    if (node.name == "COUNT")
        return node.count;
    // With nothing accumulated the average is 0, which avoids dividing by zero.
    if (node.name == "AVG")
        return node.count ? node.sum / double(node.count) : 0.0;
    return node.name == "MIN" ? node.minimum : node.maximum;
}

QVariant binaryValue(const QString& op, const QVariant& a, const QVariant& b)
{
    if (op == "AND")
        return toBool(a) && toBool(b);
    if (op == "OR")
        return toBool(a) || toBool(b);
    if (op == "=")
        return compare(a, b) == 0;
    if (op == "<>")
        return compare(a, b) != 0;
    if (op == "<")
        return compare(a, b) < 0;
    if (op == ">")
        return compare(a, b) > 0;
    if (op == "<=")
        return compare(a, b) <= 0;
    if (op == ">=")
        return compare(a, b) >= 0;
    // One text operand is enough to make + join instead of add: '1' + '2' gives "12", not 3. This
    // must be tested before both sides are turned into numbers.
    if (op == "+" && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return asText(a) + asText(b);
    // From here on everything is arithmetic, and a null operand counts as 0.
    const double x = toNumber(a), y = toNumber(b);
    if (op == "+")
        return x + y;
    if (op == "-")
        return x - y;
    if (op == "*")
        return x * y;
    return y == 0 ? QVariant(0.0) : QVariant(x / y); // division by zero prints 0, not inf
}

QVariant evaluateNode(const Node& node, const ExpressionScope& scope)
{
    switch (node.kind) {
    case Node::Constant:
        return node.constant;
    case Node::Field:
        return scope.field ? scope.field(node.name) : QVariant();
    case Node::RecNo:
        return scope.recordNumber;
    case Node::Unary: {
        const QVariant v = evaluateNode(*node.args[0], scope);
        return node.name == "NOT" ? QVariant(!toBool(v)) : QVariant(-toNumber(v));
    }
    case Node::Binary:
        // Both sides are evaluated, even when the left one already settles an AND or OR.
        return binaryValue(node.name, evaluateNode(*node.args[0], scope), evaluateNode(*node.args[1], scope));
    case Node::If:
        // Only the chosen branch is evaluated here, yet accumulateNode() feeds the aggregates of
        // both branches on every row.
        return toBool(evaluateNode(*node.args[0], scope)) ? evaluateNode(*node.args[1], scope)
                                                          : evaluateNode(*node.args[2], scope);
    case Node::Aggregate:
        return aggregateValue(node);
    }
    return {};
}

void accumulateNode(Node& node, const ExpressionScope& scope)
{
    // Looks for aggregates at any depth, as in SUM(a) / COUNT. It stops at an aggregate, whose
    // argument is evaluated below for the current row.
    for (auto& arg : node.args)
        if (node.kind != Node::Aggregate)
            accumulateNode(*arg, scope);
    if (node.kind != Node::Aggregate)
        return;
    if (node.args.empty()) {
        ++node.count;
        return;
    }
    const QVariant v = evaluateNode(*node.args[0], scope);
    // Null values don't count: AVG over 10, null and 20 is 30 / 2 = 15.
    if (v.isNull())
        return;
    ++node.count;
    node.sum += toNumber(v);
    // Only MIN and MAX show their extremes: spare the comparisons for the rest.
    if (node.name == u"MIN" && (node.minimum.isNull() || compare(v, node.minimum) < 0))
        node.minimum = v;
    if (node.name == u"MAX" && (node.maximum.isNull() || compare(v, node.maximum) > 0))
        node.maximum = v;
}

void resetNode(Node& node)
{
    node.sum = 0;
    node.count = 0;
    node.minimum = node.maximum = QVariant();
    for (auto& arg : node.args)
        resetNode(*arg);
}

bool hasAggregate(const Node& node)
{
    if (node.kind == Node::Aggregate)
        return true;
    for (const auto& arg : node.args)
        if (hasAggregate(*arg))
            return true;
    return false;
}

} // namespace

Expression::Expression() = default;
Expression::Expression(const QString& text) : text_(text)
{
    // Blank text leaves root_ null; such an expression is empty, evaluates to a null QVariant and
    // ignores accumulate() and reset().
    if (!text.trimmed().isEmpty())
        root_ = Parser(text).parse();
}
// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

bool Expression::hasAggregates() const
{
    return root_ && hasAggregate(*root_);
}

QVariant Expression::evaluate(const ExpressionScope& scope) const
{
    return root_ ? evaluateNode(*root_, scope) : QVariant();
}

void Expression::accumulate(const ExpressionScope& scope)
{
    if (root_)
        accumulateNode(*root_, scope);
}

void Expression::reset()
{
    if (root_)
        resetNode(*root_);
}

} // namespace report
