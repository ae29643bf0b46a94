/*
 * Turns filter text into a tree of nodes and computes that tree's value for one row at a time. A
 * recursive-descent parser with one method per precedence level reads one token ahead; bind() then
 * stores an index in the field nodes, and evaluate() walks the tree, fetching values through the
 * callback. bind() has to run before evaluate(), since field nodes start at index -1. Nulls pass
 * through arithmetic as nulls, but comparisons and logic turn them into plain true or false, so
 * there is no third truth value.
 */
#include "platform/db/filter_expression.h"

#include "platform/base/format.h"
#include "platform/db/dataset_error.h"
#include "platform/db/field_text.h"

namespace db::expr {

namespace {

// For Text the quotes are gone and doubled ones undone; for a bracketed Name the brackets are
// gone. position counts from 0, and fail() adds 1 for the reader.
struct Token {
    enum class Kind { End, Number, Text, Name, Symbol } kind = Kind::End;
    QString text;
    int position = 0;
};

// tok_ is the token under inspection and pos_ the place just after it. A parse method starts with
// tok_ on its first token and leaves it on the first one it did not use, so a method that accepts
// a token must call advance().
class Parser {
public:
    explicit Parser(const QString& source) : src_(source) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        // parseOr() stops at the first token it cannot use; without this test A=1 B=2 would be
        // accepted as A=1.
        if (tok_.kind != Token::Kind::End)
            fail(QStringLiteral("unexpected '%1'").arg(tok_.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw DataSetError(
            QStringLiteral("Filter expression \"%1\": %2 at position %3").arg(src_, what).arg(tok_.position + 1));
    }

    bool isKeyword(const char* word) const
    {
        return tok_.kind == Token::Kind::Name && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const
    {
        return tok_.kind == Token::Kind::Symbol && tok_.text == QLatin1String(symbol);
    }

    void advance()
    {
        const int n = int(src_.size());
        while (pos_ < n && src_[pos_].isSpace())
            ++pos_;
        tok_ = Token{};
        // Set before any scanning so that fail() reports the start of the bad token; at the end of
        // the text it is the length.
        tok_.position = pos_;
        if (pos_ >= n)
            return;
        const QChar c = src_[pos_];
        if (c.isDigit() || (c == u'.' && pos_ + 1 < n && src_[pos_ + 1].isDigit())) {
            int j = pos_;
            // Takes any run of digits and dots, so 1.2.3 is one token here and parsePrimary()
            // rejects it when the conversion fails.
            while (j < n && (src_[j].isDigit() || src_[j] == u'.'))
                ++j;
            tok_ = {Token::Kind::Number, src_.mid(pos_, j - pos_), pos_};
            pos_ = j;
        } else if (c == u'\'') {
            QString text;
            int j = pos_ + 1;
            for (;; ++j) {
                if (j >= n)
                    fail(QStringLiteral("unterminated text"));
                if (src_[j] == u'\'') {
                    // A doubled quote stands for one: 'D''OR' gives D'OR. The ++j here and the one
                    // of the loop step over both quotes.
                    if (j + 1 < n && src_[j + 1] == u'\'') {
                        text += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                text += src_[j];
            }
            tok_ = {Token::Kind::Text, text, pos_};
            pos_ = j + 1;
        } else if (c == u'[') {
            const int end = src_.indexOf(u']', pos_);
            if (end < 0)
                fail(QStringLiteral("unterminated field name"));
            tok_ = {Token::Kind::Name, src_.mid(pos_ + 1, end - pos_ - 1), pos_};
            pos_ = end + 1;
        } else if (c.isLetter() || c == u'_') {
            int j = pos_;
            while (j < n && (src_[j].isLetterOrNumber() || src_[j] == u'_' || src_[j] == u'$'))
                ++j;
            tok_ = {Token::Kind::Name, src_.mid(pos_, j - pos_), pos_};
            pos_ = j;
        } else {
            // Tried before the single characters, or <= would be split into < and =.
            static const char* twoChar[] = {"<>", "<=", ">=", "!="};
            for (const char* s : twoChar) {
                if (src_.mid(pos_, 2) == QLatin1String(s)) {
                    tok_ = {Token::Kind::Symbol, QString::fromLatin1(s), pos_};
                    pos_ += 2;
                    if (tok_.text == u"!=")
                        tok_.text = QStringLiteral("<>");
                    return;
                }
            }
            if (QStringLiteral("=<>+-*/()").contains(c)) {
                tok_ = {Token::Kind::Symbol, QString(c), pos_};
                ++pos_;
                return;
            }
            fail(QStringLiteral("unexpected '%1'").arg(c));
        }
    }

    static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->op = op;
        node->children.push_back(std::move(l));
        node->children.push_back(std::move(r));
        return node;
    }

    static std::unique_ptr<Node> unary(const QString& op, std::unique_ptr<Node> operand)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Unary;
        node->op = op;
        node->children.push_back(std::move(operand));
        return node;
    }

    // Loosest level: A OR B AND C becomes OR(A, AND(B, C)), because parseAnd() takes B AND C
    // before the loop looks for another OR.
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (isKeyword("OR")) {
            advance();
            left = binary(QStringLiteral("OR"), std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isKeyword("AND")) {
            advance();
            left = binary(QStringLiteral("AND"), std::move(left), parseNot());
        }
        return left;
    }

    // NOT binds more loosely than a comparison, so NOT A=1 negates the whole A=1. The recursion
    // allows NOT NOT A.
    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("NOT")) {
            advance();
            return unary(QStringLiteral("NOT"), parseNot());
        }
        return parseComparison();
    }

    // Takes at most one comparison, not a chain: in A=B=C the second = is left over and parseAll()
    // reports it.
    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseAdditive();
        if (isKeyword("IS")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::IsNull;
            if (isKeyword("NOT")) {
                node->negated = true;
                advance();
            }
            if (!isKeyword("NULL"))
                fail(QStringLiteral("NULL expected"));
            advance();
            node->children.push_back(std::move(left));
            return node;
        }
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="}) {
            if (isSymbol(op)) {
                advance();
                return binary(QString::fromLatin1(op), std::move(left), parseAdditive());
            }
        }
        return left;
    }

    std::unique_ptr<Node> parseAdditive()
    {
        auto left = parseTerm();
        // Looping rather than recursing groups from the left: 10-3-2 is (10-3)-2 = 5, not 9.
        while (isSymbol("+") || isSymbol("-")) {
            const QString op = tok_.text;
            advance();
            left = binary(op, std::move(left), parseTerm());
        }
        return left;
    }

    std::unique_ptr<Node> parseTerm()
    {
        auto left = parseUnary();
        while (isSymbol("*") || isSymbol("/")) {
            const QString op = tok_.text;
            advance();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }

    // A sign is never part of a number token. It binds tighter than * and /, so -A*B is (-A)*B.
    std::unique_ptr<Node> parseUnary()
    {
        if (isSymbol("-")) {
            advance();
            return unary(QStringLiteral("-"), parseUnary());
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        auto node = std::make_unique<Node>();
        switch (tok_.kind) {
        case Token::Kind::Number: {
            bool ok = false;
            const QString t = tok_.text;
            // A dot makes the literal a double; otherwise it is a 64-bit integer, and
            // 9223372036854775808, one beyond the largest, ends as a bad number.
            if (t.contains(u'.'))
                node->literal = t.toDouble(&ok);
            else
                node->literal = QVariant::fromValue(t.toLongLong(&ok));
            if (!ok)
                fail(QStringLiteral("bad number '%1'").arg(t));
            advance();
            return node;
        }
        case Token::Kind::Text:
            node->literal = tok_.text;
            advance();
            return node;
        case Token::Kind::Name:
            // A fresh Node is a Literal with an invalid QVariant, which the evaluation treats as
            // null, so nothing needs to be set.
            if (isKeyword("NULL")) {
                advance();
                return node; // null literal
            }
            node->kind = Node::Kind::Field;
            node->fieldName = tok_.text;
            advance();
            return node;
        case Token::Kind::Symbol:
            if (isSymbol("(")) {
                advance();
                // Parentheses leave no node; the shape of the returned subtree keeps the grouping.
                auto inner = parseOr();
                if (!isSymbol(")"))
                    fail(QStringLiteral("')' expected"));
                advance();
                return inner;
            }
            break;
        case Token::Kind::End:
            fail(QStringLiteral("unexpected end"));
        }
        fail(QStringLiteral("unexpected '%1'").arg(tok_.text));
    }

    QString src_;
    int pos_ = 0;
    Token tok_;
};

bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Kept apart from isNumber() so that compare() can match integers as 64-bit values; a double holds
// every integer exactly only up to 2^53.
bool isWholeNumber(const QVariant& v)
{
    return isNumber(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float;
}

// A text compared with a typed value is read as that type; invalid when it cannot be.
QVariant coerceText(const QString& text, const QVariant& like)
{
    bool ok = false;
    const int id = like.metaType().id();
    if (isNumber(like)) {
        const double x = base::parseAmount(text, &ok);
        return ok ? QVariant(x) : QVariant();
    }
    if (id == QMetaType::QDate) {
        const QDate d = text::parseDate(text, &ok);
        if (ok)
            return d;
        // A text with a time, such as '01/03/24 10:00', fails as a pure date and becomes a
        // date-time, so the time still counts.
        const QDateTime dt = text::parseDateTime(text, &ok);
        return ok ? QVariant(dt) : QVariant();
    }
    if (id == QMetaType::QDateTime) {
        const QDateTime dt = text::parseDateTime(text, &ok);
        return ok ? QVariant(dt) : QVariant();
    }
    if (id == QMetaType::QTime) {
        const QTime t = text::parseTime(text, &ok);
        return ok ? QVariant(t) : QVariant();
    }
    if (id == QMetaType::Bool) {
        // Besides TRUE and FALSE, S/N and 1/0 are understood, in either case; other text is
        // invalid and compares with nothing.
        const QString t = text.trimmed().toUpper();
        if (t == u"TRUE" || t == u"S" || t == u"1")
            return true;
        if (t == u"FALSE" || t == u"N" || t == u"0")
            return false;
        return {};
    }
    return text;
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Strips trailing blanks only, not tabs, so that a blank-padded 'AB  ' equals 'AB'.
QString rightTrimmed(const QString& s)
{
    int end = int(s.size());
    while (end > 0 && s[end - 1] == u' ')
        --end;
    return s.left(end);
}

} // namespace

std::unique_ptr<Node> parse(const QString& text)
{
    return Parser(text).parseAll();
}

// Walks the whole tree and overwrites earlier indices, so a tree can be bound again to another
// layout. If the resolver throws midway, the nodes visited before keep their new indices and the
// rest their old ones.
void bind(Node& node, const std::function<int(const QString&)>& resolver)
{
    if (node.kind == Node::Kind::Field)
        node.fieldIndex = resolver(node.fieldName);
    for (auto& child : node.children)
        bind(*child, resolver);
}

// Null is false here, which is what makes AND, OR and NOT two-valued. A number is true when it is
// not zero.
bool isTrue(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toBool();
}

// Brings a lone text to the other side's type, then uses the first branch that fits. The order
// matters: whole numbers are tried before numbers in general, to stay exact, and the text
// comparison of unlike kinds comes last.
std::optional<int> compare(const QVariant& a0, const QVariant& b0, bool caseInsensitive)
{
    if (!a0.isValid() || a0.isNull() || !b0.isValid() || b0.isNull())
        return std::nullopt;
    QVariant a = a0, b = b0;
    const bool aText = a.metaType().id() == QMetaType::QString;
    const bool bText = b.metaType().id() == QMetaType::QString;
    // Two texts stay texts, so '10' sorts before '9'.
    if (aText && !bText)
        a = coerceText(a.toString(), b);
    else if (bText && !aText)
        b = coerceText(b.toString(), a);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;

    const int ida = a.metaType().id(), idb = b.metaType().id();
    if (isWholeNumber(a) && isWholeNumber(b))
        return threeWay(a.toLongLong(), b.toLongLong());
    if (isNumber(a) && isNumber(b))
        return threeWay(a.toDouble(), b.toDouble());
    if (ida == QMetaType::QString && idb == QMetaType::QString)
        return QString::compare(rightTrimmed(a.toString()), rightTrimmed(b.toString()),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if ((ida == QMetaType::QDate || ida == QMetaType::QDateTime)
        && (idb == QMetaType::QDate || idb == QMetaType::QDateTime)) {
        if (ida == QMetaType::QDate && idb == QMetaType::QDate)
            return threeWay(a.toDate(), b.toDate());
        // A plain date counts as its midnight, so 01/03/24 10:00 is greater than the date
        // 01/03/24.
        return threeWay(a.toDateTime(), b.toDateTime());
    }
    if (ida == QMetaType::QTime && idb == QMetaType::QTime)
        return threeWay(a.toTime(), b.toTime());
    if (ida == QMetaType::Bool && idb == QMetaType::Bool)
        return threeWay(a.toBool(), b.toBool());
    if (ida == QMetaType::QByteArray && idb == QMetaType::QByteArray)
        return threeWay(a.toByteArray(), b.toByteArray());
    // Mixed kinds (a number against a date...): compare their texts.
    return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

namespace {

// Null or unreadable operands and division by zero all give a null, which a later comparison turns
// into false. Apart from joining two texts, everything is computed in doubles, so 1/2 is 0.5.
QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return {};
    // With two texts + joins: '1'+'2' is '12'. With one text and a number, the text is read as an
    // amount.
    if (op == u"+" && a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString)
        return a.toString() + b.toString();
    bool okA = false, okB = false;
    const double x = a.metaType().id() == QMetaType::QString ? base::parseAmount(a.toString(), &okA) : a.toDouble(&okA);
    const double y = b.metaType().id() == QMetaType::QString ? base::parseAmount(b.toString(), &okB) : b.toDouble(&okB);
    if (!okA || !okB)
        return {};
    if (op == u"+")
        return x + y;
    if (op == u"-")
        return x - y;
    if (op == u"*")
        return x * y;
    if (y == 0)
        return {};
    return x / y;
}

} // namespace

QVariant evaluate(const Node& node, const ValueOf& valueOf, bool ci)
{
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.literal;
    case Node::Kind::Field:
        return valueOf(node.fieldIndex);
    case Node::Kind::IsNull: {
        const QVariant v = evaluate(*node.children[0], valueOf, ci);
        const bool null = !v.isValid() || v.isNull();
        return node.negated ? !null : null;
    }
    case Node::Kind::Unary: {
        const QVariant v = evaluate(*node.children[0], valueOf, ci);
        // With A null, A=1 is false, so NOT A=1 is true for that row.
        if (node.op == u"NOT")
            return !isTrue(v);
        if (!v.isValid() || v.isNull())
            return {};
        return -v.toDouble();
    }
    case Node::Kind::Binary: {
        // The right side is not evaluated when the left one already decides.
        if (node.op == u"AND")
            return isTrue(evaluate(*node.children[0], valueOf, ci)) && isTrue(evaluate(*node.children[1], valueOf, ci));
        if (node.op == u"OR")
            return isTrue(evaluate(*node.children[0], valueOf, ci)) || isTrue(evaluate(*node.children[1], valueOf, ci));
        const QVariant a = evaluate(*node.children[0], valueOf, ci);
        const QVariant b = evaluate(*node.children[1], valueOf, ci);
        if (node.op.size() == 1 && QStringLiteral("+-*/").contains(node.op))
            return arithmetic(node.op, a, b);
        const auto c = compare(a, b, ci);
        // Without an order every comparison is false, <> too: NULL<>5 does not hold.
        if (!c)
            return false;
        if (node.op == u"=")
            return *c == 0;
        if (node.op == u"<>")
            return *c != 0;
        if (node.op == u"<")
            return *c < 0;
        if (node.op == u">")
            return *c > 0;
        if (node.op == u"<=")
            return *c <= 0;
        return *c >= 0;
    }
    }
    return {};
}

} // namespace db::expr
