/*
 * Keeps a rounded amount and the text of a line edit in step. Typing goes through onTextEdited and
 * parse to the value, while setValue goes from the value to the text. Focus chooses between the
 * two forms of the text, and the change signals fire only when the rounded value differs from the
 * one held.
 */
#include "platform/ui/currency_edit.h"

#include <QFocusEvent>

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/ui/key_filters.h"

namespace ui {
namespace {

double roundCents(double value)
{
    return base::arredondaPorDecimal(value, 2);
}

} // namespace

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installNumericKeyFilter(this, QStringLiteral("-"));
    // textEdited, unlike textChanged, is not emitted for setText, so reformatting never comes back
    // as typing.
    connect(this, &QLineEdit::textEdited, this, &CurrencyEdit::onTextEdited);
    showFormatted();
}

double CurrencyEdit::parse(const QString& text, bool* ok)
{
    if (text.trimmed().isEmpty()) {
        if (ok)
            *ok = true;
        return 0.0;
    }
    return roundCents(base::parseAmount(text, ok));
}

void CurrencyEdit::setValue(double value)
{
    const double rounded = roundCents(value);
    const bool changed = rounded != value_;
    value_ = rounded;
    if (hasFocus())
        showPlain();
    else
        showFormatted();
    if (changed)
        emit valueChanged(value_);
}

void CurrencyEdit::clear()
{
    setValue(0.0);
}

void CurrencyEdit::setDisplayFormat(const QString& mask)
{
    displayFormat_ = mask;
    if (!hasFocus())
        showFormatted();
}

void CurrencyEdit::showFormatted()
{
    QLineEdit::setText(base::formatFloat(displayFormat_, value_));
}

void CurrencyEdit::showPlain()
{
    // Plain digits with a decimal comma, no thousands dots: what a user types.
    QLineEdit::setText(value_ == 0.0 ? QString() : base::formatFloat(QStringLiteral("0.00"), value_));
}

void CurrencyEdit::onTextEdited(const QString& text)
{
    bool ok = false;
    const double typed = parse(text, &ok);
    // Going from "1,5" to "1,50" leaves the value alone and emits nothing.
    if (!ok || typed == value_)
        return;
    value_ = typed;
    emit valueChanged(value_);
    emit valueEdited(value_);
}

void CurrencyEdit::focusInEvent(QFocusEvent* event)
{
    if (!isReadOnly())
        showPlain();
    QLineEdit::focusInEvent(event);
    if (!isReadOnly())
        selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    // QLineEdit emits editingFinished in here, so its slots run before the display format returns.
    QLineEdit::focusOutEvent(event);
    showFormatted();
}

} // namespace ui
