/*
 * Turns labels, data fields, expressions, system values and memos into text runs. Each element
 * type supplies its string through text(context), which TextElement calls both to measure and to
 * render, so the two must agree for the same context. Values come from the element's own data
 * source or else from the context's. A total page count is not known while rendering, so a token
 * stands in for it and the run is reported through deferPageCount.
 */
#include "platform/report/elements.h"

#include "platform/base/format.h"
#include "platform/report/band.h"
#include "platform/report/data_source.h"
#include "platform/report/text_metrics.h"

namespace report {

namespace {

// An element's own source wins; without one it follows the source of the context.
DataSource* pick(DataSource* own, const RenderContext& context)
{
    return own ? own : context.source;
}

// The field callback holds the bare source pointer, so the scope must not outlive the source.
ExpressionScope scopeOf(DataSource* source, int recordNumber)
{
    ExpressionScope scope;
    if (source) {
        scope.field = [source](const QString& field) { return source->value(field); };
        // Past the last row the source has no current record, so the caller's number is used
        // instead.
        scope.recordNumber = source->eof() ? recordNumber : source->recordNumber();
    }
    return scope;
}

} // namespace

// A null value gives an empty string whatever the mask. Booleans and types without a case of their
// own ignore the mask.
QString formatValue(const QVariant& value, const QString& mask)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return base::formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask, value.toDate());
    case QMetaType::QDateTime:
        // Without a mask a date with time shows only its date.
        return base::formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask, value.toDateTime());
    case QMetaType::QTime:
        // The formatter is given a date with time here, so a bare time gets a fixed date, which
        // shows only if the mask asks for one.
        return base::formatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                                    QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Unmasked integers skip the conversion to double, which is exact only up to 2^53:
        // 9007199254740993 would come out ending in 2.
        return mask.isEmpty() ? value.toString() : base::formatFloat(mask, value.toDouble());
    case QMetaType::Double:
    case QMetaType::Float:
        return base::formatFloat(mask, value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// --- TextElement ---------------------------------------------------------

qreal TextElement::contentHeight(const RenderContext& context) const
{
    if (!stretches())
        return geometry().height();
    const qreal wrap = wordWrap_ ? geometry().width() : 0;
    // Stretching only grows: with a set height of 5, text measuring 12 gives 12 and text measuring
    // 3 still gives 5.
    return std::max(geometry().height(), measureText(font_, text(context), wrap).height());
}

void TextElement::render(RenderContext& context, const QRectF& given) const
{
    QString content = text(context);
    QRectF rect = given;
    if (autoSize_) {
        QString measured = content;
        // The final count is unknown, so room for four digits is measured. Only the copy is
        // changed; content keeps the token for later replacement.
        measured.replace(kPageCountToken, QStringLiteral("9999"));
        const qreal width = measureText(font_, measured).width();
        // The edge the text is aligned to stays put. For a box from 100 to 140 and text 25 wide,
        // right alignment gives 115 to 140, centring 107.5 to 132.5, and left alignment 100 to
        // 125.
        if (alignment_ & Qt::AlignRight)
            rect.setLeft(rect.right() - width);
        else if (alignment_ & Qt::AlignHCenter)
            rect = QRectF(rect.center().x() - width / 2, rect.top(), width, rect.height());
        else
            rect.setWidth(width);
    }
    // Drawn before the text, so that it lies beneath, and before the empty check, so an element
    // without text still shows its box.
    renderBox(context, rect);
    if (content.isEmpty())
        return;
    // An auto-sized box is exactly as wide as measured, so clipping is off there: another output's
    // slightly wider glyphs would lose their edge. The deferral below passes size() - 1 as this
    // run's index, so nothing may be appended in between.
    context.out->push_back(TextRun{rect, content, font_, color_, int(alignment_), wordWrap_, clip_ && !autoSize_});
    // The token starts with a control character: look for that alone first.
    if (context.deferPageCount && content.contains(kPageCountToken.front()) && content.contains(kPageCountToken))
        context.deferPageCount(context.out->size() - 1);
}

// --- Label, DataText -----------------------------------------------------

Label::Label(QString name, QString caption) : TextElement(std::move(name)), caption_(std::move(caption)) {}

DataText::DataText(QString name, QString field, DataSource* source)
    : TextElement(std::move(name)), field_(std::move(field)), source_(source)
{}

QString DataText::text(const RenderContext& context) const
{
    DataSource* source = pick(source_, context);
    if (!source || source->eof())
        return {};
    const QVariant value = source->value(field_);
    // Without a mask the source's own display text is used, except for dates, which go to
    // formatValue and get its day-first default.
    if (mask_.isEmpty() && value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime)
        return source->displayText(field_);
    return formatValue(value, mask_);
}

// --- ExpressionText ------------------------------------------------------

ExpressionText::ExpressionText(QString name, const QString& expression)
    : TextElement(std::move(name)), expression_(expression)
{}

void ExpressionText::setExpression(const QString& expression)
{
    // Replaces the whole object, so anything the old expression had accumulated goes with it.
    expression_ = Expression(expression);
}

QVariant ExpressionText::value(const RenderContext& context) const
{
    return expression_.evaluate(scopeOf(pick(source_, context), context.recordNumber));
}

QString ExpressionText::text(const RenderContext& context) const
{
    return formatValue(value(context), mask_);
}

// An expression with its own source reads its fields there and takes only the record number from
// the given scope, as a fallback once that source is at its end.
void ExpressionText::accumulate(const ExpressionScope& scope)
{
    if (source_)
        expression_.accumulate(scopeOf(source_, scope.recordNumber));
    else
        expression_.accumulate(scope);
}

void ExpressionText::afterPrint()
{
    // With the flag set each printing starts a new total, as for a group's subtotal; without it
    // the total runs on.
    if (resetAfterPrint_)
        expression_.reset();
}

// --- SystemData ----------------------------------------------------------

SystemData::SystemData(QString name, SystemDataKind kind, QString prefix)
    : TextElement(std::move(name)), kind_(kind), prefix_(std::move(prefix))
{}

bool SystemData::needsPageCount() const
{
    return kind_ == SystemDataKind::PageCount || kind_ == SystemDataKind::PageNumberOfCount;
}

// Date and time come from the context rather than the clock. The prefix is added even when the
// value is empty, as with a report that has no title.
QString SystemData::text(const RenderContext& context) const
{
    QString value;
    switch (kind_) {
    case SystemDataKind::Date:
        value = base::formatDateTime(QStringLiteral("dd/mm/yyyy"), context.now);
        break;
    case SystemDataKind::Time:
        value = base::formatDateTime(QStringLiteral("hh:nn:ss"), context.now);
        break;
    case SystemDataKind::DateTime:
        value = base::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), context.now);
        break;
    case SystemDataKind::PageNumber:
        value = QString::number(context.pageNumber);
        break;
    case SystemDataKind::PageCount:
        // render() finds this token in the finished string and defers the run; a page number needs
        // no such step.
        value = kPageCountToken;
        break;
    case SystemDataKind::PageNumberOfCount:
        value = QString::number(context.pageNumber) + QStringLiteral(" / ") + kPageCountToken;
        break;
    case SystemDataKind::RecordNumber:
        value = QString::number(context.recordNumber);
        break;
    case SystemDataKind::ReportTitle:
        value = context.reportTitle;
        break;
    }
    return prefix_ + value;
}

// --- Memo ----------------------------------------------------------------

Memo::Memo(QString name) : TextElement(std::move(name))
{
    // Both are needed for a memo to grow: contentHeight wraps at the element's width only with
    // word wrap on, and returns the fixed height unless stretching.
    setWordWrap(true);
    setStretch(true);
}

// A non-empty field name makes text() ignore the memo's own lines; an empty one brings them back.
// A null source means the context's.
void Memo::bind(QString field, DataSource* source)
{
    field_ = std::move(field);
    source_ = source;
}

QString Memo::text(const RenderContext& context) const
{
    if (field_.isEmpty())
        return lines_.join('\n');
    DataSource* source = pick(source_, context);
    // The value is taken as plain text without a mask; no source, or one at its end, gives an
    // empty string.
    return source && !source->eof() ? source->value(field_).toString() : QString();
}

} // namespace report
