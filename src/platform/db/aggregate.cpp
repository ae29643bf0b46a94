/*
 * Parses an aggregate such as SUM(expression) once, in the constructor, and computes its value
 * lazily. value() returns the cached result until setActive() or invalidate() marks it stale, and
 * then compute() walks all rows of the dataset. displayText() formats whatever value() gives.
 * Plain integer and numeric columns are summed as integers, other expressions as doubles.
 */
#include "platform/db/aggregate.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/client_dataset_impl.h"
#include "platform/db/filter_expression.h"

#include <QRegularExpression>

namespace db {

Aggregate::Aggregate(ClientDataSet* dataSet, const QString& name, const QString& expression)
    : dataSet_(dataSet), name_(name), expression_(expression)
{
    // The greedy group runs to the last closing parenthesis, so "SUM((A+B)*C)" yields "(A+B)*C".
    static const QRegularExpression re(QStringLiteral("^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\((.*)\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(expression);
    if (!m.hasMatch())
        throw DataSetError(QStringLiteral("Aggregate '%1': \"%2\" is not SUM, COUNT, MIN, MAX or AVG of an expression")
                               .arg(name, expression));
    const QString function = m.captured(1).toUpper();
    function_ = function == u"SUM" ? Function::Sum
        : function == u"COUNT"     ? Function::Count
        : function == u"MIN"       ? Function::Min
        : function == u"MAX"       ? Function::Max
                                   : Function::Avg;
    const QString argument = m.captured(2).trimmed();
    // The star is not an expression, so a constant 1 stands in for it: it is never null, and thus
    // every row counts.
    if (function_ == Function::Count && argument == u"*") {
        argument_ = std::make_unique<expr::Node>();
        argument_->literal = 1;
    } else {
        argument_ = expr::parse(argument);
    }
}

Aggregate::~Aggregate() = default;

void Aggregate::setActive(bool on)
{
    active_ = on;
    valid_ = false;
}

QVariant Aggregate::value() const
{
    // An inactive aggregate or a closed dataset gives null without computing anything.
    if (!active_ || !dataSet_->isActive())
        return {};
    if (!valid_) {
        cached_ = compute();
        valid_ = true;
    }
    return cached_;
}

QString Aggregate::displayText() const
{
    const QVariant v = value();
    if (!v.isValid())
        return {};
    switch (v.metaType().id()) {
    // SUM and AVG arrive as Double and COUNT as LongLong; the date cases serve MIN and MAX.
    case QMetaType::Double:
    case QMetaType::LongLong:
        return displayFormat_.isEmpty() ? base::floatToStr(v.toDouble())
                                        : base::formatFloat(displayFormat_, v.toDouble());
    case QMetaType::QDate:
        return displayFormat_.isEmpty() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                        : base::formatDateTime(displayFormat_, v.toDate());
    case QMetaType::QDateTime:
        return displayFormat_.isEmpty() ? base::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), v.toDateTime())
                                        : base::formatDateTime(displayFormat_, v.toDateTime());
    default:
        return v.toString();
    }
}

QVariant Aggregate::compute() const
{
    ClientDataSet& ds = *dataSet_;
    // All packets must be in before rowCount() is read, or the result would cover only the rows
    // fetched so far.
    ds.fetchAll();
    // Field names are resolved again on each computation, so the indexes match the dataset's
    // present fields.
    expr::bind(*argument_, [&](const QString& fieldName) { return ds.fieldByName(fieldName)->index(); });

    // A bare numeric column sums exactly in its own scale.
    const Field* exactField = nullptr;
    if (argument_->kind == expr::Node::Kind::Field) {
        const Field* f = ds.field(argument_->fieldIndex);
        if (f->type() == FieldType::Numeric || f->type() == FieldType::SmallInt || f->type() == FieldType::Integer
            || f->type() == FieldType::BigInt)
            exactField = f;
    }

    // Set only while the rows are read, so that an edit not yet posted stays out of the result.
    // The guard clears it on every way out, including an exception from evaluate().
    ds.d->readPosted = true;
    struct Restore {
        ClientDataSet& ds;
        ~Restore() { ds.d->readPosted = false; }
    } restore{ds};

    qint64 count = 0;
    qint64 exactSum = 0;
    double sum = 0;
    QVariant best;
    const int rows = ds.rowCount();
    for (int row = 0; row < rows; ++row) {
        QVariant v;
        if (exactField) {
            const QVariant stored = ds.storedValueAt(row, exactField->index());
            if (!stored.isValid())
                continue;
            // Adds the stored integers, which avoids binary rounding: with two decimals, ten
            // values of 0.10 add up as 10 each to 100, and only the total becomes 1.00.
            exactSum += stored.toLongLong();
            v = exactField->fromStorage(stored);
        } else {
            v = expr::evaluate(*argument_, [&](int index) { return ds.valueAt(row, index); });
            if (!v.isValid() || v.isNull())
                continue;
            if (function_ == Function::Sum || function_ == Function::Avg)
                sum += v.toDouble();
        }
        ++count;
        if (function_ == Function::Min || function_ == Function::Max) {
            const auto c = expr::compare(v, best);
            // The first value is taken as it is, since there is nothing to compare with yet. When
            // two values have no order, the earlier best stays, and so it does on a tie.
            if (!best.isValid() || (c && (function_ == Function::Min ? *c < 0 : *c > 0)))
                best = v;
        }
    }
    // With no value counted, COUNT gives null rather than 0.
    if (function_ == Function::Count)
        return count == 0 ? QVariant() : QVariant::fromValue(count);
    if (count == 0)
        return {};
    if (exactField && (function_ == Function::Sum || function_ == Function::Avg)) {
        if (exactField->type() == FieldType::Numeric) {
            // fromStorage() applies the column's scale to the total; the other exact types have
            // none and are converted directly.
            sum = exactField->fromStorage(QVariant::fromValue(exactSum)).toDouble();
        } else {
            sum = double(exactSum);
        }
    }
    switch (function_) {
    case Function::Sum:
        return sum;
    case Function::Avg:
        // Divides by the values counted, not by the rows: 10, null and 20 average to 15.
        return sum / double(count);
    default:
        return best;
    }
}

} // namespace db
