#include "platform/ui/db_value_edits.h"

#include <QLineEdit>

#include "platform/db/field.h"
#include "platform/ui/numeric_range.h"

namespace ui {

// --- DBDateEdit ---

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &DateEdit::dateEdited, this, &DBDateEdit::onEdited);
    connect(this, &DateEdit::editingFinished, this, &DBDateEdit::onFinished);
}

void DBDateEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    refresh();
}

void DBDateEdit::refresh()
{
    db::Field* f = field();
    DateEdit::setReadOnly(readOnly_ || !link().canModify());
    const QDate value = f && link().hasRecord() && !f->isNull() ? f->asDate() : QDate();
    if (value != date() || (!value.isValid() && !isNull())) {
        const QSignalBlocker block(this);
        setDate(value);
    }
}

void DBDateEdit::onEdited()
{
    if (isNull())
        link().write(QVariant());
    else if (hasValidDate())
        link().write(date());
}

void DBDateEdit::onFinished()
{
    if (!isNull() && !hasValidDate())
        reportRejected(editText());
}

// --- DBCurrencyEdit ---

DBCurrencyEdit::DBCurrencyEdit(QWidget* parent) : CurrencyEdit(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &CurrencyEdit::valueEdited, this, [this](double v) {
        if (!link().write(v))
            refresh();
    });
}

void DBCurrencyEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    refresh();
}

void DBCurrencyEdit::refresh()
{
    db::Field* f = field();
    QLineEdit::setReadOnly(readOnly_ || !link().canModify());
    if (f)
        limitToRange(this, numericRange(*f));
    const QSignalBlocker block(this);
    setValue(f && link().hasRecord() ? f->asFloat() : 0.0);
}

} // namespace ui
